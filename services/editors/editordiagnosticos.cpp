/*
 * Lets the clerk add or change the diagnosis rows linked to a record, each a catalogue code marked
 * principal or secondary and, where the settings ask for it, as of admission or discharge. Recibir
 * keeps the old code, kind and stage, which later find the edited row again. PrepararGuardado
 * checks the entry, asks about replacing a principal and leaves its answers in members. Escribir
 * reads those members inside the transaction, reads the principals again under lock, demotes the
 * old ones if agreed and then inserts or updates. It therefore depends on PrepararGuardado having
 * run first in the same save.
 */
#include "services/editors/editordiagnosticos.h"

#include "core/bajas.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/combo.h"
#include "core/ui/medidas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace vrd {

// Settings for the diagnoses of a stay, where the principal is counted per stage: one among the
// admission rows and another among the discharge rows can stand side by side.
ConfigDiagnosticos ConfigDiagnosticosDeEstadia(const QString &tablaPadre, const QString &nombre, const QString &titulo,
                                               const QString &tablaEnlace)
{
    ConfigDiagnosticos c;
    c.editor = ConfigEditorDeEstadia(tablaPadre, nombre, titulo, 7290, 3600, tablaEnlace);
    c.editor.cerrarTrasNuevo = true;
    c.editor.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código del Diagnóstico.");
    c.par = ParCatalogoDiagnosticos();
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.par.idDelCatalogo = false;
    c.par.verificaDescripcion = false;
    c.par.eleccionSoloUnica = true;
    c.principal = ConfigDiagnosticos::Principal::PorEtapa;
    c.columnaEtapa = QStringLiteral("M_TIPO_DIAGNO_IN_EG");
    // A secondary is refused while its stage has no other principal; PrepararGuardado checks this,
    // and Escribir checks it again under lock.
    c.secundarioExigePrincipal = true;
    c.noGuardaComoSecundario = true;
    c.preguntaPorOtrasPrincipales = true;
    c.mensajeNoExiste = QStringLiteral("No Existe el Diagnóstico");
    // The name follows the parent table, so INTERNACION gives REL_PRACTICASREALIZADASXINTERNACION.
    // Escribir counts its rows before letting an edit change the code; an empty name skips that
    // count.
    c.tablaPracticas = QStringLiteral("REL_PRACTICASREALIZADASX") + tablaPadre.toUpper();
    return c;
}

// The base is built before m_diag, so it takes its copy of config.editor before the rest of the
// settings are moved away.
EditorDiagnosticos::EditorDiagnosticos(ConfigDiagnosticos config)
    : EditorDetalleDe(config.editor), m_diag(std::move(config))
{
    fraMuestra = new QGroupBox(this);
    fraMuestra->setObjectName(QStringLiteral("fraMuestra"));
    CrearCamposCodigo(fraMuestra, 4800, cboCodigo, CboDescripcion, CmdBusca);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo Diagnóstico"), fraMuestra);
    OpPrincipal = new QRadioButton(QStringLiteral("Principal"), tipo);
    OpPrincipal->setObjectName(QStringLiteral("OpPrincipal"));
    OpSecundario = new QRadioButton(QStringLiteral("Secundario"), tipo);
    OpSecundario->setObjectName(QStringLiteral("OpSecundario"));
    OpPrincipal->setChecked(true);
    auto *ct = new QHBoxLayout(tipo);
    ct->addWidget(OpPrincipal);
    ct->addWidget(OpSecundario);
    ct->addStretch(1);
    auto *g = new QGridLayout(fraMuestra);
    UbicarCamposCodigo(
        g, 0, [this](const QString &texto) { return new QLabel(texto, fraMuestra); }, cboCodigo, CboDescripcion,
        CmdBusca);
    g->addWidget(tipo, 2, 0, 1, 3);
    // The stage buttons are made only for settings that work by stage, so other methods must ask
    // PorEtapa() before touching them. They need a group box of their own: Qt makes radio buttons
    // under one parent exclude each other, and choosing a stage would otherwise clear the kind.
    if (PorEtapa()) {
        auto *etapa = new QGroupBox(fraMuestra);
        OpIngreso = new QRadioButton(QStringLiteral("Ingreso"), etapa);
        OpIngreso->setObjectName(QStringLiteral("OpIngreso"));
        opEgreso = new QRadioButton(QStringLiteral("Egreso"), etapa);
        opEgreso->setObjectName(QStringLiteral("opEgreso"));
        OpIngreso->setChecked(true);
        auto *ce = new QHBoxLayout(etapa);
        ce->addWidget(OpIngreso);
        ce->addWidget(opEgreso);
        ce->addStretch(1);
        g->addWidget(etapa, 3, 0, 1, 3);
    }
    g->setColumnStretch(1, 1);
    ArmarBotones(fraMuestra);

    par = UnirCamposCodigo(m_diag.par, cboCodigo, CboDescripcion, CmdBusca, [this] { LimpiarControles(); });
}

