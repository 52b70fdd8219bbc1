/*
 * Shows beneficiaries in a searchable grid and passes the chosen row on, either to the beneficiary
 * record for correction or to one of five service windows. The base class runs the search and
 * calls back through the overrides here when the list loads, fills or learns its total. Opening
 * the record disables the buttons and the grid; the record's Descargada signal, or a failed load,
 * enables them again, so a path that disables them must end in one of the two. Grid row 0 holds
 * the titles and stands for "nothing chosen".
 */
#include "beneficiaries/frmprestadorafiliadobusqueda.h"

#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/frmprestadorafiliadoabm.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "security/permisos.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace vrd {

namespace {
BusquedaAfiliados::Config ConfigLista()
{
    BusquedaAfiliados::Config c;
    // Editrar reads the cells by position, 0 (Beneficio) to 8 (Alta Pres.), so moving a title
    // means changing the indexes there. Titles and widths go in the same order, nine of each.
    c.titulos = QStringLiteral(
        "Beneficio,Parentesco,Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Activo,Alta Pres.");
    c.anchos = QStringLiteral("1200,900,450,1300,3200,800,1300,600,800");
    return c;
}

const QString kNombreLista = QStringLiteral("FrmPrestadorAfiliadoBusqueda");
} // namespace

FrmPrestadorAfiliadoBusqueda::FrmPrestadorAfiliadoBusqueda() : BusquedaAfiliados(ConfigLista())
{
    setObjectName(kNombreLista);
    setCaption(QStringLiteral("Afiliados"));
    TxtBeneficio->setMaxLength(12);
    cmdNuevo = new QPushButton(QStringLiteral("&Nuevo"), this);
    cmdEditar = new QPushButton(QStringLiteral("&Editar"), this);
    cmdEliminar = new QPushButton(QStringLiteral("E&liminar"), this);
    cmdNuevo->setObjectName(QStringLiteral("cmdNuevo"));
    cmdEditar->setObjectName(QStringLiteral("cmdEditar"));
    cmdEliminar->setObjectName(QStringLiteral("cmdEliminar"));
    cmdEliminar->setVisible(false);
    FijarTag(cmdNuevo, QStringLiteral("1"));
    FijarTag(cmdEditar, QStringLiteral("3"));
    FijarTag(cmdEliminar, QStringLiteral("2"));
    AgregarBoton(cmdNuevo, CmdLimpiar);
    AgregarBoton(cmdEditar, CmdLimpiar);
    AgregarBoton(cmdEliminar, CmdLimpiar);
    // Tab follows the buttons as they stand.
    setTabOrder(cmdBuscar, cmdNuevo);
    // Each call puts its second button right after its first, so the pairs must run in chain
    // order.
    setTabOrder(cmdNuevo, cmdEditar);
    setTabOrder(cmdEditar, cmdEliminar);
    setTabOrder(cmdEliminar, CmdLimpiar);

    FiltrarTecla(TxtParcer, kTeclaNumeros);
    connect(TxtParcer, &CajaTexto::Change, this, [this] { TxtParcer_Change(); });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { Editrar(); });
    setAbrirFila(flgPrestador, {cmdEditar});
    // Here Limpiar also empties the grid; the general search keeps its page.
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] { ArmarEncabezado(); });
    // Mouse events in a scroll area arrive at its viewport, not at the grid widget, hence a filter
    // of its own.
    flgPrestador->viewport()->installEventFilter(this);
    // The menu key and Shift+F10 reach the focused grid itself.
    flgPrestador->installEventFilter(this);
}

void FrmPrestadorAfiliadoBusqueda::AlCargar()
{
    if (!CargarBusqueda())
        return;
    // There is no row to edit yet; AlLlenarGrilla enables these once a search brings rows.
    cmdEditar->setEnabled(false);
    cmdEliminar->setEnabled(false);
}

void FrmPrestadorAfiliadoBusqueda::AlDescargar()
{
    // Completar may have set this shared flag; it must not outlive the list.
    FijarValor(&ValoresTrabajo::blAfiliadoCompletado, false);
}

// Up to 50 passes whatever the total, more only up to the total: with 30 found, 50 passes and 51
// does not; with 200 found, 120 passes and 201 does not. Zero fails even before the total is
// known.
bool FrmPrestadorAfiliadoBusqueda::TamanoValido(qint64 tamano) const
{
    // A size typed before the total is known is weighed once it is.
    return tamano >= 1 && (tamano <= 50 || !TotalConocido() || tamano <= intCantTotalRegistros);
}

void FrmPrestadorAfiliadoBusqueda::AlLlenarGrilla(bool conFilas)
{
    cmdEditar->setEnabled(conFilas);
    cmdEliminar->setEnabled(conFilas);
    // Creating needs no row, so an empty result still allows it.
    cmdNuevo->setEnabled(true);
}

void FrmPrestadorAfiliadoBusqueda::AlConocerTotal()
{
    // The flag is cleared before the call because TxtParcer_Change sets it afresh; a size typed
    // after the total was known is not judged twice.
    if (std::exchange(m_tamanoPorJuzgar, false))
        TxtParcer_Change();
}

