/*
 * Builds the synthetic data that the benchmarks run on and holds the helpers that time and inspect
 * them. The table generators fill a test database with INSERT ... SELECT statements over a
 * numbered row source, and small functions of n recompute in C++ what row n holds, so the two
 * sides must keep the same formulas. Two file generators write a fixed-width padron and a
 * semicolon-separated emulation file, with irregular records at fixed intervals. GenerarServicio
 * creates people before the services that refer to them. The rest measures best times, query
 * plans, reading cost and statements sent to the server.
 */
#include "bench/datos/datosbanco.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/validadores.h"
#include "tests/support/basedeprueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTextStream>

namespace vrd::banco {

namespace {
// Both lists hold 20 entries, and the number 20 is written out in NombreDe and in the SQL of
// GenerarAfiliados. A change in length has to be made in those places too, or the two stop giving
// the same name for a row.
const QStringList kApellidos = {"GARCIA",  "LOPEZ",   "MARTINEZ", "RODRIGUEZ", "GONZALEZ", "FERNANDEZ", "PEREZ",
                                "SANCHEZ", "ROMERO",  "SOSA",     "TORRES",    "ALVAREZ",  "RUIZ",      "RAMIREZ",
                                "FLORES",  "BENITEZ", "ACOSTA",   "MEDINA",    "HERRERA",  "SUAREZ"};
const QStringList kNombres = {"JUAN",   "MARIA", "CARLOS", "ANA",     "JOSE",  "LAURA",  "LUIS",
                              "MARTA",  "JORGE", "SILVIA", "PEDRO",   "ELENA", "MIGUEL", "ROSA",
                              "DANIEL", "NORA",  "RAUL",   "BEATRIZ", "HUGO",  "INES"};

// Produces 'A','B','C' for use as the arguments of ELT. Nothing is escaped, so an entry with an
// apostrophe would end its SQL literal early; the names in kApellidos and kNombres have none.
QString Lista(const QStringList &l)
{
    return QLatin1Char('\'') + l.join(QStringLiteral("','")) + QLatin1Char('\'');
}

// The numbers 0 to cantidad - 1 as column n.
QString Secuencia(int cantidad)
{
    // Seven copies of the digits table are crossed, one for each decimal place: n = 305 comes from
    // a = 5, b = 0, c = 3 and zeros elsewhere. The highest n is therefore 9999999, and a larger
    // cantidad still gives ten million rows. BANCO_DIGITOS must exist when the statement runs.
    return QStringLiteral("(SELECT a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*f.d + 100000*g.d + 1000000*h.d AS n "
                          "FROM BANCO_DIGITOS a, BANCO_DIGITOS b, BANCO_DIGITOS c, BANCO_DIGITOS e, BANCO_DIGITOS f, "
                          "BANCO_DIGITOS g, BANCO_DIGITOS h WHERE a.d + 10*b.d + 100*c.d + 1000*e.d + 10000*f.d + "
                          "100000*g.d + 1000000*h.d < %1) AS s")
        .arg(cantidad);
}

// The statements run with the digits table that Secuencia reads, then the
// written tables analysed; fallo is the error when any of it fails.
bool EjecutarConDigitos(prueba::BaseDePrueba &base, const QString &cuerpo, const QString &analizar,
                        const QString &fallo, QString *error)
{
    // The leading DROP clears a digits table left by a run that stopped halfway, which would
    // otherwise make the CREATE fail. ANALYZE comes last so that the optimiser's statistics
    // describe the new rows and not the deleted ones.
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS BANCO_DIGITOS;"
                                       "CREATE TABLE BANCO_DIGITOS (d INT NOT NULL PRIMARY KEY);"
                                       "INSERT INTO BANCO_DIGITOS VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9);") +
                        cuerpo + QStringLiteral("DROP TABLE BANCO_DIGITOS;ANALYZE TABLE ") + analizar +
                        QLatin1Char(';');
    if (base.ejecutarSql(sql))
        return true;
    // A caller that doesn't need the message may pass a null error.
    if (error)
        *error = fallo;
    return false;
}

// How the generated records spread: m, the beneficiary of row n (one of
// beneficiarios); par, its provider pair, the first tenth all on pair 0.
struct Reparto {
    // The texts are SQL expressions over the column n, pasted into the INSERT statements. With
    // cantidad 1000 and pares 50, rows 0 to 99 fall on pair 0 and row 100 on 1 + 100 MOD 49 = 3,
    // so the other rows stay within 1 to 49. pares must be at least 2, since the modulus is pares
    // - 1, and beneficiarios at least 1.
    Reparto(int cantidad, int beneficiarios, int pares)
        : m(QStringLiteral("(n MOD %1)").arg(beneficiarios)),
          par(QStringLiteral("IF(n < %1, 0, 1 + n MOD %2)").arg(cantidad / 10).arg(pares - 1))
    {
    }
    QString m, par;
};
} // namespace

// Gives the shortest of three timed runs, in milliseconds with fractions. antes, when given,
// restores the state paso needs before each run and stays outside the measured time. paso runs
// four times in all, so it must be repeatable.
double Mejor(const std::function<void()> &paso, const std::function<void()> &antes)
{
    if (antes)
        antes();
    // This run is not timed: it fills the caches, so that the three measured ones start from
    // similar conditions.
    paso();
    double mejor = -1;
    QElapsedTimer reloj;
    for (int i = 0; i < 3; ++i) {
        if (antes)
            antes();
        // The clock restarts after antes, which keeps the preparation out of the figure.
        reloj.restart();
        paso();
        const double ms = reloj.nsecsElapsed() / 1e6;
        if (mejor < 0 || ms < mejor)
            mejor = ms;
    }
    return mejor;
}

// Returns the three load averages, the first three fields of the line: "0.52 0.58 0.59 1/980
// 12345" gives "0.52 0.58 0.59". Where /proc/loadavg can't be opened the answer is "?", so a
// report can still be printed.
QString CargaDeLaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

// Rows 2k and 2k + 1 share a benefit: n = 6 and n = 7 both give 100000000003, a 1 and eleven
// digits. It must match the CONCAT and LPAD expression that GenerarAfiliados stores.
QString BeneficioDe(int n)
{
    return QStringLiteral("1%1").arg(n / 2, 11, 10, QLatin1Char('0'));
}
// Same sum as the nro_documento column of GenerarAfiliados, so each n has a document of its own.
qint64 DocumentoDe(int n)
{
    return 20000000LL + n;
}
// Mirrors the nested IF in GenerarAfiliados: 17 gives PAS, 13 LE, 57 LC, 136 CI, and the remaining
// numbers DNI. No number meets two of the conditions, so their order doesn't matter, but each
// divisor and remainder must be the same on both sides.
QString TipoDocumentoDe(int n)
{
    return n % 100000 == 17 ? QStringLiteral("PAS")
           : n % 1000 == 13 ? QStringLiteral("LE")
           : n % 50 == 7    ? QStringLiteral("LC")
           : n % 125 == 11  ? QStringLiteral("CI")
                            : QStringLiteral("DNI");
}
// The surname changes with each row and the first name every 20 rows: n = 45 gives surname 5 and
// name 2, "FERNANDEZ CARLOS 45". The number at the end makes the name unique. The SQL adds 1 to
// both indexes because ELT counts from 1.
QString NombreDe(int n)
{
    return QStringLiteral("%1 %2 %3").arg(kApellidos[n % 20], kNombres[(n / 20) % 20]).arg(n);
}

