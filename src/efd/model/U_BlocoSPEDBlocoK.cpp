// The builder of block K: the system keeps no production or stock-control data, so the block
// is written without movement.

#include "U_BlocoSPED.h"

QString TBlocoSPED::SQLRegistroK001(const QString& /*CodContribuinte*/,
                                    const QString& /*CodEstabelecimento*/,
                                    const QDate& /*DataInventario*/, const QString& /*MotivoInv*/,
                                    const QString& /*Versao*/, TTipoBD /*TipoBD*/,
                                    TTipoProcessamentoSPED /*TipoProcSPED*/) {
    return QStringLiteral("select 'K001'::text AS REG, '1'::text AS IND_MOV from dual");
}
