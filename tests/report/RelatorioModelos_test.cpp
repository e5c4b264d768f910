/*
 * Prints the list report templates over small in-memory datasets and searches the resulting text
 * for expected values. Further tests cover the password digest that must stay out of the output,
 * variables inside a template, a missing template file and the taxpayer header. A view is created
 * by name, given its data and template, and then prepared; the text is read from that prepared
 * report or from files exported from it. Only the header test uses a database, in a schema it
 * rebuilds for itself.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteRelatorio.h"
#include "U_Aplicacao.h"
#include "U_ConexaoServidor.h"
#include "U_ExportacaoRelatorio.h"
#include "U_Log.h"
#include "U_RelDadosContribuinte.h"
#include "U_VorstalException.h"
#include "VariavelDeAmbiente.h"

using namespace TesteRelatorio;

namespace {

// One list report: the columns of its register window's list statement, a few rows, and texts
// the printout must show (formatted values among them).
struct TCasoModelo {
    // The key given to TF_RelView::Criar; the set of these names must also match
    // TF_RelView::Relatorios.
    QString Nome;
    // A column name with an optional type mark after a colon, as DefinirColunas takes it. The
    // order is also that of the values in Linhas.
    QStringList Colunas;
    // Values are given as text, with a decimal comma and day/month/year dates; an empty text
    // stands for a missing value.
    QList<QStringList> Linhas;
    // Matched as substrings of the whole printout, so an entry can be one value, a column heading
    // or a full line with fields joined by semicolons.
    QStringList Esperados;
};

// Usuario must stay first, because the digest test takes the front element. A new report needs a
// case here, or the comparison with the view's own list fails.
QList<TCasoModelo> Casos() {
    // Some expected texts pin the formatting: 1234,5 prints as 1.234,5000, and an empty
    // DTA_VALIDADE leaves two semicolons side by side. The line break ending the EnquadramentoIPI
    // text proves that the time 14:35:10 is not printed after the date.
    return {
        {QStringLiteral("Usuario"),
         {"CNPJ_LICENCA", "COD_USUARIO:I", "NOM_USUARIO", "LGN_USUARIO", "SNH_USUARIO",
          "EML_USUARIO", "TIP_USUARIO", "DES_TIP_USUARIO", "FLG_ATIVO", "FLG_SUPERVISOR"},
         {{"12345678000190", "2", "Ana Souza", "ana", "e10adc3949ba59abbe56e057f20f883e",
           "ana@exemplo.com.br", "ADM", "Administrador", "S", "N"},
          {"12345678000190", "7", "Bruno Lima", "bruno", "25d55ad283aa400af464c76d713c07ad",
           "bruno@exemplo.com.br", "OPE", "Operador", "N", "S"}},
         {"Ana Souza", "ana@exemplo.com.br", "Bruno Lima", "bruno", "e-mail", "Supervisor?"}},
        {QStringLiteral("CFOP"),
         {"COD_FCFOP:I", "DES_CFOP", "DTA_INI:D", "DTA_FIN:D", "COD_FNAT_BC_CRED:I",
          "DES_NAT_BC_CRED"},
         {{"5102", "Venda de mercadoria adquirida", "01/01/2010", "31/12/2099", "1", "Aquisição"}},
         {"5102", "Venda de mercadoria adquirida", "01/01/2010", "31/12/2099", "Início Vigência"}},
        {QStringLiteral("UF"),
         {"COD_FUF", "NOM_UF", "COD_UF_IBGE:I", "QTD_AREA_KM2:F"},
         {{"SP", "São Paulo", "35", "248219,5"}, {"MG", "Minas Gerais", "31", "586513,9"}},
         {"SP", "São Paulo", "35", "Minas Gerais", "31"}},
        {QStringLiteral("ModeloNF"),
         {"COD_FMODELO", "DES_MODELO", "DTA_MODELO:D"},
         {{"55", "Nota Fiscal Eletrônica", "15/09/2006"}, {"1B", "Nota Fiscal Avulsa", ""}},
         {"55", "Nota Fiscal Eletrônica", "15/09/2006", "1B", "Data de Cadastro"}},
        {QStringLiteral("UndMedida"),
         {"COD_FUNIDADE", "DES_UNIDADE", "COD_FSISTEMA", "WMS_NUM_CASAS_DECIMAIS:I"},
         {{"KG", "Quilograma", "LEDRAVON01", "3"}},
         {"KG", "Quilograma", "LEDRAVON01", "Descrição Unidade", "WMS"}},
        {QStringLiteral("Genero"),
         {"COD_FGENERO", "DES_GENERO", "DTA_GENERO:D"},
         {{"00", "Serviço", "02/03/2011"}, {"01", "Animais vivos", "02/03/2011"}},
         {"00", "Serviço", "Animais vivos", "02/03/2011", "Gêneros"}},
        {QStringLiteral("Pais"),
         {"COD_FPAIS:I", "DES_PAIS", "DTA_PAIS:D"},
         {{"1058", "Brasil", "05/05/2005"}},
         {"1058", "Brasil", "05/05/2005"}},
        {QStringLiteral("EnquadramentoIPI"),
         {"COD_FENQ_LEGAL_IPI:I", "DES_ENQ_LEGAL_IPI", "DTA_ENQ_LEGAL_IPI:DT"},
         {{"999", "Tributação normal", "07/08/2021 14:35:10"}},
         {"999;Tributação normal;07/08/2021\n"}},
        {QStringLiteral("TIPI"),
         {"COD_FNCM", "COD_FTIPI:I", "DES_NCM", "COD_UNIDADE", "ALQ_IPI:F", "DTA_VIGENCIA:D",
          "DTA_VALIDADE:D", "DTA_INTEGRACAO:D", "FLG_ATIVO"},
         {{"84713012", "0", "Máquinas portáteis", "UN", "1234,5", "01/01/2022", "", "10/01/2022",
           "S"},
          {"84713012", "1", "Ex 01 - com teclado", "UN", "15", "01/01/2022", "31/12/2023",
           "10/01/2022", "S"}},
         {"84713012;0;Máquinas portáteis;UN;1.234,5000;01/01/2022;;10/01/2022;S",
          "84713012;1;Ex 01 - com teclado;UN;15,0000;01/01/2022;31/12/2023;10/01/2022;S"}},
    };
}

// A run of 32 hexadecimal digits: what an MD5 digest looks like.
const QRegularExpression kDigest(QStringLiteral("[0-9a-fA-F]{32}"));

}  // namespace

TEST(RelatorioModelos, AllNineTemplatesRenderTheirListColumns) {
    QStringList nomes;
    for (const TCasoModelo& caso : Casos()) {
        SCOPED_TRACE(caso.Nome.toStdString());
        nomes << caso.Nome;
        // No connection is needed, since the test supplies both the rows and the header data
        // itself.
        std::unique_ptr<TF_RelView> view = TF_RelView::Criar(caso.Nome, nullptr);
        PreencherCabecalho(*view, QStringLiteral("Contribuinte Exemplar"),
                           QStringLiteral("12345678000190"));
        TClientDataSet dados;
        DefinirColunas(dados, caso.Colunas);
        for (const QStringList& l : caso.Linhas)
            Adicionar(dados, l);
        view->VincularDados(&dados);
        view->NomeUsuario = QStringLiteral("MARIA");
        // Stops with a plain failure when the template file is absent, before missing texts could
        // blur the cause.
        ASSERT_TRUE(QFile::exists(PastaModelos() + view->NomeModelo()));
        view->RPT().LoadFromFile(PastaModelos() + view->NomeModelo());
        const TRelatorioPreparado r = view->Preparar();

        // The few rows must fit on one page, which the text "Página 1 de 1" below also depends on.
        ASSERT_EQ(r.NumeroPaginas(), 1);
        const QString texto = Texto(r);
        // Every text contains the empty string, so without this check a report with no title would
        // pass the search below.
        EXPECT_FALSE(r.Titulo.isEmpty());
        // These texts are common to all the reports. The CNPJ goes in as 12345678000190 and must
        // print with its punctuation.
        for (const QString& e :
             QStringList{r.Titulo, QStringLiteral("Contribuinte Exemplar"),
                         QStringLiteral("CNPJ: 12.345.678/0001-90"), QStringLiteral("MARIA"),
                         QStringLiteral("Página 1 de 1")} +
                 caso.Esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
    // The equal count and the membership check together tie both lists: a report without a case
    // fails, and so does a case for a name the view does not list.
    EXPECT_EQ(nomes.size(), TF_RelView::Relatorios().size());
    for (const QString& n : TF_RelView::Relatorios())
        EXPECT_TRUE(nomes.contains(n)) << n.toStdString();
}

TEST(RelatorioModelos, UsersListNeverPrintsThePasswordDigest) {
    PastaTemporaria pasta;
    // Copied by value, because the list returned by Casos is a temporary and a reference into it
    // would dangle.
    const TCasoModelo caso = Casos().front();
    ASSERT_EQ(caso.Nome, QStringLiteral("Usuario"));
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(caso.Nome, nullptr);
    PreencherCabecalho(*view, QStringLiteral("Contribuinte"), QStringLiteral("12345678000190"));
    TClientDataSet dados;
    DefinirColunas(dados, caso.Colunas);
    for (const QStringList& l : caso.Linhas)
        Adicionar(dados, l);
    view->VincularDados(&dados);

    // The shipped template, and one edited to ask for the digest on purpose.
    QString editado = QString::fromUtf8(Ler(PastaModelos() + QStringLiteral("Rel_Usuario.fr3")));
    // Without this placeholder the replacement would change nothing, and the edited template would
    // test the same thing as the shipped one.
    ASSERT_TRUE(editado.contains(QStringLiteral("[RDS_Usuario.\"NOM_USUARIO\"]")));
    editado.replace(QStringLiteral("[RDS_Usuario.\"NOM_USUARIO\"]"),
                    QStringLiteral("[RDS_Usuario.\"NOM_USUARIO\"] [RDS_Usuario.\"SNH_USUARIO\"]"));
    {
        // The block closes the file so that its full content is on disk before the template is
        // loaded.
        QFile f(pasta.Caminho() + QStringLiteral("Rel_Usuario.fr3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(editado.toUtf8());
    }
    for (const QString& modelo : {PastaModelos() + QStringLiteral("Rel_Usuario.fr3"),
                                  pasta.Caminho() + QStringLiteral("Rel_Usuario.fr3")}) {
        SCOPED_TRACE(modelo.toStdString());
        view->RPT().LoadFromFile(modelo);
        const TRelatorioPreparado r = view->Preparar();
        EXPECT_TRUE(Texto(r).contains(QStringLiteral("Ana Souza")));
        // Checked on the prepared report first, since the exports below draw on it; a digest found
        // here would reach the files too.
        EXPECT_FALSE(Texto(r).contains(kDigest));
        // These are the formats whose content can be searched as text.
        for (TFormatoExportacao f : {fexPDF, fexHTML, fexRTF, fexCSV, fexTexto}) {
            const QString arquivo =
                pasta.Caminho() + QStringLiteral("usuarios.") + ExportacaoRelatorio::Extensao(f);
            view->Exportar(r, f, arquivo);
            // PDF text is usually compressed, so it has to be extracted first. The others are read
            // as Latin-1, which maps each byte to one character; the texts searched for are plain
            // ASCII, so the file's real encoding does not matter.
            const QString conteudo =
                f == fexPDF ? TextoPdf(arquivo) : QString::fromLatin1(Ler(arquivo));
            // Proves that the file really holds the user rows; an empty file would pass the digest
            // check as well.
            EXPECT_TRUE(conteudo.contains(QStringLiteral("bruno")))
                << ExportacaoRelatorio::NomeFormato(f).toStdString();
            EXPECT_FALSE(conteudo.contains(kDigest))
                << ExportacaoRelatorio::NomeFormato(f).toStdString();
        }
    }
}

TEST(RelatorioModelos, VariablesOtherThanTheUserNamePrintEmpty) {
    PastaTemporaria pasta;
    const QString modelo = pasta.Caminho() + QStringLiteral("Rel_Variaveis.fr3");
    {
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The band needs no dataset, so only variables decide what is printed. NOM_USUARIO appears
        // in both letter cases to show that its lookup ignores case.
        f.write(R"(<Relatorio><Banda tipo="TituloRelatorio" altura="10">
            <Texto x="0" y="0" largura="190" altura="5">U=[NOM_USUARIO];u=[nom_usuario];O=[OUTRA_VARIAVEL];C=[NOM_CONTRIBUINTE];P=[PAGINA#]/[TOTAL_PAGINAS#]</Texto>
            </Banda></Relatorio>)");
    }
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(QStringLiteral("CFOP"), nullptr);
    view->NomeUsuario = QStringLiteral("MARIA");
    view->RPT().LoadFromFile(modelo);
    // Starts with a marker value, so that an answer of empty text can be told apart from no answer
    // at all.
    QVariant v = QStringLiteral("inalterado");
    view->RPT_GetValue(QStringLiteral("OUTRA_VARIAVEL"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("inalterado")) << "an unknown name is left unanswered";
    // The text is compared whole, so an unknown name left in brackets would fail. The page
    // variables are filled although RPT_GetValue has no answer for the other names.
    EXPECT_EQ(Texto(view->Preparar()), QStringLiteral("U=MARIA;u=MARIA;O=;C=;P=1/1"));
}

TEST(RelatorioModelos, MissingTemplateShowsNothingAndLeavesOneAlertLine) {
    PastaTemporaria app;
    // Points the application folder at an empty one, so the view's template path leads to a file
    // that does not exist.
    VariavelDeAmbiente pastaApp("LEDRAVON_APP_DIR", app.Caminho().toLocal8Bit());
    // Reads the log again on each call, so calls before and after a step can be compared. A log
    // that cannot be opened counts as no alerts.
    auto linhasAlerta = [] {
        QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return Win1252::Decodificar(f.readAll())
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
            .filter(QStringLiteral("[ALERTA]"));
    };
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(QStringLiteral("CFOP"), nullptr);
    const QString caminho = view->CaminhoModelo();
    EXPECT_EQ(caminho, app.Caminho() + QStringLiteral("Relatorios/Brisena/Rel_CFOP.fr3"));

    // A missing template is reported by the return value and the log, not by an exception, and
    // leaves the report without a model.
    EXPECT_FALSE(view->CarregarModelo());
    EXPECT_FALSE(view->RPT().ModeloCarregado());
    QStringList alertas = linhasAlerta();
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas[0].contains(caminho)) << alertas[0].toStdString();

    // Put back, the template is read again at the next print.
    ASSERT_TRUE(QDir().mkpath(app.Caminho() + QStringLiteral("Relatorios/Brisena")));
    // QFile::copy does not create folders, so the path has to be made first.
    ASSERT_TRUE(QFile::copy(PastaModelos() + QStringLiteral("Rel_CFOP.fr3"), caminho));
    // The same view is used again: an earlier failure must not be remembered.
    EXPECT_TRUE(view->CarregarModelo());
    EXPECT_TRUE(view->RPT().ModeloCarregado());
    // Still one line, so a successful load adds no alert.
    EXPECT_EQ(linhasAlerta().size(), 1);
}

TEST(RelatorioModelos, HeaderIsTheHeadOfficeOrEmpty) {
    const QString esquema = QStringLiteral("teste_relatorio");
    // Dropping the schema first clears what an earlier run left behind. Alfa has one establishment
    // whose code equals the taxpayer's, the head office, and one branch; Beta has only a branch,
    // which gives the case with no header.
    TesteBanco::Executar(QStringLiteral(
        "DROP SCHEMA IF EXISTS teste_relatorio CASCADE; CREATE SCHEMA teste_relatorio;"
        "CREATE TABLE teste_relatorio.tab_fcontribuinte (cod_fcontribuinte VARCHAR(14) PRIMARY "
        "KEY, nom_contribuinte VARCHAR(100));"
        "CREATE TABLE teste_relatorio.tab_festabelecimento (cod_fcontribuinte VARCHAR(14), "
        "cod_festabelecimento VARCHAR(14), nom_estabelecimento VARCHAR(100), "
        "num_ie_estabelecimento VARCHAR(20), PRIMARY KEY (cod_fcontribuinte, "
        "cod_festabelecimento));"
        "INSERT INTO teste_relatorio.tab_fcontribuinte VALUES ('11111111000191', 'Alfa "
        "Comércio'), ('22222222000191', 'Beta Indústria');"
        "INSERT INTO teste_relatorio.tab_festabelecimento VALUES "
        "('11111111000191', '11111111000191', 'Matriz Alfa', '111111111'),"
        "('11111111000191', '11111111000272', 'Filial Alfa', '222222222'),"
        "('22222222000191', '22222222000272', 'Filial Beta', '333333333');"));
    // Declared before the view, which receives only a raw pointer, so the connection is destroyed
    // after it.
    std::unique_ptr<TConexaoServidor> conexao = BancoEsquemaTeste::NovaConexao(esquema);
    std::unique_ptr<TF_RelView> view = TF_RelView::Criar(QStringLiteral("CFOP"), conexao.get());
    TClientDataSet dados;
    DefinirColunas(dados, {QStringLiteral("COD_FCFOP:I"), QStringLiteral("DES_CFOP"),
                           QStringLiteral("DTA_INI:D"), QStringLiteral("DTA_FIN:D")});
    // One list row with empty dates is enough to show that the list prints whether or not the
    // header has data.
    Adicionar(dados, {QStringLiteral("5102"), QStringLiteral("Venda"), QString(), QString()});
    view->VincularDados(&dados);
    view->RPT().LoadFromFile(PastaModelos() + QStringLiteral("Rel_CFOP.fr3"));

    // The spaces around the code must not stop it from matching.
    view->CarregarDadosContribuinte(QStringLiteral(" 11111111000191 "));
    // Alfa has two establishments, so a single record shows that the branch was left out.
    EXPECT_EQ(view->CDS_DadosContribuinte().RecordCount(), 1);
    QString texto = Texto(view->Preparar());
    for (const char* e :
         {"Alfa Comércio", "Estabelecimento: Matriz Alfa", "CNPJ: 11.111.111/0001-91",
          "Inscrição Estadual: 111111111", "5102;Venda"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Filial")));

    // No establishment carries the taxpayer's code: the header prints empty.
    view->CarregarDadosContribuinte(QStringLiteral("22222222000191"));
    // The taxpayer Beta does exist, but its only establishment ends in 000272 instead of 000191.
    // The load must also replace Alfa's record rather than keep it.
    EXPECT_EQ(view->CDS_DadosContribuinte().RecordCount(), 0);
    texto = Texto(view->Preparar());
    EXPECT_FALSE(texto.contains(QStringLiteral("Beta")));
    // The labels stay while their values are empty; the line break at the start is the blank line
    // where the taxpayer's name would be.
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("\nEstabelecimento: \nCNPJ: ;Inscrição Estadual: ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("5102;Venda")));

    // A code is a quoted literal: a quote in it finds nothing and runs nothing else.
    const QString malicioso = QStringLiteral("x' or '1'='1");
    // Each quote inside the code is doubled, so x' or '1'='1 becomes 'x'' or ''1''=''1', a single
    // text value.
    EXPECT_TRUE(view->FObjetoNegocio()
                    ->SQLDadosContribuinte(malicioso, malicioso)
                    .contains(QStringLiteral("'x'' or ''1''=''1'")));
    // Taken as part of the condition, '1'='1' would be true for every row and records would come
    // back; zero records shows that it was compared as a plain code.
    view->CarregarDadosContribuinte(malicioso);
    EXPECT_EQ(view->CDS_DadosContribuinte().RecordCount(), 0);
}
