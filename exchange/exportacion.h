#pragma once
// The monthly provider export: for every provider of the chosen set (all, or the
// one chosen), one scrambled text file in the export folder with the master
// data of all providers and that provider's services of the month, recorded as
// a numbered shipment in EXPORTACION and archived when the archiver is there.
//
// The run takes the choices, shows its boxes through MsgBox (core/mensajes.h)
// and reports its progress through alAvanzar, so a window only gathers the
// choices and shows the progress, and a test or a benchmark runs it headless:
//
//   CorridaExportacion corrida({.mes = 3, .anio = 2007});
//   corrida.alAvanzar = [&](const AvanceExportacion &a) { barra->setValue(a.Barra()); ... };
//   corrida.Ejecutar();
//
// Every line names its columns in the order of the file's layout (the
// program's list of each table, exchange/common/columnasarchivo.h), never the
// table's physical order: peers read each field by its place.
//
// The month's rows are read as the server sends them and written as they
// arrive, with the persons and detail rows of a batch of them read beside
// (on a second connection), so memory does not grow with the month.
//
// Each file's shipment code is the largest N_ID_EXPORTACION plus one, read
// under the key lock in the transaction that records the shipment; the file
// (body written beforehand to a temporary file) gets its name and header in
// that transaction, so the lock is held only while the file is put together.

#include "exchange/archivador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace vrd {

class Conexion;

struct OpcionesExportacion {
    int mes = 0; // 1 to 12
    int anio = 0;
    bool todos = true;          // all providers, else the one in prestador
    qint32 prestador = 0;       // C_PRESTADOR of the chosen provider
    QString cadenaConexion;     // empty: the configuration file's
    QString carpetaExportacion; // empty: "Aplicacion Exportaciones" under the program's folder
    QString clave;              // empty: the configuration's [Exportacion] ClaveMezcla
    // Beneficiaries or episodes whose persons or detail rows are read at once
    // (tests set 1); the file is the same whatever it is.
    int tamanoTramo = 500;
};

struct AvanceExportacion {
    int visitados = 0; // providers visited so far, the current one included
    int total = 0;
    qint64 filasArchivo = 0; // rows written into the current file
    QString estado;          // what the status line shows
    bool terminado = false;  // the run has visited every provider

    // The bar's value, 0 to 1000: the visited providers, the current one's
    // share growing with its rows without reaching the next.
    int Barra() const;
};

struct ArchivoExportado {
    QString nombre; // the text file's name in the export folder
    qint32 codigo = 0;
    QString cuit;
    ResultadoArchivo archivo = ResultadoArchivo::SinArchivador;
};

// The name of the key entry in the configuration file.
inline constexpr const char *kSeccionClaveExportacion = "Exportacion";
inline constexpr const char *kEntradaClaveExportacion = "ClaveMezcla";

class CorridaExportacion {
public:
    explicit CorridaExportacion(OpcionesExportacion opciones);
    ~CorridaExportacion();

    // Progress, about every 50 ms while the run works and at each step; the
    // window repaints and serves its events here.
    std::function<void(const AvanceExportacion &)> alAvanzar;
    // After each recorded shipment: the code the next file would get.
    std::function<void(qint32)> alRegistrar;

    // Runs the export to its end (true) or to its first failure (false; the
    // unfinished file is removed and no shipment is recorded for it). A
    // shipment whose registration's fate is left unknown (its COMMIT's answer
    // lost, the server out of reach) ends the run too, with its box: its file
    // stays, with a hidden note beside it, until the next save of this
    // program run or the next run of an export (the program may have been
    // started again) learns that fate; it goes if it was not stored, so that
    // a file and its registration always agree. A run learns the fate of
    // every such file of its folder before it draws a code, and stops while
    // one is still unknown.
    bool Ejecutar();

    const QList<ArchivoExportado> &Archivos() const { return m_archivos; }
    // The status line at the end of the run.
    QString Estado() const { return m_estado; }
    QString CarpetaExportacion() const { return m_carpeta; }
    // The period as the file names carry it: "MM-yyyy".
    QString Periodo() const;

    // "Si" when the section of the provider's file for the period ("MM-yyyy")
    // would hold an episode or transfer row, else "No". A failed read throws
    // ErrorVrd: it is not an answer.
    static QString BuscarMes(Conexion &conexion, const QString &intCodPrestador, const QString &FechaMes);

    // The export file's name: CUIT_dd_mm_yyyy_MM-yyyy_code_number_installation.txt
    static QString NombreArchivo(const QString &cuit, const QDate &hoy, const QString &periodo, qint32 codigo,
                                 const QString &nroPrestador, const QString &instalacion);
    // False when a stored value cannot stand in a file name: a path separator,
    // a character no file name may hold, a control character, "." or "..".
    static bool ParteNombreValida(const QString &parte);
    // True for a CUIT as the program stores it, "NN-NNNNNNNN-N" in digits: the
    // only form that names a file (a stored ";" or blank would reach it).
    static bool CuitConFormato(const QString &cuit);

    struct Interno;

private:
    // The failure path's last box, naming the file that was being written.
    bool Fallar(const QString &archivo);

    OpcionesExportacion m_op;
    QString m_carpeta;
    QString m_estado;
    QList<ArchivoExportado> m_archivos;
};

} // namespace vrd
