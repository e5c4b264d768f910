/*
 * Builds data-bound editors for register forms. Each basic builder creates a widget under the
 * layout's parent, ties it to a data source and a field, appends it as a row and returns it, so
 * the order of the calls is the order on screen. The lookup builders add the SQL callbacks on top,
 * and two larger functions assemble whole groups: the tax regime combos and the establishment's
 * fields. The layout should already be installed on its widget, because that widget becomes the
 * parent of the editors.
 */
#include "U_CamposCadastro.h"

#include <QFormLayout>

#include "U_CNAE.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_Municipio.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"

namespace CamposCadastro {

namespace {

// Does the steps common to the labelled editors on a widget the caller has already constructed.
// Being a template, it returns the concrete type, so callers can go on configuring the editor
// without a cast.
template <class T>
T* Vincular(T* e, QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
            const QString& Campo, const QString& Rotulo) {
    e->setObjectName(Nome);
    e->SetDataSource(Fonte);
    e->SetDataField(Campo);
    Layout->addRow(Rotulo, e);
    return e;
}

}  // namespace

TDBEditVorstal* Edit(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                     const QString& Campo, const QString& Rotulo) {
    return Vincular(new TDBEditVorstal(Layout->parentWidget()), Layout, Fonte, Nome, Campo, Rotulo);
}

TDBEditMascaraVorstal* EditMascara(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                                   const QString& Campo, const QString& Rotulo,
                                   const QString& Mascara) {
    // The mask goes through the constructor, so it is in place before the editor is bound to its
    // field.
    return Vincular(new TDBEditMascaraVorstal(Mascara, Layout->parentWidget()), Layout, Fonte, Nome,
                    Campo, Rotulo);
}

TDBDateTimeEditVorstal* Data(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                             const QString& Campo, const QString& Rotulo) {
    return Vincular(new TDBDateTimeEditVorstal(Layout->parentWidget()), Layout, Fonte, Nome, Campo,
                    Rotulo);
}

// Opcoes is used just to fill the list. Callers pass a local data set that is refilled or
// destroyed soon after, so the combo must not depend on it once this returns.
TDBComboBoxVorstal* Combo(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                          const QString& Campo, const QString& Rotulo, TClientDataSet& Opcoes) {
    auto* c = Vincular(new TDBComboBoxVorstal(Layout->parentWidget()), Layout, Fonte, Nome, Campo,
                       Rotulo);
    FuncoesVisuais::MontarDBComboBox(Opcoes, *c);
    return c;
}

// Does not use Vincular because the caption belongs to the box itself: the row is added without a
// label and spans both columns. The field holds "S" when checked and "N" when unchecked.
TDBCheckBoxVorstal* Check(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                          const QString& Campo, const QString& Rotulo) {
    auto* c = new TDBCheckBoxVorstal(Layout->parentWidget());
    c->setObjectName(Nome);
    c->setText(Rotulo);
    c->SetDataSource(Fonte);
    c->SetDataField(Campo);
    c->SetValueChecked(QStringLiteral("S"));
    c->SetValueUnchecked(QStringLiteral("N"));
    Layout->addRow(c);
    return c;
}

TLookupComboVorstal* Lookup(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                            const QString& Campo, const QString& Rotulo, int NumMinCaracteres) {
    auto* l = Vincular(new TLookupComboVorstal(Layout->parentWidget()), Layout, Fonte, Nome, Campo,
                       Rotulo);
    // Without DM_Dados the lookup is still created, but with a null connector, so the form can be
    // built before the data module exists.
    l->SetZQConector(DM_Dados != nullptr ? DM_Dados->ZQC_Dados() : nullptr);
    l->SetNumMinCaracteres(NumMinCaracteres);
    return l;
}

// The list callback searches by the typed text and the edit callback by the numeric code. The 2
// passed to Lookup is the minimum number of characters, as the label tells the user.
TLookupComboVorstal* LookupMunicipio(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome,
                                     bool SoComValor) {
    auto* l = Lookup(Layout, Fonte, Nome, QStringLiteral("COD_FMUNICIPIO"),
                     QStringLiteral("Município (Informe no mínimo dois dígitos para pesquisa)"), 2);
    l->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TMunicipio::SQLComboMunicipio(Valor); });
    // SoComValor is captured by value because the callback runs long after this function has
    // returned.
    l->SetOnCarregarListaOpcoesEdit([SoComValor](QString& SQL, const QString& Valor) {
        // With the flag on, a blank value leaves SQL untouched. With it off, a blank value
        // converts to 0 and the query is built for code 0; " 123 " gives code 123 in both cases.
        if (SoComValor && Valor.trimmed().isEmpty())
            return;
        SQL = TMunicipio::SQLComboMunicipio(Valor.trimmed().toLongLong());
    });
    return l;
}

TLookupComboVorstal* LookupSistema(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome) {
    auto* l =
        Lookup(Layout, Fonte, Nome, QStringLiteral("COD_FSISTEMA"), QStringLiteral("Sistema"), 0);
    // The system's code is text, so one closure can serve both callbacks; each receives its own
    // copy.
    auto sql = [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); };
    l->SetOnCarregarListaOpcoes(sql);
    l->SetOnCarregarListaOpcoesEdit(sql);
    return l;
}

