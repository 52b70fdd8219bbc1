#include "providers/datosprestador.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/relectura.h"
#include "core/textonulo.h"
#include "core/valores.h"

#include <functional>
#include <optional>
#include <utility>

namespace vrd {

namespace {

bool ConCuitPropio(const QString &tipo)
{
    return tipo == QLatin1String("1") || tipo == QLatin1String("2");
}

// The server's date, read as every save of the window reads it.
bool FechaServidor(Prestacion &p, QString *fecha)
{
    if (!Seleccionar(p, QStringLiteral("DUAL"), FuncionFechaSql(), QString()) || p.regCampos->Eof())
        return false;
    *fecha = TextoFecha(p.regCampos->Fields(0).Fecha());
    return true;
}

// An edit, before anything else is read: the provider still active and its
// rows still as the window read them. pruebas go with the provider's row
// (VerificarRegistroYProbar), *halladas tells what they found.
bool VerificarEdicion(Conexion &conexion, Prestacion &p, const DatosPrestador &d, const QList<PruebaSinClave> &pruebas,
                      QList<bool> *halladas, ResultadoPrestador *r)
{
    // Deactivated from another workstation since the window read it: the
    // edit, which writes the provider as active, would bring it back without
    // its CUIT. The row stays locked until commit, so a deactivation waits
    // for this save.
    p.strTabla = QStringLiteral("PRESTADOR");
    p.strCamposTabla = QStringLiteral("N_ACTIVO");
    p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
    p.parametros = {d.clave};
    p.strOrden.clear();
    if (!p.SeleccionBloqueada())
        return false;
    if (p.regCampos->Eof() ||
        (!p.regCampos->Fields(0).IsNull() && p.regCampos->Fields(0).Texto() != QLatin1String("1"))) {
        r->rechazo = RechazoPrestador::DadoDeBaja;
        return false;
    }
    // Still as the window read it? What another workstation saved meanwhile
    // is never written over.
    for (const auto &[tabla, leido] : {std::pair{QStringLiteral("PRESTADOR"), d.leidoPrestador},
                                       std::pair{TablaSubtipoPrestador(d.tipo), d.leidoSubtipo}}) {
        if (tabla.isEmpty())
            continue;
        const bool propia = tabla == QLatin1String("PRESTADOR");
        switch (VerificarRegistroYProbar(conexion, tabla, {QStringLiteral("C_PRESTADOR")}, {d.clave}, leido, d.objeto,
                                         propia ? pruebas : QList<PruebaSinClave>(), propia ? halladas : nullptr)) {
        case EstadoRegistro::Igual: break;
        case EstadoRegistro::Modificado: r->rechazo = RechazoPrestador::Modificado; return false;
        case EstadoRegistro::Eliminado: r->rechazo = RechazoPrestador::DadoDeBaja; return false;
        case EstadoRegistro::Fallo: return false;
        }
    }
    return true;
}

// Whether an edit's CUIT number differs from the one the window showed.
bool CuitCambiado(const DatosPrestador &d, const QString &cuit)
{
    return cuit != d.cuitMostrado && d.tipo != QLatin1String("3");
}

// An edit's CUIT: the row the provider holds now (*codigoActual; another
// workstation may have changed it since the window read it, and writing back
// the code read then would point at a row it deleted), and whether the number
// differs from the one the window showed (*cambiado: a new row is made).
bool CuitActual(Prestacion &p, const DatosPrestador &d, const QString &cuit, QString *codigoActual, bool *cambiado)
{
    *cambiado = CuitCambiado(d, cuit);
    if (!ConCuitPropio(d.tipo))
        return true;
    const QString sub = d.tipo == QLatin1String("1") ? QStringLiteral("PRESTADOR_INDIVIDUAL PI")
                                                     : QStringLiteral("PRESTADOR_INSTITUCION PI");
    if (!Seleccionar(p, sub, QStringLiteral("PI.C_CUIT"), QStringLiteral("PI.C_PRESTADOR = ?"), {d.clave}))
        return false;
    if (!p.regCampos->Eof())
        *codigoActual = p.regCampos->Fields(0).Texto();
    return true;
}

// The rows a provider names: the professional it is (kind 1) or the network
// it stands for (kind 3), its VAT category and an institution's locality.
QList<Referencia> ReferenciasPrestador(const DatosPrestador &d, bool nuevo)
{
    // An edit checks what it changes; what the stored row named stays (a new
    // record checks all).
    const RegistroLeido prestador = nuevo ? RegistroLeido{} : d.leidoPrestador;
    const RegistroLeido subtipo = nuevo ? RegistroLeido{} : d.leidoSubtipo;
    QList<Referencia> r;
    if (d.tipo == QLatin1String("1"))
        r << Referencia::Profesional(d.redProf).SalvoLeido(subtipo.valor(QStringLiteral("C_PROFESIONAL")));
    else if (d.tipo == QLatin1String("3"))
        r << Referencia::Red(d.redProf).SalvoLeido(subtipo.valor(QStringLiteral("ID_RED")));
    r << Referencia::Codigo(QStringLiteral("TIPO_IVA"), QStringLiteral("C_IVA"), TextoEnBlancoNulo(d.iva.trimmed()),
                            QStringLiteral("N_ACTIVO"))
             .SalvoLeido(prestador.valor(QStringLiteral("C_IVA")));
    if (d.tipo == QLatin1String("2"))
        r << Referencia::Codigo(QStringLiteral("LOCALIDAD"), QStringLiteral("NPOSTAL"),
                                TextoEnBlancoNulo(d.npostal, Recorte::Recortado), QStringLiteral("ni_activo"))
                 .SalvoLeido(subtipo.valor(QStringLiteral("NPOSTAL")));
    return r;
}

// The uniqueness tests of a provider's save and the keys it draws, read in
// the one request that takes its key locks: a test then sees what a save
// that held those locks before committed. Each part's place in the answer.
struct PruebasPrestador {
    QList<Conexion::LecturaBloqueada> lecturas;
    int maxCuit = -1, maxPrestador = -1, instalacion = -1, cuit = -1, numero = -1, sap = -1, subtipo = -1,
        enlaces = -1;
    // An edit whose every tested value is what its rows hold as verified:
    // it draws no key and takes no key row; its tests go with the
    // provider's read, without a lock.
    bool conservadas = false;

