#pragma once
// A sectioned import file as the emulation and legacy imports read it: a
// flat section's records, the first record of a section's field count after
// its name, and the episode blocks of each kind in file order. Items are cut
// as corteitems.h says; every item knows the line it starts on.
//
// The file is read a piece at a time, never whole: loading it walks it once
// and keeps only where each section and the first block of each kind begin,
// and a stage reads its section or blocks from there when it works them. The
// run hands it a private copy of the chosen file, so that a file changed
// while the run works it changes nothing.
//
// The walk reads the file as the run's readers read it (Lectura), and every
// item no reader takes (a section whose name is not one read, a second
// section of a name, lines between blocks, a block opened inside another) is
// refused with the reason, one refusal per run of such lines.

#include "exchange/emulation/corteitems.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vrd {

class ArchivoSeccionado {
public:
    ArchivoSeccionado();
    ~ArchivoSeccionado();

    struct LineaRechazada;
    using Rechazo = std::function<void(const LineaRechazada &)>;
    // Reads the file; false when it cannot be read. Each refusal goes to
    // rechazo as the walk finds it, in line order, with its lines' text;
    // without one they are kept (Rechazadas).
    bool Cargar(const QString &ruta, const Rechazo &rechazo = {});
    // Cuts a text already read (tests).
    void CargarTexto(const QString &texto, const Rechazo &rechazo = {});

    // What a run reads of a file: the flat sections (their first name line,
    // exact), the kinds of episode block with their child sections, the
    // sections and blocks that belong to another import (passed over
    // without a word), and the sections a provider's file carries whose data
    // no import takes from there (a note in the log, no warning).
    struct Lectura {
        QStringList planas;
        QList<QPair<QString, QStringList>> bloques;
        QStringList planasAjenas;
        QStringList bloquesAjenos;
        QStringList planasOmitidas;
        static const Lectura &Emulacion();
        static const Lectura &Legado(); // the master-data sections only
    };
    // Before Cargar or CargarTexto; the emulation import's when never set.
    void FijarLectura(const Lectura &lectura) { m_lectura = lectura; }

    // One item and the lines it starts and ends on.
    struct Item {
        QString texto;
        qint64 linea = 0;
        qint64 hasta = 0;
    };
    // Every item of the file, in order (tests).
    QStringList Items() const;

    // A line the cut could not read, or lines no reader takes, in file order.
    using Motivo = MotivoRechazo;
    struct LineaRechazada {
        Motivo motivo = Motivo::Comillas;
        qint64 numero = 0; // from 1
        qint64 hasta = 0;  // the last line it names
        QString texto;     // the lines as read, without their line ends, CR LF joined
        QString seccion;   // the last name line before it; empty when none
        QString detalle;   // Control: the character's name; SinLeer: why no reader takes the lines
        int campo = -1;    // Control: the field that holds it, from 0 (-1: a line without fields)
        // Where line numero starts, and the lines between numero and hasta
        // whose text the entry shows (ranges, first to last).
        qint64 inicio = 0;
        QList<QPair<qint64, qint64>> lineas;
        // SinLeer: its first line is a section's name, named with its
        // records but holding no data of its own.
        bool conNombre = false;
    };
    // The refusals kept, with their lines' text.
    const QList<LineaRechazada> &Rechazadas() const { return m_rechazadas; }
    // Whether a line of the file was not read (a note does not count).
    bool Incompleto() const { return m_incompleto; }
    // The log entry's text of a refusal.
    static QString TextoEntrada(const LineaRechazada &r);

    // The flat section: its first name line (letter case counting), then the
    // items up to the first one without ";", keeping those of the section's
    // field count. True when the name line was seen and either an item
    // without ";" ended the section or a line was kept. Only the flat
    // sections of the Lectura are answered.
    bool Trae_Cabecera(const QString &seccion) const;
    // The number of records it keeps, and its name line.
    qint64 CantidadRegistros(const QString &seccion) const;
    qint64 LineaDeSeccion(const QString &seccion) const;
    // All of them at once (tests and small sections).
    bool Trae_Cabecera(const QString &seccion, QStringList &lineas) const;

    // A flat section's records read a window at a time.
    class LectorSeccion {
    public:
        LectorSeccion(LectorSeccion &&) noexcept;
        ~LectorSeccion();
        // The next records, at most maximo; false when none is left.
        bool Leer(QList<Item> &registros, qsizetype maximo);

    private:
        friend class ArchivoSeccionado;
        struct Estado;
        explicit LectorSeccion(std::unique_ptr<Estado> e);
        std::unique_ptr<Estado> m_e;
    };
    LectorSeccion Seccion(const QString &seccion) const;

    // The first item after the section's first name line, in whatever section
    // it stands, that has the section's field count; its fields in campos,
    // its line in linea.
    bool Check_Cabecera(const QString &seccion, QStringList &campos, qint64 *linea = nullptr) const;

    // The episode blocks of a kind, in file order: a name line (letter case
    // aside), its items, up to the end line "FIN " + name (letter case
    // aside) or the end of the file; the next block opens after that end line.
    struct Bloque {
        qint64 lineaNombre = 0;
        qint64 lineaFin = -1; // -1: the file ended first
        QList<Item> items;
    };
    class LectorBloques {
    public:
        LectorBloques(LectorBloques &&) noexcept;
        ~LectorBloques();
        bool Siguiente(Bloque &bloque);

    private:
        friend class ArchivoSeccionado;
        struct Estado;
        explicit LectorBloques(std::unique_ptr<Estado> e);
        std::unique_ptr<Estado> m_e;
    };
    LectorBloques Bloques(const QString &tipo) const;
    qint64 CantidadBloques(const QString &tipo) const;

    // The walk's result: where each section read and the first block of each kind begin.
    struct Plana {
        bool vista = false;
        bool terminada = false; // an item without ";" ended its records
        qint64 cantidad = 0;
        CursorCorte cursor; // at its name item
        bool conRegistro = false;
        QString registro; // Check_Cabecera's record
        qint64 lineaRegistro = 0;
    };
    struct IndiceBloques {
        qint64 cantidad = 0;
        CursorCorte primero; // at the first block's name item
    };

private:
    std::unique_ptr<FuenteTexto> Fuente() const;
    void Recorrer(const Rechazo &rechazo);
    QString TextoDe(FuenteTexto &f, const LineaRechazada &r) const;

    Lectura m_lectura = Lectura::Emulacion();
    QString m_ruta;  // the file read, or when empty
    QString m_texto; // the text cut (tests)
    QList<LineaRechazada> m_rechazadas;
    bool m_incompleto = false;
    QHash<QString, Plana> m_planas;
    QHash<QString, IndiceBloques> m_bloques; // by the kind in upper case
};

} // namespace vrd
