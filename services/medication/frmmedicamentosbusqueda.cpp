/*
 * Runs the catalogue search: typed text becomes a paged query on MEDICAMENTOS, whose pages fill
 * the visible list and, through its Agregadas signal, a hidden grid. Clicking a name or a
 * presentation moves the grid's selected row, and Editar and Eliminar act on that row. List entry
 * i and grid row i + 1 must therefore stay the same catalogue row. The record window is optional:
 * when one is open it gets its new mode or medicine before this window unloads, and unloading
 * enables it again.
 */
#include "services/medication/frmmedicamentosbusqueda.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/disposicion.h"
#include "core/ui/cajatexto.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "security/funciones.h"
#include "services/medication/frmmedicamentos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
// The same text names the window object and goes with the paged query, the delete confirmation and
// the save.
const QString kNombre = QStringLiteral("frmMedicamentosBusqueda");
const QString kCaption = QStringLiteral("Búsqueda de Medicamentos");
constexpr int kFuncion = funcion::Medicamentos;
// The order is shared by the query's field list, the grid's headings and the row handed to
// EditarMedicamento, so a new column has to go into all of them at the same place. The loops run
// from kTipo to kActivo, which must stay last.
enum Columna { kTipo = 0, kCodigo = 1, kNombreCol = 2, kPresentacion = 3, kActivo = 4 };

// Null when there is no record window and also when there is one already closed. The callers test
// for it, since the search can be opened by its name with no record behind it.
frmMedicamentos *RegistroAbierto()
{
    auto *f = FormularioExistente<frmMedicamentos>();
    return f && !f->Cerrada() ? f : nullptr;
}
} // namespace

