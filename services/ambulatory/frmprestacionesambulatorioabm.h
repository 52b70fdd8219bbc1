#pragma once
// The ambulatory visit: one beneficiary seen on one day by one professional of
// the current provider at the current point of care, with its diagnoses,
// performed and requested practices in three tabs. Opened by name,
// "frmPrestacionesAmbulatorioABM", from the menu, the start panel, the
// beneficiary hand-over and the visit search (which moves it between modes:
// "Nuevo", "Editar", "Eliminar", or "" to view). The episode window with the
// visit's settings; what only the visit does is here.

#include "services/episode/ventanaepisodio.h"

#include <QDate>
#include <QString>

namespace vrd {

struct DatosAmbulatorio;

// The visit's refusals as its window words them.
AvisoEpisodio AvisoAmbulatorio(const ResultadoEpisodio &r);

class frmPrestacionesAmbulatorioABM : public VentanaEpisodio {
    Q_OBJECT
public:
    frmPrestacionesAmbulatorioABM();

    CajaMascara *TxtFechaAtencion;
    QLabel *Label7;

    void HabilitarControles();
    bool ConstruirComboProfesional();

    // The stored attention date of the visit handed over for editing: a
    // changed date is checked against it, whatever the focus did meanwhile.
    void FijarFechaGuardada(const QDate &fecha) { dtFechaAtencionAnterior = fecha; }
    QDate FechaGuardada() const { return dtFechaAtencionAnterior; }

    // The handlers, callable by tests as the user's actions.
    void TxtFechaAtencion_LostFocus();
    void cboModPrestacion_Cambio();
    QString ValidarDatosAmbulatorio(bool *rechazado = nullptr);

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    void ArmarAtencion(QGroupBox *atencion) override;
    bool Nuevo() override;
    QString Validar(bool *rechazado) override;
    bool GuardarNuevo(Conexion &con) override;
    bool GuardarEditar(Conexion &con) override;
    FilaRealizada FilaRealizadaDe(int fila, const QVariantList &clave) const override;
    void ModalidadCambiada() override { cboModPrestacion_Cambio(); }
    void FechaAtencionDejada() override { TxtFechaAtencion_LostFocus(); }
    DatosAmbulatorio Datos() const;
    QList<QPair<QString, QVariant>> ValoresMostrados() const override { return ValoresMostradosComunes(); }

    QDate dtFechaAtencionAnterior;
};

// Registers the ambulatory windows by name and the visit window's row of the
// beneficiary hand-over. The program's main calls it once.
void RegistrarVentanasAmbulatorio();

} // namespace vrd
