#pragma once
// A record's detail grid with its three tab buttons (Nuevo, Editar,
// Eliminar): the grid is read for the record's key, each row keeps its key
// beside the grid, and Eliminar deletes the chosen row by that key. Each
// record window (visits, stays, psychiatric episodes) configures one per tab:
//
//   ConfigGrillaDetalle c;
//   c.titulos = "Codigo,Descripcion, Tipo Diag.,Activo"; c.anchos = "800,4000,1000,800";
//   c.tablas = "REL_DIAGNOSTICOSXAMBULATORIO AS RD, DIAGNOSTICO AS D";
//   c.campos = "RD.vch_coddiagnostico, D.vch_coddiagnostico, ...";    // the row's key first
//   c.condicion = "RD.c_ambulatorio = ? And RD.vch_coddiagnostico = D.vch_coddiagnostico";
//   c.tablaEnlace = "REL_DIAGNOSTICOSXAMBULATORIO";
//   c.condicionBorrado = "c_ambulatorio = ? AND vch_coddiagnostico = ?";   // record key, then row key
//   c.que = "El Diagnóstico";
//   m_diag = new GrillaDetalle(this, flgDiagnosticos, cmdNuevo..., c);
//   m_diag->claveRegistro = [this] { return intCodAmbulatorio; };
//   m_diag->cadenaConexion = [this] { return strConexion; };
//
// Construir() never touches Nuevo; it enables Editar and Eliminar when the
// grid got rows and the window's mode offers them (ofreceFilas), and
// disables them otherwise. Eliminar asks before its transaction opens and
// rebuilds after it commits; a failed delete leaves the three buttons
// disabled until the next rebuild.

#include "core/ui/grillaclaves.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace vrd {

class Conexion;
class GrillaDetalle;

struct ConfigGrillaDetalle {
    QString titulos;
    QString anchos;
    QString tablas;
    QString campos;    // camposClave key fields first, then one field per column
    QString condicion; // binds the record's key to its "?"
    QString orden;
    int camposClave = 1;
    FormatoGrilla formato{QStringLiteral("n_activo"), {QStringLiteral("f_fecha_practica")}, QStringLiteral("0")};

    QString tablaEnlace;      // where Eliminar deletes
    QString condicionBorrado; // binds the record's key, then the row's key fields
    QString que;              // what the delete question names
    // The grid columns (counting from 0) whose trimmed texts, joined by ", ",
    // detail the question.
    QList<int> columnasDetalle{0, 1};
    // A refusal before anything else of the delete (shown with the
    // information icon; the grid is left with no row chosen). Empty: none.
    std::function<QString(const GrillaDetalle &, int fila)> Rechazo;
    // The record's table and key column. A delete found stored after its
    // COMMIT's answer was lost says so when the record was deleted since
    // (FilasDelRegistro, core/filasguardadas.h). With bloquearRegistro, the
    // delete holds the record's row for update before anything else, as
    // every detail editor's save does, so that what RechazoBajoBloqueo reads
    // stays so to the commit; a record gone then refuses as a row deleted
    // elsewhere. Empty: neither.
    QString tablaRegistro, columnaRegistro;
    bool bloquearRegistro = false;
    // The refusal again inside the delete, on the rows as stored (another
    // workstation may have stored one since the grid was read), given the
    // record's key and the row's: its text (information icon; the grid is
    // read again), empty to go on, nullopt when a read failed (the save
    // runner reports it).
    std::function<std::optional<QString>(Conexion &, qint64 registro, const QVariantList &fila)> RechazoBajoBloqueo;
    QString objeto; // the object name that failures report
};

// The stay windows' grids: active flag and practice date as every stay grid
// shows them, empty cells for nulls, failures reported under objeto.
ConfigGrillaDetalle ConfigGrillaEstadia(const QString &objeto);

class GrillaDetalle : public QObject {
    Q_OBJECT
public:
    GrillaDetalle(QWidget *ventana, Grilla *grilla, QPushButton *nuevo, QPushButton *editar, QPushButton *eliminar,
                  ConfigGrillaDetalle config);

    std::function<QString()> cadenaConexion;
    std::function<qint64()> claveRegistro;
    // The function whose delete right Eliminar needs, read again inside its
    // save (the record window's); none when unset.
    std::function<int()> funcion;
    // After a successful delete and rebuild (the hospitalisation window
    // marks its record as changed there).
    std::function<void()> AlEliminar;
    // Whether the window's mode offers the record's rows to be edited and
    // deleted: not for a record only viewed, or shown to be deleted, however
    // its list comes to be read again (an editor's save, a deletion learnt
    // stored later). Unset: always.
    std::function<bool()> ofreceFilas;

    // Reads the grid again; false when the reading failed (reported), the
    // grid then shows its header alone and the buttons keep their states.
    // The row that was current before, when it is still there, is current
    // again (FilaRestituida, else 0).
    bool Construir();
    int FilaRestituida() const { return m_filaRestituida; }
    // The Eliminar button.
    void Eliminar();
    // Right after a deletion of one of record registro's rows whose fate was
    // left unknown (GuardadoIncierto, core/guardado.h): once a later save
    // learns it stored, the list is read again through releer (the window's
    // own reading of the tab, for what it keeps in step with it; Construir
    // when none), unless the window shows another record by then.
    void ReleerSiQuedoBorrado(qint64 registro, std::function<void()> releer = {});

    Grilla *grilla() const { return m_grilla; }
    const ConfigGrillaDetalle &config() const { return m_config; }
    // The key of grid row fila (from 1); empty for rows outside the grid.
    QVariantList ClaveFila(int fila) const;
    const QList<QVariantList> &Claves() const { return m_claves; }
    // Which read of the record's lists the grid shows (NuevaLecturaDeLista,
    // core/destinopendiente.h): a row chosen from it is told apart from a
    // row a save of the window moved after it was read.
    quint64 Lectura() const { return m_lectura; }

private:
    void Botones(bool nuevo, bool editarEliminar);
    void EditarEliminar(bool habilitar);

    QPointer<QWidget> m_ventana;
    Grilla *m_grilla;
    QPointer<QPushButton> m_nuevo, m_editar, m_eliminar;
    ConfigGrillaDetalle m_config;
    QList<QVariantList> m_claves;
    int m_filaRestituida = 0;
    quint64 m_lectura = 0;
};

} // namespace vrd
