#pragma once
// The start panel: a borderless child of the main window with nine picture
// buttons, the shortest ways to the beneficiary list, the five capture windows,
// the working assignment, the monthly export and the exit. The capture buttons
// need a working provider; the psychiatric and export buttons need the user's
// rights on their function code; the exit asks, signs the user out and ends
// the program. Shown by the permission loader after every sign-in.

#include "core/ui/ventanamdi.h"

class QLabel;
class QPushButton;

namespace vrd {

class FrmInicio : public VentanaMdi {
    Q_OBJECT
public:
    FrmInicio();

    QLabel *PctInicio;
    QPushButton *CmdAfiliados;
    QPushButton *CmdAmbulatioP;
    QPushButton *CmdInternacionP;
    QPushButton *CmdAmbulatorioPsi;
    QPushButton *CmdInternacionPsi;
    QPushButton *CmdTraslados;
    QPushButton *CmdAsignarRed;
    QPushButton *CmdExportacion;
    QPushButton *CmdSalir;

protected:
    void AlCargar() override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    // Opens the capture window when a provider is assigned; otherwise asks for
    // one ("_") and, for the psychiatric buttons, closes the window if open.
    void ReglaPrestador(const QString &ventana, bool cerrarSiAbierta);
    // True when the user holds rights on the code; otherwise the privileges box
    // with the button's title, and the window is closed if open.
    bool ReglaDerechos(int codigoFuncion, const QString &titulo, const QString &ventana);
    void CmdSalir_Click();
};

} // namespace vrd
