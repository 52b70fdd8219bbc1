#pragma once
// The record of one provider network: its identifier (typed, never
// generated), abbreviation, description, CUIT (a CUIT row of its own) and
// address, with the providers that belong to it on the member tab.
//
// Opened by the network list (which hands over frmRedes::strAccion and
// intCodRed) in "Nuevo", "Editar" or "Eliminar", or by the provider window's
// "N&uevo" for a network (its blNuevoDesdePrestador set), always in "Nuevo"; on
// closing, the provider window gets the network's key in PrestadorId (0 when
// nothing was saved).
//
// After a save the record stays open, locked, so that members can be added at
// once; a later Accept writes the saved network again (as "Editar" does).
// The member section (miembrosred.cpp): ConstruirGrillaPrestador rebuilds the grid, "&Asignar"
// opens the provider picker, "E&liminar" removes the chosen member. Both
// refuse while the shown data differ from the basis recorded at the last
// activation or save, and while the network is not active.

#include "core/filaescrita.h"
#include "core/guardado.h"
#include "core/registroleido.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vrd {

class BloqueDomicilio;
class CajaTexto;
class Conexion;
class Grilla;

class frmRedABM : public VentanaMdi {
    Q_OBJECT
public:
    frmRedABM();

    // Opened by the provider window's "N&uevo", which sets it before loading:
    // a new record whose key goes back to that window on closing.
    bool blNuevoDesdePrestador = false;
    QString strAccion;
    QString intCodRed = QStringLiteral("0");
    qint32 intCodCuit = 0;
    QString strConexion;
    QString NombreObjeto;
    QString strCuitCargado;

    CajaTexto *txtIdentificador;
    CajaTexto *txtAbreviatura;
    CajaTexto *txtDescripcion;
    CajaTexto *txtCUIT;
    QCheckBox *chkActivo;
    QGroupBox *fraGenerales;
    BloqueDomicilio *domicilio;
    CajaTexto *txtCalle;
    CajaTexto *txtPuerta;
    CajaTexto *txtPiso;
    CajaTexto *txtDepto;
    CajaTexto *TxtCuGeo;
    QToolButton *CmdBusca1;
    CajaTexto *txtTelefono;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;
    QToolButton *BorrarFormulario;
    QTabWidget *TabPresInt;
    Grilla *flgPrestador;
    QPushButton *CmdAsignar;
    QPushButton *cmdEliminar;

    void LimpiarDatosRed();
    void HabilitarDatosRed(bool habilitar);
    QString ValidarDatosRed();
    bool ChequeaCambios() const;
    // Rebuilds the member grid; false when the selection failed.
    bool ConstruirGrillaPrestador();
    QString strNpostal() const;
    QStringList Prestadores() const;

    void cmdAceptar_Click();
    void cmdCerrar_Click();
    void CmdAsignar_Click();
    void cmdEliminar_Click();
    void txtCUIT_LostFocus();

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void MostrarRed();
    void RegistrarBase();
    FilaEscrita ValoresRed(const QString &cuitCodigo) const;
    // A new network (nuevo) or the edit of the one shown; true when it committed.
    bool GuardarRed(bool nuevo, const QString &cuit);
    void GuardarBaja();
    void TrasGuardar();
    void RefrescarLista();
    // True when the network is stored and active; false after its message
    // (or after the gateway's report when the read failed).
    bool RedActiva(const QString &mensaje);
    // registro: the save's record for the runner; empty, the record the
    // window shows (RegistroGuardado).
    bool Guardar(const std::function<bool(Conexion &)> &cuerpo, const EntregasGuardado &entregas = EntregasGuardado(),
                 const QString &registro = QString());
    // The record Guardar names to the save runner; a deletion's question asks
    // after it (core/destinopendiente.h).
    QString RegistroGuardado() const;
    // A deletion's question (preguntar: true for Yes), inside the window's
    // step; false too when the step was abandoned.
    bool ConfirmarBaja(const std::function<bool()> &preguntar, const QString &registro = QString());

    QStringList vecDatosRed;
    // The members, a page at a time as their grid scrolls; per row fetched:
    // the provider's code.
    ListaPaginada m_miembros;
    bool m_guardada = false; // a "Nuevo" that has been saved
    // The stored network's shown columns and its CUIT number, as read when
    // it was shown or as the last save left them.
    RegistroLeido m_leidoRed;
    RegistroLeido m_leidoCuit;
};

} // namespace vrd
