// The statements around the register window's list: a saved filter's existence, the list as a
// derived table, the empty list and the automatic period.
#include "U_ConexaoServidor.h"
#include "U_Pesquisa.h"

// Looks the filter up by its full four-part key, without needing a filter object. count(*) gives
// one row even when nothing matches, so the answer has to come from the number and not from a row
// being present.
bool TPesquisa::FiltroExiste(TConexaoServidor* ConexaoServidor, const QString& licenca,
                             qint64 usuario, const QString& chamador, qint64 numero) {
    return ConexaoServidor->ExecSQLExiste(
        QStringLiteral("select count(*) from tab_pesquisa where cnpj_licenca = ") +
        TConexaoServidor::Texto(licenca) + QStringLiteral(" and cod_usuario = ") +
        QString::number(usuario) + QStringLiteral(" and chv_pesquisa = ") +
        TConexaoServidor::Texto(chamador) + QStringLiteral(" and num_pesquisa = ") +
        QString::number(numero));
}

QString TPesquisa::SQLListaAuxiliar(const QString& sqlLista) {
    return QStringLiteral("select lista_aux.* from (") + sqlLista + QStringLiteral(") lista_aux ");
}

// The condition is false for each row, so the result keeps the list's columns and has no rows.
QString TPesquisa::SQLListaVazia(const QString& sqlLista) {
    return SQLListaAuxiliar(sqlLista) + QStringLiteral("where 0=1");
}

// The month needs two digits: "03" and "2024" give LIKE '%03/2024%', but "1" would match both
// 01/2024 and 11/2024. Rows with a null date drop out.
QString TPesquisa::SQLFiltroPeriodo(const QString& sql, const QString& campo, const QString& mes,
                                    const QString& ano) {
    return QStringLiteral("select BOM.* from (") + sql + QStringLiteral(") BOM ") +
           QStringLiteral(" where to_char(BOM.") + campo + QStringLiteral(",'MM/YYYY') LIKE '%") +
           mes + QLatin1Char('/') + ano + QStringLiteral("%' ");
}
