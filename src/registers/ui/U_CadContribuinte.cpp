/*
 * Runs the taxpayer register: one row edited in the base window, plus two child lists (rates and
 * history) shown in frames on their own tabs. The data set CDS_Dados holds the row being typed,
 * while the TContribuinte business object mirrors it for the child lists and their editors, so
 * values are copied from the row to the object before the lists are read. The click handlers let
 * the base act first and then check FTipoOperacao to see whether the operation really began or
 * ended. A successful include goes on to create the head-office establishment and, if the login
 * had no taxpayer yet, to restart the program.
 */
#include "U_CadContribuinte.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "U_CadContrib.h"
#include "U_CadContribuinteHistorico.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_ContribuinteHistorico.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ImpressaoCadastro.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Principal.h"
#include "U_Reinicio.h"
#include "U_TipoAjusteICMS.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"
#include "U_contribuicoes.h"

namespace {

// System code written to a new taxpayer and to its head office; the history editor writes the same
// literal, so the two have to change together.
const QString kSistema = QStringLiteral("LEDRAVON01");

// The descriptive columns, changed only through history rows once the first one exists.
const QString kCamposHistorico = QStringLiteral(
    "COD_FCONTRIBUINTE;NOM_CONTRIBUINTE;COD_FUF;COD_FMUNICIPIO;NUM_SUFRAMA_CONTRIBUINTE;"
    "FLG_NAT_PJ;FLG_IND_ATIV;FLG_STATUS_REG;FLG_INC_TRIB;FLG_APRO_CRED;FLG_TIPO_CONT;"
    "COD_FSISTEMA;FLG_REG_CUM;COD_CNAE");

// The page is a child of the tab widget, which therefore owns it; tabs appear in the order of the
// calls.
QWidget* NovaPagina(QTabWidget* Abas, const QString& Nome, const QString& Titulo) {
    auto* w = new QWidget(Abas);
    w->setObjectName(Nome);
    Abas->addTab(w, Titulo);
    return w;
}

// A column that the data set lacks is skipped silently, so a misspelt name here shows up as a
// missing value and not as an error.
void Definir(TClientDataSet* ds, const char* Campo, const QVariant& Valor) {
    if (TField* f = ds->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

}  // namespace

TF_CadContribuinte::TF_CadContribuinte(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadContribuinte"));
    setWindowTitle(QStringLiteral("Cadastro de Contribuinte"));
    QFormLayout* l = LayoutDados();
    TDataSource* ds = DS_Dados();
    using namespace CamposCadastro;
    E_COD_FCONTRIBUINTE = EditMascara(
        l, ds, QStringLiteral("E_COD_FCONTRIBUINTE"), QStringLiteral("COD_FCONTRIBUINTE"),
        QStringLiteral("Có&digo/CNPJ"), FuncoesBasicas::RetornarMascaraCNPJCPFValido(false));
    E_NOM_CONTRIBUINTE = Edit(l, ds, QStringLiteral("E_NOM_CONTRIBUINTE"),
                              QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("Contribuinte"));
    E_NUM_SUFRAMA_CONTRIBUINTE =
        Edit(l, ds, QStringLiteral("E_NUM_SUFRAMA_CONTRIBUINTE"),
             QStringLiteral("NUM_SUFRAMA_CONTRIBUINTE"), QStringLiteral("Suframa"));
    // The order has to match the tuple returned by CombosRegime: the six targets have the same
    // pointer type, so a swap would compile and bind the rules below to the wrong combos.
    std::tie(DBC_FLG_NAT_PJ, DBC_FLG_IND_ATIV, DBC_FLG_INC_TRIB, DBC_FLG_APRO_CRED,
             DBC_FLG_TIPO_CONT, DBC_FLG_REG_CUM) = CombosRegime(l, ds);
    // The signal is emitted for the user's own choice. Loading a row does not raise it, which is
    // why BB_AlterarClick calls RegraIncidencia directly.
    connect(DBC_FLG_INC_TRIB, &QComboBox::activated, this, [this] { RegraIncidencia(); });
    LC_COD_FMUNICIPIO = LookupMunicipio(l, ds, QStringLiteral("LC_COD_FMUNICIPIO"), false);
    LC_COD_FSISTEMA = LookupSistema(l, ds, QStringLiteral("LC_COD_FSISTEMA"));
    LC_COD_CNAE = LookupCNAE(l, ds, QStringLiteral("LC_COD_CNAE"));

    TS_Contribuicoes =
        NovaPagina(PC_Dados(), QStringLiteral("TS_Contribuicoes"), QStringLiteral("Contribuições"));
    FM_Contribuicoes = new TF_FrameBase(TS_Contribuicoes);
    FM_Contribuicoes->setObjectName(QStringLiteral("FM_Contribuicoes"));
    FM_Contribuicoes->L_TituloFilho()->setText(
        QStringLiteral("Parâmetrização das contribuições de (PIS/COFINS)"));
    (new QVBoxLayout(TS_Contribuicoes))->addWidget(FM_Contribuicoes);

    TS_Historico =
        NovaPagina(PC_Dados(), QStringLiteral("TS_Historico"), QStringLiteral("Histórico"));
    auto* vh = new QVBoxLayout(TS_Historico);
    auto* fh = new QFormLayout();
    vh->addLayout(fh);
    E_CodigoHistorico = new QLineEdit(TS_Historico);
    E_CodigoHistorico->setObjectName(QStringLiteral("E_CodigoHistorico"));
    E_CodigoHistorico->setReadOnly(true);
    fh->addRow(QStringLiteral("Có&digo/CNPJ"), E_CodigoHistorico);
    FM_Historico = new TF_FrameBase(TS_Historico);
    FM_Historico->setObjectName(QStringLiteral("FM_Historico"));
    vh->addWidget(FM_Historico);

    TS_Parametrizacao = NovaPagina(PC_Dados(), QStringLiteral("TS_Parametrizacao"),
                                   QStringLiteral("Parametrização"));
    auto* fp = new QFormLayout(TS_Parametrizacao);
    DBCB_ValidaGTIN =
        Check(fp, ds, QStringLiteral("DBCB_ValidaGTIN"), QStringLiteral("FLG_VALIDAGTIN"),
              QStringLiteral("Validar Dígito GTIN ?"));
    LC_COD_AJUSTE_ICMS =
        Lookup(fp, ds, QStringLiteral("LC_COD_AJUSTE_ICMS"), QStringLiteral("COD_AJUSTE_ICMS"),
               QStringLiteral("Cód. de Ajuste ICMS para Diferencial de Alíquota: "), 0);
    // The taxpayer code is read when the options are loaded, not when the window is built, so the
    // query follows the row on display. Without the column an empty code is passed. The same
    // function serves both load handlers.
    auto ajuste = [this](QString& SQL, const QString& Valor) {
        const TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE"));
        SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMS(
            Valor, f != nullptr ? f->AsString() : QString(), false, false);
    };
    LC_COD_AJUSTE_ICMS->SetOnCarregarListaOpcoes(ajuste);
    LC_COD_AJUSTE_ICMS->SetOnCarregarListaOpcoesEdit(ajuste);
    // The code shown above the history list is a plain QLineEdit with no data binding, so it is
    // refreshed on entering the tab; the other tabs need nothing here.
    connect(PC_Dados(), &QTabWidget::currentChanged, this, [this] {
        if (PC_Dados()->currentWidget() != TS_Historico)
            return;
        E_CodigoHistorico->setEnabled(false);
        const TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE"));
        E_CodigoHistorico->setText(f != nullptr ? f->AsString() : QString());
    });

    FColunasLista = {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("NOM_CONTRIBUINTE"),
                     QStringLiteral("DES_MUNICIPIO"), QStringLiteral("NUM_SUFRAMA_CONTRIBUINTE")};
    FEditCodigo = E_COD_FCONTRIBUINTE;
    FEditDescricao = E_NOM_CONTRIBUINTE;
    FEditsBloqueadosGravacao = {LC_COD_FSISTEMA};
}

void TF_CadContribuinte::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContribuinte::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Contribuintes"),
                     QStringLiteral("Contribuinte"), QString(), QStringLiteral("Contribuinte"));
}

