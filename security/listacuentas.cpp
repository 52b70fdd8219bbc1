/*
 * Lays out a grid beside four command buttons, fills the grid from the table its configuration
 * names, and turns a click on a command into a mode, a key and a window to open. Loading sets the
 * window's name and connection first, because reading the rows needs both. The keys are kept apart
 * from the grid in a list that is rebuilt with it, so a grid row and its key stay in step only if
 * both change together. Editing and deleting lock the list before the other window opens, and
 * Restaurar unlocks it.
 */
#include "security/listacuentas.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {

const QString kElegirItem = QStringLiteral("Debe seleccionar un item de la lista");

// The object name is set from the member's own name. An empty tag sets none, as with cmdCerrar.
QPushButton *Boton(QWidget *padre, const char *nombre, const QString &texto, const QString &tag)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    TamanoDeDiseno(b, 1245);
    if (!tag.isEmpty())
        FijarTag(b, tag);
    return b;
}

} // namespace

// The configuration is copied, so the caller's object need not outlive the window. The grid and
// buttons have the window as parent, and Qt deletes them with it.
ListaCuentas::ListaCuentas(const ConfigLista &config) : m_config(config)
{
    grilla = new Grilla(this);
    // Each column in sight whole: the window grows to them at any font.
    grilla->setColumnasEnteras(true);
    grilla->setMinimumWidth(Px(9855));
    // The accounts the drawn list shows stay in sight at any font: the window
    // grows to them.
    FilasDeDiseno(grilla, 4455);
    // The user may make the window larger: the grid takes the room.
    setEstirable(true);
    CmdNuevo = Boton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("1"));
    cmdEditar = Boton(this, "cmdEditar", QStringLiteral("&Editar"), QStringLiteral("3"));
    cmdEliminar = Boton(this, "cmdEliminar", QStringLiteral("E&liminar"), QStringLiteral("2"));
    cmdCerrar = Boton(this, "cmdCerrar", QStringLiteral("Ce&rrar"), QString());
    // The grid, and beside it the commands, as wide as each other at any
    // font: the three that act on a row at the top, Cerrar at the bottom.
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->setSpacing(Px(225));
    capa->addWidget(grilla, 1);
    auto *comandos = new QVBoxLayout;
    comandos->addSpacing(Px(360));
    for (QPushButton *b : {CmdNuevo, cmdEditar, cmdEliminar})
        comandos->addWidget(b);
    comandos->addStretch(1);
    comandos->addWidget(cmdCerrar);
    capa->addLayout(comandos);
    setTabOrder(grilla, CmdNuevo);
    setTabOrder(CmdNuevo, cmdEditar);
    setTabOrder(cmdEditar, cmdEliminar);
    setTabOrder(cmdEliminar, cmdCerrar);
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { cmdEditar_Click(); });
    setAbrirFila(grilla, {cmdEditar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    // A selection never spans more than one row.
    connect(grilla, &Grilla::SelChange, this, [this] { grilla->setRowSel(grilla->Row()); });
}

void ListaCuentas::AlCargar()
{
    NombreObjeto = m_config.nombre;
    Centrar(11655, 5070, 420 + 420 + 400);
    if (m_config.arribaIzquierda)
        Mover(0, 0);
    strConexion = CadenaConexion();
    // On failure the list has already unloaded itself, so nothing after this may touch the grid.
    if (!ConstruirGrilla())
        return;
    SinFilasSinBotones();
    grilla->setRow(0);
    grilla->setCol(0);
}

// Only disables, never enables: a caller that wants the buttons back must enable them first. One
// row means just the headings; an empty first cell in row 1 also counts as no accounts.
void ListaCuentas::SinFilasSinBotones()
{
    if (grilla->Rows() < 2 || grilla->TextMatrix(1, 0).isEmpty()) {
        cmdEditar->setEnabled(false);
        cmdEliminar->setEnabled(false);
    }
}

bool ListaCuentas::ConstruirGrilla()
{
    bool leida = false;
    const bool seguida = PasoVentana(
        this,
        [&] {
            // Cleared on entry, so that leida tells only of the latest run of this step.
            leida = false;
            ArmarEncabezadoGrilla(m_config.titulos, m_config.anchos, grilla);
            auto con = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = con.get();
            if (!Seleccionar(p, m_config.tabla, m_config.campos, QString(), {}, m_config.orden))
                return;
            Recordset &rs = *p.regCampos;
            // Sized by the rows read, not by a second count that another
            // workstation may have changed meanwhile.
            grilla->setRedraw(false);
            // One row more than the records, for the headings: 3 records give 4 rows, with the
            // data in rows 1 to 3.
            grilla->setRows(rs.RecordCount() + 1);
            m_claves.clear();
            int fila = 1;
            // Field 0 is the key and goes to m_claves, not to the grid, so each later field lands
            // one column to the left: field 1 in column 0, field 2 in column 1.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++fila) {
                m_claves.append(qint32(rs.Fields(0).Entero()));
                for (int f = 1; f < rs.FieldCount(); ++f) {
                    const Valor v = rs.Fields(f);
                    // Skipped before the Si/No conversion, so a NULL flag is not written as "No".
                    if (v.IsNull())
                        continue;
                    QString texto = v.Texto();
                    // Only 1 reads as "Si"; 0 or 2 reads as "No". The click handlers compare
                    // against these exact words.
                    if (m_config.columnasSiNo.contains(rs.Campo(f).nombre, Qt::CaseInsensitive))
                        texto = v.Entero() == 1 && !texto.isEmpty() ? QStringLiteral("Si") : QStringLiteral("No");
                    grilla->setTextMatrix(fila, f - 1, texto);
                    // The alignment call below names no cell: it works on the current one, which
                    // has to be moved here first.
                    grilla->setRow(fila);
                    grilla->setCol(f - 1);
                    // Text that parses whole as a number goes to the right: "12" does, "12a" and
                    // an empty text do not.
                    bool numero = false;
                    texto.toDouble(&numero);
                    grilla->setCellAlignment(numero ? Grilla::flexAlignRightCenter : Grilla::flexAlignLeftCenter);
                }
            }
            // Filling moved the current cell, so it returns to the headings, which the click
            // handlers take as no row chosen.
            grilla->setRow(0);
            grilla->setRowSel(0);
            grilla->setCol(0);
            grilla->setRedraw(true);
            // Names and captions read whole at any font: an administrator
            // tells one account from another by them.
            AnchosSegunTextos(grilla, grilla->Rows());
            leida = true;
        },
        NombreObjeto);
    // Both are needed: a failed Seleccionar leaves the step by a plain return, and only leida
    // shows it.
    if (seguida && leida)
        return true;
    // The step may have closed the window already; it is not unloaded twice.
    if (!Cerrada())
        Unload();
    return false;
}

