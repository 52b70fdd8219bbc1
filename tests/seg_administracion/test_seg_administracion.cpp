// The administration of accounts and groups: the two lists, the user record
// and its save, the group record, the groups of a user and the account unlock,
// against the real server.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/lista.h"
#include "core/valores.h"
#include "security/frmdesbloquearcuenta.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmusuariostevangrupostevan.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/seguridad.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/carreradecerrojos.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/primerguardado.h"
#include "tests/support/seguridadinstalada.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

using namespace vrd;

namespace {

// ana (10) active with a history of sign-ins; beto (11) deleted, still a
// member of Ventas; carla (12) locked; dario (13) left marked signed in; eva
// (14) locked and deleted. Ventas (3) holds ana and beto; Viejo (4) is deleted.
const char *const kBase = R"(
DROP TRIGGER IF EXISTS falla_membresia;
DROP TRIGGER IF EXISTS falla_clave;
UPDATE USUARIOSVORDANES SET vch_password = 'adm1', ni_cuentabloqueada = 0, ni_conectado = 0, ni_cantlogs = 0,
  ni_activo = 1 WHERE ni_codusuario = 1;
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_apellidonombre, ch_codtipoidentidad,
  vch_ci, vch_password, da_fechaalta, da_fechacambiopass, da_fechaprimerlog, da_fechaultimolog, ni_cantlogs,
  ni_debecambiarpass, ni_nocambiarpass, ni_novencepass, ni_cuentadeshab, ni_cuentabloqueada, ni_permisospropios,
  ni_conectado, vch_nroip, ni_estado, ni_activo) VALUES
  (10, 'ana', 0, 'Ana Alvarez', 'DNI', '20111222', 'clave1', '2020-01-02', CURDATE() - INTERVAL 10 DAY,
   '2020-01-03', CURDATE() - INTERVAL 2 DAY, 1, 0, 0, 0, 0, 0, 0, 0, NULL, 3, 1),
  (11, 'beto', 0, 'Beto Benitez', NULL, NULL, 'clave2', NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 3, 0),
  (12, 'carla', 0, 'Carla Cruz', NULL, NULL, 'clave3', NULL, NULL, NULL, NULL, 3, 0, 0, 0, 0, 1, 0, 0, NULL, 3, 1),
  (13, 'dario', 0, 'Dario Diaz', NULL, NULL, 'clave4', NULL, NULL, NULL, CURDATE(), 0, 0, 0, 0, 0, 0, 0, 1, '10.1.1.1', 1, 1),
  (14, 'eva', 0, 'Eva Estevez', NULL, NULL, 'clave5', NULL, NULL, NULL, NULL, 3, 0, 0, 0, 0, 1, 0, 0, NULL, 3, 0);
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo) VALUES
  (3, 'Ventas', 0, 'Equipo de ventas', 0, 1), (4, 'Viejo', 0, 'Grupo dado de baja', 0, 0);
INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES
  (10, 2, 1), (10, 3, 1), (11, 3, 1), (12, 2, 1), (13, 2, 1);
INSERT INTO REL_USUARIOS_MODULOS VALUES (18, 10, 1, 1, NULL);
INSERT INTO REL_USUARIOS_FUNCIONES VALUES (10, 18001, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, NULL);
)";

const QString kYaExisteUsuario = QStringLiteral("Ya existe un Usuario de Tevan con ese Nombre de Usuario");
const QString kYaExisteGrupo = QStringLiteral("Ya existe un Grupo de Tevan con ese Nombre de Grupo");

} // namespace

