#pragma once
// What the detail editors of both kinds of stay take from their window: the
// stay's key, dates and mode, asked when needed (the window may be gone
// meanwhile), and the performed-practice editor's reading of its hand-over.

#include "services/stay/traspasoestadia.h"

namespace vrd {

class EditorPracticasRealizadas;
class EditorPracticasSolicitadas;
struct ConfigSolicitadas;
struct FilaSolicitada;
class VentanaEstadia;
struct RegistroDetalle;

// The editor's record: the stay internacion shown in ventana, whose grid
// builder grilla runs after each save.
void EnlazarEstadia(RegistroDetalle &registro, VentanaEstadia *ventana, qint64 internacion,
                    bool (VentanaEstadia::*grilla)());

// The performed-practice editor, its mode set and its lists loaded, handed
// t's action and row (Recibir): "Editar" shows the row by its stored key; a
// copy brings the row's practice, diagnosis, professional and, where the kind
// copies them, modality and order number; a New starts on the first
// modality, and on a stay without diagnoses keeps Aceptar disabled.
void RecibirRealizada(EditorPracticasRealizadas &editor, const DatosTraspaso &t);

// The date and hour boxes of a stay's performed-practice editor, under the
// names the stay windows give them; the day may be picked as well as typed.
void FechaDeEstadia(EditorPracticasRealizadas &editor);

// What the requested-practice editors of both kinds of stay have alike: the
// practice's field names in "Debe completar", the unknown-practice message,
// and the date box named as the stay windows name it, with its picker.
void SolicitadaDeEstadia(ConfigSolicitadas &c);

// The requested-practice editor linked to its stay (see EnlazarEstadia) and
// handed t's action and, for "Editar", fila (the row read from t's stored key).
void AbrirSolicitadaEnEstadia(EditorPracticasSolicitadas &editor, VentanaEstadia *ventana, const DatosTraspaso &t,
                              const FilaSolicitada &fila);

// The requested-practice editor's part for a grid row: its practice (type
// and code), day, quantity, professional and referral provider.
TraspasoSolicitada SolicitadaDeFila(qint32 tipo, const QString &codigo, const QDate &dia, const QString &cantidad,
                                    qint32 profesional, const QString &derivacion);

} // namespace vrd
