#pragma once
// Grids whose rows are found again by keys kept beside the grid, not in its
// cells: the statement's leading fields are the row's key, the fields after
// them are the shown columns (field camposClave + j goes to column j, both
// counting from 0, as grilla.h counts columns). Entry i of the key list
// belongs to grid row i + 1. Keys keep the stored values as read, so a delete
// or a hand-off binds exactly what the row was read from, whatever the cells
// show.

#include "core/ui/modelogrilla.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <iterator>

namespace vrd {

class Grilla;
class LectorFilas;
class Recordset;
struct DefinicionCampo;

// The keys of a long list's rows, each row's values in one compact record:
// a hundred thousand rows of five keys would otherwise be half a million
// values held apart, and as many allocations. Read as a list of value
// lists, entry i holding the keys of grid row i + 1; each value reads back
// with the type and value it was given (a NULL with its type too).
class ClavesFilas {
public:
    qsizetype size() const { return m_filas.size(); }
    bool isEmpty() const { return m_filas.isEmpty(); }
    QVariantList at(qsizetype i) const;
    QVariantList operator[](qsizetype i) const { return at(i); }
    QVariantList value(qsizetype i) const; // empty out of range
    QVariantList first() const { return at(0); }
    QList<QVariantList> mid(qsizetype desde, qsizetype cantidad = -1) const;
    void append(const QVariantList &valores);
    ClavesFilas &operator<<(const QVariantList &valores)
    {
        append(valores);
        return *this;
    }
    // A row's keys given a value at a time, the common kinds with no QVariant
    // made for them: EmpezarFila, the values, TerminarFila.
    void EmpezarFila();
    void AgregarValor(const QVariant &valor);
    void AgregarEntero(qint64 n);
    void AgregarSinSigno(quint64 n);
    void AgregarTextoUtf8(const char *datos, qsizetype largo);
    void AgregarFecha(const QDate &fecha); // a valid one
    void TerminarFila();
    void resize(qsizetype filas) { m_filas.resize(filas); }
    void clear() { m_filas.clear(); }
    void reserve(qsizetype filas) { m_filas.reserve(filas); }
    void swap(ClavesFilas &otras) noexcept { m_filas.swap(otras.m_filas); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QVariantList;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QVariantList;
        const_iterator(const ClavesFilas *claves, qsizetype i) : m_claves(claves), m_i(i) {}
        QVariantList operator*() const { return m_claves->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const ClavesFilas *m_claves;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QVector<QByteArray> m_filas;
    QByteArray m_armado; // the row being put together
};

// How a shown field becomes cell text.
struct FormatoGrilla {
    // The field shown as "Si" (value 1) or "No" (anything else, NULL too);
    // letter case ignored.
    QString campoActivo = QStringLiteral("n_activo");
    // Fields shown "dd/mm/yyyy HH:mm" (lower-case names).
    QStringList camposFechaHora;
    // What a NULL shows (outside the active flag).
    QString textoNulo;
};

// Fills the grid from the recordset in one pass: the header row stays, one
// row per record below it, every cell aligned left and vertically centred,
// and no data row chosen afterwards (current and selected row 0). The keys
// list is written again to one entry per row. An empty recordset leaves grid
// and keys as they were. Answers the number of data rows written.
int LlenarGrillaConClaves(Grilla *grilla, const Recordset &rs, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves);
// The same from rows read one by one as the server sends them, each written
// to the grid as it arrives. A failure on the way throws with the grid back to
// its header row alone and the keys as they were.
int LlenarGrillaConClaves(Grilla *grilla, LectorFilas &lector, int camposClave, const FormatoGrilla &formato,
                          QList<QVariantList> *claves);

// Writes rows read one by one below the grid's last row and their keys at the
// end of the keys list: the fill of one page of a paged list, or of a whole
// streamed read. The last camposOcultos fields of a row (a paged read's order
// columns) are neither key nor cell. The grid is cut to the rows written by Terminar; Deshacer takes them
// back, keys too, and leaves the grid as it was before the first row.
class AgregadorFilas {
public:
    AgregadorFilas(Grilla *grilla, int camposClave, const FormatoGrilla &formato, QList<QVariantList> *claves,
                   int camposOcultos = 0);
    AgregadorFilas(Grilla *grilla, int camposClave, const FormatoGrilla &formato, ClavesFilas *claves,
                   int camposOcultos = 0);
    void Agregar(const LectorFilas &fila);
    int Escritas() const { return m_escritas; }
    // The grid ends at the last row written; answers the rows written.
    int Terminar();
    void Deshacer();

private:
    Grilla *m_grilla;
    int m_camposClave;
    const FormatoGrilla &m_formato;
    QList<QVariantList> *m_claves = nullptr;
    ClavesFilas *m_clavesCompactas = nullptr;
    int m_camposOcultos;
    QVector<int> m_clases; // how each field becomes cell text, set by the first row
    int m_filasAntes;      // the grid's rows before the first one written
    int m_clavesAntes;
    int m_capacidad; // the grid's rows while it grows by blocks
    int m_escritas = 0;
    TextosFila m_armado; // the row being put together
};

} // namespace vrd