class TestSegAdministracion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<Conexion> m_con;
    QMainWindow m_principal;

    QString Valor1(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }
    QString Fila(const QString &sql, const QVariantList &p = {}) { return prueba::FilaComoTexto(*m_con, sql, p); }

    // What the administrator can see of an account (never its password).
    QString Cuenta(const QString &nombre)
    {
        return Fila(QStringLiteral("SELECT vch_username, ni_default, vch_apellidonombre, ch_codtipoidentidad, vch_ci,"
                                   " da_fechaalta, DATEDIFF(CURDATE(), da_fechacambiopass), da_fechaprimerlog,"
                                   " DATEDIFF(CURDATE(), da_fechaultimolog), ni_cantlogs, ni_debecambiarpass,"
                                   " ni_permisospropios, ni_conectado, vch_nroip, ni_estado, ni_activo"
                                   " FROM USUARIOSVORDANES WHERE vch_username = ?"),
                    {nombre});
    }
    bool ClaveEs(const QString &nombre, const QString &clave)
    {
        return Valor1(QStringLiteral("SELECT COUNT(*) FROM USUARIOSVORDANES WHERE vch_username = '%1'"
                                     " AND vch_password = '%2'")
                          .arg(nombre, clave)) == QStringLiteral("1");
    }
    // Ana's account opened for editing and its groups window, the first group
    // she is not in added (not yet accepted); null when a window did not open.
    frmUsuariosTevanGruposTevan *GruposDeAnaConUnoMas()
    {
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        if (!abm)
            return nullptr;
        abm->cmdGrupos_Click();
        auto *g = FormularioExistente<frmUsuariosTevanGruposTevan>();
        if (!g)
            return nullptr;
        g->lstNoMiembros->setSelected(0, true);
        g->cmdAgregar->click();
        return g;
    }

    QString Membresias(const QString &condicion)
    {
        return Valor1(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT(ni_codusuario, ':', ni_codgrupouser, '=',"
                                     " ni_activo) ORDER BY ni_codusuario, ni_codgrupouser), '-')"
                                     " FROM REL_USUARIOS_GRUPOSUSER WHERE ") +
                      condicion);
    }
    // What edits left of user 10 (its name, its full name when conTexto, its
    // password) or of group 3 (its name, then its description when conTexto,
    // else every membership it has).
    QString GuardadoDeCuenta(bool grupo, bool conTexto)
    {
        if (grupo)
            return conTexto ? Valor1(QStringLiteral("SELECT CONCAT_WS('|', vch_gruponame, vch_descripcion) "
                                                    "FROM GRUPOSUSER WHERE ni_codgrupouser = 3"))
                            : Valor1(QStringLiteral("SELECT vch_gruponame FROM GRUPOSUSER WHERE ni_codgrupouser = 3")) +
                                  QLatin1Char('|') + Membresias(QStringLiteral("ni_codgrupouser = 3"));
        return Valor1(conTexto ? QStringLiteral("SELECT CONCAT_WS('|', vch_username, vch_apellidonombre, vch_password) "
                                                "FROM USUARIOSVORDANES WHERE ni_codusuario = 10")
                               : QStringLiteral("SELECT CONCAT(vch_username, '|', vch_password) FROM USUARIOSVORDANES "
                                                "WHERE ni_codusuario = 10"));
    }

    void Preparar(const QString &ajuste = QString())
    {
        QVERIFY(
            m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase) + ajuste));
    }

    template <class L>
    L &AbrirLista(const QString &destino)
    {
        auto &l = Formulario<L>();
        l.Cargar();
        l.Show();
        l.strFormularioDestino = destino;
        l.BuscarAcciones();
        return l;
    }
    static int FilaDe(Grilla *g, const QString &nombre)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == nombre)
                return r;
        return -1;
    }
    // Opens the user record from the list in the given mode ("" for Nuevo).
    frmUsuarioTevanABM *AbrirUsuario(const QString &modo, const QString &nombre = QString())
    {
        auto &l = AbrirLista<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanABM"));
        if (modo == QStringLiteral("Nuevo")) {
            l.CmdNuevo_Click();
        } else {
            l.grilla->setRow(FilaDe(l.grilla, nombre));
            modo == QStringLiteral("Editar") ? l.cmdEditar_Click() : l.cmdEliminar_Click();
        }
        return FormularioExistente<frmUsuarioTevanABM>();
    }
    frmGrupoTevanABM *AbrirGrupo(const QString &modo, const QString &nombre = QString())
    {
        auto &l = AbrirLista<frmGrupoTevan>(QStringLiteral("frmGrupoTevanABM"));
        if (modo == QStringLiteral("Nuevo")) {
            l.CmdNuevo_Click();
        } else {
            l.grilla->setRow(FilaDe(l.grilla, nombre));
            modo == QStringLiteral("Editar") ? l.cmdEditar_Click() : l.cmdEliminar_Click();
        }
        return FormularioExistente<frmGrupoTevanABM>();
    }
    static void Escribir(QLineEdit *caja, const QString &texto) { caja->setText(texto); }

    // The new user the cut-COMMIT cases type.
    static void TipearZoe(frmUsuarioTevanABM *abm)
    {
        Escribir(abm->txtNombreUsuario, QStringLiteral("zoe"));
        Escribir(abm->txtApellidoNombre, QStringLiteral("Zoe Zapata"));
        abm->cboTipoIdentidad->setListIndex(1);
        Escribir(abm->txtNumero, QStringLiteral("3030"));
        Escribir(abm->txtClaveAcceso, QStringLiteral("Clave99"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Clave99"));
        abm->txtFechaAlta->setText(QStringLiteral("02/03/2021"));
        abm->chkDebeCambiar->setChecked(true);
    }
    static int Item(Lista *l, const QString &prefijo)
    {
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i).startsWith(prefijo))
                return i;
        return -1;
    }
    static QStringList Items(Lista *l)
    {
        QStringList s;
        for (int i = 0; i < l->ListCount(); ++i)
            s << l->List(i);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base =
            std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_administracion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasSeguridad();
    }

    void init()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        Preparar();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void cleanupTestCase()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
        m_con.reset();
        m_base.reset();
    }

    // ---------------------------------------------------------------- lists

    void listas()
    {
        prueba::GuionMensajes guion;
        auto &l = AbrirLista<frmUsuarioTevan>(QStringLiteral("frmUsuarioTevanABM"));
        QCOMPARE(l.intCodFuncion, 18001);
        QStringList nombres;
        for (int r = 1; r < l.grilla->Rows(); ++r)
            nombres << l.grilla->TextMatrix(r, 0) + QLatin1Char('=') + l.grilla->TextMatrix(r, 4);
        QCOMPARE(nombres.join(QLatin1Char(',')),
                 QStringLiteral("ana=Si,beto=No,carla=Si,dario=Si,eva=No,Quelvabrintox=Si"));
        QCOMPARE(l.grilla->TextMatrix(1, 3), QStringLiteral("20111222"));
        QVERIFY(l.CmdNuevo->isEnabled() && l.cmdEditar->isEnabled() && l.cmdEliminar->isEnabled());

        // No row chosen, then an inactive row: refused without opening anything.
        l.grilla->setRow(0);
        l.cmdEliminar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
        l.grilla->setRow(FilaDe(l.grilla, QStringLiteral("beto")));
        l.cmdEliminar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("El registro ya ha sido eliminado en forma lógica."));
        QVERIFY(!FormularioExistente<frmUsuarioTevanABM>());

        // Editar opens the record; closing it puts the list back in order.
        l.grilla->setRow(FilaDe(l.grilla, QStringLiteral("ana")));
        l.cmdEditar_Click();
        auto *abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        QCOMPARE(abm->intCodUsuario, 10);
        QVERIFY(!l.grilla->isEnabled() && !l.CmdNuevo->isEnabled());
        abm->Unload();
        prueba::Vaciar();
        QVERIFY(l.grilla->isEnabled() && l.CmdNuevo->isEnabled() && l.cmdEditar->isEnabled());
        QVERIFY(l.strAccion.isEmpty());
        QCOMPARE(l.grilla->RowSel(), 0);

        // A record that outlives its list leaves the closed list alone.
        l.grilla->setRow(FilaDe(l.grilla, QStringLiteral("ana")));
        l.cmdEditar_Click();
        abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(l.Unload());
        abm->Unload();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmUsuarioTevan>() && !FormularioExistente<frmUsuarioTevanABM>());

        // The group list shows Default and Activo as Si/No.
        auto &g = AbrirLista<frmGrupoTevan>(QStringLiteral("frmGrupoTevanPermisos"));
        QCOMPARE(g.intCodFuncion, 18012);
        QStringList grupos;
        for (int r = 1; r < g.grilla->Rows(); ++r)
            grupos << QStringList{g.grilla->TextMatrix(r, 0), g.grilla->TextMatrix(r, 2), g.grilla->TextMatrix(r, 3)}
                          .join(QLatin1Char('/'));
        QCOMPARE(grupos.join(QLatin1Char(',')),
                 QStringLiteral("Administradores/Si/Si,Usuarios/No/Si,Ventas/No/Si,Viejo/No/No"));
    }

    void derechosDeLaLista_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("botones"); // Nuevo, Eliminar, Editar enabled
        QTest::addColumn<bool>("aviso");      // refused, naming the right: the list closes
        // ana uses only her own grants: 18001 with "nuevo" alone, nothing of 18011.
        QTest::newRow("cuentas: solo nuevo") << "frmUsuarioTevanABM"
                                             << "100" << false;
        QTest::newRow("permisos sin derechos") << "frmUsuarioTevanPermisos"
                                               << "000" << true;
    }
    void derechosDeLaLista()
    {
        QFETCH(QString, destino);
        QFETCH(QString, botones);
        QFETCH(bool, aviso);
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_permisospropios = 1 WHERE ni_codusuario = 10;"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        prueba::GuionMensajes guion;
        auto &l = AbrirLista<frmUsuarioTevan>(destino);
        const QString estado = QString::number(l.CmdNuevo->isEnabled()) + QString::number(l.cmdEliminar->isEnabled()) +
                               QString::number(l.cmdEditar->isEnabled());
        QCOMPARE(estado, botones);
        QCOMPARE(guion.textos(), aviso ? QStringList{prueba::TextoSinPermiso(QStringLiteral("Permisos de Usuario"),
                                                                             18011, QStringLiteral("Seguridad"))}
                                       : QStringList{});
        QCOMPARE(l.Cerrada(), aviso);
        prueba::Vaciar();
    }

    // ---------------------------------------------------------------- user save

    void usuarioNuevo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("confirma");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("cuenta");
        const QString otraClave =
            QStringLiteral("La Clave de Acceso Ingresada no coincide con la Clave de Acceso Confirmada.");
        QTest::newRow("alta con blancos en las claves")
            << " nuevo "
            << "Nuevo Usuario"
            << "  Secreto9 "
            << "Secreto9"
            << ""
            << "nuevo|0|Nuevo Usuario|DNI|3030|02/03/2021|<nulo>|<nulo>|<nulo>|0|1|0|0|<nulo>|3|1";
        QTest::newRow("nombre con comilla")
            << "o'neil"
            << "O'Neil"
            << "Secreto9"
            << "Secreto9"
            << ""
            << "o'neil|0|O'Neil|DNI|3030|02/03/2021|<nulo>|<nulo>|<nulo>|0|1|0|0|<nulo>|3|1";
        QTest::newRow("nombre de una cuenta eliminada")
            << "beto"
            << "Otro"
            << "Secreto9"
            << "Secreto9" << kYaExisteUsuario
            << "beto|0|Beto Benitez|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|0|0|0|0|<nulo>|3|0";
        QTest::newRow("nombre en otras mayúsculas")
            << "ANA"
            << "Otra"
            << "Secreto9"
            << "Secreto9" << kYaExisteUsuario
            << "ana|0|Ana Alvarez|DNI|20111222|02/01/2020|10|03/01/2020|2|1|0|0|0|<nulo>|3|1";
        QTest::newRow("claves distintas en mayúsculas") << "nuevo"
                                                        << "Nuevo"
                                                        << "Secreto9"
                                                        << "secreto9" << otraClave << "<ninguna>";
        QTest::newRow("sin apellido") << "nuevo"
                                      << " "
                                      << "Secreto9"
                                      << "Secreto9"
                                      << "Debe ingresar el Apellido y Nombre del Usuario"
                                      << "<ninguna>";
    }
    void usuarioNuevo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, apellido);
        QFETCH(QString, clave);
        QFETCH(QString, confirma);
        QFETCH(QString, mensaje);
        QFETCH(QString, cuenta);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        QCOMPARE(abm->Caption(), QStringLiteral("Nuevo Usuario"));
        Escribir(abm->txtNombreUsuario, nombre);
        Escribir(abm->txtApellidoNombre, apellido);
        abm->cboTipoIdentidad->setListIndex(abm->cboTipoIdentidad->ListCount() > 0 ? 1 : -1);
        Escribir(abm->txtNumero, QStringLiteral("3030"));
        Escribir(abm->txtClaveAcceso, clave);
        Escribir(abm->txtClaveAccesoConfirmada, confirma);
        abm->txtFechaAlta->setText(QStringLiteral("02/03/2021"));
        abm->chkDebeCambiar->setChecked(true);
        guion.limpiar();
        abm->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        const QString guardado = nombre.trimmed();
        QCOMPARE(Cuenta(guardado), cuenta);
        for (const QString &texto : guion.textos())
            QVERIFY(!texto.contains(clave.trimmed()));
        if (mensaje.isEmpty()) {
            QVERIFY(
                ClaveEs(guardado.contains(QLatin1Char('\'')) ? QStringLiteral("o''neil") : guardado, clave.trimmed()));
            QCOMPARE(Membresias(QStringLiteral("ni_codusuario = %1").arg(abm->intCodUsuario)),
                     QStringLiteral("%1:2=1").arg(abm->intCodUsuario));
            QCOMPARE(abm->intCodUsuario, 15);
            QVERIFY(!abm->cmdAceptar->isEnabled());
            auto *lista = FormularioExistente<frmUsuarioTevan>();
            QVERIFY(FilaDe(lista->grilla, guardado) > 0);
        } else {
            QVERIFY(abm->cmdAceptar->isEnabled());
        }
    }

    // A new user whose COMMIT's answer was lost and whose fate was left
    // unknown, then Aceptar again on the same typing: the runner finds it
    // stored and says so without running the save again. The window goes on
    // as after its own save: it holds the key the stored run drew (15), so
    // that its groups and a next edit mean that user, not user 0.
    void claveTrasYaGuardado()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::Relevo &relevo = enRelevo.relevo;
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        TipearZoe(abm);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, relevo, [abm] { abm->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        abm->cmdAceptar_Click();
        QVERIFY2(guion.textos().value(0).contains(QStringLiteral("quedaron guardados")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const qint32 guardado =
            m_base->fila(QStringLiteral("SELECT ni_codusuario FROM USUARIOSVORDANES WHERE vch_username = 'zoe'"))
                .value(0)
                .toInt();
        QCOMPARE(guardado, 15);
        QVERIFY(!abm->cmdAceptar->isEnabled());
        QCOMPARE(abm->intCodUsuario, guardado);
    }

    // A new user whose COMMIT's answer was lost (stored) and whose fate was
    // left unknown; before the administrator accepts again, the new user
    // signs in at another workstation, which writes only the sign-in state
    // the account window never shows nor writes. The administrator's Aceptar
    // is told the account was stored, the window holds its key, and no
    // refusal says the name is taken as if another administrator had made
    // that account.
    void nuevoUsuarioQueYaIngreso()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase)));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        TipearZoe(abm);
        prueba::GuionMensajes guion;
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [abm] { abm->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        // The sign-in's own write, as it stores it.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE USUARIOSVORDANES SET da_fechaprimerlog = CURDATE(), da_fechaultimolog = CURDATE(), "
            "ni_cantlogs = 0, ni_conectado = 1, vch_nroip = '', ni_estado = 1 WHERE vch_username = 'zoe'")));
        abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        abm->cmdAceptar_Click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().value(0).contains(QStringLiteral("quedaron guardados")), qPrintable(vistas));
        QVERIFY2(!vistas.contains(QStringLiteral("Ya existe")), qPrintable(vistas));
        QCOMPARE(Valor1(QStringLiteral("SELECT GROUP_CONCAT(ni_codusuario) FROM USUARIOSVORDANES "
                                       "WHERE vch_username = 'zoe'")),
                 QStringLiteral("15"));
        QCOMPARE(abm->intCodUsuario, 15);
    }

    // A save of the account windows whose COMMIT's
    // answer is lost (stored) and whose fate is left unknown; with nothing
    // changed since, the administrator accepts the same typing again: he is
    // told plainly that it was stored as he typed it. The user's groups
    // accepted (one group added: every membership she had is rewritten), and
    // Ventas edited with one member taken out: both set memberships inactive
    // by a list of keys.
    void guardadoSinCambiosDichoLlano_data()
    {
        QTest::addColumn<bool>("grupos");
        QTest::newRow("grupo editado sin un miembro") << false;
        QTest::newRow("grupos del usuario") << true;
    }
    void guardadoSinCambiosDichoLlano()
    {
        QFETCH(bool, grupos);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        std::function<void()> aceptar;
        if (grupos) {
            auto *g = GruposDeAnaConUnoMas();
            QVERIFY(g);
            aceptar = [] { FormularioExistente<frmUsuariosTevanGruposTevan>()->cmdAceptar_Click(); };
        } else {
            auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
            QVERIFY(abm);
            abm->lstMiembros->setSelected(Item(abm->lstMiembros, QStringLiteral("ana")), true);
            abm->cmdQuitar->click();
            Escribir(abm->txtDescripcion, QStringLiteral("Otra descripcion"));
            aceptar = [] { FormularioExistente<frmGrupoTevanABM>()->cmdAceptar_Click(); };
        }
        const QString membresias = Membresias(QStringLiteral("ni_codusuario = 10"));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, aceptar);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString guardadas = Membresias(QStringLiteral("ni_codusuario = 10"));
        QVERIFY2(guardadas != membresias, qPrintable(guardadas));
        aceptar();
        // Seen: "... quedaron guardados. No se pudo comprobar si después
        // fueron modificados o eliminados desde otra estación de trabajo."
        QCOMPARE(guion.textos().value(0), QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                         "conexión con el servidor quedaron guardados."));
        QCOMPARE(Membresias(QStringLiteral("ni_codusuario = 10")), guardadas);
    }

    // An edit of Ventas whose COMMIT's answer was lost (stored) and whose
    // fate another window's save learnt; the group window is closed, and the
    // fate kept for it ends with it. Later another workstation changes Ventas'
    // description; the clerk opens Ventas, sees that change, types again what
    // he typed the first time and accepts. His edit is stored, with no word of
    // the earlier fate he heard already: it is never told stored while the
    // other workstation's value stays.
    void aprendidoEnVentanaAbiertaOtraVez()
    {
        const QString descripcion =
            QStringLiteral("SELECT vch_descripcion FROM GRUPOSUSER WHERE ni_codgrupouser = 3");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(abm);
        Escribir(abm->txtDescripcion, QStringLiteral("Equipo comercial"));
        prueba::GuionMensajes guion;
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [abm] { abm->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Valor1(descripcion), QStringLiteral("Equipo comercial"));
        CerrarTodasLasVentanas();
        {
            // Another window's save learns the fate, and tells the clerk.
            auto con = AbrirConexion(m_base->cadenaConexion());
            QVERIFY(EjecutarGuardado(*con, [] { return true; }, QStringLiteral("frmOtraVentana"),
                                     QStringLiteral("otro registro")));
        }
        QVERIFY2(guion.textos().value(0).startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        guion.limpiar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE GRUPOSUSER SET vch_descripcion = 'Equipo de ventas y cobranzas' WHERE ni_codgrupouser = 3")));
        abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(abm);
        QCOMPARE(abm->txtDescripcion->text(), QStringLiteral("Equipo de ventas y cobranzas"));
        Escribir(abm->txtDescripcion, QStringLiteral("Equipo comercial"));
        abm->cmdAceptar_Click();
        QVERIFY2(Valor1(descripcion) == QStringLiteral("Equipo comercial") &&
                     !guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                             "conexión con el servidor quedaron guardados.")),
                 qPrintable(Valor1(descripcion) + QStringLiteral(": ") + guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(Valor1(QStringLiteral("SELECT vch_gruponame FROM GRUPOSUSER WHERE ni_codgrupouser = 3")),
                 QStringLiteral("Ventas"));
        QCOMPARE(Membresias(QStringLiteral("ni_codgrupouser = 3")), QStringLiteral("10:3=1,11:3=1"));
    }

    // The memberships of a user's groups window, or of a group's edit, saved
    // with the COMMIT's answer lost (stored) and the fate left unknown; the
    // window stays open and the administrator changes something more and
    // accepts again. The runner tells the first save stored; what it wrote
    // (Administradores added to ana, ana taken out of Ventas) is the
    // window's own, not another workstation's change: the second save is
    // stored over it, and no box says the record was changed elsewhere. A
    // membership the window shows that another workstation changed meanwhile
    // still refuses it, and what that workstation wrote stays; one it does
    // not show (beto, deleted) refuses nothing and stays as that workstation
    // left it.
    void miembrosPropiosAprendidosTarde_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // ana's and Ventas' memberships; empty: refused, as they were left
        const QString sacaBeto =
            QStringLiteral("UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 11 AND "
                           "ni_codgrupouser = 3");
        QTest::newRow("grupos del usuario") << false << QString() << "10:1=1,10:2=1,10:3=0,11:3=1|Equipo de ventas";
        QTest::newRow("grupos del usuario, otro puesto saca a ana de Usuarios")
            << false
            << "UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 10 AND ni_codgrupouser = 2"
            << QString();
        QTest::newRow("miembros del grupo") << true << QString() << "10:2=1,10:3=0,11:3=1|Otra descripcion";
        QTest::newRow("miembros del grupo, otro puesto suma a carla")
            << true << "INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES (12, 3, 1)"
            << QString();
        QTest::newRow("miembros del grupo, otro puesto saca a beto")
            << true << sacaBeto << "10:2=1,10:3=0,11:3=0|Otra descripcion";
    }
    void miembrosPropiosAprendidosTarde()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        const auto filas = [this] {
            return Membresias(QStringLiteral("ni_codusuario = 10 OR ni_codgrupouser = 3")) + QLatin1Char('|') +
                   Valor1(QStringLiteral("SELECT vch_descripcion FROM GRUPOSUSER WHERE ni_codgrupouser = 3"));
        };
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        std::function<void()> aceptar, otroCambio;
        if (grupo) {
            auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
            QVERIFY(abm);
            abm->lstMiembros->setSelected(Item(abm->lstMiembros, QStringLiteral("ana")), true);
            abm->cmdQuitar->click();
            aceptar = [] { FormularioExistente<frmGrupoTevanABM>()->cmdAceptar_Click(); };
            otroCambio = [abm] { Escribir(abm->txtDescripcion, QStringLiteral("Otra descripcion")); };
        } else {
            auto *g = GruposDeAnaConUnoMas();
            QVERIFY(g);
            aceptar = [] { FormularioExistente<frmUsuariosTevanGruposTevan>()->cmdAceptar_Click(); };
            otroCambio = [g] {
                g->lstMiembros->setSelected(Item(g->lstMiembros, QStringLiteral("Ventas")), true);
                g->cmdQuitar->click();
            };
        }
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, aceptar);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(filas(), grupo ? QStringLiteral("10:2=1,10:3=0,11:3=1|Equipo de ventas")
                                : QStringLiteral("10:1=1,10:2=1,10:3=1,11:3=1|Equipo de ventas"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejadas = filas();
        otroCambio();
        aceptar();
        const QStringList cajas = guion.textos();
        const QString vistas = filas() + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(!cajas.isEmpty() && cajas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(filas() == (queda.isEmpty() ? dejadas : queda), qPrintable(vistas));
    }

    // Ana's account edited with a new password, the COMMIT's answer lost
    // (stored) and the fate left unknown; the window stays open with what was
    // typed. The administrator corrects the full name and accepts again: the
    // first save is told stored, and the password it wrote is the window's
    // own, not another workstation's: the name is stored, the password kept,
    // no box blames another workstation. A password another workstation set
    // meanwhile still refuses it, and stays.
    void claveNuevaSobreLaPropia_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // name|password; empty: refused, as it was left
        QTest::newRow("sin otro puesto") << QString() << "Ana Corregida|Nueva77";
        QTest::newRow("otro puesto cambia la clave")
            << "UPDATE USUARIOSVORDANES SET vch_password = 'Otra88' WHERE ni_codusuario = 10" << QString();
    }
    void claveNuevaSobreLaPropia()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        const QString cuenta = QStringLiteral(
            "SELECT CONCAT_WS('|', vch_apellidonombre, vch_password) FROM USUARIOSVORDANES WHERE ni_codusuario = 10");
        const QString otras = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', vch_username, vch_apellidonombre, "
                                             "vch_password) ORDER BY ni_codusuario) FROM USUARIOSVORDANES WHERE "
                                             "ni_codusuario <> 10");
        const QString resto = Valor1(otras);
        prueba::SoltarDestinoPendiente(*m_base);
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        QVERIFY(abm);
        Escribir(abm->txtClaveAcceso, QStringLiteral("Nueva77"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Nueva77"));
        prueba::GuionMensajes guion;
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [abm] { abm->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Valor1(cuenta), QStringLiteral("Ana Alvarez|Nueva77"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejada = Valor1(cuenta);
        abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Corregida"));
        abm->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor1(cuenta) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Valor1(cuenta) == (queda.isEmpty() ? dejada : queda), qPrintable(vistas));
        QCOMPARE(Valor1(otras), resto);
    }

    // Ventas edited (ana taken out) with the COMMIT's answer lost (stored)
    // and the fate left unknown; meanwhile another workstation deletes Ventas
    // with its memberships. The administrator accepts the same edit again:
    // one box says it was stored, never that it stands as he typed it; the
    // group stays deleted, no membership comes back, nothing is written twice.
    void grupoBorradoTrasEdicionIncierta()
    {
        prueba::SoltarDestinoPendiente(*m_base);
        const auto filas = [this] {
            return Membresias(QStringLiteral("ni_codusuario = 10 OR ni_codgrupouser = 3")) + QLatin1Char('|') +
                   Valor1(QStringLiteral("SELECT CONCAT_WS('/', vch_descripcion, ni_activo) FROM GRUPOSUSER WHERE "
                                         "ni_codgrupouser = 3"));
        };
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(abm);
        abm->lstMiembros->setSelected(Item(abm->lstMiembros, QStringLiteral("ana")), true);
        abm->cmdQuitar->click();
        const auto aceptar = [] { FormularioExistente<frmGrupoTevanABM>()->cmdAceptar_Click(); };
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, aceptar);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(filas(), QStringLiteral("10:2=1,10:3=0,11:3=1|Equipo de ventas/1"));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 3; UPDATE "
                           "REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 3")));
        const QString dejadas = filas();
        aceptar();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QVERIFY2(guion.cantidad() == 1, qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(filas(), dejadas);
    }

    // Another workstation adds a column to the memberships in the middle
    // (after the user's key) between two saves of the same user's groups
    // window: the second save stores each membership in its own columns,
    // with no box, and no other membership changes.
    void columnaAgregadaEntreDosGuardados()
    {
        prueba::GuionMensajes guion;
        auto *g = GruposDeAnaConUnoMas();
        QVERIFY(g);
        g->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Membresias(QStringLiteral("1 = 1")), QStringLiteral("1:1=1,10:1=1,10:2=1,10:3=1,11:3=1,12:2=1,13:2=1"));
        struct Vuelta {
            prueba::BaseDePrueba &base;
            ~Vuelta() { base.ejecutarSql(QStringLiteral("ALTER TABLE REL_USUARIOS_GRUPOSUSER DROP COLUMN extra")); }
        } deshacer{*m_base};
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("ALTER TABLE REL_USUARIOS_GRUPOSUSER ADD COLUMN extra INT NULL AFTER ni_codusuario")));
        g->lstMiembros->setSelected(Item(g->lstMiembros, QStringLiteral("Ventas")), true);
        g->cmdQuitar->click();
        g->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Membresias(QStringLiteral("1 = 1")), QStringLiteral("1:1=1,10:1=1,10:2=1,10:3=0,11:3=1,12:2=1,13:2=1"));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER WHERE extra IS NOT NULL")),
                 QStringLiteral("0"));
    }

    // A new user, and a new group with two members, whose COMMIT is cut:
    // its answer lost, the record and the list go on as after the save and
    // the rows are there once; the COMMIT lost, none is there and the typing
    // stays. A user's fate left unknown, another user typed over it is
    // stored and the clerk told; the same user again is not stored twice. No
    // other account, group or membership changes.
    void commitCortado_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("filas");
        QTest::newRow("usuario") << false
                                 << "USUARIOSVORDANES +15|zoe|0|Zoe Zapata|DNI|3030|Clave99|02/03/2021|N|N|N|0|1|0|0|0|"
                                    "0|0|0|N|3|1|N\nREL_USUARIOS_GRUPOSUSER +15|2|1|N";
        QTest::newRow("grupo") << true
                               << "GRUPOSUSER +5|Compras|0|Descripción|0|1|N\n"
                                  "REL_USUARIOS_GRUPOSUSER +10|5|1|N\nREL_USUARIOS_GRUPOSUSER +13|5|1|N";
    }
    void commitCortado()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, filas);
        const QStringList tablas{"USUARIOSVORDANES", "GRUPOSUSER", "REL_USUARIOS_GRUPOSUSER", "REL_USUARIOS_MODULOS",
                                 "REL_USUARIOS_FUNCIONES"};
        const prueba::Instantanea antes = prueba::Tomar(*m_base, tablas);
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
            return m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase));
        };
        c.abrirYTipear = [&] {
            if (grupo) {
                auto *abm = AbrirGrupo(QStringLiteral("Nuevo"));
                if (!abm)
                    return false;
                abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("ana")), true);
                abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("dario")), true);
                abm->cmdAgregar->click();
                Escribir(abm->txtNombreGrupo, QStringLiteral("Compras"));
                Escribir(abm->txtDescripcion, QStringLiteral("Descripción"));
                return true;
            }
            auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
            if (!abm)
                return false;
            TipearZoe(abm);
            return true;
        };
        if (grupo) {
            c.ventana = [] { return FormularioExistente<frmGrupoTevanABM>(); };
            c.lista = [] { return FormularioExistente<frmGrupoTevan>(); };
            c.aceptar = [] { FormularioExistente<frmGrupoTevanABM>()->cmdAceptar_Click(); };
        } else {
            c.ventana = [] { return FormularioExistente<frmUsuarioTevanABM>(); };
            c.lista = [] { return FormularioExistente<frmUsuarioTevan>(); };
            c.aceptar = [] { FormularioExistente<frmUsuarioTevanABM>()->cmdAceptar_Click(); };
        }
        c.registro = [&] { return prueba::Diferencias(antes, prueba::Tomar(*m_base, tablas)).join(QLatin1Char('\n')); };
        c.esperado = filas;
        prueba::ProbarGuardadoCortado(*m_base, c);
        if (grupo)
            return;
        // After a user whose fate was left unknown, another one.
        c.tipearOtro = [] {
            auto *abm = FormularioExistente<frmUsuarioTevanABM>();
            Escribir(abm->txtNombreUsuario, QStringLiteral("yago"));
            Escribir(abm->txtApellidoNombre, QStringLiteral("Yago Yáñez"));
            Escribir(abm->txtNumero, QStringLiteral("4040"));
        };
        const QString yago = QStringLiteral("|yago|0|Yago Yáñez|DNI|4040|Clave99|02/03/2021|N|N|N|0|1|0|0|0|0|0|0|N|3|1|N");
        c.conOtro = QStringLiteral("USUARIOSVORDANES +15|zoe|0|Zoe Zapata|DNI|3030|Clave99|02/03/2021|N|N|N|0|1|0|0|0|0|0|0|"
                                   "N|3|1|N\nUSUARIOSVORDANES +16") +
                    yago + QStringLiteral("\nREL_USUARIOS_GRUPOSUSER +15|2|1|N\nREL_USUARIOS_GRUPOSUSER +16|2|1|N");
        c.soloOtro = QStringLiteral("USUARIOSVORDANES +15") + yago + QStringLiteral("\nREL_USUARIOS_GRUPOSUSER +15|2|1|N");
        prueba::ProbarDestinoIncierto(*m_base, c);
    }

    // ana's name edited (Ana Cambiada) in a save
    // whose COMMIT a relay cuts (see ProbarGuardadoCortado and
    // ProbarDestinoIncierto): stored, the record and the list look as after
    // the save and nothing is written twice; not stored, nothing is written
    // and the next Aceptar stores it once; left unknown, the next save (the
    // same typing, or another name typed over it: Ana Otra) learns it first
    // and the clerk's last typing is what stands. No other account changes.
    void edicionCortada()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
            return m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase));
        };
        c.abrirYTipear = [this] {
            auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
            if (!abm)
                return false;
            Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Cambiada"));
            return true;
        };
        c.ventana = [] { return FormularioExistente<frmUsuarioTevanABM>(); };
        c.lista = [] { return FormularioExistente<frmUsuarioTevan>(); };
        c.aceptar = [] { FormularioExistente<frmUsuarioTevanABM>()->cmdAceptar_Click(); };
        c.registro = [this] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT vch_username, vch_apellidonombre FROM "
                                                         "USUARIOSVORDANES WHERE vch_apellidonombre IN ('Ana "
                                                         "Cambiada', 'Ana Otra') ORDER BY ni_codusuario"));
        };
        c.esperado = QStringLiteral("ana|Ana Cambiada");
        c.resto = [this] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT * FROM USUARIOSVORDANES WHERE vch_username <> "
                                                         "'ana' ORDER BY 1")) +
                   QLatin1Char('\n') +
                   prueba::Filas(*m_base, QStringLiteral("SELECT * FROM REL_USUARIOS_GRUPOSUSER ORDER BY 1, 2"));
        };
        c.tipearOtro = [] {
            Escribir(FormularioExistente<frmUsuarioTevanABM>()->txtApellidoNombre, QStringLiteral("Ana Otra"));
        };
        // The same account typed over: the second name is what stands.
        c.conOtro = QStringLiteral("ana|Ana Otra");
        c.soloOtro = QStringLiteral("ana|Ana Otra");
        prueba::ProbarGuardadoCortado(*m_base, c);
        if (QTest::currentTestFailed())
            return;
        prueba::ProbarDestinoIncierto(*m_base, c);
    }

    void usuarioEditar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("detras");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("claveGuardada");
        const QString ok = QStringLiteral("El usuario ha sido modificado Correctamente!");
        QTest::newRow("clave sin tocar")
            << "ana"
            << ""
            << ""
            << "" << ok << "ana|0|Ana Cambiada|DNI|20111222|02/01/2020|10|03/01/2020|2|1|0|0|0|<nulo>|3|1"
            << "clave1";
        QTest::newRow("clave nueva con la fecha del servidor")
            << "ana"
            << ""
            << "Nueva77"
            << "" << ok << "ana|0|Ana Cambiada|DNI|20111222|02/01/2020|0|03/01/2020|2|1|0|0|0|<nulo>|3|1"
            << "Nueva77";
        QTest::newRow("renombrar sobre otra cuenta")
            << "ana"
            << "carla"
            << ""
            << "" << kYaExisteUsuario + QLatin1Char('.')
            << "ana|0|Ana Alvarez|DNI|20111222|02/01/2020|10|03/01/2020|2|1|0|0|0|<nulo>|3|1"
            << "clave1";
        QTest::newRow("ingreso ocurrido detrás de la ventana")
            << "ana"
            << "anita"
            << ""
            << "UPDATE USUARIOSVORDANES SET ni_cantlogs = 0, da_fechaultimolog = CURDATE(), ni_conectado = 1,"
               " vch_nroip = '10.0.0.9', ni_estado = 1 WHERE ni_codusuario = 10"
            << ok << "anita|0|Ana Cambiada|DNI|20111222|02/01/2020|10|03/01/2020|0|0|0|0|1|10.0.0.9|1|1"
            << "clave1";
        QTest::newRow("el usuario por defecto solo cambia su clave")
            << "Quelvabrintox"
            << ""
            << "Adm2"
            << "" << ok
            << "Quelvabrintox|1|Administrador del Sistema|<nulo>|<nulo>|<nulo>|0|<nulo>|<nulo>|0|0|1|0|<nulo>|3|1"
            << "Adm2";
    }
    void usuarioEditar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, detras);
        QFETCH(QString, mensaje);
        QFETCH(QString, cuenta);
        QFETCH(QString, claveGuardada);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), usuario);
        QVERIFY(abm);
        if (usuario == QStringLiteral("Quelvabrintox")) {
            QVERIFY(!abm->txtApellidoNombre->isEnabled() && abm->txtClaveAcceso->isEnabled());
            QVERIFY(abm->chkDefault->isChecked());
        } else {
            Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Cambiada"));
        }
        if (!nombre.isEmpty())
            Escribir(abm->txtNombreUsuario, nombre);
        if (!clave.isEmpty()) {
            Escribir(abm->txtClaveAcceso, clave);
            Escribir(abm->txtClaveAccesoConfirmada, clave);
        }
        if (!detras.isEmpty())
            QVERIFY(m_base->ejecutarSql(detras));
        guion.limpiar();
        abm->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        for (const QString &texto : guion.textos())
            QVERIFY(clave.isEmpty() || !texto.contains(clave));
        const QString buscado = mensaje == kYaExisteUsuario + QLatin1Char('.') || nombre.isEmpty() ? usuario : nombre;
        QCOMPARE(Cuenta(buscado), cuenta);
        QVERIFY(ClaveEs(buscado, claveGuardada));
        if (!clave.isEmpty() && mensaje == QStringLiteral("El usuario ha sido modificado Correctamente!"))
            QCOMPARE(abm->txtFechaCambioClave->text(), TextoFecha(QDate::currentDate()));
        QVERIFY(FormularioExistente<frmUsuarioTevanABM>());
    }

    void usuarioEliminar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("mensajes");
        QTest::addColumn<QString>("filas"); // ana's rows in the four tables: active flags, dated today
        const QString pregunta = QStringLiteral("Está por Eliminar el Usuario seleccionado. ¿Desea continuar?");
        QTest::newRow("confirmada") << "ana" << int(vbYes) << pregunta << "0,0,0,0/1";
        QTest::newRow("respuesta No") << "ana" << int(vbNo) << pregunta << "1,1,1,1/0";
        QTest::newRow("usuario por defecto")
            << "Quelvabrintox" << int(vbYes)
            << "El usuario no puede ser eliminado debido a que ha sido designado como Default."
            << "1,1,1,1/0";
    }
    void usuarioEliminar()
    {
        QFETCH(QString, usuario);
        QFETCH(int, respuesta);
        QFETCH(QString, mensajes);
        QFETCH(QString, filas);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Eliminar"), usuario);
        QVERIFY(abm);
        QVERIFY(!abm->cmdGrupos->isEnabled() && !abm->txtNombreUsuario->isEnabled());
        guion.limpiar();
        guion.responder(respuesta);
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensajes);
        const QString codigo = usuario == QStringLiteral("ana") ? QStringLiteral("10") : QStringLiteral("1");
        const QString activos = Valor1(
            QStringLiteral(
                "SELECT CONCAT_WS(',', (SELECT MIN(ni_activo) FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = %1),"
                " (SELECT MIN(ni_activo) FROM REL_USUARIOS_MODULOS WHERE ni_codusuario = %1),"
                " (SELECT MIN(ni_activo) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = %1),"
                " (SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = %1))")
                .arg(codigo));
        const QString fechados = Valor1(
            QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM USUARIOSVORDANES WHERE ni_codusuario = %1 AND DA_TIMESTAMP = CURDATE())"
                " * (SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = %1 AND DA_TIMESTAMP = CURDATE())")
                .arg(codigo));
        QCOMPARE(activos + QLatin1Char('/') +
                     (fechados == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1")),
                 filas);
        const bool borrado = filas.startsWith(QLatin1Char('0'));
        QCOMPARE(FormularioExistente<frmUsuarioTevanABM>() == nullptr, borrado);
        if (borrado) {
            auto *l = FormularioExistente<frmUsuarioTevan>();
            QCOMPARE(l->grilla->TextMatrix(FilaDe(l->grilla, usuario), 4), QStringLiteral("No"));
        }
    }

    // ana's removal whose COMMIT was cut and whose fate was left unknown (see
    // ProbarBorradoIncierto): found stored, the next Aceptar is told so
    // without the question, and the record closes as after its own removal,
    // the list showing ana inactive; not stored, the question comes again
    // and she is removed once. Every other account's rows stay as they were.
    void usuarioEliminarTrasDestinoIncierto()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            return m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase));
        };
        c.abrirYTipear = [this] { return AbrirUsuario(QStringLiteral("Eliminar"), QStringLiteral("ana")) != nullptr; };
        c.ventana = [] { return FormularioExistente<frmUsuarioTevanABM>(); };
        c.lista = [] { return FormularioExistente<frmUsuarioTevan>(); };
        c.aceptar = [] { FormularioExistente<frmUsuarioTevanABM>()->cmdAceptar_Click(); };
        c.registro = [this] {
            return Valor1(QStringLiteral(
                "SELECT CONCAT_WS(',', (SELECT MIN(ni_activo) FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 10),"
                " (SELECT MIN(ni_activo) FROM REL_USUARIOS_MODULOS WHERE ni_codusuario = 10),"
                " (SELECT MIN(ni_activo) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 10),"
                " (SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 10),"
                " (SELECT COUNT(*) FROM USUARIOSVORDANES WHERE ni_codusuario = 10 AND DA_TIMESTAMP = CURDATE()))"));
        };
        c.esperado = QStringLiteral("0,0,0,0,1");
        c.resto = [this] {
            QStringList r;
            for (const char *tabla : {"USUARIOSVORDANES", "REL_USUARIOS_FUNCIONES", "REL_USUARIOS_MODULOS",
                                      "REL_USUARIOS_GRUPOSUSER"})
                r << prueba::Filas(*m_base, QStringLiteral("SELECT * FROM %1 WHERE ni_codusuario <> 10 ORDER BY 1, 2")
                                                .arg(QLatin1String(tabla)));
            return r.join(QLatin1Char('\n'));
        };
        // Her rows are deactivated by a condition, not by their keys: how
        // they stand now is not read back, and the box says so.
        prueba::ProbarBorradoIncierto(
            *m_base, c, QStringLiteral("Está por Eliminar el Usuario seleccionado. ¿Desea continuar?"),
            QStringLiteral("VRDRED"),
            QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el servidor quedaron "
                           "guardados. No se pudo comprobar si después fueron modificados o eliminados desde otra "
                           "estación de trabajo."));
    }

    void fallaForzadaNoDejaNada()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TRIGGER falla_membresia BEFORE INSERT ON REL_USUARIOS_GRUPOSUSER FOR EACH ROW"
                           " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'membresia rechazada'")));
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        Escribir(abm->txtNombreUsuario, QStringLiteral("fallido"));
        Escribir(abm->txtApellidoNombre, QStringLiteral("Fallido"));
        Escribir(abm->txtClaveAcceso, QStringLiteral("Oculta55"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Oculta55"));
        guion.limpiar();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.cantidad(), 1); // the error box, once, after the rollback
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("membresia rechazada")));
        QVERIFY(!guion.ultimo().texto.contains(QStringLiteral("Oculta55")));
        QCOMPARE(Cuenta(QStringLiteral("fallido")), QStringLiteral("<ninguna>"));
        QVERIFY(!FormularioExistente<frmUsuarioTevanABM>());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER falla_membresia")));
    }

    // What another session did while the record was open: the save never
    // brings back an account, its memberships or a group deleted meanwhile, and never lifts a
    // lock the sign-in set after the window read the account.
    void cambiosAjenosDuranteLaEdicion_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("detras");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado");
        const QString baja = MensajeRegistroEliminado();
        QTest::newRow("usuario eliminado por otro administrador")
            << "usuario"
            << "UPDATE USUARIOSVORDANES SET ni_activo = 0 WHERE ni_codusuario = 10;"
               " UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 10"
            << baja << "SELECT CONCAT(ni_activo, vch_apellidonombre) FROM USUARIOSVORDANES WHERE ni_codusuario = 10"
            << "0Ana Alvarez";
        QTest::newRow("cuenta bloqueada por el ingreso")
            << "usuario"
            << "UPDATE USUARIOSVORDANES SET ni_cantlogs = 3, ni_cuentabloqueada = 1 WHERE ni_codusuario = 10"
            << "El usuario ha sido modificado Correctamente!"
            << "SELECT CONCAT(ni_cuentabloqueada, ni_cantlogs, vch_apellidonombre) FROM USUARIOSVORDANES"
               " WHERE ni_codusuario = 10"
            << "13Ana Cambiada";
        QTest::newRow("grupo eliminado por otro administrador")
            << "grupo"
            << "UPDATE GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 3;"
               " UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 3"
            << baja
            << "SELECT CONCAT((SELECT CONCAT(ni_activo, vch_descripcion) FROM GRUPOSUSER WHERE ni_codgrupouser = 3),"
               " '/', (SELECT SUM(ni_activo) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codgrupouser = 3))"
            << "0Equipo de ventas/0";
        // A user the window lists as one to add is deleted meanwhile: the
        // group keeps its members, and no group is made with that user.
        const QString modificado = MensajeRegistroModificado();
        QTest::newRow("grupo: carla, sumada, eliminada por otro administrador")
            << "grupo+carla"
            << "UPDATE USUARIOSVORDANES SET ni_activo = 0 WHERE ni_codusuario = 12;"
               " UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 12"
            << modificado
            << "SELECT CONCAT((SELECT vch_descripcion FROM GRUPOSUSER WHERE ni_codgrupouser = 3), '/',"
               " (SELECT GROUP_CONCAT(CONCAT(ni_codusuario, '=', ni_activo) ORDER BY ni_codusuario)"
               " FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codgrupouser = 3))"
            << "Equipo de ventas/10=1,11=1";
        QTest::newRow("grupo nuevo: dario eliminado por otro administrador")
            << "grupo nuevo"
            << "UPDATE USUARIOSVORDANES SET ni_activo = 0 WHERE ni_codusuario = 13;"
               " UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 13"
            << modificado
            << "SELECT CONCAT((SELECT COUNT(*) FROM GRUPOSUSER WHERE vch_gruponame = 'Compras'), '/',"
               " (SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 13 AND ni_activo = 1))"
            << "0/0";
        QTest::newRow("grupos de un usuario eliminado por otro administrador")
            << "grupos"
            << "UPDATE USUARIOSVORDANES SET ni_activo = 0 WHERE ni_codusuario = 10;"
               " UPDATE REL_USUARIOS_GRUPOSUSER SET ni_activo = 0 WHERE ni_codusuario = 10"
            << baja
            << "SELECT CONCAT((SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 10), '/',"
               " (SELECT SUM(ni_activo) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 10))"
            << "0/0";
    }
    void cambiosAjenosDuranteLaEdicion()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, detras);
        QFETCH(QString, mensaje);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        prueba::GuionMensajes guion;
        if (ventana == QStringLiteral("usuario")) {
            auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
            QVERIFY(abm);
            Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Cambiada"));
            QVERIFY(m_base->ejecutarSql(detras));
            guion.limpiar();
            abm->cmdAceptar_Click();
        } else if (ventana == QStringLiteral("grupos")) {
            auto *g = GruposDeAnaConUnoMas();
            QVERIFY(g);
            QVERIFY(m_base->ejecutarSql(detras));
            guion.limpiar();
            g->cmdAceptar_Click();
        } else {
            const bool nuevo = ventana == QStringLiteral("grupo nuevo");
            auto *abm = nuevo ? AbrirGrupo(QStringLiteral("Nuevo"))
                              : AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
            QVERIFY(abm);
            if (nuevo) {
                Escribir(abm->txtNombreGrupo, QStringLiteral("Compras"));
                for (const char *usuario : {"ana", "dario"})
                    abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QLatin1String(usuario)), true);
                abm->cmdAgregar->click();
            } else if (ventana == QStringLiteral("grupo+carla")) {
                abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("carla")), true);
                abm->cmdAgregar->click();
            }
            Escribir(abm->txtDescripcion, QStringLiteral("Otra descripcion"));
            QVERIFY(m_base->ejecutarSql(detras));
            guion.limpiar();
            abm->cmdAceptar_Click();
        }
        prueba::Vaciar();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        QCOMPARE(Valor1(consulta), esperado);
    }

    // Two administrators edit the same account or group: A saves first; B,
    // whose screen is older, is refused and A's change stays; B opens the
    // record again, sees A's change and saves on top of it. A password is
    // compared only when B writes one (as a digest: no box shows it).
    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("cambioA");
        QTest::addColumn<QString>("cambioB");
        QTest::addColumn<bool>("rechazada");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("final");
        const QString cuenta =
            QStringLiteral("SELECT CONCAT_WS('|', vch_apellidonombre, vch_ci, vch_password = 'ClaveA1',"
                           " vch_password = 'ClaveB2') FROM USUARIOSVORDANES WHERE ni_codusuario = 10");
        const QString grupo = QStringLiteral("SELECT CONCAT_WS('|', vch_gruponame, vch_descripcion) FROM GRUPOSUSER"
                                             " WHERE ni_codgrupouser = 3");
        QTest::newRow("cuenta: A el nombre, B el documento")
            << "usuario"
            << "nombre"
            << "documento" << true << cuenta << "Ana de A|30999888|0|0";
        QTest::newRow("cuenta: los dos la clave") << "usuario"
                                                  << "clave"
                                                  << "clave" << true << cuenta << "Ana Alvarez|20111222|0|1";
        QTest::newRow("cuenta: A la clave, B el nombre sin tocar la clave")
            << "usuario"
            << "clave"
            << "nombre" << false << cuenta << "Ana de B|20111222|1|0";
        QTest::newRow("grupo: A la descripcion, B el nombre")
            << "grupo"
            << "descripcion"
            << "nombre" << true << grupo << "Ventas B|Descripcion de A";
        QTest::newRow("grupo: A suma a carla, B la descripcion")
            << "grupo"
            << "miembro"
            << "descripcion" << true
            << QStringLiteral("SELECT CONCAT_WS('/', (") + grupo +
                   QStringLiteral("), (SELECT GROUP_CONCAT(CONCAT("
                                  "ni_codusuario, '=', ni_activo) ORDER BY ni_codusuario) FROM REL_USUARIOS_GRUPOSUSER"
                                  " WHERE ni_codgrupouser = 3))")
            << "Ventas|Descripcion de B/10=1,11=1,12=1";
    }
    void dosEstaciones()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, cambioA);
        QFETCH(QString, cambioB);
        QFETCH(bool, rechazada);
        QFETCH(QString, consulta);
        QFETCH(QString, final);
        prueba::GuionMensajes guion;
        const QString modificado = MensajeRegistroModificado();
        const QString ok = QStringLiteral("El usuario ha sido modificado Correctamente!");
        if (ventana == QStringLiteral("usuario")) {
            auto cambiar = [](frmUsuarioTevanABM *f, const QString &cambio, const QString &quien) {
                if (cambio == QStringLiteral("nombre"))
                    Escribir(f->txtApellidoNombre, QStringLiteral("Ana de ") + quien);
                else if (cambio == QStringLiteral("documento"))
                    Escribir(f->txtNumero, QStringLiteral("30999888"));
                else
                    for (QLineEdit *c : {f->txtClaveAcceso, f->txtClaveAccesoConfirmada})
                        Escribir(c, QStringLiteral("Clave") + quien + (quien == QStringLiteral("A") ? "1" : "2"));
            };
            auto *b = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
            QVERIFY(b);
            auto *a = prueba::OtraVentana<frmUsuarioTevanABM>();
            QVERIFY(a && a != b);
            QCOMPARE(a->txtApellidoNombre->text(), QStringLiteral("Ana Alvarez"));
            guion.limpiar();
            cambiar(a, cambioA, QStringLiteral("A"));
            a->cmdAceptar_Click();
            QCOMPARE(guion.textos(), QStringList{ok});
            a->Unload();
            prueba::Vaciar();
            const QString trasA = Valor1(consulta);
            guion.limpiar();
            cambiar(b, cambioB, QStringLiteral("B"));
            b->cmdAceptar_Click();
            if (!rechazada) {
                QCOMPARE(guion.textos(), QStringList{ok});
                QCOMPARE(Valor1(consulta), final);
                return;
            }
            QCOMPARE(guion.textos(), QStringList{modificado});
            QCOMPARE(Valor1(consulta), trasA);
            QVERIFY(FormularioExistente<frmUsuarioTevanABM>() == b && b->cmdAceptar->isEnabled());
            b->Unload();
            prueba::Vaciar();
            b = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
            QVERIFY(b);
            guion.limpiar();
            cambiar(b, cambioB, QStringLiteral("B"));
            b->cmdAceptar_Click();
            QCOMPARE(guion.textos(), QStringList{ok});
            QCOMPARE(Valor1(consulta), final);
            // The window now holds what it saved: a further change saves too.
            guion.limpiar();
            Escribir(b->txtApellidoNombre, Valor1(QStringLiteral("SELECT vch_apellidonombre FROM USUARIOSVORDANES"
                                                                 " WHERE ni_codusuario = 10")));
            b->cmdAceptar_Click();
            QCOMPARE(guion.textos(), QStringList{ok});
            QCOMPARE(Valor1(consulta), final);
            return;
        }
        auto cambiar = [this](frmGrupoTevanABM *f, const QString &cambio, const QString &quien) {
            if (cambio == QStringLiteral("descripcion"))
                Escribir(f->txtDescripcion, QStringLiteral("Descripcion de ") + quien);
            else if (cambio == QStringLiteral("nombre"))
                Escribir(f->txtNombreGrupo, QStringLiteral("Ventas ") + quien);
            else {
                f->lstNoMiembros->setSelected(Item(f->lstNoMiembros, QStringLiteral("carla")), true);
                f->cmdAgregar->click();
            }
        };
        auto *b = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(b);
        auto *a = prueba::OtraVentana<frmGrupoTevanABM>();
        QVERIFY(a && a != b);
        QCOMPARE(a->txtNombreGrupo->text(), QStringLiteral("Ventas"));
        guion.limpiar();
        cambiar(a, cambioA, QStringLiteral("A"));
        a->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        const QString trasA = Valor1(consulta);
        cambiar(b, cambioB, QStringLiteral("B"));
        b->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{modificado});
        QCOMPARE(Valor1(consulta), trasA);
        QVERIFY(FormularioExistente<frmGrupoTevanABM>() == b);
        b->Unload();
        prueba::Vaciar();
        b = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(b);
        guion.limpiar();
        cambiar(b, cambioB, QStringLiteral("B"));
        b->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor1(consulta), final);
    }

    // The account signs in (or fails and is locked, or is unlocked by the
    // sign-in) while an administrator has it open: the sign-in's own columns
    // never refuse the administrator's edit, nor does the lock when the
    // sign-in left it where the administrator puts it; what the sign-in
    // wrote stays unless the administrator changed it.
    void ingresoEntretanto_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<bool>("cambiarBloqueo");
        QTest::addColumn<QString>("final");
        QTest::newRow("ingresa") << "ana"
                                 << "login" << false << "Nuevo Nombre|0|0|1";
        QTest::newRow("se bloquea, el administrador cambia el nombre") << "ana"
                                                                       << "bloqueo" << false << "Nuevo Nombre|1|3|0";
        QTest::newRow("se bloquea, el administrador la bloquea tambien") << "ana"
                                                                         << "bloqueo" << true << "Nuevo Nombre|1|3|0";
        QTest::newRow("se desbloquea, el administrador la desbloquea tambien")
            << "carla"
            << "desbloqueo" << true << "Nuevo Nombre|0|0|0";
    }
    void ingresoEntretanto()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, ingreso);
        QFETCH(bool, cambiarBloqueo);
        QFETCH(QString, final);
        Preparar();
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), usuario);
        QVERIFY(abm);
        // The sign-in's own gateway calls, as the sign-in window makes them.
        UsuarioTevan u;
        u.conConexion = m_con.get();
        u.strTabla = QStringLiteral("USUARIOSVORDANES");
        u.strCondicion = QStringLiteral("vch_username = ?");
        u.parametros = {usuario};
        if (ingreso == QStringLiteral("login"))
            QVERIFY(u.ActualizarLogin(2));
        else if (ingreso == QStringLiteral("bloqueo"))
            QVERIFY(u.ActualizarClaveIncorrecta(3) && u.ActualizarCuentaBloqueada());
        else
            QVERIFY(u.ActualizarCuentaDesbloqueada());
        guion.limpiar();
        Escribir(abm->txtApellidoNombre, QStringLiteral("Nuevo Nombre"));
        if (cambiarBloqueo)
            abm->chkCuentaBloqueada->setChecked(!abm->chkCuentaBloqueada->isChecked());
        abm->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El usuario ha sido modificado Correctamente!")});
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS('|', vch_apellidonombre, ni_cuentabloqueada, ni_cantlogs,"
                                       " ni_conectado) FROM USUARIOSVORDANES WHERE vch_username = '") +
                        usuario + QLatin1Char('\'')),
                 final);
        abm->Unload();
        prueba::Vaciar();
    }

    // Passwords holding the character the gateways join their values with, and
    // other hostile texts, are saved exactly as typed (trimmed), and a password
    // shows in no message.
    void textosHostiles_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje");
        const QString alta;
        const QString cambio = QStringLiteral("El usuario ha sido modificado Correctamente!");
        QTest::newRow("clave con ¤ en un alta") << "Nuevo"
                                                << "x1"
                                                << "Equis" << QStringLiteral("ab\u00a4cd") << alta;
        QTest::newRow("comodines y acentos") << "Nuevo"
                                             << "a%_b'ñ"
                                             << "Ñandú %_" << QStringLiteral("%_'\"\u00e1") << alta;
        QTest::newRow("clave de 30 con blancos") << "Nuevo"
                                                 << "treinta"
                                                 << "T" << QStringLiteral(" 1234567890123456789012345678 ") << alta;
        QTest::newRow("clave nueva con ¤") << "Editar"
                                           << "ana"
                                           << "Ana" << QStringLiteral("nu\u00a4eva") << cambio;
    }
    void textosHostiles()
    {
        QFETCH(QString, modo);
        QFETCH(QString, nombre);
        QFETCH(QString, apellido);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(modo, nombre);
        QVERIFY(abm);
        Escribir(abm->txtNombreUsuario, nombre);
        Escribir(abm->txtApellidoNombre, apellido);
        Escribir(abm->txtClaveAcceso, clave);
        Escribir(abm->txtClaveAccesoConfirmada, clave);
        guion.limpiar();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        for (const QString &texto : guion.textos())
            QVERIFY(!texto.contains(clave.trimmed()));
        QCOMPARE(Fila(QStringLiteral("SELECT vch_apellidonombre, ni_activo, ni_estado FROM USUARIOSVORDANES"
                                     " WHERE vch_username = ? AND vch_password = ?"),
                      {nombre, clave.trimmed()}),
                 apellido + QStringLiteral("|1|3"));
    }

    // The keyboard path through a new record: Tab walks the fields in their
    // order, skipping what cannot change, and Enter saves.
    void teclado()
    {
        prueba::GuionMensajes guion;
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        abm->txtNombreUsuario->setFocus();
        QStringList camino;
        for (int i = 0; i < 14; ++i) {
            QWidget *f = QApplication::focusWidget();
            camino << (f ? f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className())
                                                     : f->objectName()
                         : QStringLiteral("-"));
            QTest::keyClick(f, Qt::Key_Tab);
        }
        const QList<QWidget *> esperados = {
            abm->txtNombreUsuario,   abm->txtApellidoNombre,        abm->cboTipoIdentidad,   abm->txtNumero,
            abm->txtClaveAcceso,     abm->txtClaveAccesoConfirmada, abm->chkDebeCambiar,     abm->chkNoPuedeCambiar,
            abm->chkClaveNuncaVence, abm->chkCuentaDeshabilitada,   abm->chkCuentaBloqueada, abm->chkPermisosPropios,
            abm->txtFechaAlta};
        abm->txtNombreUsuario->setFocus();
        for (QWidget *w : esperados) {
            QVERIFY2(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(camino.join(QLatin1Char(','))));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        Escribir(abm->txtNombreUsuario, QStringLiteral("teclas"));
        Escribir(abm->txtApellidoNombre, QStringLiteral("Teclas"));
        Escribir(abm->txtClaveAcceso, QStringLiteral("Tecla1"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Tecla1"));
        abm->txtNumero->setFocus();
        QTest::keyClick(abm->txtNumero, Qt::Key_Return);
        QCOMPARE(Fila(QStringLiteral("SELECT vch_apellidonombre FROM USUARIOSVORDANES WHERE vch_username = ?"),
                      {QStringLiteral("teclas")}),
                 QStringLiteral("Teclas"));
        m_principal.hide();
    }

    // A new password whose update a trigger fails: the box after the rollback
    // names the failure, never the password, and the account stays as it was.
    void fallaAlCambiarLaClave()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELIMITER //\n"
                           "CREATE TRIGGER falla_clave BEFORE UPDATE ON USUARIOSVORDANES FOR EACH ROW"
                           " IF NOT (NEW.vch_password <=> OLD.vch_password) THEN"
                           " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cambio de clave rechazado'; END IF//\n"
                           "DELIMITER ;\n")));
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        QVERIFY(abm);
        Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Cambiada"));
        Escribir(abm->txtClaveAcceso, QStringLiteral("Oculta77"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Oculta77"));
        guion.limpiar();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER falla_clave")));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("cambio de clave rechazado")));
        QVERIFY(!guion.ultimo().texto.contains(QStringLiteral("Oculta77")));
        QCOMPARE(Cuenta(QStringLiteral("ana")),
                 QStringLiteral("ana|0|Ana Alvarez|DNI|20111222|02/01/2020|10|03/01/2020|2|1|0|0|0|<nulo>|3|1"));
        QVERIFY(ClaveEs(QStringLiteral("ana"), QStringLiteral("clave1")));
    }

    // ---------------------------------------------------------------- user record window

    void ventanaDelRegistro()
    {
        Preparar(QStringLiteral("UPDATE USUARIOSVORDANES SET ni_debecambiarpass = 1, ni_nocambiarpass = 1,"
                                " ni_estado = 2 WHERE ni_codusuario = 10;"));
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        // The fill runs the box rules in column order: "must change" is dropped by "may not change".
        QVERIFY(!abm->chkDebeCambiar->isChecked() && abm->chkNoPuedeCambiar->isChecked());
        QCOMPARE(abm->txtEstado->text(), QStringLiteral("No Disponible"));
        QVERIFY(!abm->chkSi->isChecked() && abm->chkNo->isChecked());
        QCOMPARE(abm->cboTipoIdentidad->Text(), QStringLiteral("DNI _ Documento Nacional de Identidad"));
        QCOMPARE(abm->txtFechaAlta->Text(), QStringLiteral("02/01/2020"));
        QCOMPARE(abm->txtClaveAcceso->echoMode(), QLineEdit::Password);
        abm->chkDebeCambiar->setChecked(true);
        QVERIFY(!abm->chkNoPuedeCambiar->isChecked() && !abm->chkClaveNuncaVence->isChecked());
        abm->chkClaveNuncaVence->setChecked(true);
        QVERIFY(!abm->chkDebeCambiar->isChecked());

        // A date that does not exist is refused and the mask comes back.
        abm->txtFechaAlta->setText(QStringLiteral("31/02/2020"));
        abm->txtFechaAlta_LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha Inválida."));
        QCOMPARE(abm->txtFechaAlta->Text(), QStringLiteral("__/__/____"));

        // "&Grupos" needs a stored user; "&Nuevo" starts an active, empty record.
        abm->cmdBuscar_Click();
        QCOMPARE(abm->intCodUsuario, 0);
        QVERIFY(abm->txtNombreUsuario->text().isEmpty() && abm->chkActivo->isChecked());
        abm->cmdGrupos_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe ingresar y guardar los datos del Usuario para continuar."));
    }

    // Enter, or Alt+A, pressed with the registration date half typed: the
    // date's own refusal, not the server's conversion error; the window stays
    // open with everything else typed, and saves once the date is whole.
    void fechaDeAltaIncompleta_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier);
    }
    void fechaDeAltaIncompleta()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        // Keys reach the record as they do at a workstation: through the
        // active main window.
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        struct Ocultar {
            QMainWindow &ventana;
            ~Ocultar() { ventana.hide(); }
        } ocultar{m_principal};
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        const std::pair<QLineEdit *, const char *> campos[] = {{abm->txtNombreUsuario, "nuevo"},
                                                               {abm->txtApellidoNombre, "Nuevo Usuario"},
                                                               {abm->txtClaveAcceso, "Clave77"},
                                                               {abm->txtClaveAccesoConfirmada, "Clave77"}};
        for (const auto &[caja, texto] : campos) {
            caja->setFocus();
            QTest::keyClicks(caja, QString::fromUtf8(texto));
        }
        auto pulsar = [&] {
            guion.limpiar();
            QTest::keyClick(abm->txtFechaAlta, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
            QTRY_VERIFY(guion.cantidad() > 0 || !abm->cmdAceptar->isEnabled());
        };
        abm->txtFechaAlta->setFocus();
        QTest::keyClicks(abm->txtFechaAlta, QStringLiteral("111"));
        QCOMPARE(abm->txtFechaAlta->Text(), QStringLiteral("11/1_/____"));
        pulsar();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Fecha Inválida.")});
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("ERROR"));
        prueba::Vaciar();
        QVERIFY(FormularioExistente<frmUsuarioTevanABM>() == abm && !abm->Cerrada());
        QCOMPARE(abm->txtApellidoNombre->text(), QStringLiteral("Nuevo Usuario"));
        QCOMPARE(abm->txtFechaAlta->Text(), QStringLiteral("__/__/____"));
        QCOMPARE(abm->focusWidget(), static_cast<QWidget *>(abm->txtFechaAlta));
        QCOMPARE(Cuenta(QStringLiteral("nuevo")), QStringLiteral("<ninguna>"));

        QTest::keyClicks(abm->txtFechaAlta, QStringLiteral("02031990"));
        pulsar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS('|', vch_apellidonombre, da_fechaalta) FROM USUARIOSVORDANES"
                                       " WHERE vch_username = 'nuevo'")),
                 QStringLiteral("Nuevo Usuario|1990-03-02"));
    }

    void activarUsuario_data()
    {
        QTest::addColumn<int>("operador");
        QTest::addColumn<bool>("ofrecido");
        QTest::newRow("con derecho 18004") << 1 << true;
        QTest::newRow("sin derecho 18004") << 10 << false;
    }
    void activarUsuario()
    {
        QFETCH(int, operador);
        QFETCH(bool, ofrecido);
        Preparar(
            QStringLiteral("UPDATE USUARIOSVORDANES SET ni_permisospropios = 1 WHERE ni_codusuario = 10;"
                           "INSERT INTO REL_USUARIOS_FUNCIONES VALUES (10, 18001, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, NULL)"
                           " ON DUPLICATE KEY UPDATE ni_accioneditar = 1;"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, operador);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("beto"));
        QVERIFY(abm);
        QVERIFY(!abm->txtNombreUsuario->isEnabled());
        QCOMPARE(!abm->Cmd_Re->isHidden(), ofrecido);
        abm->cmdAceptar_Click();
        if (!ofrecido) {
            QCOMPARE(guion.cantidad(), 0);
            QCOMPARE(Valor1(QStringLiteral("SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 11")),
                     QStringLiteral("0"));
            // "&Nuevo" from the deleted account starts an active record that can be saved.
            abm->cmdBuscar_Click();
            QVERIFY(abm->chkActivo->isChecked() && abm->txtNombreUsuario->isEnabled());
            abm->txtNombreUsuario->setText(QStringLiteral("nuevo"));
            abm->txtApellidoNombre->setText(QStringLiteral("Nuevo"));
            abm->txtClaveAcceso->setText(QStringLiteral("Clave1"));
            abm->txtClaveAccesoConfirmada->setText(QStringLiteral("Clave1"));
            abm->cmdAceptar_Click();
            QCOMPARE(Valor1(QStringLiteral("SELECT ni_activo FROM USUARIOSVORDANES WHERE vch_username = 'nuevo'")),
                     QStringLiteral("1"));
            return;
        }
        abm->Cmd_Re_Click();
        QVERIFY(abm->txtNombreUsuario->isEnabled());
        abm->cmdAceptar_Click();
        QCOMPARE(Valor1(QStringLiteral("SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 11")),
                 QStringLiteral("1"));
    }

    // ---------------------------------------------------------------- groups

    void grupoNuevo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("miembros");
        QTest::newRow("con dos miembros") << "Compras"
                                          << ""
                                          << "10:5=1,13:5=1";
        QTest::newRow("nombre de un grupo eliminado") << "Viejo" << kYaExisteGrupo << "-";
        QTest::newRow("nombre en otras mayúsculas") << "ventas" << kYaExisteGrupo << "-";
    }
    void grupoNuevo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, miembros);
        prueba::GuionMensajes guion;
        auto *abm = AbrirGrupo(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        // Only active users that are not the default one can join.
        QCOMPARE(Items(abm->lstNoMiembros).join(QLatin1Char(',')),
                 QStringLiteral("ana (Ana Alvarez),carla (Carla Cruz),dario (Dario Diaz)"));
        abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("ana")), true);
        abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("dario")), true);
        abm->cmdAgregar->click();
        QCOMPARE(Items(abm->lstMiembros).join(QLatin1Char(',')),
                 QStringLiteral("ana (Ana Alvarez),dario (Dario Diaz)"));
        Escribir(abm->txtNombreGrupo, nombre);
        Escribir(abm->txtDescripcion, QStringLiteral("Descripción"));
        guion.limpiar();
        abm->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        QCOMPARE(Membresias(QStringLiteral("ni_codgrupouser = 5")), miembros);
        if (mensaje.isEmpty()) {
            QCOMPARE(
                Fila(QStringLiteral("SELECT ni_codgrupouser, ni_default, vch_descripcion, ni_activo FROM GRUPOSUSER"
                                    " WHERE vch_gruponame = ?"),
                     {nombre}),
                QStringLiteral("5|0|Descripción|1"));
            QCOMPARE(abm->intCodGrupo, 0);
            QVERIFY(abm->txtNombreGrupo->text().isEmpty());
            QCOMPARE(abm->lstNoMiembros->ListCount(), 3);
        }
    }

    void grupoEditar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("miembros");
        // beto (deleted) stays a member of Ventas: the window never showed him.
        QTest::newRow("quitar a ana, sumar a carla") << "Ventas Sur"
                                                     << ""
                                                     << "10:3=0,11:3=1,12:3=1";
        QTest::newRow("renombrar sobre otro grupo") << "Viejo" << kYaExisteGrupo + QLatin1Char('.') << "10:3=1,11:3=1";
    }
    void grupoEditar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, miembros);
        prueba::GuionMensajes guion;
        auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        QVERIFY(abm);
        QCOMPARE(Items(abm->lstMiembros).join(QLatin1Char(',')), QStringLiteral("ana (Ana Alvarez)"));
        abm->lstMiembros->setSelected(0, true);
        abm->cmdQuitar->click();
        abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("carla")), true);
        abm->cmdAgregar->click();
        Escribir(abm->txtNombreGrupo, nombre);
        guion.limpiar();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        QCOMPARE(Membresias(QStringLiteral("ni_codgrupouser = 3")), miembros);
        QCOMPARE(FormularioExistente<frmGrupoTevanABM>() == nullptr, mensaje.isEmpty());
        if (mensaje.isEmpty())
            QCOMPARE(Valor1(QStringLiteral("SELECT vch_gruponame FROM GRUPOSUSER WHERE ni_codgrupouser = 3")), nombre);
    }

    void grupoNuevoTrasEditar()
    {
        prueba::GuionMensajes guion;
        auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
        abm->cmdBuscar_Click();
        QCOMPARE(abm->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(abm->intCodGrupo, 0);
        QCOMPARE(abm->lstNoMiembros->ListCount(), 3);
        Escribir(abm->txtNombreGrupo, QStringLiteral("Otro"));
        Escribir(abm->txtDescripcion, QStringLiteral("Otro grupo"));
        abm->cmdAceptar_Click();
        // Ventas keeps its name and its members; the new group stands beside it.
        QCOMPARE(Valor1(QStringLiteral("SELECT vch_gruponame FROM GRUPOSUSER WHERE ni_codgrupouser = 3")),
                 QStringLiteral("Ventas"));
        QCOMPARE(Membresias(QStringLiteral("ni_codgrupouser = 3")), QStringLiteral("10:3=1,11:3=1"));
        QCOMPARE(Valor1(QStringLiteral("SELECT ni_codgrupouser FROM GRUPOSUSER WHERE vch_gruponame = 'Otro'")),
                 QStringLiteral("5"));
    }

    void grupoEliminar_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("activos");
        QTest::newRow("confirmado") << "Ventas"
                                    << "Está por Eliminar el Grupo seleccionado. ¿Desea continuar?"
                                    << "0,0,0,0";
        QTest::newRow("grupo por defecto")
            << "Administradores"
            << "El grupo no puede ser eliminado debido a que ha sido designado como Default."
            << "1,1,1,1";
    }
    void grupoEliminar()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, mensaje);
        QFETCH(QString, activos);
        Preparar(QStringLiteral(
            "INSERT INTO REL_GRUPOSUSER_MODULOS VALUES (18, 3, 1, 1, NULL);"
            "INSERT INTO REL_GRUPOSUSER_FUNCIONES VALUES (3, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);"));
        prueba::GuionMensajes guion;
        auto *abm = AbrirGrupo(QStringLiteral("Eliminar"), grupo);
        QVERIFY(abm);
        guion.limpiar();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        // The default group opens read-only, so only its message is shown.
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        const QString codigo = grupo == QStringLiteral("Ventas") ? QStringLiteral("3") : QStringLiteral("1");
        QCOMPARE(
            Valor1(
                QStringLiteral(
                    "SELECT CONCAT_WS(',', (SELECT MAX(ni_activo) FROM REL_GRUPOSUSER_FUNCIONES WHERE ni_codgrupouser = %1),"
                    " (SELECT MAX(ni_activo) FROM REL_GRUPOSUSER_MODULOS WHERE ni_codgrupouser = %1),"
                    " (SELECT MAX(ni_activo) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codgrupouser = %1),"
                    " (SELECT ni_activo FROM GRUPOSUSER WHERE ni_codgrupouser = %1))")
                    .arg(codigo)),
            activos);
    }

    // ---------------------------------------------------------------- groups of a user

    void gruposDeUnUsuario()
    {
        Preparar(QStringLiteral("INSERT INTO REL_USUARIOS_GRUPOSUSER VALUES (10, 1, 0, '2020-01-01');"));
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        abm->cmdGrupos_Click();
        auto *g = FormularioExistente<frmUsuariosTevanGruposTevan>();
        QVERIFY(g);
        QVERIFY(!abm->isEnabled());
        QCOMPARE(Items(g->lstMiembros).join(QLatin1Char(',')), QStringLiteral("Usuarios,Ventas"));
        QCOMPARE(Items(g->lstNoMiembros).join(QLatin1Char(',')), QStringLiteral("Administradores"));
        // Leave Ventas, come back to Administradores (a row that was left before).
        g->lstMiembros->setSelected(1, true);
        g->cmdQuitar->click();
        g->lstNoMiembros->setSelected(0, true);
        g->cmdAgregar->click();
        g->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Membresias(QStringLiteral("ni_codusuario = 10")), QStringLiteral("10:1=1,10:2=1,10:3=0"));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario = 10")),
                 QStringLiteral("3"));
        g->Unload();
        prueba::Vaciar();
        QVERIFY(abm->isEnabled());

        // The default user's memberships may not change.
        abm->Unload();
        prueba::Vaciar();
        abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("Quelvabrintox"));
        abm->cmdGrupos_Click();
        g = FormularioExistente<frmUsuariosTevanGruposTevan>();
        g->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("El Usuario seleccionado no puede ser modificado debido a que es el Default."));
        QCOMPARE(Membresias(QStringLiteral("ni_codusuario = 1")), QStringLiteral("1:1=1"));
        g->Unload();
        prueba::Vaciar();

        // A new account made from the default user's record is not the default user.
        abm->cmdBuscar_Click();
        QVERIFY(!abm->chkDefault->isChecked());
        abm->txtNombreUsuario->setText(QStringLiteral("nuevo"));
        abm->txtApellidoNombre->setText(QStringLiteral("Nuevo"));
        abm->txtClaveAcceso->setText(QStringLiteral("Clave1"));
        abm->txtClaveAccesoConfirmada->setText(QStringLiteral("Clave1"));
        abm->cmdAceptar_Click();
        abm->cmdGrupos_Click();
        g = FormularioExistente<frmUsuariosTevanGruposTevan>();
        QVERIFY(g);
        guion.limpiar();
        g->lstNoMiembros->setSelected(Item(g->lstNoMiembros, QStringLiteral("Ventas")), true);
        g->cmdAgregar->click();
        g->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Membresias(QStringLiteral("ni_codusuario = 15")), QStringLiteral("15:2=1,15:3=1"));
    }

    // A group's members and a user's groups, however many change, in a fixed
    // number of statements on the link table: a membership left before is set
    // active again, one another workstation stored meanwhile (inactive, so the
    // window's comparison passes) is found and set active, not inserted twice,
    // the others are inserted, and one the clerk took out goes inactive.
    // Nothing else of the table changes.
    void membresiasEnPocasSentencias_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("esperadas");
        QTest::addColumn<int>("sentencias");
        // The comparison under lock, the removal, one read, one UPDATE, one INSERT.
        QTest::newRow("grupo: sale ana, entran carla, dario y fede") << true << "ni_codgrupouser = 3"
                                                                     << "10:3=0,11:3=1,12:3=1,13:3=1,15:3=1" << 5;
        // The same, and the rows read back for the window's next comparison.
        QTest::newRow("usuario: deja Ventas, entra en Administradores, Compras y Soporte")
            << false << "ni_codusuario = 10"
            << "10:1=1,10:2=1,10:3=0,10:5=1,10:6=1" << 6;
    }
    void membresiasEnPocasSentencias()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, condicion);
        QFETCH(QString, esperadas);
        QFETCH(int, sentencias);
        // fede (15) active and in no group; Compras (5) and Soporte (6) without
        // members; dario left Ventas and ana left Administradores before.
        Preparar(QStringLiteral(
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_apellidonombre, vch_password, ni_activo)"
            " VALUES (15, 'fede', 'Fede Flores', 'clave6', 1);"
            "INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab,"
            " ni_activo) VALUES (5, 'Compras', 0, 'Compras', 0, 1), (6, 'Soporte', 0, 'Soporte', 0, 1);"
            "INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES"
            " (13, 3, 0), (10, 1, 0);"));
        prueba::GuionMensajes guion;
        if (grupo) {
            auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
            QVERIFY(abm);
            abm->lstMiembros->setSelected(Item(abm->lstMiembros, QStringLiteral("ana")), true);
            abm->cmdQuitar->click();
            for (const char *u : {"carla", "dario", "fede"})
                abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QLatin1String(u)), true);
            abm->cmdAgregar->click();
            QCOMPARE(abm->lstMiembros->ListCount(), 3);
        } else {
            auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
            QVERIFY(abm);
            abm->cmdGrupos_Click();
            auto *g = FormularioExistente<frmUsuariosTevanGruposTevan>();
            QVERIFY(g);
            g->lstMiembros->setSelected(Item(g->lstMiembros, QStringLiteral("Ventas")), true);
            g->cmdQuitar->click();
            for (const char *n : {"Administradores", "Compras", "Soporte"})
                g->lstNoMiembros->setSelected(Item(g->lstNoMiembros, QLatin1String(n)), true);
            g->cmdAgregar->click();
            QCOMPARE(g->lstMiembros->ListCount(), 4);
        }
        // Meanwhile another workstation stored carla's membership of Ventas, left.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES "
                           "(12, 3, 0);")));
        const QString resto = Membresias(QStringLiteral("NOT (%1)").arg(condicion));
        const QRegularExpression enlace(
            QStringLiteral("^\\s*(SELECT|UPDATE|INSERT|DELETE)\\b.*REL_USUARIOS_GRUPOSUSER"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        int enviadas = 0;
        bool enTransaccion = false;
        Conexion::FijarTrazaDelPrograma([&](const QString &texto) {
            if (texto == QLatin1String("BEGIN"))
                enTransaccion = true;
            else if (texto == QLatin1String("COMMIT") || texto == QLatin1String("ROLLBACK"))
                enTransaccion = false;
            else if (enTransaccion && enlace.match(texto).hasMatch())
                ++enviadas;
        });
        if (grupo)
            FormularioExistente<frmGrupoTevanABM>()->cmdAceptar_Click();
        else
            FormularioExistente<frmUsuariosTevanGruposTevan>()->cmdAceptar_Click();
        Conexion::FijarTrazaDelPrograma({});
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Membresias(condicion), esperadas);
        QCOMPARE(Membresias(QStringLiteral("NOT (%1)").arg(condicion)), resto);
        QCOMPARE(enviadas, sentencias);
    }

    // ---------------------------------------------------------------- unlock

    void desbloqueo()
    {
        Preparar(QStringLiteral(
            "UPDATE USUARIOSVORDANES SET ni_cuentabloqueada = 1, ni_cantlogs = 3 WHERE ni_codusuario = 1;"));
        prueba::GuionMensajes guion;
        auto &d = Formulario<frmDesbloquearCuenta>();
        QVERIFY(d.Show());
        QVERIFY(d.cmdAceptar->isEnabled());
        QStringList listados;
        for (int r = 1; r <= d.ubgUsuarios->RowCount(); ++r)
            listados << d.ubgUsuarios->CellText(r, 1);
        // Locked ones whatever their state (eva is deleted, Quelvabrintox the default one), and dario left signed in.
        QCOMPARE(listados.join(QLatin1Char(',')), QStringLiteral("carla,dario,eva,Quelvabrintox"));

        // No keeps the ticks and writes nothing.
        d.ubgUsuarios->setCellText(1, 2, 1);
        d.ubgUsuarios->setCellText(2, 2, 1);
        guion.responder(vbNo);
        d.cmdAceptar_Click();
        QCOMPARE(d.ubgUsuarios->CellText(1, 2), QStringLiteral("1"));
        QCOMPARE(Valor1(QStringLiteral("SELECT ni_cuentabloqueada FROM USUARIOSVORDANES WHERE ni_codusuario = 12")),
                 QStringLiteral("1"));

        guion.limpiar();
        d.cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')),
                 QStringLiteral("¿Está seguro que desea desbloquear a los usuarios seleccionados?|"
                                "Los usuarios seleccionados han sido desbloqueados."));
        QCOMPARE(
            Fila(QStringLiteral(
                "SELECT ni_cuentabloqueada, ni_cantlogs, ni_conectado FROM USUARIOSVORDANES WHERE ni_codusuario = 12")),
            QStringLiteral("0|0|0"));
        // The sign-in mark stays: whether dario's session is alive is the
        // server's to tell (its lock), and a live one must not be doubled.
        QCOMPARE(
            Fila(QStringLiteral(
                "SELECT ni_cuentabloqueada, ni_conectado, ni_estado, IFNULL(vch_nroip, '') FROM USUARIOSVORDANES WHERE ni_codusuario = 13")),
            QStringLiteral("0|1|1|10.1.1.1"));
        listados.clear();
        for (int r = 1; r <= d.ubgUsuarios->RowCount(); ++r)
            listados << d.ubgUsuarios->CellText(r, 1);
        QCOMPARE(listados.join(QLatin1Char(',')), QStringLiteral("dario,eva,Quelvabrintox"));

        // Unlocking the rest leaves only the connected one listed.
        d.cmdMarcar_Click();
        guion.limpiar();
        d.cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Los usuarios seleccionados han sido desbloqueados."));
        QCOMPARE(d.ubgUsuarios->RowCount(), 1);
        QCOMPARE(
            Fila(QStringLiteral(
                "SELECT ni_cuentabloqueada, ni_cantlogs, ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = 14")),
            QStringLiteral("0|0|0"));
        // With nobody connected or locked, nothing is listed and Accept asks nothing.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET ni_conectado = 0 WHERE ni_codusuario = 13")));
        guion.limpiar();
        QVERIFY(d.ConstruirGrillaUsuarios());
        QCOMPARE(guion.ultimo().texto, QStringLiteral("No hay ningún usuario conectado."));
        QCOMPARE(d.ubgUsuarios->RowCount(), 0);
        guion.limpiar();
        d.cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
    }

    // Ana's account edited (a new full name and a new password) in a save
    // whose COMMIT's answer is lost (stored) and whose fate is left unknown;
    // then another workstation changes her full name. The administrator
    // accepts the same record again: nothing is stored twice, and the box
    // must not say plainly that the account stands as he saved it.
    void edicionConClaveCambiadaEnOtroPuesto()
    {
        Preparar();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        QVERIFY(abm);
        Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Cambiada"));
        Escribir(abm->txtClaveAcceso, QStringLiteral("Nueva77"));
        Escribir(abm->txtClaveAccesoConfirmada, QStringLiteral("Nueva77"));
        guion.limpiar();
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [abm] { abm->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString nombre =
            QStringLiteral("SELECT vch_apellidonombre FROM USUARIOSVORDANES WHERE vch_username = 'ana'");
        QCOMPARE(Valor1(nombre), QStringLiteral("Ana Cambiada"));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE USUARIOSVORDANES SET vch_apellidonombre = 'Ana Otra' WHERE vch_username = 'ana'")));
        abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        abm->cmdAceptar_Click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Valor1(nombre), QStringLiteral("Ana Otra"));
    }

    // Carla and eva unlocked in one save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown; then carla's account is
    // locked again at another workstation (three failed sign-ins). The
    // administrator accepts the same ticks again: the save is not run again,
    // and its box must not say plainly that the unlocks stand as stored.
    void desbloqueoDeDosRebloqueado()
    {
        Preparar(QStringLiteral(
            "UPDATE USUARIOSVORDANES SET ni_cuentabloqueada = 1, ni_cantlogs = 3 WHERE ni_codusuario = 1;"));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        auto &d = Formulario<frmDesbloquearCuenta>();
        QVERIFY(d.Show());
        QCOMPARE(d.ubgUsuarios->CellText(1, 1), QStringLiteral("carla"));
        QCOMPARE(d.ubgUsuarios->CellText(3, 1), QStringLiteral("eva"));
        d.ubgUsuarios->setCellText(1, 2, 1);
        d.ubgUsuarios->setCellText(3, 2, 1);
        const QString cuentas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vch_username, ':', ni_cuentabloqueada) "
                                               "ORDER BY ni_codusuario) FROM USUARIOSVORDANES WHERE ni_codusuario IN "
                                               "(12, 14)");
        // Its question first, then the cut COMMIT left unknown.
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        d.cmdAceptar_Click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*lejos);
        QVERIFY(GuardadoIncierto());
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.ultimo().texto));
        QCOMPARE(Valor1(cuentas), QStringLiteral("carla:0,eva:0"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE USUARIOSVORDANES SET ni_cuentabloqueada = 1, ni_cantlogs = 3 WHERE ni_codusuario = 12")));
        guion.limpiar();
        d.cmdAceptar_Click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        // Nothing written again: carla stays as the other workstation left her.
        QCOMPARE(Valor1(cuentas), QStringLiteral("carla:1,eva:0"));
    }

    void desbloqueoSinDerechos()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 12); // carla holds no grant of 18004
        prueba::GuionMensajes guion;
        QVERIFY(!Formulario<frmDesbloquearCuenta>().Show());
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmDesbloquearCuenta>());
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Desbloquear Cuentas"), 18004,
                                                                     QStringLiteral("Seguridad"))});
    }

    // A new account or group draws its key under the table's key row, which
    // every other workstation's new account or group waits for. Over a
    // link, from the request that takes that row to the COMMIT, the save
    // spends the round trips its inserts need and no more: the key row with
    // the name's look-up and the maximum, the row's insert, its memberships
    // together, the COMMIT; a group's members add none. Measured on the
    // second save of the window (the first reads the tables' columns); the
    // rows stored are the ones typed.
    void claveSoloParaLasInserciones_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<int>("miembros");
        QTest::newRow("usuario") << false << 1;
        QTest::newRow("grupo de uno") << true << 1;
        QTest::newRow("grupo de tres") << true << 3;
    }
    void claveSoloParaLasInserciones()
    {
        QFETCH(bool, grupo);
        QFETCH(int, miembros);
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
            prueba::IdasBajoClave idas(enRelevo.relevo);
            const char *const nombres[] = {"zoe", "yago"};
            for (int i = 0; i < 2; ++i) {
                idas.medir = i == 1;
                if (grupo) {
                    auto *abm = AbrirGrupo(QStringLiteral("Nuevo"));
                    QVERIFY(abm);
                    for (const char *u : {"ana", "carla", "dario"}) {
                        if (abm->lstMiembros->ListCount() == miembros)
                            break;
                        abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QLatin1String(u)), true);
                        abm->cmdAgregar->click();
                    }
                    QCOMPARE(abm->lstMiembros->ListCount(), miembros);
                    Escribir(abm->txtNombreGrupo, QLatin1String(nombres[i]));
                    Escribir(abm->txtDescripcion, QStringLiteral("Descripción"));
                    abm->cmdAceptar_Click();
                } else {
                    auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
                    QVERIFY(abm);
                    TipearZoe(abm);
                    Escribir(abm->txtNombreUsuario, QLatin1String(nombres[i]));
                    Escribir(abm->txtNumero, QString::number(4040 + i));
                    abm->cmdAceptar_Click();
                }
                CerrarTodasLasVentanas();
            }
            idas.medir = false;
            bajoClave = idas.porTransaccion;
        }
        QCOMPARE(guion.textos(), QStringList());
        // The rows typed, each save's own.
        const QString tabla = grupo ? QStringLiteral("GRUPOSUSER") : QStringLiteral("USUARIOSVORDANES");
        const QString nombre = grupo ? QStringLiteral("vch_gruponame") : QStringLiteral("vch_username");
        const QString codigo = grupo ? QStringLiteral("ni_codgrupouser") : QStringLiteral("ni_codusuario");
        QCOMPARE(Valor1(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY %2) FROM %3 WHERE %1 IN ('zoe', 'yago')")
                            .arg(nombre, codigo, tabla)),
                 QStringLiteral("zoe,yago"));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER R JOIN %1 T ON T.%2 = R.%2 "
                                       "WHERE T.%3 = 'yago'")
                            .arg(tabla, codigo, nombre)),
                 QString::number(miembros));
        QCOMPARE(bajoClave.size(), 1);
        qInfo().noquote() << "round trips holding the key row:" << bajoClave.value(0);
        QVERIFY2(bajoClave.value(0) <= 4, qPrintable(QString::number(bajoClave.value(0))));
    }

    // Saves take their locks in one order, so that two workstations never
    // deadlock. carla joins Ventas at two workstations at once, from either
    // window: a group's edit holds the group, then its members; a user's
    // groups save holds the groups she is to belong to, then the user. The
    // other workstation is staged with the locks its save takes, the first
    // held a while; meanwhile this workstation saves from the other window:
    // stored, no box, and each save run once (a deadlock runs one of them
    // again).
    void miembroSinInterbloqueo_data()
    {
        QTest::addColumn<bool>("desdeElGrupo"); // this workstation edits Ventas; else carla's groups
        QTest::addColumn<QStringList>("otra");  // the other's locks in order: table and condition
        QTest::newRow("edición del grupo, grupos de la usuaria en otra")
            << true
            << QStringList{"GRUPOSUSER", "ni_codgrupouser IN (2, 3)", "USUARIOSVORDANES", "ni_codusuario = 12"};
        QTest::newRow("grupos de la usuaria, edición del grupo en otra")
            << false
            << QStringList{"GRUPOSUSER", "ni_codgrupouser = 3", "USUARIOSVORDANES", "ni_codusuario IN (10, 12)"};
    }
    void miembroSinInterbloqueo()
    {
        QFETCH(bool, desdeElGrupo);
        QFETCH(QStringList, otra);
        prueba::GuionMensajes guion;
        std::function<void()> aceptar;
        if (desdeElGrupo) {
            auto *abm = AbrirGrupo(QStringLiteral("Editar"), QStringLiteral("Ventas"));
            QVERIFY(abm);
            abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QStringLiteral("carla")), true);
            abm->cmdAgregar->click();
            aceptar = [abm] { abm->cmdAceptar_Click(); };
        } else {
            auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("carla"));
            QVERIFY(abm);
            abm->cmdGrupos_Click();
            auto *g = FormularioExistente<frmUsuariosTevanGruposTevan>();
            QVERIFY(g);
            g->lstNoMiembros->setSelected(Item(g->lstNoMiembros, QStringLiteral("Ventas")), true);
            g->cmdAgregar->click();
            aceptar = [g] { g->cmdAceptar_Click(); };
        }
        guion.limpiar();
        prueba::CarreraDeCerrojos carrera(m_base->cadenaConexion(), [&](Conexion &con, const auto &retener) {
            UsuarioTevan u;
            u.conConexion = &con;
            for (qsizetype i = 0; i + 1 < otra.size(); i += 2) {
                u.strTabla = otra[i];
                u.strCamposTabla = QStringLiteral("ni_activo");
                u.strCondicion = otra[i + 1];
                u.parametros.clear();
                u.strOrden.clear();
                if (!u.SeleccionBloqueada())
                    return false;
                retener();
            }
            return true;
        });
        QVERIFY(carrera.Correr(aceptar));
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(carrera.OtraGuardo());
        QCOMPARE(Membresias(QStringLiteral("ni_codgrupouser = 3")), QStringLiteral("10:3=1,11:3=1,12:3=1"));
        QCOMPARE(Membresias(QStringLiteral("ni_codusuario = 12")), QStringLiteral("12:2=1,12:3=1"));
        qInfo().noquote() << carrera.Veces();
        QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(carrera.Veces()));
    }

    // A new account joins the users' group the save names (the group
    // "Usuarios") only while that group is alive: the save holds it under lock
    // and checks it, as it checks every row it refers to. Deleted at a
    // workstation before the account is saved, the account is never left an
    // active member of a deleted group.
    void altaEnGrupoEliminado()
    {
        prueba::GuionMensajes guion;
        auto *baja = AbrirGrupo(QStringLiteral("Eliminar"), QStringLiteral("Usuarios"));
        QVERIFY(baja);
        baja->cmdAceptar_Click();
        prueba::Vaciar();
        QCOMPARE(Valor1(QStringLiteral("SELECT ni_activo FROM GRUPOSUSER WHERE ni_codgrupouser = 2")),
                 QStringLiteral("0"));
        CerrarTodasLasVentanas();
        auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
        QVERIFY(abm);
        TipearZoe(abm);
        Escribir(abm->txtNombreUsuario, QStringLiteral("revhuerfano"));
        const qsizetype cajas = guion.textos().size();
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        // Refused with a box that names the group; nothing stored.
        QCOMPARE(guion.textos().size(), cajas + 1);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("No se puede crear el usuario: el grupo \"Usuarios\" (2), al que "
                                                      "pertenece toda cuenta nueva, no existe o fue eliminado."));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM USUARIOSVORDANES WHERE vch_username = 'revhuerfano'")),
                 QStringLiteral("0"));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_GRUPOSUSER R "
                                       "JOIN USUARIOSVORDANES U ON U.ni_codusuario = R.ni_codusuario "
                                       "LEFT JOIN GRUPOSUSER G ON G.ni_codgrupouser = R.ni_codgrupouser "
                                       "WHERE U.vch_username = 'revhuerfano' AND R.ni_activo = 1 "
                                       "AND (G.ni_activo IS NULL OR G.ni_activo <> 1)")),
                 QStringLiteral("0"));
    }

    // The first new account or group a workstation saves after it starts
    // holds the table's key row for no more round trips than any later one:
    // the key row with the name's look-up and the maximum, the row's insert,
    // its memberships together, the COMMIT. What the inserts need (the
    // tables' columns, their statements prepared) is made ready before the
    // key row is asked for, not while others wait for it.
    void primeraAltaBajoClave_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::newRow("usuario") << false;
        QTest::newRow("grupo de tres") << true;
    }
    void primeraAltaBajoClave()
    {
        QFETCH(bool, grupo);
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("usuariosvordanes"), QStringLiteral("gruposuser")});
            QVERIFY(primero.listo());
            primero.Medido([&] {
                if (grupo) {
                    auto *abm = AbrirGrupo(QStringLiteral("Nuevo"));
                    QVERIFY(abm);
                    for (const char *u : {"ana", "carla", "dario"}) {
                        abm->lstNoMiembros->setSelected(Item(abm->lstNoMiembros, QLatin1String(u)), true);
                        abm->cmdAgregar->click();
                    }
                    QCOMPARE(abm->lstMiembros->ListCount(), 3);
                    Escribir(abm->txtNombreGrupo, QStringLiteral("revprimero"));
                    Escribir(abm->txtDescripcion, QStringLiteral("Descripción"));
                    abm->cmdAceptar_Click();
                } else {
                    auto *abm = AbrirUsuario(QStringLiteral("Nuevo"));
                    QVERIFY(abm);
                    TipearZoe(abm);
                    Escribir(abm->txtNombreUsuario, QStringLiteral("revprimero"));
                    Escribir(abm->txtNumero, QStringLiteral("4090"));
                    abm->cmdAceptar_Click();
                }
                CerrarTodasLasVentanas();
            });
            bajoClave = primero.bajoClave();
        }
        QCOMPARE(guion.textos(), QStringList());
        const QString tabla = grupo ? QStringLiteral("GRUPOSUSER") : QStringLiteral("USUARIOSVORDANES");
        const QString nombre = grupo ? QStringLiteral("vch_gruponame") : QStringLiteral("vch_username");
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'revprimero'").arg(tabla, nombre)),
                 QStringLiteral("1"));
        QCOMPARE(bajoClave.size(), 1);
        QVERIFY2(bajoClave.value(0) <= 4, qPrintable(QString::number(bajoClave.value(0))));
    }

    // A renamed account's window keeps the account as the save left it (its
    // other columns written and read back before the key row, its name given
    // under it): saved again from the same window, the next change is
    // stored, and a change another workstation saved in between is still
    // refused, nothing of it undone.
    void renombreYOtraVezEnLaMismaVentana_data()
    {
        QTest::addColumn<QString>("detras"); // run between the two saves ("": nothing)
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QString>("guardado"); // name|full name|document
        const QString hecho = QStringLiteral("El usuario ha sido modificado Correctamente!");
        QTest::newRow("nada en medio") << "" << QStringList{hecho, hecho} << "anados|Ana Segunda|20111222";
        QTest::newRow("otro documento en medio")
            << "UPDATE USUARIOSVORDANES SET vch_ci = '999' WHERE ni_codusuario = 10"
            << QStringList{hecho, MensajeRegistroModificado()} << "anauno|Ana Primera|999";
    }
    void renombreYOtraVezEnLaMismaVentana()
    {
        QFETCH(QString, detras);
        QFETCH(QStringList, cajas);
        QFETCH(QString, guardado);
        prueba::GuionMensajes guion;
        auto *abm = AbrirUsuario(QStringLiteral("Editar"), QStringLiteral("ana"));
        QVERIFY(abm);
        Escribir(abm->txtNombreUsuario, QStringLiteral("anauno"));
        Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Primera"));
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        if (!detras.isEmpty())
            QVERIFY(m_base->ejecutarSql(detras));
        Escribir(abm->txtNombreUsuario, QStringLiteral("anados"));
        Escribir(abm->txtApellidoNombre, QStringLiteral("Ana Segunda"));
        abm->cmdAceptar_Click();
        prueba::Vaciar();
        CerrarTodasLasVentanas();
        QCOMPARE(guion.textos(), cajas);
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT_WS('|', vch_username, vch_apellidonombre, vch_ci) FROM "
                                       "USUARIOSVORDANES WHERE ni_codusuario = 10")),
                 guardado);
    }

    // Another workstation edits an account the way the account window does:
    // the account's row held and its other columns written, then the key row
    // with the name's check, then the name. Meanwhile this workstation saves
    // a new account or renames one. Whatever the two touch, neither save may
    // end in a deadlock and run again: the other's edit is stored, and this
    // one is stored or refused with "Ya existe" as it would be alone.
    void nombreFrenteACuentaEnEdicion_data()
    {
        QTest::addColumn<int>("editada");       // the account the other workstation edits
        QTest::addColumn<QString>("modo");      // this workstation: "Nuevo", or the account it renames
        QTest::addColumn<QString>("nombre");    // the name this workstation types
        QTest::addColumn<QStringList>("cajas"); // what this workstation is told
        QTest::addColumn<QString>("cuentas");   // key:name of every account from 10 on, afterwards
        const QString hecho = QStringLiteral("El usuario ha sido modificado Correctamente!");
        const QString antes = QStringLiteral("10:ana,11:beto,12:carla,13:dario,14:eva,20:zulema");
        QTest::newRow("alta con el nombre de la cuenta en edición") << 10 << "Nuevo"
                                                                    << "ana" << QStringList{kYaExisteUsuario} << antes;
        QTest::newRow("renombre al nombre de la cuenta en edición")
            << 10 << "carla"
            << "ana" << QStringList{kYaExisteUsuario + QLatin1Char('.')} << antes;
        // The new account's key is the largest stored plus one, read under
        // the key row: the newest account is the one the other edits.
        QTest::newRow("alta mientras se edita la cuenta más nueva")
            << 20 << "Nuevo"
            << "zoe" << QStringList() << antes + QStringLiteral(",21:zoe");
        QTest::newRow("renombre mientras se edita la cuenta más nueva")
            << 20 << "carla"
            << "carlita" << QStringList{hecho}
            << QString(antes).replace(QStringLiteral("carla"), QStringLiteral("carlita"));
    }
    void nombreFrenteACuentaEnEdicion()
    {
        QFETCH(int, editada);
        QFETCH(QString, modo);
        QFETCH(QString, nombre);
        QFETCH(QStringList, cajas);
        QFETCH(QString, cuentas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_apellidonombre, vch_password, ni_activo)"
            " VALUES (20, 'zulema', 'Zulema Zarate', 'clave7', 1);"
            "INSERT IGNORE INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('usuariosvordanes');")));
        const QString suNombre =
            Valor1(QStringLiteral("SELECT vch_username FROM USUARIOSVORDANES WHERE ni_codusuario = %1").arg(editada));
        prueba::GuionMensajes guion;
        frmUsuarioTevanABM *abm = nullptr;
        if (modo == QStringLiteral("Nuevo")) {
            abm = AbrirUsuario(QStringLiteral("Nuevo"));
            QVERIFY(abm);
            TipearZoe(abm);
        } else {
            abm = AbrirUsuario(QStringLiteral("Editar"), modo);
            QVERIFY(abm);
        }
        Escribir(abm->txtNombreUsuario, nombre);
        guion.limpiar();
        prueba::CarreraDeCerrojos carrera(m_base->cadenaConexion(), [&](Conexion &con, const auto &retener) {
            con.Execute(QStringLiteral("SELECT ni_activo FROM USUARIOSVORDANES WHERE ni_codusuario = ? FOR UPDATE"),
                        {editada});
            con.Ejecutar(
                QStringLiteral(
                    "UPDATE USUARIOSVORDANES SET vch_apellidonombre = 'Otra Estacion' WHERE ni_codusuario = ?"),
                {editada});
            retener();
            const auto leidas = con.BloquearClavesYLeer(
                {QStringLiteral("USUARIOSVORDANES")},
                {{QStringLiteral("SELECT ni_codusuario FROM USUARIOSVORDANES WHERE vch_username = ?"),
                  {suNombre},
                  true}});
            if (leidas.value(0) != QVariantList{editada})
                return false;
            con.Ejecutar(QStringLiteral("UPDATE USUARIOSVORDANES SET vch_username = ? WHERE ni_codusuario = ?"),
                         {suNombre, editada});
            return true;
        });
        QVERIFY(carrera.Correr([abm] { abm->cmdAceptar_Click(); }));
        prueba::Vaciar();
        QVERIFY(carrera.OtraGuardo());
        QCOMPARE(guion.textos(), cajas);
        QCOMPARE(Valor1(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ni_codusuario, ':', vch_username) ORDER BY "
                                       "ni_codusuario) FROM USUARIOSVORDANES WHERE ni_codusuario >= 10")),
                 cuentas);
        QCOMPARE(Valor1(QStringLiteral("SELECT vch_apellidonombre FROM USUARIOSVORDANES WHERE ni_codusuario = %1")
                            .arg(editada)),
                 QStringLiteral("Otra Estacion"));
        qInfo().noquote() << carrera.Veces();
        QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(carrera.Veces()));
    }

    // Two edits of the same account, one after the other, in its window:
    // what they leave stored and the round trips each holds a key row.
    // An edit that keeps the account's name draws no key, inserts nothing and
    // has no name to check: it holds its own row, and no key row at all,
    // which every other workstation's new user or group would wait for.
    // A rename checks its new name under the table's key row, which every
    // other workstation's new user or group waits for. The first rename a
    // workstation saves after it starts holds that row for no more round
    // trips than its next one: what runs under the row (the update, a
    // group's memberships left and joined) is made ready before the row is
    // asked for. Two renames, each alone or with a new password, or with one
    // member more or one less each time: the record stands under its last
    // name with what the two saves left.
    void edicionDeCuentaBajoClave_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QStringList>("nombres"); // the record's name, then the two it is given
        QTest::addColumn<QString>("texto");       // each save types it and its number as a user's full name or a
                                                  // group's description ("": none)
        QTest::addColumn<QString>("clave");       // a user's: each save types it and its number ("": none)
        QTest::addColumn<QStringList>("miembros"); // a group's: the user each save adds (+) or takes out (-)
        QTest::addColumn<QString>("antes");        // rows stored first
        // The user's name, full name when typed, and password, or the group's
        // name and description when typed, else its members.
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<qint64>("tope"); // 0: no key row at all
        // A row whose edits leave every membership as it is, over the rows
        // the set-up stores.
        const auto cuenta = [](const char *fila, bool grupo, const QStringList &nombres, const QString &texto,
                               const QString &clave, const QString &guardado, qint64 tope) {
            QTest::newRow(fila) << grupo << nombres << texto << clave << QStringList() << QString() << guardado << tope;
        };
        cuenta("usuario, otro apellido", false, {"ana", "ana", "ana"}, "Otro", "", "ana|Otro 2|clave1", 0);
        cuenta("usuario, otra clave", false, {"ana", "ana", "ana"}, "Otro", "Clave", "ana|Otro 2|Clave2", 0);
        cuenta("grupo, otra descripción", true, {"Ventas", "Ventas", "Ventas"}, "Otro", "", "Ventas|Otro 2", 0);
        // The key row with the name's check, the name's update, the COMMIT:
        // the account's other columns are written, and it is read back,
        // before the key row, under the account's own lock.
        cuenta("usuario", false, {"ana", "anauno", "anados"}, "", "", "anados|clave1", 3);
        // The same: the password's update touches the account's own row too.
        cuenta("usuario con clave nueva", false, {"ana", "anita1", "anita2"}, "", "Clave", "anita2|Clave2", 3);
        // The key row with the name's check, the update, the COMMIT.
        cuenta("grupo", true, {"Ventas", "Ventasuno", "Ventasdos"}, "", "", "Ventasdos|10:3=1,11:3=1", 3);
        // The memberships a group's edit leaves or joins are the group's own
        // rows, held under the group's lock since it was verified (a user's
        // groups save waits there): they need no key row and draw no key, and
        // are written before the row is asked for. Under it only the name's
        // check, the name's update and the COMMIT. With the insert:
        QTest::newRow("grupo con un miembro más") << true << QStringList{"Ventas", "Ventas1", "Ventas2"} << ""
                                                  << "" << QStringList{"+carla", "+dario"} << ""
                                                  << "Ventas2|10:3=1,11:3=1,12:3=1,13:3=1" << qint64(3);
        // With the update that leaves the membership.
        QTest::newRow("grupo con un miembro menos")
            << true << QStringList{"Ventas", "Ventas1", "Ventas2"} << ""
            << "" << QStringList{"-carla", "-dario"}
            << "INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES "
               "(12, 3, 1), (13, 3, 1)"
            << "Ventas2|10:3=1,11:3=1,12:3=0,13:3=0" << qint64(3);
        // Each bringing back a user who once belonged (her row left,
        // inactive): the UPDATE that sets her row active again, before the
        // key row too; nothing inserted twice.
        QTest::newRow("grupo con un miembro que vuelve")
            << true << QStringList{"Ventas", "Ventas1", "Ventas2"} << ""
            << "" << QStringList{"+carla", "+dario"}
            << "INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES "
               "(12, 3, 0), (13, 3, 0)"
            << "Ventas2|10:3=1,11:3=1,12:3=1,13:3=1" << qint64(3);
    }
    void edicionDeCuentaBajoClave()
    {
        QFETCH(bool, grupo);
        QFETCH(QStringList, nombres);
        QFETCH(QString, texto);
        QFETCH(QString, clave);
        QFETCH(QStringList, miembros);
        QFETCH(QString, antes);
        QFETCH(QString, guardado);
        QFETCH(qint64, tope);
        if (!antes.isEmpty())
            QVERIFY(m_base->ejecutarSql(antes));
        const QString tabla = grupo ? QStringLiteral("GRUPOSUSER") : QStringLiteral("USUARIOSVORDANES");
        const QString nombre = grupo ? QStringLiteral("vch_gruponame") : QStringLiteral("vch_username");
        const QString contar = QStringLiteral("SELECT CONCAT(COUNT(*), '|', (SELECT COUNT(*) FROM %1 WHERE %2 IN "
                                              "('%3', '%4', '%5'))) FROM %1")
                                   .arg(tabla, nombre, nombres[0], nombres[1], nombres[2]);
        const QString cuantos = Valor1(contar);
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("usuariosvordanes"), QStringLiteral("gruposuser")});
            QVERIFY(primero.listo());
            for (int i = 1; i < 3; ++i) {
                const QString escrito = texto + QLatin1Char(' ') + QString::number(i);
                if (grupo) {
                    auto *abm = AbrirGrupo(QStringLiteral("Editar"), nombres[i - 1]);
                    QVERIFY(abm);
                    if (!miembros.isEmpty()) {
                        const QString miembro = miembros[i - 1];
                        const bool sale = miembro.startsWith(QLatin1Char('-'));
                        Lista *desde = sale ? abm->lstMiembros : abm->lstNoMiembros;
                        const int item = Item(desde, miembro.mid(1));
                        QVERIFY(item >= 0);
                        desde->setSelected(item, true);
                        (sale ? abm->cmdQuitar : abm->cmdAgregar)->click();
                    }
                    if (nombres[i] != nombres[i - 1])
                        Escribir(abm->txtNombreGrupo, nombres[i]);
                    if (!texto.isEmpty())
                        Escribir(abm->txtDescripcion, escrito);
                    primero.Medido([&] { abm->cmdAceptar_Click(); });
                } else {
                    auto *abm = AbrirUsuario(QStringLiteral("Editar"), nombres[i - 1]);
                    QVERIFY(abm);
                    if (nombres[i] != nombres[i - 1])
                        Escribir(abm->txtNombreUsuario, nombres[i]);
                    if (!texto.isEmpty())
                        Escribir(abm->txtApellidoNombre, escrito);
                    if (!clave.isEmpty()) {
                        Escribir(abm->txtClaveAcceso, clave + QString::number(i));
                        Escribir(abm->txtClaveAccesoConfirmada, clave + QString::number(i));
                    }
                    primero.Medido([&] { abm->cmdAceptar_Click(); });
                }
                CerrarTodasLasVentanas();
                prueba::Vaciar();
            }
            bajoClave = primero.bajoClave();
        }
        // A user's window says each save was made; a group's says nothing.
        const QStringList cajas =
            grupo ? QStringList() : QStringList(2, QStringLiteral("El usuario ha sido modificado Correctamente!"));
        QCOMPARE(guion.textos(), cajas);
        // The same number of rows; the record is there once, under its last name.
        QCOMPARE(Valor1(contar), cuantos);
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(tabla, nombre, nombres[2])),
                 QStringLiteral("1"));
        QCOMPARE(GuardadoDeCuenta(grupo, !texto.isEmpty()), guardado);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }
};

QTEST_MAIN(TestSegAdministracion)
#include "test_seg_administracion.moc"
