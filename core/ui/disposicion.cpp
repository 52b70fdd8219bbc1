#include "core/ui/disposicion.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace vrd {

QLabel *RotuloEnRejilla(QGridLayout *rejilla, const QString &texto, QWidget *control, int fila, int columna)
{
    auto *rotulo = new QLabel(texto, control->parentWidget());
    rotulo->setBuddy(control);
    rejilla->addWidget(rotulo, fila, columna);
    return rotulo;
}

QFont LetraProporcional(const QWidget *control, qreal puntos)
{
    constexpr qreal kPuntosDiseno = 8;
    QFont letra = control ? control->font() : QApplication::font();
    if (letra.pointSizeF() > 0)
        letra.setPointSizeF(letra.pointSizeF() * puntos / kPuntosDiseno);
    return letra;
}

} // namespace vrd
