/*
 * Stores, rewrites and deletes the row of a patient's stay through the gateway objects, with its
 * concurrency checks and its beneficiary. A new stay goes through GuardarEstadiaNueva alone. An
 * edit is split: EmpezarEstadiaEditada locks and compares, the caller runs its own checks, and
 * ReescribirEstadia writes. The same Prestacion, AfiliadoPorResolver and ResultadoEstadia travel
 * through those steps. A step that returns false with rechazo still at Ninguno met a failure; any
 * other value is a refusal to show. Nothing here commits or rolls back, so rows already written
 * when a later step returns false depend on the caller's transaction.
 */
#include "services/stay/datosestadia.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/validadores.h"
#include "services/shared/registrobloqueado.h"

namespace vrd {

namespace {
const QVariant kNulo; // SQL NULL
} // namespace

QDate FechaDe(const QString &texto)
{
    return LeerFechaHora(texto).date();
}

QVariant ValorFecha(const QString &texto, bool conservaIlegible)
{
    if (texto.isEmpty())
        return kNulo;
    const QDate d = FechaDe(texto);
    // An empty text has already left as NULL, so this concerns only a text that was typed and does
    // not read as a date.
    if (!d.isValid() && conservaIlegible)
        return texto;
    return TextoFecha(d);
}

FilaEscrita FilaCabeceraEstadia(const DatosEstadia &d, qint64 clave, const QString &beneficio,
                                 const QString &parentesco, const QVariantList &aux)
{
    // The values are positional, so adding or moving one shifts the rest against the table's
    // columns. A red that is blank, "0" or not a number converts to 0 and is stored as NULL; "3"
    // is stored as the text it came in. A short or empty aux gives NULL through value() instead of
    // reading past the end.
    return {QString::number(clave),
            d.red.toLongLong() != 0 ? QVariant(d.red) : kNulo,
            d.prestador,
            d.boca,
            aux.value(0, kNulo),
            aux.value(1, kNulo),
            d.modalidad,
            TextoEnBlancoNulo(d.nroOrden),
            aux.value(2, kNulo),
            beneficio,
            parentesco,
            d.historiaClinica,
            d.tipoInternacion,
            d.hospitalizadoPor};
}

QVariantList AuxiliaresEstadia(const Recordset &fila)
{
    QVariantList r;
    // This order is the one FilaCabeceraEstadia reads back as aux 0, 1 and 2; change both
    // together.
    for (const char *columna : {"vch_dato_aux1", "vch_dato_aux2", "id_tipo_atencion"}) {
        const Valor v = fila.Fields(QLatin1String(columna));
        // NULL is kept apart from an empty text, so that rewriting a stay does not turn one into
        // the other in columns nobody sees.
        r << (v.IsNull() ? kNulo : QVariant(v.Texto()));
    }
    return r;
}

bool ResolverBeneficiarioEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d,
                                 ResultadoEstadia *r)
{
    OpcionesResolucion opciones;
    opciones.exigirParentesco = a.exigirParentesco;
    if (ResolverBeneficio(con, d.afiliado, d.datosAfiliado, opciones, d.beneficioActual, &r->resolucion,
                          &r->beneficio)) {
        ApartarBeneficiarioNombrado(r->resolucion);
        return true;
    }
    // An empty refusal text means the lookup failed rather than refused, so rechazo stays at
    // Ninguno and the two cases can be told apart.
    if (!r->resolucion.rechazo.isEmpty())
        r->rechazo = RechazoEstadia::Resolucion;
    return false;
}

