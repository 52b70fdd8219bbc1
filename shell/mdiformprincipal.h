#pragma once
// The main window: every other window of the program opens in its MDI area.
//
// One exists per sign-in. The sign-in shows it through the port of
// security/principal.h (MostrarPrincipal creates and loads it when needed); its
// load step reads the installation profile, sets the caption with the version
// and the profile's menus, and loads the stored default assignment. Every close
// signs the user out first: a failed sign-out keeps it open. Salir and the close
// box then end the program; Cerrar Sesión closes it and shows the sign-in again,
// whose next success creates a fresh main window.
//
//   MDIFormPrincipal *p = MDIFormPrincipal::Existente();   // nullptr between sign-ins
//   p->StatusBar1->TextoPanel(1);                          // the user's name
//   p->mnuPrestacionesItem[0]->isEnabled();                // a governed item
//   p->setCaption(strTituloPrincipal + ...);               // the assignment window's caption

#include "security/principal.h"
#include "shell/menumdi.h"

#include <QMainWindow>

class QMdiArea;

namespace vrd {

class BarraEstado;

class MDIFormPrincipal : public QMainWindow, public PuertoPrincipal, public MenuMDI {
    Q_OBJECT
public:
    MDIFormPrincipal();
    ~MDIFormPrincipal() override;

    // The main window of this sign-in, created (not loaded) when there is none.
    static MDIFormPrincipal &Formulario();
    // The main window while one exists, else nullptr.
    static MDIFormPrincipal *Existente();

    // The load step, once; false when the profile was refused (the program has
    // been ended and the window is going).
    bool Cargar();
    bool Cargada() const { return m_cargada; }

    // PuertoPrincipal.
    bool MostrarPrincipal() override;
    bool PrincipalCargada() const override { return m_cargada; }
    void CerrarPrincipal() override;
    QList<ItemGobernado> ItemsGobernados() override;
    void EscribirPanelUsuario(const QString &texto) override;
    void MostrarInicio() override;

    // The commands of "Red/Prestad&or" that the window carries out itself.
    void Desasignar();
    void CerrarSesion() override;
    void Salir();
    // The status bar's panel event.
    void PanelClick(const QString &clave);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &texto) { setWindowTitle(texto); }
    // Why the window is being closed: "Salir", "Cerrar Sesion" or empty.
    QString strMotivoCierre() const { return m_strMotivoCierre; }

    QWidget *Picture1;
    QMdiArea *AreaMdi;
    BarraEstado *StatusBar1;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    bool PedirCierre();
    void IniciarCalculadora();

    QString m_strMotivoCierre;
    bool m_cargada = false;
    bool m_cerrada = false;
    bool m_sinCerrarSesion = false;
};

// The port that the sign-in and the permission loader reach the main window
// through: it creates a fresh main window for each sign-in. Installed by
// RegistrarVentanasShell.
void InstalarPuertoPrincipalShell();

} // namespace vrd
