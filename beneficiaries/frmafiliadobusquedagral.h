#pragma once
// The general beneficiary search: a service window's block looks up a stored
// beneficiary and takes it over. The opener opens it with its own window name
// (AbrirBusquedaGeneral) and disables itself; Seleccionar copies the chosen row into the opener and
// closes, and every close enables the opener again. A second window opening
// the search takes it over: the first is enabled again at once.
//
// The same search as the provider's list, except that the name matches from
// its start and the document number as a whole number. Esc closes it as
// Cerrar does, and Enter or a double-click on a row selects it; whichever
// way it closes, the opener comes back in front with the focus on the
// control that opened the search (or the next field, when the hand-over
// locked it).

#include "beneficiaries/busquedaafiliados.h"

#include <QPointer>

namespace vrd {

class frmAfiliadoBusquedaGral : public BusquedaAfiliados {
    Q_OBJECT
public:
    frmAfiliadoBusquedaGral();

    QPushButton *cmdSeleccionar;

    void cmdSeleccionar_Click();

    // The window name of the opener that asked last: the window a selection
    // goes to. AbrirBusquedaGeneral sets it before the window loads or shows.
    QString strFormularioOrigen;

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;
    bool TamanoValido(qint64 tamano) const override;

private:
    friend bool AbrirBusquedaGeneral(const QString &origen);
    void TxtParcer_LostFocus();
    // The opener this window answers to (disabled while it waits).
    QString m_origen;
    // The opener's control that opened it (its search button): the focus
    // goes back there, or to the next field, when the search closes.
    QPointer<QWidget> m_focoOrigen;
};

// Opens the search (the window registered as "frmAfiliadoBusquedaGral") for
// the window registered as origen; false when it did not open.
bool AbrirBusquedaGeneral(const QString &origen);

} // namespace vrd