// Row 1 maps to index 0. The heading row and rows past the end give 0, the same value
// CmdNuevo_Click stores for a new record.
qint32 ListaCuentas::ClaveDeFila(int fila) const
{
    return fila >= 1 && fila <= m_claves.size() ? m_claves.at(fila - 1) : 0;
}

// strFormularioDestino must be set before this call, since it picks the function code; any name
// other than destinoCuentas takes the permissions one. The result stays in strAcciones for
// Restaurar to apply again.
void ListaCuentas::BuscarAcciones()
{
    intCodFuncion =
        strFormularioDestino == m_config.destinoCuentas ? m_config.funcionCuentas : m_config.funcionPermisos;
    PasoVentana(
        this, [&] { strAcciones = CargarPermisos(this, intCodFuncion, strConexion); }, NombreObjeto);
}

void ListaCuentas::Abrir()
{
    PasoVentana(
        this,
        [&] {
            if (VentanaMdi *v = VentanaPorNombre(strFormularioDestino))
                v->Show(this); // a window that closed itself while loading answers false: nothing to do
        },
        NombreObjeto);
}

// Key, name and mode are set before Abrir because the window reads them while it loads. The list
// stays enabled here, unlike in the other two commands.
void ListaCuentas::CmdNuevo_Click()
{
    intCodigo = 0;
    strNombre.clear();
    strAccion = QStringLiteral("Nuevo");
    grilla->setRow(0);
    Abrir();
}

void ListaCuentas::cmdEditar_Click()
{
    const int fila = grilla->RowSel();
    if (fila < 1) {
        MsgBox(kElegirItem);
        if (cmdEditar->isEnabled())
            cmdEditar->setFocus();
        return;
    }
    // The row number was saved in fila, so resetting the grid's row further down does not affect
    // what is read from it.
    strAccion = QStringLiteral("Editar");
    intCodigo = ClaveDeFila(fila);
    strNombre = grilla->TextMatrix(fila, 0);
    CmdNuevo->setEnabled(false);
    cmdEditar->setEnabled(false);
    cmdEliminar->setEnabled(false);
    intActivo = grilla->TextMatrix(fila, m_config.columnaActivo) == QStringLiteral("Si") ? 1 : 0;
    grilla->setRow(0);
    grilla->setEnabled(false);
    if (strFormularioDestino == m_config.destinoCuentas || strFormularioDestino == m_config.destinoPermisos)
        Abrir();
    else
        Restaurar(false); // nothing to open: the list must not stay locked
}

void ListaCuentas::cmdEliminar_Click()
{
    const int fila = grilla->RowSel();
    if (fila < 1) {
        MsgBox(kElegirItem);
        if (cmdEliminar->isEnabled())
            cmdEliminar->setFocus();
        return;
    }
    // An inactive row is refused before anything is locked or stored.
    if (grilla->TextMatrix(fila, m_config.columnaActivo) == QStringLiteral("No")) {
        MsgBox(QStringLiteral("El registro ya ha sido eliminado en forma lógica."));
        return;
    }
    // Nothing is deleted here: the mode and key are handed to the window that Abrir shows.
    strAccion = QStringLiteral("Eliminar");
    intCodigo = ClaveDeFila(fila);
    CmdNuevo->setEnabled(false);
    cmdEditar->setEnabled(false);
    cmdEliminar->setEnabled(false);
    grilla->setRow(0);
    grilla->setEnabled(false);
    Abrir();
}

void ListaCuentas::Restaurar(bool focoEnNuevo)
{
    // Rights come first and the empty-list check after them; in the other order, applying the
    // rights could enable Editar and Eliminar over an empty list.
    AplicarPermisos(this, strAcciones);
    grilla->setEnabled(true);
    SinFilasSinBotones();
    grilla->setRow(0);
    grilla->setCol(0);
    strAccion.clear();
    setEnabled(true);
    QPushButton *foco = focoEnNuevo ? CmdNuevo : cmdEditar;
    if (foco->isEnabled() && foco->isVisible())
        foco->setFocus();
}

} // namespace vrd
