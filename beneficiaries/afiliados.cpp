#include "beneficiaries/afiliados.h"

#include "core/conexion.h"
#include "core/filasguardadas.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/textonulo.h"

#include <utility>

namespace vrd {

namespace {

const QVariant kNulo; // SQL NULL

// The birth-date box untouched: a value the block may leave empty is stored
// as SQL NULL rather than a text the column cannot take, and this form of the
// date counts as empty.
const QLatin1String kFechaVacia("__/__/____");

// Inside a save the lookups lock what they read and see the latest committed
// rows; the saves that create a beneficiary look again under the person
// key's lock (ResolverAfiliado), so a second workstation creating the same
// beneficiary waits and then finds it instead of failing on a duplicate key.
bool LeerUnico(Prestacion &p)
{
    p.strOrden.clear();
    return p.conConexion && p.conConexion->EnTransaccion() ? p.SeleccionBloqueada() : p.Seleccion();
}

// A lookup here opens a connection of its own; one that does not open is
// reported and leaves none.
std::unique_ptr<Conexion> ConexionPropia()
{
    try {
        return AbrirConexion();
    } catch (const ErrorVrd &e) {
        ManejarError(e.numero, e.descripcion);
        return nullptr;
    }
}

// The benefit row, made when missing and held for update either way. A
// column the server does not know is named with its table, as the gateway
// names it (the table read again: the list held may be stale).
bool CrearBeneficio(Conexion &conexion, const QString &beneficio)
{
    const QString tabla = QStringLiteral("BENEFICIO");
    // The row of ValoresBeneficio: the first six of the program's columns.
    const QStringList columnas = ColumnasDelPrograma(tabla)->mid(0, 6);
    // Shared by every record of the number: it tells nothing of the save's own.
    ApartarDeLaRelectura(tabla);
    try {
        return conexion.Ejecutar(QStringLiteral("INSERT INTO BENEFICIO (") + columnas.join(QStringLiteral(", ")) +
                                     QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
                                                    "id_beneficio = id_beneficio"),
                                 {beneficio, kNulo, kNulo, 1, QDate::currentDate(), 1}) == 1;
    } catch (const ErrorVrd &e) {
        if (e.codigoNativo != 1054 || conexion.TransaccionPerdida())
            throw;
        conexion.OlvidarCamposDeTabla(tabla);
        CamposLlamados(conexion.CamposDeTabla(tabla), tabla, columnas); // throws the first one gone
        throw;
    }
}
} // namespace

FilaEscrita ValoresBeneficio(const QString &beneficio, const QDate &hoy)
{
    return {beneficio, kNulo, kNulo, QStringLiteral("1"), TextoFecha(hoy), QStringLiteral("1")};
}

FilaEscrita ValoresPersona(qint32 persona, const DatosAfiliado &datos, const QDate &hoy)
{
    const auto opcional = [](const QString &texto) { return TextoEnBlancoNulo(texto, Recorte::TalCual, kFechaVacia); };
    QVariantList v{QString::number(persona), datos.apellidoNombre, opcional(datos.tipoDocumento),
                   opcional(datos.nroDocumento)};
    for (int i = 0; i < 9; ++i)
        v << kNulo;
    v << opcional(datos.fechaNacimiento) << opcional(datos.sexo) << kNulo << kNulo << QStringLiteral("1")
      << TextoFecha(hoy) << QStringLiteral("1");
    return v;
}

FilaEscrita ValoresAfiliado(const QString &beneficio, const QString &parentesco, qint32 persona, const QDate &hoy)
{
    QVariantList v{beneficio, parentesco, QString::number(persona)};
    for (int i = 0; i < 4; ++i)
        v << kNulo;
    v << QStringLiteral("1") << TextoFecha(hoy);
    for (int i = 0; i < 4; ++i)
        v << kNulo;
    v << QStringLiteral("1");
    return v;
}

bool BuscarAfiliadoOfrecido(const QString &beneficio, const QString &parentesco, OfertaAfiliado *oferta)
{
    *oferta = {};
    const auto conexion = ConexionPropia();
    if (!conexion)
        return false;
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p,
                     QStringLiteral("AFILIADO AS A INNER JOIN BENEFICIO AS B ON B.id_beneficio = A.id_beneficio "
                                    "INNER JOIN PERSONA AS PE ON A.id_persona = PE.id_persona"),
                     QStringLiteral("A.id_beneficio, A.id_parentesco, PE.sexo, PE.fecha_nacimiento, "
                                    "PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento"),
                     QStringLiteral("A.ni_activo = 1 AND A.id_beneficio = ? AND A.id_parentesco = ?"),
                     {beneficio, parentesco}))
        return false;
    const Recordset &rs = *p.regCampos;
    if (rs.Eof())
        return true;
    oferta->encontrado = true;
    oferta->datos = {rs.Fields(0).Texto(), rs.Fields(1).Texto(), rs.Fields(2).Texto().trimmed(),
                     rs.Fields(3).Texto(), rs.Fields(4).Texto(), rs.Fields(5).Texto().trimmed(),
                     rs.Fields(6).Texto()};
    return true;
}

