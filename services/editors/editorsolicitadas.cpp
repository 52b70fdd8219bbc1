/*
 * Shows and saves one requested practice of a record: its code and description pair, quantity, day
 * and, where configured, a professional. The constructor builds the fields from the configuration,
 * Cargado gives them their starting values and Recibir fills them from a row to edit.
 * PrepararGuardado then checks what was typed and leaves the practice's id, the checked code and
 * the date in m_id, m_verificacion and m_fechaEscrita. Escribir, Referencias and the written-row
 * methods read those members, so they depend on PrepararGuardado having succeeded. The edited
 * row's original key is kept apart from the boxes, because the user may change the very values
 * that locate it. With a professional, the row has its own key, duplicate rule and column layout.
 */
#include "services/editors/editorsolicitadas.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/tablascodigo.h"
#include "core/validadores.h"
#include "core/valores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

// Describes the PRACTICA table to a code pair: the typed code's column, the description's and the
// id's, in that order.
ConfigParCodigo ParCatalogoPracticas()
{
    return ParDeCatalogo(QStringLiteral("PRACTICA"), QStringLiteral("vch_codprestacion"),
                         QStringLiteral("vch_descripprestacion"), QStringLiteral("ni_codpresta"));
}

// These are only the texts that describe the offer; nothing here restricts a search to codes
// starting with 33. If the restriction changes where it is applied, these texts must change with
// it.
OfertaCatalogo OfertaPsiquiatrica()
{
    return {QStringLiteral("las prácticas de psiquiatría"),
            QStringLiteral("Se ofrecen las prácticas del nomenclador cuyo código empieza con 33.")};
}

// The base class is initialised from config.editor before config is moved into m_sol. The body
// must read m_sol, as config has been moved from by then.
EditorPracticasSolicitadas::EditorPracticasSolicitadas(ConfigSolicitadas config)
    : EditorDetalleDe(config.editor), m_sol(std::move(config))
{
    fraMuestra = new QGroupBox(this);
    fraMuestra->setObjectName(QStringLiteral("fraMuestra"));
    CrearCamposCodigo(fraMuestra, 5400, cboCodigo, CboDescripcion, CmdBusca);
    TxtCantidad = new CajaTexto(fraMuestra);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    // Three characters at most, so the largest quantity is 999 and the toInt in Escribir cannot
    // overflow.
    TxtCantidad->setMaxLength(3);
    TxtCantidad->setMaximumWidth(Px(900));
    FiltrarTecla(TxtCantidad, kTeclaNumeros);
    TxtFecha = CajaMascara::Fecha(fraMuestra);
    TxtFecha->setObjectName(m_sol.nombreFecha);
    TxtFecha->AnchoSegunMascara();
    ImageFecha = new QToolButton(fraMuestra);
    ImageFecha->setObjectName(QStringLiteral("ImageFecha"));
    ImageFecha->setText(QStringLiteral("…"));
    ImageFecha->setFocusPolicy(Qt::NoFocus);
    // The day can be typed only when it is the row's own and bounded by the record. In the other
    // modes the box just displays a date, and its picker button is disabled with it.
    const bool fechaPropia = m_sol.fecha == ConfigSolicitadas::Fecha::DentroDelRegistro;
    TxtFecha->setEnabled(fechaPropia);
    ImageFecha->setEnabled(fechaPropia);
    if (m_sol.fechaConSelector)
        connect(ImageFecha, &QToolButton::clicked, this, [this] { ElegirFechaEn(TxtFecha); });
    auto *g = new QGridLayout(fraMuestra);
    UbicarCamposCodigo(
        g, 0, [this](const QString &texto) { return new QLabel(texto, fraMuestra); }, cboCodigo, CboDescripcion,
        CmdBusca);
    auto *fila = new QHBoxLayout;
    fila->addWidget(TxtCantidad);
    fila->addSpacing(Px(300));
    fila->addWidget(new QLabel(QStringLiteral("Fecha:"), fraMuestra));
    fila->addWidget(TxtFecha);
    fila->addWidget(ImageFecha);
    fila->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad:"), fraMuestra), 2, 0);
    g->addLayout(fila, 2, 1, 1, 2);
    // The professional's list is created only here, so the other methods test the pointer or
    // conProfesional before using it.
    if (m_sol.conProfesional) {
        CboProfesional = new Combo(fraMuestra);
        CboProfesional->setObjectName(QStringLiteral("CboProfesional"));
        CboProfesional->setMinimumWidth(Px(3600));
        g->addWidget(new QLabel(QStringLiteral("Profesional:"), fraMuestra), 3, 0);
        g->addWidget(CboProfesional, 3, 1);
    }
    g->setColumnStretch(1, 1);
    ArmarBotones(fraMuestra);

    par = UnirCamposCodigo(m_sol.par, cboCodigo, CboDescripcion, CmdBusca, [this] { LimpiarControles(); });
    // After the buttons took their Tab stops.
    if (m_sol.fechaConSelector)
        BotonDeCampo(ImageFecha, {TxtFecha});
}

