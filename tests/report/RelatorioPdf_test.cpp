/*
 * Tests the command-line renderer from outside, as a separate process. CSV files in Windows-1252
 * and a template go in; the exit code, the two output streams and the resulting PDF are examined.
 * The first test reads the PDF back with external tools and compares codes and page numbers with
 * the generated input. The second passes arguments that must be refused and checks that no output
 * is left behind. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteRelatorio.h"
#include "U_Win1252.h"

using namespace TesteRelatorio;

namespace {

QString Renderizador() {
    return CaminhosTeste::Caminho("LEDRAVON_RELATORIO_EXE");
}

// Returns void because ASSERT_TRUE needs it. A failed open ends only this helper, so the calling
// test goes on and fails later for want of the file. Every line ends in CRLF, the last one
// included.
void GravarWin1252(const QString& arquivo, const QStringList& linhas) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Win1252::Codificar(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// 120 distinct CFOP codes in an order that is not sorted; every tenth description is long
// enough to take several lines.
QStringList Codigos() {
    // 53 and 120 share no factor, so (i * 53) % 120 takes each value from 0 to 119 once and no
    // code repeats. The sequence begins 1101, 3592, 6083, 2934, and the largest code is 1101 + 119
    // * 47 = 6694. All have four digits, which the pattern that reads them back requires.
    QStringList codigos;
    for (int i = 0; i < 120; ++i)
        codigos << QString::number(1101 + ((i * 53) % 120) * 47);
    return codigos;
}

// The letter cycles from A to Z, so 27 gives B. The long tail contains no semicolon, which would
// split the CSV column, and no digits, so a wrapped line cannot be mistaken for one that starts
// with a code.
QString Descricao(int i) {
    QString d = QStringLiteral("Operação de teste ") + QChar(u'A' + i % 26);
    if (i % 10 == 0)
        d += QStringLiteral(
            " com uma descrição longa que ocupa mais de uma linha na coluna do "
            "relatório, para que a banda de dados estique e empurre as linhas "
            "seguintes para baixo sem que nenhum código se perca");
    return d;
}

}  // namespace

TEST(RelatorioPdf, RendererTurnsTheCfopTemplateIntoAPdfWithHeaderUserAndEveryCodeInOrder) {
    PastaTemporaria pasta;
    const QStringList codigos = Codigos();
    // The first line declares the columns, with a type suffix for integers and dates.
    QStringList dados{QStringLiteral("COD_FCFOP:I;DES_CFOP;DTA_INI:D;DTA_FIN:D")};
    for (int i = 0; i < codigos.size(); ++i)
        dados << codigos[i] + QLatin1Char(';') + Descricao(i) +
                     QStringLiteral(";01/01/1990;31/12/2099");
    GravarWin1252(pasta.Caminho() + QStringLiteral("dados.csv"), dados);
    GravarWin1252(pasta.Caminho() + QStringLiteral("cabecalho.csv"),
                  {QStringLiteral("COD_FCONTRIBUINTE;COD_FESTABELECIMENTO;NOM_ESTABELECIMENTO;"
                                  "NUM_IE_ESTABELECIMENTO;NOM_CONTRIBUINTE"),
                   QStringLiteral("12345678000190;12345678000190;Matriz Paulista;123456789;"
                                  "Comércio Exemplar de Papéis Ltda")});
    const QString pdf = pasta.Caminho() + QStringLiteral("cfop.pdf");

    // The arguments are positional: template, data rows, header row, user name, output file.
    const TResultadoProcesso r =
        Rodar(Renderizador(),
              {PastaModelos() + QStringLiteral("Rel_CFOP.fr3"),
               pasta.Caminho() + QStringLiteral("dados.csv"),
               pasta.Caminho() + QStringLiteral("cabecalho.csv"), QStringLiteral("MARIA"), pdf});
    // Fatal on purpose: without a PDF the checks below would say nothing useful. The error stream
    // is printed to show the cause.
    ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
    EXPECT_EQ(r.Saida.trimmed(), pdf);

    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Comércio Exemplar de Papéis Ltda")));
    // The header file holds the bare 14 digits, so the punctuation must have been added on the way
    // to the page.
    EXPECT_TRUE(texto.contains(QStringLiteral("12.345.678/0001-90")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA")));

    // The data lines begin with the code: exactly the 120 codes, in input order.
    QStringList lidos;
    // Leading spaces are allowed because pdftotext keeps the page layout. Dates and the formatted
    // registration number do not match, since their first four characters are not all digits.
    const QRegularExpression inicioComCodigo(QStringLiteral("^\\s*(\\d{4})\\s"));
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = inicioComCodigo.match(linha);
        if (m.hasMatch())
            lidos << m.captured(1);
    }
    // Comparing whole lists catches a lost, repeated or misplaced code in one check.
    EXPECT_EQ(lidos, codigos);

    // Every page's footer counts the pages the PDF really has.
    const int paginas = PaginasPdf(pdf);
    // PaginasPdf gives -1 when it reads no count, so an unreadable file fails here as well.
    EXPECT_GT(paginas, 1);
    QSet<int> numeros;
    QSet<int> totais;
    const QRegularExpression rodape(QStringLiteral("Página (\\d+) de (\\d+)"));
    for (auto it = rodape.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        numeros << m.captured(1).toInt();
        totais << m.captured(2).toInt();
    }
    // A set holding one value means that all footers agree on the total, and that total must equal
    // the real count. As many distinct page numbers as pages means none is missing or printed
    // twice.
    EXPECT_EQ(totais, QSet<int>{paginas});
    EXPECT_EQ(numeros.size(), paginas);
}

TEST(RelatorioPdf, RendererRefusesWhatItCannotRenderAndWritesNothing) {
    PastaTemporaria pasta;
    GravarWin1252(pasta.Caminho() + QStringLiteral("dados.csv"),
                  {QStringLiteral("COD_FCFOP:I;DES_CFOP;DTA_INI:D;DTA_FIN:D"),
                   QStringLiteral("5102;Venda;01/01/2020;31/12/2030")});
    // This header has one column only, which the third case needs. The first two cases use it too,
    // yet expect other messages, so the output format and the template must be reported ahead of
    // the missing field.
    GravarWin1252(pasta.Caminho() + QStringLiteral("cabecalho.csv"),
                  {QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("X")});
    const QString modelo = PastaModelos() + QStringLiteral("Rel_CFOP.fr3");
    const QString dadosCsv = pasta.Caminho() + QStringLiteral("dados.csv");
    const QString cabecalho = pasta.Caminho() + QStringLiteral("cabecalho.csv");
    const struct {
        QStringList argumentos;
        QString mensagem;
    } casos[] = {
        {{modelo, dadosCsv, cabecalho, QStringLiteral("MARIA"),
          pasta.Caminho() + QStringLiteral("saida.xyz")},
         QStringLiteral("Formato de exportação \"xyz\" desconhecido.")},
        {{pasta.Caminho() + QStringLiteral("Rel_Nenhum.fr3"), dadosCsv, cabecalho,
          QStringLiteral("MARIA"), pasta.Caminho() + QStringLiteral("saida.pdf")},
         QStringLiteral("Não foi possível abrir o modelo de relatório")},
        // The header file lacks the columns the template prints.
        {{modelo, dadosCsv, cabecalho, QStringLiteral("MARIA"),
          pasta.Caminho() + QStringLiteral("saida.pdf")},
         QStringLiteral("O campo \"NOM_ESTABELECIMENTO\" não existe no conjunto de dados "
                        "RDS_DadosContribuinte.")},
    };
    for (const auto& caso : casos) {
        const TResultadoProcesso r = Rodar(Renderizador(), caso.argumentos);
        // Exit code 1 is a deliberate refusal; Rodar reports -1 for a crash or a timeout, so those
        // cannot pass as one.
        EXPECT_EQ(r.Codigo, 1) << caso.mensagem.toStdString();
        EXPECT_TRUE(r.Erro.contains(caso.mensagem)) << r.Erro.toStdString();
    }
    // ArquivosEm also lists hidden files and subfolders, so a partial or temporary output from any
    // of the three runs would raise the count.
    EXPECT_EQ(ArquivosEm(pasta.Caminho()).size(), 2) << "only the two CSV files";
}
