/*
 * Hands the connection, the business parent and the QObject parent on to TClasseNegocioFilho; no
 * logic here.
 */
#include "U_ItemFiscalBase.h"

TItemFiscalBase::TItemFiscalBase(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {}

TItemFiscalBase::~TItemFiscalBase() = default;
