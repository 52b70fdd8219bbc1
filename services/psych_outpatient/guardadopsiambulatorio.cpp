// The episode window's Aceptar: checks, then one transaction per save through
// the save runner. Refusals found inside the transaction are shown after it
// rolled back; nothing of a refused or failed save is stored, beneficiary rows
// included.

#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

#include "beneficiaries/afiliados.h"
#include "beneficiaries/bloqueafiliado.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "services/shared/registrobloqueado.h"

#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmPsiquiatriaAmbulatorioABM");
const QString kFechasInvalidas = QStringLiteral("FECHAS INVALIDAS");
// Closes the out-of-range texts of FechasDetalle, and only when the episode has an end date; an
// open episode gets a text of its own without this tail.
const QString kPorFechas = QStringLiteral("\r\n Por la Fecha de Inicio y Egreso de la Prestación ");

QString TresLineasBeneficio()
{
    return QStringLiteral("Digito verificador erroneo.") + QLatin1Char('\r') +
           QStringLiteral("El Nº de Beneficio ingresado no es correcto.") + QLatin1Char('\r') +
           QStringLiteral("Verifique y vuelva a ingresarlo.");
}

// A null, disabled or hidden widget is passed over, so a caller may hand in a field without
// testing it first; the refusal of a deactivated professional relies on this and passes nullptr.
void Foco(QWidget *w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// The item data of the chosen entry as text, so an entry with data 2 gives "2", the form the
// modality checks compare with. With nothing chosen it gives a null value, not an empty text.
QVariant Dato(Combo *c)
{
    return c->ListIndex() >= 0 ? QVariant(QString::number(c->ItemData(c->ListIndex()))) : QVariant();
}

// A refusal found inside the transaction, shown after the rollback.
struct Rechazo {
    // An empty texto means there is no refusal to show: when a save fails on a query rather than
    // on a rule, the window adds no message of its own here.
    QString texto, titulo;
    int estilo = vbOKOnly | vbInformation;
    // Set by the three duplicate checks of GuardarNuevo; after the failed save it makes that
    // method enable CmdBusca1.
    bool buscaBeneficiario = false;
    QWidget *foco = nullptr;
};

} // namespace

