#include "services/ambulatory/datosambulatorio.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/textonulo.h"

namespace vrd {

namespace {

const QString kTabla = QStringLiteral("AMBULATORIO");
// The visit's gateways report their failures under no name of their own.
const TablaEpisodio kVisitas{kTabla, QStringLiteral("c_ambulatorio"), QString()};
const QString kCondicionDia =
    QStringLiteral("id_beneficio = ? AND id_parentesco = ? AND f_fecha_atencion = ? AND c_prestador = ?");

QVariantList ValoresDia(const DatosAmbulatorio &d)
{
    return {d.beneficioTipeado, d.parentesco, LeerFechaHora(d.fechaAtencion).date(), d.prestador};
}

} // namespace

bool FaltaNroOrdenAmbulatorio(const DatosAmbulatorio &d)
{
    return FaltaNroOrden(d.modalidad, d.orden, ReglaNroOrden::RecortadoCeroOVacio);
}

FilaEscrita FilaAmbulatorio(const DatosAmbulatorio &d, qint64 clave, const QString &beneficio)
{
    return FilaEpisodio(d, clave, beneficio, ReglaRed::NulaSiNoPositiva, TextoEnBlancoNulo(d.modalidad), QVariant())
           << QStringLiteral("1");
}

qint32 VisitasDelDia(Conexion &con, const DatosAmbulatorio &d)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = kTabla;
    return p.CantRegistrosC(kCondicionDia, ValoresDia(d));
}

// The visit's own catalogue code.
QList<Referencia> CodigosAmbulatorio(const DatosAmbulatorio &d)
{
    return {Referencia::Codigo(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("id_modalidad_presta"),
                               TextoEnBlancoNulo(d.modalidad), QStringLiteral("ni_activo"))};
}

bool GuardarAmbulatorioNuevo(Conexion &con, const DatosAmbulatorio &d, ResultadoEpisodio *r)
{
    // One visit per beneficiary, day and provider: read under the visit key's
    // lock, which every new visit holds while it checks and inserts, by the
    // index of that day alone, whatever the server makes of a small table, so
    // that it locks those visits and no other.
    QList<QVariantList> dia;
    const auto propias = [&d](const QString &) {
        return QList<Conexion::LecturaBloqueada>{
            {QStringLiteral("SELECT c_ambulatorio FROM ") + kTabla +
                 QStringLiteral(" FORCE INDEX (ix_ambulatorio_visita_dia) WHERE ") + kCondicionDia,
             ValoresDia(d), false}};
    };
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = kTabla;
    // What a next edit of the visit compares with: the shown columns as the
    // server stored them, read by the insert itself.
    p.columnasDevueltas = ColumnasMostradasAmbulatorio();
    // Made ready before the key rows: under them, one request on the first save too.
    p.propiedades = FilaAmbulatorio(d, 0, d.afiliado ? d.beneficioAfiliado : d.bloque.beneficio);
    p.PrepararInsercion();
    if (!EmpezarEpisodioNuevo(con, kVisitas, d, OpcionesResolucion{}, CodigosAmbulatorio(d), propias, &dia, r))
        return false;
    if (!dia.value(0).isEmpty()) {
        r->rechazo = RechazoEpisodio::Duplicado;
        return false;
    }
    p.propiedades = FilaAmbulatorio(d, r->clave, r->beneficio);
    if (!p.Insertar())
        return false;
    if (p.regCampos && !p.regCampos->Eof())
        r->leido = RegistroLeido::De(*p.regCampos, p.columnasDevueltas);
    return true;
}

bool GuardarAmbulatorioEditado(Conexion &con, const DatosAmbulatorio &d, ResultadoEpisodio *r)
{
    *r = {};
    r->clave = d.clave;
    if (!BloquearBeneficiarioEpisodio(con, d) || !VerificarEpisodio(con, kVisitas, d, r))
        return false;
    if (!ExigirReferencias(con, ReferenciasEpisodio(d) << CodigosAmbulatorio(d), kVisitas.objeto))
        return false;
    const QDate fecha = LeerFechaHora(d.fechaAtencion).date();
    // A new date must be the day of one of its performed practices.
    if (fecha != d.fechaGuardada) {
        Prestacion p;
        p.conConexion = &con;
        p.strTabla = QStringLiteral("rel_practicasrealizadasxambulatorio");
        const qint32 practicas =
            p.CantRegistrosC(QStringLiteral("c_ambulatorio = ? AND DATE(f_fecha_practica) = ?"), {d.clave, fecha});
        if (practicas < 0)
            return false;
        if (practicas == 0) {
            r->rechazo = RechazoEpisodio::FechaPracticas;
            return false;
        }
    }
    // The attention type is the imports' too: this window never shows it.
    return ReescribirEpisodio(
        con, kVisitas, d, OpcionesResolucion{}, QStringLiteral("vch_dato_aux1, vch_dato_aux2, id_tipo_atencion"),
        {6, 7, 10}, [&d](const QString &beneficio) { return FilaAmbulatorio(d, d.clave, beneficio); }, r);
}

QStringList ColumnasMostradasAmbulatorio()
{
    return {QStringLiteral("c_profesional"), QStringLiteral("f_fecha_atencion"), QStringLiteral("id_modalidad_presta"),
            QStringLiteral("n_nro_orden"),   QStringLiteral("id_beneficio"),     QStringLiteral("id_parentesco")};
}

AjustesEliminacionEpisodio EliminacionAmbulatorio()
{
    AjustesEliminacionEpisodio e;
    e.tabla = kVisitas;
    e.tablasDetalle = {QStringLiteral("rel_diagnosticosxambulatorio"),
                       QStringLiteral("rel_practicasrealizadasxambulatorio"),
                       QStringLiteral("rel_practicassolicitadasxambulatorio")};
    e.objeto = QStringLiteral("frmPrestacionesAmbulatorioABM");
    return e;
}

} // namespace vrd
