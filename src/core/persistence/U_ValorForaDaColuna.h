#pragma once

#include <QString>

// The refusal of a value its column cannot hold: a text longer than the column, a number with
// more whole digits than the column keeps (or no finite number at all). Whoever writes a row,
// a window's business class or an import, refuses it with the same words, naming the field and
// the value: nothing is stored different from what was given, and nothing is left out unseen.
namespace ValorForaDaColuna {

// "O valor 'ABCD' do campo COD_FCST_ICMS tem 4 caracteres; o campo aceita até 3."
QString MensagemTexto(const QString& Campo, const QString& Valor, int Tamanho);
// "O valor 1E20 do campo VLR_ITEM não cabe no campo, que aceita até 13 dígitos antes da vírgula."
QString MensagemNumero(const QString& Campo, const QString& Valor, int DigitosInteiros);
// The characters of a text as a sized column counts them: blanks past its size are dropped by
// the server as the standard says, so trailing blanks count for nothing.
qsizetype TamanhoTexto(const QString& Texto);
// Whether the number fits a column of Precisao digits, Escala of them decimals, once rounded
// to them; a number that is not finite fits none.
bool NumeroCabe(double Valor, int Precisao, int Escala);

}  // namespace ValorForaDaColuna
