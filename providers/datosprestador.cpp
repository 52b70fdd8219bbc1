#include "providers/datosprestador.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/textonulo.h"
#include "core/valores.h"

namespace vrd {

namespace {

bool ConCuitPropio(const QString &tipo)
{
    return tipo == QLatin1String("1") || tipo == QLatin1String("2");
}

// Every writing save takes the key rows of the tables it may take keys of,
// in one order, before it reads anything: its duplicate checks then see what
// a save that held them before committed, since the first plain read of a
// transaction fixes what its later plain reads see.
void TomarClaves(Conexion &conexion, const QString &tipo)
{
    if (ConCuitPropio(tipo))
        conexion.BloquearClave(QStringLiteral("CUIT"));
    conexion.BloquearClave(QStringLiteral("PRESTADOR"));
}

// The server's date, read as every save of the window reads it.
bool FechaServidor(Prestacion &p, QString *fecha)
{
    if (!Seleccionar(p, QStringLiteral("DUAL"), FuncionFechaSql(), QString()) || p.regCampos->Eof())
        return false;
    *fecha = TextoFecha(p.regCampos->Fields(0).Fecha());
    return true;
}

// True when the read found a row; false also when it failed (the runner knows).
bool Existe(Prestacion &p, const QString &tabla, const QString &campos, const QString &condicion,
            const QVariantList &parametros, bool *fallo)
{
    *fallo = !Seleccionar(p, tabla, campos, condicion, parametros);
    return !*fallo && !p.regCampos->Eof();
}

// The condition that finds a provider holding the number or the SAP number
// typed (empty when neither is), with its values.
QString CondicionNumero(const QString &numero, const QString &sap, QVariantList *valores)
{
    if (!numero.isEmpty() && !sap.isEmpty()) {
        *valores = {numero, sap};
        return QStringLiteral("(N_NRO_PRESTADOR = ? OR N_NRO_SAP = ?)");
    }
    if (!numero.isEmpty()) {
        *valores = {numero};
        return QStringLiteral("N_NRO_PRESTADOR = ?");
    }
    if (!sap.isEmpty()) {
        *valores = {sap};
        return QStringLiteral("N_NRO_SAP = ?");
    }
    valores->clear();
    return QString();
}

// An edit, before anything else is read: the provider still active and its
// rows still as the window read them.
bool VerificarEdicion(Conexion &conexion, Prestacion &p, const DatosPrestador &d, ResultadoPrestador *r)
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
        switch (VerificarRegistro(conexion, tabla, {QStringLiteral("C_PRESTADOR")}, {d.clave}, leido, d.objeto)) {
        case EstadoRegistro::Igual: break;
        case EstadoRegistro::Modificado: r->rechazo = RechazoPrestador::Modificado; return false;
        case EstadoRegistro::Eliminado: r->rechazo = RechazoPrestador::DadoDeBaja; return false;
        case EstadoRegistro::Fallo: return false;
        }
    }
    return true;
}

// Another provider (any other one, in an edit) holding the installation id.
bool ChequearInstalacion(Prestacion &p, const QString &instalacion, bool nuevo, qint32 clave, ResultadoPrestador *r)
{
    if (instalacion.isEmpty())
        return true;
    QString condicion = QStringLiteral("C_INSTALACION=?");
    QVariantList valores{instalacion};
    if (!nuevo) {
        condicion += QStringLiteral(" AND c_prestador <> ?");
        valores << clave;
    }
    bool fallo = false;
    const bool hay =
        Existe(p, QStringLiteral("PRESTADOR"), QStringLiteral("N_NRO_PRESTADOR"), condicion, valores, &fallo);
    if (fallo) {
        r->quedar = true;
        return false;
    }
    if (hay) {
        r->rechazo = RechazoPrestador::Instalacion;
        return false;
    }
    return true;
}

// A new individual's or institution's own CUIT row, refused when an active
// row holds the number (r->codigoCuit: its code).
bool CuitNuevo(Conexion &conexion, const QString &cuit, ResultadoPrestador *r)
{
    Cuit c;
    c.conConexion = &conexion;
    c.strTabla = QStringLiteral("CUIT");
    c.strCampoCodigo = QStringLiteral("C_CUIT");
    const qint32 max = c.Maximo();
    if (max < 0)
        return false;
    c.strCamposTabla = QStringLiteral("C_CUIT,D_NRO_CUIT");
    c.strCondicion = QStringLiteral("D_NRO_CUIT=? and n_activo=1");
    c.parametros = {cuit};
    if (!c.Seleccion())
        return false;
    if (!c.regCampos->Eof()) {
        r->rechazo = RechazoPrestador::Cuit;
        return false;
    }
    c.propiedades = {QString::number(max + 1), cuit, QStringLiteral("1")};
    if (!c.Insertar())
        return false;
    r->codigoCuit = QString::number(max + 1);
    return true;
}

