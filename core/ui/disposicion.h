#pragma once
// Helpers for windows laid out in rows, so that they hold at any desktop font.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vrd {

// A caption for a control, put in the grid at (fila, columna) with the control
// as its buddy: laid out on the control's row, never off it.
QLabel *RotuloEnRejilla(QGridLayout *rejilla, const QString &texto, QWidget *control, int fila, int columna);

// Tab goes along the rows of a grid of fields as the clerk reads them: row
// by row, each row from the left, a cell's own layout (a date and its
// calendar) in its order, so that a row's date, its calendar and its hour
// come before the next row. Every control of the grid that Tab stops at is
// placed, a hidden one too (it takes its place when shown).
void TabPorFilas(QGridLayout *rejilla);

// Tab goes through the parts of a window in the order given: every control
// Tab stops at inside the first part (in its own order), then the second's,
// and so on; a part that is a control itself (a tab bar, a command) is one
// stop. Parts built in another order, or moved into a scrolling body, keep
// the clerk's reading order: a window's fields first, its commands after.
void TabPorPartes(QWidget *ventana, const QList<QWidget *> &partes);

// Holds a control laid out in rows to its design size (in twips; 0 leaves
// that side to the layout) as the least it gets, or to what it needs to show
// whole (TamanoNecesario) at a font where that is more.
void TamanoDeDiseno(QWidget *control, int anchoTwips, int altoTwips = 0);
// The property in which a control keeps that design size (twips), measured
// again at another font (VolverAlDiseno).
inline constexpr const char *kTamanoDeDiseno = "vrdTamanoDeDiseno";

// Holds a box to its design width (twips) at the least, or to the width its
// longest value (muestra) needs at a font where that is more: a date reads
// whole at any desktop font.
void AnchoParaTexto(QLineEdit *caja, const QString &muestra, int anchoTwips);
// The properties in which a box keeps its sample text and design width.
inline constexpr const char *kMuestraDeAncho = "vrdMuestraDeAncho";
inline constexpr const char *kTwipsDeMuestra = "vrdTwipsDeMuestra";
// The least width the sample gave the box: one the window set after it wins.
inline constexpr const char *kAnchoDeMuestra = "vrdAnchoDeMuestra";

// A control at least as wide as the sample text at its font, margen pixels
// over (a date, a phone number, a state's name), and never narrower than its
// design width (twips; 0: none); measured again at another font
// (VolverAlDiseno), as a window opened at that font measures it.
void AnchoSegunMuestra(QWidget *control, const QString &muestra, int margen, int anchoTwips = 0);
// The properties in which the control keeps its sample, its margin, its
// design width and the least width they gave it.
inline constexpr const char *kMuestraMasMargen = "vrdMuestraMasMargen";
inline constexpr const char *kMargenDeMuestra = "vrdMargenDeMuestra";
inline constexpr const char *kTwipsMuestraMasMargen = "vrdTwipsMuestraMasMargen";
inline constexpr const char *kAnchoMuestraMasMargen = "vrdAnchoMuestraMasMargen";

// Holds a label (a status line) to that many lines of its font as its
// height, so that the texts it shows never move what stands under it;
// measured again whenever its font changes (another desktop font).
void AltoDeLineas(QLabel *etiqueta, int lineas);

// Gives the control a font drawn from the desktop's: puntos points when the
// desktop font has the 8 points the windows were drawn at (0: the desktop's
// size; a text larger than the rest grows in the same proportion at any
// size), bold or not, in the first of familias the system has (none: the
// desktop's family). Only what differs is set, the rest comes from the
// desktop; when the desktop's font changes with the window open it is drawn
// again from the new one, as a window opened then draws it. From then on a
// control under a style sheet with no font of its own, which Qt leaves at
// the font it had, follows the desktop's too.
void LetraDerivada(QWidget *control, qreal puntos = 0, bool negrita = false, const QStringList &familias = {});

// The line that names what a window works on (a caption such as "Nombre de
// Usuario:" and the name beside it), both in a font of 12 points in
// proportion to the desktop's: its layout.
QHBoxLayout *LineaDeNombre(QLabel *rotulo, QLabel *nombre);

// The command buttons that a window's grid layout holds in a row of their
// own go into a column beside junto (controls that span the layout's
// columns, the last of them then left to the buttons, from the first one's
// row to the last one's): the window gives the height of that row to its
// list. Answers what lays them out again as they were.
std::function<void()> BotonesAlLado(QGridLayout *capa, QBoxLayout *botones, const QList<QWidget *> &junto);

// BotonesAlLado as the window's arrangement down (OtraFormaSiNoCabe), with
// what else that way changes (ademas) and its undoing (deshacerAdemas).
void BotonesAlLadoSiNoCabe(QWidget *ventana, QGridLayout *capa, QBoxLayout *botones,
                           const QList<QWidget *> &junto, std::function<void()> ademas = {},
                           std::function<void()> deshacerAdemas = {});

// A window laid out as a body (CuerpoDesplazable) beside the column of its
// commands (capa, across), the body holding tabs, shows every tab of its
// bars whole in the room it opens in: where they would not fit beside the
// column even with the window as wide as that room, the commands go in a row
// under the body, which takes the whole width; where they still would not,
// the room on each side of a tab's caption narrows as far as they need (a
// caption is never cut). These are the window's arrangements (OtraFormaSi),
// chosen again at another font. The commands keep their texts, letters and
// Tab order.
void PestanasEnterasEnElSitio(QWidget *ventana, QBoxLayout *capa, QBoxLayout *columna);

} // namespace vrd
