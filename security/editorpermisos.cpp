/*
 * Lets an administrator grant modules and functions to one subject, a user or a group, whose
 * tables and fields come in a SujetoPermisos. Loading lists the modules, then the functions of the
 * current module, and lays the stored grants over both grids; moving to another module rebuilds
 * the second grid. The grant rows read on the way are kept, and Aceptar compares them with the
 * database under a lock on the subject before it writes. Grid rows count from 1 and run parallel
 * to the lists of codes, so each grid must be built before its grants are filled in.
 */
#include "security/editorpermisos.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/grillacheck.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vrd {

namespace {

// Grid columns of the eight actions in the tables' order (nuevo, eliminar,
// editar, buscar, imprimir, exportar, importar, ejecutar).
constexpr int kCeldasAccion[] = {3, 5, 4, 6, 7, 9, 8, 10};
// Table fields of grid columns 3 to 10, in the grid's order.
const char *const kCamposGrilla[] = {"ni_accionnuevo",    "ni_accioneditar",   "ni_accioneliminar",
                                     "ni_accionbuscar",   "ni_accionimprimir", "ni_accionimportar",
                                     "ni_accionexportar", "ni_accionejecutar"};
// The same fields in the tables' order.
const char *const kCamposTabla[] = {"ni_accionnuevo",    "ni_accioneliminar", "ni_accioneditar",   "ni_accionbuscar",
                                    "ni_accionimprimir", "ni_accionexportar", "ni_accionimportar", "ni_accionejecutar"};
// Shown at the end of cmdAceptar_Click, once the save is confirmed and the grids agree with what
// was stored.
const QString kExito = QStringLiteral("Los permisos han sido asignados/desasignados con éxito.");
// The text of a ticked cell, also written as the active mark of a row. Ticks are compared as text,
// so an empty cell counts as not ticked, just as "0" does.
const QString kUno = QStringLiteral("1");

// Appends blanks to a caption to widen its column: Relleno("|Permitido", 3) gives the bar, the
// word and three spaces. The bar starts a new column in the heading text, so the first column's
// caption goes without one.
QString Relleno(const QString &texto, int blancos)
{
    return texto + QString(blancos, QLatin1Char(' '));
}

} // namespace

// Builds the window from the subject's texts alone; no data is read until AlCargar. The widgets
// are children of the window, which deletes them with itself.
EditorPermisos::EditorPermisos(const SujetoPermisos &sujeto) : m_sujeto(sujeto)
{
    setCaption(sujeto.caption);
    Label3 = new QLabel(sujeto.rotulo, this);
    lblSujeto = new QLabel(this);
    Label2 = new QLabel(QStringLiteral("Módulos"), this);
    ubgModulos = new GrillaCheck(this);
    ubgModulos->setMinimumSize(Px(7455), Px(2055));
    FilasDeDiseno(ubgModulos, 2055);
    Label1 = new QLabel(QStringLiteral("Funciones"), this);
    ubgFunciones = new GrillaCheck(this);
    ubgFunciones->setMinimumSize(Px(9615), Px(2415));
    FilasDeDiseno(ubgFunciones, 2415);
    // Every row and every name in sight, up to a dozen rows (a longer list
    // scrolls), and never fewer than the design's.
    for (GrillaCheck *g : {ubgModulos, ubgFunciones})
        g->setFilasALaVista(12);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    // Rows at any font: the subject's name, each grid under its caption, the
    // commands beside the modules, as wide as each other.
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->setHorizontalSpacing(Px(240));
    capa->addLayout(LineaDeNombre(Label3, lblSujeto), 0, 0, 1, 2);
    capa->addWidget(Label2, 1, 0);
    capa->addWidget(ubgModulos, 2, 0, Qt::AlignLeft);
    auto *comandos = new QVBoxLayout;
    for (QPushButton *b : {cmdAceptar, cmdCerrar}) {
        TamanoDeDiseno(b, 1455);
        comandos->addWidget(b);
    }
    comandos->addStretch(1);
    capa->addLayout(comandos, 2, 1, Qt::AlignLeft);
    capa->addWidget(Label1, 3, 0, 1, 2);
    capa->addWidget(ubgFunciones, 4, 0, 1, 2);
    // Spare height goes to the functions' row and spare width to the commands' column, so the
    // modules' grid keeps its size when the window grows.
    capa->setRowStretch(4, 1);
    capa->setColumnStretch(1, 1);
    setBotonPorDefecto(cmdAceptar);
    setTabOrder(ubgModulos, ubgFunciones);
    setTabOrder(ubgFunciones, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCerrar);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    // RowChanged hands over the row that was left; AlCambiarFila takes the new one from the grid
    // itself.
    connect(ubgModulos, &GrillaCheck::RowChanged, this, [this](int anterior, int) { AlCambiarFila(anterior); });
    // Ticking or clearing a module takes effect on the functions' lock at once, before anything is
    // saved.
    connect(ubgModulos, &GrillaCheck::CellChanged, this,
            [this](int, const QString &, const QString &) { SwitchFunciones(ubgModulos->CurrentRow()); });
    connect(ubgFunciones, &GrillaCheck::CellChanged, this,
            [this](int columna, const QString &, const QString &) { AlCambiarFuncion(columna); });
}