void TF_CadContribuinte::ParametrizarListaObjetosFilhos() {
    auto* contribuinte = qobject_cast<TContribuinte*>(ObjetoNegocioFormulario());
    if (contribuinte == nullptr || contribuinte->ListaINCTRIB() == nullptr)
        return;
    // The object takes the displayed row before its lists are read, so LerFilhos runs with this
    // taxpayer's values in its parent. With an empty data set the copy is skipped, but the lists
    // are still read and the frames still refreshed.
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty())
        contribuinte->DataSetToAtributo(CDS_Dados());
    contribuinte->ListaINCTRIB()->LerFilhos();
    contribuinte->ListaHistorico()->LerFilhos();
    // A frame needs the parent object, the list, the row class and the editor class in place
    // before AtualizarFrame. The editor is given as a meta-object, through which Qt can create a
    // form only if its constructor is Q_INVOKABLE, as that of TF_CadContrib is.
    FM_Contribuicoes->SetObjetoNegocioPai(contribuinte);
    FM_Contribuicoes->SetListaFilhos(contribuinte->ListaINCTRIB());
    FM_Contribuicoes->SetClasseObjetoFilho(&TContribuicoes::staticMetaObject);
    FM_Contribuicoes->SetClasseFormularioFilho(&TF_CadContrib::staticMetaObject);
    FM_Contribuicoes->AtualizarFrame();
    FM_Historico->SetObjetoNegocioPai(contribuinte);
    FM_Historico->SetListaFilhos(contribuinte->ListaHistorico());
    FM_Historico->SetClasseObjetoFilho(&TContribuinteHistorico::staticMetaObject);
    FM_Historico->SetClasseFormularioFilho(&TF_CadContribuinteHistorico::staticMetaObject);
    FM_Historico->AtualizarFrame();
}

