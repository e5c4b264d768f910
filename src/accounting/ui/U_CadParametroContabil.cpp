/*
 * Runs the header window of the accounting parameters and joins it to its four child lists. Montar
 * builds the controls for both constructors; ParametrizarListaObjetosFilhos later reads the lists
 * of the current business object and ties each to its frame, child class and child window.
 * FCOD_FPARTICIPANTE_AUTO switches on the single-participant mode, which PorParticipante tests in
 * the constructor, the list setup and showEvent. The click handlers let the base act first and
 * then complete the taxpayer text and, where the row is edited, the locked fields. Leaving the
 * validity date recomputes the year.
 */
#include "U_CadParametroContabil.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "U_CadParametroCFOP.h"
#include "U_CadParametroParticipante.h"
#include "U_CadParametroResultadoFiscal.h"
#include "U_CadParametroServico.h"
#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ContribuinteLogado.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_ListaFilhos.h"
#include "U_ParametroCFOP.h"
#include "U_ParametroContabil.h"
#include "U_ParametroParticipante.h"
#include "U_ParametroResultadoFiscal.h"
#include "U_ParametroServico.h"

using JanelasContabil::ContribuinteLogado;

namespace {

using TColunas = std::vector<std::pair<const char*, const char*>>;

// A frame's grid shows the row status and the columns listed, under their captions.
void FormatarGrade(TF_FrameBase* Frame, const TColunas& Colunas) {
    // A frame that was given no list, or a list without a control dataset, is left alone.
    TClientDataSet* ds =
        Frame->ListaFilhos() != nullptr ? Frame->ListaFilhos()->DataSetControle() : nullptr;
    if (ds == nullptr)
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        const QString nome = f->FieldName().toUpper();
        // Columns not listed are hidden, so a field added to the dataset stays out of the grid
        // until it is listed. The field name is upper-cased before the comparison, which means the
        // names in Colunas must be written in capitals.
        bool mostrar = nome == QLatin1String("FLG_IMG_STATUS_MANUTENCAO");
        for (const auto& [campo, titulo] : Colunas)
            if (nome == QLatin1String(campo)) {
                f->SetDisplayLabel(QString::fromUtf8(titulo));
                mostrar = true;
            }
        f->SetVisible(mostrar);
    }
}

// Semicolon-separated column names handed to HabilitarFramesFilhos. A new header leaves the
// validity date and the description off the list, a change adds both. The year is on both lists
// because E_DTA_VIGENCIAExit fills it from the date.
const char* const kBloqueadosInclusao = "COD_FCONTRIBUINTE;COD_EXERCICIO;DTA_CADASTRO;";
const char* const kBloqueadosAlteracao =
    "COD_FCONTRIBUINTE;COD_EXERCICIO;DTA_CADASTRO;DTA_VIGENCIA;DES_DESCRICAO;";

}  // namespace

TF_CadParametroContabil::TF_CadParametroContabil(QWidget* parent) : TF_CadastroPadrao(parent) {
    Montar();
}

TF_CadParametroContabil::TF_CadParametroContabil(QWidget* Aowner, const QString& CodContribuinte,
                                                 const QString& CodParticipante)
    : TF_CadastroPadrao(Aowner),
      FCOD_FCONTRIBUINTE_AUTO(CodContribuinte),
      FCOD_FPARTICIPANTE_AUTO(CodParticipante) {
    Montar();
    // One automatic entry: "&Gravar" closes the window, whatever the save's outcome.
    FCreateAutoUpdate = PorParticipante();
}

TF_CadParametroContabil* TF_CadParametroContabil::CreateIncAuto(QWidget* Aowner,
                                                                const QString& CodContribuinte,
                                                                const QString& CodParticipante) {
    return Criar<TF_CadParametroContabil>(Aowner, CodContribuinte, CodParticipante);
}

QWidget* TF_CadParametroContabil::Fabricar(QWidget* Owner, const QString& Argumento) {
    if (Argumento.isEmpty())
        return Criar<TF_CadParametroContabil>(Owner);
    // Splits at the first bar: "12|345" gives taxpayer 12 and participant 345. Without a bar the
    // whole argument is the taxpayer and the participant is empty, so the window opens with all
    // its tabs.
    const int barra = Argumento.indexOf(QLatin1Char('|'));
    return CreateIncAuto(Owner, barra < 0 ? Argumento : Argumento.left(barra),
                         barra < 0 ? QString() : Argumento.mid(barra + 1));
}