// Makes the gateway for the kind of subject. It comes without a connection: the caller sets
// conConexion before using it, and the connection has to outlive it.
std::unique_ptr<PasarelaComun> EditorPermisos::Pasarela() const
{
    if (m_sujeto.grupo)
        return std::make_unique<GrupoTevan>();
    return std::make_unique<UsuarioTevan>();
}

// Runs one read on a connection of its own, opened and released inside the window's step. The
// result is true only when paso itself returned true, so a failed connection or an interrupted
// step reads as false. paso must copy what it needs, because the gateway and its recordset end
// with the call.
bool EditorPermisos::Leer(const std::function<bool(PasarelaComun &)> &paso)
{
    bool hecho = false;
    PasoVentana(
        this,
        [&] {
            hecho = false;
            auto con = AbrirConexion(strConexion);
            auto g = Pasarela();
            g->conConexion = con.get();
            hecho = paso(*g);
        },
        NombreObjeto);
    return hecho;
}

// Clears the modules' grid and defines its two columns, the name and the Permitido check box.
// AlCargar also calls it before any read, so the window has its headings even when the read fails.
void EditorPermisos::ArmaUBGrillaModulos()
{
    ubgModulos->ResetGrid();
    ubgModulos->DefineColumns(1, 2, true, true,
                              Relleno(QStringLiteral("Módulo"), 113) + Relleno(QStringLiteral("|Permitido"), 3));
    ubgModulos->setAllowEdit(true);
    ubgModulos->setColumnKind(2, GrillaCheck::Casilla);
    ubgModulos->setColumnEditable(1, false);
    // The padded captions are wider than the grid: Permitido as wide as its
    // caption, the names whole and given the rest (GrillaCheck::MostrarFilas).
    ubgModulos->AjustarAlTitulo(2);
    ubgModulos->setColumnaQueLlena(1);
}

// Clears the functions' grid and defines ten columns: the name, Permitido and the eight actions.
// It leaves the grid open for editing, so SwitchFunciones has to follow each rebuild to lock it
// again under a module that is not ticked.
void EditorPermisos::ArmaUBGrillaFunciones()
{
    QString encabezado = Relleno(QStringLiteral("Función"), 27);
    // The order of these titles fixes the column numbers: Permitido is 2, Nuevo 3, up to Ejecutar
    // at 10. kCamposGrilla and kCeldasAccion rely on it, so a title moved here has to be moved in
    // both.
    for (const char *titulo :
         {"Permitido", "Nuevo", "Editar", "Eliminar", "Buscar", "Imprimir", "Importar", "Exportar", "Ejecutar"})
        encabezado += Relleno(QLatin1Char('|') + QLatin1String(titulo), 3);
    ubgFunciones->ResetGrid();
    ubgFunciones->DefineColumns(1, 10, true, true, encabezado);
    ubgFunciones->setAllowEdit(true);
    for (int c = 2; c <= 10; ++c) {
        ubgFunciones->setColumnKind(c, GrillaCheck::Casilla);
        ubgFunciones->AjustarAlTitulo(c);
    }
    ubgFunciones->setColumnEditable(1, false);
    ubgFunciones->setColumnaQueLlena(1);
    // An inactive subject stays locked whatever module is shown.
    if (intActivo == 0 && Cargada())
        for (int c = 1; c <= 10; ++c)
            ubgFunciones->setColumnEditable(c, false);
}

