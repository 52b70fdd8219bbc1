/*
 * Builds the main window's menu bar and its pop-up menu, connects the items to their commands, and
 * decides which menus an installation profile shows. ArmarMenus comes first: it fills the MenuMDI
 * pointers that ConfigurarMenuPorPerfil and ItemsGobernados then use without a null test. Each
 * item's function code travels on the QAction itself, written when the item is made and read back
 * by CodigoFuncion. A chosen item mostly ends in AbrirDesdeMenu or one of the special openers, and
 * these run their steps inside Protegido so that an ErrorVrd is handled in one place.
 */
#include "shell/menumdi.h"

#include "core/errores.h"
#include "core/ui/errorventana.h"
#include "core/ui/menupopup.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "shell/mdiformprincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace vrd {

namespace {
// Key of the dynamic property that holds an item's function code. Item writes it and CodigoFuncion
// reads it, so both must go through this constant.
const char *const kCodigo = "HelpContextID";

// The action is owned by the menu it is added to. A code of 0, the default, is also what
// CodigoFuncion returns for an action without the property, so the two cases cannot be told apart.
QAction *Item(QMenu *menu, const QString &nombre, const QString &texto, int codigo = 0)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(nombre);
    a->setProperty(kCodigo, codigo);
    return a;
}

// Sets no code property, so CodigoFuncion gives 0 for a separator.
QAction *Separador(QMenu *menu, const QString &nombre)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(nombre);
    return a;
}

// The same object name goes to the menu and to its menuAction, because they are two objects: a
// search by name finds the submenu either as a QMenu or as the QAction that its parent displays.
QMenu *Submenu(QMenu *padre, const QString &nombre, const QString &texto)
{
    QMenu *m = padre->addMenu(texto);
    m->setObjectName(nombre);
    m->menuAction()->setObjectName(nombre);
    return m;
}

// Counterpart of Submenu for a title on the bar, with the same double naming.
QMenu *MenuBarra(QMenuBar *barra, const QString &nombre, const QString &texto)
{
    QMenu *m = barra->addMenu(texto);
    m->setObjectName(nombre);
    m->menuAction()->setObjectName(nombre);
    return m;
}

// Adds a run of items under explicit indices. The menu shows them in list order, while the index
// is just the key in the ArregloMenu, so gaps are allowed: mnuClientesAfiliadosItem holds 0, 1 and
// 3. A text of "-" makes a separator, which still takes up its index and whose code is ignored.
void Familia(ArregloMenu &familia, QMenu *menu, const QString &nombre,
             std::initializer_list<std::tuple<int, QString, int>> items)
{
    for (const auto &[indice, texto, codigo] : items) {
        // The index becomes part of the object name: mnuTablaEleccionItem with index 3 is named
        // "mnuTablaEleccionItem(3)".
        const QString control = nombre + QStringLiteral("(%1)").arg(indice);
        familia.Agregar(indice,
                        texto == QLatin1String("-") ? Separador(menu, control) : Item(menu, control, texto, codigo));
    }
}

// A menu of the profile is shown and usable, or hidden and disabled.
void Mostrar(QMenu *menu, bool mostrado)
{
    // The menuAction is the entry that the bar or the parent menu displays, so hiding it takes the
    // whole menu out of view. The flags of the items inside are left as they were and count again
    // once the menu is shown.
    menu->menuAction()->setVisible(mostrado);
    menu->menuAction()->setEnabled(mostrado);
}

// A command's window is opened under the main window's error handling: a
// failure is reported, and its answer retries, ends the program or closes
// the main window (which signs out).
bool Protegido(const std::function<bool()> &paso)
{
    // Each turn runs the whole step again from its beginning, so a step passed here must bear
    // being repeated after it failed halfway. A step that returns false ends the loop at once;
    // just an ErrorVrd answered with kReintentar leads to another turn. Other exception types pass
    // through to the caller.
    for (;;) {
        try {
            return paso();
        } catch (const ErrorVrd &error) {
            if (ManejarErrorFormulario(VentanaPrincipal(), error) != kReintentar)
                return false;
        }
    }
}

