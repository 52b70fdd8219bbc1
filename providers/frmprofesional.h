#pragma once
// The professionals list: every professional, active or not, narrowed by
// four filters (name and national licence contain the text, provincial
// licence and document number begin with it). From it the record window
// (frmProfesionalABM, which opens it) is set to edit or deactivate the chosen
// row, or back to a new professional; Re&habilitar revives an inactive
// professional with every inactive provider link of it.
//
// Buttons by the rights of function 13002: 1 new, 2 delete and re-activate,
// 3 edit.

#include "core/ui/criteriosbuscados.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QGroupBox;
class QPushButton;

namespace vrd {

class CajaTexto;
class Grilla;

class frmProfesional : public VentanaMdi {
    Q_OBJECT
public:
    frmProfesional();

    QString strConexion;
    QString strAcciones;

    QGroupBox *Frame1;
    CajaTexto *TxtNombre;
    CajaTexto *TxtMatriculaNac;
    CajaTexto *TxtMatriculaPro;
    CajaTexto *TxtNroDoc;
    Grilla *FlgProfesional;
    QPushButton *cmdNuevo;
    QPushButton *cmdEditar;
    QPushButton *cmdEliminar;
    QPushButton *CmdRehabilitarProfesionales;
    QPushButton *CmdCerrar;

    bool ConstruirGrillaProfesional();
    // The key of grid row fila (1 up), 0 when there is none.
    qint32 ClaveFila(int fila) const;
    // The professional's row, when the list shows it, chosen with the focus on
    // the list (after its editor saved it).
    void ElegirClave(qint32 clave);
    const ListaPaginada &Lista() const { return m_lista; }

    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();
    void CmdRehabilitarProfesionales_Click();

protected:
    void AlCargar() override;
    bool AlPedirCierre(bool porCodigo) override;
    void AlDescargar() override;

private:
    // Copies the chosen row into the record window.
    void Copiar(int fila);
    // The professionals in name order, read a page at a time as the grid
    // scrolls; per row fetched: the code, the speciality item.
    ListaPaginada m_lista;
    CriteriosBuscados m_criterios; // what the rows listed were searched by
    const ClavesFilas &m_claves = m_lista.Claves();
    bool m_dejarRegistro = false; // closing without handing the record back
    bool m_reabrir = false;       // closed by the user: a record gone is opened again
    friend class frmProfesionalABM;
};

} // namespace vrd
