#pragma once

// One detail tab of a stay window: its grid with the New, Edit, Delete (and
// Copy, where the tab has one) buttons beside it, and the grid's detail
// handling on the window's connection and record key.

#include "services/shared/grilladetalle.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace vrd {

class Grilla;

// The names of a tab's controls; copiar is null on a tab without Copy.
struct DefPestanaDetalle {
    const char *titulo, *grilla, *nuevo, *editar, *eliminar, *copiar;
};

struct PestanaDetalle {
    QWidget *pagina = nullptr;
    Grilla *grilla = nullptr;
    QPushButton *botones[4] = {}; // New, Edit, Delete, Copy (null without one)
    GrillaDetalle *detalle = nullptr;
};

// The window's own deletions apply its rules, so Delete is left without the
// detail's handler; the window connects its own New, Edit and Delete. The
// grid's selection is kept to the single current row.
PestanaDetalle ArmarPestanaDetalle(QWidget *ventana, const DefPestanaDetalle &def, const ConfigGrillaDetalle &config,
                                   std::function<QString()> cadenaConexion, std::function<qint64()> claveRegistro);

} // namespace vrd
