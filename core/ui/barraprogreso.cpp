/*
 * Checks each bound or value before applying it, and keeps the value within the bounds when one
 * moves.
 */
#include "core/ui/barraprogreso.h"

#include "core/ui/errorcontrol.h"

namespace vrd {

BarraProgreso::BarraProgreso(QWidget *padre) : QProgressBar(padre)
{
    setRange(0, 100);
    QProgressBar::setValue(0);
    setTextVisible(false);
}

void BarraProgreso::setMin(int minimo)
{
    if (minimo > maximum())
        ValorPropiedadInvalido();
    // Read first, because the base class resets a value the new range leaves out: at 0, setMin(10)
    // ends at 10.
    const int v = value();
    setMinimum(minimo);
    QProgressBar::setValue(qMax(v, minimo));
}

void BarraProgreso::setMax(int maximo)
{
    if (maximo < minimum())
        ValorPropiedadInvalido();
    const int v = value();
    setMaximum(maximo);
    QProgressBar::setValue(qMin(qMax(v, minimum()), maximo));
}

void BarraProgreso::setValue(int valor)
{
    if (valor < minimum() || valor > maximum())
        ValorPropiedadInvalido();
    QProgressBar::setValue(valor);
}

} // namespace vrd
