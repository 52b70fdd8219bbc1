#pragma once
// A sectioned import file read once into memory, answering what the readers of
// the emulation and legacy imports ask of it: a flat section's lines, the
// first record of a section's field count after its name, and the episode
// blocks of each kind in file order.
//
// The file (windows-1252) is cut into items: line ends and commas separate
// them, blanks before an item are skipped, an item that begins with a double
// quote runs to the next one (commas and semicolons inside stay) and the rest
// of its line up to the next comma is dropped. Unquoted items lose their
// trailing blanks. An empty line gives no item. A double quote that no
// later one closes would take the rest of the file, and one closed on a
// later line with text after the closing quote (a stray quote that met the
// quote opening a later record) would swallow the lines between: its line is
// refused (Rechazadas) and the reading goes on with the next line.
// A record item whose field count is not its section's is never imported:
// its line is refused too, once however many items it was cut into. The
// first item of an episode block is left to its stage, which logs it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vrd {

class ArchivoSeccionado {
public:
    ArchivoSeccionado() = default;

    // Reads the file; false when it cannot be read.
    bool Cargar(const QString &ruta);
    // Cuts a text already read (tests, and files read elsewhere).
    void CargarTexto(const QString &texto);

    const QStringList &Items() const { return m_items; }

    // A line the cut could not read, in file order.
    enum class Motivo { Comillas, Campos };
    struct LineaRechazada {
        Motivo motivo = Motivo::Comillas;
        qint64 numero = 0;  // from 1
        QString texto;      // as read, without its line end
        QString seccion;    // the last name line before it; empty when none
    };
    const QList<LineaRechazada> &Rechazadas() const { return m_rechazadas; }

    // The flat section: its first name line (letter case counting), then the
    // items up to the first one without ";", keeping those of the section's
    // field count. True when the name line was seen and either an item
    // without ";" ended the section or a line was kept.
    bool Trae_Cabecera(const QString &seccion, QStringList &lineas) const;

    // The first item after the section's first name line, in whatever section
    // it stands, that has the section's field count; its fields in campos.
    bool Check_Cabecera(const QString &seccion, QStringList &campos) const;

    // The next episode block of the kind at or after item number posBloque
    // (items counted from 1): its items without the name and end lines, CR LF
    // joined. posBloque becomes the end line's number, or -1 when the file
    // ended first (a block without its end line is returned all the same).
    // Names and end lines match without regard to letter case.
    QString Prestaciones(const QString &bloque, qint64 &posBloque) const;

private:
    void Indexar();
    // The start of the line after the one that holds position i.
    static qsizetype FinDeLinea(const QString &texto, qsizetype i);
    // Notes the line that holds position i as refused (once a line).
    void Rechazar(const QString &texto, qsizetype posicion, Motivo motivo);
    QStringList m_items;
    QList<LineaRechazada> m_rechazadas;
    // Where the line count of the refusals stands, so that many refusals
    // count the file's lines once.
    qsizetype m_posRechazo = 0;
    qsizetype m_inicioRechazo = 0;
    qint64 m_lineasRechazo = 0;
    QString m_seccionActual; // the last name item read
    bool m_primeroDeBloque = false; // the next record item is an episode line
    QVector<int> m_separadores;                 // ";" per item
    QVector<QString> m_mayusculas;              // upper-cased items without ";", empty otherwise
    QHash<QString, int> m_primeraPorNombre;     // exact name -> first item index
    QHash<int, QVector<int>> m_porSeparadores;  // separator count -> item indexes, ascending
};

} // namespace vrd
