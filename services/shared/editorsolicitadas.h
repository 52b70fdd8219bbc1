#pragma once
// The requested-practice editor of a service record: a catalogue practice
// requested during the record, with a quantity. A record holds each practice
// code once. Where the date is the record's own (a visit) the date box only
// shows it; where it is a day within the stay or episode it is typed and
// checked against the record's bounds.

#include "services/shared/editordetalle.h"
#include "services/shared/parcodigo.h"

class QGroupBox;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

struct ConfigSolicitadas {
    ConfigEditorDetalle editor;
    ConfigParCodigo par;                 // the PRACTICA pair (its filter: none, ni_codpresta 1, codes "33...")
    // The visit's editor leaves the settings below at their defaults, and
    // only DelRegistro's date is built: the rest names what the stay and
    // episode editors differ in, for those editors to act on.
    // The date written: the record's date as shown, or the day typed within
    // the record's bounds.
    enum class Fecha { DelRegistro, DentroDelRegistro };
    Fecha fecha = Fecha::DelRegistro;
    bool conProfesional = false;         // a professional list, deactivated ones refused
};

class EditorPracticasSolicitadas : public EditorDetalle {
    Q_OBJECT
public:
    explicit EditorPracticasSolicitadas(ConfigSolicitadas config);

    QString intCodigo;                   // "Editar": the edited row's code
    QString Fecha;                       // "Editar": the edited row's date, "dd/mm/yyyy"

    QGroupBox *fraMuestra;
    Combo *cboCodigo, *CboDescripcion;
    QToolButton *CmdBusca[2];
    CajaTexto *TxtCantidad;
    CajaMascara *TxtFecha;
    QToolButton *ImageFecha;
    ParCodigo *par;

    void ArmarCombo(int indice) { par->ArmarCombo(indice); }
    // The "Editar" opening from the row's code, date and quantity.
    void MostrarFila(const QString &codigo, const QString &fecha, const QString &cantidad);
    void LimpiarControles();

protected:
    void Cargado() override;
    bool PrepararGuardado() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) override;
    void TrasGuardar() override;

private:
    ConfigSolicitadas m_sol;
    VerificacionCodigo m_verificacion;
    qint32 m_id = 0;
    QString m_fechaEscrita;
};

} // namespace vrd
