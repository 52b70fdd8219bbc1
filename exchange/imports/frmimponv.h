#pragma once
// The catalogue import window: picks the catalogue file and runs
// ImportacionNV (importacionnv.h), showing the table being loaded. A run that
// is suspended or fails leaves "&Importar" disabled until the window is
// opened again. Opened by name ("FrmImpoNV").

#include "core/ui/ventanamdi.h"

class QLabel;
class QPushButton;

namespace vrd {

class BarraProgreso;

class FrmImpoNV : public VentanaMdi {
    Q_OBJECT
public:
    FrmImpoNV();

    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
    BarraProgreso *PgBar;
    QLabel *Label1;
    QLabel *Label2;

    QString strConexion;

protected:
    void AlCargar() override;
    bool AlPedirCierre(bool porCodigo) override;

private:
    void PreparaFunct();
    void cmdAceptar_Click();

    bool m_importando = false;
};

} // namespace vrd
