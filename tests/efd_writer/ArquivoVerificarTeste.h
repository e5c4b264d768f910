#pragma once

// Small EFD files written by hand for efd_verificar's suites: a sound EFD ICMS/IPI of January
// 2023 and the helpers that complete a file's closings and block 9, find a line, change one and
// run the tool on the file.

#include <gtest/gtest.h>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"

namespace VerificarRegrasTeste {

inline const QString kChaveEntrada = QStringLiteral("35230144556677000186550010000001231000001234");
inline const QString kChaveSaida = QStringLiteral("35230111222333000181550010000002001000002005");
inline const QString kChaveCancelada =
    QStringLiteral("35230111222333000181550010000002011000002010");

// An entry with one item, an own exit with its analytic record only, a cancelled number, and
// the ICMS and IPI ledgers of the month.
inline QStringList IcmsIpi() {
    return {
        QStringLiteral("|0000|017|0|01012023|31012023|EMPRESA TESTE LTDA|11222333000181||SP|"
                       "110042490114|3550308|||A|1|"),
        QStringLiteral("|0001|0|"),
        QStringLiteral("|0005|EMPRESA TESTE|01001000|RUA A|10||CENTRO|1133334444||"
                       "contato@teste.com.br|"),
        QStringLiteral("|0100|JOSE CONTADOR|12345678909|1SP123456|||RUA C|30||CENTRO|||"
                       "contador@teste.com.br|3550308|"),
        QStringLiteral(
            "|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA B|20||CENTRO|"),
        QStringLiteral("|0190|UN|UNIDADE|"),
        QStringLiteral("|0200|P1|PARAFUSO|||UN|00|73181500||||18,00||"),
        QStringLiteral("|0400|N1|VENDA|"),
        QStringLiteral("|0450|I1|INFORMACAO|"),
        QStringLiteral("|0460|O1|OBSERVACAO|"),
        QStringLiteral("|0990|0|"),
        QStringLiteral("|B001|1|"),
        QStringLiteral("|B990|0|"),
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C100|0|1|F01|55|00|1|123|%1|10012023|12012023|1100,00|0|0|0|1100,00|9|0|0|"
                       "0|1100,00|198,00|0|0|0|0|0|0|0|")
            .arg(kChaveEntrada),
        QStringLiteral("|C170|1|P1||10|UN|1100,00|0|0|000|1102||1100,00|18,00|198,00|0|0|0|||||||"
                       "98|0|0|||0|98|0|0|||0||0|"),
        QStringLiteral("|C190|000|1102|18,00|1100,00|1100,00|198,00|0|0|0|0||"),
        QStringLiteral("|C100|1|0|F01|55|00|1|200|%1|15012023|15012023|200,00|0|0|0|200,00|9|0|0|"
                       "0|200,00|36,00|0|0|0|0|0|0|0|")
            .arg(kChaveSaida),
        QStringLiteral("|C190|000|5102|18,00|200,00|200,00|36,00|0|0|0|0||"),
        QStringLiteral("|C100|1|0||55|02|1|201|%1|").arg(kChaveCancelada) +
            QString(20, QLatin1Char('|')),
        QStringLiteral("|C990|0|"),
        QStringLiteral("|D001|1|"),
        QStringLiteral("|D990|0|"),
        QStringLiteral("|E001|0|"),
        QStringLiteral("|E100|01012023|31012023|"),
        QStringLiteral("|E110|36,00|0|0|0|198,00|0|0|0|0|0|0|0|162,00|0|"),
        QStringLiteral("|E500|0|01012023|31012023|"),
        QStringLiteral("|E510|1102|00|1100,00|1100,00|10,00|"),
        QStringLiteral("|E510|5102|50|200,00|200,00|20,00|"),
        QStringLiteral("|E520|0|20,00|10,00|5,00|0|0|15,00|"),
        QStringLiteral("|E530|0|5,00|001|9||AJUSTE|"),
        QStringLiteral("|E990|0|"),
        QStringLiteral("|G001|1|"),
        QStringLiteral("|G990|0|"),
        QStringLiteral("|H001|1|"),
        QStringLiteral("|H990|0|"),
        QStringLiteral("|K001|1|"),
        QStringLiteral("|K990|0|"),
        QStringLiteral("|1001|0|"),
        QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1990|0|"),
    };
}

