/*
 * Reads the grant tables into a string of eight "0"/"1" characters and holds a window's tagged
 * buttons to it. LeerPermisosFuncion does the reading on a given connection.
 * ObtenerPermisosFuncion wraps it with a connection of its own and the retry dialogue, and serves
 * both the window load (CargarPermisos) and the gate before opening (ExigirPermisoFuncion), while
 * DerechoVigente calls it directly inside a save. An empty string stands for no grant and for a
 * failed read alike, so the callers need the separate failure flag, or the save runner's note, to
 * choose between the refusal box and an error.
 */
#include "security/permisos.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"

#include <QAbstractButton>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vrd {

namespace {

const QString kMensajeSinPermisos =
    QStringLiteral("Ha ocurrido un error, por favor cierre el formulario e inténtelo nuevamente.");

// The eight action columns in the order of the rights string.
QString ColumnasAcciones(const QString &alias)
{
    // The order here fixes the meaning of each character: the column at index i fills character i,
    // which button tags and PosicionDerecho count from 1. ni_accioneditar at index 2 is thus
    // position 3, DerechoEditar. Moving a name would hand one action's right to another action's
    // button.
    static const char *const kColumnas[] = {"ni_accionnuevo",    "ni_accioneliminar", "ni_accioneditar",
                                            "ni_accionbuscar",   "ni_accionimprimir", "ni_accionexportar",
                                            "ni_accionimportar", "ni_accionejecutar"};
    QStringList columnas;
    // alias carries its own dot ("RUF.") or is empty for a statement over a single table.
    for (const char *c : kColumnas)
        columnas << alias + QLatin1String(c);
    return columnas.join(QStringLiteral(", "));
}

} // namespace

// The result is empty only when no row matched or a statement failed. A grant row with every
// action at 0 gives "00000000", which callers testing isEmpty() take as a grant.
QString LeerPermisosFuncion(Conexion &conexion, int codigoFuncion, bool *fallo)
{
    // Sets *fallo on failure and nothing here clears it, so the caller must start it at false.
    auto fallida = [fallo] {
        if (fallo)
            *fallo = true;
        return QString();
    };
    const qint32 usuario = Valores().intCodUsuarioActual;
    UsuarioTevan u;
    u.conConexion = &conexion;
    bool propios = false;
    if (!LeerPermisosPropios(u, usuario, &propios))
        return fallida();

    if (propios) {
        if (!Seleccionar(u, QStringLiteral("REL_USUARIOS_FUNCIONES"), ColumnasAcciones(QString()),
                         QStringLiteral("ni_codusuario = ? AND ni_codfuncion = ?"
                                        " AND ni_activo = 1 AND ni_permisofuncionuser = 1"),
                         {usuario, codigoFuncion}))
            return fallida();
        const Recordset &rs = *u.regCampos;
        if (rs.Eof())
            return {};
        // One character per action whatever is stored: a NULL or a value such
        // as 11 must not move the later rights onto other buttons.
        QString derechos;
        for (int i = 0; i < 8; ++i)
            derechos += rs.Fields(i).Entero() == 1 ? QLatin1Char('1') : QLatin1Char('0');
        return derechos;
    }

    // The user's own row and one part per group, in one statement.
    QString condicion = QStringLiteral("RUF.ni_codusuario = ? AND RUF.ni_codfuncion = ?"
                                       " AND RUF.ni_activo = 1 AND RUF.ni_permisofuncionuser = 1");
    // Values must follow the order of the question marks across the whole UNION. For user 7,
    // function 12 and groups 4 and 9 the list ends as 7, 12, 4, 12, 9, 12.
    QVariantList parametros{usuario, codigoFuncion};
    // The group parts are appended to the condition text, so they land after the WHERE of the
    // user's own select and turn it into one UNION. Both selects list the same eight columns in
    // the same order, as UNION requires.
    if (!UnirGruposDelUsuario(u, usuario,
                              QStringLiteral("SELECT ") + ColumnasAcciones(QStringLiteral("RGF.")) +
                                  QStringLiteral(" FROM REL_GRUPOSUSER_FUNCIONES RGF WHERE RGF.ni_codgrupouser = ?"
                                                 " AND RGF.ni_activo = 1 AND RGF.ni_permisofunciongrupo = 1"
                                                 " AND RGF.ni_codfuncion = ?"),
                              {codigoFuncion}, &condicion, &parametros))
        return fallida();
    if (!Seleccionar(u, QStringLiteral("REL_USUARIOS_FUNCIONES RUF"), ColumnasAcciones(QStringLiteral("RUF.")),
                     condicion, parametros))
        return fallida();
    Recordset &rs = *u.regCampos;
    if (rs.Eof())
        return {};
    QString derechos;
    // Goes through the rows once per column and stops at the first 1, which makes each action the
    // OR of all grants. Rows 10100000 and 01000000 give "11100000". MoveFirst is needed for each
    // column because the previous pass left the cursor further on.
    for (int columna = 0; columna < 8; ++columna) {
        bool permitido = false;
        for (rs.MoveFirst(); !rs.Eof() && !permitido; rs.MoveNext())
            permitido = rs.Fields(columna).Entero() == 1;
        derechos += permitido ? QLatin1Char('1') : QLatin1Char('0');
    }
    return derechos;
}