// Needs no business object yet: it binds the header controls to DS_Dados and leaves the four
// frames without a list until ParametrizarListaObjetosFilhos runs. The widgets created here belong
// to their Qt parents and are not deleted by hand.
void TF_CadParametroContabil::Montar() {
    setObjectName(QStringLiteral("F_CadParametroContabil"));
    auto* l = new QVBoxLayout(P_Dados());
    auto* painel = new QWidget(P_Dados());
    painel->setObjectName(QStringLiteral("PN_ParametroContabil"));
    auto* f = new QFormLayout(painel);
    E_COD_FCONTRIBUINTE = new QLineEdit(painel);
    E_COD_FCONTRIBUINTE->setObjectName(QStringLiteral("E_COD_FCONTRIBUINTE"));
    // Not bound to the dataset; MostrarContribuinte writes its text.
    E_COD_FCONTRIBUINTE->setEnabled(false);
    f->addRow(QStringLiteral("Contribuinte"), E_COD_FCONTRIBUINTE);
    E_DTA_VIGENCIA =
        CamposCadastro::Data(f, DS_Dados(), QStringLiteral("E_DTA_VIGENCIA"),
                             QStringLiteral("DTA_VIGENCIA"), QStringLiteral("Vigência"));
    E_COD_EXERCICIO =
        CamposCadastro::Edit(f, DS_Dados(), QStringLiteral("E_COD_EXERCICIO"),
                             QStringLiteral("COD_EXERCICIO"), QStringLiteral("Exercício"));
    E_DES_DESCRICAO =
        CamposCadastro::Edit(f, DS_Dados(), QStringLiteral("E_DES_DESCRICAO"),
                             QStringLiteral("DES_DESCRICAO"), QStringLiteral("Descrição"));
    E_DTA_CADASTRO =
        CamposCadastro::Edit(f, DS_Dados(), QStringLiteral("E_DTA_CADASTRO"),
                             QStringLiteral("DTA_CADASTRO"), QStringLiteral("Data Cadastro"));
    l->addWidget(painel);

    PC_Detalhes = new QTabWidget(P_Dados());
    PC_Detalhes->setObjectName(QStringLiteral("PC_Detalhes"));
    // Builds one tab with its frame. Destino is a reference to the member pointer, so the frame is
    // stored there, while the page is the return value.
    const auto aba = [this](const char* Nome, const QString& Titulo, const char* Frame,
                            const QString& TituloFrame, TF_FrameBase*& Destino) {
        auto* pagina = new QWidget(PC_Detalhes);
        pagina->setObjectName(QLatin1String(Nome));
        auto* lp = new QVBoxLayout(pagina);
        Destino = new TF_FrameBase(pagina);
        Destino->setObjectName(QLatin1String(Frame));
        Destino->L_TituloFilho()->setText(TituloFrame);
        lp->addWidget(Destino);
        PC_Detalhes->addTab(pagina, Titulo);
        return pagina;
    };
    TS_Participante =
        aba("TS_Participante", QStringLiteral("Participante"), "FB_ParametroParticipante",
            QStringLiteral("Manutenção de Parâmetros de Participante"), FB_ParametroParticipante);
    TS_CFOP = aba("TS_CFOP", QStringLiteral("CFOP"), "FB_ParametroCFOP",
                  QStringLiteral("Manutenção de Parâmetros de CFOP"), FB_ParametroCFOP);
    TS_Servico = aba("TS_Servico", QStringLiteral("Serviço"), "FB_ParametroServico",
                     QStringLiteral("Manutenção de Parâmetros de Serviço"), FB_ParametroServico);
    TS_ResultadoFiscal =
        aba("TS_ResultadoFiscal", QStringLiteral("Resultado Fiscal"), "FB_ParametroResultadoFiscal",
            QStringLiteral("Manutenção de Parâmetros de Resultado Fiscal"),
            FB_ParametroResultadoFiscal);
    l->addWidget(PC_Detalhes, 1);
    // These two report their focus changes to eventFilter: the date recomputes the year, the
    // description passes the focus on to the save button.
    E_DTA_VIGENCIA->installEventFilter(this);
    E_DES_DESCRICAO->installEventFilter(this);
}

