/*
 * Builds and drives the form that edits one ICMS adjustment row of a fiscal document. The
 * constructor binds the value editors to the data source the form shares with its base, and the
 * row behind that source is the state all handlers work on. Closing the product list, or showing
 * the form on a row that already has an adjustment code, passes the row's keys to TCalculoImposto
 * and writes base, rate and amount back into the row. Data changes of the source re-evaluate the
 * confirm button. Confirming runs the base step first and writes the log afterwards.
 */
#include "U_GerDoctoFiscalAjICMS.h"

#include <QFormLayout>
#include <QPushButton>

#include "U_CalculoImposto.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoLimitado.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_eDoctoFiscalAjICMS.h"

TF_GerDoctoFiscalAjICMS::TF_GerDoctoFiscalAjICMS(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                                 TClasseNegocio* ObjetoPai)
    : TF_CadAjusteICMSBase(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_GerDoctoFiscalAjICMS"));
    // The document is looked up when the list asks for its query, not when the form is built.
    // Without a document the query gets an empty establishment and code 0, so no null pointer is
    // followed.
    const auto produtos = [this](QString& SQL, const QString& Valor) {
        const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
        SQL = TProduto::SQLComboProdutoNota(Valor, DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                            d != nullptr ? d->cod_festabelecimento : QString(),
                                            d != nullptr ? d->cod_edocto_fiscal : 0);
    };
    LCB_Produto->SetOnCarregarListaOpcoes(produtos);
    LCB_Produto->SetOnCarregarListaOpcoesEdit(produtos);
    // The recalculation hangs on the list closing and not on DataChange, because it writes to the
    // row itself and could otherwise set itself off again.
    connect(LCB_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { RecalcularDiferencial(); }); });
    QFormLayout* l = FormDados();
    E_VLR_BASE_CALC_ICMS = CamposCadastro::Edit(
        l, DS_Dados(), QStringLiteral("E_VLR_BASE_CALC_ICMS"), QStringLiteral("VLR_BASE_CALC_ICMS"),
        QStringLiteral("Valor Base ICMS"));
    E_ALQ_ICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ALQ_ICMS"),
                                      QStringLiteral("ALQ_ICMS"), QStringLiteral("Aliquota ICMS"));
    E_VLR_ICMS = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_VLR_ICMS"),
                                      QStringLiteral("VLR_ICMS"), QStringLiteral("Valor ICMS"));
    E_VLR_OUTROS =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_VLR_OUTROS"),
                             QStringLiteral("vlr_outros"), QStringLiteral("Valor Outros"));
    AdicionarInfoComplementar();
    // With this as the context object, Qt drops the connection when the form is destroyed.
    connect(DS_Dados(), &TDataSource::DataChange, this, [this] { AtualizarConfirmar(); });
}

TF_GerDoctoFiscalAjICMS::~TF_GerDoctoFiscalAjICMS() = default;

void TF_GerDoctoFiscalAjICMS::ConfigurarFormulario() {
    // The base goes first so that the values assigned below are the ones that stand.
    TF_CadAjusteICMSBase::ConfigurarFormulario();
    FClasseObjeto = &TeDoctoFiscalAjICMS::staticMetaObject;
    FTituloFormulario = QStringLiteral("Informação de Ajustes do Documento Fiscal");
    FHelpContext = QStringLiteral("GerDoctoFiscalAjICMS");
}

void TF_GerDoctoFiscalAjICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                      TClientDataSet* DataSet) {
    // A row that is being altered already carries its key, so the parent's key is copied on
    // inclusion only.
    if (FTipoOperacao == toInclusao)
        EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
}

void TF_GerDoctoFiscalAjICMS::BB_ConfirmarClick() {
    // The log is written for a row the base has already confirmed; an exception in the base step
    // skips it.
    TF_CadAjusteICMSBase::BB_ConfirmarClick();
    EDoctoFilhoJanela::GravarLogDoObjeto(*this);
}

void TF_GerDoctoFiscalAjICMS::RecalcularDiferencial() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    // Without an open data set or a chosen product the method leaves the row as it is, including
    // values from an earlier calculation.
    if (ds == nullptr || !ds->Active() || LCB_Produto->Value().isEmpty())
        return;
    TCalculoImposto calculo(FConexaoServidor);
    // The three results read below belong to this call, so it has to come before them.
    calculo.ValoresDiferencial(ds->FieldByName(QStringLiteral("COD_EDOCTO_FISCAL"))->AsString(),
                               LCB_Produto->Value(),
                               ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(),
                               ds->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString());
    EDoctoFilhoJanela::Gravar(ds, QStringLiteral("VLR_BASE_CALC_ICMS"), calculo.TotalBaseDif());
    EDoctoFilhoJanela::Gravar(ds, QStringLiteral("ALQ_ICMS"), calculo.AliqDif());
    EDoctoFilhoJanela::Gravar(ds, QStringLiteral("VLR_ICMS"), calculo.TotalImpostoDif());
}

void TF_GerDoctoFiscalAjICMS::showEvent(QShowEvent* event) {
    TF_CadAjusteICMSBase::showEvent(event);
    FuncoesVisuais::Protegido([this] {
        const TClientDataSet* ds = DS_Dados()->DataSet();
        if (EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("cod_ajuste_icms"))) {
            M_InfoComp->setEnabled(
                ds->FieldByName(QStringLiteral("DES_COMPLEMENTO"))->AsString().trimmed() !=
                QLatin1String("Diferencial de Alíquota"));
            // The casts give the three different pointer types one common type, which the braced
            // list needs.
            for (QWidget* w : {static_cast<QWidget*>(CB_Ajuste), static_cast<QWidget*>(LCB_Produto),
                               static_cast<QWidget*>(LCB_ObsFiscal)})
                w->setEnabled(true);
            RecalcularDiferencial();
        }
        AtualizarConfirmar();
    });
}

void TF_GerDoctoFiscalAjICMS::AtualizarConfirmar() {
    const TClientDataSet* ds = DS_Dados()->DataSet();
    // The && chain reads the observation code only after Preenchido has accepted that column. A
    // code of "0", also with blanks around it, counts as no choice: " 0 " keeps the button
    // disabled, "12" lets the product decide.
    BB_Confirmar()->setEnabled(
        EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("cod_ajuste_icms")) &&
        EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("cod_observacao_fiscal")) &&
        ds->FieldByName(QStringLiteral("cod_observacao_fiscal"))->AsString().trimmed() !=
            QLatin1String("0") &&
        EDoctoFilhoJanela::Preenchido(ds, QStringLiteral("cod_fproduto")));
}
