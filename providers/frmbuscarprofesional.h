#pragma once
// The professional picker of the provider's professional editor: the active
// professionals by name, filtered as the user types (by name, or by document
// type and number); Accept hands the chosen professional's stored row to the
// editor, which then links it unchanged. While it is open the editor waits
// disabled. The list is read in pages along the name index as the user
// scrolls, so each filter asks the server for its first page.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <functional>
#include <QVariantList>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vrd {

class CajaTexto;
class Combo;
class CuadroListaPaginada;

class frmBuscarProfesional : public VentanaMdi {
    Q_OBJECT
public:
    frmBuscarProfesional();

    QString strConexion;

    QGroupBox *FrTipoBusqueda;
    QRadioButton *OpTipoDoc;
    QRadioButton *OpNombre;
    QLabel *LblTipoDoc;
    Combo *CboTipoDoc;
    QLabel *LblNumero;
    CajaTexto *TxtNumero;
    CuadroListaPaginada *LstProfesional;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    bool ConstruirComboTipoDoc();

    void OpNombre_Click();
    void OpTipoDoc_Click();
    void CboTipoDoc_Click();
    void TxtNumero_Change();
    void cmdAceptar_Click();
    void cmdCerrar_Click();

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    enum class Forma { Nombre, NombreNumero, NumeroNombre };
    // Lists the active professionals that meet condicion (with its values),
    // by name, their entries written as forma says.
    void Listar(Forma forma, const QString &condicion = QString(), const QVariantList &valores = {});

    QString m_tipoElegido;
    // What the list shows now.
    bool m_listado = false;
    Forma m_formaListada = Forma::Nombre;
    QString m_condicionListada;
    QVariantList m_valoresListados;
    // At a font where the window is taller than its room, the command
    // buttons go beside the options (decided once, when it first shows).
};

} // namespace vrd
