/*
 * Runs the establishment window: it builds the tabs, binds five child lists to their frames and
 * decides whether descriptive data may be typed directly. ParametrizarListaObjetosFilhos moves the
 * current row into the business object and then loads each list into its frame. BB_AlterarClick
 * examines the history and leaves its decision in FCompletarHistoricoInicial, which BB_GravarClick
 * uses to bring history row 1 up to date before the base class saves. The button handlers call the
 * base class and then close the fixed fields again, and AtualizarClassificacaoIndustrial follows
 * the operation in progress.
 */
#include "U_CadEstabelecimento.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CadCertificado.h"
#include "U_CadECF.h"
#include "U_CadEstabelecimentoHistorico.h"
#include "U_CadEstabelecimentoIEST.h"
#include "U_CadParametrosEscrita.h"
#include "U_CamposCadastro.h"
#include "U_Certificado.h"
#include "U_ClassificacaoIndustrial.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConfirmacaoDescarte.h"
#include "U_DBEditMascaraVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_EstabelecimentoHistorico.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_estabelecimento_escrita.h"
#include "U_estabelecimentoiest.h"

namespace {

// Goes into COD_FSISTEMA of a new establishment; the lookup is closed on include and change, so
// the user does not choose another.
const QString kSistema = QStringLiteral("LEDRAVON01");

// The descriptive columns, changed only through history rows once the first one exists.
const QString kCamposHistorico = QStringLiteral(
    "COD_FUF;NUM_IE_ESTABELECIMENTO;COD_FMUNICIPIO;NUM_IM_ESTABELECIMENTO;"
    "NUM_SUFRAMA_ESTABELECIMENTO;FLG_STATUS_REG;FLG_IND_ESCRI;COD_FSISTEMA;"
    "END_LOGR_ESTABELECIMENTO;END_NUM_ESTABELECIMENTO;END_COMPL_ESTABELECIMENTO;"
    "END_BAIRRO_ESTABELECIMENTO;END_CEP;END_CONTATO;END_FONE;END_FAX;FLG_PERFIL;"
    "FLG_IND_ATIVIDADE;NOM_EMAIL;NOM_FANTASIA;NOM_ESTABELECIMENTO;COD_CNAE");

// Shown as plain labels above the FM_Escrita frame. An entry added here only adds a label, since
// the answers are kept in the frame's child rows. The text is read with fromUtf8, so it must stay
// UTF-8.
const char* const kPerguntasBloco1[] = {
    "[REG.1100] - Ocorreu averbação (conclusão) de exportação no período?",
    "[REG.1200] - Existemm informações acerca de créditos de ICMS a serem controlados, definidos "
    "pela Sefaz?",
    "[REG.1300] - É comercio varejista de combustíveis?",
    "[REG.1390] - Usinas de açúcar e/álcool  O estabelecimento é produtor de açúcar e/ou álcool "
    "carburante?",
    "[REG.1400] - Existem informações a serem prestadas neste registro e o registro é obrigatório "
    "em sua Unidade da Federação?",
    "[REG.1500] - A empresa é distribuidora de energia e ocorreu fornecimento de energia elétrica "
    "para consumidores de outra UF?",
    "[REG.1600] - Realizou vendas com Cartão de Crédito ou de débito?",
    "[REG.1700] - É obrigatório em sua unidade da federação o controle de utilização de "
    "documentos fiscais em papel?",
    "[REG.1800] - A empresa presta serviços de transporte aéreo de cargas e de passageiros?",
};

QWidget* NovaPagina(QTabWidget* Abas, const QString& Nome, const QString& Titulo) {
    auto* w = new QWidget(Abas);
    w->setObjectName(Nome);
    Abas->addTab(w, Titulo);
    return w;
}

TF_FrameBase* NovoFrame(QWidget* Pagina, QVBoxLayout* Layout, const QString& Nome,
                        const QString& Titulo) {
    auto* f = new TF_FrameBase(Pagina);
    f->setObjectName(Nome);
    f->L_TituloFilho()->setText(Titulo);
    Layout->addWidget(f);
    return f;
}

// A column the dataset does not have is skipped silently, so a misspelt name changes nothing and
// gives no error.
void Definir(TClientDataSet* ds, const char* Campo, const QVariant& Valor) {
    if (TField* f = ds->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

// Connects one child list to its frame. The rows are read first and AtualizarFrame comes last,
// when the frame already knows its parent, its list, the class of the child object and the window
// that edits it.
void Vincular(TF_FrameBase* Frame, TClasseNegocio* Pai, TListaFilhos* Lista,
              const QMetaObject* Classe, const QMetaObject* Janela) {
    Lista->LerFilhos();
    Frame->SetObjetoNegocioPai(Pai);
    Frame->SetListaFilhos(Lista);
    Frame->SetClasseObjetoFilho(Classe);
    Frame->SetClasseFormularioFilho(Janela);
    Frame->AtualizarFrame();
}

}  // namespace

TF_CadEstabelecimento::TF_CadEstabelecimento(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadEstabelecimento"));
    using namespace CamposCadastro;
    QFormLayout* l = LayoutDados();
    TDataSource* ds = DS_Dados();
    const QString cnpj = FuncoesBasicas::RetornarMascaraCNPJCPFValido(false);
    E_COD_FCONTRIBUINTE = Edit(l, ds, QStringLiteral("E_COD_FCONTRIBUINTE"),
                               QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte"));
    E_COD_FCONTRIBUINTE->setEnabled(false);
    E_COD_FESTABELECIMENTO =
        EditMascara(l, ds, QStringLiteral("E_COD_FESTABELECIMENTO"),
                    QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Có&digo/CNPJ"), cnpj);
    // Fills the field pointers inherited from TCamposEstabelecimento. It must run before
    // MontarClassificacaoIndustrial, which looks up the activity combo, and before the edit lists
    // at the end of the constructor, which copy pointer values.
    CamposEstabelecimento(l, ds, false, *this);
    MontarClassificacaoIndustrial(l);

    QWidget* escrita = NovaPagina(PC_Dados(), QStringLiteral("TS_ParametrosEscrituracao"),
                                  QStringLiteral("Parâmetros Escrituração"));
    auto* ve = new QVBoxLayout(escrita);
    for (const char* pergunta : kPerguntasBloco1)
        ve->addWidget(new QLabel(QString::fromUtf8(pergunta), escrita));
    FM_Escrita = NovoFrame(escrita, ve, QStringLiteral("FM_Escrita"),
                           QStringLiteral("Parâmetros de Escrituração Fiscal por Período (Registro "
                                          "1010: Obrigatoriedade de Registros do Bloco 1)"));
    QWidget* iest = NovaPagina(PC_Dados(), QStringLiteral("TS_SubstitutosIE"),
                               QStringLiteral("Substitutos Tributários (I.E.)"));
    FM_SubstitutosIE = NovoFrame(iest, new QVBoxLayout(iest), QStringLiteral("FM_SubstitutosIE"),
                                 QStringLiteral("Inscrição Estadual do Substituto Tributário"));
    QWidget* ecf =
        NovaPagina(PC_Dados(), QStringLiteral("TS_ECF"), QStringLiteral("Informações de ECF"));
    FM_ECF = NovoFrame(ecf, new QVBoxLayout(ecf), QStringLiteral("FM_ECF"),
                       QStringLiteral("Cadastro de Emissores de Cupom Fiscal (ECF)"));
    QWidget* cert =
        NovaPagina(PC_Dados(), QStringLiteral("TS_Certificado"), QStringLiteral("Certificado NFe"));
    FM_Certificado = NovoFrame(cert, new QVBoxLayout(cert), QStringLiteral("FM_Certificado"),
                               QStringLiteral("Cadastro de Certificado Digital"));
    QWidget* hist =
        NovaPagina(PC_Dados(), QStringLiteral("TS_Historico"), QStringLiteral("Histórico"));
    auto* vh = new QVBoxLayout(hist);
    auto* fh = new QFormLayout();
    vh->addLayout(fh);
    // Each entry holds the address of a member pointer, so the loop can create the line edit and
    // store it in the member in one pass.
    const struct {
        QLineEdit** Edit;
        const char* Nome;
        const char* Rotulo;
    } copias[] = {{&E_ContribuinteHistorico, "E_ContribuinteHistorico", "Contribuinte"},
                  {&E_CodigoHistorico, "E_CodigoHistorico", "Có&digo/CNPJ"},
                  {&E_NomeHistorico, "E_NomeHistorico", "Estabelecimento"}};
    for (const auto& c : copias) {
        *c.Edit = new QLineEdit(hist);
        (*c.Edit)->setObjectName(QString::fromLatin1(c.Nome));
        (*c.Edit)->setReadOnly(true);
        (*c.Edit)->setEnabled(false);
        fh->addRow(QString::fromUtf8(c.Rotulo), *c.Edit);
    }
    FM_Historico = NovoFrame(hist, vh, QStringLiteral("FM_Historico"), QString());
    // The three copies are not bound to the data source, so they are filled from the current row
    // at each tab change. A missing column gives an empty text.
    connect(PC_Dados(), &QTabWidget::currentChanged, this, [this] {
        auto texto = [this](const char* c) {
            const TField* f = CDS_Dados()->FindField(QString::fromLatin1(c));
            return f != nullptr ? f->AsString() : QString();
        };
        E_ContribuinteHistorico->setText(texto("COD_FCONTRIBUINTE"));
        E_CodigoHistorico->setText(texto("COD_FESTABELECIMENTO"));
        E_NomeHistorico->setText(texto("NOM_ESTABELECIMENTO"));
    });

    FColunasLista = {
        QStringLiteral("COD_FESTABELECIMENTO"),   QStringLiteral("NOM_ESTABELECIMENTO"),
        QStringLiteral("DES_MUNICIPIO"),          QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"),
        QStringLiteral("NUM_IE_ESTABELECIMENTO"), QStringLiteral("NUM_IM_ESTABELECIMENTO")};
    FEditCodigo = E_COD_FESTABELECIMENTO;
    FEditDescricao = E_NOM_ESTABELECIMENTO;
    // These lists name the fields to be kept closed in each mode. They hold the pointers as they
    // are now, so every field listed must already have been created.
    FEditsBloqueadosAlteracao = {E_COD_FCONTRIBUINTE, LC_COD_FSISTEMA};
    FEditsBloqueadosGravacao = {E_COD_FCONTRIBUINTE};
    FEditsBloqueadosPesquisa = {E_COD_FCONTRIBUINTE};
    FDescarte = new TConfirmacaoDescarte(
        this, QStringLiteral("Descartar os dados digitados do estabelecimento?"));
}

// The option dataset is local and ends with this method, so the combo has to take its options
// during the Combo call.
void TF_CadEstabelecimento::MontarClassificacaoIndustrial(QFormLayout* Layout) {
    TClientDataSet opcoes;
    ClassificacaoIndustrial::MontarDataSet(&opcoes);
    DBC_COD_CLAS_ESTAB_IND = CamposCadastro::Combo(
        Layout, DS_Dados(), QStringLiteral("DBC_COD_CLAS_ESTAB_IND"),
        QStringLiteral("COD_CLAS_ESTAB_IND"), QStringLiteral("Classificação Industrial"), opcoes);
    // Combo has appended the new row at the end of the layout. With the activity on row 7, the
    // classification is taken out of its place and inserted again at row 8. Taking a row from
    // below does not shift the activity's index. If the activity combo is not in the layout the
    // index stays -1 and the row remains where it was.
    int linhaAtividade = -1;
    QFormLayout::ItemRole papel{};
    Layout->getWidgetPosition(DBC_FLG_IND_ATIVIDADE, &linhaAtividade, &papel);
    if (linhaAtividade >= 0) {
        QFormLayout::TakeRowResult linha = Layout->takeRow(DBC_COD_CLAS_ESTAB_IND);
        Layout->insertRow(linhaAtividade + 1, linha.labelItem->widget(), linha.fieldItem->widget());
        // takeRow hands the layout items to the caller and leaves the widgets alive. insertRow
        // makes new items for those widgets, so the old ones are deleted here.
        delete linha.labelItem;
        delete linha.fieldItem;
    }
    // Another activity takes the classification away.
    connect(DBC_FLG_IND_ATIVIDADE, &QComboBox::activated, this, [this] {
        // QComboBox emits activated only for a user's choice, so loading a row cannot erase its
        // stored classification. With the row in edit, choosing a value other than "0" writes a
        // null; choosing "0" keeps what is there.
        TClientDataSet* ds = CDS_Dados();
        const bool editando = ds->State() == dsEdit || ds->State() == dsInsert;
        if (editando && DBC_FLG_IND_ATIVIDADE->Value() != QLatin1String("0"))
            Definir(ds, "COD_CLAS_ESTAB_IND", QVariant());
        AtualizarClassificacaoIndustrial();
    });
}

// Depends on the operation and the activity, so it must be called again after either changes. The
// value is trimmed first, so "0 " counts as "0".
void TF_CadEstabelecimento::AtualizarClassificacaoIndustrial() {
    const bool editando = FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao;
    DBC_COD_CLAS_ESTAB_IND->setEnabled(editando && DBC_FLG_IND_ATIVIDADE->Value().trimmed() ==
                                                       QLatin1String("0"));
}

void TF_CadEstabelecimento::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TEstabelecimento::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Estabelecimentos"),
                     QStringLiteral("Estabelecimento"), QString(),
                     QStringLiteral("Estabelecimento"));
    // Every field in view on a 1366x768 screen.
    DadosEmColunas(2);
}

// Without an establishment object or its ECF list nothing is bound, and the frames keep their
// present state.
void TF_CadEstabelecimento::ParametrizarListaObjetosFilhos() {
    auto* e = qobject_cast<TEstabelecimento*>(ObjetoNegocioFormulario());
    if (e == nullptr || e->ListaECF() == nullptr)
        return;
    // Must come before the Vincular calls, because each of them reads its list at once and the
    // children take their keys from this object. With an inactive or empty dataset the object
    // keeps its values.
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty())
        e->DataSetToAtributo(CDS_Dados());
    Vincular(FM_ECF, e, e->ListaECF(), &TECF::staticMetaObject, &TF_CadECF::staticMetaObject);
    Vincular(FM_Escrita, e, e->ListaEscrita(), &Testabelecimento_escrita::staticMetaObject,
             &TF_CadParametrosEscrita::staticMetaObject);
    Vincular(FM_SubstitutosIE, e, e->ListaSubstitutosIE(), &Testabelecimentoiest::staticMetaObject,
             &TF_CadEstabelecimentoIEST::staticMetaObject);
    Vincular(FM_Certificado, e, e->ListaCertificado(), &TCertificado::staticMetaObject,
             &TF_CadCertificado::staticMetaObject);
    Vincular(FM_Historico, e, e->ListaHistorico(), &TEstabelecimentoHistorico::staticMetaObject,
             &TF_CadEstabelecimentoHistorico::staticMetaObject);
}

void TF_CadEstabelecimento::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    // The base class may not have entered inclusion; the defaults are written only when it has.
    if (FTipoOperacao != toInclusao)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The new establishment belongs to the taxpayer of the login. Without DM_Dados the code is
    // left empty.
    Definir(ds, "COD_FCONTRIBUINTE",
            DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString());
    Definir(ds, "FLG_STATUS_REG", 1);
    Definir(ds, "COD_FSISTEMA", kSistema);
    // Closed after the base call, so that whatever it opened for typing does not stay open.
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setEnabled(false);
    AtualizarClassificacaoIndustrial();
    E_COD_FESTABELECIMENTO->setFocus();
}

