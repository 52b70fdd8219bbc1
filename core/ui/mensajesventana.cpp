/*
 * Shows messages and waiting notices with Qt widgets. Mostrar turns a message's style flags into
 * an icon, captions and answers, runs the box, and maps the pressed button back to its answer by
 * position. AvisarEspera drives the busy cursor and the status line, with m_esperando carrying the
 * state from one call to the next. InstalarServiciosVentana registers the one object that does
 * both.
 */
#include "core/ui/mensajesventana.h"

#include "core/ui/ventanamdi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>

namespace vrd {

QStringList TitulosBotones(int estilo)
{
    // Mostrar pairs these captions with RespuestasBotones by index, so each answer needs a case
    // here: one that fell to default would shift the captions after it.
    QStringList t;
    for (int r : RespuestasBotones(estilo)) {
        switch (r) {
        case vbOK: t << QStringLiteral("Aceptar"); break;
        case vbCancel: t << QStringLiteral("Cancelar"); break;
        case vbAbort: t << QStringLiteral("Anular"); break;
        case vbRetry: t << QStringLiteral("Reintentar"); break;
        case vbIgnore: t << QStringLiteral("Omitir"); break;
        case vbYes: t << QStringLiteral("Sí"); break;
        case vbNo: t << QStringLiteral("No"); break;
        default: break;
        }
    }
    return t;
}

namespace {
QMessageBox::Icon IconoDe(int estilo)
{
    switch (estilo & kMascaraIcono) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The texts carry classic line breaks (CR LF, and CR CR LF for a blank line).
QString TextoEnPantalla(QString texto)
{
    // CR LF goes first, or each pair would become two breaks. "a\r\r\nb" turns into "a\r\nb" here
    // and into "a\n\nb" with the next line.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
// Closes the box with no button pressed (Esc, or the close box).
class CierreSinEleccion : public QObject {
public:
    explicit CierreSinEleccion(QMessageBox *caja) : m_caja(caja) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const bool esc = evento->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Cancel);
        if (objeto != m_caja || !(esc || evento->type() == QEvent::Close))
            return false;
        evento->accept();
        // reject() records no clicked button, so Mostrar finds none in its list and returns the
        // answer for a close.
        m_caja->reject();
        return true;
    }

private:
    QMessageBox *m_caja;
};
} // namespace

int ServicioMensajesVentana::Mostrar(const Mensaje &mensaje)
{
    // A dialog already open comes first as parent, so that the box stands over it and not behind
    // it.
    QWidget *padre = QApplication::activeModalWidget();
    if (!padre)
        padre = QApplication::activeWindow();
    if (!padre)
        padre = VentanaPrincipal();
    QMessageBox caja(IconoDe(mensaje.estilo), mensaje.titulo, TextoEnPantalla(mensaje.texto), QMessageBox::NoButton,
                     padre);
    // Left to itself Qt guesses the format, and a text that looks like markup would be rendered as
    // such.
    caja.setTextFormat(Qt::PlainText);
    caja.setWindowModality(Qt::ApplicationModal);

    const QList<int> respuestas = RespuestasBotones(mensaje.estilo);
    const QStringList titulos = TitulosBotones(mensaje.estilo);
    QList<QAbstractButton *> botones;
    for (qsizetype i = 0; i < respuestas.size(); ++i) {
        // The role only guides where the platform places the button; the answer is found by the
        // button's index in botones.
        const bool rechazo = respuestas[i] == vbCancel || respuestas[i] == vbNo || respuestas[i] == vbAbort;
        botones << caja.addButton(titulos[i], rechazo ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    // The masked bits hold the button's index shifted by eight: 0x100 gives 1, the second button.
    // An index past the last falls back to the first.
    const int defecto = (mensaje.estilo & kMascaraDefecto) >> 8;
    caja.setDefaultButton(qobject_cast<QPushButton *>(botones.value(defecto, botones.first())));
    const int alCerrar = mensaje.respuestaAlCerrar();
    const qsizetype iCerrar = respuestas.indexOf(alCerrar);
    // Where no button carries the closing answer, the first one serves as the escape button and
    // its answer is returned.
    caja.setEscapeButton(botones.value(iCerrar >= 0 ? iCerrar : 0));
    // A question whose buttons all answer something: Esc and the close box
    // press none of them.
    CierreSinEleccion sinEleccion(&caja);
    if (mensaje.estilo & vbEscSinEleccion)
        caja.installEventFilter(&sinEleccion);

    {
        // Closed, the box leaves the clerk where he was, in front.
        VueltaTrasLaCaja vuelta;
        caja.exec();
    }
    const qsizetype elegido = botones.indexOf(caja.clickedButton());
    return elegido >= 0 ? respuestas[elegido] : alCerrar;
}

void ServicioMensajesVentana::AvisarEspera(const QString &texto)
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return; // a worker's wait: no window is its
    const bool esperando = !texto.isEmpty();
    // Qt stacks override cursors, so only a change of state touches them: two texts and then an
    // empty one make one set and one restore.
    if (esperando != m_esperando) {
        if (esperando)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_esperando = esperando;
    }
    auto *principal = qobject_cast<QMainWindow *>(VentanaPrincipal());
    if (!principal)
        return;
    QStatusBar *barra = principal->statusBar();
    if (esperando)
        barra->showMessage(texto);
    else
        barra->clearMessage();
    // repaint() draws at once; a plain update would wait for the event loop, which does not run
    // during the wait.
    barra->repaint();
}

void InstalarServiciosVentana()
{
    // Static, so the registered pointer stays valid after this function returns.
    static ServicioMensajesVentana servicio;
    InstalarServicioMensajes(&servicio);
}

} // namespace vrd