// Replaces the contents of the three tables: person n + 1 belongs to benefit n DIV 2, even rows
// being the '00' member. AFILIADO is emptied first and filled last because its rows refer to the
// other two. Benefits are rounded up, so 5 people get 3 benefits and row 4 still finds number 2.
// Rows with n MOD 50 = 3 are stored as inactive, which a count of active people must allow for.
bool GenerarAfiliados(prueba::BaseDePrueba &base, int cantidad, QString *error)
{
    const QString cuerpo =
        QStringLiteral(
            "DELETE FROM AFILIADO; DELETE FROM BENEFICIO; DELETE FROM PERSONA;"
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
            "sexo, ni_alta_por_presta, fecha_alta, ni_activo) "
            "SELECT n + 1, CONCAT(ELT(1 + n MOD 20, %2), ' ', ELT(1 + (n DIV 20) MOD 20, %3), ' ', n), "
            "IF(n MOD 100000 = 17, 'PAS', IF(n MOD 1000 = 13, 'LE', IF(n MOD 50 = 7, 'LC', IF(n MOD 125 = 11, 'CI', 'DNI')))), "
            "20000000 + n, DATE_ADD('1940-01-01', INTERVAL n MOD 25000 DAY), IF(n MOD 2 = 0, 'F', 'M'), "
            "IF(n MOD 100 = 0, 1, 0), CURDATE(), 1 FROM %1;"
            "INSERT INTO BENEFICIO (id_beneficio, ni_alta_por_presta, fecha_alta, ni_activo) "
            "SELECT CONCAT('1', LPAD(n, 11, '0')), 0, CURDATE(), 1 FROM %4;"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo) "
            "SELECT CONCAT('1', LPAD(n DIV 2, 11, '0')), IF(n MOD 2 = 0, '00', IF(n MOD 1000 = 1, '05', '01')), n + 1, "
            "IF(n MOD 100 = 0, 1, 0), CURDATE(), IF(n MOD 50 = 3, 0, 1) FROM %1;")
            .arg(Secuencia(cantidad), Lista(kApellidos), Lista(kNombres), Secuencia((cantidad + 1) / 2));
    return EjecutarConDigitos(base, cuerpo, QStringLiteral("PERSONA, BENEFICIO, AFILIADO"),
                              QStringLiteral("no se pudieron generar los afiliados"), error);
}

// Passes ownership of the open test database to the caller. On failure it has already printed the
// reason and returns null, so the caller only has to stop.
std::unique_ptr<prueba::BaseDePrueba> BaseDelBanco(QTextStream &out, const QString &nombre)
{
    auto base = std::make_unique<prueba::BaseDePrueba>(nombre, prueba::OpcionesBase{true});
    if (base->ok())
        return base;
    out << "sin base de prueba: " << base->error() << Qt::endl;
    return nullptr;
}

// Runs GenerarAfiliados and reports the outcome on out. The time printed covers the whole load,
// including the digits table and the ANALYZE.
bool AfiliadosGenerados(QTextStream &out, prueba::BaseDePrueba &base, int cantidad)
{
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    if (!GenerarAfiliados(base, cantidad, &error)) {
        out << error << Qt::endl;
        return false;
    }
    out << "generados " << cantidad << " afiliados en " << reloj.elapsed() << " ms" << Qt::endl;
    return true;
}

// Repeats the id_parentesco rule of the generated rows: 4 gives 00, 1001 gives 05 and 3 gives 01.
// Together with BeneficioDe it rebuilds the key of beneficiary n without a query.
QString ParentescoDe(int n)
{
    return n % 2 == 0 ? QStringLiteral("00") : n % 1000 == 1 ? QStringLiteral("05") : QStringLiteral("01");
}

// Pair p is provider 1000 + p with professional p + 1, written first so that the visits refer to
// existing relations. With 1000 visits, 300 beneficiaries and 50 pairs, row 700 goes to
// beneficiary 100 (benefit 100000000050, '00') and pair 1 + 700 MOD 49 = 15. Dates cycle through
// 1461 days, 2020 to 2023. beneficiarios must not exceed the people generated before, or visits
// would point to nobody.
bool GenerarVisitas(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const Reparto r(cantidad, beneficiarios, pares);
    const QString cuerpo =
        QStringLiteral(
            "DELETE FROM AMBULATORIO; DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM PROFESIONAL;"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) "
            "SELECT n + 1, CONCAT('PROFESIONAL ', n), 1 FROM %4;"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) "
            "SELECT 1000 + n, n + 1, 1 FROM %4;"
            "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
            "f_fecha_atencion, id_beneficio, id_parentesco, n_activo) "
            "SELECT n + 1, NULL, 1000 + %2, 1, 1 + %2, DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
            "CONCAT('1', LPAD(%3 DIV 2, 11, '0')), IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), 1 FROM %1;")
            .arg(Secuencia(cantidad), r.par, r.m, Secuencia(pares));
    return EjecutarConDigitos(base, cuerpo, QStringLiteral("AMBULATORIO, PROFESIONAL, REL_PROFESIONALESXPRESTADOR"),
                              QStringLiteral("no se pudieron generar las visitas"), error);
}

// Uses the same beneficiary and provider spread as GenerarVisitas but writes only TRASLADO, no
// providers or professionals. The four dates of a transfer are the same day, with hours that
// advance from request to release, so the steps are in order.
bool GenerarTraslados(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const Reparto r(cantidad, beneficiarios, pares);
    const QString cuerpo =
        QStringLiteral(
            "DELETE FROM TRASLADO;"
            "INSERT INTO TRASLADO (c_traslado, Id_red, C_prestador, C_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_pedido, d_hora_pedido, f_fecha_despacho, d_hora_despacho, f_fecha_arribo, d_hora_arribo, "
            "f_fecha_liberacion, d_hora_liberacion, n_km_recorridos, d_estado_arribo, n_activo, id_modalidad_presta, "
            "n_nro_orden) "
            "SELECT n + 1, NULL, 1000 + %2, 1, CONCAT('1', LPAD(%3 DIV 2, 11, '0')), "
            "IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), "
            "DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '10:00', DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
            "'10:10', DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '10:30', "
            "DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), '11:00', 12.5, '1', 1, 1, '' FROM %1;")
            .arg(Secuencia(cantidad), r.par, r.m);
    return EjecutarConDigitos(base, cuerpo, QStringLiteral("TRASLADO"),
                              QStringLiteral("no se pudieron generar los traslados"), error);
}

