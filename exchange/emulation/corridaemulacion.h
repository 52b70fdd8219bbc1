#pragma once
// The emulation import run, without its window: one sectioned file loaded
// stage by stage on one connection, with its rejects and warnings logs. The
// legacy master-data import runs the same stages under its own settings.
//
//   CorridaEmulacion corrida(AjustesCorrida::Emulacion(), vista);
//   if (!corrida.Abrir()) return;             // the connection; a box when it fails
//   ... the window's preparation and file dialog ...
//   corrida.Ejecutar(archivoElegido);
//
// Stages after the providers run from a table (Etapas()): each sets the total
// bar and the stage label, pauses, and works its section; later stages (the
// episode blocks, transfers) are added to the same table.

#include "core/errores.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/valorguardado.h"
#include "exchange/emulation/archivoseccionado.h"
#include "exchange/emulation/escritorregistros.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vrd {

class ContextoCorrida;
class EMU;
class EscritorRegistros;
struct Chequeo;
struct EstadoBloque;
struct SeccionHija;
struct TipoEpisodio;
struct TramoDetenido;

struct AjustesCorrida {
    bool legado = false;
    int maximoTotal = 32;        // PgBar's maximum
    QString prefijoLog;          // "EMU-IMP-" or "IMP-FOX-"
    bool logAdvertencias = true; // a ".WAR" log of its own
    QString proceso;             // the suspension entry's name of the process
    int largoUsuario = 16;       // the header's user name

    static AjustesCorrida Emulacion();
    static AjustesCorrida Legado();
};

// What the run shows while it works. Members left empty show nothing.
struct VistaCorrida {
    std::function<void(int)> total;             // PgBar
    std::function<void(int)> maximoActual;      // Pb's maximum
    std::function<void(int)> actual;            // Pb
    std::function<void(const QString &)> etapa; // Label2
};

class CorridaEmulacion {
public:
    enum class Fin { Normal, Suspendida, Error };

    struct Etapa {
        QString nombre;     // section or block
        int total = 0;      // PgBar before it
        QString etiqueta;   // Label2 while it runs
        float pausa = 0.6f; // seconds at its start
        std::function<void()> trabajo;
    };

    CorridaEmulacion(AjustesCorrida ajustes, VistaCorrida vista, QString cadenaConexion = QString());
    ~CorridaEmulacion();

    // Opens the run's connection and takes the run's turn; a failure shows
    // its error box, another workstation's run its notice, and answers false.
    bool Abrir();
    // Quiet mode (the window's check box): no database error box.
    bool silencioso = false;
    // Stages that allow it write their items in optimistic chunks
    // (EscritorRegistros::IniciarOptimista); off, every record goes alone.
    // The result is the same either way.
    bool optimista = true;

    // The run on the chosen file, from the file checks to its end box.
    Fin Ejecutar(const QString &archivo);

    QList<Etapa> &Etapas() { return m_etapas; }
    const QString &RutaLog() const { return m_rutaLog; }
    const QString &RutaAdvertencias() const { return m_rutaAdv; }
    const AjustesCorrida &Ajustes() const { return m_aj; }
    // Optimistic chunks worked again one record at a time, so far.
    int TandasRepetidas() const { return m_repetidas; }

