/*
 * Binds the shared revenue-type implementation to the CSLL table and columns, and forwards both
 * lookups to it with that descriptor.
 */
#include "U_TipoReceitaCSLL.h"

const TFamiliaTipoReceita& FamiliaTipoReceitaCSLL() {
    // Built on the first call and kept until the program ends, as objects hold a reference to it.
    static const TFamiliaTipoReceita familia = {
        QStringLiteral("CSLL"), QStringLiteral("tab_tipo_receita_CSLL"),
        QStringLiteral("cod_tipo_receita_CSLL"), QStringLiteral("des_tipo_receita_CSLL")};
    return familia;
}

TTipoReceitaCSLL::TTipoReceitaCSLL(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TTipoReceita(ConexaoServidor, FamiliaTipoReceitaCSLL(), parent) {}

QString TTipoReceitaCSLL::SQLComboTipoReceita_CSLL(const QString& Valor) {
    return SQLCombo(FamiliaTipoReceitaCSLL(), Valor);
}

QString TTipoReceitaCSLL::SQLComboTipoReceita_CSLLchave(const QString& Valor) {
    return SQLComboChave(FamiliaTipoReceitaCSLL(), Valor);
}
