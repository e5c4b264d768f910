#include "U_TabelaCsv.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace VerificacaoEfd {

namespace {

// Splits the text into rows of fields; a quoted field may hold commas and line breaks.
QList<QStringList> Linhas(const QString& texto) {
    QList<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c != QLatin1Char('"'))
                campo += c;
            else if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"'))
                campo += texto.at(++i);
            else
                aspas = false;
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            linha << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n')) {
            linha << campo;
            campo.clear();
            linhas << linha;
            linha.clear();
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !linha.isEmpty())
        linhas << (linha << campo);
    return linhas;
}

}  // namespace

QList<TLinhaCsv> LerTabelaCsv(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("não foi possível ler a tabela %1").arg(caminho).toStdString());
    const QList<QStringList> linhas = Linhas(QString::fromUtf8(f.readAll()));
    QList<TLinhaCsv> tabela;
    if (linhas.isEmpty())
        return tabela;
    const QStringList& cabecalho = linhas.first();
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        TLinhaCsv linha;
        for (qsizetype c = 0; c < cabecalho.size() && c < linhas[i].size(); ++c)
            linha.insert(cabecalho[c], linhas[i][c]);
        tabela << linha;
    }
    return tabela;
}

}  // namespace VerificacaoEfd
