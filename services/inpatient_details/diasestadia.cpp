/*
 * Counts the days of a stay per care area and reads the periods they come from. LeerPeriodosArea
 * turns the stored rows into a list, using MinutoDelDia for the hours, and gives up the whole list
 * when one row is unreadable. CalcularDiasEstadia then works on a list alone: it sums minutes by
 * area, rounds the total, shifts part days between areas and divides by 1440 at the end.
 */
#include "services/inpatient_details/diasestadia.h"

#include "core/conexion.h"
#include "core/pasarela.h"

namespace vrd {

namespace {
constexpr qint64 kDia = 1440;
constexpr qint64 kUmbral = 360; // six hours: a part day that counts as a day
const char *const kAreas[4] = {"UTI", "UCE", "PISO", "GUARDIA"};
} // namespace

qint64 PeriodoArea::Minutos() const
{
    // 22:00 on the 10th to 03:00 on the 11th gives 1440 + (180 - 1320) = 300.
    return qint64(desde.daysTo(hasta)) * kDia + (minutoHasta - minutoDesde);
}

int MinutoDelDia(const QString &hora)
{
    const QString t = hora.trimmed();
    // The length is tested before at(2) is read. "7:30" and an empty text give -1 here, "24:00"
    // fails on the hour below, and "23:59" gives 1439.
    if (t.size() != 5 || t.at(2) != QLatin1Char(':'))
        return -1;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(3, 2).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return -1;
    return h * 60 + m;
}

DiasPorArea CalcularDiasEstadia(const QList<PeriodoArea> &periodos)
{
    qint64 a[4] = {0, 0, 0, 0}; // UTI, UCE, PISO, GUARDIA
    for (const PeriodoArea &p : periodos) {
        for (int i = 0; i < 4; ++i) {
            if (p.area == QLatin1String(kAreas[i])) {
                a[i] += p.Minutos();
                break;
            }
        }
    }
    // Reads the totals as moved so far, so an area emptied by an earlier move is passed over; -1
    // when no lower area has minutes.
    auto primeraBajaCon = [&](int i) {
        for (int j = i + 1; j < 4; ++j)
            if (a[j] > 0)
                return j;
        return -1;
    };
    const qint64 s = a[0] + a[1] + a[2] + a[3];
    const qint64 r = s % kDia; // the remainder takes the sign of the total
    qint64 t;
    if (r >= kUmbral) {
        t = s + kDia - r;
    } else if (s >= kDia) {
        t = s - r;
    } else {
        // A stay under six hours still makes one day, given whole to the highest area with
        // minutes: UTI 120 and PISO 100 become UTI 1440 and PISO 0. With no positive area nothing
        // changes and the days come out zero.
        t = kDia;
        for (int i = 0; i < 4; ++i) {
            if (a[i] > 0) {
                for (int j = 0; j < 4; ++j)
                    a[j] = j == i ? kDia : 0;
                break;
            }
        }
    }
    if (t == kDia) {
        // A one-day stay: the lower areas' minutes go up to the higher one.
        if (a[0] > 0 && r >= kUmbral) {
            a[0] += a[1];
            a[1] = 0;
        }
        if (a[1] > 0) {
            a[1] += a[2];
            a[2] = 0;
        }
        if (a[2] > 0 && r >= kUmbral) {
            a[2] += a[3];
            a[3] = 0;
        }
    } else {
        // UTI 2000 and PISO 3000: UTI is 560 over a day, takes 880 from PISO and reaches 2880.
        // PISO, left with 2120, is 680 over and has no lower area to take from, so 760 is simply
        // added and it ends at 2880 too: two days each.
        bool alto = false;
        for (int i = 0; i < 4; ++i) {
            if (a[i] <= 0 || alto)
                continue;
            const qint64 e = a[i] % kDia;
            const int baja = primeraBajaCon(i);
            if (e >= kUmbral) {
                // Rounds up: the shortfall comes from the first lower area.
                const qint64 falta = kDia - e;
                if (baja < 0) {
                    a[i] += falta;
                } else if (a[baja] > falta) {
                    a[i] += falta;
                    a[baja] -= falta;
                } else {
                    a[i] += a[baja];
                    a[baja] = 0;
                }
            } else if (baja >= 0) {
                // Rounds down: the part day goes to the first lower area.
                a[i] -= e;
                a[baja] += e;
            } else if (i == 0) {
                if (e != 0 && a[0] <= kUmbral)
                    a[0] = kDia;
                alto = true;
            } else if (i == 2) {
                if (a[0] <= 0 && a[1] <= 0 && a[2] <= kUmbral) {
                    a[2] = kDia;
                    alto = true;
                }
            } else if (i == 3) {
                if (a[0] <= 0 && a[1] <= 0 && a[2] <= 0 && a[3] <= kUmbral)
                    a[3] = kDia;
            }
        }
    }
    // Where the moves end short of the rounded total the areas keep what
    // they reached: a stay with periods never reads as no days at all.
    DiasPorArea d;
    d.minutosUti = a[0];
    d.minutosUce = a[1];
    d.minutosPiso = a[2];
    d.minutosGuardia = a[3];
    auto dias = [](qint64 m) { return m > 0 ? double(m) / double(kDia) : 0.0; };
    d.uti = dias(a[0]);
    d.uce = dias(a[1]);
    d.piso = dias(a[2]);
    d.guardia = dias(a[3]);
    return d;
}

bool LeerPeriodosArea(Conexion &conexion, qint64 internacion, QList<PeriodoArea> &periodos,
                      std::optional<QString> *ilegible, const QString &objeto)
{
    periodos.clear();
    // Cleared first so that, after a false, an empty value means the read failed and a set one
    // names the unreadable period.
    if (ilegible)
        ilegible->reset();
    Prestacion p;
    p.conConexion = &conexion;
    p.NombreObjeto = objeto;
    p.strTabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    p.strCamposTabla = QStringLiteral("D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA, "
                                      "F_FECHA_EGRESO_AREA, D_HORA_EGRESO_AREA");
    p.strCondicion = QStringLiteral("C_INTERNACION = ?");
    p.strOrden = QStringLiteral("D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA");
    p.parametros = {internacion};
    if (!p.Seleccion())
        return false;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
        PeriodoArea per;
        per.area = rs.Fields(0).Texto();
        per.desde = rs.Fields(1).Fecha();
        per.minutoDesde = MinutoDelDia(rs.Fields(2).Texto());
        per.hasta = rs.Fields(3).Fecha();
        per.minutoHasta = MinutoDelDia(rs.Fields(4).Texto());
        if (!per.desde.isValid() || !per.hasta.isValid() || per.minutoDesde < 0 || per.minutoHasta < 0) {
            if (ilegible)
                *ilegible = per.area.trimmed();
            // No partial list is left behind, since counting it would give too few days.
            periodos.clear();
            return false;
        }
        periodos << per;
    }
    return true;
}

} // namespace vrd
