/*
 * Builds the semicolon-separated text lines of an export, both data rows and the header. A cell
 * passes through TextoValorExportacion, which settles dates and decimals, then through
 * ArmadorLineas::Campo, which cleans it and logs any replacement, before the fields are joined.
 * PrefijoGrupo works out the three fields that go before a group's row, and the first column to
 * write, using the lookups of BusquedasExportacion, which keep whole tables in memory after their
 * first use. LineaArchivo turns a finished plain line into bytes with a MezcladorLineas made from
 * the key.
 */
#include "exchange/lineaexportacion.h"

#include "core/archivos.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace vrd {

namespace {
// Dates are recognised by column name, not by the value's type. The match is on any part of the
// name and ignores case; "f_actualiza" counts only under ReglaFila::Grupo.
bool NombreDeFecha(const QString &columna, ReglaFila regla)
{
    const QString c = columna.toLower();
    if (c.contains(QLatin1String("fecha")) || c.contains(QLatin1String("timestamp")))
        return true;
    return regla == ReglaFila::Grupo && c.contains(QLatin1String("f_actualiza"));
}

int IndiceColumna(const QVector<DefinicionCampo> &columnas, const QString &nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    // A missing column throws instead of giving -1, so callers can use the index unchecked.
    throw ErrorVrd{nroerror::CampoInexistente,
                   QStringLiteral("No se encontró el campo %1 en la fila exportada").arg(nombre)};
}

// The reference points into valores and lives no longer than it does. Both lists must run in the
// same column order, since the index found in one is used in the other.
const QVariant &ValorDe(const QVector<DefinicionCampo> &columnas, const QVector<QVariant> &valores,
                        const QString &nombre)
{
    return valores.at(IndiceColumna(columnas, nombre));
}
} // namespace

// Matches any part of the name, so a column called "inactivo" is left out as well.
bool ColumnaOmitida(const QString &columna)
{
    const QString c = columna.toLower();
    return c.contains(QLatin1String("activo")) || c.contains(QLatin1String("timestamp"));
}

