#pragma once
// The table gateway: the one way every window reads and writes the database.
// Its class, Prestacion, serves any table; the name is older than the gateway
// and has nothing to do with the services (prestaciones) of the domain.
//
// How a window reads, writes and reports failures
// -----------------------------------------------
//   try {
//       auto con = AbrirConexion();                 // each step its own connection
//       EjecutarGuardado(*con, [&] {                // writes: the save runner (core/guardado.h)
//           Prestacion p;
//           p.conConexion = con.get();
//           p.strTabla = "AMBULATORIO";
//           p.strCampoCodigo = "id_ambulatorio";
//           const qint32 max = p.Maximo();          // in a transaction: under the table's key lock
//           if (max < 0) return false;              // the runner rolls back, then reports
//           p.propiedades = {QString::number(max + 1), beneficio, TextoFecha(hoy), QVariant()};
//           return p.Insertar();
//       }, NombreObjeto);
//
//       Prestacion p;
//       p.conConexion = con.get();
//       p.strCamposTabla = "*";                      // reading: outside values never go
//       p.strCondicion = "id_beneficio = ? AND f_atencion = ?";   // into the text, they
//       p.parametros = {beneficio, TextoFechaSql(hoy)};           // are bound to the "?"
//       if (!p.Seleccion()) return;
//       for (auto &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) ... rs["f_atencion"].Texto() ...
//   } catch (const ErrorVrd &e) {
//       ... the window's error wrapper reports e (ManejarErrorFormulario, core/ui) ...
//   }
//
// - Gateway methods never throw: each reports its own failure through
//   ManejarError (with NombreObjeto, e.g. "clsPrestacion") and returns false, or
//   -1 for counts and maxima. Answer 1 runs the failed step again, 2 ends the
//   program, 3 returns the failure result. Callers only test the result.
//   Inside a save runner the failure goes to the runner instead, which rolls
//   back first and reports it once (or runs the save again on a lock conflict).
// - What throws ErrorVrd is the rest of the data layer (AbrirConexion,
//   Transaccion, Conexion::Execute, Recordset::Fields on EOF or an unknown
//   field); window handlers catch it and report it through their wrapper.
// - Writes take one row in propiedades (core/filaescrita.h): values the caller names, or
//   values in the order of the program's own list of the table's columns,
//   which the gateway names (a copy whose write starts further on in the
//   list, like Cuit's update, starts there). Every value is bound to its
//   column by name; the table's physical column order plays no part, and
//   columns of the table that the row does not name keep their default (an
//   insert) or their stored value (an update). A column the row names that
//   the table no longer has fails the call, naming the table and the
//   column. A null QVariant (QVariant()) is SQL NULL, and every other value
//   is text as typed ("null", "¤" and quotes included). The gateway converts
//   each text to its column's type (integers, decimals with ".", dates
//   "dd/mm/yyyy" or "yyyy-mm-dd" with an optional time) and binds it. A text
//   that does not convert, or that is longer than its text column, fails the
//   call before anything is sent.
// - The gateway never begins, commits or rolls back: the save runner does, on
//   the window's own connection. The table's column types are read once per
//   table and program run, and again when a write is refused for a reason
//   an outdated reading could give (a column missing, a value its column
//   does not take, a refusal of the server about a column's value): when
//   the table reads otherwise now, the write is tried once more on it.
// - Modificar, ModificarRelacion, Eliminar, Eliminar2, Eliminar3, Rehabilitar2 and
//   EliminarFisico with a blank strCondicion act on every row: some callers
//   mean exactly that (a catalogue reload, all rows of a link table), and the
//   gateway cannot tell. A window that means one row writes its condition. Only
//   UsuarioTevan's sign-in updates, which always mean one user, refuse a blank
//   condition.
// - The updates and deletes count the rows they touched (FilasTocadas). One
//   that means a stored row passes FilasEsperadas::AlMenosUna and fails, writing
//   nothing more, when that row is gone: the save runner rolls back and tells
//   the clerk the record was deleted at another workstation (see FilasEsperadas).
//
// Binding order of parametros: the "?" that the caller writes in strCamposTabla,
// strTabla, strCondicion and strOrden (and the condition argument of the counts)
// take their values from parametros in the order these texts stand in the
// statement: select list, table, condition, order. In an UPDATE the row's own
// values come between the table and the condition: "UPDATE t SET a = ?, b = ?
// WHERE x = ?" binds a, b and then parametros. A statement that leaves a text
// out (Maximo has no condition, a blank condition is not written) skips that
// text's values. The counts CantRegistrosC and CantRegistrosClave bind the "?"
// of their condi argument to their own parametrosCondicion. A "?" inside a
// quoted literal is not a placeholder. A count of values that does not match the
// placeholders is a reported failure.
//
// Prestacion is the reference; Red, Npostal, Cuit, Cuenta, UsuarioTevan and
// GrupoTevan are the same body with their own rules (which methods exist, how
// empty values are read, where value 0 lands, who makes the key).
// All but Cuenta show at least the method set of PasarelaComun.

