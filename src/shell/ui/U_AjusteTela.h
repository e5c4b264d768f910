#pragma once

class QWidget;

// Windows of their own (dialogs) on small screens.
namespace AjusteTela {

// When Janela (a top-level window) would be larger than its screen's available area, its
// Conteudo (a widget of its layout) moves into a scroll area in the same place and the window
// is sized to the area; otherwise nothing changes. Done once per window.
void CaberNaTela(QWidget* Janela, QWidget* Conteudo);

}  // namespace AjusteTela
