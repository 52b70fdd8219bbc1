#pragma once
// Failure classification and the one error box. Every handler and every gateway
// method hands its failures here; the answer says what the failing step does
// next: 1 run the failed step again, 2 end the program, 3 leave the procedure.

#include <QString>
#include <QStringList>

namespace vrd {

enum class ClaseError {
    EIOpti, // the action cannot go on; the program can
    EIPesi, // the program cannot go on
    ER,     // recoverable: the user may retry
};

struct ClasificacionError {
    ClaseError clase = ClaseError::EIOpti;
    QString titulo;                 // what follows "Vordanes: " in the box title
    QStringList lineas;             // message lines, in order
    bool agregaDescripcion = false; // the error's description is one more message line
    bool sinCaja = false;           // the one number that is answered without a box
};

// Answers of the error routines.
enum RespuestaError : short { kReintentar = 1, kTerminar = 2, kAbandonar = 3 };

// Error numbers the data layer raises (the numbering the classification keys on).
namespace nroerror {
inline constexpr qint32 ArgumentoInvalido = 5; // nothing to write, a value without a column, bad call
inline constexpr qint32 Desbordamiento = 6;    // a number beyond 32 bits
inline constexpr qint32 IndiceFueraDeRango = 9;
inline constexpr qint32 ArchivoNoEncontrado = 53;
inline constexpr qint32 ObjetoNoEstablecido = 91; // no connection or recordset given
inline constexpr qint32 SinFilaActual = 3021;     // EOF or BOF
inline constexpr qint32 CampoInexistente = 3265;  // no field of that name or number
inline constexpr qint32 ConexionCerrada = 3704;   // statement on a closed connection
inline constexpr qint32 SinCaja = 32755;
inline constexpr qint32 ErrorSentencia = -2147217900;      // 80040E14: a delete refused by related rows
inline constexpr qint32 IntegridadViolada = -2147217873;   // 80040E2F: NULL where forbidden, a key already stored
inline constexpr qint32 LongitudCampo = -2147217887;       // 80040E21: value too long for its column
inline constexpr qint32 ConversionDatos = -2147217913;     // 80040E07: a text its column cannot take
inline constexpr qint32 TiposNoCoinciden = -2147352571;    // 80020005
inline constexpr qint32 ConflictoCambios = -2147217871;    // 80040E31: lock wait or deadlock
inline constexpr qint32 ErrorNoEspecificado = -2147467259; // 80004005: connection and server failures
inline constexpr qint32 FilaNoEncontrada = -2147217864;    // 80040E38: the row to update or delete is gone
inline constexpr qint32 FilaInactiva = 3167;               // the row to deactivate is already inactive
inline constexpr qint32 RechazoAvisado = 3168; // a save refused with a box of its own, shown by the save runner
} // namespace nroerror

ClasificacionError ClasificarError(qint32 numero);

// The complete text of the error box, as ManejarError shows it.
QString TextoCajaError(qint32 numero, const QString &descripcion, const QString &objeto);

// Classify, show the box (none for 32755), turn the answer into 1, 2 or 3.
short ManejarError(qint32 numero, const QString &descripcion, const QString &objeto = QString());

// Classify and answer by class alone, showing nothing.
short ManejarErrorSeguridad(qint32 numero, const QString &descripcion, const QString &objeto = QString());

// The error numbers of the server mapped onto the numbers above.
qint32 NumeroErrorDesdeServidor(int codigoNativo);

// True for the server's duplicate-key rejections (the only failure that the
// emulation import may pass over).
bool EsClaveDuplicada(int codigoNativo);

// A failure travelling inside the data layer until a handler reports it.
struct ErrorVrd {
    qint32 numero = 0;
    QString descripcion;
    int codigoNativo = 0; // the server's own error number, 0 when the failure is ours
};

} // namespace vrd