frmMedicamentosBusqueda::frmMedicamentosBusqueda()
{
    setObjectName(kNombre);
    setCaption(kCaption);
    setBorde(Borde::Dialogo);
    TxtDescripcion = new CajaTexto(this);
    TxtDescripcion->setObjectName(QStringLiteral("TxtDescripcion"));
    TxtDescripcion->setMaxLength(60);
    // The design shows the whole name, its 60 characters, in 5250 twips:
    // so at any font, not just what the row leaves it as the font grows.
    AnchoDeCajaLarga(TxtDescripcion, 5250);
    // Auto-default is off so that a button holding the focus does not take Enter from CmdBuscar,
    // made the default below.
    auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        return b;
    };
    CmdBuscar = boton(QStringLiteral("&Buscar"), QStringLiteral("CmdBuscar"));
    cmdNuevo = boton(QStringLiteral("&Nuevo"), QStringLiteral("cmdNuevo"));
    cmdEditar = boton(QStringLiteral("&Editar"), QStringLiteral("cmdEditar"));
    cmdEliminar = boton(QStringLiteral("E&liminar"), QStringLiteral("cmdEliminar"));
    cmdCerrar = boton(QStringLiteral("Ce&rrar"), QStringLiteral("cmdCerrar"));
    LstMedicamentos = new CuadroListaPaginada(this);
    LstMedicamentos->setObjectName(QStringLiteral("LstMedicamentos"));
    LstPresentacion = new Lista(this);
    LstPresentacion->setObjectName(QStringLiteral("LstPresentacion"));
    // The entries the drawn window shows stay in sight at every font size:
    // the window grows to them, and the lists take what room the user gives.
    FilasDeDiseno(LstMedicamentos, 4700);
    setEstirable(true);
    flgMedicamentos = new Grilla(this);
    flgMedicamentos->setObjectName(QStringLiteral("flgMedicamentos"));
    // Stays out of sight: it holds the chosen row while LstMedicamentos shows the names.
    flgMedicamentos->setVisible(false);
    setBotonPorDefecto(CmdBuscar);

    auto *nombre = new QLabel(QStringLiteral("Nombre Comercial:"), this);
    nombre->setBuddy(TxtDescripcion);
    auto *presentacion = new QLabel(QStringLiteral("Presentación:"), this);
    presentacion->setBuddy(LstPresentacion);
    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(nombre);
    busqueda->addWidget(TxtDescripcion, 1);
    busqueda->addWidget(CmdBuscar);
    auto *marco = new QGroupBox(QStringLiteral(" Medicamentos "), this);
    auto *gm = new QGridLayout(marco);
    gm->addWidget(LstMedicamentos, 0, 0, 2, 1);
    gm->addWidget(presentacion, 0, 1);
    gm->addWidget(LstPresentacion, 1, 1);
    gm->setColumnStretch(0, 2);
    gm->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton *b : {cmdNuevo, cmdEditar, cmdEliminar, cmdCerrar})
        botones->addWidget(b);
    auto *capa = new QGridLayout(this);
    capa->addLayout(busqueda, 0, 0, 1, 2);
    capa->addWidget(marco, 1, 0, 1, 2);
    capa->addWidget(flgMedicamentos, 2, 0, 1, 2);
    capa->addLayout(botones, 3, 0, 1, 2);
    capa->setRowStretch(1, 1);
    capa->setColumnStretch(0, 1);
    // At that font the list's rows take the margins' room too: the window's
    // and the frame's shrink to the least that still parts the controls.
    BotonesAlLadoSiNoCabe(
        this, capa, botones, {marco},
        [capa, gm] {
            // Read before the vertical spacing is changed: QGridLayout gives -1 as its spacing
            // once the horizontal and vertical ones differ, and -1 / 2 would leave no margin. A
            // spacing of 6 gives margins of 3.
            const int poco = capa->spacing() / 2;
            capa->setContentsMargins(poco, poco, poco, poco);
            // The frame's title parts it from the name's row.
            capa->setVerticalSpacing(0);
            gm->setContentsMargins(poco, poco, poco, poco);
        },
        // The style's again: taken as they read here, before the window is
        // placed in the area, they would be a top-level window's.
        [capa, gm] {
            capa->unsetContentsMargins();
            // A spacing of -1 makes the layout ask the style for it again.
            capa->setVerticalSpacing(-1);
            gm->unsetContentsMargins();
        });

    connect(CmdBuscar, &QPushButton::clicked, this, [this] { ArmarFiltroMedicamentos(); });
    connect(LstMedicamentos, &CuadroListaPaginada::Click, this, [this] { ElegirNombre(); });
    // Connected here, before a query can be opened, so that the first page reaches the grid as the
    // later ones do.
    connect(LstMedicamentos, &CuadroListaPaginada::Agregadas, this,
            [this](int desde, int hasta) { AgregarAGrilla(desde, hasta); });
    connect(LstPresentacion, &Lista::Click, this, [this] { ElegirPresentacion(); });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Editar(); });
    // A medicine opens for editing from either list, as Editar does (never
    // the search again, which would lose the one chosen).
    for (QAbstractItemView *lista : std::initializer_list<QAbstractItemView *>{flgMedicamentos, LstMedicamentos,
                                                                               LstPresentacion})
        setAbrirFila(lista, {cmdEditar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { Eliminar(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmMedicamentosBusqueda::AlCargar()
{
    Centrar(10860, 6750, 420 + 420 + 400);
    ElegirForma(
        this, [this] { Centrar(10860, 6750, 420 + 420 + 400); }, false);
    PasoVentana(this, [this] {
        // Taken before the user can search: the list query, the presentations and the delete all
        // open with this string.
        strConexion = CadenaConexion();
        intCodFuncion = kFuncion;
        // Headings and widths are two lists of five in the order of Columna: the second of each,
        // "Código" and 1200, belongs to kCodigo.
        ArmarEncabezadoGrilla(QStringLiteral("Tipo,Código,Nombre,Presentación,Activo"),
                              QStringLiteral("600,1200,3000,2000,600"), flgMedicamentos);
    });
}

void frmMedicamentosBusqueda::AlActivar()
{
    // Measured once shown.
    ElegirForma(
        this, [this] { Centrar(10860, 6750, 420 + 420 + 400); }, true);
}

// Nuevo, Editar and Cerrar all leave through Unload, so the record window, disabled while the
// search is open, is given back here and not in each of them.
void frmMedicamentosBusqueda::AlDescargar()
{
    if (frmMedicamentos *f = RegistroAbierto())
        f->setEnabled(true);
}

void frmMedicamentosBusqueda::ArmarFiltroMedicamentos()
{
    const QString texto = TxtDescripcion->Text().trimmed();
    // The text is trimmed first, so a box with only spaces counts as empty. After a search for
    // "abc", an empty box lists "abc" again, and Eliminar rebuilds the list with the same filter.
    if (!texto.isEmpty())
        m_filtro = texto;
    ConstruirGrillaMEDICAMENTOS(m_filtro);
}

// Empties both lists and the grid, then opens the query; the grid is filled by AgregarAGrilla as
// the list announces its rows. The result starts as false and changes only once the first page has
// been read with at least one entry.
bool frmMedicamentosBusqueda::ConstruirGrillaMEDICAMENTOS(const QString &prefijo)
{
    bool hay = false;
    PasoVentana(this, [&] {
        LstMedicamentos->Clear();
        LstPresentacion->Clear();
        // Only the heading row is left, and it is made the current one. Row 0 means that nothing
        // is chosen, which is what Editar and Eliminar test for; a row number kept from the former
        // search would point at another medicine.
        flgMedicamentos->setRows(1);
        flgMedicamentos->setRow(0);
        for (int c = kTipo; c <= kActivo; ++c)
            flgMedicamentos->setColAlignment(c, Grilla::flexAlignLeftCenter);
        ConsultaPaginada q;
        q.campos = QStringLiteral("ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo");
        q.tablas = QStringLiteral("MEDICAMENTOS");
        if (!prefijo.isEmpty()) {
            q.condicion = CondicionLike(QStringLiteral("vch_nombre"));
            q.parametros = {PatronComienzo(prefijo)};
        }
        // By code, then type: the code index (which ends with the key) read
        // along, one row per catalogue row.
        q.orden = {{QStringLiteral("vch_codprestacion")}, {QStringLiteral("ni_codpresta")}};
        LstMedicamentos->Abrir(
            strConexion, std::move(q),
            [](const LectorFilas &f) {
                // The five values travel with the entry, read by position, and Valores gives them
                // back to AgregarAGrilla and Editar. The visible text is the name alone.
                QVariantList fila;
                fila.reserve(kActivo + 1);
                for (int c = kTipo; c <= kActivo; ++c)
                    fila << f.Fields(c).variant();
                return CuadroListaPaginada::Entrada{f.Fields(kNombreCol).Texto(), 0, fila};
            },
            kNombre);
        hay = LstMedicamentos->ListCount() > 0;
    });
    return hay;
}

void frmMedicamentosBusqueda::AgregarAGrilla(int desde, int hasta)
{
    // The selection grid keeps one row per listed name, row for row.
    const bool redibujar = flgMedicamentos->Redraw();
    flgMedicamentos->setRedraw(false);
    // List entries count from 0 and grid row 0 is the heading: with hasta = 49 the grid gets 51
    // rows, and entry 49 lands in row 50.
    flgMedicamentos->setRows(hasta + 2);
    for (int i = desde; i <= hasta; ++i) {
        const QVariantList &f = LstMedicamentos->Valores(i);
        for (int c = kTipo; c < kActivo; ++c)
            flgMedicamentos->setTextMatrix(i + 1, c, Valor(f.value(c)).Texto());
        // A stored 1 becomes "Si" and any other value "No". ElegirPresentacion and Eliminar
        // compare these very texts, so they change together.
        flgMedicamentos->setTextMatrix(
            i + 1, kActivo, Valor(f.value(kActivo)).Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
    }
    // Puts back the state found on entry, so a caller that had drawing off keeps it off.
    flgMedicamentos->setRedraw(redibujar);
}

void frmMedicamentosBusqueda::ElegirNombre()
{
    const int i = LstMedicamentos->ListIndex();
    // No entry chosen, or an entry whose row is not in the grid: entry 4 needs row 5, so at least
    // 6 rows.
    if (i < 0 || i + 1 >= flgMedicamentos->Rows())
        return;
    flgMedicamentos->setRow(i + 1);
    CargarPresentaciones(LstMedicamentos->List(i));
}

// Moves the selection from the clicked name's row to the row that also has the clicked
// presentation. It walks the grid from row 1 and takes the first match in the list's order; when
// there is none, the selection stays as it was.
void frmMedicamentosBusqueda::ElegirPresentacion()
{
    const int i = LstMedicamentos->ListIndex();
    const int j = LstPresentacion->ListIndex();
    if (i < 0 || j < 0)
        return;
    const QString nombre = LstMedicamentos->List(i);
    const QString presentacion = LstPresentacion->List(j);
    // The presentations listed are those of the active rows of the name; the
    // row may be on a page not read yet, which the list then reads.
    for (int fila = 1;; ++fila) {
        if (fila >= flgMedicamentos->Rows()) {
            const int antes = flgMedicamentos->Rows();
            // Reading a page makes AgregarAGrilla lengthen the grid, and the same row number is
            // then tested. If the grid has not grown there are no more pages, and without the
            // return the loop would not end.
            LstMedicamentos->TraerMas(false);
            if (flgMedicamentos->Rows() == antes)
                return;
        }
        // Case is ignored in both texts, so "Jarabe" matches "JARABE", but the row must be an
        // active one.
        if (flgMedicamentos->TextMatrix(fila, kNombreCol).compare(nombre, Qt::CaseInsensitive) == 0 &&
            flgMedicamentos->TextMatrix(fila, kPresentacion).compare(presentacion, Qt::CaseInsensitive) == 0 &&
            flgMedicamentos->TextMatrix(fila, kActivo) == QLatin1String("Si")) {
            flgMedicamentos->setRow(fila);
            return;
        }
    }
}

// Asks the database and not the grid, which may hold only the first pages, so that all the active
// rows of the name count.
void frmMedicamentosBusqueda::CargarPresentaciones(const QString &nombre)
{
    PasoVentana(this, [&] {
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        // Only a borrowed pointer: con owns the connection and is declared first, so it outlives
        // p.
        p.conConexion = con.get();
        if (!Seleccionar(p, QStringLiteral("MEDICAMENTOS"),
                         QStringLiteral("ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion"),
                         QStringLiteral("vch_nombre = ? AND ni_activo = 1"), {nombre},
                         QStringLiteral("vch_presentacion"))) {
            LimpiarBusqueda();
            return;
        }
        LstPresentacion->Clear();
        QStringList presentaciones;
        // Position 3 is vch_presentacion in the field list above, which leaves out the active
        // flag.
        for (const auto &f : p.regCampos->Filas())
            presentaciones << Valor(f.value(3)).Texto();
        LstPresentacion->addItems(presentaciones);
    });
}

// Clears the typed text and both lists' selections but leaves m_filtro, so the next Buscar with an
// empty box repeats the last search.
void frmMedicamentosBusqueda::LimpiarBusqueda()
{
    TxtDescripcion->clear();
    LstMedicamentos->setCurrentIndex(QModelIndex());
    LstPresentacion->setCurrentRow(-1);
}

// The mode is set before Unload, because the record window applies it at its next activation. With
// no record window open this only closes the search.
void frmMedicamentosBusqueda::Nuevo()
{
    if (frmMedicamentos *f = RegistroAbierto())
        f->FijarAccion(QStringLiteral("Nuevo"));
    Unload();
}

void frmMedicamentosBusqueda::Editar()
{
    const int fila = flgMedicamentos->RowSel();
    if (fila <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        cmdEditar->setFocus();
        return;
    }
    PasoVentana(this, [&] {
        auto &f = Formulario<frmMedicamentos>();
        // Asked before Cargar, which loads the window: a record that was already loaded is not
        // shown a second time below.
        const bool abierta = f.Cargada();
        if (!f.Cargar())
            return;
        // The row as this list read it: the record's save compares it with
        // the stored row.
        f.EditarMedicamento(LstMedicamentos->Valores(fila - 1));
        Unload();
        if (!abierta)
            f.Show();
    });
}

// Deactivates the chosen row. Rows already inactive are refused, and the user's confirmation comes
// before the connection for the save is opened.
void frmMedicamentosBusqueda::Eliminar()
{
    const int fila = flgMedicamentos->RowSel();
    if (fila <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        cmdEliminar->setFocus();
        return;
    }
    if (flgMedicamentos->TextMatrix(fila, kActivo) == QLatin1String("No")) {
        MsgBox(QStringLiteral("El registro ya ha sido eliminado en forma lógica."));
        return;
    }
    setCaption(QStringLiteral("Eliminar MEDICAMENTOS"));
    // An open record window goes back to a new medicine, so it does not go on editing the row
    // about to be deactivated. This happens before the question, so it holds even if the user then
    // says no.
    if (frmMedicamentos *f = RegistroAbierto())
        f->FijarAccion(QStringLiteral("Nuevo"));
    const QString codigo = flgMedicamentos->TextMatrix(fila, kCodigo).trimmed();
    const qint64 tipo = flgMedicamentos->TextMatrix(fila, kTipo).toLongLong();
    // Built once and given to both the confirmation and the save, so that the two speak of the
    // same deletion.
    const QString registro = RegistroDeBorrado(this, QStringLiteral("MEDICAMENTOS"), {QStringLiteral("Eliminar"), tipo, codigo});
    PasoVentana(this, [&] {
        if (!ConfirmarBorrado(strConexion, kNombre, registro,
                              [&] { return ConfirmarEliminacion(QStringLiteral("el MEDICAMENTO"), codigo) != vbNo; })) {
            // After a refusal nothing is chosen any more: a second Eliminar needs a new selection.
            flgMedicamentos->setRow(0);
            return;
        }
        auto con = AbrirConexion(strConexion);
        const bool hecho = EjecutarGuardado(
            *con,
            [&] {
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("MEDICAMENTOS");
                // A code alone is not enough: the key is the code together with the type.
                p.strCondicion = QStringLiteral("vch_codprestacion = ? AND ni_codpresta = ?");
                p.parametros = {codigo, tipo};
                return p.Eliminar(FilasEsperadas::UnaActiva);
            },
            kNombre, registro);
        // The list is also read again when the save found no row to deactivate, since what it
        // shows is then out of date. After any other failure the list and its selection stay.
        if (hecho || GuardadoSinFila())
            ConstruirGrillaMEDICAMENTOS(m_filtro);
    });
}

} // namespace vrd
