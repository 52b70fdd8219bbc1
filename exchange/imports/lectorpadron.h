#pragma once
// The lines of a beneficiary roll as its import reads them, one at a time: a
// line ends at CR LF, LF or CR alone (as the line count reads them) and is
// read as windows-1252. What a line's fields hold is the import's to judge.
//
//   LectorPadron lector(archivo);
//   QString linea;
//   while (lector.Siguiente(linea)) { ... linea number lector.Leidas() ... }

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

class QIODevice;

namespace vrd {

class LectorPadron {
public:
    explicit LectorPadron(QIODevice &archivo) : m_archivo(archivo) {}

    // The next line, without its end; false at the end of the file.
    bool Siguiente(QString &linea);
    // The lines read so far: the number of the last one.
    qint64 Leidas() const { return m_leidas; }

private:
    QIODevice &m_archivo;
    QStringDecoder m_ansi{"windows-1252"};
    // The parts of a read line cut at a lone CR, waiting their turn.
    QList<QByteArray> m_piezas;
    qint64 m_leidas = 0;
};

} // namespace vrd
