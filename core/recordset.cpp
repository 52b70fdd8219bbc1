#include "core/conexion.h"

#include "core/conexioninterna.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vrd {

using namespace interno;

// ---------------------------------------------------------------------------
// Result columns

namespace {

// Column type numbers of the MariaDB client protocol (what QSqlField::typeID()
// gives back for the QMYSQL driver).
namespace mysqltipo {
constexpr int Decimal = 0, Tiny = 1, Short = 2, Long = 3, Float = 4, Double = 5, Null = 6, Timestamp = 7, LongLong = 8,
              Int24 = 9, Date = 10, Time = 11, DateTime = 12, Year = 13, NewDate = 14, VarChar = 15, Bit = 16,
              Json = 245, NewDecimal = 246, Enum = 247, Set = 248, TinyBlob = 249, MediumBlob = 250, LongBlob = 251,
              Blob = 252, VarString = 253, String = 254, Geometry = 255;
}

// Texts travel as utf8mb4, whose characters the protocol counts as four bytes.
constexpr int kBytesPorCaracter = 4;

bool EsSinSigno(const QMetaType &tipo)
{
    const int id = tipo.id();
    return id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::UChar || id == QMetaType::UShort;
}

} // namespace

namespace interno {

DefinicionCampo DefinicionDeColumna(const QString &nombre, int tipoCliente, bool sinSigno, bool bytes,
                                    int largoDeclarado)
{
    using namespace tipodato;
    DefinicionCampo d;
    d.nombre = nombre;
    const int largo = largoDeclarado < 0 ? kTamanoLargo : largoDeclarado;
    switch (tipoCliente) {
    case mysqltipo::Tiny:
        d.tipo = sinSigno ? adUnsignedTinyInt : adTinyInt;
        d.tamano = 1;
        break;
    case mysqltipo::Short:
        d.tipo = sinSigno ? adUnsignedSmallInt : adSmallInt;
        d.tamano = 2;
        break;
    case mysqltipo::Long:
    case mysqltipo::Int24:
        d.tipo = sinSigno ? adUnsignedInt : adInteger;
        d.tamano = 4;
        break;
    case mysqltipo::LongLong:
        d.tipo = sinSigno ? adUnsignedBigInt : adBigInt;
        d.tamano = 8;
        break;
    case mysqltipo::Year:
        d.tipo = adSmallInt;
        d.tamano = 2;
        break;
    case mysqltipo::Float:
        d.tipo = adSingle;
        d.tamano = 4;
        break;
    case mysqltipo::Double:
        d.tipo = adDouble;
        d.tamano = 8;
        break;
    case mysqltipo::Decimal:
    case mysqltipo::NewDecimal:
        d.tipo = adNumeric;
        d.tamano = largo;
        break;
    case mysqltipo::Date:
    case mysqltipo::NewDate:
        d.tipo = adDBDate;
        d.tamano = 6;
        break;
    case mysqltipo::Time:
        d.tipo = adDBTime;
        d.tamano = 6;
        break;
    case mysqltipo::DateTime:
    case mysqltipo::Timestamp:
        d.tipo = adDBTimeStamp;
        d.tamano = 16;
        break;
    case mysqltipo::Bit:
        d.tipo = adBoolean;
        d.tamano = 2;
        break;
    case mysqltipo::Json:
    case mysqltipo::TinyBlob:
    case mysqltipo::MediumBlob:
    case mysqltipo::LongBlob:
    case mysqltipo::Blob:
        d.tipo = bytes ? adLongVarBinary : adLongVarWChar;
        d.tamano = bytes ? largo : largo / kBytesPorCaracter;
        break;
    case mysqltipo::Geometry:
        d.tipo = adLongVarBinary;
        d.tamano = largo;
        break;
    default: // VarChar, VarString, String, Enum, Set, Null
        d.tipo = bytes ? adVarBinary : adVarWChar;
        d.tamano = bytes ? largo : largo / kBytesPorCaracter;
        break;
    }
    return d;
}

} // namespace interno