    // For the stages.
    ContextoCorrida &Contexto() { return *m_ctx; }
    const ArchivoSeccionado &Archivo() const { return m_archivo; }
    // An entry of the rejects or the warnings log. While a stage works a line
    // of the file the entry names it ("Linea 12: ..."), or the lines it works
    // ("Lineas 12 a 20: ...").
    void Log(const QString &titulo, const QString &texto);
    void Advertencia(const QString &titulo, const QString &texto);
    // An entry of the rejects log about a line that is stored nonetheless:
    // it is not counted among the lines not stored.
    void Nota(const QString &titulo, const QString &texto);
    // The lines of the file not stored so far (each counted once).
    qint64 LineasNoGrabadasHastaAhora() const { return m_noGrabadas.Cantidad(); }
    // A line whose record is stored already: its entry (a warning) names the
    // line, and the line counts among those not stored when the stored row
    // holds other values than the line gives (diferencias, named in the
    // entry), or when no stored row was found after all (nullopt). Written
    // to the rejects log instead (advertencia false) where the stage names
    // its existing records there; pegada: the line glued after the words.
    void Existente(const QString &titulo, const QString &texto, const std::optional<QStringList> &diferencias,
                   bool advertencia = true, const QString &pegada = QString());
    // What a line gives the columns of a stored row (positions in the table,
    // values as the row is written), against the first row of tabla the
    // condition finds: the columns that differ, nullopt when it finds none.
    std::optional<QStringList> DiferenciasGuardadas(const QString &tabla, const QString &condicion,
                                                    const QVariantList &valores, const QList<ValorDado> &dados);
    // The entry's text with the line at hand named before it.
    QString EnLinea(const QString &texto) const;
    // A refusal's words with why the writer refused the record when a value
    // does not go into its column (the value and the column).
    QString ConCausa(const QString &mensaje);
    // The line a stage works while it lives (hasta: the last of several).
    class EnLineas {
    public:
        // A record read over several lines is named by all of them: hasta
        // (or linea alone) is taken through the end of its record.
        EnLineas(CorridaEmulacion &c, qint64 linea, qint64 hasta = 0)
            : m_c(c), m_linea(std::exchange(c.m_linea, linea)),
              m_hasta(std::exchange(c.m_lineaHasta, c.FinDeRegistro(hasta > 0 ? hasta : linea))),
              m_fallos(std::uncaught_exceptions())
        {
        }
        ~EnLineas()
        {
            // A failure that leaves the line ends the run: its entry names the line.
            if (std::uncaught_exceptions() > m_fallos && m_c.m_lineaDelFallo <= 0) {
                m_c.m_lineaDelFallo = m_c.m_linea;
                m_c.m_lineaDelFalloHasta = m_c.m_lineaHasta;
            }
            m_c.m_linea = m_linea;
            m_c.m_lineaHasta = m_hasta;
        }
        EnLineas(const EnLineas &) = delete;
        EnLineas &operator=(const EnLineas &) = delete;

    private:
        CorridaEmulacion &m_c;
        qint64 m_linea, m_hasta;
        int m_fallos;
    };
    // Today's date as a value the date columns take.
    static QString HoyTexto();
    // Every field trimmed (the legacy import: upper-cased, not trimmed), an
    // empty one as "null".
    void Completa_NULL(QStringList &campos) const;
    static qint32 Check_NULL(const QStringList &campos);
    // How a stage's items go in optimistic chunks (the emulation import's
    // stages; never the legacy import's, whose checks show boxes).
    struct Optimismo {
        QList<QPair<QString, QString>> claves; // tables whose new keys the items take, and the key column
        QStringList verificadas;               // tables the items both read and write
        QList<TablaBloqueada> bloqueadas;      // of those, the ones a record checks again by a locking read
        // What two items of one chunk may share (the values of their
        // duplicate tests, as ClaveChoque gives them): an item repeating an
        // earlier one of its chunk reads the verified tables from the server,
        // after the chunk's waiting rows of them, so it meets the earlier
        // item's rows as one record at a time would.
        std::function<QStringList(qsizetype)> choques;
        // Before a chunk's items: their look-ups asked many at once.
        std::function<void(qsizetype desde, qsizetype hasta)> precargar;
    };
    // A value of a duplicate test as two items compare: blanks around and
    // letter case do not count, nor a number's form.
    static QString ClaveChoque(const QString &valor);
    // The values of one duplicate test, each as above, '|' after each.
    static QString ClaveChoque(const QVariantList &valores);
    // Works items [0, cantidad) in order: in optimistic chunks when op is
    // given and the run allows it, else one by one.
    void EnTandas(qsizetype cantidad, const Optimismo *op, const std::function<void(qsizetype)> &elemento);
    // Works the lines of a flat section with the stage bar, a window of them
    // at a time (strDatosSeccion, lineasDatos), each entry naming its line;
    // alVentana runs before each window's lines. Answers false when the
    // section gave no line.
    bool RecorrerSeccion(const QString &seccion, const std::function<void(const QString &, QStringList &)> &linea,
                         const Optimismo *op = nullptr, qsizetype ventana = kVentana,
                         const std::function<void()> &alVentana = {});
    // Lines a stage holds at a time: a chunk's (EnTandas).
    static constexpr qsizetype kVentana = 500;

