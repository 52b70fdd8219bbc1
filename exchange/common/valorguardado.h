#pragma once
// Whether a stored row holds what an import's line gives: each value as its
// column keeps it. An existing record whose values are the line's lost
// nothing; one whose values differ did not store the line as it is.
//
//   const QString sql = LecturaComparable(campos, {2, 3}) + " FROM T WHERE ...";
//   const QStringList d = Diferencias(leido, campos, {{2, "x"}, {3, "null"}});

#include "core/conexion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vrd {

// One column of a row (its position in the table) and the value a line
// gives it, as the import writes it: "null" or "NULL" for NULL.
struct ValorDado {
    int columna = 0;
    QString valor;
};

// One expression that reads the columns given (positions in the table,
// qualified by alias when given) as one text, which Diferencias takes apart.
QString ExpresionComparable(const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores,
                            const QString &alias = QString());
// "SELECT " and that expression.
QString LecturaComparable(const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores);

// The columns whose stored value (leido, read by LecturaComparable) is not
// the one given, each as `columna "dado" (guardado "valor")`. Numbers
// compare by value, dates, date-times and hours as such, texts as written
// but for trailing blanks; NULL equals only NULL. A value its column cannot
// hold differs.
QStringList Diferencias(const QString &leido, const QVector<DefinicionCampo> &campos, const QList<ValorDado> &valores);

} // namespace vrd