namespace {

// Whether the rights allow a tagged button; false as well for a tag that is
// not a position (*invalido then set).
bool Permitido(const QAbstractButton *boton, const QString &derechos, bool *invalido = nullptr)
{
    bool ok = false;
    const int posicion = boton->property("Tag").toString().trimmed().toInt(&ok);
    // Judged by the tag alone, not by the rights: "0" or "x" is invalid, whereas "9" against eight
    // characters is merely refused.
    if (invalido)
        *invalido = !ok || posicion < 1;
    // Tags count from 1 and the string from 0: tag "3" with "10100000" looks at index 2 and is
    // allowed. The size check comes before at(), so an empty string refuses every position.
    return ok && posicion >= 1 && posicion <= derechos.size() && derechos.at(posicion - 1) == QLatin1Char('1');
}

// An unset property converts to empty text and leaves the button outside the rights. The text is
// not trimmed here, so a tag of blanks counts as tagged and Permitido then reports it as invalid.
bool Etiquetado(const QAbstractButton *boton)
{
    return !boton->property("Tag").toString().isEmpty();
}

// Undoes the enabling of a button its window's rights refuse.
class GuardaPermisos : public QObject {
public:
    GuardaPermisos(QWidget *ventana, const QString *derechos) : QObject(ventana), m_derechos(derechos)
    {
        // The class has no Q_OBJECT, so findChild cannot tell it from other QObject children by
        // type; this name is what SujetarAPermisos finds it by.
        setObjectName(QStringLiteral("GuardaPermisos"));
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Qt also sends this event to a child when its parent is enabled, so that path is caught
        // too. The setEnabled(false) below raises the event again, but isEnabled() is then false
        // and the recursion ends there.
        if (evento->type() == QEvent::EnabledChange) {
            auto *boton = qobject_cast<QAbstractButton *>(objeto);
            if (boton && boton->isEnabled() && Etiquetado(boton) && !Permitido(boton, *m_derechos))
                boton->setEnabled(false);
        }
        // The event is never swallowed, so the button still repaints and other filters still see
        // the change.
        return false;
    }

private:
    // Points at the window's own string instead of copying it, so a later change of rights takes
    // effect at the next event. The string must outlive the filtering.
    const QString *m_derechos;
};

// The line of the refusal box that names the right: the function's name and
// code and its module's name, as the grant editors list them, read on
// conexion; the code alone when the catalogue does not name it.
QString NombrarPermiso(int codigoFuncion, Conexion &conexion)
{
    QString funcion, modulo;
    UsuarioTevan u;
    u.conConexion = &conexion;
    // The LEFT JOIN keeps a function whose module is not found. regCampos is looked at only after
    // the select succeeded; on failure both names stay empty and the line falls back to the code.
    if (Seleccionar(u,
                    QStringLiteral("FUNCIONESVORDANES F LEFT JOIN MODULOSVORDANES M ON M.ni_codmodulo = "
                                   "F.ni_codmodulo"),
                    QStringLiteral("F.vch_nombrefun, M.vch_nombremod"), QStringLiteral("F.ni_codfuncion = ?"),
                    {codigoFuncion}) &&
        !u.regCampos->Eof()) {
        funcion = u.regCampos->Fields(0).Texto().trimmed();
        modulo = u.regCampos->Fields(1).Texto().trimmed();
    }
    QString linea = QStringLiteral("Permiso necesario: ");
    // The parentheses depend on the function's name alone. For code 12 the forms are: "Clientes"
    // (función 12, módulo Ventas). with both names, función 12, módulo Ventas. without the
    // function's, and función 12. with neither.
    if (!funcion.isEmpty())
        linea += QLatin1Char('"') + funcion + QStringLiteral("\" (");
    linea += QStringLiteral("función %1").arg(codigoFuncion);
    if (!modulo.isEmpty())
        linea += QStringLiteral(", módulo ") + modulo;
    if (!funcion.isEmpty())
        linea += QLatin1Char(')');
    return linea + QLatin1Char('.');
}

// The refusal of a function to the signed-in user, naming the right it lacks
// as read on a connection of its own.
void NegarFuncion(int codigoFuncion, const QString &titulo, const QString &conexion)
{
    QString texto;
    // con leaves scope with this block, before the box waits for the user.
    try {
        auto con = AbrirConexion(conexion);
        texto = MensajeSinPrivilegios(*con, codigoFuncion);
    } catch (const ErrorVrd &) {
        // Only the name is missing: the code still names the right.
        texto = TextoSinPrivilegios(QStringLiteral("Permiso necesario: función %1.").arg(codigoFuncion));
    }
    MsgBox(texto, vbOKOnly | vbInformation, titulo);
}

} // namespace