QList<Referencia> ReferenciasEstadia(const DatosEstadia &d)
{
    // Only the modality is given a third column, ni_activo; the two type codes are checked without
    // one.
    return {Referencia::Prestador(d.prestador),
            Referencia::Boca(d.prestador, d.boca),
            Referencia::Red(d.red),
            Referencia::Codigo(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("id_modalidad_presta"),
                               d.modalidad, QStringLiteral("ni_activo")),
            Referencia::Codigo(QStringLiteral("TIPO_INTERNACION"), QStringLiteral("id_tipo_internacion"),
                               d.tipoInternacion),
            Referencia::Codigo(QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_egreso"), d.motivoEgreso)};
}

namespace {

// The beneficiary of a save up to its rows still to insert: a stored pair
// kept, a typed one looked up (locked when stored) or its benefit row made.
bool PrepararBeneficiarioEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d,
                                 AfiliadoPorResolver *pendiente, ResultadoEstadia *r)
{
    // For a stored pair *pendiente is left as the caller built it, which is why
    // TerminarBeneficiarioEstadia tests d.afiliado again before using it.
    if (d.afiliado) {
        r->beneficio = d.beneficioActual;
        return true;
    }
    OpcionesResolucion opciones;
    opciones.exigirParentesco = a.exigirParentesco;
    if (!PrepararAfiliado(con, d.datosAfiliado, opciones, pendiente)) {
        // Copied even on failure, because the refusal's text lives in pendiente, which the window
        // never sees.
        r->resolucion = pendiente->r;
        if (!pendiente->r.rechazo.isEmpty())
            r->rechazo = RechazoEstadia::Resolucion;
        return false;
    }
    r->beneficio = pendiente->r.beneficio;
    return true;
}

// The rows of a typed beneficiary inserted with what was read under the
// person key's lock (nothing for a stored pair).
bool TerminarBeneficiarioEstadia(Conexion &con, const DatosEstadia &d, const QList<QVariantList> &leidas,
                                 AfiliadoPorResolver *pendiente, ResultadoEstadia *r)
{
    if (d.afiliado)
        return true;
    if (!TerminarAfiliado(con, leidas, pendiente))
        return false;
    ApartarBeneficiarioNombrado(pendiente->r);
    r->resolucion = pendiente->r;
    // Copied a second time: PrepararBeneficiarioEstadia set it before the key lock, and the row
    // must carry the value that holds once the beneficiary is finished.
    r->beneficio = pendiente->r.beneficio;
    return true;
}

} // namespace

QList<Conexion::LecturaBloqueada> LecturasChequeos(const QList<ChequeoEstadia> &chequeos)
{
    // One read per check, in the same order, since RechazoDeChequeos pairs them by position.
    QList<Conexion::LecturaBloqueada> l;
    for (const ChequeoEstadia &c : chequeos)
        l.append({QStringLiteral("SELECT 1 FROM ") + c.tabla + QStringLiteral(" WHERE ") + c.condicion +
                      QStringLiteral(" LIMIT 1"),
                  c.valores, true});
    return l;
}

bool RechazoDeChequeos(const QList<ChequeoEstadia> &chequeos, const QList<QVariantList> &leidas, ResultadoEstadia *r)
{
    // The first check with a row decides, so the list's order is the priority of the refusals.
    // leidas must hold the answers to these same checks from index 0; an index past its end reads
    // as "no row found".
    for (qsizetype i = 0; i < chequeos.size(); ++i)
        if (!leidas.value(i).isEmpty()) {
            r->rechazo = chequeos[i].rechazo;
            r->fechasFuera = chequeos[i].fechasFuera;
            return true;
        }
    return false;
}

bool PasarChequeosEstadia(Conexion &con, const QString &objeto, const QList<ChequeoEstadia> &chequeos,
                          ResultadoEstadia *r)
{
    // Runs one query at a time and stops at the first that finds a row. False covers both a failed
    // query and a refusal; only the refusal sets rechazo.
    for (const ChequeoEstadia &c : chequeos) {
        Prestacion q;
        q.conConexion = &con;
        q.NombreObjeto = objeto;
        if (!Seleccionar(q, c.tabla, QStringLiteral("1"), c.condicion, c.valores))
            return false;
        if (!q.regCampos->Eof()) {
            r->rechazo = c.rechazo;
            r->fechasFuera = c.fechasFuera;
            return false;
        }
    }
    return true;
}

bool BloquearBeneficiarioEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const QString &beneficio,
                                 const QString &parentesco)
{
    // A pair without its row has nothing to queue on (the stays' checks
    // still run); only a failed read stops the save.
    return VerificarRegistro(con, QStringLiteral("AFILIADO"),
                             {QStringLiteral("id_beneficio"), QStringLiteral("id_parentesco")}, {beneficio, parentesco},
                             RegistroLeido{}, a.objeto) != EstadoRegistro::Fallo;
}

