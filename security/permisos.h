#pragma once
// What the signed-in user may do inside one function of the system, and the
// buttons of a window that follow from it.
//
// The rights string has eight characters, one per action, "1" allowed and "0"
// refused: new, delete, edit, search, print, export, import, execute. A
// command button takes part when its dynamic property "Tag" holds a position
// (1 to 8); the windows use "1" new or accept, "2" delete, "3" edit, "4" search.
// An empty string means no access, or that the grants could not be read: every
// tagged button is then disabled.

#include <QString>
#include <QVariantList>

class QAbstractButton;
class QWidget;

namespace vrd {

class Conexion;
class UsuarioTevan;

// The rights of the signed-in user (intCodUsuarioActual) on a function code,
// read afresh from the grant tables on a connection of its own. With the
// user's own-grants flag only the user's own grant counts; otherwise the own
// grant and those of every group of which the user is an active member count
// together, each action allowed when any of them allows it. The empty text
// when no usable grant exists or the reading failed (a failure is reported;
// *fallo, when given, tells it from no grant).
QString ObtenerPermisosFuncion(int codigoFuncion, const QString &conexion, bool *fallo = nullptr);

// Enables each tagged button of the window (children at any depth) exactly
// when its position holds "1"; buttons without a tag keep their state. A tag
// that is not a position from 1 upwards disables its button and, once every
// other button is set, raises ErrorVrd 5 for the window's error handling.
void AplicarPermisos(QWidget *ventana, const QString &derechos);

// Gives a button the position that governs it.
void FijarTag(QAbstractButton *boton, const QString &tag);

// Holds the tagged buttons of a window to *derechos from now on: those the
// rights refuse are disabled at once, and any later enabling of one of them,
// by whichever path of the window, is undone as it happens. Buttons keep the
// state the window gives them where the rights allow. derechos is the
// window's own rights member, read at each change; tag the buttons first.
void SujetarAPermisos(QWidget *ventana, const QString *derechos);

// The load step of a window with a function code: reads the rights and applies
// them. A user without a grant on the function is refused as
// ExigirPermisoFuncion refuses, under the window's caption, and the window (a
// VentanaMdi) closes; a reading that failed (reported) disables every tagged
// button and shows "Ha ocurrido un error, por favor cierre el formulario e
// inténtelo nuevamente.". Either way the answer is empty and the caller skips
// the rest of its load.
QString CargarPermisos(QWidget *ventana, int codigoFuncion, const QString &conexion);

// The one gate of every window that a function's grant governs, whichever
// path opens it (a menu, the start panel, a list, another window): true when
// the signed-in user holds a grant on the function; otherwise the box
// "Usted no cuenta con privilegios suficientes para Ejecutar esta funcion!",
// a line that names the right missing (the function and its module, as the
// grant editors list them) and "Por favor comuniquese con su administrador!.",
// under titulo; false, and the caller does not open the window. A reading
// that failed has been reported and answers false without that box.
// With derechos, the rights read are left there.
bool ExigirPermisoFuncion(int codigoFuncion, const QString &titulo, const QString &conexion,
                          QString *derechos = nullptr);

// The rights string of the signed-in user on a function, read on the caller's
// connection (inside a save: in its transaction, as committed now); empty
// when no usable grant exists or a statement failed (the gateway has reported
// it, or handed it to the save runner).
// *fallo, when given, tells a failure from no grant.
QString LeerPermisosFuncion(Conexion &conexion, int codigoFuncion, bool *fallo = nullptr);

// The positions of the rights string that the saves ask for.
enum PosicionDerecho : int { DerechoNuevo = 1, DerechoEliminar = 2, DerechoEditar = 3 };
// The position a save in a window's mode asks for: "Editar" edit, "Eliminar"
// delete, any other (the new record) new. For a detail editor, opened by a
// tab's Nuevo (1) or Editar (3), and a record opened by a list's buttons.
int DerechoDeAccion(const QString &accion);
// The position the Accept of a record window answers to where its button
// carries the first right ("new, or accept") in every mode: that one, and
// delete for a deletion.
int DerechoDeAceptar(const QString &accion);

// The box of a refused function: "Usted no cuenta con privilegios suficientes
// para Ejecutar esta funcion!", the line that names the right missing
// (lineaPermiso) and "Por favor comuniquese con su administrador!.", shown
// with the information icon.
QString TextoSinPrivilegios(const QString &lineaPermiso);
// That box for a function, its right named as the grant editors list it
// ("Permiso necesario: "<function>" (función <code>, módulo <module>)."), read
// on conexion.
QString MensajeSinPrivilegios(Conexion &conexion, int codigoFuncion);

// Inside a save's body, before it writes: whether the signed-in user still
// holds the right at posicion on the function, read afresh in the save's own
// transaction (a grant taken away while the window was open counts). When it
// is gone the save is refused with the rights box under titulo (the
// application's when empty), shown by the runner once it has rolled back, and
// the body returns false; a failed reading is the runner's to report.
bool DerechoVigente(Conexion &conexion, int codigoFuncion, int posicion, const QString &titulo = QString());

// The grant readings that the rights of a function and the permission loader
// share, on the caller's gateway; each answers false when its statement failed
// (the gateway has reported it).
//
// Whether the user counts only their own grants (ni_permisospropios is 1).
bool LeerPermisosPropios(UsuarioTevan &u, qint32 usuario, bool *propios);
// Appends to the condition of a statement over the user's own grants one
// " UNION " + parte for each active group membership of the user: each part
// binds the group to its first "?" and valoresParte to the ones after it.
bool UnirGruposDelUsuario(UsuarioTevan &u, qint32 usuario, const QString &parte, const QVariantList &valoresParte,
                          QString *condicion, QVariantList *parametros);

} // namespace vrd
