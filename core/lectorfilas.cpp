/*
 * Reads the rows of one SQL statement forward, one at a time, straight from the server. A
 * statement without values travels as text and its rows arrive as strings. One with values runs as
 * a prepared statement, and its columns are fetched from the statement on request. The constructor
 * sends the statement and registers the reader in its connection; Siguiente must then return true
 * before a value is asked for, and the end of the rows, a failure, Cortar or the destructor goes
 * through Liberar, which gives the connection back. The free functions turn the server's text and
 * column metadata into Qt values and field definitions.
 */
#include "core/conexion.h"

#include "core/conexioninterna.h"

#include <mysql.h>

namespace vrd {

using namespace interno;

// ---------------------------------------------------------------------------
// LectorFilas

namespace {
// The number written by n digits at p; -1 when one is not a digit.
int Digitos(const char *p, int n)
{
    // Exactly n bytes are read with no look at a terminator, so the caller checks the length
    // first. "2024" grows as 2, 20, 202, 2024.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const int d = p[i] - '0';
        if (d < 0 || d > 9)
            return -1;
        v = v * 10 + d;
    }
    return v;
}

} // namespace

namespace interno {

// "yyyy-mm-dd" as the server writes it; zero or partial dates are invalid.
QDate FechaDelServidor(const char *p, unsigned long largo)
{
    // The length is tested first, so that a short text is never indexed past its end.
    if (largo < 10 || p[4] != '-' || p[7] != '-')
        return QDate();
    // A -1 from Digitos needs no test of its own, because no year, month or day of -1 passes the
    // check below. "0000-00-00" fails on the year and "2024-05-00" on the day.
    const int anio = Digitos(p, 4), mes = Digitos(p + 5, 2), dia = Digitos(p + 8, 2);
    return anio > 0 && QDate::isValid(anio, mes, dia) ? QDate(anio, mes, dia) : QDate();
}

// "yyyy-mm-dd hh:mm:ss[.ffffff]" as the server writes it, without a time zone
// (as UTC, like the Recordset's values).
QDateTime FechaHoraDelServidor(const char *p, unsigned long largo)
{
    const QDate fecha = FechaDelServidor(p, largo);
    if (!fecha.isValid() || largo < 19 || p[13] != ':' || p[16] != ':')
        return QDateTime();
    // Only three decimals are kept, cut and not rounded: ".345678" gives 345 ms. Decimals that are
    // not digits count as 0 and do not spoil the whole value.
    const int milis = largo >= 23 && p[19] == '.' ? Digitos(p + 20, 3) : 0;
    const QTime hora(Digitos(p + 11, 2), Digitos(p + 14, 2), Digitos(p + 17, 2), qMax(0, milis));
    return hora.isValid() ? QDateTime(fecha, hora, Qt::UTC) : QDateTime();
}

bool EsTipoEnteroCliente(int tipo)
{
    return tipo == MYSQL_TYPE_TINY || tipo == MYSQL_TYPE_SHORT || tipo == MYSQL_TYPE_LONG || tipo == MYSQL_TYPE_INT24 ||
           tipo == MYSQL_TYPE_LONGLONG || tipo == MYSQL_TYPE_YEAR;
}

// Text and binary columns share these type codes, so the type alone does not tell them apart;
// callers add BINARY_FLAG to decide.
bool EsTipoTextoCliente(int tipo)
{
    return tipo == MYSQL_TYPE_STRING || tipo == MYSQL_TYPE_VAR_STRING || tipo == MYSQL_TYPE_VARCHAR ||
           tipo == MYSQL_TYPE_TINY_BLOB || tipo == MYSQL_TYPE_BLOB || tipo == MYSQL_TYPE_MEDIUM_BLOB ||
           tipo == MYSQL_TYPE_LONG_BLOB || tipo == MYSQL_TYPE_GEOMETRY || tipo == MYSQL_TYPE_JSON;
}

DefinicionCampo DefinicionDeCampo(const MYSQL_FIELD &c)
{
    const int tipo = int(c.type);
    // The server sets BINARY_FLAG on numeric and date columns too, hence the second condition:
    // only for a text type does it mean raw bytes.
    const bool bytes = (c.flags & BINARY_FLAG) && EsTipoTextoCliente(tipo);
    const bool sinSigno = (c.flags & UNSIGNED_FLAG) && EsTipoEnteroCliente(tipo) && tipo != MYSQL_TYPE_YEAR;
    // A LONGTEXT can announce 4294967295, which does not fit an int; such lengths become -1.
    const int largo = c.length > static_cast<unsigned long>(INT_MAX) ? -1 : int(c.length);
    return DefinicionDeColumna(QString::fromUtf8(c.name, c.name_length), tipo, sinSigno, bytes, largo);
}
} // namespace interno

