#pragma once
// A main window of our own for the tests of the sign-in: the nine governed menu
// families and the import items that follow the export, as plain actions, and
// a record of what the sign-in asked of it.

#include "core/valores.h"
#include "security/frmlogin.h"
#include "security/frmusuariotevanobtenerpermisos.h"
#include "security/principal.h"
#include "security/sesion.h"

#include <QAction>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

namespace vrd::prueba {

class PrincipalDePrueba : public PuertoPrincipal {
public:
    PrincipalDePrueba()
    {
        // family, then index, caption and function code of each item.
        struct Item {
            const char *familia;
            int indice;
            const char *texto;
            int codigo;
        };
        static const Item kItems[] = {
            {"mnuTablaEleccionItem", 0, "Asignar Red/Prestador", 10005},
            {"mnuTablaEleccionItem", 1, "Desasignar Red/Prestador", 10006},
            {"mnuTablaEleccionItem", 2, "-", 0},
            {"mnuTablaEleccionItem", 3, "&Cerrar Sesión", 0},
            {"mnuTablaEleccionItem", 4, "-", 0},
            {"mnuTablaEleccionItem", 5, "&Salir", 0},
            {"mnuClientesAfiliadosItem", 0, "Beneficios/Grupos", 12001},
            {"mnuClientesAfiliadosItem", 1, "Personas", 12003},
            {"mnuClientesAfiliadosItem", 3, "Beneficiarios", 12002},
            {"mnuPrestadoresTablasItem", 0, "Redes", 13001},
            {"mnuPrestadoresTablasItem", 1, "Profesionales/Vordanes", 13002},
            {"mnuPrestadoresTablasItem", 2, "Prestadores", 13003},
            {"mnuPrestacionesItem", 0, "Ambulatorias", 14001},
            {"mnuPrestacionesItem", 1, "Internaciones", 14002},
            {"mnuPsiquiatriaItem", 0, "Ambulatorias", 14003},
            {"mnuPsiquiatriaItem", 1, "Internaciones", 14004},
            {"mnuTrasladosItem", 0, "Traslados", 14005},
            {"mnuvordanesExportacionesItem", 0, "Información de Vordanes", 15005},
            // The imports follow the export's function.
            {"ImpoVadem", 0, "Importacion &Nomenclador/Vademecum", 15005},
            {"impopadron", 0, "Importacion &Padron", 15005},
            {"mnuImpotxt", 0, "Proceso de Emulación", 15005},
            {"mnuSeguridadUserItem", 0, "Cuentas de Usuarios", 18001},
            {"mnuSeguridadUserItem", 1, "Cuentas de Grupos", 18002},
            {"mnuSeguridadUserItem", 2, "-", 0},
            {"mnuSeguridadUserItem", 3, "Cambiar contraseña", 18003},
            {"mnuSeguridadUserItem", 4, "-", 0},
            {"mnuSeguridadUserItem", 5, "Desbloquear Cuentas", 18004},
            {"mnuSeguridadPoliticaItem", 0, "Cuentas", 18007},
            {"mnuSeguridadPoliticaItem", 1, "-", 0},
            {"mnuSeguridadPoliticaItem", 2, "Módulos y Funciones del sistema", 18010},
            {"mnuSeguridadPoliticaItem", 3, "-", 0},
            {"mnuSeguridadPoliticaItem", 4, "Permisos de Usuario", 18011},
            {"mnuSeguridadPoliticaItem", 5, "Permisos de Grupo", 18012},
        };
        for (const Item &i : kItems) {
            auto accion = std::make_unique<QAction>(QString::fromUtf8(i.texto));
            accion->setSeparator(QLatin1String(i.texto) == QLatin1String("-"));
            m_items.append({QString::fromLatin1(i.familia), i.indice, i.codigo, accion.get()});
            m_acciones.push_back(std::move(accion));
        }
        FijarPuertoPrincipal(this);
    }
    ~PrincipalDePrueba() override
    {
        if (Principal() == this)
            FijarPuertoPrincipal(nullptr);
    }

    bool MostrarPrincipal() override
    {
        ++mostrada;
        cargada = true;
        return respuestaMostrar;
    }
    bool PrincipalCargada() const override { return cargada; }
    void CerrarPrincipal() override
    {
        ++cerrada;
        cargada = false;
    }
    QList<ItemGobernado> ItemsGobernados() override { return m_items; }
    void EscribirPanelUsuario(const QString &texto) override { panelUsuario = texto; }
    void MostrarInicio() override { ++inicio; }
    // As the main window's "Cerrar Sesión": the sign-out, then no main window
    // and no current user.
    void CerrarSesion() override
    {
        ++sesionCerrada;
        if (GuardarSalida(Valores().intCodUsuarioActual))
            FijarUsuarioConSesion(0);
        cargada = false;
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    }

    // "family(index)" of every enabled item that is not a separator, in menu order.
    QStringList Habilitados() const
    {
        QStringList h;
        for (const ItemGobernado &i : m_items)
            if (!i.accion->isSeparator() && i.accion->isEnabled())
                h << QStringLiteral("%1(%2)").arg(i.familia).arg(i.indice);
        return h;
    }

    bool respuestaMostrar = true;
    bool cargada = false;
    int mostrada = 0;
    int cerrada = 0;
    int inicio = 0;
    int sesionCerrada = 0;
    QString panelUsuario;

private:
    QList<ItemGobernado> m_items;
    std::vector<std::unique_ptr<QAction>> m_acciones;
};

// Closes what a sign-in left open, the permission loader (its timer stopped
// first) and the sign-in window; nobody stays signed in.
inline void CerrarIngreso()
{
    if (frmUsuarioTevanObtenerPermisos *c = CargadorAbierto()) {
        c->Timer1->stop();
        delete c;
    }
    delete LoginAbierto();
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    // The session's server lock goes too, as at the program's end.
    FijarUsuarioConSesion(0);
}

} // namespace vrd::prueba
