// Two workstations on one record, for the windows that write back from their
// screen a set of rows or a whole row: the three grant editors, the groups of
// a user, the account policy, the medication editor and the medicine record.
// Each workstation runs the window's own save in a window of its own (each
// save on a connection of its own), against the real server. One table: a
// screen older than the stored record is refused with the shared box and
// writes nothing, and saves once reopened; a window alone saves twice in a
// row; a record deleted meanwhile is refused as deleted. Then the two windows
// of a user's memberships, each saving while the other workstation's change
// lands between its comparison and its writes.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/bajacuenta.h"
#include "security/editorpermisos.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmgrupotevanpermisos.h"
#include "security/frmpoliticacuenta.h"
#include "security/frmusuariostevangrupostevan.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevanpermisos.h"
#include "security/frmusuariotevanpermisospropios.h"
#include "security/funciones.h"
#include "security/seguridad.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/ventanasmedicacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/padremedicacion.h"
#include "tests/support/seguridadinstalada.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace vrd;

namespace {

// ana (10) uses her own grants and belongs to Usuarios and Ventas; Ventas (3)
// and ana hold functions 18001 and 18002 of module Seguridad with every
// action; Compras (5) has no members. The policy never lets a password expire
// and never locks. Stay 100 holds one dose of IBUPROFENO; DIPIRONA is an
// active medicine.
const char *const kBase = R"(
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_apellidonombre, vch_password, ni_permisospropios,
  ni_activo) VALUES (10, 'ana', 'Ana Alvarez', 'clave1', 1, 1);
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo) VALUES
  (3, 'Ventas', 0, 'Equipo de ventas', 0, 1), (5, 'Compras', 0, 'Equipo de compras', 0, 1);
INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES (10, 2, 1), (10, 3, 1);
INSERT INTO REL_USUARIOS_MODULOS VALUES (18, 10, 1, 1, NULL);
INSERT INTO REL_USUARIOS_FUNCIONES VALUES (10, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL),
  (10, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);
INSERT INTO REL_GRUPOSUSER_MODULOS VALUES (18, 3, 1, 1, NULL);
INSERT INTO REL_GRUPOSUSER_FUNCIONES VALUES (3, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL),
  (3, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);
DELETE FROM POLITICAS_CUENTAS;
INSERT INTO POLITICAS_CUENTAS VALUES (1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0);
DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_UNIDAD_POTENCIA_MED; DELETE FROM NMT_TIPO_UNIDAD_MED;
DELETE FROM NMT_MED_MONODROGA; DELETE FROM NMT_MEDICAMENTOSXMONODROGA; DELETE FROM MEDICAMENTOS;
DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM INTERNACION;
INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (2, 'IBUPROFENO');
INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (10, 'COMPRIMIDO');
INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES (20, 'mg');
INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (30, 'UNIDAD');
INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION) VALUES
  (2, 10, '400', 900, 'I400');
INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES
  (2, '500', 'DIPIRONA', '1 AMP', 1);
INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,
  f_fecha_ingreso, d_hora_ingreso) VALUES (100, 5, 1, '600000000001', '00', '2024-03-01', '08:00');
INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION,
  D_HORA_MEDICACION, N_ACTIVO, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med) VALUES
  (1, 2, 0, 1, '2024-03-02', '10:30', 1, '400', 20, 10, 30);
INSERT INTO MEDICACIONXINTERNACION VALUES (1, 100, 1);
)";

const QString kPermisos = QStringLiteral("Los permisos han sido asignados/desasignados con éxito.");

// One kind of window on the shared record, as both workstations use it.
struct Ventana {
    virtual ~Ventana() = default;
    // The window of workstation A, opened as the program opens it; reopened
    // as well after A closed it.
    virtual VentanaMdi *AbrirA() = 0;
    // Workstation B's window on the same record, opened while A's is open.
    virtual VentanaMdi *AbrirB() = 0;
    // A's change and B's change, each made as a clerk makes it.
    virtual void CambioA(VentanaMdi *v) = 0;
    virtual void CambioB(VentanaMdi *v) = 0;
    virtual void Aceptar(VentanaMdi *v) = 0;
    // What a successful save shows.
    virtual QStringList Exito() const { return {}; }
    // The other workstation deletes the record.
    virtual void Eliminar() = 0;
    // What is stored of the record.
    virtual QString Guardado() = 0;
    // What is stored once B's change and then A's are both saved.
    virtual QString Final() const = 0;

