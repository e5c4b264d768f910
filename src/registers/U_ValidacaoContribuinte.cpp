#include "U_ValidacaoContribuinte.h"

namespace ValidacaoContribuinte {

int Codigo(const QString& Valor) {
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    if (!ok)
        throw EVorstalError(QStringLiteral("'%1' não é um valor inteiro válido").arg(Valor));
    return n;
}

void ValidarCodigo(const QString& Codigo) {
    const QString codigo = Codigo.trimmed();
    if (codigo.isEmpty())
        throw EVorstalAlert(QStringLiteral("O CNPJ/CPF do contribuinte é obrigatório!"));
    if (codigo.length() == 11 && !TDocumentosFiscais::ValidarCPF(codigo))
        throw EVorstalError(QStringLiteral("CPF do contribuinte inválido!"));
    if (!TDocumentosFiscais::ValidarCNPJ(codigo))
        throw EVorstalError(QStringLiteral("CNPJ do contribuinte inválido!"));
}

}  // namespace ValidacaoContribuinte