bool LeerEstadiaGuardada(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, ResultadoEstadia *r)
{
    // With no shown columns there is nothing to compare later, so r->leido is left untouched and
    // the step succeeds.
    if (a.columnasMostradas.isEmpty())
        return true;
    bool fallo = false;
    const std::optional<RegistroLeido> leido =
        LeerRegistro(con, a.tabla, {QStringLiteral("c_internacion")}, {clave}, a.columnasMostradas, &fallo);
    if (fallo)
        return false;
    // A stay that is not found is not a failure here: it leaves an empty record.
    r->leido = leido.value_or(RegistroLeido{});
    return true;
}

bool GuardarEstadiaNueva(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d,
                         const std::function<FilaEscrita(qint64, const QString &)> &fila, ResultadoEstadia *r)
{
    *r = ResultadoEstadia{};
    // The rows the stay names: a stored pair first, held for update, so that
    // two saves of one patient's stays check each other's rows one after the
    // other; then the working assignment and the codes.
    QList<Referencia> referencias;
    if (d.afiliado)
        referencias << Referencia::Afiliado(d.beneficioActual, d.parentesco).Exclusiva();
    if (!ExigirReferencias(con, referencias << ReferenciasEstadia(d), a.objeto))
        return false;
    AfiliadoPorResolver pendiente;
    if (!PrepararBeneficiarioEstadia(con, a, d, &pendiente, r))
        return false;
    const QDate ingreso = FechaDe(d.fechaIngreso);
    const QString hora = d.horaIngreso.trimmed();
    const QString mismoPaciente =
        QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND id_beneficio = ? AND id_parentesco = ?");
    // The order follows the four placeholders of mismoPaciente; values for further conditions go
    // after these.
    const QVariantList valores{d.prestador, d.boca, r->beneficio, d.parentesco};
    QString misma = mismoPaciente + QStringLiteral(" AND f_fecha_ingreso = ? AND d_hora_ingreso = ?");
    QVariantList valoresMisma = valores + QVariantList{ingreso, hora};
    // Adds the clause and its value together, so placeholders and values stay matched. It must
    // come after the date and hour have been added to both.
    FiltrarPorRed(d, &misma, &valoresMisma);
    const QString delPaciente = a.tabla + QStringLiteral(" FORCE INDEX (") + a.indicePaciente + QLatin1Char(')');
    // Abierta goes first, so an undischarged stay is reported as such. The second check includes
    // both ends: a stay from the 3rd to the 7th refuses an admission on the 3rd, 5th or 7th and
    // lets the 8th pass. It cannot match a stay without discharge, because comparing NULL is never
    // true in SQL.
    QList<ChequeoEstadia> chequeos{
        {delPaciente,
         mismoPaciente + QStringLiteral(" AND f_fecha_egreso IS NULL"),
         valores,
         RechazoEstadia::Abierta,
         {}},
        {delPaciente,
         mismoPaciente + QStringLiteral(" AND f_fecha_ingreso <= ? AND f_fecha_egreso >= ?"),
         valores + QVariantList{ingreso, ingreso},
         RechazoEstadia::Anterior,
         {}},
        {delPaciente, misma, valoresMisma, RechazoEstadia::Misma, {}},
    };
    if (a.rechazaSuperpuesta) {
        // Joined without a separator, as CONCAT joins the stored columns, and passed twice, once
        // for each bound.
        const QString momento = TextoFechaSql(ingreso) + hora;
        chequeos.append({delPaciente,
                         mismoPaciente + QStringLiteral(" AND CONCAT(f_fecha_egreso, d_hora_egreso) >= ? "
                                                        "AND CONCAT(f_fecha_ingreso, d_hora_ingreso) <= ?"),
                         valores + QVariantList{momento, momento},
                         RechazoEstadia::Superpuesta,
                         {}});
    }
    // The key locks last, in one request with what must be read under them:
    // the beneficiary's, the stay's key and the patient's other stays, which
    // every new stay checks while it holds the stay key's lock.
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = a.objeto;
    p.strTabla = a.tabla;
    // What a next edit compares with, read by the insert itself.
    p.columnasDevueltas = a.columnasMostradas;
    // Made ready before the key rows: under them, one request on the first save too.
    p.propiedades = fila(0, r->beneficio);
    // Key 0 serves only to prepare the statement; the row is built again below with the drawn key.
    // So fila is called twice and must give the same columns both times.
    p.PrepararInsercion();
    const QList<Conexion::LecturaBloqueada> delAfiliado = LecturasAfiliado(pendiente);
    const QList<QVariantList> leidas = con.BloquearClavesYLeer(
        ClavesAfiliado(pendiente) << a.tabla,
        delAfiliado + QList<Conexion::LecturaBloqueada>{Conexion::LecturaMaximo(a.tabla, QStringLiteral("c_internacion"))} +
            LecturasChequeos(chequeos));
    // The answers come in the order asked: the beneficiary's reads, the maximum key, then the
    // checks. With two beneficiary reads, 0 and 1 are theirs, 2 is the maximum and the checks
    // start at 3. The key is set before the refusals below, so r->clave alone does not prove that
    // a stay was stored.
    r->clave = ClaveTrasMaximo(leidas.value(delAfiliado.size()).value(0), QStringLiteral("c_internacion"));
    if (RechazoDeChequeos(chequeos, leidas.mid(delAfiliado.size() + 1), r))
        return false;
    // Tested after the patient's other stays, so their refusal is shown first, and before the
    // beneficiary's pending rows are inserted.
    if (FaltaNroOrden(d.modalidad, d.nroOrden, a.reglaOrden)) {
        r->rechazo = RechazoEstadia::Orden;
        return false;
    }
    if (!TerminarBeneficiarioEstadia(con, d, leidas.mid(0, delAfiliado.size()), &pendiente, r))
        return false;
    p.propiedades = fila(r->clave, r->beneficio);
    if (!p.Insertar())
        return false;
    // When the insert gives back no row, r->leido stays empty, as the reset at the start left it.
    if (!a.columnasMostradas.isEmpty() && p.regCampos && !p.regCampos->Eof())
        r->leido = RegistroLeido::De(*p.regCampos, a.columnasMostradas);
    return true;
}

