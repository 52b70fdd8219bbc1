#pragma once
// What the psychiatric stay window hands to the editors of its detail tabs
// (diagnoses, performed and requested practices). The editors are opened by
// name through the window registry; each reads its hand-over in its load step
// (TraspasoPsiDe(this)), so it knows its mode and the row it works on before
// it fills itself, and calls the window's AlCerrarEditor when it closes.
// The window runs every lookup a hand-over needs before it opens anything: a
// failed lookup opens no editor and leaves the window enabled.

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace vrd {

class VentanaMdi;
class frmPsiquiatriaInternacionABM;

enum class EditorInternacionPsi { Diagnosticos, PracticaRealizada, PracticaSolicitada };

// The registered name of each editor.
QString NombreEditorInternacionPsi(EditorInternacionPsi editor);

struct TraspasoInternacionPsi {
    EditorInternacionPsi editor = EditorInternacionPsi::Diagnosticos;
    QString modo;                       // the editor's strAccion: "Nuevo" or "Editar"
    bool copia = false;                 // the performed-practice copy: a new entry filled from a row
    qint64 internacion = 0;             // C_INTERNACION of the stay
    // The stored key of the row edited or copied, as the grid keeps it:
    //   diagnosis: vch_coddiagnostico, m_tipo_diagno_in_eg
    //   performed practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime), c_profesional
    //   requested practice: ni_codpresta, vch_codprestacion, f_fecha_practica (QDateTime),
    //                       C_PROFESIONAL, C_PRESTADOR_ADERIVAR, C_PRESTADOR
    QVariantList clave;
    // The editor's public members by their names (TmpDiagnostico, intCodigo,
    // intCodTipoDiag, TipoDiagnosticoIE, TmpTipo, TipoDiagnosticoIEant,
    // intCodP, FechaPractica, Fecha).
    QVariantMap miembros;
    // What the editor's controls start with, by control name (texts; check
    // boxes and enabled states as booleans, list positions as numbers).
    QVariantMap controles;
    // The performed-practice New on a stay without diagnoses: the editor
    // opens with its Aceptar disabled after "Debe ingresar al menos un
    // diagnostico!".
    bool aceptarDeshabilitado = false;
    // The window that opened the editor; the editor calls its AlCerrarEditor
    // when it closes, by whatever path.
    QPointer<frmPsiquiatriaInternacionABM> ventana;
};

// The hand-over given to an editor (an empty one when it has none).
TraspasoInternacionPsi TraspasoPsiDe(const VentanaMdi *editor);

// Gives the hand-over to the editor registered under its name and shows it
// with the window disabled behind it. False when no editor of that name is
// registered or it did not open: the window then stays enabled.
bool AbrirEditorInternacionPsi(const TraspasoInternacionPsi &traspaso);

// The last hand-over built, opened or not (what an editor would have got).
TraspasoInternacionPsi UltimoTraspasoInternacionPsi();
void OlvidarUltimoTraspasoInternacionPsi();

} // namespace vrd

Q_DECLARE_METATYPE(vrd::TraspasoInternacionPsi)
