// efd_verificar on files written by hand: a small sound EFD ICMS/IPI file gives no finding, and
// each fault planted in it gives its finding, whatever the fault does to the lines.

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"

namespace {

const QString kChave = QStringLiteral("35230144556677000186550010000001231000001234");

// Blocks 0 to 1 of a January 2023 file (layout 017): one entry invoice with one item.
QStringList Corpo() {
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
        QStringLiteral("|0990|8|"),
        QStringLiteral("|B001|1|"),
        QStringLiteral("|B990|2|"),
        QStringLiteral("|C001|0|"),
        QStringLiteral("|C100|0|1|F01|55|00|1|123|%1|10012023|12012023|1100,00|0|0|0|1100,00|9|0|0|"
                       "0|1100,00|198,00|0|0|0|0|0|0|0|")
            .arg(kChave),
        QStringLiteral("|C170|1|P1||10|UN|1100,00|0|0|000|1102||1100,00|18,00|198,00|0|0|0|||||||"
                       "98|0|0|||0|98|0|0|||0||0|"),
        QStringLiteral("|C190|000|1102|18,00|1100,00|1100,00|198,00|0|0|0|0||"),
        QStringLiteral("|C990|5|"),
        QStringLiteral("|D001|1|"),
        QStringLiteral("|D990|2|"),
        QStringLiteral("|E001|0|"),
        QStringLiteral("|E100|01012023|31012023|"),
        QStringLiteral("|E110|0|0|0|0|198,00|0|0|0|0|0|0|0|198,00|0|"),
        QStringLiteral("|E990|4|"),
        QStringLiteral("|G001|1|"),
        QStringLiteral("|G990|2|"),
        QStringLiteral("|H001|1|"),
        QStringLiteral("|H990|2|"),
        QStringLiteral("|K001|1|"),
        QStringLiteral("|K990|2|"),
        QStringLiteral("|1001|0|"),
        QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1990|3|"),
    };
}

