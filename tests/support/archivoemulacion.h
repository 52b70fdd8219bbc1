#pragma once
// What the emulation import tests share to build their files and read what
// the run wrote: CR LF lines of ";"-separated fields in windows-1252, valid
// CUITs, and a clock that neither moves by itself nor waits.
//
// Header only: the programs that use it link the exchange libraries that
// vrd_testsupport does not.

#include "core/ui/reloj.h"
#include "core/validadores.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace vrd::prueba {

inline const QString kCrLf = QStringLiteral("\r\n");

// A valid CUIT "nn-nnnnnnnn-n" from its first ten digits.
inline QString Cuit(const QString &diez)
{
    for (int d = 0; d <= 9; ++d) {
        const QString f = FormatearCuit(diez + QString::number(d));
        if (!f.isEmpty())
            return f;
    }
    return {};
}

// A line of n empty fields but the ones given (index, value).
inline QString Campos(int n, std::initializer_list<std::pair<int, QString>> valores)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << QString();
    for (const auto &v : valores)
        c[v.first] = v.second;
    return c.join(QLatin1Char(';'));
}

// A windows-1252 file's text; empty when there is no such file.
inline QString LeerAnsi(const QString &ruta)
{
    if (ruta.isEmpty())
        return {};
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder ansi("windows-1252");
    return ansi.decode(f.readAll());
}

// Stops the clock at 04/05/2026 10:30:15, lets every reading of the
// milliseconds come 100 seconds after the last one (so each stage's time
// shows) and makes pauses return at once.
inline void InstalarRelojFijo()
{
    Reloj r;
    r.ahora = [] { return QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15)); };
    r.milisegundos = [] {
        static qint64 t = 0;
        return t += 100000;
    };
    r.dormir = [](int) {};
    InstalarReloj(r);
}

} // namespace vrd::prueba