// One stay in three (n MOD 3 = 0) has no discharge date and counts as still open. The others end
// five days after admission, because the discharge base is 2020-01-06 against 2020-01-01 with the
// same offset; n_dias_piso is fixed at 5 to agree. Changing one base date alone would break that
// agreement.
bool GenerarEstadias(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const Reparto r(cantidad, beneficiarios, pares);
    const QString cuerpo =
        QStringLiteral(
            "DELETE FROM INTERNACION;"
            "INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
            "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, m_autopsia, "
            "n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) "
            "SELECT n + 1, NULL, 1000 + %2, 1, 1, CONCAT('1', LPAD(%3 DIV 2, 11, '0')), "
            "IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
            "'08:00', IF(n MOD 3 = 0, NULL, DATE_ADD('2020-01-06', INTERVAL n MOD 1461 DAY)), '00:00', 0, 0, 0, 5, 0, 1 "
            "FROM %1;")
            .arg(Secuencia(cantidad), r.par, r.m);
    return EjecutarConDigitos(base, cuerpo, QStringLiteral("INTERNACION"),
                              QStringLiteral("no se pudieron generar las internaciones"), error);
}

// Follows GenerarEstadias in its spread, dates and open stays, for a table without the day
// counters; the admission type is the constant 5 in each row.
bool GenerarEstadiasPsi(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    const Reparto r(cantidad, beneficiarios, pares);
    const QString cuerpo =
        QStringLiteral(
            "DELETE FROM INTERNACIONPSI;"
            "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
            "id_beneficio, id_parentesco, id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, "
            "d_hora_egreso, n_activo) "
            "SELECT n + 1, NULL, 1000 + %2, 1, 1, CONCAT('1', LPAD(%3 DIV 2, 11, '0')), "
            "IF(%3 MOD 2 = 0, '00', IF(%3 MOD 1000 = 1, '05', '01')), 5, DATE_ADD('2020-01-01', INTERVAL n MOD 1461 DAY), "
            "'08:00', IF(n MOD 3 = 0, NULL, DATE_ADD('2020-01-06', INTERVAL n MOD 1461 DAY)), '00:00', 1 "
            "FROM %1;")
            .arg(Secuencia(cantidad), r.par, r.m);
    return EjecutarConDigitos(base, cuerpo, QStringLiteral("INTERNACIONPSI"),
                              QStringLiteral("no se pudieron generar las internaciones psiquiátricas"), error);
}

// Borrows GenerarVisitas for the rows and then moves them, so AMBULATORIO ends up empty and visits
// generated earlier are lost. The professionals and their relations stay, since the episodes refer
// to them.
bool GenerarEpisodiosPsi(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares, QString *error)
{
    if (!GenerarVisitas(base, cantidad, beneficiarios, pares, error))
        return false;
    // The INSERT names no columns, so the SELECT list has to follow the column order of
    // AMBULATORIOPSI exactly. Episodes whose number is a multiple of 3 stay open; the others close
    // 30 days after they begin.
    if (base.ejecutarSql(QStringLiteral(
            "DELETE FROM AMBULATORIOPSI;"
            "INSERT INTO AMBULATORIOPSI SELECT c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
            "f_fecha_atencion, NULL, NULL, id_modalidad_presta, n_nro_orden, 1, id_beneficio, id_parentesco, "
            "IF(c_ambulatorio % 3 = 0, NULL, DATE_ADD(f_fecha_atencion, INTERVAL 30 DAY)), NULL, NULL, 1 "
            "FROM AMBULATORIO; DELETE FROM AMBULATORIO; ANALYZE TABLE AMBULATORIOPSI;")))
        return true;
    *error = QStringLiteral("no se generaron los episodios: ") + base.error();
    return false;
}

namespace {
// Accented letters and apostrophes reach the padron through these surnames. There are 12, the same
// 12 that divides n when GenerarPadron picks the first name, so the name advances once the
// surnames have gone round.
const QStringList kApellidosPadron = {"MUÑOZ", "O'BRIEN", "PEÑA",      "GARCIA", "D'ANGELO", "IBAÑEZ",
                                      "LOPEZ", "NUÑEZ",   "FERNANDEZ", "ROMERO", "CASTAÑO",  "SOSA"};
// Shared by GenerarPadron and PrepararCodigosPadron, so the postcodes written in the lines are the
// ones inserted in the table. The kAfjp abbreviations are repeated by hand in that second function
// and must be kept equal.
const QStringList kLocalidades = {"1000", "1900", "5000", "4700", "3400", "3500", "9103", "8300"};
const QStringList kAfjp = {"ORIG", "CONS", "NACI", "PROF"};

// The CUIL of a document: prefix 20 or 27 and its check digit.
QString Cuil(qint64 documento, bool mujer)
{
    // The digits are multiplied by these weights and the sum is taken modulo 11; the check digit
    // is 11 minus the remainder, or 0 for remainder 0. For document 10000000 and prefix 20 the sum
    // is 13, the remainder 2 and the result 20-10000000-9. The document must fit in eight digits,
    // as only ten characters are weighed.
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    auto resto = [](const QString &base) {
        int suma = 0;
        for (int i = 0; i < 10; ++i)
            suma += (base.at(i).unicode() - '0') * pesos[i];
        return suma % 11;
    };
    const QString numero = QStringLiteral("%1").arg(documento, 8, 10, QLatin1Char('0'));
    QString base = (mujer ? QStringLiteral("27") : QStringLiteral("20")) + numero;
    // A remainder of 1 has no check digit: such a person gets the prefix 23.
    if (resto(base) == 1)
        base = QStringLiteral("23") + numero;
    // The remainder can't be 1 again here: moving from 20 to 23 turns it into 2, and from 27 to 23
    // into 7, giving the digits 9 and 4. Document 10000005 with prefix 20 adds up to 23, remainder
    // 1, and becomes 23-10000005-9.
    const int r = resto(base);
    const int digito = r == 0 ? 0 : 11 - r;
    return base.left(2) + QLatin1Char('-') + base.mid(2, 8) + QLatin1Char('-') + QString::number(digito % 10);
}

// pos counts from 1, as column positions do, while QString counts from 0. The value is padded or
// cut to exactly largo characters, so a long text can't push the later fields out of place, and an
// empty one leaves blanks.
void Poner(QString &l, int pos, int largo, const QString &v)
{
    l.replace(pos - 1, largo, v.leftJustified(largo, QLatin1Char(' '), true));
}
} // namespace