// Lists the modules by name and records their codes. Only names are written here; the ticks come
// from LlenarGrillaModulos, which finds its rows through these codes.
bool EditorPermisos::ConstruirGrillaModulos()
{
    return Leer([&](PasarelaComun &g) {
        if (!Seleccionar(g, QStringLiteral("MODULOSVORDANES MS"), QStringLiteral("MS.ni_codmodulo, MS.vch_nombremod"),
                         QString(), {}, QStringLiteral("MS.vch_nombremod")))
            return false;
        ArmaUBGrillaModulos();
        Recordset &rs = *g.regCampos;
        if (rs.Eof())
            return true;
        ubgModulos->setRowCount(rs.RecordCount());
        intCodModulos.clear();
        ubgModulos->setRedraw(false);
        // Code and row advance together: the module in row 1 is at position 0 of intCodModulos,
        // the one in row 5 at position 4. CodigoModuloDeFila and the fill depend on this, so the
        // rows must not be sorted or skipped on one side alone.
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            intCodModulos.append(qint32(rs.Fields(0).Entero()));
            ubgModulos->setCellText(r, 1, rs.Fields(1).Texto());
        }
        ubgModulos->setRedraw(true);
        ubgModulos->RefreshGrid();
        ubgModulos->MostrarFilas();
        return true;
    });
}

// Lists the functions of intCodModulo by name, so that code has to be set first. It drops the rows
// kept for the previous module, and the grants are laid on afterwards by LlenarGrillaFunciones.
bool EditorPermisos::ConstruirGrillaFunciones()
{
    // Other functions, other rows: none of them read yet.
    m_funcionesLeidas.clear();
    return Leer([&](PasarelaComun &g) {
        if (!Seleccionar(g, QStringLiteral("FUNCIONESVORDANES FS"),
                         QStringLiteral("FS.ni_codfuncion, FS.vch_nombrefun"), QStringLiteral("FS.ni_codmodulo = ?"),
                         {intCodModulo}, QStringLiteral("FS.vch_nombrefun")))
            return false;
        ArmaUBGrillaFunciones();
        Recordset &rs = *g.regCampos;
        if (rs.Eof())
            return true;
        ubgFunciones->setRowCount(rs.RecordCount());
        intCodFunciones.clear();
        ubgFunciones->setRedraw(false);
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            intCodFunciones.append(qint32(rs.Fields(0).Entero()));
            ubgFunciones->setCellText(r, 1, rs.Fields(1).Texto());
        }
        ubgFunciones->setRedraw(true);
        ubgFunciones->RefreshGrid();
        ubgFunciones->MostrarFilas();
        return true;
    });
}

// Describes the subject's module grants, for reading them and for checking them again later. Rows
// not permitted or not active are included, so a change to a grant that the grid shows as blank is
// noticed too. A modulo of 0 puts no limit on the module.
FilasDe EditorPermisos::FilasModulos(qint32 modulo) const
{
    FilasDe f;
    f.tabla = m_sujeto.tablaModulos;
    f.columnas = {QStringLiteral("ni_codmodulo"), m_sujeto.permisoModulo, QStringLiteral("ni_activo")};
    f.condicion = m_sujeto.campoSujeto + QStringLiteral(" = ?");
    f.parametros = {intCodSujeto};
    if (modulo != 0) {
        f.condicion += QStringLiteral(" AND ni_codmodulo = ?");
        f.parametros << modulo;
    }
    f.orden = QStringLiteral("ni_codmodulo");
    return f;
}

// Describes the subject's grants on the functions now listed, with the permission, the eight
// actions and the active mark. It depends on intCodFunciones as it stands at the call, which is
// why cmdAceptar_Click builds it once and uses the same description for the check and the reading
// back.
FilasDe EditorPermisos::FilasFunciones() const
{
    FilasDe f;
    f.tabla = m_sujeto.tablaFunciones;
    f.columnas = QStringList{QStringLiteral("ni_codfuncion"), m_sujeto.permisoFuncion};
    for (const char *campo : kCamposTabla)
        f.columnas << QLatin1String(campo);
    f.columnas << QStringLiteral("ni_activo");
    // The parameters follow the order of the marks in the condition: the subject first, then one
    // for each function. For subject 7 and functions 12 and 15 they are 7, 12, 15.
    f.parametros = {intCodSujeto};
    for (qint32 funcion : intCodFunciones)
        f.parametros << funcion;
    // An empty IN () is not valid SQL, so with no functions listed the condition becomes one that
    // matches no row, still with the subject's single parameter.
    f.condicion = m_sujeto.campoSujeto + (intCodFunciones.isEmpty()
                                              ? QStringLiteral(" = ? AND 0 = 1")
                                              : QStringLiteral(" = ? AND ni_codfuncion IN (") +
                                                    MarcasLigadas(intCodFunciones.size()) + QLatin1Char(')'));
    f.orden = QStringLiteral("ni_codfuncion");
    return f;
}

