/*
 * Builds where-clause fragments from one shared situation list; a null situation reads as '00', so
 * a row satisfies exactly one of Conta and NaoConta.
 */
#include "U_SituacaoDocumentoSQL.h"

namespace SituacaoDocumentoSQL {

QString ListaFora() {
    return QStringLiteral("('02', '03', '04', '05')");
}

QString Conta(const QString& Alias) {
    return QStringLiteral(" and coalesce(%1.cod_fsituacao, '00') not in %2")
        .arg(Alias, ListaFora());
}

QString NaoConta(const QString& Alias) {
    return QStringLiteral(" and coalesce(%1.cod_fsituacao, '00') in %2").arg(Alias, ListaFora());
}

}  // namespace SituacaoDocumentoSQL
