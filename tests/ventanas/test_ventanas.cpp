// Every window of the program, opened against the real server at the design's
// font and at larger desktop fonts: each control shows whole (a visible size
// of at least its size hint), and the window opens on a control that Tab
// reaches. With VRD_CAPTURAS set to a folder, each window is also saved there
// as a picture, to be looked at. And every way in that the program offers a
// user without grants opens no window that can write.

#include "beneficiaries/frmprestadorafiliadobusqueda.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/mensajes.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillacheck.h"
#include "core/ui/medidas.h"
#include "core/ui/traduccionqt.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "exchange/emulation/ventanasemulacion.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "exchange/ventanasexchange.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/ventanasprestadores.h"
#include "security/editorpermisos.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmdesbloquearcuenta.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevancambiarcontrasena.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/politicacuenta.h"
#include "security/principal.h"
#include "security/seguridad.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/transfers/frmtraslado.h"
#include "shell/eligefechacg.h"
#include "shell/frmbusquedapd.h"
#include "shell/frminicio.h"
#include "shell/frmpresenta.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasshell.h"
#include "tests/support/aperturas.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/ventanas.h"

#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QtMath>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScopeGuard>
#include <QtTest/qtestspontaneevent.h>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <tuple>

using namespace vrd;

namespace {
// The display the windows must fit at every font.
constexpr QSize kPantalla(1600, 1000);

// A window of its own (propia) must fit the display, a child one the work
// area: what a window's frame (marco) breaks of that, or nothing.
QString FueraDeSuSitio(const QRect &marco, bool propia, const QSize &area)
{
    const QSize sitio = propia ? kPantalla : area;
    const bool cabe = propia ? marco.width() <= sitio.width() && marco.height() <= sitio.height()
                             : QRect(QPoint(0, 0), area).contains(marco);
    if (cabe)
        return {};
    return QStringLiteral("window %1x%2 at %3,%4 in %5x%6")
        .arg(marco.width())
        .arg(marco.height())
        .arg(marco.x())
        .arg(marco.y())
        .arg(sitio.width())
        .arg(sitio.height());
}

// The records whose detail editors mensajesEditores opens, and each refusal it asks for.
struct RegistroEditores {
    const char *abm, *busqueda, *grilla;
};
const RegistroEditores kRegistrosEditores[] = {
    {"frmPrestacionesAmbulatorioABM", "FrmPrestacionesAmbulatorioBusqueda", "FlgAmbulatorio"},
    {"frmPrestacionesInternacionABM", "frmPrestacionesInternacionBusqueda", "FlgInternacion"},
    {"frmPsiquiatriaAmbulatorioABM", "FrmPsiquiatriaAmbulatorioBusqueda", "FlgAmbulatorio"},
    {"frmPsiquiatriaInternacionABM", "frmPsiquiatriaInternacionBusqueda", "FlgInternacion"}};
// Each editor opened with Nuevo on the record's tab, then Aceptar:
// untouched, or with a code and description the catalogue lacks. The
// title is the program's wherever the box has none of its own.
struct FilaEditor {
    int registro;
    const char *editor, *nuevo, *accion, *texto;
    int estilo;
    // Further steps on the editor before Aceptar, "orden control
    // valor" separated by ";".
    const char *campos = "";
};
const FilaEditor kFilasEditores[] = {
    {0, "frmDiagnosticosABM", "cmdNuevoDiagnosticos", "vacio", "Debe completar el Código", vbOKOnly},
    {0, "frmDiagnosticosABM", "cmdNuevoDiagnosticos", "no existe", "No existe el Diagnóstico", vbOKOnly},
    {0, "frmPracticasSolicitadasABM", "cmdNuevoPracSol", "vacio", "Debe completar el Código", vbOKOnly},
    {0, "frmPracticasSolicitadasABM", "cmdNuevoPracSol", "no existe", "No existe la Práctica", vbOKOnly},
    {0, "frmPracticasRealizadasABM", "cmdNuevoPracReal", "vacio", "Debe completar el Código", vbOKOnly},
    {0, "frmPracticasRealizadasABM", "cmdNuevoPracReal", "no existe", "No existe la Práctica", vbOKOnly},
    {1, "frmPrestacionesIntDiagnosticos", "cmdNuevoDiagnosticos", "vacio", "Debe completar el Código",
     vbOKOnly},
    {1, "frmPrestacionesIntDiagnosticos", "cmdNuevoDiagnosticos", "no existe", "No Existe el Diagnóstico",
     vbOKOnly},
    {1, "frmPrestacionesIntPracSol", "cmdNuevoPracSol", "vacio", "Falta la fecha de Práctica!",
     vbOKOnly | vbInformation},
    {1, "frmPrestacionesIntPracReal", "cmdNuevoPracReal", "vacio", "Debe completar el Código de la Práctica",
     vbOKOnly},
    {2, "frmPsiquiatriaAmbDiagnosticos", "cmdNuevoDiagnosticos", "vacio", "Debe completar el Código", vbOKOnly},
    {2, "frmPsiquiatriaAmbDiagnosticos", "cmdNuevoDiagnosticos", "no existe", "No existe el Diagnóstico",
     vbOKOnly},
    {2, "frmPsiquiatriaAmbPracSol", "cmdNuevoPracSol", "vacio", "Debe completar el Código",
     vbOKOnly | vbInformation},
    {2, "frmPsiquiatriaAmbPracSol", "cmdNuevoPracSol", "no existe", "La practica ingresada no existe!",
     vbOKOnly | vbInformation},
    {2, "frmPsiquiatriaAmbPracReal", "cmdNuevoPracReal", "vacio", "Debe completar El Profesional", vbOKOnly},
    {3, "frmPsiquiatriaIntDiagnosticos", "cmdNuevoDiagnosticos", "vacio", "Debe completar el Código", vbOKOnly},
    {3, "frmPsiquiatriaIntDiagnosticos", "cmdNuevoDiagnosticos", "no existe", "No Existe el Diagnóstico",
     vbOKOnly},
    {3, "frmPsiquiatriaIntPracSol", "cmdNuevoPracSol", "vacio", "Debe completar el Código de la Práctica",
     vbOKOnly},
    {3, "frmPsiquiatriaIntPracSol", "cmdNuevoPracSol", "sin fecha", "Debe completar la Fecha de la Práctica",
     vbOKOnly},
    {3, "frmPsiquiatriaIntPracReal", "cmdNuevoPracReal", "vacio", "Debe completar el Código de la Práctica",
     vbOKOnly | vbInformation},
    // A row the record already holds, entered again with Nuevo.
    {0, "frmDiagnosticosABM", "cmdNuevoDiagnosticos", "duplicado", "Ya existe el diagnóstico", vbOKOnly,
     "texto cboCodigo B02;texto CboDescripcion TOS;clic OpSecundario"},
    {0, "frmPracticasSolicitadasABM", "cmdNuevoPracSol", "duplicado", "Ya existe la Práctica", vbOKOnly,
     "texto cboCodigo 660001;texto CboDescripcion HEMOGRAMA;texto TxtCantidad 3"},
    {0, "frmPracticasRealizadasABM", "cmdNuevoPracReal", "duplicado",
     "Ya existe la Práctica para este Ambulatorio", vbOKOnly,
     "texto cboCodigo 420101;texto CboDescripcion CONSULTA;texto TxtCantidad 1;texto TxtFecha 01/03/2024;"
     "texto txtHoraIng 14:30"},
    {1, "frmPrestacionesIntDiagnosticos", "cmdNuevoDiagnosticos", "duplicado", "Ya existe el diagnóstico",
     vbOKOnly, "texto cboCodigo A01;clic CmdBusca0;clic OpSecundario"},
    {1, "frmPrestacionesIntPracSol", "cmdNuevoPracSol", "duplicado", "Ya existe la Práctica", vbOKOnly,
     "texto cboCodigo 420101;clic CmdBusca0;elegir cboCodigo 0;elegir CboDescripcion 0;texto TxtCantidad 1;elegir CboProfesional 0;"
     "texto txtFecha2 03/03/2024"},
    {1, "frmPrestacionesIntPracReal", "cmdNuevoPracReal", "duplicado",
     "La Práctica: 660001 HEMOGRAMA Ya existe!\r\nSi requiere hacer una modificacion de la misma:\r\n"
     "Vaya a la grilla de datos\r\nSeleccione la practica\r\ny haga click sobre el Boton 'Editar'",
     vbOKOnly | vbCritical,
     "texto cboCodigo 660001;clic CmdBusca0;texto TxtCantidad 3;elegir cboCodigoD 0;"
     "elegir CboProfesional 0;texto txtFecha2 02/03/2024;texto txtHora 10:00"},
    {2, "frmPsiquiatriaAmbDiagnosticos", "cmdNuevoDiagnosticos", "duplicado", "Ya existe el diagnóstico",
     vbOKOnly | vbInformation, "texto cboCodigo F32;texto CboDescripcion DEPRESION;clic OpSecundario"},
    {2, "frmPsiquiatriaAmbPracSol", "cmdNuevoPracSol", "duplicado", "Ya existe la Práctica",
     vbOKOnly | vbInformation,
     "texto cboCodigo 330101;texto CboDescripcion PSICOTERAPIA;texto TxtCantidad 1;texto TxtFecha 02/05/2024"},
    {2, "frmPsiquiatriaAmbPracSol", "cmdNuevoPracSol", "fecha invalida",
     "Debe completar La fecha, ya que es invalida!", vbOKOnly | vbInformation,
     "texto cboCodigo 330101;texto CboDescripcion PSICOTERAPIA;texto TxtCantidad 1;texto TxtFecha"},
    {2, "frmPsiquiatriaAmbPracReal", "cmdNuevoPracReal", "duplicado",
     "La practica ya se encuentra cargada para este Ambulatorio!", vbOKOnly | vbInformation,
     "elegir CboProfecional 0;texto cboCodigo 330101;texto CboDescripcion PSICOTERAPIA;texto TxtCantidad 1;"
     "texto TxtFecha 10/05/2024;texto txtHoraIng 14:30"},
    {2, "frmPsiquiatriaAmbPracReal", "cmdNuevoPracReal", "fecha invalida",
     "Debe completar La fecha, ya que es invalida!", vbOKOnly,
     "elegir CboProfecional 0;texto cboCodigo 330101;texto CboDescripcion PSICOTERAPIA;texto TxtCantidad 1;"
     "texto TxtFecha __/__/____"},
    {3, "frmPsiquiatriaIntDiagnosticos", "cmdNuevoDiagnosticos", "duplicado", "Ya existe el diagnóstico",
     vbOKOnly | vbInformation, "texto cboCodigo F32;clic CmdBusca0;clic OpSecundario"},
    {3, "frmPsiquiatriaIntPracSol", "cmdNuevoPracSol", "duplicado", "Ya existe la Práctica",
     vbOKOnly | vbInformation,
     "texto cboCodigo 330101;clic CmdBusca0;elegir cboCodigo 0;elegir CboDescripcion 0;texto TxtCantidad 1;"
     "elegir CboProfesional 0;texto txtFecha2 03/04/2024"},
    {3, "frmPsiquiatriaIntPracReal", "cmdNuevoPracReal", "duplicado",
     "La Práctica: PSICOTERAPIA Ya existe!\r\nSi requiere hacer una modificacion de la misma:\r\n"
     "Vaya a la grilla de datos\r\nSeleccione la practica\r\ny haga click sobre el Boton 'Editar'",
     vbOKOnly | vbCritical,
     "texto cboCodigo 330101;clic CmdBusca0;texto TxtCantidad 1;elegir cboCodigoD 0;"
     "elegir CboProfesional 0;texto txtFecha2 02/04/2024;texto txtHora 10:00"},
    {3, "frmPsiquiatriaIntPracReal", "cmdNuevoPracReal", "fecha invalida",
     "Debe completar la Fecha de la Práctica ya que es invalida!", vbOKOnly | vbInformation,
     "texto cboCodigo 330101;clic CmdBusca0;texto TxtCantidad 1;elegir cboCodigoD 0;"
     "elegir CboProfesional 0;texto txtFecha2;texto txtHora 10:00"},
    // The stay's periods by care area: a guard period from the
    // admission to 02/03 08:00, then the ward until 05/03 02:00.
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "vacio", "Debe completar el Area de Internación",
     vbOKOnly},
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "antes del ingreso",
     "la Fecha de Ingreso al Area no Puede ser menor a la de Ingreso de la Internación.", vbOKOnly,
     "elegir cboArea 0;texto TxtFecha 29/02/2024;texto txtHora 10:00"},
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "egreso antes del ingreso",
     "la Fecha del Egreso no debe ser menor a la fecha de Ingreso", vbOKOnly,
     "elegir cboArea 0;texto TxtFecha 10/03/2024;texto txtHora 10:00;texto TxtFecha2 09/03/2024;"
     "texto txtHora2 10:00"},
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "dia en otro periodo",
     "La Fecha de Ingreso ya está en el área PISO", vbOKOnly,
     "elegir cboArea 0;texto TxtFecha 03/03/2024;texto txtHora 08:00"},
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "hora en otro periodo",
     "La Hora de Ingreso ya está en el área GUARDIA", vbOKOnly,
     "elegir cboArea 0;texto TxtFecha 01/03/2024;texto txtHora 10:00"},
    {1, "frmPrestacionesIntDiasEstadia", "cmdNuevoDias", "misma area", "No Puede cambiar a la misma Area",
     vbOKOnly,
     "elegir cboArea 2;texto TxtFecha 10/03/2024;texto txtHora 10:00;texto TxtFecha2 11/03/2024;"
     "texto txtHora2 10:00;elegir cboAreaCambia 2"},
    // The medication editors, untouched.
    {1, "frmPrestacionesIntMedic", "cmdNuevoMed", "vacio",
     "Debe completar el Nombre de la Monodroga o El Medicamento", vbOKOnly},
    {2, "frmPsiquiatriaAmbMedic", "cmdNuevoMed", "vacio",
     "Debe completar el Nombre de la Monodroga o El Medicamento", vbOKOnly},
    {3, "frmPsiquiatriaIntMedic", "cmdNuevoMed", "vacio",
     "Debe completar el Nombre de la Monodroga o El Medicamento", vbOKOnly},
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

    // The window's name as registered.
    static QString NombreDe(VentanaMdi *v)
    {
        if (!v->objectName().isEmpty())
            return v->objectName();
        const QString clase = QString::fromLatin1(v->metaObject()->className());
        return clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
    }

    // A window's name as the reached set keeps it: lower case and without
    // accents, since a registered name may spell "ñ" or "ú" where its class
    // cannot.
    static QString Clave(const QString &nombre)
    {
        QString clave;
        for (QChar c : nombre.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                clave += c.toLower();
        return clave;
    }

    // The enabled command buttons with which a window would write.
    static QStringList BotonesDeEscritura(QWidget *v)
    {
        static const QStringList kVerbos = {"Aceptar",  "Nuevo",       "Eliminar", "Editar",          "Guardar",
                                            "Grabar",   "Importar",    "Exportar", "Rehabilitar",     "Copiar",
                                            "Procesar", "Desbloquear", "Agregar",  "Quitar",          "Generar",
                                            "Ejecutar", "Modificar",   "Borrar",   "Activar Usuario", "Marcar Todas"};
        QStringList hallados;
        for (QPushButton *b : v->findChildren<QPushButton *>()) {
            QString texto = b->text();
            texto.remove(QLatin1Char('&'));
            texto = texto.trimmed();
            if (b->isEnabled() && b->isVisibleTo(v) && kVerbos.contains(texto, Qt::CaseInsensitive))
                hallados << texto;
        }
        return hallados;
    }

    // After one way in was taken: each window it left open that could write,
    // as "way -> window: buttons"; every window reached goes into alcanzadas.
    void Revisar(const QString &camino, QStringList &fallas, QSet<QString> &alcanzadas, const QStringList &ajenas = {})
    {
        prueba::Vaciar();
        // Windows that keep nothing (pickers, the About box), the user's own
        // working assignment and the user's own password.
        static const QStringList kSinFuncion = {"FrmBusquedaPD",
                                                "EligeFechaCG",
                                                "FrmCugeo",
                                                "frmAboutVordanes",
                                                "frmAsignarRed",
                                                "FrmInicio",
                                                "frmUsuarioTevanCambiarContraseña"};
        for (VentanaMdi *v : VentanasAbiertas()) {
            if (v->Cerrada() || !v->isVisible())
                continue;
            const QString nombre = NombreDe(v);
            if (ajenas.contains(nombre, Qt::CaseInsensitive))
                continue;
            alcanzadas.insert(Clave(nombre));
            if (std::any_of(kSinFuncion.begin(), kSinFuncion.end(),
                            [&](const QString &k) { return Clave(k) == Clave(nombre); }))
                continue;
            QStringList botones = BotonesDeEscritura(v);
            // The transfer's "Nuevo" only empties the form for a new one.
            if (nombre == QLatin1String("frmTraslado"))
                botones.removeAll(QStringLiteral("Nuevo"));
            if (!botones.isEmpty())
                fallas << camino + QStringLiteral(" -> ") + nombre + QStringLiteral(": ") +
                              botones.join(QLatin1Char(','));
        }
    }

    // Opens the named window; see AbrirVentanaPorNombre.
    QWidget *Abrir(const QString &nombre, QWidget *&foto, std::function<void()> &cerrar)
    {
        return prueba::AbrirVentanaPorNombre(nombre, *m_base, foto, cerrar);
    }

    // The service windows open only with an assignment.
    static void Asignar()
    {
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    // Opens the named window at a desktop font of that many points; the
    // caller puts the font back.
    QWidget *AbrirConLetra(const QString &nombre, int puntos, std::function<void()> &cerrar)
    {
        QFont f = m_fuenteOriginal;
        f.setPointSize(puntos);
        QApplication::setFont(f);
        // The main window takes the new font only when the events run: a
        // window opened before would measure itself at the old one.
        prueba::Vaciar();
        QWidget *foto = nullptr;
        return Abrir(nombre, foto, cerrar);
    }

    // The work area of a clerk on a 1600x1000 display: the MDI area of the
    // main window that fills the display, less its menu, tool and status bars
    // at the font in use. The area's scroll bars come and go with the window
    // last shown, so the area is read with none open.
    // principal: the main window's size, smaller than the display for a
    // clerk who keeps it so.
    QSize AreaEnPantalla(int puntos, QSize principal = kPantalla)
    {
        QFont letra = m_fuenteOriginal;
        letra.setPointSize(puntos);
        QApplication::setFont(letra);
        prueba::Vaciar();
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        p->resize(principal);
        prueba::AsentarDisposiciones();
        return AreaMdi()->viewport()->size();
    }

    // The grid of the named window opened so (nullptr: no window, or no grid),
    // laid out.
    Grilla *GrillaConLetra(const QString &nombre, int puntos, std::function<void()> &cerrar)
    {
        QWidget *w = AbrirConLetra(nombre, puntos, cerrar);
        if (!w)
            return nullptr;
        prueba::AsentarDisposiciones();
        return w->findChild<Grilla *>();
    }

    // The windows that serviciosDentroDelArea and listasEnElAreaYEstirables
    // hold to the work area.
    static bool VistaEnOtraPrueba(const QString &ventana)
    {
        static const QStringList kVistas = {
            "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM", "frmPrestacionesAmbulatorioABM",
            "frmPsiquiatriaAmbulatorioABM", "frmTraslado", "frmPrestacionesIntDiagnosticos",
            "frmPrestacionesIntPracReal", "frmPrestacionesIntPracSol", "frmPrestacionesIntMedic",
            "frmPrestacionesIntDiasEstadia", "frmPsiquiatriaIntDiagnosticos", "frmPsiquiatriaIntPracReal",
            "frmPsiquiatriaIntPracSol", "frmPsiquiatriaIntMedic", "frmPsiquiatriaAmbDiagnosticos",
            "frmPsiquiatriaAmbPracReal", "frmPsiquiatriaAmbPracSol", "frmPsiquiatriaAmbMedic", "frmDiagnosticosABM",
            "frmPracticasRealizadasABM", "frmPracticasSolicitadasABM", "FrmPrestadorAfiliadoBusqueda",
            "frmAfiliadoBusquedaGral", "FrmPrestacionesAmbulatorioBusqueda", "FrmPsiquiatriaAmbulatorioBusqueda",
            "FrmTrasladosBusqueda", "frmPrestacionesInternacionBusqueda", "frmPsiquiatriaInternacionBusqueda",
            "frmPrestadoresBúsqueda", "frmPrestadoresInfo", "frmRedes", "frmProfesional", "FrmBusquedaPD",
            "frmBuscarProfesional", "frmBuscarPrestadorxRed", "frmMedicamentosBusqueda"};
        return kVistas.contains(ventana, Qt::CaseInsensitive);
    }

    // Opens the named window at that font in the work area of a 1600x1000
    // display and goes through its tab pages as a clerk does: what each page
    // shows that a clerk could not reach or read, and in filas the whole rows
    // of each grid.
    QStringList FallasEnElArea(const QString &ventana, int puntos, QMap<QString, int> &filas)
    {
        QStringList fallas;
        const QSize area = AreaEnPantalla(puntos);
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
        if (!v || v->Cerrada())
            return {QStringLiteral("%1 does not open").arg(ventana)};
        prueba::AsentarDisposiciones();
        // A window of its own (a dialog) on the display, a child one in the
        // work area.
        const bool propia = v->Marco() == v.data();
        QWidget *vista = propia ? v->window() : AreaMdi()->viewport();
        QApplication::setActiveWindow(v->window());
        Capturar(propia ? v->window() : VentanaPrincipal(), ventana + QStringLiteral("-area"), puntos);
        auto revisar = [&](const QString &pagina) {
            auto falla = [&](const QString &texto) { fallas << pagina + texto; };
            const QRect marco = propia ? v->window()->frameGeometry() : v->Marco()->geometry();
            if (const QString fuera = FueraDeSuSitio(marco, propia, area); !fuera.isEmpty())
                falla(fuera);
            // The buttons that end the window's work, outside any scrolling.
            for (QPushButton *b : v->findChildren<QPushButton *>()) {
                const QString texto = b->text().remove(QLatin1Char('&')).trimmed();
                if (!b->isVisible() ||
                    !(b == v->BotonPorDefecto() || b == v->BotonCancelar() ||
                      QStringList{"Aceptar", "Cerrar", "Cancelar", "Salir"}.contains(texto, Qt::CaseInsensitive)))
                    continue;
                bool desplazado = false;
                for (QWidget *a = b->parentWidget(); a && a != v; a = a->parentWidget())
                    desplazado = desplazado || qobject_cast<QScrollArea *>(a);
                if (desplazado || !prueba::EnVista(b, vista))
                    falla(QStringLiteral("button %1 out of sight").arg(texto));
            }
            for (const QString &c : prueba::CajasAngostas(v))
                falla(QStringLiteral("box ") + c);
            // A scrolling body scrolls down at most: its rows of fields wrap
            // to its width.
            for (QScrollArea *c : v->findChildren<QScrollArea *>(QStringLiteral("cuerpoDesplazable")))
                if (c->isVisible() && c->horizontalScrollBar()->maximum() > 0)
                    falla(QStringLiteral("body scrolls sideways %1: contents %2 wide in %3")
                              .arg(c->horizontalScrollBar()->maximum())
                              .arg(c->widget()->width())
                              .arg(c->viewport()->width()));
            // A grid that cuts the texts of its rows while its window had
            // the room in the work area to show them whole.
            for (QTableView *g : v->findChildren<QTableView *>()) {
                const int falta = g->isVisible() ? prueba::AnchoQueFaltaALasCeldas(g) : 0;
                if (falta > 0 && marco.width() + falta <= (propia ? kPantalla.width() : area.width()))
                    falla(QStringLiteral("grid %1 cuts %2 with room for them: %3")
                              .arg(g->objectName())
                              .arg(falta)
                              .arg(prueba::CeldasCortadas(g).join(QStringLiteral(", "))));
            }
            QMap<QString, int> enVista = prueba::FilasDeLasGrillas(v);
            const QMap<QString, int> listas = prueba::FilasDeLasListas(v);
            for (auto l = listas.cbegin(); l != listas.cend(); ++l)
                enVista.insert(QStringLiteral("list ") + l.key(), l.value());
            for (auto g = enVista.cbegin(); g != enVista.cend(); ++g)
                filas[g.key()] = qMax(filas.value(g.key()), g.value());
            // Each control Tab reaches, given the focus.
            QList<QPointer<QWidget>> cadena;
            for (QWidget *w = v->nextInFocusChain(); w && w != v; w = w->nextInFocusChain())
                if (v->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                    w->isEnabled() && w->isVisibleTo(v))
                    cadena << w;
            for (const QPointer<QWidget> &w : cadena) {
                if (!v || v->Cerrada() || !w || !w->isVisible())
                    continue;
                w->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                if (w && !prueba::EnVista(w, vista))
                    falla(QStringLiteral("focus on %1 %2 out of sight")
                              .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()));
            }
        };
        revisar(QString());
        for (QTabWidget *t : v->findChildren<QTabWidget *>()) {
            if (!v || v->Cerrada() || !t->isVisible())
                continue;
            const int antes = t->currentIndex();
            for (int i = 0; i < t->count() && v && !v->Cerrada(); ++i) {
                if (i == antes || !t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                t->setCurrentIndex(i);
                prueba::AsentarDisposiciones();
                revisar(t->tabText(i).remove(QLatin1Char('&')) + QStringLiteral(": "));
            }
            if (v && !v->Cerrada())
                t->setCurrentIndex(antes);
        }
        if (v && !v->Cerrada())
            cerrar();
        prueba::Vaciar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        fallas.removeDuplicates();
        return fallas;
    }

    // A stored provider opened from its search as a clerk does, at a desktop
    // font: its tab grids are filled as it opens, and what the record shows
    // (its point of care's long street, the kind chosen, the e-mail) reads
    // whole or, for the e-mail box, as many characters as at 8 points.
    // The professional of the provider record the tests open, with a name as
    // long as its column takes.
    static inline const QString kNombreLargo =
        QStringLiteral("FERNANDEZ DE LA CRUZ ALVAREZ, MARIA EUGENIA WENCESLAO MANUEL");
    struct PrestadorVisto {
        QStringList filas;     // "grid: rows" of each tab grid as the record opened
        QStringList cortadas;  // cells cut, with the grid's name
        QString tipo;          // the kind chosen, and whether its field cuts it
        int tipoCampo = 0, tipoTexto = 0;
        int mailVisible = 0;   // the e-mail's characters the box shows
        QStringList textosCortados;
        QStringList fueraDeSuMarco; // controls their frame or panel cuts
        QStringList nombresLargos;  // a long name or description not shown from its start, or a box narrower than a long one
    };
    // A long box shows as many characters at any font as it did drawn
    // anchoTwips wide at 8 points.
    static int AnchoDeCajaLargaA(const QLineEdit *caja, int anchoTwips)
    {
        QFont ocho = caja->font();
        ocho.setPointSize(8);
        const qreal escala = QFontMetricsF(caja->font()).averageCharWidth() / QFontMetricsF(ocho).averageCharWidth();
        return qMax(Px(anchoTwips), qCeil(Px(anchoTwips) * escala));
    }
    static QString NombreLargoMalVisto(const QLineEdit *caja, const QString &esperado, int anchoTwips)
    {
        const int regla = AnchoDeCajaLargaA(caja, anchoTwips);
        // The first character in sight: the view starts at the text's left end.
        const int margen = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) + 4;
        const int primero = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        if (caja->text() != esperado || caja->cursorPosition() != 0 || primero > margen || caja->width() + 1 < regla)
            return QStringLiteral("%1 \"%2\" %3 px wide (a long box %4), first character at %5")
                .arg(caja->objectName(), caja->text())
                .arg(caja->width())
                .arg(regla)
                .arg(primero);
        // The value cut while the tab it is on has the room, on the box's
        // line, to show it whole: however wide the window, the box is
        // given what its tab has.
        const QMargins m = caja->textMargins();
        const int muestra = caja->width() -
                            2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) - m.left() -
                            m.right() - 4;
        const int texto = caja->fontMetrics().horizontalAdvance(caja->text());
        const QWidget *pestana = caja->parentWidget();
        const int hasta = pestana->layout() ? pestana->layout()->contentsRect().right() : pestana->rect().right();
        const int libre = hasta - caja->mapTo(pestana, QPoint(0, 0)).x() - caja->width() + 1;
        if (texto > muestra && texto - muestra <= libre)
            return QStringLiteral("%1 \"%2\" shows %3 of %4 px with %5 px free in its tab")
                .arg(caja->objectName(), caja->text())
                .arg(muestra)
                .arg(texto)
                .arg(libre);
        return QString();
    }
    // The long boxes of the provider's individual and network tabs, each
    // looked at on its tab as the record shows it for that kind.
    static QStringList NombresMalVistos(frmPrestadorABM *f, const QString &red)
    {
        QStringList mal;
        QTabWidget *t = f->TabPrestador;
        const int antes = t->currentIndex();
        const bool redVisible = t->isTabVisible(t->indexOf(f->txtRedDescripcion->parentWidget()));
        for (const auto &[caja, esperado, twips] : {std::tuple{f->txtIndApeyNom, kNombreLargo, 4000},
                                                    std::tuple{f->txtRedDescripcion, red, 3600}}) {
            const int pagina = t->indexOf(caja->parentWidget());
            t->setTabVisible(pagina, true);
            t->setCurrentIndex(pagina);
            prueba::AsentarDisposiciones();
            if (const QString m = NombreLargoMalVisto(caja, esperado, twips); !m.isEmpty())
                mal << m;
        }
        t->setTabVisible(t->indexOf(f->txtRedDescripcion->parentWidget()), redVisible);
        t->setCurrentIndex(antes);
        prueba::AsentarDisposiciones();
        return mal;
    }
    PrestadorVisto AbrirPrestadorDesdeBusqueda(int puntos)
    {
        PrestadorVisto visto;
        AreaEnPantalla(puntos);
        Asignar();
        std::function<void()> cerrar;
        auto *b = qobject_cast<frmPrestadoresBusqueda *>(AbrirConLetra(QStringLiteral("frmPrestadoresBúsqueda"), puntos, cerrar));
        if (!b)
            return visto;
        b->cboTipoPrestador->setListIndex(0);
        b->txtCUIT->setText(QStringLiteral("20-30000000-3"));
        b->CmdBuscar->click();
        prueba::Vaciar();
        if (b->flgPrestador->Rows() != 2)
            return visto;
        b->flgPrestador->setRow(1);
        b->flgPrestador->setRowSel(1);
        b->cmdEditar->click();
        prueba::Vaciar();
        frmPrestadorABM *f = FormularioExistente<frmPrestadorABM>();
        if (!f || f->Cerrada() || !f->isVisible())
            return visto;
        for (Grilla *g : {f->flgBocas, f->flgModulos, f->flgProfesional})
            visto.filas << QStringLiteral("%1: %2").arg(g->objectName()).arg(g->Rows() - 1);
        prueba::AsentarDisposiciones();
        Combo *tipo = f->cboTipoPrestador;
        visto.tipo = tipo->Text();
        QStyleOptionComboBox opcion;
        opcion.initFrom(tipo);
        opcion.subControls = QStyle::SC_All;
        visto.tipoCampo =
            tipo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, tipo).width();
        visto.tipoTexto = tipo->fontMetrics().horizontalAdvance(visto.tipo);
        // Less its frame, its margins and the two pixels a line edit keeps on each side.
        CajaTexto *mail = f->txtEmail;
        const int sitio = mail->width() - 2 * mail->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mail) -
                          mail->textMargins().left() - mail->textMargins().right() - 4;
        const QString texto = mail->Text();
        while (visto.mailVisible < texto.size() &&
               mail->fontMetrics().horizontalAdvance(texto.left(visto.mailVisible + 1)) <= sitio)
            ++visto.mailVisible;
        visto.textosCortados = prueba::TextosCortados(f);
        // As the record loads a network: its description through the same box.
        const QString red = QStringLiteral("RED DE PRESTADORES MEDICOS ASISTENCIALES DEL NORTE GRANDE SA");
        f->txtRedDescripcion->setText(red);
        prueba::AsentarDisposiciones();
        visto.nombresLargos << NombresMalVistos(f, red);
        // Every caption, box, list and button whole within the frame or panel
        // that holds it, and across the view of the scrolling body it is in
        // (which scrolls down, never sideways).
        for (QWidget *c : f->findChildren<QWidget *>()) {
            const QWidget *hoja = f; // a part of a control below the body's sheet, if any
            for (const QWidget *p = c->parentWidget(); p && p != f; p = p->parentWidget())
                if (p->objectName() == QLatin1String("hojaCuerpo"))
                    hoja = p;
            if (!(qobject_cast<QLabel *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QLineEdit *>(c) ||
                  qobject_cast<QAbstractButton *>(c)) ||
                c->isWindow() || !c->isVisible() || EsParteDeControl(c, hoja))
                continue;
            for (QWidget *marco = c->parentWidget(); marco && marco != f; marco = marco->parentWidget()) {
                auto *cuerpo = qobject_cast<QAbstractScrollArea *>(marco->parentWidget());
                const bool vista = cuerpo && cuerpo->viewport() == marco;
                if (marco != c->parentWidget() && !vista)
                    continue;
                const QRect r(c->mapTo(marco, QPoint(0, 0)), c->size());
                if (vista ? r.left() >= 0 && r.right() < marco->width() : marco->rect().contains(r))
                    continue;
                visto.fueraDeSuMarco << QStringLiteral("%1 at %2,%3 %4x%5 in %6 %7x%8")
                                            .arg(c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                                           : c->objectName())
                                            .arg(r.x())
                                            .arg(r.y())
                                            .arg(r.width())
                                            .arg(r.height())
                                            .arg(vista ? cuerpo->objectName() : marco->objectName())
                                            .arg(marco->width())
                                            .arg(marco->height());
            }
        }
        // Each grid measured on its own tab, as the clerk sees it: a column
        // grows to its texts up to half the screen, past it into the room
        // the view has over its columns (the offscreen screen is narrower
        // than a clerk's; a run of its own has the clerk's 1600x1000
        // display), so a cell is cut only in a column at the cap with no
        // room left in the view; the columns together must fit the grid
        // while the window still has room to grow.
        for (int i = 0; i < f->TabPrestador->count(); ++i) {
            if (!f->TabPrestador->isTabVisible(i))
                continue;
            f->TabPrestador->setCurrentIndex(i);
            prueba::AsentarDisposiciones();
            for (Grilla *g : {f->flgBocas, f->flgModulos, f->flgProfesional}) {
                if (!g->isVisible())
                    continue;
                const int tope = g->screen()->availableGeometry().width() / 2 - Px(15);
                const int libre = g->viewport()->width() - g->horizontalHeader()->length();
                for (const QString &c : prueba::CeldasCortadas(g)) {
                    const bool celda = !c.startsWith(QLatin1String("encabezado")) && !c.startsWith(QLatin1String("columnas"));
                    const int columna = c.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 1).toInt();
                    if (!celda || g->columnWidth(columna) < tope || libre > 2)
                        visto.cortadas << QStringLiteral("%1 %2 (column %3 px, %4 px unused in the view)")
                                              .arg(g->objectName(), c)
                                              .arg(g->columnWidth(columna))
                                              .arg(libre);
                }
            }
            Capturar(f->Marco(), QStringLiteral("frmPrestadorABM-%1").arg(i), puntos);
        }
        // The desktop font changed away and back with the record open: the
        // long boxes as the record opened at this font.
        for (int letra : {puntos == 20 ? 8 : 20, puntos}) {
            QFont otra = m_fuenteOriginal;
            otra.setPointSize(letra);
            QApplication::setFont(otra);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
        }
        for (const QString &mal : NombresMalVistos(f, red))
            visto.nombresLargos << QStringLiteral("after %1 points and back: %2").arg(puntos == 20 ? 8 : 20).arg(mal);
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        return visto;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fuenteOriginal = QApplication::font();
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("ventanas"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::PrincipalConTodasLasVentanas());
    }

    void cleanupTestCase()
    {
        CerrarTodasLasVentanas();
        if (MDIFormPrincipal::Existente())
            Principal()->CerrarPrincipal();
        QApplication::setFont(m_fuenteOriginal);
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    }

    void controlesEnteros_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        for (const char *v : {"MDIFormPrincipal",
                              "frmLogin",
                              "frmCambiarContrasena",
                              "frmPoliticaCuenta",
                              "frmUsuarioTevanCambiarContraseña",
                              "frmUsuarioTevanObtenerPermisos",
                              "frmPresenta",
                              "FrmInicio",
                              "frmAsignarRed",
                              "frmAboutVordanes",
                              "EligeFechaCG",
                              "FrmCugeo",
                              "FrmBusquedaPD",
                              "frmUsuarioTevan",
                              "frmGrupoTevan",
                              "frmUsuarioTevanABM",
                              "frmUsuarioTevanPermisos",
                              "frmUsuarioTevanPermisosPropios",
                              "frmUsuariosTevanGruposTevan",
                              "frmGrupoTevanABM",
                              "frmGrupoTevanPermisos",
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
                              "FrmPrestadorAfiliadoBusqueda",
                              "frmAfiliadoBusquedaGral",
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
                QTest::newRow(qPrintable(QStringLiteral("%1 %2pt").arg(QString::fromUtf8(v)).arg(puntos)))
                    << QString::fromUtf8(v) << puntos;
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
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
        QWidget *w = Abrir(ventana, foto, cerrar);
        QVERIFY2(w, qPrintable(ventana));
        prueba::AsentarDisposiciones();
        Capturar(foto, ventana, puntos);
        const QStringList recortados = prueba::ControlesRecortadosEnPestanas(w);
        // Every short box reads its longest value whole.
        const QStringList angostas = prueba::CajasAngostas(w);
        // Larger than the main window's work area at a large font, it is
        // scrolled to: every control comes into sight.
        const QStringList fuera = prueba::ControlesFueraDeAlcance(w);
        // The control the window opens on is one that Tab reaches.
        QWidget *foco = w->focusWidget();
        const bool focoDeTab = !foco || foco == w || (foco->focusPolicy() & Qt::TabFocus);
        const QString nombreFoco =
            foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(' ') + foco->objectName()
                 : QString();
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(recortados.isEmpty(), qPrintable(recortados.join(QStringLiteral("; "))));
        QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
        QVERIFY2(focoDeTab, qPrintable(nombreFoco));
        QVERIFY2(angostas.isEmpty(), qPrintable(angostas.join(QStringLiteral("; "))));
    }

    // Qt's own dialogs and buttons speak Spanish: the file dialog that the
    // imports and the export open, and a box's standard buttons.
    void dialogosDeQtEnEspanol()
    {
        QVERIFY2(InstalarTraduccionQt(), "Qt's Spanish translation (qtbase_es) was not found");
        QFileDialog archivo(nullptr, QStringLiteral("Importar"));
        archivo.setOption(QFileDialog::DontUseNativeDialog);
        archivo.setFileMode(QFileDialog::ExistingFile);
        auto *botones = archivo.findChild<QDialogButtonBox *>();
        QVERIFY(botones);
        QCOMPARE(botones->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Abrir"));
        QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        auto *buscarEn = archivo.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(buscarEn);
        QCOMPARE(buscarEn->text(), QStringLiteral("Ver en:"));
        QDialogButtonBox caja(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Close);
        QCOMPARE(caja.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sí"));
        QCOMPARE(caja.button(QDialogButtonBox::Close)->text(), QStringLiteral("Cerrar"));
    }

    // The search windows with a fixed dialog border have no minimise button;
    // those with a fixed single border keep theirs. The stay windows, their
    // detail editors (the inpatient performed-practice editor aside) and the
    // psychiatric outpatient window have none either, nor has the catalogue
    // import; the visit window keeps its own.
    void botonMinimizar_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("minimizar");
        for (const char *v :
             {"frmAfiliadoBusquedaGral", "frmPrestacionesInternacionBusqueda", "frmPsiquiatriaInternacionBusqueda",
              "frmPrestadoresBúsqueda", "frmMedicamentosBusqueda", "frmPrestacionesInternacionABM",
              "frmPsiquiatriaInternacionABM", "frmPrestacionesIntDiasEstadia", "frmPsiquiatriaAmbulatorioABM",
              "frmPrestacionesIntDiagnosticos", "frmPrestacionesIntPracSol", "frmPrestacionesIntMedic",
              "frmPsiquiatriaIntDiagnosticos", "frmPsiquiatriaIntPracReal", "frmPsiquiatriaIntPracSol",
              "frmPsiquiatriaIntMedic", "FrmImpoNV"})
            QTest::addRow("%s", v) << QString::fromUtf8(v) << false;
        for (const char *v :
             {"FrmPrestacionesAmbulatorioBusqueda", "FrmTrasladosBusqueda", "FrmPsiquiatriaAmbulatorioBusqueda",
              "frmPrestacionesAmbulatorioABM", "frmPrestacionesIntPracReal"})
            QTest::addRow("%s", v) << QString::fromUtf8(v) << true;
    }

    void botonMinimizar()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, minimizar);
        Asignar();
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        auto *v = qobject_cast<VentanaMdi *>(Abrir(ventana, foto, cerrar));
        QVERIFY2(v, qPrintable(ventana));
        const Qt::WindowFlags banderas = v->Marco()->windowFlags();
        cerrar();
        prueba::Vaciar();
        QCOMPARE(bool(banderas & Qt::WindowMinimizeButtonHint), minimizar);
        QVERIFY(!(banderas & Qt::WindowMaximizeButtonHint));
    }

    // The grant editors' grids show every module's and every function's name
    // whole at 8, 12 and 20 points, the functions of each module in turn; each
    // tick column is as wide as its caption needs and no wider; the window
    // stays in the work area of a 1600x1000 display, a grid too wide for it
    // scrolling sideways within itself. The same whether the window opens
    // first at that font or after the smaller ones in the same run (the
    // single sizes also run each in a process of its own, see CMakeLists).
    void permisosConNombresEnteros_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QList<int>>("letras");
        for (const char *v : {"frmUsuarioTevanPermisos", "frmUsuarioTevanPermisosPropios", "frmGrupoTevanPermisos"}) {
            QTest::addRow("%s 8-12-20pt", v) << QString::fromUtf8(v) << QList<int>{8, 12, 20};
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromUtf8(v) << QList<int>{puntos};
        }
    }

    void permisosConNombresEnteros()
    {
        QFETCH(QString, ventana);
        QFETCH(QList<int>, letras);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QSize antes = p->size();
        QStringList fallas;
        // The names a grid cuts (the delegate elides a text wider than its
        // cell less the text margins) and the tick columns not as wide as
        // the header needs for their captions.
        auto revisar = [&](const QString &donde, GrillaCheck *g) {
            const QFontMetrics medida(g->font());
            const int margen = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            const int sitio = g->columnWidth(0) - (g->showGrid() ? 1 : 0) - margen;
            for (int r = 1; r <= g->RowCount(); ++r)
                if (medida.horizontalAdvance(g->CellText(r, 1)) > sitio)
                    fallas << QStringLiteral("%1 \"%2\": %3 px in %4")
                                  .arg(donde, g->CellText(r, 1))
                                  .arg(medida.horizontalAdvance(g->CellText(r, 1)))
                                  .arg(sitio);
            QHeaderView *h = g->horizontalHeader();
            for (int c = 1; c < h->count(); ++c) {
                QStyleOptionHeader opcion;
                opcion.initFrom(h);
                opcion.orientation = Qt::Horizontal;
                opcion.section = c;
                opcion.text = g->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                const int necesita =
                    h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, QSize(), h).width();
                // A few pixels over what the style asks are the bold
                // caption's own measure.
                if (h->sectionSize(c) < necesita || h->sectionSize(c) > necesita + 8)
                    fallas << QStringLiteral("%1 column \"%2\": %3 px for %4")
                                  .arg(donde, opcion.text)
                                  .arg(h->sectionSize(c))
                                  .arg(necesita);
            }
            // Columns wider than the view scroll within it.
            if (h->length() > g->viewport()->width() && g->horizontalScrollBar()->maximum() <= 0)
                fallas << QStringLiteral("%1 does not scroll sideways: %2 px of columns in %3")
                              .arg(donde)
                              .arg(h->length())
                              .arg(g->viewport()->width());
        };
        for (int puntos : letras) {
            const QSize area = AreaEnPantalla(puntos);
            std::function<void()> cerrar;
            QPointer<EditorPermisos> v = qobject_cast<EditorPermisos *>(AbrirConLetra(ventana, puntos, cerrar));
            QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
            prueba::AsentarDisposiciones();
            QVERIFY(v->ubgModulos->RowCount() > 1);
            for (int m = 1; m <= v->ubgModulos->RowCount() && v; ++m) {
                // The module chosen as a clerk does: its functions come up.
                v->ubgModulos->setCurrentIndex(v->ubgModulos->model()->index(m - 1, 0));
                prueba::AsentarDisposiciones();
                QCOMPARE(v->ubgModulos->CurrentRow(), m);
                const QString donde = QStringLiteral("%1pt %2").arg(puntos).arg(v->ubgModulos->CellText(m, 1));
                Capturar(v->Marco(), QStringLiteral("%1-modulo%2").arg(ventana).arg(m), puntos);
                revisar(donde + QStringLiteral(" modules"), v->ubgModulos);
                revisar(donde + QStringLiteral(" functions"), v->ubgFunciones);
                const QRect marco = v->Marco()->geometry();
                if (const QString fuera = FueraDeSuSitio(marco, false, area); !fuera.isEmpty())
                    fallas << donde + QStringLiteral(": ") + fuera;
            }
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
        }
        p->resize(antes);
        prueba::AsentarDisposiciones();
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // The account and network lists hold their captions and every row's
    // texts (a full name, a description; one wider than half the screen
    // would take half the screen) at a large desktop font: an administrator
    // tells the rows apart by them.
    void listasSegunSusTextos_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        for (const char *v : {"frmUsuarioTevan", "frmGrupoTevan", "frmRedes"})
            for (int puntos : {12, 20})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromUtf8(v) << puntos;
    }

    void listasSegunSusTextos()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM USUARIOSVORDANES WHERE ni_codusuario = 90;"
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_apellidonombre,"
            " ch_codtipoidentidad, vch_ci, ni_activo) VALUES"
            " (90, 'usuariolargo20carac', 0, 'Usuario de Prueba 90', 'DNI', '20111222', 1);"
            "DELETE FROM GRUPOSUSER WHERE ni_codgrupouser = 90;"
            "INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_activo) VALUES"
            " (90, 'Grupo de Auditores', 0, 'Auditores de la Red 90', 1);"
            "DELETE FROM RED WHERE ID_RED = 90;"
            "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, NI_ACTIVO) VALUES"
            " (90, 'REDPROVINCIALNORTE', 'Red de Prestadores n 90', 1)")));
        std::function<void()> cerrar;
        Grilla *g = GrillaConLetra(ventana, puntos, cerrar);
        QVERIFY(g);
        const int filas = g->Rows();
        const QStringList cortadas = prueba::CeldasCortadas(g);
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY(filas > 1);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
    }

    // A service search's grid keeps its header and a few whole rows in sight
    // at every font, whether its columns scroll sideways or not: the window
    // grows to them rather than showing half a row.
    void grillasDeBusquedaConFilasEnVista_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        const QStringList ventanas{"FrmPrestacionesAmbulatorioBusqueda", "FrmPsiquiatriaAmbulatorioBusqueda",
                                   "FrmTrasladosBusqueda", "frmPrestacionesInternacionBusqueda",
                                   "frmPsiquiatriaInternacionBusqueda"};
        for (const QString &v : ventanas)
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", qPrintable(v), puntos) << v << puntos;
    }

    void grillasDeBusquedaConFilasEnVista()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        Asignar();
        std::function<void()> cerrar;
        Grilla *g = GrillaConLetra(ventana, puntos, cerrar);
        QVERIFY(g);
        const int libre = g->height() - 2 * g->frameWidth() - g->horizontalHeader()->height() -
                          g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
        const int filas = libre / g->verticalHeader()->defaultSectionSize();
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(filas >= 3, qPrintable(QStringLiteral("%1 whole rows in %2 px").arg(filas).arg(libre)));
    }

    // The texts drawn larger than the rest (a grant editor's or a user's
    // groups' name line, the permission loader's words) grow with the
    // desktop's font: at 20 points as much larger as at 8.
    void letrasSegunElEscritorio_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("puntosDiseno");
        QTest::newRow("permisos de usuario") << "frmUsuarioTevanPermisos"
                                             << "Nombre de Usuario:" << 12.0;
        QTest::newRow("permisos de grupo") << "frmGrupoTevanPermisos"
                                           << "Nombre de Grupo:" << 12.0;
        QTest::newRow("grupos del usuario") << "frmUsuariosTevanGruposTevan"
                                            << "Nombre de Usuario:" << 12.0;
        QTest::newRow("cargador de permisos") << "frmUsuarioTevanObtenerPermisos"
                                              << "Obteniendo Permisos..." << 9.75;
    }

    void letrasSegunElEscritorio()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, texto);
        QFETCH(double, puntosDiseno);
        for (int puntos : {8, 20}) {
            std::function<void()> cerrar;
            QWidget *w = AbrirConLetra(ventana, puntos, cerrar);
            QVERIFY(w);
            double tiene = 0;
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text() == texto)
                    tiene = l->font().pointSizeF();
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
            QCOMPARE(tiene, puntosDiseno * puntos / 8);
        }
    }

    // A record's short boxes are as wide as their design or as their longest
    // value needs (written in the widest letter), whichever is more, at any
    // font: never stretched to what the frames under them take.
    void cajasSegunSuContenido()
    {
        for (int puntos : {8, 12, 20}) {
            QStringList anchas;
            for (const char *nombre : {"frmUsuarioTevanABM", "frmGrupoTevanABM"}) {
                std::function<void()> cerrar;
                QWidget *w = AbrirConLetra(QString::fromUtf8(nombre), puntos, cerrar);
                QVERIFY(w);
                prueba::AsentarDisposiciones();
                QList<std::pair<QLineEdit *, int>> cajas;
                if (auto *u = qobject_cast<frmUsuarioTevanABM *>(w))
                    cajas = {{u->txtNombreUsuario, 2400}, {u->txtClaveAcceso, 2400}};
                else if (auto *g = qobject_cast<frmGrupoTevanABM *>(w))
                    cajas = {{g->txtNombreGrupo, 2400}, {g->txtDescripcion, 4200}};
                QVERIFY(!cajas.isEmpty());
                for (const auto &[caja, twips] : cajas) {
                    const int valor =
                        caja->fontMetrics().horizontalAdvance(QString(caja->maxLength(), QLatin1Char('W')));
                    const int tope = qMax(Px(twips), valor + 2 * caja->fontMetrics().averageCharWidth());
                    if (caja->width() > tope)
                        anchas << QStringLiteral("%1pt %2, box of %3 characters: %4 px, %5 at most")
                                      .arg(puntos)
                                      .arg(QString::fromUtf8(nombre))
                                      .arg(caja->maxLength())
                                      .arg(caja->width())
                                      .arg(tope);
                }
                cerrar();
                prueba::Vaciar();
            }
            QApplication::setFont(m_fuenteOriginal);
            QVERIFY2(anchas.isEmpty(), qPrintable(anchas.join(QStringLiteral("; "))));
        }
    }

    // A password shows only its echo characters: the longest one a clerk may
    // type is seen whole, from its first "*" to its last, at any font, so
    // that he can count what he typed.
    void clavesEnterasALaVista()
    {
        const QList<std::pair<const char *, QStringList>> ventanas = {
            {"frmUsuarioTevanABM", {"txtClaveAcceso", "txtClaveAccesoConfirmada"}},
            {"frmUsuarioTevanCambiarContraseña", {"txtClaveAcceso", "txtClaveAccesoConfirmada"}},
            {"frmLogin", {"txtClaveAcceso"}},
            {"frmCambiarContrasena", {"txtContrasenaNueva", "txtContrasenaConfirma"}}};
        QStringList cortadas;
        // Each box scrolled to the end of a longest password still shows its
        // first character.
        auto mirar = [&](QWidget *w, const char *nombre, const QStringList &cajas, const QString &como) {
            int vistas = 0;
            for (const QString &caja : cajas) {
                auto *clave = w->findChild<QLineEdit *>(caja);
                if (!clave)
                    continue;
                ++vistas;
                if (clave->echoMode() != QLineEdit::Password)
                    cortadas << QStringLiteral("%1 %2 %3: not a password box").arg(como, QString::fromUtf8(nombre), caja);
                const bool habilitada = clave->isEnabled();
                clave->setEnabled(true);
                // The one box that does not cut a longer password refuses it
                // with a message: the longest is the same for all.
                clave->setText(QString(kLargoMaximoClave, QLatin1Char('x')));
                clave->end(false);
                // The box scrolls to its caret as it paints.
                clave->grab();
                const QPoint inicio(clave->contentsRect().left() + clave->textMargins().left() + 3,
                                    clave->height() / 2);
                const int primera = clave->cursorPositionAt(inicio);
                if (primera != 0)
                    cortadas << QStringLiteral("%1 %2 %3: %4 px, first in sight is character %5 of %6")
                                    .arg(como, QString::fromUtf8(nombre), caja)
                                    .arg(clave->width())
                                    .arg(primera + 1)
                                    .arg(kLargoMaximoClave);
                clave->clear();
                clave->setEnabled(habilitada);
            }
            if (vistas != cajas.size())
                cortadas << QStringLiteral("%1 %2: %3 of %4 boxes found")
                                .arg(como, QString::fromUtf8(nombre))
                                .arg(vistas)
                                .arg(cajas.size());
        };
        for (const auto &[nombre, cajas] : ventanas) {
            for (int puntos : {8, 12, 20}) {
                std::function<void()> cerrar;
                QPointer<QWidget> w = AbrirConLetra(QString::fromUtf8(nombre), puntos, cerrar);
                QVERIFY2(w, nombre);
                prueba::AsentarDisposiciones();
                mirar(w, nombre, cajas, QStringLiteral("%1pt").arg(puntos));
                // And at the other end of a font change made with it open.
                if (puntos != 12) {
                    const int otra = puntos == 8 ? 20 : 8;
                    QFont f = m_fuenteOriginal;
                    f.setPointSize(otra);
                    QApplication::setFont(f);
                    prueba::Vaciar();
                    prueba::AsentarDisposiciones();
                    QVERIFY2(w, nombre);
                    mirar(w, nombre, cajas, QStringLiteral("%1->%2pt").arg(puntos).arg(otra));
                }
                cerrar();
                prueba::Vaciar();
            }
        }
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QStringLiteral("; "))));
    }

    // The stay searches' date boxes are as wide as a date at any font, and a
    // frame made wider leaves them so: the room goes elsewhere.
    void fechasDeEstadiaSegunSuValor()
    {
        QStringList anchas;
        for (const char *nombre : {"frmPrestacionesInternacionBusqueda", "frmPsiquiatriaInternacionBusqueda"})
            for (int puntos : {8, 20}) {
                Asignar();
                std::function<void()> cerrar;
                auto *v = qobject_cast<VentanaMdi *>(AbrirConLetra(QString::fromUtf8(nombre), puntos, cerrar));
                QVERIFY(v);
                prueba::AsentarDisposiciones();
                v->Marco()->resize(v->Marco()->size() + QSize(400, 0));
                prueba::AsentarDisposiciones();
                for (const char *caja : {"TxtFdesde", "TxtFhasta", "txtFechaEDesde", "txtFechaEHasta"}) {
                    auto *c = v->findChild<QLineEdit *>(QString::fromLatin1(caja));
                    QVERIFY2(c, caja);
                    const QFontMetrics m = c->fontMetrics();
                    const int tope = m.horizontalAdvance(QString(c->maxLength(), QLatin1Char('0'))) +
                                     4 * m.averageCharWidth();
                    if (c->width() > tope)
                        anchas << QStringLiteral("%1pt %2.%3: %4 px, %5 at most")
                                      .arg(puntos)
                                      .arg(QString::fromUtf8(nombre), QString::fromLatin1(caja))
                                      .arg(c->width())
                                      .arg(tope);
                }
                cerrar();
                prueba::Vaciar();
                QApplication::setFont(m_fuenteOriginal);
            }
        QVERIFY2(anchas.isEmpty(), qPrintable(anchas.join(QStringLiteral("; "))));
    }

    // The user record's bottom buttons keep their design widths at the design
    // font: "Permisos Propios" wider than "Grupos", "Limpiar" narrower.
    void botonesDelRegistroSegunSuDiseno()
    {
        std::function<void()> cerrar;
        auto *u = qobject_cast<frmUsuarioTevanABM *>(AbrirConLetra(QStringLiteral("frmUsuarioTevanABM"), 8, cerrar));
        QVERIFY(u);
        prueba::AsentarDisposiciones();
        const QList<int> anchos = {u->cmdGrupos->width(), u->cmdPermisos->width(), u->Image1->width()};
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QCOMPARE(anchos, (QList<int>{Px(1455), Px(1755), Px(1215)}));
    }

    // The professional picker's number box takes a name as well, so it has
    // no length limit; it still reads a whole document number (the column
    // holds up to 15 digits) at any font.
    void documentoEnteroEnElSelectorDeProfesionales()
    {
        for (int puntos : {8, 12, 20}) {
            std::function<void()> cerrar;
            QWidget *w = AbrirConLetra(QStringLiteral("frmBuscarProfesional"), puntos, cerrar);
            QVERIFY(w);
            prueba::AsentarDisposiciones();
            auto *caja = w->findChild<QLineEdit *>(QStringLiteral("TxtNumero"));
            QVERIFY(caja);
            const QMargins m = caja->textMargins();
            const int necesita = caja->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('0'))) + m.left() +
                                 m.right() +
                                 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
            const int ancho = caja->width();
            const int largo = caja->maxLength();
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
            QVERIFY2(ancho >= necesita,
                     qPrintable(QStringLiteral("%1pt: %2 px < %3").arg(puntos).arg(ancho).arg(necesita)));
            QCOMPARE(largo, 32767);
        }
    }

    // A list's grid, and a grid of ticks, keeps in sight at least the whole
    // rows its drawn height holds at the design's 8 points, at any desktop
    // font, whether the window opened at that font or at another before the
    // font changed: the window grows.
    void grillasConSusFilasDeDiseno_data()
    {
        // The grid by name (empty: the window's only one), and the whole rows
        // the drawn window shows at 8 points where they are known.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("grilla");
        QTest::addColumn<int>("altoTwips");
        QTest::addColumn<int>("filasDiseno");
        QTest::addColumn<int>("desde"); // the font the window opens at
        QTest::addColumn<int>("puntos");
        for (int puntos : {8, 12, 20}) {
            QTest::addRow("beneficiarios %dpt", puntos) << "FrmPrestadorAfiliadoBusqueda"
                                                        << "" << 4740 << 0 << puntos << puntos;
            QTest::addRow("busqueda general %dpt", puntos) << "frmAfiliadoBusquedaGral"
                                                           << "" << 4740 << 0 << puntos << puntos;
            QTest::addRow("profesionales %dpt", puntos) << "frmProfesional"
                                                        << "" << 2600 << 0 << puntos << puntos;
            QTest::addRow("miembros de la red %dpt", puntos) << "frmRedABM"
                                                             << "" << 1860 << 5 << puntos << puntos;
            QTest::addRow("bocas del prestador %dpt", puntos) << "frmPrestadorABM"
                                                              << "flgBocas" << 2115 << 6 << puntos << puntos;
        }
        // The grids of ticks, however few rows they hold: the accounts to
        // unlock, and a grant editor's modules and its module's functions.
        struct Ticks {
            const char *fila, *ventana, *grilla;
            int altoTwips, filasDiseno;
        };
        const Ticks ticks[] = {
            {"desbloquear cuentas", "frmDesbloquearCuenta", "ubgUsuarios", 4575, 16},
            {"funciones de grupo", "frmGrupoTevanPermisos", "ubgFunciones", 2415, 7},
            {"funciones de usuario", "frmUsuarioTevanPermisos", "ubgFunciones", 2415, 7},
            {"funciones propias", "frmUsuarioTevanPermisosPropios", "ubgFunciones", 2415, 7},
            {"modulos de grupo", "frmGrupoTevanPermisos", "ubgModulos", 2055, 0},
        };
        for (const Ticks &t : ticks) {
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", t.fila, puntos)
                    << t.ventana << t.grilla << t.altoTwips << t.filasDiseno << puntos << puntos;
            for (const auto &[desde, puntos] : {std::pair{8, 20}, std::pair{20, 8}})
                QTest::addRow("%s de %d a %dpt", t.fila, desde, puntos)
                    << t.ventana << t.grilla << t.altoTwips << t.filasDiseno << desde << puntos;
        }
    }

    void grillasConSusFilasDeDiseno()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, grilla);
        QFETCH(int, altoTwips);
        QFETCH(int, filasDiseno);
        QFETCH(int, desde);
        QFETCH(int, puntos);
        QFont ocho = m_fuenteOriginal;
        ocho.setPointSize(8);
        const QFontMetrics m(ocho);
        // A header about a row high, a horizontal scroll bar and the frame.
        const int filas8 = qMax(filasDiseno, (Px(altoTwips) - 2 * (m.height() + 4) - 20) / (m.height() + 4));
        Asignar();
        std::function<void()> cerrar;
        QWidget *w = AbrirConLetra(ventana, desde, cerrar);
        QVERIFY(w);
        prueba::AsentarDisposiciones();
        if (puntos != desde) {
            QFont f = m_fuenteOriginal;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
        }
        QTableView *g = nullptr;
        if (auto *e = qobject_cast<EditorPermisos *>(w))
            g = grilla == QStringLiteral("ubgModulos") ? e->ubgModulos : e->ubgFunciones;
        else if (auto *d = qobject_cast<frmDesbloquearCuenta *>(w))
            g = d->ubgUsuarios;
        else
            g = grilla.isEmpty() ? w->findChild<Grilla *>() : w->findChild<Grilla *>(grilla);
        QVERIFY(g);
        // A grid on a tab the window does not open on (the provider's points
        // of care), brought forward as the clerk brings it.
        for (QWidget *p = g; p && p != w; p = p->parentWidget())
            if (auto *tw = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                tw && tw->indexOf(p) >= 0)
                tw->setCurrentWidget(p);
        prueba::AsentarDisposiciones();
        QVERIFY(g->isVisible());
        const int filas = prueba::FilasEnteras(g);
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(filas >= filas8, qPrintable(QStringLiteral("%1 whole rows, %2 drawn").arg(filas).arg(filas8)));
    }

    // The desktop font changed while the window is open, one way and back
    // and that way again, from the design's font and from a large one: it
    // grows no further with each change, and at each font it is what it is
    // when opened at that font (its frame no larger nor smaller, its field
    // rows wrapped the same way, the arrangement it chooses by the font as it
    // opens chosen again, its controls where they stand then and Tab going
    // along them in the same order), within the work area, which itself
    // shrinks at a larger font.
    void letraCambiadaConLaVentanaAbierta_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("otra");
        // The provider kind chosen in a new provider's record, with the
        // longest professional or network of that kind.
        QTest::addColumn<QString>("tipo");
        // The main window's size: the display's, or smaller than it.
        QTest::addColumn<QSize>("principal");
        const char *const ventanas[] = {
            "frmUsuarioTevanABM",   "FrmTrasladosBusqueda", "frmPracticasRealizadasABM",
            "frmAsignarRed",
            // Their dates under their criteria.
            "FrmPrestacionesAmbulatorioBusqueda", "FrmPsiquiatriaAmbulatorioBusqueda",
            "frmPrestacionesInternacionBusqueda", "frmPsiquiatriaInternacionBusqueda",
            // The tick and the search button under the criteria.
            "frmPrestadoresBúsqueda", "frmPrestadoresInfo",
            // The buttons beside the options; the name's tick under the name,
            // the paging beside the list.
            "frmBuscarProfesional", "frmBuscarPrestadorxRed", "frmMedicamentosBusqueda",
            "FrmPrestadorAfiliadoBusqueda", "frmAfiliadoBusquedaGral",
            // Grids whose columns widened at the larger font.
            "frmRedes", "frmGrupoTevan",
            // A box given its least width after its sample's.
            "frmProfesional",
            // A description as many characters wide as at 8 points.
            "frmGrupoTevanABM",
            // Widths measured from a sample text (a phone number) at the old font.
            "frmProfesionalABM", "frmRedABM",
            // Captions larger than the rest, arrows larger, a grid of ticks
            // under bold titles.
            "frmUsuarioTevanPermisos", "frmUsuariosTevanGruposTevan",
            // The same grids of ticks for a group, and over the user record.
            "frmGrupoTevanPermisos", "frmUsuarioTevanPermisosPropios",
            // A grid of ticks placed where it was drawn, grown to its rows.
            "frmDesbloquearCuenta",
            // Command buttons as wide as their captions at the font.
            "frmUsuarioTevanCambiarContraseña",
            // Sized to what their layout asks at the font as they open; a
            // status line held to lines of its font, bold captions.
            "frmImportacionGolvar", "frmVordanesExportacion", "FrmImpoNV", "frmEmulacionImportacion",
            // A list filled after the first fit; a code box as wide as its
            // longest value.
            "frmMedicamentos",
            // Their design or what their layout asks at the font, whichever
            // is larger: back to the design at the smaller font.
            "FrmCugeo", "frmImportacionFP",
            // The beneficiary's rows of fields in a scrolling body: its name
            // as many characters wide as at 8 points, the document under it
            // where the line has no room; its short boxes measured from
            // their longest value at the font.
            "frmTraslado", "frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
            "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM",
            // The same boxes on rows of their own, in a frame sized to them.
            "FrmPrestadorAfiliadoABM",
            // Date and hour boxes as wide as their mask at the font, beside
            // lists and in rows of their own.
            "frmPracticasSolicitadasABM", "frmPrestacionesIntDiasEstadia"};
        for (const char *v : ventanas)
            for (int desde : {8, 20})
                QTest::addRow("%s desde %dpt", v, desde) << QString::fromUtf8(v) << desde << (desde == 8 ? 20 : 8)
                                                         << QString() << kPantalla;
        // The provider record of each kind: its data tab, its e-mail box
        // beside a long network in its scrolling body, the window sized
        // again to the tab the kind shows.
        const char *const tipos[] = {"1_INDIVIDUAL", "2_INSTITUCION", "3_RED"};
        for (const char *tipo : tipos)
            for (const auto &[desde, otra] : {std::pair{8, 20}, std::pair{20, 8}, std::pair{12, 20}})
                QTest::newRow(qPrintable(QStringLiteral("frmPrestadorABM %1 desde %2pt a %3pt")
                                             .arg(QLatin1String(tipo))
                                             .arg(desde)
                                             .arg(otra)))
                    << QStringLiteral("frmPrestadorABM") << desde << otra << QString::fromLatin1(tipo) << kPantalla;
        // The medicine search from 12 points: its name box grown with the
        // font, its buttons beside its lists at 20 and under them at 12.
        QTest::newRow("frmMedicamentosBusqueda desde 12pt a 20pt")
            << QStringLiteral("frmMedicamentosBusqueda") << 12 << 20 << QString() << kPantalla;
        // A main window of 900x700, its work area narrower than these
        // windows want at 20 points: password boxes that take the room the
        // area leaves them (none, the rest of the window wider than the
        // area); a search whose name box and buttons share the area's width,
        // its height bringing the area's scroll bar beside it; a provider
        // record whose hidden address page counts in its scrolling body's
        // width, the list on a line of its own.
        const QSize chica(900, 700);
        for (int desde : {8, 20}) {
            const int otra = desde == 8 ? 20 : 8;
            for (const char *v : {"frmUsuarioTevanABM", "frmMedicamentosBusqueda"})
                QTest::addRow("%s 900x700 desde %dpt", v, desde) << QString::fromUtf8(v) << desde << otra << QString()
                                                                 << chica;
            QTest::addRow("frmPrestadorABM 900x700 desde %dpt", desde)
                << QStringLiteral("frmPrestadorABM") << desde << otra << QString() << chica;
        }
        for (const char *v : {"frmMedicamentosBusqueda", "frmPrestacionesInternacionBusqueda", "frmRedABM"})
            for (const auto &[desde, otra] : {std::pair{12, 20}, std::pair{20, 12}, std::pair{8, 20}})
                QTest::addRow("%s 900x700 desde %dpt a %dpt", v, desde, otra)
                    << QString::fromUtf8(v) << desde << otra << QString() << chica;
    }

    // A new provider's record of that kind, its professional or network
    // the longest of the list.
    static void ElegirTipoPrestador(VentanaMdi *v, const QString &tipo)
    {
        auto *f = qobject_cast<frmPrestadorABM *>(v);
        if (!f || tipo.isEmpty())
            return;
        if (f->cmdNuevo->isEnabled()) {
            f->cmdNuevo->click();
            prueba::Vaciar();
        }
        f->cboTipoPrestador->setListIndex(f->cboTipoPrestador->findText(tipo));
        prueba::Vaciar();
        prueba::AsentarDisposiciones();
        Combo *c = f->cboPrestador;
        if (c->isEnabled() && c->count() > 0) {
            const QFontMetrics m(c->font());
            int mas = 0;
            for (int i = 1; i < c->count(); ++i)
                if (m.horizontalAdvance(c->itemText(i)) > m.horizontalAdvance(c->itemText(mas)))
                    mas = i;
            c->setListIndex(mas);
            prueba::Vaciar();
        }
        prueba::AsentarDisposiciones();
    }

    // The controls Tab reaches, in its order, each by its class, name and
    // caption with where it stands.
    static QList<std::pair<QString, QRect>> Tabulacion(VentanaMdi *v)
    {
        QList<std::pair<QString, QRect>> orden;
        for (QWidget *w = v->nextInFocusChain(); w && w != v; w = w->nextInFocusChain())
            if (v->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
                !w->focusProxy()) {
                auto *b = qobject_cast<QAbstractButton *>(w);
                orden.append({QStringLiteral("%1 %2 \"%3\"")
                                  .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                       b ? b->text() : QString()),
                              QRect(w->mapTo(v, QPoint(0, 0)), w->size())});
            }
        return orden;
    }

    // The frame's title bar as it is drawn: its caption whole or cut.
    static QImage BarraDeTitulo(VentanaMdi *v)
    {
        QWidget *marco = v->Marco();
        return marco->grab(QRect(0, 0, marco->width(), marco->contentsMargins().top())).toImage();
    }

    // Every box in sight (a text box, a list, a spin box; not the line of a
    // list or a spin box) by its class, name and place among its like, with
    // its width.
    static QMap<QString, int> AnchosDeCajas(VentanaMdi *v)
    {
        QMap<QString, int> anchos;
        QHash<QString, int> vistas;
        for (QWidget *w : v->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->window() != v->window() ||
                !(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) ||
                qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            const QString clave =
                QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
            anchos.insert(QStringLiteral("%1#%2").arg(clave).arg(vistas[clave]++), w->width());
        }
        return anchos;
    }

    // Each Tab stop by name and where it goes from the one before: on the
    // same line to the right (>) or left (<), or under it (v) or over it (^).
    static QString Disposicion(const QList<std::pair<QString, QRect>> &tab)
    {
        QStringList pasos;
        for (qsizetype k = 0; k < tab.size(); ++k) {
            QString paso = tab[k].first;
            if (k > 0) {
                const QRect a = tab[k - 1].second, b = tab[k].second;
                const bool mismaLinea = a.top() < b.bottom() && b.top() < a.bottom();
                paso.prepend(mismaLinea ? (b.x() >= a.x() ? QStringLiteral("> ") : QStringLiteral("< "))
                                        : (b.y() > a.y() ? QStringLiteral("v ") : QStringLiteral("^ ")));
            }
            pasos << paso;
        }
        return pasos.join(QLatin1Char(' '));
    }

    void letraCambiadaConLaVentanaAbierta()
    {
        QFETCH(QString, ventana);
        QFETCH(int, desde);
        QFETCH(int, otra);
        QFETCH(QString, tipo);
        QFETCH(QSize, principal);
        // A window wider than a smaller display's area wraps its rows there
        // and fits at neither size.
        if (QGuiApplication::primaryScreen()->size().width() < kPantalla.width())
            QSKIP("run on a display of 1600x1000 (test_ventanas_letra)");
        const QSize antes = MDIFormPrincipal::Existente()->size();
        // A network and a professional with names as long as their columns
        // take, the first of their lists by width.
        const QString quitar = QStringLiteral(
            "DELETE FROM RED WHERE ID_RED = 97; DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 97;"
            "DELETE FROM CUIT WHERE C_CUIT = 97;");
        struct Quitar {
            prueba::BaseDePrueba &base;
            QString sql;
            ~Quitar() { base.ejecutarSql(sql); }
        } quitarAlFinal{*m_base, tipo.isEmpty() ? QStringLiteral("SELECT 1") : quitar};
        if (!tipo.isEmpty())
            QVERIFY(m_base->ejecutarSql(
                quitar + QStringLiteral(
                             "INSERT INTO CUIT VALUES (97, '30-70000000-7', 1, NULL);"
                             "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, NI_ACTIVO) VALUES (97, "
                             "'RED PRESTADORES NORT', 'RED MUTUAL DE MEDICOS MONOTRIBUTISTAS DEL NOROESTE ARGENTINO', "
                             "97, 1);"
                             "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (97, "
                             "'MONTEMAYOR WAGNER DE LA MADRID, MAXIMILIANO WENCESLAO MANUEL', 1);")));
        const QList<int> letras = {desde, otra, desde, otra};
        // Opened afresh at each font: the frame, the area and the Tab stops.
        QMap<int, QSize> abierta, areas, vistas;
        QMap<int, QList<std::pair<QString, QRect>>> tabulacion;
        QMap<int, QMap<QString, int>> cajas;
        QMap<int, QImage> titulos;
        for (int puntos : {desde, otra}) {
            areas[puntos] = AreaEnPantalla(puntos, principal);
            Asignar();
            std::function<void()> cerrar;
            QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
            QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
            prueba::AsentarDisposiciones();
            ElegirTipoPrestador(v, tipo);
            abierta[puntos] = v->Marco()->size();
            vistas[puntos] = AreaMdi()->viewport()->size();
            tabulacion[puntos] = Tabulacion(v);
            cajas[puntos] = AnchosDeCajas(v);
            titulos[puntos] = BarraDeTitulo(v);
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
        const int mayor = qMax(desde, otra), menor = qMin(desde, otra);
        QVERIFY2(abierta[mayor].width() > abierta[menor].width() || abierta[mayor].height() > abierta[menor].height(),
                 qPrintable(ventana));
        AreaEnPantalla(letras.first(), principal);
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, letras.first(), cerrar));
        QVERIFY(v);
        prueba::AsentarDisposiciones();
        ElegirTipoPrestador(v, tipo);
        // A control drawn larger than the rest (a caption) or bold keeps
        // that font drawn from the desktop's: in the same proportion to it.
        QHash<const QWidget *, std::pair<qreal, bool>> letra;
        for (QWidget *w : v->findChildren<QWidget *>())
            letra.insert(w, {w->font().pointSizeF() / letras.first(), w->font().bold()});
        QStringList fallas, formas;
        QMap<int, QSize> cambiada;
        for (int i = 1; i < letras.size() && v && !v->Cerrada(); ++i) {
            const int puntos = letras[i];
            QFont f = m_fuenteOriginal;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
            const QRect marco = v->Marco()->geometry();
            if (cambiada.contains(puntos) && marco.size() != cambiada[puntos])
                fallas << QStringLiteral("change %1 to %2pt: %3x%4, the last time at %2pt %5x%6")
                              .arg(i)
                              .arg(puntos)
                              .arg(marco.width())
                              .arg(marco.height())
                              .arg(cambiada[puntos].width())
                              .arg(cambiada[puntos].height());
            cambiada[puntos] = marco.size();
            const QSize vista = AreaMdi()->viewport()->size();
            if (marco.width() <= vista.width() && marco.height() <= vista.height() &&
                (AreaMdi()->horizontalScrollBar()->isVisible() || AreaMdi()->verticalScrollBar()->isVisible()))
                fallas << QStringLiteral("change %1 to %2pt: the area shows a scroll bar for a window that fits")
                              .arg(i)
                              .arg(puntos);
            FaltasDeLetra(v, letra, i, puntos, letras.first(), fallas);
            const QSize esperado = abierta[puntos];
            if (qAbs(marco.width() - esperado.width()) > 2 || qAbs(marco.height() - esperado.height()) > 2)
                fallas << QStringLiteral("change %1 to %2pt: %3x%4, opened at %2pt %5x%6")
                              .arg(i)
                              .arg(puntos)
                              .arg(marco.width())
                              .arg(marco.height())
                              .arg(esperado.width())
                              .arg(esperado.height());
            // A frame as wide as when opened shows its title as it did then.
            if (marco.size() == esperado && BarraDeTitulo(v) != titulos[puntos])
                fallas << QStringLiteral("change %1 to %2pt: the title bar is drawn otherwise than when opened at %2pt")
                              .arg(i)
                              .arg(puntos);
            // Within the area as when opened there; one larger than the area
            // when opened shows the same scroll bars.
            if (abierta[puntos].boundedTo(areas[puntos]) == abierta[puntos]) {
                if (const QString fuera = FueraDeSuSitio(marco, false, AreaMdi()->viewport()->size()); !fuera.isEmpty())
                    fallas << QStringLiteral("change %1 to %2pt: %3").arg(i).arg(puntos).arg(fuera);
                if (AreaMdi()->viewport()->size() != areas[puntos])
                    fallas << QStringLiteral("change %1 to %2pt: area scrolls").arg(i).arg(puntos);
            } else if (AreaMdi()->viewport()->size() != vistas[puntos]) {
                fallas << QStringLiteral("change %1 to %2pt: the area's view %3x%4, opened at %2pt %5x%6")
                              .arg(i)
                              .arg(puntos)
                              .arg(AreaMdi()->viewport()->width())
                              .arg(AreaMdi()->viewport()->height())
                              .arg(vistas[puntos].width())
                              .arg(vistas[puntos].height());
            }
            // The arrangement: Tab goes along the same controls, each after
            // the one before on the same line or under it, as when opened at
            // that font (their widths are the font's).
            const QList<std::pair<QString, QRect>> tab = Tabulacion(v);
            const QString forma = Disposicion(tab), fresca = Disposicion(tabulacion[puntos]);
            if (forma != fresca)
                formas << QStringLiteral("change %1 to %2pt: %3\n opened at %2pt: %4").arg(i).arg(puntos).arg(forma, fresca);
            FaltasDeCajas(AnchosDeCajas(v), cajas[puntos], i, puntos, fallas);
        }
        if (v && !v->Cerrada())
            cerrar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        MDIFormPrincipal::Existente()->resize(antes);
        prueba::AsentarDisposiciones();
        QVERIFY2(formas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + formas.join(QStringLiteral("; "))));
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // A reviewer's check, left out of the suite (VRD_REVISION=1 runs it):
    // a provider's record and a visit open together while the desktop font
    // goes 8 -> 20 -> 12 points; at each font each window is as when both
    // were opened afresh at that font: frame, Tab stops and box widths.
    void dosVentanasOchoVeinteDoce()
    {
        if (!qEnvironmentVariableIsSet("VRD_REVISION"))
            QSKIP("reviewer's check: set VRD_REVISION=1");
        if (QGuiApplication::primaryScreen()->size().width() < kPantalla.width())
            QSKIP("run on a display of 1600x1000");
        const QStringList nombres = {QStringLiteral("frmPrestadorABM"), QStringLiteral("frmPrestacionesAmbulatorioABM")};
        struct Foto {
            QSize marco;
            QString forma;
            QMap<QString, int> cajas;
            QString fuera;
        };
        auto abrirAmbas = [&](int puntos, QList<QPointer<VentanaMdi>> &vs, QList<std::function<void()>> &cierres) {
            AreaEnPantalla(puntos);
            Asignar();
            for (const QString &n : nombres) {
                std::function<void()> cerrar;
                vs << qobject_cast<VentanaMdi *>(AbrirConLetra(n, puntos, cerrar));
                cierres << cerrar;
                prueba::AsentarDisposiciones();
                ElegirTipoPrestador(vs.last(), n == nombres.first() ? QStringLiteral("2_INSTITUCION") : QString());
            }
        };
        auto fotos = [&](const QList<QPointer<VentanaMdi>> &vs) {
            QList<Foto> r;
            for (VentanaMdi *v : vs)
                r << Foto{v->Marco()->size(), Disposicion(Tabulacion(v)), AnchosDeCajas(v),
                          FueraDeSuSitio(v->Marco()->geometry(), false, AreaMdi()->viewport()->size())};
            return r;
        };
        QMap<int, QList<Foto>> frescas;
        for (int puntos : {20, 12}) {
            QList<QPointer<VentanaMdi>> vs;
            QList<std::function<void()>> cierres;
            abrirAmbas(puntos, vs, cierres);
            QVERIFY(vs.size() == 2 && vs[0] && vs[1]);
            frescas[puntos] = fotos(vs);
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
        QList<QPointer<VentanaMdi>> vs;
        QList<std::function<void()>> cierres;
        abrirAmbas(8, vs, cierres);
        QStringList fallas;
        for (int puntos : {20, 12}) {
            QFont f = m_fuenteOriginal;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
            const QList<Foto> ahora = fotos(vs);
            for (int i = 0; i < 2; ++i) {
                const Foto &a = ahora[i], &e = frescas[puntos][i];
                const QString quien = QStringLiteral("%1 at %2pt").arg(nombres[i]).arg(puntos);
                if (qAbs(a.marco.width() - e.marco.width()) > 2 || qAbs(a.marco.height() - e.marco.height()) > 2)
                    fallas << QStringLiteral("%1: %2x%3, opened there %4x%5")
                                  .arg(quien)
                                  .arg(a.marco.width())
                                  .arg(a.marco.height())
                                  .arg(e.marco.width())
                                  .arg(e.marco.height());
                if (a.forma != e.forma)
                    fallas << QStringLiteral("%1: Tab stops %2\n opened there: %3").arg(quien, a.forma, e.forma);
                for (auto it = e.cajas.begin(); it != e.cajas.end(); ++it)
                    if (qAbs(a.cajas.value(it.key(), -1) - it.value()) > 2)
                        fallas << QStringLiteral("%1: %2 %3 px, opened there %4 px")
                                      .arg(quien, it.key())
                                      .arg(a.cajas.value(it.key(), -1))
                                      .arg(it.value());
                if (!a.fuera.isEmpty() && e.fuera.isEmpty())
                    fallas << QStringLiteral("%1: %2").arg(quien, a.fuera);
            }
        }
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        prueba::AsentarDisposiciones();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A window of its own (the sign-in, the password change it asks for, the
    // loader after it, the date picker) open while the desktop font changes,
    // one way and back: at each font it is as large as when opened at that
    // font, every control whole in it and in the font it has then, and no
    // larger (it shrinks back with the font).
    // A grid of ticks whose columns the window fits to its drawn width
    // (the unlock window's, its tick column kept in sight) fits them again
    // at a font changed with it open, as when opened at that font.
    void columnasDeTildesTrasLaLetra()
    {
        auto anchos = [](QWidget *w) {
            QList<int> a;
            auto *g = w->findChild<GrillaCheck *>();
            for (int c = 0; g && c < g->ColCount(); ++c)
                a << g->horizontalHeader()->sectionSize(c);
            return a;
        };
        QMap<int, QList<int>> frescas;
        for (int puntos : {8, 20}) {
            std::function<void()> cerrar;
            QPointer<QWidget> w = AbrirConLetra(QStringLiteral("frmDesbloquearCuenta"), puntos, cerrar);
            QVERIFY(w);
            prueba::AsentarDisposiciones();
            frescas[puntos] = anchos(w);
            QCOMPARE(frescas[puntos].size(), 2);
            cerrar();
            prueba::Vaciar();
        }
        QStringList fallas;
        for (int desde : {8, 20}) {
            const int otra = desde == 8 ? 20 : 8;
            std::function<void()> cerrar;
            QPointer<QWidget> w = AbrirConLetra(QStringLiteral("frmDesbloquearCuenta"), desde, cerrar);
            QVERIFY(w);
            prueba::AsentarDisposiciones();
            QFont f = m_fuenteOriginal;
            f.setPointSize(otra);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
            QVERIFY(w);
            const QList<int> ahora = anchos(w);
            for (int c = 0; c < ahora.size(); ++c)
                if (qAbs(ahora[c] - frescas[otra].value(c)) > 2)
                    fallas << QStringLiteral("%1->%2pt: column %3 %4 px, opened at %2pt %5 px")
                                  .arg(desde)
                                  .arg(otra)
                                  .arg(c + 1)
                                  .arg(ahora[c])
                                  .arg(frescas[otra].value(c));
            cerrar();
            prueba::Vaciar();
        }
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    void letraCambiadaEnUnaVentanaPropia_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("desde");
        // Laid out and fixed at what its layout asks; placed by position from
        // its design; a caption larger than the rest beside a picture; laid
        // out around a grid of fixed cells (the date picker).
        for (const char *v : {"frmLogin", "frmCambiarContrasena", "frmUsuarioTevanObtenerPermisos", "EligeFechaCG"})
            for (int desde : {8, 20})
                QTest::addRow("%s desde %dpt", v, desde) << QString::fromUtf8(v) << desde;
    }

    void letraCambiadaEnUnaVentanaPropia()
    {
        QFETCH(QString, ventana);
        QFETCH(int, desde);
        QMap<int, QSize> abierta;
        QMap<int, QMap<QString, QString>> letras;
        for (int puntos : {8, 20}) {
            std::function<void()> cerrar;
            QPointer<QWidget> w = AbrirConLetra(ventana, puntos, cerrar);
            QVERIFY2(w, qPrintable(ventana));
            prueba::AsentarDisposiciones();
            abierta[puntos] = w->window()->size();
            letras[puntos] = prueba::LetrasDePartes(w->window());
            cerrar();
            prueba::Vaciar();
        }
        QVERIFY2(abierta[20].width() > abierta[8].width(), qPrintable(ventana));
        std::function<void()> cerrar;
        QPointer<QWidget> w = AbrirConLetra(ventana, desde, cerrar);
        QVERIFY(w);
        prueba::AsentarDisposiciones();
        QStringList fallas;
        for (int puntos : {desde == 8 ? 20 : 8, desde}) {
            QFont f = m_fuenteOriginal;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
            if (!w)
                break;
            const QSize tam = w->window()->size();
            if (qAbs(tam.width() - abierta[puntos].width()) > 2 || qAbs(tam.height() - abierta[puntos].height()) > 2)
                fallas << QStringLiteral("at %1pt: %2x%3, opened at %1pt %4x%5")
                              .arg(puntos)
                              .arg(tam.width())
                              .arg(tam.height())
                              .arg(abierta[puntos].width())
                              .arg(abierta[puntos].height());
            // Every part in the font it has when opened at that font, the
            // cells of a grid under a style sheet too.
            for (const QString &otra : prueba::LetrasDistintas(prueba::LetrasDePartes(w->window()), letras[puntos]))
                fallas << QStringLiteral("at %1pt: %2").arg(puntos).arg(otra);
            Capturar(w->window(), QStringLiteral("%1-desde%2").arg(ventana).arg(desde), puntos);
            for (const QString &cortado : prueba::ControlesRecortados(w->window()))
                fallas << QStringLiteral("at %1pt: %2").arg(puntos).arg(cortado);
        }
        QVERIFY(w);
        cerrar();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // The service windows and their editors at 8, 12 and 20 points in the
    // work area of a 1600x1000 display: the window fits in it, with its Aceptar and Cerrar
    // in sight and outside any scrolling; every control Tab reaches is in
    // sight once it has the focus; each detail grid shows its design rows on
    // every tab; each short box reads its longest value whole.
    void serviciosDentroDelArea_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("puntos");
        const QList<std::pair<const char *, int>> ventanas = {{"frmPrestacionesInternacionABM", 5},
                                                              {"frmPsiquiatriaInternacionABM", 4},
                                                              {"frmPrestacionesAmbulatorioABM", 4},
                                                              {"frmPsiquiatriaAmbulatorioABM", 5},
                                                              {"frmTraslado", 0},
                                                              {"frmPrestacionesIntDiagnosticos", 0},
                                                              {"frmPrestacionesIntPracReal", 0},
                                                              {"frmPrestacionesIntPracSol", 0},
                                                              {"frmPrestacionesIntMedic", 0},
                                                              {"frmPrestacionesIntDiasEstadia", 0},
                                                              {"frmPsiquiatriaIntDiagnosticos", 0},
                                                              {"frmPsiquiatriaIntPracReal", 0},
                                                              {"frmPsiquiatriaIntPracSol", 0},
                                                              {"frmPsiquiatriaIntMedic", 0},
                                                              {"frmPsiquiatriaAmbDiagnosticos", 0},
                                                              {"frmPsiquiatriaAmbPracReal", 0},
                                                              {"frmPsiquiatriaAmbPracSol", 0},
                                                              {"frmPsiquiatriaAmbMedic", 0},
                                                              {"frmDiagnosticosABM", 0},
                                                              {"frmPracticasRealizadasABM", 0},
                                                              {"frmPracticasSolicitadasABM", 0}};
        for (const auto &[v, filas] : ventanas)
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromUtf8(v) << filas << puntos;
    }

    void serviciosDentroDelArea()
    {
        QFETCH(QString, ventana);
        QFETCH(int, filas);
        QFETCH(int, puntos);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        QWidget *vista = AreaMdi()->viewport();
        const QSize antes = p->size();
        const QSize area = AreaEnPantalla(puntos);
        QVERIFY(area.width() == kPantalla.width() && area.height() < kPantalla.height());
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
        QVERIFY2(v, qPrintable(ventana));
        prueba::AsentarDisposiciones();
        QStringList fallas;
        const QSize marco = v->Marco()->size();
        if (marco.width() > area.width() || marco.height() > area.height())
            fallas << QStringLiteral("window %1x%2 in %3x%4")
                          .arg(marco.width())
                          .arg(marco.height())
                          .arg(area.width())
                          .arg(area.height());
        for (const char *nombre : {"cmdAceptar", "cmdCerrar", "cmdCancelar"})
            if (auto *b = v->findChild<QPushButton *>(QString::fromLatin1(nombre)); b && b->isVisible()) {
                bool desplazado = false;
                for (QWidget *a = b->parentWidget(); a && a != v; a = a->parentWidget())
                    desplazado = desplazado || qobject_cast<QScrollArea *>(a);
                if (desplazado || !prueba::EnVista(b, vista))
                    fallas << QStringLiteral("%1 out of sight").arg(QString::fromLatin1(nombre));
            }
        // The body scrolls down at most: its rows of fields wrap to its width.
        auto *cuerpo = v->findChild<QScrollArea *>(QStringLiteral("cuerpoDesplazable"));
        // Each short box's width at 8 points, by window (the rows run 8 points first).
        static QHash<QString, int> anchosA8;
        for (QLineEdit *c : v->findChildren<QLineEdit *>()) {
            if (!c->isVisible() || c->maxLength() > 15 || qobject_cast<QComboBox *>(c->parentWidget()) ||
                qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
                continue;
            const QMargins m = c->textMargins();
            const int necesita = c->fontMetrics().horizontalAdvance(QString(c->maxLength(), QLatin1Char('0'))) +
                                 m.left() + m.right() +
                                 2 * c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
            if (c->width() < necesita)
                fallas << QStringLiteral("box %1 %2 < %3").arg(c->objectName()).arg(c->width()).arg(necesita);
            // In a row of fields, nor much wider than its value: wider only
            // as it was drawn at 8 points.
            const QString clave = ventana + QLatin1Char('/') + c->objectName();
            const int holgura = c->fontMetrics().horizontalAdvance(QStringLiteral("000"));
            if (!cuerpo || !cuerpo->isAncestorOf(c))
                continue;
            if (puntos == 8)
                anchosA8.insert(clave, c->width());
            else if (anchosA8.contains(clave) && c->width() > qMax(anchosA8.value(clave), necesita + holgura))
                fallas << QStringLiteral("box %1 %2 wide for a value of %3 (%4 at 8 points)")
                              .arg(c->objectName())
                              .arg(c->width())
                              .arg(necesita)
                              .arg(anchosA8.value(clave));
        }
        auto deLado = [&](const QString &donde) {
            if (cuerpo && cuerpo->horizontalScrollBar()->maximum() > 0)
                fallas << QStringLiteral("body scrolls sideways %1: contents %2 wide in %3 (%4)")
                              .arg(cuerpo->horizontalScrollBar()->maximum())
                              .arg(cuerpo->widget()->width())
                              .arg(cuerpo->viewport()->width())
                              .arg(donde);
        };
        deLado(QStringLiteral("opened"));
        Capturar(p, ventana, puntos);
        for (QTabWidget *t : v->findChildren<QTabWidget *>()) {
            const int actual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                prueba::AsentarDisposiciones();
                deLado(t->tabText(i));
                for (Grilla *g : t->widget(i)->findChildren<Grilla *>())
                    if (g->isVisible() && prueba::FilasEnteras(g) < filas)
                        fallas << QStringLiteral("grid %1 %2 rows").arg(g->objectName()).arg(prueba::FilasEnteras(g));
            }
            t->setCurrentIndex(actual);
        }
        // Tab from the tab bar into the tab at its right end: the captions
        // at the body's left edge stay in sight.
        if (auto *t = cuerpo ? cuerpo->widget()->findChild<QTabWidget *>() : nullptr) {
            QApplication::setActiveWindow(v->window());
            int ultima = t->count() - 1;
            while (ultima > 0 && !t->isTabEnabled(ultima))
                --ultima;
            t->setCurrentIndex(ultima);
            t->tabBar()->setFocus(Qt::TabFocusReason);
            prueba::AsentarDisposiciones();
            QTest::keyClick(t->tabBar(), Qt::Key_Tab);
            prueba::AsentarDisposiciones();
            QWidget *f = QApplication::focusWidget();
            if (!f || !t->widget(ultima)->isAncestorOf(f))
                fallas << QStringLiteral("Tab from the tab bar left the tab %1 for %2")
                              .arg(t->tabText(ultima), f ? f->objectName() : QStringLiteral("none"));
            else if (!prueba::EnVista(f, vista))
                fallas << QStringLiteral("focus on %1 out of sight on the tab %2")
                              .arg(f->objectName(), t->tabText(ultima));
            for (QLabel *l : cuerpo->widget()->findChildren<QLabel *>())
                if (l->isVisible() && l->mapTo(cuerpo->widget(), QPoint(0, 0)).x() < 2 * l->width() &&
                    l->mapTo(cuerpo->viewport(), QPoint(0, 0)).x() < 0)
                    fallas << QStringLiteral("caption \"%1\" out of sight on the tab %2")
                                  .arg(l->text(), t->tabText(ultima));
            Capturar(p, ventana + QStringLiteral("-ultima"), puntos);
            t->setCurrentIndex(0);
            prueba::AsentarDisposiciones();
        }
        // Along the Tab chain, as a clerk goes.
        QApplication::setActiveWindow(v->window());
        QWidget *inicio = v->focusWidget();
        if (inicio)
            inicio->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        for (int i = 0; i < 60 && v && !v->Cerrada(); ++i) {
            QWidget *f = QApplication::focusWidget();
            if (!f || !v->isAncestorOf(f))
                break;
            if (!prueba::EnVista(f, vista))
                fallas << QStringLiteral("focus on %1 %2 out of sight")
                              .arg(QString::fromLatin1(f->metaObject()->className()), f->objectName());
            QTest::keyClick(f, Qt::Key_Tab);
            prueba::Vaciar();
            if (QApplication::focusWidget() == inicio)
                break;
        }
        if (v)
            cerrar();
        prueba::Vaciar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // The list, search and picker windows in the work area of a 1600x1000
    // display, at 8, 12 and 20 points: each fits the area with every control Tab reaches in
    // sight, reads its short boxes' longest values, and keeps in its list the
    // whole rows it shows at 8 points. A frame the user makes larger gives
    // the room to the list; dragged back as small as it goes, the window is
    // as it opened.
    void listasEnElAreaYEstirables_data()
    {
        // The height in twips its grid is drawn (0: a list box, held to its
        // whole entries at 8 points).
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("altoTwips");
        const std::pair<const char *, int> ventanas[] = {{"FrmPrestadorAfiliadoBusqueda", 4740},
                                                         {"frmAfiliadoBusquedaGral", 4740},
                                                         {"FrmPrestacionesAmbulatorioBusqueda", 2970},
                                                         {"FrmPsiquiatriaAmbulatorioBusqueda", 2970},
                                                         {"FrmTrasladosBusqueda", 2970},
                                                         {"frmPrestacionesInternacionBusqueda", 2400},
                                                         {"frmPsiquiatriaInternacionBusqueda", 2400},
                                                         {"frmPrestadoresBúsqueda", 3480},
                                                         {"frmPrestadoresInfo", 3240},
                                                         {"frmRedes", 2715},
                                                         {"frmProfesional", 2600},
                                                         {"FrmBusquedaPD", 2970},
                                                         {"frmBuscarProfesional", 0},
                                                         {"frmBuscarPrestadorxRed", 0},
                                                         {"frmMedicamentosBusqueda", 0},
                                                         {"frmUsuarioTevan", 4455},
                                                         {"frmGrupoTevan", 4455}};
        for (const auto &[v, alto] : ventanas)
            QTest::addRow("%s", v) << QString::fromUtf8(v) << alto;
    }

    // A window left open does no work while the clerk does nothing: its
    // layouts settle once and ask for nothing more (a list window used to lay
    // itself out thousands of times a second, a processor busy all day).
    void ventanaOciosaSinTrabajo_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        for (int puntos : {8, 20})
            for (const char *v : {"FrmPrestadorAfiliadoBusqueda", "frmAfiliadoBusquedaGral", "frmProfesional",
                                  "frmUsuarioTevan", "frmTraslado", "FrmPrestacionesAmbulatorioBusqueda"})
                QTest::addRow("%s %d", v, puntos) << QString::fromLatin1(v) << puntos;
    }

    void ventanaOciosaSinTrabajo()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        Asignar();
        std::function<void()> cerrar;
        QPointer<QWidget> w = AbrirConLetra(ventana, puntos, cerrar);
        QVERIFY2(w, qPrintable(ventana));
        prueba::AsentarDisposiciones();
        QTest::qWait(50);
        struct Pedidos : QObject {
            int n = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                n += e->type() == QEvent::LayoutRequest;
                return false;
            }
        } pedidos;
        qApp->installEventFilter(&pedidos);
        QTest::qWait(300);
        qApp->removeEventFilter(&pedidos);
        if (w)
            cerrar();
        prueba::Vaciar();
        QCOMPARE(pedidos.n, 0);
    }

    void listasEnElAreaYEstirables()
    {
        QFETCH(QString, ventana);
        QFETCH(int, altoTwips);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize principal = p->size();
        // The list the window is for: its largest visible one.
        auto lista = [](QWidget *w) {
            QAbstractItemView *mayor = nullptr;
            for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>())
                if (v->isVisible() && !v->isWindow() && !qobject_cast<QComboBox *>(v->parentWidget()) &&
                    (!mayor || v->width() * v->height() > mayor->width() * mayor->height()))
                    mayor = v;
            return mayor;
        };
        // Its whole rows in sight (a grid's under its header, room left for
        // a horizontal scroll bar).
        auto filas = [](QAbstractItemView *v) {
            if (auto *g = qobject_cast<QTableView *>(v))
                return prueba::FilasEnteras(g);
            QStyleOptionViewItem opcion;
            opcion.initFrom(v);
            opcion.features = QStyleOptionViewItem::HasDisplay;
            opcion.text = QStringLiteral("Ag");
            const int alto = v->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), v).height();
            return v->viewport()->height() / qMax(1, alto);
        };
        QStringList fallas;
        int filasDiseno = 0;
        for (int puntos : {8, 12, 20}) {
            const QSize enPantalla = AreaEnPantalla(puntos);
            Asignar();
            std::function<void()> cerrar;
            auto *v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
            QVERIFY2(v, qPrintable(ventana));
            prueba::AsentarDisposiciones();
            auto falla = [&](const QString &texto) { fallas << QStringLiteral("%1pt: %2").arg(puntos).arg(texto); };
            QWidget *marco = v->Marco();
            if (marco->width() > enPantalla.width() || marco->height() > enPantalla.height())
                falla(QStringLiteral("window %1x%2 larger than the area %3x%4")
                          .arg(marco->width())
                          .arg(marco->height())
                          .arg(enPantalla.width())
                          .arg(enPantalla.height()));
            for (QWidget *c : v->findChildren<QWidget *>()) {
                if (c->isWindow() || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) ||
                    EsParteDeControl(c, v))
                    continue;
                if (!marco->rect().contains(QRect(c->mapTo(marco, QPoint(0, 0)), c->size())))
                    falla(QStringLiteral("%1 out of sight").arg(c->objectName()));
            }
            for (const QString &c : prueba::CajasAngostas(v))
                falla(c);
            QAbstractItemView *l = lista(v);
            QVERIFY2(l, qPrintable(ventana));
            const int enVista = filas(l);
            if (puntos == 8) {
                // The rows the window shows at 8 points are the ones a
                // clerk keeps at any font, even where its window gives the
                // grid more room than the grid was drawn (a header about a
                // row high, a horizontal scroll bar and the frame).
                filasDiseno = enVista;
                QFont ocho = m_fuenteOriginal;
                ocho.setPointSize(8);
                const int fila = QFontMetrics(ocho).height() + 4;
                if (altoTwips > 0 && enVista < (Px(altoTwips) - 2 * fila - 20) / fila)
                    falla(QStringLiteral("%1 rows in sight, %2 drawn")
                              .arg(enVista)
                              .arg((Px(altoTwips) - 2 * fila - 20) / fila));
            } else if (enVista < filasDiseno)
                falla(QStringLiteral("%1 rows in sight, %2 at 8 points").arg(enVista).arg(filasDiseno));
            const QSize tamLista = l->size();
            const QSize tamMarco = marco->size();
            marco->resize(tamMarco + QSize(200, 160));
            prueba::AsentarDisposiciones();
            if (l->width() < tamLista.width() + 100 || l->height() < tamLista.height() + 120)
                falla(QStringLiteral("the frame made larger by 200x160 gives the list %1x%2 more")
                          .arg(l->width() - tamLista.width())
                          .arg(l->height() - tamLista.height()));
            marco->resize(1, 1);
            prueba::AsentarDisposiciones();
            if (marco->size() != tamMarco || l->size() != tamLista)
                falla(QStringLiteral("made small again %1x%2 (list %3x%4), opened %5x%6 (list %7x%8)")
                          .arg(marco->width())
                          .arg(marco->height())
                          .arg(l->width())
                          .arg(l->height())
                          .arg(tamMarco.width())
                          .arg(tamMarco.height())
                          .arg(tamLista.width())
                          .arg(tamLista.height()));
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
        }
        p->resize(principal);
        prueba::AsentarDisposiciones();
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // The windows whose lists were drawn narrow, each list with its longest
    // entry chosen as a clerk chooses it (a list that fills another goes
    // first): the entry reads whole at 8, 12 and 20 points, and the window
    // stays within the work area (a window of its own, within the display)
    // with its controls in sight.
    void listasConSuEntradaMasLarga_data()
    {
        // casilla: the check box a clerk clears first to reach a list.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("casilla");
        const std::pair<const char *, const char *> ventanas[] = {
            {"frmPrestadoresBúsqueda", ""},       {"frmPrestadoresInfo", ""},
            {"frmBuscarProfesional", ""},         {"frmAsignarRed", ""},
            {"FrmCugeo", ""},                     {"frmVordanesExportacion", "Todos los Prestadores"},
            {"FrmPrestadorAfiliadoBusqueda", ""}, {"frmAfiliadoBusquedaGral", ""}};
        for (const auto &[v, casilla] : ventanas)
            QTest::addRow("%s", v) << QString::fromUtf8(v) << QString::fromUtf8(casilla);
    }

    void listasConSuEntradaMasLarga()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, casilla);
        // A list takes at most the room its window has in the work area: on a
        // smaller display than a clerk's it would stop short of entries a
        // clerk's shows whole.
        if (QGuiApplication::primaryScreen()->size().width() < kPantalla.width())
            QSKIP("run on a display of 1600x1000 (test_ventanas_listas)");
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize principal = p->size();
        // A network, a professional, an institution and an address as long
        // as their columns take, wide letters, in the lists that show them.
        const QString quitar = QStringLiteral(
            "DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR IN (91, 92);"
            "DELETE FROM REL_PRESTADORESXRED WHERE ID_RED = 91;"
            "DELETE FROM PRESTADOR_RED WHERE C_PRESTADOR = 93;"
            "DELETE FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 91;"
            "DELETE FROM PRESTADOR_INSTITUCION WHERE C_PRESTADOR = 92;"
            "DELETE FROM PRESTADOR WHERE C_PRESTADOR IN (91, 92, 93);"
            "DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 91;"
            "DELETE FROM RED WHERE ID_RED = 91;"
            "DELETE FROM CUIT WHERE C_CUIT IN (91, 92, 93);");
        QVERIFY(m_base->ejecutarSql(
            quitar +
            QStringLiteral(
                "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (91, '20-99999991-1'), (92, '30-99999992-2'),"
                " (93, '30-99999993-3');"
                "INSERT INTO RED (ID_RED, ABREVIATURA, C_CUIT, NI_ACTIVO) VALUES (91, 'MEDICOS DEL SUDOESTE', 93, 1);"
                "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE) VALUES"
                " (91, 'MONTENEGRO WASHINGTON, MAXIMILIANO MARIA MERCEDES DEL MONTE');"
                "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (91, 1, 1), (92, 2, 1),"
                " (93, 3, 1);"
                "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL) VALUES (91, 91, 91);"
                "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT) VALUES"
                " (92, 'MUTUAL MEDICA DEL MAR Y MONTE', 92);"
                "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED, N_ACTIVO) VALUES (93, 91, 1);"
                "INSERT INTO REL_PRESTADORESXRED (ID_RED, C_PRESTADOR) VALUES (91, 91), (91, 92), (91, 93);"
                "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, D_CALLE, D_PUERTA, D_PISO, D_DEPARTAMENTO,"
                " NPOSTAL, N_ACTIVO) VALUES (91, 1, 'AVENIDA MARISCAL MONTGOMERY WM', '12345', '12', 'MM', '9999', 1),"
                " (92, 1, 'WASHINGTON MAXIMILIANO MONTE', '99999', NULL, NULL, NULL, 1)")));
        QStringList fallas;
        for (int puntos : {8, 12, 20}) {
            const QSize area = AreaEnPantalla(puntos);
            Asignar();
            std::function<void()> cerrar;
            QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
            QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
            prueba::AsentarDisposiciones();
            auto falla = [&](const QString &texto) { fallas << QStringLiteral("%1pt: %2").arg(puntos).arg(texto); };
            for (QCheckBox *c : v->findChildren<QCheckBox *>())
                if (!casilla.isEmpty() && c->text().remove(QLatin1Char('&')) == casilla && c->isChecked()) {
                    c->click();
                    prueba::Vaciar();
                }
            QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
            int elegidas = 0;
            for (Combo *c : v->findChildren<Combo *>()) {
                if (!c->isVisible() || c->isEditable() || !c->isEnabled() || c->count() == 0)
                    continue;
                int mayor = 0;
                for (int i = 1; i < c->count(); ++i)
                    if (c->fontMetrics().horizontalAdvance(c->itemText(i)) >
                        c->fontMetrics().horizontalAdvance(c->itemText(mayor)))
                        mayor = i;
                c->setCurrentIndex(mayor);
                emit c->activated(mayor);
                prueba::Vaciar();
                ++elegidas;
                if (!v || v->Cerrada())
                    break;
            }
            QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
            if (elegidas == 0)
                falla(QStringLiteral("no list to choose from"));
            prueba::AsentarDisposiciones();
            for (const QString &t : prueba::TextosCortados(v))
                if (t.startsWith(QLatin1String("lista ")))
                    falla(t);
            const bool propia = v->Marco() == v.data();
            const QRect marco = propia ? v->window()->frameGeometry() : v->Marco()->geometry();
            if (const QString fuera = FueraDeSuSitio(marco, propia, area); !fuera.isEmpty())
                falla(fuera);
            for (QWidget *c : v->findChildren<QWidget *>()) {
                if (c->isWindow() || !c->isVisible() || !(c->focusPolicy() & Qt::TabFocus) || EsParteDeControl(c, v))
                    continue;
                if (!v->rect().contains(QRect(c->mapTo(v, QPoint(0, 0)), c->size())))
                    falla(QStringLiteral("%1 out of sight").arg(c->objectName()));
            }
            Capturar(propia ? v->window() : VentanaPrincipal(), ventana + QStringLiteral("-listas"), puntos);
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
        }
        p->resize(principal);
        prueba::AsentarDisposiciones();
        QVERIFY(m_base->ejecutarSql(quitar));
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // Every other window, record, master data, security, exchange and shell
    // alike, at 8, 12 and 20 points in the work area of a 1600x1000 display
    // (a window of its own on that display): it fits, with its Aceptar,
    // Cerrar or Cancelar in sight outside any scrolling; every control Tab
    // reaches, on every tab page, is in sight once it has the focus; each
    // short box reads its longest value whole; a scrolling body scrolls
    // down at most; a grid cuts the texts of its rows only where the area
    // leaves no room for them; and each grid and list box keeps the whole
    // rows it shows at 8 points.
    void demasVentanasEnElArea_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        for (const QString &v : VentanasRegistradas())
            if (!VistaEnOtraPrueba(v))
                for (int puntos : {8, 12, 20})
                    QTest::addRow("%s %dpt", qPrintable(v), puntos) << v << puntos;
    }

    void demasVentanasEnElArea()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize antes = p->size();
        // The rows at 8 points, kept from that row of the table (or measured
        // when a larger font runs alone).
        static QMap<QString, QMap<QString, int>> filasOcho;
        if (puntos != 8 && !filasOcho.contains(ventana))
            FallasEnElArea(ventana, 8, filasOcho[ventana]);
        QMap<QString, int> filas;
        QStringList fallas = FallasEnElArea(ventana, puntos, filas);
        if (puntos == 8)
            filasOcho[ventana] = filas;
        const QMap<QString, int> &ocho = filasOcho[ventana];
        for (auto g = ocho.cbegin(); g != ocho.cend(); ++g)
            if (filas.value(g.key()) < g.value())
                fallas << QStringLiteral("%1 %2 whole rows, %3 at 8 points")
                              .arg(g.key())
                              .arg(filas.value(g.key()))
                              .arg(g.value());
        p->resize(antes);
        prueba::AsentarDisposiciones();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // A main window smaller than the display (900x700), its work area
    // smaller than windows grown at a large font: each such window opens
    // with the control that has the focus in sight, and its left edge too
    // where both fit, moved no further than that control needs, the area's
    // scroll bars reach the rest of it, and after the font went to 8 points
    // and came back Tab still takes the area to every control it lands on. A record whose data scroll within opens with its
    // Aceptar and Cerrar in sight, outside the scrolling.
    void ventanasMayoresQueElArea_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<int>("otra");
        QTest::addColumn<bool>("botones");
        // Taller than the area, its button at the bottom.
        QTest::newRow("acerca de 20pt") << "frmAboutVordanes" << 20 << 8 << false;
        // Wider than the area, the focus first on its right, too far to show
        // with the window's left edge: the area goes the least way to it.
        QTest::newRow("busqueda ambulatoria 12pt") << "FrmPrestacionesAmbulatorioBusqueda" << 12 << 8 << false;
        QTest::newRow("busqueda ambulatoria 20pt") << "FrmPrestacionesAmbulatorioBusqueda" << 20 << 8 << false;
        QTest::newRow("busqueda psiquiatrica 20pt") << "FrmPsiquiatriaAmbulatorioBusqueda" << 20 << 8 << false;
        // Wider than the area, centred on the main window before it grew.
        QTest::newRow("medicamentos 20pt") << "frmMedicamentos" << 20 << 8 << false;
        // A window that fits keeps the place it opens at.
        QTest::newRow("diagnosticos 20pt") << "frmDiagnosticosABM" << 20 << 8 << false;
        // Records scrolling in a body, the focus on a tab bar wider than it:
        // the body opens at its start and comes back there after the font.
        QTest::newRow("prestacion ambulatoria 20pt") << "frmPrestacionesAmbulatorioABM" << 20 << 8 << false;
        QTest::newRow("prestacion internacion 20pt") << "frmPrestacionesInternacionABM" << 20 << 8 << false;
        QTest::newRow("psiquiatria ambulatoria 20pt") << "frmPsiquiatriaAmbulatorioABM" << 20 << 8 << false;
        QTest::newRow("psiquiatria internacion 20pt") << "frmPsiquiatriaInternacionABM" << 20 << 8 << false;
        // Grids of check boxes wider than the area, the font away and back.
        QTest::newRow("permisos de grupo 12pt") << "frmGrupoTevanPermisos" << 12 << 20 << false;
        QTest::newRow("permisos de grupo 20pt") << "frmGrupoTevanPermisos" << 20 << 12 << false;
        QTest::newRow("permisos de usuario 12pt") << "frmUsuarioTevanPermisos" << 12 << 20 << false;
        QTest::newRow("permisos propios 20pt") << "frmUsuarioTevanPermisosPropios" << 20 << 12 << false;
        // Rows wider than the area, the commands under them.
        QTest::newRow("afiliado de prestador 20pt") << "FrmPrestadorAfiliadoABM" << 20 << 8 << true;
        // Data wider than the area, the commands beside them, the members' tab below.
        QTest::newRow("red 20pt") << "frmRedABM" << 20 << 8 << true;
    }

    void ventanasMayoresQueElArea()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        QFETCH(int, otra);
        QFETCH(bool, botones);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize antes = p->size();
        QFont f = m_fuenteOriginal;
        f.setPointSize(puntos);
        QApplication::setFont(f);
        p->resize(900, 700);
        prueba::AsentarDisposiciones();
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
        QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
        prueba::AsentarDisposiciones();
        Capturar(p, ventana + QStringLiteral("-principal-chica"), puntos);
        QStringList fallas;
        QWidget *vista = AreaMdi()->viewport();
        const QRect marco = v->Marco()->geometry();
        // Of a control larger than the view (a wide grid), its start; within
        // a scrolling body, as far as the body's view shows.
        auto aLaVista = [vista](QWidget *w) {
            if (!w->isVisible())
                return false;
            const QRect r(w->mapTo(vista, QPoint(0, 0)), w->size());
            QRect corte = vista->rect();
            for (QWidget *p = w->parentWidget(); p && p != vista; p = p->parentWidget())
                corte &= QRect(p->mapTo(vista, QPoint(0, 0)), p->size());
            return corte.contains(r.topLeft()) && (r.width() > corte.width() || r.right() <= corte.right()) &&
                   (r.height() > corte.height() || r.bottom() <= corte.bottom());
        };
        // Too far right to show with the window's left edge.
        auto aLaDerecha = [v, vista](QWidget *w) {
            return w->mapTo(v->Marco(), QPoint(0, 0)).x() + qMin(w->width(), vista->width()) > vista->width();
        };
        // The control with the focus is in sight, the window's left edge
        // with it unless it lies too far right for both; a window that fits
        // the view is in it whole, one larger is moved no further than that
        // control needs.
        QWidget *enfocado = v->focusWidget();
        if (!enfocado || !aLaVista(enfocado))
            fallas << QStringLiteral("opens with its focus on %1 out of sight")
                          .arg(enfocado ? enfocado->objectName() : QStringLiteral("nothing"));
        if (marco.x() < 0 && (!enfocado || !aLaDerecha(enfocado)))
            fallas << QStringLiteral("opens with its left edge %1 px out of sight").arg(-marco.x());
        // A scrolling body shows its start, then goes the least way to the
        // focus; a control wider than the body keeps its own left edge (and
        // the captions left of it) in sight.
        auto desplazados = [v] {
            QList<QPoint> d;
            for (QScrollArea *a : v->findChildren<QScrollArea *>())
                if (a->isVisible())
                    d << QPoint(a->horizontalScrollBar()->value(), a->verticalScrollBar()->value());
            return d;
        };
        const QList<QPoint> cuerpos = desplazados();
        if (enfocado)
            for (QScrollArea *a : v->findChildren<QScrollArea *>())
                if (a->isVisible() && a->isAncestorOf(enfocado) && enfocado->mapTo(a->viewport(), QPoint(0, 0)).x() < 0)
                    fallas << QStringLiteral("opens with %1 scrolled %2 px sideways past the left edge of %3")
                                  .arg(a->objectName())
                                  .arg(a->horizontalScrollBar()->value())
                                  .arg(enfocado->objectName());
        const QSize tamano = v->Marco()->size();
        faltasDelMarcoYSusComandos(v, vista, marco, enfocado, botones, fallas);
        // The font away and back with the window open; then Tab from the
        // first control once round the window.
        const QStringList fresca = prueba::CadenaTabulacion(v, 80);
        for (int letra : {otra, puntos}) {
            f.setPointSize(letra);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
        }
        QVERIFY(v && !v->Cerrada());
        // Back at its font, it is what it was as it opened.
        const QSize vuelta = v->Marco()->size();
        if (qAbs(vuelta.width() - tamano.width()) > 2 || qAbs(vuelta.height() - tamano.height()) > 2)
            fallas << QStringLiteral("the font back, %1x%2 against %3x%4 as it opened")
                          .arg(vuelta.width())
                          .arg(vuelta.height())
                          .arg(tamano.width())
                          .arg(tamano.height());
        if (const QList<QPoint> ahora = desplazados(); ahora != cuerpos)
            for (qsizetype i = 0; i < ahora.size() && i < cuerpos.size(); ++i)
                if (ahora[i] != cuerpos[i])
                    fallas << QStringLiteral("the font back, a body scrolled to %1,%2 against %3,%4 as it opened")
                                  .arg(ahora[i].x())
                                  .arg(ahora[i].y())
                                  .arg(cuerpos[i].x())
                                  .arg(cuerpos[i].y());
        QApplication::setActiveWindow(p);
        AreaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(v->Marco()));
        prueba::Vaciar();
        Capturar(p, ventana + QStringLiteral("-principal-chica-vuelta"), puntos);
        QWidget *primero = QApplication::focusWidget();
        QVERIFY2(primero && v->isAncestorOf(primero), qPrintable(ventana));
        QStringList recorrido;
        for (QWidget *w = primero; w && v->isAncestorOf(w) && recorrido.size() < 80;) {
            recorrido << w->objectName();
            // The focus the font found is shown as at the open; Tab shows every stop.
            if (!aLaVista(w))
                fallas << QStringLiteral("Tab after the font came back lands on %1 out of sight").arg(w->objectName());
            QTest::keyClick(w, Qt::Key_Tab);
            prueba::Vaciar();
            w = QApplication::focusWidget();
            if (w == primero)
                break;
        }
        if (v && !v->Cerrada())
            cerrar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        prueba::AsentarDisposiciones();
        // Tab went once round every stop.
        QCOMPARE(recorrido.size(), fresca.size());
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // A window open while the main window is narrowed and widened again
    // comes back to the size it opened at in the wide one.
    void ventanaTrasAngostarLaPrincipal_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("puntos");
        // Scrolling bodies whose rows wrap in the narrow area and stand on
        // one line again in the wide one.
        for (const char *v : {"frmTraslado", "frmPrestacionesAmbulatorioABM", "frmPrestacionesInternacionABM",
                              "frmPsiquiatriaAmbulatorioABM", "frmPsiquiatriaInternacionABM"})
            for (int puntos : {8, 12})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromLatin1(v) << puntos;
        // No scrolling body: its size never moves.
        QTest::newRow("frmDiagnosticosABM 12pt") << "frmDiagnosticosABM" << 12;
    }

    void ventanaTrasAngostarLaPrincipal()
    {
        QFETCH(QString, ventana);
        QFETCH(int, puntos);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize antes = p->size();
        AreaEnPantalla(puntos);
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
        QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
        prueba::AsentarDisposiciones();
        const QSize abierta = v->Marco()->size();
        p->resize(900, 700);
        prueba::AsentarDisposiciones();
        const QSize angosta = v->Marco()->size();
        p->resize(kPantalla);
        prueba::AsentarDisposiciones();
        QVERIFY(v && !v->Cerrada());
        const QSize vuelta = v->Marco()->size();
        cerrar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        prueba::AsentarDisposiciones();
        QVERIFY2(qAbs(vuelta.width() - abierta.width()) <= 2 && qAbs(vuelta.height() - abierta.height()) <= 2,
                 qPrintable(QStringLiteral("%1: opened %2x%3, narrowed %4x%5, widened again %6x%7")
                                .arg(ventana)
                                .arg(abierta.width())
                                .arg(abierta.height())
                                .arg(angosta.width())
                                .arg(angosta.height())
                                .arg(vuelta.width())
                                .arg(vuelta.height())));
    }

    // A child window opens centred on the main window of a clerk's 1600x1000
    // display at the size it opens at: left = (main width - own width) / 2,
    // top = (whole number of (main height - 420 - 420 - c) - own height) / 2
    // in twips, moved in no further than keeps it within the work area.
    // One the clerk then moved stays where he put it through a font change
    // and back.
    void abreCentrada_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("puntos");
        const QList<std::pair<const char *, int>> ventanas = {
            // Records whose data scroll in a body, their commands outside
            // it: the body fits itself to the room it finds once shown.
            {"FrmPrestadorAfiliadoABM", 320},
            {"frmPoliticaCuenta", 400},
            {"frmRedABM", 400},
            // No body: its size is known as it loads.
            {"frmGrupoTevanABM", 400}};
        for (const auto &[v, c] : ventanas)
            for (int puntos : {8, 12, 20})
                QTest::addRow("%s %dpt", v, puntos) << QString::fromLatin1(v) << c << puntos;
    }

    void abreCentrada()
    {
        QFETCH(QString, ventana);
        QFETCH(int, c);
        QFETCH(int, puntos);
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p && AreaMdi());
        const QSize antes = p->size();
        const QSize area = AreaEnPantalla(puntos);
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, puntos, cerrar));
        QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
        prueba::AsentarDisposiciones();
        QStringList fallas;
        const QRect marco = v->Marco()->geometry();
        const QSize principal = p->frameGeometry().size();
        auto centrado = [](int principal, int propio, int resta, int sitio) {
            const double twips = (std::round(double(Twips(principal) - resta)) - Twips(propio)) / 2.0;
            return qMax(0, qMin(Px(qMax(0.0, twips)), sitio - propio));
        };
        const QPoint esperado(centrado(principal.width(), marco.width(), 0, area.width()),
                              centrado(principal.height(), marco.height(), 420 + 420 + c, area.height()));
        if (qAbs(marco.x() - esperado.x()) > 1 || qAbs(marco.y() - esperado.y()) > 1)
            fallas << QStringLiteral("opens %1x%2 at %3,%4, centred at %5,%6")
                          .arg(marco.width())
                          .arg(marco.height())
                          .arg(marco.x())
                          .arg(marco.y())
                          .arg(esperado.x())
                          .arg(esperado.y());
        // The clerk drags it near the area's corner; the font away and back.
        const QPoint puesto(10, 10);
        v->Marco()->move(puesto);
        QFont f = m_fuenteOriginal;
        for (int letra : {puntos == 20 ? 8 : 20, puntos}) {
            f.setPointSize(letra);
            QApplication::setFont(f);
            prueba::Vaciar();
            prueba::AsentarDisposiciones();
        }
        QVERIFY(v && !v->Cerrada());
        if (v->Marco()->pos() != puesto)
            fallas << QStringLiteral("moved by the clerk to %1,%2, the font back it is at %3,%4")
                          .arg(puesto.x())
                          .arg(puesto.y())
                          .arg(v->Marco()->x())
                          .arg(v->Marco()->y());
        cerrar();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        prueba::AsentarDisposiciones();
        QVERIFY2(fallas.isEmpty(), qPrintable(ventana + QStringLiteral(": ") + fallas.join(QStringLiteral("; "))));
    }

    // A name box shows at a larger desktop font at least as many characters
    // as it does at 8 points: its room for text grows as the font's
    // characters do, and a common name reads whole. A long box that shares its row with a
    // short one (a street and its door) is never the narrower of the two.
    void nombreLargoSegunLetra_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("corta");
        QTest::addColumn<int>("puntos");
        const QList<std::tuple<const char *, const char *, const char *>> cajas = {
            {"frmAfiliadoBusquedaGral", "TxtApeNom", ""},
            {"FrmPrestadorAfiliadoBusqueda", "TxtApeNom", ""},
            {"frmPrestadorAfiliadoABM", "CboApeNom", ""},
            {"frmPrestacionesAmbulatorioABM", "CboApeNom", ""},
            {"frmPrestacionesInternacionABM", "CboApeNom", ""},
            {"frmTraslado", "CboApeNom", ""},
            // Password boxes drawn at a fixed width.
            {"frmUsuarioTevanCambiarContraseña", "txtClaveAcceso", ""},
            {"frmUsuarioTevanCambiarContraseña", "txtClaveAccesoConfirmada", ""},
            // A name in a frame of criteria beside short licence boxes.
            {"frmProfesional", "TxtNombre", ""},
            // The street of an address block beside its door.
            {"frmRedABM", "txtCalle", "txtPuerta"},
            {"frmProfesionalABM", "txtCalle", "txtPuerta"},
            // A name drawn wider than its 60 characters, beside a row the
            // font widens (a type and a code) or alone on its row.
            {"frmMedicamentos", "TxtDescripcion", ""},
            {"frmMedicamentosBusqueda", "TxtDescripcion", ""},
            // Password boxes of a grid row, and a description spanning two columns.
            {"frmUsuarioTevanABM", "txtClaveAcceso", ""},
            {"frmUsuarioTevanABM", "txtClaveAccesoConfirmada", ""},
            {"frmGrupoTevanABM", "txtDescripcion", ""},
            // A name spanning the columns of short criteria, its dates beside
            // it or under it as the window's room allows.
            {"FrmPsiquiatriaAmbulatorioBusqueda", "TxtApeNom", ""},
            {"FrmPrestacionesAmbulatorioBusqueda", "TxtApeNom", ""},
            {"frmPsiquiatriaInternacionBusqueda", "TxtApeNom", ""},
            {"frmPrestacionesInternacionBusqueda", "TxtApeNom", ""},
            {"frmPrestadoresInfo", "txtNomPrestador", ""},
            {"frmPrestadoresBúsqueda", "txtNomPrestador", ""},
            // A number box as wide as its column's other boxes at 8 points.
            {"frmBuscarPrestadorxRed", "TxtNumero", ""}};
        for (const auto &[v, c, corta] : cajas)
            for (int puntos : {12, 20})
                QTest::addRow("%s %s %dpt", v, c, puntos)
                    << QString::fromUtf8(v) << QString::fromUtf8(c) << QString::fromUtf8(corta) << puntos;
    }

    void nombreLargoSegunLetra()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(QString, corta);
        QFETCH(int, puntos);
        // A smaller display's area leaves a long box less room than a
        // clerk's at a large font.
        if (QGuiApplication::primaryScreen()->size().width() < kPantalla.width())
            QSKIP("run on a display of 1600x1000 (test_ventanas_nombre)");
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QSize antes = p->size();
        struct Medida {
            int ancho = 0;
            qreal letra = 0;
            int nombre = 0;
            int sitio = 0;
            int corta = 0; // the short box beside it
            int largo = 0; // the characters it takes
        };
        auto medir = [&](int letra) {
            Medida m;
            AreaEnPantalla(letra);
            Asignar();
            std::function<void()> cerrar;
            QWidget *w = AbrirConLetra(ventana, letra, cerrar);
            if (!w)
                return m;
            prueba::AsentarDisposiciones();
            if (auto *c = w->findChild<QLineEdit *>(caja)) {
                m.ancho = c->width();
                m.largo = c->maxLength();
                m.letra = QFontMetricsF(c->font()).averageCharWidth();
                m.nombre = c->fontMetrics().horizontalAdvance(QStringLiteral("MUÑOZ CARLOS"));
                // Less its frame, its margins and the two pixels a line edit keeps on each side.
                m.sitio = c->width() - 2 * c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c) -
                          c->textMargins().left() - c->textMargins().right() - 4;
            }
            if (QWidget *c = corta.isEmpty() ? nullptr : w->findChild<QLineEdit *>(corta))
                m.corta = c->width();
            cerrar();
            prueba::Vaciar();
            return m;
        };
        const Medida ocho = medir(8);
        const Medida grande = medir(puntos);
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        prueba::AsentarDisposiciones();
        QVERIFY2(ocho.ancho > 0 && grande.ancho > 0, qPrintable(ventana + QLatin1Char(' ') + caja));
        // Whole characters of the font's average width in the room for text:
        // the box's frame and margins do not grow with the font.
        const int enVista = int(grande.sitio / grande.letra);
        // A box drawn wider than its whole value needs no more than that value.
        const int enVistaOcho = qMin(int(ocho.sitio / ocho.letra), ocho.largo);
        QVERIFY2(enVista >= enVistaOcho,
                 qPrintable(QStringLiteral("%1 characters in sight (%2 px wide) at %3 points, %4 (%5 px) at 8")
                                .arg(enVista)
                                .arg(grande.ancho)
                                .arg(puntos)
                                .arg(enVistaOcho)
                                .arg(ocho.ancho)));
        QVERIFY2(grande.nombre <= grande.sitio,
                 qPrintable(QStringLiteral("the name takes %1 px, the box shows %2").arg(grande.nombre).arg(grande.sitio)));
        for (const auto &[letra, m] : {std::pair{8, ocho}, std::pair{puntos, grande}})
            QVERIFY2(corta.isEmpty() || (m.corta > 0 && m.ancho >= m.corta),
                     qPrintable(QStringLiteral("%1 pt: %2 %3 px, %4 beside it %5 px")
                                    .arg(letra)
                                    .arg(caja)
                                    .arg(m.ancho)
                                    .arg(corta)
                                    .arg(m.corta)));
    }

    // A stored provider's record at 8, 12 and 20 points (see
    // AbrirPrestadorDesdeBusqueda).
    void prestadorSegunLetra_data()
    {
        QTest::addColumn<int>("puntos");
        for (int puntos : {8, 12, 20})
            QTest::addRow("%dpt", puntos) << puntos;
    }

    void prestadorSegunLetra()
    {
        QFETCH(int, puntos);
        const QString mail = QStringLiteral("administracion.central@clinicadelsur.com.ar");
        // Another professional with a name as long as its column takes: the
        // record's list of professionals holds it.
        const QString otro = QStringLiteral("DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 62;");
        struct Quitar {
            prueba::BaseDePrueba &base;
            QString sql;
            ~Quitar() { base.ejecutarSql(sql); }
        } quitar{*m_base, otro};
        QVERIFY(m_base->ejecutarSql(otro + QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) "
            "VALUES (62, 'MONTENEGRO WASHINGTON, MAXIMILIANO MARIA MERCEDES DEL MONTE', 1, 99999999, 1);")));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR = 60; DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 60;"
            "DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 60; DELETE FROM PRESTADOR_INDIVIDUAL "
            "WHERE C_PRESTADOR = 60; DELETE FROM PRESTADOR WHERE C_PRESTADOR = 60; DELETE FROM CUIT WHERE C_CUIT = 110;"
            "DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 61; DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 61;"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, N_ACTIVO) "
            "SELECT 61, '%2', MIN(ID_ESPECIALIDAD), '123456', 1 FROM ESPECIALIDAD;"
            "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO) VALUES "
            "(61, 'MODULO DE INTERNACION CLINICA QUIRURGICA DE ALTA COMPLEJIDAD ADULTO', 3);"
            "INSERT INTO CUIT VALUES (110, '20-30000000-3', 1, NULL);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, D_MAIL, N_ACTIVO) "
            "VALUES (60, 'P60', 12345, 1, '%1', 1);"
            "INSERT INTO PRESTADOR_INDIVIDUAL VALUES (60, 110, 61, 1, NULL);"
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) "
            "VALUES (60, 1, 1, 'AVENIDA GENERAL JUAN MANUEL DE', '12345', 1000, 1), "
            "(60, 2, 1, 'MITRE', '20', 1000, 0);"
            "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (60, 61, 1);"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (60, 61, 1);")
                                        .arg(mail, kNombreLargo)));
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QSize antes = p->size();
        const PrestadorVisto ocho = AbrirPrestadorDesdeBusqueda(8);
        const PrestadorVisto visto = AbrirPrestadorDesdeBusqueda(puntos);
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        prueba::AsentarDisposiciones();
        const QStringList llenas = {"flgBocas: 2", "flgModulos: 1", "flgProfesional: 1"};
        QCOMPARE(ocho.filas, llenas);
        QCOMPARE(visto.filas, llenas);
        QVERIFY2(visto.cortadas.isEmpty(), qPrintable(visto.cortadas.join(QStringLiteral("; "))));
        QCOMPARE(visto.tipo, QStringLiteral("1_INDIVIDUAL"));
        QVERIFY2(visto.tipoTexto <= visto.tipoCampo,
                 qPrintable(QStringLiteral("the kind takes %1 px, its field %2").arg(visto.tipoTexto).arg(visto.tipoCampo)));
        QVERIFY2(visto.textosCortados.isEmpty(), qPrintable(visto.textosCortados.join(QStringLiteral("; "))));
        QVERIFY2(ocho.fueraDeSuMarco.isEmpty(), qPrintable(ocho.fueraDeSuMarco.join(QStringLiteral("; "))));
        QVERIFY2(visto.fueraDeSuMarco.isEmpty(), qPrintable(visto.fueraDeSuMarco.join(QStringLiteral("; "))));
        QVERIFY2(ocho.nombresLargos.isEmpty(), qPrintable(ocho.nombresLargos.join(QStringLiteral("; "))));
        QVERIFY2(visto.nombresLargos.isEmpty(), qPrintable(visto.nombresLargos.join(QStringLiteral("; "))));
        QVERIFY2(ocho.mailVisible >= 35, qPrintable(QString::number(ocho.mailVisible)));
        QVERIFY2(visto.mailVisible >= ocho.mailVisible - 3,
                 qPrintable(QStringLiteral("%1 characters of the e-mail at %2 points, %3 at 8")
                                .arg(visto.mailVisible)
                                .arg(puntos)
                                .arg(ocho.mailVisible)));
    }

    // From the keyboard alone, in every window: Ctrl+Tab goes to the next
    // usable tab of each tab widget, with the focus where the window opened
    // it, and the window stays the active child; Ctrl+F4 then closes the
    // window (one whose close box was taken away through its own closing
    // button).
    void tecladoPestanasYCierre()
    {
        QStringList fallas;
        QSet<QString> conPestanas;
        for (const QString &nombre : VentanasRegistradas()) {
            Asignar();
            QWidget *foto = nullptr;
            std::function<void()> cerrar;
            QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(Abrir(nombre, foto, cerrar));
            prueba::Vaciar();
            if (!v || v->Cerrada()) {
                CerrarTodasLasVentanas();
                prueba::Vaciar();
                continue;
            }
            auto foco = [&v]() -> QWidget * {
                QWidget *f = QApplication::focusWidget();
                return f && v->isAncestorOf(f) ? f : v.data();
            };
            for (QTabWidget *t : v->findChildren<QTabWidget *>()) {
                if (!t->isVisibleTo(v) || !t->isEnabled())
                    continue;
                int esperado = -1;
                for (int i = 1; i < t->count() && esperado < 0; ++i) {
                    const int j = (t->currentIndex() + i) % t->count();
                    if (t->isTabEnabled(j) && t->isTabVisible(j))
                        esperado = j;
                }
                if (esperado < 0)
                    continue;
                conPestanas.insert(nombre);
                // The clerk's focus on the tabs' bar, the window active.
                QApplication::setActiveWindow(v->window());
                t->tabBar()->setFocus(Qt::TabFocusReason);
                QWidget *f = foco();
                QTest::keyClick(f, Qt::Key_Tab, Qt::ControlModifier);
                prueba::Vaciar();
                if (t->currentIndex() != esperado)
                    fallas << QStringLiteral("%1: Ctrl+Tab shows tab %2, not %3")
                                  .arg(nombre)
                                  .arg(t->currentIndex())
                                  .arg(esperado);
                if (AreaMdi()->activeSubWindow() != v->Marco())
                    fallas << nombre + QStringLiteral(": Ctrl+Tab left the window");
            }
            // A window without close box closes through its own closing
            // button, and stays only while that one cannot be pressed.
            QAbstractButton *suyo = v->SinBotonCerrar() ? v->BotonCerrar() : nullptr;
            const bool sinCierre = v->SinBotonCerrar() && !(suyo && suyo->isVisible() && suyo->isEnabled());
            QTest::keyClick(foco(), Qt::Key_F4, Qt::ControlModifier);
            prueba::Vaciar();
            if (sinCierre != (v && !v->Cerrada()))
                fallas << nombre + (sinCierre ? QStringLiteral(": Ctrl+F4 closed a window that cannot close now")
                                              : QStringLiteral(": Ctrl+F4 does not close it"));
            CerrarTodasLasVentanas();
            prueba::Vaciar();
        }
        for (const char *n : {"frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
                              "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM", "frmPrestadorABM"})
            QVERIFY2(conPestanas.contains(QString::fromUtf8(n)), n);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // The diagnosis and practice search has no Cerrar: Esc closes it.
    void escCierraLaBusquedaSinCerrar()
    {
        for (const char *accion : {"Diagnostico", "Practica"}) {
            VentanaMdi *v = VentanaPorNombre(QStringLiteral("FrmBusquedaPD"));
            QVERIFY(v);
            v->setProperty("Accion", QString::fromUtf8(accion));
            QVERIFY(v->Show());
            prueba::Vaciar();
            QPointer<VentanaMdi> p = v;
            auto *pd = qobject_cast<FrmBusquedaPD *>(v);
            QVERIFY(pd);
            CajaTexto *caja = pd->TxtDescripcion;
            QTest::keyClick(caja, Qt::Key_Escape);
            prueba::Vaciar();
            QVERIFY2(!p || p->Cerrada(), accion);
        }
    }

    // The password change's labels stand on their boxes' rows at any font.
    void rotulosEnSuFila()
    {
        for (int puntos : {8, 12, 20}) {
            QFont f = m_fuenteOriginal;
            f.setPointSize(puntos);
            QApplication::setFont(f);
            QWidget *foto = nullptr;
            std::function<void()> cerrar;
            auto *v = qobject_cast<frmUsuarioTevanCambiarContrasena *>(
                Abrir(QStringLiteral("frmUsuarioTevanCambiarContraseña"), foto, cerrar));
            QVERIFY(v);
            prueba::AsentarDisposiciones();
            QStringList fuera;
            for (const auto &[rotulo, caja] : {std::pair<QWidget *, QWidget *>{v->Label3, v->txtClaveAcceso},
                                               {v->Label12, v->txtClaveAccesoConfirmada}}) {
                const QRect r = rotulo->geometry(), c = caja->geometry();
                if (r.center().y() < c.top() || r.center().y() > c.bottom() || r.right() >= c.left())
                    fuera << QStringLiteral("%1pt: %2 at %3,%4 beside %5,%6")
                                 .arg(puntos)
                                 .arg(rotulo->objectName().isEmpty() ? QStringLiteral("rótulo") : rotulo->objectName())
                                 .arg(r.x())
                                 .arg(r.y())
                                 .arg(c.x())
                                 .arg(c.y());
            }
            cerrar();
            prueba::Vaciar();
            QApplication::setFont(m_fuenteOriginal);
            QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QStringLiteral("; "))));
        }
    }

    // A user without any grant takes every way in the program offers: each
    // menu item the permission loader leaves enabled, each button of the
    // start panel, each pop-up item of the beneficiary list (as a user who
    // holds only that list's search right) and the hand-overs that follow;
    // that user takes the menus too, and every import window opened by name.
    // Every window that opens refuses (with its message) or has its writing
    // buttons disabled.
    void sinPermisosNadaEscribe()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM USUARIOSVORDANES WHERE ni_codusuario IN (30, 31);"
            "DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario IN (30, 31);"
            "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_password, ni_permisospropios,"
            " ni_activo) VALUES (30, 'sinpermisos', 0, 'x', 1, 1), (31, 'sololista', 0, 'x', 1, 1);"
            "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, ni_accionnuevo,"
            " ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir, ni_accionexportar,"
            " ni_accionimportar, ni_accionejecutar, ni_activo) VALUES (31, 12002, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1);"
            "INSERT IGNORE INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento,"
            " fecha_nacimiento, sexo) VALUES (900, 'GOMEZ ANA', 'DNI', 12345678, '1980-05-17', 'F');"
            "INSERT IGNORE INTO BENEFICIO (id_beneficio, ni_alta_por_presta, ni_activo) VALUES ('600000000009', 1, 1);"
            "INSERT IGNORE INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, ni_activo)"
            " VALUES ('600000000009', '00', 900, 1, 1);")));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        auto asignar = [] {
            FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
            FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
            FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
        };
        asignar();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 30);
        frmUsuarioTevanObtenerPermisos *cargador = AbrirCargador(QStringLiteral("sinpermisos"));
        QVERIFY(cargador);
        cargador->Timer1_Timer();
        prueba::Vaciar();
        QStringList fallas;
        QSet<QString> alcanzadas;

        // The menus: a disabled item is a closed way; sign-out, exit and the
        // assignment's clearing open nothing.
        const QList<QAction *> sinVentana = {p->mnuTablaEleccionItem[1], p->mnuTablaEleccionItem[3],
                                             p->mnuTablaEleccionItem[5]};
        std::function<void(QMenu *)> recorrer = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->menu()) {
                    recorrer(a->menu());
                    continue;
                }
                if (a->isSeparator() || !a->isEnabled() || sinVentana.contains(a))
                    continue;
                CerrarTodasLasVentanas();
                prueba::Vaciar();
                asignar();
                a->trigger();
                Revisar(QStringLiteral("menú ") + a->text(), fallas, alcanzadas);
            }
        };
        for (QAction *a : p->menuBar()->actions())
            if (a->menu())
                recorrer(a->menu());

        revisarPanelDeInicio(asignar, fallas, alcanzadas);
        if (QTest::currentTestFailed())
            return;

        // The menus again as the user who may only search the beneficiary
        // list, and the imports, which write shared data, opened past any
        // menu: each refuses at its door.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 31);
        cargador = AbrirCargador(QStringLiteral("sololista"));
        QVERIFY(cargador);
        cargador->Timer1_Timer();
        prueba::Vaciar();
        for (QAction *a : p->menuBar()->actions())
            if (a->menu())
                recorrer(a->menu());
        const QString sinPrivilegios = prueba::TextoSinPermiso(QStringLiteral("Información de Vordanes (Exportación)"),
                                                               15005, QStringLiteral("Importación/Exportación"));
        for (const char *importacion :
             {"FrmImpoNV", "frmImportacionGolvar", "frmEmulacionImportacion", "frmImportacionFP"}) {
            CerrarTodasLasVentanas();
            prueba::Vaciar();
            asignar();
            const int antes = m_guion->textos().count(sinPrivilegios);
            QVERIFY(!AbrirVentana(QString::fromLatin1(importacion)));
            QCOMPARE(m_guion->textos().count(sinPrivilegios), antes + 1);
            Revisar(QStringLiteral("ventana ") + QLatin1String(importacion), fallas, alcanzadas);
        }

        revisarEmergenteDeLaLista(p, asignar, fallas, alcanzadas);
        if (QTest::currentTestFailed())
            return;
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);

        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
        // The psychiatric stay was reached and refused with the start panel's message.
        QVERIFY(!alcanzadas.contains(QStringLiteral("frmpsiquiatriainternacionabm")));
        QVERIFY(m_guion->textos().contains(prueba::TextoSinPermiso(QStringLiteral("Psiquiatría Internaciones"), 14004,
                                                                   QStringLiteral("Prestaciones"))));
        // Every other registered window has no way in left to this user: a
        // governed menu item the loader disabled, or a button of a window
        // above whose rights are empty here (a record window's search and
        // detail editors, a list's record, the user record's own windows), or
        // a refusal at the door (every window of the start panel and of the
        // list's pop-up, the imports). The user's own password is reached by
        // its menu item, which needs no grant. A window that turns up here, or
        // leaves, has gained or lost a way in.
        QStringList sinCamino;
        for (const QString &nombre : VentanasRegistradas())
            if (!alcanzadas.contains(Clave(nombre)))
                sinCamino << nombre;
        QCOMPARE(
            sinCamino,
            QStringLiteral(
                "frmAfiliadoBusquedaGral,frmAsignarRed,frmBuscarPrestadorxRed,frmBuscarProfesional,FrmCugeo,"
                "frmDesbloquearCuenta,frmDiagnosticosABM,frmEmulacionImportacion,frmGrupoTevan,frmGrupoTevanABM,"
                "frmGrupoTevanPermisos,FrmImpoNV,frmImportacionFP,frmImportacionGolvar,frmMedicamentos,frmMedicamentosBusqueda,frmModulosPrestador,FrmPlanM,"
                "frmPoliticaCuenta,frmPracticasRealizadasABM,frmPracticasSolicitadasABM,"
                "frmPrestacionesAmbulatorioABM,FrmPrestacionesAmbulatorioBusqueda,frmPrestacionesIntDiagnosticos,"
                "frmPrestacionesIntDiasEstadia,"
                "frmPrestacionesInternacionABM,frmPrestacionesInternacionBusqueda,frmPrestacionesIntMedic,frmPrestacionesIntPracReal,"
                "frmPrestacionesIntPracSol,frmPrestadorABM,FrmPrestadorAfiliadoBusqueda,frmPrestadorBocas,frmPrestadoresBúsqueda,"
                "frmPrestadoresInfo,frmPrestadorProfesional,frmProfesional,frmProfesionalABM,"
                "frmPsiquiatriaAmbDiagnosticos,frmPsiquiatriaAmbMedic,frmPsiquiatriaAmbPracReal,"
                "frmPsiquiatriaAmbPracSol,frmPsiquiatriaAmbulatorioABM,FrmPsiquiatriaAmbulatorioBusqueda,frmPsiquiatriaIntDiagnosticos,"
                "frmPsiquiatriaInternacionABM,frmPsiquiatriaInternacionBusqueda,frmPsiquiatriaIntMedic,"
                "frmPsiquiatriaIntPracReal,frmPsiquiatriaIntPracSol,frmRedABM,frmRedes,frmTraslado,FrmTrasladosBusqueda,"
                "frmUsuariosTevanGruposTevan,frmUsuarioTevan,frmUsuarioTevanABM,"
                "frmUsuarioTevanPermisos,frmUsuarioTevanPermisosPropios,"
                "frmVordanesExportacion")
                .split(QLatin1Char(',')));
    }

    // Every detail editor of the service records, on a stored record of the
    // window captures' rows, and the box each refusal shows: its text, title
    // and icon, as the editors' own descriptions give them.
    void mensajesEditores_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("estilo");
        for (const FilaEditor &f : kFilasEditores) {
            const RegistroEditores &r = kRegistrosEditores[f.registro];
            const QString a = QLatin1String(r.abm), b = QLatin1String(r.busqueda), ed = QLatin1String(f.editor);
            QStringList pasos = {QStringLiteral("abrir ") + b,
                                 QStringLiteral("clic %1.cmdBuscar").arg(b),
                                 QStringLiteral("fila %1.%2 600000000001").arg(b, QLatin1String(r.grilla)),
                                 QStringLiteral("clic %1.cmdEditar").arg(b),
                                 QStringLiteral("pestana %1.%2").arg(a, QLatin1String(f.nuevo)),
                                 QStringLiteral("clic %1.%2").arg(a, QLatin1String(f.nuevo))};
            if (qstrcmp(f.accion, "no existe") == 0) {
                pasos << QStringLiteral("texto %1.cboCodigo ZZ999").arg(ed)
                      << QStringLiteral("texto %1.CboDescripcion NO HAY TAL").arg(ed);
                if (ed.contains(QLatin1String("Prac")))
                    pasos << QStringLiteral("texto %1.TxtCantidad 1").arg(ed);
            }
            // The psychiatric stay's requested practice asks for its day
            // after its professional.
            if (qstrcmp(f.accion, "sin fecha") == 0) {
                pasos << QStringLiteral("texto %1.cboCodigo 330101").arg(ed)
                      << QStringLiteral("texto %1.CboDescripcion PSICOTERAPIA").arg(ed)
                      << QStringLiteral("texto %1.TxtCantidad 1").arg(ed)
                      << QStringLiteral("elegir %1.CboProfesional 0").arg(ed);
            }
            for (const QString &campo : QString::fromUtf8(f.campos).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int blanco = campo.indexOf(QLatin1Char(' '));
                pasos << campo.left(blanco) + QLatin1Char(' ') + ed + QLatin1Char('.') + campo.mid(blanco + 1);
            }
            pasos << QStringLiteral("clic %1.cmdAceptar").arg(ed);
            QTest::addRow("%s %s", f.editor, f.accion)
                << ed << pasos << QString::fromUtf8(f.texto) << QStringLiteral("Vordanes") << f.estilo;
        }
    }
    void mensajesEditores()
    {
        QFETCH(QString, editor);
        QFETCH(QStringList, pasos);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(int, estilo);
        static bool cargado = false;
        if (!cargado) {
            QFile datos(prueba::CarpetaFuentes() + QStringLiteral("/tests/capturas/datos.sql"));
            QVERIFY(datos.open(QIODevice::ReadOnly));
            QVERIFY(m_base->ejecutarSql(QString::fromUtf8(datos.readAll())));
            cargado = true;
        }
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        for (int i = 0; i < pasos.size(); ++i) {
            const QStringList partes = pasos[i].split(QLatin1Char(' '));
            if (i == pasos.size() - 1) {
                QVERIFY2(prueba::VentanaAbierta(editor), qPrintable(m_guion->textos().join('/')));
                m_guion->limpiar();
            }
            QVERIFY2(prueba::DarPaso(partes.value(0), partes.value(1), partes.mid(2).join(QLatin1Char(' '))),
                     qPrintable(pasos[i] + QStringLiteral(" / ") + m_guion->textos().join('/')));
            prueba::Vaciar();
        }
        const Mensaje m = m_guion->ultimo();
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.titulo, titulo);
        QCOMPARE(m.estilo, estilo);
    }