// Picks out of the kept rows those of one module, so that a save is checked against that module
// alone and a change to another module does not refuse it. An empty list means the subject had no
// row for it when read.
QList<RegistroLeido> EditorPermisos::ModuloLeido(qint32 modulo) const
{
    QList<RegistroLeido> filas;
    for (const RegistroLeido &fila : m_modulosLeidos)
        if (fila.valor(QStringLiteral("ni_codmodulo")).toLongLong() == modulo)
            filas << fila;
    return filas;
}

// Keeps the subject's module rows and then ticks the permitted, active ones. Cells of other
// modules are left as they are, blank after a fresh build.
bool EditorPermisos::LlenarGrillaModulos()
{
    return Leer([&](PasarelaComun &g) {
        // Kept before the grid is filled: a change made in between makes a
        // later save refuse, never pass over it.
        const std::optional<QList<RegistroLeido>> leidos = LeerFilas(*g.conConexion, FilasModulos());
        if (!leidos)
            return false;
        m_modulosLeidos = *leidos;
        const QString permiso = m_sujeto.permisoModulo;
        if (!Seleccionar(g, m_sujeto.tablaModulos, QStringLiteral("ni_codmodulo, ") + permiso,
                         m_sujeto.campoSujeto + QStringLiteral(" = ? AND ") + permiso +
                             QStringLiteral(" = 1 AND ni_activo = 1"),
                         {intCodSujeto}))
            return false;
        for (Recordset &rs = *g.regCampos; !rs.Eof(); rs.MoveNext()) {
            // indexOf gives -1 for a module the grid does not list, which becomes row 0 and is
            // passed over; position 2 becomes row 3.
            const int r = int(intCodModulos.indexOf(qint32(rs.Fields(0).Entero()))) + 1;
            if (r >= 1)
                ubgModulos->setCellText(r, 2, rs.Fields(1).Texto());
        }
        ubgModulos->RefreshGrid();
        return true;
    });
}

// Keeps the grant rows of the listed functions first, for the check at saving, and then fills in
// the permitted ones. The two reads differ on purpose: the kept rows include those without
// permission or inactive, while the grid shows only grants in force.
bool EditorPermisos::LlenarGrillaFunciones()
{
    return Leer([&](PasarelaComun &g) {
        const std::optional<QList<RegistroLeido>> leidas = LeerFilas(*g.conConexion, FilasFunciones());
        if (!leidas)
            return false;
        m_funcionesLeidas = *leidas;
        const QString s = m_sujeto.campoSujeto;
        const QString tabla = m_sujeto.tablaModulos + QStringLiteral(" RM, FUNCIONESVORDANES FS, ") +
                              m_sujeto.tablaFunciones + QStringLiteral(" RF");
        // Only field names are put into the text; the subject and module codes stay bound, in the
        // order of the two marks. The module's own row must exist for its functions to appear, but
        // its permission is not tested, so grants under an unticked module are shown with the grid
        // locked.
        const QString condicion =
            QStringLiteral("RM.%1 = ? AND RM.ni_codmodulo = ? AND FS.ni_codmodulo = RM.ni_codmodulo"
                           " AND RF.%1 = RM.%1 AND FS.ni_codfuncion = RF.ni_codfuncion"
                           " AND RF.%2 = 1 AND FS.ni_activo = 1 AND RF.ni_activo = 1")
                .arg(s, m_sujeto.permisoFuncion);
        if (!Seleccionar(g, tabla, QStringLiteral("RF.*"), condicion, {intCodSujeto, intCodModulo},
                         QStringLiteral("FS.vch_nombrefun")))
            return false;
        for (Recordset &rs = *g.regCampos; !rs.Eof(); rs.MoveNext()) {
            const int r = int(intCodFunciones.indexOf(qint32(rs.Fields(QStringLiteral("ni_codfuncion")).Entero()))) + 1;
            if (r < 1)
                continue;
            ubgFunciones->setCellText(r, 2, rs.Fields(m_sujeto.permisoFuncion).Texto());
            // kCamposGrilla follows the grid's columns: i = 2 fills column 5 with
            // ni_accioneliminar.
            for (int i = 0; i < 8; ++i)
                ubgFunciones->setCellText(r, 3 + i, rs.Fields(QLatin1String(kCamposGrilla[i])).Texto());
        }
        ubgFunciones->RefreshGrid();
        return true;
    });
}

