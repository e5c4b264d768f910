// "I&mprimir" of the standard register window: the list as shown, through the window's list
// report, with a template of the test's own in the scratch application folder.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include "TesteCadastro.h"
#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"
#include "U_ImpressaoCadastro.h"
#include "U_Log.h"
#include "U_RelatorioPreparado.h"
#include "U_RelatorioPreview.h"
#include "U_Win1252.h"

namespace {

// The test's register window printing its list through the CFOP list report.
class TF_CadPaiImpressao : public TF_CadPaiTeste {
  public:
    void ConfigurarFormulario() override {
        TF_CadPaiTeste::ConfigurarFormulario();
        // Only the report's name: "CFOP" leads to Rel_CFOP.fr3 in the report folder that SetUp
        // prepares.
        FNomeRelatorio = QStringLiteral("CFOP");
    }
};

// Header texts, the user, and one data band per row: "code|description".
const char kModelo[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1" titulo="Lista de Teste">
  <Pagina tamanho="A4" orientacao="retrato" margemEsquerda="10" margemSuperior="10" margemDireita="10" margemInferior="10"/>
  <Banda tipo="CabecalhoPagina" altura="10">
    <Texto x="0" y="0" largura="190" altura="4.5" tamanho="8">Contribuinte: [RDS_DadosContribuinte."NOM_CONTRIBUINTE"]</Texto>
    <Texto x="0" y="5" largura="190" altura="4.5" tamanho="8">CNPJ: [RDS_DadosContribuinte."COD_FESTABELECIMENTO"]</Texto>
  </Banda>
  <Banda tipo="Dados" dataset="RDS_CFOP" altura="4.5">
    <Texto x="0" y="0" largura="190" altura="4" tamanho="8">[RDS_CFOP."COD_TCADPAI"]|[RDS_CFOP."DES_TCADPAI"]</Texto>
  </Banda>
  <Banda tipo="RodapePagina" altura="5">
    <Texto x="0" y="0" largura="190" altura="4" tamanho="7">Impresso por [NOM_USUARIO]</Texto>
  </Banda>
</Relatorio>
)";

class RelatorioCadastro : public TesteCadastroBase {
  protected:
    void SetUp() override {
        TesteCadastroBase::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the statements below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Rows left by an interrupted run are deleted first, so the inserts cannot collide with
        // them. Establishments go before their contributor and come back after it, because they
        // carry its code. There are two of them, 0001 and 0002, so the header has to pick the
        // right one.
        SQL(QStringLiteral(
            "DELETE FROM public.tab_festabelecimento WHERE cod_fcontribuinte = '11222333000181';"
            "DELETE FROM public.tab_fcontribuinte WHERE cod_fcontribuinte = '11222333000181';"
            "INSERT INTO public.tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) VALUES "
            "('11222333000181', 'Comercial Teste Ltda');"
            "INSERT INTO public.tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
            "nom_estabelecimento) VALUES ('11222333000181', '11222333000181', 'Matriz'), "
            "('11222333000181', '11222333000262', 'Filial');"));
        // The session supplies the header and footer values: the contributor code leads to the
        // name and CNPJ, and the user name fills "Impresso por".
        DM_Dados->DadosLogin.cod_contribuinte = QStringLiteral("11222333000181");
        DM_Dados->DadosLogin.nome_usuario = QStringLiteral("MARIA DAS DORES");
        modelo_ = Aplicacao::Pasta() + QStringLiteral("Relatorios/Brisena/Rel_CFOP.fr3");
        // The folder has to exist before GravarModelo, because opening a QFile for writing does
        // not create folders. mkpath also succeeds when the folder is already there.
        ASSERT_TRUE(QDir().mkpath(Aplicacao::Pasta() + QStringLiteral("Relatorios/Brisena")));
        GravarModelo();
        // Receives each prepared report in the preview's place. The report arrives by reference,
        // so a copy is kept for the checks made after the click returns.
        TF_RelatorioPreview::DefinirApresentador(
            [this](const TRelatorioPreparado& r, const TDadosPreview&) {
                recebidos_.push_back(r);
            });
    }
    void TearDown() override {
        // The presenter captures this fixture and must be gone before the fixture is destroyed.
        TF_RelatorioPreview::DefinirApresentador(nullptr);
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }

    void GravarModelo() {
        QFile f(modelo_);
        // WriteOnly truncates the file, so a second call leaves one whole template rather than two
        // joined together.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModelo);
    }
    TF_CadPaiTeste* Abrir() {
        // The caller gets a plain pointer, while janela_ keeps track of the window so that
        // TearDown can delete it.
        janela_ = new TF_CadPaiImpressao();
        janela_->FormCreate();
        janela_->show();
        return janela_;
    }
    static QStringList AlertasDoDia() {
        // The file covers the whole day and may hold alerts from earlier tests or runs, so callers
        // compare counts taken before and after an action instead of expecting a fixed number.
        QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return Win1252::Decodificar(f.readAll())
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
            .filter(QStringLiteral("[ALERTA]"));
    }
    // The texts of the data bands, in print order.
    static QStringList LinhasDados(const TRelatorioPreparado& r) {
        QStringList linhas;
        // A band owns the items from Inicio up to but not including Fim in its page's list: Inicio
        // 2 and Fim 4 give items 2 and 3. The template has one text per data band, so each listed
        // row yields one string.
        for (const TPaginaRelatorio& p : r.Paginas)
            for (const TBandaRelatorio& b : p.Bandas)
                if (b.Tipo == TTipoBanda::Dados)
                    for (int i = b.Inicio; i < b.Fim; ++i)
                        linhas << p.Itens[std::size_t(i)].Texto;
        return linhas;
    }
    static QString Todos(const TRelatorioPreparado& r) {
        QStringList t;
        for (int i = 0; i < r.NumeroPaginas(); ++i)
            t << r.TextoPagina(i);
        return t.join(QLatin1Char('\n'));
    }
    // The list as the grid shows it: "code|description".
    static QStringList LinhasGrade(TF_CadPaiTeste* f) {
        QStringList r;
        TClientDataSet* ds = f->CDS_Dados();
        // This moves the dataset's own cursor and leaves it at the end; a test that depends on the
        // current row must position it afterwards.
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(QStringLiteral("COD_TCADPAI"))->AsString() + QLatin1Char('|') +
                     ds->FieldByName(QStringLiteral("DES_TCADPAI"))->AsString();
        return r;
    }

