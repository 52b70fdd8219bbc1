/*
 * Checks the lines of a semicolon-separated exchange file against fixed layouts and looks up the
 * codes they carry in the database. Trae_Subcabecera finds a section's record lines, and the
 * record checks then test the split fields by count, fixed values and width. Lookups by CUIT,
 * matricula or row count go through Primero, which asks m_ctx only what Preguntable lets pass. The
 * Precargar methods hand m_ctx the same questions in batches, so SQL text, CUIT form and filters
 * must stay equal on both sides.
 */
#include "exchange/common/emu.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/validadores.h"
#include "exchange/common/contextocorrida.h"

#include <QHash>
#include <QRegularExpression>

namespace vrd {

namespace {
// Separators, not fields, in a record line of each section: the 12 for RED means 13 fields, the
// count Check_Red tests as size() - 1. Keys are upper case because Cant_Campos looks them up that
// way. A layout change must be made both here and in the section's record check, if it has one.
const QHash<QString, qint32> &TablaCampos()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const QHash<QString, qint32> tabla = {
        {QStringLiteral("CABECERA"), 7},
        {QStringLiteral("RED"), 12},
        {QStringLiteral("PROFESIONAL"), 16},
        {QStringLiteral("PRESTADOR"), 25},
        {QStringLiteral("AFILIADO"), 25},
        {QStringLiteral("BENEFICIO"), 7},
        {QStringLiteral("BOCA_ATENCION"), 11},
        {QStringLiteral("REL_PROFESIONALESXPRESTADOR"), 5},
        {QStringLiteral("REL_MODULOSXPRESTADOR"), 5},
        {QStringLiteral("REL_PRESTADORESXRED"), 5},
        {QStringLiteral("PRESTACIONES"), 18},
        {QStringLiteral("AMBULATORIO"), 15},
        {QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"), 6},
        {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"), 9},
        {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"), 9},
        {QStringLiteral("INTERNACION"), 31},
        {QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"), 7},
        {QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"), 13},
        {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"), 10},
        {QStringLiteral("DIA_ESTADIA_INTERNACION"), 9},
        {QStringLiteral("MEDICACIONXINTERNACION"), 10},
        {QStringLiteral("AMBULATORIOPSI"), 18},
        {QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI"), 6},
        {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"), 9},
        {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"), 9},
        {QStringLiteral("MEDICACIONXAMBULATORIOPSI"), 10},
        {QStringLiteral("INTERNACIONPSI"), 22},
        {QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"), 7},
        {QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"), 11},
        {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"), 10},
        {QStringLiteral("MEDICACIONXINTERNACIONPSI"), 10},
        {QStringLiteral("TRASLADO"), 30},
    };
    return tabla;
}

// One width limit: campo is the zero-based field index, maximo the greatest length still accepted,
// blanks included.
struct Regla {
    int campo;
    int maximo;
};

// The first field longer than its rule allows, -1 when none.
int FueraDeLargo(const QStringList &c, std::initializer_list<Regla> reglas)
{
    // Rules are tried in the order listed, so with several long fields the first listed is
    // reported. value() gives an empty text for an index past the end, so a short list cannot fail
    // here.
    for (const Regla &r : reglas)
        if (c.value(r.campo).size() > r.maximo)
            return r.campo;
    return -1;
}

// The answer of a record check: true, or false with the field that broke
// its rule (-1: the field count).
bool Falla(int *fallido, int campo)
{
    // fallido may be null when the caller only wants the yes or no.
    if (fallido)
        *fallido = campo;
    return false;
}
} // namespace

// Reads the number a text begins with and never fails: "12a3" gives 12, while "", "abc" and "-5"
// give 0. A caller cannot tell a real 0 from a text without digits.
qint64 EMU::ValorNumerico(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    // Digits only: a sign is not the start of a number in a file's field.
    qint64 n = 0;
    for (; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        // Blanks between digits are skipped too, so "1 2" reads as 12.
        if (ch == QLatin1Char(' '))
            continue;
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        // Keeps the next step from overflowing: n is at most 922337203685477579 here, and ten
        // times that plus 9 still fits in a qint64. A longer run of digits ends at this point and
        // the part already read is returned.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        n = n * 10 + (ch.unicode() - '0');
    }
    return n;
}

namespace {
// No column of the database holds more than this many characters: a value
// longer than that (trailing blanks aside, as the server compares) equals no
// stored one and is not sent. Far longer, it would pass the server's packet
// limit and cost the run its connection.
constexpr qsizetype kLargoColumnaMaximo = 255;

// Only text parameters are measured; values of other types pass.
bool Comparables(const QVariantList &valores)
{
    for (const QVariant &v : valores) {
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString t = v.toString();
        qsizetype n = t.size();
        // Blanks are dropped only until the text fits. With 300 characters of which the last 45
        // are blank, n stops at 255 and the text passes; with 44 blanks it stops at 256 and is
        // refused.
        while (n > kLargoColumnaMaximo && t.at(n - 1) == QLatin1Char(' '))
            --n;
        if (n > kLargoColumnaMaximo)
            return false;
    }
    return true;
}

// Fractional types count as well as whole ones, since the server reads a text compared with either
// kind by its leading number.
bool EsTipoNumero(int tipo)
{
    using namespace tipodato;
    return EsTipoEntero(tipo) || tipo == adSingle || tipo == adDouble || tipo == adDecimal || tipo == adNumeric;
}
} // namespace

// Gives the column type behind each "?" of a query, in order, working from the SQL text and the
// table definitions. The result is a reference into m_tiposDeMarcas, so use it before asking about
// another query: a later insert may move the entries.
const QVector<int> &EMU::TiposDeMarcas(const QString &sql)
{
    auto hecho = m_tiposDeMarcas.constFind(sql);
    if (hecho != m_tiposDeMarcas.cend())
        return *hecho;
    // The tables of the FROM list by their names and aliases, and the column
    // before each "?" of the condition ("C.d_nro_cuit = ?", "id_red <=> ?").
    static const QRegularExpression partes(QStringLiteral("\\bFROM\\s+(.*?)\\s+WHERE\\s+(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tablaAlias(QStringLiteral("^\\s*(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marca(QStringLiteral("(?:(\\w+)\\.)?(\\w+)\\s*(?:=|<=>)\\s*\\?"));
    // An entry stays -1 when its column's type is not found: the FROM list cannot be parsed, a "?"
    // does not follow a column and "=" or "<=>", or no listed table has the column. For "a = ? AND
    // b > ?" only one mark is recognised out of two, so both stay -1.
    QVector<int> tipos(sql.count(QLatin1Char('?')), -1);
    const auto m = partes.match(sql);
    if (m.hasMatch()) {
        // "CUIT AS C" enters both CUIT and C, each leading to CUIT. With upper case keys a prefix
        // is found however the query writes it.
        QHash<QString, QString> tablas; // alias or name, upper case -> table
        QStringList nombres;
        bool conocidas = true;
        for (const QString &t : m.captured(1).split(QLatin1Char(','))) {
            const auto ta = tablaAlias.match(t);
            if (!ta.hasMatch()) {
                conocidas = false;
                break;
            }
            nombres << ta.captured(1);
            tablas.insert(ta.captured(1).toUpper(), ta.captured(1));
            if (!ta.captured(2).isEmpty())
                tablas.insert(ta.captured(2).toUpper(), ta.captured(1));
        }
        QList<QRegularExpressionMatch> marcas;
        for (auto it = marca.globalMatch(m.captured(2)); it.hasNext();)
            marcas << it.next();
        // Only a condition whose every "?" is a column's value is read.
        if (conocidas && marcas.size() == tipos.size() && m.captured(2).count(QLatin1Char('?')) == tipos.size()) {
            for (qsizetype i = 0; i < marcas.size(); ++i) {
                const QString alias = marcas.at(i).captured(1).toUpper();
                const QString columna = marcas.at(i).captured(2);
                // A column without a prefix is looked for in every table of the list, and if
                // several have it the last one's type stands. An unknown prefix gives an empty
                // name, which the loop skips.
                const QStringList donde = alias.isEmpty() ? nombres : QStringList{tablas.value(alias)};
                for (const QString &tabla : donde) {
                    if (tabla.isEmpty())
                        continue;
                    for (const DefinicionCampo &c : m_ctx.conexion().CamposDeTabla(tabla))
                        if (c.nombre.compare(columna, Qt::CaseInsensitive) == 0)
                            tipos[i] = c.tipo;
                }
            }
        }
    }
    // Stored even when nothing was recognised, so each SQL text is parsed and its table
    // definitions are read only once.
    return *m_tiposDeMarcas.insert(sql, tipos);
}

// Tells whether a stored row could equal these parameters at all. False means the answer is
// already known to be "no row", so the query need not be sent.
bool EMU::Preguntable(const QString &sql, const QVariantList &parametros)
{
    if (!Comparables(parametros))
        return false;
    // The server reads a text compared with a number column as the number
    // it begins with ("1,01" as 1, "1abc" as 1): such a text would find a
    // row that holds another value, and no row can hold it.
    const QVector<int> &tipos = TiposDeMarcas(sql);
    for (qsizetype i = 0; i < parametros.size() && i < tipos.size(); ++i) {
        if (parametros.at(i).typeId() != QMetaType::QString || !EsTipoNumero(tipos.at(i)))
            continue;
        bool ok = false;
        // Only ok matters here; the converted value is dropped and the parameters go to the server
        // as they came.
        ConvertirTexto(parametros.at(i).toString(), tipos.at(i), &ok);
        if (!ok)
            return false;
    }
    return true;
}

// Applies to a batch the same test Primero applies to one question, so a preload does not send
// what a lookup would hold back.
QList<QVariantList> EMU::SoloPreguntables(const QString &sql, QList<QVariantList> juegos)
{
    juegos.removeIf([&](const QVariantList &j) { return !Preguntable(sql, j); });
    return juegos;
}

// Gives a null QVariant for a question that is not asked, which callers treat like a row not
// found: a count becomes 0, a provider code -1.
QVariant EMU::Primero(const QString &sql, const QVariantList &parametros, const QStringList &tablas)
{
    // A failed read is the run's error: read as "none" it would refuse good
    // lines for reasons they do not have.
    if (!Preguntable(sql, parametros))
        return {};
    return m_ctx.PrimerValor(sql, parametros, tablas);
}

namespace {
// Shared by Cuenta_Registros and PrecargarCuentas so that both produce the same text for the same
// table and condition. Both arguments are pasted in as SQL; values belong in the "?" parameters.
QString SqlCuenta(const QString &tabla, const QString &condicion)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS CANT FROM ") + tabla;
    if (!condicion.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    return sql;
}
} // namespace

// Counts whole rows, whatever campos says. The result is never negative: a null answer gives 0,
// and a count too large for qint32 is held at its maximum.
qint32 EMU::Cuenta_Registros(const QString &tabla, const QString &campos, const QString &condicion,
                             const QVariantList &parametros)
{
    Q_UNUSED(campos);
    const QVariant v = Primero(SqlCuenta(tabla, condicion), parametros, {tabla});
    const qint64 n = v.isNull() ? 0 : v.toLongLong();
    return n > 0 ? qint32(qMin<qint64>(n, std::numeric_limits<qint32>::max())) : 0;
}

// Returns 0 for an unknown section or a name under three characters. Case does not matter here,
// though Trae_Subcabecera compares the section line exactly.
qint32 EMU::Cant_Campos(const QString &seccion)
{
    if (seccion.size() < 3)
        return 0;
    return TablaCampos().value(seccion.toUpper(), 0);
}

// Returns the indexes in bloque of the section's record lines. For RED, a block of "RED", a line
// with 12 separators, one with 11, another with 12 and then "PRESTADOR" gives 1 and 3: the line
// with the wrong count is passed over without a report.
QList<qsizetype> EMU::Trae_Subcabecera(const QString &seccion, const QStringList &bloque)
{
    QList<qsizetype> registros;
    bool enSeccion = false;
    const qint32 separadores = Cant_Campos(seccion);
    for (qsizetype i = 0; i < bloque.size(); ++i) {
        const qsizetype s = bloque.at(i).count(QLatin1Char(';'));
        if (enSeccion && s == separadores)
            registros << i;
        if (s == 0) {
            // Any line without a separator, even an empty one, ends the section, so a second
            // appearance of the same section further down is not read.
            if (enSeccion)
                break;
            enSeccion = bloque.at(i) == seccion;
        }
    }
    return registros;
}

// rechazar is called once before each false return, with the text to show. A failed read does not
// leave this method as an ErrorVrd but becomes a rejection carrying its number and description.
bool EMU::Check_Instalacion(const QString &numero, const std::function<void(const QString &)> &rechazar)
{
    RecordsetPtr rs;
    try {
        rs = m_ctx.conexion().Execute(QStringLiteral("SELECT c_instalacion FROM Instalacion WHERE N_Activo = ?"),
                                      {QStringLiteral("1")});
    } catch (const ErrorVrd &e) {
        rechazar(QStringLiteral("El numero de instalacion no existe en la DB") + QStringLiteral("\r\n") +
                 QString::number(e.numero) + QStringLiteral("---") + e.descripcion);
        return false;
    }
    if (rs->Eof())
        return true;
    const QString guardado = rs->Fields(0).Texto();
    // Compared as text, character by character: "007" and "7" do not match.
    if (guardado != numero) {
        rechazar(QStringLiteral("El numero de instalacion no coincide: (") + numero + QStringLiteral(")(") + guardado +
                 QLatin1Char(')'));
        return false;
    }
    return true;
}

namespace {
// These texts and table lists serve both the single lookups and the preloads. Change a query here
// rather than writing a variant in one method, or the preload would ask a different question from
// the lookup.
const QString kSqlIndividual = QStringLiteral("SELECT P.C_PRESTADOR FROM PRESTADOR_INDIVIDUAL AS P, CUIT AS C "
                                              "WHERE C.d_nro_cuit = ? AND P.c_cuit = C.c_cuit");
const QString kSqlInstitucion = QStringLiteral("SELECT P.c_prestador FROM PRESTADOR_INSTITUCION AS P, CUIT AS C "
                                               "WHERE C.d_nro_cuit = ? AND P.c_cuit = C.c_cuit");
// Here the CUIT is the network's own: it leads to the RED row, and ID_RED leads on to a provider
// tied to that network.
const QString kSqlPrestadorRed =
    QStringLiteral("SELECT PR.c_prestador FROM RED AS R, CUIT AS C, PRESTADOR_RED AS PR "
                   "WHERE C.d_nro_cuit = ? AND R.c_cuit = C.c_cuit AND PR.ID_RED = R.ID_RED");
const QString kSqlRed =
    QStringLiteral("SELECT R.ID_RED FROM RED AS R, CUIT AS C WHERE C.d_nro_cuit = ? AND C.c_cuit = R.c_cuit");
const QString kSqlProfesional = QStringLiteral("SELECT c_profesional FROM PROFESIONAL WHERE n_matricula_nac = ?");
const QStringList kTablasIndividual{QStringLiteral("PRESTADOR_INDIVIDUAL"), QStringLiteral("CUIT")};
const QStringList kTablasInstitucion{QStringLiteral("PRESTADOR_INSTITUCION"), QStringLiteral("CUIT")};
const QStringList kTablasPrestadorRed{QStringLiteral("RED"), QStringLiteral("CUIT"), QStringLiteral("PRESTADOR_RED")};
const QStringList kTablasRed{QStringLiteral("RED"), QStringLiteral("CUIT")};
const QStringList kTablasProfesional{QStringLiteral("PROFESIONAL")};
} // namespace

// Each value becomes a parameter set of its own, for queries with a single "?".
QList<QVariantList> EMU::Juegos(const QStringList &valores)
{
    QList<QVariantList> juegos;
    for (const QString &v : valores)
        juegos << QVariantList{v};
    return juegos;
}

// Lookups and preloads both pass CUITs through here, so one CUIT yields one parameter text. When
// FormatearCuit gives nothing back, the text is kept as it came.
QString EMU::FormaCuit(const QString &cuit)
{
    const QString formado = FormatearCuit(cuit);
    return formado.isEmpty() ? cuit : formado;
}

namespace {
QStringList FormasCuit(const QStringList &cuits)
{
    QStringList r;
    r.reserve(cuits.size());
    for (const QString &c : cuits)
        r << EMU::FormaCuit(c);
    return r;
}
} // namespace

qint32 EMU::Trae_Prestador_Individual(const QString &cuit)
{
    const QVariant v = Primero(kSqlIndividual, {FormaCuit(cuit)}, kTablasIndividual);
    return v.isNull() ? -1 : v.toInt();
}

qint32 EMU::Trae_Prestador_Institucion(const QString &cuit)
{
    const QVariant v = Primero(kSqlInstitucion, {FormaCuit(cuit)}, kTablasInstitucion);
    return v.isNull() ? -1 : v.toInt();
}

qint32 EMU::Trae_Prestador_Red(const QString &cuit)
{
    const QVariant v = Primero(kSqlPrestadorRed, {FormaCuit(cuit)}, kTablasPrestadorRed);
    return v.isNull() ? -1 : v.toInt();
}

// The order decides when a CUIT is of several kinds: individual first, then institution, then
// network. A code of 0 or less counts as not found, and the search moves on. PrecargarPrestadores
// must keep the same order.
qint32 EMU::Trae_Prestador(const QString &cuit)
{
    qint32 p = Trae_Prestador_Individual(cuit);
    if (p > 0)
        return p;
    p = Trae_Prestador_Institucion(cuit);
    if (p > 0)
        return p;
    p = Trae_Prestador_Red(cuit);
    return p > 0 ? p : -1;
}

// Not found is 0 here, not the -1 of the provider and professional lookups. An empty CUIT is
// answered without a query, and PrecargarRedes leaves it out for the same reason.
qint32 EMU::Trae_Id_Red(const QString &cuit)
{
    if (cuit.isEmpty())
        return 0;
    const QVariant v = Primero(kSqlRed, {FormaCuit(cuit)}, kTablasRed);
    return v.isNull() ? 0 : v.toInt();
}

qint32 EMU::Trae_Profesional(const QString &matricula)
{
    const QVariant v = Primero(kSqlProfesional, {matricula}, kTablasProfesional);
    return v.isNull() ? -1 : v.toInt();
}

bool EMU::Check_Hora(const QString &hora)
{
    // Two digits, a colon, two digits: a letter read as 0 ("ab:cd") or a
    // sign ("-1:30") would be stored as an hour no window can show.
    if (hora.size() != 5 || hora.at(2) != QLatin1Char(':'))
        return false;
    int d[4];
    int k = 0;
    // Skips index 2, the colon already checked, so d holds the two hour digits and then the two
    // minute digits.
    for (const int i : {0, 1, 3, 4}) {
        const char16_t c = hora.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        d[k++] = c - u'0';
    }
    // "23:59" gives 23 and 59 and passes; "24:00" and "12:60" fail.
    return d[0] * 10 + d[1] <= 23 && d[2] * 10 + d[3] <= 59;
}

// The code must exist in MODALIDAD_PRESTACION and also read as 1 or 2, so a new row in that table
// is not enough for it to be accepted. Code 2 also needs an acompanante that reads as a nonzero
// number: "0" or "abc" is refused. An empty code reads as 0 and is refused.
bool EMU::Check_Modalidad(const QString &codigo, const QString &acompanante)
{
    const qint32 c = Cuenta_Registros(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("*"),
                                      QStringLiteral("id_modalidad_presta = ?"), {codigo});
    if (c < 1 && !codigo.isEmpty())
        return false;
    switch (ValorNumerico(codigo)) {
    case 1: return true;
    case 2: return !acompanante.isEmpty() && ValorNumerico(acompanante) != 0;
    default: return false;
    }
}

void EMU::PrecargarCuentas(const QString &tabla, const QString &condicion, const QList<QVariantList> &juegos)
{
    const QString sql = SqlCuenta(tabla, condicion);
    m_ctx.PrecargarValores(sql, SoloPreguntables(sql, juegos), {tabla});
}

// If the first query finds one of three CUITs, the second is asked only for the other two, and the
// third for what is still left.
void EMU::PrecargarPrestadores(const QStringList &cuits)
{
    // In the order Trae_Prestador asks: each kind only for the CUITs the
    // kinds before it did not find.
    QStringList faltan = FormasCuit(cuits);
    const struct {
        const QString &sql;
        const QStringList &tablas;
    } tipos[] = {{kSqlIndividual, kTablasIndividual},
                 {kSqlInstitucion, kTablasInstitucion},
                 {kSqlPrestadorRed, kTablasPrestadorRed}};
    for (const auto &t : tipos) {
        m_ctx.PrecargarPrimeros(t.sql, SoloPreguntables(t.sql, Juegos(faltan)), t.tablas);
        QStringList siguen;
        // faltan already holds formatted CUITs, so c goes to Primero as it is, matching the
        // parameter just preloaded.
        for (const QString &c : std::as_const(faltan))
            if (Primero(t.sql, {c}, t.tablas).isNull())
                siguen << c;
        faltan = siguen;
    }
}

void EMU::PrecargarRedes(const QStringList &cuits)
{
    QStringList conValor;
    for (const QString &c : cuits)
        if (!c.isEmpty())
            conValor << FormaCuit(c);
    m_ctx.PrecargarPrimeros(kSqlRed, SoloPreguntables(kSqlRed, Juegos(conValor)), kTablasRed);
}

void EMU::PrecargarProfesionales(const QStringList &matriculas)
{
    m_ctx.PrecargarPrimeros(kSqlProfesional, SoloPreguntables(kSqlProfesional, Juegos(matriculas)), kTablasProfesional);
}

void EMU::PrecargarAfiliados(const QList<QPair<QString, QString>> &afiliados)
{
    QList<QVariantList> beneficios, pares;
    for (const auto &a : afiliados) {
        // The same test Check_Afiliado makes before its BENEFICIO question.
        if (ValidarBeneficio(a.first) < 1)
            continue; // never asked
        beneficios << QVariantList{a.first};
        pares << QVariantList{a.first, a.second};
    }
    // Both conditions must stay worded as in Check_Afiliado; changed on one side only, the
    // preloaded counts would answer a question nobody asks.
    PrecargarCuentas(QStringLiteral("BENEFICIO"), QStringLiteral("id_beneficio = ?"), beneficios);
    PrecargarCuentas(QStringLiteral("AFILIADO"), QStringLiteral("id_beneficio = ? AND id_parentesco = ?"), pares);
}

// Each step relies on the one before: a known parentesco, a well-formed beneficio, the beneficio
// on record, and last the pair in AFILIADO. The first that fails ends the check, so the later
// queries are not made.
bool EMU::Check_Afiliado(const QString &beneficio, const QString &parentesco)
{
    if (Cuenta_Registros(QStringLiteral("PARENTESCO"), QStringLiteral("*"), QStringLiteral("id_parentesco = ?"),
                         {parentesco}) < 1)
        return false;
    if (ValidarBeneficio(beneficio) < 1)
        return false;
    if (Cuenta_Registros(QStringLiteral("BENEFICIO"), QStringLiteral("*"), QStringLiteral("id_beneficio = ?"),
                         {beneficio}) < 1)
        return false;
    return Cuenta_Registros(QStringLiteral("AFILIADO"), QStringLiteral("*"),
                            QStringLiteral("id_beneficio = ? AND id_parentesco = ?"), {beneficio, parentesco}) >= 1;
}

bool EMU::Check_Ambulatorio(const QStringList &c, int *fallido)
{
    // size() - 1 is the number of separators. This check comes first because at() below needs the
    // fields to exist. More than 15 separators are accepted here, while Check_Red and
    // Check_Profesional want the exact count.
    if (c.size() - 1 < 15)
        return Falla(fallido, -1);
    if (!c.at(1).isEmpty())
        return Falla(fallido, 1);
    // Compared as text: "00" or an empty field does not pass for "0".
    for (int i : {3, 4, 5})
        if (c.at(i) != QLatin1String("0"))
            return Falla(fallido, i);
    // Required: blanks only are no point of care.
    if (c.at(6).trimmed().isEmpty() || c.at(6).size() > 5)
        return Falla(fallido, 6);
    const int largo =
        FueraDeLargo(c, {{0, 13}, {2, 6}, {9, 12}, {10, 60}, {11, 2}, {12, 10}, {13, 2}, {14, 15}, {15, 4}});
    // fallido is written only on failure, so read it only after a false result.
    return largo < 0 || Falla(fallido, largo);
}

// Tests the count, then the fields that must be empty, then the fixed "0", then the widths;
// fallido names the first to fail. A 21-character field 4 in an otherwise good line gives false
// and 4.
bool EMU::Check_Red(const QStringList &c, int *fallido)
{
    if (c.size() - 1 != 12)
        return Falla(fallido, -1);
    for (int i : {1, 2})
        if (!c.at(i).isEmpty())
            return Falla(fallido, i);
    if (c.at(3) != QLatin1String("0"))
        return Falla(fallido, 3);
    const int largo = FueraDeLargo(c, {{4, 20}, {5, 60}, {6, 8}, {7, 30}, {8, 5}, {9, 2}, {10, 5}, {11, 9}, {12, 20}});
    return largo < 0 || Falla(fallido, largo);
}

bool EMU::Check_Profesional(const QStringList &c, int *fallido)
{
    if (c.size() - 1 != 16)
        return Falla(fallido, -1);
    // The count has been checked, so these indexes exist. A blank is not empty: a single space
    // here fails the record.
    for (int i : {0, 1, 2})
        if (!c.at(i).isEmpty())
            return Falla(fallido, i);
    if (c.at(3) != QLatin1String("0"))
        return Falla(fallido, 3);
    const int largo = FueraDeLargo(c, {{4, 60},
                                       {5, 4},
                                       {6, 6},
                                       {7, 6},
                                       {8, 3},
                                       {9, 15},
                                       {10, 15},
                                       {11, 30},
                                       {12, 5},
                                       {13, 2},
                                       {14, 5},
                                       {15, 9},
                                       {16, 20}});
    return largo < 0 || Falla(fallido, largo);
}

} // namespace vrd
