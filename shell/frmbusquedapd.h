#pragma once
// Look-up of the practice nomenclature or the diagnosis catalogue: the active
// entries whose code and description hold what was typed (from the beginning
// or anywhere) and, for practices, that belong to a module. It only shows; it
// hands nothing to other windows and writes nothing.
//
// Opened by name with its mode set first ("Practica"; anything else searches
// diagnoses, the menu sets "Diagnostico"):
//   VentanaMdi *v = VentanaPorNombre("FrmBusquedaPD");
//   v->setProperty("Accion", "Practica");
//   v->Show();
// Changing Accion on an open window switches its caption and module field too.
//
// What is typed is matched literally: "%", "_" and quotes are plain characters.

#include "core/ui/ventanamdi.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class CajaTexto;
class Grilla;

class FrmBusquedaPD : public VentanaMdi {
    Q_OBJECT
    Q_PROPERTY(QString Accion READ Accion WRITE setAccion)
public:
    FrmBusquedaPD();

    QString Accion() const { return m_accion; }
    void setAccion(const QString &accion);

    QGroupBox *fraOpciones;
    QLabel *lblCodigo;
    CajaTexto *TxtCodigo;
    QLabel *Label2;
    CajaTexto *TxtModulo;
    QLabel *lblDescripcion;
    CajaTexto *TxtDescripcion;
    QGroupBox *fraModoTexto;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *Command1;
    QGroupBox *fraResultados;
    Grilla *flgPracticas;
    QLabel *Label4;

    void Buscar();

protected:
    void AlCargar() override;

private:
    bool ModoPractica() const { return m_accion == QLatin1String("Practica"); }
    void AplicarModo();

    QString m_accion;
};

} // namespace vrd