// Empties only the code and description; the kind and stage buttons stay as the clerk left them.
// It runs both when a lookup fails and after a new row is saved.
void EditorDiagnosticos::LimpiarControles()
{
    par->Vaciar();
}

// A "Nuevo" takes only the action and leaves the fields alone. For "Editar", intCodigo and
// EtapaAnterior must keep the values as handed over, because they are the key under which the row
// is looked for, whatever the clerk chooses afterwards.
void EditorDiagnosticos::Recibir(const QString &accion, const FilaDiagnostico &fila)
{
    strAccion = accion;
    if (accion != QLatin1String("Editar"))
        return;
    const QString &codigo = fila.codigo;
    const bool principal = fila.principal;
    const int etapa = fila.etapa;
    par->MostrarCodigo(codigo);
    intCodigo = codigo;
    intCodTipoDiag = principal ? 1 : 2;
    OpPrincipal->setChecked(principal);
    OpSecundario->setChecked(!principal);
    if (PorEtapa()) {
        EtapaAnterior = etapa;
        TipoDiagnosticoIE = etapa;
        OpIngreso->setChecked(etapa != 2);
        opEgreso->setChecked(etapa == 2);
    }
}

// Gives 2 for discharge and 1 otherwise, also when the settings have no stages and the buttons do
// not exist.
int EditorDiagnosticos::Etapa() const
{
    return PorEtapa() && opEgreso->isChecked() ? 2 : 1;
}

// The principals that would compete with the row being saved. An edited row does not compete with
// itself: with principals A and B, editing "a" leaves only B, letter case ignored, while a new row
// leaves both.
QStringList EditorDiagnosticos::Otras(const QStringList &principales) const
{
    QStringList otras = principales;
    if (strAccion == QLatin1String("Editar"))
        otras.removeIf([&](const QString &c) { return c.compare(intCodigo, Qt::CaseInsensitive) == 0; });
    return otras;
}

void EditorDiagnosticos::AlActivar()
{
    if (PorEtapa()) {
        // The stage of an edited row is fixed, and so is the one an opener chose.
        const bool editar = strAccion == QLatin1String("Editar");
        OpIngreso->setEnabled(!editar && !etapaFija);
        opEgreso->setEnabled(!editar && !etapaFija);
        OpSecundario->setEnabled(!(editar && intCodTipoDiag == 1));
        // A disabled button can still be checked and would be saved as the kind, so the choice
        // moves to the principal.
        if (!OpSecundario->isEnabled() && OpSecundario->isChecked())
            OpPrincipal->setChecked(true);
        return;
    }
    // A principal can be replaced by another one but not turned into a
    // secondary, and a secondary needs a principal beside it.
    const QStringList tipos = tiposGrilla ? tiposGrilla() : QStringList();
    // Without a tiposGrilla function the list is empty, and the secondary choice stays disabled.
    OpSecundario->setEnabled(tipos.contains(QStringLiteral("Principal")));
    if (strAccion == QLatin1String("Editar") && intCodTipoDiag == 1)
        OpSecundario->setEnabled(false);
    if (!OpSecundario->isEnabled() && OpSecundario->isChecked())
        OpPrincipal->setChecked(true);
}

