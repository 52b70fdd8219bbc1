#pragma once
// The repetition plan: writes one stored medication entry again at chosen
// hours of every day of a date range, one dose per day and hour, tied to the
// same stay or episode. It is opened only through AbrirPlanMedicacion
// (entradamedicacion.h), which reads the entry by its key; the record window
// that opened it stays disabled until it closes.

#include "core/ui/ventanamdi.h"
#include "services/medication/entradamedicacion.h"

#include <QDate>
#include <QList>
#include <QVariant>

class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class Combo;

// The stored entry the plan repeats, as read by its key.
struct EntradaPlan {
    bool Tipo = false;            // true: a commercial medicine; false: a monodrug
    qint32 CodMedicacion = 0;
    qint32 IntCodPresta = 0;      // medicine: its type and code
    QString StrCodPrestacion;
    qint32 intCodigo = 0;         // monodrug: its code
    QVariant IntCantidad;         // the stored dose, two decimals ("2.50"); null when none
    QVariant StrPotencia;         // monodrug: potency text
    QVariant CodUnidadP;          // monodrug: codes; null for a unit "NO CLASIFICADA"
    QVariant CodForma;
    QVariant CodTipoU;
};

class FrmPlanM : public VentanaMdi {
    Q_OBJECT
public:
    FrmPlanM();

    QString strConexion;
    VarianteMedicacion variante = VarianteMedicacion::Internacion;
    PadreMedicacion *padre = nullptr;
    EntradaPlan entrada;
    qint32 intCodigoPrest = 0;

    CajaMascara *TxTFechaI, *TxtFechaF, *txtHora;
    QToolButton *ImageFechaAfi, *Image1;
    QPushButton *CmdAdd, *CmdAceptar, *CmdCerrar;
    Combo *CboHoras;

    // The hour box's check on leaving it ("24:00" becomes "00:00"); false
    // after its box when the hour is out of range.
    bool ValidarHoraToma();
    // Agregar: adds the hour box's hour, when it passes the check, once.
    bool Agregar();
    // Aceptar: writes the doses in one transaction; true when the run ended
    // and the plan closed.
    bool Aceptar();
    void Cerrar();

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    struct Dosis {
        QDate dia;
        QString hora;
    };
    bool DentroDelPadre(const QList<Dosis> &dosis);
    bool m_huboGuardado = false;
};

} // namespace vrd
