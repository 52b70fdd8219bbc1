#include "core/errores.h"

#include "core/config.h"
#include "core/mensajes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace vrd {

namespace {

using Rango = std::pair<qint32, qint32>;

struct FilaClasificacion {
    std::initializer_list<Rango> numeros; // inclusive bounds
    ClaseError clase;
    const char *titulo;
    std::initializer_list<const char *> lineas;
    bool agregaDescripcion = false;
    bool sinCaja = false;
};

constexpr Rango Uno(qint32 n)
{
    return {n, n};
}

const char *const kIrrecuperable = "Error de Sistema Irrecuperable";
const char *const kRecuperable = "Error de Sistema Recuperable";
const char *const kSinAccion = "No puede continuar con esta acción";
const char *const kSinAplicacion = "No puede continuar con la aplicación";

// Tried in this order; the first row that holds the number decides.
const FilaClasificacion kClasificacion[] = {
    {{Uno(3), Uno(5), Uno(6), Uno(54), Uno(55), Uno(58), Uno(59), Uno(63), Uno(67)},
     ClaseError::EIOpti,
     "Error de Sistema",
     {kIrrecuperable, kSinAccion}},
    {{{7, 51}}, ClaseError::EIPesi, "Error de Sistema", {kIrrecuperable, kSinAplicacion}, true},
    {{Uno(52), Uno(64)},
     ClaseError::EIOpti,
     "Error de Sistema",
     {kIrrecuperable, kSinAccion, "Nombre o número de Archivo incorrecto"}},
    {{Uno(53)},
     ClaseError::ER,
     "Error de Sistema",
     {kRecuperable, "No se encontró el archivo. Por favor compruebe que", "el dispositivo funcione correctamente"}},
    {{Uno(57), Uno(68), Uno(71)},
     ClaseError::ER,
     "Error de Sistema",
     {kRecuperable, "Anomalía en el dispositivo de archivo. Por favor compruebe",
      "que el dispositivo funcione correctamente"}},
    {{Uno(61)},
     ClaseError::ER,
     "Error de Sistema",
     {kRecuperable, "El Disco está lleno. Si se trata del Disco Duro",
      "debe cancelar. Si es una unidad de Disco removible,", "inserte un nuevo elemento y reintente"}},
    {{Uno(70)},
     ClaseError::ER,
     "Error de Sistema",
     {kRecuperable, "El Disco está protegiso contra escritura.", "Si es una unidad  de  Disco  removible,",
      "inserte un nuevo  elemento y  reintente"}},
    {{Uno(75), Uno(76)},
     ClaseError::EIOpti,
     "Error de Sistema",
     {kIrrecuperable, kSinAccion, "No encuentra la Ruta de acceso del archivo"}},
    {{{91, 457}}, ClaseError::EIPesi, "Error de Sistema", {kIrrecuperable, kSinAplicacion}},
    {{Uno(72)},
     ClaseError::EIPesi,
     "Error de Sistema",
     {kIrrecuperable, "Graves problemas en el Disco duro.", "Solicite asistencia técnica"}},
    {{{20500, 20999}},
     ClaseError::EIPesi,
     "Error de Reportes Crystal",
     {"Error de Reportes Crystal Irrecuperable", kSinAplicacion}},
    {{Uno(32755)}, ClaseError::EIOpti, "", {}, false, true},
    {{{30000, 30017}},
     ClaseError::EIPesi,
     "Error de Cuadrícula de Datos",
     {"Error de Cuadrícula de Datos Irrecuperable", kSinAplicacion}},
    {{{31003, 31039}},
     ClaseError::EIPesi,
     "Error de Contenedor OLE",
     {"Error de Contenedor OLE Irrecuperable", kSinAplicacion}},
    {{{20476, 32766}},
     ClaseError::EIPesi,
     "Error de Dialogos Comunes",
     {"Error de Dialogos Comunes Irrecuperable", kSinAplicacion}},
    {{{3001, 3199}},
     ClaseError::EIPesi,
     "Error de Acceso a datos",
     {"Error de Acceso a Datos Irrecuperable", kSinAplicacion}},
    {{Uno(3200)},
     ClaseError::EIOpti,
     "Error de Acceso a datos",
     {"Error de Acceso a Datos recuperable", "No puede continuar con la acción"}},
    {{{3201, 3648}},
     ClaseError::EIPesi,
     "Error de Acceso a datos",
     {"Error de Acceso a Datos Irrecuperable", kSinAplicacion}},
    {{Uno(-2147217887)},
     ClaseError::EIOpti,
     "Error de Acceso a Datos",
     {"Desbordamiento en la longitud del campo en la Base de Datos", "No puede continuar con la acción"}},
    {{Uno(-2147217900)},
     ClaseError::EIOpti,
     "Error de Acceso a Datos",
     {"No puede eliminar este Item debido a que tiene registros relacionados en otra tabla",
      "No puede continuar con la acción"}},
};

const FilaClasificacion kResto = {
    {}, ClaseError::EIOpti, "Error de Aplicación", {"Error de Aplicación", "No puede continuar con la acción"}};

const FilaClasificacion &FilaDe(qint32 numero)
{
    for (const FilaClasificacion &fila : kClasificacion)
        for (const Rango &r : fila.numeros)
            if (numero >= r.first && numero <= r.second)
                return fila;
    return kResto;
}

// The server's error numbers onto the numbers the classification knows. A
// delete refused because rows of another table still name the row takes the
// statement-error number, whose box says so and which the related-rows check
// tests for; a write the table's integrity refuses (a key already stored, a
// row naming a parent that is not there) is no delete, and takes the
// integrity-violation number, whose box never says "eliminar"; values the
// column cannot take leave the action; everything about the connection or the
// server itself is the unspecified error.
struct FilaServidor {
    std::initializer_list<int> codigos;
    qint32 numero;
};

constexpr std::initializer_list<int> kClaveDuplicada = {1022, 1062, 1169, 1586};

const FilaServidor kTablaServidor[] = {
    // duplicate key, and a foreign key whose parent row is missing: an insert or update refused
    {kClaveDuplicada, nroerror::IntegridadViolada},
    {{1216, 1452}, nroerror::IntegridadViolada},
    // foreign key: a delete or key change refused because related rows exist
    {{1217, 1451}, nroerror::ErrorSentencia},
    // data too long for the column
    {{1406}, nroerror::LongitudCampo},
    // a value the column cannot take (wrong date, not a number, out of range, truncated)
    {{1264, 1265, 1292, 1366, 1367}, nroerror::ConversionDatos},
    // NULL into a column that forbids it, a column without a default left out
    {{1048, 1364}, nroerror::IntegridadViolada},
    // lock wait timeout, deadlock
    {{1205, 1213}, nroerror::ConflictoCambios},
    // connection, access and server failures
    {{1040, 1044, 1045, 1049, 2002, 2003, 2005, 2006, 2013}, nroerror::ErrorNoEspecificado},
};

} // namespace

