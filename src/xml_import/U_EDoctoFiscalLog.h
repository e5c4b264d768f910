#pragma once

#include <QString>
#include <exception>

// How the staged rows keep their validation messages: a check never refuses the write; its
// message is kept in the row's des_log_msg, either replacing what was there or put in front of
// it (with its full stops turned into blanks and ": " between).
namespace EDoctoFiscalLog {

// The longest log a row keeps (its column's width); the oldest messages, at the end, go first.
inline constexpr int kTamanhoLog = 4000;

// The message with every "." turned into a blank, ": " and the previous log; the message alone
// when the log is empty. Cut to the column's width.
inline QString Combinar(const QString& Anterior, const QString& Mensagem) {
    if (Anterior.isEmpty())
        return Mensagem.left(kTamanhoLog);
    QString m = Mensagem;
    m.replace(QLatin1Char('.'), QLatin1Char(' '));
    return (m + QStringLiteral(": ") + Anterior).left(kTamanhoLog);
}

// The text of a caught exception: the system's message, or what() of any other.
QString Mensagem(const std::exception& e);

// A text's leading integer as the system converts codes: the trimmed text must be a whole
// number, else EVorstalError "'<text>' não é um valor inteiro válido".
qint64 TextoParaInteiro(const QString& Texto);

}  // namespace EDoctoFiscalLog