void EditorPracticasSolicitadas::Cargado()
{
    // The record's date is shown either because it is the one to be saved or as a mere starting
    // value that the user may overwrite.
    if (m_sol.fecha == ConfigSolicitadas::Fecha::DelRegistro || m_sol.empiezaEnLaFechaDelRegistro)
        TxtFecha->setText(FechaRegistro());
    // With a single professional in the list there is nothing to decide, so that one is chosen at
    // once. With two or more the choice is left to the user.
    if (CboProfesional && CargarComboProfesionalesActivos(CboProfesional) && CboProfesional->ListCount() == 1)
        CboProfesional->setListIndex(0);
}

// Empties the fields for another practice; TrasGuardar calls it after a new row, and the code pair
// receives it as a callback.
void EditorPracticasSolicitadas::LimpiarControles()
{
    par->Vaciar();
    TxtCantidad->setText(QString());
    // A day typed within the record stays for the next practice.
    if (m_sol.fecha == ConfigSolicitadas::Fecha::DelRegistro)
        TxtFecha->setText(FechaRegistro());
    if (CboProfesional)
        CboProfesional->setListIndex(-1);
}

// A code the list does not hold leaves nothing chosen, rather than the previous choice.
// PrepararGuardado then refuses the save until one is picked.
void EditorPracticasSolicitadas::ElegirProfesional(qint32 id)
{
    if (!CboProfesional)
        return;
    for (int i = 0; i < CboProfesional->ListCount(); ++i) {
        if (CboProfesional->ItemData(i) == id) {
            CboProfesional->setListIndex(i);
            return;
        }
    }
    CboProfesional->setListIndex(-1);
}

// Only "Editar" brings a row to show; for any other action just the action's name is kept and the
// fields stay as Cargado left them.
void EditorPracticasSolicitadas::Recibir(const QString &accion, const FilaSolicitada &fila)
{
    strAccion = accion;
    if (accion != QLatin1String("Editar"))
        return;
    par->MostrarCodigo(fila.codigo);
    intCodigo = fila.codigo;
    TxtFecha->setText(TextoFecha(fila.dia));
    // Read back from the box instead of taken from fila.dia, so that Escribir later compares two
    // texts that went through the same mask.
    Fecha = TxtFecha->Text();
    TxtCantidad->setText(fila.cantidad);
    m_cantidadMostrada = fila.cantidad;
    if (!CboProfesional)
        return;
    // The stored provider and professional are part of the row's key. They are kept here because
    // the list may show another professional by the time CondicionFilaEditada has to find the row.
    prestadorFila = fila.prestador;
    profesionalFila = fila.profesional;
    derivacionFila = fila.derivacion;
    ElegirProfesional(profesionalFila);
}

