/*
 * Passes the parent on to the base constructor, which fills the row's key from it.
 */
#include "U_FiscalSaldoAberturaICMS.h"

TFiscalSaldoAberturaICMS::TFiscalSaldoAberturaICMS(TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai, QObject* parent)
    : TFiscalSaldoAberturaFilho(ConexaoServidor, ObjetoPai, parent) {}
