// The provider record's save: Nuevo, Editar and Eliminar behind Accept.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/textonulo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/registro.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadorabm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace vrd {

namespace {

// The save body never shows these texts itself: it puts one in Resultado::rechazo and returns
// false, and GuardarPrestador shows it once the step has ended, so no box waits for the user while
// rows are still locked.
const QString kYaInstalacion = QStringLiteral("Ya existe un NRO de Instalacion con ese Número.");
const QString kYaCuit = QStringLiteral("Ya existe un CUIT con ese Número.");
const QString kYaNumero = QStringLiteral("Ya existe un Prestador con ese Numero.");
const QString kYaRed = QStringLiteral("Ya existe esa Red como Prestador.");
const QString kYaProfesional = QStringLiteral("Ya existe ese Profesional como Prestador.");
const QString kYaRelacion = QStringLiteral("Ya existe ese Profesional relacionado con el Prestador.");
const QString kDadoDeBaja =
    QStringLiteral("El Prestador fue eliminado desde otra estación de trabajo. No se guardaron los cambios.");
const QString kYaDenominacion = QStringLiteral("Ya existe esa Institucion como Prestador con esa Denominación.");

// Every writing save takes the key rows of the tables it may take keys of,
// in one order, before it reads anything: its duplicate checks then see what
// a save that held them before committed, since the first plain read of a
// transaction fixes what its later plain reads see.
void TomarClaves(Conexion &conexion, const QString &tipo)
{
    // Kinds 1 and 2 may insert a CUIT row, so they take that key as well; a network has no CUIT
    // here and takes only the provider's. CUIT always goes before PRESTADOR: with the order
    // reversed in one place, two saves could each hold the key the other waits for.
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        conexion.BloquearClave(QStringLiteral("CUIT"));
    conexion.BloquearClave(QStringLiteral("PRESTADOR"));
}

// What a save ended in, besides success.
struct Resultado {
    // Read together once the save has failed: a text in rechazo is shown and the window stays
    // open; with no text, the window closes unless quedar is set. A body that returns false
    // without touching any of them therefore closes the window.
    QString rechazo;       // a refusal to show after the rollback
    int estilo = vbOKOnly; // its box
    bool foco = false;     // the focus goes to the CUIT box
    bool quedar = false;   // a failure after which the window stays open
};

// The server's date, read as every save of the window reads it.
bool FechaServidor(Prestacion &p, QString *fecha)
{
    // An answer without a row counts as a failure too, so fecha is only written when there is a
    // date to write.
    if (!Seleccionar(p, QStringLiteral("DUAL"), FuncionFechaSql(), QString()) || p.regCampos->Eof())
        return false;
    *fecha = TextoFecha(p.regCampos->Fields(0).Fecha());
    return true;
}

// True when the read found a row; false also when it failed (the runner knows).
bool Existe(Prestacion &p, const QString &tabla, const QString &campos, const QString &condicion,
            const QVariantList &parametros, bool *fallo)
{
    *fallo = !Seleccionar(p, tabla, campos, condicion, parametros);
    // The answer alone is ambiguous: false with fallo set means nothing was learned, and a caller
    // that skipped fallo would take a failed duplicate check for "no duplicate".
    return !*fallo && !p.regCampos->Eof();
}

// The condition that finds a provider holding the number or the SAP number
// typed (empty when neither is), with its values.
QString CondicionNumero(const QString &numero, const QString &sap, QVariantList *valores)
{
    if (!numero.isEmpty() && !sap.isEmpty()) {
        *valores = {numero, sap};
        // The parentheses matter because an edit appends " AND C_PRESTADOR <> ?" to this text.
        // Without them AND would bind to the SAP half only, and a provider would be refused for
        // holding its own number. With number 120, SAP 77 and provider 5 the values go in the
        // order 120, 77, 5.
        return QStringLiteral("(N_NRO_PRESTADOR = ? OR N_NRO_SAP = ?)");
    }
    if (!numero.isEmpty()) {
        *valores = {numero};
        return QStringLiteral("N_NRO_PRESTADOR = ?");
    }
    if (!sap.isEmpty()) {
        *valores = {sap};
        return QStringLiteral("N_NRO_SAP = ?");
    }
    // With neither number typed the condition comes back empty, and the caller takes that as
    // nothing to check and skips the read.
    valores->clear();
    return QString();
}

} // namespace

