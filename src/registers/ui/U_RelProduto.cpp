/*
 * Forwards connection and parent to the base; no state is added.
 */
#include "U_RelProduto.h"

namespace U_RelProduto {

TProduto::TProduto(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TRelDadosContribuinte(ConexaoServidor, parent) {}

}  // namespace U_RelProduto
