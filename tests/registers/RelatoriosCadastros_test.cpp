// "I&mprimir" of the participant, municipality, source-system, product and accountant windows:
// the listed rows through the installed templates, under the logged taxpayer's head office.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <algorithm>
#include <functional>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_CadContabilista.h"
#include "U_CadMunicipio.h"
#include "U_CadParticipante.h"
#include "U_CadProduto.h"
#include "U_CadSistema.h"
#include "U_DataSetTableModel.h"
#include "U_ExportacaoRelatorio.h"
#include "U_JanelasRegistros.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"

using namespace TesteRegistros;

namespace {

const QString kUsuario = QStringLiteral("JOANA IMPRESSORA");

// Fixture for printing from the register windows. SetUp seeds the rows and installs a presenter
// that copies each prepared report into impressos_ instead of showing it. A test then lists rows
// with Listar, presses the print button, and compares the captured report with what Grade reads
// from the same window.
class RelatoriosCadastros : public TesteJanelaTabela {
  protected:
    // The placeholders stand for taxpayer A (%1), its tenant (%2), the other tenant (%3) and that
    // tenant's taxpayer (%4). The arg call binds only to the second literal, since
    // SQLContribuintes has already filled in its own placeholders. The deletes come first so that
    // leftover rows cannot change the exact lists the tests expect. Each "De outro" row belongs to
    // the other tenant and must never reach a list or a report.
    void SetUp() override {
        // Rows of the logged taxpayer and of another tenant's taxpayer in each register.
        TesteBanco::Executar(
            SQLContribuintes() +
            QStringLiteral(
                ";DELETE FROM tab_fparticipante; DELETE FROM tab_fgtin; DELETE FROM tab_fproduto;"
                "DELETE FROM tab_fcontabilista;"
                "DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte IN ('%1', '%4');"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, num_ie_estabelecimento, cnpj_licenca) VALUES "
                "('%1', '%1', 'Matriz A', '110042490114', '%2'), "
                "('%1', '11222333000262', 'Filial A', '110042490115', '%2');"
                "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                "nom_participante, cod_fpais, cod_fmunicipio, cnpj_licenca) VALUES "
                "('%1', '00000000000191', 'Banco', 1058, 3550308, '%2'), "
                "('%1', '11444777000161', 'Cliente', 1058, 3550308, '%2'), "
                "('%1', '33000167000101', 'Fornecedor', 1058, 3304557, '%2'), "
                "('%4', '55000167000102', 'De outro', 1058, 3550308, '%3');"
                "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                "cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) SELECT c.cod, c.prod, "
                "c.des, 0, n.cod_fncm, 0, c.lic FROM (VALUES ('%1', 'P01', 'Parafuso', '%2'), "
                "('%1', 'P02', 'Porca', '%2'), ('%1', 'P03', 'Arruela', '%2'), "
                "('%4', 'P04', 'De outro', '%3')) AS c(cod, prod, des, lic), "
                "(SELECT min(cod_fncm) AS cod_fncm FROM tab_ftipi WHERE cod_ftipi = 0) n;"
                "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
                "nom_contabilista, dat_ini_contabilista, cnpj_licenca) VALUES "
                "('%1', '11144477735', 'Ana', DATE '2020-03-15', '%2'), "
                "('%1', '12345678909', 'Bia', DATE '2021-07-10', '%2'), "
                "('%4', '98765432100', 'De outro', DATE '2020-03-20', '%3')")
                .arg(kContribuinte, kLicenca, kOutraLicenca, kContribuinteOutro));
        TesteJanelaTabela::SetUp();
        RegistrarJanelasRegistros();
        // Set after the base SetUp, so nothing done there to the login can replace the name looked
        // for in the printed text.
        DM_Dados->DadosLogin.nome_usuario = kUsuario;
        // The lambda holds this fixture's pointer, so it must not outlive the test; TearDown
        // removes it.
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                impressos_.push_back(r);
            });
    }
    // Runs even when a test stops at a fatal assertion, so the municipality date and the seeded
    // rows are put back in every case. The presenter goes first, because it points into this
    // fixture. The taxpayers stay in the database, which the next SetUp tolerates through ON
    // CONFLICT DO NOTHING.
    void TearDown() override {
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_fparticipante; DELETE FROM tab_fproduto; "
            "DELETE FROM tab_fcontabilista; UPDATE tab_fmunicipio SET dta_municipio = DATE "
            "'1900-01-01' WHERE cod_fmunicipio = 3550308; DELETE FROM tab_festabelecimento WHERE "
            "cod_fcontribuinte = '11222333000181'"));
    }

    // Opens the window, lists every row (no period filter) sorted by `chave` descending.
    template <class T>
    T* Listar(const QString& chave) {
        // The window opens with whatever period setting it has, so the automatic period is
        // switched off before loading; otherwise rows dated outside it could be missing.
        T* f = Abrir<T>();
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        const int coluna = f->ModeloLista()->ColunaDoCampo(chave);
        // The first click sorts the column ascending and the second reverses it. The seed inserts
        // P01, P02, P03 and the grid must then show P03, P02, P01, so a report printed in
        // insertion order fails the comparison.
        f->DBG_DadosTitleClick(coluna);
        f->DBG_DadosTitleClick(coluna);
        return f;
    }
    // The key column as the grid shows it, in the grid's order.
    static QStringList Grade(TF_CadastroPadrao* f, const QString& chave) {
        // Reads DisplayText rather than the stored value, so masks count: an accountant stored as
        // 12345678909 is returned as 123.456.789-09. The walk moves the window's own cursor and
        // leaves it past the last row.
        QStringList r;
        TClientDataSet* ds = f->CDS_Dados();
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(chave)->DisplayText().trimmed();
        return r;
    }
    // The first text of every printed data band (every template prints the key first).
    static QStringList Impressas(const TRelatorioPreparado& r) {
        // Inicio and Fim delimit a band's items within its page. A data band without items has Fim
        // equal to Inicio and is skipped, because Itens[Inicio] would then not be one of its own
        // texts. Pages and bands are taken in order, so the result can be compared directly with
        // the grid's order.
        QStringList linhas;
        for (const TPaginaRelatorio& p : r.Paginas)
            for (const TBandaRelatorio& b : p.Bandas)
                if (b.Tipo == TTipoBanda::Dados && b.Fim > b.Inicio)
                    linhas << p.Itens[std::size_t(b.Inicio)].Texto.trimmed();
        return linhas;
    }
    // Pages are joined with a line break, so a searched phrase cannot be formed by the end of one
    // page and the start of the next.
    static QString Texto(const TRelatorioPreparado& r) {
        QStringList t;
        for (int i = 0; i < r.NumeroPaginas(); ++i)
            t << r.TextoPagina(i);
        return t.join(QLatin1Char('\n'));
    }
    // Prints the window's list and checks the one report against it: its rows, header and user.
    void VerificarImpressao(TF_CadastroPadrao* f, const QString& chave,
                            const QStringList& esperado) {
        // A fatal assertion here returns only from this helper, not from the test that called it.
        // A caller that goes on to use impressos_ must check HasFatalFailure first.
        ASSERT_EQ(Grade(f, chave), esperado);
        // Leaves the cursor on the last row before printing. A report that started at the current
        // record would print one row instead of the whole list and fail below.
        f->CDS_Dados()->Last();
        f->BB_Imprimir()->click();
        EXPECT_TRUE(msg_->Mensagens().isEmpty());
        // Exactly one report must have been captured since the test began, so this helper can be
        // called once per test. The check also guards the index 0 used below.
        ASSERT_EQ(impressos_.size(), 1u);
        EXPECT_EQ(Impressas(impressos_[0]), esperado);
        const QString texto = Texto(impressos_[0]);
        // The header must come from the head office, whose establishment code equals the
        // taxpayer's: 11222333000181 is expected as 11.222.333/0001-81. The issue date is compared
        // with the database server's date, which may differ from the clock of the machine running
        // the test.
        for (const QString& s :
             {QStringLiteral("Contribuinte A"), QStringLiteral("Estabelecimento: Matriz A"),
              QStringLiteral("CNPJ: 11.222.333/0001-81"),
              QStringLiteral("Inscrição Estadual: 110042490114"),
              QStringLiteral("Impresso por ") + kUsuario,
              QStringLiteral("Emissão: ") +
                  Conexao().PegarDataServidorBD().toString(QStringLiteral("dd/MM/yyyy"))})
            EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
        // The branch belongs to the same taxpayer, so its name here would mean the header query
        // picked the wrong establishment.
        EXPECT_FALSE(texto.contains(QStringLiteral("Filial A")));
    }
    // For "Participante" this gives Relatorios/Brisena/Rel_Participante.fr3 under the application
    // folder. The parts are joined without a separator, so Pasta() has to end with one.
    QString Modelo(const QString& nome) const {
        return Aplicacao::Pasta() + QStringLiteral("Relatorios/Brisena/Rel_") + nome +
               QStringLiteral(".fr3");
    }

    // Copies of the reports, in printing order. Google Test builds a new fixture for each test, so
    // it starts empty.
    std::vector<TRelatorioPreparado> impressos_;
};