    // A test locks what it finds in share mode; a maximum is read for
    // update, as Maximo reads it.
    int Agregar(const QString &sql, const QVariantList &valores, bool compartida = true)
    {
        return Agregar(Conexion::LecturaBloqueada{sql, valores, compartida});
    }
    int Agregar(const Conexion::LecturaBloqueada &lectura)
    {
        lecturas.append(lectura);
        return int(lecturas.size()) - 1;
    }
};

// The subtype's value that another provider must not hold: the network, the
// professional, the institution's name; its table as read by that value's index.
std::pair<QString, QString> CampoSubtipo(const QString &tipo)
{
    if (tipo == QLatin1String("3"))
        return {QStringLiteral("PRESTADOR_RED FORCE INDEX (IX_PRESTADOR_RED_RED)"), QStringLiteral("ID_RED")};
    if (tipo == QLatin1String("1"))
        return {QStringLiteral("PRESTADOR_INDIVIDUAL FORCE INDEX (IX_PRESTADOR_INDIVIDUAL_PROF)"),
                QStringLiteral("C_PROFESIONAL")};
    if (tipo == QLatin1String("2"))
        return {QStringLiteral("PRESTADOR_INSTITUCION FORCE INDEX (IX_PRESTADOR_INSTITUCION_DENOM)"),
                QStringLiteral("D_DENOMINACION")};
    return {};
}

QVariant ValorSubtipo(const DatosPrestador &d)
{
    return d.tipo == QLatin1String("2") ? QVariant(d.denominacion.trimmed()) : QVariant(d.redProf);
}

// Each test reads its value's index alone, whatever the server makes of a
// small table: as a locking read it locks the rows holding the value and no
// other (read along the key, "another provider" would lock every provider).
PruebasPrestador Pruebas(const DatosPrestador &d, bool nuevo, bool cuitNuevo)
{
    PruebasPrestador pr;
    // Another provider (any other one, in an edit) holding the value.
    const QString otro = nuevo ? QString() : QStringLiteral(" AND C_PRESTADOR <> ?");
    const auto conOtro = [&](QVariantList v) {
        if (!nuevo)
            v << d.clave;
        return v;
    };
    pr.conservadas = !nuevo && !cuitNuevo;
    // Each tested value, against the column of the row that holds it.
    const auto probada = [&](const RegistroLeido &leido, const QString &columna, const QVariant &valor) {
        pr.conservadas = pr.conservadas && ConservaLoLeido(leido, {columna}, {valor});
    };
    if (cuitNuevo)
        pr.maxCuit = pr.Agregar(Conexion::LecturaMaximo(QStringLiteral("CUIT"), QStringLiteral("C_CUIT")));
    if (nuevo)
        pr.maxPrestador =
            pr.Agregar(Conexion::LecturaMaximo(QStringLiteral("PRESTADOR"), QStringLiteral("C_PRESTADOR")));
    const QString instalacion = d.instalacion.trimmed();
    if (!instalacion.isEmpty()) {
        probada(d.leidoPrestador, QStringLiteral("C_INSTALACION"), instalacion);
        pr.instalacion = pr.Agregar(
            QStringLiteral("SELECT 1 FROM PRESTADOR FORCE INDEX (IX_PRESTADOR_INSTALACION) WHERE C_INSTALACION = ?") +
                otro,
            conOtro({instalacion}));
    }
    if (cuitNuevo)
        pr.cuit = pr.Agregar(
            QStringLiteral("SELECT 1 FROM CUIT FORCE INDEX (IX_CUIT_NRO) WHERE D_NRO_CUIT = ? AND n_activo = 1"),
            {d.cuit.trimmed()});
    if (!d.numero.trimmed().isEmpty()) {
        probada(d.leidoPrestador, QStringLiteral("N_NRO_PRESTADOR"), d.numero.trimmed());
        pr.numero = pr.Agregar(
            QStringLiteral("SELECT 1 FROM PRESTADOR FORCE INDEX (IX_PRESTADOR_NRO) WHERE N_NRO_PRESTADOR = ?") + otro,
            conOtro({d.numero.trimmed()}));
    }
    if (!d.sap.trimmed().isEmpty()) {
        probada(d.leidoPrestador, QStringLiteral("N_NRO_SAP"), d.sap.trimmed());
        pr.sap = pr.Agregar(
            QStringLiteral("SELECT 1 FROM PRESTADOR FORCE INDEX (IX_PRESTADOR_SAP) WHERE N_NRO_SAP = ?") + otro,
            conOtro({d.sap.trimmed()}));
    }
    const auto [tabla, campo] = CampoSubtipo(d.tipo);
    if (!tabla.isEmpty()) {
        probada(d.leidoSubtipo, campo, ValorSubtipo(d));
        pr.subtipo = pr.Agregar(QStringLiteral("SELECT 1 FROM ") + tabla + QStringLiteral(" WHERE ") + campo +
                                    QStringLiteral(" = ?") + otro,
                                conOtro({ValorSubtipo(d)}));
    }
    // A new individual's link to its professional: the providers the
    // professional is linked to, among which the new key must not be (a
    // link left by a provider long gone). Read with the key, not after it.
    if (nuevo && d.tipo == QLatin1String("1"))
        pr.enlaces = pr.Agregar(QStringLiteral("SELECT C_PRESTADOR FROM REL_PROFESIONALESXPRESTADOR FORCE INDEX "
                                               "(IX_REL_PROFXPREST_PROF) WHERE C_PROFESIONAL = ?"),
                                {d.redProf});
    return pr;
}

// The first refusal the tests' answers give, in the order the window tells
// them; Ninguno when none.
RechazoPrestador RechazoDe(const PruebasPrestador &pr, const QList<QVariantList> &leidas, const QString &tipo)
{
    const auto hay = [&](int i) { return i >= 0 && !leidas.value(i).isEmpty(); };
    if (hay(pr.instalacion))
        return RechazoPrestador::Instalacion;
    if (hay(pr.cuit))
        return RechazoPrestador::Cuit;
    if (hay(pr.numero) || hay(pr.sap))
        return RechazoPrestador::Numero;
    if (hay(pr.subtipo))
        return tipo == QLatin1String("3")   ? RechazoPrestador::Red
               : tipo == QLatin1String("1") ? RechazoPrestador::Profesional
                                            : RechazoPrestador::Denominacion;
    return RechazoPrestador::Ninguno;
}

// The row of the provider's kind (none for a kind without one).
std::optional<std::pair<QString, FilaEscrita>> FilaSubtipo(const DatosPrestador &d, bool nuevo, qint32 clave,
                                                           const QString &codigoCuit)
{
    const QString &tipo = d.tipo;
    const QString k = QString::number(clave);
    if (tipo == QLatin1String("3"))
        return std::pair{QStringLiteral("PRESTADOR_RED"),
                         FilaEscrita{k, QString::number(d.redProf), QStringLiteral("1")}};
    if (tipo == QLatin1String("2")) {
        // A new institution stores a blank floor, flat or telephone as an
        // empty text; an edit stores it as NULL.
        auto opcional = [nuevo](const QString &texto) {
            return nuevo ? QVariant(texto.trimmed()) : TextoEnBlancoNulo(texto, Recorte::Recortado);
        };
        return std::pair{QStringLiteral("PRESTADOR_INSTITUCION"),
                         FilaEscrita{k, d.denominacion.trimmed(), codigoCuit, d.calle.trimmed(), d.puerta.trimmed(),
                                     opcional(d.piso), opcional(d.depto),
                                     TextoEnBlancoNulo(d.npostal, Recorte::Recortado), opcional(d.telefono),
                                     QStringLiteral("1")}};
    }
    if (tipo == QLatin1String("1"))
        return std::pair{QStringLiteral("PRESTADOR_INDIVIDUAL"),
                         FilaEscrita{k, codigoCuit, QString::number(d.redProf), QStringLiteral("1")}};
    return std::nullopt;
}

// The link of a new individual provider to its professional.
FilaEscrita FilaRelacionProfesional(const DatosPrestador &d, qint32 clave, const QString &fecha)
{
    // The link is dated with the server's day, as the provider's own dates.
    return {QString::number(clave), QString::number(d.redProf), fecha, QStringLiteral("1")};
}

// An edit's rewrites of the provider's rows (and the delete of the CUIT row
// it leaves) made ready before the key rows, as a new provider's inserts are.
void PrepararEdicionPrestador(Conexion &conexion, const DatosPrestador &d, const QString &cuitQueDeja,
                              const QString &fecha)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
    p.parametros = {d.clave};
    p.strTabla = QStringLiteral("PRESTADOR");
    p.propiedades = FilaPrestador(d, d.clave, fecha);
    p.PrepararModificacion();
    // The CUIT code is bound: any one gives the statement.
    if (const auto subtipo = FilaSubtipo(d, false, d.clave, d.codigoCuit)) {
        p.strTabla = subtipo->first;
        p.propiedades = subtipo->second;
        p.PrepararModificacion();
    }
    if (cuitQueDeja.isEmpty())
        return;
    p.strTabla = QStringLiteral("CUIT");
    p.strCondicion = QStringLiteral("C_CUIT = ?");
    p.parametros = {cuitQueDeja};
    p.PrepararEliminar3();
}

// A save's writes (a new provider's inserts, an edit's rewrites, and the
// CUIT row's insert when it makes one) made ready before the key rows are
// asked for: under them, each is one request on a workstation's first save
// as on any later one.
void PrepararEscriturasPrestador(Conexion &conexion, const DatosPrestador &d, bool nuevo, bool cuitNuevo,
                                 const QString &cuit, const QString &cuitQueDeja, const QString &fecha)
{
    if (cuitNuevo) {
        Cuit c;
        c.conConexion = &conexion;
        c.strTabla = QStringLiteral("CUIT");
        c.propiedades = {QStringLiteral("0"), cuit, QStringLiteral("1")};
        c.PrepararInsercion();
    }
    if (!nuevo) {
        PrepararEdicionPrestador(conexion, d, cuitQueDeja, fecha);
        return;
    }
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = QStringLiteral("PRESTADOR");
    p.columnasDevueltas = ColumnasMostradasPrestador(p.strTabla);
    p.propiedades = FilaPrestador(d, 0, fecha);
    p.PrepararInsercion();
    const auto subtipo = FilaSubtipo(d, nuevo, 0, cuitNuevo ? QStringLiteral("0") : d.codigoCuit);
    if (!subtipo)
        return;
    p.strTabla = subtipo->first;
    p.columnasDevueltas = ColumnasMostradasPrestador(p.strTabla);
    p.propiedades = subtipo->second;
    p.PrepararInsercion();
    p.columnasDevueltas.clear();
    if (d.tipo == QLatin1String("1")) {
        p.strTabla = QStringLiteral("REL_PROFESIONALESXPRESTADOR");
        p.PrepararRelaciones({FilaRelacionProfesional(d, 0, fecha)});
    }
}

// The subtype's row and, for a new individual, its link to the professional
// it is (the pair tested with the key).
bool EscribirSubtipo(Prestacion &p, const DatosPrestador &d, bool nuevo, qint32 clave, const QString &fecha,
                     const std::function<bool(const QString &, const FilaEscrita &)> &escribir, ResultadoPrestador *r)
{
    const auto subtipo = FilaSubtipo(d, nuevo, clave, r->codigoCuit);
    if (!subtipo)
        return true;
    if (!escribir(subtipo->first, subtipo->second))
        return false;
    if (d.tipo != QLatin1String("1"))
        return true;
    if (!nuevo)
        return true;
    p.strTabla = QStringLiteral("REL_PROFESIONALESXPRESTADOR");
    p.strCondicion.clear();
    p.parametros.clear();
    p.propiedades = FilaRelacionProfesional(d, clave, fecha);
    return p.InsertarRelacion();
}

// Nuevo and Editar, the same checks in the same order. An edit first makes
// sure the provider is still active and as read, compares numbers and names
// with the other providers only, keeps or replaces the CUIT row it holds, and
// rewrites the rows a new provider inserts. Locks in the order of every
// save: the provider's own row (an edit), the rows it names, then the key
// rows with every uniqueness test, in one request (an edit that keeps every
// tested value and its CUIT number takes none, its tests going with the
// provider's read).
bool Escribir(Conexion &conexion, const DatosPrestador &d, bool nuevo, ResultadoPrestador *r)
{
    *r = {};
    const QString cuit = d.cuit.trimmed();
    qint32 clave = nuevo ? 0 : d.clave;
    r->clave = clave;
    r->codigoCuit = d.codigoCuit;
    Prestacion p;
    p.conConexion = &conexion;
    QString fecha;
    if (!FechaServidor(p, &fecha))
        return false;
    // An edit that keeps every tested value runs its tests with the
    // provider's read, without the key rows.
    const bool cuitNuevo = nuevo ? ConCuitPropio(d.tipo) : CuitCambiado(d, cuit);
    const PruebasPrestador pr = Pruebas(d, nuevo, cuitNuevo);
    const QList<PruebaSinClave> pruebas = pr.conservadas ? PruebasSinClave(pr.lecturas) : QList<PruebaSinClave>();
    QList<bool> halladas;
    if (!nuevo && !VerificarEdicion(conexion, p, d, pruebas, &halladas, r))
        return false;
    QString codigoActual = d.codigoCuit;
    bool cuitCambiado = false;
    if (!nuevo && !CuitActual(p, d, cuit, &codigoActual, &cuitCambiado))
        return false;
    r->codigoCuit = codigoActual;
    if (!ExigirReferencias(conexion, ReferenciasPrestador(d, nuevo), d.objeto))
        return false;
    QStringList claves;
    if (cuitNuevo)
        claves << QStringLiteral("CUIT");
    claves << QStringLiteral("PRESTADOR");
    if (!pr.conservadas)
        PrepararEscriturasPrestador(conexion, d, nuevo, cuitNuevo, cuit, cuitCambiado ? codigoActual : QString(),
                                    fecha);
    const QList<QVariantList> leidas =
        pr.conservadas ? LeidasDeHalladas(halladas, clave) : conexion.BloquearClavesYLeer(claves, pr.lecturas);
    r->rechazo = RechazoDe(pr, leidas, d.tipo);
    if (r->rechazo != RechazoPrestador::Ninguno)
        return false;
    if (cuitNuevo) {
        const qint32 codigo = ClaveTrasMaximo(leidas.value(pr.maxCuit).value(0), QStringLiteral("C_CUIT"));
        Cuit c;
        c.conConexion = &conexion;
        c.strTabla = QStringLiteral("CUIT");
        c.propiedades = {QString::number(codigo), cuit, QStringLiteral("1")};
        if (!c.Insertar()) {
            r->quedar = !nuevo;
            return false;
        }
        r->codigoCuit = QString::number(codigo);
    }
    if (nuevo) {
        clave = ClaveTrasMaximo(leidas.value(pr.maxPrestador).value(0), QStringLiteral("C_PRESTADOR"));
        r->clave = clave;
        // The pair a new individual's link would store is there already.
        for (const QVariant &enlazado : leidas.value(pr.enlaces))
            if (enlazado.toLongLong() == clave) {
                r->rechazo = RechazoPrestador::Relacion;
                return false;
            }
    }
    // The provider's rows: inserted when new, each read back as stored by
    // its insert (what the window keeps), rewritten by key when edited.
    auto escribir = [&](const QString &tabla, const FilaEscrita &fila) {
        p.strTabla = tabla;
        p.propiedades = fila;
        if (nuevo) {
            p.strCondicion.clear();
            p.parametros.clear();
            p.columnasDevueltas = ColumnasMostradasPrestador(tabla);
            const bool hecho = p.Insertar();
            if (hecho && p.regCampos && !p.regCampos->Eof())
                (tabla == QLatin1String("PRESTADOR") ? r->leidoPrestador : r->leidoSubtipo) =
                    RegistroLeido::De(*p.regCampos, p.columnasDevueltas);
            p.columnasDevueltas.clear();
            return hecho;
        }
        p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
        p.parametros = {clave};
        // The provider's own row is there: the edit found it active and holds
        // it locked since (VerificarEdicion), so an update that leaves it as
        // it was needs no count under the key rows to tell so. A subtype row
        // the edit finds missing is rewritten as nothing, as it always was.
        return p.Modificar(FilasEsperadas::LasQueHaya);
    };
    if (!escribir(QStringLiteral("PRESTADOR"), FilaPrestador(d, clave, fecha)) ||
        !EscribirSubtipo(p, d, nuevo, clave, fecha, escribir, r))
        return false;
    if (cuitCambiado && !codigoActual.isEmpty()) {
        p.strTabla = QStringLiteral("CUIT");
        p.strCondicion = QStringLiteral("C_CUIT = ?");
        p.parametros = {codigoActual};
        if (!p.Eliminar3()) {
            r->quedar = true;
            return false;
        }
    }
    return true;
}

// The rows as the save leaves them are what the window keeps from now on:
// the provider's and its subtype's in one request, while the key rows are
// still held.
bool LeerGuardado(Conexion &conexion, const QString &tipo, ResultadoPrestador *r)
{
    const QString subtipo = TablaSubtipoPrestador(tipo);
    const QStringList porClave{QStringLiteral("C_PRESTADOR")};
    bool fallo = false;
    const auto leidas = LeerRegistrosJuntos(
        conexion,
        {{QStringLiteral("PRESTADOR"), porClave, {r->clave}, ColumnasMostradasPrestador(QStringLiteral("PRESTADOR"))},
         {subtipo, porClave, {r->clave}, subtipo.isEmpty() ? QStringList() : ColumnasMostradasPrestador(subtipo)}},
        &fallo);
    if (fallo)
        return false;
    r->leidoPrestador = leidas.value(0).value_or(RegistroLeido{});
    if (!subtipo.isEmpty())
        r->leidoSubtipo = leidas.value(1).value_or(RegistroLeido{});
    return true;
}

} // namespace

