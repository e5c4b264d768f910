/*
 * Adapts the shared revenue-type code to the SIMPLES table; the descriptor defined here feeds the
 * constructor and the two static lookups alike.
 */
#include "U_TipoReceitaSimples.h"

const TFamiliaTipoReceita& FamiliaTipoReceitaSIMPLES() {
    // Initialised once, on first use, and not destroyed before program exit, so the reference the
    // base class keeps remains valid.
    static const TFamiliaTipoReceita familia = {
        QStringLiteral("SIMPLES"), QStringLiteral("tab_tipo_receita_SIMPLES"),
        QStringLiteral("cod_tipo_receita_SIMPLES"), QStringLiteral("des_tipo_receita_SIMPLES")};
    return familia;
}

TTipoReceitaSIMPLES::TTipoReceitaSIMPLES(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TTipoReceita(ConexaoServidor, FamiliaTipoReceitaSIMPLES(), parent) {}

QString TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLES(const QString& Valor) {
    return SQLCombo(FamiliaTipoReceitaSIMPLES(), Valor);
}

QString TTipoReceitaSIMPLES::SQLComboTipoReceita_SIMPLESchave(const QString& Valor) {
    return SQLComboChave(FamiliaTipoReceitaSIMPLES(), Valor);
}