// Reads the codes of the record's principals, limited to the stage now chosen when the settings
// work by stage. An empty list means there are none only if ok is true; after a failed read it is
// empty too.
QStringList EditorDiagnosticos::Principales(Conexion &conexion, bool bloqueando, bool *ok) const
{
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    p.strCamposTabla = QStringLiteral("vch_coddiagnostico");
    p.strCondicion = config().columnaEnlace + QStringLiteral(" = ? AND m_tipo_diagnostico = 1");
    // The fixed order matters: Escribir compares this list with the earlier one element by
    // element, and the same codes in another order would look like a change.
    p.strOrden = QStringLiteral("vch_coddiagnostico");
    p.parametros = {Clave()};
    if (PorEtapa()) {
        p.strCondicion += QStringLiteral(" AND ") + m_diag.columnaEtapa + QStringLiteral(" = ?");
        p.parametros << Etapa();
    }
    *ok = bloqueando ? p.SeleccionBloqueada() : p.Seleccion();
    QStringList codigos;
    if (!*ok)
        return codigos;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
        codigos << rs.Fields(0).Texto();
    return codigos;
}

// Besides checking, this fills m_verificacion, m_id, TipoDiagnostico, TipoDiagnosticoIE,
// m_principalesAntes and m_degradar, which the later steps of the save read in place of the
// controls.
bool EditorDiagnosticos::PrepararGuardado()
{
    const QString faltante = cboCodigo->Text().trimmed().isEmpty()        ? QStringLiteral("el Código")
                             : CboDescripcion->Text().trimmed().isEmpty() ? QStringLiteral("la Descripción")
                                                                          : QString();
    if (!faltante.isEmpty()) {
        QWidget *campo = faltante == QLatin1String("el Código") ? static_cast<QWidget *>(cboCodigo) : CboDescripcion;
        if (campo->isEnabled())
            campo->setFocus();
        MsgBox(QStringLiteral("Debe completar ") + faltante);
        return false;
    }
    auto con = AbrirConexion(strConexion);
    m_verificacion = par->ValidarCodigo(con.get());
    if (m_verificacion.fallo)
        return false;
    if (!m_verificacion.existe) {
        MsgBox(m_diag.mensajeNoExiste);
        return false;
    }
    const std::optional<qint32> id = par->IdParaGuardar(m_verificacion);
    if (!id) {
        MsgBox(config().mensajeSinElegir);
        return false;
    }
    m_id = *id;
    TipoDiagnostico = OpPrincipal->isChecked() ? 1 : 2;
    TipoDiagnosticoIE = Etapa();
    bool ok = false;
    m_principalesAntes = Principales(*con, false, &ok);
    if (!ok)
        return false;
    // The connection is let go before the questions, so this method does not hold it while a
    // message waits for the clerk.
    con.reset();
    // An earlier Accept may have left this true; without the reset, a save that asks nothing could
    // demote principals.
    m_degradar = false;
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    // Editing the only principal into a secondary is refused here as well: Otras drops the edited
    // code and nothing remains.
    if (m_diag.secundarioExigePrincipal && TipoDiagnostico == 2 && Otras(m_principalesAntes).isEmpty()) {
        MsgBox(QStringLiteral("No puede ingresar un Diagnostico secundario, sin que haya un diagnostico Principal!"),
               vbOKOnly | vbInformation);
        return false;
    }
    if (m_diag.preguntaPorOtrasPrincipales) {
        const QStringList otras = Otras(m_principalesAntes);
        if (TipoDiagnostico != 1 || otras.isEmpty())
            return true;
        // Two principals of one stage, written by another writer, are asked about as such.
        const QString pregunta =
            otras.size() > 1 ? QStringLiteral("No puede tener mas de un diagnóstico principal en ") +
                                   (TipoDiagnosticoIE == 2 ? QStringLiteral("Egreso") : QStringLiteral("Ingreso")) +
                                   QStringLiteral("; Desea que el nuevo diagnostico principal sea este?!")
                             : QStringLiteral("Esta seguro que desea que el nuevo diagnostico principal sea este?!");
        // "No" saves the diagnosis as a secondary one; Esc chooses nothing
        // and leaves the editor as the clerk filled it.
        const int respuesta = MsgBox(pregunta, vbYesNo | vbEscSinEleccion);
        if (respuesta != vbYes && respuesta != vbNo)
            return false;
        m_degradar = respuesta == vbYes;
        // After "No", a new row goes on as a secondary if the settings allow it; an edit stops,
        // leaving the stored row untouched. Only TipoDiagnostico changes, not the button on
        // screen.
        if (!m_degradar) {
            if (!nuevo || !m_diag.noGuardaComoSecundario)
                return false;
            TipoDiagnostico = 2;
        }
        return true;
    }
    const int filas = tiposGrilla ? int(tiposGrilla().size()) : 0;
    // Here "No" does not stop the save, it only leaves m_degradar false. Escribir then refuses if
    // another principal exists; if the rows listed are all secondary, the diagnosis is still saved
    // as principal.
    if (TipoDiagnostico == 1 && (!nuevo || filas > 0)) {
        m_degradar = MsgBox(QStringLiteral("Esta seguro que desea que el nuevo diagnostico principal sea este?!"),
                            vbYesNo) == vbYes;
    }
    return true;
}