void TF_CadParametroContabil::ConfigurarFormulario() {
    // The base runs first so that the values assigned below are the ones that stand.
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TParametroContabil::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Parâmetro Contábil");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("ParametroContabil");
    FNomeRelatorio = QStringLiteral("ParametroContabil");
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("dta_vigencia"));
}

// Only a window opened with an argument has a taxpayer to hand over here; the menu's opening
// passes on an empty code.
void TF_CadParametroContabil::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    if (auto* p = qobject_cast<TParametroContabil*>(Objeto))
        p->cod_fcontribuinte = FCOD_FCONTRIBUINTE_AUTO;
}

TParametroContabil* TF_CadParametroContabil::Parametro() const {
    return qobject_cast<TParametroContabil*>(ObjetoNegocioFormulario());
}

// Works from a table with one row per frame, so a further list needs a row here and a tab in
// Montar. Without a TParametroContabil nothing is tied. The list pointers are used without a test,
// so each getter of the business object must return a list.
void TF_CadParametroContabil::ParametrizarListaObjetosFilhos() {
    TParametroContabil* p = Parametro();
    if (p == nullptr)
        return;
    const struct {
        TF_FrameBase* Frame;
        TListaFilhos* Lista;
        const QMetaObject* Classe;
        const QMetaObject* Janela;
        TColunas Colunas;
    } frames[] = {
        {FB_ParametroParticipante,
         p->ListaParticipante(),
         &TParametroParticipante::staticMetaObject,
         &TF_CadParametroParticipante::staticMetaObject,
         {{"COD_FPARTICIPANTE", "Participante"},
          {"NOM_PARTICIPANTE", "Razão"},
          {"CONTA_DEBITO", "Conta Fornecedor"},
          {"CONTA_CREDITO", "Conta Cliente"}}},
        {FB_ParametroCFOP,
         p->ListaCFOP(),
         &TParametroCFOP::staticMetaObject,
         &TF_CadParametroCFOP::staticMetaObject,
         {{"COD_FCFOP", "CFOP"}, {"DES_CFOP", "Descrição"}}},
        {FB_ParametroServico,
         p->ListaServico(),
         &TParametroServico::staticMetaObject,
         &TF_CadParametroServico::staticMetaObject,
         {{"DES_TP_SERVICO", "Serviço"}}},
        {FB_ParametroResultadoFiscal,
         p->ResultadoFiscal(),
         &TParametroResultadoFiscal::staticMetaObject,
         &TF_CadParametroResultadoFiscal::staticMetaObject,
         {{"CONTA_DEBITO_IR", "Cta Débito IR"},
          {"CONTA_CREDITO_IR", "Cta Crédito IR"},
          {"CONTA_DEBITO_PIS", "Cta Débito PIS"},
          {"CONTA_CREDITO_PIS", "Cta Crédito PIS"},
          {"CONTA_DEBITO_COFINS", "Cta Débito COFINS"},
          {"CONTA_CREDITO_COFINS", "Cta Crédito COFINS"},
          {"CONTA_DEBITO_CSLL", "Cta Débito CSLL"},
          {"CONTA_CREDITO_CSLL", "Cta Crédito CSLL"},
          {"CONTA_DEBITO_SIMPLES", "Cta Débito Simples"},
          {"CONTA_CREDITO_SIMPLES", "Cta Crédito Simples"}}},
    };
    for (const auto& f : frames) {
        f.Lista->LerFilhos();
        f.Frame->SetObjetoNegocioPai(p);
        // FormatarGrade reads the list back from the frame, so it has to come after this call.
        f.Frame->SetListaFilhos(f.Lista);
        f.Frame->SetClasseObjetoFilho(f.Classe);
        f.Frame->SetClasseFormularioFilho(f.Janela);
        // The header object carries the participant that a new row takes as its preset. It is set
        // on the participant frame's turn, before that frame is refreshed.
        if (f.Frame == FB_ParametroParticipante && PorParticipante())
            p->cod_fparticipante = FCOD_FPARTICIPANTE_AUTO;
        f.Frame->AtualizarFrame();
        FormatarGrade(f.Frame, f.Colunas);
    }
    // Done after the loop, once the participant rows have been read, to put the cursor on the
    // participant the window was opened for.
    if (PorParticipante())
        if (TClientDataSet* ds = p->ListaParticipante()->DataSetControle();
            ds != nullptr && ds->Active() && !ds->IsEmpty())
            ds->Locate(QStringLiteral("COD_FPARTICIPANTE"), FCOD_FPARTICIPANTE_AUTO,
                       loCaseInsensitive);
}

