#pragma once

#include <QString>

class TConexaoServidor;
class TControleEscrita;

// What the period classes of both books share: the month grid of a fiscal year, the order
// rules checked before a computation starts and the receipt of the file sent.
namespace EscritaMensal {

// The movement that makes a month without a period row "Com Movimentos": the ECF items of the
// fiscal book, or the Z reductions of the contributions book (documents and other documents
// count for both).
enum TFonteMovimentoECF { fmeMovimentoECF, fmeReducaoZ };

// "Janeiro" to "Dezembro" by month number (1 to 12); empty for any other number.
QString MesExtenso(int Mes);

// The grid: one row per month from the month of dta_ini_exercicio to that of
// dta_fim_exercicio of the object's tenant, taxpayer, establishment and book, with the month's
// valid period row or, without one, the month's first and last day and the status "A" (movement
// in the month) or "S".
QString SQLGradeMeses(const TControleEscrita& Escrita, TConexaoServidor& Conexao,
                      TFonteMovimentoECF Fonte);

// Applies the order rules of the change to NovoStatus ("X" compute, "R" reopen) without writing
// anything: raises the guard's refusal. The object's operation and requested status stay as they
// were.
void ValidarMudanca(TControleEscrita& Escrita, const QString& NovoStatus);

// A receipt is stored only for the kinds "0" (original) and "1" (rectifying) and exactly 41
// characters.
bool ProtocoloValido(const QString& TipoEscrituracao, const QString& Recibo);

// Stores the kind and receipt in the object's valid period row (copied from the grid), its
// status unchanged, in a transaction of its own. On failure the object keeps its old values.
void GravarProtocoloEnvio(TControleEscrita& Escrita, const QString& TipoEscrituracao,
                          const QString& Recibo);

}  // namespace EscritaMensal
