#include "U_CadTipoAjusteICMS.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Field.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_FundamentoLegal.h"
#include "U_LookupComboVorstal.h"
#include "U_SessaoAjustes.h"
#include "U_TipoAjusteICMS.h"
#include "U_TiposFiscais.h"
#include "U_UF.h"

TF_CadTipoAjusteICMS::TF_CadTipoAjusteICMS(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadTipoAjusteICMS"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("cod_ajuste_icms"),
                        QStringLiteral("&Código"), 10);
    E_Codigo->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    E_Codigo->setEnabled(false);
    DTE_Vigencia = NovaData(QStringLiteral("DTE_Vigencia"), QStringLiteral("dta_vigencia"),
                            QStringLiteral("&Vigência"));
    M_Descricao = JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_Descricao"),
                                           QStringLiteral("des_ajuste_icms"));
    AdicionarEditor(M_Descricao, QStringLiteral("&Descrição"));
    M_DispositivoLegal =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_DispositivoLegal"),
                                 QStringLiteral("des_dispositivo_legal"));
    AdicionarEditor(M_DispositivoLegal, QStringLiteral("Dispositivo &Legal"));

    GB_TipoOperacao = new QGroupBox(QStringLiteral("Tipo da Operação de Ajuste: "), P_Dados());
    GB_TipoOperacao->setObjectName(QStringLiteral("GB_TipoOperacao"));
    auto* tipo = new QHBoxLayout(GB_TipoOperacao);
    CB_Debito = JanelasAjustes::NovaCaixa(
        GB_TipoOperacao, DS_Dados(), QStringLiteral("CB_Debito"), QStringLiteral("Débito"),
        QStringLiteral("flg_tipo_ajuste"), QStringLiteral("D"), QStringLiteral("C"));
    CB_Credito = JanelasAjustes::NovaCaixa(
        GB_TipoOperacao, DS_Dados(), QStringLiteral("CB_Credito"), QStringLiteral("Crédito"),
        QStringLiteral("flg_tipo_ajuste"), QStringLiteral("C"), QStringLiteral("D"));
    tipo->addWidget(CB_Debito);
    tipo->addWidget(CB_Credito);
    GB_TipoOperacao->setEnabled(false);
    AdicionarEditor(GB_TipoOperacao, QString());

    CB_RequerComplemento =
        JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_RequerComplemento"),
                                  QStringLiteral("Requer Complemento Quando Lançado?"),
                                  QStringLiteral("flg_requer_complemento"));
    AdicionarEditor(CB_RequerComplemento, QString());
    CB_LancamentoAvulso =
        JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_LancamentoAvulso"),
                                  QStringLiteral("Utilizado Somente para Lançamento Avulso?"),
                                  QStringLiteral("flg_lancamento_avulso"));
    AdicionarEditor(CB_LancamentoAvulso, QString());
    CB_IcmsST = JanelasAjustes::NovaCaixa(P_Dados(), DS_Dados(), QStringLiteral("CB_IcmsST"),
                                          QStringLiteral("É um Tipo de Ajuste de ICMS ST?"),
                                          QStringLiteral("flg_icms_st"));
    CB_IcmsST->setEnabled(false);
    AdicionarEditor(CB_IcmsST, QString());

    LC_UF = NovoLookup(QStringLiteral("LC_UF"), QStringLiteral("FLG_UF"),
                       QStringLiteral("UF do Estabelecimento"), 0);
    LC_UF->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUF(Valor); });
    LC_UF->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TUF::SQLComboUFChave(Valor); });
    connect(LC_UF, &TComboValores::CloseUp, this, [this] { MontarCodigoAjusteICMS(); });

    QStringList itens, valores;
    TiposFiscais::MontarComboTipoApuracaoAjusteICMS(itens, valores);
    CB_Apuracao = JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Apuracao"),
                                            QStringLiteral("FLG_APURACAO"), itens, valores);
    AdicionarEditor(CB_Apuracao, QStringLiteral("Apuração do Ajuste"));
    connect(CB_Apuracao, &TComboValores::CloseUp, this, [this] { MontarCodigoAjusteICMS(); });
    itens.clear();
    valores.clear();
    TiposFiscais::MontarComboTipoUtilizacaoAjusteICMS(itens, valores);
    CB_Utilizacao =
        JanelasAjustes::NovoCombo(P_Dados(), DS_Dados(), QStringLiteral("CB_Utilizacao"),
                                  QStringLiteral("FLG_UTILIZACAO"), itens, valores);
    AdicionarEditor(CB_Utilizacao, QStringLiteral("Tipo de Utilização do Ajuste"));
    connect(CB_Utilizacao, &TComboValores::CloseUp, this, [this] { MontarCodigoAjusteICMS(); });
    E_Sequencial = NovoEdit(QStringLiteral("E_Sequencial"), QStringLiteral("FLG_SEQUENCIAL"),
                            QStringLiteral("Sequencial"));
    E_Sequencial->setToolTip(QStringLiteral("Refere-se ao código do sistema"));
    connect(E_Sequencial, &QLineEdit::editingFinished, this, [this] { MontarCodigoAjusteICMS(); });

    // The bases of the ledger chosen in the assessment combo; the stored code shows its row.
    LC_FundamentoLegal =
        NovoLookup(QStringLiteral("LC_FundamentoLegal"), QStringLiteral("cod_flegal"),
                   QStringLiteral("Fundamento Legal"), 0);
    LC_FundamentoLegal->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TFundamentoLegal::SQLComboFLegal(Valor, Texto("FLG_APURACAO"));
    });
    LC_FundamentoLegal->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TFundamentoLegal::SQLComboFLegalChave(Valor, Texto("FLG_APURACAO"));
    });
    connect(LC_FundamentoLegal, &TComboValores::CloseUp, this,
            [this] { FundamentoLegalEscolhido(); });

    FColunasLista = {QStringLiteral("COD_AJUSTE_ICMS"),
                     QStringLiteral("DES_AJUSTE_ICMS"),
                     QStringLiteral("DES_DISPOSITIVO_LEGAL"),
                     QStringLiteral("FLG_TIPO_AJUSTE"),
                     QStringLiteral("FLG_ATIVO"),
                     QStringLiteral("FLG_REQUER_COMPLEMENTO"),
                     QStringLiteral("FLG_LANCAMENTO_AVULSO"),
                     QStringLiteral("DTA_VIGENCIA"),
                     QStringLiteral("FLG_ICMS_ST"),
                     QStringLiteral("COD_FUF"),
                     QStringLiteral("OCORRENCIA"),
                     QStringLiteral("FLEGAL")};
    FEditCodigo = LC_UF;
    FEditDescricao = M_Descricao;
    FEditsBloqueadosGravacao = {E_Codigo, CB_IcmsST, GB_TipoOperacao};
    FEditsBloqueadosPesquisa = {E_Codigo, CB_IcmsST, GB_TipoOperacao};
}

