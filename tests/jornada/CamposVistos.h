#pragma once

// What a user sees of a window's fields and buttons: those cut off by the scroll areas, the
// main window or the screen around them, and texts cut by the width of their own box, page by
// page of the window's tab sets.

#include <QRect>
#include <QStringList>

class QTabWidget;
class QWidget;
class TComboValores;

namespace CamposVistos {

// A field or a button the user works with (the parts of a combo, a spin box, a tab bar, a
// scroll bar or a grid's cell editor are their owner's).
bool Campo(const QWidget* w);

// The widget is seen whole: no ancestor up to its own window (a scroll area's viewport, the
// main window), nor the screen, nor `Area` (global coordinates; a null rectangle: no limit) cuts
// any part of it.
bool Inteiro(const QWidget* w, const QRect& Area = QRect());

// The visible fields and buttons of the window that are cut off, named, added to Lista.
void Cortados(const QWidget* Janela, QStringList& Lista, const QRect& Area = QRect());

// What is cut off on any page of the window's tab sets (and of the tab sets inside, two deep).
QStringList CortadosEmTodasAsAbas(QWidget* Janela, const QRect& Area = QRect());

// The visible line edits, combos and captions whose text does not fit their width with their
// font (a value cut at its end or scrolled out at its start, a caption cut), each named with its
// text, added to Lista. Texts a person reads only: a line edit's placeholder is not one, nor the
// name EscolherNomeLongo chooses (longer than any box of a form shows, it tests the layout).
void TextosCortados(const QWidget* Janela, QStringList& Lista);

// The same on every page of the window's tab sets (and of the tab sets inside, two deep).
QStringList TextosCortadosEmTodasAsAbas(QWidget* Janela);

// A combo's chosen item is a long establishment name.
void EscolherNomeLongo(TComboValores* Combo);

}  // namespace CamposVistos
