#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// A window shown inside the main window's MDI area: its frame goes when the window closes
// (its own "Fechar" included), so no empty frame is left behind, and a window larger than the
// area scrolls inside its frame instead of being cut.
namespace JanelaMdi {

// Adds Janela to Area in a frame of its own and returns the frame (not shown yet). Janela is
// deleted when it closes, and its frame closes with it; a window that refuses to close keeps
// both.
QMdiSubWindow* Adicionar(QMdiArea* Area, QWidget* Janela);

}  // namespace JanelaMdi
