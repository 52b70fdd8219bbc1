#pragma once
// The point-of-care editor: adds a point of care to the provider shown in the
// provider record, or changes one, from the record's points-of-care tab. The
// code is the user's, unique within the provider (also against deactivated
// points of care and against another workstation saving the same code at the
// same moment). A save rebuilds the tab's grid and closes the editor; every
// closing gives the record and its tab back.

#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace vrd {

class BloqueDomicilio;
class CajaTexto;
class Combo;
class Conexion;
class Recordset;
class frmPrestadorABM;

class frmPrestadorBocas : public VentanaMdi {
    Q_OBJECT
public:
    frmPrestadorBocas();

    QString strAccion;
    QString strConexion;

    QGroupBox *frPrincipal;
    CajaTexto *txtIdBoca;
    Combo *cboUGL;
    BloqueDomicilio *domicilio;
    CajaTexto *txtCalle, *txtPuerta, *txtPiso, *txtDepto, *TxtCuGeo, *txtTelefono;
    QToolButton *CmdBusca1;
    QCheckBox *chkActivo;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

    void LlenarFormulario(const Recordset &rs);
    bool CargarComboUGL();
    void HabilitarDatosBoca(bool habilitar);
    QString ValidarDatosBoca();

    void txtIdBoca_LostFocus();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    QString Npostal() const;

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    static frmPrestadorABM *Prestador();
    // A new point of care (nuevo) or the edit of the one shown, in one run of
    // the save runner; true when it committed. duplicado: the code is taken;
    // deBaja: the row is no longer active (another workstation deactivated it);
    // modificado: another workstation changed what this window shows.
    bool GuardarBoca(bool nuevo, const QString &codigo, const QVariantList &fila, bool *duplicado, bool *deBaja,
                     bool *modificado);
    // The rows a point of care's values name.
    static QList<Referencia> Referencias(const QVariantList &fila, const RegistroLeido &leido = {});
    bool InsertarBoca(Conexion &conexion, const QString &codigo, const QVariantList &fila, bool *duplicado);
    bool ActualizarBoca(Conexion &conexion, const QVariantList &fila, bool *deBaja, bool *modificado);

    qint32 m_codigoEditado = 0;
    QString m_npostalGuardado;
    // The edited point of care's shown columns, as read.
    RegistroLeido m_leido;
    // The provider record's key and chosen point of care, taken as it opened
    // this window (the record stays disabled meanwhile).
    qint32 intCodPrestadorABM = 0;
    qint32 intCodBocaABM = 0;
};

} // namespace vrd