    QString modelo_;
    QPointer<TF_CadPaiTeste> janela_;
    std::vector<TRelatorioPreparado> recebidos_;
};

}  // namespace

TEST_F(RelatorioCadastro, EmptyListSaysSoAndPreparesNothing) {
    TF_CadPaiTeste* f = Abrir();
    ASSERT_TRUE(f->CDS_Dados()->IsEmpty());
    const int alertas = AlertasDoDia().size();
    f->BB_ImprimirClick();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens()[0].Tipo, tmpInformacao);
    EXPECT_EQ(msg_->Mensagens()[0].Texto, QStringLiteral("Nenhum registro encontrado!"));
    EXPECT_TRUE(recebidos_.empty());
    // An empty list is reported to the user only; it must not count as a printing failure in the
    // log.
    EXPECT_EQ(AlertasDoDia().size(), alertas);
    EXPECT_EQ(f->TipoOperacao(), toBrowser);
}

TEST_F(RelatorioCadastro, WindowWithoutReportPrintsNothing) {
    // The row keeps the empty-list message out of play, so silence here can only come from the
    // missing report name.
    SQL(QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (1, 'ALFA');"));
    janela_ = AbrirJanela();
    EXPECT_TRUE(janela_->NomeRelatorio().isEmpty());
    janela_->BB_ImprimirClick();
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    EXPECT_TRUE(recebidos_.empty());
}

TEST_F(RelatorioCadastro, FilteredDescendingListPrintsTheListedRowsInGridOrder) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'VENDA A VISTA'), (2, 'COMPRA'), (3, 'REVENDA'), (4, 'DEVOLUCAO'), "
                       "(5, 'VENDA A PRAZO'), (6, 'TRANSFERENCIA');"));
    TF_CadPaiTeste* f = Abrir();
    // The search ignores case and matches inside words: "venda" keeps rows 1 and 5, and also 3
    // because of REVENDA.
    f->E_CampoPesquisaSimples()->setText(QStringLiteral("venda"));
    f->E_CampoPesquisaSimplesKeyPress();
    const int colDes = f->ModeloLista()->ColunaDoCampo(QStringLiteral("DES_TCADPAI"));
    // The first click on a title sorts ascending and the second turns it to descending, which puts
    // VISTA before PRAZO and both before REVENDA.
    f->DBG_DadosTitleClick(colDes);
    f->DBG_DadosTitleClick(colDes);
    const QStringList esperado{QStringLiteral("1|VENDA A VISTA"), QStringLiteral("5|VENDA A PRAZO"),
                               QStringLiteral("3|REVENDA")};
    ASSERT_EQ(LinhasGrade(f), esperado);
    // The grid's current row is not where the print starts.
    f->CDS_Dados()->Last();

    f->BB_ImprimirClick();
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    ASSERT_EQ(recebidos_.size(), 1u);
    // Last() left the cursor on REVENDA, so a print starting at the current row would give only
    // "3|REVENDA" instead of three lines.
    EXPECT_EQ(LinhasDados(recebidos_[0]), esperado);
    const QString texto = Todos(recebidos_[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Impresso por MARIA DAS DORES")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Contribuinte: Comercial Teste Ltda")))
        << texto.toStdString();
    // Stored as 11222333000181 and printed with its punctuation; the branch 0002 must not appear
    // in its place.
    EXPECT_TRUE(texto.contains(QStringLiteral("CNPJ: 11.222.333/0001-81"))) << texto.toStdString();
    // The list is left as it was.
    EXPECT_EQ(LinhasGrade(f), esperado);
}

TEST_F(RelatorioCadastro, MissingTemplateShowsNothingAndPuttingItBackPrintsAgain) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES "
                       "(1, 'ALFA'), (2, 'BETA');"));
    TF_CadPaiTeste* f = Abrir();
    // Removed after the window is open, which shows that the template is read when printing and
    // not when the window is created.
    ASSERT_TRUE(QFile::remove(modelo_));
    const int alertas = AlertasDoDia().size();

    f->BB_ImprimirClick();
    EXPECT_TRUE(recebidos_.empty());
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
    const QStringList depois = AlertasDoDia();
    ASSERT_EQ(depois.size(), alertas + 1);
    // The alert has to carry the full path, since nothing on the screen tells which file is
    // absent.
    EXPECT_TRUE(depois.last().contains(modelo_)) << depois.last().toStdString();

    GravarModelo();
    // The same window prints again, so the failed attempt must leave no state behind that blocks
    // the next one.
    f->BB_ImprimirClick();
    ASSERT_EQ(recebidos_.size(), 1u);
    EXPECT_EQ(LinhasDados(recebidos_[0]),
              (QStringList{QStringLiteral("1|ALFA"), QStringLiteral("2|BETA")}));
    // Still one more than at the start: the successful print adds no alert.
    EXPECT_EQ(AlertasDoDia().size(), alertas + 1);
    EXPECT_TRUE(msg_->Mensagens().isEmpty());
}
