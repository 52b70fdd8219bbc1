#pragma once
// The module editor: enables a nomenclator module for the provider shown in
// the provider record, or moves one of its links to another module, from the
// record's modules tab. A pair already stored (active or not) is refused, on
// creation and on an edit alike. A save rebuilds the tab's grid and closes
// the editor; every closing gives the record and its tab back.

#include "core/ui/ventanamdi.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace vrd {

class Combo;
class frmPrestadorABM;

class frmModulosPrestador : public VentanaMdi {
    Q_OBJECT
public:
    frmModulosPrestador();

    QString strAccion;
    QString strConexion;

    QGroupBox *fraTipoPresta;
    Combo *cboModulo;
    QCheckBox *chkActivo;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;

    void LimpiaControles();
    bool CargarComboModulo();
    void HabilitarComboModulo(bool habilitar);
    QString ValidarDatosModulo();

    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    static frmPrestadorABM *Prestador();
    bool m_editado = false;
    // The module edited, or the one chosen when saving.
    qint32 intCodModuloABM = 0;
    // The provider whose tab opened this window, taken as it loads: the link
    // is saved for it even when the record closes or shows another provider
    // meanwhile.
    qint32 intCodPrestadorABM = 0;
};

} // namespace vrd
