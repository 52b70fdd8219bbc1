#include "services/inpatient_details/datosdiasestadia.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "services/inpatient/datosinternacion.h"

namespace vrd {

namespace {

const QString kTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
const QString kClavePeriodo = QStringLiteral("D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? AND "
                                             "D_HORA_INGRESO_AREA = ?");

// One run of the save of a period: the stay row locked, the checks against
// the other periods, the period, the next period of an area change, the
// discharge.
class GuardadoPeriodo {
public:
    GuardadoPeriodo(Conexion &con, const DatosPeriodo &d, ResultadoPeriodo *r, const QString &objeto)
        : m_con(con), m_d(d), m_r(r), m_area(d.area.trimmed()), m_cambia(d.areaCambia.trimmed()),
          m_hayEgreso(!d.fechaEgreso.isEmpty()), m_ingreso(d.fechaIngreso + d.horaIngreso),
          m_egreso(d.fechaEgreso + d.horaEgreso), m_fe(m_hayEgreso ? QVariant(d.fechaEgreso) : QVariant()),
          m_he(d.horaEgreso.isEmpty() ? QVariant() : QVariant(d.horaEgreso))
    {
        p.conConexion = &con;
        p.NombreObjeto = objeto;
    }

    bool Ejecutar()
    {
        QString ingreso;
        if (!IngresoBloqueado(&ingreso))
            return false;
        bool guardadoEgreso = false;
        if (!(m_d.nuevo ? ChequearNuevo(ingreso) : ChequearEdicion(ingreso, &guardadoEgreso)))
            return false;
        if (!(GrabarPeriodo() && GrabarAreaSiguiente() && GrabarEgreso(guardadoEgreso)))
            return false;
        // The discharge as this save leaves it is what the stay's window
        // shows from now on.
        m_r->egresoGuardado = LeerEgresoInternacion(m_con, m_d.internacion);
        return m_r->egresoGuardado.has_value();
    }

private:
    bool Rechazar(RechazoPeriodo rechazo)
    {
        m_r->rechazo = rechazo;
        return false;
    }

    // Saves of one stay's periods queue on its row. The admission as stored
    // now, not as the stay's window shows it: another workstation may have
    // moved it since.
    bool IngresoBloqueado(QString *ingreso)
    {
        p.strTabla = QStringLiteral("INTERNACION");
        p.strCamposTabla = QStringLiteral("C_INTERNACION, F_FECHA_INGRESO, D_HORA_INGRESO");
        p.strCondicion = QStringLiteral("C_INTERNACION = ?");
        p.strOrden.clear();
        p.parametros = {m_d.internacion};
        if (!p.SeleccionBloqueada())
            return false;
        if (p.regCampos->Eof())
            return Rechazar(RechazoPeriodo::EstadiaDesaparecida);
        *ingreso = TextoFechaSql(p.regCampos->Fields(1).Fecha()) + p.regCampos->Fields(2).Texto().trimmed();
        ResultadoEstadia r;
        if (m_d.verificaEgreso &&
            !VerificarEstadia(m_con, AjustesGuardadoInternacion(), m_d.internacion, m_d.egresoLeido, &r)) {
            if (r.rechazo == RechazoEstadia::Modificada)
                m_r->rechazo = RechazoPeriodo::Modificado;
            else if (r.rechazo == RechazoEstadia::Desaparecida)
                m_r->rechazo = RechazoPeriodo::EstadiaDesaparecida;
            return false;
        }
        return true;
    }

    // The area of the first period under a condition; nullopt after a failed read.
    std::optional<QString> Area(const QString &condicion, const QVariantList &valores)
    {
        p.strTabla = kTabla;
        p.strCamposTabla = QStringLiteral("D_AREA_INTERNACION, M_ES_EGRESO");
        p.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + condicion;
        p.strOrden = QStringLiteral("F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA");
        p.parametros = QVariantList{m_d.internacion} + valores;
        if (!p.SeleccionBloqueada())
            return std::nullopt;
        return p.regCampos->Eof() ? QString() : p.regCampos->Fields(0).Texto();
    }

    // 1 when a period meets the condition (refused as rechazo, naming its
    // area), 0 when none does, -1 after a failed read.
    int Hay(const QString &condicion, const QVariantList &valores, RechazoPeriodo rechazo)
    {
        const auto a = Area(condicion, valores);
        if (!a)
            return -1;
        if (a->isEmpty())
            return 0;
        m_r->rechazo = rechazo;
        m_r->area = *a;
        return 1;
    }

