#pragma once
// The list of provider networks, active and inactive. It opens the network
// record (frmRedABM) to create, edit or deactivate one, handing it the mode
// and the key through its own members strAccion and intCodRed, and
// re-activates a deactivated network in place.
//
// The buttons follow the rights of function 13001 (tags: 1 new, 2 delete and
// re-activate, 3 edit); a build or the record's closing never enables a
// button the rights refuse.

#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "security/funciones.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QPushButton;

namespace vrd {

class Grilla;

class frmRedes : public VentanaMdi {
    Q_OBJECT
public:
    frmRedes();

    qint16 intCodFuncion = funcion::Redes;
    QString strAcciones;
    QString strAccion;
    QString strConexion;
    qint32 intCodRed = 0;
    QString NombreObjeto;

    Grilla *flgPrestador;
    QPushButton *cmdNuevo;
    QPushButton *cmdEditar;
    QPushButton *cmdEliminar;
    QPushButton *CmdRehabilitar;
    QPushButton *cmdCerrar;

    // Rebuilds the list; false when the selection failed (the window then closes).
    bool ConstruirGrillaPrestador();
    // The key of grid row fila (1 up), 0 when there is none.
    qint32 ClaveFila(int fila) const;
    // Back to idle after the network record closed: the rights applied
    // again, Editar and Eliminar only while the list holds networks.
    void VolverDeRegistro();

    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();
    void CmdRehabilitar_Click();
    void cmdCerrar_Click();

protected:
    void AlCargar() override;
    void AlActivar() override;
    bool AlPedirCierre(bool porCodigo) override;

private:
    void Cargar_();
    void AbrirRegistro();
    // The tagged buttons by the rights, then Editar and Eliminar off for an empty list.
    void AjustarBotones();
    // The networks, a page at a time as the grid scrolls; per row fetched:
    // the code, the abbreviation and the description as read.
    ListaPaginada m_lista;
    const ClavesFilas &m_claves = m_lista.Claves();
    bool m_focoANuevo = false; // back from the record: "&Nuevo" takes the focus
};

} // namespace vrd