// Writes lineas fixed-width records whose contents depend only on n, so the same arguments give
// the same file. Gaps and odd values appear at fixed remainders of n, which lets a benchmark work
// out how many to expect. An existing file at ruta is overwritten.
bool GenerarPadron(const QString &ruta, int lineas, QString *error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("no se pudo escribir ") + ruta;
        return false;
    }
    QStringEncoder ansi("windows-1252");
    QByteArray bloque;
    int beneficio = 0;
    for (int n = 0; n < lineas; ++n) {
        const bool familiar = n % 3 == 2;
        if (!familiar)
            ++beneficio;
        // Dependants are always female; holders alternate by parity. The sex column and the CUIL
        // prefix both come from this value and so agree, except where a line deliberately carries
        // an X or a zero CUIL.
        const bool mujer = familiar || n % 2 == 1;
        const qint64 documento = 10000000LL + n;
        QString l(257, QLatin1Char(' '));
        Poner(l, 1, 2, QStringLiteral("PD"));
        Poner(l, 3, 2, QString::number(1 + n % 2).rightJustified(2));
        Poner(l, 5, 12, QStringLiteral("1%1").arg(beneficio, 11, 10, QLatin1Char('0')));
        Poner(l, 17, 2, familiar ? QStringLiteral("01") : QStringLiteral("00"));
        // One line in seventeen carries a CUIL of zeros in place of a computed one.
        Poner(l, 19, 13, n % 17 == 3 ? QStringLiteral("00-00000000-0") : Cuil(documento, mujer));
        Poner(l, 32, 40,
              QStringLiteral("%1 %2 %3")
                  .arg(kApellidosPadron[n % kApellidosPadron.size()], kNombres[(n / 12) % kNombres.size()])
                  .arg(n));
        Poner(l, 72, 8,
              n % 100 == 57 ? QString() : QDate(1930, 1, 1).addDays(n % 25000).toString(QStringLiteral("yyyyMMdd")));
        Poner(l, 80, 3, QStringLiteral("DNI"));
        Poner(l, 83, 8, QString::number(documento));
        Poner(l, 94, 1, n % 9 == 0 ? QStringLiteral("0") : QStringLiteral("A"));
        Poner(l, 95, 3, QStringLiteral("032"));
        Poner(l, 98, 1, n % 100 == 7 ? QStringLiteral("X") : mujer ? QStringLiteral("F") : QStringLiteral("M"));
        Poner(l, 99, 1, n % 4 == 0 ? QString() : n % 4 == 1 ? QStringLiteral("0") : QStringLiteral("C"));
        Poner(l, 100, 8, n % 6 == 0 ? QStringLiteral("20301231") : QString());
        Poner(l, 108, 4, n % 5 == 0 ? QString() : kAfjp[n % kAfjp.size()]);
        Poner(l, 112, 8, QDate(1990, 1, 1).addDays(n % 9000).toString(QStringLiteral("yyyyMMdd")));
        // These two fields go together: both are filled when n % 40 is 5 and both are blank
        // otherwise, so their conditions must change together.
        Poner(l, 120, 8, n % 40 == 5 ? QStringLiteral("20070101") : QString());
        Poner(l, 128, 2, n % 40 == 5 ? QStringLiteral("FA") : QString());
        Poner(l, 130, 2, QStringLiteral("%1").arg(1 + n % 30, 2, 10, QLatin1Char('0')));
        Poner(l, 132, 2, QStringLiteral("%1").arg(1 + n % 7, 2, 10, QLatin1Char('0')));
        Poner(l, 134, 2, QStringLiteral("%1").arg(n % 3, 2, 10, QLatin1Char('0')));
        Poner(l, 169, 30, QStringLiteral("CALLE %1").arg(n % 500));
        Poner(l, 199, 5, n % 11 == 0 ? QString() : QString::number(1 + n % 4000));
        if (n % 5 != 0) {
            Poner(l, 209, 2, QString::number(n % 12));
            Poner(l, 211, 3, QString(QChar(u'A' + n % 6)));
        }
        Poner(l, 230, 9, n % 13 == 0 ? QString() : kLocalidades[n % kLocalidades.size()]);
        if (n % 7 != 0) {
            Poner(l, 239, 5, QStringLiteral("011"));
            Poner(l, 244, 14, QString::number(40000000 + n % 9999999));
        }
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        // In windows-1252 each of these characters, Ñ included, takes one byte, so column
        // positions are also byte positions. In UTF-8 the fields after an Ñ would shift.
        bloque += ansi.encode(l);
        bloque += "\r\n";
        // Lines gather in memory and go out in blocks of a little over 1 MiB, which saves a write
        // per line while memory use stays bounded however many lines are asked for.
        if (bloque.size() > (1 << 20)) {
            if (f.write(bloque) != bloque.size())
                return false;
            bloque.clear();
        }
    }
    // Writes what remains below the block size. With zero lines the block is empty, both sizes are
    // 0 and the result is true with an empty file.
    return f.write(bloque) == bloque.size();
}

// Loads the code tables with the values GenerarPadron uses for benefit types, relationships,
// document type, AFJP and postcodes. The tables are emptied first, so calling it again gives the
// same rows instead of duplicate keys.
bool PrepararCodigosPadron(prueba::BaseDePrueba &base, QString *error)
{
    QString localidades;
    // Builds the VALUES list, with a comma before each entry except the first: ('1000', 'Localidad
    // 1000'),('1900', 'Localidad 1900') and so on.
    for (const QString &l : kLocalidades)
        localidades += QStringLiteral("%1('%2', 'Localidad %2')").arg(localidades.isEmpty() ? "" : ",", l);
    const QString sql =
        QStringLiteral(
            "DELETE FROM TIPO_BENEFICIO; DELETE FROM PARENTESCO; DELETE FROM TIPO_DOC; DELETE FROM PAIS;"
            "DELETE FROM ESTADO_CIVIL; DELETE FROM NACIONALIDAD; DELETE FROM AFJP; DELETE FROM LOCALIDAD;"
            "INSERT INTO TIPO_BENEFICIO (ID_TIPO_BENEFICIO, DESCRIPCION) VALUES (1, 'Jubilacion'), (2, 'Pension');"
            "INSERT INTO PARENTESCO (id_parentesco, descripcion) VALUES ('00', 'Titular'), ('01', 'Conyuge'), ('03', 'Hijo');"
            "INSERT INTO TIPO_DOC (id_tipo_documento, descripcion) VALUES ('DNI', 'DNI'), ('LC', 'LC'), ('LE', 'LE');"
            "INSERT INTO PAIS (ID_PAIS, DESCRIPCION) VALUES (32, 'Argentina');"
            "INSERT INTO ESTADO_CIVIL (ID_ESTADO_CIVIL, DESCRIPCION) VALUES ('S', 'Soltero'), ('C', 'Casado');"
            "INSERT INTO NACIONALIDAD (ID_NACIONALIDAD, ABREVIATURA, DESCRIPCION) VALUES (1, 'A', 'Argentina');"
            "INSERT INTO AFJP (ID_AFJP, ABREVIATURA, DESCRIPCION) VALUES (1, 'ORIG', 'Origenes'), (2, 'CONS', 'Consolidar'),"
            " (3, 'NACI', 'Nacion'), (4, 'PROF', 'Profesion');"
            "INSERT INTO LOCALIDAD (NPOSTAL, LOCALIDAD) VALUES %1;")
            .arg(localidades);
    if (base.ejecutarSql(sql))
        return true;
    if (error)
        *error = QStringLiteral("no se pudieron cargar los codigos del padron");
    return false;
}