// Turns a grid row, counted from 1, into a module code. Any row outside the list, such as the 0 or
// less of a grid with no current row, gives 0.
qint32 EditorPermisos::CodigoModuloDeFila(int fila) const
{
    return fila >= 1 && fila <= intCodModulos.size() ? intCodModulos.at(fila - 1) : 0;
}

qint32 EditorPermisos::CodigoFuncionDeFila(int fila) const
{
    return fila >= 1 && fila <= intCodFunciones.size() ? intCodFunciones.at(fila - 1) : 0;
}

// Sets the lock of the whole functions' grid from the Permitido cell of the given module row. It
// is separate from the locks on single columns, so an inactive subject's columns stay closed even
// when this opens the grid.
void EditorPermisos::SwitchFunciones(int fila)
{
    // Functions are stored only under a permitted module: a module that is not
    // ticked keeps its function grid locked.
    ubgFunciones->setAllowEdit(ubgModulos->CellText(fila, 2) == kUno);
}

// Works column by column, so the lock holds whatever SwitchFunciones later does to the grid as a
// whole. The functions' columns are defined anew at each change of module, and
// ArmaUBGrillaFunciones then repeats their lock.
void EditorPermisos::HabilitarGrillas(bool flag)
{
    for (int c = 1; c <= 2; ++c)
        ubgModulos->setColumnEditable(c, flag);
    for (int c = 1; c <= 10; ++c)
        ubgFunciones->setColumnEditable(c, flag);
}

// Loads in a fixed order: the connection and the caller's data, the modules, the current module's
// code, its functions, and only then the grants, which need both lists of codes. The locks come
// last because they read the ticks just filled in. A failed read stops the rest.
void EditorPermisos::AlCargar()
{
    NombreObjeto = m_sujeto.nombreVentana;
    Centrar(9945, 6150, 420 + 420 + 400);
    PosicionFinal();
    strConexion = CadenaConexion();
    CopiarDelLlamador();
    lblSujeto->setText(strNombreSujeto);
    ArmaUBGrillaModulos();
    ArmaUBGrillaFunciones();
    intCodModulos.clear();
    if (!ConstruirGrillaModulos())
        return;
    // Without a current row yet, the first module is taken, so the functions shown match
    // SwitchFunciones(1) below.
    if (!intCodModulos.isEmpty())
        intCodModulo = CodigoModuloDeFila(qMax(1, ubgModulos->CurrentRow()));
    if (!ConstruirGrillaFunciones())
        return;
    // Where LeeConcesiones says no, both grids keep their names with blank ticks.
    if (LeeConcesiones() && (!LlenarGrillaModulos() || !LlenarGrillaFunciones()))
        return;
    SwitchFunciones(1);
    if (intActivo == 0)
        HabilitarGrillas(false);
}

// Replaces the functions' grid with that of the module just entered. Ticks in the functions' grid
// that were not accepted are lost here, because it is rebuilt from the database. A signal that
// leaves the row unchanged is ignored, so it costs no such loss.
void EditorPermisos::AlCambiarFila(int anterior)
{
    if (anterior == ubgModulos->CurrentRow())
        return;
    if (!intCodModulos.isEmpty())
        intCodModulo = CodigoModuloDeFila(ubgModulos->CurrentRow());
    if (!ConstruirGrillaFunciones())
        return;
    if (LeeConcesiones() && !LlenarGrillaFunciones())
        return;
    SwitchFunciones(ubgModulos->CurrentRow());
}