// Returns the words that complete "Debe completar " for the first field that fails, as in "la
// fecha de atencion", and stops there. An empty result has two meanings: everything passed, or a
// query failed and *rechazado is true. The caller therefore has to test the flag before the text.
QString frmPsiquiatriaAmbulatorioABM::ValidarCamposObligatorios(bool *rechazado)
{
    if (rechazado)
        *rechazado = false;
    auto falta = [](QWidget *campo, const char *texto) {
        Foco(campo);
        return QString::fromUtf8(texto);
    };
    // Takes a Combo or a CajaTexto and nothing else: whatever is not a Combo is cast to CajaTexto
    // without a check. Text made only of blanks counts as empty.
    auto vacio = [](QWidget *w) {
        if (auto *c = qobject_cast<Combo *>(w))
            return c->Text().trimmed().isEmpty();
        return static_cast<CajaTexto *>(w)->Text().trimmed().isEmpty();
    };
    // A date that is no date (Aceptar by its Alt key leaves the leaving check
    // unrun) counts as a missing one.
    if (txtFechaAtencion->Vacia() || !ValidarFecha(txtFechaAtencion->Text()))
        return falta(txtFechaAtencion, "la fecha de atencion");
    // Text alone is not enough in this combo and the next two: the save stores
    // ItemData(ListIndex()), so an index below 0 counts as a missing value.
    if (vacio(cboModPrestacion) || cboModPrestacion->ListIndex() < 0)
        return falta(cboModPrestacion, "la Modadlidad de Prestacion");
    if (vacio(cboTipoAtencion) || cboTipoAtencion->ListIndex() < 0)
        return falta(cboTipoAtencion, "el tipo de atencion");
    if (vacio(cboProfesional) || cboProfesional->ListIndex() < 0)
        return falta(cboProfesional, "el Profesional");
    const qint64 profesional = cboProfesional->ItemData(cboProfesional->ListIndex());
    auto con = AbrirConexion(strConexion);
    Prestacion p;
    p.conConexion = con.get();
    p.NombreObjeto = kNombre;
    // A deactivated professional may stay on the episodes recorded before:
    // only a new episode, or a change of professional, is refused.
    bool comprobar = strAccion == QLatin1String("Nuevo");
    if (!comprobar) {
        if (!Seleccionar(p, QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_profesional"),
                         QStringLiteral("c_ambulatorio = ?"), {intCodAmbulatorio})) {
            // The empty text returned below would read as a pass, so the flag is what stops the
            // save when the stored professional cannot be read.
            if (rechazado)
                *rechazado = true;
            return QString();
        }
        // Eof is tested first because an empty result has no field to read. With 15 stored,
        // choosing 15 again skips the check and choosing 20 runs it; an episode that is not found
        // runs it too.
        comprobar = p.regCampos->Eof() || p.regCampos->Fields(0).Entero() != profesional;
    }
    if (comprobar) {
        p.strTabla = QStringLiteral("PROFESIONAL");
        // Counts the professional only when he is marked inactive, so 0 lets him through and 1
        // refuses him; a negative count is handled as a failed query.
        const qint32 n = p.CantRegistrosC(QStringLiteral("c_profesional = ? and N_activo = '0'"), {profesional});
        if (n < 0) {
            if (rechazado)
                *rechazado = true;
            return QString();
        }
        if (n > 0)
            return falta(nullptr, "el profesional, ya que el mismo se encuentra Desactivado!");
    }
    if (vacio(cboBeneficio))
        return falta(cboBeneficio, "el Beneficio");
    if (vacio(TxtParentesco))
        return falta(TxtParentesco, "el Parentesco");
    if (!ExisteParentesco(TxtParentesco->Text().trimmed())) {
        // A stored pair warns and goes on; a beneficiary to create is refused
        // inside the save with the same words, shown once, after the rollback.
        ResolucionAfiliado par;
        if (BuscarParAfiliado(*con, cboBeneficio->Text(), TxtParentesco->Text(), &par) && par.afiliadoExistente) {
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
            Foco(TxtParentesco);
        }
    }
    if (vacio(cboSexo))
        return falta(cboSexo, "el Sexo");
    if (TxtFechaAlt->Vacia() || !ValidarFecha(TxtFechaAlt->Text()))
        return falta(TxtFechaAlt, "la Fecha de Nacimiento");
    if (vacio(CboApeNom))
        return falta(CboApeNom, "el Apellido y Nombre");
    if (vacio(cboTipoDoc))
        return falta(cboTipoDoc, "el Tipo de Documento");
    if (vacio(txtNroDoc))
        return falta(txtNroDoc, "el Número de Documento");
    return QString();
}

// The values of one AMBULATORIOPSI row, by position, for both the insert and the update. Positions
// 6 and 7 are null here and GuardarEditar overwrites them by index, so adding or moving an entry
// before them means changing those indexes as well. A professional must already be chosen, since
// his item data is read without a check.
QVariantList frmPsiquiatriaAmbulatorioABM::ValoresEpisodio(qint64 clave, const QString &beneficio,
                                                          const QString &parentesco) const
{
    const QString orden = txtNroOrden->Text().trimmed();
    const QString observaciones = TxtObservaciones->Text().trimmed();
    return {QString::number(clave),
            strRedActual == QLatin1String("0") || strRedActual.isEmpty() ? QVariant() : QVariant(strRedActual),
            strPrestadorActual,
            strBocaActual,
            QString::number(cboProfesional->ItemData(cboProfesional->ListIndex())),
            txtFechaAtencion->Text(),
            QVariant(),
            QVariant(),
            Dato(cboModPrestacion),
            orden.isEmpty() ? QVariant() : QVariant(orden),
            Dato(cboTipoAtencion),
            beneficio,
            parentesco,
            TxtFechaFin->Vacia() ? QVariant() : QVariant(TxtFechaFin->Text().trimmed()),
            Dato(CboMotivoFin),
            observaciones.isEmpty() ? QVariant() : QVariant(observaciones),
            QStringLiteral("1")};
}

