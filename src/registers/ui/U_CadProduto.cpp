/*
 * Builds and drives the product register window on top of TF_CadTabelaCodigo: editors bound to the
 * product row, a tab of GTIN codes and a tab of latest movements. The constructor creates the
 * widgets and gives the lookups their SQL callbacks; the button handlers run the base behaviour
 * first, then adjust the row, the enabled state and the memos. Item type "9" is the switch that
 * opens the service type and annex lookups. The memos mirror the texts of the lookups and are not
 * bound to fields, so they must be refreshed or cleared whenever the row or the choice changes.
 */
#include "U_CadProduto.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_ArquivoIni.h"
#include "U_CadGTIN.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ConfirmacaoDescarte.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DescricaoCampoMovimento.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_GTIN.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_Produto.h"
#include "U_RetornaUltimaTransacao.h"
#include "U_Sistema.h"
#include "U_TIPI.h"
#include "U_TipoAnexoSN.h"
#include "U_TipoAtvItem.h"
#include "U_TipoServico.h"
#include "U_UndMedida.h"

namespace {

// System code written to each new product by BB_IncluirClick; the user cannot choose it because
// its lookup stays disabled.
const QString kSistema = QStringLiteral("LEDRAVON01");

// Gives an empty code while DM_Dados does not exist, so the callbacks and handlers can call it
// without their own null check.
QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

// The validator matches the whole text, so "789a" is refused while an empty field remains
// acceptable. Pai becomes its owner and deletes it.
QValidator* SoDigitos(QObject* Pai) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Pai);
}

// A lookup's number typed or stored: its number, or the typed text.
template <class TNumero, class TTexto>
QString PorNumeroOuTexto(const QString& Valor, TNumero PorNumero, TTexto PorTexto) {
    // The text counts as a number only if all of it converts: " 12 " goes to PorNumero with 12,
    // while "12a" and an empty text go to PorTexto unchanged, spaces included.
    bool numero = false;
    const qint64 codigo = Valor.trimmed().toLongLong(&numero);
    return numero ? PorNumero(codigo) : PorTexto(Valor);
}

