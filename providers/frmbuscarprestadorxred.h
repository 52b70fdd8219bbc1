#pragma once
// The picker with which providers join a network: it searches the active
// providers of one kind (individual, institution, network) by CUIT and name,
// and Accept records the chosen one as a member of the network open in the
// network record (frmRedABM). It stays open for the next one; the record
// waits disabled meanwhile.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class CajaTexto;
class CuadroListaPaginada;

class frmBuscarPrestadorxRed : public VentanaMdi {
    Q_OBJECT
public:
    frmBuscarPrestadorxRed();

    qint32 intCodRed = 0;

    QGroupBox *FrTipoBusqueda;
    QRadioButton *OpTipoDoc;
    QRadioButton *OpNombre;
    QRadioButton *OpRed;
    QLabel *LblTipoDoc;
    CajaTexto *TxtCuit;
    QLabel *LblNumero;
    CajaTexto *TxtNumero;
    CuadroListaPaginada *LstProfesional;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    enum Opcion { kIndividual, kInstitucion, kRed };
    // Runs the search of an option with the filters as typed.
    void Buscar(Opcion opcion);
    void cmdAceptar_Click();

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    QString m_conexion;
    // At a font where the window is taller than its room, the command
    // buttons go beside the options (decided once, when it first shows).
};

} // namespace vrd