// Routes Aceptar by strAccion. Saving and editing share the steps before the transaction: required
// fields, benefit number, then the lookup of the beneficiary pair. That lookup fills Afiliado,
// IntCodBeneficio and strCodParentesco, which GuardarNuevo and GuardarEditar read, so it has to
// come before them.
void frmPsiquiatriaAmbulatorioABM::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        // A deletion needs its confirmation alone: an episode whose
        // professional or kinship was deactivated since stays deletable.
        if (strAccion == QLatin1String("Eliminar")) {
            // True also covers an episode that was already gone, so in both cases the window goes
            // back to a new entry; a declined confirmation or a failed deletion leaves it as it
            // was.
            if (GuardarEliminar()) {
                Nuevo();
                Afiliado = false;
            }
            return;
        }
        bool rechazado = false;
        const QString falta = ValidarCamposObligatorios(&rechazado);
        if (rechazado)
            return;
        if (!falta.isEmpty()) {
            MsgBox(QStringLiteral("Debe completar ") + falta, vbOKOnly | vbInformation,
                   QStringLiteral("Validación de Datos "));
            return;
        }
        if (ValidarBeneficio(cboBeneficio->Text()) == 0) {
            MsgBox(TresLineasBeneficio(), vbOKOnly | vbInformation);
            Foco(cboBeneficio);
            return;
        }
        // Cleared before the lookup, so that if the lookup fails no benefit of an earlier pair
        // stays behind in the window.
        IntCodBeneficio.clear();
        auto con = AbrirConexion(strConexion);
        ResolucionAfiliado par;
        if (!BuscarParAfiliado(*con, cboBeneficio->Text(), TxtParentesco->Text(), &par))
            return;
        // When the pair is not stored yet both codes stay empty, and the save obtains the benefit
        // through Beneficiario inside its transaction.
        Afiliado = par.afiliadoExistente;
        IntCodBeneficio = Afiliado ? par.beneficio : QString();
        strCodParentesco = Afiliado ? par.parentesco : QString();
        if (strAccion == QLatin1String("Nuevo"))
            GuardarNuevo(*con);
        else if (strAccion == QLatin1String("Editar"))
            GuardarEditar(*con);
        else
            Afiliado = false;
    }, kNombre);
}

namespace {

// The beneficiary typed in the block, found or created inside the save.
bool Beneficiario(Conexion &con, bool afiliado, const DatosAfiliado &datos, ResolucionAfiliado *r, Rechazo *rechazo,
                  QString *beneficio)
{
    // For a stored beneficiary *beneficio keeps the value the caller put in it, which is
    // IntCodBeneficio, and r stays empty.
    if (afiliado)
        return true;
    OpcionesResolucion op;
    op.exigirParentesco = true;
    if (!ResolverAfiliado(con, datos, op, r)) {
        // Only a refusal with words reaches the user from here; for other failures rechazo stays
        // empty and the save just ends as failed.
        if (!r->rechazo.isEmpty()) {
            rechazo->texto = r->rechazo;
            rechazo->estilo = vbOKOnly;
        }
        return false;
    }
    *beneficio = r->beneficio;
    return true;
}

// The details of the episode that fall outside its dates, compared by day.
bool FechasDetalle(Conexion &con, qint64 clave, const QDate &inicio, const QDate &fin, Rechazo *rechazo)
{
    // One kind of detail: where its rows and dates are, and two texts. The first is for an episode
    // with an end date, the second for one that is still open.
    struct Prueba {
        QString tabla, columna;
        const char *fuera, *antes;
    };
    const Prueba pruebas[] = {
        {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI AS D"), QStringLiteral("D.f_fecha_practica"),
         "Existen Practicas REALIZADAS con Fechas fuera del rango establecido ",
         "Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! "},
        {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI AS D"), QStringLiteral("D.f_fecha_practica"),
         "Existen Practicas SOLICITADAS con Fechas fuera del rango establecido ",
         "Existen PRACTICAS SOLICITADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR ! "},
        {QStringLiteral("MEDICACIONXAMBULATORIOPSI AS L INNER JOIN MEDICACION AS D ON L.C_MEDICACION = D.C_MEDICACION"),
         QStringLiteral("D.F_FECHA_MEDICACION"), "Existen MEDICAMENTOS con Fechas fuera del rango establecido ",
         "Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !"},
    };
    // The first table with a date outside the range ends the check, so the user sees one message
    // at a time, in the order of the list.
    for (const Prueba &pr : pruebas) {
        // For medication the episode key is in the link table L and the date in the joined table
        // D; the practice tables hold both under D.
        const QString columnaClave = pr.tabla.startsWith(QLatin1String("MEDICACION")) ? QStringLiteral("L.C_AMBULATORIO")
                                                                                     : QStringLiteral("D.c_ambulatorio");
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = pr.tabla;
        // The parentheses keep the OR inside the condition on the key; without them, late details
        // of other episodes would count too. For an episode from 1 to 10 March, rows of 28
        // February and 11 March count while those of 1 and 10 March pass. DATE() drops the time,
        // so a practice on the last afternoon is still inside.
        QString condicion = columnaClave + QStringLiteral(" = ? AND (DATE(") + pr.columna + QStringLiteral(") < ?");
        QVariantList valores{clave, inicio};
        // An invalid date stands for an open episode: only details before the start are looked
        // for, and the condition and its values grow together.
        if (fin.isValid()) {
            condicion += QStringLiteral(" OR DATE(") + pr.columna + QStringLiteral(") > ?");
            valores << fin;
        }
        condicion += QLatin1Char(')');
        const qint32 n = p.CantRegistrosC(condicion, valores);
        if (n < 0)
            return false;
        if (n > 0) {
            rechazo->titulo = kFechasInvalidas;
            rechazo->texto = fin.isValid() ? QString::fromUtf8(pr.fuera) + kPorFechas : QString::fromUtf8(pr.antes);
            return false;
        }
    }
    return true;
}

} // namespace

