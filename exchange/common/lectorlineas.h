#pragma once
// The lines of an import file (a roll, a catalogue) one at a time: a line
// ends at CR LF, LF or CR alone (as the line count reads them) and is read
// as windows-1252. Only the line at hand is in memory; the reading can go
// back to a place it marked, to read a part of the file again.
//
//   LectorLineas lector(archivo);
//   QString linea;
//   while (lector.Siguiente(linea)) { ... linea number lector.Leidas() ... }

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

class QIODevice;

namespace vrd {

class LectorLineas {
public:
    explicit LectorLineas(QIODevice &archivo);

    // The next line, without its end; false at the end of the file.
    bool Siguiente(QString &linea);
    // The lines read so far: the number of the last one.
    qint64 Leidas() const { return m_leidas; }

    // Where the next line starts, and going back there.
    struct Marca {
        qint64 posicion = 0;
        qint64 leidas = 0;
    };
    Marca Aqui() const { return {m_siguiente, m_leidas}; }
    void Volver(const Marca &marca);

private:
    QIODevice &m_archivo;
    QStringDecoder m_ansi{"windows-1252"};
    // The parts of a read line cut at a lone CR, waiting their turn, each
    // with its place in the file.
    struct Pieza {
        QByteArray bytes;
        qint64 inicio;
    };
    QList<Pieza> m_piezas;
    qint64 m_finLeido = 0;  // the file's place after the last read
    qint64 m_siguiente = 0; // the next line's place
    qint64 m_leidas = 0;
};

} // namespace vrd
