#include "core/ui/cajamascara.h"

#include "core/ui/disposicion.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"

#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

namespace vrd {

namespace {
bool EsCaracterDeEntrada(QChar m)
{
    return m == QLatin1Char('9') || m == QLatin1Char('#') || m == QLatin1Char('?') || m == QLatin1Char('A') ||
           m == QLatin1Char('a') || m == QLatin1Char('&') || m == QLatin1Char('C');
}

// The classic mask in the widget's own mask language, with the prompt as blank.
QString MascaraQt(const QString &mascara, QChar prompt)
{
    static const QString especiales = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    QString q;
    for (QChar m : mascara) {
        switch (m.unicode()) {
        case '9': q += QLatin1Char('9'); break;
        case '#': q += QLatin1Char('#'); break;
        case '?': q += QLatin1Char('a'); break;
        case 'A':
        case 'a': q += QLatin1Char('n'); break;
        case '&':
        case 'C': q += QLatin1Char('x'); break;
        default:
            if (especiales.contains(m))
                q += QLatin1Char('\\');
            q += m;
            break;
        }
    }
    return q + QLatin1Char(';') + prompt;
}
// The mask takes any character of the digit category, and the dates and hours
// are read with 0 to 9 only: digits of other scripts (another keyboard, a
// pasted text) become the plain ones, so a date that shows whole is read whole.
class CifrasLatinas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        // A box without a mask holds free text, left as typed.
        if (auto *caja = qobject_cast<const QLineEdit *>(parent()); caja && caja->inputMask().isEmpty())
            return Acceptable;
        for (QChar &c : texto)
            if (c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
                c = QChar(u'0' + c.digitValue());
        return Acceptable;
    }
};
} // namespace

CajaMascara::CajaMascara(QWidget *padre) : CajaMascara(QString(), QLatin1Char('_'), padre)
{
}

CajaMascara::CajaMascara(const QString &mascara, QChar prompt, QWidget *padre)
    : QLineEdit(padre), m_mascara(mascara), m_prompt(prompt)
{
    aplicarMascara();
    setValidator(new CifrasLatinas(this));
    connect(this, &QLineEdit::textChanged, this, &CajaMascara::Change);
}

CajaMascara *CajaMascara::Fecha(QWidget *padre)
{
    return new CajaMascara(kMascaraFecha, QLatin1Char('_'), padre);
}

CajaMascara *CajaMascara::Hora(QWidget *padre, QChar prompt)
{
    return new CajaMascara(kMascaraHora, prompt, padre);
}

void CajaMascara::setMascara(const QString &mascara)
{
    m_mascara = mascara;
    aplicarMascara();
}

void CajaMascara::setPromptChar(QChar prompt)
{
    m_prompt = prompt;
    aplicarMascara();
}

void CajaMascara::aplicarMascara()
{
    if (m_mascara.isEmpty()) {
        setInputMask(QString());
        setMaxLength(32767);
    } else {
        setInputMask(MascaraQt(m_mascara, m_prompt));
    }
}

bool CajaMascara::esPosicionEntrada(qsizetype i) const
{
    return i < m_mascara.size() && EsCaracterDeEntrada(m_mascara.at(i));
}

bool CajaMascara::encaja(QChar c, qsizetype i) const
{
    switch (m_mascara.at(i).unicode()) {
    case '9': return c.isDigit();
    case '#': return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char(' ');
    case '?': return c.isLetter();
    case 'A':
    case 'a': return c.isLetterOrNumber();
    default: return true;
    }
}

QString CajaMascara::Text() const
{
    return m_mascara.isEmpty() ? QLineEdit::text() : displayText();
}

QString CajaMascara::TextoVacio() const
{
    QString t;
    for (qsizetype i = 0; i < m_mascara.size(); ++i)
        t += esPosicionEntrada(i) ? m_prompt : m_mascara.at(i);
    return t;
}

QString CajaMascara::Separadores() const
{
    QString t;
    for (qsizetype i = 0; i < m_mascara.size(); ++i)
        if (!esPosicionEntrada(i) && !t.contains(m_mascara.at(i)))
            t += m_mascara.at(i);
    return t;
}

void CajaMascara::AnchoSegunMascara(int anchoTwips)
{
    // Digits by the widest of them; a letter by a wide one.
    QString muestra;
    for (qsizetype i = 0; i < m_mascara.size(); ++i) {
        const QChar m = m_mascara.at(i);
        if (!esPosicionEntrada(i))
            muestra += m;
        else if (m == QLatin1Char('9') || m == QLatin1Char('#'))
            muestra += QLatin1Char('0');
        else
            muestra += QLatin1Char('M');
    }
    AnchoSegunMuestra(this, muestra + QLatin1Char('0'), Px(240), anchoTwips);
}

void CajaMascara::Limpiar()
{
    QLineEdit::setText(QString());
    // Typing goes on from the first position, not past the mask's end.
    setCursorPosition(0);
}

bool CajaMascara::setText(const QString &texto)
{
    if (m_mascara.isEmpty()) {
        QLineEdit::setText(texto);
        return true;
    }
    if (texto.isEmpty() || texto == TextoVacio()) {
        Limpiar();
        return true;
    }
    bool cabe = texto.size() == m_mascara.size();
    for (qsizetype i = 0; cabe && i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (esPosicionEntrada(i))
            cabe = c == m_prompt || encaja(c, i);
        else
            cabe = c == m_mascara.at(i);
    }
    if (!cabe) {
        Limpiar();
        return false;
    }
    // The widget would fill the positions in order, skipping the untyped ones
    // and so moving "_5" to "5_": each typed character goes to its own place.
    const QString antes = Text();
    {
        const QSignalBlocker silencio(this);
        QLineEdit::setText(QString());
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (!esPosicionEntrada(i) || texto.at(i) == m_prompt)
                continue;
            setCursorPosition(int(i));
            insert(QString(texto.at(i)));
        }
        setCursorPosition(int(texto.size()));
    }
    if (Text() != antes)
        emit textChanged(QLineEdit::text());
    return true;
}

void CajaMascara::focusInEvent(QFocusEvent *evento)
{
    QLineEdit::focusInEvent(evento);
    if (EsCambioDeCampo(evento)) {
        selectAll();
        // A click places the cursor after the focus arrives; select again once it has.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }
    AvisarFoco(this, evento);
}

void CajaMascara::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    AvisarFoco(this, evento);
}

} // namespace vrd