// Finds the check digit by trial: the ten digits 30 plus k padded to eight places are completed
// with 0 to 9 until FormatearCuit returns a non-empty text. The rule for the digit is thus kept in
// one place, and the same k gives the same CUIT wherever it is used.
QString CuitEmulacion(int k)
{
    const QString diez = QStringLiteral("30%1").arg(k, 8, 10, QLatin1Char('0'));
    for (int d = 0; d <= 9; ++d) {
        const QString f = FormatearCuit(diez + QString::number(d));
        if (!f.isEmpty())
            return f;
    }
    // Reached when none of the ten digits is accepted for k. The jump keeps results distinct:
    // providers use k from 1 to 2000 and networks 900001 to 900020, and steps of 500000 never
    // bring one of those numbers onto another.
    return CuitEmulacion(k + 500000);
}

namespace {

// The emulation file as it is written: windows-1252 lines ended by CR LF,
// counted in bytes; record lines now and then bad or written twice.
class EscritorEmulacion {
public:
    // Keeps a reference, so the file must be open already and must outlive the writer.
    explicit EscritorEmulacion(QFile &f) : m_f(f) {}
    void linea(const QString &texto)
    {
        // The size is taken after encoding and includes the CR LF, so escritos is in bytes and can
        // be compared with the size requested from GenerarArchivoEmulacion.
        const QByteArray b = m_ansi.encode(texto + QStringLiteral("\r\n"));
        m_f.write(b);
        escritos += b.size();
    }
    // Each record line, now and then bad or written twice.
    void registro(const QStringList &campos)
    {
        // One counter runs through all the sections, child ones included, so irregular records
        // fall in different sections as the file grows. Titles go through linea directly and are
        // neither counted nor altered.
        ++m_numero;
        // Records 7, 57, 107 and so on lose their last field. The return also keeps them from
        // being repeated.
        if (m_numero % 50 == 7) {
            linea(campos.mid(0, campos.size() - 1).join(QLatin1Char(';'))); // a field short: dropped
            return;
        }
        linea(campos.join(QLatin1Char(';')));
        // Records 11, 111, 211 and so on are written a second time, identical; the copy doesn't
        // advance the counter.
        if (m_numero % 100 == 11)
            linea(campos.join(QLatin1Char(';')));
    }
    // A child section of one record.
    void hija(const QString &nombre, const QStringList &campos)
    {
        linea(nombre);
        registro(campos);
    }
    qint64 escritos = 0;

private:
    QFile &m_f;
    QStringEncoder m_ansi{"windows-1252"};
    int m_numero = 0;
};

QStringList Vacios(int n)
{
    return QStringList(n, QString());
}

// n empty fields but for those given.
QStringList CamposCon(int n, std::initializer_list<std::pair<int, QString>> valores)
{
    // Positions count from 0 and must be below n, because the list is assigned by index and
    // doesn't grow.
    QStringList c = Vacios(n);
    for (const auto &v : valores)
        c[v.first] = v.second;
    return c;
}

// Pairs people as BeneficioDe does but starts with 6 instead of 1, so the benefits of the
// emulation file don't collide with those that GenerarAfiliados inserts.
QString BeneficioEmulacion(int n)
{
    return QStringLiteral("6%1").arg(n / 2, 11, 10, QLatin1Char('0'));
}

// n = 30 gives day 1 + 2 and month 1 + 1, "03/02/2025". Days stop at 28 so that the date is valid
// in any month, and the sequence repeats after 336 values.
QString FechaEpisodio(int n)
{
    return QStringLiteral("%1/%2/2025")
        .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
        .arg(1 + (n / 28) % 12, 2, 10, QLatin1Char('0'));
}

// The header, the networks, professionals and providers with their relations.
void EscribirDatosMaestros(EscritorEmulacion &e)
{
    // These amounts are fixed whatever the file size, so the master data takes a constant share
    // that the caller subtracts before sizing the rest.
    const int redes = 20, profesionales = 2000, prestadores = 2000;
    e.linea(QStringLiteral("CABECERA"));
    // The installation is provider 1 (an individual with points of care and a
    // related professional), so the episode blocks are stored for it.
    e.linea(QStringLiteral("%1;a;b;c;d;e;banco;INST1").arg(CuitEmulacion(1)));
    e.linea(QStringLiteral("RED"));
    for (int r = 1; r <= redes; ++r) {
        QStringList c = Vacios(13);
        c[0] = CuitEmulacion(900000 + r);
        c[3] = QStringLiteral("0");
        c[4] = QStringLiteral("RED %1").arg(r);
        c[5] = QStringLiteral("Red numero %1").arg(r);
        c[7] = QStringLiteral("Calle %1").arg(r);
        c[8] = QString::number(r);
        c[11] = QStringLiteral("1000");
        e.registro(c);
    }
    e.linea(QStringLiteral("PROFESIONAL"));
    for (int k = 1; k <= profesionales; ++k) {
        QStringList c = Vacios(17);
        c[3] = QStringLiteral("0");
        c[4] = NombreDe(k);
        c[5] = QString::number(1 + k % 6);
        // Professional k has registration 100000 + k. Providers of type 1, the relations below and
        // the episode blocks name the professional by this number, so they must all use the same
        // offset.
        c[6] = QString::number(100000 + k);
        c[8] = QStringLiteral("DNI");
        c[9] = QString::number(DocumentoDe(k));
        c[11] = QStringLiteral("Calle");
        c[12] = QString::number(k % 900);
        c[15] = k % 40 == 0 ? QStringLiteral("9999") : QStringLiteral("1000"); // an unknown postcode now and then
        e.registro(c);
    }
    e.linea(QStringLiteral("PRESTADOR"));
    for (int k = 1; k <= prestadores; ++k) {
        QStringList c = Vacios(26);
        // Multiples of 10 are type 3, the other even numbers type 2 and the odd ones type 1. Later
        // loops depend on this split.
        const int tipo = k % 10 == 0 ? 3 : (k % 2 ? 1 : 2);
        // A type 3 provider takes the CUIT of one of the networks written above: k = 10 uses
        // 900002 and k = 200 wraps round to 900001. The other types have a CUIT of their own.
        c[1] = tipo == 3 ? CuitEmulacion(900000 + 1 + (k / 10) % redes) : CuitEmulacion(k);
        c[2] = tipo == 1 ? QString::number(100000 + k) : QString();
        c[5] = QStringLiteral("P%1").arg(k);
        c[6] = QString::number(k % 99999);
        c[7] = QString::number(tipo);
        c[8] = QString::number(1 + k % 2);
        c[9] = QStringLiteral("0");
        // Providers 60, 120, 180 and so on get an address without an at sign, so that an invalid
        // e-mail also appears.
        c[10] = k % 60 == 0 ? QStringLiteral("sin-arroba") : QStringLiteral("prestador%1@correo.com").arg(k);
        c[11] = QStringLiteral("01/02/2020");
        c[18] = QStringLiteral("Institucion %1").arg(k);
        c[19] = QStringLiteral("Calle");
        c[25] = QStringLiteral("INST1");
        e.registro(c);
    }
    e.linea(QStringLiteral("REL_PROFESIONALESXPRESTADOR"));
    // Steps over the odd numbers, which are the type 1 providers, and relates each to the
    // professional whose registration it already carries.
    for (int k = 1; k <= prestadores; k += 2) {
        QStringList c = Vacios(6);
        c[1] = CuitEmulacion(k);
        c[2] = QString::number(100000 + k);
        e.registro(c);
    }
    e.linea(QStringLiteral("BOCA_ATENCION"));
    for (int k = 1; k <= prestadores; ++k) {
        // Type 3 providers were written under a network's CUIT, so CuitEmulacion(k) would name no
        // provider here.
        if (k % 10 == 0)
            continue;
        QStringList c = Vacios(12);
        c[1] = CuitEmulacion(k);
        c[4] = QString::number(1 + k % 3);
        c[5] = QStringLiteral("1");
        c[6] = QStringLiteral("Calle %1").arg(k);
        c[7] = QString::number(k % 999);
        c[10] = QStringLiteral("1000");
        e.registro(c);
    }
    e.linea(QStringLiteral("REL_MODULOSXPRESTADOR"));
    for (int k = 1; k <= prestadores; ++k) {
        QStringList c = Vacios(6);
        c[1] = CuitEmulacion(k);
        c[4] = QString::number(1 + k % 20);
        c[5] = QStringLiteral("01/03/2020");
        e.registro(c);
    }
    e.linea(QStringLiteral("REL_PRESTADORESXRED"));
    // Takes every fourth provider, starting at 1, all of type 1. As k leaves remainder 1 when
    // divided by 4, the modulus reaches only five networks: 900002, 900006, 900010, 900014 and
    // 900018.
    for (int k = 1; k <= prestadores; k += 4) {
        QStringList c = Vacios(6);
        c[0] = CuitEmulacion(900000 + 1 + k % redes);
        c[1] = CuitEmulacion(k);
        e.registro(c);
    }
}

// Two beneficiaries a benefit.
void EscribirAfiliados(EscritorEmulacion &e, int afiliados)
{
    e.linea(QStringLiteral("BENEFICIO"));
    // One benefit for n and n + 1. With an odd number of people the last one still gets a benefit:
    // for 5, n takes the values 0, 2 and 4. The section goes before AFILIADO, whose records name
    // these benefits.
    for (int n = 0; n < afiliados; n += 2) {
        QStringList c = Vacios(8);
        c[3] = BeneficioEmulacion(n);
        c[4] = QStringLiteral("1");
        c[5] = QStringLiteral("Jubilacion %1").arg(n);
        c[6] = QStringLiteral("1");
        c[7] = QStringLiteral("15/03/2001");
        e.registro(c);
    }
    e.linea(QStringLiteral("AFILIADO"));
    for (int n = 0; n < afiliados; ++n) {
        QStringList c = Vacios(26);
        c[0] = NombreDe(n);
        c[1] = QStringLiteral("DNI");
        c[2] = QString::number(DocumentoDe(n));
        c[6] = QStringLiteral("Avenida Siempre Viva");
        c[7] = QString::number(n % 9999);
        c[10] = QStringLiteral("1000");
        c[11] = QStringLiteral("0381-4%1").arg(n % 1000000, 6, 10, QLatin1Char('0'));
        // Day, month and year move independently and stay valid: n = 100 gives 17/05/1980. Years
        // run from 1940 to 1999.
        c[12] = QStringLiteral("%1/%2/19%3")
                    .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                    .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                    .arg(40 + n % 60);
        c[13] = n % 2 ? QStringLiteral("M") : QStringLiteral("F");
        c[16] = BeneficioEmulacion(n);
        c[17] = n % 2 ? QStringLiteral("01") : QStringLiteral("00");
        c[18] = QStringLiteral("1");
        e.registro(c);
    }
}

// Block n, of the kind n gives, for the beneficiary ben/par on dia.
void EscribirEpisodio(EscritorEmulacion &e, int n, const QString &ben, const QString &par, const QString &dia)
{
    // Provider 1 and registration 100001 are the first entries of the master data, and provider 1
    // is also the installation named in the first section, so the blocks refer to records already
    // written.
    const QString cuitInd = CuitEmulacion(1);
    const QString mat = QString::number(100001);
    // Each kind is a title, its main record, the child sections and a closing FIN line. The titles
    // and FIN lines are written whole through linea, so an irregular record inside a block never
    // breaks its limits.
    switch (n % 4) {
    case 0:
        e.linea(QStringLiteral("AMBULATORIO"));
        // Field positions belong to each section and can't be copied between kinds: the benefit is
        // field 14 here and in AMBULATORIOPSI but 12 in both INTERNACION kinds, and the date is
        // field 8, 17, 8 or 18 in the order of the cases.
        e.registro(CamposCon(16, {{2, mat},
                                  {3, "0"},
                                  {4, "0"},
                                  {5, "0"},
                                  {6, "2"},
                                  {8, dia},
                                  {9, "x"},
                                  {10, "y"},
                                  {13, "1"},
                                  {14, ben},
                                  {15, par}}));
        e.hija(QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"), CamposCon(7, {{4, "1"}, {5, "BD1"}, {6, "1"}}));
        e.hija(QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"),
               CamposCon(10, {{4, "1"}, {5, "BP1"}, {6, dia}, {7, "1"}, {8, "1"}}));
        e.hija(QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"),
               CamposCon(10, {{4, "1"}, {5, "BP1"}, {6, dia}, {7, "1"}}));
        e.linea(QStringLiteral("FIN AMBULATORIO"));
        break;
    case 1:
        e.linea(QStringLiteral("INTERNACION"));
        e.registro(CamposCon(
            32, {{6, "2"}, {9, "1"}, {11, "1"}, {12, ben}, {13, par}, {17, dia}, {18, "08:00"}, {21, "1"}, {22, "0"}}));
        e.hija(QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"),
               CamposCon(8, {{4, "1"}, {5, "BD1"}, {6, "1"}, {7, "1"}}));
        // Field 8 carries the hour together with the date here; the matching section of
        // INTERNACIONPSI has the date alone.
        e.hija(QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"),
               CamposCon(14, {{1, cuitInd},
                              {2, mat},
                              {6, "1"},
                              {7, "BP1"},
                              {8, dia + QStringLiteral(" 10:00")},
                              {9, "1"},
                              {10, "1"},
                              {11, "BD1"},
                              {12, "1"}}));
        e.hija(QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"),
               CamposCon(11, {{1, cuitInd}, {2, mat}, {6, "1"}, {7, "BP1"}, {8, dia}, {9, "1"}}));
        e.hija(QStringLiteral("DIA_ESTADIA_INTERNACION"),
               CamposCon(10, {{4, "PISO"}, {5, dia}, {6, "08:00"}, {9, "0"}}));
        e.hija(QStringLiteral("MEDICACIONXINTERNACION"),
               CamposCon(11, {{4, "5"}, {7, "0"}, {8, "1"}, {9, dia}, {10, "09:00"}}));
        e.linea(QStringLiteral("FIN INTERNACION"));
        break;
    case 2:
        e.linea(QStringLiteral("AMBULATORIOPSI"));
        e.registro(CamposCon(19, {{2, mat}, {6, "2"}, {8, dia}, {11, "1"}, {14, ben}, {15, par}, {18, "obs"}}));
        e.hija(QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI"), CamposCon(7, {{4, "1"}, {5, "BD1"}, {6, "1"}}));
        e.hija(QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"),
               CamposCon(10, {{4, "1"}, {5, "BP1"}, {6, dia}, {7, "1"}, {9, mat}}));
        e.hija(QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"),
               CamposCon(10, {{4, "1"}, {5, "BP1"}, {6, dia}, {7, "1"}}));
        e.hija(QStringLiteral("MEDICACIONXAMBULATORIOPSI"),
               CamposCon(11, {{4, "5"}, {7, "0"}, {8, "1"}, {9, dia}, {10, "09:00"}}));
        e.linea(QStringLiteral("FIN AMBULATORIOPSI"));
        break;
    default:
        e.linea(QStringLiteral("INTERNACIONPSI"));
        e.registro(CamposCon(23, {{6, "2"}, {9, "1"}, {12, ben}, {13, par}, {18, dia}, {19, "08:00"}}));
        e.hija(QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"),
               CamposCon(8, {{4, "1"}, {5, "BD1"}, {6, "1"}, {7, "1"}}));
        e.hija(
            QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"),
            CamposCon(12, {{1, cuitInd}, {2, mat}, {6, "1"}, {7, "BP1"}, {8, dia}, {9, "1"}, {10, "1"}, {11, "BD1"}}));
        e.hija(QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"),
               CamposCon(11, {{2, mat}, {6, "1"}, {7, "BP1"}, {8, dia}, {9, "1"}}));
        e.hija(QStringLiteral("MEDICACIONXINTERNACIONPSI"),
               CamposCon(11, {{4, "5"}, {7, "0"}, {8, "1"}, {9, dia}, {10, "09:00"}}));
        e.linea(QStringLiteral("FIN INTERNACIONPSI"));
        break;
    }
}

void EscribirTraslados(EscritorEmulacion &e, int afiliados)
{
    e.linea(QStringLiteral("TRASLADO"));
    // One transfer for every twenty people, with a minimum of ten. afiliados must not be zero
    // because of the modulus; the caller guarantees at least ten.
    for (int n = 0; n < qMax(10, afiliados / 20); ++n) {
        const int a = n % afiliados;
        const QString dia = FechaEpisodio(n);
        e.registro(CamposCon(31, {{6, "2"},
                                  {7, BeneficioEmulacion(a)},
                                  {8, a % 2 ? QStringLiteral("01") : QStringLiteral("00")},
                                  {9, dia},
                                  {10, "08:00"},
                                  {11, dia},
                                  {13, dia},
                                  {17, "1"},
                                  {18, "BP1"},
                                  {19, dia},
                                  {29, "1"}}));
    }
}

} // namespace

// bytes is a target and not a limit: the master data has a fixed size, each part has a minimum,
// and transfers are added after the episodes have used their share. The order matters as well,
// since episodes and transfers name people and providers from the earlier sections.
bool GenerarArchivoEmulacion(const QString &ruta, qint64 bytes, QString *error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    EscritorEmulacion e(f);
    EscribirDatosMaestros(e);
    // Benefits and beneficiaries take half of what is left (two beneficiaries
    // a benefit), the episode blocks and transfers the other half.
    const qint64 porAfiliado = 190;
    // Negative when bytes is less than the master data. Then the minimum of ten people applies and
    // the episode loop doesn't run. With 3800000 bytes left, half of it at 190 bytes each gives
    // 10000 people.
    const qint64 resto = bytes - e.escritos;
    const int afiliados = int(qMax<qint64>(10, resto / 2 / porAfiliado));
    EscribirAfiliados(e, afiliados);

    // Episode blocks of the four kinds with every child section, now and then a
    // bad or repeated line, and every fiftieth block of a kind given twice (the
    // second a repeated episode); the catalogue codes are those the benchmark
    // inserts.
    const qint64 inicioEpisodios = e.escritos;
    // The size is checked before each block, so the last one may go past the mark; the 200 bytes
    // held back make up for part of that.
    for (int n = 0; e.escritos - inicioEpisodios < resto / 2 - 200; ++n) {
        const int a = n % afiliados;
        const QString ben = BeneficioEmulacion(a), par = a % 2 ? QStringLiteral("01") : QStringLiteral("00");
        // The day changes only after a full round of the people, so somebody who comes up again in
        // the next round does so on another date and isn't taken for a repeated episode.
        const QString dia = FechaEpisodio(n / afiliados);
        // Blocks 0 to 3, 200 to 203, 400 to 403 and so on are written twice, one of each kind
        // every time. The copy has the same person, day and kind, which is what makes it a repeat.
        for (int vez = (n / 4) % 50 == 0 ? 2 : 1; vez > 0; --vez)
            EscribirEpisodio(e, n, ben, par, dia);
    }
    EscribirTraslados(e, afiliados);
    f.close();
    return true;
}

// Prepares a complete case for one service: people first, then cantidad rows from the generator
// passed in. It prints either the error or the total time, with que as the name of what was
// generated.
bool GenerarServicio(prueba::BaseDePrueba &base, QTextStream &out, int personas, int cantidad,
                     GeneradorServicio generar, const char *que)
{
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return false;
    }
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    // The order is required: generar refers to people by number and receives personas as its
    // range, so each row falls on somebody who exists. If the people fail, generar isn't run. The
    // 50 is the number of provider pairs.
    if (!GenerarAfiliados(base, personas, &error) || !generar(base, cantidad, personas, 50, &error)) {
        out << error << Qt::endl;
        return false;
    }
    out << "generados " << personas << " afiliados y " << cantidad << " " << que << " en " << reloj.elapsed() << " ms"
        << Qt::endl;
    return true;
}

// Like Mejor, runs once untimed and then keeps the best of three, but in whole milliseconds and
// with a success flag. The first result is ignored; ok ends true only if the three timed runs
// succeed. buscar is called before the flag is looked at, so a failure doesn't skip the remaining
// runs.
qint64 MejorDeTres(const std::function<bool()> &buscar, bool *ok)
{
    buscar();
    QElapsedTimer reloj;
    qint64 mejor = -1;
    *ok = true;
    for (int i = 0; i < 3; ++i) {
        reloj.restart();
        *ok = buscar() && *ok;
        const qint64 ms = reloj.elapsed();
        // Minus one marks that there is no time yet; zero can't serve, because a run shorter than
        // a millisecond measures 0.
        if (mejor < 0 || ms < mejor)
            mejor = ms;
    }
    return mejor;
}

// Condenses the plan into one line, one item per row of EXPLAIN: table:type/key(rows), such as
// AFILIADO:ref/PRIMARY(12 filas; filesort). valores are bound as in the real statement, so the
// plan is the one for those values.
QString PlanDe(Conexion &conexion, const QString &sql, const QVariantList &valores)
{
    QStringList partes;
    // A statement run under its own settings ("SET STATEMENT ... FOR SELECT")
    // is explained under them.
    QString explicada = QStringLiteral("EXPLAIN ") + sql;
    // The 5 is the length of " FOR " with its two spaces: the left part keeps the settings up to
    // there and EXPLAIN goes just before SELECT. Placed at the very front it would come before SET
    // STATEMENT, and the settings wouldn't govern the explanation.
    const qsizetype para = sql.indexOf(QLatin1String(" FOR SELECT "));
    if (sql.startsWith(QLatin1String("SET STATEMENT ")) && para > 0)
        explicada = sql.left(para + 5) + QStringLiteral("EXPLAIN ") + sql.mid(para + 5);
    // Without a recordset the loop doesn't run and the plan comes back as an empty text.
    auto rs = conexion.Execute(explicada, valores);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // Sorts and temporary tables, where the plan has them.
        const QString extra = rs->Fields(QStringLiteral("Extra")).Texto();
        QStringList notas;
        for (const char *n : {"temporary", "filesort"})
            if (extra.contains(QLatin1String(n)))
                notas << QLatin1String(n);
        partes << QStringLiteral("%1:%2/%3(%4 filas%5)")
                      .arg(rs->Fields(QStringLiteral("table")).Texto(), rs->Fields(QStringLiteral("type")).Texto(),
                           rs->Fields(QStringLiteral("key")).Texto(), rs->Fields(QStringLiteral("rows")).Texto(),
                           notas.isEmpty() ? QString() : QStringLiteral("; ") + notas.join(QLatin1Char(' ')));
    }
    return partes.join(QLatin1Char(' '));
}