TEST_F(RelatoriosCadastros, ParticipantListPrintsTheTaxpayersParticipants) {
    auto* f = Listar<TF_CadParticipante>(QStringLiteral("COD_FPARTICIPANTE"));
    VerificarImpressao(f, QStringLiteral("COD_FPARTICIPANTE"),
                       {QStringLiteral("33000167000101"), QStringLiteral("11444777000161"),
                        QStringLiteral("00000000000191")});
}

TEST_F(RelatoriosCadastros, ProductListPrintsTheTaxpayersProducts) {
    auto* f = Listar<TF_CadProduto>(QStringLiteral("COD_FPRODUTO"));
    VerificarImpressao(f, QStringLiteral("COD_FPRODUTO"),
                       {QStringLiteral("P03"), QStringLiteral("P02"), QStringLiteral("P01")});
}

TEST_F(RelatoriosCadastros, AccountantListPrintsTheTaxpayersAccountants) {
    auto* f = Listar<TF_CadContabilista>(QStringLiteral("COD_FCONTABILISTA"));
    // The seed stores bare digits, while both grid and report must show them with the mask. The
    // other tenant's 98765432100 would sort first if it leaked in.
    VerificarImpressao(f, QStringLiteral("COD_FCONTABILISTA"),
                       {QStringLiteral("123.456.789-09"), QStringLiteral("111.444.777-35")});
}