// Copies a change of Permitido to the eight actions of the same row: ticking it in row 4 writes
// "1" in columns 3 to 10 of that row, clearing it writes "0". A change in an action column ends at
// the first test, so single actions can be adjusted afterwards and these writes cannot start the
// copy again.
void EditorPermisos::AlCambiarFuncion(int columna)
{
    if (columna != 2)
        return;
    const int fila = ubgFunciones->CurrentRow();
    const QString permitido = ubgFunciones->CellText(fila, 2);
    if (permitido != kUno && permitido != QStringLiteral("0"))
        return;
    for (int c = 3; c <= ubgFunciones->ColCount(); ++c)
        ubgFunciones->setCellText(fila, c, permitido);
}

// The subject's grant row of each function the grid lists, as the grid says:
// written over a stored row, inserted when a permitted module's function is
// ticked and had none.
bool EditorPermisos::GrabarFunciones(PasarelaComun &g, bool modulo) const
{
    const QString &s = m_sujeto.campoSujeto;
    const int filas = ubgFunciones->RowCount();
    const QString condFuncion = s + QStringLiteral(" = ? AND ni_codfuncion = ?");
    for (int r = 1; r <= filas; ++r) {
        // A row without a name has no function behind it, so it is passed over before its code is
        // looked up.
        if (ubgFunciones->CellText(r, 1).trimmed().isEmpty())
            continue;
        const qint32 f = CodigoFuncionDeFila(r);
        if (!Seleccionar(g, m_sujeto.tablaFunciones, m_sujeto.permisoFuncion + QStringLiteral(", ni_activo"),
                         condFuncion, {intCodSujeto, f}))
            return false;
        const bool existe = !g.regCampos->Eof();
        const QString celdaPermitido = ubgFunciones->CellText(r, 2);
        // Under an unticked module the permission is stored as 0 whatever the cell says, while the
        // action cells go in as they stand.
        QStringList valores = {modulo ? celdaPermitido : QStringLiteral("0")};
        // Goes through the cells in the table's order, where Eliminar precedes Editar and Exportar
        // precedes Importar. With Permitido, Nuevo and Editar at "1" and the rest at "0", valores
        // ends as 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, the last being the active mark.
        for (int c : kCeldasAccion)
            valores.append(ubgFunciones->CellText(r, c));
        valores.append(kUno);
        if (existe) {
            const Valor activo = g.regCampos->Fields(1);
            const bool borrada = !activo.IsNull() && activo.Entero() == 0;
            // Under a permitted module a deleted row comes back only
            // when its function is ticked; otherwise it stays as it is.
            if (modulo && borrada && celdaPermitido != kUno)
                continue;
            // Only the values are set here: the table and the condition are those left in g by the
            // Seleccionar above, so no other query on g may come between them.
            g.propiedades = ValoresDeTextos(valores);
            if (!g.ModificarRelacion())
                return false;
        } else if (modulo && celdaPermitido == kUno) {
            g.strTabla = m_sujeto.tablaFunciones;
            // A new row needs its keys before the values: the subject, then the function. A
            // function that is not ticked and has no row gets none.
            g.propiedades = ValoresDeTextos(QStringList{QString::number(intCodSujeto), QString::number(f)} + valores);
            if (!g.InsertarRelacion())
                return false;
        }
    }
    return true;
}

// Makes the rows just saved the ones the next save is checked against; without it, a second
// Aceptar would find its own first save and refuse. If rows of modules 3, 5 and 8 are kept and 5
// is saved, the list becomes 3, 8 and the new 5, the order being of no account since ModuloLeido
// searches by code.
void EditorPermisos::TomarGuardados(qint32 codigoModulo, const QList<RegistroLeido> &moduloGuardado,
                                    const QList<RegistroLeido> &funcionesGuardadas)
{
    m_modulosLeidos.erase(std::remove_if(m_modulosLeidos.begin(), m_modulosLeidos.end(),
                                         [&](const RegistroLeido &fila) {
                                             return fila.valor(QStringLiteral("ni_codmodulo")).toLongLong() ==
                                                    codigoModulo;
                                         }),
                          m_modulosLeidos.end());
    m_modulosLeidos << moduloGuardado;
    // The functions' grid shows one module's: another shown since was read
    // as it stood then.
    if (intCodModulo == codigoModulo)
        m_funcionesLeidas = funcionesGuardadas;
}