// The reader is registered in the connection as the last step of either path. When the constructor
// throws, the destructor does not run, so nothing must point to this object before that.
LectorFilas::LectorFilas(Conexion &conexion, const QString &sql, const QVariantList &parametros) : m_conexion(conexion)
{
    // Like every statement of the connection: refused after a deadlock until
    // the rollback, and a deadlock met here ends the transaction for the rest.
    conexion.AntesDeEnviar(sql, parametros);
    MYSQL *cliente = static_cast<MYSQL *>(conexion.ClienteExigido());
    const ErrorVrd sinFilas{nroerror::ArgumentoInvalido, QStringLiteral("La sentencia no devuelve filas")};
    if (!parametros.isEmpty()) {
        // With values: the statement the connection keeps prepared, its rows
        // read as they arrive.
        MYSQL_STMT *orden = nullptr;
        // The code after the catch relies on Fallar not returning, since orden would still be null
        // there.
        try {
            orden = static_cast<MYSQL_STMT *>(conexion.EjecutarPreparada(sql, parametros));
        } catch (const ErrorVrd &error) {
            conexion.Fallar(error);
        }
        // A statement such as an UPDATE has no result columns. Its results are still finished
        // before throwing, and a failure met while doing so is reported in place of sinFilas.
        MYSQL_RES *columnas = mysql_stmt_field_count(orden) > 0 ? mysql_stmt_result_metadata(orden) : nullptr;
        if (!columnas) {
            ErrorVrd despues;
            const bool ok = AcabarResultados(orden, &despues);
            if (!ok)
                conexion.Fallar(despues);
            throw sinFilas;
        }
        const unsigned int n = mysql_num_fields(columnas);
        const MYSQL_FIELD *campos = mysql_fetch_fields(columnas);
        // m_campos, m_tiposCliente and m_bytes run in parallel, one entry per column in the same
        // order; the value methods index all three with the same number.
        for (unsigned int i = 0; i < n; ++i) {
            m_campos.append(DefinicionDeCampo(campos[i]));
            m_tiposCliente.append(int(campos[i].type));
            m_bytes.append((campos[i].flags & BINARY_FLAG) && EsTipoTextoCliente(int(campos[i].type)));
        }
        // The metadata belongs to this reader, which frees it in Liberar; the statement stays with
        // the connection.
        m_columnas = columnas;
        m_orden = orden;
        conexion.m_lector = this;
        return;
    }
    const QByteArray texto = sql.toUtf8();
    MYSQL_RES *resultado = nullptr;
    // mysql_use_result leaves the rows on the server side of the connection, so memory holds one
    // row at a time, but no other statement can be sent until they are read or freed.
    if (mysql_real_query(cliente, texto.constData(), static_cast<unsigned long>(texto.size())) == 0)
        resultado = mysql_use_result(cliente);
    if (!resultado) {
        // A null result has two causes: an error, which sets the error number, or a statement that
        // yields no rows, which leaves it at 0.
        if (mysql_errno(cliente) != 0)
            conexion.Fallar(ErrorDelCliente(cliente));
        throw sinFilas;
    }
    m_resultado = resultado;
    const unsigned int n = mysql_num_fields(resultado);
    const MYSQL_FIELD *campos = mysql_fetch_fields(resultado);
    m_campos.reserve(n);
    m_tiposCliente.reserve(n);
    m_bytes.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        m_campos.append(DefinicionDeCampo(campos[i]));
        m_tiposCliente.append(int(campos[i].type));
        m_bytes.append((campos[i].flags & BINARY_FLAG) && EsTipoTextoCliente(int(campos[i].type)));
    }
    conexion.m_lector = this;
}

