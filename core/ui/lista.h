#pragma once
// List box with item data and, when asked, simple multiple selection (a click
// chooses or drops one entry). ListIndex is the current entry (-1 none); adding
// entries never chooses one. Click runs on each choice by the user and when the
// program sets ListIndex or Selected. The list is never narrower than its
// widest entry: a window lays it out (or grows it) to read every entry whole.

#include <QListWidget>

namespace vrd {

class Lista : public QListWidget {
    Q_OBJECT
public:
    explicit Lista(QWidget *padre = nullptr, bool seleccionMultiple = false);

    void setSeleccionMultiple(bool multiple);
    bool SeleccionMultiple() const;

    void AddItem(const QString &texto, int indice = -1);
    void RemoveItem(int indice);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int indice) const; // "" out of range
    int NewIndex() const { return m_nuevo; }

    qint32 ItemData(int indice) const; // ErrorVrd 381 out of range
    void setItemData(int indice, qint32 dato);
    QList<qint32> ItemDatas() const; // every entry's, in the list's order

    int ListIndex() const { return currentRow(); }
    void setListIndex(int indice); // ErrorVrd 380 out of range

    bool Selected(int indice) const;
    void setSelected(int indice, bool elegido);
    int SelCount() const;

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Click();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) override;

private:
    int m_nuevo = -1;
    int m_silencio = 0;
};

} // namespace vrd