    QString cadena;
    std::function<QString(const QString &)> valor;
    std::function<bool(const QString &)> ejecutar;
};

// A kind of window T, saved by its Aceptar button.
template <class T>
struct VentanaDe : Ventana {
    static T *De(VentanaMdi *v) { return static_cast<T *>(v); }
    void Aceptar(VentanaMdi *v) override { De(v)->cmdAceptar->click(); }
};

// The grant editors: B withdraws function 18001, A unticks one action
// ("Editar") of 18002.
struct Permisos : VentanaDe<EditorPermisos> {
    explicit Permisos(bool grupo) : grupo(grupo) {}
    bool grupo;

    static int FilaFuncion(EditorPermisos *e, qint32 codigo)
    {
        for (int r = 1; r <= e->ubgFunciones->RowCount(); ++r)
            if (e->CodigoFuncionDeFila(r) == codigo)
                return r;
        return -1;
    }
    // The module Seguridad made current, as a click on its row does.
    static EditorPermisos *EnSeguridad(EditorPermisos *e)
    {
        if (!e)
            return nullptr;
        for (int r = 1; r <= e->ubgModulos->RowCount(); ++r)
            if (e->ubgModulos->CellText(r, 1) == QLatin1String("Seguridad"))
                e->ubgModulos->setCurrentIndex(e->ubgModulos->model()->index(r - 1, 0));
        return e->intCodModulo == 18 ? e : nullptr;
    }
    void CambioA(VentanaMdi *v) override
    {
        auto *e = De(v);
        e->ubgFunciones->AlternarCasilla(FilaFuncion(e, 18002), 4);
    }
    void CambioB(VentanaMdi *v) override
    {
        auto *e = De(v);
        e->ubgFunciones->AlternarCasilla(FilaFuncion(e, 18001), 2);
    }
    QStringList Exito() const override { return {kPermisos}; }
    QString Guardado() override
    {
        const QString s = grupo ? QStringLiteral("ni_codgrupouser = 3") : QStringLiteral("ni_codusuario = 10");
        const QString m = grupo ? QStringLiteral("REL_GRUPOSUSER_MODULOS") : QStringLiteral("REL_USUARIOS_MODULOS");
        const QString f = grupo ? QStringLiteral("REL_GRUPOSUSER_FUNCIONES") : QStringLiteral("REL_USUARIOS_FUNCIONES");
        const QString pm = grupo ? QStringLiteral("ni_permisomodulogrupo") : QStringLiteral("ni_permisomodulouser");
        const QString pf = grupo ? QStringLiteral("ni_permisofunciongrupo") : QStringLiteral("ni_permisofuncionuser");
        return valor(QStringLiteral("SELECT CONCAT(%1, ',', ni_activo) FROM %2 WHERE %3 AND ni_codmodulo = 18")
                         .arg(pm, m, s)) +
               QLatin1Char('|') +
               valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ni_codfuncion, ':', %1, ',', ni_accionnuevo,"
                                    " ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir,"
                                    " ni_accionexportar, ni_accionimportar, ni_accionejecutar, ',', ni_activo)"
                                    " ORDER BY ni_codfuncion SEPARATOR ' ') FROM %2 WHERE %3")
                         .arg(pf, f, s));
    }
    QString Final() const override { return QStringLiteral("1,1|18001:0,00000000,1 18002:1,11011111,1"); }
    void Eliminar() override
    {
        // As the record window of the account deletes it.
        if (grupo)
            QVERIFY(DarDeBajaCuenta<GrupoTevan>(
                cadena, funcion::CuentasGrupos, QStringLiteral("ni_codgrupouser = ?"), 3,
                {"REL_GRUPOSUSER_FUNCIONES", "REL_GRUPOSUSER_MODULOS", "REL_USUARIOS_GRUPOSUSER", "GRUPOSUSER"},
                QStringLiteral("frmGrupoTevanABM"), nullptr));
        else
            QVERIFY(DarDeBajaCuenta<UsuarioTevan>(
                cadena, funcion::CuentasUsuarios, QStringLiteral("ni_codusuario = ?"), 10,
                {"REL_USUARIOS_FUNCIONES", "REL_USUARIOS_MODULOS", "REL_USUARIOS_GRUPOSUSER", "USUARIOSVORDANES"},
                QStringLiteral("frmUsuarioTevanABM"), nullptr));
    }
};