// The key as the row was opened, with the old code and old stage. The stage's placeholder comes
// last, so its parameter must be appended last too.
QString EditorDiagnosticos::CondicionFilaEditada(QVariantList &parametros) const
{
    parametros = {Clave(), intCodigo};
    QString condicion = config().columnaEnlace + QStringLiteral(" = ? AND vch_coddiagnostico = ?");
    if (PorEtapa()) {
        condicion += QStringLiteral(" AND ") + m_diag.columnaEtapa + QStringLiteral(" = ?");
        parametros << EtapaAnterior;
    }
    return condicion;
}

QString EditorDiagnosticos::CondicionFilaEscrita(QVariantList &parametros) const
{
    // The diagnosis chosen, and its stage, as the write stored them.
    parametros = {Clave(), m_verificacion.codigo};
    QString condicion = config().columnaEnlace + QStringLiteral(" = ? AND vch_coddiagnostico = ?");
    if (PorEtapa()) {
        condicion += QStringLiteral(" AND ") + m_diag.columnaEtapa + QStringLiteral(" = ?");
        parametros << TipoDiagnosticoIE;
    }
    return condicion;
}

std::function<void(EditorDetalle &)> EditorDiagnosticos::EditarFilaEscrita()
{
    // Code and stage are captured by value because this may run later, when this editor's own
    // members already belong to another entry.
    return [codigo = m_verificacion.codigo, etapa = TipoDiagnosticoIE](EditorDetalle &editor) {
        auto &e = static_cast<EditorDiagnosticos &>(editor);
        e.intCodigo = codigo;
        if (e.PorEtapa())
            e.EtapaAnterior = etapa;
    };
}

bool EditorDiagnosticos::MuestraLaFila(const RegistroLeido &fila) const
{
    // The kind as the list showed it when the row was opened: the list shows
    // a principal for 1 and a secondary for anything else (a row stored
    // without a kind among them).
    const QVariant tipo = fila.valor(QStringLiteral("m_tipo_diagnostico"));
    const bool principal = !tipo.isNull() && tipo.toInt() == 1;
    // If the list showed a principal (intCodTipoDiag 1) and the row now holds 2, false is compared
    // with true and the row counts as changed.
    return principal == (intCodTipoDiag == 1);
}

QList<Referencia> EditorDiagnosticos::Referencias() const
{
    return {Referencia::Diagnostico(m_id, m_verificacion.codigo)};
}

