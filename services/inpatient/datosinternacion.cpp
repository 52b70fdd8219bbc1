/*
 * Builds the INTERNACION row and carries out the writes on it: new stay, edited stay, deletion,
 * newborn data and the clearing of a discharge. The general work is left to the shared stay
 * functions, which receive the settings, the row builder and the checks from here. An edit starts
 * from the stored row, runs its date and duplicate checks against the database, and writes last,
 * putting the stored discharge, newborn data and day counts back over the row. Rejections and
 * values read back travel in the ResultadoEstadia the caller passes.
 */
#include "services/inpatient/datosinternacion.h"

#include "core/conexion.h"
#include "core/filasguardadas.h"
#include "core/pasarela.h"

namespace vrd {

namespace {
const QVariant kNulo; // SQL NULL
// The discharge, its day counts and the newborn data: their places in the
// program's row of INTERNACION, read back from the stored row by name.
constexpr int kColumnasAjenas[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
} // namespace

// The settings are built on the first call and returned by reference, so new, edit, delete and
// newborn saves all work with the same table name and rules.
const AjustesGuardadoEstadia &AjustesGuardadoInternacion()
{
    // The header writes the admission and the beneficiary as shown; the
    // discharge, its day counts and the newborn data go back as stored.
    static const AjustesGuardadoEstadia a{QStringLiteral("frmPrestacionesInternacionABM"),
                                          QStringLiteral("INTERNACION"),
                                          ReglaNroOrden::CeroOBlancos,
                                          /*exigirParentesco=*/false,
                                          /*rechazaSuperpuesta=*/false,
                                          {QStringLiteral("id_modalidad_presta"), QStringLiteral("n_nro_orden"),
                                           QStringLiteral("id_beneficio"), QStringLiteral("id_parentesco"),
                                           QStringLiteral("n_nro_historia_clinica"),
                                           QStringLiteral("id_tipo_internacion"), QStringLiteral("d_hospitalizado_por"),
                                           QStringLiteral("f_fecha_ingreso"), QStringLiteral("d_hora_ingreso")},
                                          QStringLiteral("ix_internacion_prestador_beneficio")};
    return a;
}

// The reading of the discharge asks for these columns, and the record it returns serves later as
// the screen's last known discharge, so both sides have to use this one list.
const QStringList &ColumnasEgresoInternacion()
{
    static const QStringList c{QStringLiteral("f_fecha_egreso"), QStringLiteral("d_hora_egreso"),
                               QStringLiteral("id_tipo_egreso"), QStringLiteral("m_autopsia")};
    return c;
}

// An empty optional means that the reading failed, while a record without values means that no row
// was found. Callers have to keep the two apart: the deletion of an area stops on the first.
std::optional<RegistroLeido> LeerEgresoInternacion(Conexion &con, qint64 clave)
{
    bool fallo = false;
    const std::optional<RegistroLeido> r =
        LeerRegistro(con, QStringLiteral("INTERNACION"), {QStringLiteral("c_internacion")}, {clave},
                     ColumnasEgresoInternacion(), &fallo);
    if (fallo)
        return std::nullopt;
    return r.value_or(RegistroLeido{});
}

FilaEscrita FilaInternacion(const DatosInternacion &d, qint64 clave, const QString &beneficio,
                             const QString &parentesco, const QVariantList &aux)
{
    // The order is the table's column order and must not shift. The shared header fills places 0
    // to 13, the admission date and hour take 14 and 15, the discharge 16 to 19, the newborn data
    // 20 to 24 and the day counts 25 to 28. A value inserted before those needs kColumnasAjenas
    // moved with it.
    return FilaCabeceraEstadia(d, clave, beneficio, parentesco, aux) + QVariantList{TextoFecha(FechaDe(d.fechaIngreso)),
                                                                                    d.horaIngreso,
                                                                                    ValorFecha(d.fechaEgreso, false),
                                                                                    TextoEnBlancoNulo(d.horaEgreso),
                                                                                    d.motivoEgreso,
                                                                                    d.autopsia,
                                                                                    d.tipoParto,
                                                                                    d.hijosVivos,
                                                                                    d.hijasVivas,
                                                                                    d.hijosFallecidos,
                                                                                    d.hijasFallecidas,
                                                                                    d.diasUti,
                                                                                    d.diasUce,
                                                                                    d.diasPiso,
                                                                                    d.diasGuardia,
                                                                                    QStringLiteral("1")};
}

// The row comes in by value, so the caller's list is untouched. Whatever the screen gave for
// places 16 to 28 is replaced by the stored value.
FilaEscrita ConservarAjenasInternacion(FilaEscrita fila, const Recordset &guardada)
{
    const QStringList &columnas = *ColumnasDelPrograma(QStringLiteral("INTERNACION"));
    for (int i : kColumnasAjenas) {
        // The place in the row and the column name share the index i, so place 16 is read as the
        // discharge date. NULL is kept as NULL instead of turning into empty text, and 17
        // significant digits are enough for a double to read back as the same number.
        const Valor v = guardada.Fields(columnas[i]);
        // A day count goes back with every digit it was stored with, so an
        // untouched stay compares equal and is never rewritten rounded.
        if (v.IsNull())
            fila[i] = kNulo;
        else if (v.variant().typeId() == QMetaType::Double)
            fila[i] = QString::number(v.Real(), 'g', 17);
        else
            fila[i] = v.Texto();
    }
    return fila;
}

// Called ahead of the write by the operations that write the day counts. The newborn save leaves
// those columns alone and does without it.
void ApartarDiasInternacion()
{
    ApartarDeLaRelectura(QStringLiteral("INTERNACION"),
                         {QStringLiteral("n_dias_uti"), QStringLiteral("n_dias_uce"), QStringLiteral("n_dias_piso"),
                          QStringLiteral("n_dias_guardia")});
}

bool GuardarInternacionNueva(Conexion &con, const DatosInternacion &d, ResultadoEstadia *r)
{
    // The discharge a new stay writes is the clerk's, given or left empty.
    ApartarDiasInternacion();
    // The key and the beneficiary's number are handed to the row builder by the shared save, so
    // the row is built in a callback and not beforehand.
    return GuardarEstadiaNueva(
        con, AjustesGuardadoInternacion(), d,
        [&](qint64 clave, const QString &beneficio) { return FilaInternacion(d, clave, beneficio, d.parentesco); }, r);
}

// The steps depend on their order: the start loads the stored row into e, the checks read from it
// and from r, and the rewrite comes only after all of them have passed. A broken rule checked here
// sets r->rechazo, while a failed count returns false without setting it.
bool GuardarInternacionEditada(Conexion &con, const DatosInternacion &d, qint64 clave, ResultadoEstadia *r)
{
    const AjustesGuardadoEstadia &a = AjustesGuardadoInternacion();
    // The discharge goes back as it was stored when this save ran: one given
    // since at another workstation is a change of what the clerk saved.
    ApartarDiasInternacion();
    Prestacion e;
    AfiliadoPorResolver pendiente;
    if (!EmpezarEstadiaEditada(con, a, d, clave, &e, &pendiente, r))
        return false;
    const QDate ingreso = FechaDe(d.fechaIngreso);
    // The discharge as stored now bounds the details, not as shown.
    const QDate egreso = e.regCampos->Fields(QStringLiteral("f_fecha_egreso")).Fecha();
    // A stay still open has no stored discharge date, so the date is invalid and only the
    // admission bounds the details.
    const bool conEgreso = egreso.isValid();
    // Another stay of the patient on the same admission day.
    QString misma = QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND f_fecha_ingreso = ? "
                                   "AND id_beneficio = ? AND id_parentesco = ? AND c_internacion <> ?");
    // The values follow the order of the question marks. The last one, the stay's own key, keeps
    // it from being counted as its own duplicate. The network filter gets both the text and the
    // list so that they grow together.
    QVariantList valoresMisma{d.prestador, d.boca, ingreso, r->beneficio, d.parentesco, clave};
    FiltrarPorRed(d, &misma, &valoresMisma);
    if (!PasarChequeosEstadia(con, a.objeto, {{a.tabla, misma, valoresMisma, RechazoEstadia::Misma, {}}}, r))
        return false;
    // An admission day that none of the stay's care areas starts on.
    Prestacion q;
    q.conConexion = &con;
    q.NombreObjeto = a.objeto;
    q.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    // With areas starting on 3 and 5 May, an admission moved to 4 May gives 0 here and 2 in the
    // next count, and is refused. Moved to 5 May it gives 1 and passes this check. A stay without
    // areas passes with any day. A negative count is a failed query.
    const qint32 coincide =
        q.CantRegistrosC(QStringLiteral("C_INTERNACION = ? AND f_fecha_ingreso_area = ?"), {clave, ingreso});
    if (coincide < 0)
        return false;
    if (coincide == 0) {
        const qint32 areas = q.CantRegistrosC(QStringLiteral("C_INTERNACION = ?"), {clave});
        if (areas < 0)
            return false;
        if (areas > 0) {
            r->rechazo = RechazoEstadia::Area;
            return false;
        }
    }
    if (FaltaNroOrden(d.modalidad, d.nroOrden, a.reglaOrden)) {
        r->rechazo = RechazoEstadia::Orden;
        return false;
    }
    // The detail rows must lie inside the stay as it is to be stored.
    const QVariantList rango{clave, egreso, ingreso};
    const QVariantList desde{clave, ingreso};
    QList<ChequeoEstadia> chequeos;
    if (conEgreso)
        chequeos = {
            {QStringLiteral("rel_practicasrealizadasxinternacion AS RPI"),
             QStringLiteral("RPI.c_internacion = ? AND (DATE(F_FECHA_PRACTICA) > ? OR F_FECHA_PRACTICA < ?)"),
             rango,
             RechazoEstadia::Fechas,
             {DetalleEstadia::Realizadas, true}},
            {QStringLiteral("rel_practicassolicitadasxinternacion AS RSI"),
             QStringLiteral("RSI.c_internacion = ? AND (F_FECHA_PRACTICA > ? OR F_FECHA_PRACTICA < ?)"),
             rango,
             RechazoEstadia::Fechas,
             {DetalleEstadia::Solicitadas, true}},
            {QStringLiteral("medicacion AS MED, medicacionxinternacion MXI"),
             QStringLiteral("MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion "
                            "AND (F_FECHA_MEDICACION > ? OR F_FECHA_MEDICACION < ?)"),
             rango,
             RechazoEstadia::Fechas,
             {DetalleEstadia::Medicacion, true}},
        };
    // These are added with or without a discharge. For an open stay they are the only date checks;
    // for a discharged one they repeat the lower limit already covered above.
    chequeos += QList<ChequeoEstadia>{
        {QStringLiteral("rel_practicasrealizadasxinternacion AS RPI"),
         QStringLiteral("RPI.c_internacion = ? AND F_FECHA_PRACTICA < ?"),
         desde,
         RechazoEstadia::Fechas,
         {DetalleEstadia::Realizadas, false}},
        {QStringLiteral("rel_practicassolicitadasxinternacion AS RSI"),
         QStringLiteral("RSI.c_internacion = ? AND F_FECHA_PRACTICA < ?"),
         desde,
         RechazoEstadia::Fechas,
         {DetalleEstadia::Solicitadas, false}},
        {QStringLiteral("medicacion AS MED, medicacionxinternacion MXI"),
         QStringLiteral("MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion AND F_FECHA_MEDICACION < ?"),
         desde,
         RechazoEstadia::Fechas,
         {DetalleEstadia::Medicacion, false}},
    };
    // The row written last, with a typed beneficiary's rows: the person key's
    // lock is held for those writes alone.
    if (!PasarChequeosEstadia(con, a.objeto, chequeos, r))
        return false;
    // Taken from the row read at the start, so the rewrite carries the stored auxiliary values and
    // not ones from the screen.
    const QVariantList auxiliares = AuxiliaresEstadia(*e.regCampos);
    // The beneficiary may still be pending from the start of the edit, so its number reaches the
    // row through the callback. The stored values are laid over the row there too, which is why e
    // has to live until this call returns.
    return ReescribirEstadia(
        con, a, d, clave,
        [&](const QString &beneficio) {
            return ConservarAjenasInternacion(FilaInternacion(d, clave, beneficio, d.parentesco, auxiliares),
                                              *e.regCampos);
        },
        &pendiente, r);
}

// The detail tables are listed ahead of INTERNACION, whose key their rows carry, so the stay
// itself comes last. The index named for the medication links is a hint to MySQL for finding them
// by stay.
bool EliminarInternacion(Conexion &con, qint64 clave, ResultadoEstadia *r)
{
    return EliminarEstadia(con, AjustesGuardadoInternacion(),
                           {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"),
                            QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"),
                            QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"),
                            QStringLiteral("MEDICACIONXINTERNACION FORCE INDEX (ix_medint_internacion)"),
                            QStringLiteral("DIA_ESTADIA_INTERNACION"), QStringLiteral("INTERNACION")},
                           clave, r);
}

const QStringList &ColumnasRecienNacidoInternacion()
{
    static const QStringList c{QStringLiteral("d_tipo_parto"), QStringLiteral("n_hijos_varones_vivos"),
                               QStringLiteral("n_hijas_mujeres_vivas"), QStringLiteral("n_hijos_varones_muertos"),
                               QStringLiteral("n_hijas_mujeres_muertas")};
    return c;
}

// The stay is first checked against what the window had read, and a mismatch leaves the row
// unwritten. The four counts go in as living boys, living girls, dead boys and dead girls, the
// same order as the column list above.
bool GuardarRecienNacido(Conexion &con, qint64 clave, const DatosRecienNacido &d, ResultadoEstadia *r)
{
    *r = ResultadoEstadia{};
    r->clave = clave;
    const AjustesGuardadoEstadia &a = AjustesGuardadoInternacion();
    if (!VerificarEstadia(con, a, clave, d.leido, r))
        return false;
    con.Ejecutar(QStringLiteral("UPDATE INTERNACION SET D_TIPO_PARTO = ?, N_HIJOS_VARONES_VIVOS = ?, "
                                "N_HIJAS_MUJERES_VIVAS = ?, N_HIJOS_VARONES_MUERTOS = ?, "
                                "N_HIJAS_MUJERES_MUERTAS = ? WHERE C_INTERNACION = ?"),
                 {d.tipoParto, d.hijos[0], d.hijos[1], d.hijos[2], d.hijos[3], clave});
    // The columns are read back so that the window's next save compares with what is now stored.
    // If that reading fails the whole save reports failure, although the UPDATE has already been
    // sent.
    bool fallo = false;
    r->leido = LeerRegistro(con, a.tabla, {QStringLiteral("c_internacion")}, {clave}, ColumnasRecienNacidoInternacion(),
                            &fallo)
                   .value_or(RegistroLeido{});
    return !fallo;
}

// Clearing does not mean NULL throughout: the date and the discharge type become NULL, the hour
// goes to 00:00, and the autopsy mark and day counts to 0. The newborn data is left as stored.
bool DeshacerEgresoInternacion(Conexion &con, qint64 clave)
{
    // The discharge cleared is read back: given again at another workstation,
    // the stay is no longer as this save left it.
    ApartarDiasInternacion();
    con.Ejecutar(QStringLiteral("UPDATE INTERNACION SET F_FECHA_EGRESO = NULL, D_HORA_EGRESO = '00:00', "
                                "ID_TIPO_EGRESO = NULL, M_AUTOPSIA = 0, N_DIAS_UTI = 0, N_DIAS_UCE = 0, "
                                "N_DIAS_PISO = 0, N_DIAS_GUARDIA = 0 WHERE C_INTERNACION = ?"),
                 {clave});
    return true;
}

} // namespace vrd