// A list of accounts in the given mode, with the named row chosen.
template <class L>
L &ListaEn(const QString &destino, const QString &nombre)
{
    auto &l = Formulario<L>();
    l.Cargar();
    l.Show();
    l.strFormularioDestino = destino;
    l.BuscarAcciones();
    for (int r = 1; r < l.grilla->Rows(); ++r)
        if (l.grilla->TextMatrix(r, 0) == nombre)
            l.grilla->setRow(r);
    return l;
}

// A group's or a user's grants, opened from the list in permissions mode.
struct PermisosDeLista : Permisos {
    using Permisos::Permisos;
    VentanaMdi *AbrirA() override
    {
        if (grupo) {
            ListaEn<frmGrupoTevan>(QStringLiteral("frmGrupoTevanPermisos"), QStringLiteral("Ventas")).cmdEditar_Click();
            return EnSeguridad(FormularioExistente<frmGrupoTevanPermisos>());
        }
        ListaEn<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanPermisos"), QStringLiteral("ana")).cmdEditar_Click();
        return EnSeguridad(FormularioExistente<frmUsuarioTevanPermisos>());
    }
    VentanaMdi *AbrirB() override
    {
        if (grupo)
            return EnSeguridad(prueba::OtraVentana<frmGrupoTevanPermisos>());
        return EnSeguridad(prueba::OtraVentana<frmUsuarioTevanPermisos>());
    }
};

// ana's user record, opened from the user list (and left open).
frmUsuarioTevanABM *RegistroDeAna()
{
    if (auto *abm = FormularioExistente<frmUsuarioTevanABM>(); abm && !abm->Cerrada())
        return abm;
    ListaEn<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanABM"), QStringLiteral("ana")).cmdEditar_Click();
    return FormularioExistente<frmUsuarioTevanABM>();
}

// ana's own grants, opened from her record.
struct PermisosPropios : Permisos {
    PermisosPropios() : Permisos(false) {}
    VentanaMdi *AbrirA() override
    {
        RegistroDeAna()->cmdPermisos_Click();
        return EnSeguridad(FormularioExistente<frmUsuarioTevanPermisosPropios>());
    }
    VentanaMdi *AbrirB() override { return EnSeguridad(prueba::OtraVentana<frmUsuarioTevanPermisosPropios>()); }
};

// ana's groups: B takes her out of Ventas, A adds her to Compras.
struct GruposDeUsuario : VentanaDe<frmUsuariosTevanGruposTevan> {
    VentanaMdi *AbrirA() override
    {
        RegistroDeAna()->cmdGrupos_Click();
        return FormularioExistente<frmUsuariosTevanGruposTevan>();
    }
    VentanaMdi *AbrirB() override { return prueba::OtraVentana<frmUsuariosTevanGruposTevan>(); }
    static void Mover(Lista *origen, QPushButton *boton, const QString &grupo)
    {
        for (int i = 0; i < origen->ListCount(); ++i)
            origen->setSelected(i, origen->List(i) == grupo);
        boton->click();
    }
    void CambioA(VentanaMdi *v) override
    {
        auto *g = De(v);
        Mover(g->lstNoMiembros, g->cmdAgregar, QStringLiteral("Compras"));
    }
    void CambioB(VentanaMdi *v) override
    {
        auto *g = De(v);
        Mover(g->lstMiembros, g->cmdQuitar, QStringLiteral("Ventas"));
    }
    QString Guardado() override
    {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ni_codgrupouser, '=', ni_activo) ORDER BY"
                                    " ni_codgrupouser) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 10"));
    }
    QString Final() const override { return QStringLiteral("2=1,3=0,5=1"); }
    void Eliminar() override
    {
        QVERIFY(DarDeBajaCuenta<UsuarioTevan>(
            cadena, funcion::CuentasUsuarios, QStringLiteral("ni_codusuario = ?"), 10,
            {"REL_USUARIOS_FUNCIONES", "REL_USUARIOS_MODULOS", "REL_USUARIOS_GRUPOSUSER", "USUARIOSVORDANES"},
            QStringLiteral("frmUsuarioTevanABM"), nullptr));
    }
};

