#include "services/psych_outpatient/datospsiambulatorio.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
const QString kTabla = QStringLiteral("AMBULATORIOPSI");
const TablaEpisodio kEpisodios{kTabla, QStringLiteral("c_ambulatorio"), kNombre};

// A beneficiary to create needs an active kinship.
OpcionesResolucion Resolucion()
{
    OpcionesResolucion op;
    op.exigirParentesco = true;
    return op;
}

QDate Dia(const QString &texto)
{
    return texto.isEmpty() ? QDate() : LeerFechaHora(texto).date();
}

// The details of the episode that fall outside its dates, compared by day.
bool FechasDetalle(Conexion &con, qint64 clave, const QDate &inicio, const QDate &fin, ResultadoEpisodio *r)
{
    struct Prueba {
        QString tabla, columna, columnaClave;
    };
    const Prueba pruebas[] = {
        {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI AS D"), QStringLiteral("D.f_fecha_practica"),
         QStringLiteral("D.c_ambulatorio")},
        {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI AS D"), QStringLiteral("D.f_fecha_practica"),
         QStringLiteral("D.c_ambulatorio")},
        {QStringLiteral("MEDICACIONXAMBULATORIOPSI AS L INNER JOIN MEDICACION AS D ON L.C_MEDICACION = D.C_MEDICACION"),
         QStringLiteral("D.F_FECHA_MEDICACION"), QStringLiteral("L.C_AMBULATORIO")},
    };
    for (int i = 0; i < 3; ++i) {
        const Prueba &pr = pruebas[i];
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = pr.tabla;
        QString condicion = pr.columnaClave + QStringLiteral(" = ? AND (DATE(") + pr.columna + QStringLiteral(") < ?");
        QVariantList valores{clave, inicio};
        if (fin.isValid()) {
            condicion += QStringLiteral(" OR DATE(") + pr.columna + QStringLiteral(") > ?");
            valores << fin;
        }
        condicion += QLatin1Char(')');
        const qint32 n = p.CantRegistrosC(condicion, valores);
        if (n < 0)
            return false;
        if (n > 0) {
            r->rechazo = RechazoEpisodio::FechasDetalle;
            r->listaFuera = i;
            r->conFin = fin.isValid();
            return false;
        }
    }
    return true;
}

} // namespace

bool FaltaNroOrdenPsiAmbulatorio(const DatosPsiAmbulatorio &d)
{
    return FaltaNroOrden(d.modalidad, d.orden, ReglaNroOrden::TextoCeroOVacio);
}

FilaEscrita FilaPsiAmbulatorio(const DatosPsiAmbulatorio &d, qint64 clave, const QString &beneficio)
{
    return FilaEpisodio(d, clave, beneficio, ReglaRed::NulaSiCeroOVacia, d.modalidad, d.tipoAtencion)
           << TextoEnBlancoNulo(d.fechaFin, Recorte::Recortado) << d.motivoFin
           << TextoEnBlancoNulo(d.observaciones, Recorte::Recortado) << QStringLiteral("1");
}

