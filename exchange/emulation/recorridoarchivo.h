#pragma once
// The walk of a sectioned file as the run's readers read it, item by item as
// the cut gives them: it notes where each section read and the first block
// of each kind begin, and refuses every item no reader takes, with the
// reason, one refusal per run of such lines (at most kLineasPorEntrada lines
// an entry, so that no entry holds a large part of the file). It keeps
// nothing of the items themselves, and gives each refusal on (salida) in
// line order as soon as no earlier one can follow.

#include "exchange/emulation/archivoseccionado.h"

#include <QVector>
#include <functional>
#include <optional>

namespace vrd {

class RecorridoArchivo {
public:
    static constexpr int kLineasPorEntrada = 1000;

    using Salida = std::function<void(const ArchivoSeccionado::LineaRechazada &)>;
    RecorridoArchivo(const ArchivoSeccionado::Lectura &lectura, Salida salida);

    void Rechazo(const RechazoCorte &r);
    void Item(const ItemCortado &it);
    void Terminar();

    const QHash<QString, ArchivoSeccionado::Plana> &Planas() const { return m_planas; }
    const QHash<QString, ArchivoSeccionado::IndiceBloques> &Bloques() const { return m_bloques; }

private:
    using Linea = ArchivoSeccionado::LineaRechazada;
    // A refusal of lines being gathered.
    struct Tramo {
        Linea r;
        qint64 ultima = 0;
        int lineas = 0;
    };
    enum class Hija : char { Buscando, Dentro, Hecha };
    struct Tipo {
        QString nombre, fin; // upper case
        QStringList hijas;
        bool ajeno = false;
        bool abierto = false;
        qint64 linea = 0; // the open block's name line
        bool primero = false;
        QVector<Hija> estado;
    };
    // The last name item: why no reader takes the items after it.
    struct Contexto {
        bool hay = false;
        QString texto, mayus;
        qint64 linea = 0;
        bool leido = false;
        int tipo = -1; // the kind of block it stands in
        qint64 lineaBloque = 0;
    };

    bool Plano(const ItemCortado &it, bool nombre);
    bool EnBloques(const ItemCortado &it, const QString &mayus, int &tipo, qint64 &lineaBloque);
    QString Razon() const;
    void Abrir(std::optional<Tramo> &t, MotivoRechazo motivo, const ItemCortado &it, const QString &seccion,
               const QString &detalle);
    void Agregar(std::optional<Tramo> &t, const ItemCortado &it);
    void Cerrar(std::optional<Tramo> &t);
    void Anotar(const Linea &r);
    // Gives on the refusals of lines before desde.
    void Soltar(qint64 desde);

    const ArchivoSeccionado::Lectura &m_l;
    QHash<QString, ArchivoSeccionado::Plana> m_planas;
    QHash<QString, ArchivoSeccionado::IndiceBloques> m_bloques;
    QString m_contada;      // the flat section whose records are counted
    bool m_leyendo = false; // the records after the last name are read
    bool m_cabeceraPendiente = false;
    QStringList m_sinRegistro; // sections whose record of their count is still sought
    QList<Tipo> m_tipos;
    Contexto m_ctx;
    std::optional<Tramo> m_nota; // an omitted section's lines
    std::optional<Tramo> m_sinLeer;
    Salida m_salida;
    struct Pendiente {
        Linea r;
        int fase; // which step found it, for equal lines
    };
    QList<Pendiente> m_pendientes;
};

} // namespace vrd
