/*
 * Connects the IPI revenue types to the shared implementation by handing it one descriptor, both
 * for objects and for the static lookups.
 */
#include "U_TipoReceitaIPI.h"

const TFamiliaTipoReceita& FamiliaTipoReceitaIPI() {
    // Static storage keeps the descriptor alive for objects that refer to it after this call
    // returns.
    static const TFamiliaTipoReceita familia = {
        QStringLiteral("IPI"), QStringLiteral("tab_tipo_receita_ipi"),
        QStringLiteral("cod_tipo_receita_ipi"), QStringLiteral("des_tipo_receita_ipi")};
    return familia;
}

TTipoReceitaIPI::TTipoReceitaIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TTipoReceita(ConexaoServidor, FamiliaTipoReceitaIPI(), parent) {}

QString TTipoReceitaIPI::SQLComboTipoReceita_IPI(const QString& Valor) {
    return SQLCombo(FamiliaTipoReceitaIPI(), Valor);
}

QString TTipoReceitaIPI::SQLComboTipoReceita_IPIchave(const QString& Valor) {
    return SQLComboChave(FamiliaTipoReceitaIPI(), Valor);
}
