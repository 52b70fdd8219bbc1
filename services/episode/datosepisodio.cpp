/*
 * Builds the stored row of an episode and runs the steps of its save and deletion on a connection
 * the caller hands in. A new record goes through EmpezarEpisodioNuevo, which holds the rows it
 * names, resolves the beneficiary and then takes the key locks; an edit goes through
 * ReescribirEpisodio, which locks the stored row before it resolves the beneficiary. A false
 * answer stops the save, and what the window must word is left in ResultadoEpisodio; false with
 * rechazo still Ninguno is a failure, not a refusal. Nothing here commits or rolls back, so the
 * steps of one save belong in one transaction.
 */
#include "services/episode/datosepisodio.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "services/shared/registrobloqueado.h"

namespace vrd {

QVariant ValorRed(const QString &red, ReglaRed regla)
{
    // toLongLong answers 0 for text that is no number, so "", "abc", "0" and "-3" all become NULL,
    // while "12" is stored as that same text.
    if (regla == ReglaRed::NulaSiNoPositiva)
        return red.toLongLong() > 0 ? QVariant(red) : QVariant();
    // This rule compares text alone: "" and "0" become NULL, but "00" or "-3" is stored as it
    // stands.
    return red.isEmpty() || red == QLatin1String("0") ? QVariant() : QVariant(red);
}

FilaEscrita FilaEpisodio(const DatosEpisodio &d, qint64 clave, const QString &beneficio, ReglaRed red,
                          const QVariant &modalidad, const QVariant &tipoAtencion)
{
    // The order is a contract: ReescribirEpisodio replaces values by index. The key is at 0, the
    // two empty values at 6 and 7, and kinship closes the row at 12, so a column inserted here
    // shifts the positions callers must pass.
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
    if (ResolverBeneficio(con, afiliado, datos, opciones, actual, &resultado->resolucion, &resultado->beneficio)) {
        ApartarBeneficiarioNombrado(resultado->resolucion);
        return true;
    }
    // False with an empty text is a failed resolution, not a refused one, and leaves rechazo as it
    // was.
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
    // 0 means no deactivated row, which is also the answer for a professional with no row at all.
    return p.CantRegistrosC(QStringLiteral("c_profesional = ? and N_activo = '0'"), {profesional});
}

bool BloquearBeneficiarioEpisodio(Conexion &con, const DatosEpisodio &d)
{
    // A beneficiary not yet recorded has no row to lock: its creation queues
    // on its benefit row and the person key's lock instead (ResolverAfiliado).
    // A stored pair gone meanwhile (its record deleted at another
    // workstation) is a reference lost.
    ResolucionAfiliado par;
    // False is a failed reading; a pair that is merely absent is told by par.afiliadoExistente.
    if (!BuscarParAfiliado(con, d.afiliado ? d.beneficioAfiliado : d.bloque.beneficio, d.parentesco, &par))
        return false;
    // A typed beneficiary passes whether found or not. ReferenciaPerdida is reached just for a
    // stored pair that is gone, and its answer becomes this one's.
    return par.afiliadoExistente || !d.afiliado || ReferenciaPerdida(QString());
}

bool VerificarEpisodio(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d, ResultadoEpisodio *r)
{
    EstadoRegistro estado = VerificarRegistro(con, t.tabla, {t.columnaClave}, {d.clave}, d.leido, t.objeto);
    // The row may equal what was read and still differ from what the clerk saw, so desfasado turns
    // Igual into Modificado. Eliminado and Fallo keep their own outcome.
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

QList<Referencia> ReferenciasEpisodio(const DatosEpisodio &d)
{
    // The network is named by this rule whichever ReglaRed the kind stores it by.
    QList<Referencia> r{Referencia::Prestador(d.prestador), Referencia::Boca(d.prestador, d.boca),
                        Referencia::Red(ValorRed(d.red, ReglaRed::NulaSiNoPositiva))};
    if (d.profesional > 0)
        r << Referencia::Profesional(d.profesional);
    return r;
}

bool EmpezarEpisodioNuevo(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d,
                          const OpcionesResolucion &opciones, const QList<Referencia> &codigos,
                          const std::function<QList<Conexion::LecturaBloqueada>(const QString &)> &propias,
                          QList<QVariantList> *leidas, ResultadoEpisodio *r)
{
    *r = {};
    // The rows the record names, first the stored pair (held for update:
    // saves that check the beneficiary's other records queue there), then
    // the working assignment, the professional and the kind's codes.
    QList<Referencia> referencias;
    if (d.afiliado)
        referencias << Referencia::Afiliado(d.beneficioAfiliado, d.parentesco).Exclusiva();
    referencias << ReferenciasEpisodio(d) << codigos;
    if (!ExigirReferencias(con, referencias, t.objeto))
        return false;
    // For a stored pair this stays as constructed and still goes to LecturasAfiliado and
    // ClavesAfiliado below, so both must accept it in that state.
    AfiliadoPorResolver a;
    if (d.afiliado) {
        r->beneficio = d.beneficioAfiliado;
    } else {
        if (!PrepararAfiliado(con, d.bloque, opciones, &a)) {
            r->resolucion = a.r;
            if (!a.r.rechazo.isEmpty())
                r->rechazo = RechazoEpisodio::Resolucion;
            return false;
        }
        r->beneficio = a.r.beneficio;
    }
    // The key locks last, in one request with what must be read under them:
    // the beneficiary's pair and person again, the keys' maxima and the
    // kind's own checks.
    const QList<Conexion::LecturaBloqueada> delAfiliado = LecturasAfiliado(a);
    // Answers are picked out by position: with two beneficiary reads, 0 and 1 are theirs, 2 is the
    // key's maximum, and those from 3 on go to leidas.
    const QList<Conexion::LecturaBloqueada> lecturas = delAfiliado + QList<Conexion::LecturaBloqueada>{
        Conexion::LecturaMaximo(t.tabla, t.columnaClave)} + propias(r->beneficio);
    const QList<QVariantList> todas = con.BloquearClavesYLeer(ClavesAfiliado(a) << t.tabla, lecturas);
    if (!d.afiliado) {
        if (!TerminarAfiliado(con, todas.mid(0, delAfiliado.size()), &a))
            return false;
        ApartarBeneficiarioNombrado(a.r);
        r->resolucion = a.r;
        r->beneficio = a.r.beneficio;
    }
    r->clave = ClaveTrasMaximo(todas.value(delAfiliado.size()).value(0), t.columnaClave);
    *leidas = todas.mid(delAfiliado.size() + 1);
    return true;
}

bool ReescribirEpisodio(Conexion &con, const TablaEpisodio &t, const DatosEpisodio &d,
                        const OpcionesResolucion &opciones, const QString &columnas, const QList<int> &posiciones,
                        const std::function<FilaEscrita(const QString &)> &fila, ResultadoEpisodio *r)
{
    // The row first, and the person key a new beneficiary takes last: under
    // it only that beneficiary's rows and the rewrite, made ready before it.
    Prestacion q;
    q.conConexion = &con;
    q.NombreObjeto = t.objeto;
    q.strTabla = t.tabla;
    q.strCamposTabla = columnas;
    q.strCondicion = t.columnaClave + QStringLiteral(" = ?");
    q.parametros = {d.clave};
    if (!q.SeleccionBloqueada())
        return false;
    if (q.regCampos->Eof()) {
        r->rechazo = RechazoEpisodio::Desaparecido;
        return false;
    }
    QVariantList ajenas;
    // Fields(i) follows columnas and posiciones[i] the row, so both must list the same columns in
    // the same order: "a, b" with {6, 7} puts a at 6 and b at 7. NULL stays NULL instead of
    // turning into empty text.
    for (int i = 0; i < posiciones.size(); ++i) {
        const Valor v = q.regCampos->Fields(i);
        ajenas << (v.IsNull() ? QVariant() : QVariant(v.Texto()));
    }
    const auto conAjenas = [&](FilaEscrita valores) {
        for (int i = 0; i < posiciones.size(); ++i)
            valores[posiciones[i]] = ajenas[i];
        return valores;
    };
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = t.objeto;
    p.strTabla = t.tabla;
    p.strCondicion = q.strCondicion;
    p.parametros = {d.clave};
    // The typed benefit number serves for the preparation; the values are set again below with the
    // number the resolution gives.
    if (!d.afiliado) {
        p.propiedades = conAjenas(fila(d.bloque.beneficio));
        p.PrepararModificacion();
    }
    if (!ResolverBeneficiarioEpisodio(con, d.afiliado, d.bloque, opciones, d.beneficioAfiliado, r))
        return false;
    p.propiedades = conAjenas(fila(r->beneficio));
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
    // No value is a lock that failed, and false a row no longer there; just the second is a
    // refusal.
    if (!guardado)
        return false;
    if (!*guardado) {
        r->rechazo = RechazoEpisodio::Desaparecido;
        return false;
    }
    // One detail table that fails ends the deletion before the episode's row is touched, and
    // leaves fallaEliminacion false.
    for (const QString &tabla : ajustes.tablasDetalle)
        if (!BorrarDetalleDelRegistro(p, tabla))
            return false;
    p.strTabla = ajustes.tabla.tabla;
    if (!p.EliminarFisico(FilasEsperadas::AlMenosUna)) {
        r->fallaEliminacion = true;
        return false;
    }
    return true;
}

} // namespace vrd
