/*
 * Turns caught exceptions into log text and code texts into integers: " 22 " gives 22, while "2A"
 * or an empty text throws.
 */
#include "U_EDoctoFiscalLog.h"

#include "U_ErroServidor.h"
#include "U_VorstalException.h"

namespace EDoctoFiscalLog {

QString Mensagem(const std::exception& e) {
    return MensagemExcecao(e);
}

qint64 TextoParaInteiro(const QString& Texto) {
    bool ok = false;
    const qint64 v = Texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EVorstalError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Texto));
    return v;
}

}  // namespace EDoctoFiscalLog