// The file of `corpo`: each block's closing with the block's line count, then block 9 counting
// the records, each line ended by CR LF.
inline QByteArray Arquivo(QStringList corpo) {
    QHash<QChar, int> porBloco;
    QMap<QString, int> porRegistro;
    for (const QString& l : std::as_const(corpo)) {
        ++porBloco[l.at(1)];
        ++porRegistro[l.section(QLatin1Char('|'), 1, 1)];
    }
    for (QString& l : corpo)
        if (l.mid(2, 3) == QLatin1String("990"))
            l = l.left(5) + QStringLiteral("|%1|").arg(porBloco.value(l.at(1)));
    porRegistro.insert(QStringLiteral("9001"), 1);
    porRegistro.insert(QStringLiteral("9900"), int(porRegistro.size()) + 3);
    porRegistro.insert(QStringLiteral("9990"), 1);
    porRegistro.insert(QStringLiteral("9999"), 1);
    QStringList linhas = corpo;
    linhas << QStringLiteral("|9001|0|");
    for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
        linhas << QStringLiteral("|9900|%1|%2|").arg(it.key()).arg(it.value());
    linhas << QStringLiteral("|9990|%1|").arg(porRegistro.value(QStringLiteral("9900")) + 3);
    linhas << QStringLiteral("|9999|%1|").arg(linhas.size() + 1);
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The number of the line (from 1) of the `vez`-th line of `corpo` starting with `inicio`.
inline int Linha(const QStringList& corpo, const QString& inicio, int vez = 1) {
    for (qsizetype i = 0; i < corpo.size(); ++i)
        if (corpo[i].startsWith(inicio) && --vez == 0)
            return int(i + 1);
    return 0;
}

// `corpo` with `de` replaced by `para` in the first line starting with `inicio`.
inline QStringList Trocar(QStringList corpo, const QString& inicio, const QString& de,
                          const QString& para) {
    const int n = Linha(corpo, inicio);
    if (n > 0)
        corpo[n - 1].replace(de, para);
    return corpo;
}

// `corpo` with the first line starting with `inicio` given twice.
inline QStringList Repetir(QStringList corpo, const QString& inicio) {
    const int n = Linha(corpo, inicio);
    if (n > 0)
        corpo.insert(n, corpo[n - 1]);
    return corpo;
}

inline TResultadoFerramenta Verificar(const char* tipo, const QStringList& corpo) {
    PastaTemporaria pasta;
    const QString caminho = pasta.Caminho() + QStringLiteral("efd.txt");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(Arquivo(corpo));
    f.close();
    return RodarFerramenta("EFD_VERIFICAR",
                           {QStringLiteral("--tipo"), QString::fromLatin1(tipo), caminho});
}

// The finding `falta` as the tool prints it on the line of `corpo` starting with `registro`.
inline QString FaltaNaLinha(const QStringList& corpo, const QString& registro,
                            const QString& falta) {
    return QStringLiteral("linha %1: %2").arg(Linha(corpo, registro)).arg(falta);
}

// The tool found the file sound: exit 0 and nothing on its error output.
inline void EsperarSemFaltas(const TResultadoFerramenta& r) {
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.toStdString();
}

// The tool refused the file with `falta` among its findings.
inline void EsperarFalta(const TResultadoFerramenta& r, const QString& falta) {
    EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(falta)) << falta.toStdString() << "\n" << r.erros.toStdString();
}

}  // namespace VerificarRegrasTeste
