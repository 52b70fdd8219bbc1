#pragma once
// What the emulation import window and the legacy master-data import window
// share: two bars with their labels, "&Importar" and "&Cerrar", the file
// dialog, and the run (CorridaEmulacion) under each window's settings.

#include "core/ui/ventanamdi.h"
#include "exchange/emulation/corridaemulacion.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vrd {

class BarraProgreso;

class VentanaImportacionSeccionada : public VentanaMdi {
    Q_OBJECT
public:
    QLabel *Label2 = nullptr;
    BarraProgreso *Pb = nullptr;
    QLabel *Label1 = nullptr;
    BarraProgreso *PgBar = nullptr;
    QCheckBox *Check1 = nullptr; // the emulation window's only
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    QString strConexion;
    // The logs of the last run.
    QString RutaLog() const { return m_rutaLog; }
    QString RutaAdvertencias() const { return m_rutaAdv; }
    CorridaEmulacion::Fin UltimoFin() const { return m_fin; }

    void PreparaFunct();
    void LiberaMEM();

protected:
    VentanaImportacionSeccionada(AjustesCorrida ajustes, const QString &titulo, bool conCheck);
    void AlCargar() override;
    bool AlPedirCierre(bool porCodigo) override;
    virtual void AlArmarCorrida(CorridaEmulacion &corrida) { Q_UNUSED(corrida); }

private:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    AjustesCorrida m_ajustes;
    QString m_rutaLog, m_rutaAdv;
    CorridaEmulacion::Fin m_fin = CorridaEmulacion::Fin::Normal;
    bool m_corriendo = false;
};

} // namespace vrd