LectorFilas::~LectorFilas()
{
    Liberar();
}

void LectorFilas::Liberar()
{
    // Makes a second call harmless: the destructor still runs after Siguiente or Cortar has
    // already released everything.
    if (!m_resultado && !m_orden)
        return;
    // The rows not read are taken off the connection and discarded.
    if (m_resultado)
        mysql_free_result(static_cast<MYSQL_RES *>(m_resultado));
    if (m_orden) {
        mysql_free_result(static_cast<MYSQL_RES *>(m_columnas));
        ErrorVrd despues;
        AcabarResultados(static_cast<MYSQL_STMT *>(m_orden), &despues);
        // Sent once (SentenciasDeUnaVez): let go now that it is read.
        if (SentenciasDeUnaVezActivas())
            for (auto p = m_conexion.m_preparadas.begin(); p != m_conexion.m_preparadas.end(); ++p)
                if (p->orden == m_orden) {
                    // The key is passed as a copy and the loop ends right after, so neither relies
                    // on the entry being forgotten.
                    m_conexion.OlvidarPreparada(QString(p.key()));
                    break;
                }
    }
    m_resultado = nullptr;
    m_orden = nullptr;
    m_columnas = nullptr;
    // Only its own registration is cleared; another reader that has taken the place stays
    // registered.
    if (m_conexion.m_lector == this)
        m_conexion.m_lector = nullptr;
    m_enFila = false;
}

void LectorFilas::Cortar()
{
    // Tested before Liberar, which nulls both pointers. A reader that had already reached its end
    // is not marked, so Siguiente goes on returning false for it and does not throw.
    if (m_resultado || m_orden)
        m_cortado = true;
    Liberar();
}

bool LectorFilas::Siguiente()
{
    // Cleared before anything can throw, so after a failure or the end ExigirValor refuses to read
    // a stale row.
    m_enFila = false;
    if (m_cortado)
        throw ErrorVrd{nroerror::ConexionCerrada,
                       QStringLiteral("La lectura se interrumpió antes de la última fila: su conexión se cerró "
                                      "o deshizo la transacción")};
    if (m_orden) {
        MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(m_orden);
        const int leido = mysql_stmt_fetch(orden);
        // Truncation still counts as a row, because the values are fetched column by column
        // afterwards.
        if (leido == 0 || leido == MYSQL_DATA_TRUNCATED) {
            ++m_leidas;
            m_enFila = true;
            return true;
        }
        // The end of the rows, or a failure on the way.
        const ErrorVrd error = leido == MYSQL_NO_DATA ? ErrorVrd{} : ErrorDeSentencia(orden);
        Liberar();
        if (leido != MYSQL_NO_DATA)
            m_conexion.Fallar(error);
        return false;
    }
    if (!m_resultado)
        return false;
    MYSQL_RES *resultado = static_cast<MYSQL_RES *>(m_resultado);
    const MYSQL_ROW fila = mysql_fetch_row(resultado);
    if (!fila) {
        // The end of the rows or a failure on the way: only the error number tells.
        MYSQL *cliente = static_cast<MYSQL *>(m_conexion.Cliente());
        // Also taken before Liberar, for the same reason; the client may be null here, and then
        // the rows simply end.
        const bool fallo = cliente && mysql_errno(cliente) != 0;
        const ErrorVrd error = fallo ? ErrorDelCliente(cliente) : ErrorVrd{};
        Liberar();
        if (fallo)
            m_conexion.Fallar(error);
        return false;
    }
    // Each value is converted when it is asked for: the row's bytes stay valid
    // until the next fetch.
    m_fila = fila;
    // The lengths are needed because a value may contain zero bytes. Like the row, they hold only
    // until the next fetch.
    m_largos = mysql_fetch_lengths(resultado);
    ++m_leidas;
    m_enFila = true;
    return true;
}

