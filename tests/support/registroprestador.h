#pragma once
// A provider's record opened as the search or the menu hands it over: the
// mode, the provider's key and kind row set before it loads, the tab buttons
// enabled in Editar as the search leaves them for a provider of the clerk's
// grant. Tests that edit a provider's children start here.
//
//   frmPrestadorABM *f = prueba::RegistroPrestador({.clave = 52, .prestadorId = 1});
//
// Header only: its users link the providers' library.

#include "core/ui/ventanaspornombre.h"
#include "providers/frmprestadorabm.h"

#include <QCoreApplication>
#include <QPushButton>

namespace vrd::prueba {

struct EntregaPrestador {
    QString modo = QStringLiteral("Editar"); // empty: Nuevo, as the menu opens it
    qint32 clave = 52;
    qint32 prestadorId = 1; // the professional's or the network's row of the provider's kind
    bool cargaCombo = true;
    QString cuit;           // handed over in Editar only
    bool fijarTipo = false; // the search locks the provider and kind combos and the new-provider command
};

inline frmPrestadorABM *RegistroPrestador(const EntregaPrestador &e = {})
{
    auto *f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
    if (!f)
        return nullptr;
    const bool editar = e.modo == QLatin1String("Editar");
    f->strAccionPrestador = e.modo;
    f->intCodPrestadorABM = e.clave;
    f->PrestadorId = e.prestadorId;
    f->CargaComboP = e.cargaCombo;
    if (editar && !e.cuit.isNull())
        f->IntCuit = e.cuit;
    if (!f->Cargar())
        return nullptr;
    if (e.fijarTipo) {
        f->cboPrestador->setEnabled(false);
        f->cboTipoPrestador->setEnabled(false);
        f->cmdNuevoRP->setEnabled(false);
    }
    if (editar)
        for (QPushButton *b : f->BotonesPestanas())
            b->setEnabled(true);
    if (!f->Show())
        return nullptr;
    QCoreApplication::processEvents();
    return f;
}

} // namespace vrd::prueba
