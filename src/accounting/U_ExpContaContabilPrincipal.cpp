/*
 * Runs the single writer on the same connection between the progress marks 10 and 100, then takes
 * over its line count.
 */
#include "U_ExpContaContabilPrincipal.h"

#include "U_ExpContaContabilUnico.h"

TExpContaContabilPrincipal::TExpContaContabilPrincipal(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent)
    : TExpContaContabil(ConexaoServidor, parent) {}

void TExpContaContabilPrincipal::Processar() {
    TExpContaContabil::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Conta Contábil"));
    AtualizarPercentualProcessamento(10);
    TExpContaContabilUnico unico(FConexaoServidor);
    // Has to precede the run, since a new writer has no line writer or parameters.
    Copiar(unico);
    unico.Processar();
    NumLinhasProcessadas = unico.NumLinhasProcessadas;
    AtualizarPercentualProcessamento(100);
}