QString TextoValorExportacion(const QVariant &valor, const QString &columna, ReglaFila regla)
{
    if (valor.isNull())
        return QString();
    const Valor v(valor);
    if (NombreDeFecha(columna, regla)) {
        const QDateTime f = v.FechaHora();
        // A value in a date-named column that does not read as a date falls through and is written
        // as ordinary text.
        if (f.isValid())
            return f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    QString texto = v.Texto();
    // A decimal typed with a comma (sign, digits, one comma, digits) is a number
    // to the institute: it takes the point. Any other text stays as it is.
    static const QRegularExpression decimalConComa(QStringLiteral("^[+-]?\\d+,\\d+$"));
    // "-12,50" becomes "-12.50", while "1,234,5" keeps its commas. This runs before LimpiarCampo
    // turns ";" into ",", so "12;5" ends as "12,5" and not as "12.5".
    if (texto.contains(QLatin1Char(',')) && decimalConComa.match(texto).hasMatch())
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto;
}

namespace {
// Whether the windows-1252 code page holds c. Its bytes 0x80-0x9F are other
// characters (the euro, dashes, quotes), so U+0080-U+009F, control characters,
// have no place in it.
bool FueraDeLatin1Imprimible(char32_t c)
{
    // True for a euro sign too, which the code page does hold: this is only the quick test, and
    // EnWindows1252 decides.
    return (c >= 0x80 && c < 0xA0) || c >= 0x100;
}

bool EnWindows1252(char32_t c)
{
    if (!FueraDeLatin1Imprimible(c))
        return true;
    static const char32_t extra[] = {0x152,  0x153,  0x160,  0x161,  0x178,  0x17D,  0x17E,  0x192,  0x2C6,
                                     0x2DC,  0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                     0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};
    return std::find(std::begin(extra), std::end(extra), c) != std::end(extra);
}
} // namespace

// Returns the field with nothing in it that would split the line or its columns. Replacements keep
// the text readable: ";" becomes "," and a CR LF pair becomes two spaces. cambiado may be null.
QString LimpiarCampo(const QString &campo, bool *cambiado)
{
    QString r = campo;
    bool hubo = false;
    bool fueraDePagina = false;
    for (QChar &c : r) {
        if (c == QLatin1Char(';')) {
            c = QLatin1Char(',');
            hubo = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
            hubo = true;
        } else if (FueraDeLatin1Imprimible(c.unicode())) {
            // Only noted here, because this loop sees UTF-16 units: half of a surrogate pair, or
            // an accent apart from its letter, cannot be judged alone.
            fueraDePagina = true;
        }
    }
    if (fueraDePagina) {
        // A character the file's code page lacks would reach the file as the
        // converter's substitute, a control character: it becomes "?", one per
        // character (an accent typed apart from its letter joins it first).
        const QString compuesto = r.normalized(QString::NormalizationForm_C);
        QString salida;
        salida.reserve(compuesto.size());
        // Going by whole code points gives one "?" for an emoji that takes two QChars.
        for (char32_t c : compuesto.toUcs4()) {
            if (EnWindows1252(c)) {
                salida.append(QString::fromUcs4(&c, 1));
            } else {
                salida.append(QLatin1Char('?'));
                // Composing alone does not count as a change: "e" followed by U+0301 becomes "é"
                // without setting hubo.
                hubo = true;
            }
        }
        r = salida;
    }
    if (cambiado)
        *cambiado = hubo;
    return r;
}

QByteArray LineaArchivo(const QString &plana, const QString &clave)
{
    return MezcladorLineas(clave).Linea(plana);
}

// m_mezclador is built from m_clave because the parameter has already been moved from; m_clave
// must therefore stay declared before m_mezclador in the class.
ArmadorLineas::ArmadorLineas(QString clave, QString rutaLog)
    : m_clave(std::move(clave)), m_rutaLog(std::move(rutaLog)), m_mezclador(m_clave)
{
}

QString ArmadorLineas::Campo(const QString &valor, const QString &tabla, const QString &fila, const QString &columna)
{
    bool cambiado = false;
    QString limpio = LimpiarCampo(valor, &cambiado);
    if (cambiado) {
        // Counts changed fields, not replaced characters: a field with three ";" adds one.
        ++m_cambios;
        // The row's identifier is cleaned too, so a line break in it cannot split the log entry;
        // that cleaning is not counted.
        EscribirLog(m_rutaLog, tabla,
                    QStringLiteral("Fila %1, columna %2: se reemplazaron \";\", saltos de linea, tabulaciones "
                                   "o caracteres ajenos a windows-1252")
                        .arg(LimpiarCampo(fila), columna));
    }
    return limpio;
}

// Prefix fields go first, then the columns from desde on. valores needs an entry for each column
// written, as it is read by the column's index.
QString ArmadorLineas::LineaFila(const QString &tabla, const QStringList &prefijo,
                                 const QVector<DefinicionCampo> &columnas, const QVector<QVariant> &valores,
                                 ReglaFila regla, int desde)
{
    // The row's first value identifies it in the log, even when desde leaves that column out of
    // the line.
    const QString primero = valores.isEmpty() ? QString() : Valor(valores.first()).Texto();
    QStringList campos;
    campos.reserve(prefijo.size() + columnas.size());
    for (int i = 0; i < prefijo.size(); ++i)
        campos.append(Campo(prefijo[i], tabla, primero, QStringLiteral("prefijo %1").arg(i + 1)));
    for (int i = desde; i < columnas.size(); ++i) {
        const QString &nombre = columnas[i].nombre;
        // An omitted column leaves no empty field behind, so the fields after it move one place
        // left.
        if (regla == ReglaFila::Grupo && ColumnaOmitida(nombre))
            continue;
        campos.append(Campo(TextoValorExportacion(valores.at(i), nombre, regla), tabla, primero, nombre));
    }
    return campos.join(QLatin1Char(';'));
}

QString ArmadorLineas::LineaCabecera(const Cabecera &c)
{
    const QString tabla = QStringLiteral("CABECERA");
    // Two digits each, padded with zeros: month 3 of 2005 gives "03-05".
    const QString mesAnio =
        QStringLiteral("%1-%2").arg(c.mes, 2, 10, QLatin1Char('0')).arg(c.anio % 100, 2, 10, QLatin1Char('0'));
    const QStringList valores{c.cuit,    c.codigo,       QLatin1Char(' ') + TextoFecha(c.fecha),
                              mesAnio,   c.nombre,       c.tipo,
                              c.version, c.nroPrestador, c.instalacion};
    // These names serve only the log and pair with valores by position; a field added to one list
    // needs its entry in the other.
    static const char *const nombres[] = {"D_NRO_CUIT", "codigo de envio", "fecha",           "periodo",      "nombre",
                                          "tipo",       "version",         "N_NRO_PRESTADOR", "C_INSTALACION"};
    QStringList campos;
    for (int i = 0; i < valores.size(); ++i)
        campos.append(Campo(valores[i], tabla, c.cuit, QString::fromLatin1(nombres[i])));
    return campos.join(QLatin1Char(';'));
}

// ok must not be null. It separates a real key 0 from a value that is null or not a whole number,
// which also gives 0.
qint64 BusquedasExportacion::Clave(const QVariant &v, bool *ok)
{
    *ok = false;
    if (v.isNull())
        return 0;
    return v.toLongLong(ok);
}

void BusquedasExportacion::Cargar(QHash<qint64, QString> &mapa, bool &cargado, const QString &sql)
{
    // The flag, not an empty map, tells that the table was read, so a table without rows is not
    // queried again.
    if (cargado)
        return;
    const RecordsetPtr rs = m_conexion.Execute(sql);
    for (const QVector<QVariant> &fila : rs->Filas()) {
        bool ok = false;
        const qint64 k = fila.at(0).toLongLong(&ok);
        // The first row of a repeated key wins; rows whose key does not convert are skipped.
        if (ok && !mapa.contains(k))
            mapa.insert(k, Valor(fila.at(1)).Texto());
    }
    // Set last, so if the query throws, the next lookup tries again.
    cargado = true;
}

QString BusquedasExportacion::ObtenerCuitRed(const QVariant &idRed)
{
    bool ok = false;
    const qint64 k = Clave(idRed, &ok);
    if (!ok)
        return QString();
    Cargar(m_redes, m_redesCargadas,
           QStringLiteral("SELECT RED.ID_RED, CUIT.D_NRO_CUIT FROM CUIT, RED WHERE CUIT.C_CUIT=RED.C_CUIT"));
    // A key not in the map gives an empty text, the same answer as a key that cannot be read.
    return m_redes.value(k);
}

QString BusquedasExportacion::ObtenerCuitPrestador(const QVariant &cPrestador)
{
    bool ok = false;
    const qint64 k = Clave(cPrestador, &ok);
    if (!ok)
        return QString();
    // The provider's CUIT row through the subtype row that its kind names.
    Cargar(m_prestadores, m_prestadoresCargados,
           QStringLiteral(
               "SELECT P.C_PRESTADOR, CUIT.D_NRO_CUIT FROM PRESTADOR P, PRESTADOR_INDIVIDUAL T, CUIT "
               "WHERE P.N_TIPO_PRESTADOR=1 AND T.C_PRESTADOR=P.C_PRESTADOR AND CUIT.C_CUIT=T.C_CUIT "
               "UNION ALL SELECT P.C_PRESTADOR, CUIT.D_NRO_CUIT FROM PRESTADOR P, PRESTADOR_INSTITUCION T, CUIT "
               "WHERE P.N_TIPO_PRESTADOR=2 AND T.C_PRESTADOR=P.C_PRESTADOR AND CUIT.C_CUIT=T.C_CUIT "
               "UNION ALL SELECT P.C_PRESTADOR, CUIT.D_NRO_CUIT FROM PRESTADOR P, PRESTADOR_RED T, RED, CUIT "
               "WHERE P.N_TIPO_PRESTADOR=3 AND T.C_PRESTADOR=P.C_PRESTADOR AND RED.ID_RED=T.ID_RED "
               "AND CUIT.C_CUIT=RED.C_CUIT"));
    return m_prestadores.value(k);
}

QString BusquedasExportacion::ObtenerMatricula(const QVariant &cProfesional)
{
    bool ok = false;
    const qint64 k = Clave(cProfesional, &ok);
    if (!ok)
        return QString();
    Cargar(m_matriculas, m_matriculasCargadas,
           QStringLiteral("SELECT C_PROFESIONAL, N_MATRICULA_NAC FROM PROFESIONAL"));
    return m_matriculas.value(k);
}

// The key passed has to be one that Clave accepts: with a null, each lookup would return before
// reaching Cargar. Once this has run, lookups answer from the maps without a query.
void BusquedasExportacion::Precargar()
{
    // Any key: each lookup reads its whole table on first use.
    ObtenerCuitRed(QVariant(0));
    ObtenerCuitPrestador(QVariant(0));
    ObtenerMatricula(QVariant(0));
}

// Returns three fields in every mode, empty where the mode has no value, so the columns after them
// keep their place. Modes are compared with case, column names without; a column the mode needs
// but the row lacks ends in the exception of IndiceColumna.
QStringList PrefijoGrupo(BusquedasExportacion &b, const QString &modo, const QVector<DefinicionCampo> &columnas,
                         const QVector<QVariant> &valores, int *desde)
{
    *desde = 0;
    auto valor = [&](const char *nombre) { return ValorDe(columnas, valores, QString::fromLatin1(nombre)); };
    if (modo == QLatin1String("CUIT4"))
        return {b.ObtenerCuitRed(valor("ID_RED")), QString(), QString()};
    if (modo == QLatin1String("CUIT2"))
        return {QString(), b.ObtenerCuitPrestador(valor("C_PRESTADOR")), QString()};
    if (modo == QLatin1String("CUIT3")) {
        const QString red = b.ObtenerCuitRed(valor("ID_RED"));
        return {red, b.ObtenerCuitPrestador(valor("C_PRESTADOR")), QString()};
    }
    if (modo == QLatin1String("CUITMAT")) {
        const QString prestador = b.ObtenerCuitPrestador(valor("C_PRESTADOR"));
        return {QString(), prestador, b.ObtenerMatricula(valor("c_profesional"))};
    }
    if (modo == QLatin1String("CUITMAT2")) {
        const QString prestador = b.ObtenerCuitPrestador(valor("c_prestador_solicita"));
        return {QString(), prestador, b.ObtenerMatricula(valor("c_profesional_solicita"))};
    }
    if (modo == QLatin1String("OTRO")) {
        *desde = 1;
        // The third field carries PRES as text here, and desde = 1 makes a LineaFila call that
        // receives it skip the row's first column.
        return {QString(), QString(), Valor(valor("PRES")).Texto()};
    }
    // An unknown mode is no error: it gives three empty fields and leaves desde at 0.
    return {QString(), QString(), QString()};
}

} // namespace vrd