// The lookup row whose column holds the value (any case), or false.
bool Localizar(TClientDataSet* DataSet, const QString& Campo, const QString& Valor) {
    // An unopened lookup or a missing column counts as "not found", which lets callers pass
    // DataSetLookup() without checking it first.
    if (DataSet == nullptr || !DataSet->Active() || DataSet->FindField(Campo) == nullptr)
        return false;
    // The search moves the data set's cursor and leaves it on the first match. Callers depend on
    // this, since they read the other columns of that row straight afterwards; after a failed
    // search the cursor is at the end.
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        if (DataSet->FieldByName(Campo)->AsString().trimmed().compare(Valor.trimmed(),
                                                                      Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

// Creation order matters within the constructor: the signal handlers and the final lists use
// widgets made earlier. No query is run directly here; the establishments wait for the first
// showEvent.
TF_CadProduto::TF_CadProduto(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadProduto"));
    setWindowTitle(QStringLiteral("Módulo de Cadastro de  Produtos"));
    E_COD_FPRODUTO = NovoEdit(QStringLiteral("E_COD_FPRODUTO"), QStringLiteral("cod_fproduto"),
                              QStringLiteral("&Código"), 60, true);
    E_DES_PRODUTO = NovoEdit(QStringLiteral("E_DES_PRODUTO"), QStringLiteral("des_produto"),
                             QStringLiteral("&Descricao"), 120);
    // Any character except the semicolon is accepted, so "a;b" cannot be typed.
    E_DES_PRODUTO->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^;]*")), E_DES_PRODUTO));
    LC_COD_FSISTEMA = NovoLookup(QStringLiteral("LC_COD_FSISTEMA"), QStringLiteral("cod_fsistema"),
                                 QStringLiteral("Sistema"), 0);
    LC_COD_FSISTEMA->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LC_COD_FSISTEMA->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    LC_COD_FSISTEMA->setEnabled(false);
    E_COD_BARRAS = NovoEdit(QStringLiteral("E_COD_BARRAS"), QStringLiteral("COD_BARRAS"),
                            QStringLiteral("&Código de Barras"), 14);
    E_COD_BARRAS->setValidator(SoDigitos(E_COD_BARRAS));
    E_COD_ANTERIOR = NovoEdit(QStringLiteral("E_COD_ANTERIOR"), QStringLiteral("cod_anterior"),
                              QStringLiteral("&Código Anterior"), 14);
    E_COD_ANTERIOR->setValidator(SoDigitos(E_COD_ANTERIOR));
    LC_UND_PRODUTO = NovoLookup(QStringLiteral("LC_UND_PRODUTO"), QStringLiteral("und_Produto"),
                                QStringLiteral("Unidade"), 0);
    // The taxpayer's code is asked for inside the callback, at each load, so the query uses
    // whoever is logged in at that moment and not at construction time.
    LC_UND_PRODUTO->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteLogado());
    });
    // The edit callback takes a different query from the list callback: it searches by the unit's
    // key instead of by the typed text.
    LC_UND_PRODUTO->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidadeChave(Valor, ContribuinteLogado());
    });
    LC_COD_FTIPO_ATIV_ITEM =
        NovoLookup(QStringLiteral("LC_COD_FTIPO_ATIV_ITEM"), QStringLiteral("cod_fTipo_ativ_item"),
                   QStringLiteral("Tipo Produto/Serviço"), 0);
    LC_COD_FTIPO_ATIV_ITEM->SetCodOpcaoNenhumDefault(QStringLiteral("-1"));
    LC_COD_FTIPO_ATIV_ITEM->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TTipoAtvItem::SQLComboTipoAtvItem(Valor); });
    // The conversion to a number selects the numeric overload of SQLComboTipoAtvItem. A text that
    // is not a number becomes 0.
    LC_COD_FTIPO_ATIV_ITEM->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TTipoAtvItem::SQLComboTipoAtvItem(Valor.trimmed().toLongLong());
    });
    // QComboBox emits activated only when the user picks an item. Positioning the combo from code
    // therefore does not run the handler, which would wipe the service type and annex of a stored
    // product.
    connect(LC_COD_FTIPO_ATIV_ITEM, &QComboBox::activated, this,
            [this] { LC_TipoAtivItemEscolhido(); });
    LC_COD_FNCM = NovoLookup(QStringLiteral("LC_COD_FNCM"), QStringLiteral("cod_fncm"),
                             QStringLiteral("&NCM.EX - Nomeclatura Comum do Mercosul (TIPI)"), 4);
    LC_COD_FNCM->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TTIPI::SQLComboNCM(Valor); });
    LC_COD_FNCM->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TTIPI::SQLComboNCM(Valor); });
    // Closing the list and choosing an item have separate handlers because they find the row
    // differently: the first by the full combo text, the second by the first 11 characters.
    connect(LC_COD_FNCM, &TComboValores::CloseUp, this, [this] { LC_NCMFechado(); });
    connect(LC_COD_FNCM, &QComboBox::activated, this, [this] { LC_NCMEscolhido(); });
    M_NCM = NovoMemo(QStringLiteral("M_NCM"));
    E_ALQ_ICMS = NovoEdit(QStringLiteral("E_ALQ_ICMS"), QStringLiteral("alq_icms"),
                          QStringLiteral("% ICMS"));
    E_EMB_PRODUTO = NovoEdit(QStringLiteral("E_EMB_PRODUTO"), QStringLiteral("emb_produto"),
                             QStringLiteral("Quantidade"));
    LC_COD_FTP_SERVICO =
        NovoLookup(QStringLiteral("LC_COD_FTP_SERVICO"), QStringLiteral("COD_FTP_SERVICO"),
                   QStringLiteral("Lista de Tipo de Serviço conforme Lei Complementar 116/03"), 0);
    // A typed number is searched as a code and anything else as description text, through two
    // overloads of the same query builder.
    LC_COD_FTP_SERVICO->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = PorNumeroOuTexto(
            Valor, [](qint64 n) { return TTipoServico::SQLComboTipoServico(n); },
            [](const QString& t) { return TTipoServico::SQLComboTipoServico(t); });
    });
    LC_COD_FTP_SERVICO->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TTipoServico::SQLComboTipoServico(Valor.trimmed().toLongLong());
    });
    LC_COD_FTP_SERVICO->setEnabled(false);
    M_TP_SERVICO = NovoMemo(QStringLiteral("M_TP_SERVICO"));
    // One closure serves both signals, so the memo shows the complete text whether the item was
    // picked or the list was just closed.
    const auto servicoEscolhido = [this] {
        M_TP_SERVICO->setPlainText(LC_COD_FTP_SERVICO->Text());
    };
    connect(LC_COD_FTP_SERVICO, &QComboBox::activated, this, servicoEscolhido);
    connect(LC_COD_FTP_SERVICO, &TComboValores::CloseUp, this, servicoEscolhido);
    LC_COD_TIPO_ANEXO_SN =
        NovoLookup(QStringLiteral("LC_COD_TIPO_ANEXO_SN"), QStringLiteral("COD_TIPO_ANEXO_SN"),
                   QStringLiteral("&Lista Anexo do Simples Nacional"), 0);
    LC_COD_TIPO_ANEXO_SN->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TTipoAnexoSN::SQLComboAnexo(Valor); });
    LC_COD_TIPO_ANEXO_SN->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = PorNumeroOuTexto(
            Valor, [](qint64 n) { return TTipoAnexoSN::SQLComboAnexo(n); },
            [](const QString& t) { return TTipoAnexoSN::SQLComboAnexo(t); });
    });
    LC_COD_TIPO_ANEXO_SN->setEnabled(false);
    M_ANEXO = NovoMemo(QStringLiteral("M_ANEXO"));
    connect(LC_COD_TIPO_ANEXO_SN, &QComboBox::activated, this,
            [this] { M_ANEXO->setPlainText(LC_COD_TIPO_ANEXO_SN->Text()); });

    // The GTIN codes.
    TS_GTIN = new QWidget(PC_Dados());
    TS_GTIN->setObjectName(QStringLiteral("TS_GTIN"));
    auto* g = new QVBoxLayout(TS_GTIN);
    // The frame is still empty here; ParametrizarListaObjetosFilhos gives it the parent product,
    // the list and the classes it works with.
    FM_GTIN = new TF_FrameBase(TS_GTIN);
    FM_GTIN->setObjectName(QStringLiteral("FM_GTIN"));
    FM_GTIN->L_TituloFilho()->setText(QStringLiteral("Código de Barras (EAN / GTIN)"));
    g->addWidget(FM_GTIN);
    PC_Dados()->addTab(TS_GTIN, QStringLiteral("Código de Barras EAN/GTIN"));

    // The last movements.
    TS_Movimentos = new QWidget(PC_Dados());
    TS_Movimentos->setObjectName(QStringLiteral("TS_Movimentos"));
    auto* m = new QVBoxLayout(TS_Movimentos);
    G_Pesquisa = new QGroupBox(QStringLiteral("Pesquisa Ultimos Movimentos:"), TS_Movimentos);
    auto* p = new QHBoxLayout(G_Pesquisa);
    p->addWidget(new QLabel(QStringLiteral("Selecione o Estabelecimento:"), G_Pesquisa));
    CB_Estabelecimento = new TComboBoxVorstal(G_Pesquisa);
    CB_Estabelecimento->setObjectName(QStringLiteral("CB_Estabelecimento"));
    p->addWidget(CB_Estabelecimento, 1);
    BB_Consultar = new QPushButton(QStringLiteral("Consultar"), G_Pesquisa);
    BB_Consultar->setObjectName(QStringLiteral("BB_Consultar"));
    p->addWidget(BB_Consultar);
    connect(BB_Consultar, &QPushButton::clicked, this, [this] { BB_ConsultarClick(); });
    m->addWidget(G_Pesquisa);
    // Builds one labelled read-only grid with its own data set and source. The two pointers are
    // taken by reference because the lambda fills the members themselves; equal stretch factors
    // make both grids share the free height.
    const auto grade = [this, m](const QString& Rotulo, const QString& Nome, TClientDataSet*& cds,
                                 TDataSource*& ds) {
        m->addWidget(new QLabel(Rotulo, TS_Movimentos));
        cds = new TClientDataSet(this);
        ds = new TDataSource(this);
        ds->SetDataSet(cds);
        auto* grid = new TDBGridVorstal(TS_Movimentos);
        grid->setObjectName(Nome);
        grid->SetDataSource(ds);
        grid->SetReadOnly(true);
        m->addWidget(grid, 1);
        return grid;
    };
    DBG_Entradas = grade(QStringLiteral("Entradas: "), QStringLiteral("DBG_Entradas"), CDS_Entradas,
                         DS_Entradas);
    DBG_Saidas =
        grade(QStringLiteral("Saídas: "), QStringLiteral("DBG_Saidas"), CDS_Saidas, DS_Saidas);
    PC_Dados()->addTab(TS_Movimentos, QStringLiteral("Movimentos"));

    FColunasLista = {QStringLiteral("COD_FPRODUTO"),   QStringLiteral("DES_PRODUTO"),
                     QStringLiteral("COD_BARRAS"),     QStringLiteral("DES_FTIPO_ATIV_ITEM"),
                     QStringLiteral("COD_FNCM"),       QStringLiteral("COD_FTIPI"),
                     QStringLiteral("COD_FTP_SERVICO")};
    // These members come from the base class, which needs to know which editors hold the code and
    // the description and which must stay blocked. The system lookup is in all three blocked
    // lists.
    FEditCodigo = E_COD_FPRODUTO;
    FEditDescricao = E_DES_PRODUTO;
    FEditsBloqueadosAlteracao = {LC_COD_FSISTEMA};
    FEditsBloqueadosGravacao = {LC_COD_FSISTEMA};
    FEditsBloqueadosPesquisa = {LC_COD_FSISTEMA};
    FDescarte =
        new TConfirmacaoDescarte(this, QStringLiteral("Descartar os dados digitados do produto?"));
}