ClasificacionError ClasificarError(qint32 numero)
{
    const FilaClasificacion &fila = FilaDe(numero);
    ClasificacionError c;
    c.clase = fila.clase;
    c.titulo = QString::fromUtf8(fila.titulo);
    for (const char *linea : fila.lineas)
        c.lineas << QString::fromUtf8(linea);
    c.agregaDescripcion = fila.agregaDescripcion;
    c.sinCaja = fila.sinCaja;
    return c;
}

QString TextoCajaError(qint32 numero, const QString &descripcion, const QString &objeto)
{
    const ClasificacionError c = ClasificarError(numero);
    QStringList lineas = c.lineas;
    if (c.agregaDescripcion)
        lineas << descripcion;
    const QString crlf = QStringLiteral("\r\n");
    QString texto = lineas.join(crlf);
    texto += QStringLiteral("\r\r\n");
    texto += QStringLiteral("DETALLE TECNICO");
    texto += QStringLiteral("\r\r\n");
    // A number that is not negative stands after one blank, where a minus sign would be.
    texto += QStringLiteral("Error nro.: ") + (numero >= 0 ? QStringLiteral(" ") : QString()) + QString::number(numero);
    texto += crlf + QStringLiteral("Descripción: ") + descripcion;
    texto += crlf + QStringLiteral("Aplicación: ") + TituloAplicacion();
    texto += crlf + QStringLiteral("Objeto: ") + objeto;
    texto += crlf + QStringLiteral("Version: ") + VersionPrograma();
    return texto;
}

short ManejarError(qint32 numero, const QString &descripcion, const QString &objeto)
{
    const ClasificacionError c = ClasificarError(numero);
    if (c.sinCaja)
        return kAbandonar;
    const QString titulo = TituloAplicacion() + QStringLiteral(": ") + c.titulo;
    const QString texto = TextoCajaError(numero, descripcion, objeto);
    switch (c.clase) {
    case ClaseError::EIOpti: MsgBox(texto, vbOKOnly | vbCritical, titulo); return kAbandonar;
    case ClaseError::EIPesi: MsgBox(texto, vbOKOnly | vbCritical, titulo); return kTerminar;
    case ClaseError::ER:
        return MsgBox(texto, vbRetryCancel | vbExclamation | vbDefaultButton2, titulo) == vbRetry ? kReintentar
                                                                                                  : kAbandonar;
    }
    return kAbandonar;
}

short ManejarErrorSeguridad(qint32 numero, const QString &descripcion, const QString &objeto)
{
    Q_UNUSED(descripcion);
    Q_UNUSED(objeto);
    switch (ClasificarError(numero).clase) {
    case ClaseError::EIOpti: return kAbandonar;
    case ClaseError::EIPesi: return kTerminar;
    case ClaseError::ER: return kReintentar;
    }
    return kAbandonar;
}

qint32 NumeroErrorDesdeServidor(int codigoNativo)
{
    for (const FilaServidor &fila : kTablaServidor)
        for (int codigo : fila.codigos)
            if (codigo == codigoNativo)
                return fila.numero;
    return nroerror::ErrorNoEspecificado;
}

bool EsClaveDuplicada(int codigoNativo)
{
    return std::find(kClaveDuplicada.begin(), kClaveDuplicada.end(), codigoNativo) != kClaveDuplicada.end();
}

} // namespace vrd