void TF_CadContribuinte::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The base may not have entered include mode; in that case the defaults must not be written
    // over the current row.
    if (FTipoOperacao != toInclusao)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The login's taxpayer code is offered as a starting value and receives the focus below so it
    // can be replaced; it is empty when there is no data module or the login had no taxpayer.
    Definir(ds, "COD_FCONTRIBUINTE",
            DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    Definir(ds, "FLG_STATUS_REG", 1);
    Definir(ds, "COD_FSISTEMA", kSistema);
    Definir(ds, "FLG_NAT_PJ", QStringLiteral("00"));
    Definir(ds, "FLG_IND_ATIV", QStringLiteral("2"));
    Definir(ds, "FLG_INC_TRIB", QStringLiteral("2"));
    Definir(ds, "FLG_TIPO_CONT", QStringLiteral("1"));
    Definir(ds, "FLG_REG_CUM", QStringLiteral("2"));
    Definir(ds, "FLG_APRO_CRED", QStringLiteral("2"));
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setFocus();
}

void TF_CadContribuinte::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    // This runs before the history lock because it sets the enabled state of two combos whose
    // columns are in kCamposHistorico; called after the lock, it could open them again.
    RegraIncidencia();
    LC_COD_FSISTEMA->setEnabled(false);
    auto* contribuinte = qobject_cast<TContribuinte*>(ObjetoNegocioFormulario());
    if (contribuinte == nullptr)
        return;
    // One check drives two opposite outcomes: with a history row the descriptive columns are
    // locked and the flag below is false; without one they stay open and the flag is true. The
    // flag is set on each successful start of an edit, so no value from an earlier row remains.
    const bool comHistorico = contribuinte->ContribuinteCadastradoNoHistorico();
    if (comHistorico)
        HabilitarFramesFilhos(kCamposHistorico, false, false);
    contribuinte->cadastrar_historico = !comHistorico;
}