// Separates the cost of reading from that of filling: the first pass touches each field and
// discards it, the second repeats the query and hands the reader to llenar, which must advance it
// by itself. The second figure includes reading, so the filling cost is roughly the difference
// between them.
void MedirLecturaYLlenado(QTextStream &out, Conexion &conexion, const QString &sql, const QVariantList &valores,
                          const std::function<void(LectorFilas &)> &llenar, const char *deEllos)
{
    QElapsedTimer reloj;
    reloj.start();
    {
        // The reader lives in an inner block so that it is destroyed before the clock is read,
        // which puts its closing inside the measured time and frees the connection for the second
        // pass.
        LectorFilas lector(conexion, sql, valores);
        while (lector.Siguiente())
            for (int j = 0; j < lector.FieldCount(); ++j)
                lector.Fields(j);
    }
    const qint64 lectura = reloj.elapsed();
    reloj.restart();
    {
        LectorFilas lector(conexion, sql, valores);
        llenar(lector);
    }
    out << "  " << deEllos << " lectura " << lectura << " ms; lectura y llenado de grilla y claves en una pasada "
        << reloj.elapsed() << " ms" << Qt::endl;
}

// Counts through a connection of its own, so its readings don't mix with the work on the
// connection being measured. The counter belongs to the whole server: statements from other
// clients in the meantime are included.
SentenciasServidor::SentenciasServidor(prueba::BaseDePrueba &base) : m_con(AbrirConexion(base.cadenaConexion()))
{
    // Taken after connecting, so that whatever opening this connection sent stays below the
    // starting point.
    m_inicio = Leer();
}

