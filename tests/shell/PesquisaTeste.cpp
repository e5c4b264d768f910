/*
 * Supplies the data and the user actions that the saved-filter tests run on: an item table, a
 * business class and register window over it, and filters inserted straight into the stored-filter
 * tables. SetUp creates the table and empties it together with the filter tables, so a test starts
 * with no rows and adds what it needs. It then reads a dataset as a list of codes, or opens the
 * window and picks a filter in the combo. The window helpers work through the event loop, and
 * NoModal uses timers because the call that opens a modal window does not return until it closes.
 */
#include "PesquisaTeste.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "TesteBanco.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_LookupComboVorstal.h"

namespace {

// SetUp runs this before each test, so IF NOT EXISTS is needed; rows left by an earlier test are
// cleared there. Text, quantity, value and date may be null, which the null comparisons and the
// ordering tests use.
const char* const kTabela = R"SQL(
SET search_path = teste_cadastro;
CREATE TABLE IF NOT EXISTS tab_tpesqitem (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_tpesqitem     NUMERIC(10) NOT NULL,
    des_tpesqitem     VARCHAR(60),
    qtd_tpesqitem     NUMERIC(10),
    vlr_tpesqitem     NUMERIC(15,2),
    dta_tpesqitem     DATE,
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_TPESQITEM PRIMARY KEY (cod_fcontribuinte, cod_tpesqitem));
CREATE SEQUENCE IF NOT EXISTS seq_tpesqitem;
)SQL";

// Events posted by a handler can be left for a later pass, so one pass may not be enough. Timers
// that are not yet due are not waited for.
void Processar() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

// ------------------------------------------------------------------ business class and window

TItemPesq::TItemPesq(TConexaoServidor* c, QObject* parent) : TClasseNegocio(c, parent) {}

// Both values go through a single arg call, so a percent marker inside the first is not replaced
// by the second.
QString TItemPesq::SQLListaCadastro() {
    return QStringLiteral(
               "select i.cod_tpesqitem, i.des_tpesqitem, i.qtd_tpesqitem, i.vlr_tpesqitem, "
               "i.dta_tpesqitem, i.cod_fcontribuinte, i.cnpj_licenca from tab_tpesqitem i "
               "where i.cod_fcontribuinte = %1 and i.cnpj_licenca = %2")
        .arg(TConexaoServidor::Texto(cod_fcontribuinte), TConexaoServidor::Texto(Fcnpj_licenca));
}

// The name is compared in upper case, so "des_tpesqitem" and "DES_TPESQITEM" get the same label.
// These labels also appear in the invalid-value messages that the tests compare.
QString TItemPesq::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_TPESQITEM"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_TPESQITEM"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("QTD_TPESQITEM"))
        return QStringLiteral("Quantidade");
    if (n == QLatin1String("VLR_TPESQITEM"))
        return QStringLiteral("Valor");
    if (n == QLatin1String("DTA_TPESQITEM"))
        return QStringLiteral("Data");
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

TF_CadItemPesq::TF_CadItemPesq(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_CadItemPesq"));
}

void TF_CadItemPesq::ConfigurarFormulario() {
    // The base runs first, so the values set below are the ones that remain.
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TItemPesq::staticMetaObject;
    FTituloFormulario = QStringLiteral("Itens de Pesquisa");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("COD_TPESQITEM");
}

// ------------------------------------------------------------------ fixture

void PesquisaTesteBase::SetUp() {
    TesteCadastroBase::SetUp();
    TesteBanco::Executar(QString::fromUtf8(kTabela));
    // Criteria and orderings are deleted before the filters they belong to. User 7 is the owner
    // written in each key by SalvarFiltro; ON CONFLICT lets the insert pass when that user already
    // exists.
    SQL(QStringLiteral(
        "TRUNCATE tab_tpesqitem; DELETE FROM public.tab_pesquisa_criterio; "
        "DELETE FROM public.tab_pesquisa_ordem; DELETE FROM public.tab_pesquisa; "
        "INSERT INTO public.tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
        "snh_usuario) VALUES ('11222333000181', 7, 'Usuário Sete', 'sete', 'x') "
        "ON CONFLICT DO NOTHING;"));
}

void PesquisaTesteBase::TearDown() {
    // The QPointer is null if the window was never opened or is already destroyed, and deleting
    // null does nothing. The window goes before the base fixture is taken down.
    delete itens_.data();
    TesteCadastroBase::TearDown();
}

void PesquisaTesteBase::InserirItens() {
    // Rows 3 and 4 carry the nulls. Rows 6 and 7 repeat the quantity, value and date of row 1 but
    // belong to another taxpayer and another tenant, so a query that loses either condition lists
    // one of them and fails the comparison.
    SQL(QStringLiteral(
        "INSERT INTO tab_tpesqitem (cod_fcontribuinte, cod_tpesqitem, des_tpesqitem, "
        "qtd_tpesqitem, vlr_tpesqitem, dta_tpesqitem, cnpj_licenca) VALUES "
        "('1', 1, 'abc', 10, 1.50, '2024-03-05', '11222333000181'),"
        "('1', 2, 'ABC', 9, 2.00, '2024-03-10', '11222333000181'),"
        "('1', 3, 'xAbCx', 100, NULL, '2024-04-01', '11222333000181'),"
        "('1', 4, 'Bola', NULL, 10.00, NULL, '11222333000181'),"
        "('1', 5, 'Casa', 2, 3.25, '2024-02-29', '11222333000181'),"
        "('2', 6, 'abc de outro contribuinte', 10, 1.50, '2024-03-05', '11222333000181'),"
        "('1', 7, 'abc de outra licença', 10, 1.50, '2024-03-05', '99888777000166');"));
}

