#pragma once
// The main window's menu bar and its hidden pop-up menu: every menu and item
// under its control name, the item families with their indexes, the function
// code of each governed item (its help context id), the menus of each
// installation profile and the commands.
//
// A family is addressed as in mnuPrestacionesItem[0]; an index the family does
// not have gives nullptr (mnuClientesAfiliadosItem has no index 2). A menu's
// visibility and enabled state are those of its menuAction().

#include "security/principal.h"

#include <QList>
#include <QMap>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vrd {

class MDIFormPrincipal;

class ArregloMenu {
public:
    QAction *operator[](int indice) const { return m_items.value(indice, nullptr); }
    QList<int> Indices() const { return m_items.keys(); }
    int Cantidad() const { return int(m_items.size()); }
    void Agregar(int indice, QAction *accion) { m_items.insert(indice, accion); }

private:
    QMap<int, QAction *> m_items;
};

// The function code an item carries (0 when none).
int CodigoFuncion(const QAction *item);

struct MenuMDI {
    QMenu *mnuRed = nullptr;
    QAction *separadorseguridad = nullptr;
    ArregloMenu mnuTablaEleccionItem;

    QMenu *BusquedasGral = nullptr;
    QAction *BuscaDiag = nullptr;
    QAction *BuscaPracticas = nullptr;

    QMenu *mnuClientesAfiliados = nullptr;
    ArregloMenu mnuClientesAfiliadosItem;
    QAction *MnuSep2 = nullptr;

    QMenu *MnuPrestadoresMod = nullptr;
    QMenu *mnuPrestadoresTablas = nullptr;
    ArregloMenu mnuPrestadoresTablasItem;

    QMenu *MnuPrestacionesMod = nullptr;
    QMenu *MnuPrestaciones = nullptr;
    ArregloMenu mnuPrestacionesItem;
    QMenu *MnuPsiquiatria = nullptr;
    ArregloMenu mnuPsiquiatriaItem;
    QMenu *MnuTraslados = nullptr;
    ArregloMenu mnuTrasladosItem;
    QMenu *mnuInfoPrestaciones = nullptr;
    ArregloMenu mnuInfoPrestacionesItem;
    ArregloMenu mnuInfoPrestacionesItemSub;
    ArregloMenu mnuInfoPrestacionesItemSub2;
    QAction *MnuSep4 = nullptr;

    QMenu *MnuImpoExpoMod = nullptr;
    QMenu *mnuvordanes = nullptr;
    QMenu *mnuvordanesExportaciones = nullptr;
    ArregloMenu mnuvordanesExportacionesItem;
    QMenu *mnuVordanesImportaciones = nullptr;
    QAction *ImpoVadem = nullptr;
    QAction *impopadron = nullptr;
    QAction *impoFP = nullptr;
    QMenu *mnuEmu = nullptr;
    QAction *mnuImpotxt = nullptr;
    QAction *MnuSep5 = nullptr;

    QMenu *MnuSeguridadMod = nullptr;
    QMenu *mnuSeguridadUser = nullptr;
    ArregloMenu mnuSeguridadUserItem;
    QMenu *mnuSeguridadPolitica = nullptr;
    ArregloMenu mnuSeguridadPoliticaItem;
    QAction *MnuSep6 = nullptr;

    QMenu *mnuAyuda = nullptr;
    ArregloMenu mnuAyudaItem;

    // Never in the bar.
    QMenu *MnuPopup = nullptr;
    ArregloMenu MnuPopupSub;
    QAction *MnuSeparador3 = nullptr;
    ArregloMenu MnuPrestacionpop;
    QAction *MnuSeparador = nullptr;
    ArregloMenu MnuPsiquiatriapop;
    QAction *MnuSeparador2 = nullptr;
    QAction *MnuTrasladospop = nullptr;
};

// Builds the menus into the bar (the pop-up menu as a child of the owner) and
// connects every command to the main window.
void ArmarMenus(MDIFormPrincipal &principal, QMenuBar *barra);

// Shows the menus of the installation profile in strPerfilInstalacion (the
// main window's load step).
void ConfigurarMenuPorPerfil(MenuMDI &menus);

// The items that grants govern, family by family in the permission loader's
// search order: every item of the nine families but the separators and
// "&Cerrar Sesión" and "&Salir", and after the export the import items that
// share its function (each under its control name, index 0).
QList<ItemGobernado> ItemsGobernados(const MenuMDI &menus);

// The common way a command opens a window: load, show, bring to front. A window
// that is not registered, or that closes itself while it opens, leaves the
// command without a word; a failure of the load is reported for the main window.
bool AbrirDesdeMenu(const QString &nombre);

} // namespace vrd
