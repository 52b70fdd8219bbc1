#pragma once
// Grid columns wide enough for what they show: the designed widths cut dates,
// benefit numbers, CUITs and hours at a desktop's font size.

namespace vrd {

class Grilla;
class GrillaCheck;
} // namespace vrd

class QListView;
class QTableView;

namespace vrd {

// Widens each visible column to hold its header and the widest text of the
// first filasMedidas rows, never below its present width (a hidden column
// stays hidden), a column at most half the screen wide unless the view has
// room over its columns: a column the cap cut takes that room, up to what
// its texts need, whenever the view's width changes. A text still cut shows
// whole in a tool tip over its cell.
void AnchosSegunTextos(Grilla *grilla, int filasMedidas = 500);

// Rows desde..hasta (inclusive) were added to a grid whose widths follow its
// texts (AnchosSegunTextos was called for it): each visible column grows to
// the widest of their texts too, up to the same cap. Of many rows only a
// bounded sample is measured, the first of them and the last screenful (where
// End leaves the view), so that a whole list read at once costs its reading
// and no more; a text outside it that is cut shows whole in its tool tip.
// Any other grid keeps its widths.
void AnchosConFilasNuevas(Grilla *grilla, int desde, int hasta);

// Widens each visible column to what the header needs to show its caption
// whole, never below its present width: the designed widths cut captions at
// a larger desktop font.
void AnchosSegunTitulos(Grilla *grilla);

// The grid's font changed: its columns widen to their captions again, and a
// grid that follows its texts to those of its first rows too.
void AnchosConOtraLetra(Grilla *grilla);

// Entries desde..hasta (inclusive) were added to a list box: it widens to
// the widest of their texts over the same bounded sample as a grid's
// columns (the first of them and the last screenful), up to the room its
// window has, never narrower than before.
void AnchoSegunEntradas(QListView *lista, int desde, int hasta);

// A grid drawn altoTwips high (its header and a horizontal scroll bar
// within) keeps in sight at any desktop font at least the whole rows that
// height held at the design's 8 points: the window around it grows to them
// (setFilasEnVista of either grid, whose least height is AltoConFilas).
void FilasDeDiseno(Grilla *grilla, int altoTwips);
void FilasDeDiseno(GrillaCheck *grilla, int altoTwips);

// The least height of a grid that keeps its header and filas whole rows in
// sight at its present font, a horizontal scroll bar under them or not.
int AltoConFilas(const QTableView *grilla, int filas);

// The same for a list box drawn altoTwips high: its least height keeps in
// sight the whole entries that height held at 8 points, at the present font;
// measured again at another font (VolverAlDiseno).
void FilasDeDiseno(QListView *lista, int altoTwips);
// The properties in which a list box keeps that design height (twips) and the
// least height it gave the list.
inline constexpr const char *kFilasDeDiseno = "vrdFilasDeDiseno";
inline constexpr const char *kAltoDeFilas = "vrdAltoDeFilas";

} // namespace vrd
