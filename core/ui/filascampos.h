#pragma once
// Fields on lines that wrap. Each field (a caption with its box and the
// buttons beside it) stays whole, as wide as what it shows; a field that does
// not fit what is left of its line starts the next one. At the design's font
// the fields stand on the lines they were drawn on; at a large desktop font a
// line narrower than its fields takes more lines rather than a wider window.

#include <QLayout>
#include <QList>

#include <initializer_list>

namespace vrd {

class FilasDeCampos : public QLayout {
public:
    explicit FilasDeCampos(QWidget *padre = nullptr);
    ~FilasDeCampos() override;

    // A field of these pieces, side by side in this order (controls, or
    // layouts of controls); answers the field's own layout. A field that
    // llena, last on its line, takes what the line leaves (a long free text).
    QHBoxLayout *Campo(std::initializer_list<QObject *> piezas, bool llena = false);
    // A field whose pieces go on lines of their own when it is wider than a
    // whole line (a long list): the caption over its box, a button under the
    // box if the box's line has no room for it. On a line wide enough it is
    // a field like the others.
    QHBoxLayout *CampoQueSeParte(std::initializer_list<QObject *> piezas);
    // The next field starts a line of its own, as the design draws it.
    void Salto();

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int indice) const override;
    QLayoutItem *takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int ancho) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &r) override;

private:
    QHBoxLayout *AgregarCampo(QHBoxLayout *campo, std::initializer_list<QObject *> piezas, bool llena);
    // Places the fields on lines within the width (only measures without
    // aplicar); answers the height they take.
    int Colocar(const QRect &r, bool aplicar) const;
    int Separacion() const;

    struct Pieza {
        QLayoutItem *item;
        bool salto; // starts a line of its own
        bool llena; // takes the rest of its line
    };
    QList<Pieza> m_piezas;
    bool m_saltoPendiente = false;
};

} // namespace vrd
