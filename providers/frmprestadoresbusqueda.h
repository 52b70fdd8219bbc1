#pragma once
// The provider search: providers of one kind, narrowed by number, SAP number,
// CUIT, name and the active flag, handed to the provider record for
// consulting, editing or deactivation, or rehabilitated in place.
//
// The provider record and this search replace each other: the record's
// Buscar closes it and opens the search, and whenever the search closes (its
// buttons, its close box, a hand-off, a failed search) it brings a record
// back. Closing it together with the main window (exit, sign-out) brings
// nothing back. Registered as "frmPrestadoresBúsqueda".
//
// Every typed filter is a bound value; a number or SAP filter that cannot
// match (a SAP that is not a number) finds no provider.

#include "core/ui/criteriosbuscados.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaTexto;
class Combo;
class Grilla;

// The first key field of each row a paged list has fetched, as text (entry
// r - 1 for grid row r).
QStringList ClavesComoTexto(const ListaPaginada &lista);

// The eraser picture of the clear-form buttons.
QIcon IconoBorrarFormulario();
// A clear-form button on padre: the eraser on a flat button that takes no
// focus, with the "Borrar Formulario" tip unless conLeyenda is false.
QToolButton *BotonBorrarFormulario(QWidget *padre, const QString &nombre, bool conLeyenda = true);
// How a provider search starts in the search windows: the grid back to its
// header (titulos, anchos), a typed CUIT put in its form, and the provider
// type every search needs: its code, or nothing after "Debe Cargar el Tipo de
// Prestador." when none is chosen.
std::optional<QString> TipoPrestadorBuscado(Grilla *grilla, const QString &titulos, const QString &anchos,
                                            CajaTexto *txtCUIT, Combo *cboTipoPrestador);
// A field's caption on padre, marked as required when obligatoria.
QLabel *EtiquetaCampo(QWidget *padre, const char *texto, bool obligatoria);
// A text box of the provider windows on padre: at most largo characters (0:
// no limit), the keys of clase (kTecla..., < 0: any) and at least ancho twips
// wide (0: its natural width): a short box as wide as its longest value too, a
// long one grown with the font (AnchoDeCajaLarga).
CajaTexto *CajaCampo(QWidget *padre, const char *nombre, int largo, int clase, int ancho = 0);
// A drop-down list of the provider windows on padre, at least ancho twips wide
// and never narrower than its longest entry.
Combo *ListaCampo(QWidget *padre, const char *nombre, int ancho);
// A command button of the provider windows on padre: the usual size, never
// the default by itself, and the rights tag that governs it when one is given.
QPushButton *BotonComando(QWidget *padre, const char *nombre, const char *texto, const char *tag = nullptr);
// The other way the provider searches lay out their criteria (capa: type,
// user name and SAP on the first line, name and CUIT on the second, the
// active tick and the search button at the end of them) when that is too
// wide for their room at a large font: the tick and the button on a line of
// their own under the SAP and CUIT: the window's arrangement across
// (OtraFormaSiNoCabe); so too when the name box (nombre) has not the room to
// show as many characters as at the design font (OtraFormaSiLaCajaNoCabe).
void BuscarDebajo(QWidget *ventana, QGridLayout *capa, QWidget *chkActivo, QWidget *cmdBuscar, QLineEdit *nombre);

class frmPrestadoresBusqueda : public VentanaMdi {
    Q_OBJECT
public:
    frmPrestadoresBusqueda();

    QString strConexion;
    QString NombreObjeto;

    QGroupBox *frPrincipal;
    QLabel *lblPais;
    Combo *cboTipoPrestador;
    QLabel *lblNombre;
    CajaTexto *txtNroPrestador;
    QLabel *Label1;
    CajaTexto *txtSap;
    QLabel *Label11;
    CajaTexto *txtNomPrestador;
    QLabel *Label6;
    CajaTexto *txtCUIT;
    QCheckBox *chkActivo;
    QPushButton *CmdBuscar;
    QGroupBox *Frame1;
    Grilla *flgPrestador;
    QPushButton *cmdConsultar;
    QPushButton *cmdEditar;
    QPushButton *cmdEliminar;
    QPushButton *CmdRehabilitarPrestador;
    QPushButton *cmdCerrar;
    QToolButton *BorrarFormulario;

    // The search: true when the query ran (with or without rows).
    bool ConstruirGrillaPrestador();
    void LimpiarFormulario();

    void CmdBuscar_Click();
    void txtCUIT_LostFocus();
    void cmdConsultar_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();
    void CmdRehabilitarPrestador_Click();
    void cmdCerrar_Click();

    // The keys of the rows fetched (entry r - 1 for grid row r).
    QStringList Claves() const;
    const ListaPaginada &Lista() const { return m_lista; }

protected:
    void AlCargar() override;
    void AlActivar() override;
    bool AlPedirCierre(bool porCodigo) override;
    void AlDescargar() override;

private:
    enum class Entrega { Ninguna, Consultar, Editar, Eliminar };
    void Entregar(Entrega como);
    // Runs a handler of this window: a closing it causes brings the record back.
    void Paso(const std::function<void()> &paso);
    void TraerRegistro();

    // The providers read a page at a time as the grid scrolls; each row's
    // key (the provider's code) kept beside it.
    ListaPaginada m_lista;
    CriteriosBuscados m_criterios; // what the rows listed were searched by
    bool m_traer = false; // closing now brings the record window back
    int m_pasos = 0;      // handlers of this window under way
    Entrega m_entrega = Entrega::Ninguna;
    QString m_cuitEntrega;
    qint32 m_prestadorId = 0;
    qint32 m_claveEntrega = 0;
};

} // namespace vrd