TF_CadProduto::~TF_CadProduto() = default;

// The class registered here must stay TProduto: other methods cast ObjetoNegocioFormulario() to it
// and skip their GTIN work when the cast fails.
void TF_CadProduto::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TProduto::staticMetaObject, QStringLiteral("Módulo de Cadastro de Produtos"),
                     QStringLiteral("Produto"), QString(), QStringLiteral("Produto"));
}

void TF_CadProduto::showEvent(QShowEvent* event) {
    TF_CadTabelaCodigo::showEvent(event);
    // Qt sends a show event each time the window is shown again. The flag limits the loading to
    // the first one, so a later show does not undo the establishment the user picked.
    if (!estabelecimentosMostrados_) {
        estabelecimentosMostrados_ = true;
        MostrarEstabelecimentos();
    }
}

// Fills the combo from a temporary data set and leaves nothing selected unless the INI file names
// an establishment that is in the list. Without a connection the combo stays empty.
void TF_CadProduto::MostrarEstabelecimentos() {
    if (ConexaoServidor() == nullptr)
        return;
    TClientDataSet ds;
    ConexaoServidor()->AbrirSQL(
        TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), QString()), ds);
    FuncoesVisuais::MontarComboBox(ds, *CB_Estabelecimento);
    CB_Estabelecimento->setCurrentIndex(-1);
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    // The file is read again before its parameter is used, so the default reflects what is on disk
    // now.
    DM_Dados->ArquivoIni()->LerArquivoIni();
    const QString padrao = DM_Dados->ArquivoIni()->ParametroPadrao().Cod_FEstabelecimento;
    // The default is checked against the items first, because the stored code may belong to an
    // establishment this taxpayer does not have.
    if (!padrao.isEmpty() && CB_Estabelecimento->findData(padrao) >= 0)
        CB_Estabelecimento->SetValue(padrao);
}