#include "core/conexion.h"
#include "core/filaescrita.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <limits>

namespace vrd {

// True for the value that a row value list writes as SQL NULL.
bool EsValorNulo(const QVariant &valor);

// A value list of texts only (no NULL among them): bound values, or a row of
// values in the program's order of the table's columns.
QVariantList ValoresDeTextos(const QStringList &textos);

// The refusal of a text longer than its column: "El campo <campo> admite como
// máximo <maximo> caracteres."
QString TextoLargoExcedido(const QString &campo, int maximo);

// The server's definition of the column of that name (letter case ignored),
// or null: a value is bound to its column by name, never by place.
const DefinicionCampo *CampoLlamado(const QVector<DefinicionCampo> &plantilla, const QString &nombre);
// The refusal of a column the program writes that the table lacks, naming
// both, under the server's own number for an unknown column (1054), so that
// it is told and healed as the server's refusal would be.
ErrorVrd ColumnaQueFalta(const QString &tabla, const QString &columna);
// The server's definitions of the columns named, in the order named (the
// order a row or a file gives its values in), each found by name in
// plantilla: a value's place is its column's place here, whatever the
// table's physical order. A column the table lacks throws ColumnaQueFalta.
QVector<DefinicionCampo> CamposLlamados(const QVector<DefinicionCampo> &plantilla, const QString &tabla,
                                        const QStringList &nombres);
// Their names as a statement's column list, in that order ("`a`, `b`"), each
// after the table's alias when one is given ("A.`a`, A.`b`").
QString ListaDeColumnas(const QVector<DefinicionCampo> &campos, const QString &alias = QString());

// The largest key a column of the given type (tipodato) holds, within the
// 32-bit keys the program counts in: a maximum at this limit has no next key.
qint64 LimiteClave(int tipo);

// The refusal of a key past its column's range: "Desbordamiento: la clave
// siguiente a <maximo> no cabe en <columna> (máximo <limite>)".
QString TextoClaveAgotada(const QString &columna, qint64 maximo, qint64 limite);

// The new key of a save that read its table's maximum under the table's key
// lock, in the writing transaction (Conexion::LecturaMaximo, or a MAX read
// as it reads; NULL for an empty table): the maximum plus one. A maximum
// with no next key up to limite (the column's, as LimiteClave gives it; the
// program's keys are 32-bit INT) throws ErrorVrd nroerror::Desbordamiento
// with TextoClaveAgotada, a value that is no integer nroerror::TiposNoCoinciden:
// never a key that wraps, or that the server cuts. The one place that turns
// a maximum into a key: the gateway's own keys come from here too.
qint32 ClaveTrasMaximo(const QVariant &maximo, const QString &columna,
                       qint64 limite = std::numeric_limits<qint32>::max());

// What an update or a delete means to touch. A call that means a stored row
// (the one a window shows, by its key) says so: when it touches none (another
// workstation deleted the row, or deactivated it where the condition asks for
// an active one), it fails with nroerror::FilaNoEncontrada, which the save
// runner rolls back and tells as the record deleted elsewhere. A call over a
// set that may be empty (the links of a record, a catalogue reload) touches
// what it finds. A deactivation (Eliminar, Eliminar2) that means an active row
// passes UnaActiva: when it touches none it fails with nroerror::FilaInactiva
// if the row is there but already deactivated (told as already deleted
// logically), FilaNoEncontrada if gone. Every deactivation touches only rows
// still active, whatever it passes (a row deactivated before keeps its date),
// and for a deactivation AlMenosUna means UnaActiva.
enum class FilasEsperadas { LasQueHaya, AlMenosUna, UnaActiva };

class PasarelaBase {
public:
    virtual ~PasarelaBase();

    // The row a write stores (see above).
    FilaEscrita propiedades;
    QString strTabla;
    QString strCamposTabla;
    QString strCampoCodigo;
    QString strCondicion;
    QString strOrden;
    // Values of the "?" that the caller wrote in its own texts (see the binding
    // order above). Kept between calls like every member.
    QVariantList parametros;
    Conexion *conConexion = nullptr;
    RecordsetPtr regCampos;
    QString NombreObjeto;
    // Columns that Insertar reads back from the row as the server stored it,
    // in the insert itself (INSERT ... RETURNING), into regCampos; none when
    // empty. Kept between calls like every member.
    QStringList columnasDevueltas;