// The first character of the incidence selects the fields that apply: "1" the credit method, "2"
// the cumulative criterion, "3" and "4" both, and an empty or other value neither. Outside include
// and edit both combos are disabled and no stored value is touched.
void TF_CadContribuinte::RegraIncidencia() {
    const QString incidencia = DBC_FLG_INC_TRIB->Value().left(1);
    // The object gets the choice at once, before a save, because TF_CadContrib reads flg_inc_trib
    // from its parent to decide whether the incidence of a new rate row may be chosen.
    if (auto* contribuinte = qobject_cast<TContribuinte*>(ObjetoNegocioFormulario()))
        contribuinte->flg_inc_trib = incidencia;
    const bool credito = incidencia == QLatin1String("1") || incidencia == QLatin1String("3") ||
                         incidencia == QLatin1String("4");
    const bool cumulativo = incidencia == QLatin1String("2") || incidencia == QLatin1String("3") ||
                            incidencia == QLatin1String("4");
    const bool editando = FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao;
    for (auto [combo, usa] :
         {std::pair{DBC_FLG_APRO_CRED, credito}, std::pair{DBC_FLG_REG_CUM, cumulativo}}) {
        // Both the visible choice and the stored field are emptied, so a value picked under the
        // former incidence is not saved with one it does not apply to. Going from "3" to "1", for
        // example, clears FLG_REG_CUM and keeps FLG_APRO_CRED.
        if (!usa && editando) {
            combo->setCurrentIndex(-1);
            if (TField* f = CDS_Dados()->FindField(combo->DataField()))
                f->Clear();
        }
        combo->setEnabled(usa && editando);
    }
    auto* contribuinte = qobject_cast<TContribuinte*>(ObjetoNegocioFormulario());
    // Rates are read again just when the list already holds rows, and after the object has taken
    // the current row.
    if (contribuinte != nullptr && contribuinte->ListaINCTRIB() != nullptr && editando &&
        contribuinte->ListaINCTRIB()->DataSetControle()->RecordCount() > 0) {
        contribuinte->DataSetToAtributo(CDS_Dados());
        contribuinte->ListaINCTRIB()->LerFilhos();
    }
}

void TF_CadContribuinte::BB_GravarClick() {
    // The window has no editor for the state, so it is derived from the chosen municipality and
    // written before the base saves. An empty result leaves the stored COD_FUF as it is.
    const QString uf = CamposCadastro::UFDoMunicipio(LC_COD_FMUNICIPIO);
    if (!uf.isEmpty() && (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao))
        Definir(CDS_Dados(), "COD_FUF", uf);
    // Remembered now because the base's save changes FTipoOperacao, and the steps after it still
    // need to know that this was an include.
    const bool incluindo = FTipoOperacao == toInclusao;
    // The row as typed: after the save the window moves to the list and renews its object.
    auto salvo = TClasseNegocio::Novo<TContribuinte>(ConexaoServidor());
    if (incluindo) {
        salvo->DataSetToAtributo(CDS_Dados());
        // The licence is taken from the login data and set on the copy, since IncluirMatriz passes
        // it on to the establishment.
        salvo->Setcnpj_licenca(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca
                                                   : QString());
    }
    TF_CadTabelaCodigo::BB_GravarClick();
    // Being back in toBrowser is the sign that the save went through. If the window is still in
    // include mode, no head office is created and no restart follows.
    if (incluindo && FTipoOperacao == toBrowser)
        IncluirMatriz(*salvo);
    const bool semContribuinte =
        DM_Dados == nullptr || DM_Dados->DadosLogin.cod_contribuinte.trimmed().isEmpty();
    // The restart comes after the head office has been attempted, since it ends the program. A
    // login code made up of blanks counts as no taxpayer.
    if (incluindo && semContribuinte && FTipoOperacao == toBrowser)
        EncerrarAposPrimeiroContribuinte();
}

