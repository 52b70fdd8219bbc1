#pragma once
// The record of one professional of the catalogue (PROFESIONAL): created
// from the menu or from the provider window's "N&uevo" (which then gets the
// new key back in PrestadorId when this window closes), edited or
// deactivated, with every provider link, from the professionals list that
// its "&Buscar" opens.
//
// The buttons follow the rights of function 13002 (tags: 1 Accept, 4 Buscar).
// The list sets the mode, the key and the fields of a chosen row itself, then
// has the row read again (LeerProfesional): an edit writes nothing when
// another workstation changed what the window shows since that read.

#include "core/guardado.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"
#include "security/funciones.h"

#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace vrd {

class BloqueDomicilio;
class CajaTexto;
class Conexion;
class Combo;

class frmProfesionalABM : public VentanaMdi {
    Q_OBJECT
public:
    frmProfesionalABM();

    // Opened by the provider window's "N&uevo", which sets it before loading:
    // a new record whose key goes back to that window on closing.
    bool blNuevoDesdePrestador = false;
    QString strAccion;
    QString strConexion;
    qint32 intCodProfesional = 0;
    qint16 intCodFuncion = funcion::Profesionales;
    QString strAcciones;
    QString NombreObjeto;
    QString bActivo = QStringLiteral("1");

    CajaTexto *txtNombre;
    CajaTexto *txtMatriculaNac;
    CajaTexto *txtMatriculaPro;
    CajaTexto *txtRif;
    Combo *cboEspecialidad;
    Combo *CboTipoDoc;
    CajaTexto *TxtNroDoc;
    QGroupBox *fraGenerales;
    BloqueDomicilio *domicilio;
    CajaTexto *txtCalle;
    CajaTexto *txtPuerta;
    CajaTexto *txtPiso;
    CajaTexto *txtDepto;
    CajaTexto *TxtCuGeo;
    QToolButton *CmdBusca1;
    CajaTexto *txtTelefono;
    QCheckBox *chkActivo;
    QPushButton *cmdAceptar;
    QPushButton *cmdBuscar;
    QPushButton *cmdCerrar;
    QToolButton *Image1;

    void LimpiaControles();
    void CancelarControles();
    void HabilitarControles(bool habilitar);
    void LlenarFormulario(const QString &cuGeo);
    // The columns of PROFESIONAL that a professional's windows show (and
    // compare before an edit writes them).
    static QStringList ColumnasMostradas();
    // The professional intCodProfesional as stored now: shown and kept as
    // read. One no longer stored leaves the fields as they are and keeps
    // nothing. False when the read failed (reported).
    bool LeerProfesional();
    bool ConstruirComboEspecialidad();
    QString ValidarDatosProfesional();
    // The locality code behind TxtCuGeo.
    QString Npostal() const;
    // Back to "Nuevo" as the list leaves it: enabled, inputs open, the
    // buttons by the rights.
    void VolverANuevo(const QString &titulo);

    void cmdAceptar_Click();
    void cmdBuscar_Click();
    void cmdCerrar_Click();
    void txtRif_LostFocus();

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    // One save of the window: a connection of its own, the save runner around
    // the body, all inside the window's step. True when it committed.
    // entregas: what the body hands back to the window (core/guardado.h).
    bool GuardarEnPaso(const EntregasGuardado &entregas, const std::function<bool(Conexion &)> &cuerpo);
    // The record GuardarEnPaso names to the save runner; a deletion's
    // question asks after it (core/destinopendiente.h).
    QString RegistroGuardado() const;
    // A new professional (nuevo) or the edit of the one shown.
    void Guardar(bool nuevo);
    void GuardarBaja();
    // The professionals list, when open, shown again with the saved change.
    // The list read again; elegido: the professional saved, chosen again there.
    void RefrescarLista(qint32 elegido = 0);
    QVariantList Valores(qint32 clave) const;

    RegistroLeido m_leido;
};

} // namespace vrd
