#include "U_CodigoAjusteICMS.h"

#include "U_CampoRecusado.h"
#include "U_DocumentosFiscais.h"
#include "U_VorstalException.h"

namespace CodigoAjusteICMS {

namespace {

bool EstadoConhecido(const QString& Sigla) {
    for (qint64 codigo = 11; codigo <= 53; ++codigo)
        if (TDocumentosFiscais::IBGEtoUF(codigo) == Sigla)
            return true;
    return false;
}

bool Maiuscula(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool Digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

QString Problema(const QString& Codigo, int Tamanho) {
    for (const QChar c : Codigo)
        if (c.isSpace())
            return QStringLiteral("o código não pode conter espaços");
    if (Tamanho > 0 && Codigo.size() != Tamanho)
        return QStringLiteral("o código deve ter %1 caracteres").arg(Tamanho);
    if (Codigo.size() != 8 && Codigo.size() != 10)
        return QStringLiteral(
            "o código deve ter 8 caracteres (ajuste da apuração) ou 10 (ajuste de documento)");
    for (const QChar c : Codigo)
        if (!Maiuscula(c) && !Digito(c))
            return QStringLiteral("o código deve ter apenas letras maiúsculas e dígitos");
    if (!Maiuscula(Codigo.at(0)) || !Maiuscula(Codigo.at(1)) || !EstadoConhecido(Codigo.left(2)))
        return QStringLiteral("os dois primeiros caracteres devem ser a sigla de uma UF");
    if (!Digito(Codigo.at(2)) || !Digito(Codigo.at(3)))
        return QStringLiteral("o 3º e o 4º caracteres devem ser dígitos");
    return QString();
}

void Validar(const QString& Codigo, const QString& NomeCampo, int Tamanho, const QString& Coluna) {
    const QString problema = Problema(Codigo, Tamanho);
    if (problema.isEmpty())
        return;
    const QString texto =
        QStringLiteral("Campo \"%1\": \"%2\" não é um código de ajuste válido: %3.")
            .arg(NomeCampo, Codigo, problema);
    if (!Coluna.isEmpty())
        throw EAlertaCampo(texto, Coluna);
    throw EVorstalAlert(texto);
}

}  // namespace CodigoAjusteICMS
