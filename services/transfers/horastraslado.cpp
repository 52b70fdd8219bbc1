// The four dates, the four hours and the distance of the transfer window.

#include "services/transfers/horastraslado.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/foco.h"
#include "core/validadores.h"
#include "services/transfers/frmtraslado.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace vrd {

namespace {

// Reading stops at the first character that is not a digit, so "_5" gives 0 although a digit
// follows, and an empty string gives 0 too. Both callers pass at most two characters, so the
// number cannot overflow.
int LeerNumero(const QString &parte)
{
    int n = 0;
    for (QChar c : parte) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// Watches the key presses of one line edit and swallows the characters that KmAdmite refuses:
// returning true from eventFilter keeps the key from the box, false lets it through.
class FiltroKilometros : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString t = tecla->text();
        // Only a single printable character is judged. Tab, the arrows and other editing keys give
        // no printable text and must pass, or the clerk could not move in the box or leave it.
        if (t.size() != 1 || !t[0].isPrint() || tecla->key() == Qt::Key_Backspace)
            return false;
        auto *caja = qobject_cast<QLineEdit *>(objeto);
        return caja && !KmAdmite(caja->text(), t[0]);
    }
};

const QString kRangoHora = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
const QString kRangoMinutos = QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
const QString kTituloHora = QStringLiteral("ERROR DE HORA");

// The hour of a stage is not later than the stage before on the same day.
// Without a valid hour before there is nothing to compare with.
bool NoPosterior(const CajaMascara *fecha, const CajaMascara *hora, const CajaMascara *fechaAntes,
                 const CajaMascara *horaAntes)
{
    // Comparing the texts works because a valid hour has two digits on each side of the colon, so
    // text order is time order; the callers check hora with HoraValida first. Equal hours count as
    // not later: on one date, 10:30 against 10:30 gives true and 10:31 against 10:30 gives false.
    return fecha->Text() == fechaAntes->Text() && HoraValida(horaAntes->Text()) && hora->Text() <= horaAntes->Text();
}

} // namespace

int ParteHora(const QString &texto)
{
    return LeerNumero(texto.left(2));
}

int ParteMinuto(const QString &texto)
{
    return LeerNumero(texto.right(2));
}

bool HoraValida(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^\\d\\d:\\d\\d$"));
    // The pattern has to be tested first: ParteHora reads "2_:30" as hour 2, so the ranges alone
    // would accept a half-typed hour. "23:59" passes and "24:00" fails on the range.
    return forma.match(texto).hasMatch() && ParteHora(texto) <= 23 && ParteMinuto(texto) <= 59;
}

bool KmAdmite(const QString &texto, QChar c)
{
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    if (punto < 0) {
        // With no point yet, "12345" still takes a point but no sixth digit.
        if (texto.size() >= 5 && c != QLatin1Char('.'))
            return false;
    } else {
        if (c == QLatin1Char('.'))
            return false;
        // The second test counts the point itself: "12.3" gives 4 - 2 = 2 and takes one more
        // digit, "12.34" gives 3 and is full.
        if (punto > 6 || texto.size() - punto > 2)
            return false;
    }
    return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

void FiltrarKilometros(QWidget *caja)
{
    // The box is made the filter's parent and so deletes it along with itself; installing a filter
    // does not pass its ownership.
    caja->installEventFilter(new FiltroKilometros(caja));
}

bool CargarLugares(Combo *combo, const QString &cadena)
{
    combo->Clear();
    // con owns the connection and p gets only the bare pointer. Being declared first, con is
    // destroyed last, so the connection outlives p and the records read through it.
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    if (!Seleccionar(p, QStringLiteral("LUGAR_OCURRENCIA AS MP"),
                     QStringLiteral("MP.id_lugar_ocurrencia, MP.vch_nombre"), QStringLiteral("MP.ni_activo = 1"), {},
                     QStringLiteral("MP.vch_nombre")))
        return false;
    CargarCombo(p.regCampos, combo);
    return true;
}

// ---------------------------------------------------------------------------
// Leaving a date box: an empty or real date stays; anything else is refused.

void frmTraslado::txtFechaPedido_LostFocus()
{
    if (txtFechaPedido->Vacia() || ValidarFecha(txtFechaPedido->Text()))
        return;
    MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly);
    txtFechaPedido->Limpiar();
    Foco(txtFechaPedido);
}

void frmTraslado::TxtFechaDespacho_LostFocus()
{
    if (TxtFechaDespacho->Vacia() || ValidarFecha(TxtFechaDespacho->Text()))
        return;
    TxtFechaDespacho->Limpiar();
    MsgBox(QStringLiteral("La fecha de Despacho es Invalida!"), vbOKOnly | vbInformation);
    Foco(TxtFechaDespacho);
}