private:
    // Named groups of rows and steps of the longer tests above.

    void revisarEmergenteDeLaLista(MDIFormPrincipal *p, const std::function<void()> &asignar, QStringList &fallas, QSet<QString> &alcanzadas)
    {
        // The beneficiary list's pop-up, with a beneficiary chosen, as the
        // user who may only search that list.
        const std::pair<const char *, QAction *> popup[] = {
            {"Nuevo", p->MnuPopupSub[0]},
            {"Editar", p->MnuPopupSub[1]},
            {"Prestación Ambulatoria", p->MnuPrestacionpop[0]},
            {"Prestación Internación", p->MnuPrestacionpop[1]},
            {"Psiquiatria Ambulatoria", p->MnuPsiquiatriapop[0]},
            {"Psiquiatria Internación", p->MnuPsiquiatriapop[1]},
            {"Traslados", p->MnuTrasladospop},
        };
        for (const auto &[texto, item] : popup) {
            CerrarTodasLasVentanas();
            prueba::Vaciar();
            asignar();
            QVERIFY(AbrirVentana(QStringLiteral("FrmPrestadorAfiliadoBusqueda")));
            auto *lista = FormularioExistente<FrmPrestadorAfiliadoBusqueda>();
            QVERIFY(lista);
            lista->TxtBeneficio->setText(QStringLiteral("600000000009"));
            QVERIFY(lista->cmdBuscar->isEnabled());
            lista->cmdBuscar->click();
            int fila = 0;
            for (int i = 1; i < lista->flgPrestador->Rows(); ++i)
                if (lista->flgPrestador->TextMatrix(i, 0) == QLatin1String("600000000009"))
                    fila = i;
            QVERIFY(fila > 0);
            lista->flgPrestador->setRow(fila);
            item->trigger();
            Revisar(QStringLiteral("emergente ") + QLatin1String(texto), fallas, alcanzadas,
                    {QStringLiteral("FrmPrestadorAfiliadoBusqueda")});
        }
    }

    void revisarPanelDeInicio(const std::function<void()> &asignar, QStringList &fallas, QSet<QString> &alcanzadas)
    {
        // The start panel.
        for (const char *boton : {"CmdAfiliados", "CmdAmbulatioP", "CmdInternacionP", "CmdAmbulatorioPsi",
                                  "CmdInternacionPsi", "CmdTraslados", "CmdAsignarRed", "CmdExportacion"}) {
            CerrarTodasLasVentanas();
            prueba::Vaciar();
            asignar();
            QVERIFY(AbrirVentana(QStringLiteral("FrmInicio")));
            auto *inicio = FormularioExistente<FrmInicio>();
            QVERIFY(inicio);
            auto *b = inicio->findChild<QPushButton *>(QLatin1String(boton));
            QVERIFY2(b, boton);
            b->click();
            Revisar(QStringLiteral("panel ") + QLatin1String(boton), fallas, alcanzadas);
        }
    }

    // What a window opened larger than the area gets wrong in its place:
    // a frame that fits out of the view, moved further than its focus needs,
    // scroll bars that stop short, Aceptar or Cerrar out of sight.
    void faltasDelMarcoYSusComandos(VentanaMdi *v, QWidget *vista, const QRect &marco, QWidget *enfocado, bool botones, QStringList &fallas)
    {
        const QScrollBar *hbar = AreaMdi()->horizontalScrollBar(), *vbar = AreaMdi()->verticalScrollBar();
        const QRect vistaRect = vista->rect();
        if ((marco.width() <= vista->width() && (marco.x() < 0 || marco.right() >= vistaRect.right() + 1)) ||
            (marco.height() <= vista->height() && (marco.y() < 0 || marco.bottom() >= vistaRect.bottom() + 1)))
            fallas << QStringLiteral("fits, but opens at %1,%2 (%3x%4 in %5x%6)")
                          .arg(marco.x())
                          .arg(marco.y())
                          .arg(marco.width())
                          .arg(marco.height())
                          .arg(vista->width())
                          .arg(vista->height());
        // Moved left by no more than puts the control's end at the view's.
        if (enfocado && marco.x() < 0 &&
            enfocado->mapTo(vista, QPoint(0, 0)).x() + qMin(enfocado->width(), vista->width()) < vista->width() - 2)
            fallas << QStringLiteral("opens %1 px left of the area, more than %2 needs")
                          .arg(-marco.x())
                          .arg(enfocado->objectName());
        if (marco.right() + 1 - vista->width() > hbar->maximum() - hbar->value() ||
            marco.bottom() + 1 - vista->height() > vbar->maximum() - vbar->value())
            fallas << QStringLiteral("the scroll bars reach %1,%2 of the frame's end %3,%4")
                          .arg(vista->width() + hbar->maximum() - hbar->value())
                          .arg(vista->height() + vbar->maximum() - vbar->value())
                          .arg(marco.right() + 1)
                          .arg(marco.bottom() + 1);
        QStringList comandos;
        for (QPushButton *b : botones ? v->findChildren<QPushButton *>() : QList<QPushButton *>()) {
            const QString texto = b->text().remove(QLatin1Char('&'));
            if (!b->isVisible() || (texto != QLatin1String("Aceptar") && texto != QLatin1String("Cerrar")))
                continue;
            comandos << texto;
            bool desplazado = false;
            for (QWidget *a = b->parentWidget(); a && a != v; a = a->parentWidget())
                desplazado = desplazado || qobject_cast<QScrollArea *>(a);
            if (desplazado || !prueba::EnVista(b, vista))
                fallas << QStringLiteral("opens with %1 out of sight").arg(texto);
        }
        if (botones && comandos.size() != 2)
            fallas << QStringLiteral("shows %1 of Aceptar and Cerrar").arg(comandos.join(QLatin1Char(',')));
    }

    static void FaltasDeCajas(const QMap<QString, int> &ahora, const QMap<QString, int> &fresco, int i, int puntos, QStringList &fallas)
    {
        // Every box as wide as when the window opened at that font, and
        // the same boxes in sight.
        for (auto it = fresco.cbegin(); it != fresco.cend(); ++it)
            if (!ahora.contains(it.key()))
                fallas << QStringLiteral("change %1 to %2pt: box %3 out of sight, %4 px wide opened at %2pt")
                              .arg(i)
                              .arg(puntos)
                              .arg(it.key())
                              .arg(it.value());
            else if (qAbs(ahora[it.key()] - it.value()) > 2)
                fallas << QStringLiteral("change %1 to %2pt: box %3 %4 px wide, opened at %2pt %5 px")
                              .arg(i)
                              .arg(puntos)
                              .arg(it.key())
                              .arg(ahora[it.key()])
                              .arg(it.value());
        for (auto it = ahora.cbegin(); it != ahora.cend(); ++it)
            if (!fresco.contains(it.key()))
                fallas << QStringLiteral("change %1 to %2pt: box %3 in sight, not when opened at %2pt")
                              .arg(i)
                              .arg(puntos)
                              .arg(it.key());
    }

    static void FaltasDeLetra(VentanaMdi *v, const QHash<const QWidget *, std::pair<qreal, bool>> &letra, int i, int puntos, int primera, QStringList &fallas)
    {
        // Every control follows the desktop's font.
        for (QWidget *w : v->findChildren<QWidget *>())
            if (w->window() == v->window() && letra.contains(w)) {
                const auto [proporcion, negrita] = letra.value(w);
                if (qAbs(w->font().pointSizeF() - proporcion * puntos) > 0.01 || w->font().bold() != negrita)
                    fallas << QStringLiteral("change %1 to %2pt: %3 %4 \"%5\" at %6pt%7, opened at %8pt%9")
                                  .arg(i)
                                  .arg(puntos)
                                  .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                  .arg(qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                       : qobject_cast<QAbstractButton *>(w)
                                           ? qobject_cast<QAbstractButton *>(w)->text()
                                           : QString())
                                  .arg(w->font().pointSizeF())
                                  .arg(w->font().bold() ? QStringLiteral(" bold") : QString())
                                  .arg(proporcion * primera)
                                  .arg(negrita ? QStringLiteral(" bold") : QString());
            }
    }

