/*
 * Edits one complementary information row of a fiscal document: a standard text picked from a
 * lookup, plus free wording in a memo. Closing the lookup copies the chosen text and its validity
 * date into the row. The same code may exist with several validity dates, so when an alteration is
 * shown the combo is moved to the entry whose code and date both match the row. A new row takes
 * its key from the parent document.
 */
#include "U_CadDoctoFiscalInfCompl.h"

#include <QFormLayout>
#include <QLabel>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBMemoLimitado.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_DoctoFiscalInfCompl.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_InformacaoFiscal.h"
#include "U_LookupComboVorstal.h"

using namespace DoctoFiscalFilhoJanela;

TF_CadDoctoFiscalInfCompl::TF_CadDoctoFiscalInfCompl(QWidget* owner,
                                                     TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalInfCompl"));
    auto* l = new QFormLayout(P_Dados());
    LC_InformacaoComplementar = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_InformacaoComplementar"),
        QStringLiteral("cod_informacao_fiscal"), QStringLiteral("Informação Complementar"), 0);
    LC_InformacaoComplementar->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfCompl(Valor, ContribuinteLogado());
    });
    // The current value is looked up by its key, whereas the callback above serves the search
    // list. Both are limited to the logged taxpayer.
    LC_InformacaoComplementar->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TInformacaoFiscal::SQLComboInfComplChave(Valor, ContribuinteLogado());
    });
    connect(LC_InformacaoComplementar, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { LC_InformacaoComplementarCloseUp(); }); });
    M_DescricaoCompleta = new TDBMemoLimitado(255, P_Dados());
    M_DescricaoCompleta->setObjectName(QStringLiteral("M_DescricaoCompleta"));
    M_DescricaoCompleta->SetDataSource(DS_Dados());
    M_DescricaoCompleta->SetDataField(QStringLiteral("DES_COMPLEMENTAR_IF"));
    auto* rotulo = new QLabel(QStringLiteral("&Descrição Complementar"), P_Dados());
    // With the buddy set, the mnemonic in the caption (Alt+D) moves the focus to the memo.
    rotulo->setBuddy(M_DescricaoCompleta);
    l->addRow(rotulo, M_DescricaoCompleta);
}

TF_CadDoctoFiscalInfCompl::~TF_CadDoctoFiscalInfCompl() = default;

void TF_CadDoctoFiscalInfCompl::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscalInfCompl::staticMetaObject;
    FTituloFormulario = QStringLiteral("Informação Complementar de Documento Fiscal");
    FHelpContext = QStringLiteral("DoctoFiscalInfCompl");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_CadDoctoFiscalInfCompl::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                        TClientDataSet* DataSet) {
    if (FTipoOperacao == toInclusao)
        CopiarChaveDocumento(ObjetoPai, DataSet);
}

void TF_CadDoctoFiscalInfCompl::LC_InformacaoComplementarCloseUp() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    TField* f =
        ds != nullptr && ds->Active() ? ds->FindField(QStringLiteral("des_resumida_if")) : nullptr;
    if (f != nullptr) {
        // The dataset must be in insert or edit state before a field is written; a row already in
        // one of them keeps it.
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        f->SetAsString(LC_InformacaoComplementar->Text());
    }
    // The date comes from the chosen lookup row, since the code alone does not tell two validities
    // apart.
    CopiarDaLinhaEscolhida(LC_InformacaoComplementar, QStringLiteral("dta_vigencia_if"), ds,
                           QStringLiteral("dta_vigencia_if"));
}

void TF_CadDoctoFiscalInfCompl::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    if (FTipoOperacao == toAlteracao)
        FuncoesVisuais::Protegido([this] { MostrarVigenciaDaLinha(); });
}

// Walks the lookup's rows and the combo's entries in parallel until code and date both match. If
// none matches, or the row has no date, the combo stays as it was.
void TF_CadDoctoFiscalInfCompl::MostrarVigenciaDaLinha() {
    const TClientDataSet* ds = DS_Dados()->DataSet();
    const TField* data =
        ds != nullptr && ds->Active() ? ds->FindField(QStringLiteral("dta_vigencia_if")) : nullptr;
    TClientDataSet* linhas = LC_InformacaoComplementar->DataSetLookup();
    if (data == nullptr || data->IsNull() || linhas == nullptr || !linhas->Active())
        return;
    const TField* chave = linhas->FindField(QStringLiteral("CHAVE_COMBO"));
    const TField* vigencia = linhas->FindField(QStringLiteral("dta_vigencia_if"));
    // A "none" entry takes index 0 and shifts the rows by one: three rows then make four entries,
    // and the second row is entry 2.
    const int primeiro = LC_InformacaoComplementar->IncluirNenhum() ? 1 : 0;
    // Row position and combo index correspond only while the counts agree; otherwise a match could
    // select the wrong entry.
    if (chave == nullptr || vigencia == nullptr ||
        LC_InformacaoComplementar->count() != linhas->RecordCount() + primeiro)
        return;
    int item = primeiro;
    for (linhas->First(); !linhas->Eof(); linhas->Next(), ++item) {
        if (chave->AsString() == LC_InformacaoComplementar->Value() &&
            vigencia->AsDate() == data->AsDate()) {
            // Signals are held back so that this correction is not taken for a choice by the user,
            // and the earlier blocking state is restored afterwards.
            const bool bloqueado = LC_InformacaoComplementar->blockSignals(true);
            LC_InformacaoComplementar->setCurrentIndex(item);
            LC_InformacaoComplementar->blockSignals(bloqueado);
            return;
        }
    }
}
