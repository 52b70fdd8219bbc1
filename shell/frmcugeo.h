#pragma once
// The locality picker: province, then department, then locality (the CuGeo).
// It is not modal and disables nothing: the window that opened it listens to
// its answer.
//
//   auto *f = qobject_cast<SelectorLocalidad *>(VentanaPorNombre("FrmCugeo"));
//   connect(f, &SelectorLocalidad::Respondida, this, [](const QString &r) {
//       codigo = r.section('_', 0, 0).trimmed();     // NPOSTAL
//       nombre = r.section('_', 1).trimmed();        // LOCALIDAD
//   });
//
// Accept answers the chosen item's text ("NPOSTAL _ LOCALIDAD"), or the empty
// text when no locality was chosen; Cerrar answers the empty text; the close
// box answers nothing.

#include "core/ui/selectorlocalidad.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vrd {

class Combo;
class Conexion;

class FrmCugeo : public SelectorLocalidad {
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
