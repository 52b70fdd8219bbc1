#pragma once
// One row that a gateway write stores: its values, each meant for a column
// by name. The table's physical column order never decides where a value
// goes (a column added anywhere, or two columns swapped, by the institute's
// own systems or by hand, must not move a value into its neighbour).
//
// A row is built in one of two ways:
//   FilaEscrita f{clave, nombre, TextoFecha(hoy)};      // values in the order of the program's own
//                                                // list of the table's columns (ColumnasDelPrograma)
//   FilaEscrita g = FilaEscrita::Con({{"ni_activo", 1}});       // values named by the caller
// The first form is named by the gateway from the table it writes, with the
// list that this program holds for it (core/columnas.cpp), never from the
// server: value 0 is that list's first column (a gateway copy whose write
// starts later in the list, such as Cuit's update, says so). The second form
// writes exactly the columns it names.
//
// A null QVariant is SQL NULL; every other value is text as typed (see
// core/pasarela.h for how each copy reads it).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace vrd {

class FilaEscrita {
public:
    FilaEscrita() = default;
    FilaEscrita(std::initializer_list<QVariant> valores) : m_valores(valores) {}
    FilaEscrita(const QVariantList &valores) : m_valores(valores) {}
    FilaEscrita(QVariantList &&valores) : m_valores(std::move(valores)) {}

    // A row whose values name their columns.
    static FilaEscrita Con(std::initializer_list<std::pair<QString, QVariant>> nombrados);
    // The same from two lists of one length (a shorter one is a failure of the write).
    static FilaEscrita Con(const QStringList &columnas, const QVariantList &valores);

    // Whether the caller named the columns; otherwise the gateway names them
    // from its list of the table.
    bool Nombrada() const { return !m_columnas.isEmpty(); }
    const QStringList &Columnas() const { return m_columnas; }
    const QVariantList &Valores() const { return m_valores; }

    qsizetype size() const { return m_valores.size(); }
    bool isEmpty() const { return m_valores.isEmpty(); }
    const QVariant &operator[](qsizetype i) const { return m_valores[i]; }
    QVariant &operator[](qsizetype i) { return m_valores[i]; }
    const QVariant &at(qsizetype i) const { return m_valores.at(i); }
    QVariant value(qsizetype i) const { return m_valores.value(i); }

    // Values added to a row of values only; a named row takes them with
    // their column (Fijar).
    FilaEscrita &operator<<(const QVariant &valor);
    FilaEscrita &operator<<(const QVariantList &valores);
    void insert(qsizetype i, const QVariant &valor);
    // A named row's value of that column (letter case ignored), set or added.
    void Fijar(const QString &columna, const QVariant &valor);
    // The key a copy that makes its own puts in front (see Cuenta, UsuarioTevan).
    void AnteponerClave(const QString &columna, const QVariant &clave);

    friend FilaEscrita operator+(FilaEscrita fila, const QVariantList &mas) { return fila << mas; }
    friend bool operator==(const FilaEscrita &a, const FilaEscrita &b)
    {
        return a.m_valores == b.m_valores && a.m_columnas == b.m_columnas;
    }

private:
    QVariantList m_valores;
    QStringList m_columnas; // empty: named from the program's list of the table
};

// The columns of a table as this program writes them, in the order its rows
// of values give them (the table's order when the program was written: later
// changes on the server move nothing). Null for a table the program does not
// write; letter case of the name ignored.
const QStringList *ColumnasDelPrograma(const QString &tabla);
// Every table the program writes rows of, by the names the list keeps.
QStringList TablasDelPrograma();

} // namespace vrd