// The episode's own catalogue codes.
QList<Referencia> CodigosPsiAmbulatorio(const DatosPsiAmbulatorio &d)
{
    return {Referencia::Codigo(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("id_modalidad_presta"),
                               d.modalidad, QStringLiteral("ni_activo")),
            Referencia::Codigo(QStringLiteral("TIPO_ATENCION"), QStringLiteral("id_tipo_atencion"), d.tipoAtencion),
            Referencia::Codigo(QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_egreso"), d.motivoFin)};
}

bool GuardarPsiAmbulatorioNuevo(Conexion &con, const DatosPsiAmbulatorio &d, ResultadoEpisodio *r)
{
    const QDate inicio = LeerFechaHora(d.fechaAtencion).date();
    // The patient's other episodes, read under the episode key's lock that
    // every new episode holds while it checks and inserts: one of the
    // attention type still open, one spanning the start date, this very one.
    const auto propias = [&](const QString &beneficio) {
        // Read by the patient's index alone, whatever the server makes of a
        // small table: as locking reads they lock that patient's episodes at
        // the point of care and no other (one held by an edit at another
        // workstation is not waited for).
        const QString delPaciente = QStringLiteral("SELECT COUNT(*) FROM ") + kTabla +
                                    QStringLiteral(" FORCE INDEX (ix_ambpsi_beneficio) WHERE c_prestador = ? AND "
                                                   "c_boca_atencion = ? AND id_beneficio = ? AND id_parentesco = ?");
        const QVariantList paciente{d.prestador, d.boca, beneficio, d.parentesco};
        QString duplicado = delPaciente + QStringLiteral(" AND c_profesional = ? AND f_fecha_atencion = ? "
                                                         "AND id_tipo_atencion <=> ?");
        QVariantList valores = paciente;
        valores << d.profesional << inicio << d.tipoAtencion;
        if (d.red.toLongLong() > 0) {
            duplicado += QStringLiteral(" AND id_red = ?");
            valores << d.red.toLongLong();
        }
        return QList<Conexion::LecturaBloqueada>{
            {delPaciente + QStringLiteral(" AND f_fecha_egreso IS NULL AND id_tipo_atencion <=> ?"),
             paciente + QVariantList{d.tipoAtencion}, true},
            {delPaciente + QStringLiteral(" AND f_fecha_atencion <= ? AND f_fecha_egreso >= ?"),
             paciente + QVariantList{inicio, inicio}, true},
            {duplicado, valores, true}};
    };
    Prestacion p;
    p.conConexion = &con;
    p.NombreObjeto = kNombre;
    p.strTabla = kTabla;
    // What a next edit of the episode compares with, read by the insert itself.
    p.columnasDevueltas = ColumnasMostradasPsiAmbulatorio();
    // Made ready before the key rows: under them, one request on the first save too.
    p.propiedades = FilaPsiAmbulatorio(d, 0, d.afiliado ? d.beneficioAfiliado : d.bloque.beneficio);
    p.PrepararInsercion();
    QList<QVariantList> otros;
    if (!EmpezarEpisodioNuevo(con, kEpisodios, d, Resolucion(), CodigosPsiAmbulatorio(d), propias, &otros, r))
        return false;
    const RechazoEpisodio rechazos[] = {RechazoEpisodio::Abierto, RechazoEpisodio::Superpuesto,
                                        RechazoEpisodio::Duplicado};
    for (int i = 0; i < 3; ++i)
        if (otros.value(i).value(0).toLongLong() > 0) {
            r->rechazo = rechazos[i];
            return false;
        }
    p.propiedades = FilaPsiAmbulatorio(d, r->clave, r->beneficio);
    if (!p.Insertar())
        return false;
    if (p.regCampos && !p.regCampos->Eof())
        r->leido = RegistroLeido::De(*p.regCampos, p.columnasDevueltas);
    return true;
}

bool GuardarPsiAmbulatorioEditado(Conexion &con, const DatosPsiAmbulatorio &d, ResultadoEpisodio *r)
{
    *r = {};
    r->clave = d.clave;
    if (!BloquearBeneficiarioEpisodio(con, d) || !VerificarEpisodio(con, kEpisodios, d, r))
        return false;
    if (!ExigirReferencias(con, ReferenciasEpisodio(d) << CodigosPsiAmbulatorio(d), kNombre))
        return false;
    // The details' dates before the rewrite, which takes a new beneficiary's
    // person key: that lock is held for the writes alone.
    if (!FechasDetalle(con, d.clave, LeerFechaHora(d.fechaAtencion).date(), Dia(d.fechaFin), r))
        return false;
    return ReescribirEpisodio(
        con, kEpisodios, d, Resolucion(), QStringLiteral("vch_dato_aux1, vch_dato_aux2"), {6, 7},
        [&d](const QString &beneficio) { return FilaPsiAmbulatorio(d, d.clave, beneficio); }, r);
}

QStringList ColumnasMostradasPsiAmbulatorio()
{
    return {QStringLiteral("c_profesional"),  QStringLiteral("f_fecha_atencion"), QStringLiteral("id_modalidad_presta"),
            QStringLiteral("n_nro_orden"),    QStringLiteral("id_tipo_atencion"), QStringLiteral("id_beneficio"),
            QStringLiteral("id_parentesco"),  QStringLiteral("f_fecha_egreso"),   QStringLiteral("id_tipo_egreso"),
            QStringLiteral("d_observaciones")};
}

AjustesEliminacionEpisodio EliminacionPsiAmbulatorio()
{
    AjustesEliminacionEpisodio e;
    e.tabla = kEpisodios;
    e.tablasDetalle = {QStringLiteral("rel_diagnosticosxambulatoriopsi"),
                       QStringLiteral("rel_practicasrealizadasxambulatoriopsi"),
                       QStringLiteral("rel_practicassolicitadasxambulatoriopsi"),
                       QStringLiteral("medicacionxambulatoriopsi FORCE INDEX (ix_medambpsi_ambulatorio)")};
    e.objeto = kNombre;
    return e;
}

} // namespace vrd