TEST_F(RelatoriosCadastros, SourceSystemListPrintsEverySystem) {
    auto* f = Listar<TF_CadSistema>(QStringLiteral("COD_FSISTEMA"));
    // This register is not seeded here, so the expected codes are read from the table itself. At
    // least two are required, or the descending order would prove nothing.
    QStringList sistemas =
        TesteTabelas::Coluna(Conexao(), QStringLiteral("select cod_fsistema from tab_fsistema"),
                             QStringLiteral("COD_FSISTEMA"));
    ASSERT_GE(sistemas.size(), 2);
    for (QString& c : sistemas)
        c = c.trimmed();
    // Codes are trimmed before sorting, as Grade and Impressas trim theirs, and compared as text,
    // so the grid has to order them as text too.
    std::sort(sistemas.begin(), sistemas.end(), std::greater<QString>());
    VerificarImpressao(f, QStringLiteral("COD_FSISTEMA"), sistemas);
}

TEST_F(RelatoriosCadastros, MunicipalityListOfOneMonthPrintsToPdf) {
    // The seed dates every municipality before the years the filter offers: São Paulo's is
    // moved into one of them for the test.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fmunicipio SET dta_municipio = DATE "
                       "'2024-03-15' WHERE cod_fmunicipio = 3550308"));
    const QDate data(2024, 3, 15);
    auto* f = Abrir<TF_CadMunicipio>();
    f->CB_PeriodoAuto()->setChecked(true);
    f->S_AnoPeriodoAutomatico()->setValue(data.year());
    // The combo box counts months from zero: March is month 3 and sits at index 2.
    f->CB_MesPeriodoAutomatico()->setCurrentIndex(data.month() - 1);
    f->CarregarListaRegistros();
    const int coluna = f->ModeloLista()->ColunaDoCampo(QStringLiteral("COD_FMUNICIPIO"));
    f->DBG_DadosTitleClick(coluna);
    f->DBG_DadosTitleClick(coluna);
    // The expected rows are taken from the grid, so the test does not depend on how many other
    // municipalities share the month. It only needs São Paulo, code 3550308, to be among them.
    const QStringList grade = Grade(f, QStringLiteral("COD_FMUNICIPIO"));
    ASSERT_TRUE(grade.contains(QStringLiteral("3550308")))
        << grade.size() << " " << f->E_NomeCampoFiltroPeriodoAutomatico()->text().toStdString()
        << " " << f->CB_MesPeriodoAutomatico()->currentText().toStdString() << " "
        << f->S_AnoPeriodoAutomatico()->value() << " " << data.toString().toStdString() << " "
        << (msg_->Mensagens().isEmpty() ? std::string()
                                        : msg_->Mensagens().last().Texto.toStdString());
    VerificarImpressao(f, QStringLiteral("COD_FMUNICIPIO"), grade);
    // If a fatal check failed inside the helper, impressos_ may be empty and the export below
    // would index past its end.
    if (HasFatalFailure())
        return;

    const QString pdf = pasta_.Caminho() + QStringLiteral("municipios.pdf");
    ExportacaoRelatorio::Exportar(impressos_[0], fexPDF, pdf);
    QProcess texto;
    // The final "-" sends the extracted text to standard output. The pdftotext and pdfinfo
    // programs must be on the path: when one cannot start, waitForFinished returns false and the
    // test fails.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains(QStringLiteral("3550308")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("São Paulo")));
    const QRegularExpressionMatch rodape =
        QRegularExpression(QStringLiteral("Página 1 de (\\d+)")).match(conteudo);
    ASSERT_TRUE(rodape.hasMatch()) << conteudo.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(paginas.hasMatch());
    // Three page counts must agree: the total printed in the first page's footer, the one pdfinfo
    // reads from the file, and that of the prepared report.
    EXPECT_EQ(paginas.captured(1), rodape.captured(1));
    EXPECT_EQ(paginas.captured(1).toInt(), impressos_[0].NumeroPaginas());
}

