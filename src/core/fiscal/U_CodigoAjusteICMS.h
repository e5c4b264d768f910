#pragma once

#include <QString>

// The official form of an ICMS adjustment code: the state's two letters, the third and fourth
// characters digits, eight characters for a ledger code and ten for a document code, upper
// case, no blanks. The ledgers read the code by position, so a code in any other form would
// count in none of them.
namespace CodigoAjusteICMS {

// Empty when `Codigo` has the official form (of `Tamanho` characters, or of either length when
// `Tamanho` is 0); else why not, for a message.
QString Problema(const QString& Codigo, int Tamanho = 0);

// Raises EVorstalAlert naming the field `NomeCampo` and the value when the code is not in the
// official form; with `Coluna`, the alert names that column too (EAlertaCampo), so that the
// window puts the keyboard in its field.
void Validar(const QString& Codigo, const QString& NomeCampo, int Tamanho = 0,
             const QString& Coluna = QString());

}  // namespace CodigoAjusteICMS
