// Block 9 over the 9900 lines the earlier blocks left: the worked count of a file, record types
// listed more than once and types counted 0.

#include <gtest/gtest.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "TesteEscritaEfd.h"
#include "U_BlocoSPED9000.h"

namespace {

QString Linha9900(const QString& registro, qint64 qtd) {
    return QStringLiteral("|9900|%1|%2|").arg(registro).arg(qtd);
}

std::string Linhas9(const QStringList& linhas) {
    return linhas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST(EscritaEfdBloco9, ContagensDoArquivo) {
    // 19 record types over 100 lines.
    std::vector<std::pair<QString, qint64>> dezenove;
    for (int i = 0; i < 18; ++i)
        dezenove.push_back({QStringLiteral("C%1").arg(100 + i), 5});
    dezenove.push_back({QStringLiteral("C990"), 10});
    const struct {
        const char* nome;
        std::vector<std::pair<QString, qint64>> entradas;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {"exemplo",
         dezenove,
         {QStringLiteral("|9900|9900|23|"), QStringLiteral("|9990|26|"),
          QStringLiteral("|9999|126|")},
         {}},
        {"repetido",
         {{QStringLiteral("E110"), 1},
          {QStringLiteral("E113"), 2},
          {QStringLiteral("E111"), 1},
          {QStringLiteral("E113"), 1}},
         {QStringLiteral("|9900|E113|3|"), QStringLiteral("|9900|9900|7|")},
         {QStringLiteral("|9900|E113|2|"), QStringLiteral("|9900|E113|1|")}},
        {"zero",
         {{QStringLiteral("H001"), 1}, {QStringLiteral("H010"), 0}, {QStringLiteral("H990"), 1}},
         {QStringLiteral("|9900|9900|6|"), QStringLiteral("|9990|9|")},
         {QStringLiteral("|9900|H010|0|")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TSaidaListaTeste saida;
        QStringList lista;
        qint64 anteriores = 0;
        for (const auto& [registro, qtd] : caso.entradas) {
            lista << Linha9900(registro, qtd);
            for (qint64 i = 0; i < qtd; ++i)
                saida.Linhas << QStringLiteral("|%1|linha|").arg(registro);
            anteriores += qtd;
        }
        TBlocoSPED9000 bloco(nullptr);
        bloco.Saida = &saida;
        bloco.Lista9900 = &lista;
        bloco.Processar();
        for (const QString& l : caso.presentes)
            EXPECT_TRUE(saida.Linhas.contains(l)) << l.toStdString();
        for (const QString& l : caso.ausentes)
            EXPECT_FALSE(saida.Linhas.contains(l)) << l.toStdString();
        // The file's own count of its lines, and the 9900 lines in the order they came.
        EXPECT_EQ(saida.Linhas.last(), QStringLiteral("|9999|%1|").arg(saida.Linhas.size()));
        const QStringList bloco9 = saida.Linhas.mid(int(anteriores));
        EXPECT_EQ(bloco9.first(), QStringLiteral("|9001|0|"));
        EXPECT_EQ(bloco9.at(bloco9.size() - 2), QStringLiteral("|9990|%1|").arg(bloco9.size()));
    }
}

TEST(EscritaEfdBloco9, OrdemDasLinhasEContagemEstranha) {
    TSaidaListaTeste saida;
    saida.Linhas << QStringLiteral("|H001|0|") << QStringLiteral("|H990|2|");
    QStringList lista = {Linha9900(QStringLiteral("H990"), 1),
                         Linha9900(QStringLiteral("H001"), 1)};
    TBlocoSPED9000 bloco(nullptr);
    bloco.Saida = &saida;
    bloco.Lista9900 = &lista;
    bloco.Processar();
    EXPECT_EQ(
        Linhas9(saida.Linhas),
        Linhas9({QStringLiteral("|H001|0|"), QStringLiteral("|H990|2|"), QStringLiteral("|9001|0|"),
                 QStringLiteral("|9900|H990|1|"), QStringLiteral("|9900|H001|1|"),
                 QStringLiteral("|9900|9001|1|"), QStringLiteral("|9900|9990|1|"),
                 QStringLiteral("|9900|9999|1|"), QStringLiteral("|9900|9900|6|"),
                 QStringLiteral("|9990|9|"), QStringLiteral("|9999|11|")}));
    // A foreign line in the list ends the block.
    TSaidaListaTeste outra;
    QStringList errada = {QStringLiteral("|9900|H001|x|")};
    TBlocoSPED9000 falha(nullptr);
    falha.Saida = &outra;
    falha.Lista9900 = &errada;
    EXPECT_ANY_THROW(falha.Processar());
}

TEST(EscritaEfdBloco9, ContadorDoBloco) {
    // A counter-dataset writer: one line per record type, whatever the case of the code, in
    // ascending record code.
    QStringList lista;
    TBlocoSPEDEscrita escritor(nullptr);
    escritor.Lista9900 = &lista;
    escritor.SomarRegistro9900(QStringLiteral("C170"), 2);
    escritor.SomarRegistro9900(QStringLiteral("C100"), 1);
    escritor.SomarRegistro9900(QStringLiteral("c170"), 3);
    escritor.SomarRegistro9900(QStringLiteral("C001"), 1);
    escritor.DescarregarRegistros9900();
    EXPECT_EQ(Linhas9(lista),
              Linhas9({QStringLiteral("|9900|C001|1|"), QStringLiteral("|9900|C100|1|"),
                       QStringLiteral("|9900|C170|5|")}));
}