// Runs the checks that need no write, stopping at the first that fails: fields, professional,
// date, then the practice itself. The order decides which message the user sees first. Nothing is
// written here; on success the values to save are left in members for Escribir.
bool EditorPracticasSolicitadas::PrepararGuardado()
{
    const bool dentro = m_sol.fecha == ConfigSolicitadas::Fecha::DentroDelRegistro;
    // With a professional, the date is checked ahead of the other fields. If fechaFaltaAlFinal is
    // set, an empty date is let through here and reported after the professional instead, while an
    // impossible one is still stopped. An impossible date gets two boxes and is cleared; an empty
    // one gets only the second.
    if (dentro && m_sol.conProfesional && !(m_sol.fechaFaltaAlFinal && TxtFecha->Vacia()) &&
        !ValidarFecha(TxtFecha->Text())) {
        if (!TxtFecha->Vacia()) {
            MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly | vbInformation);
            TxtFecha->Limpiar();
        }
        MsgBox(QStringLiteral("Falta la fecha de Práctica!"), vbOKOnly | vbInformation);
        return false;
    }
    struct Campo {
        QWidget *control;
        bool falta;
        QString nombre;
    };
    // The order of this table is the order in which missing fields are reported. The date's entry
    // takes part only when nombreFechaFalta is set; it then also catches an impossible date, not
    // just an empty one.
    const Campo campos[] = {
        {cboCodigo, cboCodigo->Text().trimmed().isEmpty(), m_sol.nombresCampos.value(0)},
        {CboDescripcion, CboDescripcion->Text().trimmed().isEmpty(), m_sol.nombresCampos.value(1)},
        {TxtCantidad, TxtCantidad->Text().trimmed().isEmpty(), m_sol.nombresCampos.value(2)},
        {TxtFecha, !m_sol.nombreFechaFalta.isEmpty() && !ValidarFecha(TxtFecha->Text()), m_sol.nombreFechaFalta}};
    for (const Campo &c : campos) {
        if (c.falta) {
            Foco(c.control);
            MsgBox(QStringLiteral("Debe completar ") + c.nombre, m_sol.estiloFalta);
            return false;
        }
    }
    if (CboProfesional) {
        // Text without a chosen entry is refused too, because the code to save comes from the
        // entry's item data and not from the text.
        if (CboProfesional->Text().trimmed().isEmpty() || CboProfesional->ListIndex() < 0) {
            Foco(CboProfesional);
            MsgBox(QStringLiteral("Debe completar el Profesional"), m_sol.estiloFalta);
            return false;
        }
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        Preparar(p, *con);
        p.strTabla = QStringLiteral("PROFESIONAL");
        // A failed count was shown: nothing is saved on it (the save checks
        // the professional again under its lock).
        const qint32 desactivado = p.CantRegistrosC(QStringLiteral("c_profesional = ? AND N_activo = 0"),
                                                    {CboProfesional->ItemData(CboProfesional->ListIndex())});
        if (desactivado < 0)
            return false;
        if (desactivado > 0) {
            MsgBox(QStringLiteral("Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!"),
                   m_sol.estiloFalta);
            return false;
        }
    }
    if (dentro && m_sol.fechaFaltaAlFinal && TxtFecha->Vacia()) {
        Foco(TxtFecha);
        MsgBox(QStringLiteral("Debe completar la Fecha de la Práctica"), m_sol.estiloFalta);
        return false;
    }
    // Here the record's date is what gets saved, whatever the box shows, and it needs no check
    // against the record's bounds.
    if (m_sol.fecha == ConfigSolicitadas::Fecha::DelRegistro) {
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
        // When the record supplies no end date function, an empty text is passed as the end.
        // Escribir repeats this check against the stored dates.
        const QString fuera = FueraDelRegistro(LeerFechaHora(m_fechaEscrita).date(), FechaRegistro(),
                                               registro.fechaFin ? registro.fechaFin() : QString());
        if (!fuera.isEmpty()) {
            MsgBox(fuera, m_sol.estiloFueraDelRegistro);
            Foco(TxtFecha);
            return false;
        }
    }
    // A lookup that failed is kept apart from a code that does not exist: the first just stops the
    // save, the second tells the user with mensajeNoExiste.
    m_verificacion = par->ValidarCodigo();
    if (m_verificacion.fallo)
        return false;
    if (!m_verificacion.existe) {
        MsgBox(m_sol.mensajeNoExiste, m_sol.estiloNoExiste);
        return false;
    }
    // A code can exist and still yield no single id to save. The save then stops and asks for a
    // choice, as m_id must hold the id of the practice meant.
    const std::optional<qint32> id = par->IdParaGuardar(m_verificacion);
    if (!id) {
        MsgBox(config().mensajeSinElegir);
        return false;
    }
    m_id = *id;
    return true;
}