QString TablaSubtipoPrestador(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("PRESTADOR_INDIVIDUAL");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("PRESTADOR_INSTITUCION");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("PRESTADOR_RED");
    return QString();
}

QList<Referencia> ReferenciasProfesional(const QVariantList &fila, const RegistroLeido &leido)
{
    return {Referencia::Codigo(QStringLiteral("ESPECIALIDAD"), QStringLiteral("ID_ESPECIALIDAD"), fila.value(2))
                .SalvoLeido(leido.valor(QStringLiteral("ID_ESPECIALIDAD"))),
            Referencia::Codigo(QStringLiteral("TIPO_DOC"), QStringLiteral("id_tipo_documento"), fila.value(5),
                               QStringLiteral("ni_activo"))
                .SalvoLeido(leido.valor(QStringLiteral("ID_TIPO_DOCUMENTO"))),
            Referencia::Codigo(QStringLiteral("LOCALIDAD"), QStringLiteral("NPOSTAL"), fila.value(12),
                               QStringLiteral("ni_activo"))
                .SalvoLeido(leido.valor(QStringLiteral("NPOSTAL")))};
}

QStringList ColumnasMostradasPrestador(const QString &tabla)
{
    if (tabla == QLatin1String("PRESTADOR"))
        return {QStringLiteral("N_NRO_PRESTADOR"),   QStringLiteral("N_NRO_SAP"),
                QStringLiteral("N_TIPO_PRESTADOR"),  QStringLiteral("C_IVA"),
                QStringLiteral("M_MEDICO_CABECERA"), QStringLiteral("D_MAIL"),
                QStringLiteral("C_INSTALACION")};
    if (tabla == QLatin1String("PRESTADOR_INDIVIDUAL"))
        return {QStringLiteral("C_CUIT"), QStringLiteral("C_PROFESIONAL")};
    if (tabla == QLatin1String("PRESTADOR_INSTITUCION"))
        return {QStringLiteral("D_DENOMINACION"), QStringLiteral("C_CUIT"),    QStringLiteral("D_CALLE"),
                QStringLiteral("D_PUERTA"),       QStringLiteral("D_PISO"),    QStringLiteral("D_DEPARTAMENTO"),
                QStringLiteral("NPOSTAL"),        QStringLiteral("D_TELEFONO")};
    if (tabla == QLatin1String("PRESTADOR_RED"))
        return {QStringLiteral("ID_RED")};
    return {};
}