// Maps the kind's digit to the table that holds the rest of the provider's data. Any other kind
// gives an empty name, which the check before an edit and the read after a save both test for and
// skip.
QString frmPrestadorABM::TablaSubtipo(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("PRESTADOR_INDIVIDUAL");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("PRESTADOR_INSTITUCION");
    if (tipo == QLatin1String("3"))
        return QStringLiteral("PRESTADOR_RED");
    return QString();
}

// The columns read back after a save and kept as the basis the next edit is checked against. The
// active flag and the dates are not among them: GuardarPrestador reads the flag on its own, with
// the row locked. A column newly shown and saved by the window belongs here too, or it stays out
// of that basis.
QStringList frmPrestadorABM::ColumnasMostradas(const QString &tabla)
{
    if (tabla == QLatin1String("PRESTADOR"))
        return {QStringLiteral("N_NRO_PRESTADOR"), QStringLiteral("N_NRO_SAP"), QStringLiteral("N_TIPO_PRESTADOR"),
                QStringLiteral("C_IVA"),           QStringLiteral("M_MEDICO_CABECERA"), QStringLiteral("D_MAIL"),
                QStringLiteral("C_INSTALACION")};
    if (tabla == QLatin1String("PRESTADOR_INDIVIDUAL"))
        return {QStringLiteral("C_CUIT"), QStringLiteral("C_PROFESIONAL")};
    if (tabla == QLatin1String("PRESTADOR_INSTITUCION"))
        return {QStringLiteral("D_DENOMINACION"), QStringLiteral("C_CUIT"),      QStringLiteral("D_CALLE"),
                QStringLiteral("D_PUERTA"),       QStringLiteral("D_PISO"),      QStringLiteral("D_DEPARTAMENTO"),
                QStringLiteral("NPOSTAL"),        QStringLiteral("D_TELEFONO")};
    if (tabla == QLatin1String("PRESTADOR_RED"))
        return {QStringLiteral("ID_RED")};
    return {};
}

// Runs cuerpo through the save runner on a connection opened for this one save, inside the
// window's step. The result starts as false and changes only when the runner returns, so a step
// that ends before that point reads as not saved.
bool frmPrestadorABM::GuardarEnPaso(const std::function<bool(Conexion &)> &cuerpo)
{
    bool ok = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(*conexion, [&] { return cuerpo(*conexion); }, NombreObjeto);
    });
    return ok;
}

