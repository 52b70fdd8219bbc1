#pragma once
// The provider record: one provider of any of the three kinds (an individual
// professional, an institution, a network) with its subtype row and, for the
// first two kinds, its own CUIT row; its tabs list the provider's
// professionals, agreements, modules and points of care.
//
// Its mode and key are its members strAccionPrestador and intCodPrestadorABM,
// which the opener sets before loading; an empty mode opens it for a new
// provider. The searches open a stored one:
//
//   auto &f = Formulario<frmPrestadorABM>();
//   f.intCodPrestadorABM = clave; f.strAccionPrestador = "Editar";
//   f.PrestadorId = profesionalORed; f.CargaComboP = true; f.IntCuit = cuit;
//   if (!f.Cargar()) return;
//   f.cboPrestador->setEnabled(false); ...; f.Show();
//
// The window reads no rights: its buttons follow the mode alone.
//
// The class is split over several files: the record's Accept
// (aceptarprestador.cpp; the save itself is the data module
// datosprestador.h), the load, activation and display
// (cargaprestador.cpp), the tabs (pestanasprestador.cpp) and the controls
// and small procedures (frmprestadorabm.cpp).

#include "core/guardado.h"
#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vrd {

class BloqueDomicilio;
class CajaTexto;
class Combo;
class Conexion;
class Grilla;
class Recordset;
struct ResultadoPrestador;

class frmPrestadorABM : public VentanaMdi {
    Q_OBJECT
public:
    // Inside a save of a provider's tab row (a point of care, a module, a
    // professional): the rows are the provider's, whose deletion switches it
    // off (FilasDelRegistro, core/filasguardadas.h).
    static void FilasDelPrestador(qint32 prestador);
    frmPrestadorABM();

    // The provider window open now, or none: what the tab editors refresh.
    static frmPrestadorABM *Abierto();
    // A tab read again after its editor saved, its row chosen again.
    static void ReleerPestana(bool (frmPrestadorABM::*releer)());
    // A tab editor is done with its row (saved, or found it or the provider
    // gone meanwhile): the tab lists what is stored now (releer), and the
    // editor closes (cerrar) unless the refresh closed it.
    static void ReleerPestanaYCerrar(const VentanaMdi &editor, bool (frmPrestadorABM::*releer)(),
                                     const std::function<void()> &cerrar);

    // Public members (the searches, the tab editors and the professional and
    // network windows read and write them).
    // The mode ("Nuevo", "Editar", "Eliminar", "Consultar", "ConsultarGolvar")
    // and the stored provider's key; 0 until a new provider is saved.
    QString strAccionPrestador;
    qint32 intCodPrestadorABM = 0;
    qint32 PrestadorId = 0;
    bool CargaComboP = false;
    QString IntCuit;
    QString intCodCuit;
    qint32 intCodRedProf = 0;
    QString strAccionBocas;
    qint32 intCodBocasPrestador = 0;
    QString strAccionModulos;
    qint32 intCodModulosPrestador = 0;
    qint32 intCodigo = 0;
    qint32 intActivo = 0;
    QString strAccionProf;
    qint32 intCodProfPrestador = 0;
    QString strConexion;
    QString NombreObjeto;

    // Upper area.
    QGroupBox *frPrincipal;
    QLabel *lblPais;
    Combo *cboTipoPrestador;
    QLabel *Label11;
    Combo *cboPrestador;
    QPushButton *cmdNuevoRP;
    QLabel *lblNombre;
    CajaTexto *txtNroPrestador;
    CajaTexto *TxtIdInstala;
    CajaTexto *txtSap;
    QCheckBox *chkMedico;
    QLabel *lblEmail;
    CajaTexto *txtEmail;
    QCheckBox *chkActivo;
    QGroupBox *frImpuestos;
    Combo *cboTipoIva;
    QLabel *lblCuit;
    CajaTexto *txtCUIT;
    QPushButton *cmdAceptar;
    QPushButton *cmdBuscar;
    QPushButton *cmdNuevo;
    QPushButton *cmdCerrar;
    QToolButton *BorrarFormulario;

