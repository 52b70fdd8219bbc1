#pragma once
// The groups of the user shown in the user record: the active groups it
// belongs to and the other active groups, moved between two lists and stored
// as the user's memberships in one transaction.

#include "core/registroleido.h"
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
    // The user's membership rows, whatever group, left ones too: the save
    // rewrites every one of them, so it compares them all, under its lock,
    // with these rows as the window read them (or as its last save left
    // them), and writes no other.
    FilasDe FilasMiembros() const;

    QPointer<frmUsuarioTevanABM> m_registro;
    QList<RegistroLeido> m_miembrosLeidos;
};

} // namespace vrd
