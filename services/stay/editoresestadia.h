#pragma once
// What the detail editors of both kinds of stay take from their window: the
// stay's key, dates and mode, asked when needed (the window may be gone
// meanwhile), and the start of the performed-practice editor.

#include <QtGlobal>

class QString;

namespace vrd {

class EditorPracticasRealizadas;
struct ConfigSolicitadas;
struct FilaRealizada;
class VentanaEstadia;
struct RegistroDetalle;

// The editor's record: the stay internacion shown in ventana, whose grid
// builder grilla runs after each save.
void EnlazarEstadia(RegistroDetalle &registro, VentanaEstadia *ventana, qint64 internacion,
                    bool (VentanaEstadia::*grilla)());

// The performed-practice editor, its mode set and its lists loaded, handed
// the action and the row (Recibir) with quantity 1 at first; a new row starts
// on the first modality.
void RecibirRealizada(EditorPracticasRealizadas &editor, const QString &accion, const FilaRealizada &fila);
// A copy of a stored row (fila: its practice, type, diagnosis, professional
// and, where the kind keeps them, modality and order number; its moment and
// quantity are left for the user) as the start of the new row the editor was
// handed.
void CopiarRealizada(EditorPracticasRealizadas &editor, const FilaRealizada &fila);

// The date and hour boxes of a stay's performed-practice editor, under the
// names the stay windows give them; the day may be picked as well as typed.
void FechaDeEstadia(EditorPracticasRealizadas &editor);

// What the requested-practice editors of both kinds of stay have alike: the
// practice's field names in "Debe completar", the unknown-practice message,
// and the date box named as the stay windows name it, with its picker.
void SolicitadaDeEstadia(ConfigSolicitadas &c);

} // namespace vrd
