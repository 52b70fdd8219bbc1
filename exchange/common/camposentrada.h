#pragma once
// How a log entry of an import names what it refused: the fields of the
// line with their values, and the column a server's refusal speaks of.
//
//   Log(titulo, ConDetalle(mensaje + "\r\n" + linea, NombrarCampos(c, {14, 15})));
//   // "AFILIADO INVALIDO/NO EXISTE: (campo 15: "600000000001", campo 16: "00")\r\n..."

#include <QList>
#include <QString>
#include <QStringList>

namespace vrd {

// The fields of a line (indices from 0), each as a clerk counts them in the
// file (from 1) with its value as read: `campo 15: "600000000001"`, joined
// by ", "; a value longer than 80 characters by its first 80 and its length.
// Empty when no index is given.
QString NombrarCampos(const QStringList &campos, const QList<int> &indices);

// The entry's text with the detail, in parentheses, closing its first line
// (the message, before the line break that precedes the line as read).
QString ConDetalle(const QString &texto, const QString &detalle);

// The column a server's refusal names ("Incorrect integer value: 'AB' for
// column `db`.`AFILIADO`.`id_agencia` at row 1", "Column 'x' cannot be
// null"), or the empty text.
QString ColumnaDeError(const QString &descripcion);

} // namespace vrd
