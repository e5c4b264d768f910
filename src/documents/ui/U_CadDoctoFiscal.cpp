// The fiscal document window: its editors, pages, frames, lookups and the wiring of its events.

#include "U_CadDoctoFiscal.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "U_AjusteTela.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConfirmacaoDescarte.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_ModeloNF.h"
#include "U_Municipio.h"
#include "U_Participante.h"
#include "U_Sistema.h"
#include "U_SituacaoDocto.h"

namespace {

// Keeps only the digits of what is typed.
class TValidadorDigitosChave : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override {
        QString digitos;
        int antes = 0;
        for (int i = 0; i < texto.size(); ++i) {
            if (!texto.at(i).isDigit() || texto.at(i).unicode() > 0x7f)
                continue;
            digitos += texto.at(i);
            if (i < posicao)
                ++antes;
        }
        texto = digitos;
        posicao = antes;
        return Acceptable;
    }
};

// The referenced-process frame: a double click opens nothing.
class TF_FrameProcessoReferenciado : public TF_FrameBase {
  public:
    using TF_FrameBase::TF_FrameBase;
    void DBG_FilhoDblClick() override {}
};

void PreencherComboDocto(TDBComboBoxVorstal* Combo,
                         void (*Montar)(QStringList& Combo, QStringList& Valores)) {
    QStringList textos, valores;
    Montar(textos, valores);
    for (qsizetype i = 0; i < textos.size() && i < valores.size(); ++i)
        Combo->AddItemValue(textos.at(i), valores.at(i));
}

QGroupBox* GrupoDocto(QWidget* Pai, const QString& Nome, const QString& Titulo) {
    auto* g = new QGroupBox(Titulo, Pai);
    g->setObjectName(Nome);
    new QFormLayout(g);
    return g;
}

// The group's rows in two columns, each value beside its label.
void EmDuasColunas(QWidget* Grupo) {
    for (QFormLayout* f :
         AjusteTela::FormularioEmColunas(static_cast<QFormLayout*>(Grupo->layout()), 2))
        f->setRowWrapPolicy(QFormLayout::DontWrapRows);
}

QLabel* LinhaDocto(QWidget* Grupo, QWidget* Editor, const QString& Rotulo) {
    auto* l = new QLabel(Rotulo, Grupo);
    l->setBuddy(Editor);
    if (auto* caixa = qobject_cast<QLineEdit*>(Editor))
        AjusteTela::LarguraValor(caixa, 7);
    static_cast<QFormLayout*>(Grupo->layout())->addRow(l, Editor);
    return l;
}

}  // namespace

TF_CadDoctoFiscal::TF_CadDoctoFiscal(QWidget* parent) : TF_CadastroPadrao(parent) {
    MontarDadosPrincipais();
    MontarPaginasFilhas();
    LigarLookups();
    LigarEventosDocto();
    GuardarEditoresCabecalho();
    CB_PeriodoAuto()->setChecked(true);
    FDescarte = new TConfirmacaoDescarte(
        this, QStringLiteral("Descartar os dados digitados do documento?"));
}

TF_CadDoctoFiscal::TF_CadDoctoFiscal(QWidget* parent, int ANumMaximoRegistros)
    : TF_CadastroPadrao(parent, ANumMaximoRegistros) {
    MontarDadosPrincipais();
    MontarPaginasFilhas();
    LigarLookups();
    LigarEventosDocto();
    GuardarEditoresCabecalho();
    FDescarte = new TConfirmacaoDescarte(
        this, QStringLiteral("Descartar os dados digitados do documento?"));
}

TF_CadDoctoFiscal::~TF_CadDoctoFiscal() = default;

TF_CadDoctoFiscal* TF_CadDoctoFiscal::CreateIncAuto(QWidget* Aowner, const QString& TipoDocumento) {
    auto* f = new TF_CadDoctoFiscal(Aowner);
    f->fflg_docto_fiscal_auto = TipoDocumento;
    try {
        f->FormCreate();
    } catch (...) {
        delete f;
        throw;
    }
    return f;
}

TDoctoFiscal* TF_CadDoctoFiscal::Documento() const {
    return qobject_cast<TDoctoFiscal*>(ObjetoNegocioFormulario());
}