// The two search items share one window and differ only in the text passed here, "Practica" or
// "Diagnostico".
void BuscarPracticaODiagnostico(const QString &accion)
{
    // Capturing by reference is enough because Protegido runs the step before it returns.
    Protegido([&] {
        VentanaMdi *v = VentanaPorNombre(QStringLiteral("FrmBusquedaPD"));
        if (!v)
            return false;
        // The search reads it in its load step, and switches to it when already open.
        v->setProperty("Accion", accion);
        // There is no separate Cargar call before this, unlike in AbrirDesdeMenu: the property has
        // to be written before anything makes the window load.
        return v->Show();
    });
}

// The user and group lists serve accounts and permissions; the item chosen
// sets which window their buttons open before they read their rights.
void AbrirListaSeguridad(const QString &nombre, const QString &destino, bool cuentas, const QString &titulo)
{
    // Two menu items can name the same window: frmUsuarioTevan is opened both for "Usuarios" and
    // for "Permisos de Usuarios". Whatever differs between the two uses, such as destination,
    // buttons, texts and caption, is therefore set again on every call rather than left as the
    // last use had it.
    Protegido([&] {
        VentanaMdi *v = VentanaPorNombre(nombre);
        if (!v || !v->Cargar() || !v->Show())
            return false;
        // Must come before BuscarAcciones is invoked below, which needs to find the destination
        // already in place.
        v->setProperty("strFormularioDestino", destino);
        auto boton = [v](const char *control) { return v->findChild<QAbstractButton *>(QLatin1String(control)); };
        // Creating and deleting belong to the accounts use. Visibility is written in both
        // directions, so a list last used for permissions gets its buttons back. A control that is
        // not found is skipped.
        for (const char *control : {"cmdEliminar", "CmdNuevo"})
            if (QAbstractButton *b = boton(control))
                b->setVisible(cuentas);
        QAbstractButton *editar = boton("cmdEditar");
        // Undoes the "&Agregar/Quitar" text that the permissions use puts on this same button
        // further down.
        if (cuentas && editar)
            editar->setText(QStringLiteral("&Editar"));
        // Called by name, so the method has to be a slot or Q_INVOKABLE in the window's class. The
        // direct connection makes it finish before the next line, which the Cerrada test and the
        // isEnabled test below rely on.
        QMetaObject::invokeMethod(v, "BuscarAcciones", Qt::DirectConnection);
        // The call above may have ended with the window closed; in that case its focus, caption
        // and activation are left alone.
        if (v->Cerrada())
            return false;
        if (cuentas) {
            // Asked after BuscarAcciones so that the button's enabled state reflects the rights
            // just read. Qt gives no keyboard focus to a disabled widget, hence the test.
            if (QAbstractButton *nuevo = boton("CmdNuevo"); nuevo && nuevo->isEnabled())
                nuevo->setFocus();
        } else if (editar) {
            // Written after BuscarAcciones, so this text is the one that remains whatever that
            // method does to the button.
            editar->setText(QStringLiteral("&Agregar/Quitar"));
        }
        // The caption tells the two uses of one window apart, so it too follows the item chosen
        // and not the window's name.
        v->setCaption(titulo);
        v->Activar();
        return true;
    });
}

// The beneficiary list that showed the pop-up menu.
void LlamarListaBeneficiarios(void (ProcedimientosListaBeneficiarios::*procedimiento)())
{
    // When no window is registered under this name there is no list to call, and the item does
    // nothing.
    if (!VentanaRegistrada(QStringLiteral("FrmPrestadorAfiliadoBusqueda")))
        return;
    Protegido([&] {
        // The target is found by the interface it implements, not by its name: the dynamic_cast
        // gives null for windows without ProcedimientosListaBeneficiarios. The first match in the
        // order of VentanasAbiertas takes the call.
        for (VentanaMdi *v : VentanasAbiertas())
            if (auto *lista = dynamic_cast<ProcedimientosListaBeneficiarios *>(v)) {
                (lista->*procedimiento)();
                // Leaving right after the call means the iteration is not resumed, whatever the
                // procedure did to the set of open windows.
                return true;
            }
        // No open window implements the interface: the command ends quietly, without an error.
        return false;
    });
}

// The context object bounds the connection's life: once it is destroyed, Qt drops the connection
// and the command no longer runs. The lambda takes no parameter, so the checked flag that
// triggered carries is discarded.
void AlElegir(QAction *item, QObject *contexto, std::function<void()> comando)
{
    QObject::connect(item, &QAction::triggered, contexto, [comando = std::move(comando)] { comando(); });
}

