// Every window of the program, opened against the real server at the design's
// font and at larger desktop fonts: each control shows whole (a visible size
// of at least its size hint), and the window opens on a control that Tab
// reaches. With VRD_CAPTURAS set to a folder, each window is also saved there
// as a picture, to be looked at.

#include "beneficiaries/registrobeneficiarios.h"
#include "core/valores.h"
#include "core/ui/grilla.h"
#include "core/ui/registro.h"
#include "exchange/emulation/registroemulacion.h"
#include "exchange/imports/registroimportaciones.h"
#include "providers/registroprestadores.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/listacuentas.h"
#include "security/principal.h"
#include "security/seguridad.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/registromedicacion.h"
#include "services/transfers/frmtraslado.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "shell/eligefechacg.h"
#include "shell/frmpresenta.h"
#include "shell/mdiformprincipal.h"
#include "shell/registroshell.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace vrd;

namespace {
// The record window side of the medication hand-over, for the plan: a stored
// stay's entry (see Abrir).
class RegistroPlan : public VentanaMdi {
public:
    RegistroPlan() { setCaption(QStringLiteral("Registro")); }
};
class PadrePlan : public PadreMedicacion {
public:
    QWidget *VentanaPadre() override { return &Formulario<RegistroPlan>(); }
    int ClavePadre() const override { return 1; }
    QDateTime InicioPadre() const override { return {}; }
    QDateTime FinPadre() const override { return {}; }
    void ReconstruirGrillaMedicacion() override {}
    void AlCerrarMedicacion(bool) override {}
};
} // namespace

