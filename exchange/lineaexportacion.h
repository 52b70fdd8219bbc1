#pragma once
// The line format of the provider export file, read by the institute.
//
// Every line is a double quote, the keyed scrambling (EncriptarTexto) of one
// plain line, a double quote and CR LF. A plain line is a name line (one word),
// the header line (nine fields) or a row line: three leading fields and the
// row's values, joined by ";".
//
// The institute's reader knows no escaping, so a value may never add or split
// a field: every ";" inside a field becomes "," and every CR, LF or tab a blank.
// Each such change is written to the run's log (EscribirLog: the table, the
// row's first value and the column).

#include "core/archivos.h"
#include "core/conexion.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vrd {

// How a value is written.
enum class ReglaFila {
    Grupo,   // rows of a group: "activo"/"timestamp" columns dropped; dates in "fecha",
             // "timestamp" and "f_actualiza" columns with their time
    EnLinea, // rows the run writes itself: every column; dates in "fecha" and "timestamp" columns
};

// True when a column of a group row is left out ("activo" or "timestamp" in its name).
bool ColumnaOmitida(const QString &columna);

// One value as the file writes it (before the field clean-up): Null empty; a
// date of a date-named column "dd/mm/yyyy HH:mm:ss" (midnight included); a
// decimal text with a comma ("2,5") with a point; numbers with "."; other
// values in the program's fixed forms whatever the locale.
QString TextoValorExportacion(const QVariant &valor, const QString &columna, ReglaFila regla);

// The field clean-up: ";" to ",", CR, LF and tab to a blank, a character that
// windows-1252 lacks to "?". cambiado tells whether anything changed.
QString LimpiarCampo(const QString &campo, bool *cambiado = nullptr);

// The scrambled line as it stands in the file: quote, hex, quote, CR LF.
QByteArray LineaArchivo(const QString &plana, const QString &clave);

// Builds plain lines, cleans their fields and logs each change. The log file is
// created only when a change is logged.
class ArmadorLineas {
public:
    ArmadorLineas(QString clave, QString rutaLog);

    const QString &clave() const { return m_clave; }
    QString rutaLog() const { return m_rutaLog; }
    int cambiosAnotados() const { return m_cambios; }

    // A field cleaned and, when it changed, logged under tabla, fila (the row's
    // first value) and columna.
    QString Campo(const QString &valor, const QString &tabla, const QString &fila, const QString &columna);

    // A row line of the row at columnas/valores: the three leading fields, then
    // the values from column desde on (group rows drop their omitted columns).
    QString LineaFila(const QString &tabla, const QStringList &prefijo, const QVector<DefinicionCampo> &columnas,
                      const QVector<QVariant> &valores, ReglaFila regla, int desde = 0);

    // The header line's nine fields.
    struct Cabecera {
        QString cuit, codigo;
        QDate fecha;
        int mes = 0, anio = 0;
        QString nombre, tipo, version, nroPrestador, instalacion;
    };
    QString LineaCabecera(const Cabecera &c);

    QByteArray Cifrar(const QString &plana) { return m_mezclador.Linea(plana); }

private:
    QString m_clave;
    QString m_rutaLog;
    int m_cambios = 0;
    MezcladorLineas m_mezclador; // the key read once for the run's lines
};

// The lookups of the leading fields, each answered once per run from one read
// of its table: the CUIT number of a network and of a provider (through its
// subtype row by its kind), and the national licence number of a professional.
// The empty text when nothing is found. A failed read throws ErrorVrd.
class BusquedasExportacion {
public:
    explicit BusquedasExportacion(Conexion &conexion) : m_conexion(conexion) {}

    QString ObtenerCuitRed(const QVariant &idRed);
    QString ObtenerCuitPrestador(const QVariant &cPrestador);
    QString ObtenerMatricula(const QVariant &cProfesional);
    // Reads the three tables now, so that no lookup needs the connection later.
    void Precargar();

private:
    static qint64 Clave(const QVariant &v, bool *ok);
    void Cargar(QHash<qint64, QString> &mapa, bool &cargado, const QString &sql);

    Conexion &m_conexion;
    QHash<qint64, QString> m_redes, m_prestadores, m_matriculas;
    bool m_redesCargadas = false, m_prestadoresCargados = false, m_matriculasCargadas = false;
};

// The leading fields of a group row by its prefix mode ("CUIT4", "CUIT2",
// "CUIT3", "CUITMAT", "CUITMAT2", "OTRO"; any other word: three empty fields).
// desde receives the first value column (1 for "OTRO", else 0). A key column
// missing from the row throws ErrorVrd 3265.
QStringList PrefijoGrupo(BusquedasExportacion &busquedas, const QString &modo, const QVector<DefinicionCampo> &columnas,
                         const QVector<QVariant> &valores, int *desde);

} // namespace vrd