// Locates the row by the values it had when opened, not by those now in the fields. With a
// professional, the provider, professional and day are needed as well, since one record may hold
// the same code several times. The parameters must follow the order of the question marks.
QString EditorPracticasSolicitadas::CondicionFilaEditada(QVariantList &parametros) const
{
    parametros = {Clave(), intCodigo};
    if (m_sol.conProfesional) {
        parametros << prestadorFila << profesionalFila << TextoFechaSql(LeerFechaHora(Fecha).date());
        return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ? AND C_PRESTADOR = ? AND "
                                                       "C_PROFESIONAL = ? AND F_FECHA_PRACTICA = ?");
    }
    return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ?");
}

// The counterpart of CondicionFilaEditada for the row after the save: same columns, but with the
// new values. Both must change together if the key does.
QString EditorPracticasSolicitadas::CondicionFilaEscrita(QVariantList &parametros) const
{
    // The practice chosen and, with a professional, the provider, the
    // professional and the day, as the write stored them.
    parametros = {Clave(), m_verificacion.codigo};
    if (m_sol.conProfesional) {
        parametros << Valores().strPrestadorActual << ProfesionalElegido()
                   << TextoFechaSql(LeerFechaHora(m_fechaEscrita).date());
        return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ? AND C_PRESTADOR = ? AND "
                                                       "C_PROFESIONAL = ? AND F_FECHA_PRACTICA = ?");
    }
    return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ?");
}

// Hands over a function that makes another editor treat the row just written as its edited row.
// The values are captured by copy, so they survive TrasGuardar emptying this editor's fields. The
// cast requires the editor received to be of this same class.
std::function<void(EditorDetalle &)> EditorPracticasSolicitadas::EditarFilaEscrita()
{
    if (!m_sol.conProfesional)
        return [codigo = m_verificacion.codigo, fecha = m_fechaEscrita](EditorDetalle &editor) {
            auto &e = static_cast<EditorPracticasSolicitadas &>(editor);
            e.intCodigo = codigo;
            e.Fecha = fecha;
        };
    return [codigo = m_verificacion.codigo, fecha = m_fechaEscrita, prestador = Valores().strPrestadorActual,
            profesional = ProfesionalElegido()](EditorDetalle &editor) {
        auto &e = static_cast<EditorPracticasSolicitadas &>(editor);
        e.intCodigo = codigo;
        e.Fecha = fecha;
        e.prestadorFila = prestador;
        e.profesionalFila = profesional;
    };
}

// Returns 0 when there is no list or nothing is chosen in it.
qint32 EditorPracticasSolicitadas::ProfesionalElegido() const
{
    return CboProfesional && CboProfesional->ListIndex() >= 0 ? CboProfesional->ItemData(CboProfesional->ListIndex())
                                                              : 0;
}

QList<QPair<QString, QVariant>> EditorPracticasSolicitadas::ValoresMostrados() const
{
    // The quantity and the day as the list showed them when the row was
    // opened (the day is part of the row's key where a professional is).
    QList<QPair<QString, QVariant>> r{{QStringLiteral("q_cantidad"), m_cantidadMostrada}};
    // A date text that does not read as a valid day adds no entry, so only the quantity is
    // returned.
    const QDate dia = LeerFechaHora(Fecha).date();
    if (!m_sol.conProfesional && dia.isValid())
        r.append({QStringLiteral("f_fecha_practica"), dia});
    return r;
}