void TF_CadContribuinte::IncluirMatriz(TContribuinte& Contribuinte) {
    TContribuinte* contribuinte = &Contribuinte;
    try {
        auto matriz = TClasseNegocio::Novo<TEstabelecimento>(ConexaoServidor());
        matriz->SetFlgControlaTransacao(true);
        // The head office uses the taxpayer's own code as its establishment code, and below the
        // taxpayer's name serves as both its name and its trade name.
        matriz->cod_fcontribuinte = contribuinte->cod_fcontribuinte;
        matriz->cod_festabelecimento = contribuinte->cod_fcontribuinte;
        matriz->cod_fmunicipio = contribuinte->cod_fmunicipio;
        matriz->cod_fuf = contribuinte->cod_fuf;
        matriz->Setcnpj_licenca(contribuinte->cnpj_licenca());
        matriz->nom_estabelecimento = contribuinte->nom_contribuinte;
        matriz->nom_fantasia = contribuinte->nom_contribuinte;
        // The ICMS/IPI activity of the head office follows the taxpayer's: industrial (or
        // equivalent) stays industrial, any other activity is "1 - Outros".
        matriz->flg_ind_atividade = contribuinte->flg_ind_ativ.trimmed() == QLatin1String("0")
                                        ? QStringLiteral("0")
                                        : QStringLiteral("1");
        matriz->end_fone = QStringLiteral("0000000000");
        // The head office's history row needs a source system and a profile.
        matriz->cod_fsistema = kSistema;
        matriz->flg_perfil = QStringLiteral("A");
        matriz->Incluir();
    } catch (const std::exception& e) {
        // The taxpayer is already saved at this point, so the failure is reported and not passed
        // on, and BB_GravarClick continues. The detail is Message2 of an EVorstalException when it
        // has one, otherwise the general reason; the log gets both texts, the user sees the
        // detail.
        const QString motivo = MensagemExcecao(e);
        const auto* v = dynamic_cast<const EVorstalException*>(&e);
        const QString detalhe = v != nullptr && !v->Message2.isEmpty() ? v->Message2 : motivo;
        contribuinte->GravarLog(tlErro,
                                QStringLiteral("[TF_CadContribuinte] O estabelecimento matriz não "
                                               "foi incluído: ") +
                                    motivo + QLatin1Char(' ') + detalhe,
                                true);
        FuncoesVisuais::mensagem(
            QStringLiteral("O estabelecimento matriz do contribuinte não foi incluído."), detalhe,
            tmpAlerta);
    }
}

void TF_CadContribuinte::EncerrarAposPrimeiroContribuinte() {
    FuncoesVisuais::mensagem(
        QStringLiteral("Durante o processo de Implantação do Módulo Fiscal, após o cadastro do "
                       "primeiro contribuinte o sistema é reiniciado. Ao abrir novamente, entre "
                       "com o mesmo acesso e escolha o contribuinte."),
        QString(), tmpInformacao);
    // A failed start only adds a message asking the user to open the program by hand; the running
    // program ends either way.
    if (!Reinicio::IniciarNovamente())
        FuncoesVisuais::mensagem(QStringLiteral("Não foi possível iniciar o sistema novamente."),
                                 QStringLiteral("Abra o programa outra vez para continuar."),
                                 tmpAlerta);
    // window() finds the main window when this form is embedded in it. Otherwise the top-level
    // widgets are searched; the cast is assigned inside the condition, so the pointer ends as null
    // when none matches, and the application is then told to quit directly.
    auto* principal = qobject_cast<TF_Principal*>(window());
    if (principal == nullptr)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((principal = qobject_cast<TF_Principal*>(w)) != nullptr)
                break;
    if (principal != nullptr)
        principal->MI_SairClick();
    else
        QCoreApplication::quit();
}

void TF_CadContribuinte::BB_FecharClick() {
    TF_CadTabelaCodigo::BB_FecharClick();
    // Set after the base has closed the edit, so that whatever state the base gives the editors,
    // the system lookup ends disabled.
    LC_COD_FSISTEMA->setEnabled(false);
}
