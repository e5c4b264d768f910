/*
 * Builds the data-bound editors of the item windows, fills a new item's key from its document and
 * finds the lookup row behind a combo's choice. The three Novo functions return widgets owned by
 * the parent they receive, already tied to a data source and a column. LinhaDoLookup hands back
 * the combo's own dataset, moved to the matching row, and TextoDaLinha reads columns from it; a
 * null row gives an empty text, so the two can be chained without a check between them.
 */
#include "U_DoctoFiscalItemJanela.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_Participante.h"
#include "U_Sistema.h"

namespace DoctoFiscalItemJanela {

void CopiarChaveNovoItem(const TDoctoFiscal& Documento, TClientDataSet* DataSet,
                         TLookupComboVorstal* Estabelecimento, TLookupComboVorstal* Participante,
                         TLookupComboVorstal* Sistema, TDBComboBoxVorstal* TipoDocto) {
    // Each lookup receives a query narrowed to the document's own key, so the default it shows is
    // the document's establishment, and likewise for the participant and the system below.
    Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimento(
        Documento.cod_fcontribuinte, Documento.cod_festabelecimento));
    Participante->SetarValorPadrao(TParticipante::SQLComboParticipante(
        Documento.cod_fparticipante, Documento.cod_fcontribuinte));
    Sistema->SetarValorPadrao(TSistema::SQLComboSistema(Documento.cod_fsistema));
    DoctoFiscalFilhoJanela::CopiarChaveDocumento(&Documento, DataSet);
    // These values are part of the document's key, so the user must not change them on the item.
    Estabelecimento->setEnabled(false);
    Participante->setEnabled(false);
    Sistema->setEnabled(false);
    // Called after the key copy, because FLG_DOCTO_FISCAL has to be in the row before the combo
    // shows its text.
    TipoDocto->MostrarCampo();
}

TLookupComboVorstal* NovoLookup(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                                const QString& Campo) {
    auto* combo = new TLookupComboVorstal(Pai);
    combo->setObjectName(Nome);
    combo->SetDataSource(Fonte);
    combo->SetDataField(Campo);
    // Without the data module the combo is still created and bound, just with no connector set.
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(0);
    combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    return combo;
}

TDBEditVorstal* NovoEdit(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                         const QString& Campo) {
    auto* e = new TDBEditVorstal(Pai);
    e->setObjectName(Nome);
    e->SetDataSource(Fonte);
    e->SetDataField(Campo);
    return e;
}

TDBComboBoxVorstal* NovoComboFixo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                                  const QString& Campo, const QStringList& Textos,
                                  const QStringList& Valores) {
    auto* c = new TDBComboBoxVorstal(Pai);
    c->setObjectName(Nome);
    c->SetDataSource(Fonte);
    c->SetDataField(Campo);
    // Stops at the end of the shorter list: three texts with two codes give two options, and the
    // third text is dropped.
    for (qsizetype i = 0; i < Textos.size() && i < Valores.size(); ++i)
        c->AddItemValue(Textos.at(i), Valores.at(i));
    // The options must be in place first, so that the field's current code can be matched to a
    // text.
    c->MostrarCampo();
    return c;
}

namespace {

// Keys compare as numbers when both are numbers ("01" is 1), else as texts.
bool MesmaChave(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const qint64 na = a.trimmed().toLongLong(&okA);
    const qint64 nb = b.trimmed().toLongLong(&okB);
    // One numeric key is not enough: "12" against "1a" is compared as text and differs, while "1A"
    // and "1a" match because case is ignored.
    if (okA && okB)
        return na == nb;
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

TClientDataSet* LinhaDoLookup(TLookupComboVorstal* Combo) {
    TClientDataSet* ds = Combo != nullptr ? Combo->DataSetLookup() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return nullptr;
    const TField* chaveCombo = ds->FindField(QStringLiteral("CHAVE_COMBO"));
    if (chaveCombo == nullptr)
        return nullptr;
    QString chave;
    // The bound column has priority over the combo's own value, which is used when the column is
    // null, empty or not available.
    if (const TField* f = Combo->Field(); f != nullptr && !f->IsNull())
        chave = f->AsString();
    if (chave.isEmpty())
        chave = Combo->Value();
    if (chave.isEmpty())
        return nullptr;
    // The search moves the cursor of the combo's own dataset and leaves it on the row found, which
    // is what the caller reads. With repeated keys the first row wins; with no match the cursor
    // ends past the last row.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (MesmaChave(chaveCombo->AsString(), chave))
            return ds;
    return nullptr;
}

QString TextoDaLinha(const TClientDataSet* Linha, const char* Coluna) {
    if (Linha == nullptr)
        return QString();
    const TField* f = Linha->FindField(QString::fromLatin1(Coluna));
    return f != nullptr ? f->AsString() : QString();
}

}  // namespace DoctoFiscalItemJanela
