/*
 * Supplies the INSS table, columns and message name to the shared revenue-type code, which does
 * the loading, validation and lookups.
 */
#include "U_TipoReceitaINSS.h"

const TFamiliaTipoReceita& FamiliaTipoReceitaINSS() {
    // Must stay static: the base class stores a reference to this descriptor, not a copy.
    static const TFamiliaTipoReceita familia = {
        QStringLiteral("INSS"), QStringLiteral("tab_tipo_receita_INSS"),
        QStringLiteral("cod_tipo_receita_INSS"), QStringLiteral("des_tipo_receita_INSS")};
    return familia;
}

TTipoReceitaINSS::TTipoReceitaINSS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TTipoReceita(ConexaoServidor, FamiliaTipoReceitaINSS(), parent) {}

QString TTipoReceitaINSS::SQLComboTipoReceita_INSS(const QString& Valor) {
    return SQLCombo(FamiliaTipoReceitaINSS(), Valor);
}

QString TTipoReceitaINSS::SQLComboTipoReceita_INSSchave(const QString& Valor) {
    return SQLComboChave(FamiliaTipoReceitaINSS(), Valor);
}