void frmTraslado::txtFechaArribo_LostFocus()
{
    if (txtFechaArribo->Vacia() || ValidarFecha(txtFechaArribo->Text()))
        return;
    MsgBox(QStringLiteral("La fecha de Arribo es invalida!"), vbOKOnly | vbInformation);
    txtFechaArribo->Limpiar();
    Foco(txtFechaArribo);
}

void frmTraslado::txtFechaLibera_LostFocus()
{
    if (txtFechaLibera->Vacia() || ValidarFecha(txtFechaLibera->Text()))
        return;
    MsgBox(QStringLiteral("La fecha de liberacion es invalida"), vbOKOnly | vbInformation);
    Foco(txtFechaLibera);
    txtFechaLibera->Limpiar();
}

// ---------------------------------------------------------------------------
// Leaving an hour box. Each compares with the stage before it; a refusal
// gives the focus back to the hour it names, where the clerk mends it.

bool frmTraslado::txtHoraPedido_LostFocus()
{
    // The request is the first stage, so its hour is required but has no earlier hour to be
    // compared with. True means that the hour stands.
    CajaMascara *h = txtHoraPedido;
    if (h->Vacia()) {
        MsgBox(QStringLiteral("Debe ingresar la hora de Pedido del TRASLADO"), vbOKOnly | vbInformation, kTituloHora);
        Foco(h);
        return false;
    }
    if (ParteHora(h->Text()) > 23) {
        MsgBox(kRangoHora, vbOKOnly | vbInformation);
        Foco(h);
    }
    if (!HoraValida(h->Text())) {
        MsgBox(QStringLiteral("La hora de Pedido no es correcta"), vbOKOnly | vbInformation);
        h->Limpiar();
        Foco(h);
        return false;
    }
    return true;
}

bool frmTraslado::txtHoraDespacho_LostFocus()
{
    CajaMascara *h = txtHoraDespacho;
    // Dispatch is the one hour that may stay empty. The arrival check then finds no valid hour
    // before it and skips the comparison.
    if (h->Vacia())
        return true;
    if (ParteHora(h->Text()) > 23) {
        MsgBox(kRangoHora, vbOKOnly | vbInformation);
        Foco(h);
    }
    if (ParteMinuto(h->Text()) > 59) {
        MsgBox(kRangoMinutos, vbOKOnly | vbInformation);
        Foco(h);
    }
    if (HoraValida(h->Text())) {
        if (!NoPosterior(TxtFechaDespacho, h, txtFechaPedido, txtHoraPedido))
            return true;
        MsgBox(QStringLiteral("La hora de despacho no puede ser menor o igual a la hora de pedido!"),
               vbOKOnly | vbInformation);
    } else {
        MsgBox(QStringLiteral("La hora de Despacho no es correcta"), vbOKOnly);
    }
    h->Limpiar();
    Foco(h);
    return false;
}

bool frmTraslado::txtHoraArribo_LostFocus()
{
    CajaMascara *h = txtHoraArribo;
    if (h->Vacia()) {
        MsgBox(QStringLiteral("   Debe ingresar la hora de arribo del TRASLADO"), vbOKOnly | vbInformation,
               kTituloHora);
        Foco(h);
        return false;
    }
    if (ParteHora(h->Text()) > 23) {
        // The text stays as typed, for the user to mend.
        MsgBox(kRangoHora, vbOKOnly);
        Foco(h);
        // Returning here skips the clearing below: "24:10" stays in the box, while "10:75" goes on
        // to HoraValida, fails there and is cleared.
        return false;
    }
    if (HoraValida(h->Text())) {
        if (!NoPosterior(txtFechaArribo, h, TxtFechaDespacho, txtHoraDespacho))
            return true;
        MsgBox(QStringLiteral("La hora de arribo no puede ser menor a la de despacho"), vbOKOnly);
    } else {
        MsgBox(QStringLiteral("La hora no es correcta"), vbOKOnly);
    }
    h->Limpiar();
    Foco(h);
    return false;
}

bool frmTraslado::txtHoraLibera_LostFocus()
{
    CajaMascara *h = txtHoraLibera;
    if (h->Vacia()) {
        MsgBox(QStringLiteral("Debe ingresar la hora de Liberación del TRASLADO"), vbOKOnly | vbInformation,
               kTituloHora);
        Foco(h);
        return false;
    }
    if (!HoraValida(h->Text())) {
        MsgBox(QStringLiteral("La hora no es correcta"), vbOKOnly);
        h->Limpiar();
        Foco(h);
        return false;
    }
    // The release is compared with the arrival only, not with the request or the dispatch; the
    // very hour of arrival on the same date is refused too.
    if (!NoPosterior(txtFechaLibera, h, txtFechaArribo, txtHoraArribo))
        return true;
    MsgBox(QStringLiteral("La hora de liberación no puede ser menor a la de arribo"), vbOKOnly);
    h->Limpiar();
    Foco(h);
    return false;
}

} // namespace vrd