// Everything that can refuse comes before the first write. The order of the two writes matters as
// well: demotion first, then the row itself.
bool EditorDiagnosticos::Escribir(Conexion &conexion, RechazoGuardado &rechazo)
{
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    QString unaPrincipal = QStringLiteral("No puede tener mas de un diagnóstico principal");
    if (PorEtapa())
        unaPrincipal +=
            QStringLiteral(" en ") + (TipoDiagnosticoIE == 2 ? QStringLiteral("Egreso") : QStringLiteral("Ingreso"));
    bool ok = false;
    QStringList principales = Principales(conexion, true, &ok);
    if (!ok)
        return false;
    // Another workstation changed the principal while the question was up:
    // the answer was about another state of the record.
    if (principales != m_principalesAntes && !principales.isEmpty() &&
        !(principales.size() == 1 && !nuevo && principales.first() == intCodigo)) {
        // A changed list is tolerated in two cases: no principal is left, or the only one left is
        // the edited row. For a new row, A before and B now is refused; A before and none now goes
        // on to the next checks.
        rechazo.texto = unaPrincipal;
        return false;
    }
    // The principal seen earlier may have been removed since, which would leave this secondary
    // alone. This also covers a new row turned into a secondary by answering "No".
    if (m_diag.secundarioExigePrincipal && TipoDiagnostico == 2 && !m_degradar && Otras(principales).isEmpty()) {
        rechazo.texto =
            QStringLiteral("No puede ingresar un Diagnostico secundario, sin que haya un diagnostico Principal!");
        rechazo.estilo = vbOKOnly | vbInformation;
        return false;
    }
    const QString porEtapa =
        PorEtapa() ? QStringLiteral(" AND ") + m_diag.columnaEtapa + QStringLiteral(" = ?") : QString();
    // Must stay in step with porEtapa: the condition gains one placeholder exactly when this list
    // holds one value.
    const QVariantList etapa = PorEtapa() ? QVariantList{TipoDiagnosticoIE} : QVariantList{};
    // An edit that keeps its code, even in another letter case, would find itself, so it counts as
    // 0. With stages, the same code in the other stage is no duplicate.
    auto duplicado = [&]() -> int {
        if (!nuevo && codigo.compare(intCodigo, Qt::CaseInsensitive) == 0)
            return 0;
        return ContarEnlace(conexion,
                            config().columnaEnlace + QStringLiteral(" = ? AND vch_coddiagnostico = ?") + porEtapa,
                            QVariantList{Clave(), codigo} + etapa);
    };
    // A second principal, when the old one is not demoted. The edited row's
    // kind is read as stored now: the list it was opened from may be older.
    auto otraPrincipal = [&] {
        if (TipoDiagnostico != 1 || m_degradar)
            return false;
        return !Otras(principales).isEmpty();
    };
    if (nuevo) {
        if (otraPrincipal()) {
            rechazo.texto = unaPrincipal;
            return false;
        }
        const int d = duplicado();
        if (!rechazo.SinFilas(d, QStringLiteral("Ya existe el diagnóstico"), m_diag.estiloDuplicadoNuevo))
            return false;
    } else {
        // A performed practice stored meanwhile names the code this edit
        // would take away (the record's row, locked by Estado, holds the
        // count until the commit).
        if (!m_diag.tablaPracticas.isEmpty() && codigo.compare(intCodigo, Qt::CaseInsensitive) != 0) {
            // Counts the practices under the old code, since those are the ones that would lose
            // their diagnosis if the row took a new one.
            const qint32 practicas =
                ContarReferencias(conexion,
                                  {{m_diag.tablaPracticas,
                                    config().columnaEnlace + QStringLiteral(" = ? AND VCH_CODDIAGNOSTICO = ?"),
                                    {Clave(), intCodigo}}},
                                  NombreObjeto);
            if (!rechazo.SinFilas(
                    practicas,
                    QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."),
                    vbOKOnly | vbInformation))
                return false;
        }
        const int d = duplicado();
        if (!rechazo.SinFilas(d, QStringLiteral("Ya existe el diagnóstico"), vbOKOnly | vbInformation))
            return false;
        if (otraPrincipal()) {
            rechazo.texto = unaPrincipal;
            return false;
        }
    }
    // Sets every principal of the record, or of the stage, to secondary, the edited row included.
    // The write below then stores this row as 1; done the other way round, it would be demoted
    // too.
    if (m_degradar) {
        conexion.Ejecutar(QStringLiteral("UPDATE ") + config().tablaEnlace +
                              QStringLiteral(" SET m_tipo_diagnostico = 2 WHERE m_tipo_diagnostico = 1 AND ") +
                              config().columnaEnlace + QStringLiteral(" = ?") + porEtapa,
                          QVariantList{Clave()} + etapa);
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    // The position of each value counts. With stages, the stage goes in at index 3, between code
    // and kind: key 50, id 7, code A, principal at discharge gives 50, 7, A, 2, 1, 1.
    QStringList valores = {QString::number(Clave()), QString::number(m_id), codigo, QString::number(TipoDiagnostico),
                           QStringLiteral("1")};
    if (PorEtapa())
        valores.insert(3, QString::number(TipoDiagnosticoIE));
    p.propiedades = ValoresDeTextos(valores);
    if (nuevo)
        return p.Insertar();
    QVariantList parametros;
    // The row is found by its old key while the values carry the new code, which is how an edit
    // moves a row to another code.
    p.strCondicion = CondicionFilaEditada(parametros);
    p.parametros = parametros;
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

// An edit keeps its fields. After a new row the kind and stage remain chosen, so a further entry
// starts from them.
void EditorDiagnosticos::TrasGuardar()
{
    if (strAccion == QLatin1String("Nuevo"))
        LimpiarControles();
}

} // namespace vrd