void FrmPrestadorAfiliadoBusqueda::TxtParcer_Change()
{
    // The total shown while the count is still to come (or after it failed)
    // stands in for it: the size waits for the real one.
    m_tamanoPorJuzgar = !TotalConocido();
    if (m_tamanoPorJuzgar)
        return;
    // Empty text converts to 0, which passes here without a message; TamanoValido is what rejects
    // it.
    const qint64 valor = TxtParcer->text().toLongLong();
    // With 80 found, 81 is replaced by 50; with 20 found, 50 stays and 51 is replaced. Should
    // setText raise Change again, 50 fails the second test and the recursion ends.
    if (valor > intCantTotalRegistros && valor > 50) {
        MsgBox(QStringLiteral("El valor ingresado no es valido debido a que supera la cantidad total de "
                              "Registros encontrados."),
               vbOKOnly | vbInformation);
        TxtParcer->setText(QStringLiteral("50"));
    }
}

bool FrmPrestadorAfiliadoBusqueda::eventFilter(QObject *objeto, QEvent *evento)
{
    // From the keyboard (the menu key, which the desktop sends as a context
    // menu request, or Shift+F10) the menu opens over the chosen row, as the
    // right button opens it where it clicks; arrows, Enter and Esc are its own.
    const bool teclaMenu =
        objeto == flgPrestador &&
        ((evento->type() == QEvent::ContextMenu &&
          static_cast<QContextMenuEvent *>(evento)->reason() == QContextMenuEvent::Keyboard) ||
         (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F10 &&
          (static_cast<QKeyEvent *>(evento)->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier));
    // More than one row means there is data below the titles; otherwise the key goes on to the
    // base class.
    if (teclaMenu && flgPrestador->Rows() > 1) {
        const QModelIndex actual = flgPrestador->currentIndex();
        // Without a current cell the menu opens at the grid's top left corner.
        const QPoint punto = actual.isValid() ? flgPrestador->visualRect(actual).center() : QPoint(0, 0);
        if (QMenu *menu = MenuPopupPrincipal())
            menu->popup(flgPrestador->viewport()->mapToGlobal(punto));
        return true;
    }
    if (objeto == flgPrestador->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() == Qt::RightButton && flgPrestador->Rows() > 1) {
            // The right click leaves the chosen row as it was.
            if (QMenu *menu = MenuPopupPrincipal())
                menu->popup(m->globalPosition().toPoint());
            return true;
        }
    }
    // The view would move the current row on the press, so the press is swallowed here and the
    // menu waits for the release.
    if (objeto == flgPrestador->viewport() && evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton)
        return true;
    return BusquedaAfiliados::eventFilter(objeto, evento);
}

// Runs from the record's Descargada and directly when its load fails. It only sets fixed states,
// so running twice gives the same result.
void FrmPrestadorAfiliadoBusqueda::AlCerrarRegistro()
{
    cmdNuevo->setEnabled(true);
    cmdEditar->setEnabled(true);
    cmdEliminar->setEnabled(true);
    flgPrestador->setEnabled(true);
    // Must follow the enabling above, as a disabled widget cannot take the focus.
    if (m_abridor && isVisible() && isEnabled())
        EnfocarCampo(m_abridor);
}

void FrmPrestadorAfiliadoBusqueda::AlAceptarRegistro(bool buscarDeNuevo)
{
    // An edit shows again in the page the list was on.
    if (buscarDeNuevo)
        ConstruirGrillaAfiliado();
    // Back to the title row, so Editrar asks for a new choice instead of reopening the old row.
    flgPrestador->setRowSel(0);
    Label1->clear();
}

void FrmPrestadorAfiliadoBusqueda::Nuevo()
{
    // Taken before the buttons are disabled, since disabling the focused one moves the focus away.
    m_abridor = focusWidget();
    PasoVentana(this, [this] {
        strAccion = QStringLiteral("Nuevo");
        cmdNuevo->setEnabled(false);
        cmdEditar->setEnabled(false);
        cmdEliminar->setEnabled(false);
        flgPrestador->setEnabled(false);
        auto &f = Formulario<FrmPrestadorAfiliadoABM>();
        f.strAccion = strAccion;
        if (!CargarRegistro(f))
            return;
        f.intCodPersona = 0;
        f.Show(this);
    });
}

bool FrmPrestadorAfiliadoBusqueda::CargarRegistro(FrmPrestadorAfiliadoABM &f)
{
    // Connected before Cargar so that an unload during the load is heard. Qt::UniqueConnection
    // keeps a second opening of the same window from running each slot twice; it works with member
    // functions, not with lambdas.
    connect(&f, &VentanaMdi::Descargada, this, &FrmPrestadorAfiliadoBusqueda::AlCerrarRegistro, Qt::UniqueConnection);
    connect(&f, &FrmPrestadorAfiliadoABM::Aceptado, this, &FrmPrestadorAfiliadoBusqueda::AlAceptarRegistro,
            Qt::UniqueConnection);
    if (f.Cargar())
        return true;
    AlCerrarRegistro();
    return false;
}

