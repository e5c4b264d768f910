#pragma once

#include <QString>

// The query of record 0002 of EFD ICMS/IPI: the establishment's industrial classification
// (CLAS_ESTAB_IND), when it is industrial (flg_ind_atividade "0") and has one.
namespace SQLSPED0002 {

QString Registro0002(const QString& CodContribuinte, const QString& CodEstabelecimento);

}  // namespace SQLSPED0002
