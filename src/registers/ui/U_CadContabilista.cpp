#include "U_CadContabilista.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_Contabilista.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_Municipio.h"
#include "U_UF.h"

namespace {

// The states by IBGE code: typed text, or the stored code.
void LookupUFIBGE(TLookupComboVorstal* Combo) {
    Combo->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLCOMBOCOD_UF_IBGE(Valor); });
    Combo->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TUF::SQLCOMBOCOD_UF_IBGE(Valor.trimmed().toLongLong());
    });
}

}  // namespace

TF_CadContabilista::TF_CadContabilista(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadContabilista"));
    E_COD_FCONTABILISTA = NovoEditMascara(
        QStringLiteral("E_COD_FCONTABILISTA"), QStringLiteral("COD_FCONTABILISTA"),
        QStringLiteral("Có&digo/CPF"), FuncoesBasicas::RetornarMascaraCNPJCPFValido(true));
    E_NOM_CONTABILISTA =
        NovoEdit(QStringLiteral("E_NOM_CONTABILISTA"), QStringLiteral("NOM_CONTABILISTA"),
                 QStringLiteral("Contabilista"));
    E_NUM_CRC_CONTABILISTA =
        NovoEdit(QStringLiteral("E_NUM_CRC_CONTABILISTA"), QStringLiteral("NUM_CRC_CONTABILISTA"),
                 QStringLiteral("CRC"));
    LC_COD_UF_CRC = NovoLookup(QStringLiteral("LC_COD_UF_CRC"), QStringLiteral("COD_UF_CRC"),
                               QStringLiteral("UF CRC"), 0);
    LookupUFIBGE(LC_COD_UF_CRC);
    E_NUM_CNPJ_CONTABILIDADE = NovoEditMascara(
        QStringLiteral("E_NUM_CNPJ_CONTABILIDADE"), QStringLiteral("NUM_CNPJ_CONTABILIDADE"),
        QStringLiteral("CNPJ"), FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    E_NOM_CONTABILIDADE =
        NovoEdit(QStringLiteral("E_NOM_CONTABILIDADE"), QStringLiteral("NOM_CONTABILIDADE"),
                 QStringLiteral("Empresa Contábil"));
    E_COD_FCEP = NovoEditMascara(QStringLiteral("E_COD_FCEP"), QStringLiteral("COD_FCEP"),
                                 QStringLiteral("CEP"), FuncoesBasicas::RetornarMascaraCEPValido());
    E_END_LOG_CONTABILISTA =
        NovoEdit(QStringLiteral("E_END_LOG_CONTABILISTA"), QStringLiteral("END_LOG_CONTABILISTA"),
                 QStringLiteral("Endereço"));
    E_END_NUM_CONTABILISTA =
        NovoEdit(QStringLiteral("E_END_NUM_CONTABILISTA"), QStringLiteral("END_NUM_CONTABILISTA"),
                 QStringLiteral("Número"));
    E_END_COMPL_CONTABILISTA =
        NovoEdit(QStringLiteral("E_END_COMPL_CONTABILISTA"),
                 QStringLiteral("END_COMPL_CONTABILISTA"), QStringLiteral("Complemento"));
    E_END_BAIRRO_CONTABILISTA =
        NovoEdit(QStringLiteral("E_END_BAIRRO_CONTABILISTA"),
                 QStringLiteral("END_BAIRRO_CONTABILISTA"), QStringLiteral("Bairro"));
    E_NUM_FONE_CONTABILISTA = NovoEditMascara(
        QStringLiteral("E_NUM_FONE_CONTABILISTA"), QStringLiteral("NUM_FONE_CONTABILISTA"),
        QStringLiteral("Telefone"), FuncoesBasicas::RetornarMascaraTelefoneFaxValido());
    E_NUM_FAX_CONTABILISTA = NovoEditMascara(
        QStringLiteral("E_NUM_FAX_CONTABILISTA"), QStringLiteral("NUM_FAX_CONTABILISTA"),
        QStringLiteral("Fax"), FuncoesBasicas::RetornarMascaraTelefoneFaxValido());
    E_DES_EMAIL_CONTABILISTA =
        NovoEdit(QStringLiteral("E_DES_EMAIL_CONTABILISTA"),
                 QStringLiteral("DES_EMAIL_CONTABILISTA"), QStringLiteral("e-mail"));
    LC_COD_FMUNICIPIO =
        NovoLookup(QStringLiteral("LC_COD_FMUNICIPIO"), QStringLiteral("cod_fmunicipio"),
                   QStringLiteral("Município (Informe no mínimo dois dígitos para pesquisa)"), 2);
    LC_COD_FMUNICIPIO->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TMunicipio::SQLComboMunicipio(Valor); });
    LC_COD_FMUNICIPIO->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TMunicipio::SQLComboMunicipio(Valor.trimmed().toLongLong());
    });
    E_DAT_INI_CONTABILISTA = NovaDataComBotoes(
        QStringLiteral("E_DAT_INI_CONTABILISTA"), QStringLiteral("DAT_INI_CONTABILISTA"),
        QStringLiteral("Data Inicial"), BB_HojeInicial, BB_LimpaInicial);
    E_DAT_FIM_CONTABILISTA = NovaDataComBotoes(
        QStringLiteral("E_DAT_FIM_CONTABILISTA"), QStringLiteral("DAT_FIM_CONTABILISTA"),
        QStringLiteral("Data final"), BB_HojeFinal, BB_LimpaFinal);
    E_COD_FCONTRIBUINTE =
        NovoEdit(QStringLiteral("E_COD_FCONTRIBUINTE"), QStringLiteral("COD_FCONTRIBUINTE"),
                 QStringLiteral("Contribuinte"));
    E_COD_FCONTRIBUINTE->setEnabled(false);
    E_NUM_REGISTRO = NovoEdit(QStringLiteral("E_NUM_REGISTRO"), QStringLiteral("NUM_REGISTRO"),
                              QStringLiteral("RG"));
    LC_COD_UF_RG = NovoLookup(QStringLiteral("LC_COD_UF_RG"), QStringLiteral("COD_UF_RG"),
                              QStringLiteral("UF Expedição"), 0);
    LookupUFIBGE(LC_COD_UF_RG);
    E_DES_ORGAO_EXPEDICAO =
        NovoEdit(QStringLiteral("E_DES_ORGAO_EXPEDICAO"), QStringLiteral("DES_ORGAO_EXPEDICAO"),
                 QStringLiteral("Orgão Expedição"));
    DBC_Qualificacao = new TDBComboBoxVorstal(P_Dados());
    DBC_Qualificacao->setObjectName(QStringLiteral("DBC_Qualificacao"));
    DBC_Qualificacao->SetDataSource(DS_Dados());
    DBC_Qualificacao->SetDataField(QStringLiteral("FLG_QUALIFICACAO"));
    TClientDataSet qualificacoes;
    TContabilista::MontarDataSetTipoQualificacao(&qualificacoes);
    FuncoesVisuais::MontarDBComboBox(qualificacoes, *DBC_Qualificacao);
    AdicionarEditor(DBC_Qualificacao, QStringLiteral("Qualificação"));

    FColunasLista = {QStringLiteral("COD_FCONTABILISTA"),
                     QStringLiteral("NOM_CONTABILISTA"),
                     QStringLiteral("NUM_CRC_CONTABILISTA"),
                     QStringLiteral("NUM_CNPJ_CONTABILIDADE"),
                     QStringLiteral("COD_FCEP"),
                     QStringLiteral("END_LOG_CONTABILISTA"),
                     QStringLiteral("END_NUM_CONTABILISTA"),
                     QStringLiteral("END_COMPL_CONTABILISTA"),
                     QStringLiteral("END_BAIRRO_CONTABILISTA"),
                     QStringLiteral("NUM_FONE_CONTABILISTA"),
                     QStringLiteral("NUM_FAX_CONTABILISTA"),
                     QStringLiteral("DES_EMAIL_CONTABILISTA"),
                     QStringLiteral("COD_FMUNICIPIO"),
                     QStringLiteral("DAT_INI_CONTABILISTA"),
                     QStringLiteral("DAT_FIM_CONTABILISTA")};
    FEditCodigo = E_COD_FCONTABILISTA;
    FEditDescricao = E_NOM_CONTABILISTA;
    // The taxpayer is always the logged one.
    FEditsBloqueadosAlteracao = {E_COD_FCONTRIBUINTE};
    FEditsBloqueadosGravacao = {E_COD_FCONTRIBUINTE};
    FEditsBloqueadosPesquisa = {E_COD_FCONTRIBUINTE};
}

