#include "services/shared/armadocontroles.h"

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

QLabel *EtiquetaArmada(const QString &texto, QWidget *padre, bool resaltada)
{
    auto *l = new QLabel(texto, padre);
    if (resaltada)
        FijarColorTexto(l, vbResaltado);
    return l;
}

QPushButton *BotonArmado(const QString &texto, const QString &nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

QToolButton *ImagenArmada(const QString &nombre, QWidget *padre)
{
    auto *i = new QToolButton(padre);
    i->setObjectName(nombre);
    i->setAutoRaise(true);
    i->setFocusPolicy(Qt::NoFocus);
    i->setText(QStringLiteral("…"));
    return i;
}

CajaTexto *CajaArmada(const QString &nombre, int largo, QWidget *padre, int clase)
{
    auto *c = new CajaTexto(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    if (clase >= 0)
        FiltrarTecla(c, clase);
    return c;
}

Combo *ComboArmado(const QString &nombre, QWidget *padre, const QStringList &items)
{
    auto *c = new Combo(padre);
    c->setObjectName(nombre);
    for (const QString &i : items)
        c->AddItem(i);
    return c;
}

void AnchoMuestra(CajaMascara *caja, const QString &muestra)
{
    caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(muestra) + Px(240));
}

QToolButton *BotonBlanquear(const QString &nombre, QWidget *padre)
{
    auto *b = ImagenArmada(nombre, padre);
    b->setText(QStringLiteral("✚"));
    return b;
}

QVBoxLayout *ColumnaBotones(std::initializer_list<QPushButton *> botones)
{
    auto *columna = new QVBoxLayout;
    for (QPushButton *b : botones) {
        b->setMinimumSize(Px(1245), Px(345));
        columna->addWidget(b);
    }
    return columna;
}

void CapaVentanaServicio(QWidget *ventana, std::initializer_list<QWidget *> bloques, QWidget *pestanas,
                         QLayout *columna)
{
    auto *izquierda = new QVBoxLayout;
    for (QWidget *b : bloques)
        izquierda->addWidget(b);
    izquierda->addWidget(pestanas, 1);
    auto *capa = new QHBoxLayout(ventana);
    capa->addLayout(izquierda, 1);
    capa->addLayout(columna);
}

} // namespace vrd
