#pragma once
// The repetition plan: writes one stored medication entry again at chosen
// hours of every day of a date range, one dose per day and hour, tied to the
// same stay or episode. It is opened only through AbrirPlanMedicacion
// (entradamedicacion.h), which reads the entry by its key; the record window
// that opened it stays disabled until it closes.

#include "core/ui/ventanamdi.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/medicacion.h"

#include <QDate>
#include <QList>
#include <QPointer>

class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class Combo;

class FrmPlanM : public VentanaMdi {
    Q_OBJECT
public:
    FrmPlanM();

    QString strConexion;
    VarianteMedicacion variante = VarianteMedicacion::Internacion;
    PadreMedicacion *padre = nullptr;
    // The stored entry repeated (C_MEDICACION, and its drug, dose, potency
    // and codes as stored; the plan sets the date and hour of each dose).
    qint32 CodMedicacion = 0;
    EntradaMedicacion entrada;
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
    QPointer<QWidget> m_ventanaPadre; // the caller, while it lives
};

} // namespace vrd
