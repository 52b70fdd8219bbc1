#pragma once
// The provider search over the copy tables of the central system (the
// GOLVAR_ tables, filled outside this program and only read here): providers
// of one kind by number, SAP number, CUIT, name and the active flag, one of
// them shown in the provider record in the mode "ConsultarGolvar". The search
// stays open beside the record. No menu opens it; it is registered by name.

#include "core/ui/criteriosbuscados.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaTexto;
class Combo;
class Grilla;

class frmPrestadoresInfo : public VentanaMdi {
    Q_OBJECT
public:
    frmPrestadoresInfo();

    QString strConexion;
    QString NombreObjeto;

    QGroupBox *frPrincipal;
    Combo *cboTipoPrestador;
    CajaTexto *txtNroPrestador;
    CajaTexto *txtSap;
    CajaTexto *txtNomPrestador;
    CajaTexto *txtCUIT;
    QCheckBox *chkActivo;
    QPushButton *CmdBuscar;
    QGroupBox *Frame1;
    Grilla *flgPrestador;
    QPushButton *cmdConsultar;
    QPushButton *cmdCerrar;
    QToolButton *BorrarFormulario;

    bool ConstruirGrillaPrestador();
    void LimpiarFormulario();
    void cmdConsultar_Click();

    QStringList Claves() const;

protected:
    void AlCargar() override;
    void AlActivar() override;

private:
    ListaPaginada m_lista; // the rows a page at a time; per row the copy provider's key
    CriteriosBuscados m_criterios; // what the rows listed were searched by
};

} // namespace vrd
