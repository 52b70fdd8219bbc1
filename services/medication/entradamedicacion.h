#pragma once
// How a record window opens the medication editor and the repetition plan.
// The medication library knows no record window: each of the three record
// windows (hospitalisation, psychiatric stay, psychiatric episode) implements
// PadreMedicacion, the calls the editor and the plan make back to it, and
// calls the two functions below from its medication tab; the editor takes
// its work through the editors' one hand-over (ReceptorDe::Recibir).

#include <QDateTime>
#include <QString>

class QWidget;

namespace vrd {

enum class VarianteMedicacion {
    Internacion,    // hospitalisation: MEDICACIONXINTERNACION
    InternacionPsi, // psychiatric stay: MEDICACIONXINTERNACIONPSI
    AmbulatorioPsi, // psychiatric episode: MEDICACIONXAMBULATORIOPSI
};

// What the editor and the plan need of the record window that opens them.
class PadreMedicacion {
public:
    virtual ~PadreMedicacion() = default;
    // The record window; it stays disabled while the editor or plan is open.
    virtual QWidget *VentanaPadre() = 0;
    // The stay or episode key (C_INTERNACION or C_AMBULATORIO).
    virtual int ClavePadre() const = 0;
    // The bounds as the record window's boxes show them now: admission (start
    // of treatment) and discharge (end of treatment). An invalid value means
    // the box is empty (no bound). The episode variant uses the dates only.
    virtual QDateTime InicioPadre() const = 0;
    virtual QDateTime FinPadre() const = 0;
    // Rebuilds the record window's medication grid from the stored rows.
    virtual void ReconstruirGrillaMedicacion() = 0;
    // Called once when the editor or plan closes, whichever way; the record
    // window applies its own closing rule (mode, discharge controls).
    // huboGuardado tells whether at least one save committed meanwhile.
    virtual void AlCerrarMedicacion(bool huboGuardado) = 0;
};

// Opens the variant's editor in modo "Nuevo" or "Editar" (clave = the entry's
// C_MEDICACION, ignored in "Nuevo") with padre as its caller. False when the
// editor could not be opened (a failed lookup, an entry no longer stored); the
// editor has then shown its own message and the caller stays enabled.
// padre must outlive the editor (the record window owns the tab).
bool AbrirEditorMedicacion(VarianteMedicacion variante, const QString &modo, PadreMedicacion *padre, int clave = 0);

// Opens the repetition plan for the stored entry clave (C_MEDICACION) of padre.
// Same answer and lifetime rules as AbrirEditorMedicacion.
bool AbrirPlanMedicacion(VarianteMedicacion variante, PadreMedicacion *padre, int clave);

} // namespace vrd