void TF_CadParametroContabil::showEvent(QShowEvent* event) {
    TF_CadastroPadrao::showEvent(event);
    // The tabs are hidden, not removed, so the pages and their frames stay valid for
    // ParametrizarListaObjetosFilhos, which fills all four in both modes.
    for (QWidget* pagina : {TS_CFOP, TS_Servico, TS_ResultadoFiscal})
        PC_Detalhes->setTabVisible(PC_Detalhes->indexOf(pagina), !PorParticipante());
    // Every show returns to the participant tab, the one that is visible in both modes.
    PC_Detalhes->setCurrentWidget(TS_Participante);
}

// Joins the code in the current row and the name from the login: code 12 gives "12 - " followed by
// the name. With the dataset closed the code part is empty, and without DM_Dados the name part is.
// The text does not follow the row by itself, so the operations that may change the row call this
// again.
void TF_CadParametroContabil::MostrarContribuinte() {
    const TField* f = CDS_Dados()->Active()
                          ? CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE"))
                          : nullptr;
    E_COD_FCONTRIBUINTE->setText(
        (f != nullptr ? f->AsString() : QString()) + QStringLiteral(" - ") +
        (DM_Dados != nullptr ? DM_Dados->DadosLogin.nom_contribuinte : QString()));
    E_COD_FCONTRIBUINTE->setEnabled(false);
}

void TF_CadParametroContabil::BB_IncluirClick() {
    // The base has to open the new row before its fields can be written.
    TF_CadastroPadrao::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(ContribuinteLogado());
    // The registration date comes from the database server, not from the workstation's clock.
    ds->FieldByName(QStringLiteral("DTA_CADASTRO"))
        ->SetAsDate(ConexaoServidor()->PegarDataServidorBD());
    // Comes after COD_FCONTRIBUINTE is set, since the text is read from that field. The locks
    // follow, before the test of whether the date can take the focus.
    MostrarContribuinte();
    HabilitarFramesFilhos(QLatin1String(kBloqueadosInclusao), false, false);
    if (E_DTA_VIGENCIA->isEnabled())
        E_DTA_VIGENCIA->setFocus();
}

void TF_CadParametroContabil::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    MostrarContribuinte();
    HabilitarFramesFilhos(QLatin1String(kBloqueadosAlteracao), false, false);
}

void TF_CadParametroContabil::BB_ExcluirClick() {
    TF_CadastroPadrao::BB_ExcluirClick();
    // The row that is current after the base's handler may be another one or none, so the text is
    // built again.
    MostrarContribuinte();
}

void TF_CadParametroContabil::E_DTA_VIGENCIAExit() {
    TClientDataSet* ds = CDS_Dados();
    TParametroContabil* p = Parametro();
    // Focus also leaves the date while the header is only being viewed; the year is written in
    // insert and edit alone.
    if (p == nullptr || !ds->Active() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    const TField* vigencia = ds->FindField(QStringLiteral("DTA_VIGENCIA"));
    // An empty or invalid date keeps the year already in the row.
    if (vigencia == nullptr || vigencia->IsNull() || !vigencia->AsDate().isValid())
        return;
    // Only the calendar year of the date is used: March 2024 and December 2024 both ask for 2024.
    // The taxpayer is the one in the row, not the one of the login.
    ds->FieldByName(QStringLiteral("COD_EXERCICIO"))
        ->SetAsLargeInt(p->PegarUltimoExercicioContabil(
            ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(),
            vigencia->AsDate().year()));
}

bool TF_CadParametroContabil::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::FocusOut) {
        if (Objeto == E_DTA_VIGENCIA) {
            FuncoesVisuais::Protegido([this] { E_DTA_VIGENCIAExit(); });
        } else if (Objeto == E_DES_DESCRICAO) {
            const QWidget* destino = QApplication::focusWidget();
            // Qt has already updated focusWidget when FocusOut arrives, so destino is where the
            // user is heading. Going back to the date, going to the close button or leaving the
            // application (no widget) is respected. While saving is enabled, any other destination
            // is replaced by the save button.
            if (destino != nullptr && destino != E_DTA_VIGENCIA && destino != BB_Fechar() &&
                BB_Gravar()->isEnabled())
                BB_Gravar()->setFocus();
        }
    }
    return TF_CadastroPadrao::eventFilter(Objeto, Evento);
}