// Branches on the mode the window was opened in. "Eliminar" leaves early through GuardarBaja; the
// others pass the field checks, settle the values that do not come straight from a box
// (professional or network, IVA, NPOSTAL, CUIT) and hand over to GuardarPrestador, which reads
// some of them back from members such as intCodRedProf and strCodIva. These must be set before
// that call.
void frmPrestadorABM::cmdAceptar_Click()
{
    // A provider whose active box is off cannot be accepted in any mode, deletion included; the
    // click simply does nothing.
    if (!chkActivo->isChecked())
        return;
    if (cboTipoPrestador->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe Seleccionar el Tipo de Prestador."), vbOKOnly);
        return;
    }
    // The kind is the part of the combo's text before the first underscore, so an entry reading
    // "2_X" gives "2". The rest of the save compares this digit as text.
    strTipoPrestador = cboTipoPrestador->Text().section(QLatin1Char('_'), 0, 0).trimmed();
    const QString modo = strAccionPrestador;

    // A deactivation needs only the active flag and the kind: what it touches
    // is the stored provider, whatever its stored e-mail, CUIT or professional.
    if (modo == QLatin1String("Eliminar")) {
        // On false there is nothing left to do here: GuardarBaja has already dealt with the
        // window, after a declined question as after a failed save.
        if (GuardarBaja() && !Cerrada()) {
            LimpiarFormulario();
            PasoFinal();
        }
        return;
    }

    const QString falta = ValidarDatosPrestador();
    if (!falta.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar ") + falta, vbOKOnly);
        return;
    }
    if (modo == QLatin1String("Editar")) {
        // The kind and the professional or network cannot change in an edit.
        intCodRedProf = m_redProfGuardado;
        // The combo is only a fallback, for an edit whose stored key is 0. Kind 2 is left out
        // because an institution has neither a professional nor a network, and 0 is a valid value
        // for it.
        if (intCodRedProf == 0 && strTipoPrestador != QLatin1String("2") && cboPrestador->ListIndex() >= 0)
            intCodRedProf = cboPrestador->ItemData(cboPrestador->ListIndex());
    } else {
        intCodRedProf = cboPrestador->ListIndex() >= 0 ? cboPrestador->ItemData(cboPrestador->ListIndex()) : 0;
    }
    if (intCodRedProf == 0 && strTipoPrestador != QLatin1String("2")) {
        MsgBox(QStringLiteral("Debe Seleccionar el Profesional."), vbOKOnly);
        return;
    }
    // An entry whose data is 0, like no choice at all, becomes an empty text, which FilaPrestador
    // turns into NULL instead of a key 0.
    const qint32 iva = cboTipoIva->ListIndex() >= 0 ? cboTipoIva->ItemData(cboTipoIva->ListIndex()) : 0;
    strCodIva = iva == 0 ? QString() : QString::number(iva);
    // The address block's key counts only while the geographic code box holds something. Otherwise
    // an edit keeps the key already stored, and a new provider ends with an empty one, written as
    // NULL.
    QString npostal;
    if (!TxtCuGeo->Text().trimmed().isEmpty() && !domicilio->strNpostal.isEmpty())
        npostal = domicilio->strNpostal;
    else if (modo == QLatin1String("Editar") && !m_npostalGuardado.isEmpty())
        npostal = m_npostalGuardado;
    if (!ValidarEmail(txtEmail->Text())) {
        MsgBox(QStringLiteral("Email Invalido."), vbOKOnly);
        return;
    }
    PrestadorId = 0;
    // The validated text goes back into the box first and is then read from it, so the number
    // shown is the number saved. An empty result ends the Accept before anything is written.
    txtCUIT->setText(ValidarCuit(txtCUIT->Text()));
    if (txtCUIT->Text().isEmpty())
        return;
    const QString cuit = txtCUIT->Text().trimmed();

    bool guardado = true;
    if (modo == QLatin1String("Nuevo") || modo == QLatin1String("Editar"))
        guardado = GuardarPrestador(modo == QLatin1String("Nuevo"), cuit, npostal);
    // A false result needs no message here, since GuardarPrestador has already shown its refusal
    // or closed the window. The test on Cerrada keeps the lines below from touching the controls
    // of a closed window.
    if (!guardado || Cerrada())
        return;
    if (modo == QLatin1String("Nuevo") || modo == QLatin1String("Editar")) {
        // The saved data are locked first and the frames are switched on afterwards; in the other
        // order the locking could undo it. The record thus stays open with its sections available.
        HabilitarDatos(false);
        for (QWidget *w : std::initializer_list<QWidget *>{frBocas, frConvenios, frImpuestos, frInstitucion, frModulos,
                                                           frPrincipal, frProfesional})
            w->setEnabled(true);
        if (modo == QLatin1String("Nuevo"))
            chkActivo->setChecked(true);
    }
    PasoFinal();
}

// The closing step of every Accept that did not stop.
void frmPrestadorABM::PasoFinal()
{
    // HabilitarBotones goes first so that the lines after it have the last word: Accept ends
    // disabled and cannot send the same save twice, while cmdNuevo and the tab buttons end
    // enabled.
    HabilitarBotones(true);
    cmdAceptar->setEnabled(false);
    cmdNuevo->setEnabled(true);
    for (QPushButton *b : BotonesPestanas())
        b->setEnabled(true);
    ConstruirGrillaProfesional();
}

