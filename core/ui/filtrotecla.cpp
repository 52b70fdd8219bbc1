/*
 * Refuses characters outside a field's class, whether typed one by one or arriving as a whole
 * text. The key code check and the text check both look characters up in CaracteresDeClase.
 * FiltrarTecla on a field installs a FiltroTecla, and its eventFilter passes the text an event
 * carries through permitido to TextoPermitido. Answering true there swallows the event; answering
 * false lets the field handle it.
 */
#include "core/ui/filtrotecla.h"

#include "core/ui/cajamascara.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vrd {

QString CaracteresDeClase(int clase)
{
    // Only lower-case letters are listed, so a caller must lower the character before looking it
    // up.
    const QString letras = QStringLiteral("abcdefghijklmn\u00f1opqrstuvwxyz ");
    switch (clase) {
    case 0: return QStringLiteral("0123456789");
    case 1: return letras;
    case 2: return letras + QStringLiteral("0123456789.");
    case 3: return QStringLiteral("0123456789-");
    case 4: return QStringLiteral("0123456789.,");
    case 5: return QStringLiteral("0123456789:");
    case 6: return QStringLiteral("0123456789-+()");
    default: return QString();
    }
}

namespace {
constexpr int kRetroceso = 8;

// The windows-1252 code of a character; -1 when the code page has none.
int CodigoAnsi(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    QStringEncoder codificador("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray b = codificador(QString(c));
    if (codificador.hasError() || b.size() != 1)
        return -1;
    return static_cast<unsigned char>(b[0]);
}

QChar CaracterAnsi(int codigo)
{
    const char byte = static_cast<char>(codigo & 0xFF);
    QStringDecoder decodificador("windows-1252", QStringConverter::Flag::Stateless);
    const QString s = decodificador(QByteArrayView(&byte, 1));
    return s.isEmpty() ? QChar() : s.at(0);
}

bool CaracterPermitido(int clase, QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
    // Needed because lowering can bring a foreign character into the class: the Kelvin sign U+212A
    // becomes a plain "k", but windows-1252 has no code for it, so it is refused here.
    if (CodigoAnsi(c) < 0)
        return false;
    return CaracteresDeClase(clase).contains(c.toLower());
}
} // namespace

void FiltrarTecla(int clase, int &codigo)
{
    if (codigo == kRetroceso)
        return;
    if (codigo < 0x20 || codigo > 0xFF) {
        codigo = 0;
        return;
    }
    const QChar c = CaracterAnsi(codigo);
    // Only the lookup is lowered, the code itself is not changed: 65 ("A") stays 65 in class 1 and
    // becomes 0 in class 0.
    if (c.isNull() || !CaracteresDeClase(clase).contains(c.toLower()))
        codigo = 0;
}

bool TextoPermitido(int clase, const QString &texto, const QString &ademas)
{
    // An empty text passes. Characters of ademas are compared as they are, before the class and
    // code page checks.
    for (QChar c : texto) {
        if (!ademas.isEmpty() && ademas.contains(c))
            continue;
        if (!CaracterPermitido(clase, c))
            return false;
    }
    return true;
}

FiltroTecla::FiltroTecla(int clase, QObject *padre) : QObject(padre), m_clase(clase)
{
}

bool FiltroTecla::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Judged by the clipboard's text and not by the key's own, which for a shortcut is not
        // what would be inserted.
        if (k->matches(QKeySequence::Paste))
            return !permitido(QGuiApplication::clipboard()->text());
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Undo) ||
            k->matches(QKeySequence::Redo) || k->matches(QKeySequence::SelectAll))
            return false;
        // Must come before the text check: Backspace, Tab, Enter and Esc carry control characters
        // as their text, which permitido would refuse.
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Insert: return false;
        default: break;
        }
        const QString texto = k->text();
        if (texto.isEmpty())
            return false;         // modifiers and function keys type nothing
        return !permitido(texto); // control characters never pass
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(evento);
        // While a character is still being composed the commit string is empty, so the composition
        // goes on and only the finished text is checked.
        return !permitido(im->commitString());
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The drag enter and drag move events derive from QDropEvent, so one cast serves the
        // three.
        auto *d = static_cast<QDropEvent *>(evento);
        if (d->mimeData() && d->mimeData()->hasText() && permitido(d->mimeData()->text()))
            return false;
        d->ignore();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(evento);
        // On platforms with a selection clipboard the middle button pastes it when released, so
        // that text is checked here.
        if (m->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection())
            return !permitido(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return false;
    }
    case QEvent::ContextMenu: {
        auto *linea = qobject_cast<QLineEdit *>(objeto);
        if (!linea)
            return false;
        auto *c = static_cast<QContextMenuEvent *>(evento);
        // The menu runs its own event loop, during which the field and its menu may be destroyed;
        // the QPointer is then null and the delete does nothing.
        QPointer<QMenu> menu = linea->createStandardContextMenu();
        const QList<QAction *> acciones = menu->actions();
        // The standard menu names its Paste entry only by the shortcut shown in its text.
        const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction *a : acciones) {
            const QString texto = a->text();
            const qsizetype tab = texto.indexOf(QLatin1Char('\t'));
            // The shortcut follows the tab: "Paste\tCtrl+V" gives "Ctrl+V". The clipboard is
            // checked once, before the menu shows.
            if (a->objectName() == QLatin1String("edit-paste") || (tab >= 0 && texto.mid(tab + 1) == atajo))
                a->setEnabled(a->isEnabled() && permitido(QGuiApplication::clipboard()->text()));
        }
        menu->exec(c->globalPos());
        delete menu;
        return true;
    }
    default: return false;
    }
}

FiltroTecla *FiltrarTecla(QWidget *campo, int clase)
{
    if (!campo)
        return nullptr;
    // The filter is a direct child of its field, which is how an earlier one is found. Left in
    // place, it would go on refusing by its old class beside the new one.
    const QList<FiltroTecla *> previos = campo->findChildren<FiltroTecla *>(QString(), Qt::FindDirectChildrenOnly);
    for (FiltroTecla *f : previos) {
        campo->removeEventFilter(f);
        if (auto *combo = qobject_cast<QComboBox *>(campo); combo && combo->lineEdit())
            combo->lineEdit()->removeEventFilter(f);
        delete f;
    }
    auto *filtro = new FiltroTecla(clase, campo);
    campo->installEventFilter(filtro);
    // The typing in an editable combo goes to its inner line edit, so the filter watches both. The
    // combo must already be editable when this is called.
    if (auto *combo = qobject_cast<QComboBox *>(campo); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filtro);
    if (auto *caja = qobject_cast<CajaMascara *>(campo))
        filtro->setAdemasAlPegar(caja->Separadores());
    return filtro;
}

} // namespace vrd