// A user without a row counts as not having the flag, so group grants apply. *propios is written
// only when the read succeeded.
bool LeerPermisosPropios(UsuarioTevan &u, qint32 usuario, bool *propios)
{
    if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"), QStringLiteral("ni_permisospropios"),
                     QStringLiteral("ni_codusuario = ?"), {usuario}))
        return false;
    const Recordset &rs = *u.regCampos;
    *propios = !rs.Eof() && rs.Fields(0).Entero() == 1;
    return true;
}

// On failure, or for a user with no active group, condicion and parametros stay as they came. The
// group list is read on u and replaces its regCampos, so the caller must be done with any earlier
// result.
bool UnirGruposDelUsuario(UsuarioTevan &u, qint32 usuario, const QString &parte, const QVariantList &valoresParte,
                          QString *condicion, QVariantList *parametros)
{
    if (!Seleccionar(u, QStringLiteral("REL_USUARIOS_GRUPOSUSER"), QStringLiteral("ni_codgrupouser"),
                     QStringLiteral("ni_codusuario = ? AND ni_activo = 1"), {usuario}))
        return false;
    for (Recordset &rs = *u.regCampos; !rs.Eof(); rs.MoveNext()) {
        *condicion += QStringLiteral(" UNION ") + parte;
        *parametros << rs.Fields(0).variant() << valoresParte;
    }
    return true;
}

QString ObtenerPermisosFuncion(int codigoFuncion, const QString &conexion, bool *fallo)
{
    // Stands in for a missing fallo, so that the loop can write the flag without testing the
    // pointer.
    bool fallida = false;
    if (!fallo)
        fallo = &fallida;
    // Each retry opens a new connection and clears the flag of the failed attempt. Only a thrown
    // ErrorVrd reaches the dialogue; a failure that LeerPermisosFuncion returns through *fallo
    // goes straight to the caller.
    for (;;) {
        *fallo = false;
        try {
            auto con = AbrirConexion(conexion);
            return LeerPermisosFuncion(*con, codigoFuncion, fallo);
        } catch (const ErrorVrd &e) {
            *fallo = true;
            const short respuesta = ManejarError(e.numero, e.descripcion, QString());
            if (respuesta == kReintentar)
                continue;
            if (respuesta == kTerminar)
                TerminarPrograma(1);
            return {};
        }
    }
}

// Only stores the tag; the button's state changes when the rights are next applied or checked.
void FijarTag(QAbstractButton *boton, const QString &tag)
{
    if (boton)
        boton->setProperty("Tag", tag);
}

void AplicarPermisos(QWidget *ventana, const QString &derechos)
{
    if (!ventana)
        return;
    // A null string means no invalid tag was met. Tagged buttons have non-empty text, so the two
    // cannot be confused; with several invalid tags the last one is named.
    QString tagInvalido;
    const QList<QAbstractButton *> botones = ventana->findChildren<QAbstractButton *>();
    for (QAbstractButton *boton : botones) {
        if (!Etiquetado(boton))
            continue;
        bool invalido = false;
        boton->setEnabled(Permitido(boton, derechos, &invalido));
        if (invalido)
            tagInvalido = boton->property("Tag").toString();
    }
    if (!tagInvalido.isNull())
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("La marca \"%1\" de un botón no es una posición de permisos").arg(tagInvalido)};
}

