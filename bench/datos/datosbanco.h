#pragma once
// Bench data: large tables generated on the server by INSERT ... SELECT over a
// number sequence (a cross join of digits), so a million rows take seconds.
// Every figure derives from the row number n (0 to cantidad - 1), so runs are
// comparable and each search can aim at a known number of matches.
//
// Beneficiaries (GenerarAfiliados):
//   PERSONA     id_persona n + 1; apellido_nombre "<SURNAME> <NAME> <n>" from
//               20 surnames and 20 names; document 20000000 + n, of type
//               "PAS" when n mod 100000 = 17, else "LE" when n mod 1000 = 13,
//               else "LC" when n mod 50 = 7, else "CI" when n mod 125 = 11,
//               else "DNI"; birth date 1940-01-01 + (n mod 25000) days; sex F
//               for even n.
//   BENEFICIO   one per two beneficiaries: "1" + (n div 2) in 11 digits.
//   AFILIADO    kinship "00" for even n, "05" when n mod 1000 = 1, else "01";
//               created by a provider (ni_alta_por_presta 1) when n mod 100 = 0;
//               inactive when n mod 50 = 3.

// Visits (GenerarVisitas), over beneficiaries already generated:
//   AMBULATORIO c_ambulatorio n + 1 for n = 0 .. cantidad - 1; provider/point
//               of care pair p: 0 for n < cantidad / 10 (the largest pair),
//               else 1 + n mod (pares - 1); provider 1000 + p, point of care
//               1, professional 1 + p (one PROFESIONAL row and its link per
//               pair); attention date 2020-01-01 + (n mod 1461) days;
//               beneficiary m = n mod beneficiarios (as GenerarAfiliados);
//               network NULL; active.

// Transfers (GenerarTraslados), over beneficiaries already generated:
//   TRASLADO    c_traslado n + 1; provider/point of care pair p as for the
//               visits (pair 0 holds cantidad / 10); provider 1000 + p, point
//               of care 1; the four dates 2020-01-01 + (n mod 1461) days, hours
//               10:00, 10:10, 10:30 and 11:00; beneficiary m = n mod
//               beneficiarios; 12.5 km, state "1", modality 1; network NULL;
//               active.
// Stays (GenerarEstadias), over beneficiaries already generated:
//   INTERNACION c_internacion n + 1, provider/point of care pair as for the
//               visits (the largest pair holds cantidad / 10), admission date
//               2020-01-01 + (n mod 1461) days at "08:00", discharged five
//               days later except when n mod 3 = 0 (still open); beneficiary
//               m = n mod beneficiarios; modality 1; network NULL; active.
// Beneficiary roll (GenerarPadron), a file as the institute sends it:
//   windows-1252, CR LF, fixed-width lines of 257 characters. Line n: of each
//   three lines the first two open a benefit of their own (kinship "00") and
//   the third is the second's spouse ("01") on the same benefit; names from
//   surnames with "Ñ" and apostrophes; about 2% of the lines are refused by
//   the checks (n mod 100 = 7: sex "X"; n mod 100 = 57: a blank birth date);
//   optional fields left blank in turn (floor and flat, telephone, house
//   number, locality, civil status, removal date and code, pension fund).
//   PrepararCodigosPadron fills the code tables the roll names.

#include <QString>
#include <QTextStream>
#include <QVariantList>

#include <functional>
#include <memory>

class QTextStream;

namespace vrd {
class Conexion;
class LectorFilas;
} // namespace vrd

namespace vrd::prueba {
class BaseDePrueba;
}