bool LeerTiposDocumentoPorCodigo(QStringList *codigos)
{
    codigos->clear();
    const auto conexion = ConexionPropia();
    if (!conexion)
        return false;
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("TIPO_DOC AS TD"), QStringLiteral("TD.id_tipo_documento"), QString(), {},
                     QStringLiteral("TD.id_tipo_documento")))
        return false;
    for (const auto &fila : p.regCampos->Filas())
        *codigos << Valor(fila.value(0)).Texto().trimmed();
    return true;
}

bool BuscarParAfiliado(Conexion &conexion, const QString &beneficio, const QString &parentesco, ResolucionAfiliado *r)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = QStringLiteral("AFILIADO AS A");
    p.strCamposTabla = QStringLiteral("A.id_beneficio, A.id_parentesco, A.id_persona");
    p.strCondicion = QStringLiteral("A.id_beneficio = ? AND A.id_parentesco = ?");
    p.parametros = {beneficio, parentesco};
    if (!LeerUnico(p))
        return false;
    const Recordset &rs = *p.regCampos;
    r->afiliadoExistente = !rs.Eof();
    r->beneficio = r->afiliadoExistente ? rs.Fields(0).Texto() : QString();
    r->parentesco = r->afiliadoExistente ? rs.Fields(1).Texto() : QString();
    r->persona = r->afiliadoExistente ? qint32(rs.Fields(2).Entero()) : 0;
    return true;
}

bool PrepararAfiliado(Conexion &conexion, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
                      AfiliadoPorResolver *a)
{
    *a = {};
    a->datos = datos;
    a->opciones = opciones;
    ResolucionAfiliado *r = &a->r;
    if (!BuscarParAfiliado(conexion, datos.beneficio, datos.parentesco, r))
        return false;
    if (r->afiliadoExistente)
        return true;
    // The kinship the new pair names: the windows that ask for an active one
    // hold it while the save runs, and one gone or deactivated meanwhile is
    // their refusal. The others store a kinship the catalogue lacks or has
    // deactivated, as their windows warned before the save.
    if (opciones.exigirParentesco &&
        !LeerReferencias(conexion, {Referencia::Codigo(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco"),
                                                       datos.parentesco, QStringLiteral("ni_activo"))})
             .value(0)) {
        r->rechazo = QStringLiteral("El parentesco no existe");
        return false;
    }
    // The benefit row, shared by every kinship of the number: made when
    // missing, and held for update either way, so that saves creating
    // beneficiaries of one number queue here. It needs no key.
    r->beneficioCreado = CrearBeneficio(conexion, datos.beneficio);
    r->beneficio = datos.beneficio;
    a->crear = true;
    // The person's and the pair's inserts made ready before the person key's
    // row is asked for (the caller's next request): under it, each is one
    // request on a workstation's first save as on any later one.
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = QStringLiteral("PERSONA");
    p.propiedades = ValoresPersona(0, datos);
    p.PrepararInsercion();
    p.strTabla = QStringLiteral("AFILIADO");
    p.propiedades = ValoresAfiliado(datos.beneficio, datos.parentesco, 0);
    p.PrepararInsercion();
    return true;
}

QStringList ClavesAfiliado(const AfiliadoPorResolver &a)
{
    return a.crear ? QStringList{QStringLiteral("PERSONA")} : QStringList{};
}