// Saves the current module's grant and those of its listed functions in one transaction. Inside it
// the order matters: the right to edit, the subject's lock, the comparison with the rows read,
// then the module, the functions and the reading back. Returning false from any step abandons the
// whole save.
void EditorPermisos::cmdAceptar_Click()
{
    if (intActivo == 0 || !PuedeGuardar())
        return;
    const int filaModulo = ubgModulos->CurrentRow();
    if (filaModulo < 1)
        return;
    const QString permitido = ubgModulos->CellText(filaModulo, 2);
    const QString nombreModulo = ubgModulos->CellText(filaModulo, 1);
    const bool modulo = permitido == kUno;
    const QString &s = m_sujeto.campoSujeto;
    // What this save rewrites, as the grids showed it.
    const FilasDe filasModulo = FilasModulos(intCodModulo);
    const FilasDe filasFunciones = FilasFunciones();
    // Copied because the outcome of a save may be learnt later, when another module could be the
    // current one.
    const qint32 codigoModulo = intCodModulo;
    QList<RegistroLeido> moduloLeido, funcionesLeidas;
    QList<RegistroLeido> moduloGuardado, funcionesGuardadas;
    // Refusals are only noted during the transaction and shown after it, when the connection has
    // been released, so no message box holds the subject's lock.
    QString rechazo;
    int estilo = vbOKOnly;
    bool guardado = false;
    if (!PasoVentana(
            this,
            [&] {
                auto con = AbrirConexion(strConexion);
                guardado = EjecutarGuardado(
                    *con,
                    [&] {
                        rechazo.clear();
                        estilo = vbOKOnly;
                        // Taken once an earlier save of this window left
                        // unknown is learnt: stored, what it left.
                        moduloLeido = ModuloLeido(codigoModulo);
                        funcionesLeidas = m_funcionesLeidas;
                        // The grant to edit grants, as it is now.
                        if (!DerechoVigente(*con, m_sujeto.grupo ? funcion::PermisosGrupo : funcion::PermisosUsuario,
                                            DerechoEditar))
                            return false;
                        auto g = Pasarela();
                        g->conConexion = con.get();
                        // The subject as it is now, locked to the end of the save:
                        // another administrator may have deleted it since it was read.
                        RecordsetPtr sujeto;
                        // Takes either gateway type as a temporary. The recordset is handed to
                        // sujeto because the gateway itself is gone when the call returns.
                        auto leerSujeto = [&](auto &&p) {
                            p.conConexion = con.get();
                            p.strTabla = m_sujeto.tablaSujeto;
                            p.strCamposTabla = QStringLiteral("ni_default, ni_activo");
                            p.strCondicion = s + QStringLiteral(" = ?");
                            p.parametros = {intCodSujeto};
                            if (!p.SeleccionBloqueada())
                                return false;
                            sujeto = p.regCampos;
                            return true;
                        };
                        if (!(m_sujeto.grupo ? leerSujeto(GrupoTevan()) : leerSujeto(UsuarioTevan())))
                            return false;
                        if (sujeto->Eof() || sujeto->Fields(1).Entero() == 0) {
                            rechazo = MensajeRegistroEliminado();
                            estilo = vbOKOnly | vbInformation;
                            return false;
                        }
                        if (sujeto->Fields(0).Entero() == 1) {
                            rechazo = m_sujeto.mensajeDefault;
                            return false;
                        }
                        // Every grant row this save rewrites still as the grids
                        // showed it: the subject's lock queues the other saves of
                        // its grants, so none slips in after this test.
                        bool modificado = false;
                        // The module's row is checked first, and the functions' only if it passed.
                        // A failure that is not a change by someone else leaves modificado false
                        // and rechazo empty, so no message about modified rows is shown for it.
                        if (!RegistroComoLeido(VerificarFilas(*con, filasModulo, moduloLeido, NombreObjeto),
                                               &modificado) ||
                            !RegistroComoLeido(VerificarFilas(*con, filasFunciones, funcionesLeidas, NombreObjeto),
                                               &modificado)) {
                            if (modificado) {
                                rechazo = MensajeRegistroModificado();
                                estilo = vbOKOnly | vbInformation;
                            }
                            return false;
                        }
                        const QString condModulo = s + QStringLiteral(" = ? AND ni_codmodulo = ?");
                        if (!Seleccionar(*g, m_sujeto.tablaModulos,
                                         m_sujeto.permisoModulo + QStringLiteral(", ni_activo"), condModulo,
                                         {intCodSujeto, intCodModulo}))
                            return false;
                        // An existing row is rewritten and marked active again; a missing one is
                        // inserted only for a ticked module. With no row and no tick there is
                        // nothing to store.
                        if (!g->regCampos->Eof()) {
                            const Valor activo = g->regCampos->Fields(1);
                            // A ticked module brings a deleted row back; an unticked one may not touch it.
                            if (!activo.IsNull() && activo.Entero() == 0 && !modulo) {
                                rechazo = QStringLiteral("No puede continuar con la acción debido a que el módulo ") +
                                          nombreModulo + QStringLiteral(" tiene baja lógica");
                                return false;
                            }
                            g->propiedades = {permitido, kUno};
                            if (!g->ModificarRelacion())
                                return false;
                        } else if (modulo) {
                            g->strTabla = m_sujeto.tablaModulos;
                            // The module's code goes before the subject's here, unlike the
                            // functions' insert in GrabarFunciones, which starts with the subject.
                            g->propiedades = {QString::number(intCodModulo), QString::number(intCodSujeto), permitido,
                                              kUno};
                            if (!g->InsertarRelacion())
                                return false;
                        }
                        if (!GrabarFunciones(*g, modulo))
                            return false;
                        // The rows as this save leaves them are what the window
                        // now shows.
                        const auto moduloAhora = LeerFilas(*con, filasModulo);
                        const auto funcionesAhora = LeerFilas(*con, filasFunciones);
                        if (!moduloAhora || !funcionesAhora)
                            return false;
                        moduloGuardado = *moduloAhora;
                        funcionesGuardadas = *funcionesAhora;
                        return true;
                    },
                    NombreObjeto, RegistroDeVentana(this, {strAccion, intCodModulo, intCodSujeto}),
                    EntregasGuardado(moduloGuardado, funcionesGuardadas));
                // When it is not known whether the save was stored, the rows it would have left
                // are passed on by value, as these locals end with the click; they become the kept
                // rows if it proves stored.
                if (!guardado && GuardadoIncierto())
                    SeguirSiQuedoGuardado(this, [this, codigoModulo, moduloGuardado, funcionesGuardadas] {
                        TomarGuardados(codigoModulo, moduloGuardado, funcionesGuardadas);
                    });
            },
            NombreObjeto))
        return;
    // A refusal with a text is explained to the user; a save that failed without one ends at the
    // next test with nothing more shown here.
    if (!rechazo.isEmpty()) {
        MsgBox(rechazo, estilo);
        return;
    }
    if (!guardado)
        return;
    TomarGuardados(codigoModulo, moduloGuardado, funcionesGuardadas);
    // The save stored 0 for the functions of an unticked module, while their cells may still show
    // ticks. The grid is rebuilt from the database to agree, and locked again because the rebuild
    // opens it.
    if (!modulo) {
        if (!ConstruirGrillaFunciones() || !LlenarGrillaFunciones())
            return;
        SwitchFunciones(filaModulo);
    }
    MsgBox(kExito);
    if (cmdAceptar->isEnabled())
        cmdAceptar->setFocus();
}

// Fills in what the editor needs to work on a user: texts, tables and field names. The table and
// field names are joined straight into SQL, so they must stay fixed names and never come from
// typed input.
SujetoPermisos SujetoUsuario(const QString &ventana, const QString &caption)
{
    SujetoPermisos s;
    s.nombreVentana = ventana;
    s.caption = caption;
    s.rotulo = QStringLiteral("Nombre de Usuario:");
    s.tablaSujeto = QStringLiteral("USUARIOSVORDANES");
    s.campoSujeto = QStringLiteral("ni_codusuario");
    s.tablaModulos = QStringLiteral("REL_USUARIOS_MODULOS");
    s.permisoModulo = QStringLiteral("ni_permisomodulouser");
    s.tablaFunciones = QStringLiteral("REL_USUARIOS_FUNCIONES");
    s.permisoFuncion = QStringLiteral("ni_permisofuncionuser");
    s.mensajeDefault = QStringLiteral("El usuario es el Default por lo que no se pueden modificar sus permisos.");
    return s;
}

} // namespace vrd