// Stores a new episode. The beneficiary is resolved or created, the next key taken and three
// duplicate checks made, all in the same transaction as the insert, so a refusal also undoes a
// beneficiary just created. The window's own fields change only after the save succeeded.
bool frmPsiquiatriaAmbulatorioABM::GuardarNuevo(Conexion &con)
{
    const QString parentesco = TxtParentesco->Text();
    const QString modalidad = Dato(cboModPrestacion).toString();
    const QString orden = txtNroOrden->Text();
    // Only the modality whose item data is 2 requires an order number. This needs no query, so it
    // is refused before the transaction starts and the message can be shown at once.
    if (modalidad == QLatin1String("2") && (orden == QLatin1String("0") || orden.isEmpty())) {
        MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
        return false;
    }
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const QDate inicio = LeerFechaHora(txtFechaAtencion->Text()).date();
    const QVariant tipoAtencion = Dato(cboTipoAtencion);
    const qint64 profesional = cboProfesional->ItemData(cboProfesional->ListIndex());
    const bool conRed = strRedActual.toLongLong() > 0;
    ResolucionAfiliado r;
    Rechazo rechazo;
    qint64 clave = 0;
    QString beneficio = IntCodBeneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        // The block starts from fresh values each time it is entered, so a repeated run would not
        // carry over the refusal or the benefit of the run before.
        rechazo = {};
        r = {};
        beneficio = IntCodBeneficio;
        // Comes before the duplicate checks because they filter by beneficio, which for a new
        // beneficiary is known only after this call.
        if (!Beneficiario(con, afiliado, datos, &r, &rechazo, &beneficio))
            return false;
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = QStringLiteral("AMBULATORIOPSI");
        p.strCampoCodigo = QStringLiteral("c_ambulatorio");
        // The key lock queues the episodes being stored, so the checks below
        // see what another workstation committed meanwhile.
        const qint32 maximo = p.Maximo();
        if (maximo < 0)
            return false;
        // Widened before adding, so a highest key of 2147483647 gives 2147483648 instead of
        // overflowing 32 bits. With 41 as the highest key the episode gets 42.
        clave = qint64(maximo) + 1;
        const QString delPaciente =
            QStringLiteral("c_prestador = ? AND c_boca_atencion = ? AND id_beneficio = ? AND id_parentesco = ?");
        const QVariantList paciente{strPrestadorActual, strBocaActual, beneficio, parentesco};
        // Looks for an open episode of the same type at the same provider and point of care. The
        // operator <=> also matches NULL with NULL, where = would find nothing.
        qint32 n = p.CantRegistrosC(delPaciente + QStringLiteral(" AND f_fecha_egreso IS NULL AND id_tipo_atencion <=> ?"),
                                    paciente + QVariantList{tipoAtencion});
        if (n > 0) {
            rechazo.texto = QStringLiteral(
                "Ya existe un Ambulatorio Psiquiatrico para ese Paciente que todavia no ha Egresado.");
            rechazo.buscaBeneficiario = true;
            return false;
        }
        // Looks for a finished episode that covers the new start date. With one stored from 1 to
        // 10 March, a start on 5 or 10 March is refused and one on 11 March passes. Open episodes
        // do not match here, since a NULL end date fails the comparison.
        n = p.CantRegistrosC(delPaciente + QStringLiteral(" AND f_fecha_atencion <= ? AND f_fecha_egreso >= ?"),
                             paciente + QVariantList{inicio, inicio});
        if (n < 0)
            return false;
        if (n > 0) {
            rechazo.titulo = QStringLiteral("FECHA INVALIDA");
            rechazo.texto = QStringLiteral("Ya existe un Ambulatorio de ese Paciente con Fecha de Alta Anterior\r\n"
                                           " y Fecha de Egreso Posterior");
            rechazo.buscaBeneficiario = true;
            return false;
        }
        // The same patient, professional, start date and type count as a duplicate whether or not
        // the earlier episode has ended.
        QString duplicado = delPaciente + QStringLiteral(" AND c_profesional = ? AND f_fecha_atencion = ? "
                                                         "AND id_tipo_atencion <=> ?");
        QVariantList valores = paciente;
        valores << profesional << inicio
                << tipoAtencion;
        // The network narrows the search only when there is one; the placeholder and its value are
        // added together so that they stay in step.
        if (conRed) {
            duplicado += QStringLiteral(" AND id_red = ?");
            valores << strRedActual.toLongLong();
        }
        if (p.CantRegistrosC(duplicado, valores) > 0) {
            rechazo.texto = QStringLiteral("Ya existe un Ambulatorio con estos datos");
            rechazo.buscaBeneficiario = true;
            return false;
        }
        p.propiedades = ValoresEpisodio(clave, beneficio, parentesco);
        return p.Insertar();
    }, kNombre);
    if (!ok) {
        if (!rechazo.texto.isEmpty())
            MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
        if (rechazo.buscaBeneficiario)
            CmdBusca1->setEnabled(true);
        return false;
    }
    intCodAmbulatorio = clave;
    IntCodBeneficio = beneficio;
    strCodParentesco = parentesco;
    // Only a beneficiary resolved inside the save has filled r; for a stored one r.persona would
    // overwrite the person with an empty value.
    if (!afiliado)
        intCodPersona = r.persona;
    // Everything is switched off first and the few controls for continuing the episode are
    // switched on afterwards; in the opposite order they would end up disabled.
    DeshabilitarTodos();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdNuevoDiagnosticos, cmdNuevoPracReal, cmdNuevoPracSol,
                                                       cmdNuevoMed, TxtFechaFin, ImageFechaFin, CboMotivoFin,
                                                       TxtObservaciones})
        w->setEnabled(true);
    // Aceptar stays for the end of treatment, as the rights allow.
    cmdAceptar->setEnabled(strAcciones.startsWith(QLatin1Char('1')));
    // The next Aceptar then updates the episode under the key kept in intCodAmbulatorio instead of
    // inserting a second one.
    strAccion = QStringLiteral("Editar");
    return true;
}