    QStringList vecCampos;
    QStringList strDatosSeccion; // the window of the section at hand
    QList<qint64> lineasDatos;   // the file's line of each
    qint32 intCodCuit = 0;
    QString strCuitCabecera;
    QString strRegistroActual;

private:
    struct Suspension {};
    qint64 m_linea = 0; // the line at hand (0: none), for the entries
    qint64 m_lineaHasta = 0;
    qint64 m_lineaDelFallo = 0; // the line a failure that ends the run left
    qint64 m_lineaDelFalloHasta = 0;
    // A stage that ends the run on a failure (networks, professionals): its
    // entry and its box, both with the failure's cause.
    void FalloDeEtapa(const QString &titulo, const ErrorVrd &error);
    // An entry whose text already names its line. A rejects-log entry
    // (rechazo) counts the lines its text names as not stored.
    void Entrada(bool advertencia, const QString &titulo, const QString &texto);
    void Entrada(bool advertencia, bool rechazo, const QString &titulo, const QString &texto);
    void CrearLogs();
    bool Check_Start();
    void Progreso(int valor);
    void Etiqueta(const QString &texto);
    void Pausa(float segundos);
    void SalidaSuspension();
    void ManejarErrorCorrida(const ErrorVrd &error);
    // A save of the run's (the benefits' load, a chunk of the record
    // writer) of lineas, in the file's order, lost its COMMIT's answer and
    // is known not stored, or its fate stays unknown (detencion.incierto;
    // the workstation's next save learns it): the lines are named so
    // (DetenidaEn) and the run stops there, throwing detencion.
    [[noreturn]] void SinConfirmar(const QList<qint64> &lineas, const TramoDetenido &detencion);
    // A save that sent registros (each by its first line, as above) stopped
    // the run (detencion), of unknown fate or known not stored: every line
    // of those records not already refused is the stop's, named so (counted
    // as not stored only when they are known not to be), and the lines
    // after them are the ones not read.
    void DetenidaEn(const QList<qint64> &registros, const TramoDetenido &detencion);
    // The stop's end: the lines not read named, and the stop box every
    // import gives (TextoParada).
    void Detenida(const TramoDetenido &detencion);
    QList<qint64> m_lineasDetenidas; // the lines of the save the run stopped at (DetenidaEn)
    // The lines not stored as it stopped: before the stop's first line, and
    // between its first and last (refused, none of the stop's own).
    qint64 m_noGrabadasAntesDeParada = 0;
    qint64 m_noGrabadasEntreParada = 0;
    // The stop box: its cause, where the run stopped, what was not stored
    // before it, and the log.
    QString TextoDeParada(const TramoDetenido &detencion) const;
    qint64 m_lineasArchivo = 0; // of the run's copy of the file
    qint64 m_ultimaLeida = 0;   // the last line a stage read
    qint64 m_noLeidasDesde = 0; // after a stop, the first line not read
    qint64 m_finDetenidas = 0;  // after a stop, the last line of its last record
    // The records read over several lines (a quoted line break): their
    // first line and their last. A record's lines are the record's: a save
    // that sent it sent them all.
    QHash<qint64, qint64> m_finDeRegistro;
    qint64 FinDeRegistro(qint64 linea) const { return m_finDeRegistro.value(linea, linea); }
    // Every record a stage reads comes through here before its lines are named.
    void RegistroLeido(const ArchivoSeccionado::Item &r)
    {
        if (r.hasta > r.linea)
            m_finDeRegistro.insert(r.linea, r.hasta);
    }
    void Liberar();

