#pragma once
// Hand-over of a listed beneficiary into the beneficiary block of a service
// window: the chosen grid row's columns 0 to 6 (benefit, kinship, sex, birth
// date, name, document type, document number) are copied into the block's
// controls, each copied control is locked, and the window is shown.
//
// The service windows differ in small ways (which box answers an empty choice,
// how the sex and birth date are read, whether the document type is trimmed,
// what happens to the search button, a closing step). Each target registers its
// row under its window name, the name under which the menus open it:
//
//   ReglaTraspaso r = ReglaEstandar("frmTraslado", OrigenTraspaso::Lista);
//   r.MuestraRegistro = [](VentanaMdi &v) { ... a stored transfer is shown ... };
//   r.Nuevo = [](VentanaMdi &v) { ... the window's Nuevo steps ... };
//   RegistrarTraspaso(r);
//
// A name without a row copies nothing. The target window is found through the
// window registry (core/ui/ventanaspornombre.h); its block's controls by object name
// (the nine names below). A target that shows a stored record first runs its
// Nuevo steps, so the beneficiary never lands beside another record's keys.
//
// Targets carry their window name as object name (or as class name), so that
// the general search can enable the window that opened it.

#include <QString>
#include <functional>

class QWidget;

namespace vrd {

class Grilla;
class VentanaMdi;

// Object names of the block's controls.
namespace bloque {
inline const QString Beneficio = QStringLiteral("cboBeneficio");
inline const QString Parentesco = QStringLiteral("TxtParentesco");
inline const QString Sexo = QStringLiteral("cboSexo");
inline const QString Fecha = QStringLiteral("TxtFechaAlt");
inline const QString ApeNom = QStringLiteral("CboApeNom");
inline const QString TipoDoc = QStringLiteral("cboTipoDoc");
inline const QString NroDoc = QStringLiteral("txtNroDoc");
inline const QString ImagenFecha = QStringLiteral("ImageFechaAfi");
// The picture button "Buscar Contacto" (index 1 of its control array).
inline const QString Busca = QStringLiteral("CmdBusca(1)");
} // namespace bloque

// Which list hands over: the provider's list, or the general search.
enum class OrigenTraspaso { Lista, BusquedaGeneral, Ambos };

struct ReglaTraspaso {
    enum class Mensaje { Ninguno, A, B }; // box when no row is chosen (list only)
    enum class Sexo { Exacto, Minuscula, MayusculaRecortada };
    enum class Fecha { Texto, Formateada, SoloFecha };
    enum class Busca { SinCambio, Habilitar, Bloquear };

    QString ventana;
    OrigenTraspaso origen = OrigenTraspaso::Ambos;
    Mensaje mensaje = Mensaje::A;
    // Exacto: "F" when the cell is "F"; Minuscula: when the cell in lower case
    // is "f"; MayusculaRecortada: when the cell upper-cased and trimmed is "F".
    Sexo sexo = Sexo::Exacto;
    // Texto: the cell as it is; Formateada: a date read day first written
    // "dd/mm/yyyy", other text unchanged; SoloFecha: a date as it is, anything
    // else clears the box. An empty cell always clears the box.
    Fecha fecha = Fecha::Texto;
    bool tipoDocRecortado = false;
    Busca busca = Busca::SinCambio;
    // The sex list must hold exactly "F" and "M" before the copy.
    bool asegurarItemsSexo = false;

    // Whether the window shows a stored record, and its Nuevo steps.
    std::function<bool(VentanaMdi &)> MuestraRegistro;
    std::function<void(VentanaMdi &)> Nuevo;
    // Last step before the window is shown; mostrabaRegistro tells whether the
    // window showed a stored record before the hand-over.
    std::function<void(VentanaMdi &, bool mostrabaRegistro)> AlCerrar;
};

// The row of the hand-over table for one of the five service windows, with its
// closing step (the transfer window's CierreTrasladoOtra); the window adds its
// MuestraRegistro and Nuevo. An unknown name gives a row with the name and the
// defaults.
ReglaTraspaso ReglaEstandar(const QString &ventana, OrigenTraspaso origen = OrigenTraspaso::Ambos);

// Registers (or replaces) the row of a window for an origin.
void RegistrarTraspaso(const ReglaTraspaso &regla);
// Forgets every row of a window (tests).
void QuitarTraspaso(const QString &ventana);
// The row for a window and an origin (a row for Ambos serves both), or nullptr.
const ReglaTraspaso *BuscarTraspaso(const QString &ventana, OrigenTraspaso origen);

// The transfer window's closing step: keeps in its member Accion the mode to
// come back to and sets strAccion to "OTRA", which makes its reload keep the
// copied beneficiary. The mode kept is "Nuevo" when the window showed a stored
// transfer, else its mode; a second hand-over before the reload keeps the mode
// the first one kept.
void CierreTrasladoOtra(VentanaMdi &ventana, bool mostrabaRegistro);

enum class ResultadoTraspaso {
    Copiado,    // copied and shown
    SinFila,    // no row chosen: the row's box was shown
    SinDestino, // no row registered for that name, or no such window
    Cerrado,    // the target closed itself (no provider assigned)
    Ocupado,    // an editor of the target is open over it: left alone, the editor brought forward
};

// Copies the grid's current row into the named window by its row for the
// origin. Failures of the target's own steps are raised (ErrorVrd) to the
// caller's trap.
ResultadoTraspaso TraspasarAfiliado(Grilla *grilla, OrigenTraspaso origen, const QString &ventana);

// The open window of that name (object or class name, case ignored), or nullptr.
// Never creates one.
VentanaMdi *VentanaAbiertaPorNombre(const QString &nombre);

// Sets the window (and its frame) enabled.
void HabilitarVentana(QWidget *ventana, bool habilitada = true);

} // namespace vrd