// An edit's CUIT: the row the provider holds now (*codigoActual; another
// workstation may have changed it since the window read it, and writing back
// the code read then would point at a row it deleted), and a new row when
// the number differs from the one the window showed (*cambiado).
bool CuitEditado(Conexion &conexion, Prestacion &p, const DatosPrestador &d, const QString &cuit, QString *codigoActual,
                 bool *cambiado, ResultadoPrestador *r)
{
    *cambiado = cuit != d.cuitMostrado && d.tipo != QLatin1String("3");
    if (ConCuitPropio(d.tipo)) {
        const QString sub = d.tipo == QLatin1String("1") ? QStringLiteral("PRESTADOR_INDIVIDUAL PI")
                                                         : QStringLiteral("PRESTADOR_INSTITUCION PI");
        if (!Seleccionar(p, sub, QStringLiteral("PI.C_CUIT"), QStringLiteral("PI.C_PRESTADOR = ?"), {d.clave}))
            return false;
        if (!p.regCampos->Eof())
            *codigoActual = p.regCampos->Fields(0).Texto();
    }
    r->codigoCuit = *codigoActual;
    if (!*cambiado)
        return true;
    Cuit c;
    c.conConexion = &conexion;
    c.strTabla = QStringLiteral("CUIT");
    c.strCampoCodigo = QStringLiteral("C_CUIT");
    const qint32 cuantos = c.CantRegistrosC(QStringLiteral("D_NRO_CUIT=? and n_activo='1'"), {cuit});
    if (cuantos < 0)
        return false;
    if (cuantos > 0) {
        r->rechazo = RechazoPrestador::Cuit;
        return false;
    }
    const qint32 max = c.Maximo();
    if (max < 0)
        return false;
    c.propiedades = {QString::number(max + 1), cuit, QStringLiteral("1")};
    if (!c.Insertar()) {
        r->quedar = true;
        return false;
    }
    r->codigoCuit = QString::number(max + 1);
    return true;
}