void FrmPrestadorAfiliadoBusqueda::Editrar()
{
    m_abridor = focusWidget();
    PasoVentana(this, [this] {
        const int fila = flgPrestador->RowSel();
        // AlCerrarRegistro enables Editar without looking at the rows, so the choice is checked
        // here.
        if (fila <= 0) {
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
            return;
        }
        // Column 8 is Alta Pres.; a row without "1" there is refused, and a record still open is
        // unloaded before the message.
        if (flgPrestador->TextMatrix(fila, 8) != QLatin1String("1")) {
            if (auto *abierta = FormularioExistente<FrmPrestadorAfiliadoABM>())
                abierta->Unload();
            MsgBox(QStringLiteral("No puede editar ese Afiliado ya que no fue dado de alta por el Prestador."));
            return;
        }
        const QString beneficio = flgPrestador->TextMatrix(fila, 0);
        const QString parentesco = flgPrestador->TextMatrix(fila, 1);
        cmdNuevo->setEnabled(false);
        cmdEditar->setEnabled(false);
        cmdEliminar->setEnabled(false);
        auto &f = Formulario<FrmPrestadorAfiliadoABM>();
        if (!CargarRegistro(f))
            return;
        f.setEnabled(true);
        f.cboBeneficio->setText(beneficio);
        f.TxtParentesco->setText(parentesco);
        // Only "F" selects entry 0; any other text, even an empty cell, selects entry 1.
        f.cboSexo->setListIndex(flgPrestador->TextMatrix(fila, 2) == QLatin1String("F") ? 0 : 1);
        const QString fecha = flgPrestador->TextMatrix(fila, 3);
        if (fecha.isEmpty())
            f.TxtFechaAlt->Limpiar();
        else
            f.TxtFechaAlt->setText(fecha);
        f.CboApeNom->setText(flgPrestador->TextMatrix(fila, 4));
        const QString tipo = flgPrestador->TextMatrix(fila, 5);
        // Matched by text, since the grid holds no list index; with no match the list keeps its
        // current entry.
        for (int i = 0; i < f.cboTipoDoc->ListCount(); ++i)
            if (f.cboTipoDoc->List(i) == tipo) {
                f.cboTipoDoc->setListIndex(i);
                break;
            }
        f.txtNroDoc->setText(flgPrestador->TextMatrix(fila, 6));
        f.Activar_Desactivar_Controles(true);
        // Set after the load, which turns an empty mode into "Nuevo", and before LeerAfiliado,
        // which needs the mode and the pair below.
        f.strAccion = QStringLiteral("Editar");
        f.strNroAfiliado = f.cboBeneficio->text();
        f.sParent = f.TxtParentesco->text();
        // The record shows the pair as stored now (the list's row may be older)
        // and keeps it as read, with the person the pair points at: document,
        // name and birth date may be empty or shared by several persons.
        f.intCodPersona = 0;
        if (!f.LeerAfiliado()) {
            // The window may already have closed during the read; if not, unloading it raises
            // Descargada, which enables the list again.
            if (!f.Cerrada())
                f.Unload();
            return;
        }
        if (!f.Show(this))
            return;
        // Done only once the record is showing; the list then has no chosen row while the record
        // is open.
        flgPrestador->setRow(0);
        flgPrestador->setEnabled(false);
    });
}

void FrmPrestadorAfiliadoBusqueda::Completar(const QString &ventana, bool marcarCompletado)
{
    // The lambda captures the parameters by reference, so PasoVentana has to run it before
    // Completar returns.
    PasoVentana(this, [&] {
        // The flag goes up before the hand-over, and only with a data row chosen and a hand-over
        // found for that window. It stays set until the list unloads.
        if (marcarCompletado && flgPrestador->Row() > 0 && BuscarTraspaso(ventana, OrigenTraspaso::Lista))
            FijarValor(&ValoresTrabajo::blAfiliadoCompletado, true);
        // A target that closes itself (no provider) ends the hand-over quietly.
        TraspasarAfiliado(flgPrestador, OrigenTraspaso::Lista, ventana);
    });
}

void FrmPrestadorAfiliadoBusqueda::CompletarPrestaAmbulatorio()
{
    Completar(QStringLiteral("frmPrestacionesAmbulatorioABM"), false);
}

void FrmPrestadorAfiliadoBusqueda::CompletarPrestaInternacion()
{
    Completar(QStringLiteral("frmPrestacionesInternacionABM"), false);
}

void FrmPrestadorAfiliadoBusqueda::CompletarPsiAmbulatorio()
{
    Completar(QStringLiteral("frmPsiquiatriaAmbulatorioABM"), false);
}

void FrmPrestadorAfiliadoBusqueda::CompletarPsiInternacion()
{
    // This window and the transfers one ask for the completed flag; the other three hand over
    // without touching it.
    Completar(QStringLiteral("frmPsiquiatriaInternacionABM"), true);
}

void FrmPrestadorAfiliadoBusqueda::CompletarTraslados()
{
    Completar(QStringLiteral("frmTraslado"), true);
}

} // namespace vrd