TLookupComboVorstal* LookupCNAE(QFormLayout* Layout, TDataSource* Fonte, const QString& Nome) {
    auto* l = Lookup(Layout, Fonte, Nome, QStringLiteral("COD_CNAE"),
                     QStringLiteral("CNAE (dois dígitos para pesquisa)"), 2);
    l->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCNAE::SQLComboCNAE(Valor); });
    // The key is kept as text, unlike the municipality's, so leading zeros survive: "0111301"
    // would become 111301 as a number. A blank value leaves SQL as it was.
    l->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        if (!Valor.trimmed().isEmpty())
            SQL = TCNAE::SQLComboCNAEChave(Valor.trimmed());
    });
    return l;
}

// The tuple follows the order of the table below, and callers receive the combos by position. All
// but one have the same purpose of type, so swapping two rows compiles and silently swaps two
// combos.
std::tuple<TDBComboBoxVorstal*, TDBComboBoxVorstal*, TDBComboBoxVorstal*, TDBComboBoxVorstal*,
           TDBComboBoxVorstal*, TDBComboBoxVorstal*>
CombosRegime(QFormLayout* Layout, TDataSource* Fonte) {
    const struct {
        const char* Nome;
        const char* Campo;
        const char* Rotulo;
        // Each row carries the function that fills its options, which lets one loop build combos
        // with different contents.
        void (*Montar)(TClientDataSet*);
    } combos[] = {
        {"DBC_FLG_NAT_PJ", "FLG_NAT_PJ", "Natureza PJ",
         &TiposFiscais::MontarDataSetNaturezaJuridica},
        {"DBC_FLG_IND_ATIV", "FLG_IND_ATIV", "Tipo de Atividade",
         &TiposFiscais::MontarDataSetTipoAtividade},
        {"DBC_FLG_INC_TRIB", "FLG_INC_TRIB", "Incidência Tributária *",
         &TiposFiscais::MontarDataSetIncidenciaTributaria},
        {"DBC_FLG_APRO_CRED", "FLG_APRO_CRED", "Apropriação de Créditos **",
         &TiposFiscais::MontarDataSetApropriacaoCredito},
        {"DBC_FLG_TIPO_CONT", "FLG_TIPO_CONT", "Tipo de Contribuição Apurada",
         &TiposFiscais::MontarDataSetContribuicaoApurada},
        {"DBC_FLG_REG_CUM", "FLG_REG_CUM",
         "Critério de Escrituração e Apuração do Regime Cumulativo ***",
         &TiposFiscais::MontarDataSetRegimeCumulativo},
    };
    // The size 6 is repeated in the loop limit, the return statement and the tuple type; a new
    // combo requires changing them together with the table.
    TDBComboBoxVorstal* feitos[6] = {};
    for (int i = 0; i < 6; ++i) {
        // A fresh data set in each round keeps the options of one combo from mixing with those of
        // the next.
        TClientDataSet opcoes;
        combos[i].Montar(&opcoes);
        // Names and fields are plain ASCII, but the labels have accents and are read as UTF-8; as
        // Latin-1, "Incidência" would show two wrong characters in place of the "ê".
        feitos[i] = Combo(Layout, Fonte, QString::fromLatin1(combos[i].Nome),
                          QString::fromLatin1(combos[i].Campo), QString::fromUtf8(combos[i].Rotulo),
                          opcoes);
    }
    return {feitos[0], feitos[1], feitos[2], feitos[3], feitos[4], feitos[5]};
}

// Reads the state from the row where the lookup's data set currently stands, so the answer follows
// the chosen municipality only while the cursor is on it. A null lookup, a closed or empty data
// set and a missing column all give an empty text.
QString UFDoMunicipio(const TLookupComboVorstal* Lookup) {
    TClientDataSet* ds = Lookup != nullptr ? Lookup->DataSetLookup() : nullptr;
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return QString();
    const TField* f = ds->FindField(QStringLiteral("COD_FUF"));
    return f != nullptr ? f->AsString() : QString();
}