void TF_CadEstabelecimento::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_FCONTRIBUINTE->setEnabled(false);
    auto* e = qobject_cast<TEstabelecimento*>(ObjetoNegocioFormulario());
    if (e == nullptr)
        return;
    // Three cases follow. With no history, the fields stay open and cadastrar_historico is set to
    // true. With row 1 alone, they also stay open and the save copies them into that row. With
    // rows 1 and 2, or a single row numbered 3, the descriptive fields are closed.
    const bool comHistorico = e->EstabelecimentoCadastradoNoHistorico();
    // While row 1 is its only history row (the head office created with its taxpayer), the
    // data is completed here, and row 1 with it; later changes go through new history rows.
    FCompletarHistoricoInicial = comHistorico && SomenteHistoricoInicial(*e);
    if (comHistorico && !FCompletarHistoricoInicial) {
        HabilitarFramesFilhos(kCamposHistorico, false, false);
        LC_COD_CNAE->setEnabled(false);
    }
    e->cadastrar_historico = !comHistorico;
    AtualizarClassificacaoIndustrial();
}

// Both tests are needed: the count rules out later rows, and Locate rules out a single row with
// another number. A missing list or control dataset counts as false, which leads BB_AlterarClick
// to close the fields when there is history.
bool TF_CadEstabelecimento::SomenteHistoricoInicial(TEstabelecimento& Estabelecimento) {
    TListaFilhos* lista = Estabelecimento.ListaHistorico();
    if (lista == nullptr || lista->DataSetControle() == nullptr)
        return false;
    TClientDataSet* ds = lista->DataSetControle();
    return ds->RecordCount() == 1 &&
           ds->Locate(QStringLiteral("COD_HISTORICO"), QVariant(qint64(1)));
}

