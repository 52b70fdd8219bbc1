#include "services/ambulatory/datosambulatorio.h"

#include "core/conexion.h"
#include "core/pasarela.h"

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

bool GuardarAmbulatorioNuevo(Conexion &con, const DatosAmbulatorio &d, ResultadoEpisodio *r)
{
    if (!EmpezarEpisodioNuevo(con, kVisitas, d, OpcionesResolucion{}, r))
        return false;
    Prestacion dia;
    dia.conConexion = &con;
    dia.strTabla = kTabla;
    dia.strCamposTabla = QStringLiteral("c_ambulatorio");
    dia.strCondicion = kCondicionDia;
    dia.parametros = ValoresDia(d);
    if (!dia.SeleccionBloqueada())
        return false;
    if (!dia.regCampos->Eof()) {
        r->rechazo = RechazoEpisodio::Duplicado;
        return false;
    }
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = kTabla;
    p.propiedades = FilaAmbulatorio(d, r->clave, r->beneficio);
    // What a next edit of the visit compares with: the shown columns as the
    // server stored them, read by the insert itself.
    p.columnasDevueltas = ColumnasMostradasAmbulatorio();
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
    if (!ResolverBeneficiarioEpisodio(con, d.afiliado, d.bloque, OpcionesResolucion{}, d.beneficioAfiliado, r))
        return false;
    // The attention type is the imports' too: this window never shows it.
    return ReescribirEpisodio(con, kVisitas, d.clave, QStringLiteral("vch_dato_aux1, vch_dato_aux2, id_tipo_atencion"),
                              {6, 7, 10}, FilaAmbulatorio(d, d.clave, r->beneficio), r);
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