// The account policy: B lets passwords expire after 30 days, A locks an
// account after 3 failed attempts.
struct Politica : VentanaDe<frmPoliticaCuenta> {
    VentanaMdi *AbrirA() override
    {
        return AbrirVentana(QStringLiteral("frmPoliticaCuenta")) ? FormularioExistente<frmPoliticaCuenta>() : nullptr;
    }
    VentanaMdi *AbrirB() override { return prueba::OtraVentana<frmPoliticaCuenta>(); }
    void CambioA(VentanaMdi *v) override
    {
        auto *p = De(v);
        p->optBloqueoCuenta->click();
        p->cboBloquearDespuesDe->setListIndex(2);
    }
    void CambioB(VentanaMdi *v) override
    {
        auto *p = De(v);
        p->optClaveVenceEn->click();
        p->cboClaveVenceEn->setListIndex(29);
    }
    QStringList Exito() const override
    {
        return {QStringLiteral("Las Póliticas de Cuentas han sido modificadas con éxito")};
    }
    QString Guardado() override
    {
        return valor(QStringLiteral(
            "SELECT CONCAT_WS(',', COUNT(*), MIN(ni_codpoliticacuenta), MIN(ni_clavenuncavence),"
            " MIN(ni_vencecantdias), MIN(ni_cambioinmediato), MIN(ni_cambiocantdias), MIN(ni_claveenblanco),"
            " MIN(ni_almenoscantcaract), MIN(ni_nohistoriaclave), MIN(ni_recordarcantclaves),"
            " MIN(ni_nobloquearcuenta), MIN(ni_bloqueardespuesde), MIN(ni_bloqueopermanente), MIN(ni_bloqueocantmin))"
            " FROM POLITICAS_CUENTAS"));
    }
    QString Final() const override { return QStringLiteral("1,1,0,30,1,0,1,0,1,0,0,3,1,0"); }
    // No window deletes the policy; a database administrator may.
    void Eliminar() override { QVERIFY(ejecutar(QStringLiteral("DELETE FROM POLITICAS_CUENTAS"))); }
};

// A dose of stay 100: B corrects the dose from 1 to 3, A the hour from 10:30
// to 10:45.
struct Medicacion : VentanaDe<EditorMedicacion> {
    // The stay's record window, as the editor sees it.
    VentanaMdi *AbrirA() override
    {
        auto &p = Formulario<prueba::PadrePrueba>();
        if (!p.Cargar() || !p.Show() ||
            !AbrirEditorMedicacion(VarianteMedicacion::Internacion, QStringLiteral("Editar"), &p, 1))
            return nullptr;
        return FormularioExistente<frmPrestacionesIntMedic>();
    }
    VentanaMdi *AbrirB() override
    {
        auto *p = FormularioExistente<prueba::PadrePrueba>();
        auto *e = new frmPrestacionesIntMedic;
        return p && AbrirEditorMedicacionEn(*e, QStringLiteral("Editar"), p, 1) ? e : nullptr;
    }
    void CambioA(VentanaMdi *v) override { De(v)->txtHora->setText("10:45"); }
    void CambioB(VentanaMdi *v) override { De(v)->TxtCantidad->setText("3"); }
    QString Guardado() override
    {
        return valor(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MIN(C_MONODROGA), MIN(Q_DOSIS),"
                                    " MIN(F_FECHA_MEDICACION), MIN(D_HORA_MEDICACION), MIN(D_POTENCIAS),"
                                    " MIN(c_forma_med)) FROM MEDICACION"));
    }
    QString Final() const override { return QStringLiteral("1|2|3.00|2024-03-02|10:45|400|10"); }
    // As the stay's medication tab deletes an entry.
    void Eliminar() override
    {
        QVERIFY(ejecutar(QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = 1;"
                                        "DELETE FROM MEDICACION WHERE C_MEDICACION = 1")));
    }
};

// The medicine DIPIRONA: B renames it, A changes its presentation.
struct Medicamento : VentanaDe<frmMedicamentos> {
    VentanaMdi *AbrirA() override
    {
        if (!AbrirVentana(QStringLiteral("frmMedicamentos")))
            return nullptr;
        auto *f = FormularioExistente<frmMedicamentos>();
        f->Command1->click();
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        if (!b)
            return nullptr;
        b->TxtDescripcion->setText(QStringLiteral("DIP"));
        b->CmdBuscar->click();
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        return f;
    }
    // The row handed over as the search hands it.
    VentanaMdi *AbrirB() override
    {
        auto con = AbrirConexion(cadena);
        const RecordsetPtr rs =
            con->Execute(QStringLiteral("SELECT ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion,"
                                        " ni_activo FROM MEDICAMENTOS WHERE vch_codprestacion = '500'"));
        QVariantList fila;
        for (int i = 0; i < 5; ++i)
            fila << rs->Fields(i).variant();
        return prueba::OtraVentana<frmMedicamentos>([&](frmMedicamentos &f) { f.EditarMedicamento(fila); });
    }
    void CambioA(VentanaMdi *v) override { De(v)->txtPresentacion->setText("2 AMP"); }
    void CambioB(VentanaMdi *v) override { De(v)->TxtDescripcion->setText("DIPIRONA FORTE"); }
    QString Guardado() override
    {
        return valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, vch_codprestacion, vch_nombre,"
                                    " vch_presentacion, ni_activo)) FROM MEDICAMENTOS"));
    }
    QString Final() const override { return QStringLiteral("2|500|DIPIRONA FORTE|2 AMP|1"); }
    // As the search deletes a medicine.
    void Eliminar() override
    {
        QVERIFY(ejecutar(QStringLiteral("UPDATE MEDICAMENTOS SET ni_activo = 0, DA_TIMESTAMP = CURDATE()"
                                        " WHERE vch_codprestacion = '500'")));
    }
};