void TF_CadProduto::ParametrizarListaObjetosFilhos() {
    auto* produto = qobject_cast<TProduto*>(ObjetoNegocioFormulario());
    if (produto == nullptr || produto->ListaEAN() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The key is copied from the current row before LerFilhos, so that the children read are those
    // of the product on screen. During an inclusion there is no stored row to take it from.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty()) {
        produto->cod_fcontribuinte =
            ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString();
        produto->cod_fproduto = ds->FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString();
        produto->cod_ftipo_ativ_item =
            ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsInteger();
    }
    TListaFilhos* lista = produto->ListaEAN();
    lista->LerFilhos();
    // AtualizarFrame comes last because the frame needs its parent object, list and classes before
    // it can show the rows.
    FM_GTIN->SetObjetoNegocioPai(produto);
    FM_GTIN->SetListaFilhos(lista);
    FM_GTIN->SetClasseObjetoFilho(&TGTIN::staticMetaObject);
    FM_GTIN->SetClasseFormularioFilho(&TF_CadGTIN::staticMetaObject);
    FM_GTIN->AtualizarFrame();
}

void TF_CadProduto::MostrarMovimentos(bool Mostrar) {
    // The tab is located by its widget, so adding or reordering tabs does not hide the wrong one.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Movimentos), Mostrar);
}