// Updates the episode in one transaction: beneficiary, reading of the stored row, update, and last
// the check of the detail dates. Unlike GuardarNuevo it makes no duplicate checks and leaves
// Aceptar disabled afterwards.
bool frmPsiquiatriaAmbulatorioABM::GuardarEditar(Conexion &con)
{
    const QString parentesco = TxtParentesco->Text();
    const QString orden = txtNroOrden->Text();
    if (Dato(cboModPrestacion).toString() == QLatin1String("2") && (orden == QLatin1String("0") || orden.isEmpty())) {
        MsgBox(QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Datos"));
        Foco(txtNroOrden);
        return false;
    }
    const DatosAfiliado datos = fraAfiliado->Datos();
    const bool afiliado = Afiliado;
    const qint64 clave = intCodAmbulatorio;
    const QDate inicio = LeerFechaHora(txtFechaAtencion->Text()).date();
    // A blank end date becomes an invalid QDate, which FechasDetalle takes as an episode still
    // open.
    const QDate fin = TxtFechaFin->Vacia() ? QDate() : LeerFechaHora(TxtFechaFin->Text()).date();
    ResolucionAfiliado r;
    Rechazo rechazo;
    QString beneficio = IntCodBeneficio;
    const bool ok = EjecutarGuardado(con, [&] {
        rechazo = {};
        r = {};
        beneficio = IntCodBeneficio;
        if (!Beneficiario(con, afiliado, datos, &r, &rechazo, &beneficio))
            return false;
        Prestacion q;
        q.conConexion = &con;
        q.NombreObjeto = kNombre;
        q.strTabla = QStringLiteral("AMBULATORIOPSI");
        q.strCamposTabla = QStringLiteral("vch_dato_aux1, vch_dato_aux2");
        q.strCondicion = QStringLiteral("c_ambulatorio = ?");
        q.parametros = {clave};
        if (!q.SeleccionBloqueada())
            return false;
        // The row is read before it is written, so an episode deleted in the meantime gets its own
        // message instead of an update that finds nothing.
        if (q.regCampos->Eof()) {
            rechazo.texto = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
            return false;
        }
        // The columns this window never shows keep what the imports stored.
        auto texto = [&](int i) {
            // A NULL column goes back as a null value and not as an empty text, so the update does
            // not turn one into the other.
            const Valor v = q.regCampos->Fields(i);
            return v.IsNull() ? QVariant() : QVariant(v.Texto());
        };
        QVariantList valores = ValoresEpisodio(clave, beneficio, parentesco);
        // Positions 6 and 7 of ValoresEpisodio, null there, take vch_dato_aux1 and vch_dato_aux2
        // in the order of strCamposTabla above.
        valores[6] = texto(0);
        valores[7] = texto(1);
        Prestacion p;
        p.conConexion = &con;
        p.NombreObjeto = kNombre;
        p.strTabla = QStringLiteral("AMBULATORIOPSI");
        p.strCondicion = QStringLiteral("c_ambulatorio = ?");
        p.parametros = {clave};
        p.propiedades = valores;
        if (!p.Modificar())
            return false;
        // Runs after the update, yet a detail outside the new dates still refuses the whole save:
        // returning false here undoes the update as well.
        return FechasDetalle(con, clave, inicio, fin, &rechazo);
    }, kNombre);
    if (!ok) {
        if (!rechazo.texto.isEmpty())
            MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
        return false;
    }
    IntCodBeneficio = beneficio;
    strCodParentesco = parentesco;
    if (!afiliado)
        intCodPersona = r.persona;
    DeshabilitarTodos();
    cmdNuevoMed->setEnabled(true);
    cmdAceptar->setEnabled(false);
    Afiliado = false;
    return true;
}

// Returns true when the episode no longer exists, whether deleted here or earlier by someone else,
// and false when the user declines or the deletion fails. The caller clears the window on true.
bool frmPsiquiatriaAmbulatorioABM::GuardarEliminar()
{
    if (ConfirmarEliminacion(QStringLiteral("El Ambulatorio"), cboProfesional->Text().trimmed()) != vbYes)
        return false;
    auto con = AbrirConexion(strConexion);
    const qint64 clave = intCodAmbulatorio;
    // The runner only reports success or failure; these two flags tell the outside code which
    // failure it was, and so which message belongs to it.
    bool fallaEpisodio = false;
    bool desaparecido = false;
    const bool ok = EjecutarGuardado(*con, [&] {
        fallaEpisodio = false;
        desaparecido = false;
        Prestacion p;
        p.conConexion = con.get();
        p.NombreObjeto = kNombre;
        p.strCondicion = QStringLiteral("c_ambulatorio = ?");
        p.parametros = {clave};
        // Locked first: a visit another workstation deleted meanwhile is
        // reported, not deleted "again".
        const std::optional<bool> guardado =
            BloquearRegistro(*con, QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_ambulatorio"), clave, kNombre);
        // Two different answers: no value means the lock itself failed, while a value of false
        // means the row does not exist.
        if (!guardado)
            return false;
        if (!*guardado) {
            desaparecido = true;
            return false;
        }
        // The MEDICACION rows the links point to stay.
        for (const char *tabla : {"rel_diagnosticosxambulatoriopsi", "rel_practicasrealizadasxambulatoriopsi",
                                  "rel_practicassolicitadasxambulatoriopsi", "medicacionxambulatoriopsi"}) {
            // The key condition set above serves for all the tables, so only the table name
            // changes. The detail rows go before the episode, so none is left pointing to a
            // missing one, and a failure in any table undoes the earlier deletions.
            p.strTabla = QLatin1String(tabla);
            if (!p.EliminarFisico())
                return false;
        }
        p.strTabla = QStringLiteral("AMBULATORIOPSI");
        if (!p.EliminarFisico()) {
            fallaEpisodio = true;
            return false;
        }
        return true;
    }, kNombre);
    // The connection is released before the message boxes below, so it is not held while the user
    // reads them.
    con.reset();
    if (!ok) {
        if (fallaEpisodio)
            MsgBox(QStringLiteral("No se pudo eliminar el Ambulatorio - Consulte al Administrador del Sistema"),
                   vbOKOnly);
        // A missing episode made the runner fail, but it falls through to the true below so that
        // the caller clears the window.
        if (!desaparecido)
            return false;
        // Gone either way: the window has nothing left to show.
        MsgBox(QStringLiteral("El Ambulatorio seleccionado ya no existe."), vbOKOnly | vbInformation);
    }
    return true;
}

} // namespace vrd