bool BloquearEstadia(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, Prestacion *e, ResultadoEstadia *r)
{
    e->conConexion = &con;
    e->NombreObjeto = a.objeto;
    e->strTabla = a.tabla;
    e->strCamposTabla = QStringLiteral("*");
    e->strCondicion = QStringLiteral("c_internacion = ?");
    e->parametros = {clave};
    // The whole row is selected, so the caller can still read from *e the columns the window does
    // not show, as AuxiliaresEstadia needs.
    if (!e->SeleccionBloqueada())
        return false;
    if (e->regCampos->Eof()) {
        r->rechazo = RechazoEstadia::Desaparecida;
        return false;
    }
    return true;
}

bool VerificarEstadia(Conexion &con, const AjustesGuardadoEstadia &a, qint64 clave, const RegistroLeido &leido,
                      ResultadoEstadia *r)
{
    switch (VerificarRegistro(con, a.tabla, {QStringLiteral("c_internacion")}, {clave}, leido, a.objeto)) {
    case EstadoRegistro::Igual: return true;
    case EstadoRegistro::Modificado: r->rechazo = RechazoEstadia::Modificada; return false;
    case EstadoRegistro::Eliminado: r->rechazo = RechazoEstadia::Desaparecida; return false;
    // A failed read leaves the switch without a refusal, so it is not mistaken for a changed or
    // deleted stay.
    case EstadoRegistro::Fallo: break;
    }
    return false;
}