// The base call comes first because the defaults below are written into the row it prepares.
// Movements are hidden since a product not yet saved has none to consult.
void TF_CadProduto::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    MostrarMovimentos(false);
    if (auto* produto = qobject_cast<TProduto*>(ObjetoNegocioFormulario()))
        if (produto->ListaEAN() != nullptr) {
            // Drops the codes left from the product seen before; otherwise they would appear under
            // the new one.
            produto->ListaEAN()->LimparFilho();
            FM_GTIN->AtualizarFrame();
        }
    TClientDataSet* ds = CDS_Dados();
    // Sets a default only if the data set has that field, so a query without one of these columns
    // does not stop the inclusion.
    const auto definir = [ds](const char* campo, const QVariant& valor) {
        if (TField* f = ds->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", ContribuinteLogado());
    // The status is 1 for an inclusion and 2 for a change, as BB_AlterarClick sets it.
    definir("FLG_STATUS_REG", 1);
    // The lookup gets its default option from the query for kSistema, and the field then receives
    // the same code, so display and row agree.
    LC_COD_FSISTEMA->SetarValorPadrao(TSistema::SQLComboSistema(kSistema));
    definir("COD_FSISTEMA", kSistema);
    definir("EMB_PRODUTO", 1);
    LC_COD_FSISTEMA->setEnabled(false);
    // A new product has no item type yet, so both service lookups start closed until
    // LC_TipoAtivItemEscolhido opens them for type "9".
    LC_COD_FTP_SERVICO->setEnabled(false);
    LC_COD_TIPO_ANEXO_SN->setEnabled(false);
    M_NCM->clear();
    M_TP_SERVICO->clear();
    LC_COD_TIPO_ANEXO_SN->setEditText(QString());
}

void TF_CadProduto::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    MostrarMovimentos(true);
    // The grids may still hold the movements of another product. Closing both data sets empties
    // them until BB_ConsultarClick runs for this one.
    CDS_Entradas->Close();
    CDS_Saidas->Close();
    TClientDataSet* ds = CDS_Dados();
    if (TField* f = ds->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(ContribuinteLogado());
    if (TField* f = ds->FindField(QStringLiteral("FLG_STATUS_REG")))
        f->SetAsInteger(2);
    // The stored type decides here, not a user's choice, so the lookups are only opened or closed
    // and their saved values are kept.
    const bool servico = TipoAtivItem() == QLatin1String("9");
    LC_COD_FTP_SERVICO->setEnabled(servico);
    LC_COD_TIPO_ANEXO_SN->setEnabled(servico);
    AtualizarMemos();
    // Repeated after the base call so the system remains closed whatever that call did to the
    // editors.
    LC_COD_FSISTEMA->setEnabled(false);
    if (E_DES_PRODUTO->isEnabled())
        E_DES_PRODUTO->setFocus();
}

void TF_CadProduto::BB_ExcluirClick() {
    TF_CadTabelaCodigo::BB_ExcluirClick();
    MostrarMovimentos(false);
}

// The base handler runs only after the user confirms; a refusal leaves the window and the typed
// data as they were.
void TF_CadProduto::BB_FecharClick() {
    if (FDescarte->Confirmar())
        TF_CadTabelaCodigo::BB_FecharClick();
}

// An absent field, a closed data set and a null value all give an empty text, which compares as
// "not a service". Trimming lets a padded "9 " still equal "9".
QString TF_CadProduto::TipoAtivItem() const {
    const TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM"));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

void TF_CadProduto::AtualizarMemos() {
    // Clearing first is necessary because LC_NCMFechado returns without touching M_NCM when no
    // lookup row matches, which would leave the previous product's description in view.
    M_NCM->clear();
    M_TP_SERVICO->clear();
    M_ANEXO->clear();
    // While the row is being edited this call also copies the EX and genre codes into it, besides
    // filling the memo.
    LC_NCMFechado();
    M_TP_SERVICO->setPlainText(LC_COD_FTP_SERVICO->Text());
    M_ANEXO->setPlainText(LC_COD_TIPO_ANEXO_SN->Text());
}

// Choosing any type discards the earlier service type and annex, even when going from "9" to "9",
// so a product cannot keep service data that belonged to another choice.
void TF_CadProduto::LC_TipoAtivItemEscolhido() {
    const bool servico = LC_COD_FTIPO_ATIV_ITEM->Value().trimmed() == QLatin1String("9");
    TClientDataSet* ds = CDS_Dados();
    const bool editando = ds->State() == dsInsert || ds->State() == dsEdit;
    for (TLookupComboVorstal* c : {LC_COD_FTP_SERVICO, LC_COD_TIPO_ANEXO_SN}) {
        c->setEnabled(servico);
        c->setCurrentIndex(-1);
        // The fields are cleared only while the row is being inserted or edited; in any other
        // state just the combos are reset. Taking the name from DataField() keeps the loop valid
        // for both lookups.
        if (TField* f = editando ? ds->FindField(c->DataField()) : nullptr)
            f->Clear();
    }
    M_TP_SERVICO->clear();
    M_ANEXO->clear();
    if (servico)
        LC_COD_FNCM->setEnabled(false);
}

void TF_CadProduto::LC_NCMFechado() {
    TClientDataSet* lookup = LC_COD_FNCM->DataSetLookup();
    // A match on the displayed text also positions the lookup, and the description and codes below
    // come from that row. With no match the memo and the product stay as they are.
    if (!Localizar(lookup, QStringLiteral("DESC_COMBO"), LC_COD_FNCM->Text()))
        return;
    M_NCM->setPlainText(lookup->FieldByName(QStringLiteral("DESC_COMPLETA"))->AsString());
    TClientDataSet* ds = CDS_Dados();
    // The description above is shown in every state, but the product row may be written only
    // during an insert or edit.
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        return;
    // Each code is copied only if both data sets have the column, so a lookup query lacking one of
    // them still delivers the other.
    for (const char* campo : {"COD_FTIPI", "COD_FGENERO"}) {
        TField* origem = lookup->FindField(QString::fromLatin1(campo));
        TField* destino = ds->FindField(QString::fromLatin1(campo));
        if (origem != nullptr && destino != nullptr)
            destino->SetValue(origem->Value());
    }
}

void TF_CadProduto::LC_NCMEscolhido() {
    TClientDataSet* lookup = LC_COD_FNCM->DataSetLookup();
    if (lookup == nullptr || !lookup->Active() || lookup->IsEmpty())
        return;
    const QString texto = LC_COD_FNCM->Text();
    // The key is the first 11 characters of the combo text, and whatever follows is ignored; a
    // shorter text is compared whole. Without a matching row, the text itself goes to the memo in
    // capitals.
    if (!Localizar(lookup, QStringLiteral("COD_FNCM_EX"), texto.left(11))) {
        M_NCM->setPlainText(texto.toUpper());
        return;
    }
    M_NCM->setPlainText(lookup->FieldByName(QStringLiteral("DESC_COMPLETA"))->AsString());
    TClientDataSet* ds = CDS_Dados();
    // Here only the EX code is copied; the genre is written by LC_NCMFechado.
    if (ds->State() == dsInsert || ds->State() == dsEdit)
        if (TField* f = ds->FindField(QStringLiteral("COD_FTIPI")))
            f->SetValue(lookup->FieldByName(QStringLiteral("COD_FTIPI"))->Value());
}

// Runs the same search twice for the current product, once per document type, each result going to
// its own grid. Nothing happens without a connection or a current product.
void TF_CadProduto::BB_ConsultarClick() {
    TClientDataSet* ds = CDS_Dados();
    if (ConexaoServidor() == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    QString estabelecimento =
        CB_Estabelecimento->currentIndex() >= 0 ? CB_Estabelecimento->Value().trimmed() : QString();
    // With nothing selected the text is empty, and both that and "0" fall back to the
    // establishment whose code equals the taxpayer's.
    if (estabelecimento.isEmpty() || estabelecimento == QLatin1String("0"))
        estabelecimento = ContribuinteLogado();
    TRetornaUltimaTransacao busca(ConexaoServidor());
    busca.dta_mov_atual = TDateTime::FromQDate(QDate::currentDate());
    busca.cod_fcontribuinte = ContribuinteLogado();
    busca.cod_festabelecimento = estabelecimento;
    busca.cod_fparticipante.clear();
    busca.cod_fproduto = ds->FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString();
    busca.cod_ftipo_ativ_item = ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsString();
    busca.num_dias_base_consulta = 360;
    busca.num_registros_retornados = 0;
    TClasseNegocio* objeto = ObjetoNegocioFormulario();
    // The qualified name calls the TClasseNegocio version even if the product class overrides it.
    // With no business object, the field's own name serves as the description.
    const DescricaoCampoMovimento::TDescricao base = [objeto](const QString& Campo) {
        return objeto != nullptr ? objeto->TClasseNegocio::RetornarDescCampo(Campo) : Campo;
    };
    const struct {
        const char* Tipo;
        TClientDataSet* Dados;
        TDBGridVorstal* Grade;
    } movimentos[] = {{"2", CDS_Entradas, DBG_Entradas}, {"3", CDS_Saidas, DBG_Saidas}};
    // Only flg_docto_fiscal changes between the rounds, "2" for the entries and "3" for the exits,
    // so both grids use the same period, product and establishment.
    for (const auto& m : movimentos) {
        m.Grade->setUpdatesEnabled(false);
        busca.flg_docto_fiscal = QString::fromLatin1(m.Tipo);
        // Painting was switched off for the load, so a failing query must switch it back on before
        // the error goes on to the caller; otherwise the grid would stay frozen.
        try {
            ConexaoServidor()->AbrirSQL(busca.SQLUltimosMovimentosSemParticipante(), *m.Dados);
        } catch (...) {
            m.Grade->setUpdatesEnabled(true);
            throw;
        }
        // The labels are set after the query opens because the loop walks the fields of that
        // result, and it is repeated for each query.
        for (int i = 0; i < m.Dados->FieldCount(); ++i) {
            TField* f = m.Dados->Fields(i);
            f->SetDisplayLabel(DescricaoCampoMovimento::Descricao(f->FieldName(), base));
        }
        m.Grade->setUpdatesEnabled(true);
    }
}

// The memo goes in without a label, since it only continues the lookup added just before it. Its
// height is capped at 48 pixels, so longer texts are read by scrolling.
QPlainTextEdit* TF_CadProduto::NovoMemo(const QString& Nome) {
    auto* memo = new QPlainTextEdit(P_Dados());
    memo->setObjectName(Nome);
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    AdicionarEditor(memo, QString());
    return memo;
}