// ------------------------------------------------------------------ design

TLookupComboVorstal* TF_CadDoctoFiscal::NovoLookupDocto(QWidget* Pai, const QString& Nome,
                                                        const QString& Campo) {
    auto* combo = new TLookupComboVorstal(Pai);
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(0);
    combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
    return combo;
}

TDBEditVorstal* TF_CadDoctoFiscal::NovoEditDocto(QWidget* Pai, const QString& Nome,
                                                 const QString& Campo) {
    auto* e = new TDBEditVorstal(Pai);
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}

void TF_CadDoctoFiscal::MontarDadosPrincipais() {
    setObjectName(QStringLiteral("F_CadDoctoFiscal"));
    setWindowTitle(QStringLiteral("Cadastro de Documentos Fiscais"));
    QWidget* p = P_Dados();
    auto* raiz = new QVBoxLayout(p);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* cabecalho = new QWidget(p);
    cabecalho->setObjectName(QStringLiteral("P_Cabecalho"));
    // The header in two columns of eight rows, the value groups side by side below it: the
    // whole record fits a 1366x768 screen.
    auto* colunas = new QHBoxLayout(cabecalho);
    colunas->setContentsMargins(0, 0, 0, 0);
    QFormLayout* formularios[] = {new QFormLayout, new QFormLayout};
    for (QFormLayout* f : formularios)
        colunas->addLayout(f, 1);
    int linhas = 0;
    const auto linha = [&formularios, &linhas, cabecalho](QWidget* Editor, const QString& Rotulo) {
        auto* l = new QLabel(Rotulo, cabecalho);
        l->setBuddy(Editor);
        formularios[linhas++ < 8 ? 0 : 1]->addRow(l, Editor);
        return l;
    };

    E_Estabelecimento = NovoLookupDocto(cabecalho, QStringLiteral("E_Estabelecimento"),
                                        QStringLiteral("COD_FESTABELECIMENTO"));
    linha(E_Estabelecimento, QStringLiteral("Estabelecimento"));
    E_CodDocto =
        NovoEditDocto(cabecalho, QStringLiteral("E_CodDocto"), QStringLiteral("COD_FDOCTO_FISCAL"));
    linha(E_CodDocto, QStringLiteral("Cód. Docto.Fiscal"));
    cb_IndDocto = new TDBComboBoxVorstal(cabecalho);
    cb_IndDocto->setObjectName(QStringLiteral("cb_IndDocto"));
    cb_IndDocto->SetDataSource(DS_Dados());
    cb_IndDocto->SetDataField(QStringLiteral("FLG_DOCTO_FISCAL"));
    PreencherComboDocto(cb_IndDocto, &TiposFiscais::MontarComboTipoDoctoFiscal);
    cb_IndDocto->setEnabled(false);
    linha(cb_IndDocto, QStringLiteral("Tipo Documento"));
    cb_IndEmitente = new TDBComboBoxVorstal(cabecalho);
    cb_IndEmitente->setObjectName(QStringLiteral("cb_IndEmitente"));
    cb_IndEmitente->SetDataSource(DS_Dados());
    cb_IndEmitente->SetDataField(QStringLiteral("FLG_EMITENTE"));
    PreencherComboDocto(cb_IndEmitente, &TiposFiscais::MontarComboTipoIndicadorEmitente);
    linha(cb_IndEmitente, QStringLiteral("Tipo Emitente"));
    cb_Participante = NovoLookupDocto(cabecalho, QStringLiteral("cb_Participante"),
                                      QStringLiteral("COD_FPARTICIPANTE"));
    cb_Participante->SetNumMinCaracteres(4);
    // A caption this long puts its field under it (the form wraps long rows).
    linha(cb_Participante,
          QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"));
    cb_Modelo =
        NovoLookupDocto(cabecalho, QStringLiteral("cb_Modelo"), QStringLiteral("COD_FMODELO"));
    linha(cb_Modelo, QStringLiteral("Modelo"));
    lcb_Situacao =
        NovoLookupDocto(cabecalho, QStringLiteral("lcb_Situacao"), QStringLiteral("COD_FSITUACAO"));
    linha(lcb_Situacao, QStringLiteral("Situação do Documento"));
    // The series and its sub-series, short codes, share a row: the header keeps eight rows
    // a column with who pays the freight among them.
    auto* series = new QWidget(cabecalho);
    series->setObjectName(QStringLiteral("P_Series"));
    auto* ls = new QHBoxLayout(series);
    ls->setContentsMargins(0, 0, 0, 0);
    E_Serie = NovoEditDocto(series, QStringLiteral("E_Serie"), QStringLiteral("NUM_SERIE"));
    DoctoFiscalFilhoJanela::Maiusculas(E_Serie);
    E_SubSerie =
        NovoEditDocto(series, QStringLiteral("E_SubSerie"), QStringLiteral("NUM_SUB_SERIE"));
    DoctoFiscalFilhoJanela::Maiusculas(E_SubSerie);
    auto* rotuloSubSerie = new QLabel(QStringLiteral("SubSérie"), series);
    rotuloSubSerie->setBuddy(E_SubSerie);
    ls->addWidget(E_Serie, 1);
    ls->addWidget(rotuloSubSerie);
    ls->addWidget(E_SubSerie, 1);
    linha(series, QStringLiteral("Série"))->setBuddy(E_Serie);
    E_NumDocto =
        NovoEditDocto(cabecalho, QStringLiteral("E_NumDocto"), QStringLiteral("NUM_DOCTO_FISCAL"));
    E_NumDocto->setMaxLength(9);
    linha(E_NumDocto, QStringLiteral("Nº Docto."));
    E_ChaveNfe = NovoEditDocto(cabecalho, QStringLiteral("E_ChaveNfe"), QStringLiteral("CHV_NFE"));
    E_ChaveNfe->setValidator(new TValidadorDigitosChave(E_ChaveNfe));
    L_ChaveNfe = linha(E_ChaveNfe, QStringLiteral("Chave da NFe"));
    E_DataDocto = new TDBDateTimeEditVorstal(cabecalho);
    E_DataDocto->setObjectName(QStringLiteral("E_DataDocto"));
    E_DataDocto->SetDataSource(DS_Dados());
    E_DataDocto->SetDataField(QStringLiteral("DTA_DOCTO_FISCAL"));
    linha(E_DataDocto, QStringLiteral("Data do Docto."));
    E_DataEntradaSaida = new TDBDateTimeEditVorstal(cabecalho);
    E_DataEntradaSaida->setObjectName(QStringLiteral("E_DataEntradaSaida"));
    E_DataEntradaSaida->SetDataSource(DS_Dados());
    E_DataEntradaSaida->SetDataField(QStringLiteral("DTA_ENT_SAI_EXEC_SERV"));
    L_DataEntradaSaida = linha(E_DataEntradaSaida, QStringLiteral("Data Entr/Saída"));
    cb_TipoPagto = new TDBComboBoxVorstal(cabecalho);
    cb_TipoPagto->setObjectName(QStringLiteral("cb_TipoPagto"));
    cb_TipoPagto->SetDataSource(DS_Dados());
    cb_TipoPagto->SetDataField(QStringLiteral("FLG_PAGTO"));
    PreencherComboDocto(cb_TipoPagto, &TiposFiscais::MontarComboTipoPagamento);
    linha(cb_TipoPagto, QStringLiteral("Tipo de Pagto"));
    E_Municipio_Est = NovoLookupDocto(cabecalho, QStringLiteral("E_Municipio_Est"),
                                      QStringLiteral("COD_FMUNICIPIO_EST"));
    linha(E_Municipio_Est, QStringLiteral("Municipio do Estabelecimento"));
    E_Municipio_Part = NovoLookupDocto(cabecalho, QStringLiteral("E_Municipio_Part"),
                                       QStringLiteral("COD_FMUNICIPIO_PART"));
    linha(E_Municipio_Part, QStringLiteral("Municipio do Participante"));
    // Who pays the freight, with the header's fields: its options read whole there, beside
    // the freight group's amounts below.
    cb_TipoFrete = new TDBComboBoxVorstal(cabecalho);
    cb_TipoFrete->setObjectName(QStringLiteral("cb_TipoFrete"));
    cb_TipoFrete->SetDataSource(DS_Dados());
    cb_TipoFrete->SetDataField(QStringLiteral("FLG_FRETE"));
    PreencherComboDocto(cb_TipoFrete, &TiposFiscais::MontarComboTipoIndicaTipoFrete);
    linha(cb_TipoFrete, QStringLiteral("Tipo do Frete"));
    // Each field holds its value whole (a participant's name, a situation's description): a
    // label too long to leave it that room puts it under the label.
    for (QFormLayout* f : formularios) {
        f->setRowWrapPolicy(QFormLayout::WrapLongRows);
        for (int i = 0; i < f->rowCount(); ++i)
            if (QLayoutItem* item = f->itemAt(i, QFormLayout::FieldRole);
                item != nullptr && item->widget() != nullptr)
                item->widget()->setMinimumWidth(
                    std::max(item->widget()->minimumWidth(),
                             item->widget()->fontMetrics().averageCharWidth() * 26));
    }
    raiz->addWidget(cabecalho);

    // The totals first, then the taxes, in two bands of four rows: every value whole beside
    // its label on a 1366x768 screen, the totals on the left whole on a smaller one.
    auto* grupos = new QGridLayout;
    grupos->setHorizontalSpacing(4);
    QGroupBox* valores = GrupoDocto(p, QStringLiteral("G_Valores"), QStringLiteral("Valores"));
    E_ValorDocto =
        NovoEditDocto(valores, QStringLiteral("E_ValorDocto"), QStringLiteral("VLR_DOCTO_FISCAL"));
    E_ValorDocto->setFocusPolicy(Qt::ClickFocus);
    LinhaDocto(valores, E_ValorDocto, QStringLiteral("Valor do Docto."));
    E_Abatimento =
        NovoEditDocto(valores, QStringLiteral("E_Abatimento"), QStringLiteral("VLR_ABATIMENTO"));
    LinhaDocto(valores, E_Abatimento, QStringLiteral("Valor Abatimento"));
    E_ValorDesconto =
        NovoEditDocto(valores, QStringLiteral("E_ValorDesconto"), QStringLiteral("VLR_DESCONTO"));
    LinhaDocto(valores, E_ValorDesconto, QStringLiteral("Valor Desconto"));
    E_ValorMercServ =
        NovoEditDocto(valores, QStringLiteral("E_ValorMercServ"), QStringLiteral("VLR_MERC_SERV"));
    LinhaDocto(valores, E_ValorMercServ, QStringLiteral("Valor Merc./Serv."));
    grupos->addWidget(valores, 0, 0, Qt::AlignTop);

    QGroupBox* frete = GrupoDocto(p, QStringLiteral("G_Frete"), QStringLiteral("Frete"));
    E_ValorFrete =
        NovoEditDocto(frete, QStringLiteral("E_ValorFrete"), QStringLiteral("VLR_frete"));
    LinhaDocto(frete, E_ValorFrete, QStringLiteral("Valor do Frete"));
    E_ValorSeguro =
        NovoEditDocto(frete, QStringLiteral("E_ValorSeguro"), QStringLiteral("VLR_SEGURO"));
    LinhaDocto(frete, E_ValorSeguro, QStringLiteral("Valor do Seguro"));
    E_ValorOutrasDesp = NovoEditDocto(frete, QStringLiteral("E_ValorOutrasDesp"),
                                      QStringLiteral("VLR_OUTRAS_DESPESAS"));
    LinhaDocto(frete, E_ValorOutrasDesp, QStringLiteral("Vlr Outras Desp."));
    grupos->addWidget(frete, 0, 1, Qt::AlignTop);

    QGroupBox* federais =
        GrupoDocto(p, QStringLiteral("G_ImpostosFederais"), QStringLiteral("Impostos Federais"));
    E_ValorIPI = NovoEditDocto(federais, QStringLiteral("E_ValorIPI"), QStringLiteral("VLR_IPI"));
    LinhaDocto(federais, E_ValorIPI, QStringLiteral("Valor do IPI"));
    E_BaseCalcPis = NovoEditDocto(federais, QStringLiteral("E_BaseCalcPis"),
                                  QStringLiteral("VLR_BASE_CALC_PIS"));
    LinhaDocto(federais, E_BaseCalcPis, QStringLiteral("Base Calc. PIS"));
    E_ValorPis = NovoEditDocto(federais, QStringLiteral("E_ValorPis"), QStringLiteral("VLR_PIS"));
    LinhaDocto(federais, E_ValorPis, QStringLiteral("Valor do PIS"));
    E_ValorPisStRet = NovoEditDocto(federais, QStringLiteral("E_ValorPisStRet"),
                                    QStringLiteral("VLR_PIS_ST_RET"));
    L_ValorPisStRet = LinhaDocto(federais, E_ValorPisStRet, QStringLiteral("Valor PIS ST Ret."));
    E_BaseCalcCofins = NovoEditDocto(federais, QStringLiteral("E_BaseCalcCofins"),
                                     QStringLiteral("vlr_base_calc_COFINS"));
    LinhaDocto(federais, E_BaseCalcCofins, QStringLiteral("Base Calc. COFINS"));
    E_ValorCofins =
        NovoEditDocto(federais, QStringLiteral("E_ValorCofins"), QStringLiteral("VLR_COFINS"));
    LinhaDocto(federais, E_ValorCofins, QStringLiteral("Valor COFINS"));
    E_CofinsStRet = NovoEditDocto(federais, QStringLiteral("E_CofinsStRet"),
                                  QStringLiteral("VLR_COFINS_ST_RET"));
    L_CofinsStRet = LinhaDocto(federais, E_CofinsStRet, QStringLiteral(" COFINS ST Ret."));
    EmDuasColunas(federais);
    grupos->addWidget(federais, 1, 0, 1, 2, Qt::AlignTop);
    // Beside the federal taxes, under the state ones.

    QGroupBox* estaduais =
        GrupoDocto(p, QStringLiteral("G_ImpostosEstaduais"), QStringLiteral("Impostos Estaduais"));
    E_ValorBaseCalculo = NovoEditDocto(estaduais, QStringLiteral("E_ValorBaseCalculo"),
                                       QStringLiteral("vlr_base_calc_icms"));
    LinhaDocto(estaduais, E_ValorBaseCalculo, QStringLiteral("Base de Cálculo"));
    E_ValorICMS =
        NovoEditDocto(estaduais, QStringLiteral("E_ValorICMS"), QStringLiteral("VLR_ICMS"));
    LinhaDocto(estaduais, E_ValorICMS, QStringLiteral("Valor do ICMS"));
    E_BaseCalcIcmsSt = NovoEditDocto(estaduais, QStringLiteral("E_BaseCalcIcmsSt"),
                                     QStringLiteral("vlr_base_calc_ICMS_ST"));
    LinhaDocto(estaduais, E_BaseCalcIcmsSt, QStringLiteral("B. Calc. ICMS ST"));
    E_ValorIcmsSt =
        NovoEditDocto(estaduais, QStringLiteral("E_ValorIcmsSt"), QStringLiteral("VLR_ICMS_ST"));
    LinhaDocto(estaduais, E_ValorIcmsSt, QStringLiteral("Valor ICMS ST"));
    E_ValorFCP = NovoEditDocto(estaduais, QStringLiteral("E_ValorFCP"), QStringLiteral("VLR_FCP"));
    LinhaDocto(estaduais, E_ValorFCP, QStringLiteral("Valor FCP"));
    E_ValorFCPST =
        NovoEditDocto(estaduais, QStringLiteral("E_ValorFCPST"), QStringLiteral("VLR_FCPST"));
    LinhaDocto(estaduais, E_ValorFCPST, QStringLiteral("Valor FCP ST"));
    E_ValorFCPSTRET =
        NovoEditDocto(estaduais, QStringLiteral("E_ValorFCPSTRET"), QStringLiteral("VLR_FCPSTRET"));
    LinhaDocto(estaduais, E_ValorFCPSTRET, QStringLiteral("Valor FCP ST Ret"));
    E_ValorICMSDeson = NovoEditDocto(estaduais, QStringLiteral("E_ValorICMSDeson"),
                                     QStringLiteral("VLR_ICMSDESON"));
    LinhaDocto(estaduais, E_ValorICMSDeson, QStringLiteral("Valor ICMS Deson (-)"));
    EmDuasColunas(estaduais);
    grupos->addWidget(estaduais, 0, 2, Qt::AlignTop);

    QGroupBox* municipais = GrupoDocto(p, QStringLiteral("G_ImpostosMunicipais"),
                                       QStringLiteral("Impostos Municipais"));
    E_ValorISS = NovoEditDocto(municipais, QStringLiteral("E_ValorISS"), QStringLiteral("VLR_ISS"));
    LinhaDocto(municipais, E_ValorISS, QStringLiteral("Valor do ISS"));
    LBC_Sistema =
        NovoLookupDocto(municipais, QStringLiteral("LBC_Sistema"), QStringLiteral("cod_fsistema"));
    LBC_Sistema->setEnabled(false);
    LinhaDocto(municipais, LBC_Sistema, QStringLiteral("Sistema"));
    auto* extemporaneo = new QWidget(municipais);
    auto* le = new QHBoxLayout(extemporaneo);
    le->setContentsMargins(0, 0, 0, 0);
    CH_Extemporanea = new TDBCheckBoxVorstal(extemporaneo);
    CH_Extemporanea->setObjectName(QStringLiteral("CH_Extemporanea"));
    CH_Extemporanea->setText(QStringLiteral("Extemporâneo? Data"));
    CH_Extemporanea->SetDataSource(DS_Dados());
    CH_Extemporanea->SetDataField(QStringLiteral("flg_docto_extemporaneo"));
    CH_Extemporanea->SetValueChecked(QStringLiteral("S"));
    CH_Extemporanea->SetValueUnchecked(QStringLiteral("N"));
    le->addWidget(CH_Extemporanea);
    E_dtaExtemporanea = new TDBDateTimeEditVorstal(extemporaneo);
    E_dtaExtemporanea->setObjectName(QStringLiteral("E_dtaExtemporanea"));
    E_dtaExtemporanea->SetDataSource(DS_Dados());
    E_dtaExtemporanea->SetDataField(QStringLiteral("dta_docto_extemporaneo"));
    le->addWidget(E_dtaExtemporanea, 1);
    static_cast<QFormLayout*>(municipais->layout())->addRow(extemporaneo);
    grupos->addWidget(municipais, 1, 2, Qt::AlignTop);
    raiz->addLayout(grupos);
    raiz->addStretch(1);
}

TF_FrameBase* TF_CadDoctoFiscal::NovaPaginaFilha(QWidget*& Pagina, const QString& NomePagina,
                                                 const QString& Caption, const QString& NomeFrame,
                                                 const QString& Titulo) {
    Pagina = new QWidget(PC_Dados());
    Pagina->setObjectName(NomePagina);
    auto* l = new QVBoxLayout(Pagina);
    TF_FrameBase* frame = NomeFrame == QLatin1String("FM_ProcessoReferenciado")
                              ? new TF_FrameProcessoReferenciado(Pagina)
                              : new TF_FrameBase(Pagina);
    frame->setObjectName(NomeFrame);
    frame->L_TituloFilho()->setText(Titulo);
    l->addWidget(frame, 1);
    PC_Dados()->addTab(Pagina, Caption);
    return frame;
}

void TF_CadDoctoFiscal::MontarPaginasFilhas() {
    FM_DoctoFiscalitem = NovaPaginaFilha(
        TS_Produtos, QStringLiteral("TS_Produtos"), QStringLiteral("Produtos do Documento Fiscal"),
        QStringLiteral("FM_DoctoFiscalitem"), QStringLiteral("Itens do Documento Fiscal"));
    FM_DoctoFiscalItemServico = NovaPaginaFilha(
        TS_Servicos, QStringLiteral("TS_Servicos"), QStringLiteral("Serviços do Documento Fiscal"),
        QStringLiteral("FM_DoctoFiscalItemServico"), QStringLiteral("Itens do Documento Fiscal"));
    FM_DoctoImportacao = NovaPaginaFilha(TS_Importacao, QStringLiteral("TS_Importacao"),
                                         QStringLiteral("Complemento Importação"),
                                         QStringLiteral("FM_DoctoImportacao"),
                                         QStringLiteral("Complemento - Operações de Importação"));
    FM_ProcessoReferenciado = NovaPaginaFilha(
        TS_ProcessoReferenciado, QStringLiteral("TS_ProcessoReferenciado"),
        QStringLiteral("Processo Referenciado"), QStringLiteral("FM_ProcessoReferenciado"),
        QStringLiteral("Processo Referenciado"));
    FM_ProcessoReferenciado->TB_Alterar()->hide();
    FM_InformacaoComplementar = NovaPaginaFilha(
        TS_InformacaoComplementar, QStringLiteral("TS_InformacaoComplementar"),
        QStringLiteral("Informação Complementar"), QStringLiteral("FM_InformacaoComplementar"),
        QStringLiteral("Informação Complementar do Documento Fiscal"));
    M_IC = new TDBMemoVorstal(TS_InformacaoComplementar);
    M_IC->setObjectName(QStringLiteral("M_IC"));
    M_IC->setReadOnly(true);
    M_IC->setMaximumHeight(90);
    M_IC->SetDataSource(FM_InformacaoComplementar->DS_Dados());
    M_IC->SetDataField(QStringLiteral("des_complementar_if"));
    TS_InformacaoComplementar->layout()->addWidget(M_IC);
    FM_InfoAjustes = NovaPaginaFilha(TS_InfoAjustes, QStringLiteral("TS_InfoAjustes"),
                                     QStringLiteral("Informação de Ajustes Fiscais"),
                                     QStringLiteral("FM_InfoAjustes"),
                                     QStringLiteral("Informação de Ajustes do Documento Fiscal"));
    BB_AjusteICMSAutomatico = new QPushButton(QStringLiteral("Ajuste Automático"), TS_InfoAjustes);
    BB_AjusteICMSAutomatico->setObjectName(QStringLiteral("BB_AjusteICMSAutomatico"));
    BB_AjusteICMSAutomatico->hide();
    TS_InfoAjustes->layout()->addWidget(BB_AjusteICMSAutomatico);
    // The item pages show by the kind of the document.
    MostrarPagina(TS_Produtos, false);
    MostrarPagina(TS_Servicos, false);
}

void TF_CadDoctoFiscal::MostrarPagina(QWidget* Pagina, bool Mostrar) {
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(Pagina), Mostrar);
}

