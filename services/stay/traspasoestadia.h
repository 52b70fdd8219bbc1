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
#include <optional>

namespace vrd {

// What each editor is handed, named as its public members and controls, so
// that a misspelt name fails to compile. Only the opened editor's part is
// filled; the others keep their defaults.

// The diagnosis editor.
struct TraspasoDiagnostico {
    // "Editar": the row's code, kind (1 principal, 2 secondary) and stage
    // (1 admission, 2 discharge) as the editor's members.
    QString TmpDiagnostico;
    QString intCodigo;
    int intCodTipoDiag = 0;
    int TipoDiagnosticoIE = 1;
    QString TmpTipo;
    int TipoDiagnosticoIEant = 0;
    // What its controls show.
    QString cboCodigo, CboDescripcion;
    bool opTipoPr = false, opTipoSe = false;
    // The stage chosen; unset: the editor's own start.
    std::optional<bool> OpIngreso, opEgreso;
    // The opener fixed the stage (the stay-area editor).
    bool etapaFija = false;
    // A diagnosis a practice uses keeps its code: the code, its searches and
    // Aceptar locked.
    bool edicionHabilitada = true;
};

// The hospitalisation's stay-area editor.
struct TraspasoDias {
    // "Editar": the period's admission as the editor's members, and its end
    // as read with the grid (ColumnasFinArea), which the save checks.
    QString FechaHoraIngresoAnterior;
    QString strArea;
    QString FechaIngreso;
    QString HoraIngreso;
    std::optional<QVariantList> periodoLeido;
    // What its boxes show; an unset one keeps the editor's own start.
    std::optional<QString> cboArea, TxtFecha, txtHora, TxtFecha2, txtHora2;
    bool chkSinEgreso = false;
    int cboMotEgreso = -1, cboAutopsia = -1; // list positions; -1 none
    // An earlier period than the latest is shown locked.
    bool edicionHabilitada = true;
};

// The performed-practice editor (its Edit and its copy).
struct TraspasoRealizada {
    qint32 intCodP = 0;    // ni_codpresta
    QString intCodigo;     // vch_codprestacion
    QString FechaPractica; // "yyyy-MM-dd HH:mm:00"
    // The hospitalisation's Edit only.
    QString intCodigoD;
    int iCanti = 0;
    qint32 intCodProfesional = 0;
    int iModPrest = 0;
    QString strOrden;
    // What its controls show; the professional and the modality by code (two
    // professionals may share a name, the list's order is no key).
    QString cboCodigo, CboDescripcion, cboCodigoD;
    QString txtFecha2, txtHora, TxtCantidad;
    qint32 CboProfesional = 0;
    int cboModPrestacion = 0;
    QString txtNroOrden;
};

// The requested-practice editor.
struct TraspasoSolicitada {
    qint32 intCodP = 0;
    QString intCodigo;
    QString Fecha;             // "dd/mm/yyyy"
    QString FechaPractica;     // "yyyy-MM-dd"
    QString FechaPracticaInic; // the hospitalisation's only
    QString cboCodigo, txtFecha2, TxtCantidad;
    qint32 CboProfesional = 0;
    QString cboPrestador; // the referral provider
};

// What every hand-over carries, whatever the kind of stay.
struct DatosTraspaso {
    QString modo;           // the editor's strAccion: "Nuevo" or "Editar"
    bool copia = false;     // the performed-practice copy: a new entry filled from a row
    qint64 internacion = 0; // C_INTERNACION of the stay
    // The stored key of the row edited or copied, as the grid keeps it (each
    // kind lists its keys beside its alias).
    QVariantList clave;
    TraspasoDiagnostico diagnostico;
    TraspasoDias dias;
    TraspasoRealizada realizada;
    TraspasoSolicitada solicitada;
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