    // The statements that the last method call sent itself, in order (the
    // field template's read included when it was not read before on that
    // connection; the key lock's statements are the connection's: see
    // Conexion::RegistrarSentencias).
    const QList<SentenciaEnviada> &SentenciasEnviadas() const { return m_enviadas; }
    // The rows the last update or delete touched (for an update, the rows its
    // condition found, changed or not); -1 before any.
    qint64 FilasTocadas() const { return m_tocadas; }

    struct Reglas;
    struct Escritura;

protected:
    PasarelaBase(const Reglas &reglas, const QString &nombreObjeto);

    qint32 Maximo();
    qint32 MaximoC();
    bool Seleccion();
    // Seleccion read row by row as the server sends it: each row goes to
    // porFila and none is kept (regCampos stays empty), so that a long page
    // costs only what its rows cost where they go. A failure on the way runs
    // deshacer (the rows given so far are to be dropped) before it is
    // reported; read again, the rows come from the first one.
    bool SeleccionPorFilas(const std::function<void(const LectorFilas &)> &porFila,
                           const std::function<void()> &deshacer);
    bool Insertar();
    bool Eliminar(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    bool Eliminar2(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    bool Eliminar3(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    // Eliminar2 undone: N_ACTIVO back to 1 on the rows of strCondicion. A row
    // already active counts as touched (FilasEsperadas::AlMenosUna finds it).
    bool Rehabilitar2(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    bool EliminarFisico(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    bool Modificar(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    bool VerificoCampos();
    bool InsertarRelacion();
    // InsertarRelacion of several rows of strTabla in one statement, a VALUES
    // list each, every row armed as InsertarRelacion arms propiedades. A row
    // that leaves out other columns than the row before it (an empty value)
    // starts a statement of its own, and so does a row past the server's
    // limit of values in one statement. With none, nothing is sent.
    bool InsertarRelaciones(const QList<FilaEscrita> &filas);
    // The statement Insertar (or InsertarTrasMaximo) would send for
    // propiedades, armed as it arms them (a copy that makes its own key with
    // a stand-in key in front), and those InsertarRelaciones (or
    // InsertarRelacion, one row) would send for filas: noted on the
    // connection to be prepared before the save's key rows are asked for
    // (Conexion::PrepararAntesDeLasClaves), so that under them each insert
    // is one request. The table's columns are read now when they were not.
    // Nothing is written and nothing told: a row that does not arm is only
    // not prepared ahead, and its write tells why when it is sent.
    void PrepararInsercion();
    void PrepararRelaciones(const QList<FilaEscrita> &filas);
    // The same for the statement Modificar (or ModificarRelacion) would send
    // for propiedades under strCondicion, and the one Eliminar (or Eliminar3)
    // would send: an edit that draws or holds a key row rewrites and deletes
    // rows under it too.
    void PrepararModificacion();
    void PrepararModificacionRelacion();
    void PrepararEliminar();
    void PrepararEliminar3();
    bool ModificarRelacion(FilasEsperadas filas = FilasEsperadas::LasQueHaya);
    qint32 CantRegistros();
    qint32 CantRegistrosC(const QString &condi, const QVariantList &parametrosCondicion = {});
    qint32 CantRegistrosClave(const QString &clave, const QString &condi, const QVariantList &parametrosCondicion = {});

    // Members that only some copies show.
    QString strError;       // when set, failures go to ManejarErrorSeguridad (no window sets it)
    bool Emulacion = false; // the emulation import: duplicate keys are passed over in Insertar

    // For the sign-in updates of UsuarioTevan: one UPDATE of strTabla with the
    // given SET list and its values, refused when strCondicion is blank.
    bool ActualizarUnaFila(const QString &asignaciones, const QVariantList &valores);
    // Reports a failure found before anything is sent; false.
    bool Rechazar(const ErrorVrd &error);
    // Seleccion as a locking read (FOR UPDATE): the rows stay locked to the
    // end of the caller's transaction, and what it reads is the latest
    // committed state, not the transaction's snapshot.
    bool SeleccionBloqueada();
    // The statement SeleccionBloqueada (or Seleccion, bloqueada false) would
    // send, noted on the connection to be prepared before the save's key rows
    // are asked for, as PrepararInsercion does: a save that reads rows after
    // taking the key rows spends one request on each read on its first save
    // too.
    void PrepararSeleccion(bool bloqueada);
    // Insertar of a copy that makes its own key, when the caller read the
    // table's maximum under its key lock, in the request that took the lock
    // (Conexion::BloquearClavesYLeer with Conexion::LecturaMaximo): the key is
    // that maximum plus one, refused as Maximo refuses a maximum with no next
    // key in its column, and nothing more is read for it. clave, when given,
    // receives the key.
    bool InsertarTrasMaximo(const QVariant &maximo, qint32 *clave = nullptr);

private:
    struct Fragmento;
    enum class Metodo { Insertar, Modificar, InsertarRelacion, ModificarRelacion };

    void Comenzar();
    const Escritura &ReglaDe(Metodo metodo) const;
    // The statement metodo would send for propiedades, noted to be prepared
    // before the key rows (see PrepararInsercion).
    void PrepararEscritura(Metodo metodo);
    // A delete's condition: strCondicion's, and for a soft delete
    // (columnaActivo given) only rows still active.
    QString DondeBorrado(const QString &columnaActivo) const;
    // Eliminar's statement up to its condition.
    QString TextoEliminar() const;
    template <typename Paso>
    bool Intentar(Paso &&paso, bool esConteo = false);
    short Reportar(const ErrorVrd &error, bool esConteo);
    RecordsetPtr Enviar(const QString &sql, const QVariantList &valores);
    qint64 EnviarCambio(const QString &sql, const QVariantList &valores);
    Conexion &ConexionAbierta() const;
    // The open connection, with the statement noted among those sent.
    Conexion &ConexionParaEnviar(const QString &sql, const QVariantList &valores);
    QString Donde() const;
    QString TextoSeleccion() const;
    QVariantList ValoresSeleccion() const;
    void AvisarDesconectado() const;
    QList<Fragmento> Partes() const;
    QVariantList ValoresDe(const QList<Fragmento> &partes, std::initializer_list<const QString *> usados) const;
    qint32 LeerEntero(const RecordsetPtr &rs, const QString &campo) const;
    qint32 EnteroDe(const Valor &valor, const QString &campo) const;
    qint32 LeerMaximo(bool conCondicion);
    // The largest key strCampoCodigo's type holds, as the table's columns were read.
    qint64 LimiteDelCodigo();
    // COUNT(expresion) of strTabla, under the condition condi when there is one.
    qint32 Contar(const QString &expresion, const QString *condi, const QVariantList &parametrosCondicion);
    bool Borrar(const QString &sentencia, FilasEsperadas filas, const QString &columnaActivo = QString());
    // maximoLeido: the maximum a copy that makes its own key takes instead
    // of reading it (InsertarTrasMaximo); clave receives the key made.
    bool Escribir(Metodo metodo, FilasEsperadas filas = FilasEsperadas::LasQueHaya,
                  const QVariant *maximoLeido = nullptr, qint32 *clave = nullptr);
    // The table's columns as last read (SHOW COLUMNS, noted among the
    // statements sent when it goes to the server).
    QVector<DefinicionCampo> Plantilla();
    // The column each value of fila is for: the row's own names, or the
    // program's list of strTabla from desplazamiento on. Throws when a value
    // has none.
    QStringList ColumnasDeFila(const FilaEscrita &fila, int desplazamiento) const;
    struct Armada;
    Armada Armar(Metodo metodo, const Escritura &regla, const QVector<DefinicionCampo> &plantilla,
                 const FilaEscrita &fila) const;
    // Builds and sends the write of propiedades, or the inserts of varias
    // (InsertarRelaciones); a refusal that an outdated reading of the table
    // could give reads the table again, and when it reads otherwise, the
    // write goes once more (for varias, the rows not sent yet).
    void EscribirFila(Metodo metodo, const Escritura &regla, FilasEsperadas filas,
                      const QList<FilaEscrita> *varias = nullptr);
    // Sends the link rows of filas from *hechas on, rows that name the same
    // columns in one INSERT; *hechas counts the rows sent. With textos, the
    // statements are noted there and nothing is sent.
    void InsertarFilas(const QList<FilaEscrita> &filas, const Escritura &regla,
                       const QVector<DefinicionCampo> &plantilla, qsizetype *hechas, QStringList *textos = nullptr);
    // Sends an update or a delete and keeps the rows it touched; with
    // FilasEsperadas::AlMenosUna, none is a failure (see FilasEsperadas).
    void EnviarCambioDeFilas(const QString &sql, const QVariantList &valores, FilasEsperadas filas, bool esUpdate);

    const Reglas *m_reglas;
    QList<SentenciaEnviada> m_enviadas;
    bool m_bloquearFilas = false;
    qint64 m_tocadas = -1;
};

// The method set that most copies show: reads, writes, link-table writes,
// the soft delete and the counts, with strError.
class PasarelaComun : public PasarelaBase {
public:
    using PasarelaBase::CantRegistros;
    using PasarelaBase::CantRegistrosC;
    using PasarelaBase::Eliminar;
    using PasarelaBase::Insertar;
    using PasarelaBase::InsertarRelacion;
    using PasarelaBase::InsertarRelaciones;
    using PasarelaBase::Maximo;
    using PasarelaBase::Modificar;
    using PasarelaBase::ModificarRelacion;
    using PasarelaBase::PrepararEliminar;
    using PasarelaBase::PrepararInsercion;
    using PasarelaBase::PrepararModificacion;
    using PasarelaBase::PrepararModificacionRelacion;
    using PasarelaBase::PrepararRelaciones;
    using PasarelaBase::PrepararSeleccion;
    using PasarelaBase::Seleccion;
    using PasarelaBase::strError;

protected:
    using PasarelaBase::PasarelaBase;
};

// The reference gateway: the common set and the rest.
class Prestacion : public PasarelaComun {
public:
    Prestacion();
    using PasarelaBase::CantRegistrosClave;
    using PasarelaBase::Eliminar2;
    using PasarelaBase::Eliminar3;
    using PasarelaBase::EliminarFisico;
    using PasarelaBase::Emulacion;
    using PasarelaBase::MaximoC;
    using PasarelaBase::PrepararEliminar3;
    using PasarelaBase::Rehabilitar2;
    using PasarelaBase::SeleccionBloqueada;
    using PasarelaBase::SeleccionPorFilas;
    using PasarelaBase::VerificoCampos;
};

// The network windows' gateway.
class Red : public PasarelaComun {
public:
    Red();
};

// Red without the long-text rule in Modificar; no window uses it.
class Npostal : public PasarelaComun {
public:
    Npostal();
};

// The CUIT table's gateway: the values of Modificar start after the key
// (the second column of the program's list).
class Cuit : public PasarelaComun {
public:
    Cuit();
};

// The account policy's gateway: Insertar makes the key and puts it in front
// of the row (for a named row, under strCampoCodigo); Modificar starts after
// the key, as Cuit's.
class Cuenta : public PasarelaBase {
public:
    Cuenta();
    using PasarelaBase::Eliminar;
    using PasarelaBase::Insertar;
    using PasarelaBase::Maximo;
    using PasarelaBase::Modificar;
    using PasarelaBase::PrepararInsercion;
    using PasarelaBase::Seleccion;
};

// The security tables' gateway for users, with the sign-in state updates.
// Each update changes the rows that strCondicion picks (a condition on
// ni_codusuario, with "?" and parametros for outside values); a blank condition
// is refused rather than run over every user.
class UsuarioTevan : public PasarelaComun {
public:
    UsuarioTevan();
    using PasarelaBase::InsertarTrasMaximo;
    using PasarelaBase::SeleccionBloqueada;

    bool ActualizarLogin(short intFecha); // 1 first sign-in, 2 a later one; anything else fails
    bool ActualizarLogout();
    bool ActualizarClaveIncorrecta(short Contador);
    bool ActualizarCuentaBloqueada();
    bool ActualizarCuentaDesbloqueada();
    bool ActualizarEstado(short Estado);
    bool ActualizarMensajeLeido(short Estado);
    bool ActualizarFavorito(short Estado);
    bool ActualizarIP(const QString &DirIP);
    bool ActualizarContrasena(const QString &Contrasena, const QString &Fecha = QString()); // Fecha is not used
};

// The group record window's gateway.
class GrupoTevan : public PasarelaComun {
public:
    GrupoTevan();
    using PasarelaBase::InsertarTrasMaximo;
    using PasarelaBase::SeleccionBloqueada;
};

// Sets a gateway's select members and runs Seleccion: the common read of a
// window step, which reuses one gateway for several statements.
template <class Pasarela>
bool Seleccionar(Pasarela &g, const QString &tabla, const QString &campos, const QString &condicion,
                 const QVariantList &parametros = {}, const QString &orden = QString())
{
    g.strTabla = tabla;
    g.strCamposTabla = campos;
    g.strCondicion = condicion;
    g.strOrden = orden;
    g.parametros = parametros;
    return g.Seleccion();
}

} // namespace vrd