SentenciasServidor::~SentenciasServidor() = default;

qint64 SentenciasServidor::Leer()
{
    ++m_lecturas;
    // The row holds the variable's name and its value, so field 1 is the number. Each call is
    // itself a statement that raises the counter, hence the tally of readings.
    const RecordsetPtr rs = m_con->Execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Questions'"));
    return rs->Eof() ? 0 : rs->Fields(1).Entero();
}

qint64 SentenciasServidor::Enviadas()
{
    // With a start of 1000, 30 statements by the program and this second reading, the server says
    // 1031; taking away 1000 and one reading leaves 30. It can be called repeatedly, and each
    // result is the total since construction.
    const qint64 ahora = Leer();
    // Every reading but the last one counted before this one was taken.
    return ahora - m_inicio - (m_lecturas - 1);
}

QString SentenciasServidor::PorLinea(qint64 lineas)
{
    const qint64 n = Enviadas();
    // Zero lines are treated as one to avoid dividing by zero. 30 statements over 400 lines give
    // "0.0750 sentencias por linea (30 en total)".
    return QString::number(double(n) / double(qMax<qint64>(1, lineas)), 'f', 4) +
           QStringLiteral(" sentencias por linea (") + QString::number(n) + QStringLiteral(" en total)");
}

} // namespace vrd::banco
