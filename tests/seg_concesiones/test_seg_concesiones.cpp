// The grant editors of a user, of a user's own grants and of a group, and the
// save of one module's grants, against the real server: one table of cases run
// for a user and for a group.

#include "core/conexion.h"
#include "core/registroleido.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/valores.h"
#include "security/editorpermisos.h"
#include "security/frmgrupotevan.h"
#include "security/frmgrupotevanpermisos.h"
#include "security/frmusuariotevan.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevanpermisos.h"
#include "security/frmusuariotevanpermisospropios.h"
#include "security/listacuentas.h"
#include "security/permisos.h"
#include "security/seguridad.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/seguridadinstalada.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>

using namespace vrd;

namespace {

// ana (10) uses her own grants; Ventas (3) is a plain group; beto (11) and
// Viejo (4) are deleted. Nobody but the installed rows holds a grant.
const char *const kBase = R"(
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, vch_apellidonombre, vch_password, ni_permisospropios,
  ni_activo) VALUES (10, 'ana', 'Ana Alvarez', 'clave1', 1, 1), (11, 'beto', 'Beto Benitez', 'clave2', 1, 0);
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo) VALUES
  (3, 'Ventas', 0, 'Equipo de ventas', 0, 1), (4, 'Viejo', 0, 'Grupo dado de baja', 0, 0);
)";

// The subject's tables and columns, written into a case's SQL in place of
// {M} (module grants), {F} (function grants), {S} (the subject's key column),
// {PM} and {PF} (the permission columns).
struct Sujeto {
    bool grupo;
    QString Sql(QString sql, const QString &codigo) const
    {
        return sql
            .replace(QStringLiteral("{M}"),
                     grupo ? QStringLiteral("REL_GRUPOSUSER_MODULOS") : QStringLiteral("REL_USUARIOS_MODULOS"))
            .replace(QStringLiteral("{F}"),
                     grupo ? QStringLiteral("REL_GRUPOSUSER_FUNCIONES") : QStringLiteral("REL_USUARIOS_FUNCIONES"))
            .replace(QStringLiteral("{S}"), grupo ? QStringLiteral("ni_codgrupouser") : QStringLiteral("ni_codusuario"))
            .replace(QStringLiteral("{PM}"),
                     grupo ? QStringLiteral("ni_permisomodulogrupo") : QStringLiteral("ni_permisomodulouser"))
            .replace(QStringLiteral("{PF}"),
                     grupo ? QStringLiteral("ni_permisofunciongrupo") : QStringLiteral("ni_permisofuncionuser"))
            .replace(QStringLiteral("{C}"), codigo);
    }
};

const QString kExito = QStringLiteral("Los permisos han sido asignados/desasignados con éxito.");

} // namespace

