#pragma once
// Tabs reached from the keyboard, as the desktop's convention has it: Ctrl+Tab
// and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PageUp to the
// previous one (past the last, the first again), wherever the focus is inside
// the window, a grid on a page included. A disabled or hidden tab is passed
// over. The focus on the page that goes moves to the new page's first
// control Tab reaches (a grid without rows passed over for its page's
// commands), elsewhere it stays. The tab bar's arrows (and the wheel over
// it) go to the next usable tab and stop at the ends: never to a hidden tab.
// A tab widget given its keys once more keeps the first ones.

class QTabWidget;
class QWidget;

namespace vrd {

void PestanasConTeclado(QTabWidget *pestanas, QWidget *ventana);

// Every tab widget of a window so (a window that holds several: each of them
// while the focus is inside it). Every child window gets it once loaded; a tab
// widget of a single tab is left out.
void PestanasDeLaVentanaConTeclado(QWidget *ventana);

} // namespace vrd