// The PRESTADOR row as both saves write it: a new provider's and an edited
// one's carry the same values.
QVariantList frmPrestadorABM::FilaPrestador(qint32 clave, const QString &numero, const QString &sap,
                                           const QString &tipo, const QString &fecha,
                                           const QString &instalacion) const
{
    // The values carry no column names, so their position is all that ties them to the table:
    // thirteen of them, the active flag next to last and the installation number at the end. Blank
    // texts become NULL instead of empty strings. The "1" is why an edit has to refuse a
    // deactivated provider beforehand.
    return {QString::number(clave),
            TextoEnBlancoNulo(numero, Recorte::Recortado),
            TextoEnBlancoNulo(sap, Recorte::Recortado),
            tipo,
            TextoEnBlancoNulo(strCodIva, Recorte::Recortado),
            chkMedico->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            TextoEnBlancoNulo(txtEmail->Text(), Recorte::Recortado), fecha, QVariant(),
            QVariant(), fecha, QStringLiteral("1"),
            TextoEnBlancoNulo(instalacion, Recorte::Recortado)};
}

// Nuevo and Editar in one transaction, the same checks in the same order. An
// edit first makes sure the provider is still active, compares numbers and
// names with the other providers only, keeps or replaces the CUIT row it
// holds, and rewrites the rows a new provider inserts.
bool frmPrestadorABM::GuardarPrestador(bool nuevo, const QString &cuit, const QString &npostal)
{
    // The window's keys and the records it read are copied before the step starts. The body works
    // on these copies and on locals, and the members change only after a successful save, so a
    // failed one leaves the window's basis as it was.
    const QString tipo = strTipoPrestador;
    const QString instalacion = TxtIdInstala->Text().trimmed();
    const QString numero = txtNroPrestador->Text().trimmed();
    const QString sap = txtSap->Text().trimmed();
    const qint32 redProf = intCodRedProf;
    // Stays 0 for a new provider until the body takes its key. The lambdas share it by reference,
    // which is how the read after the save and the lines after the commit see the new key.
    qint32 clave = nuevo ? 0 : intCodPrestadorABM;
    const QString codigoViejo = intCodCuit;
    // The number the provider was opened with: the search's, or the stored one.
    const QString cuitAnterior = IntCuit.isEmpty() ? m_cuitCargado : IntCuit;
    QString codigoCuit;
    Resultado r;
    const QString subtipo = TablaSubtipo(tipo);
    const RegistroLeido leidoPrestador = m_leidoPrestador;
    const RegistroLeido leidoSubtipo = m_leidoSubtipo;
    RegistroLeido guardadoPrestador, guardadoSubtipo;
    auto cuerpo = [&](Conexion &conexion) {
        // Clears what an earlier run of this body may have left, so that only the last run's
        // refusal is reported.
        r = {};
        Prestacion p;
        p.conConexion = &conexion;
        bool fallo = false;
        TomarClaves(conexion, tipo);
        QString fecha;
        if (!FechaServidor(p, &fecha))
            return false;
        if (!nuevo) {
            // Deactivated from another workstation since this window read
            // it: the edit, which writes the provider as active, would bring
            // it back without its CUIT. The row stays locked until commit, so
            // a deactivation waits for this save.
            p.strTabla = QStringLiteral("PRESTADOR");
            p.strCamposTabla = QStringLiteral("N_ACTIVO");
            p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
            p.parametros = {clave};
            p.strOrden.clear();
            if (!p.SeleccionBloqueada())
                return false;
            // A missing row and a flag other than 1 are both refused as deactivated; a NULL flag
            // passes as active.
            if (p.regCampos->Eof() ||
                (!p.regCampos->Fields(0).IsNull() && p.regCampos->Fields(0).Texto() != QLatin1String("1"))) {
                r.rechazo = kDadoDeBaja;
                return false;
            }
            // Still as this window read it? What another workstation saved
            // meanwhile is never written over.
            for (const auto &[tabla, leido] : {std::pair{QStringLiteral("PRESTADOR"), leidoPrestador},
                                               std::pair{subtipo, leidoSubtipo}}) {
                if (tabla.isEmpty())
                    continue;
                // Only Igual goes on to the next table. Fallo returns without a text, which closes
                // the window at the end, while a changed or vanished row leaves it open with its
                // message.
                switch (VerificarRegistro(conexion, tabla, {QStringLiteral("C_PRESTADOR")}, {clave}, leido,
                                          NombreObjeto)) {
                case EstadoRegistro::Igual:
                    break;
                case EstadoRegistro::Modificado:
                    r.rechazo = MensajeRegistroModificado();
                    r.estilo = vbInformation;
                    return false;
                case EstadoRegistro::Eliminado:
                    r.rechazo = kDadoDeBaja;
                    return false;
                case EstadoRegistro::Fallo:
                    return false;
                }
            }
        }
        // A blank installation number is not checked, so any number of providers may have none. An
        // edit leaves its own row out of the search, or it would always find itself.
        if (!instalacion.isEmpty()) {
            QString condicion = QStringLiteral("C_INSTALACION=?");
            QVariantList valores{instalacion};
            if (!nuevo) {
                condicion += QStringLiteral(" AND c_prestador <> ?");
                valores << clave;
            }
            const bool hay = Existe(p, QStringLiteral("PRESTADOR"), QStringLiteral("N_NRO_PRESTADOR"), condicion,
                                    valores, &fallo);
            if (fallo) {
                r.quedar = true;
                return false;
            }
            if (hay) {
                r.rechazo = kYaInstalacion;
                if (nuevo)
                    r.estilo = vbInformation;
                return false;
            }
        }
        QString codigoActual = codigoViejo;
        bool cuitCambiado = false;
        codigoCuit = codigoViejo;
        // A new provider of kind 1 or 2 gets a CUIT row of its own, keyed one above the highest:
        // with 41 as the maximum, the row is 42. The key taken in TomarClaves keeps another save
        // from reaching the same number. Only active rows count as duplicates, so a number whose
        // row is inactive can be entered again.
        if (nuevo) {
            if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
                Cuit c;
                c.conConexion = &conexion;
                c.strTabla = QStringLiteral("CUIT");
                c.strCampoCodigo = QStringLiteral("C_CUIT");
                const qint32 max = c.Maximo();
                if (max < 0)
                    return false;
                c.strCamposTabla = QStringLiteral("C_CUIT,D_NRO_CUIT");
                c.strCondicion = QStringLiteral("D_NRO_CUIT=? and n_activo=1");
                c.parametros = {cuit};
                if (!c.Seleccion())
                    return false;
                if (!c.regCampos->Eof()) {
                    r.rechazo = kYaCuit;
                    return false;
                }
                c.propiedades = {QString::number(max + 1), cuit, QStringLiteral("1")};
                if (!c.Insertar())
                    return false;
                codigoCuit = QString::number(max + 1);
            }
        } else {
            // The CUIT row the provider holds now: another workstation may
            // have changed it since this window read it, and writing back
            // the key read then would point at a row it deleted. The number
            // is new when it differs from the one the window showed.
            cuitCambiado = cuit != cuitAnterior && tipo != QLatin1String("3");
            // When the subtype table has no row for the provider, codigoActual keeps the key the
            // window held.
            if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) {
                const QString sub = tipo == QLatin1String("1") ? QStringLiteral("PRESTADOR_INDIVIDUAL PI")
                                                               : QStringLiteral("PRESTADOR_INSTITUCION PI");
                if (!Seleccionar(p, sub, QStringLiteral("PI.C_CUIT"), QStringLiteral("PI.C_PRESTADOR = ?"), {clave}))
                    return false;
                if (!p.regCampos->Eof())
                    codigoActual = p.regCampos->Fields(0).Texto();
            }
            codigoCuit = codigoActual;
            // A changed number is inserted as a new row and the old row is left alone for now,
            // because the subtype row still points at it. Say the provider holds row 41 and the
            // maximum is 57: row 58 is inserted, the subtype row is rewritten with 58, and only
            // the last step of the body removes 41.
            if (cuitCambiado) {
                Cuit c;
                c.conConexion = &conexion;
                c.strTabla = QStringLiteral("CUIT");
                c.strCampoCodigo = QStringLiteral("C_CUIT");
                const qint32 cuantos =
                    c.CantRegistrosC(QStringLiteral("D_NRO_CUIT=? and n_activo='1'"), {cuit});
                if (cuantos < 0)
                    return false;
                if (cuantos > 0) {
                    r.rechazo = kYaCuit;
                    r.estilo = vbInformation;
                    r.foco = true;
                    return false;
                }
                const qint32 max = c.Maximo();
                if (max < 0)
                    return false;
                c.propiedades = {QString::number(max + 1), cuit, QStringLiteral("1")};
                if (!c.Insertar()) {
                    r.quedar = true;
                    return false;
                }
                codigoCuit = QString::number(max + 1);
            }
        }
        if (nuevo) {
            p.strTabla = QStringLiteral("PRESTADOR");
            p.strCampoCodigo = QStringLiteral("C_PRESTADOR");
            const qint32 max = p.Maximo();
            if (max < 0)
                return false;
            // Taken before the number check and the writes, because the PRESTADOR row, the subtype
            // row and the professional's link all carry this key.
            clave = max + 1;
        }
        // Another provider's number or SAP is refused.
        QVariantList valores;
        QString condicion = CondicionNumero(numero, sap, &valores);
        if (!condicion.isEmpty()) {
            if (!nuevo) {
                condicion += QStringLiteral(" AND C_PRESTADOR <> ?");
                valores << clave;
            }
            const bool hay =
                Existe(p, QStringLiteral("PRESTADOR"), QStringLiteral("N_NRO_PRESTADOR"), condicion, valores, &fallo);
            if (fallo)
                return false;
            if (hay) {
                r.rechazo = kYaNumero;
                return false;
            }
        }
        const QString k = QString::number(clave);
        // The provider's rows: inserted when new, rewritten by key when edited.
        auto escribir = [&](const QString &tabla, const QVariantList &fila) {
            // p is shared with the reads before it, so its condition and parameters are set anew
            // for each write: emptied for an insert, tied to the provider's key for an update. An
            // update run with a leftover condition would reach other rows.
            p.strTabla = tabla;
            p.propiedades = fila;
            if (nuevo) {
                p.strCondicion.clear();
                p.parametros.clear();
                return p.Insertar();
            }
            p.strCondicion = QStringLiteral("C_PRESTADOR = ?");
            p.parametros = {clave};
            return p.Modificar();
        };
        if (!escribir(QStringLiteral("PRESTADOR"), FilaPrestador(clave, numero, sap, tipo, fecha, instalacion)))
            return false;
        // Whether a provider (another one, in an edit) holds the subtype's
        // value; -1 when the read failed.
        auto tomado = [&](const QString &tabla, const QString &campo, const QVariant &valor) {
            // Three answers, so that a failed read is not mistaken for a free value. An edit
            // counts the other holders only: provider 5 keeping professional 12 asks for rows with
            // 12 whose provider is not 5, gets 0 and goes on.
            if (nuevo) {
                const bool hay = Existe(p, tabla, campo, campo + QStringLiteral(" = ?"), {valor}, &fallo);
                return fallo ? -1 : hay ? 1 : 0;
            }
            p.strTabla = tabla;
            const qint32 n = p.CantRegistrosC(campo + QStringLiteral(" = ? AND C_PRESTADOR <> ?"), {valor, clave});
            return n < 0 ? -1 : n > 0 ? 1 : 0;
        };
        // The PRESTADOR row is already written when these checks run, so a refusal from here on
        // depends on returning false, which makes the runner undo that row as well.
        if (tipo == QLatin1String("3")) {
            const int t = tomado(QStringLiteral("PRESTADOR_RED"), QStringLiteral("ID_RED"), redProf);
            if (t < 0)
                return false;
            if (t > 0) {
                r.rechazo = kYaRed;
                return false;
            }
            if (!escribir(QStringLiteral("PRESTADOR_RED"), {k, QString::number(redProf), QStringLiteral("1")}))
                return false;
        } else if (tipo == QLatin1String("1")) {
            const int t = tomado(QStringLiteral("PRESTADOR_INDIVIDUAL"), QStringLiteral("C_PROFESIONAL"), redProf);
            if (t < 0)
                return false;
            if (t > 0) {
                r.rechazo = kYaProfesional;
                return false;
            }
            if (!escribir(QStringLiteral("PRESTADOR_INDIVIDUAL"),
                          {k, codigoCuit, QString::number(redProf), QStringLiteral("1")}))
                return false;
            // The link between professional and provider is created only with a new provider; an
            // edit does not touch it. Returning here skips nothing, since cuitCambiado is never
            // true for a new provider.
            if (nuevo) {
                const bool hay = Existe(p, QStringLiteral("REL_PROFESIONALESXPRESTADOR"),
                                        QStringLiteral("C_PROFESIONAL"),
                                        QStringLiteral("C_PROFESIONAL = ? AND C_PRESTADOR=?"), {redProf, clave},
                                        &fallo);
                if (fallo)
                    return false;
                if (hay) {
                    r.rechazo = kYaRelacion;
                    return false;
                }
                p.strCondicion.clear();
                p.parametros.clear();
                // The link is dated with the server's day, as the provider's own dates.
                p.propiedades = {k, QString::number(redProf), fecha, QStringLiteral("1")};
                return p.InsertarRelacion();
            }
        } else if (tipo == QLatin1String("2")) {
            const QString denominacion = txtDenSocial->Text().trimmed();
            const int t =
                tomado(QStringLiteral("PRESTADOR_INSTITUCION"), QStringLiteral("D_DENOMINACION"), denominacion);
            if (t < 0)
                return false;
            if (t > 0) {
                r.rechazo = kYaDenominacion;
                return false;
            }
            // A new institution stores a blank floor, flat or telephone as an
            // empty text; an edit stores it as NULL.
            auto opcional = [nuevo](const CajaTexto *caja) {
                return nuevo ? QVariant(caja->Text().trimmed()) : TextoEnBlancoNulo(caja->Text(), Recorte::Recortado);
            };
            if (!escribir(QStringLiteral("PRESTADOR_INSTITUCION"),
                          {k, denominacion, codigoCuit, txtCalle->Text().trimmed(), txtPuerta->Text().trimmed(),
                           opcional(txtPiso), opcional(txtDepto), TextoEnBlancoNulo(npostal, Recorte::Recortado),
                           opcional(txtTelefono),
                           QStringLiteral("1")}))
                return false;
        }
        // Comes last on purpose: by now the subtype row names the new CUIT row, so the one removed
        // is no longer the one this provider points at. If it fails, the whole edit is undone and
        // the window stays open.
        if (cuitCambiado && !codigoActual.isEmpty()) {
            p.strTabla = QStringLiteral("CUIT");
            p.strCondicion = QStringLiteral("C_CUIT = ?");
            p.parametros = {codigoActual};
            if (!p.Eliminar3()) {
                r.quedar = true;
                return false;
            }
        }
        return true;
    };
    // The rows as this save leaves them are what the window keeps from now on.
    auto leerGuardado = [&](Conexion &conexion) {
        // Runs on the save's own connection before the runner finishes, so it reads the rows just
        // written and not what another workstation saves afterwards. A failed read makes the whole
        // save fail, as the window would otherwise have no true basis for its next edit. A row not
        // found leaves an empty record.
        bool fallo = false;
        auto leer = [&](const QString &tabla, RegistroLeido *destino) {
            if (tabla.isEmpty() || fallo)
                return;
            *destino = LeerRegistro(conexion, tabla, {QStringLiteral("C_PRESTADOR")}, {clave},
                                    ColumnasMostradas(tabla), &fallo)
                           .value_or(RegistroLeido{});
        };
        leer(QStringLiteral("PRESTADOR"), &guardadoPrestador);
        leer(subtipo, &guardadoSubtipo);
        return !fallo;
    };
    const bool ok = GuardarEnPaso([&](Conexion &conexion) { return cuerpo(conexion) && leerGuardado(conexion); });
    // A window closed meanwhile gets neither a message nor new members, and the false result stops
    // the caller as well, even if the save went through.
    if (Cerrada())
        return false;
    if (ok) {
        m_leidoPrestador = guardadoPrestador;
        m_leidoSubtipo = guardadoSubtipo;
        // From here the window holds the key of the stored provider, the one a later edit or
        // deactivation works on.
        if (nuevo)
            intCodPrestadorABM = clave;
        intCodCuit = codigoCuit;
        if (!nuevo) {
            // The saved number becomes the one the next edit compares with. IntCuit has to be
            // emptied along with it because it takes precedence over m_cuitCargado; left filled,
            // the next edit would compare with the old number and take the unchanged CUIT for a
            // new one.
            m_cuitCargado = cuit;
            IntCuit.clear();
        }
        return true;
    }
    if (!r.rechazo.isEmpty()) {
        MsgBox(r.rechazo, r.estilo);
        // Only the duplicate CUIT of an edit asks for the focus, and a box that is hidden or
        // disabled is not given it.
        if (r.foco && txtCUIT->isEnabled() && txtCUIT->isVisible())
            txtCUIT->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!r.quedar)
        cmdCerrar_Click();
    return false;
}