FilaEscrita FilaPrestador(const DatosPrestador &d, qint32 clave, const QString &fecha)
{
    return {QString::number(clave),
            TextoEnBlancoNulo(d.numero, Recorte::Recortado),
            TextoEnBlancoNulo(d.sap, Recorte::Recortado),
            d.tipo,
            TextoEnBlancoNulo(d.iva, Recorte::Recortado),
            d.medico ? QStringLiteral("1") : QStringLiteral("0"),
            TextoEnBlancoNulo(d.email, Recorte::Recortado),
            fecha,
            QVariant(),
            QVariant(),
            fecha,
            QStringLiteral("1"),
            TextoEnBlancoNulo(d.instalacion, Recorte::Recortado)};
}

bool GuardarPrestadorNuevo(Conexion &con, const DatosPrestador &d, ResultadoPrestador *r)
{
    // Its rows were read back by their inserts.
    return Escribir(con, d, true, r);
}

bool GuardarPrestadorEditado(Conexion &con, const DatosPrestador &d, ResultadoPrestador *r)
{
    return Escribir(con, d, false, r) && LeerGuardado(con, d.tipo, r);
}

bool EliminarPrestador(Conexion &con, const QString &tipo, qint32 clave)
{
    Prestacion p;
    p.conConexion = &con;
    auto baja = [&](const QString &tabla, const QString &condicion, const QVariant &valor,
                    FilasEsperadas filas = FilasEsperadas::LasQueHaya) {
        p.strTabla = tabla;
        p.strCondicion = condicion;
        p.parametros = {valor};
        return p.Eliminar2(filas);
    };
    const QString porClave = QStringLiteral(" C_PRESTADOR = ?");
    // The provider's own row first: it holds the provider to the commit, so
    // that a save naming it (a point of care, a visit) either committed
    // before or waits and then finds it deactivated; and a provider another
    // workstation deactivated first is told so, with nothing written.
    if (!baja(QStringLiteral("PRESTADOR"), porClave, clave, FilasEsperadas::UnaActiva))
        return false;
    if (ConCuitPropio(tipo)) {
        // The CUIT row the provider holds now (another workstation may have
        // changed it since the window read it), held for its deactivation,
        // which then names it by its key.
        const QString subtipo = TablaSubtipoPrestador(tipo);
        const QVariantList cuits =
            con.LeerBloqueadas({{QStringLiteral("SELECT C_CUIT FROM ") + subtipo + QStringLiteral(" WHERE C_PRESTADOR = ?"),
                                 {clave},
                                 false}})
                .value(0);
        if (!baja(subtipo, porClave, clave))
            return false;
        for (const QVariant &cuit : cuits)
            if (!cuit.isNull() && !baja(QStringLiteral("CUIT"), QStringLiteral(" C_CUIT = ?"), cuit))
                return false;
        return true;
    }
    if (tipo == QLatin1String("3"))
        return baja(QStringLiteral("PRESTADOR_RED"), porClave, clave);
    return true;
}

} // namespace vrd
