#pragma once
// Shared routines with which windows set themselves up and guard what is typed.
// None keeps state between calls; each works on the control it is given.
// The key filter is in filtrotecla.h, Esperar in reloj.h, the combo fillers from
// a query result in cargacombo.h.

#include "core/ui/filtrotecla.h"
#include "core/ui/reloj.h"

#include <QAbstractItemView>
#include <QString>

class QComboBox;
class QWidget;

namespace vrd {

class Combo;
class Grilla;

// Takes away the window's close box and Close command (the program can still
// close it) and brings it back from minimised or maximised.
void QuitarBotonCerrar(QWidget *ventana);

// Where End goes in a list or grid with no current entry yet (right after it
// was filled): its last row, in columna, as from any other entry; Qt's views
// take any key to their first one. An invalid index when an entry is current
// or there is none.
QModelIndex UltimaSinActual(const QAbstractItemView *vista, int columna = 0);

// Opens the combo's list.
void DesplegarCombo(QComboBox *combo);

// Clears the grid and lays out its header: one column per caption of the
// comma-separated captions (kept as written, blanks included), each as wide as
// the width at the same place of the comma-separated widths (twips), or as
// wide as its caption needs when that is wider; one row, the header, current
// row 0. Fewer widths than captions raise ErrorVrd 9, a
// width that is not a number ErrorVrd 13 (after the columns before it are set).
void ArmarEncabezadoGrilla(const QString &titulos, const QString &anchos, Grilla *grilla);

// The delete question: "Está por eliminar " que ": " detalle ". ¿Desea
// continuar?", title "Atención", exclamation icon, Yes (the default) and No.
// Answers vbYes (6) or vbNo (7).
int ConfirmarEliminacion(const QString &que, const QString &detalle);

// Selects the whole text of a text field, a masked box or an editable combo,
// so that typing replaces it.
void SeleccionarTexto(QWidget *control);

// Adds "Enero" to "Diciembre" and chooses the current month (its Click runs).
void CargarComboMeses(Combo *combo);

// Adds " 1900" to " 2079" (the year after one blank) and chooses the current
// year (its Click runs); a year outside that span chooses nothing.
void CargarComboAnios(Combo *combo);

} // namespace vrd
