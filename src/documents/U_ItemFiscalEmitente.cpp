/*
 * Forwards the construction arguments to TItemFiscalBase; the members start from the defaults in
 * the header.
 */
#include "U_ItemFiscalEmitente.h"

TItemFiscalEmitente::TItemFiscalEmitente(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TItemFiscalBase(ConexaoServidor, ObjetoPai, parent) {}

TItemFiscalEmitente::~TItemFiscalEmitente() = default;