void TF_CadDoctoFiscal::GuardarEditoresCabecalho() {
    for (QWidget* w : P_Dados()->findChildren<QWidget*>()) {
        const QVariant campo = w->property("DataField");
        if (campo.isValid() && !campo.toString().isEmpty())
            FEditoresCabecalho.append({w, campo.toString()});
    }
}

// ------------------------------------------------------------------ lookups and events

void TF_CadDoctoFiscal::LigarLookups() {
    using DoctoFiscalFilhoJanela::ContribuinteLogado;
    E_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(ContribuinteLogado(), Valor);
    });
    cb_Participante->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    });
    cb_Participante->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(Valor, ContribuinteLogado());
    });
    // Every model of the kind, whatever was typed; none while the header is closed.
    cb_Modelo->SetOnCarregarListaOpcoes([this](QString& SQL, const QString&) {
        SQL = CDS_Dados()->Active()
                  ? TModeloNF::SQLCombomodeloPorTipoDocto(TipoCabecalho(), QString())
                  : QString();
    });
    cb_Modelo->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = CDS_Dados()->Active() ? TModeloNF::SQLCombomodeloPorTipoDocto(TipoCabecalho(), Valor)
                                    : QString();
    });
    const auto situacao = [this](QString& SQL, const QString& Valor) {
        const QString tipo = TipoCabecalho();
        const bool conhecido = tipo == QLatin1String("0") || tipo == QLatin1String("1") ||
                               tipo == QLatin1String("2") || tipo == QLatin1String("3");
        SQL = CDS_Dados()->Active() && conhecido
                  ? TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(tipo, Valor)
                  : QString();
    };
    lcb_Situacao->SetOnCarregarListaOpcoes(situacao);
    lcb_Situacao->SetOnCarregarListaOpcoesEdit(situacao);
    for (TLookupComboVorstal* m : {E_Municipio_Est, E_Municipio_Part}) {
        m->SetOnCarregarListaOpcoes(
            [](QString& SQL, const QString& Valor) { SQL = TMunicipio::SQLComboMunicipio(Valor); });
        // The stored municipality is found by its code.
        m->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
            bool numero = false;
            const qint64 codigo = Valor.trimmed().toLongLong(&numero);
            SQL = numero ? TMunicipio::SQLComboMunicipio(codigo)
                         : TMunicipio::SQLComboMunicipio(Valor);
        });
    }
    LBC_Sistema->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LBC_Sistema->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
}