// Nuevo and Editar, the same checks in the same order. An edit first makes
// sure the provider is still active and as read, compares numbers and names
// with the other providers only, keeps or replaces the CUIT row it holds, and
// rewrites the rows a new provider inserts.
bool Escribir(Conexion &conexion, const DatosPrestador &d, bool nuevo, ResultadoPrestador *r)
{
    *r = {};
    const QString &tipo = d.tipo;
    const QString cuit = d.cuit.trimmed();
    const qint32 redProf = d.redProf;
    qint32 clave = nuevo ? 0 : d.clave;
    r->clave = clave;
    r->codigoCuit = d.codigoCuit;
    Prestacion p;
    p.conConexion = &conexion;
    bool fallo = false;
    TomarClaves(conexion, tipo);
    QString fecha;
    if (!FechaServidor(p, &fecha))
        return false;
    if (!nuevo && !VerificarEdicion(conexion, p, d, r))
        return false;
    if (!ChequearInstalacion(p, d.instalacion.trimmed(), nuevo, clave, r))
        return false;
    QString codigoActual = d.codigoCuit;
    bool cuitCambiado = false;
    if (nuevo) {
        if (ConCuitPropio(tipo) && !CuitNuevo(conexion, cuit, r))
            return false;
    } else if (!CuitEditado(conexion, p, d, cuit, &codigoActual, &cuitCambiado, r)) {
        return false;
    }
    const QString &codigoCuit = r->codigoCuit;
    if (nuevo) {
        p.strTabla = QStringLiteral("PRESTADOR");
        p.strCampoCodigo = QStringLiteral("C_PRESTADOR");
        const qint32 max = p.Maximo();
        if (max < 0)
            return false;
        clave = max + 1;
        r->clave = clave;
    }
    // Another provider's number or SAP is refused.
    QVariantList valores;
    QString condicion = CondicionNumero(d.numero.trimmed(), d.sap.trimmed(), &valores);
    if (!condicion.isEmpty()) {
        if (!nuevo) {
            condicion += QStringLiteral(" AND C_PRESTADOR <> ?");
            valores << clave;
        }
        const bool hay =
            Existe(p, QStringLiteral("PRESTADOR"), QStringLiteral("N_NRO_PRESTADOR"), condicion, valores, &fallo);
        if (fallo)
            return false;
        if (hay) {
            r->rechazo = RechazoPrestador::Numero;
            return false;
        }
    }
    const QString k = QString::number(clave);
    // The provider's rows: inserted when new, rewritten by key when edited.
    auto escribir = [&](const QString &tabla, const FilaEscrita &fila) {
        p.strTabla = tabla;
        p.propiedades = fila;
        if (nuevo) {
            p.strCondicion.clear();
            p.parametros.clear();
            return p.Insertar();
        }
        p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
        p.parametros = {clave};
        // The provider's own row must be there; a subtype row the edit finds
        // missing is rewritten as nothing, as it always was.
        return p.Modificar(tabla == QLatin1String("PRESTADOR") ? FilasEsperadas::AlMenosUna
                                                               : FilasEsperadas::LasQueHaya);
    };
    if (!escribir(QStringLiteral("PRESTADOR"), FilaPrestador(d, clave, fecha)))
        return false;
    // Whether a provider (another one, in an edit) holds the subtype's value;
    // -1 when the read failed.
    auto tomado = [&](const QString &tabla, const QString &campo, const QVariant &valor) {
        if (nuevo) {
            const bool hay = Existe(p, tabla, campo, campo + QStringLiteral(" = ?"), {valor}, &fallo);
            return fallo ? -1 : hay ? 1 : 0;
        }
        p.strTabla = tabla;
        const qint32 n = p.CantRegistrosC(campo + QStringLiteral(" = ? AND C_PRESTADOR <> ?"), {valor, clave});
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    };
    if (tipo == QLatin1String("3")) {
        const int t = tomado(QStringLiteral("PRESTADOR_RED"), QStringLiteral("ID_RED"), redProf);
        if (t < 0)
            return false;
        if (t > 0) {
            r->rechazo = RechazoPrestador::Red;
            return false;
        }
        if (!escribir(QStringLiteral("PRESTADOR_RED"), {k, QString::number(redProf), QStringLiteral("1")}))
            return false;
    } else if (tipo == QLatin1String("1")) {
        const int t = tomado(QStringLiteral("PRESTADOR_INDIVIDUAL"), QStringLiteral("C_PROFESIONAL"), redProf);
        if (t < 0)
            return false;
        if (t > 0) {
            r->rechazo = RechazoPrestador::Profesional;
            return false;
        }
        if (!escribir(QStringLiteral("PRESTADOR_INDIVIDUAL"),
                      {k, codigoCuit, QString::number(redProf), QStringLiteral("1")}))
            return false;
        if (nuevo) {
            const bool hay = Existe(p, QStringLiteral("REL_PROFESIONALESXPRESTADOR"), QStringLiteral("C_PROFESIONAL"),
                                    QStringLiteral("C_PROFESIONAL = ? AND C_PRESTADOR=?"), {redProf, clave}, &fallo);
            if (fallo)
                return false;
            if (hay) {
                r->rechazo = RechazoPrestador::Relacion;
                return false;
            }
            p.strCondicion.clear();
            p.parametros.clear();
            // The link is dated with the server's day, as the provider's own dates.
            p.propiedades = {k, QString::number(redProf), fecha, QStringLiteral("1")};
            return p.InsertarRelacion();
        }
    } else if (tipo == QLatin1String("2")) {
        const QString denominacion = d.denominacion.trimmed();
        const int t = tomado(QStringLiteral("PRESTADOR_INSTITUCION"), QStringLiteral("D_DENOMINACION"), denominacion);
        if (t < 0)
            return false;
        if (t > 0) {
            r->rechazo = RechazoPrestador::Denominacion;
            return false;
        }
        // A new institution stores a blank floor, flat or telephone as an
        // empty text; an edit stores it as NULL.
        auto opcional = [nuevo](const QString &texto) {
            return nuevo ? QVariant(texto.trimmed()) : TextoEnBlancoNulo(texto, Recorte::Recortado);
        };
        if (!escribir(QStringLiteral("PRESTADOR_INSTITUCION"),
                      {k, denominacion, codigoCuit, d.calle.trimmed(), d.puerta.trimmed(), opcional(d.piso),
                       opcional(d.depto), TextoEnBlancoNulo(d.npostal, Recorte::Recortado), opcional(d.telefono),
                       QStringLiteral("1")}))
            return false;
    }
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

// The rows as the save leaves them are what the window keeps from now on.
bool LeerGuardado(Conexion &conexion, const QString &tipo, ResultadoPrestador *r)
{
    bool fallo = false;
    auto leer = [&](const QString &tabla, RegistroLeido *destino) {
        if (tabla.isEmpty() || fallo)
            return;
        *destino = LeerRegistro(conexion, tabla, {QStringLiteral("C_PRESTADOR")}, {r->clave},
                                ColumnasMostradasPrestador(tabla), &fallo)
                       .value_or(RegistroLeido{});
    };
    leer(QStringLiteral("PRESTADOR"), &r->leidoPrestador);
    leer(TablaSubtipoPrestador(tipo), &r->leidoSubtipo);
    return !fallo;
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
    return Escribir(con, d, true, r) && LeerGuardado(con, d.tipo, r);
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
    if (ConCuitPropio(tipo)) {
        const QString subtipo = TablaSubtipoPrestador(tipo);
        if (!baja(subtipo, porClave, clave) || !baja(QStringLiteral("CUIT"),
                                                     QStringLiteral(" C_CUIT IN (SELECT C_CUIT FROM ") + subtipo +
                                                         QStringLiteral(" WHERE C_PRESTADOR = ?)"),
                                                     clave))
            return false;
    } else if (tipo == QLatin1String("3")) {
        if (!baja(QStringLiteral("PRESTADOR_RED"), porClave, clave))
            return false;
    }
    return baja(QStringLiteral("PRESTADOR"), porClave, clave, FilasEsperadas::AlMenosUna);
}

} // namespace vrd