// One value of the text protocol as the Recordset keeps it (see NormalizarValor).
QVariant LectorFilas::ValorDeColumna(int i, const char *datos, unsigned long largo) const
{
    // A null pointer is SQL NULL; an empty string arrives as a valid pointer with length 0.
    if (!datos)
        return QVariant();
    // Wraps the bytes without copying them, so it must not outlive this call.
    const QByteArray crudo = QByteArray::fromRawData(datos, qsizetype(largo));
    const int tipo = m_tiposCliente[i];
    switch (tipo) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        // The sign comes from the field definition. An unsigned BIGINT of 18446744073709551615
        // does not fit toLongLong, which would return 0.
        if (m_campos[i].tipo == tipodato::adUnsignedTinyInt || m_campos[i].tipo == tipodato::adUnsignedSmallInt ||
            m_campos[i].tipo == tipodato::adUnsignedInt || m_campos[i].tipo == tipodato::adUnsignedBigInt)
            return QVariant(crudo.toULongLong());
        return QVariant(crudo.toLongLong());
    case MYSQL_TYPE_BIT: {
        // BIT arrives as raw bytes, highest first: 0x01 0x02 gives 1 * 256 + 2 = 258. The cast to
        // unsigned char keeps bytes from 0x80 up from turning negative.
        qlonglong v = 0;
        for (unsigned long k = 0; k < largo; ++k)
            v = (v << 8) | static_cast<unsigned char>(datos[k]);
        return QVariant(v);
    }
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return QVariant(crudo.toDouble());
    case MYSQL_TYPE_DECIMAL:
    // Decimals stay as text, since a double could not hold all their digits exactly.
    case MYSQL_TYPE_NEWDECIMAL: return QVariant(QString::fromLatin1(crudo));
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return QVariant(FechaDelServidor(datos, largo));
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return QVariant(FechaHoraDelServidor(datos, largo));
    case MYSQL_TYPE_TIME: {
        // A TIME can be negative or reach 838 hours, beyond what QTime holds; what does not become
        // a valid hour is returned as the server's text.
        const QString t = QString::fromLatin1(crudo);
        const QTime h = LeerHora(t);
        return h.isValid() ? QVariant(h) : QVariant(t);
    }
    default:
        // These bytes are copied, as the value may be kept after the next fetch overwrites the
        // row.
        if (m_bytes[i])
            return QVariant(QByteArray(datos, qsizetype(largo)));
        return QVariant(QString::fromUtf8(datos, qsizetype(largo)));
    }
}

