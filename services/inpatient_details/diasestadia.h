#pragma once
// Days of a stay per care area, from its chain of periods. The count works in
// whole minutes: a day is 1440 of them and a part day of 360 or more counts as
// a day. It sums each area's minutes, rounds the stay's total to whole days and
// moves part days between areas in the order UTI, UCE, PISO, GUARDIA (the
// higher area first). A period's minutes are counted on the calendar (days
// between its dates times 1440 plus the difference of its hours), so a clock
// change inside a period neither adds nor takes an hour.
//
//   QList<PeriodoArea> periodos;
//   std::optional<QString> ilegible;
//   if (!LeerPeriodosArea(conexion, internacion, periodos, &ilegible)) ...   // inside the save
//   const DiasPorArea dias = CalcularDiasEstadia(periodos);

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vrd {

class Conexion;

struct PeriodoArea {
    QString area; // "UTI", "UCE", "PISO", "GUARDIA"; any other text counts nothing
    QDate desde;
    int minutoDesde = 0; // minutes since midnight
    QDate hasta;
    int minutoHasta = 0;
    qint64 Minutos() const; // negative when the end precedes the start
};

struct DiasPorArea {
    double uti = 0, uce = 0, piso = 0, guardia = 0;
    // The totals in minutes the days come from (after the moves).
    qint64 minutosUti = 0, minutosUce = 0, minutosPiso = 0, minutosGuardia = 0;
};

// The count itself: no database, no window.
DiasPorArea CalcularDiasEstadia(const QList<PeriodoArea> &periodos);

// Every period of the stay, read on the caller's connection (inside its
// transaction, so the periods just written count). False when the read
// failed (reported), or when a period has no readable start or end: then
// *ilegible holds that period's area (trimmed).
bool LeerPeriodosArea(Conexion &conexion, qint64 internacion, QList<PeriodoArea> &periodos,
                      std::optional<QString> *ilegible, const QString &objeto = QString());

// "HH:MM" to minutes since midnight; -1 when it does not read as an hour of a day.
int MinutoDelDia(const QString &hora);

} // namespace vrd
