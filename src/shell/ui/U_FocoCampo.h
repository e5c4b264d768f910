#pragma once

#include <QString>

class QWidget;

// Puts the keyboard in a control, showing first the pages (tabs, stacked pages, scrolled areas)
// that hold it.
namespace FocoCampo {

// Shows the pages holding `controle` and gives it the focus.
void Focar(QWidget* controle);

// The control under `raiz` bound to the column `campo` (its published DataField, compared
// without regard to case), or nullptr.
QWidget* ControleDoCampo(QWidget* raiz, const QString& campo);

// Shows the exception being handled (call inside a catch block) as the standard windows do;
// a refusal that names its column then puts the keyboard in that column's control under
// `janela`.
void MostrarExcecaoAtual(QWidget* janela);

}  // namespace FocoCampo