int LectorFilas::IndiceCampo(const QString &nombre) const
{
    // With repeated names, such as the id of two joined tables, the first column wins; the others
    // are reachable by number only.
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void LectorFilas::ExigirValor(int i) const
{
    if (i < 0 || i >= m_campos.size())
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo número %1 en el recordset").arg(i)};
    if (!m_enFila)
        throw ErrorVrd{nroerror::SinFilaActual,
                       QStringLiteral("No hay registro actual: el recordset está en BOF o EOF")};
}

Valor LectorFilas::Fields(int i) const
{
    ExigirValor(i);
    if (m_orden) {
        QVariant valor;
        MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(m_orden);
        if (!LeerColumna(orden, *mysql_fetch_field_direct(static_cast<MYSQL_RES *>(m_columnas), unsigned(i)),
                         unsigned(i), valor))
            throw ErrorDeSentencia(orden);
        // NULL reads as no value at all, as from a statement without values.
        return Valor(valor.isNull() ? QVariant() : valor);
    }
    const MYSQL_ROW fila = static_cast<MYSQL_ROW>(m_fila);
    return Valor(ValorDeColumna(i, fila[i], m_largos[i]));
}

// Gives the value unconverted, which keeps what a conversion loses: the paged reading binds a zero
// date back from this text.
QByteArray LectorFilas::TextoDelServidor(int i) const
{
    Fields(i); // the same failures out of a row or range
    if (m_orden)
        return interno::TextoDeColumna(static_cast<MYSQL_STMT *>(m_orden), unsigned(i));
    const MYSQL_ROW fila = static_cast<MYSQL_ROW>(m_fila);
    return fila[i] ? QByteArray(fila[i], qsizetype(m_largos[i])) : QByteArray();
}

// Reads a value without building a QVariant. For types other than integers, dates and text, the
// class of the result is left as constructed, and the caller has to use Fields. Returned text is
// not copied for the caller: it lies in espacio or in the current row, so it must be used before
// either changes.
LectorFilas::ValorCrudo LectorFilas::Crudo(int i, char *espacio, qsizetype largoEspacio) const
{
    ExigirValor(i);
    ValorCrudo v;
    const int tipo = m_tiposCliente[i];
    const bool entero = EsTipoEnteroCliente(tipo) && tipo != MYSQL_TYPE_YEAR;
    const bool fecha = tipo == MYSQL_TYPE_DATE || tipo == MYSQL_TYPE_NEWDATE;
    const bool texto = EsTipoTextoCliente(tipo) && !m_bytes[i];
    if (!entero && !fecha && !texto)
        return v;
    const bool sinSigno = m_campos[i].tipo == tipodato::adUnsignedTinyInt ||
                          m_campos[i].tipo == tipodato::adUnsignedSmallInt ||
                          m_campos[i].tipo == tipodato::adUnsignedInt || m_campos[i].tipo == tipodato::adUnsignedBigInt;
    if (m_orden) {
        MYSQL_STMT *orden = static_cast<MYSQL_STMT *>(m_orden);
        my_bool nulo = 0, truncado = 0;
        unsigned long largo = 0;
        MYSQL_BIND b;
        memset(&b, 0, sizeof b);
        b.is_null = &nulo;
        b.length = &largo;
        b.error = &truncado;
        long long n = 0;
        MYSQL_TIME t;
        if (entero) {
            // The client library widens every integer type to 64 bits, so one buffer serves them
            // all.
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &n;
            b.is_unsigned = sinSigno;
        } else if (fecha) {
            memset(&t, 0, sizeof t);
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &t;
            b.buffer_length = sizeof t;
        } else {
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = espacio;
            b.buffer_length = static_cast<unsigned long>(largoEspacio);
        }
        if (mysql_stmt_fetch_column(orden, &b, unsigned(i), 0) != 0)
            throw ErrorDeSentencia(orden);
        if (nulo) {
            v.clase = ValorCrudo::Nulo;
        } else if (entero) {
            // Unsigned values keep their bits in the signed field: 18446744073709551615 is stored
            // as -1, and the class tells how to read it.
            v.clase = sinSigno ? ValorCrudo::SinSigno : ValorCrudo::Entero;
            v.entero = n;
        } else if (fecha) {
            v.clase = ValorCrudo::Fecha;
            v.anio = int(t.year);
            v.mes = int(t.month);
            // largo is the full length even when the buffer was too small. A text of 12 bytes with
            // room for 8 is left without a class instead of being returned cut.
            v.dia = int(t.day);
        } else if (qsizetype(largo) <= largoEspacio) {
            v.clase = ValorCrudo::Texto;
            v.datos = espacio;
            v.largo = qsizetype(largo);
        }
        return v;
    }
    const MYSQL_ROW fila = static_cast<MYSQL_ROW>(m_fila);
    const char *datos = fila[i];
    const unsigned long largo = m_largos[i];
    if (!datos) {
        v.clase = ValorCrudo::Nulo;
    } else if (entero) {
        bool ok = false;
        const QByteArray crudo = QByteArray::fromRawData(datos, qsizetype(largo));
        v.entero = sinSigno ? qint64(crudo.toULongLong(&ok)) : crudo.toLongLong(&ok);
        if (ok)
            v.clase = sinSigno ? ValorCrudo::SinSigno : ValorCrudo::Entero;
    } else if (fecha) {
        // Zero dates pass here, unlike in FechaDelServidor: "0000-00-00" comes out as a date with
        // year, month and day 0, the same as from a prepared statement.
        if (largo >= 10 && datos[4] == '-' && datos[7] == '-') {
            v.anio = Digitos(datos, 4);
            v.mes = Digitos(datos + 5, 2);
            v.dia = Digitos(datos + 8, 2);
            if (v.anio >= 0 && v.mes >= 0 && v.dia >= 0)
                v.clase = ValorCrudo::Fecha;
        }
    } else {
        v.clase = ValorCrudo::Texto;
        // Points into the row itself; espacio is not used on this path, so its size sets no limit.
        v.datos = datos;
        v.largo = qsizetype(largo);
    }
    return v;
}

Valor LectorFilas::Fields(const QString &nombre) const
{
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo \"%1\" en el recordset").arg(nombre)};
    return Fields(i);
}

} // namespace vrd
