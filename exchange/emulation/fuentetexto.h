#pragma once
// The text of an import file read a piece at a time, so that a file of any
// size costs the run the same memory. The file is windows-1252: one byte is
// one character, so a character's place is its byte's place in the file.
//
//   FuenteTexto f(ruta, &ok);
//   for (qint64 i = 0; i < f.size(); ++i) ... f.at(i) ...
//
// A text already read (tests) is answered from memory the same way.

#include <QFile>
#include <QString>

#include <memory>

namespace vrd {

class FuenteTexto {
public:
    explicit FuenteTexto(const QString &texto);
    // ok is false when the file cannot be opened.
    FuenteTexto(const QString &ruta, bool *ok);
    FuenteTexto(const FuenteTexto &) = delete;
    FuenteTexto &operator=(const FuenteTexto &) = delete;

    qint64 size() const { return m_tamano; }
    QChar at(qint64 i)
    {
        const qint64 d = i - m_base;
        if (d >= 0 && d < m_pieza.size())
            return m_pieza.at(d);
        return Traer(i);
    }
    QString mid(qint64 desde, qint64 cantidad);
    // The first place of c at or after desde; -1 when none.
    qint64 indexOf(QChar c, qint64 desde);

private:
    QChar Traer(qint64 i);
    std::unique_ptr<QFile> m_archivo;
    QString m_pieza; // the characters from m_base on
    qint64 m_base = 0;
    qint64 m_tamano = 0;
};

} // namespace vrd
