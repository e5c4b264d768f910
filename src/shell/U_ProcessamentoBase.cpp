/*
 * Runs the pre-validation before the validation; an exception from the first skips the second.
 */
#include "U_ProcessamentoBase.h"

TProcessamentoBase::TProcessamentoBase(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasica(parent), FConexaoServidor(ConexaoServidor) {}

TProcessamentoBase::~TProcessamentoBase() = default;

void TProcessamentoBase::Processar() {
    EfetuarPreValidacao();
    EfetuarValidacao();
}
