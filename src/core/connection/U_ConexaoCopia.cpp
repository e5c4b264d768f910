#include "U_ConexaoCopia.h"

#include <QRegularExpression>

#include "U_ConexaoResultadoPq.h"

namespace Copia {

namespace {

[[noreturn]] void Recusar(const QString& mensagem, int linha = 0) {
    TErroServidor erro;
    erro.Mensagem = mensagem;
    throw EErroServidorBD(NaLinha(erro, linha));
}

}  // namespace

QString Alvo(const QString& tabela, const QStringList& colunas) {
    static const QRegularExpression nomeTabela(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    static const QRegularExpression nomeColuna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nomeTabela.match(tabela).hasMatch())
        Recusar(QStringLiteral("nome de tabela inválido: \"%1\"").arg(tabela));
    if (colunas.isEmpty())
        Recusar(QStringLiteral("nenhuma coluna informada para a tabela %1").arg(tabela));
    for (const QString& c : colunas)
        if (!nomeColuna.match(c).hasMatch())
            Recusar(QStringLiteral("nome de coluna inválido: \"%1\"").arg(c));
    return tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void AcrescentarValor(QByteArray& destino, const QVariant& valor) {
    const std::optional<QByteArray> texto = ResultadoPq::ParametroTexto(valor);
    if (!texto) {
        destino += "\\N";
        return;
    }
    for (const char ch : *texto) {
        switch (ch) {
            case '\\':
                destino += "\\\\";
                break;
            case '\t':
                destino += "\\t";
                break;
            case '\n':
                destino += "\\n";
                break;
            case '\r':
                destino += "\\r";
                break;
            default:
                destino += ch;
                break;
        }
    }
}

void AcrescentarLinha(QByteArray& destino, const QVariantList& linha) {
    for (int i = 0; i < linha.size(); ++i) {
        if (i > 0)
            destino += '\t';
        AcrescentarValor(destino, linha[i]);
    }
    destino += '\n';
}

void ConferirLinhas(const QList<QVariantList>& linhas, int colunas) {
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != colunas)
            Recusar(QStringLiteral("a linha tem %1 valores para %2 colunas")
                        .arg(linhas[i].size())
                        .arg(colunas),
                    i + 1);
}

int LinhaDoContexto(const QString& contexto) {
    // "COPY tabela, line 3[, column c: ...]", whatever the server's language.
    static const QRegularExpression linha(QStringLiteral("^COPY [^,]+, \\S+ (\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = linha.match(contexto);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

TErroServidor NaLinha(TErroServidor erro, int linha) {
    erro.Linha = linha;
    if (linha > 0)
        erro.Mensagem = QStringLiteral("Linha %1: ").arg(linha) + erro.Mensagem;
    return erro;
}

}  // namespace Copia