// The lines with block 9 counting them, each ended by CR LF.
QByteArray Arquivo(const QStringList& corpo) {
    QMap<QString, int> porRegistro;
    for (const QString& l : corpo)
        if (l.startsWith(QLatin1Char('|')))
            ++porRegistro[l.section(QLatin1Char('|'), 1, 1)];
    porRegistro.insert(QStringLiteral("9001"), 1);
    porRegistro.insert(QStringLiteral("9900"), int(porRegistro.size()) + 3);
    porRegistro.insert(QStringLiteral("9990"), 1);
    porRegistro.insert(QStringLiteral("9999"), 1);
    QStringList linhas = corpo;
    linhas << QStringLiteral("|9001|0|");
    for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
        linhas << QStringLiteral("|9900|%1|%2|").arg(it.key()).arg(it.value());
    const int bloco9 = porRegistro.value(QStringLiteral("9900")) + 3;
    linhas << QStringLiteral("|9990|%1|").arg(bloco9);
    linhas << QStringLiteral("|9999|%1|").arg(linhas.size() + 1);
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The body with `de` replaced by `para` in the first line holding it.
QStringList Trocar(QStringList corpo, const QString& de, const QString& para) {
    for (QString& l : corpo)
        if (l.contains(de)) {
            l.replace(de, para);
            break;
        }
    return corpo;
}

QStringList Inserir(QStringList corpo, const QString& antesDe, const QString& linha) {
    for (qsizetype i = 0; i < corpo.size(); ++i)
        if (corpo[i].startsWith(antesDe)) {
            corpo.insert(i, linha);
            break;
        }
    return corpo;
}

struct TVerificacao {
    int codigo = -1;
    QString faltas;
};

TVerificacao Verificar(const QByteArray& bytes) {
    PastaTemporaria pasta;
    const QString caminho = pasta.Caminho() + QStringLiteral("efd.txt");
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    f.close();
    QProcess p;
    p.start(CaminhosTeste::Caminho("EFD_VERIFICAR"), {caminho});
    // No time limit of its own: a hang is the test runner's timeout to catch.
    if (!p.waitForFinished(-1))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(EfdVerificar, ArquivoSadioSemFaltas) {
    const TVerificacao r = Verificar(Arquivo(Corpo()));
    EXPECT_EQ(r.codigo, 0) << r.faltas.toStdString();
    EXPECT_TRUE(r.faltas.isEmpty()) << r.faltas.toStdString();
}

TEST(EfdVerificar, CadaFaltaApontada) {
    const QString c100 = QStringLiteral("|C100|0|1|F01|55|00|1|123|");
    const QByteArray sadio = Arquivo(Corpo());
    QByteArray contagem = sadio;
    contagem.replace("|9900|C170|1|", "|9900|C170|2|");
    const struct {
        const char* caso;
        QByteArray bytes;
        QString falta;  // empty: a sound file
    } casos[] = {
        {"linha em branco", Arquivo(Inserir(Corpo(), QStringLiteral("|C100|"), QString())),
         QStringLiteral("linha 12: registro -: linha em branco")},
        {"assinatura depois do 9999", sadio + QByteArray("SBRCAAEPDR\x00\x81\xff\n\n|C100|", 20),
         QString()},
        {"linha sem \"|\"",
         Arquivo(Inserir(Corpo(), QStringLiteral("|C100|"), QStringLiteral("C100"))),
         QStringLiteral("sem os delimitadores")},
        {"data inválida",
         Arquivo(Trocar(Corpo(), QStringLiteral("|10012023|"), QStringLiteral("|32012023|"))),
         QStringLiteral("registro C100: campo 10 DT_DOC \"32012023\": data inválida")},
        {"ponto decimal",
         Arquivo(
             Trocar(Corpo(), QStringLiteral("|18,00|198,00|"), QStringLiteral("|18.00|198,00|"))),
         QStringLiteral("registro C170: campo 14 ALIQ_ICMS \"18.00\": ponto")},
        {"separador de milhar",
         Arquivo(Trocar(Corpo(), c100 + kChave + QStringLiteral("|10012023|12012023|1100,00|"),
                        c100 + kChave + QStringLiteral("|10012023|12012023|1.100,00|"))),
         QStringLiteral("registro C100: campo 12 VL_DOC \"1.100,00\": separador de milhar")},
        {"decimais demais",
         Arquivo(Trocar(Corpo(), QStringLiteral("|1102||1100,00|18,00|"),
                        QStringLiteral("|1102||1100,00|18,001|"))),
         QStringLiteral("registro C170: campo 14 ALIQ_ICMS \"18,001\": 3 decimais, no máximo 2")},
        {"CNPJ curto",
         Arquivo(Trocar(Corpo(), QStringLiteral("|11222333000181|"),
                        QStringLiteral("|1122233300018|"))),
         QStringLiteral(
             "registro 0000: campo 7 CNPJ \"1122233300018\": 13 caracteres, o tamanho é 14")},
        {"versão inexistente",
         Arquivo(Trocar(Corpo(), QStringLiteral("|0000|017|"), QStringLiteral("|0000|170|"))),
         QStringLiteral("COD_VER \"170\"")},
        {"registro desconhecido",
         Arquivo(Inserir(Corpo(), QStringLiteral("|C990|"), QStringLiteral("|C999|1|"))),
         QStringLiteral("registro C999: registro desconhecido no leiaute 017")},
        {"filho sem o pai", Arquivo(Inserir(Corpo(), QStringLiteral("|C100|"), Corpo().at(12))),
         QStringLiteral("registro C170: fora do seu registro pai C100")},
        {"contagem do 9900", contagem, QStringLiteral("9900 de C170 informa 2, o arquivo tem 1")},
        {"campo longo demais",
         Arquivo(Trocar(Corpo(), QStringLiteral("|FORNECEDOR LTDA|"),
                        QStringLiteral("|%1|").arg(QString(101, QLatin1Char('A'))))),
         QStringLiteral("registro 0150: campo 3 NOME \"%1\": 101 caracteres, no máximo 100")
             .arg(QString(101, QLatin1Char('A')))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const TVerificacao r = Verificar(caso.bytes);
        if (caso.falta.isEmpty()) {
            EXPECT_EQ(r.codigo, 0) << r.faltas.toStdString();
            EXPECT_TRUE(r.faltas.isEmpty()) << r.faltas.toStdString();
        } else {
            EXPECT_EQ(r.codigo, 1) << r.faltas.toStdString();
            EXPECT_TRUE(r.faltas.contains(caso.falta)) << r.faltas.toStdString();
        }
    }
}
