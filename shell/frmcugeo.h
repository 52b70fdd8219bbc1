#pragma once
// The locality picker: province, then department, then locality (the CuGeo).
// It is not modal and disables nothing: the window that opened it reads the
// answer in its own activation step.
//
//   AbrirVentana("FrmCugeo");               // or Formulario<FrmCugeo>().Show();
//   ... later, in the opener's AlActivar():
//   if (!strCuGeoElegido.isEmpty()) {
//       codigo = strCuGeoElegido.section('_', 0, 0).trimmed();     // NPOSTAL
//       nombre = strCuGeoElegido.section('_', 1).trimmed();        // LOCALIDAD
//   }
//
// Accept leaves the chosen item's text ("NPOSTAL _ LOCALIDAD") in
// strCuGeoElegido, or the empty text when no locality was chosen; Cerrar leaves
// the empty text; the close box leaves it as it was.

#include "core/ui/ventanamdi.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vrd {

class Combo;
class Conexion;

class FrmCugeo : public VentanaMdi {
    Q_OBJECT
public:
    FrmCugeo();

    QGroupBox *FrCugeo;
    QLabel *lblProvincia;
    QLabel *lblCiudad;
    QLabel *lblPostal;
    Combo *cboProvincia;
    Combo *cboCiudad;
    Combo *cboPostal;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    QString strConexion;

    bool CargarComboProvincia();
    bool CargarComboDepartamento();
    bool CargarComboLocalidad();

protected:
    void AlCargar() override;

private:
    // Fills the combo from a query of two columns (key and name).
    bool Cargar(Combo *combo, const QString &campos, const QString &condicion, const QString &orden,
                const QVariantList &parametros, bool vaciarSinFilas);
};

} // namespace vrd
