#pragma once
// The provider's beneficiary list: finds the active beneficiaries by benefit
// number (from the start), kinship and document type (exact), document number
// and name (anywhere) or only those a provider created, pages through them,
// opens the record window for a new one or for one a provider created, and
// hands a listed one over to a service window from the main window's pop-up
// menu. Opened by name, "FrmPrestadorAfiliadoBusqueda", from the menu and the
// start panel. It writes nothing.

#include "beneficiaries/busquedaafiliados.h"
#include "core/ui/menupopup.h"

#include <QPointer>

namespace vrd {

class FrmPrestadorAfiliadoABM;

class FrmPrestadorAfiliadoBusqueda : public BusquedaAfiliados, public ProcedimientosListaBeneficiarios {
    Q_OBJECT
public:
    FrmPrestadorAfiliadoBusqueda();

    // The mode handed to the record window ("Nuevo" from Nuevo).
    QString strAccion;

    QPushButton *cmdNuevo;
    QPushButton *cmdEditar;
    QPushButton *cmdEliminar;

    void Nuevo() override;
    void Editrar() override;
    void CompletarPrestaAmbulatorio() override;
    void CompletarPrestaInternacion() override;
    void CompletarPsiAmbulatorio() override;
    void CompletarPsiInternacion() override;
    void CompletarTraslados() override;

protected:
    void AlCargar() override;
    void AlDescargar() override;
    bool TamanoValido(qint64 tamano) const override;
    void AlLlenarGrilla(bool conFilas) override;
    void AlConocerTotal() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Completar(const QString &ventana, bool marcarCompletado);
    void TxtParcer_Change();
    bool m_tamanoPorJuzgar = false; // typed while the total was unknown
    // Ties the record window to this list and loads it; a failed load closes it again.
    bool CargarRegistro(FrmPrestadorAfiliadoABM &f);
    void AlCerrarRegistro();
    void AlAceptarRegistro(bool buscarDeNuevo);
    // The control that opened the record (Nuevo, Editar, the grid): the
    // focus goes back there when the record closes, though the list
    // disabled it meanwhile.
    QPointer<QWidget> m_abridor;
};

} // namespace vrd
