#include "beneficiaries/afiliados.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/textonulo.h"

#include <limits>
#include <utility>

namespace vrd {

namespace {

const QVariant kNulo; // SQL NULL

// The birth-date box untouched: a value the block may leave empty is stored
// as SQL NULL rather than a text the column cannot take, and this form of the
// date counts as empty.
const QLatin1String kFechaVacia("__/__/____");

// Inside a save the uniqueness lookups lock what they read and see the latest
// committed rows; the saves that may create a beneficiary queue on the person
// key's lock before them (ResolverAfiliado), so a second workstation creating
// the same beneficiary waits and then finds it instead of failing on a
// duplicate key.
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

bool ResolverAfiliado(Conexion &conexion, const DatosAfiliado &datos, const OpcionesResolucion &opciones,
                      ResolucionAfiliado *r)
{
    *r = {};
    // Inside a save, the saves that may create a beneficiary queue on the
    // person key's lock before they look: a second one creating the same
    // beneficiary then finds the first one's rows. The lookups themselves
    // lock only rows they find, never the gap where a new row would go,
    // which saves creating different beneficiaries would all share.
    conexion.BloquearClave(QStringLiteral("PERSONA"));
    if (!BuscarParAfiliado(conexion, datos.beneficio, datos.parentesco, r))
        return false;
    if (r->afiliadoExistente)
        return true;
    Prestacion p;
    p.conConexion = &conexion;
    if (opciones.exigirParentesco) {
        p.strTabla = QStringLiteral("PARENTESCO");
        const qint32 n = p.CantRegistrosC(QStringLiteral("id_parentesco = ? and ni_activo = 1"), {datos.parentesco});
        if (n < 0)
            return false;
        if (n == 0) {
            r->rechazo = QStringLiteral("El parentesco no existe");
            return false;
        }
    }

    // The benefit row, shared by every kinship of the number.
    p.strTabla = QStringLiteral("BENEFICIO");
    p.strCamposTabla = QStringLiteral("id_beneficio");
    p.strCondicion = QStringLiteral("id_beneficio = ?");
    p.parametros = {datos.beneficio};
    if (!LeerUnico(p))
        return false;
    r->beneficio = p.regCampos->Eof() ? QString() : p.regCampos->Fields(0).Texto();

    // A person recorded under another benefit number is shared: same document
    // number, same name and the same birth date, compared as dates.
    if (opciones.buscarPersona) {
        bool numero = false;
        const qlonglong documento = datos.nroDocumento.trimmed().toLongLong(&numero);
        const QDateTime nacimiento = LeerFechaHora(datos.fechaNacimiento);
        if (numero && nacimiento.isValid()) {
            if (!Seleccionar(p, QStringLiteral("PERSONA"), QStringLiteral("id_persona"),
                             QStringLiteral("nro_documento = ? AND apellido_nombre = ? AND fecha_nacimiento = ?"),
                             {documento, datos.apellidoNombre, TextoFechaSql(nacimiento.date())},
                             QStringLiteral("id_persona")))
                return false;
            if (!p.regCampos->Eof())
                r->persona = qint32(p.regCampos->Fields(0).Entero());
        }
    }

    p.strCondicion.clear();
    p.parametros.clear();
    p.strOrden.clear();
    if (r->beneficio.trimmed().isEmpty()) {
        p.strTabla = QStringLiteral("BENEFICIO");
        p.propiedades = ValoresBeneficio(datos.beneficio);
        if (!p.Insertar())
            return false;
        r->beneficio = datos.beneficio;
        r->beneficioCreado = true;
    }

    if (r->persona == 0) {
        // Drawn afresh on every try of the save, under the key lock.
        p.strTabla = QStringLiteral("PERSONA");
        p.strCampoCodigo = QStringLiteral("id_persona");
        const qint32 maximo = p.Maximo();
        if (maximo < 0)
            return false;
        if (maximo == std::numeric_limits<qint32>::max())
            throw ErrorVrd{nroerror::Desbordamiento, QStringLiteral("Desbordamiento: no hay clave de persona libre")};
        const qint32 clave = maximo + 1;
        p.propiedades = ValoresPersona(clave, datos);
        if (!p.Insertar())
            return false;
        r->persona = clave;
        r->personaCreada = true;
    }

    p.strTabla = QStringLiteral("AFILIADO");
    p.propiedades = ValoresAfiliado(r->beneficio, datos.parentesco, r->persona);
    if (!p.Insertar())
        return false;
    r->parentesco = datos.parentesco;
    r->afiliadoCreado = true;
    return true;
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

} // namespace vrd