bool EmpezarEstadiaEditada(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d, qint64 clave,
                           Prestacion *e, AfiliadoPorResolver *pendiente, ResultadoEstadia *r)
{
    *r = ResultadoEstadia{};
    r->clave = clave;
    if (!PrepararBeneficiarioEstadia(con, a, d, pendiente, r))
        return false;
    // Locks the pair about to be written, which may differ from the one the stored stay still
    // names.
    if (!BloquearBeneficiarioEstadia(con, a, r->beneficio, d.parentesco))
        return false;
    // The stay itself, locked: a stay deleted meanwhile is not "saved", nor
    // one whose shown columns another workstation changed since the window
    // read them (writing the screen back would undo that change unseen).
    if (!VerificarEstadia(con, a, clave, d.leido, r) || !BloquearEstadia(con, a, clave, e, r))
        return false;
    // Then the rows it names.
    return ExigirReferencias(con, ReferenciasEstadia(d), a.objeto);
}

void FiltrarPorRed(const DatosEstadia &d, QString *condicion, QVariantList *valores)
{
    // A red of "3" adds the clause and the number 3. A blank one or "0" adds nothing, and the
    // check then covers the patient's stays in any network.
    if (d.red.toLongLong() > 0) {
        *condicion += QStringLiteral(" AND id_red = ?");
        *valores << d.red.toLongLong();
    }
}

bool ReescribirEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const DatosEstadia &d, qint64 clave,
                       const std::function<FilaEscrita(const QString &)> &fila, AfiliadoPorResolver *pendiente,
                       ResultadoEstadia *r)
{
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = a.objeto;
    p.strTabla = a.tabla;
    p.strCampoCodigo = QStringLiteral("c_internacion");
    p.strCondicion = QStringLiteral("C_INTERNACION = ?");
    p.parametros = {clave};
    // Needed only when a person is to be created: the statement is prepared before the key lock is
    // taken, to hold that lock for less time.
    if (pendiente->crear) {
        p.propiedades = fila(r->beneficio);
        p.PrepararModificacion();
    }
    // The locking call is an argument, so it runs for a stored pair too, before
    // TerminarBeneficiarioEstadia returns early.
    if (!TerminarBeneficiarioEstadia(
            con, d, con.BloquearClavesYLeer(ClavesAfiliado(*pendiente), LecturasAfiliado(*pendiente)), pendiente, r))
        return false;
    // Built again because finishing the beneficiary may have set r->beneficio anew.
    p.propiedades = fila(r->beneficio);
    // The read back runs only after a successful write, and its failure fails the whole save.
    return p.Modificar(FilasEsperadas::AlMenosUna) && LeerEstadiaGuardada(con, a, clave, r);
}

bool EliminarEstadia(Conexion &con, const AjustesGuardadoEstadia &a, const QStringList &tablas, qint64 clave,
                     ResultadoEstadia *r)
{
    *r = ResultadoEstadia{};
    r->clave = clave;
    const std::optional<bool> guardado =
        BloquearRegistro(con, a.tabla, QStringLiteral("C_INTERNACION"), clave, a.objeto);
    if (!guardado)
        return false;
    // Two levels: an empty optional is a failed read, a false inside it is a stay that no longer
    // exists.
    if (!*guardado) {
        r->rechazo = RechazoEstadia::Desaparecida;
        return false;
    }
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = a.objeto;
    p.strCondicion = QStringLiteral("C_INTERNACION = ?");
    p.parametros = {clave};
    // One condition and one key serve the whole list, so each table in it needs a C_INTERNACION
    // column. The tables are emptied in the order given, and the first failure stops the loop with
    // the earlier deletions already made in the transaction.
    for (const QString &tabla : tablas)
        if (!BorrarDetalleDelRegistro(p, tabla))
            return false;
    return true;
}

} // namespace vrd