namespace vrd::banco {

// Fills PERSONA, BENEFICIO and AFILIADO with cantidad beneficiaries (the tables
// are emptied first). False with the reason in *error.
bool GenerarAfiliados(prueba::BaseDePrueba &base, int cantidad, QString *error = nullptr);

// The bench's own database (vrdtest_<nombre>, with the seed) on the private
// test server; null after saying on out why there is none.
std::unique_ptr<prueba::BaseDePrueba> BaseDelBanco(QTextStream &out, const QString &nombre);

// GenerarAfiliados, its time said on out; false after saying what failed.
bool AfiliadosGenerados(QTextStream &out, prueba::BaseDePrueba &base, int cantidad);

// Fills AMBULATORIO (emptied first) with cantidad visits over pares pairs of
// the beneficiarios generated before. False with the reason in *error.
bool GenerarVisitas(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares = 50,
                    QString *error = nullptr);
// Fills TRASLADO (emptied first) with cantidad transfers over pares pairs of
// the beneficiarios generated before. False with the reason in *error.
bool GenerarTraslados(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares = 50,
                      QString *error = nullptr);
// Fills INTERNACION (emptied first) with cantidad stays over pares pairs of
// the beneficiarios generated before. False with the reason in *error.
bool GenerarEstadias(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares = 50,
                     QString *error = nullptr);
// The same stays as psychiatric stays (INTERNACIONPSI), stay type 5.
bool GenerarEstadiasPsi(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares = 50,
                        QString *error = nullptr);
// Psychiatric outpatient episodes (AMBULATORIOPSI, emptied first): the visits
// GenerarVisitas would make, moved there (AMBULATORIO is left empty); two of
// three end thirty days after they start (c_ambulatorio mod 3 != 0).
bool GenerarEpisodiosPsi(prueba::BaseDePrueba &base, int cantidad, int beneficiarios, int pares = 50,
                         QString *error = nullptr);
// One of the service generators above (GenerarVisitas, GenerarTraslados,
// GenerarEstadias, GenerarEstadiasPsi, GenerarEpisodiosPsi).
using GeneradorServicio = bool (*)(prueba::BaseDePrueba &, int, int, int, QString *);
// What a service-search bench runs over: personas beneficiaries and cantidad
// service rows over 50 pairs made by generar, with the time it took printed
// as "generados <personas> afiliados y <cantidad> <que> en <ms> ms". False,
// with the reason printed, when the database did not open or a table could
// not be filled.
bool GenerarServicio(prueba::BaseDePrueba &base, QTextStream &out, int personas, int cantidad,
                     GeneradorServicio generar, const char *que);
// The timing of a search: once to warm the server's buffers, then the best of
// three runs in ms; *ok false when any of the three failed.
qint64 MejorDeTres(const std::function<bool()> &buscar, bool *ok);
// Best of three after one run to warm the server's buffers, in ms to the
// nanosecond clock: whole milliseconds cannot tell 3.4 from 3.6. antes, when
// given, runs untimed before each timed step.
double Mejor(const std::function<void()> &paso, const std::function<void()> &antes = {});

// The three load averages of /proc/loadavg.
QString CargaDeLaMaquina();

// The plan the server chose for a bound statement, table by table as EXPLAIN
// gives it: "<table>:<type>/<key>(<rows> filas)" each.
QString PlanDe(Conexion &conexion, const QString &sql, const QVariantList &valores);
// Where a streamed search's time goes: the reading alone (every value taken as
// the fill takes it), then the same read filled by llenar, printed as
// "  <deEllos> lectura <ms> ms; lectura y llenado de grilla y claves en una pasada <ms> ms".
// No goal: the list's goal for its rows is its last row after Ctrl+End beside
// a plain client's read (MedirLista).
void MedirLecturaYLlenado(QTextStream &out, Conexion &conexion, const QString &sql, const QVariantList &valores,
                          const std::function<void(LectorFilas &)> &llenar, const char *deEllos = "de ellos");
// The provider of pair p, and the kinship of beneficiary n.
inline QString PrestadorDe(int par)
{
    return QString::number(1000 + par);
}
QString ParentescoDe(int n);

// A sectioned import file of about the given size (windows-1252): header, 20
// networks, 2,000 professionals, 2,000 providers (individuals, institutions and
// network providers) with their relations and points of care, and benefits and
// beneficiaries filling the rest. About one line in fifty is bad (a wrong field
// count or a refused value) and one in a hundred is repeated. Professional k
// has licence 100000 + k, provider k the CUIT CuitEmulacion(k).
bool GenerarArchivoEmulacion(const QString &ruta, qint64 bytes, QString *error = nullptr);
QString CuitEmulacion(int k);

// The benefit number, document number and type, and name of beneficiary n.
QString BeneficioDe(int n);
qint64 DocumentoDe(int n);
QString TipoDocumentoDe(int n);
QString NombreDe(int n);

// Writes the roll file. False with the reason in *error.
bool GenerarPadron(const QString &ruta, int lineas, QString *error = nullptr);
// The code tables of the roll: benefit types, kinships, document types,
// countries, civil status, nationalities, pension funds, localities.
bool PrepararCodigosPadron(prueba::BaseDePrueba &base, QString *error = nullptr);

// Statements a run sends, counted by the server (its global Questions
// counter) on a connection of the bench's own: on a shared server over a
// network, round trips decide an import's time.
//   SentenciasServidor cuenta(base);
//   ... the run ...
//   out << cuenta.PorLinea(lineas);
class SentenciasServidor {
public:
    explicit SentenciasServidor(prueba::BaseDePrueba &base);
    ~SentenciasServidor();
    // Statements sent since construction, the counter's own readings left out.
    qint64 Enviadas();
    // The same per file line, as the bench prints it ("0.004").
    QString PorLinea(qint64 lineas);

private:
    qint64 Leer();
    std::unique_ptr<Conexion> m_con;
    qint64 m_inicio = 0;
    int m_lecturas = 0;
};

} // namespace vrd::banco
