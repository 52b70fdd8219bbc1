#pragma once
// What a stay window hands to the editors of its detail tabs. The editors are
// opened by name through the window registry; each reads its hand-over in its
// load step, so it knows its mode and the row it works on before it fills
// itself, and calls the window's AlCerrarEditor when it closes, by whatever
// path. The window runs every lookup a hand-over needs before it opens
// anything: a failed lookup opens no editor and leaves the window enabled.
//
// Each kind of stay names its editors (Editor) and its window (Ventana), and
// gives the hand-over a property name of its own.

#include "core/ui/ventanamdi.h"
#include "services/stay/abrireditor.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace vrd {

// What every hand-over carries, whatever the kind of stay.
struct DatosTraspaso {
    QString modo;                       // the editor's strAccion: "Nuevo" or "Editar"
    bool copia = false;                 // the performed-practice copy: a new entry filled from a row
    qint64 internacion = 0;             // C_INTERNACION of the stay
    // The stored key of the row edited or copied, as the grid keeps it (each
    // kind lists its keys beside its alias).
    QVariantList clave;
    // The editor's public members by their names.
    QVariantMap miembros;
    // What the editor's controls start with, by control name (texts; check
    // boxes and enabled states as booleans, list positions as numbers).
    QVariantMap controles;
    // The performed-practice New on a stay without diagnoses: the editor
    // opens with its Aceptar disabled after "Debe ingresar al menos un
    // diagnostico!".
    bool aceptarDeshabilitado = false;
};

template <class Editor, class Ventana>
struct TraspasoEstadia : DatosTraspaso {
    Editor editor{};
    // The window that opened the editor.
    QPointer<Ventana> ventana;
};

// A kind's hand-over for one of its editors, opened from ventana.
template <class Traspaso, class Editor, class Ventana>
Traspaso TraspasoPara(const DatosTraspaso &datos, Editor editor, Ventana *ventana)
{
    Traspaso t;
    static_cast<DatosTraspaso &>(t) = datos;
    t.editor = editor;
    t.ventana = ventana;
    return t;
}

// The hand-over an editor was given under propiedad (an empty one when none).
template <class Traspaso>
Traspaso TraspasoGuardado(const VentanaMdi *editor, const char *propiedad)
{
    if (!editor)
        return {};
    return editor->property(propiedad).template value<Traspaso>();
}

// Keeps the hand-over as the last one built, gives it to the editor registered
// as nombre and shows it with the window disabled behind it. False when no
// editor of that name is registered or it did not open.
template <class Traspaso>
bool AbrirTraspaso(const Traspaso &traspaso, const QString &nombre, const char *propiedad, Traspaso *ultimo)
{
    *ultimo = traspaso;
    return AbrirEditorRegistrado(nombre, propiedad, QVariant::fromValue(traspaso), traspaso.ventana.data());
}

} // namespace vrd
