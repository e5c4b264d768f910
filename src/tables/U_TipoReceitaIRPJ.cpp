/*
 * Sets up the shared revenue-type code for IRPJ: the constructor and both lookups pass on the same
 * descriptor of table and columns.
 */
#include "U_TipoReceitaIRPJ.h"

const TFamiliaTipoReceita& FamiliaTipoReceitaIRPJ() {
    // One instance serves all callers, and its lifetime covers the reference kept in each object.
    static const TFamiliaTipoReceita familia = {
        QStringLiteral("IRPJ"), QStringLiteral("tab_tipo_receita_irpj"),
        QStringLiteral("cod_tipo_receita_irpj"), QStringLiteral("des_tipo_receita_irpj")};
    return familia;
}

TTipoReceitaIRPJ::TTipoReceitaIRPJ(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TTipoReceita(ConexaoServidor, FamiliaTipoReceitaIRPJ(), parent) {}

QString TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJ(const QString& Valor) {
    return SQLCombo(FamiliaTipoReceitaIRPJ(), Valor);
}

QString TTipoReceitaIRPJ::SQLComboTipoReceita_IRPJchave(const QString& Valor) {
    return SQLComboChave(FamiliaTipoReceitaIRPJ(), Valor);
}