// Saves a row keyed by record, code, provider, professional and day. The duplicate count comes
// first, and only when it is accepted is the row inserted or modified.
bool EditorPracticasSolicitadas::EscribirConProfesional(Conexion &conexion, RechazoGuardado &rechazo)
{
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    const qint32 profesional = CboProfesional->ItemData(CboProfesional->ListIndex());
    const QString dia = TextoFechaSql(LeerFechaHora(m_fechaEscrita).date());
    QString condicion = config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ? AND C_PRESTADOR = ? "
                                                                "AND C_PROFESIONAL = ? AND F_FECHA_PRACTICA = ?");
    QVariantList valores{Clave(), codigo, Valores().strPrestadorActual, profesional, dia};
    // The stricter rule ignores who requested the practice. If two professionals request the same
    // practice for the same record and day, the default condition finds no duplicate and both rows
    // are kept; with duplicadoPorDia the second is refused. DATE drops any hour stored with the
    // day.
    if (m_sol.duplicadoPorDia) {
        condicion =
            config().columnaEnlace +
            QStringLiteral(" = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND DATE(F_FECHA_PRACTICA) = ?");
        valores = {Clave(), m_id, codigo, dia};
    }
    // Without this exclusion, an edit that changes only the quantity would count its own row and
    // be refused as a duplicate. Its parameters go last because its question marks do.
    if (!nuevo) {
        // Another row than the edited one.
        QVariantList propios;
        const QString propia = CondicionFilaEditada(propios);
        condicion += QStringLiteral(" AND NOT (") + propia + QLatin1Char(')');
        valores += propios;
    }
    const int n = ContarEnlace(conexion, condicion, valores);
    if (!rechazo.SinFilas(n,
                          nuevo ? QStringLiteral("Ya existe la Práctica")
                                : QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a "
                                                 "intentarlo!"),
                          nuevo ? m_sol.estiloDuplicadoNuevo : vbOKOnly | vbInformation))
        return false;
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    // A new row has no derivation, and an edited one with a blank derivation gets a null instead
    // of an empty text. Any other value is written back unchanged.
    const QVariant derivacion = nuevo || derivacionFila.trimmed().isEmpty() ? QVariant() : QVariant(derivacionFila);
    // The values carry no column names, so their order matters. It differs from the layout
    // Escribir uses without a professional.
    p.propiedades = {QString::number(Clave()),
                     Valores().strPrestadorActual,
                     QString::number(profesional),
                     QString::number(m_id),
                     codigo,
                     dia,
                     TxtCantidad->Text().trimmed(),
                     derivacion,
                     QStringLiteral("1")};
    if (nuevo)
        return p.Insertar();
    // The condition uses the key from when the row was opened, while propiedades holds the new
    // values; this is what lets an edit change the professional or the day. The call also fills
    // the parameters.
    p.strCondicion = CondicionFilaEditada(p.parametros);
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

// Returns the message to show, or an empty text when the day is acceptable. Both limits are
// inclusive: for a record from the 10th to the 12th, the 10th and 12th pass, the 9th gets the
// "before" message and the 13th the "after" one. A limit that is not a valid date is not applied,
// so a record without an end has no upper bound.
QString EditorPracticasSolicitadas::FueraDelRegistro(const QDate &dia, const QString &inicio, const QString &fin) const
{
    // Days only: the record's own hours play no part.
    const QDate desde = LeerFechaHora(inicio).date();
    const QDate hasta = LeerFechaHora(fin).date();
    if (desde.isValid() && dia < desde)
        return m_sol.mensajeAntesDelRegistro;
    if (hasta.isValid() && dia > hasta)
        return m_sol.mensajeDespuesDelRegistro;
    return QString();
}