// The name is captured by value because the lambda runs long after this function has returned. The
// result of AbrirDesdeMenu is not used here; errors have been reported by then.
void AlElegirVentana(QAction *item, QObject *contexto, const QString &nombre)
{
    AlElegir(item, contexto, [nombre] { AbrirDesdeMenu(nombre); });
}

// What each item does: most open their window by name; the pop-up's items
// run on the beneficiary list that opened it.
void ConectarMenus(MDIFormPrincipal &f)
{
    // The indices in this function are the ones given in ArmarMenus, separators included, so
    // renumbering a family there means changing it here too. In this family 2 and 4 are
    // separators, which is why the commands sit at 0, 1, 3 and 5.
    AlElegirVentana(f.mnuTablaEleccionItem[0], &f, QStringLiteral("frmAsignarRed"));
    // These commands capture f by reference; f is also the context, so the connection ends
    // together with the window it refers to.
    AlElegir(f.mnuTablaEleccionItem[1], &f, [&f] { f.Desasignar(); });
    AlElegir(f.mnuTablaEleccionItem[3], &f, [&f] { f.CerrarSesion(); });
    AlElegir(f.mnuTablaEleccionItem[5], &f, [&f] { f.Salir(); });
    AlElegir(f.BuscaDiag, &f, [] { BuscarPracticaODiagnostico(QStringLiteral("Diagnostico")); });
    AlElegir(f.BuscaPracticas, &f, [] { BuscarPracticaODiagnostico(QStringLiteral("Practica")); });
    // Index 3 and not 2: this family has no index 2.
    AlElegirVentana(f.mnuClientesAfiliadosItem[3], &f, QStringLiteral("FrmPrestadorAfiliadoBusqueda"));
    AlElegirVentana(f.mnuPrestadoresTablasItem[0], &f, QStringLiteral("frmRedes"));
    AlElegirVentana(f.mnuPrestadoresTablasItem[1], &f, QStringLiteral("frmProfesionalABM"));
    AlElegirVentana(f.mnuPrestadoresTablasItem[2], &f, QStringLiteral("frmPrestadorABM"));
    AlElegirVentana(f.mnuPrestacionesItem[0], &f, QStringLiteral("frmPrestacionesAmbulatorioABM"));
    AlElegirVentana(f.mnuPrestacionesItem[1], &f, QStringLiteral("frmPrestacionesInternacionABM"));
    AlElegirVentana(f.mnuPsiquiatriaItem[0], &f, QStringLiteral("frmPsiquiatriaAmbulatorioABM"));
    AlElegirVentana(f.mnuPsiquiatriaItem[1], &f, QStringLiteral("frmPsiquiatriaInternacionABM"));
    AlElegirVentana(f.mnuTrasladosItem[0], &f, QStringLiteral("frmTraslado"));
    AlElegirVentana(f.mnuvordanesExportacionesItem[0], &f, QStringLiteral("frmVordanesExportacion"));
    AlElegirVentana(f.ImpoVadem, &f, QStringLiteral("FrmImpoNV"));
    AlElegirVentana(f.impopadron, &f, QStringLiteral("frmImportacionGolvar"));
    AlElegirVentana(f.mnuImpotxt, &f, QStringLiteral("frmEmulacionImportacion"));
    AlElegirVentana(f.impoFP, &f, QStringLiteral("frmImportacionFP"));
    // Accounts and permissions pair up: this item and mnuSeguridadPoliticaItem[4] open the same
    // list with another destination, and mnuSeguridadUserItem[1] and mnuSeguridadPoliticaItem[5]
    // do so for groups.
    AlElegir(f.mnuSeguridadUserItem[0], &f, [] {
        AbrirListaSeguridad(QStringLiteral("frmUsuarioTevan"), QStringLiteral("frmUsuarioTevanABM"), true,
                            QStringLiteral("Usuarios"));
    });
    AlElegir(f.mnuSeguridadUserItem[1], &f, [] {
        AbrirListaSeguridad(QStringLiteral("frmGrupoTevan"), QStringLiteral("frmGrupoTevanABM"), true,
                            QStringLiteral("Grupos"));
    });
    AlElegirVentana(f.mnuSeguridadUserItem[3], &f, QStringLiteral("frmUsuarioTevanCambiarContraseña"));
    AlElegirVentana(f.mnuSeguridadUserItem[5], &f, QStringLiteral("frmDesbloquearCuenta"));
    AlElegirVentana(f.mnuSeguridadPoliticaItem[0], &f, QStringLiteral("frmPoliticaCuenta"));
    // Passing false for cuentas hides the create and delete buttons and turns the edit button into
    // "&Agregar/Quitar".
    AlElegir(f.mnuSeguridadPoliticaItem[4], &f, [] {
        AbrirListaSeguridad(QStringLiteral("frmUsuarioTevan"), QStringLiteral("frmUsuarioTevanPermisos"), false,
                            QStringLiteral("Permisos de Usuarios"));
    });
    AlElegir(f.mnuSeguridadPoliticaItem[5], &f, [] {
        AbrirListaSeguridad(QStringLiteral("frmGrupoTevan"), QStringLiteral("frmGrupoTevanPermisos"), false,
                            QStringLiteral("Permisos de Grupos"));
    });
    AlElegirVentana(f.mnuAyudaItem[0], &f, QStringLiteral("frmAboutVordanes"));

    using P = ProcedimientosListaBeneficiarios;
    // Pairs each pop-up item with the list procedure it runs. Pointers to members let one loop and
    // one function serve them, so a further item needs a new row and nothing else in this
    // function.
    const std::pair<QAction *, void (P::*)()> popup[] = {
        {f.MnuPopupSub[0], &P::Nuevo},
        {f.MnuPopupSub[1], &P::Editrar},
        {f.MnuPrestacionpop[0], &P::CompletarPrestaAmbulatorio},
        {f.MnuPrestacionpop[1], &P::CompletarPrestaInternacion},
        {f.MnuPsiquiatriapop[0], &P::CompletarPsiAmbulatorio},
        {f.MnuPsiquiatriapop[1], &P::CompletarPsiInternacion},
        {f.MnuTrasladospop, &P::CompletarTraslados},
    };
    // The init-capture copies the pointer: before C++20 a structured binding cannot be captured
    // directly, and the table is gone by the time an item is chosen.
    for (const auto &[item, procedimiento] : popup)
        AlElegir(item, &f, [procedimiento = procedimiento] { LlamarListaBeneficiarios(procedimiento); });
}

} // namespace

