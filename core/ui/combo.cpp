#include "core/ui/combo.h"

#include "core/ui/errorcontrol.h"
#include "core/ui/foco.h"

#include <QLineEdit>

namespace vrd {

namespace {
struct Silencio {
    explicit Silencio(int &n) : m_n(n) { ++m_n; }
    ~Silencio() { --m_n; }
    int &m_n;
};
} // namespace

Combo::Combo(QWidget *padre, Estilo estilo) : QComboBox(padre), m_estilo(estilo)
{
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &Combo::alElegirUsuario);
    prepararEdicion();
}

void Combo::setEstilo(Estilo estilo)
{
    if (estilo == m_estilo)
        return;
    m_estilo = estilo;
    prepararEdicion();
}

void Combo::prepararEdicion()
{
    Silencio s(m_silencio);
    const int indice = currentIndex();
    setEditable(m_estilo == Estilo::Editable);
    if (QLineEdit *linea = lineEdit()) {
        setCompleter(nullptr);
        // The widget takes a typed text that equals an item's as choosing that
        // item when the field is left or Enter is pressed; typing is typing.
        disconnect(linea, &QLineEdit::editingFinished, this, nullptr);
        connect(linea, &QLineEdit::textEdited, this, [this] {
            if (!m_silencio)
                emit Change();
        });
    }
    setCurrentIndex(indice);
}

void Combo::alElegirUsuario(int)
{
    if (!m_silencio)
        emit Click();
}

void Combo::AddItem(const QString &texto, int indice)
{
    if (indice < -1 || indice > count())
        ValorPropiedadInvalido();
    Silencio s(m_silencio);
    const int antes = currentIndex();
    const QString textoEditado = currentText();
    const int posicion = indice < 0 ? count() : indice;
    insertItem(posicion, texto, qint32(0));
    m_nuevo = posicion;
    // The widget picks the first item of an empty list by itself; the list does not.
    if (antes < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(textoEditado);
    }
}

void Combo::RemoveItem(int indice)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    Silencio s(m_silencio);
    const int antes = currentIndex();
    const QString textoEditado = currentText();
    removeItem(indice);
    if (antes == indice) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
    } else if (isEditable() && currentText() != textoEditado) {
        setEditText(textoEditado);
    }
    m_nuevo = -1;
}

void Combo::Clear()
{
    Silencio s(m_silencio);
    clear();
    if (isEditable())
        setEditText(QString());
    m_nuevo = -1;
}

QString Combo::List(int indice) const
{
    return indice >= 0 && indice < count() ? itemText(indice) : QString();
}

qint32 Combo::ItemData(int indice) const
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    return itemData(indice, Qt::UserRole).toInt();
}

void Combo::setItemData(int indice, qint32 dato)
{
    if (indice < 0 || indice >= count())
        IndicePropiedadInvalido();
    QComboBox::setItemData(indice, dato, Qt::UserRole);
}

int Combo::ListIndex() const
{
    const int i = currentIndex();
    if (i < 0)
        return -1;
    if (isEditable() && currentText() != itemText(i))
        return -1;
    return i;
}

void Combo::setListIndex(int indice)
{
    if (indice < -1 || indice >= count())
        ValorPropiedadInvalido();
    const int antes = ListIndex();
    {
        Silencio s(m_silencio);
        setCurrentIndex(indice);
        if (indice < 0 && isEditable())
            setEditText(QString());
    }
    if (indice >= 0 || antes >= 0)
        emit Click();
}

void Combo::setText(const QString &texto)
{
    if (isEditable()) {
        {
            Silencio s(m_silencio);
            const int i = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0 && i != currentIndex())
                setCurrentIndex(i);
            setEditText(texto);
        }
        emit Change();
        return;
    }
    const int i = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        setListIndex(i);
}

void Combo::focusInEvent(QFocusEvent *evento)
{
    QComboBox::focusInEvent(evento);
    AvisarFoco(this, evento);
}

void Combo::focusOutEvent(QFocusEvent *evento)
{
    QComboBox::focusOutEvent(evento);
    AvisarFoco(this, evento);
}

} // namespace vrd
