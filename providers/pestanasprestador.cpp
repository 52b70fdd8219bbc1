// The provider window's list tabs: the grids of professionals, modules and
// points of care, and the sixteen tab buttons.

#include "core/conexion.h"
#include "core/destinopendiente.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/frmprestadorabm.h"

#include <QCheckBox>
#include <QPushButton>

namespace vrd {

// Fills three grids with the rows linked to one provider and runs the add, edit, remove and
// reactivate actions on them. The grids go through one reader, ConstruirGrilla, which writes the
// key in column 0 and turns the active flag into "Si" or "No"; the button handlers later read
// those cells back to decide what is allowed. Adding and editing hand over to an editor window
// found by name, after the handler has set the action and code members for it. Removals of points
// of care and modules, and reactivations, are saved from here and followed by a new read of the
// grid. Inactive rows stay listed, since no query filters on the flag.
const QString &TitulosGrilla(int cual);
const QString &AnchosGrilla(int cual);

namespace {

// Passed to TitulosGrilla and AnchosGrilla to pick a grid's headings and widths, so the values
// must stay in step with what those two functions expect.
enum { kBocas = 0, kModulos = 1, kProfesionales = 2 };

const QString kSeleccionar = QStringLiteral("Debe seleccionar un item de la lista");
const QString kYaEliminado = QStringLiteral("El registro ya ha sido eliminado en forma lógica.");

// Decides only the alignment of a cell: "12.5" counts as a number and goes right, "12-B" or an
// empty text does not and goes left.
bool EsNumero(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

// The grid's current row as a key of its row-key list, or -1.
int IndiceFila(const Grilla *grilla, int fila)
{
    // Row 0 holds the headings, so grid row 3 is key 2. With -1 the callers' value() lookup yields
    // an empty string, and toInt() turns that into code 0 instead of reading out of range.
    return fila > 0 && fila < grilla->Rows() ? fila - 1 : -1;
}

} // namespace

// A window that exists but is already closed counts as not open, so callers need only test for
// null.
frmPrestadorABM *frmPrestadorABM::Abierto()
{
    frmPrestadorABM *f = FormularioExistente<frmPrestadorABM>();
    return f && !f->Cerrada() ? f : nullptr;
}

// The reader comes as a member pointer, so one routine serves whichever tab has to be read again.
// With no provider window open it does nothing.
void frmPrestadorABM::ReleerPestana(bool (frmPrestadorABM::*releer)())
{
    if (frmPrestadorABM *f = Abierto()) {
        // Raised only around this read: ConstruirGrilla then looks for the row that was current
        // and chooses it again. Other rebuilds leave it down and end with no row chosen.
        f->m_restituirFila = true;
        (f->*releer)();
        f->m_restituirFila = false;
    }
}

// The reread comes first and the editor's state is tested after it, so cerrar is not called on an
// editor that closed while the grid was being read.
void frmPrestadorABM::ReleerPestanaYCerrar(const VentanaMdi &editor, bool (frmPrestadorABM::*releer)(),
                                           const std::function<void()> &cerrar)
{
    ReleerPestana(releer);
    if (!editor.Cerrada())
        cerrar();
}

// Reads the rows and fills the grid, returning true only when it was filled. The first field of
// campos must be the row's key, and condicion must hold exactly one placeholder, which takes
// intCodPrestadorABM. If claves is given it receives the keys in row order, so key i belongs to
// grid row i + 1.
bool frmPrestadorABM::ConstruirGrilla(Grilla *grilla, const QString &titulos, const QString &anchos,
                                      const QString &tabla, const QString &campos, const QString &condicion,
                                      const QString &orden, QStringList *claves)
{
    bool hecho = false;
    bool fallo = false;
    PasoVentana(this, [&] {
        // Reset inside the step as well, so that no run of the lambda starts with the result of an
        // earlier one.
        hecho = false;
        fallo = false;
        // The key is taken before the headings and rows are set again, because afterwards the cell
        // no longer tells which row was current. Row 0 is skipped as it is the heading.
        const QString actual =
            m_restituirFila && grilla->Row() >= 1 ? grilla->TextMatrix(grilla->Row(), 0).trimmed() : QString();
        ArmarEncabezadoGrilla(titulos, anchos, grilla);
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        // A failed read only raises the flag here; the window is closed once the step has ended.
        // Leaving before setRedraw(false) also means the grid is not left with its drawing off.
        if (!Seleccionar(p, tabla, campos, condicion, {intCodPrestadorABM}, orden)) {
            fallo = true;
            return;
        }
        // The grid takes the rows read, however many they are.
        const Recordset &rs = *p.regCampos;
        QStringList nuevas;
        grilla->setRedraw(false);
        // One row more than the records, for the headings: 4 records give 5 rows, filled from 1 to
        // 4.
        grilla->setRows(rs.RecordCount() + 1);
        int fila = 0;
        for (const QVector<QVariant> &registro : rs.Filas()) {
            ++fila;
            nuevas << Valor(registro.value(0)).Texto();
            for (int j = 0; j < rs.FieldCount(); ++j) {
                const Valor v(registro.value(j));
                if (v.IsNull())
                    continue;
                grilla->setRow(fila);
                grilla->setCol(j);
                // Matched by field name whatever its case, so a query must name or alias its flag
                // n_activo to get "Si" or "No". The handlers compare against these exact words, so
                // changing them here breaks the checks on removal, editing and reactivation.
                if (rs.Campo(j).nombre.compare(QLatin1String("n_activo"), Qt::CaseInsensitive) == 0) {
                    grilla->setText(v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
                } else {
                    const QString texto = v.Texto();
                    grilla->setText(texto);
                    grilla->setCellAlignment(EsNumero(texto) ? Grilla::flexAlignRightCenter
                                                             : Grilla::flexAlignLeftCenter);
                }
            }
        }
        // The row is found by key and not by position, since the order may have changed. A key at
        // index 2 chooses row 3; one that is gone gives -1, hence row 0, the heading.
        const int elegida = actual.isEmpty() ? -1 : int(nuevas.indexOf(actual));
        grilla->ElegirFila(elegida + 1);
        // Columns as wide as what they show, as in every other list.
        AnchosSegunTextos(grilla);
        grilla->setRedraw(true);
        // An empty read leaves the earlier keys in place. The grid then has just its heading row,
        // for which IndiceFila gives -1, so those keys are not looked up through it.
        if (claves && !nuevas.isEmpty())
            *claves = nuevas;
        hecho = true;
    });
    // Without its rows the window is not kept open: a failed read closes it. Callers therefore
    // stop on false instead of touching the grid or the buttons again.
    if (fallo && !Cerrada())
        cmdCerrar_Click();
    return hecho;
}

// No key list is kept for this grid, so its handlers take the code from column 0. The flag is
// column 4, the number CmdRehabilitarProfesional_Click passes. A professional without a matching
// ESPECIALIDAD row is not listed, as the join demands one.
bool frmPrestadorABM::ConstruirGrillaProfesional()
{
    // "Si" only while both the link and the professional are active: a link
    // removed from this provider reads "No" whatever the professional is.
    return ConstruirGrilla(
        flgProfesional, TitulosGrilla(kProfesionales), AnchosGrilla(kProfesionales),
        QStringLiteral(" PROFESIONAL P, REL_PROFESIONALESXPRESTADOR PP, ESPECIALIDAD E"),
        QStringLiteral("P.C_PROFESIONAL,P.D_APELLIDOYNOMBRE,E.DESCRIPCION, P.n_matricula_nac,"
                       "CASE WHEN P.N_ACTIVO = 1 AND PP.N_ACTIVO = 1 THEN 1 ELSE 0 END AS N_ACTIVO"),
        QStringLiteral(
            "PP.C_PRESTADOR = ? AND PP.C_PROFESIONAL = P.C_PROFESIONAL AND E.ID_ESPECIALIDAD=P.ID_ESPECIALIDAD"),
        QStringLiteral("P.D_APELLIDOYNOMBRE"), nullptr);
}

// The flag shown is the link's own, in column 3, and not the module's. Handlers for this tab use
// that column number, so a field added before it must move them too.
bool frmPrestadorABM::ConstruirGrillaModulo()
{
    return ConstruirGrilla(flgModulos, TitulosGrilla(kModulos), AnchosGrilla(kModulos),
                           QStringLiteral(" MODULO_NOMENCLADOR M, REL_MODULOSXPRESTADOR MP"),
                           QStringLiteral("M.ID_MODULO_NOMEN , M.VCH_NOMBRE_MODULO, M.NI_NIVEL_MODULO, MP.n_activo"),
                           QStringLiteral("MP.C_PRESTADOR = ? AND MP.ID_MODULO_NOMEN = M.ID_MODULO_NOMEN "),
                           QStringLiteral("M.VCH_NOMBRE_MODULO"), &vecModulos);
}

// The flag is the eighth field and so column 7, the number the handlers of this tab use. A point
// of care without a matching SUCURSAL row does not appear.
bool frmPrestadorABM::ConstruirGrillaBocas()
{
    return ConstruirGrilla(flgBocas, TitulosGrilla(kBocas), AnchosGrilla(kBocas),
                           QStringLiteral("BOCA_ATENCION B, SUCURSAL S"),
                           QStringLiteral("B.C_BOCA_ATENCION,S.DESCRIPCION,B.D_CALLE, B.D_PUERTA, B.D_PISO,"
                                          "B.D_DEPARTAMENTO, B.NPOSTAL, B.N_ACTIVO"),
                           QStringLiteral("B.C_PRESTADOR = ? AND S.ID_SUCURSAL=B.ID_SUCURSAL"),
                           QStringLiteral("B.D_CALLE, B.D_PUERTA"), &vecBocas);
}

// Refuses when the heading or nothing is chosen, then gives the focus back to the button, provided
// it can take it.
bool frmPrestadorABM::ControlFila(Grilla *grilla, QPushButton *boton)
{
    if (grilla->RowSel() > 0)
        return true;
    MsgBox(kSeleccionar, vbOKOnly);
    if (boton && boton->isEnabled() && boton->isVisible())
        boton->setFocus(Qt::OtherFocusReason);
    return false;
}

// Code 0 stands for a provider not stored yet, to which no linked row could be attached.
bool frmPrestadorABM::ControlPrestadorGuardado()
{
    if (intCodPrestadorABM != 0)
        return true;
    MsgBox(QStringLiteral("Debe Ingresar y Guardar los datos Principales del Prestador") + QStringLiteral("\r\n") +
               QStringLiteral(" para continuar con esta acción"),
           vbOKOnly);
    return false;
}

// The caller must set the action and code members before calling, because the editor is loaded in
// here. The grid and the listed buttons stay disabled until the editor reports that it was
// unloaded.
void frmPrestadorABM::AbrirEditor(const QString &nombre, Grilla *grilla, const QList<QPushButton *> &deshabilitar)
{
    VentanaMdi *editor = VentanaPorNombre(nombre);
    if (!editor)
        return;
    for (QPushButton *b : deshabilitar)
        b->setEnabled(false);
    // The row opened stays the chosen one: the clerk comes back to it when
    // the editor closes (the editor took what it needs from it already).
    grilla->setEnabled(false);
    // Whichever way the editor closes, the tab can be used again.
    connect(editor, &VentanaMdi::Descargada, this, [this, grilla, deshabilitar] {
        // The provider window may have closed before its editor, and its controls must not be
        // touched then. The grid and the button list are captured by value because this runs long
        // after AbrirEditor has returned.
        if (Cerrada())
            return;
        grilla->setEnabled(true);
        for (QPushButton *b : deshabilitar)
            b->setEnabled(true);
    });
    PasoVentana(this, [&] {
        if (!editor->Cargar())
            return;
        // Done after Cargar and before Show, so the window appears ready. Another professional can
        // be picked only when adding; for "Editar" and "Eliminar" the button is disabled.
        if (nombre == QLatin1String("frmPrestadorProfesional")) {
            if (auto *txt = editor->findChild<QWidget *>(QStringLiteral("txtNombre")))
                txt->setFocus(Qt::OtherFocusReason);
            if (auto *sel = editor->findChild<QWidget *>(QStringLiteral("cmdSeleccionar")))
                sel->setEnabled(strAccionProf == QLatin1String("Nuevo"));
        }
        editor->Show(this);
    });
}

void frmPrestadorABM::cmdNuevoBocas_Click()
{
    PrestadorId = 0;
    // An unsaved provider gets a message, while one with the active box unticked is refused
    // silently.
    if (!ControlPrestadorGuardado() || !chkActivo->isChecked())
        return;
    strAccionBocas = QStringLiteral("Nuevo");
    intCodBocasPrestador = 0;
    AbrirEditor(QStringLiteral("frmPrestadorBocas"), flgBocas, {cmdNuevoBocas});
}

void frmPrestadorABM::cmdEditarBocas_Click()
{
    if (!ControlFila(flgBocas, cmdEditarBocas))
        return;
    const int fila = flgBocas->RowSel();
    if (flgBocas->TextMatrix(fila, 0).isEmpty())
        return;
    strAccionBocas = QStringLiteral("Editar");
    // The key comes from the list filled with the grid, by row: row 2 takes vecBocas[1].
    intCodBocasPrestador = vecBocas.value(IndiceFila(flgBocas, fila)).toInt();
    AbrirEditor(QStringLiteral("frmPrestadorBocas"), flgBocas, {cmdNuevoBocas, cmdEditarBocas, cmdEliminarBocas});
}

void frmPrestadorABM::cmdEliminarBocas_Click()
{
    if (!ControlFila(flgBocas, cmdEliminarBocas))
        return;
    // Column 7 holds the flag as text; a row already reading "No" has nothing left to remove.
    if (flgBocas->TextMatrix(flgBocas->Row(), 7).trimmed() == QLatin1String("No")) {
        MsgBox(kYaEliminado, vbOKOnly);
        return;
    }
    strAccionBocas = QStringLiteral("Eliminar");
    intCodBocasPrestador = vecBocas.value(IndiceFila(flgBocas, flgBocas->RowSel())).toInt();
    EliminarFila(flgBocas, QStringLiteral("BOCA_ATENCION"), QStringLiteral("C_BOCA_ATENCION"), intCodBocasPrestador,
                 QStringLiteral("la Boca de Atención del Prestador"), cmdNuevoBocas, cmdEditarBocas, cmdEliminarBocas);
}

void frmPrestadorABM::cmdNuevoModulos_Click()
{
    PrestadorId = 0;
    if (!ControlPrestadorGuardado() || !chkActivo->isChecked())
        return;
    strAccionModulos = QStringLiteral("Nuevo");
    intCodModulosPrestador = 0;
    AbrirEditor(QStringLiteral("frmModulosPrestador"), flgModulos, {cmdNuevoModulos});
}

void frmPrestadorABM::cmdEditarModulos_Click()
{
    PrestadorId = 0;
    if (!ControlFila(flgModulos, cmdEditarModulos))
        return;
    const int fila = flgModulos->RowSel();
    if (flgModulos->TextMatrix(fila, 0).isEmpty())
        return;
    strAccionModulos = QStringLiteral("Editar");
    intCodModulosPrestador = vecModulos.value(IndiceFila(flgModulos, fila)).toInt();
    // Column 0 shows the same ID_MODULO_NOMEN that vecModulos holds for the row, and the "Si" or
    // "No" of column 3 goes back to 1 or 0 for the editor.
    intCodigo = flgModulos->TextMatrix(fila, 0).trimmed().toInt();
    intActivo = flgModulos->TextMatrix(fila, 3).trimmed() == QLatin1String("Si") ? 1 : 0;
    AbrirEditor(QStringLiteral("frmModulosPrestador"), flgModulos,
                {cmdNuevoModulos, cmdEditarModulos, cmdEliminarModulos});
}

void frmPrestadorABM::cmdEliminarModulos_Click()
{
    if (!ControlFila(flgModulos, cmdEliminarModulos))
        return;
    if (flgModulos->TextMatrix(flgModulos->Row(), 3).trimmed() == QLatin1String("No")) {
        MsgBox(kYaEliminado, vbOKOnly);
        return;
    }
    strAccionModulos = QStringLiteral("Eliminar");
    intCodModulosPrestador = vecModulos.value(IndiceFila(flgModulos, flgModulos->RowSel())).toInt();
    EliminarFila(flgModulos, QStringLiteral("REL_MODULOSXPRESTADOR"), QStringLiteral("ID_MODULO_NOMEN"),
                 intCodModulosPrestador, QStringLiteral("el Módulo del Prestador"), cmdNuevoModulos, cmdEditarModulos,
                 cmdEliminarModulos);
}

void frmPrestadorABM::cmdNuevoProfesional_Click()
{
    if (!ControlPrestadorGuardado() || !chkActivo->isChecked())
        return;
    strAccionProf = QStringLiteral("Nuevo");
    intCodProfPrestador = 0;
    AbrirEditor(QStringLiteral("frmPrestadorProfesional"), flgProfesional, {cmdNuevoProfesional});
}

void frmPrestadorABM::cmdEditarProfesional_Click()
{
    if (!ControlFila(flgProfesional, cmdEditarProfesional) || !ControlPrestadorGuardado() || !chkActivo->isChecked())
        return;
    strAccionProf = QStringLiteral("Editar");
    intCodProfPrestador = flgProfesional->TextMatrix(flgProfesional->RowSel(), 0).trimmed().toInt();
    AbrirEditor(QStringLiteral("frmPrestadorProfesional"), flgProfesional, {cmdNuevoProfesional});
}

void frmPrestadorABM::cmdEliminarProfesional_Click()
{
    if (!ControlFila(flgProfesional, cmdEliminarProfesional) || !ControlPrestadorGuardado() || !chkActivo->isChecked())
        return;
    // Unlike the other two tabs, a removal here is not saved by EliminarFila: the editor is opened
    // with the "Eliminar" action. No button is disabled meanwhile, only the grid.
    strAccionProf = QStringLiteral("Eliminar");
    intCodProfPrestador = flgProfesional->TextMatrix(flgProfesional->RowSel(), 0).trimmed().toInt();
    AbrirEditor(QStringLiteral("frmPrestadorProfesional"), flgProfesional, {});
}

// Serves the points of care and the modules only: wherever it rereads, a grid other than flgBocas
// is taken to be flgModulos. A third grid would need its own branch in each of those places.
void frmPrestadorABM::EliminarFila(Grilla *grilla, const QString &tabla, const QString &campoClave, qint32 clave,
                                   const QString &que, QPushButton *nuevo, QPushButton *editar, QPushButton *eliminar)
{
    for (QPushButton *b : {nuevo, editar, eliminar})
        b->setEnabled(false);
    const int fila = grilla->RowSel();
    grilla->setRow(fila);
    // Puts the tab back after a removal that did not happen. With only the heading left, Rows() is
    // 1, so editing and removing stay disabled and adding alone is offered.
    auto restaurar = [&] {
        if (grilla->Rows() > 1) {
            grilla->setRow(1);
            grilla->setCol(0);
        }
        editar->setEnabled(grilla->Rows() > 1);
        eliminar->setEnabled(grilla->Rows() > 1);
        nuevo->setEnabled(true);
        grilla->setRow(0);
    };
    // The same identifier goes to the confirmation and to the save, so both refer to one and the
    // same removal.
    const QString registro = RegistroBorrado(tabla, clave);
    bool confirmada = false;
    if (!PasoVentana(this, [&] {
            confirmada = ConfirmarBorrado(strConexion, NombreObjeto, registro, [&] {
                return ConfirmarEliminacion(que, grilla->TextMatrix(fila, 0)) == vbYes;
            });
        }))
        return;
    if (!confirmada) {
        restaurar();
        return;
    }
    const qint32 prestador = intCodPrestadorABM;
    const bool ok = GuardarEnPaso(registro, [&](Conexion &conexion) {
        // Found stored later, the row is told as one of a provider deleted
        // since when the provider was switched off meanwhile.
        FilasDelPrestador(prestador);
        Prestacion p;
        p.conConexion = &conexion;
        p.strTabla = tabla;
        // The provider is part of the condition because a module code alone would also match other
        // providers' links. For a module it reads "C_PRESTADOR= ? AND ID_MODULO_NOMEN = ?", and
        // the parameters must follow that order.
        p.strCondicion = QStringLiteral("C_PRESTADOR= ? AND ") + campoClave + QStringLiteral(" = ?");
        p.parametros = {prestador, clave};
        return p.Eliminar2(FilasEsperadas::UnaActiva);
    });
    if (Cerrada())
        return;
    // When it is not known whether the removal was stored, the reread is handed over as a
    // callback, to run if it proves to have been.
    if (!ok && GuardadoIncierto())
        ReleerSiQuedoGuardado(this, [this, grilla] {
            if (grilla == flgBocas)
                ConstruirGrillaBocas();
            else
                ConstruirGrillaModulo();
        });
    if (!ok && GuardadoSinFila()) {
        // The row another workstation changed first is listed as it is now.
        if (grilla == flgBocas ? !ConstruirGrillaBocas() : !ConstruirGrillaModulo())
            return;
    }
    // Comes after the reread for a missing row, so that restaurar sets the buttons by the new
    // number of rows.
    if (!ok) {
        restaurar();
        return;
    }
    if (grilla == flgBocas ? !ConstruirGrillaBocas() : !ConstruirGrillaModulo())
        return;
    for (QPushButton *b : {nuevo, editar, eliminar})
        b->setEnabled(true);
    grilla->setRow(0);
}

// Makes an inactive row active again, together with any other rows listed in filas, within one
// save. Its column 0 must hold the code that every entry of filas uses as its key.
void frmPrestadorABM::RehabilitarFila(Grilla *grilla, int columnaActivo, const QString &mensajeActivo,
                                      const QList<FilaRehabilitada> &filas)
{
    if (grilla->Row() <= 0) {
        MsgBox(kSeleccionar, vbOKOnly);
        return;
    }
    if (!ControlPrestadorGuardado())
        return;
    const int fila = grilla->Row();
    // Anything but "No" is taken as active, an empty cell included.
    if (grilla->TextMatrix(fila, columnaActivo).trimmed() != QLatin1String("No")) {
        MsgBox(mensajeActivo, vbInformation);
        return;
    }
    const QString codigo = grilla->TextMatrix(fila, 0).trimmed();
    const qint32 prestador = intCodPrestadorABM;
    // Each row means one stored row: one another workstation removed meanwhile
    // stops the save and tells the clerk so.
    const QString registro = RegistroGuardado(QStringLiteral("Rehabilitar ") + filas.value(0).tabla);
    const bool ok = GuardarEnPaso(registro, [&](Conexion &conexion) {
        // The provider, and a module the link names, must be alive to take
        // an active row again.
        QList<Referencia> referencias{Referencia::Prestador(prestador)};
        if (grilla == flgModulos)
            referencias << Referencia::Modulo(codigo);
        if (!ExigirReferencias(conexion, referencias, NombreObjeto))
            return false;
        for (const FilaRehabilitada &f : filas) {
            Prestacion p;
            p.conConexion = &conexion;
            p.strTabla = f.tabla;
            p.strCondicion = f.campoClave + QStringLiteral(" = ?");
            p.parametros = {codigo};
            // Adds the second condition and its parameter together, keeping placeholders and
            // values in step: code first, provider second. Without it the row is found by its code
            // alone.
            if (f.conPrestador) {
                p.strCondicion += QStringLiteral(" AND C_PRESTADOR = ?");
                p.parametros << prestador;
            }
            if (!p.Rehabilitar2(FilasEsperadas::AlMenosUna))
                return false;
        }
        return true;
    });
    // A row that no longer exists goes on to the reread just like a success, since the list is out
    // of date in both cases. Other failures leave the grid as it was.
    if (Cerrada() || (!ok && !GuardadoSinFila()))
        return;
    // Saved, or the row is gone: the grid lists the rows as they are now.
    if (grilla == flgBocas)
        ConstruirGrillaBocas();
    else if (grilla == flgModulos)
        ConstruirGrillaModulo();
    else
        ConstruirGrillaProfesional();
}

void frmPrestadorABM::CmdRehabilitarBocas_Click()
{
    RehabilitarFila(flgBocas, 7, QStringLiteral("La boca de atencion seleccionada se encuentra Activa!"),
                    {{QStringLiteral("BOCA_ATENCION"), QStringLiteral("C_BOCA_ATENCION"), true}});
}

void frmPrestadorABM::CmdRehabilitarModulo_Click()
{
    RehabilitarFila(flgModulos, 3, QStringLiteral("El Modulo seleccionado se encuentra Activo!"),
                    {{QStringLiteral("REL_MODULOSXPRESTADOR"), QStringLiteral("ID_MODULO_NOMEN"), true}});
}

void frmPrestadorABM::CmdRehabilitarProfesional_Click()
{
    // Two rows are reactivated because this list shows "Si" only when both are active. PROFESIONAL
    // carries no provider condition, so the professional also becomes active for the other
    // providers linked to them.
    RehabilitarFila(flgProfesional, 4, QStringLiteral("El Profesional seleccionado se encuentra Activo!"),
                    {{QStringLiteral("REL_PROFESIONALESXPRESTADOR"), QStringLiteral("C_PROFESIONAL"), true},
                     {QStringLiteral("PROFESIONAL"), QStringLiteral("C_PROFESIONAL"), false}});
}

void frmPrestadorABM::Convenio_Click()
{
    MsgBox(QStringLiteral("Esta Función no esta habilitada!"), vbInformation);
}

} // namespace vrd