class TestVentanas : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::GuionMensajes> m_guion;
    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QFont m_fuenteOriginal;

    static void Capturar(QWidget *w, const QString &nombre, int puntos)
    {
        const QString carpeta = qEnvironmentVariable("VRD_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        QDir().mkpath(carpeta);
        w->grab().save(QStringLiteral("%1/%2-%3pt.png").arg(carpeta, nombre).arg(puntos));
    }

    // Opens the named window and answers the widget whose controls are checked
    // and the one to picture; closes it with cerrar.
    QWidget *Abrir(const QString &nombre, QWidget *&foto, std::function<void()> &cerrar)
    {
        if (nombre == QLatin1String("MDIFormPrincipal")) {
            MDIFormPrincipal *p = MDIFormPrincipal::Existente();
            foto = p;
            cerrar = [] {};
            return p;
        }
        if (nombre == QLatin1String("frmLogin")) {
            MostrarLogin();
            QPointer<frmLogin> l = LoginAbierto();
            foto = l;
            cerrar = [l] { if (l) l->close(); };
            return l;
        }
        if (nombre == QLatin1String("frmCambiarContrasena")) {
            auto *v = new frmCambiarContrasena;
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->show();
            foto = v;
            cerrar = [v] { v->close(); };
            return v;
        }
        if (nombre == QLatin1String("EligeFechaCG")) {
            auto *v = new EligeFechaCG;
            v->setAttribute(Qt::WA_DeleteOnClose);
            v->show();
            foto = v;
            cerrar = [v] { v->cmdCancelar->click(); };
            return v;
        }
        if (nombre == QLatin1String("frmUsuarioTevanObtenerPermisos")) {
            auto *v = new frmUsuarioTevanObtenerPermisos;
            v->lblAccion->setText(QStringLiteral("Obteniendo Permisos..."));
            v->show();
            foto = v;
            cerrar = [v] { delete v; };
            return v;
        }
        // The plan opens only through the medication hand-over, on a stored entry.
        if (nombre == QLatin1String("FrmPlanM")) {
            static PadrePlan padre;
            Formulario<RegistroPlan>().Show();
            m_base->ejecutarSql(QStringLiteral(
                "INSERT IGNORE INTO MEDICACION (C_MEDICACION, C_MONODROGA, N_TIPOMEDICACION, Q_DOSIS, "
                "F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) VALUES (1, 1, 0, 1, '2024-03-01', '08:00', 1);"
                "INSERT IGNORE INTO MEDICACIONXINTERNACION VALUES (1, 1, 1)"));
            if (!AbrirPlanMedicacion(VarianteMedicacion::Internacion, &padre, 1))
                return nullptr;
            VentanaMdi *v = VentanaPorNombre(nombre);
            foto = VentanaPrincipal();
            cerrar = [v = QPointer<VentanaMdi>(v)] {
                if (v)
                    v->Unload();
                if (auto *r = FormularioExistente<RegistroPlan>())
                    r->Unload();
            };
            return v;
        }
        if (nombre == QLatin1String("frmPresenta")) {
            auto *v = new frmPresenta;
            v->show();
            foto = v;
            cerrar = [v] { delete v; };
            return v;
        }
        // The account windows open from their list (or from the user record),
        // on its first row, as the administrator reaches them.
        struct DesdeLista {
            const char *ventana, *lista, *destino;
            bool nuevo;
            QPushButton *frmUsuarioTevanABM::*boton;
        };
        static const DesdeLista kDesdeLista[] = {
            {"frmUsuarioTevanABM", "frmUsuarioTevan", "frmUsuarioTevanABM", true, nullptr},
            {"frmUsuarioTevanPermisos", "frmUsuarioTevan", "frmUsuarioTevanPermisos", false, nullptr},
            {"frmUsuarioTevanPermisosPropios", "frmUsuarioTevan", "frmUsuarioTevanABM", false,
             &frmUsuarioTevanABM::cmdPermisos},
            {"frmUsuariosTevanGruposTevan", "frmUsuarioTevan", "frmUsuarioTevanABM", false,
             &frmUsuarioTevanABM::cmdGrupos},
            {"frmGrupoTevanABM", "frmGrupoTevan", "frmGrupoTevanABM", true, nullptr},
            {"frmGrupoTevanPermisos", "frmGrupoTevan", "frmGrupoTevanPermisos", false, nullptr},
        };
        for (const DesdeLista &d : kDesdeLista) {
            if (nombre != QLatin1String(d.ventana))
                continue;
            if (!AbrirVentana(QLatin1String(d.lista)))
                return nullptr;
            auto *lista = qobject_cast<ListaCuentas *>(VentanaPorNombre(QLatin1String(d.lista)));
            lista->strFormularioDestino = QLatin1String(d.destino);
            lista->BuscarAcciones();
            if (d.nuevo) {
                lista->CmdNuevo_Click();
            } else {
                lista->grilla->setRow(1);
                lista->grilla->setRowSel(1);
                lista->cmdEditar_Click();
            }
            if (d.boton) {
                auto *abm = FormularioExistente<frmUsuarioTevanABM>();
                if (!abm)
                    return nullptr;
                (abm->*d.boton)->click();
            }
            VentanaMdi *v = VentanaPorNombre(nombre);
            foto = VentanaPrincipal();
            cerrar = [] { CerrarTodasLasVentanas(); };
            return v && v->isVisible() ? v : nullptr;
        }
        if (!AbrirVentana(nombre))
            return nullptr;
        VentanaMdi *v = VentanaPorNombre(nombre);
        foto = VentanaPrincipal();
        cerrar = [v = QPointer<VentanaMdi>(v)] { if (v) v->Unload(); };
        return v;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fuenteOriginal = QApplication::font();
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("ventanas"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        strFuncionFechaSql = QStringLiteral("curdate()");
        intCodUsuarioActual = 1;
        RegistrarVentanasSeguridad();
        RegistrarVentanasShell();
        RegistrarVentanasPrestadores();
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasAmbulatorio();
        RegistrarVentanasMedicacion();
        RegistrarVentanasMedicamentos();
        RegistrarVentanasTraslados();
        RegistrarVentanasInternacion();
        RegistrarVentanasInternacionPsi();
        RegistrarVentanasEmulacion();
        RegistrarVentanasImportaciones();
        RegistrarVentanasDetallesInternacion();
        RegistrarVentanasPsiAmbulatorio();
        QVERIFY(Principal()->MostrarPrincipal());
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        p->resize(1280, 900);
    }

    void cleanupTestCase()
    {
        CerrarTodasLasVentanas();
        if (MDIFormPrincipal::Existente())
            Principal()->CerrarPrincipal();
        QApplication::setFont(m_fuenteOriginal);
        intCodUsuarioActual = 0;
    }

    void controlesEnteros_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        for (const char *v : {"MDIFormPrincipal", "frmLogin", "frmCambiarContrasena", "frmPoliticaCuenta",
                              "frmUsuarioTevanCambiarContraseña", "frmUsuarioTevanObtenerPermisos", "frmPresenta",
                              "FrmInicio", "frmAsignarRed", "frmAboutVordanes", "EligeFechaCG", "FrmCugeo",
                              "FrmBusquedaPD", "frmUsuarioTevan", "frmGrupoTevan", "frmUsuarioTevanABM",
                              "frmUsuarioTevanPermisos", "frmUsuarioTevanPermisosPropios",
                              "frmUsuariosTevanGruposTevan", "frmGrupoTevanABM", "frmGrupoTevanPermisos",
                              "frmDesbloquearCuenta",
                              "frmPrestadorABM",
                              "frmPrestadoresBúsqueda",
                              "frmPrestadoresInfo",
                              "frmPrestadorBocas",
                              "frmModulosPrestador",
                              "frmPrestadorProfesional",
                              "frmBuscarProfesional",
                              "frmRedes",
                              "frmRedABM",
                              "frmBuscarPrestadorxRed",
                              "frmProfesionalABM",
                              "frmProfesional",
                              "frmPrestacionesAmbulatorioABM",
                              "FrmPrestacionesAmbulatorioBusqueda",
                              "frmPrestacionesIntMedic",
                              "frmPsiquiatriaIntMedic",
                              "frmPsiquiatriaAmbMedic",
                              "frmTraslado",
                              "FrmTrasladosBusqueda",
                              "frmPrestacionesInternacionABM",
                              "frmPrestacionesInternacionBusqueda",
                              "frmPsiquiatriaInternacionABM",
                              "frmPsiquiatriaInternacionBusqueda",
                              "frmPsiquiatriaIntDiagnosticos",
                              "frmPsiquiatriaIntPracReal",
                              "frmPsiquiatriaIntPracSol",
                              "frmDiagnosticosABM",
                              "frmPracticasSolicitadasABM",
                              "frmPracticasRealizadasABM",
                              "frmMedicamentos",
                              "frmMedicamentosBusqueda",
                              "FrmPlanM",
                              "FrmImpoNV",
                              "frmImportacionGolvar",
                              "frmEmulacionImportacion",
                              "frmImportacionFP",
                              "frmPrestacionesIntDiasEstadia",
                              "frmPrestacionesIntDiagnosticos",
                              "frmPrestacionesIntPracSol",
                              "frmPrestacionesIntPracReal",
                              "frmPsiquiatriaAmbulatorioABM",
                              "FrmPsiquiatriaAmbulatorioBusqueda",
                              "frmPsiquiatriaAmbDiagnosticos",
                              "frmPsiquiatriaAmbPracSol",
                              "frmPsiquiatriaAmbPracReal"})
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromUtf8(v) << puntos;
    }

    void controlesEnteros()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        QFont f = m_fuenteOriginal;
        f.setPointSize(puntos);
        QApplication::setFont(f);
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        // The service windows open only with an assignment.
        strRedActual = QStringLiteral("0");
        strPrestadorActual = QStringLiteral("5");
        strBocaActual = QStringLiteral("1");
        QWidget *w = Abrir(ventana, foto, cerrar);
        QVERIFY2(w, qPrintable(ventana));
        prueba::AsentarDisposiciones();
        Capturar(foto, ventana, puntos);
        const QStringList recortados = prueba::ControlesRecortados(w);
        // The control the window opens on is one that Tab reaches.
        QWidget *foco = w->focusWidget();
        const bool focoDeTab = !foco || foco == w || (foco->focusPolicy() & Qt::TabFocus);
        const QString nombreFoco = foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') +
                                              foco->objectName()
                                        : QString();
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(recortados.isEmpty(), qPrintable(recortados.join(QStringLiteral("; "))));
        QVERIFY2(focoDeTab, qPrintable(nombreFoco));
    }
};

QTEST_MAIN(TestVentanas)
#include "test_ventanas.moc"
