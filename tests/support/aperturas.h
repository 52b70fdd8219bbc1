#pragma once
// Opening any window of the program by its name as a user reaches it: the
// registered windows through the registry, and those that open otherwise
// (the main window, the sign-in, pickers, the medication plan through its
// hand-over, the account windows from their lists) the way the program opens
// them. Shared by the window checks and the window capture program.
//
// Header only: it needs the libraries of every window, which its users link.

#include "core/ui/registro.h"
#include "core/ui/ventanamdi.h"
#include "security/frmcambiarcontrasena.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanabm.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/listacuentas.h"
#include "security/seguridad.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/entradamedicacion.h"
#include "shell/eligefechacg.h"
#include "shell/frmpresenta.h"
#include "shell/mdiformprincipal.h"
#include "tests/support/basedeprueba.h"
#include "core/ui/grilla.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace vrd::prueba {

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

} // namespace vrd::prueba
