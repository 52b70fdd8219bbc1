#pragma once
// Opening any window of the program by its name as a user reaches it: the
// registered windows through the registry, and those that open otherwise
// (the main window, the sign-in, pickers, the medication plan through its
// hand-over, the account windows from their lists) the way the program opens
// them. Shared by the window checks and the window capture program.
//
// Header only: it needs the libraries of every window, which its users link.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "exchange/emulation/ventanasemulacion.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "exchange/ventanasexchange.h"
#include "providers/ventanasprestadores.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/listacuentas.h"
#include "security/seguridad.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "core/valores.h"
#include "security/principal.h"
#include "services/transfers/frmtraslado.h"
#include "shell/eligefechacg.h"
#include "shell/frmpresenta.h"
#include "shell/mdiformprincipal.h"
#include "shell/ventanasshell.h"
#include "tests/support/basedeprueba.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace vrd::prueba {

// Every library's windows, registered as the program's start registers them.
inline void RegistrarTodasLasVentanas()
{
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
    RegistrarVentanasExchange();
}

// The main window shown over every registered window, to user 1 with the
// server's date, at the size the window checks start from: false when it did
// not open.
inline bool PrincipalConTodasLasVentanas()
{
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    RegistrarTodasLasVentanas();
    MDIFormPrincipal *p = Principal()->MostrarPrincipal() ? MDIFormPrincipal::Existente() : nullptr;
    if (!p)
        return false;
    // Out of the maximised state first, and its events run: the platform
    // answers the maximising with the screen's size when events next run,
    // and that answer, coming after the size set here, would shrink the
    // main window to the screen in the middle of whichever check ran events
    // first, every check after it working in a smaller area.
    p->showNormal();
    p->resize(1280, 900);
    QCoreApplication::processEvents();
    return p->size() == QSize(1280, 900);
}

// The record window side of the medication hand-over, for the plan: a stored
// stay's entry (see AbrirVentanaPorNombre).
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

// Opens the named window and answers the widget whose controls are checked
// (nullptr when it does not open) and, in foto, the one to picture; cerrar
// closes it again.
inline QWidget *AbrirVentanaPorNombre(const QString &nombre, BaseDePrueba &base, QWidget *&foto,
                                      std::function<void()> &cerrar)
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
        cerrar = [l] {
            if (l)
                l->close();
        };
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
        base.ejecutarSql(QStringLiteral(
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
        {"frmUsuariosTevanGruposTevan", "frmUsuarioTevan", "frmUsuarioTevanABM", false, &frmUsuarioTevanABM::cmdGrupos},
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
    cerrar = [v = QPointer<VentanaMdi>(v)] {
        if (v)
            v->Unload();
    };
    return v;
}

// The open, shown window of that name (its registered name).
inline VentanaMdi *VentanaAbierta(const QString &nombre)
{
    for (VentanaMdi *v : VentanasAbiertas()) {
        QString n = v->objectName();
        if (n.isEmpty()) {
            n = QString::fromLatin1(v->metaObject()->className());
            n = n.mid(n.lastIndexOf(QLatin1Char(':')) + 1);
        }
        if (n.compare(nombre, Qt::CaseInsensitive) == 0 && !v->Cerrada() && v->isVisible())
            return v;
    }
    return nullptr;
}

// A control of an open window as "window.control": by its name, or a button
// without one by its caption.
template <class T>
T *ControlDe(const QString &ventanaYControl)
{
    const qsizetype punto = ventanaYControl.indexOf(QLatin1Char('.'));
    VentanaMdi *v = VentanaAbierta(ventanaYControl.left(punto));
    if (!v)
        return nullptr;
    const QString nombre = ventanaYControl.mid(punto + 1);
    const QList<T *> controles = v->findChildren<T *>();
    for (T *c : controles)
        if (c->objectName() == nombre)
            return c;
    // A button without a name, by its caption.
    for (T *c : controles)
        if (auto *b = qobject_cast<QAbstractButton *>(c);
            b && b->objectName().isEmpty() && b->text().remove(QLatin1Char('&')) == nombre)
            return c;
    return nullptr;
}

// One step of a clerk's walk, on a window by its registered name (V) and a
// control of it by name (C); false when it cannot be taken:
//   abrir V            opens V as its menu item does
//   clic V.C           clicks button C (when enabled)
//   texto V.C valor    types valor into box (or typeable combo) C
//   fila V.C n         chooses row n of grid C
//   fila V.C texto     chooses the first row of grid C with a cell that reads texto
//   pestana V.C        shows the tab that holds control C
//   elegir V.C n       chooses entry n of list C
inline bool DarPaso(const QString &orden, const QString &objeto, const QString &valor)
{
    if (orden == QLatin1String("abrir"))
        return AbrirVentana(objeto);
    if (orden == QLatin1String("clic")) {
        auto *b = ControlDe<QAbstractButton>(objeto);
        if (!b || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    if (orden == QLatin1String("texto")) {
        if (auto *c = ControlDe<QLineEdit>(objeto)) {
            c->setText(valor);
            return true;
        }
        auto *combo = ControlDe<QComboBox>(objeto);
        if (!combo || !combo->isEditable())
            return false;
        combo->setEditText(valor);
        return true;
    }
    if (orden == QLatin1String("fila")) {
        auto *g = ControlDe<Grilla>(objeto);
        if (!g)
            return false;
        bool numero = false;
        int fila = valor.toInt(&numero);
        if (!numero) {
            fila = 0;
            for (int r = 1; r < g->Rows() && !fila; ++r)
                for (int c = 0; c < g->Cols() && !fila; ++c)
                    if (g->TextMatrix(r, c) == valor)
                        fila = r;
        }
        if (fila < 1 || fila >= g->Rows())
            return false;
        g->setRow(fila);
        g->setRowSel(fila);
        return true;
    }
    if (orden == QLatin1String("elegir")) {
        auto *combo = ControlDe<QComboBox>(objeto);
        if (!combo || valor.toInt() >= combo->count())
            return false;
        combo->setCurrentIndex(valor.toInt());
        return true;
    }
    if (orden == QLatin1String("pestana")) {
        auto *c = ControlDe<QWidget>(objeto);
        for (QWidget *w = c; w; w = w->parentWidget())
            if (auto *t = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                t && t->indexOf(w) >= 0) {
                t->setCurrentWidget(w);
                return true;
            }
        return false;
    }
    return false;
}

} // namespace vrd::prueba