// Lists what the row to be saved will point to: the practice in every case, the professional and
// provider only where the row stores them.
QList<Referencia> EditorPracticasSolicitadas::Referencias() const
{
    QList<Referencia> r{Referencia::Practica(m_id, m_verificacion.codigo)};
    if (m_sol.conProfesional && CboProfesional && CboProfesional->ListIndex() >= 0) {
        r << Referencia::Profesional(CboProfesional->ItemData(CboProfesional->ListIndex()));
        // The working provider is written as the one that requested it.
        r << Referencia::Prestador(Valores().strPrestadorActual).SalvoLeido(ValorLeido(QStringLiteral("C_PRESTADOR")));
    }
    return r;
}

// Writes the row prepared by PrepararGuardado. A refusal is reported through rechazo and a false
// result, without a box from here.
bool EditorPracticasSolicitadas::Escribir(Conexion &conexion, RechazoGuardado &rechazo)
{
    // The discharge may have moved at another workstation since the editor
    // checked the day.
    if (m_sol.fecha == ConfigSolicitadas::Fecha::DentroDelRegistro && !m_sol.columnasFechasRegistro.isEmpty()) {
        QStringList f;
        if (!LeerPadre(conexion, m_sol.columnasFechasRegistro, &f))
            return false;
        // The configured columns must yield the start and the end, in that order; the comparison
        // is made only when exactly two values come back.
        if (f.size() == 2)
            rechazo.texto = FueraDelRegistro(LeerFechaHora(m_fechaEscrita).date(), f[0], f[1]);
        if (rechazo.Hay()) {
            rechazo.estilo = m_sol.estiloFueraDelRegistro;
            rechazo.foco = TxtFecha;
            return false;
        }
    }
    if (m_sol.conProfesional)
        return EscribirConProfesional(conexion, rechazo);
    // Without a professional, a record is meant to hold each code once, so the link column and the
    // code are enough to find a row.
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    const QString porCodigo = config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ?");
    if (nuevo) {
        const int n = ContarEnlace(conexion, porCodigo, {Clave(), codigo});
        if (!rechazo.SinFilas(n, QStringLiteral("Ya existe la Práctica"), m_sol.estiloDuplicadoNuevo))
            return false;
    } else {
        // The same code with the same quantity: nothing would change (or
        // another row already says it).
        const int n = ContarEnlace(conexion, porCodigo + QStringLiteral(" AND q_cantidad = ?"),
                                   {Clave(), codigo, TxtCantidad->Text().toInt()});
        if (!rechazo.SinFilas(n, QStringLiteral("Ya existe la Práctica")))
            return false;
        if (codigo.compare(intCodigo, Qt::CaseInsensitive) != 0 || TxtFecha->Text() != Fecha) {
            const int otra = ContarEnlace(conexion, porCodigo, {Clave(), codigo});
            if (otra < 0)
                return false;
            // The count above sees only rows with the typed quantity. Changing practice A to B
            // with quantity 2, when B is already there with quantity 5, gives 0 there but 1 here,
            // and is refused. A code that differs only in upper or lower case is still the same
            // practice and does not collide with itself.
            if (otra > 0 && codigo.compare(intCodigo, Qt::CaseInsensitive) != 0) {
                rechazo.texto =
                    QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!");
                rechazo.estilo = vbOKOnly | vbInformation;
                return false;
            }
        }
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    QVariantList conservados;
    // The kept columns are read before anything is written, and a failure stops the save. Their
    // values go between the quantity and the final "1", so that position must match the configured
    // columns.
    if (!ValoresConservados(conexion, &conservados))
        return false;
    p.propiedades =
        QVariantList{QString::number(Clave()), QString::number(m_id), codigo, m_fechaEscrita, TxtCantidad->Text()} +
        conservados + QVariantList{QStringLiteral("1")};
    if (nuevo)
        return p.Insertar();
    // The row is found by its original code, as codigo may already be the new one.
    p.strCondicion = porCodigo;
    p.parametros = {Clave(), intCodigo};
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

// Only a new row leaves the editor empty for the next one; after an edit the fields keep showing
// what was saved.
void EditorPracticasSolicitadas::TrasGuardar()
{
    if (strAccion == QLatin1String("Nuevo"))
        LimpiarControles();
}

} // namespace vrd
