#pragma once
// The "Afiliado " frame of every service record window: benefit number,
// kinship, sex, birth date with its calendar, surname and name, document type
// and number, and the general search's button. It filters keys, checks what is
// left, offers a stored beneficiary when benefit and kinship are typed, opens
// the general search for its window, and gives the save what it shows for the
// beneficiary resolution (afiliados.h), which the save runs in its own body.
//
//   AjustesBloqueAfiliado a;
//   a.formulario = "frmPrestacionesAmbulatorioABM";
//   a.PuedeOfrecer = [this] { return strAccion == "Nuevo"; };
//   fraAfiliado = new BloqueAfiliado(a, this);
//
// The controls carry the names the hand-over finds them by
// (copiaafiliado.h); the lock and the reading below hold their pointers.
// The windows differ only in their settings.

#include "beneficiaries/afiliados.h"

#include <QGroupBox>
#include <functional>

class QLabel;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

// The box for a benefit number that fails its check digit, in three lines.
QString TresLineasBeneficio();

struct AjustesBloqueAfiliado {
    // The window's own name: the general search copies into the window of
    // that name.
    QString formulario;
    // Leaving the benefit box with a number that fails its check digit.
    QString mensajeBeneficio; // empty: the three-line message
    bool focoBeneficioTrasMensaje = true; // false: the focus goes on where the user moved it
    // Leaving the birth-date box with a date that does not exist.
    QString mensajeFecha = QStringLiteral("Fecha Inválida.");
    int estiloMensajeFecha = 0;      // vbOKOnly
    bool reescribirFecha = true;     // a valid date is written "dd/mm/yyyy"
    bool limpiaFechaInvalida = true; // false: the refused text stays for the user to mend
    // What declining the offer clears (the focus then goes to the benefit box).
    bool rechazoLimpiaBeneficio = true;
    bool rechazoLimpiaParentesco = true;
    // Declining also empties name, document number, sex and birth date (the
    // document type stays).
    bool rechazoLimpiaDatos = false;
    // Whether the window offers a stored beneficiary now (its mode); unset: always.
    std::function<bool()> PuedeOfrecer;
};

// The block's nine controls by the names the windows use. A window that
// holds the block derives from this too and takes them from its block once
// built, so its own code reads them under the same names.
struct ControlesAfiliado {
    CajaTexto *cboBeneficio = nullptr;
    CajaTexto *TxtParentesco = nullptr;
    Combo *cboSexo = nullptr;
    CajaMascara *TxtFechaAlt = nullptr;
    QToolButton *ImageFechaAfi = nullptr;
    CajaTexto *CboApeNom = nullptr;
    Combo *cboTipoDoc = nullptr;
    CajaTexto *txtNroDoc = nullptr;
    QToolButton *CmdBusca1 = nullptr; // object name "CmdBusca(1)"

    void TomarControles(const ControlesAfiliado &bloque) { *this = bloque; }
};

// What the controls show, as typed (the beneficiary window holds the same
// controls but the search button, and reads them the same way). A control
// missing raises ErrorVrd for the caller's trap.
DatosAfiliado LeerBloqueAfiliado(const ControlesAfiliado *controles);

// Locks a beneficiary block: disables, in this order, the nine controls
// CboApeNom, cboSexo, cboTipoDoc, txtNroDoc, TxtFechaAlt, ImageFechaAfi,
// CmdBusca(1) (the general search's button), TxtParentesco and cboBeneficio;
// their contents stay. A control missing raises ErrorVrd (the controls before
// it are locked) for the caller's trap.
void DeshabilitarDatosAfiliado(const ControlesAfiliado *controles);

// The names of those nine controls, in that order.
QStringList ControlesBloqueAfiliado();

// Fills a list with the TIPO_DOC codes in code order (trimmed, no item data,
// nothing chosen); on a connection of its own. False when the reading failed
// (reported); the list is then empty.
bool CargarTiposDocumentoPorCodigo(Combo *combo);

// The beneficiary's boxes and lists as the block and the beneficiary window
// draw them, each at its design width (twips) at the least. A short box holds
// its longest value and a digit more, the date box a date, at any font; the
// name box (largo 20 or more) shows as many characters as at the design's
// font. What they measure at the font in use is measured again when the
// desktop's font changes, as a window opened at that font measures it.
CajaTexto *CajaDeAfiliado(QWidget *padre, const QString &nombre, int largo, int clase, int anchoTwips);
Combo *ListaDeAfiliado(QWidget *padre, const QString &nombre, int anchoTwips);
CajaMascara *FechaDeAfiliado(QWidget *padre);

class BloqueAfiliado : public QGroupBox, public ControlesAfiliado {
    Q_OBJECT
public:
    explicit BloqueAfiliado(AjustesBloqueAfiliado ajustes, QWidget *padre = nullptr);

    QLabel *lblBeneficio, *lblParentesco, *lblSexo, *lblFechaNacimiento, *lblApellidoNombre, *lblTipoDoc, *lblNroDoc;

    const AjustesBloqueAfiliado &ajustes() const { return m_ajustes; }

    // The document types in code order; false when the reading failed (reported).
    bool ConstruirComboTipoDoc();
    // Empties every box, chooses nothing, the birth date "__/__/____".
    void Limpiar();
    // Enables (or disables) the nine controls.
    void Habilitar(bool habilitar);
    // Sex list back to "F" and "M".
    void LlenarSexo();
    // What the block shows, as typed.
    DatosAfiliado Datos() const;

    // The handlers, callable by tests as the user's actions.
    void cboBeneficio_LostFocus();
    void TxtParentesco_LostFocus();
    void TxtFechaAlt_LostFocus();
    void ImageFechaAfi_Click();
    void CmdBusca_Click();

private:
    QWidget *Ventana() const;
    AjustesBloqueAfiliado m_ajustes;
};

} // namespace vrd
