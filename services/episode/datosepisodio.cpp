#include "services/episode/datosepisodio.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "services/shared/registrobloqueado.h"

namespace vrd {

QVariant ValorRed(const QString &red, ReglaRed regla)
{
    if (regla == ReglaRed::NulaSiNoPositiva)
        return red.toLongLong() > 0 ? QVariant(red) : QVariant();
    return red.isEmpty() || red == QLatin1String("0") ? QVariant() : QVariant(red);
}

FilaEscrita FilaEpisodio(const DatosEpisodio &d, qint64 clave, const QString &beneficio, ReglaRed red,
                          const QVariant &modalidad, const QVariant &tipoAtencion)
{
    return {QString::number(clave),
            ValorRed(d.red, red),
            d.prestador,
            d.boca,
            QString::number(d.profesional),
            d.fechaAtencion,
            QVariant(),
            QVariant(),
            modalidad,
            TextoEnBlancoNulo(d.orden, Recorte::Recortado),
            tipoAtencion,
            beneficio,
            d.parentesco};
}

bool ResolverBeneficiarioEpisodio(Conexion &con, bool afiliado, const DatosAfiliado &datos,
                                  const OpcionesResolucion &opciones, const QString &actual,
                                  ResultadoEpisodio *resultado)
{
    if (ResolverBeneficio(con, afiliado, datos, opciones, actual, &resultado->resolucion, &resultado->beneficio))
        return true;
    if (!resultado->resolucion.rechazo.isEmpty())
        resultado->rechazo = RechazoEpisodio::Resolucion;
    return false;
}

qint32 ProfesionalDesactivado(Conexion &con, qint64 profesional, const QString &objeto)
{
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = objeto;
    p.strTabla = QStringLiteral("PROFESIONAL");
    return p.CantRegistrosC(QStringLiteral("c_profesional = ? and N_activo = '0'"), {profesional});
}

bool BloquearBeneficiarioEpisodio(Conexion &con, const DatosEpisodio &d)
{
    // A beneficiary not yet recorded has no row to lock: its creation queues
    // on the person key's lock instead (ResolverAfiliado).
    ResolucionAfiliado par;
    return BuscarParAfiliado(con, d.afiliado ? d.beneficioAfiliado : d.bloque.beneficio, d.parentesco, &par);
}

bool VerificarEpisodio(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d, ResultadoEpisodio *r)
{
    EstadoRegistro estado = VerificarRegistro(con, t.tabla, {t.columnaClave}, {d.clave}, d.leido, t.objeto);
    if (estado == EstadoRegistro::Igual && d.desfasado)
        estado = EstadoRegistro::Modificado;
    switch (estado) {
    case EstadoRegistro::Igual: return true;
    case EstadoRegistro::Modificado: r->rechazo = RechazoEpisodio::Modificado; return false;
    case EstadoRegistro::Eliminado: r->rechazo = RechazoEpisodio::Desaparecido; return false;
    case EstadoRegistro::Fallo: break;
    }
    return false;
}

bool EmpezarEpisodioNuevo(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d,
                          const OpcionesResolucion &opciones, ResultadoEpisodio *r)
{
    *r = {};
    // The key locks this save takes, in the order its steps take them, all
    // in one request: the person key's when a typed beneficiary may have to
    // be created, then the episode's.
    QStringList claves{t.tabla};
    if (!d.afiliado)
        claves.prepend(QStringLiteral("PERSONA"));
    con.BloquearClaves(claves);
    // A stored pair is locked here; a typed beneficiary is looked up (and
    // its row, when there is one by then, locked) once, by the resolution,
    // under the person key's lock.
    if (d.afiliado && !BloquearBeneficiarioEpisodio(con, d))
        return false;
    if (!ResolverBeneficiarioEpisodio(con, d.afiliado, d.bloque, opciones, d.beneficioAfiliado, r))
        return false;
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = t.objeto;
    p.strTabla = t.tabla;
    p.strCampoCodigo = t.columnaClave;
    // The key lock queues the records being stored: the checks after it see
    // what another workstation committed meanwhile.
    const qint32 maximo = p.Maximo();
    if (maximo < 0)
        return false;
    r->clave = qint64(maximo) + 1;
    return true;
}

bool ReescribirEpisodio(Conexion &con, const TablaEpisodio &t, qint64 clave, const QString &columnas,
                        const QList<int> &posiciones, FilaEscrita valores, ResultadoEpisodio *r)
{
    Prestacion q;
    q.conConexion = &con;
    q.NombreObjeto = t.objeto;
    q.strTabla = t.tabla;
    q.strCamposTabla = columnas;
    q.strCondicion = t.columnaClave + QStringLiteral(" = ?");
    q.parametros = {clave};
    if (!q.SeleccionBloqueada())
        return false;
    if (q.regCampos->Eof()) {
        r->rechazo = RechazoEpisodio::Desaparecido;
        return false;
    }
    for (int i = 0; i < posiciones.size(); ++i) {
        const Valor v = q.regCampos->Fields(i);
        valores[posiciones[i]] = v.IsNull() ? QVariant() : QVariant(v.Texto());
    }
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = t.objeto;
    p.strTabla = t.tabla;
    p.strCondicion = q.strCondicion;
    p.parametros = {clave};
    p.propiedades = valores;
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

bool EliminarEpisodio(Conexion &con, const AjustesEliminacionEpisodio &ajustes, qint64 clave, ResultadoEpisodio *r)
{
    *r = {};
    r->clave = clave;
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = ajustes.tabla.objeto;
    p.strCondicion = ajustes.tabla.columnaClave + QStringLiteral(" = ?");
    p.parametros = {clave};
    const std::optional<bool> guardado =
        BloquearRegistro(con, ajustes.tabla.tabla, ajustes.tabla.columnaClave, clave, ajustes.objeto);
    if (!guardado)
        return false;
    if (!*guardado) {
        r->rechazo = RechazoEpisodio::Desaparecido;
        return false;
    }
    for (const QString &tabla : ajustes.tablasDetalle) {
        p.strTabla = tabla;
        if (!p.EliminarFisico())
            return false;
    }
    p.strTabla = ajustes.tabla.tabla;
    if (!p.EliminarFisico(FilasEsperadas::AlMenosUna)) {
        r->fallaEliminacion = true;
        return false;
    }
    return true;
}

} // namespace vrd
