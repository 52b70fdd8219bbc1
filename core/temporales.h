#pragma once
// A private folder for one run's working files (the bulk files of an
// import, the body of an export file): under the system's temporary folder
// or a folder the caller names, readable by its owner only, with a name of
// its own, so that two runs never meet in one file and no file of the
// user's is ever written or removed.
//
// The folder and everything in it go when the object ends, after a failure
// too, and also when the program is ended in the middle (TerminarPrograma),
// where no destructor runs.
//
//   CarpetaTemporal tmp;                 // throws ErrorVrd 76 (no such folder) or 75
//   QFile f(tmp.Ruta(QStringLiteral("EMU_BEN.txt")));

#include <QString>

namespace vrd {

class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const QString &dentroDe = QString());
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal &) = delete;
    CarpetaTemporal &operator=(const CarpetaTemporal &) = delete;

    QString ruta() const;
    // The path of a file of that name inside the folder.
    QString Ruta(const QString &nombre) const;

private:
    QString m_ruta;
};

// Removes every folder of the CarpetaTemporal objects that still exist; the
// program's end calls it before it ends.
void BorrarCarpetasTemporales();

} // namespace vrd
