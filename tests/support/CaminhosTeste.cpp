#include "CaminhosTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include "ExecucaoTestes.h"

namespace CaminhosTeste {

namespace {
const QHash<QString, QString>& Caminhos() {
    static const QHash<QString, QString> caminhos = [] {
        const QString nome =
            QCoreApplication::applicationDirPath() + QStringLiteral("/caminhos-teste.txt");
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("Arquivo de caminhos dos testes ausente: %s", qPrintable(nome));
        QHash<QString, QString> lidos;
        while (!f.atEnd()) {
            const QString linha = QString::fromUtf8(f.readLine()).trimmed();
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            if (igual > 0)
                lidos.insert(linha.left(igual), linha.mid(igual + 1));
        }
        return lidos;
    }();
    return caminhos;
}
}  // namespace

QString Caminho(const char* chave) {
    const auto it = Caminhos().constFind(QString::fromLatin1(chave));
    if (it == Caminhos().cend())
        qFatal("Caminho %s ausente de caminhos-teste.txt", chave);
    return *it;
}

QString PastaFonte() {
    return Caminho("LEDRAVON_SOURCE_DIR");
}

QString PastaCluster() {
    static const QString pasta = [] {
        const QString base = Caminho("LEDRAVON_TEST_CLUSTER_DIR");
        const QString achada = ExecucaoTestes::PastaDestaExecucao(base);
        if (achada.isEmpty())
            qFatal(
                "Nenhum cluster de testes em %s: rode pelo ctest, ou antes "
                "`ledravon-dbtool test-start %s <pasta db>` neste shell",
                qPrintable(base), qPrintable(base));
        return achada;
    }();
    return pasta;
}

}  // namespace CaminhosTeste
