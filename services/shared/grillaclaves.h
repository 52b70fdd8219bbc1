#pragma once
// Grids whose rows are found again by keys kept beside the grid, not in its
// cells: the statement's leading fields are the row's key, the fields after
// them are the shown columns (field camposClave + j goes to column j). Entry
// i of the key list belongs to grid row i + 1. Keys keep the stored values as
// read, so a delete or a hand-off binds exactly what the row was read from,
// whatever the cells show.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vrd {

class Grilla;
class LectorFilas;
class Recordset;

// How a shown field becomes cell text.
struct FormatoGrilla {
    // The field shown as "Si" (value 1) or "No" (anything else, NULL too);
    // letter case ignored.
    QString campoActivo = QStringLiteral("n_activo");
    // Fields shown "dd/mm/yyyy HH:mm" (lower-case names).
    QStringList camposFechaHora;
    // What a NULL shows (outside the active flag).
    QString textoNulo;
};

// Fills the grid from the recordset in one pass: the header row stays, one
// row per record below it, every cell aligned left and vertically centred,
// and no data row chosen afterwards (current and selected row 0). The keys
// list is written again to one entry per row. An empty recordset leaves grid
// and keys as they were. Answers the number of data rows written.
int LlenarGrillaConClaves(Grilla *grilla, const Recordset &rs, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves);
// The same from rows read one by one as the server sends them, each written
// to the grid as it arrives. A failure on the way throws with the grid back to
// its header row alone and the keys as they were.
int LlenarGrillaConClaves(Grilla *grilla, LectorFilas &lector, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves);

} // namespace vrd
