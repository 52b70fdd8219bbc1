#pragma once
// The performed-practice editor of a service record: a practice of the
// provider's nomenclator modules performed at a date and hour, with a
// quantity and, where the record has them, a service modality with its order
// number. The modality is stored as its id; the one whose id is 2 is given by
// order: it needs an order number, and its practices are the whole catalogue.
// A record holds a practice once per minute.

#include "services/shared/editordetalle.h"
#include "services/shared/parcodigo.h"

#include <QDateTime>

class QGroupBox;
class QLabel;
class QToolButton;

namespace vrd {

class CajaMascara;
class CajaTexto;
class Combo;

inline constexpr int kModalidadPorOrden = 2;

struct ConfigRealizadas {
    ConfigEditorDetalle editor;
    ConfigParCodigo par;                 // the check and the pair's settings; the source is the modules'
    // Of the settings below, the visit's editor uses conModalidad,
    // hora24GuardaEnElActo and mensajeDuplicado; the psychiatric episode's
    // also conProfesional and fechaHastaElFin; sinModulosTodos and
    // conParDiagnostico name what the stay editor differs in, and no code
    // reads them yet.
    // A provider without modules: nothing to offer, or every module's practices.
    bool sinModulosTodos = false;
    bool conModalidad = true;            // modality and order number
    // A requesting professional of the current provider, written after the
    // editor's kept columns (ConfigEditorDetalle::columnasConservadas); it
    // stays chosen for the next row, as the hour does.
    bool conProfesional = false;
    QString columnaProfesional = QStringLiteral("C_PROFESIONAL_SOLICITA");
    bool conParDiagnostico = false;      // a second pair: the record's own diagnoses
    // "24:00" at Accept: shown as "00:00" and saved only at a second Accept,
    // or saved at once as 00:00 of that date.
    bool hora24GuardaEnElActo = false;
    // The date: not before the record's date, or also not after its end.
    bool fechaHastaElFin = false;
    QString mensajeDuplicado = QStringLiteral("Ya existe la Práctica");
};

class EditorPracticasRealizadas : public EditorDetalle {
    Q_OBJECT
public:
    explicit EditorPracticasRealizadas(ConfigRealizadas config);

    QString intCodigo;                   // "Editar": the edited row's code
    QString Fecha;                       // "Editar": its date and hour, "dd/mm/yyyy HH:mm"
    bool blPorOrden = false;             // the chosen modality is given by order

    QGroupBox *fraMuestra;
    QLabel *Label8;
    Combo *cboModPrestacion;
    CajaTexto *txtNroOrden;
    Combo *cboCodigo, *CboDescripcion;
    QToolButton *CmdBusca[2];
    CajaTexto *TxtCantidad;
    CajaMascara *TxtFecha;
    QToolButton *ImageFecha;
    CajaMascara *txtHoraIng;
    Combo *CboProfecional = nullptr;     // with a professional only
    ParCodigo *par;

    void ArmarCombo(int indice) { par->ArmarCombo(indice); }
    // Chooses the modality with that id (none when absent).
    void ElegirModalidad(int id);
    // The "Editar" opening from a grid row: code, "dd/mm/yyyy HH:mm", quantity,
    // modality id, order number.
    void MostrarFila(const QString &codigo, const QString &fechaHora, const QString &cantidad, int modalidad,
                     const QString &orden);
    void LimpiarControles();
    // Chooses the professional showing that name (none when absent).
    void ElegirProfesional(const QString &nombre);

    // The leaving steps of the date and hour boxes.
    void TxtFecha_LostFocus();
    void txtHoraIng_LostFocus();

protected:
    void Cargado() override;
    void AlActivar() override;
    bool PrepararGuardado() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) override;
    void TrasGuardar() override;

private:
    void cboModPrestacion_Click();
    FuenteCatalogo Fuente() const;
    int ModalidadElegida() const;

    ConfigRealizadas m_real;
    VerificacionCodigo m_verificacion;
    qint32 m_id = 0;
    QDateTime m_fechaHora;
    QString m_orden;
};

} // namespace vrd
