/*
 * Keeps its panels in one list, whose order gives each its position, and watches the whole
 * application's events through a filter. A lock key's press flips the bar's own flag, and
 * mostrarEstados then enables or greys the labels of that kind. A left release on a label becomes
 * a PanelClick. The filter answers false on every path, so the events go on to their widgets.
 */
#include "core/ui/barraestado.h"

#include "core/ui/medidas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace vrd {

BarraEstado::BarraEstado(QWidget *padre) : QStatusBar(padre)
{
    setSizeGripEnabled(false);
    // The lock keys are seen wherever they are pressed in the program, and the
    // panels' clicks pass here too.
    if (qApp)
        qApp->installEventFilter(this);
}

int BarraEstado::AgregarPanel(const QString &clave, const QString &texto, const QString &ayuda, int anchoTwips,
                              TipoPanel tipo)
{
    auto *etiqueta = new QLabel(texto, this);
    etiqueta->setToolTip(ayuda);
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etiqueta->setMinimumWidth(Px(anchoTwips));
    if (tipo != TipoPanel::Texto)
        etiqueta->setAlignment(Qt::AlignCenter);
    // Asked before the append: only a text panel added first gets stretch 1 and takes the spare
    // width.
    addPermanentWidget(etiqueta, tipo == TipoPanel::Texto && m_paneles.isEmpty() ? 1 : 0);
    m_paneles.append({clave, tipo, etiqueta});
    // A new lock panel shows its flag at once: before any key, Insertar is active and the other
    // two dimmed.
    mostrarEstados();
    return int(m_paneles.size());
}

QLabel *BarraEstado::Panel(int posicion) const
{
    // With three panels, position 3 reads index 2, while 0 and 4 give nullptr.
    return posicion >= 1 && posicion <= m_paneles.size() ? m_paneles[posicion - 1].etiqueta : nullptr;
}

QLabel *BarraEstado::Panel(const QString &clave) const
{
    // Of two panels with the same key the first added answers; the later one is reached by
    // position.
    for (const Datos &d : m_paneles)
        if (d.clave == clave)
            return d.etiqueta;
    return nullptr;
}

QString BarraEstado::ClavePanel(int posicion) const
{
    return posicion >= 1 && posicion <= m_paneles.size() ? m_paneles[posicion - 1].clave : QString();
}

QString BarraEstado::TextoPanel(int posicion) const
{
    QLabel *p = Panel(posicion);
    return p ? p->text() : QString();
}

void BarraEstado::setTextoPanel(int posicion, const QString &texto)
{
    if (QLabel *p = Panel(posicion))
        p->setText(texto);
}

QString BarraEstado::TextoPanel(const QString &clave) const
{
    QLabel *p = Panel(clave);
    return p ? p->text() : QString();
}

void BarraEstado::setTextoPanel(const QString &clave, const QString &texto)
{
    if (QLabel *p = Panel(clave))
        p->setText(texto);
}

bool BarraEstado::EstadoTecla(TipoPanel tipo) const
{
    switch (tipo) {
    case TipoPanel::Insertar: return m_insertar;
    case TipoPanel::Mayusculas: return m_mayusculas;
    case TipoPanel::Numeros: return m_numeros;
    default: return false;
    }
}

void BarraEstado::mostrarEstados()
{
    for (const Datos &d : m_paneles)
        if (d.tipo != TipoPanel::Texto)
            d.etiqueta->setEnabled(EstadoTecla(d.tipo));
}

bool BarraEstado::eventFilter(QObject *objeto, QEvent *evento)
{
    // Auto-repeat is left out, or a key held down would keep flipping its flag.
    if (evento->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(evento)->isAutoRepeat()) {
        // A key that no widget takes travels up to the window, passing here each time.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Same address and same timestamp mean a press already counted; counted twice, one Insert
        // would leave its flag unchanged. The address alone is not enough, since a later event can
        // reuse it.
        if (tecla == m_ultimaTecla && tecla->timestamp() == m_marcaUltimaTecla)
            return false;
        m_ultimaTecla = tecla;
        m_marcaUltimaTecla = tecla->timestamp();
        switch (tecla->key()) {
        case Qt::Key_Insert:
            m_insertar = !m_insertar;
            mostrarEstados();
            break;
        case Qt::Key_CapsLock:
            m_mayusculas = !m_mayusculas;
            mostrarEstados();
            break;
        case Qt::Key_NumLock:
            m_numeros = !m_numeros;
            mostrarEstados();
            break;
        default: break;
        }
        return false;
    }
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // Releases anywhere in the program come here; only a panel's own label matches, and index
        // 0 is reported as position 1.
        for (qsizetype i = 0; i < m_paneles.size(); ++i)
            if (m_paneles[i].etiqueta == objeto)
                emit PanelClick(int(i + 1), m_paneles[i].clave);
    }
    return false;
}

} // namespace vrd
