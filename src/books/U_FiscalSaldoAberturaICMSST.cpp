/*
 * Passes the parent on to the base constructor, which copies the key but not the state.
 */
#include "U_FiscalSaldoAberturaICMSST.h"

TFiscalSaldoAberturaICMSST::TFiscalSaldoAberturaICMSST(TConexaoServidor* ConexaoServidor,
                                                       TClasseNegocio* ObjetoPai, QObject* parent)
    : TFiscalSaldoAberturaFilho(ConexaoServidor, ObjetoPai, parent) {}