// Accepts null and answers 0, as it does for separators and for items made without a code.
int CodigoFuncion(const QAction *item)
{
    return item ? item->property(kCodigo).toInt() : 0;
}

// True means that the window was loaded, shown and activated and is still open. False covers an
// unknown name, a load or show that was refused, a window closed during activation, and an error
// whose answer was not to retry.
bool AbrirDesdeMenu(const QString &nombre)
{
    return Protegido([&] {
        VentanaMdi *v = VentanaPorNombre(nombre);
        if (!v || !v->Cargar() || !v->Show())
            return false;
        // Activation comes after Show so that a window which was already open is also brought
        // forward; Cerrada is asked last because these steps may end with the window closed.
        v->Activar();
        return !v->Cerrada();
    });
}

// Meant to run once per window, since a second call would add a second set of menus. The order of
// the calls is the order on screen, and each menu must exist before something is added to it.
void ArmarMenus(MDIFormPrincipal &f, QMenuBar *barra)
{
    // Each title's access letter is one no window's controls use, so that
    // Alt with it opens the menu from any window (Alt+A never saves a record
    // for a clerk who meant a menu); the titles themselves read as always.
    using T = std::tuple<int, QString, int>;
    // Must equal the text that Familia tests for when it decides between an item and a separator.
    const QString sep = QStringLiteral("-");

    f.mnuRed = MenuBarra(barra, QStringLiteral("mnuRed"), QStringLiteral("Red/Prestad&or"));
    // The first entry of its menu. Qt menus collapse leading and trailing separators by default,
    // so it shows no line unless something visible comes before it.
    f.separadorseguridad = Separador(f.mnuRed, QStringLiteral("separadorseguridad"));
    Familia(f.mnuTablaEleccionItem, f.mnuRed, QStringLiteral("mnuTablaEleccionItem"),
            {T{0, QStringLiteral("Asignar Red/Prestador"), funcion::AsignarRed},
             T{1, QStringLiteral("Desasignar Red/Prestador"), funcion::DesasignarRed}, T{2, sep, 0},
             T{3, QStringLiteral("&Cerrar Sesión"), 0}, T{4, sep, 0}, T{5, QStringLiteral("&Salir"), 0}});

    f.BusquedasGral = MenuBarra(barra, QStringLiteral("BusquedasGral"), QStringLiteral("Bus&quedas"));
    f.BuscaDiag = Item(f.BusquedasGral, QStringLiteral("BuscaDiag"), QStringLiteral("Buscar &Diagnosticos"));
    f.BuscaPracticas = Item(f.BusquedasGral, QStringLiteral("BuscaPracticas"), QStringLiteral("Buscar &Practicas"));

    f.mnuClientesAfiliados = MenuBarra(barra, QStringLiteral("mnuClientesAfiliados"), QStringLiteral("A&filiados"));
    // The indices jump from 1 to 3. Code that walks this family has to use its Indices() or list
    // 0, 1 and 3, as ConfigurarMenuPorPerfil does.
    Familia(f.mnuClientesAfiliadosItem, f.mnuClientesAfiliados, QStringLiteral("mnuClientesAfiliadosItem"),
            {T{0, QStringLiteral("Beneficios/Grupos"), funcion::BeneficiosGrupos},
             T{1, QStringLiteral("Personas"), funcion::Personas},
             T{3, QStringLiteral("Beneficiarios"), funcion::Beneficiarios}});
    f.MnuSep2 = Separador(f.mnuClientesAfiliados, QStringLiteral("MnuSep2"));

    f.MnuPrestadoresMod = MenuBarra(barra, QStringLiteral("MnuPrestadoresMod"), QStringLiteral("&Prestadores"));
    // The title on the bar and this submenu are separate menus with the same text; the profile
    // step acts on the submenu.
    f.mnuPrestadoresTablas =
        Submenu(f.MnuPrestadoresMod, QStringLiteral("mnuPrestadoresTablas"), QStringLiteral("&Prestadores"));
    Familia(f.mnuPrestadoresTablasItem, f.mnuPrestadoresTablas, QStringLiteral("mnuPrestadoresTablasItem"),
            {T{0, QStringLiteral("Redes"), funcion::Redes},
             T{1, QStringLiteral("Profesionales/Vordanes"), funcion::Profesionales},
             T{2, QStringLiteral("Prestadores"), funcion::Prestadores}});

    f.MnuPrestacionesMod = MenuBarra(barra, QStringLiteral("MnuPrestacionesMod"), QStringLiteral("Pres&taciones"));
    f.MnuPrestaciones =
        Submenu(f.MnuPrestacionesMod, QStringLiteral("MnuPrestaciones"), QStringLiteral("Pres&taciones"));
    Familia(f.mnuPrestacionesItem, f.MnuPrestaciones, QStringLiteral("mnuPrestacionesItem"),
            {T{0, QStringLiteral("Ambulatorias"), funcion::PrestacionesAmbulatorias},
             T{1, QStringLiteral("Internaciones"), funcion::PrestacionesInternacion}});
    f.MnuPsiquiatria = Submenu(f.MnuPrestacionesMod, QStringLiteral("MnuPsiquiatria"), QStringLiteral("Psi&quiatría"));
    Familia(f.mnuPsiquiatriaItem, f.MnuPsiquiatria, QStringLiteral("mnuPsiquiatriaItem"),
            {T{0, QStringLiteral("Ambulatorias"), funcion::PsiquiatriaAmbulatoria},
             T{1, QStringLiteral("Internaciones"), funcion::PsiquiatriaInternacion}});
    f.MnuTraslados =
        Submenu(f.MnuPrestacionesMod, QStringLiteral("MnuTraslados"), QStringLiteral("Tras&lados/Emergencias"));
    Familia(f.mnuTrasladosItem, f.MnuTraslados, QStringLiteral("mnuTrasladosItem"),
            {T{0, QStringLiteral("Traslados"), funcion::Traslados}});
    f.mnuInfoPrestaciones =
        Submenu(f.MnuPrestacionesMod, QStringLiteral("mnuInfoPrestaciones"), QStringLiteral("In&fo. Prestaciones"));
    // Familia makes plain items and separators, not submenus, so the first two members of
    // mnuInfoPrestacionesItem are built by hand, with the "(0)" and "(1)" that Familia would have
    // put in their names.
    QMenu *info0 =
        Submenu(f.mnuInfoPrestaciones, QStringLiteral("mnuInfoPrestacionesItem(0)"), QStringLiteral("Pres&taciones"));
    Familia(f.mnuInfoPrestacionesItemSub, info0, QStringLiteral("mnuInfoPrestacionesItemSub"),
            {T{0, QStringLiteral("Ambulatorias"), 0}, T{1, QStringLiteral("Internaciones"), 0}});
    QMenu *info1 =
        Submenu(f.mnuInfoPrestaciones, QStringLiteral("mnuInfoPrestacionesItem(1)"), QStringLiteral("Psi&quiatría"));
    Familia(f.mnuInfoPrestacionesItemSub2, info1, QStringLiteral("mnuInfoPrestacionesItemSub2"),
            {T{0, QStringLiteral("Ambulatorias"), 0}, T{1, QStringLiteral("Internaciones"), 0}});
    // The array keeps actions, so the two submenus enter it through their menuAction while index 2
    // is a plain item. Showing or disabling a member works alike for the three.
    f.mnuInfoPrestacionesItem.Agregar(0, info0->menuAction());
    f.mnuInfoPrestacionesItem.Agregar(1, info1->menuAction());
    f.mnuInfoPrestacionesItem.Agregar(2, Item(f.mnuInfoPrestaciones, QStringLiteral("mnuInfoPrestacionesItem(2)"),
                                              QStringLiteral("Tras&lados/Emergencias")));
    f.MnuSep4 = Separador(f.MnuPrestacionesMod, QStringLiteral("MnuSep4"));

    f.MnuImpoExpoMod = MenuBarra(barra, QStringLiteral("MnuImpoExpoMod"), QStringLiteral("Importacion/E&xportacion"));
    f.mnuvordanes = Submenu(f.MnuImpoExpoMod, QStringLiteral("mnuvordanes"), QStringLiteral("&Vordanes"));
    f.mnuvordanesExportaciones =
        Submenu(f.mnuvordanes, QStringLiteral("mnuvordanesExportaciones"), QStringLiteral("&Exportaciones"));
    Familia(f.mnuvordanesExportacionesItem, f.mnuvordanesExportaciones, QStringLiteral("mnuvordanesExportacionesItem"),
            {T{0, QStringLiteral("Información de Vordanes"), funcion::Exportacion}});
    f.mnuVordanesImportaciones =
        Submenu(f.mnuvordanes, QStringLiteral("mnuVordanesImportaciones"), QStringLiteral("&Importaciones"));
    // The import items, the one under mnuEmu included, carry the same function code, so the code
    // alone does not say which of them is meant.
    f.ImpoVadem = Item(f.mnuVordanesImportaciones, QStringLiteral("ImpoVadem"),
                       QStringLiteral("Importacion &Nomenclador/Vademecum"), funcion::Importaciones);
    f.impopadron = Item(f.mnuVordanesImportaciones, QStringLiteral("impopadron"), QStringLiteral("Importacion &Padron"),
                        funcion::Importaciones);
    f.impoFP = Item(f.mnuVordanesImportaciones, QStringLiteral("impoFP"), QStringLiteral("Importacion &FoxPro"),
                    funcion::Importaciones);
    f.mnuEmu = Submenu(f.mnuvordanes, QStringLiteral("mnuEmu"), QStringLiteral("&Emulaciónes"));
    f.mnuImpotxt =
        Item(f.mnuEmu, QStringLiteral("mnuImpotxt"), QStringLiteral("Proceso de Emulación"), funcion::Importaciones);
    f.MnuSep5 = Separador(f.MnuImpoExpoMod, QStringLiteral("MnuSep5"));

    f.MnuSeguridadMod = MenuBarra(barra, QStringLiteral("MnuSeguridadMod"), QStringLiteral("Se&guridad"));
    f.mnuSeguridadUser = Submenu(f.MnuSeguridadMod, QStringLiteral("mnuSeguridadUser"), QStringLiteral("&Usuarios"));
    Familia(f.mnuSeguridadUserItem, f.mnuSeguridadUser, QStringLiteral("mnuSeguridadUserItem"),
            {T{0, QStringLiteral("Cuentas de Usuarios"), funcion::CuentasUsuarios},
             T{1, QStringLiteral("Cuentas de Grupos"), funcion::CuentasGrupos}, T{2, sep, 0},
             T{3, QStringLiteral("Cambiar contraseña"), funcion::CambiarContrasena}, T{4, sep, 0},
             T{5, QStringLiteral("Desbloquear Cuentas"), funcion::DesbloquearCuentas}});
    f.mnuSeguridadPolitica =
        Submenu(f.MnuSeguridadMod, QStringLiteral("mnuSeguridadPolitica"), QStringLiteral("&Políticas"));
    Familia(f.mnuSeguridadPoliticaItem, f.mnuSeguridadPolitica, QStringLiteral("mnuSeguridadPoliticaItem"),
            {T{0, QStringLiteral("Cuentas"), funcion::PoliticaCuentas}, T{1, sep, 0},
             T{2, QStringLiteral("Módulos y Funciones del sistema"), funcion::ModulosFunciones}, T{3, sep, 0},
             T{4, QStringLiteral("Permisos de Usuario"), funcion::PermisosUsuario},
             T{5, QStringLiteral("Permisos de Grupo"), funcion::PermisosGrupo}});
    f.MnuSep6 = Separador(f.MnuSeguridadMod, QStringLiteral("MnuSep6"));

    f.mnuAyuda = MenuBarra(barra, QStringLiteral("mnuAyuda"), QStringLiteral("Acerca &de"));
    Familia(f.mnuAyudaItem, f.mnuAyuda, QStringLiteral("mnuAyudaItem"), {T{0, QStringLiteral("&Acerca de ..."), 0}});

    // Not attached to the bar: it has the window as parent, which destroys it, and appears only
    // when some code pops it up.
    f.MnuPopup = new QMenu(QStringLiteral("Popup"), &f);
    f.MnuPopup->setObjectName(QStringLiteral("MnuPopup"));
    Familia(f.MnuPopupSub, f.MnuPopup, QStringLiteral("MnuPopupSub"),
            {T{0, QStringLiteral("Nuevo"), 0}, T{1, QStringLiteral("Editar"), 0}});
    // The separators stand between the families because they are added between the Familia calls;
    // moving one of these lines moves the line on screen.
    f.MnuSeparador3 = Separador(f.MnuPopup, QStringLiteral("MnuSeparador3"));
    Familia(f.MnuPrestacionpop, f.MnuPopup, QStringLiteral("MnuPrestacionpop"),
            {T{0, QStringLiteral("Prestación Ambulatoria"), 0}, T{1, QStringLiteral("Prestación Internación"), 0}});
    f.MnuSeparador = Separador(f.MnuPopup, QStringLiteral("MnuSeparador"));
    Familia(f.MnuPsiquiatriapop, f.MnuPopup, QStringLiteral("MnuPsiquiatriapop"),
            {T{0, QStringLiteral("Psiquiatria Ambulatoria"), 0}, T{1, QStringLiteral("Psiquiatria Internación"), 0}});
    f.MnuSeparador2 = Separador(f.MnuPopup, QStringLiteral("MnuSeparador2"));
    f.MnuTrasladospop = Item(f.MnuPopup, QStringLiteral("MnuTrasladospop"), QStringLiteral("Traslados"));

    // Has to stay last: it dereferences the items created above, the pop-up's included.
    ConectarMenus(f);
}