    bool ChequearNuevo(const QString &ingreso)
    {
        p.strTabla = kTabla;
        const qint32 n = p.CantRegistrosC(QStringLiteral("C_INTERNACION = ?"), {m_d.internacion});
        if (n < 0)
            return false;
        if (n == 0 && m_ingreso != ingreso)
            return Rechazar(RechazoPeriodo::PrimeraFueraDelIngreso);
        const QString &d1 = m_d.fechaIngreso;
        const QString &d2 = m_d.fechaEgreso;
        int r = Hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL"), {}, RechazoPeriodo::AreaSinEgreso);
        if (r == 0)
            r = Hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {d1, d1},
                    RechazoPeriodo::FechaIngresoOcupada);
        if (r == 0)
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?"),
                    {m_ingreso, m_ingreso}, RechazoPeriodo::IngresoOcupado);
        if (r == 0 && !m_cambia.isEmpty())
            r = Hay(QStringLiteral("? > F_FECHA_INGRESO_AREA AND ? < F_FECHA_EGRESO_AREA"), {d2, d2},
                    RechazoPeriodo::FechaCambioOcupada);
        if (r == 0 && !m_cambia.isEmpty())
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) >= ?"), {m_egreso},
                    RechazoPeriodo::CambioOcupado);
        if (r != 0)
            return false;
        return Hay(kClavePeriodo, {m_area, d1, m_d.horaIngreso}, RechazoPeriodo::PeriodoRepetido) == 0;
    }

    bool ChequearEdicion(const QString &ingreso, bool *guardadoEgreso)
    {
        // Leaves out the period being edited, as stored.
        const QString otra = QStringLiteral(" AND NOT (D_AREA_INTERNACION = ? AND F_FECHA_INGRESO_AREA = ? "
                                            "AND D_HORA_INGRESO_AREA = ?)");
        const QVariantList otraValores{m_d.anteriorArea, m_d.anteriorFecha, m_d.anteriorHora};
        // The period as the grid read it: the editor writes its whole row, so
        // an end moved elsewhere meanwhile would go back unseen.
        switch (VerificarRegistro(m_con, kTabla,
                                  {QStringLiteral("C_INTERNACION"), QStringLiteral("D_AREA_INTERNACION"),
                                   QStringLiteral("F_FECHA_INGRESO_AREA"), QStringLiteral("D_HORA_INGRESO_AREA")},
                                  QVariantList{m_d.internacion} + otraValores, m_d.periodoLeido, p.NombreObjeto)) {
        case EstadoRegistro::Igual: break;
        case EstadoRegistro::Modificado: return Rechazar(RechazoPeriodo::Modificado);
        case EstadoRegistro::Eliminado: return Rechazar(RechazoPeriodo::Eliminado);
        case EstadoRegistro::Fallo: return false;
        }
        // The period as stored now: gone, or whether it carries the discharge.
        const auto propia = Area(kClavePeriodo, otraValores);
        if (!propia)
            return false;
        if (propia->isEmpty())
            return Rechazar(RechazoPeriodo::Eliminado);
        *guardadoEgreso = p.regCampos->Fields(1).Entero() == 1;
        int r = 0;
        if (!m_cambia.isEmpty())
            r = Hay(QStringLiteral("F_FECHA_EGRESO_AREA IS NULL AND D_AREA_INTERNACION <> ?") + otra,
                    QVariantList{m_area} + otraValores, RechazoPeriodo::AreaSinEgreso);
        if (r == 0 && !m_cambia.isEmpty())
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ? AND "
                                   "D_AREA_INTERNACION <> ?") +
                        otra,
                    QVariantList{m_egreso, m_egreso, m_d.area} + otraValores, RechazoPeriodo::CambioOcupado);
        if (r == 0 && m_d.ingresoMovido)
            r = Hay(QStringLiteral("CONCAT(F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA) > ? AND "
                                   "CONCAT(F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA) <= ?") +
                        otra,
                    QVariantList{m_ingreso, m_ingreso} + otraValores, RechazoPeriodo::IngresoOcupado);
        if (r != 0)
            return false;
        // Medication outside the stay's admission and this period's end.
        p.strTabla = QStringLiteral("MEDICACION AS MED, MEDICACIONXINTERNACION MXI");
        p.strCamposTabla = QStringLiteral("MED.vch_codprestacion, MED.F_fecha_medicacion");
        p.strCondicion = QStringLiteral("MXI.c_internacion = ? AND MXI.C_medicacion = MED.C_medicacion AND "
                                        "(CONCAT(MED.F_FECHA_MEDICACION, MED.D_Hora_medicacion) > ? OR "
                                        "CONCAT(MED.F_FECHA_MEDICACION, MED.D_Hora_medicacion) < ?)");
        p.strOrden = QStringLiteral("MED.F_FECHA_MEDICACION");
        // Without an end only medication before the admission is outside: a
        // NULL bound makes the upper comparison never true, whatever the
        // column's collation does with a placeholder text.
        p.parametros = {m_d.internacion, m_hayEgreso ? QVariant(m_egreso) : QVariant(), ingreso};
        if (p.Seleccion() && !p.regCampos->Eof())
            return Rechazar(RechazoPeriodo::MedicacionFuera);
        // A new identity may not be another period's.
        r = Hay(kClavePeriodo + otra, QVariantList{m_area, m_d.fechaIngreso, m_d.horaIngreso} + otraValores,
                RechazoPeriodo::PeriodoRepetido);
        return r == 0;
    }

    bool GrabarPeriodo()
    {
        w.conConexion = &m_con;
        w.NombreObjeto = p.NombreObjeto;
        w.strTabla = kTabla;
        w.propiedades = {QString::number(m_d.internacion),
                         m_area,
                         m_d.fechaIngreso,
                         m_d.horaIngreso,
                         m_fe,
                         m_he,
                         m_d.definitivo ? QStringLiteral("1") : QStringLiteral("0"),
                         QStringLiteral("1")};
        if (m_d.nuevo)
            return w.Insertar();
        w.strCondicion = QStringLiteral("C_INTERNACION = ? AND ") + kClavePeriodo;
        w.parametros = {m_d.internacion, m_d.anteriorArea, m_d.anteriorFecha, m_d.anteriorHora};
        return w.Modificar(FilasEsperadas::AlMenosUna);
    }

    // The period of the area the patient moves to, opened at this one's end.
    bool GrabarAreaSiguiente()
    {
        if (m_cambia.isEmpty())
            return true;
        if (Hay(kClavePeriodo, {m_cambia, m_fe, m_he}, RechazoPeriodo::CambioRepetido) != 0)
            return false;
        w.strCondicion.clear();
        w.parametros.clear();
        w.propiedades = {QString::number(m_d.internacion),
                         m_cambia,
                         m_fe,
                         m_he,
                         QVariant(),
                         QVariant(),
                         QStringLiteral("0"),
                         QStringLiteral("1")};
        return w.Insertar();
    }

    // The definitive discharge with the day count, or the undo of a
    // discharge whose period was saved without it.
    bool GrabarEgreso(bool guardadoEgreso)
    {
        const qint64 cod = m_d.internacion;
        if (m_d.definitivo) {
            QList<PeriodoArea> periodos;
            std::optional<QString> ilegible;
            if (!LeerPeriodosArea(m_con, cod, periodos, &ilegible, p.NombreObjeto)) {
                if (ilegible) {
                    m_r->rechazo = RechazoPeriodo::PeriodoIlegible;
                    m_r->area = *ilegible;
                }
                return false;
            }
            DiasPorArea &dias = m_r->dias;
            dias = CalcularDiasEstadia(periodos);
            for (double *x : {&dias.uti, &dias.uce, &dias.piso, &dias.guardia})
                if (*x > 0 && *x < 1)
                    *x = 1;
            // Its count is not read: the stay row is locked since the run
            // began (IngresoBloqueado), so it is there, and the server counts
            // changed rows, none when the discharge is saved again as it
            // stood. A failure throws to the save runner, which rolls back.
            // The discharge is this save's own; the counts follow the areas.
            ApartarDiasInternacion();
            m_con.Ejecutar(QStringLiteral("UPDATE INTERNACION SET F_FECHA_EGRESO = ?, D_HORA_EGRESO = ?, "
                                          "ID_TIPO_EGRESO = ?, M_AUTOPSIA = ?, N_DIAS_UTI = ?, N_DIAS_UCE = ?, "
                                          "N_DIAS_PISO = ?, N_DIAS_GUARDIA = ? WHERE C_INTERNACION = ?"),
                           {m_d.fechaEgreso, m_he, m_d.motivoEgreso, m_d.autopsia, dias.uti, dias.uce, dias.piso,
                            dias.guardia, cod});
        } else if (guardadoEgreso) {
            if (!DeshacerEgresoInternacion(m_con, cod))
                return false;
            m_r->egresoDeshecho = true;
        }
        return true;
    }

    Conexion &m_con;
    const DatosPeriodo &m_d;
    ResultadoPeriodo *m_r;
    const QString m_area, m_cambia; // trimmed
    const bool m_hayEgreso;
    const QString m_ingreso, m_egreso; // 'yyyy-mm-dd' and hour, run together
    const QVariant m_fe, m_he;         // the end as stored: NULL when not given
    Prestacion p;                      // the reads and locks
    Prestacion w;                      // the period's writes
};

} // namespace

bool GuardarPeriodo(Conexion &con, const DatosPeriodo &d, ResultadoPeriodo *r, const QString &objeto)
{
    *r = {};
    return GuardadoPeriodo(con, d, r, objeto).Ejecutar();
}

} // namespace vrd