TEST_F(RelatoriosCadastros, EmptyListSaysSoAndPreparesNothing) {
    TesteBanco::Executar(QStringLiteral("DELETE FROM tab_fcontabilista"));
    auto* vazia = Abrir<TF_CadContabilista>();
    vazia->CB_PeriodoAuto()->setChecked(false);
    vazia->CarregarListaRegistros();
    // The dataset is open and has no rows, so the message below answers an empty result and not a
    // list that was never loaded.
    ASSERT_TRUE(vazia->CDS_Dados()->Active());
    // Calls the handler directly, because click() does nothing on a disabled button.
    vazia->BB_ImprimirClick();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    for (const auto& m : msg_->Mensagens())
        EXPECT_EQ(m.Texto, QStringLiteral("Nenhum registro encontrado!"));
    EXPECT_TRUE(impressos_.empty());
}

TEST_F(RelatoriosCadastros, TaxpayerWithoutItsHeadOfficePrintsWithAnEmptyHeader) {
    // Removes only the head office; the branch stays, and must not be taken in its place. The rows
    // and the user name are still printed, while the taxpayer's name disappears along with the
    // head office data.
    TesteBanco::Executar(
        QStringLiteral("DELETE FROM tab_festabelecimento WHERE "
                       "cod_festabelecimento = '11222333000181'"));
    auto* f = Listar<TF_CadProduto>(QStringLiteral("COD_FPRODUTO"));
    f->BB_Imprimir()->click();
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    ASSERT_EQ(impressos_.size(), 1u);
    EXPECT_EQ(Impressas(impressos_[0]),
              (QStringList{QStringLiteral("P03"), QStringLiteral("P02"), QStringLiteral("P01")}));
    const QString texto = Texto(impressos_[0]);
    EXPECT_FALSE(texto.contains(QStringLiteral("Contribuinte A"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Filial A")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Impresso por ") + kUsuario));
}

TEST_F(RelatoriosCadastros, MissingTemplateShowsNothing) {
    for (const QString& nome : {QStringLiteral("Participante"), QStringLiteral("Contabilista")})
        ASSERT_TRUE(QFile::remove(Modelo(nome)));
    auto* p = Listar<TF_CadParticipante>(QStringLiteral("COD_FPARTICIPANTE"));
    p->BB_Imprimir()->click();
    auto* c = Listar<TF_CadContabilista>(QStringLiteral("COD_FCONTABILISTA"));
    c->BB_Imprimir()->click();
    // Both lists have rows, so this is not the empty case, which would show a message. Without its
    // template, printing ends with neither a report nor a message.
    EXPECT_TRUE(impressos_.empty());
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
}

}  // namespace
