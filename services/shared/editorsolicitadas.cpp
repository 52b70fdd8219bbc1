/*
 * Edits one requested practice of a record: a code with its description, a quantity and a date.
 * PrepararGuardado checks what was typed and leaves the verified code, its id and the date to
 * write in members, which Escribir then uses, so Escribir relies on a preparation that succeeded.
 * For an edited row, MostrarFila also keeps the code and date it was opened with; they find the
 * stored row again and tell what was changed. The action "Nuevo" selects an insert, anything else
 * an update.
 */
#include "services/shared/editorsolicitadas.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"
#include "core/validadores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

// The base is initialised before m_sol, so config.editor is read before config is moved from.
EditorPracticasSolicitadas::EditorPracticasSolicitadas(ConfigSolicitadas config)
    : EditorDetalle(config.editor), m_sol(std::move(config))
{
    fraMuestra = new QGroupBox(this);
    fraMuestra->setObjectName(QStringLiteral("fraMuestra"));
    cboCodigo = new Combo(fraMuestra, Combo::Estilo::Editable);
    cboCodigo->setObjectName(QStringLiteral("cboCodigo"));
    cboCodigo->setMinimumWidth(Px(1800));
    CboDescripcion = new Combo(fraMuestra, Combo::Estilo::Editable);
    CboDescripcion->setObjectName(QStringLiteral("CboDescripcion"));
    CboDescripcion->setMinimumWidth(Px(5400));
    CmdBusca[0] = ParCodigo::CrearBotonBusqueda(fraMuestra, QStringLiteral("CmdBusca0"));
    CmdBusca[1] = ParCodigo::CrearBotonBusqueda(fraMuestra, QStringLiteral("CmdBusca1"));
    TxtCantidad = new CajaTexto(fraMuestra);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    // Three characters at most, so a typed number ends at 999 and toInt in Escribir cannot
    // overflow.
    TxtCantidad->setMaxLength(3);
    TxtCantidad->setMaximumWidth(Px(900));
    FiltrarTecla(TxtCantidad, kTeclaNumeros);
    TxtFecha = CajaMascara::Fecha(fraMuestra);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    TxtFecha->setMinimumWidth(TxtFecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + Px(240));
    ImageFecha = new QToolButton(fraMuestra);
    ImageFecha->setObjectName(QStringLiteral("ImageFecha"));
    ImageFecha->setText(QStringLiteral("…"));
    ImageFecha->setFocusPolicy(Qt::NoFocus);
    // Only with DentroDelRegistro may the user change the date; otherwise the box and its calendar
    // button are disabled and merely show it.
    const bool fechaPropia = m_sol.fecha == ConfigSolicitadas::Fecha::DentroDelRegistro;
    TxtFecha->setEnabled(fechaPropia);
    ImageFecha->setEnabled(fechaPropia);
    auto *g = new QGridLayout(fraMuestra);
    g->addWidget(new QLabel(QStringLiteral("Código:"), fraMuestra), 0, 0);
    // The code's search button beside the code, not at the row's end.
    auto *filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(cboCodigo);
    filaCodigo->addWidget(CmdBusca[0]);
    filaCodigo->addStretch(1);
    g->addLayout(filaCodigo, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descripción:"), fraMuestra), 1, 0);
    g->addWidget(CboDescripcion, 1, 1);
    g->addWidget(CmdBusca[1], 1, 2);
    auto *fila = new QHBoxLayout;
    fila->addWidget(TxtCantidad);
    fila->addSpacing(Px(300));
    fila->addWidget(new QLabel(QStringLiteral("Fecha:"), fraMuestra));
    fila->addWidget(TxtFecha);
    fila->addWidget(ImageFecha);
    fila->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad:"), fraMuestra), 2, 0);
    g->addLayout(fila, 2, 1, 1, 2);
    g->setColumnStretch(1, 1);
    ArmarBotones(fraMuestra);
    setBotonPorDefecto(cmdAceptar);

    // Works on a copy, so this window's object name fills an empty objeto without altering m_sol.
    ConfigParCodigo cp = m_sol.par;
    if (cp.objeto.isEmpty())
        cp.objeto = NombreObjeto;
    par = new ParCodigo(this, cboCodigo, CboDescripcion, CmdBusca[0], CmdBusca[1], cp);
    // Read through the lambda at each call, so a connection string assigned after construction is
    // the one used.
    par->cadenaConexion = [this] { return strConexion; };
    // A failed search clears the quantity and the date along with the pair.
    par->AlFallarBusqueda = [this] { LimpiarControles(); };
}

void EditorPracticasSolicitadas::Cargado()
{
    TxtFecha->setText(FechaRegistro());
}

// The date returns to the record's rather than to blank. intCodigo and Fecha are left alone.
void EditorPracticasSolicitadas::LimpiarControles()
{
    par->Vaciar();
    TxtCantidad->setText(QString());
    TxtFecha->setText(FechaRegistro());
}

void EditorPracticasSolicitadas::MostrarFila(const QString &codigo, const QString &fecha, const QString &cantidad)
{
    par->MostrarCodigo(codigo);
    intCodigo = codigo;
    TxtFecha->setText(fecha);
    // Read back from the box after it is set, so Escribir later compares two texts the same box
    // produced and not the caller's spelling of the date.
    Fecha = TxtFecha->Text();
    TxtCantidad->setText(cantidad);
}

// The checks run from the cheapest on, and the first to fail ends the save: empty boxes in the
// order listed, then the date, then the code, then its id.
bool EditorPracticasSolicitadas::PrepararGuardado()
{
    struct Campo { QWidget *control; QString texto; QString nombre; };
    const Campo campos[] = {{cboCodigo, cboCodigo->Text(), QStringLiteral("el Código")},
                            {CboDescripcion, CboDescripcion->Text(), QStringLiteral("la Descripción")},
                            {TxtCantidad, TxtCantidad->Text(), QStringLiteral("la Cantidad")}};
    for (const Campo &c : campos) {
        if (c.texto.trimmed().isEmpty()) {
            // A disabled control cannot take the focus, so it is only named in the message.
            if (c.control->isEnabled())
                c.control->setFocus();
            MsgBox(QStringLiteral("Debe completar ") + c.nombre);
            return false;
        }
    }
    if (m_sol.fecha == ConfigSolicitadas::Fecha::DelRegistro) {
        // Asked for again instead of read from the disabled box, so a record date changed since
        // the window was loaded is the one written.
        m_fechaEscrita = FechaRegistro();
        // The record's date as shown may have been emptied there.
        if (!ValidarFecha(m_fechaEscrita)) {
            MsgBox(QStringLiteral("Fecha Inválida."));
            return false;
        }
    } else {
        m_fechaEscrita = TxtFecha->Text();
        if (!ValidarFecha(m_fechaEscrita)) {
            MsgBox(QStringLiteral("Fecha Inválida."));
            return false;
        }
    }
    m_verificacion = par->ValidarCodigo();
    // Ends without a message here, unlike a code that was checked and does not exist.
    if (m_verificacion.fallo)
        return false;
    if (!m_verificacion.existe) {
        MsgBox(QStringLiteral("No existe la Práctica"));
        return false;
    }
    // An existing code may still yield no id; m_id is assigned only once there is one.
    const std::optional<qint32> id = par->IdParaGuardar(m_verificacion);
    if (!id) {
        MsgBox(config().mensajeSinElegir);
        return false;
    }
    m_id = *id;
    return true;
}

// Binds the code the row was opened with, not the one now chosen, which may differ and is not
// stored yet.
QString EditorPracticasSolicitadas::CondicionFilaEditada(QVariantList &parametros) const
{
    parametros = {Clave(), intCodigo};
    return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ?");
}

// A false result with rechazo.texto filled is a refusal as duplicate; a negative count returns
// false with no text of its own.
bool EditorPracticasSolicitadas::Escribir(Conexion &conexion, RechazoGuardado &rechazo)
{
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    const QString porCodigo = config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ?");
    if (nuevo) {
        const int n = ContarEnlace(conexion, porCodigo, {Clave(), codigo});
        if (n < 0)
            return false;
        if (n > 0) {
            rechazo.texto = QStringLiteral("Ya existe la Práctica");
            return false;
        }
    } else {
        // The same code with the same quantity: nothing would change (or
        // another row already says it).
        const int n = ContarEnlace(conexion, porCodigo + QStringLiteral(" AND q_cantidad = ?"),
                                   {Clave(), codigo, TxtCantidad->Text().toInt()});
        if (n < 0)
            return false;
        if (n > 0) {
            rechazo.texto = QStringLiteral("Ya existe la Práctica");
            return false;
        }
        if (codigo.compare(intCodigo, Qt::CaseInsensitive) != 0 || TxtFecha->Text() != Fecha) {
            const int otra = ContarEnlace(conexion, porCodigo, {Clave(), codigo});
            if (otra < 0)
                return false;
            // Refuses only when the code itself changed, because under an unchanged code the row
            // counted can be the edited one. Opened as "A1" and changed to "B2", the save stops if
            // the record already has "B2"; "a1" is taken as the same code.
            if (otra > 0 && codigo.compare(intCodigo, Qt::CaseInsensitive) != 0) {
                rechazo.texto = QStringLiteral(
                    "Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!");
                rechazo.estilo = vbOKOnly | vbInformation;
                return false;
            }
        }
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    // The values carry no column names, so their order matters: record key, practice id, code,
    // date, quantity and a final 1.
    p.strPropiedades = UnirValores({QString::number(Clave()), QString::number(m_id), codigo, m_fechaEscrita,
                                    TxtCantidad->Text(), QStringLiteral("1")});
    if (nuevo)
        return p.Insertar();
    p.strCondicion = porCodigo;
    // The condition looks for the old code while the values carry the new one; binding the new
    // code would miss a row whose code was changed.
    p.parametros = {Clave(), intCodigo};
    return p.Modificar();
}

// After an insert the boxes are emptied for the next practice; after an edit they keep what was
// saved.
void EditorPracticasSolicitadas::TrasGuardar()
{
    if (strAccion == QLatin1String("Nuevo"))
        LimpiarControles();
}

} // namespace vrd
