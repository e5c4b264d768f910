#include "U_SQLSPED0002.h"

#include "U_SQLSPED.h"

namespace SQLSPED0002 {

QString Registro0002(const QString& CodContribuinte, const QString& CodEstabelecimento) {
    return QStringLiteral(
               "select '0002'::text AS REG, e.cod_clas_estab_ind AS CLAS_ESTAB_IND "
               "from tab_festabelecimento e where e.flg_ind_atividade = '0' "
               "and e.cod_clas_estab_ind is not null") +
           SQLSPED::Contribuinte(QStringLiteral("e"), CodContribuinte) +
           SQLSPED::Licenca(QStringLiteral("e")) +
           QStringLiteral(" and e.cod_festabelecimento = ") + SQLSPED::Texto(CodEstabelecimento);
}

}  // namespace SQLSPED0002