private Q_SLOTS:
    // The record windows with tabs, in the work area of a 1600x1000 display
    // at 8, 12 and 20 points: every tab's caption reads whole in its bar, so
    // the clerk sees each tab there is (no caption cut at the bar's end or
    // within its tab, no tab hidden behind the bar's scroll arrows). However
    // the window makes room for them, its tabs and commands keep their
    // captions (and so their letters) and Tab goes through it as at 8 points.
    void pestanasEnterasEnElArea()
    {
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QSize antes = p->size();
        QStringList fallas;
        for (const char *ventana : {"frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM",
                                    "frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
                                    "frmPrestadorABM"}) {
            QStringList aOcho;
            for (int puntos : {8, 12, 20}) {
                const QString nombre = QString::fromLatin1(ventana);
                AreaEnPantalla(puntos);
                Asignar();
                std::function<void()> cerrar;
                QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(nombre, puntos, cerrar));
                QVERIFY2(v, ventana);
                prueba::AsentarDisposiciones();
                for (QTabBar *barra : v->findChildren<QTabBar *>()) {
                    if (!barra->isVisible())
                        continue;
                    QStringList ocultas;
                    for (int i = 0; i < barra->count(); ++i) {
                        const QString texto = barra->tabText(i).remove(QLatin1Char('&'));
                        if (barra->isTabVisible(i) &&
                            (!barra->rect().contains(barra->tabRect(i)) ||
                             barra->fontMetrics().horizontalAdvance(texto) > barra->tabRect(i).width()))
                            ocultas << texto;
                    }
                    bool flechas = false;
                    for (QToolButton *b : barra->findChildren<QToolButton *>())
                        flechas = flechas || b->isVisible();
                    if (!ocultas.isEmpty() || flechas)
                        fallas << QStringLiteral("%1 at %2pt: tab bar %3 px wide, tabs not whole [%4]%5")
                                      .arg(nombre)
                                      .arg(puntos)
                                      .arg(barra->width())
                                      .arg(ocultas.join(QLatin1String(", ")))
                                      .arg(flechas ? QStringLiteral(", scroll arrows shown") : QString());
                }
                // Wherever they stand, the commands show their captions whole.
                for (QPushButton *b : v->findChildren<QPushButton *>())
                    if (b->isVisible() && (b->width() < b->sizeHint().width() || b->height() < b->sizeHint().height()))
                        fallas << QStringLiteral("%1 at %2pt: %3 %4x%5, asks %6x%7")
                                      .arg(nombre)
                                      .arg(puntos)
                                      .arg(b->objectName())
                                      .arg(b->width())
                                      .arg(b->height())
                                      .arg(b->sizeHint().width())
                                      .arg(b->sizeHint().height());
                // The Tab stops in their order, with the captions of the
                // commands and tabs among them.
                QStringList recorrido = prueba::CadenaTabulacion(v, 1000);
                for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
                    if (!b->text().isEmpty())
                        recorrido << b->objectName() + QLatin1Char('=') + b->text();
                for (QTabBar *barra : v->findChildren<QTabBar *>())
                    for (int i = 0; i < barra->count(); ++i)
                        recorrido << barra->tabText(i);
                if (puntos == 8)
                    aOcho = recorrido;
                else if (recorrido != aOcho)
                    fallas << QStringLiteral("%1 at %2pt: Tab stops and captions [%3], at 8pt [%4]")
                                  .arg(nombre)
                                  .arg(puntos)
                                  .arg(recorrido.join(QLatin1Char(',')), aOcho.join(QLatin1Char(',')));
                if (v)
                    cerrar();
                prueba::Vaciar();
                CerrarTodasLasVentanas();
                prueba::Vaciar();
            }
        }
        QApplication::setFont(m_fuenteOriginal);
        p->resize(antes);
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // A turn of the mouse wheel over a record's drop-down list (the pointer
    // crossing it while the clerk scrolls the window's body to reach its
    // tabs) leaves the entry it shows, whether it holds the focus or not: only
    // the keys and clicks that choose change a value, and a record saved then
    // would carry an entry nobody chose. Nor does the turn move the focus into
    // the list (the field the clerk is in would be left and checked); it goes
    // on to the scroll area around the list, which scrolls when it can. At 20
    // points, so that the bodies scroll.
    void ruedaSobreUnaListaNoLaCambia_data()
    {
        QTest::addColumn<QString>("ventana");
        for (const char *v : {"frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM",
                              "frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM", "frmPrestadorABM"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }

    void ruedaSobreUnaListaNoLaCambia()
    {
        QFETCH(QString, ventana);
        Asignar();
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(AbrirConLetra(ventana, 20, cerrar));
        const auto alFinal = qScopeGuard([&] {
            if (v && !v->Cerrada())
                cerrar();
            prueba::Vaciar();
            CerrarTodasLasVentanas();
            QApplication::setFont(m_fuenteOriginal);
            prueba::Vaciar();
        });
        QVERIFY2(v && !v->Cerrada(), qPrintable(ventana));
        prueba::AsentarDisposiciones();
        QStringList fallas;
        int probadas = 0, desplazadas = 0;
        for (QComboBox *lista : v->findChildren<QComboBox *>()) {
            if (!lista->isVisible() || !lista->isEnabled() || lista->count() < 2)
                continue;
            ++probadas;
            QAbstractScrollArea *area = nullptr;
            for (QWidget *p = lista->parentWidget(); p && !area; p = p->parentWidget())
                area = qobject_cast<QAbstractScrollArea *>(p);
            const QScrollBar *barra = area ? area->verticalScrollBar() : nullptr;
            const int antes = lista->currentIndex();
            const QWidget *foco = QApplication::focusWidget();
            // Towards an entry there is: down from the first, up from the last.
            const int giro = antes >= lista->count() - 1 ? 120 : -120;
            const int desde = barra ? barra->value() : 0;
            const bool puede = barra && (giro < 0 ? desde < barra->maximum() : desde > barra->minimum());
            // As the mouse gives it: from the window system, so that it goes
            // on to the parents the list leaves it to and may move the focus.
            const QPointF centro = QRectF(lista->rect()).center();
            QWheelEvent rueda(centro, lista->mapToGlobal(centro), QPoint(), QPoint(0, giro), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&rueda);
            qApp->notify(lista, &rueda);
            prueba::Vaciar();
            const QString cual = lista->objectName();
            if (lista->currentIndex() != antes)
                fallas << QStringLiteral("%1 went from \"%2\" to \"%3\"")
                              .arg(cual, lista->itemText(antes), lista->currentText());
            if (QApplication::focusWidget() != foco)
                fallas << QStringLiteral("%1 took the focus from %2")
                              .arg(cual, foco ? foco->objectName() : QStringLiteral("nothing"));
            if (puede && barra->value() == desde)
                fallas << QStringLiteral("%1: %2 did not scroll").arg(cual, area->objectName());
            desplazadas += puede && barra->value() != desde;
        }
        if (probadas == 0)
            fallas << QStringLiteral("no drop-down list with entries to try");
        // At 20 points each of these bodies is taller than its view.
        else if (desplazadas == 0)
            fallas << QStringLiteral("no turn scrolled the area around its list");
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestVentanas)
#include "test_ventanas.moc"
