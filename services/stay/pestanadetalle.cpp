/*
 * Builds a detail tab in one call: the page with its grid and button column, and the detail
 * handler that serves them. The page has no parent yet, so the caller must add it to a tab widget,
 * which then owns it along with the grid and buttons.
 */
#include "services/stay/pestanadetalle.h"

#include "core/ui/grilla.h"
#include "services/shared/armadocontroles.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vrd {

PestanaDetalle ArmarPestanaDetalle(QWidget *ventana, const DefPestanaDetalle &def, const ConfigGrillaDetalle &config,
                                   std::function<QString()> cadenaConexion, std::function<qint64()> claveRegistro)
{
    PestanaDetalle d;
    d.pagina = new QWidget;
    d.grilla = new Grilla(d.pagina);
    d.grilla->setObjectName(QString::fromUtf8(def.grilla));
    d.botones[0] = BotonArmado(QStringLiteral("&Nuevo"), QString::fromUtf8(def.nuevo), d.pagina);
    d.botones[1] = BotonArmado(QStringLiteral("&Editar"), QString::fromUtf8(def.editar), d.pagina);
    d.botones[2] = BotonArmado(QStringLiteral("E&liminar"), QString::fromUtf8(def.eliminar), d.pagina);
    // Without a name for Copy the fourth pointer stays null, and the layout loop skips it.
    if (def.copiar)
        d.botones[3] = BotonArmado(QStringLiteral("&Copiar"), QString::fromUtf8(def.copiar), d.pagina);
    auto *columna = new QVBoxLayout;
    for (QPushButton *b : d.botones)
        if (b)
            columna->addWidget(b);
    columna->addStretch(1);
    auto *fila = new QHBoxLayout(d.pagina);
    fila->addWidget(d.grilla, 1);
    fila->addLayout(columna);
    d.detalle = new GrillaDetalle(ventana, d.grilla, d.botones[0], d.botones[1], d.botones[2], config);
    // Must come after the detail is constructed, since it cuts only links that already exist; the
    // window's own link to Delete, made later, is untouched.
    QObject::disconnect(d.botones[2], &QPushButton::clicked, d.detalle, nullptr);
    d.detalle->cadenaConexion = std::move(cadenaConexion);
    d.detalle->claveRegistro = std::move(claveRegistro);
    // Pulls the far end of a selection back to the current row. The test also ends the chain if
    // setRowSel raises SelChange again.
    QObject::connect(d.grilla, &Grilla::SelChange, ventana, [g = d.grilla] {
        if (g->RowSel() != g->Row())
            g->setRowSel(g->Row());
    });
    return d;
}

} // namespace vrd