// Asks first, then deactivates the provider in one transaction: subtype row, its CUIT and finally
// the PRESTADOR row. True only when all of it was saved; a failure closes the window.
bool frmPrestadorABM::GuardarBaja()
{
    if (MsgBox(QStringLiteral("Está por Eliminar el Prestador seleccionada. ¿Desea continuar?"),
               vbYesNo + vbQuestion, QStringLiteral("Atención")) != vbYes) {
        // Answering No leaves the record altogether and goes back to the provider search. The
        // search opens only if the window really unloaded, and its step names no owner because
        // this window is gone by then.
        if (Unload())
            PasoVentana(nullptr, [] { AbrirVentana(QStringLiteral("frmPrestadoresBúsqueda")); });
        return false;
    }
    // The first character is enough for the one-digit kinds. Taking it relies on the caller having
    // checked that the combo has a selection, since an empty text has no character 0.
    const QChar tipo = cboTipoPrestador->Text().at(0);
    const qint32 clave = intCodPrestadorABM;
    const bool ok = GuardarEnPaso([&](Conexion &conexion) {
        Prestacion p;
        p.conConexion = &conexion;
        auto baja = [&](const QString &tabla, const QString &condicion, const QVariant &valor) {
            p.strTabla = tabla;
            p.strCondicion = condicion;
            p.parametros = {valor};
            return p.Eliminar2();
        };
        const QString porClave = QStringLiteral(" C_PRESTADOR = ?");
        // The CUIT is found through the subtype row, by its provider key, so the first statement
        // must leave that row and its C_CUIT readable for the second. Either one failing stops the
        // body before the PRESTADOR row is touched.
        if (tipo == QLatin1Char('1') || tipo == QLatin1Char('2')) {
            if (!baja(tipo == QLatin1Char('1') ? QStringLiteral("PRESTADOR_INDIVIDUAL")
                                               : QStringLiteral("PRESTADOR_INSTITUCION"),
                      porClave, clave) ||
                !baja(QStringLiteral("CUIT"),
                      QStringLiteral(" C_CUIT IN (SELECT C_CUIT FROM ") +
                          (tipo == QLatin1Char('1') ? QStringLiteral("PRESTADOR_INDIVIDUAL")
                                                    : QStringLiteral("PRESTADOR_INSTITUCION")) +
                          QStringLiteral(" WHERE C_PRESTADOR = ?)"),
                      clave))
                return false;
        } else if (tipo == QLatin1Char('3')) {
            if (!baja(QStringLiteral("PRESTADOR_RED"), porClave, clave))
                return false;
        }
        return baja(QStringLiteral("PRESTADOR"), porClave, clave);
    });
    if (Cerrada())
        return false;
    if (!ok)
        cmdCerrar_Click();
    return ok;
}

} // namespace vrd