// Starts by hiding, then shows a common base, then adds what the profile brings, so for the menus
// in the first list the result does not depend on their earlier state. "VRD" gets the base alone;
// "EMU" gets the base, mnuEmu and security; "REVUVURU" gets the base, two more items for
// affiliates, mnuInfoPrestaciones and security; another value gets the base and security. The
// comparison is exact, case included.
void ConfigurarMenuPorPerfil(MenuMDI &m)
{
    const QString perfil = Valores().strPerfilInstalacion;
    // BusquedasGral, MnuPrestadoresMod, MnuPrestacionesMod and MnuImpoExpoMod are in neither list,
    // so these bar titles keep the visibility they were created with.
    for (QMenu *menu :
         {m.mnuRed, m.mnuClientesAfiliados, m.MnuPrestaciones, m.MnuPsiquiatria, m.MnuTraslados, m.mnuvordanes,
          m.mnuSeguridadUser, m.mnuSeguridadPolitica, m.MnuSeguridadMod, m.mnuAyuda, m.mnuInfoPrestaciones, m.mnuEmu})
        Mostrar(menu, false);
    // Item 3 is hidden here and shown again a few lines below for every profile; 0 and 1 come back
    // for one profile only.
    for (int i : {0, 1, 3})
        m.mnuClientesAfiliadosItem[i]->setVisible(false);

    for (QMenu *menu : {m.mnuRed, m.mnuPrestadoresTablas, m.mnuAyuda, m.MnuPrestaciones, m.MnuPsiquiatria,
                        m.MnuTraslados, m.mnuvordanes, m.mnuClientesAfiliados})
        Mostrar(menu, true);
    m.mnuClientesAfiliadosItem[3]->setVisible(true);

    // The legacy import is kept but reached from no profile.
    m.impoFP->setVisible(false);
    m.impoFP->setEnabled(false);
    // mnuEmu lies inside mnuvordanes, so it can be reached because the base has already shown that
    // menu.
    if (perfil == QLatin1String("EMU"))
        Mostrar(m.mnuEmu, true);
    if (perfil == QLatin1String("REVUVURU")) {
        m.mnuClientesAfiliadosItem[0]->setVisible(true);
        m.mnuClientesAfiliadosItem[1]->setVisible(true);
        Mostrar(m.mnuInfoPrestaciones, true);
    }
    // The bar title and its two submenus have to be switched together: with the title hidden the
    // submenus are out of reach, and with them hidden the title would open onto nothing.
    if (perfil != QLatin1String("VRD"))
        for (QMenu *menu : {m.mnuSeguridadUser, m.mnuSeguridadPolitica, m.MnuSeguridadMod})
            Mostrar(menu, true);
}