void TF_CadTipoAjusteICMS::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TTipoAjusteICMS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Tipos de Ajustes para ICMS"),
                     QStringLiteral("TipoAjusteICMS"), QStringLiteral("dta_vigencia"));
    CB_PeriodoAuto()->show();
    CB_PeriodoAuto()->setChecked(false);
}

QString TF_CadTipoAjusteICMS::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString() : QString();
}

void TF_CadTipoAjusteICMS::Definir(const char* Campo, const QVariant& Valor) {
    TClientDataSet* ds = CDS_Dados();
    TField* f = ds->FindField(QString::fromLatin1(Campo));
    if (f == nullptr || !ds->Active())
        return;
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    f->SetValue(Valor);
}

void TF_CadTipoAjusteICMS::HabilitarPartes(bool Habilitar) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{LC_UF, CB_Apuracao, CB_Utilizacao, E_Sequencial})
        w->setEnabled(Habilitar);
    for (QWidget* w : std::initializer_list<QWidget*>{E_Codigo, CB_IcmsST, GB_TipoOperacao})
        w->setEnabled(false);
}

void TF_CadTipoAjusteICMS::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    Definir("COD_FCONTRIBUINTE", SessaoAjustes::ContribuinteLogado());
    Definir("FLG_LANCAMENTO_AVULSO", QStringLiteral("N"));
    Definir("FLG_REQUER_COMPLEMENTO", QStringLiteral("N"));
    HabilitarPartes(true);
}

void TF_CadTipoAjusteICMS::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    HabilitarPartes(false);
    // A row kept with an ICMS-ST mark its code contradicts takes the code's, which the
    // register requires and the disabled mark cannot be given by hand.
    const QString marca = TTipoAjusteICMS::MarcaICMSSTDoCodigo(Texto("COD_AJUSTE_ICMS"));
    if (!marca.isEmpty() && marca != Texto("FLG_ICMS_ST"))
        Definir("FLG_ICMS_ST", marca);
}

void TF_CadTipoAjusteICMS::MontarCodigoAjusteICMS() {
    if (FTipoOperacao != toInclusao || !CDS_Dados()->Active())
        return;
    const QString uf = Texto("FLG_UF").trimmed();
    const QString apuracao = Texto("FLG_APURACAO");
    const QString utilizacao = Texto("FLG_UTILIZACAO");
    QString sequencial = Texto("FLG_SEQUENCIAL").trimmed();
    if (!sequencial.isEmpty()) {
        sequencial = sequencial.rightJustified(4, QLatin1Char('0'), true);
        Definir("FLG_SEQUENCIAL", sequencial);
    }
    Definir("COD_AJUSTE_ICMS", (uf.isEmpty() ? QStringLiteral("XX") : uf) +
                                   (apuracao.isEmpty() ? QStringLiteral("X") : apuracao) +
                                   (utilizacao.isEmpty() ? QStringLiteral("X") : utilizacao) +
                                   (sequencial.isEmpty() ? QStringLiteral("XXXX") : sequencial));
    const QChar uso = utilizacao.isEmpty() ? QChar() : utilizacao.at(0);
    const bool debito = uso == QLatin1Char('0') || uso == QLatin1Char('1') ||
                        uso == QLatin1Char('4') || uso == QLatin1Char('5');
    Definir("FLG_TIPO_AJUSTE", debito ? QStringLiteral("D") : QStringLiteral("C"));
    Definir("FLG_ICMS_ST",
            apuracao == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N"));
}

void TF_CadTipoAjusteICMS::FundamentoLegalEscolhido() {
    TClientDataSet* linhas = LC_FundamentoLegal->DataSetLookup();
    const QString codigo = LC_FundamentoLegal->Value();
    if (linhas == nullptr || !linhas->Active() || codigo.isEmpty() ||
        codigo == LC_FundamentoLegal->CodOpcaoNenhumDefault())
        return;
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        if (linhas->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() != codigo)
            continue;
        Definir("DES_AJUSTE_ICMS", linhas->FieldByName(QStringLiteral("OCORRENCIA"))->AsString());
        Definir("DES_DISPOSITIVO_LEGAL", linhas->FieldByName(QStringLiteral("FLEGAL"))->AsString());
        return;
    }
}
