#pragma once
// The start panel: a borderless child of the main window with nine picture
// buttons, the shortest ways to the beneficiary list, the five capture windows,
// the working assignment, the monthly export and the exit. Each button but the
// exit first needs the user's grant on the function of the menu item that opens
// the same window (the box names the right missing, as every other way into
// the window does); the capture buttons then need a working provider; the exit
// asks, signs the user out and ends the program. Shown by the permission loader
// after every sign-in.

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
    // What a button opens and what it needs first.
    struct Destino {
        QString ventana;
        int funcion;
        QString titulo;          // of the privileges box
        bool prestador;          // a capture window: a working provider
        bool cerrarSinPrestador; // without a provider the open window closes (the psychiatric ones)
    };
    void Abrir(const Destino &destino);
    // Opens the capture window when a provider is assigned; otherwise asks for
    // one ("_") and, for the psychiatric buttons, closes the window if open.
    void ReglaPrestador(const QString &ventana, bool cerrarSiAbierta);
    // True when the user holds rights on the code; otherwise the privileges box
    // with the button's title, and the window is closed if open.
    bool ReglaDerechos(int codigoFuncion, const QString &titulo, const QString &ventana);
    void CmdSalir_Click();
};

} // namespace vrd