    // Stages.
    bool EMU_WORK_RED(); // false: it ended through its error path
    int EMU_WORK_PROF(); // 1 worked, 0 the run stops, -1 (legacy) its error path
    bool Insert_Cuit(const QString &cuit);
    bool ExisteBloqueado(const QString &tabla, const QString &columna, const QString &valor);
    // A master record the file gives again (c: its fields as the stage
    // checked them) against the stored one: the columns that differ,
    // nullopt when no stored record of its kind holds its CUIT or licence.
    std::optional<QStringList> RedGuardada(const QStringList &c);
    std::optional<QStringList> ProfesionalGuardado(const QStringList &c);
    std::optional<QStringList> PrestadorGuardado(const QStringList &c, qint64 tipo);
    bool GrabarPrestador(const QStringList &c, qint64 tipo, qint32 profesional, qint32 red, QString &tituloFallo,
                         QString &mensajeFallo, bool &numeroExiste);
    // A field of line i of strDatosSeccion, and of each line in [desde, hasta), as read.
    QString CampoDeLinea(qsizetype i, int campo) const;
    QStringList CamposDeLineas(qsizetype desde, qsizetype hasta, int campo) const;
    Optimismo OptimismoRelacion(const QString &tabla, int campo1, int campo2, const QString &condicion,
                                const std::function<void(QStringList &, QStringList &)> &preparar,
                                const std::function<QVariantList(const QString &, const QString &)> &par);
    bool TandaOptimista(qsizetype desde, qsizetype hasta, const Optimismo &op, const QList<bool> &choques,
                        const std::function<void(qsizetype)> &elemento);
    void EtapaPrestadores();
    void EtapaProfesionalesPorPrestador();
    void EtapaBocasAtencion();
    void EtapaModulosPorPrestador();
    void EtapaPrestadoresPorRed();
    void EtapaBeneficio();
    void EtapaBeneficioLegado();
    // The beneficiary stage: a line read into its rows' values, or why it
    // goes no further (LeerAfiliado), apart from the loader that stores the
    // rows (CargaAfiliados).
    void EtapaAfiliado();
    struct LecturaAfiliado;
    class CargaAfiliados;
    LecturaAfiliado LeerAfiliado(const QStringList &c, CargaAfiliados &carga);
    // Loads the bulk file's rows (filas of them, one a line); the rows the
    // server would change are left out, each with the server's words, by its
    // place in the file. Whatever the server said of no row in particular
    // comes in avisos, the failure's cause in causa.
    // Keys the server met stored (another workstation's rows) come in
    // duplicadas, as its warnings give them.
    // detenida: the load stopped the run as any save of records does (its
    // COMMIT lost, its fate unknown or known not stored and the clerk
    // declined to try again; or the server's room for statements, the retry
    // declined).
    bool EMU_I_Beneficio(const QString &ruta, qsizetype filas, QHash<qsizetype, QString> &rechazadas,
                         QStringList &duplicadas, QStringList &avisos, QString &causa,
                         std::optional<TramoDetenido> &detenida);
    class CargaBeneficios;
    void EtapaEpisodios(const TipoEpisodio &tipo);
    // One block of the stage: its episode, then its child sections.
    struct BloqueEnCurso;
    // The checks in order; false when one refused the line (its entry
    // written, when anotar).
    // hija: the child section of the line, whose repeat in the block is
    // compared with the row stored before.
    bool PasaChequeos(const QList<Chequeo> &chequeos, EstadoBloque &e, const QString &titulo, bool anotar = true,
                      const SeccionHija *hija = nullptr);
    bool EpisodioDeBloque(BloqueEnCurso &b);
    void HijasDeBloque(BloqueEnCurso &b);
    // An episode stored before (v: the line's fields after Completa_NULL):
    // its entry, and that of its block's lines, each counted when it is not
    // stored as the file gives it.
    void EpisodioExistente(BloqueEnCurso &b, const QStringList &v, const QVariantList &duplicado);
    // The block's child records (by their place) that the stored episode of
    // e.clave does not hold as the file gives them.
    QSet<qsizetype> HijasDistintas(BloqueEnCurso &b);
    bool HijaGuardada(const SeccionHija &hija, EstadoBloque &e);
    // The stored row of tabla under the key a row gives (values in column
    // order, as written) against the row: the columns that differ, nullopt
    // when no row holds that key.
    std::optional<QStringList> DiferenciasPorClave(const QString &tabla, const QStringList &fila);
    // A record the writer did not store (fila: its row in tabla). A key the
    // server met stored (duplicado) is the record existing: a warning
    // compared with the stored row. Any other is the line's refusal, the
    // message with the writer's cause. linea: the line after the message
    // (empty: none).
    void NoEscrito(const QString &titulo, const QString &mensaje, const QString &linea, const QString &tabla,
                   const QStringList &fila, bool duplicado, const QString &causa);
    // The same for the record Registro refused last, as the writer tells.
    void NoEscrito(const QString &titulo, const QString &mensaje, const QString &linea, const QString &tabla,
                   const QStringList &fila);
    // The positions of a table's primary key columns, read once per run.
    QList<int> ClavePrimaria(const QString &tabla);
    QHash<QString, QList<int>> m_clavesPrimarias;
    // The entries of the block's lines after a refused or existing episode;
    // distintas: under an episode stored as the line gives it, the records
    // not stored so (without it every line of the block counts).
    void LineasDelBloque(BloqueEnCurso &b, bool existe, const QSet<qsizetype> *distintas = nullptr);
    void EtapaTraslado();
    // The installation's provider (the header CUIT's), looked up once per run.
    qint32 PrestadorCabecera();
    // A row of fields as read: an empty field in a date or number column as NULL.
    QStringList ComoLeidos(const QString &tabla, QStringList valores);
    void PrepararEtapas();