    // Tabs.
    QTabWidget *TabPrestador;
    QGroupBox *frInstitucion;
    QLabel *lblDenSocial;
    CajaTexto *txtDenSocial;
    BloqueDomicilio *domicilio;
    CajaTexto *txtCalle;
    CajaTexto *txtPuerta;
    CajaTexto *txtPiso;
    CajaTexto *txtDepto;
    CajaTexto *TxtCuGeo;
    QToolButton *CmdBusca1;
    CajaTexto *txtTelefono;
    QGroupBox *Frame1;
    CajaTexto *txtIndApeyNom, *txtIndCuil, *txtIndMatriculaNac, *txtIndMatriculaPro, *txtIndCalle, *txtIndPuerta,
        *txtIndPiso, *txtIndDepto, *txtIndEspecialidad, *txtIndCugeo, *txtIndTipoDni, *TxtIndNroDoc, *txtIndTelef;
    QGroupBox *Frame2;
    CajaTexto *txtRedDescripcion, *txtRedCuit, *txtRedCalle, *txtRedPuerta, *txtRedPiso, *txtRedDepto, *txtRedCugeo,
        *txtRedTelef;
    QGroupBox *frProfesional;
    Grilla *flgProfesional;
    QPushButton *cmdNuevoProfesional, *cmdEditarProfesional, *cmdEliminarProfesional, *CmdRehabilitarProfesional;
    QGroupBox *frConvenios;
    Grilla *flgConvenio;
    QPushButton *cmdNuevoConvenio, *cmdEditarConvenio, *cmdEliminarConvenio, *CmdRehabilitarConvenios;
    QGroupBox *frModulos;
    Grilla *flgModulos;
    QPushButton *cmdNuevoModulos, *cmdEditarModulos, *cmdEliminarModulos, *CmdRehabilitarModulo;
    QGroupBox *frBocas;
    Grilla *flgBocas;
    QPushButton *cmdNuevoBocas, *cmdEditarBocas, *cmdEliminarBocas, *CmdRehabilitarBocas;

    enum PestanaDatos { kTabInstitucion = 0, kTabIndividual = 1, kTabRed = 2 };

    // Procedures.
    void LimpiarFormulario();
    void HabilitarDatos(bool habilitar);
    void HabilitarBotones(bool habilitar);
    void ArmarGrillas();
    bool CargaComboPrestador();
    bool CargarCombos();
    QString ValidarDatosPrestador();
    bool ConstruirGrillaProfesional();
    bool ConstruirGrillaModulo();
    bool ConstruirGrillaBocas();
    // The activation step (also run by the choice of a professional or network).
    void Activacion();

    // Handlers.
    void cmdAceptar_Click();
    void cmdNuevo_Click();
    void cmdCerrar_Click();
    void cmdBuscar_Click();
    void cmdNuevoRP_Click();
    void cboTipoPrestador_Click();
    void cboPrestador_Click();
    void BorrarFormulario_Click();
    void txtCUIT_LostFocus();
    void txtEmail_LostFocus();
    void cmdNuevoBocas_Click();
    void cmdEditarBocas_Click();
    void cmdEliminarBocas_Click();
    void CmdRehabilitarBocas_Click();
    void cmdNuevoModulos_Click();
    void cmdEditarModulos_Click();
    void cmdEliminarModulos_Click();
    void CmdRehabilitarModulo_Click();
    void cmdNuevoProfesional_Click();
    void cmdEditarProfesional_Click();
    void cmdEliminarProfesional_Click();
    void CmdRehabilitarProfesional_Click();
    void Convenio_Click();