// Creates the establishment's editors in screen order and stores their pointers in c for the
// calling form. The layout's parent owns the widgets; c merely refers to them.
void CamposEstabelecimento(QFormLayout* l, TDataSource* ds, bool MunicipioSoComValor,
                           TCamposEstabelecimento& c) {
    // Obtained once because the phone and fax editors share the same mask.
    const QString fone = FuncoesBasicas::RetornarMascaraTelefoneFaxValido();
    c.E_NOM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NOM_ESTABELECIMENTO"), QStringLiteral("NOM_ESTABELECIMENTO"),
             QStringLiteral("Estabelecimento"));
    c.E_NOM_FANTASIA = Edit(l, ds, QStringLiteral("E_NOM_FANTASIA"), QStringLiteral("NOM_FANTASIA"),
                            QStringLiteral("Nome Fantasia"));
    c.E_NUM_IE_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_IE_ESTABELECIMENTO"),
             QStringLiteral("NUM_IE_ESTABELECIMENTO"), QStringLiteral("Inscrição Estadual/RG"));
    // The editor is also the context object, so the connection ends when it is destroyed. The data
    // source is captured as a plain pointer and must live at least as long as the editor.
    QObject::connect(c.E_NUM_IE_ESTABELECIMENTO, &QLineEdit::editingFinished,
                     c.E_NUM_IE_ESTABELECIMENTO, [ds] {
                         TClientDataSet* d = ds->DataSet();
                         // The data set is looked up each time editing ends, as the source may
                         // have been given another one since. Outside an insert or edit the field
                         // is left alone.
                         if (d == nullptr || (d->State() != dsInsert && d->State() != dsEdit))
                             return;
                         TField* f = d->FindField(QStringLiteral("NUM_IE_ESTABELECIMENTO"));
                         // The exact word "ISENTO" is kept, since reducing it to digits would
                         // erase it. Other values keep their digits only: "123.456-7" becomes
                         // "1234567".
                         if (f != nullptr && f->AsString() != QLatin1String("ISENTO"))
                             f->SetAsString(FuncoesBasicas::SomenteNumeros(f->AsString()));
                     });
    c.E_NUM_IM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_IM_ESTABELECIMENTO"),
             QStringLiteral("NUM_IM_ESTABELECIMENTO"), QStringLiteral("Inscrição Municipal/CCM"));
    c.E_NUM_SUFRAMA_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_NUM_SUFRAMA_ESTABELECIMENTO"),
             QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"), QStringLiteral("Suframa"));
    // One data set serves the three combos that follow. It is refilled before each call to Combo,
    // so every fill must stay directly ahead of the combo it belongs to.
    TClientDataSet opcoes;
    TEstabelecimento::MontarDataSetApuracaoCredito(&opcoes);
    c.DBC_FLG_IND_ESCRI =
        Combo(l, ds, QStringLiteral("DBC_FLG_IND_ESCRI"), QStringLiteral("FLG_IND_ESCRI"),
              QStringLiteral("Indicador de Apuração das Contribuições e Créditos"), opcoes);
    TEstabelecimento::MontarDataSetIndicadorAtividadeFiscal(&opcoes);
    c.DBC_FLG_IND_ATIVIDADE =
        Combo(l, ds, QStringLiteral("DBC_FLG_IND_ATIVIDADE"), QStringLiteral("FLG_IND_ATIVIDADE"),
              QStringLiteral("Tipo de Atividade"), opcoes);
    TEstabelecimento::MontarDataSetIndicadorPerfil(&opcoes);
    c.DBC_FLG_PERFIL = Combo(l, ds, QStringLiteral("DBC_FLG_PERFIL"), QStringLiteral("FLG_PERFIL"),
                             QStringLiteral("Perfil"), opcoes);
    c.E_END_LOGR_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_LOGR_ESTABELECIMENTO"),
             QStringLiteral("END_LOGR_ESTABELECIMENTO"), QStringLiteral("Lograduro"));
    c.E_END_NUM_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_NUM_ESTABELECIMENTO"),
             QStringLiteral("END_NUM_ESTABELECIMENTO"), QStringLiteral("Nro"));
    c.E_END_COMPL_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_COMPL_ESTABELECIMENTO"),
             QStringLiteral("END_COMPL_ESTABELECIMENTO"), QStringLiteral("Complemento"));
    c.E_END_BAIRRO_ESTABELECIMENTO =
        Edit(l, ds, QStringLiteral("E_END_BAIRRO_ESTABELECIMENTO"),
             QStringLiteral("END_BAIRRO_ESTABELECIMENTO"), QStringLiteral("Bairro"));
    c.E_END_CEP = EditMascara(l, ds, QStringLiteral("E_END_CEP"), QStringLiteral("END_CEP"),
                              QStringLiteral("CEP"), FuncoesBasicas::RetornarMascaraCEPValido());
    c.E_END_FONE = EditMascara(l, ds, QStringLiteral("E_END_FONE"), QStringLiteral("END_FONE"),
                               QStringLiteral("Fone"), fone);
    c.E_END_FAX = EditMascara(l, ds, QStringLiteral("E_END_FAX"), QStringLiteral("END_FAX"),
                              QStringLiteral("FAX"), fone);
    c.E_END_CONTATO = Edit(l, ds, QStringLiteral("E_END_CONTATO"), QStringLiteral("END_CONTATO"),
                           QStringLiteral("Contato"));
    c.E_NOM_EMAIL = Edit(l, ds, QStringLiteral("E_NOM_EMAIL"), QStringLiteral("NOM_EMAIL"),
                         QStringLiteral("E-mail"));
    // MunicipioSoComValor lets each form decide whether a blank municipality still produces a
    // query.
    c.LC_COD_FMUNICIPIO =
        LookupMunicipio(l, ds, QStringLiteral("LC_COD_FMUNICIPIO"), MunicipioSoComValor);
    c.LC_COD_FSISTEMA = LookupSistema(l, ds, QStringLiteral("LC_COD_FSISTEMA"));
    c.LC_COD_CNAE = LookupCNAE(l, ds, QStringLiteral("LC_COD_CNAE"));
}

}  // namespace CamposCadastro