    AjustesCorrida m_aj;
    VistaCorrida m_vista;
    QString m_cadena;
    std::unique_ptr<ContextoCorrida> m_ctx;
    std::unique_ptr<EscritorRegistros> m_escritor;
    // While rows wait in the writer the log entries wait too, so that the
    // entry of a waiting row the server refuses takes its place among them.
    struct EntradaEnEspera {
        QString ruta, titulo, texto;
        bool rechazo = false;
    };
    struct FalloEnEspera {
        qsizetype posicion; // entries before it
        QString titulo, texto;
        qint64 linea = 0;       // the file's line
        QString mensaje, leida; // the refusal's words and the line as read
        QString tabla;          // the row's table and values
        QStringList fila;
    };
    QList<EntradaEnEspera> m_enEspera;
    bool m_retenerLog = false;             // an optimistic chunk's entries wait for its check
    QList<FalloEnEspera> m_fallosEnEspera; // by the writer's marca
    void Escribir(const QString &ruta, const QString &titulo, const QString &texto, bool rechazo);
    // The entry to its log, now; a refusal's lines counted.
    void Grabar(const QString &ruta, const QString &titulo, const QString &texto, bool rechazo);
    LineasNoGrabadas m_noGrabadas;
    void EscribirEnEspera(const QList<qint64> &fallidas);
    QString ConCausaFallida(const QString &texto, qint64 marca) const;
    // The entry a waiting row's failure will write (the message and the
    // line as read), kept at the place of the entries written so far; its
    // marca for the writer. A failure on a key already stored compares the
    // row (fila of tabla) with the stored one.
    qint64 MarcaDeFallo(const QString &titulo, const QString &mensaje, const QString &leida, const QString &tabla,
                        const QStringList &fila);
    std::unique_ptr<EMU> m_emu;
    ArchivoSeccionado m_archivo;
    QString m_rutaArchivo;
    QString m_rutaLog;
    QString m_rutaAdv;
    QList<Etapa> m_etapas;
    int m_total = 0;
    int m_repetidas = 0;
    qint32 m_prestadorCabecera = 0;
    bool m_hayPrestadorCabecera = false;
};

} // namespace vrd
