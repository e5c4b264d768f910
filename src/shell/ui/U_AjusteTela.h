#pragma once

#include <QList>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QScrollArea;
class QWidget;

// Windows of their own (dialogs) on small screens.
namespace AjusteTela {

// When Janela (a top-level window) would be larger than its screen's available area, its
// Conteudo (a widget of its layout) moves into a scroll area in the same place and the window
// is sized to the area; otherwise nothing changes. Done once per window.
void CaberNaTela(QWidget* Janela, QWidget* Conteudo);

// A scroll area around Conteudo that scrolls it both ways only when the room is smaller than
// its least size: it asks for the content's size, yet takes less, so that the window around it
// (and the buttons beside it) keeps within a small screen.
QScrollArea* Rolagem(QWidget* Conteudo, QWidget* Pai);

// Spreads the rows of Formulario (the layout of its widget) over Colunas forms side by side, in
// order, the first rows in the first form; each field keeps its label (beside it, or under it
// where a long label leaves the field too little room). Formulario is deleted;
// the new forms are returned, left to right. With CaracteresCampo, each line edit and combo is
// at least that many average characters wide, so that a long label puts its field under it
// rather than squeezing the field below the value it holds.
// The combo is at least as wide as it needs to show its longest option whole (call once its
// options are in).
void LarguraOpcoes(QComboBox* Combo);

QList<QFormLayout*> FormularioEmColunas(QFormLayout* Formulario, int Colunas,
                                        int CaracteresCampo = 0);

// A scroll area around Conteudo (read-only values: a summary under a list) that keeps its whole
// width and scrolls it only up and down, so that the window may give its height to what the
// user works with (a grid's rows) and the summary takes what is left.
QScrollArea* RolagemVertical(QWidget* Conteudo, QWidget* Pai);

// Caixa (a value box) is never narrower than a value of Digitos integer digits needs, with its
// thousands separators and two decimals, in its own font: the user reads the whole value.
void LarguraValor(QLineEdit* Caixa, int Digitos = 8);

}  // namespace AjusteTela
