#include "core/ui/barraprogreso.h"

#include "core/errores.h"

namespace vrd {

namespace {
[[noreturn]] void ValorInvalido()
{
    throw ErrorVrd{380, QStringLiteral("Valor de propiedad no válido")};
}
} // namespace

BarraProgreso::BarraProgreso(QWidget *padre) : QProgressBar(padre)
{
    setRange(0, 100);
    QProgressBar::setValue(0);
    setTextVisible(false);
}

void BarraProgreso::setMin(int minimo)
{
    if (minimo > maximum())
        ValorInvalido();
    const int v = value();
    setMinimum(minimo);
    QProgressBar::setValue(qMax(v, minimo));
}

void BarraProgreso::setMax(int maximo)
{
    if (maximo < minimum())
        ValorInvalido();
    const int v = value();
    setMaximum(maximo);
    QProgressBar::setValue(qMin(qMax(v, minimum()), maximo));
}

void BarraProgreso::setValue(int valor)
{
    if (valor < minimum() || valor > maximum())
        ValorInvalido();
    QProgressBar::setValue(valor);
}

} // namespace vrd
