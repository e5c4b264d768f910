#include "U_ChavesIni.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace ChavesIni {

namespace {

QStringList Linhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = Win1252::Decodificar(f.readAll());
    texto.remove(QLatin1Char('\r'));
    return texto.split(QLatin1Char('\n'));
}

bool NomeSecao(const QString& linha, QString& nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype fecha = t.indexOf(QLatin1Char(']'));
    if (fecha < 0)
        return false;
    nome = t.mid(1, fecha - 1).trimmed();
    return true;
}

bool NomeValor(const QString& linha, QString& nome, QString& valor) {
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual < 0)
        return false;
    nome = linha.left(igual).trimmed();
    valor = linha.mid(igual + 1).trimmed();
    return true;
}

// Calls f(index, value) for each line of the key inside its section.
template <class F>
void ParaCadaChave(const QStringList& linhas, const QString& secao, const QString& chave, F f) {
    bool naSecao = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString nome, valor;
        if (NomeSecao(linhas.at(i), nome)) {
            naSecao = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (naSecao && NomeValor(linhas.at(i), nome, valor) &&
            nome.compare(chave, Qt::CaseInsensitive) == 0)
            f(i, valor);
    }
}

}  // namespace

QString Ler(const QString& arquivo, const QString& secao, const QString& chave) {
    QString resultado;
    bool achou = false;
    ParaCadaChave(Linhas(arquivo), secao, chave, [&](qsizetype, const QString& valor) {
        if (!achou)
            resultado = valor;
        achou = true;
    });
    return resultado;
}

bool Remover(const QString& arquivo, const QString& secao, const QString& chave) {
    QStringList linhas = Linhas(arquivo);
    QList<qsizetype> remover;
    ParaCadaChave(linhas, secao, chave, [&](qsizetype i, const QString&) { remover.append(i); });
    if (remover.isEmpty())
        return false;
    for (qsizetype k = remover.size() - 1; k >= 0; --k)
        linhas.removeAt(remover.at(k));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(Win1252::Codificar(linhas.join(QStringLiteral("\r\n")))) < 0 || !f.commit())
        throw EVorstalError(
            QStringLiteral("Não foi possível gravar o arquivo de configuração %1.").arg(arquivo),
            f.errorString());
    return true;
}

}  // namespace ChavesIni
