#pragma once
// The diagnosis editor of a service record: a catalogue diagnosis added to the
// record or changed, marked principal or secondary. A record holds each code
// once and at most one principal (per stage where the record has stages); a
// new principal over an existing one is asked for, and Yes demotes the old one
// in the same transaction as the write, after the checks, so a refused save
// leaves the principal where it was.

#include "services/editors/editordetalle.h"
#include "services/shared/parcodigo.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace vrd {

class Combo;

struct ConfigDiagnosticos {
    ConfigEditorDetalle editor;
    ConfigParCodigo par; // the DIAGNOSTICO pair and its check
    // The visit's editor leaves the settings below at their defaults.
    // One principal per record, or per stage (admission 1, discharge 2) where
    // the link rows carry their stage in columnaEtapa: then a code is held
    // once per stage, the editor shows the stage options, and an edited row
    // is found by its code and its stage.
    enum class Principal { PorRegistro, PorEtapa };
    Principal principal = Principal::PorRegistro;
    QString columnaEtapa;
    // A secondary needs its stage's principal; No to the question saves the
    // new diagnosis as secondary instead of refusing it.
    bool secundarioExigePrincipal = false;
    bool noGuardaComoSecundario = false;
    // The principal question only when another row is principal (an edited
    // principal that stays principal is not asked about).
    bool preguntaPorOtrasPrincipales = false;
    QString mensajeNoExiste = QStringLiteral("No existe el Diagnóstico");
    int estiloDuplicadoNuevo = 0; // vbOKOnly; an edit's duplicate always informs
    // The record's performed practices, which name its diagnoses by code (a
    // stay's): an edit that changes the code of one they name is refused,
    // counted under the record's lock that every practice's save takes.
    QString tablaPracticas;
};

// The diagnoses of a stay (tablaPadre INTERNACION or INTERNACIONPSI): a
// catalogue diagnosis of admission or discharge, principal or secondary, one
// principal per stage, a secondary only beside its stage's principal; the
// editor closes after every save.
ConfigDiagnosticos ConfigDiagnosticosDeEstadia(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                               const QString &tablaEnlace);

// The row a diagnosis editor is handed for "Editar": its code, whether it is
// the principal, and its stage (1 admission, 2 discharge) where the record
// has stages. A "Nuevo" may bring the stage its opener fixed (0: none).
struct FilaDiagnostico {
    QString codigo;
    bool principal = false;
    int etapa = 0;
    // "Editar" of a diagnosis a performed practice uses, where the kind shows
    // it rather than refusing it: its code stays (searches and Aceptar locked).
    bool codigoFijo = false;
};

class EditorDiagnosticos : public EditorDetalleDe<FilaDiagnostico> {
    Q_OBJECT
public:
    explicit EditorDiagnosticos(ConfigDiagnosticos config);

    QString intCodigo;       // "Editar": the edited row's code
    int intCodTipoDiag = 0;  // "Editar": its kind, 1 principal, 2 secondary
    int TipoDiagnostico = 0; // the kind the save writes
    // Per stage: the stage the save writes, the edited row's stage, and
    // whether the opener fixed the stage (the options stay locked).
    int TipoDiagnosticoIE = 1;
    int EtapaAnterior = 0;
    bool etapaFija = false;
    // The kind column of the record window's diagnosis list ("Principal",
    // "Secundario"), one entry per row.
    std::function<QStringList()> tiposGrilla;

    QGroupBox *fraMuestra;
    Combo *cboCodigo, *CboDescripcion;
    QToolButton *CmdBusca[2];
    QRadioButton *OpPrincipal, *OpSecundario;
    QRadioButton *OpIngreso = nullptr, *opEgreso = nullptr; // per stage only
    ParCodigo *par;

    // The search buttons.
    void ArmarCombo(int indice) { par->ArmarCombo(indice); }
    // "Editar": the row's code looked up and chosen, its kind (and its stage,
    // per stage).
    void Recibir(const QString &accion, const FilaDiagnostico &fila) override;
    void LimpiarControles();

protected:
    void AlActivar() override;
    bool PrepararGuardado() override;
    QString CondicionFilaEditada(QVariantList &parametros) const override;
    QString CondicionFilaEscrita(QVariantList &parametros) const override;
    std::function<void(EditorDetalle &)> EditarFilaEscrita() override;
    bool MuestraLaFila(const RegistroLeido &fila) const override;
    bool Escribir(Conexion &conexion, RechazoGuardado &rechazo) override;
    QList<Referencia> Referencias() const override;
    void TrasGuardar() override;

private:
    // The codes of the record's principal diagnoses as stored now (of the
    // chosen stage, per stage).
    QStringList Principales(Conexion &conexion, bool bloqueando, bool *ok) const;
    bool PorEtapa() const { return m_diag.principal == ConfigDiagnosticos::Principal::PorEtapa; }
    int Etapa() const;
    // The principals other than the edited row.
    QStringList Otras(const QStringList &principales) const;

    ConfigDiagnosticos m_diag;
    // What the save took before its transaction.
    VerificacionCodigo m_verificacion;
    qint32 m_id = 0;
    bool m_degradar = false;
    QStringList m_principalesAntes;
};

} // namespace vrd
