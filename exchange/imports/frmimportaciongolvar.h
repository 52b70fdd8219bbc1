#pragma once
// The beneficiary roll import window: picks the roll file, runs
// ImportacionPadron (importacionpadron.h) and shows its line counter, the
// current line and the result. Esc or "&Cancelar" stops a run between two
// lines and closes the window. Opened by name ("frmImportacionGolvar").

#include "core/ui/ventanamdi.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vrd {

class BarraProgreso;

class frmImportacionGolvar : public VentanaMdi {
    Q_OBJECT
public:
    frmImportacionGolvar();

    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
    QLabel *LblFecha;
    QLineEdit *TxtFecha;
    QLabel *Img;
    QLabel *Label1;
    QLabel *Label2;
    BarraProgreso *PgBar;

    QString strConexion;
    // The code of the last key recorded; 27 asks the run to stop.
    int intTecla = 0;
    // Lines per transaction of the next run (tests set 1 to write line by line).
    int tamanoTramo = 2000;

protected:
    void AlCargar() override;
    bool AlPedirCierre(bool porCodigo) override;

private:
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    bool m_importando = false;
    bool m_cerrarAlTerminar = false;
};

} // namespace vrd