void PesquisaTesteBase::SalvarFiltro(qint64 numero, const QString& descricao,
                                     const QList<TCriterioTeste>& criterios,
                                     const QList<TOrdemTeste>& ordens) {
    // Holds the first four column values as one piece of SQL, commas included, so a single marker
    // fills the whole key in each insert below.
    const QString chave = QStringLiteral("'11222333000181', 7, 'F_CadItemPesq', %1").arg(numero);
    QString sql = QStringLiteral("INSERT INTO public.tab_pesquisa VALUES (%1, %2);")
                      .arg(chave, TConexaoServidor::Texto(descricao));
    int n = 0;
    // Criteria are numbered from 1 in list order, which decides which one counts as first. The
    // texts are filled in last and in one call, so a percent sign typed in a value is not taken
    // for a marker.
    for (const TCriterioTeste& c : criterios)
        sql += QStringLiteral(
                   "INSERT INTO public.tab_pesquisa_criterio (cnpj_licenca, cod_usuario, "
                   "chv_pesquisa, num_pesquisa, num_criterio, flg_operador_logico, nom_campo, "
                   "flg_operador_relacional, des_conteudo_busca_1, des_conteudo_busca_2) "
                   "VALUES (%1, %2, %3, %4, %5, %6, %7);")
                   .arg(chave)
                   .arg(++n)
                   .arg(TConexaoServidor::Texto(QString::fromUtf8(c.Conjuncao)),
                        TConexaoServidor::Texto(QString::fromUtf8(c.Campo)),
                        TConexaoServidor::Texto(QString::fromUtf8(c.Comparacao)),
                        TConexaoServidor::Texto(c.Valor1), TConexaoServidor::Texto(c.Valor2));
    n = 0;
    for (const TOrdemTeste& o : ordens)
        sql += QStringLiteral("INSERT INTO public.tab_pesquisa_ordem VALUES (%1, %2, %3, %4);")
                   .arg(chave)
                   .arg(++n)
                   .arg(TConexaoServidor::Texto(QString::fromUtf8(o.Campo)),
                        TConexaoServidor::Texto(QString::fromUtf8(o.Direcao)));
    SQL(sql);
}

// A closed dataset gives an empty list, the same as one without rows. The walk moves the dataset's
// own cursor and leaves it at the end.
QStringList PesquisaTesteBase::Codigos(TClientDataSet* ds) {
    QStringList r;
    if (!ds->Active())
        return r;
    const TField* f = ds->FieldByName(QStringLiteral("COD_TPESQITEM"));
    for (ds->First(); !ds->Eof(); ds->Next())
        r << f->AsString();
    return r;
}

// The fixture keeps only the latest window for TearDown to delete, so call this once per test.
TF_CadItemPesq* PesquisaTesteBase::AbrirItens() {
    itens_ = TF_CadastroPadrao::Criar<TF_CadItemPesq>();
    itens_->show();
    QApplication::setActiveWindow(itens_);
    Processar();
    return itens_;
}

bool PesquisaTesteBase::EscolherFiltro(TF_CadastroPadrao* f, const QString& descricao) {
    TComboBoxVorstal* combo = f->CBL_SelecaoFiltro();
    QApplication::setActiveWindow(f);
    QTest::mouseClick(combo, Qt::LeftButton);
    Processar();
    // The text is looked up only after the click and its events, so entries filled in on opening
    // are found too.
    const int i = combo->findText(descricao);
    if (i < 0 || !combo->ListaAberta()) {
        if (combo->ListaAberta())
            combo->hidePopup();
        Processar();
        return false;
    }
    QAbstractItemView* lista = combo->view();
    // This moves the current row of the popup list, not of the combo; the Return key then makes
    // the choice as a user would.
    lista->setCurrentIndex(lista->model()->index(i, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    Processar();
    return true;
}

// Both timers must be running before `abrir` is called, since a modal window keeps it from
// returning and only its nested event loop can fire them.
bool PesquisaTesteBase::NoModal(const std::function<bool(QWidget*)>& acao,
                                const std::function<void()>& abrir) {
    bool visto = false;
    QTimer sonda;
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible() || visto)
            return;
        // Set before `acao` runs, because `acao` may itself process events and a further tick
        // would enter it again. When `acao` refuses the window the mark is taken back, and the
        // next tick tries again.
        visto = true;
        if (!acao(w))
            visto = false;
    });
    // Rejects the active modal dialog once, after five seconds, so that a forgotten one does not
    // block the test. The result does not change: it tells only whether `acao` accepted a window.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->done(QDialog::Rejected);
    });
    sonda.start();
    vigia.start(5000);
    abrir();
    return visto;
}
