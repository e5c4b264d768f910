#include "U_CEST.h"

#include "U_ConexaoServidor.h"

TCEST::TCEST(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

QString TCEST::SQLComboCEST(const QString& valor) {
    const QString padrao =
        (valor.contains(QLatin1Char('%')) ? valor
                                          : QStringLiteral("%") + valor + QStringLiteral("%"))
            .toUpper();
    return QStringLiteral(
               "SELECT anx.cod_CEST AS chave_combo, concat(anx.cod_CEST, ' - ', anx.des_CEST) AS "
               "desc_combo FROM tab_CEST anx WHERE upper(concat(anx.cod_CEST, ' - ', "
               "anx.des_CEST)) like ") +
           TConexaoServidor::Texto(padrao) + QStringLiteral(" ORDER BY anx.cod_CEST ");
}
