/*
 * Checks typed texts: dates, hours, CUIT and benefit numbers, e-mail addresses, and a code looked
 * up in the PARENTESCO table. The CUIT and hour rules sit in functions that hand back a message
 * without showing it, and the variants that open a box are built on them. The database check
 * passes its errors to ManejarError, whose answer decides whether it tries again.
 */
#include "core/validadores.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"

#include <QDate>

namespace vrd {

namespace {
// The leading number of a text, as the classic Val reads it: blanks skipped,
// an optional sign, digits; 0 when there are none.
qint64 ValorInicial(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    // Reading stops once the value reaches 1000000000, so a long run of digits cannot overflow.
    // The test below 128 is needed because isDigit also accepts the digits of other scripts.
    for (; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128 && v < 1000000000LL; ++i)
        v = v * 10 + (texto[i].unicode() - '0');
    return negativo ? -v : v;
}

bool EsDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Steps 1 to 6 of the CUIT check; *mensaje gets the box's text on a refusal.
QString CuitFormateado(const QString &texto, QString *mensaje)
{
    QString digitos;
    for (QChar c : texto.trimmed())
        if (EsDigito(c))
            digitos += c;
    if (digitos.size() != 11) {
        *mensaje = QStringLiteral("El CUIT ingresado no es valido");
        return QString();
    }
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    // For 20-12345678-6 the sum is 148, the remainder 5 and the expected digit 11 - 5 = 6.
    for (int i = 0; i < 10; ++i)
        suma += (digitos[i].unicode() - '0') * pesos[i];
    const int resto = suma % 11;
    // A remainder of 1 would need the check digit 10: no digit is right there.
    const int esperado = resto == 0 ? 0 : 11 - resto;
    const int ingresado = digitos[10].unicode() - '0';
    if (ingresado != esperado) {
        // The entered digit after ". " and the blank that a number's text carries.
        *mensaje =
            QStringLiteral("No coincide el digito verificador. ") + QLatin1Char(' ') + QString::number(ingresado);
        return QString();
    }
    return digitos.left(2) + QLatin1Char('-') + digitos.mid(2, 8) + QLatin1Char('-') + digitos.right(1);
}
} // namespace

bool ValidarFecha(const QString &texto)
{
    // Five characters guarantee that both month digits exist before they are indexed.
    if (texto.size() < 5)
        return false;
    const QString mes = texto.mid(3, 2);
    if (!EsDigito(mes[0]) || !EsDigito(mes[1]))
        return false;
    const int m = mes.toInt();
    if (m < 1 || m > 12)
        return false;
    const QString t = texto.trimmed();
    if (t.size() != 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!EsDigito(t[i]))
            return false;
    // The calendar has the last word: 31/04 or 29/02 outside a leap year has the right shape and
    // is refused here.
    return QDate(t.mid(6, 4).toInt(), m, t.left(2).toInt()).isValid();
}

QString MensajeHoraInvalida(const QString &texto)
{
    const QString t = texto.trimmed();
    // Reading by leading number lets a one-digit hour through: "7:30" gives "7:", which reads as
    // 7. An empty text reads as 0 and gets no message.
    if (ValorInicial(t.left(2)) > 23)
        return QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
    if (ValorInicial(t.right(2)) > 59)
        return QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
    return QString();
}

bool ValidarHora(const QString &texto)
{
    const QString mensaje = MensajeHoraInvalida(texto);
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, vbInformation | vbOKOnly);
    return false;
}

int ValidarBeneficio(const QString &texto)
{
    // The classic numeric test: blanks around, a sign, digits, a point, an exponent.
    bool numerico = false;
    const double valor = ConvertirTexto(texto, tipodato::adDouble, &numerico).toDouble();
    if (texto.contains(QLatin1Char(',')) || !numerico || texto.contains(QLatin1Char('.')))
        return 0;
    if (texto.trimmed().size() != 12 || !(valor > 0))
        return 0;
    // Numbers with these beginnings are accepted without a check digit; the rest go on to the
    // weighted sum.
    if (texto.startsWith(QLatin1Char('6')) || texto.startsWith(QLatin1Char('7')) ||
        texto.startsWith(QLatin1Char('8')) || texto.startsWith(QLatin1String("99")))
        return 1;
    if (texto.size() < 12)
        return 0;
    static const char pesos[] = "72345672345";
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        if (!EsDigito(texto[i]))
            return 0;
    for (int i = 0; i < 11; ++i)
        suma += (texto[i].unicode() - '0') * (pesos[i] - '0');
    // The final % 10 turns 10 into 0 and 11 into 1, so there is a single expected digit for every
    // remainder. For 12345678901 the sum is 194, the remainder 7 and the digit 4.
    const int esperado = (11 - suma % 11) % 10;
    return texto[11].unicode() - '0' == esperado ? 1 : 0;
}

QString ValidarCuit(const QString &texto)
{
    QString mensaje;
    const QString cuit = CuitFormateado(texto, &mensaje);
    if (cuit.isEmpty())
        MsgBox(mensaje, vbOKOnly, QStringLiteral("Error en el C.U.I.T."));
    return cuit;
}

QString FormatearCuit(const QString &texto, QString *mensaje)
{
    // CuitFormateado writes its message through the pointer on every refusal, so a caller that
    // passes none still needs a target.
    QString descartado;
    return CuitFormateado(texto, mensaje ? mensaje : &descartado);
}

bool ValidarEmail(const QString &texto)
{
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty())
        return false;
    bool separadorPrevio = false;
    qsizetype arroba = -1;
    qsizetype ultimoPunto = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || EsDigito(c)) {
            separadorPrevio = false;
            continue;
        }
        const bool separador =
            c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('@');
        if (!separador || separadorPrevio || i == 0 || i == t.size() - 1)
            return false;
        if (c == QLatin1Char('@')) {
            if (arroba >= 0)
                return false;
            arroba = i;
        } else if (c == QLatin1Char('.')) {
            ultimoPunto = i;
        }
        separadorPrevio = true;
    }
    // The last point must come after the @, so "ana.b@mail" is refused (point at 3, @ at 5).
    return arroba >= 0 && ultimoPunto > arroba;
}

Existencia ExisteParentesco(const QString &codigo)
{
    for (;;) {
        try {
            // Opened inside the loop, so a retry starts on a new connection. It is declared before
            // p, which holds a bare pointer to it, and so outlives p.
            auto conexion = AbrirConexion();
            Prestacion p;
            p.conConexion = conexion.get();
            p.strTabla = QStringLiteral("PARENTESCO");
            const qint32 n = p.CantRegistrosC(QStringLiteral("id_parentesco = ? and ni_activo = 1"), {codigo});
            // A negative count is kept apart from zero, so that a failed query is not taken for a
            // missing code.
            if (n < 0)
                return Existencia::Fallo;
            return n > 0 ? Existencia::Existe : Existencia::NoExiste;
        } catch (const ErrorVrd &e) {
            const short respuesta = ManejarError(e.numero, e.descripcion, QStringLiteral("ExisteParentesco"));
            if (respuesta == kReintentar)
                continue;
            if (respuesta == kTerminar)
                TerminarPrograma();
            return Existencia::Fallo;
        }
    }
}

} // namespace vrd
