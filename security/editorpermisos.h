#pragma once
// The grant editors: the modules and, for the module on the current row, the
// functions with their eight actions, that one subject holds in its own name.
// One editor serves three openers:
//   frmUsuarioTevanPermisos         a user, from the user list (permissions mode)
//   frmUsuarioTevanPermisosPropios  the user of the record window
//   frmGrupoTevanPermisos           a group, from the group list (permissions mode)
// Aceptar stores the grants of the current module and its functions in one
// transaction; the grid shows the actions as Nuevo, Editar, Eliminar, ... and
// the tables hold them as nuevo, eliminar, editar, ... (see kCeldasAccion).

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QPointer>
#include <QString>
#include <QVector>

class QLabel;
class QPushButton;

namespace vrd {

class GrillaCheck;
class PasarelaComun;

// What tells a user's grants from a group's.
struct SujetoPermisos {
    QString nombreVentana;
    QString caption;
    QString rotulo;         // "Nombre de Usuario:" / "Nombre de Grupo:"
    QString tablaSujeto;    // USUARIOSVORDANES / GRUPOSUSER
    QString campoSujeto;    // ni_codusuario / ni_codgrupouser
    QString tablaModulos;   // REL_USUARIOS_MODULOS / REL_GRUPOSUSER_MODULOS
    QString permisoModulo;  // ni_permisomodulouser / ni_permisomodulogrupo
    QString tablaFunciones; // REL_USUARIOS_FUNCIONES / REL_GRUPOSUSER_FUNCIONES
    QString permisoFuncion; // ni_permisofuncionuser / ni_permisofunciongrupo
    QString mensajeDefault; // refusal for the default subject
    bool grupo = false;     // the group tables' gateway
};

class EditorPermisos : public VentanaMdi {
    Q_OBJECT
public:
    explicit EditorPermisos(const SujetoPermisos &sujeto);

    QString strAccion;
    QString strConexion;
    qint32 intCodModulo = 0;
    qint32 intCodSujeto = 0;
    QString strNombreSujeto;
    int intActivo = 0;
    QString NombreObjeto;

    QLabel *Label3;
    QLabel *lblSujeto;
    QLabel *Label2;
    GrillaCheck *ubgModulos;
    QLabel *Label1;
    GrillaCheck *ubgFunciones;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;

    void ArmaUBGrillaModulos();
    void ArmaUBGrillaFunciones();
    bool ConstruirGrillaModulos();
    bool ConstruirGrillaFunciones();
    bool LlenarGrillaModulos();
    bool LlenarGrillaFunciones();

    void cmdAceptar_Click();

    qint32 CodigoModuloDeFila(int fila) const;
    qint32 CodigoFuncionDeFila(int fila) const;

protected:
    void AlCargar() override;
    // Copies mode, key, name and active flag from the opener.
    virtual void CopiarDelLlamador() = 0;
    // Whether the grants are read in the current mode.
    virtual bool LeeConcesiones() const { return strAccion == QStringLiteral("Editar"); }
    // Whether Aceptar may store in the current state; may tell the user why not.
    virtual bool PuedeGuardar() { return strAccion == QStringLiteral("Editar"); }
    virtual void PosicionFinal() {}

private:
    std::unique_ptr<PasarelaComun> Pasarela() const;
    bool Leer(const std::function<bool(PasarelaComun &)> &paso);
    void SwitchFunciones(int fila);
    void HabilitarGrillas(bool flag);
    void AlCambiarFila(int anterior);
    void AlCambiarFuncion(int columna);
    // The subject's grant rows of one module (every module when modulo is 0),
    // and of the functions the function grid lists: what a save compares,
    // under its lock, with what the grids were filled from.
    FilasDe FilasModulos(qint32 modulo = 0) const;
    FilasDe FilasFunciones() const;
    QList<RegistroLeido> ModuloLeido(qint32 modulo) const;
    // After a save of a module's grants stored (its own, or one left unknown
    // and learnt stored later): the rows as it left them are what the grids
    // showed.
    void TomarGuardados(qint32 codigoModulo, const QList<RegistroLeido> &moduloGuardado,
                        const QList<RegistroLeido> &funcionesGuardadas);
    bool GrabarFunciones(PasarelaComun &g, bool modulo) const;

    SujetoPermisos m_sujeto;
    QVector<qint32> intCodModulos;
    QVector<qint32> intCodFunciones;
    // The grant rows as the grids showed them: the module rows read at load
    // (or as the last save left them), the function rows of the listed
    // functions read with the function grid.
    QList<RegistroLeido> m_modulosLeidos;
    QList<RegistroLeido> m_funcionesLeidas;
};

// A user's subject, under the window name and caption of its editor.
SujetoPermisos SujetoUsuario(const QString &ventana, const QString &caption);

} // namespace vrd
