#pragma once
// Checks of what users type and import files carry. Only ValidarHora and
// ValidarCuit speak to the user (through MsgBox), and ExisteParentesco when it
// cannot ask; the others answer and leave the message to the caller ("Fecha
// Inválida.", "El parentesco no existe").

#include <QString>

namespace vrd {

// A date "dd/mm/yyyy": the month (characters 4 and 5) from 1 to 12 and a real
// calendar day. A half-typed masked box ("05/0_/____") or any other text that is
// not such a date answers false.
bool ValidarFecha(const QString &texto);

// An hour "HH:MM": the first two characters of the trimmed text read as a
// number must not exceed 23, the last two not 59; else one information box
// and false. Parts that are not digits read as 0, so "__:__" passes.
bool ValidarHora(const QString &texto);
// The box text of ValidarHora's refusal, without the box; "" when it passes.
QString MensajeHoraInvalida(const QString &texto);

// A benefit number: 12 digits, the last a check digit (weights 7,2,3,4,5,6,7,2,3,4,5);
// numbers beginning with 6, 7, 8 or 99 are taken without the check. Answers 1
// when valid, 0 when not. Positions count in the text as passed; a text whose
// first 12 characters are not all digits answers 0.
int ValidarBeneficio(const QString &texto);

// A CUIT in any punctuation: its 11 digits with a right check digit give
// "NN-NNNNNNNN-N"; anything else shows one box titled "Error en el C.U.I.T."
// and gives the empty text.
QString ValidarCuit(const QString &texto);
// The same without any box; *mensaje (when given) gets the refused box's text.
QString FormatearCuit(const QString &texto, QString *mensaje = nullptr);

// An e-mail address: letters and digits, single separators "_", "-", "." and
// one "@" (none first or last, never two in a row), and a "." after the "@".
bool ValidarEmail(const QString &texto);

// The answer of a look-up that tells whether a row is there. Fallo when it
// could not be asked (the connection did not open, the statement failed):
// the failure has been reported with its box, and the caller stops without a
// word of its own; it is never read as "does not exist".
enum class Existencia { Existe, NoExiste, Fallo };

// Whether an active PARENTESCO row has the code, on a connection of its own.
// A connection that does not open is reported with the error box (answer 1
// asks again, 2 ends the program); a failing statement by the gateway.
Existencia ExisteParentesco(const QString &codigo);

} // namespace vrd