class TestSegConcesiones : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<Conexion> m_con;
    QMainWindow m_principal;

    QString Valor1(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }

    // The subject's grants on module 18 and its functions: "permission,active"
    // of the module row, then per function row "code:permission,eight actions
    // in the tables' order,active".
    QString Concesiones(const Sujeto &s, const QString &codigo)
    {
        const QString modulo = Valor1(s.Sql(QStringLiteral("SELECT IFNULL(CONCAT({PM}, ',', ni_activo), '-') FROM {M}"
                                                           " WHERE {S} = {C} AND ni_codmodulo = 18"),
                                            codigo));
        const QString funciones = Valor1(s.Sql(
            QStringLiteral(
                "SELECT IFNULL(GROUP_CONCAT(CONCAT(ni_codfuncion, ':', {PF}, ',', ni_accionnuevo, ni_accioneliminar,"
                " ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar, ni_accionimportar,"
                " ni_accionejecutar, ',', ni_activo) ORDER BY ni_codfuncion SEPARATOR ' '), '-') FROM {F} WHERE {S} = {C}"),
            codigo));
        return (modulo == QStringLiteral("<ninguna>") ? QStringLiteral("-") : modulo) + QLatin1Char('|') + funciones;
    }

    // Opens the subject's editor from its list in permissions mode.
    EditorPermisos *AbrirEditor(bool grupo, const QString &nombre)
    {
        ListaCuentas *l;
        if (grupo)
            l = &Formulario<frmGrupoTevan>();
        else
            l = &Formulario<frmUsuarioTevan>();
        l->Cargar();
        l->Show();
        l->strFormularioDestino =
            grupo ? QStringLiteral("frmGrupoTevanPermisos") : QStringLiteral("frmUsuarioTevanPermisos");
        l->BuscarAcciones();
        for (int r = 1; r < l->grilla->Rows(); ++r)
            if (l->grilla->TextMatrix(r, 0) == nombre)
                l->grilla->setRow(r);
        l->cmdEditar_Click();
        if (grupo)
            return FormularioExistente<frmGrupoTevanPermisos>();
        return FormularioExistente<frmUsuarioTevanPermisos>();
    }

    static int FilaModulo(EditorPermisos *e, const QString &nombre)
    {
        for (int r = 1; r <= e->ubgModulos->RowCount(); ++r)
            if (e->ubgModulos->CellText(r, 1) == nombre)
                return r;
        return -1;
    }
    static int FilaFuncion(EditorPermisos *e, qint32 codigo)
    {
        for (int r = 1; r <= e->ubgFunciones->RowCount(); ++r)
            if (e->CodigoFuncionDeFila(r) == codigo)
                return r;
        return -1;
    }
    static void IrAModulo(EditorPermisos *e, const QString &nombre)
    {
        e->ubgModulos->setCurrentIndex(e->ubgModulos->model()->index(FilaModulo(e, nombre) - 1, 0));
    }
    // Clicks, as the user would: "m" the Permitido cell of the current module,
    // "f18001" a function's Permitido cell, "f18002:4" one of its cells.
    static void Clics(EditorPermisos *e, const QString &clics)
    {
        for (const QString &clic : clics.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (clic == QStringLiteral("m")) {
                e->ubgModulos->AlternarCasilla(e->ubgModulos->CurrentRow(), 2);
                continue;
            }
            const QStringList partes = clic.mid(1).split(QLatin1Char(':'));
            const int columna = partes.size() > 1 ? partes.at(1).toInt() : 2;
            e->ubgFunciones->AlternarCasilla(FilaFuncion(e, partes.at(0).toInt()), columna);
        }
    }

    // Module 18 with functions 18001 and 18002 granted to s (codigo).
    bool ConModulo18(const Sujeto &s, const QString &codigo)
    {
        return m_base->ejecutarSql(
            s.Sql(QStringLiteral("INSERT INTO {M} VALUES (18, {C}, 1, 1, NULL);"
                                 "INSERT INTO {F} VALUES ({C}, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);"
                                 "INSERT INTO {F} VALUES ({C}, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);"),
                  codigo));
    }

    // The group's (Ventas) or the user's (ana) grants, 18001 taken away and
    // accepted with the COMMIT's answer lost (stored) and the fate left
    // unknown: the editor stays open.
    void Quitar18001SinDestino(prueba::EnRelevo &enRelevo, prueba::GuionMensajes &guion, bool grupo, EditorPermisos *&e)
    {
        e = AbrirEditor(grupo, grupo ? QStringLiteral("Ventas") : QStringLiteral("ana"));
        QVERIFY(e);
        IrAModulo(e, QStringLiteral("Seguridad"));
        QCOMPARE(e->intCodModulo, 18);
        Clics(e, QStringLiteral("f18001"));
        guion.limpiar();
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("seg_concesiones"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_con = AbrirConexion(m_base->cadenaConexion());
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasSeguridad();
    }

    void init()
    {
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(prueba::kSeguridadInstalada) + QString::fromUtf8(kBase)));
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

    void guardar_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("sujeto");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("clics");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("despues");
        const QString filaModulo = QStringLiteral("INSERT INTO {M} VALUES (18, {C}, %1, %2, NULL);");
        const QString filaFuncion =
            QStringLiteral("INSERT INTO {F} VALUES ({C}, %1, %2, 1, 1, 1, 1, 1, 1, 1, 1, %3, NULL);");
        const QString bajaModulo =
            QStringLiteral("No puede continuar con la acción debido a que el módulo Seguridad tiene baja lógica");
        for (bool grupo : {false, true}) {
            const QString quien = grupo ? QStringLiteral("grupo: ") : QStringLiteral("usuario: ");
            const QString nombre = grupo ? QStringLiteral("Ventas") : QStringLiteral("ana");
            auto fila = [&](const char *caso) -> QTestData & {
                return QTest::newRow(qPrintable(quien + QLatin1String(caso))) << grupo << nombre;
            };
            fila("módulo marcado sin fila, funciones marcadas insertadas")
                << QString() << "m f18001 f18002 f18002:4 f18002:6" << kExito
                << "1,1|18001:1,11111111,1 18002:1,11001111,1";
            fila("módulo desmarcado: sus funciones quedan sin permiso")
                << filaModulo.arg(1).arg(1) + filaFuncion.arg(18001).arg(1).arg(1) +
                       filaFuncion.arg(18002).arg(1).arg(0)
                << "m" << kExito << "0,1|18001:0,11111111,1 18002:0,11111111,1";
            fila("filas dadas de baja vuelven al marcar")
                << filaModulo.arg(1).arg(0) + filaFuncion.arg(18001).arg(1).arg(0) +
                       filaFuncion.arg(18002).arg(1).arg(0)
                << "m f18001" << kExito << "1,1|18001:1,11111111,1 18002:1,11111111,0";
            fila("módulo dado de baja sin marcar") << filaModulo.arg(1).arg(0) << "" << bajaModulo << "1,0|-";
            fila("celda vacía no se escribe") << filaModulo.arg(1).arg(1) + filaFuncion.arg(18002).arg(0).arg(1) << ""
                                              << kExito << "1,1|18002:0,11111111,1";
        }
        QTest::newRow("usuario por defecto")
            << false << "Quelvabrintox"
            << ""
            << "m f18001"
            << "El usuario es el Default por lo que no se pueden modificar sus permisos."
            << "<sin cambios>";
        QTest::newRow("grupo por defecto") << true << "Administradores"
                                           << ""
                                           << "m f18001"
                                           << "El grupo es el Default por lo que no se pueden modificar sus permisos."
                                           << "<sin cambios>";
        QTest::newRow("usuario inactivo") << false << "beto"
                                          << ""
                                          << "m f18001"
                                          << ""
                                          << "-|-";
        QTest::newRow("grupo inactivo") << true << "Viejo"
                                        << ""
                                        << "m f18001"
                                        << ""
                                        << "-|-";
    }
    void guardar()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, sujeto);
        QFETCH(QString, ajuste);
        QFETCH(QString, clics);
        QFETCH(QString, mensaje);
        QFETCH(QString, despues);
        const Sujeto s{grupo};
        const QString codigo = Valor1(
            grupo ? QStringLiteral("SELECT ni_codgrupouser FROM GRUPOSUSER WHERE vch_gruponame = '%1'").arg(sujeto)
                  : QStringLiteral("SELECT ni_codusuario FROM USUARIOSVORDANES WHERE vch_username = '%1'").arg(sujeto));
        if (!ajuste.isEmpty())
            QVERIFY(m_base->ejecutarSql(s.Sql(ajuste, codigo)));
        const QString antes = Concesiones(s, codigo);
        prueba::GuionMensajes guion;
        EditorPermisos *e = AbrirEditor(grupo, sujeto);
        QVERIFY(e);
        IrAModulo(e, QStringLiteral("Seguridad"));
        QCOMPARE(e->intCodModulo, 18);
        Clics(e, clics);
        guion.limpiar();
        e->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), mensaje);
        QCOMPARE(Concesiones(s, codigo), despues == QStringLiteral("<sin cambios>") ? antes : despues);
    }

    // Ventas's grants on Seguridad, with functions 18001 and 18002 granted:
    // the administrator takes one of them away, and the save's COMMIT answer
    // is lost (stored) with its fate left unknown. Another workstation then
    // grants that function again. The administrator accepts the same grid
    // again: nothing is stored twice, and the box must not say plainly that
    // the grants stand as he saved them (his one change is undone).
    void concesionDeshechaTrasGuardadoIncierto_data()
    {
        QTest::addColumn<QString>("funcion");
        QTest::addColumn<QString>("guardadas");
        QTest::addColumn<QString>("dejadas");
        QTest::newRow("18001") << "18001"
                               << "1,1|18001:0,00000000,1 18002:1,11111111,1"
                               << "1,1|18001:1,00000000,1 18002:1,11111111,1";
        QTest::newRow("18002") << "18002"
                               << "1,1|18001:1,11111111,1 18002:0,00000000,1"
                               << "1,1|18001:1,11111111,1 18002:1,00000000,1";
    }
    void concesionDeshechaTrasGuardadoIncierto()
    {
        QFETCH(QString, funcion);
        QFETCH(QString, guardadas);
        QFETCH(QString, dejadas);
        const Sujeto s{true};
        QVERIFY(m_base->ejecutarSql(
            s.Sql(QStringLiteral("INSERT INTO {M} VALUES (18, {C}, 1, 1, NULL);"
                                 "INSERT INTO {F} VALUES ({C}, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);"
                                 "INSERT INTO {F} VALUES ({C}, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, NULL);"),
                  QStringLiteral("3"))));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        EditorPermisos *e = AbrirEditor(true, QStringLiteral("Ventas"));
        QVERIFY(e);
        IrAModulo(e, QStringLiteral("Seguridad"));
        QCOMPARE(e->intCodModulo, 18);
        Clics(e, QLatin1Char('f') + funcion);
        guion.limpiar();
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Concesiones(s, QStringLiteral("3")), guardadas);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_GRUPOSUSER_FUNCIONES SET ni_permisofunciongrupo = 1 "
                                                   "WHERE ni_codgrupouser = 3 AND ni_codfuncion = ") +
                                    funcion));
        e->cmdAceptar_Click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Concesiones(s, QStringLiteral("3")), dejadas);
    }

    // The same save of a user's or a group's grants left unknown (stored),
    // with nothing changed since: the administrator accepts the same grid
    // again and is told plainly that it was stored, then as after his own
    // save; nothing is stored twice.
    void concesionIntactaTrasGuardadoIncierto_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::newRow("usuario") << false;
        QTest::newRow("grupo") << true;
    }
    void concesionIntactaTrasGuardadoIncierto()
    {
        QFETCH(bool, grupo);
        const Sujeto s{grupo};
        const QString codigo = grupo ? QStringLiteral("3") : QStringLiteral("10");
        QVERIFY(ConModulo18(s, codigo));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        EditorPermisos *e = nullptr;
        Quitar18001SinDestino(enRelevo, guion, grupo, e);
        if (QTest::currentTestFailed())
            return;
        const QString guardadas = QStringLiteral("1,1|18001:0,00000000,1 18002:1,11111111,1");
        QCOMPARE(Concesiones(s, codigo), guardadas);
        e->cmdAceptar_Click();
        QCOMPARE(guion.textos(), (QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                             "conexión con el servidor quedaron guardados."),
                                              kExito}));
        QCOMPARE(Concesiones(s, codigo), guardadas);
        // What the grids hold is what was stored: his next change is saved,
        // not refused as changed at another workstation.
        guion.limpiar();
        Clics(e, QStringLiteral("f18002"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{kExito});
        QCOMPARE(Concesiones(s, codigo), QStringLiteral("1,1|18001:0,00000000,1 18002:0,00000000,1"));
    }

    // A user's or a group's grants saved (18001 taken away) with the COMMIT's
    // answer lost (stored) and the fate left unknown; the editor stays open
    // and the administrator takes 18002 away too and accepts. The first save
    // is told stored before anything else; what it wrote is the editor's
    // own: the second is stored over it, with no box that blames another
    // workstation. A grant another workstation changed meanwhile still
    // refuses it, and stays as that workstation left it.
    void concesionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // empty: refused, as they were left
        const QString ambas = QStringLiteral("1,1|18001:0,00000000,1 18002:0,00000000,1");
        QTest::newRow("usuario") << false << QString() << ambas;
        QTest::newRow("grupo") << true << QString() << ambas;
        QTest::newRow("grupo, otro puesto vuelve a dar 18001")
            << true
            << "UPDATE REL_GRUPOSUSER_FUNCIONES SET ni_permisofunciongrupo = 1 WHERE ni_codgrupouser = 3 AND "
               "ni_codfuncion = 18001"
            << QString();
    }
    void concesionSobreLaPropiaIncierta()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        const Sujeto s{grupo};
        const QString codigo = grupo ? QStringLiteral("3") : QStringLiteral("10");
        QVERIFY(ConModulo18(s, codigo));
        const QString otrosSujetos = Valor1(
            QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM REL_GRUPOSUSER_FUNCIONES WHERE ni_codgrupouser <> 3), "
                           "'/', (SELECT COUNT(*) FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario <> 10))"));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        EditorPermisos *e = nullptr;
        Quitar18001SinDestino(enRelevo, guion, grupo, e);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Concesiones(s, codigo), QStringLiteral("1,1|18001:0,00000000,1 18002:1,11111111,1"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejadas = Concesiones(s, codigo);
        guion.limpiar();
        Clics(e, QStringLiteral("f18002"));
        e->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        const QString vistas = Concesiones(s, codigo) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(cajas.contains(kExito) == !queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Concesiones(s, codigo) == (queda.isEmpty() ? dejadas : queda), qPrintable(vistas));
        QCOMPARE(Valor1(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM REL_GRUPOSUSER_FUNCIONES WHERE "
                                       "ni_codgrupouser <> 3), '/', (SELECT COUNT(*) FROM REL_USUARIOS_FUNCIONES "
                                       "WHERE ni_codusuario <> 10))")),
                 otrosSujetos);
    }

    // A subject deleted by another administrator while its editor was open
    // gets no grants back.
    void sujetoEliminadoDuranteLaEdicion_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("sujeto");
        QTest::addColumn<QString>("baja");
        QTest::newRow("usuario") << false << "ana"
                                 << "UPDATE USUARIOSVORDANES SET ni_activo = 0 WHERE ni_codusuario = 10";
        QTest::newRow("grupo") << true << "Ventas"
                               << "UPDATE GRUPOSUSER SET ni_activo = 0 WHERE ni_codgrupouser = 3";
    }
    void sujetoEliminadoDuranteLaEdicion()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, sujeto);
        QFETCH(QString, baja);
        prueba::GuionMensajes guion;
        EditorPermisos *e = AbrirEditor(grupo, sujeto);
        QVERIFY(e);
        IrAModulo(e, QStringLiteral("Seguridad"));
        Clics(e, QStringLiteral("m f18001"));
        QVERIFY(m_base->ejecutarSql(baja));
        guion.limpiar();
        e->cmdAceptar_Click();
        QCOMPARE(guion.textos().join(QLatin1Char('|')), MensajeRegistroEliminado());
        QCOMPARE(Concesiones(Sujeto{grupo}, grupo ? QStringLiteral("3") : QStringLiteral("10")), QStringLiteral("-|-"));
    }

    void idaYVueltaDeUnDerecho()
    {
        prueba::GuionMensajes guion;
        EditorPermisos *e = AbrirEditor(false, QStringLiteral("ana"));
        IrAModulo(e, QStringLiteral("Seguridad"));
        // Permitted with only "Editar" left ticked.
        Clics(e, QStringLiteral("m f18011 f18011:3 f18011:5 f18011:6 f18011:7 f18011:8 f18011:9 f18011:10"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, kExito);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 10);
        QCOMPARE(ObtenerPermisosFuncion(18011, m_base->cadenaConexion()), QStringLiteral("00100000"));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);

        // Read back by the editor, in the grid's order.
        e->Unload();
        prueba::Vaciar();
        e = AbrirEditor(false, QStringLiteral("ana"));
        IrAModulo(e, QStringLiteral("Seguridad"));
        const int r = FilaFuncion(e, 18011);
        QStringList celdas;
        for (int c = 2; c <= 10; ++c)
            celdas << e->ubgFunciones->CellText(r, c);
        QCOMPARE(celdas.join(QString()), QStringLiteral("101000000"));
        QCOMPARE(e->ubgModulos->CellText(e->ubgModulos->CurrentRow(), 2), QStringLiteral("1"));
    }

    void editor()
    {
        prueba::GuionMensajes guion;
        EditorPermisos *e = AbrirEditor(false, QStringLiteral("ana"));
        QCOMPARE(e->Caption(), QStringLiteral("Permisos de Usuarios"));
        IrAModulo(e, QStringLiteral("Seguridad"));
        QCOMPARE(e->ubgFunciones->RowCount(), 8);
        // An unticked module keeps its functions locked.
        QVERIFY(!e->ubgFunciones->AllowEdit());
        QVERIFY(!e->ubgFunciones->AlternarCasilla(1, 2));
        Clics(e, QStringLiteral("m"));
        QVERIFY(e->ubgFunciones->AllowEdit());
        // The Permitido cascade, both ways; an action cell touches nothing else.
        Clics(e, QStringLiteral("f18001"));
        const int r = FilaFuncion(e, 18001);
        QStringList celdas;
        for (int c = 2; c <= 10; ++c)
            celdas << e->ubgFunciones->CellText(r, c);
        QCOMPARE(celdas.join(QString()), QStringLiteral("111111111"));
        Clics(e, QStringLiteral("f18001:4 f18001"));
        celdas.clear();
        for (int c = 2; c <= 10; ++c)
            celdas << e->ubgFunciones->CellText(r, c);
        QCOMPARE(celdas.join(QString()), QStringLiteral("000000000"));
        e->Unload();
        prueba::Vaciar();

        // An inactive subject locks both grids, also after another module is chosen.
        e = AbrirEditor(true, QStringLiteral("Viejo"));
        QVERIFY(!e->ubgModulos->AlternarCasilla(1, 2));
        IrAModulo(e, QStringLiteral("Seguridad"));
        QVERIFY(!e->ubgFunciones->AlternarCasilla(1, 2));
        QCOMPARE(e->ubgModulos->CellText(e->ubgModulos->CurrentRow(), 2), QString());
        guion.limpiar();
        e->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 0);
    }

    void permisosPropios()
    {
        prueba::GuionMensajes guion;
        auto &l = Formulario<frmUsuarioTevan>();
        l.Cargar();
        l.Show();
        l.strFormularioDestino = QStringLiteral("frmUsuarioTevanABM");
        l.BuscarAcciones();
        l.CmdNuevo_Click();
        auto *abm = FormularioExistente<frmUsuarioTevanABM>();
        QVERIFY(abm);
        abm->cmdPermisos_Click();
        auto *e = FormularioExistente<frmUsuarioTevanPermisosPropios>();
        QVERIFY(e);
        QCOMPARE(e->Caption(), QStringLiteral("Permisos Propios de Usuario"));
        IrAModulo(e, QStringLiteral("Seguridad"));
        Clics(e, QStringLiteral("m f18001"));
        // Before the record is saved there is no key to store grants under.
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe ingresar y guardar los datos del Usuario para continuar."));
        QCOMPARE(Valor1(QStringLiteral("SELECT COUNT(*) FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = 0")),
                 QStringLiteral("0"));
        e->Unload();
        prueba::Vaciar();
        QVERIFY(abm->isEnabled());

        // Once saved, the new account's own grants are stored under its key.
        abm->txtNombreUsuario->setText(QStringLiteral("nuevo"));
        abm->txtApellidoNombre->setText(QStringLiteral("Nuevo"));
        abm->txtClaveAcceso->setText(QStringLiteral("Clave77"));
        abm->txtClaveAccesoConfirmada->setText(QStringLiteral("Clave77"));
        abm->chkPermisosPropios->setChecked(true);
        abm->cmdAceptar_Click();
        QCOMPARE(abm->intCodUsuario, 12);
        abm->cmdPermisos_Click();
        e = FormularioExistente<frmUsuarioTevanPermisosPropios>();
        IrAModulo(e, QStringLiteral("Seguridad"));
        Clics(e, QStringLiteral("m f18001"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, kExito);
        QCOMPARE(Concesiones(Sujeto{false}, QStringLiteral("12")), QStringLiteral("1,1|18001:1,11111111,1"));
    }
};

QTEST_MAIN(TestSegConcesiones)
#include "test_seg_concesiones.moc"