    // The sixteen buttons of the list tabs.
    QList<QPushButton *> BotonesPestanas() const;
    // Kind of the provider as last set by the save or the load ("0" none).
    QString TipoPrestador() const { return strTipoPrestador; }
    // Postcode behind TxtCuGeo.
    QString Npostal() const;
    QStringList CodigosBocas() const { return vecBocas; }
    QStringList CodigosModulos() const { return vecModulos; }

protected:
    void AlCargar() override;
    void AlActivar() override;
    void AlDescargar() override;

private:
    void ArmarControles();
    // One builder per group box, then the layout and the connections.
    void ArmarDatosPrestador();
    void ArmarFacturacion();
    void ArmarBotones();
    void ArmarPestanas();
    void ArmarInstitucion();
    void ArmarDisposicion();
    void ConectarControles();
    void AplicarModo();
    void LeerPrestador();
    void MostrarPrestador(Recordset &rs);
    void LlenarPanelIndividual(Recordset &rs);
    void LlenarPanelRed(Recordset &rs);
    void MostrarPestanaDatos(int indice);
    void PasoFinal();
    bool GuardarPrestador(bool nuevo, const QString &cuit, const QString &npostal);
    bool GuardarBaja();
    // After an edit stored (its own, or one left unknown and learnt stored
    // later): what it left is what the window holds as stored.
    void TrasGuardarEdicion(const ResultadoPrestador &r, const QString &cuit);
    // One save of the window: a connection of its own, the save runner around
    // the body, all inside the window's step. True when it committed.
    // registro: the record it names to the save runner (RegistroGuardado,
    // RegistroBorrado).
    bool GuardarEnPaso(const QString &registro, const std::function<bool(Conexion &)> &cuerpo,
                       const EntregasGuardado &entregas = EntregasGuardado());
    // The record of one of the window's saves (que: the provider, a tab's
    // row) as the window shows it.
    QString RegistroGuardado(const QString &que) const;
    // The record of a deletion by key (tabla: where it deletes, the
    // provider's or a tab's; clave: a tab row's key, none for the provider);
    // its question asks after it (core/destinopendiente.h).
    QString RegistroBorrado(const QString &tabla, const QVariant &clave = QVariant()) const;
    // Grid builders' common body. After an editor's save the row it was
    // opened on is chosen again, found by its code.
    bool m_restituirFila = false;
    bool ConstruirGrilla(Grilla *grilla, const QString &titulos, const QString &anchos, const QString &tabla,
                         const QString &campos, const QString &condicion, const QString &orden, QStringList *claves);
    // Tab buttons' shared steps.
    bool ControlFila(Grilla *grilla, QPushButton *boton);
    bool ControlPrestadorGuardado();
    void AbrirEditor(const QString &nombre, Grilla *grilla, const QList<QPushButton *> &deshabilitar);
    void EliminarFila(Grilla *grilla, const QString &tabla, const QString &campoClave, qint32 clave, const QString &que,
                      QPushButton *nuevo, QPushButton *editar, QPushButton *eliminar);
    // A row to bring back on Rehabilitar: its table and the column of the
    // grid row's code, with this provider's code too when conPrestador.
    struct FilaRehabilitada {
        QString tabla, campoClave;
        bool conPrestador;
    };
    void RehabilitarFila(Grilla *grilla, int columnaActivo, const QString &mensajeActivo,
                         const QList<FilaRehabilitada> &filas);

    QString strTipoPrestador = QStringLiteral("0");
    QString strCodIva;
    QStringList vecBocas;
    QStringList vecModulos;
    // What the load read of the stored provider: its professional or network,
    // its CUIT number and its institution's postcode.
    qint32 m_redProfGuardado = 0;
    QString m_cuitCargado;
    QString m_npostalGuardado;
    // The stored provider's shown columns as the load read them, or as the
    // last save left them: an edit writes nothing when another workstation
    // changed one of them meanwhile.
    RegistroLeido m_leidoPrestador;
    RegistroLeido m_leidoSubtipo;
};

} // namespace vrd
