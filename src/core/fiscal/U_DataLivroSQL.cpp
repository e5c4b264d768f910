#include "U_DataLivroSQL.h"

namespace DataLivroSQL {

QString Documento(const QString& Alias) {
    return QStringLiteral(
               "(case when %1.flg_docto_fiscal = '3' then %1.dta_docto_fiscal else "
               "coalesce(%1.dta_ent_sai_exec_serv, %1.dta_docto_fiscal) end)")
        .arg(Alias);
}

QString DocumentoSoEntradaSaida(const QString& Alias) {
    return QStringLiteral(
               "(case when %1.flg_docto_fiscal = '3' then %1.dta_docto_fiscal else "
               "%1.dta_ent_sai_exec_serv end)")
        .arg(Alias);
}

}  // namespace DataLivroSQL