namespace {

DefinicionCampo DefinicionDeResultado(const QSqlField &campo)
{
    return DefinicionDeColumna(campo.name(), campo.typeID(), EsSinSigno(campo.metaType()),
                               campo.metaType().id() == QMetaType::QByteArray, campo.length());
}

// One value as the recordset keeps it: whole numbers as 64-bit integers,
// decimals as their exact text, floating numbers as double, hours as QTime.
QVariant NormalizarValor(const QVariant &v, int tipo)
{
    using namespace tipodato;
    if (v.isNull())
        return v;
    switch (tipo) {
    case adTinyInt:
    case adSmallInt:
    case adInteger:
    case adBigInt:
    case adBoolean: return QVariant(v.toLongLong());
    case adUnsignedTinyInt:
    case adUnsignedSmallInt:
    case adUnsignedInt:
    case adUnsignedBigInt: return QVariant(v.toULongLong());
    case adSingle:
    case adDouble: return QVariant(v.toDouble());
    case adNumeric: return QVariant(v.toString());
    case adDBTime: {
        const QTime h = LeerHora(v.toString());
        return h.isValid() ? QVariant(h) : v;
    }
    case adDBTimeStamp: {
        // The driver gives the stored date and hour as the workstation's local
        // time, which is no time at all when it falls in a daylight-saving gap
        // (a stored "2008-10-19 00:30" in Argentina would read empty). Kept
        // without a time zone, like every other date-time of the data layer
        // (the row reader's, LeerFechaHora's), the stored value reads whole and
        // compares equal whatever zone the workstation is in. Zero dates stay
        // invalid.
        const QDateTime f = v.toDateTime();
        if (f.timeSpec() != Qt::UTC && f.date().isValid() && f.time().isValid())
            return QVariant(QDateTime(f.date(), f.time(), Qt::UTC));
        return v;
    }
    default: return v;
    }
}

} // namespace

namespace interno {

RecordsetPtr LeerResultado(QSqlQuery &q)
{
    if (!q.isSelect())
        return std::make_shared<Recordset>();
    const QSqlRecord registro = q.record();
    QVector<DefinicionCampo> campos;
    campos.reserve(registro.count());
    for (int i = 0; i < registro.count(); ++i)
        campos.append(DefinicionDeResultado(registro.field(i)));
    QVector<QVector<QVariant>> filas;
    while (q.next()) {
        QVector<QVariant> fila;
        fila.reserve(campos.size());
        for (int i = 0; i < campos.size(); ++i)
            fila.append(NormalizarValor(q.value(i), campos[i].tipo));
        filas.append(std::move(fila));
    }
    // The driver ends the loop the same way whether the rows ran out or a
    // fetch failed: a read that stopped early must not pass for a short result.
    if (q.lastError().isValid())
        throw ErrorDesdeSql(q.lastError());
    return std::make_shared<Recordset>(std::move(campos), std::move(filas));
}

} // namespace interno

// ---------------------------------------------------------------------------
// Recordset

Recordset::Recordset(QVector<DefinicionCampo> campos, QVector<QVector<QVariant>> filas)
    : m_campos(std::move(campos)), m_filas(std::move(filas))
{
}

const DefinicionCampo &Recordset::Campo(int i) const
{
    if (i < 0 || i >= m_campos.size())
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo número %1 en el recordset").arg(i)};
    return m_campos[i];
}

int Recordset::IndiceCampo(const QString &nombre) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVector<QVariant> &Recordset::FilaActual() const
{
    if (m_pos < 0 || m_pos >= m_filas.size())
        throw ErrorVrd{nroerror::SinFilaActual,
                       QStringLiteral("No hay registro actual: el recordset está en BOF o EOF")};
    return m_filas[m_pos];
}

Valor Recordset::Fields(int i) const
{
    Campo(i);
    return Valor(FilaActual()[i]);
}

Valor Recordset::Fields(const QString &nombre) const
{
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("No se encontró el campo \"%1\" en el recordset").arg(nombre)};
    return Valor(FilaActual()[i]);
}

} // namespace vrd