// Call it once *derechos is filled: the pass below reads it at once, and an empty string disables
// every tagged button, which nothing here enables again.
void SujetarAPermisos(QWidget *ventana, const QString *derechos)
{
    if (!ventana || !derechos)
        return;
    // A repeated call reuses the guard, which goes on reading the pointer given to the first call.
    auto *guarda = ventana->findChild<GuardaPermisos *>(QStringLiteral("GuardaPermisos"), Qt::FindDirectChildrenOnly);
    if (!guarda)
        guarda = new GuardaPermisos(ventana, derechos);
    for (QAbstractButton *boton : ventana->findChildren<QAbstractButton *>()) {
        if (!Etiquetado(boton))
            continue;
        // Removing before installing keeps a single registration per button when the call is
        // repeated, for instance after new buttons were added.
        boton->removeEventFilter(guarda);
        boton->installEventFilter(guarda);
        if (!Permitido(boton, *derechos))
            boton->setEnabled(false);
    }
}

QString CargarPermisos(QWidget *ventana, int codigoFuncion, const QString &conexion)
{
    bool fallo = false;
    const QString derechos = ObtenerPermisosFuncion(codigoFuncion, conexion, &fallo);
    if (!derechos.isEmpty()) {
        AplicarPermisos(ventana, derechos);
        return derechos;
    }
    // An empty string refuses every position, so the buttons are already disabled while either box
    // below is open.
    AplicarPermisos(ventana, QString());
    if (fallo) {
        MsgBox(kMensajeSinPermisos, vbOKOnly);
        return {};
    }
    // Reached only when the read worked and found no grant. The box comes before Unload because
    // its title is taken from the window, and the cast leaves other kinds of window, or a null
    // one, open.
    NegarFuncion(codigoFuncion, ventana ? ventana->windowTitle() : QString(), conexion);
    if (auto *v = qobject_cast<VentanaMdi *>(ventana))
        v->Unload();
    return {};
}

// *derechos is overwritten in every outcome, with empty text when access is refused or the read
// failed.
bool ExigirPermisoFuncion(int codigoFuncion, const QString &titulo, const QString &conexion, QString *derechos)
{
    bool fallo = false;
    const QString leidos = ObtenerPermisosFuncion(codigoFuncion, conexion, &fallo);
    if (derechos)
        *derechos = leidos;
    if (!leidos.isEmpty())
        return true;
    if (!fallo)
        NegarFuncion(codigoFuncion, titulo, conexion);
    return false;
}

QString TextoSinPrivilegios(const QString &lineaPermiso)
{
    return QStringLiteral("Usted no cuenta con privilegios suficientes para Ejecutar esta funcion!\r\n") + lineaPermiso +
           QStringLiteral("\r\nPor favor comuniquese con su administrador!.");
}

QString MensajeSinPrivilegios(Conexion &conexion, int codigoFuncion)
{
    return TextoSinPrivilegios(NombrarPermiso(codigoFuncion, conexion));
}

int DerechoDeAccion(const QString &accion)
{
    if (accion == QLatin1String("Editar"))
        return DerechoEditar;
    if (accion == QLatin1String("Eliminar"))
        return DerechoEliminar;
    return DerechoNuevo;
}

// Differs from DerechoDeAccion for "Editar": that one answers 3, this one 1, because the Accept
// button carries tag 1 while editing too.
int DerechoDeAceptar(const QString &accion)
{
    return accion == QLatin1String("Eliminar") ? DerechoEliminar : DerechoNuevo;
}

bool DerechoVigente(Conexion &conexion, int codigoFuncion, int posicion, const QString &titulo)
{
    // No flag is passed: inside a save a failed statement is noted with the runner. The note must
    // be tested before the string, or a failed read would look like a withdrawn grant.
    const QString derechos = LeerPermisosFuncion(conexion, codigoFuncion);
    if (FalloGuardadoAnotado())
        return false;
    if (posicion >= 1 && posicion <= derechos.size() && derechos.at(posicion - 1) == QLatin1Char('1'))
        return true;
    // Named as at the window's door, read on the save's connection.
    const QString texto = MensajeSinPrivilegios(conexion, codigoFuncion);
    // Naming the right reads the catalogue and may fail as well; the noted failure then takes the
    // place of the refusal.
    if (FalloGuardadoAnotado())
        return false;
    RechazarGuardado({texto, vbOKOnly | vbInformation, titulo});
    return false;
}

} // namespace vrd