std::unique_ptr<Ventana> VentanaLlamada(const QString &nombre)
{
    if (nombre == QLatin1String("permisos de grupo"))
        return std::make_unique<PermisosDeLista>(true);
    if (nombre == QLatin1String("permisos de usuario"))
        return std::make_unique<PermisosDeLista>(false);
    if (nombre == QLatin1String("permisos propios"))
        return std::make_unique<PermisosPropios>();
    if (nombre == QLatin1String("grupos de un usuario"))
        return std::make_unique<GruposDeUsuario>();
    if (nombre == QLatin1String("politica de cuentas"))
        return std::make_unique<Politica>();
    if (nombre == QLatin1String("medicacion"))
        return std::make_unique<Medicacion>();
    return std::make_unique<Medicamento>();
}

// Closes a window if it is still open, and lets it go.
void Cerrar(VentanaMdi *v)
{
    QPointer<VentanaMdi> p(v);
    if (p && !p->Cerrada())
        p->Unload();
    prueba::Vaciar();
}

} // namespace

class TestEstaciones : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<Conexion> m_con;
    QMainWindow m_principal;

    // A kind of window on the test database.
    std::unique_ptr<Ventana> Llamar(const QString &nombre) const
    {
        std::unique_ptr<Ventana> v = VentanaLlamada(nombre);
        v->cadena = m_base->cadenaConexion();
        v->valor = [this](const QString &sql) { return prueba::ValorUnico(*m_con, sql); };
        v->ejecutar = [this](const QString &sql) { return m_base->ejecutarSql(sql); };
        return v;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("estaciones"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasSeguridad();
        RegistrarVentanasMedicacion();
        RegistrarVentanasMedicamentos();
    }

    void init()
    {
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase)));
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // A user's memberships have two record windows, ana's groups and each
    // group's record, and each save locks its own record's row only. Another
    // workstation's membership saved while a save is between its comparison
    // and its writes (held there by a trigger, here) stays: the save writes
    // only the rows it compared, which it holds locked.
    void membresiaDuranteElGuardado_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("antes"); // ana's membership of Compras beforehand
        QTest::addColumn<QString>("otra");  // what the other workstation writes meanwhile
        QTest::addColumn<QString>("final"); // the memberships of ana, then the group's description
        const QString vuelve =
            QStringLiteral("UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 1 WHERE ni_codusuario = 10 AND "
                           "ni_codgrupouser = 5");
        const QString entra = QStringLiteral("INSERT INTO REL_USUARIOS_GRUPOSUSER VALUES (10, 5, 1, NULL)");
        QTest::newRow("ana's groups, ana back in Compras")
            << "grupos de un usuario"
            << "INSERT INTO REL_USUARIOS_GRUPOSUSER VALUES (10, 5, 0, '2024-01-02');" << vuelve
            << "2=1,3=0,5=1|Equipo de compras";
        QTest::newRow("ana's groups, ana new in Compras") << "grupos de un usuario"
                                                          << "" << entra << "2=1,3=0,5=1|Equipo de compras";
        QTest::newRow("Compras' record, ana new in it") << "registro del grupo"
                                                        << "" << entra << "2=1,3=1,5=1|Compras y pagos";
    }
    void membresiaDuranteElGuardado()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, antes);
        QFETCH(QString, otra);
        QFETCH(QString, final);
        const bool grupos = ventana == QLatin1String("grupos de un usuario");
        // The pause: ana's groups at its first write (her memberships set
        // inactive before the listed ones are set again), the group record
        // at the group's own row, written before its members.
        const QString pausa = grupos ? QStringLiteral("REL_USUARIOS_GRUPOSUSER FOR EACH ROW IF OLD.ni_codusuario = 10"
                                                      " AND OLD.ni_codgrupouser = 2 AND NEW.ni_activo = 0")
                                     : QStringLiteral("GRUPOSUSER FOR EACH ROW IF OLD.ni_codgrupouser = 5");
        QVERIFY(m_base->ejecutarSql(antes +
                                    QStringLiteral("\nDELIMITER //\nCREATE TRIGGER pausa_guardado BEFORE UPDATE ON ") +
                                    pausa + QStringLiteral(" THEN SET @p = SLEEP(1.5); END IF//\nDELIMITER ;\n")));
        struct Quitar {
            prueba::BaseDePrueba &base;
            ~Quitar() { base.ejecutarSql(QStringLiteral("DROP TRIGGER IF EXISTS pausa_guardado")); }
        } quitar{*m_base};
        prueba::GuionMensajes guion;
        GruposDeUsuario usuario;
        QPointer<VentanaMdi> a;
        if (grupos) {
            a = usuario.AbrirA();
            QVERIFY(a);
            usuario.CambioB(a); // ana out of Ventas
        } else {
            ListaEn<frmGrupoTevan>(QStringLiteral("frmGrupoTevanABM"), QStringLiteral("Compras")).cmdEditar_Click();
            auto *g = FormularioExistente<frmGrupoTevanABM>();
            QVERIFY(g);
            g->txtDescripcion->setText(QStringLiteral("Compras y pagos"));
            a = g;
        }
        // The other workstation writes once the save waits in the pause.
        std::atomic<bool> escrito = false;
        std::thread estacion([&, cadena = m_base->cadenaConexion()] {
            try {
                auto con = AbrirConexion(cadena);
                for (int n = 0; n < 500; ++n) {
                    // Only this test's database: other tests on the server
                    // pause in their own triggers.
                    if (prueba::ValorUnico(*con, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                                "WHERE STATE = 'User sleep' AND DB = DATABASE()")) !=
                        QLatin1String("0"))
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                // As a save runner would, it writes again when the server
                // chose it to break a deadlock with the paused save.
                for (int intento = 0; intento < kIntentosGuardado && !escrito; ++intento) {
                    try {
                        Transaccion t(*con);
                        con->Ejecutar(otra);
                        t.Commit();
                        escrito = true;
                    } catch (const ErrorVrd &e) {
                        if (!EsConflictoDeBloqueo(e))
                            throw;
                    }
                }
            } catch (const ErrorVrd &e) {
                qWarning("otra estación: %s", qPrintable(e.descripcion));
            }
        });
        if (grupos)
            usuario.Aceptar(a);
        else
            static_cast<frmGrupoTevanABM *>(a.data())->cmdAceptar->click();
        estacion.join();
        QVERIFY(escrito);
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(prueba::ValorUnico(*m_con, QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ni_codgrupouser, '=', ni_activo)"
                                                           " ORDER BY ni_codgrupouser) FROM REL_USUARIOS_GRUPOSUSER"
                                                           " WHERE ni_codusuario = 10")) +
                     QLatin1Char('|') +
                     prueba::ValorUnico(*m_con, QStringLiteral("SELECT vch_descripcion FROM GRUPOSUSER WHERE "
                                                               "ni_codgrupouser = 5")),
                 final);
    }

    // One change of what the window shows at a time, saved by another
    // workstation while A's window is open: refused with the shared box and
    // nothing of A's written. A change that leaves what A showed as it was
    // (a row deactivated and re-activated with its values), or none at all on
    // a record holding NULLs, decimals and trailing spaces, is no conflict.
    void cambioAjeno_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("antes");   // the record as stored when A opens it
        QTest::addColumn<QString>("otra");    // what the other workstation saves meanwhile
        QTest::addColumn<QString>("mensaje"); // "" when A's save passes
        const QString mod = MensajeRegistroModificado();
        const QString elim = MensajeRegistroEliminado();
        const QString grupo = QStringLiteral("permisos de grupo");
        const QString funcion = QStringLiteral(
            "UPDATE REL_GRUPOSUSER_FUNCIONES SET %1 WHERE ni_codgrupouser = 3 AND ni_codfuncion = 18001");
        QTest::newRow("grant: a cell of the edited row")
            << grupo << ""
            << "UPDATE REL_GRUPOSUSER_FUNCIONES SET ni_accionbuscar = 0 WHERE ni_codgrupouser = 3 AND "
               "ni_codfuncion = 18002"
            << mod;
        QTest::newRow("grant: a row added")
            << grupo << ""
            << "INSERT INTO REL_GRUPOSUSER_FUNCIONES VALUES (3, 18003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL)" << mod;
        QTest::newRow("grant: a row removed")
            << "permisos de usuario"
            << ""
            << "DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 10 AND ni_codfuncion = 18001" << mod;
        QTest::newRow("grant: the module withdrawn")
            << "permisos propios"
            << ""
            << "UPDATE REL_USUARIOS_MODULOS SET ni_permisomodulouser = 0 WHERE ni_codusuario = 10" << mod;
        QTest::newRow("grant: a row deactivated, re-activated")
            << grupo << "" << funcion.arg("ni_activo = 0") + ";" + funcion.arg("ni_activo = 1") << "";
        QTest::newRow("grant: NULL actions, no change") << grupo << funcion.arg("ni_accionimportar = NULL") << ""
                                                        << "";
        QTest::newRow("groups: an offered group deleted")
            << "grupos de un usuario"
            << ""
            << "UPDATE GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 5" << mod;
        QTest::newRow("groups: a membership left")
            << "grupos de un usuario"
            << ""
            << "UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 10 AND ni_codgrupouser = 2"
            << mod;
        QTest::newRow("policy: another value") << "politica de cuentas"
                                               << ""
                                               << "UPDATE POLITICAS_CUENTAS SET ni_almenoscantcaract = 6" << mod;
        QTest::newRow("dose: the form") << "medicacion"
                                        << ""
                                        << "UPDATE MEDICACION SET c_forma_med = 11 WHERE C_MEDICACION = 1" << mod;
        QTest::newRow("dose: the date")
            << "medicacion"
            << ""
            << "UPDATE MEDICACION SET F_FECHA_MEDICACION = '2024-03-03' WHERE C_MEDICACION = 1" << mod;
        QTest::newRow("dose: unlinked from the stay")
            << "medicacion"
            << ""
            << "DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = 1" << elim;
        QTest::newRow("dose: decimals and no class, no change")
            << "medicacion"
            << "UPDATE MEDICACION SET Q_DOSIS = 1.5, D_POTENCIAS = NULL, c_unidad_potencia_med = NULL, "
               "c_forma_med = NULL, c_tipo_unidad_med = NULL"
            << ""
            << "";
        QTest::newRow("medicine: the presentation") << "medicamento"
                                                    << ""
                                                    << "UPDATE MEDICAMENTOS SET vch_presentacion = '3 AMP'" << mod;
        QTest::newRow("medicine: its code") << "medicamento"
                                            << ""
                                            << "UPDATE MEDICAMENTOS SET vch_codprestacion = '501'" << mod;
        QTest::newRow("medicine: deactivated, re-activated")
            << "medicamento"
            << ""
            << "UPDATE MEDICAMENTOS SET ni_activo = 0; UPDATE MEDICAMENTOS SET ni_activo = 1"
            << "";
        QTest::newRow("medicine: trailing spaces, no change") << "medicamento"
                                                              << "UPDATE MEDICAMENTOS SET vch_nombre = 'DIPIRONA  '"
                                                              << ""
                                                              << "";
    }
    void cambioAjeno()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, antes);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        std::unique_ptr<Ventana> v = Llamar(ventana);
        QVERIFY(antes.isEmpty() || m_base->ejecutarSql(antes));
        prueba::GuionMensajes guion;
        QPointer<VentanaMdi> a = v->AbrirA();
        QVERIFY(a);
        QVERIFY(otra.isEmpty() || m_base->ejecutarSql(otra));
        const QString trasB = v->Guardado();
        guion.limpiar();
        v->CambioA(a);
        v->Aceptar(a);
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), v->Exito());
            QVERIFY(v->Guardado() != trasB);
        } else {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(v->Guardado(), trasB);
        }
    }

    // One grant editor alone, saving one module after another: each save
    // compares with what its own saves left, never refused. The module
    // withdrawn and granted again, another module granted, then back.
    void permisosSeguidos()
    {
        const std::unique_ptr<Ventana> ventana = Llamar(QStringLiteral("permisos de grupo"));
        auto &v = static_cast<Permisos &>(*ventana);
        prueba::GuionMensajes guion;
        auto *e = static_cast<EditorPermisos *>(v.AbrirA());
        QVERIFY(e);
        auto fila = [&](const QString &modulo) {
            for (int r = 1; r <= e->ubgModulos->RowCount(); ++r)
                if (e->ubgModulos->CellText(r, 1) == modulo)
                    return r;
            return -1;
        };
        auto elegir = [&](const QString &modulo) {
            e->ubgModulos->setCurrentIndex(e->ubgModulos->model()->index(fila(modulo) - 1, 0));
        };
        auto aceptar = [&] {
            guion.limpiar();
            e->cmdAceptar->click();
            QCOMPARE(guion.textos(), QStringList{kPermisos});
        };
        e->ubgModulos->AlternarCasilla(fila(QStringLiteral("Seguridad")), 2); // withdrawn
        aceptar();
        e->ubgModulos->AlternarCasilla(fila(QStringLiteral("Seguridad")), 2); // granted again
        aceptar();
        v.CambioA(e);
        aceptar();
        elegir(QStringLiteral("Afiliados"));
        e->ubgModulos->AlternarCasilla(fila(QStringLiteral("Afiliados")), 2);
        aceptar();
        elegir(QStringLiteral("Seguridad"));
        v.CambioB(e);
        aceptar();
        // Withdrawn, the module's functions were stored unpermitted; 18001
        // ticked again grants all its actions.
        QCOMPARE(v.Guardado(), QStringLiteral("1,1|18001:1,11111111,1 18002:0,11111111,1"));
        QCOMPARE(v.valor(QStringLiteral("SELECT CONCAT(ni_permisomodulogrupo, ',', ni_activo) FROM "
                                        "REL_GRUPOSUSER_MODULOS WHERE ni_codgrupouser = 3 AND ni_codmodulo = 12")),
                 QStringLiteral("1,1"));
    }

    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caso");
        for (const char *ventana : {"permisos de grupo", "permisos de usuario", "permisos propios",
                                    "grupos de un usuario", "politica de cuentas", "medicacion", "medicamento"})
            for (const char *caso : {"la otra guarda antes", "sola, dos veces", "la otra elimina"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(ventana), QLatin1String(caso))))
                    << QString::fromLatin1(ventana) << QString::fromLatin1(caso);
    }
    void dosEstaciones()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caso);
        std::unique_ptr<Ventana> v = Llamar(ventana);
        prueba::GuionMensajes guion;
        const QString antes = v->Guardado();
        QPointer<VentanaMdi> a = v->AbrirA();
        QVERIFY(a);
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));

        if (caso == QLatin1String("la otra guarda antes")) {
            VentanaMdi *b = v->AbrirB();
            QVERIFY(b && b != a);
            v->CambioB(b);
            v->Aceptar(b);
            QCOMPARE(guion.textos(), v->Exito());
            Cerrar(b);
            const QString trasB = v->Guardado();
            QVERIFY(trasB != antes);

            // A's screen still shows what B changed: refused, nothing of A's written.
            guion.limpiar();
            v->CambioA(a);
            v->Aceptar(a);
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
            QCOMPARE(v->Guardado(), trasB);
            QVERIFY(!a->Cerrada());

            // Reopened, A sees B's change and saves its own on top of it.
            Cerrar(a);
            a = v->AbrirA();
            QVERIFY(a);
            guion.limpiar();
            v->CambioA(a);
            v->Aceptar(a);
            QCOMPARE(guion.textos(), v->Exito());
            QCOMPARE(v->Guardado(), v->Final());
        } else if (caso == QLatin1String("sola, dos veces")) {
            // The window holds what it saved: a second save is no conflict.
            v->CambioA(a);
            v->Aceptar(a);
            QCOMPARE(guion.textos(), v->Exito());
            QVERIFY(v->Guardado() != antes);
            if (!a || a->Cerrada() || ventana == QLatin1String("medicamento")) {
                // The editors that close, or turn to a new record, after an edit.
                Cerrar(a);
                a = v->AbrirA();
                QVERIFY(a);
            }
            guion.limpiar();
            v->CambioB(a);
            v->Aceptar(a);
            QCOMPARE(guion.textos(), v->Exito());
            QCOMPARE(v->Guardado(), v->Final());
        } else {
            v->Eliminar();
            const QString trasBaja = v->Guardado();
            auto *padre = FormularioExistente<prueba::PadrePrueba>();
            const int lecturas = padre ? padre->reconstrucciones : 0;
            guion.limpiar();
            v->CambioA(a);
            v->Aceptar(a);
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
            QCOMPARE(v->Guardado(), trasBaja);
            if (ventana == QLatin1String("medicacion")) {
                // A detail editor has nothing left to edit: it closes, and
                // its record's list is read again without the entry.
                QVERIFY(!a || a->Cerrada());
                QVERIFY(padre && padre->reconstrucciones == lecturas + 1);
            } else {
                QVERIFY(!a->Cerrada());
            }
        }
    }
};

QTEST_MAIN(TestEstaciones)
#include "test_estaciones.moc"