// Tests the history again instead of relying on the flag alone, because rows may have been added
// in the history frame since BB_AlterarClick.
void TF_CadEstabelecimento::CompletarHistoricoInicial() {
    auto* e = qobject_cast<TEstabelecimento*>(ObjetoNegocioFormulario());
    if (e == nullptr || !SomenteHistoricoInicial(*e))
        return;
    // Row 1 keeps its number and date and takes the descriptive data typed; it is written
    // with the establishment, in the same transaction.
    TListaFilhos* lista = e->ListaHistorico();
    TClientDataSet* linha = lista->DataSetControle();
    // AlterarFilho takes no row argument and works on the list's current row. It opens that row
    // before the values are copied, and Post closes it afterwards.
    lista->AlterarFilho();
    // Only columns present on both sides are copied. Empty values are copied too, so a field
    // cleared in the window is also cleared in row 1.
    for (const QString& coluna : TEstabelecimentoHistorico::ColunasDescritivas()) {
        const TField* origem = CDS_Dados()->FindField(coluna);
        TField* destino = linha->FindField(coluna);
        if (origem != nullptr && destino != nullptr)
            destino->SetValue(origem->Value());
    }
    linha->Post();
}

// The order matters: the state goes into the dataset first, then row 1 is filled from that
// dataset, and the base class saves last. Swapping the first two could leave row 1 with the
// previous state.
void TF_CadEstabelecimento::BB_GravarClick() {
    const QString uf = CamposCadastro::UFDoMunicipio(LC_COD_FMUNICIPIO);
    // Without a state for the municipality, COD_FUF keeps its value.
    if (!uf.isEmpty() && (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao))
        Definir(CDS_Dados(), "COD_FUF", uf);
    // The operation is tested as well because BB_IncluirClick does not reset the flag, which may
    // still be true from an earlier change.
    if (FTipoOperacao == toAlteracao && FCompletarHistoricoInicial)
        FuncoesVisuais::Protegido([this] { CompletarHistoricoInicial(); });
    TF_CadTabelaCodigo::BB_GravarClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
    // Runs after the base save and reads the operation as it now stands, so the combo closes if
    // editing has ended and stays available if it has not.
    AtualizarClassificacaoIndustrial();
}

void TF_CadEstabelecimento::BB_FecharClick() {
    // Cancelling asks before what was typed is thrown away.
    if (!FDescarte->Confirmar())
        return;
    TF_CadTabelaCodigo::BB_FecharClick();
    E_COD_FCONTRIBUINTE->setEnabled(false);
    LC_COD_FSISTEMA->setEnabled(false);
    AtualizarClassificacaoIndustrial();
}