QList<Conexion::LecturaBloqueada> LecturasAfiliado(const AfiliadoPorResolver &a)
{
    if (!a.crear)
        return {};
    // Read again under the person key's lock, which every save creating a
    // beneficiary holds: the pair another one stored meanwhile is found, not
    // stored twice; a person it made is shared.
    QList<Conexion::LecturaBloqueada> l{
        {QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = ? AND id_parentesco = ?"),
         {a.datos.beneficio, a.datos.parentesco},
         false},
        Conexion::LecturaMaximo(QStringLiteral("PERSONA"), QStringLiteral("id_persona"))};
    // A person recorded under another benefit number is shared: same document
    // number, same name and the same birth date, compared as dates. Read by
    // the document's index alone: walked in key order for its first row, or
    // by the name, a small table would have this locking read lock other
    // people's rows.
    bool numero = false;
    const qlonglong documento = a.datos.nroDocumento.trimmed().toLongLong(&numero);
    const QDateTime nacimiento = LeerFechaHora(a.datos.fechaNacimiento);
    if (a.opciones.buscarPersona && numero && nacimiento.isValid())
        l.append({QStringLiteral("SELECT id_persona FROM PERSONA FORCE INDEX (idx_persona_documento) WHERE "
                                 "nro_documento = ? AND apellido_nombre = ? AND fecha_nacimiento = ? "
                                 "ORDER BY id_persona LIMIT 1"),
                  {documento, a.datos.apellidoNombre, TextoFechaSql(nacimiento.date())},
                  true});
    return l;
}

bool TerminarAfiliado(Conexion &conexion, const QList<QVariantList> &leidas, AfiliadoPorResolver *a)
{
    ResolucionAfiliado *r = &a->r;
    if (!a->crear)
        return true;
    if (!leidas.value(0).isEmpty()) {
        r->afiliadoExistente = true;
        r->parentesco = a->datos.parentesco;
        r->persona = qint32(leidas[0].value(0).toLongLong());
        return true;
    }
    Prestacion p;
    p.conConexion = &conexion;
    r->persona = leidas.size() > 2 && !leidas[2].isEmpty() ? qint32(leidas[2].value(0).toLongLong()) : 0;
    if (r->persona == 0) {
        const qint32 clave = ClaveTrasMaximo(leidas.value(1).value(0), QStringLiteral("id_persona"));
        p.strTabla = QStringLiteral("PERSONA");
        p.propiedades = ValoresPersona(clave, a->datos);
        if (!p.Insertar())
            return false;
        r->persona = clave;
        r->personaCreada = true;
    }
    p.strTabla = QStringLiteral("AFILIADO");
    p.propiedades = ValoresAfiliado(r->beneficio, a->datos.parentesco, r->persona);
    if (!p.Insertar())
        return false;
    r->parentesco = a->datos.parentesco;
    r->afiliadoCreado = true;
    return true;
}

bool ResolverAfiliado(Conexion &conexion, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
                      ResolucionAfiliado *r)
{
    AfiliadoPorResolver a;
    const bool ok = PrepararAfiliado(conexion, datos, opciones, &a) &&
                    TerminarAfiliado(conexion, conexion.BloquearClavesYLeer(ClavesAfiliado(a), LecturasAfiliado(a)), &a);
    *r = a.r;
    return ok;
}

bool ResolverBeneficio(Conexion &conexion, bool afiliado, const DatosAfiliado &datos,
                       const OpcionesResolucion &opciones, const QString &actual, ResolucionAfiliado *r,
                       QString *beneficio)
{
    *r = {};
    *beneficio = actual;
    if (afiliado)
        return true;
    if (!ResolverAfiliado(conexion, datos, opciones, r))
        return false;
    *beneficio = r->beneficio;
    return true;
}

void ApartarBeneficiarioNombrado(const ResolucionAfiliado &r)
{
    // A row found stored is set apart whole; of one the save created, the
    // columns the clerk did not type (the roll's and the beneficiary
    // window's), which other saves fill in later.
    const auto apartar = [](const QString &tabla, bool creada, const QStringList &tipeadas) {
        if (!creada) {
            ApartarDeLaRelectura(tabla);
            return;
        }
        QStringList ajenas;
        for (const QString &columna : *ColumnasDelPrograma(tabla))
            if (!tipeadas.contains(columna, Qt::CaseInsensitive))
                ajenas << columna;
        ApartarDeLaRelectura(tabla, ajenas);
    };
    apartar(QStringLiteral("PERSONA"), r.personaCreada,
            {QStringLiteral("id_persona"), QStringLiteral("apellido_nombre"), QStringLiteral("id_tipo_documento"),
             QStringLiteral("nro_documento"), QStringLiteral("fecha_nacimiento"), QStringLiteral("sexo"),
             QStringLiteral("ni_activo")});
    apartar(QStringLiteral("AFILIADO"), r.afiliadoCreado,
            {QStringLiteral("id_beneficio"), QStringLiteral("id_parentesco"), QStringLiteral("id_persona"),
             QStringLiteral("ni_activo")});
}

} // namespace vrd
