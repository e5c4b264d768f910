#pragma once

#include <QString>

class QSpinBox;
class TComboValores;
class TConexaoServidor;

// The filters both bookkeeping panels share: the establishment chooser ("Nenhum" first) and the
// year, preset from the user's settings.
namespace FiltrosEscrita {

// Text of the chooser's first entry, value "0": no establishment chosen.
const QString& Nenhum();

// Fills the chooser with "Nenhum" and the logged taxpayer's establishments, none chosen, then
// chooses the settings' default establishment when it is listed (without signals). Answers
// whether it chose one.
bool PreencherEstabelecimentos(TConexaoServidor* Conexao, TComboValores& Combo);

// Sets the settings' search year into the spin box (without signals). Answers whether there was
// one.
bool AplicarAnoPadrao(QSpinBox& Exercicio);

// Whether an establishment other than "Nenhum" is chosen.
bool EstabelecimentoEscolhido(const TComboValores& Combo);

}  // namespace FiltrosEscrita
