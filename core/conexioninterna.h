#pragma once
// What the source files of the connection (core/conexion.h) share among
// themselves: the columns and values of the client library, the server's
// errors. Nothing outside those files includes it.

#include "core/conexion.h"

#include <QByteArray>
#include <vector>

#include <mysql.h>

class QSqlQuery;

namespace vrd::interno {

inline constexpr int kTamanoLargo = 2147483647;

// recordset.cpp
// Type number and size of a result column from the client library's column
// type. A text column with a binary collation reads as bytes (as Qt reads it),
// so such a column reads as a binary one here; its values still read as text
// through Valor::Texto. largo < 0: no limit.
DefinicionCampo DefinicionDeColumna(const QString &nombre, int tipoCliente, bool sinSigno, bool bytes,
                                    int largoDeclarado);
RecordsetPtr LeerResultado(QSqlQuery &q);

// valorcampo.cpp
// The type number and size of a column as the server writes its type
// ("int(11) unsigned", "varchar(50)", "decimal(10,2)", "mediumtext", ...).
DefinicionCampo DefinicionDesdeTipoSql(const QString &nombre, const QString &tipoSql);

// conexion.cpp
// How much of the server's room for prepared statements (for all its sessions
// together) is free, and how much there is: one row, two numbers. A statement
// without values, which needs none of that room.
inline constexpr char kLecturaLugarDeSentencias[] =
    "SELECT @@GLOBAL.max_prepared_stmt_count - VARIABLE_VALUE, @@GLOBAL.max_prepared_stmt_count "
    "FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'PREPARED_STMT_COUNT'";
QString TextoDelServidor(const QString &texto);
ErrorVrd ErrorDelServidor(int nativo, const QString &texto);
ErrorVrd ErrorDelCliente(MYSQL *cliente);

// lectorfilas.cpp
QDate FechaDelServidor(const char *p, unsigned long largo);
QDateTime FechaHoraDelServidor(const char *p, unsigned long largo);
bool EsTipoEnteroCliente(int tipo);
bool EsTipoTextoCliente(int tipo);
// A result column as the client library describes it.
DefinicionCampo DefinicionDeCampo(const MYSQL_FIELD &campo);

// sentenciaspreparadas.cpp
// Whether a SentenciasDeUnaVez lives in the calling thread: a statement run
// now is closed once read.
bool SentenciasDeUnaVezActivas();
// Values bound as the QMYSQL driver binds them: texts as UTF-8, byte arrays
// as binary, dates and hours as they are written (no time-zone conversion),
// anything else as its text. Holds the buffers the binds point into.
class ValoresLigados {
public:
    explicit ValoresLigados(const QVariantList &valores);
    ValoresLigados(const ValoresLigados &) = delete;
    ValoresLigados &operator=(const ValoresLigados &) = delete;
    MYSQL_BIND *Binds() { return m_ligados.empty() ? nullptr : m_ligados.data(); }
    unsigned int Cantidad() const { return static_cast<unsigned int>(m_ligados.size()); }

private:
    std::vector<MYSQL_BIND> m_ligados;
    std::vector<QByteArray> m_textos;
    std::vector<MYSQL_TIME> m_fechas;
    std::vector<long long> m_enteros;
    std::vector<double> m_reales;
    std::vector<my_bool> m_nulos;
};

// Column i of the row a prepared statement has just fetched, as the text
// protocol reads the same column (see LeerResultado and NormalizarValor):
// whole numbers as 64-bit integers, dates and date-times whole (zero dates
// invalid), anything else from the text the server would have sent, whatever
// its length. False when the client library fails.
bool LeerColumna(MYSQL_STMT *orden, const MYSQL_FIELD &campo, unsigned int i, QVariant &valor);
// Column i of that row as the server would write it as text (a null array for NULL).
QByteArray TextoDeColumna(MYSQL_STMT *orden, unsigned int i);
// The failure of a statement (or of the row it was reading) as the data layer reports it.
ErrorVrd ErrorDeSentencia(MYSQL_STMT *orden);
// Takes whatever is left of a statement's results off the connection: the
// rows not read, and the further results a procedure's CALL answers. False
// when one of them failed (*error tells).
bool AcabarResultados(MYSQL_STMT *orden, ErrorVrd *error);

} // namespace vrd::interno