void TF_CadContabilista::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContabilista::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Contabilistas"),
                     QStringLiteral("Contabilista"), QStringLiteral("dat_ini_contabilista"),
                     QStringLiteral("Contabilista"));
    // Every field in view on a 1366x768 screen.
    DadosEmColunas(2);
}

void TF_CadContabilista::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("FLG_STATUS_REG")))
        f->SetAsInteger(1);
    if (E_COD_FCONTABILISTA->isEnabled())
        E_COD_FCONTABILISTA->setFocus();
}

// ------------------------------------------------------------------ editors

TDBEditMascaraVorstal* TF_CadContabilista::NovoEditMascara(const QString& Nome,
                                                           const QString& Campo,
                                                           const QString& Rotulo,
                                                           const QString& Mascara) {
    auto* e = new TDBEditMascaraVorstal(Mascara, P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    AdicionarEditor(e, Rotulo);
    return e;
}

TDBDateTimeEditVorstal* TF_CadContabilista::NovaDataComBotoes(const QString& Nome,
                                                              const QString& Campo,
                                                              const QString& Rotulo,
                                                              QPushButton*& Hoje,
                                                              QPushButton*& Limpa) {
    auto* linha = new QWidget(P_Dados());
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* e = new TDBDateTimeEditVorstal(linha);
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    Hoje = new QPushButton(QStringLiteral("Hoje"), linha);
    Hoje->setObjectName(Nome + QStringLiteral("_Hoje"));
    Limpa = new QPushButton(QStringLiteral("Limpa"), linha);
    Limpa->setObjectName(Nome + QStringLiteral("_Limpa"));
    layout->addWidget(e, 1);
    layout->addWidget(Hoje);
    layout->addWidget(Limpa);
    // The buttons act only while the editor can be edited.
    connect(Hoje, &QPushButton::clicked, this, [this, e] {
        if (e->isEnabled() && ConexaoServidor() != nullptr)
            e->SetData(ConexaoServidor()->PegarDataServidorBD());
    });
    connect(Limpa, &QPushButton::clicked, this, [e] {
        if (e->isEnabled())
            e->Limpar();
    });
    AdicionarEditor(linha, Rotulo);
    return e;
}