void TF_CadDoctoFiscal::LigarEventosDocto() {
    const auto protegido = [this](void (TF_CadDoctoFiscal::*Metodo)()) {
        return [this, Metodo] { FuncoesVisuais::Protegido([this, Metodo] { (this->*Metodo)(); }); };
    };
    connect(cb_IndDocto, &QComboBox::activated, this,
            protegido(&TF_CadDoctoFiscal::EvtTipoDocumento));
    connect(cb_IndDocto, &TComboValores::CloseUp, this,
            protegido(&TF_CadDoctoFiscal::EvtTipoDocumento));
    connect(CH_Extemporanea, &QCheckBox::clicked, this,
            protegido(&TF_CadDoctoFiscal::CH_ExtemporaneaClick));
    connect(E_DataDocto, &QLineEdit::editingFinished, this,
            protegido(&TF_CadDoctoFiscal::E_DataDoctoExit));
    connect(E_DataEntradaSaida, &QLineEdit::editingFinished, this,
            protegido(&TF_CadDoctoFiscal::E_DataEntradaSaidaExit));
    connect(E_Estabelecimento, &TComboValores::CloseUp, this,
            protegido(&TF_CadDoctoFiscal::E_EstabelecimentoCloseUp));
    connect(cb_Participante, &TComboValores::CloseUp, this,
            protegido(&TF_CadDoctoFiscal::cb_ParticipanteCloseUp));
    connect(BB_AjusteICMSAutomatico, &QPushButton::clicked, this,
            protegido(&TF_CadDoctoFiscal::BB_AjusteICMSAutomaticoClick));
    for (QWidget* w : {static_cast<QWidget*>(cb_Modelo), static_cast<QWidget*>(cb_TipoPagto),
                       static_cast<QWidget*>(lcb_Situacao)})
        w->installEventFilter(this);
    for (TDBEditVorstal* e :
         {E_ValorBaseCalculo, E_ValorICMS, E_BaseCalcIcmsSt, E_ValorIcmsSt, E_ValorIPI, E_ValorPis,
          E_ValorCofins, E_ValorPisStRet, E_CofinsStRet, E_ValorDesconto, E_ValorFCP, E_ValorFCPST,
          E_ValorFCPSTRET, E_ValorICMSDeson})
        connect(e, &QLineEdit::editingFinished, this,
                [this, e] { FuncoesVisuais::Protegido([this, e] { TotalEditorExit(e); }); });
    for (TDBEditVorstal* e : {E_ValorFrete, E_ValorSeguro, E_ValorOutrasDesp})
        connect(e, &QLineEdit::editingFinished, this,
                protegido(&TF_CadDoctoFiscal::AcessoriasDeixadas));
    // After the frame's own handling of the row.
    for (TF_FrameBase* frame : {FM_DoctoFiscalitem, FM_DoctoFiscalItemServico}) {
        const bool servicos = frame == FM_DoctoFiscalItemServico;
        for (QToolButton* b : {frame->TB_Incluir(), frame->TB_Alterar(), frame->TB_Excluir()})
            connect(b, &QToolButton::clicked, this, [this, servicos] {
                FuncoesVisuais::Protegido([this, servicos] { ItensAlterados(servicos); });
            });
    }
}

bool TF_CadDoctoFiscal::eventFilter(QObject* Objeto, QEvent* Evento) {
    // The combo's own list taking the focus is no leaving of the editor.
    if (Evento->type() == QEvent::FocusOut && Objeto == cb_Modelo &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason)
        FuncoesVisuais::Protegido([this] { cb_ModeloExit(); });
    else if (Evento->type() == QEvent::FocusIn && Objeto == cb_TipoPagto)
        FuncoesVisuais::Protegido([this] { cb_TipoPagtoEnter(); });
    else if (Evento->type() == QEvent::FocusIn && Objeto == lcb_Situacao)
        FuncoesVisuais::Protegido([this] { lcb_SituacaoEnter(); });
    return TF_CadastroPadrao::eventFilter(Objeto, Evento);
}
