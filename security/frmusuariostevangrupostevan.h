#pragma once
// The groups of the user shown in the user record: the active groups it
// belongs to and the other active groups, moved between two lists and stored
// as the user's memberships in one transaction.

#include "core/ui/ventanamdi.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

namespace vrd {

class Lista;
class frmUsuarioTevanABM;

class frmUsuariosTevanGruposTevan : public VentanaMdi {
    Q_OBJECT
public:
    frmUsuariosTevanGruposTevan();

    QString strConexion;
    qint32 intCodUsuario = 0;
    QString strNombreUsuario;
    QString NombreObjeto;

    QLabel *lblUsuario;
    Lista *lstMiembros;
    Lista *lstNoMiembros;
    QPushButton *cmdAgregar;
    QPushButton *cmdQuitar;
    QPushButton *cmdAceptar;
    QPushButton *cmdBuscar;
    QPushButton *cmdCerrar;

    void TraerGruposMiembros();
    void TraerGruposTevan();
    void cmdAceptar_Click();

protected:
    void AlCargar() override;

private:
    void Traer(Lista *lista, const QString &tabla, const QString &condicion);
    void HabilitarListasGrupos(bool blHabilitar);

    QPointer<frmUsuarioTevanABM> m_registro;
};

} // namespace vrd