// Lists the items whose use depends on a granted function, each with its family name, index, code
// and action. The actions still belong to their menus, so the list must not outlive them.
// Searches, help, mnuInfoPrestaciones and the pop-up are not in the table and therefore never
// appear in the result.
QList<ItemGobernado> ItemsGobernados(const MenuMDI &m)
{
    const std::pair<QString, const ArregloMenu *> familias[] = {
        {QStringLiteral("mnuTablaEleccionItem"), &m.mnuTablaEleccionItem},
        {QStringLiteral("mnuClientesAfiliadosItem"), &m.mnuClientesAfiliadosItem},
        {QStringLiteral("mnuPrestadoresTablasItem"), &m.mnuPrestadoresTablasItem},
        {QStringLiteral("mnuPrestacionesItem"), &m.mnuPrestacionesItem},
        {QStringLiteral("mnuPsiquiatriaItem"), &m.mnuPsiquiatriaItem},
        {QStringLiteral("mnuTrasladosItem"), &m.mnuTrasladosItem},
        {QStringLiteral("mnuvordanesExportacionesItem"), &m.mnuvordanesExportacionesItem},
        {QStringLiteral("mnuSeguridadUserItem"), &m.mnuSeguridadUserItem},
        {QStringLiteral("mnuSeguridadPoliticaItem"), &m.mnuSeguridadPoliticaItem},
    };
    QList<ItemGobernado> items;
    for (const auto &[nombre, familia] : familias) {
        // Walks the indices that exist, which copes with the gap in mnuClientesAfiliadosItem.
        for (int indice : familia->Indices()) {
            // The exemption looks at the family's address as well as the index, because an index
            // alone is ambiguous: 3 is "Cerrar Sesión" in one family, the password change in
            // another and "Beneficiarios" in a third, which stays governed.
            QAction *accion = (*familia)[indice];
            // Signing out, leaving and changing one's own password need only
            // a signed-in user.
            const bool siempre = (familia == &m.mnuTablaEleccionItem && (indice == 3 || indice == 5)) ||
                                 (familia == &m.mnuSeguridadUserItem && indice == 3);
            // Of mnuTablaEleccionItem's six entries this leaves 0 and 1: 2 and 4 are separators, 3
            // and 5 are exempt. Of mnuSeguridadUserItem it leaves 0, 1 and 5.
            if (accion->isSeparator() || siempre)
                continue;
            items.append({nombre, indice, CodigoFuncion(accion), accion});
        }
        // The imports write shared data: they follow the export's grant, the
        // one function of their menu. The legacy import, reached from no
        // profile, stays as the profile left it.
        if (familia == &m.mnuvordanesExportacionesItem)
            for (QAction *importacion : {m.ImpoVadem, m.impopadron, m.mnuImpotxt})
                items.append({importacion->objectName(), 0, CodigoFuncion(importacion), importacion});
    }
    // The order follows the table, with the three imports placed right after the export item; they
    // carry their own object name and index 0, as they belong to no family.
    return items;
}

} // namespace vrd
