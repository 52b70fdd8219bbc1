/*
 * Turns the values of a psychiatric stay into its INTERNACIONPSI row and stores, rewrites or
 * deletes that row through the shared stay functions. Those functions run the general flow; this
 * code hands them its settings, its table names, its checks and a lambda that builds the row once
 * the beneficiary is known. An edit loads the stored row first, then checks for a matching stay,
 * the order number and the detail dates, and writes last. A body that returns false stops at that
 * step, and the steps after it do not run.
 */
#include "services/psych_inpatient/datosinternacionpsi.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/validadores.h"

namespace vrd {

// Built once, on the first call, and returned by reference, so the new, edit and delete bodies
// work from the same table name, object name and order rule.
const AjustesGuardadoEstadia &AjustesGuardadoInternacionPsi()
{
    // The header shows and writes every column the clerk can see, the
    // discharge included.
    static const AjustesGuardadoEstadia a{
        QStringLiteral("frmPsiquiatriaInternacionABM"),
        QStringLiteral("INTERNACIONPSI"),
        ReglaNroOrden::TextoCeroOVacio,
        /*exigirParentesco=*/true,
        /*rechazaSuperpuesta=*/true,
        {QStringLiteral("id_modalidad_presta"), QStringLiteral("n_nro_orden"), QStringLiteral("id_beneficio"),
         QStringLiteral("id_parentesco"), QStringLiteral("n_nro_historia_clinica"),
         QStringLiteral("id_tipo_internacion"), QStringLiteral("d_hospitalizado_por"),
         QStringLiteral("CUIT_PROF_DERIVANTE"), QStringLiteral("f_fecha_ingreso"), QStringLiteral("d_hora_ingreso"),
         QStringLiteral("f_fecha_egreso"), QStringLiteral("d_hora_egreso"), QStringLiteral("id_tipo_egreso")},
        QStringLiteral("ix_intpsi_prestador_beneficio")};
    return a;
}

// The values are positional. The shared header part supplies the first 14 and this list the last
// seven, indexes 14 to 20, which makes the 21 columns; adding or moving one here shifts everything
// after it into the wrong column.
FilaEscrita FilaInternacionPsi(const DatosInternacionPsi &d, qint64 clave, const QString &beneficio,
                                const QString &parentesco, const QVariantList &aux)
{
    return FilaCabeceraEstadia(d, clave, beneficio, parentesco, aux) + QVariantList{d.cuitDerivante,
                                                                                    ValorFecha(d.fechaIngreso, true),
                                                                                    d.horaIngreso,
                                                                                    ValorFecha(d.fechaEgreso, true),
                                                                                    TextoEnBlancoNulo(d.horaEgreso),
                                                                                    d.motivoEgreso,
                                                                                    QStringLiteral("1")};
}

bool GuardarInternacionPsiNueva(Conexion &con, const DatosInternacionPsi &d, ResultadoEstadia *r)
{
    // The key and the beneficiary reach the lambda as arguments because they are settled inside
    // the shared save, not in d. No aux is passed, so columns 4, 5 and 8 go in as NULL.
    return GuardarEstadiaNueva(
        con, AjustesGuardadoInternacionPsi(), d,
        [&](qint64 clave, const QString &beneficio) { return FilaInternacionPsi(d, clave, beneficio, d.parentesco); },
        r);
}

bool GuardarInternacionPsiEditada(Conexion &con, const DatosInternacionPsi &d, qint64 clave, ResultadoEstadia *r)
{
    // The order of the steps below matters: the stored row and r->beneficio are used further down,
    // so EmpezarEstadiaEditada has to succeed before the checks and the rewrite.
    const AjustesGuardadoEstadia &a = AjustesGuardadoInternacionPsi();
    const QDate ingreso = FechaDe(d.fechaIngreso);
    const QString horaIngreso = d.horaIngreso.trimmed();
    // The discharge as shown bounds the details.
    const bool conEgreso = !d.fechaEgreso.isEmpty() && ValidarFecha(d.fechaEgreso);
    // Without a discharge date that passes ValidarFecha this stays a null date, and the checks
    // that would compare against it are left out.
    const QDate egreso = conEgreso ? FechaDe(d.fechaEgreso) : QDate();
    const QString horaEgreso = d.horaEgreso.trimmed();
    // Both outlive the checks: e holds the stored row until its auxiliary columns are read, and
    // pendiente is handed on to ReescribirEstadia at the end.
    Prestacion e;
    AfiliadoPorResolver pendiente;
    if (!EmpezarEstadiaEditada(con, a, d, clave, &e, &pendiente, r))
        return false;
    if (conEgreso) {
        // Another stay of the patient with the same admission and discharge days.
        QString misma = QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND f_fecha_ingreso = ? "
                                       "AND id_beneficio = ? AND id_parentesco = ? AND f_fecha_egreso = ? "
                                       "AND c_internacion <> ?");
        // One value for each of the seven placeholders, in the same order. The closing clave keeps
        // the stay from matching its own stored row, which would otherwise refuse an edit that
        // leaves both dates alone.
        QVariantList valoresMisma{d.prestador, d.boca, ingreso, r->beneficio, d.parentesco, egreso, clave};
        // Takes the condition and its values together, so that a placeholder added to one can get
        // its value in the other.
        FiltrarPorRed(d, &misma, &valoresMisma);
        if (!PasarChequeosEstadia(con, a.objeto, {{a.tabla, misma, valoresMisma, RechazoEstadia::Misma, {}}}, r))
            return false;
    }
    // Judged after the matching-stay check and before any detail is read, so a stay with both
    // problems is refused as a match.
    if (FaltaNroOrden(d.modalidad, d.nroOrden, a.reglaOrden)) {
        r->rechazo = RechazoEstadia::Orden;
        return false;
    }
    // The detail rows must lie inside the stay as it is to be stored: performed
    // practices to the minute, requested ones and medication by the day.
    const QString desde = TextoFechaSql(ingreso) + QLatin1Char(' ') + horaIngreso;
    // The query formats the practice date as text, so both limits must have the same shape, year
    // first and a two-digit hour, for text order to be time order. With a discharge at 10:15, a
    // practice that day at 10:15:40 formats to 10:15 and passes, while one at 10:16 is refused.
    const QString hasta = conEgreso ? TextoFechaSql(egreso) + QLatin1Char(' ') + horaEgreso : QString();
    // The stay's key is only in the link table, hence the join. The medication date is compared as
    // it is, without the DATE() that the requested practices get.
    const QString medicacion = QStringLiteral(
        "medicacion AS MED INNER JOIN medicacionxinternacionpsi MIS ON MIS.C_medicacion = MED.C_medicacion");
    // Holds three checks for a stay without discharge and six with one: first those with both
    // limits, marked true, then those with the admission alone, marked false.
    QList<ChequeoEstadia> chequeos;
    if (conEgreso)
        chequeos = {
            {QStringLiteral("rel_practicasrealizadasxinternacionpsi AS PRS"),
             QStringLiteral("PRS.c_internacion = ? AND (DATE_FORMAT(F_FECHA_PRACTICA, '%Y-%m-%d %H:%i') > ? "
                            "OR DATE_FORMAT(F_FECHA_PRACTICA, '%Y-%m-%d %H:%i') < ?)"),
             {clave, hasta, desde},
             RechazoEstadia::Fechas,
             {DetalleEstadia::Realizadas, true}},
            {QStringLiteral("rel_practicassolicitadasxinternacionpsi AS PSS"),
             QStringLiteral("PSS.c_internacion = ? AND (DATE(F_FECHA_PRACTICA) > ? OR DATE(F_FECHA_PRACTICA) < ?)"),
             {clave, egreso, ingreso},
             RechazoEstadia::Fechas,
             {DetalleEstadia::Solicitadas, true}},
            {medicacion,
             QStringLiteral("MIS.c_internacion = ? AND (F_FECHA_MEDICACION > ? OR F_FECHA_MEDICACION < ?)"),
             {clave, egreso, ingreso},
             RechazoEstadia::Fechas,
             {DetalleEstadia::Medicacion, true}},
        };
    // Added in both cases, and by the day even for performed practices. With an admission at
    // 08:30, a practice at 08:00 that day passes this check; only the check to the minute above,
    // present when there is a discharge, refuses it.
    chequeos += QList<ChequeoEstadia>{
        {QStringLiteral("rel_practicasrealizadasxinternacionpsi AS PRS"),
         QStringLiteral("PRS.c_internacion = ? AND DATE(F_FECHA_PRACTICA) < ?"),
         {clave, ingreso},
         RechazoEstadia::Fechas,
         {DetalleEstadia::Realizadas, false}},
        {QStringLiteral("rel_practicassolicitadasxinternacionpsi AS PSS"),
         QStringLiteral("PSS.c_internacion = ? AND DATE(F_FECHA_PRACTICA) < ?"),
         {clave, ingreso},
         RechazoEstadia::Fechas,
         {DetalleEstadia::Solicitadas, false}},
        {medicacion,
         QStringLiteral("MIS.c_internacion = ? AND F_FECHA_MEDICACION < ?"),
         {clave, ingreso},
         RechazoEstadia::Fechas,
         {DetalleEstadia::Medicacion, false}},
    };
    // The row written last, with a typed beneficiary's rows: the person key's
    // lock is held for those writes alone.
    if (!PasarChequeosEstadia(con, a.objeto, chequeos, r))
        return false;
    // Carries the stored columns 4, 5 and 8 into the new row; left out, they would default to NULL
    // and the edit would erase them.
    const QVariantList auxiliares = AuxiliaresEstadia(*e.regCampos);
    return ReescribirEstadia(
        con, a, d, clave,
        [&](const QString &beneficio) { return FilaInternacionPsi(d, clave, beneficio, d.parentesco, auxiliares); },
        &pendiente, r);
}

bool EliminarInternacionPsi(Conexion &con, qint64 clave, ResultadoEstadia *r)
{
    // The detail and link rows are listed before the stay they refer to, and INTERNACIONPSI comes
    // last. An entry may be more than a bare table name: the medication one carries its index hint
    // in the text.
    return EliminarEstadia(con, AjustesGuardadoInternacionPsi(),
                           {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"),
                            QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"),
                            QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"),
                            QStringLiteral("MEDICACIONXINTERNACIONPSI FORCE INDEX (ix_medintpsi_internacion)"),
                            QStringLiteral("INTERNACIONPSI")},
                           clave, r);
}

} // namespace vrd
