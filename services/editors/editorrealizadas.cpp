/*
 * Runs the form that adds, copies or edits a practice performed within a record, and writes it to
 * the record's link table. Recibir or MostrarCopia fill the controls, and the original code, id
 * and date and hour of an edited row are kept as the key that finds it again. PrepararGuardado
 * checks the controls and leaves its results in members such as m_id, m_fechaHora and
 * m_profesional. Referencias, the row conditions and Escribir read those members, so they need a
 * successful PrepararGuardado first. Escribir repeats the date check against stored data and then
 * takes one of two writing routes, chosen by ProfesionalActuante.
 */
#include "services/editors/editorrealizadas.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/tablascodigo.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "services/shared/detallesepisodio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

// "HH:MM" past the day: hours above 23 or minutes of 60 or more.
// A date and hour as the server reads it in a condition.
QString FechaHoraSql(const QDateTime &fechaHora)
{
    // Seconds are written as a literal 00, so a moment of 14:30:25 is sought as 14:30:00. The form
    // holds hours and minutes, and the conditions compare for equality, so a stored value with
    // other seconds would not match.
    return fechaHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

// Text that is not a number reads as 0, so an empty or half-typed hour is not reported here and is
// left to the other checks. "24:00" and "12:75" both give true, while "23:59" gives false.
bool HoraFueraDelDia(const QString &hora)
{
    const QString h = hora.trimmed();
    return h.left(2).toInt() > 23 || h.right(2).toInt() >= 60;
}

} // namespace

// Sets up the form for the practices of a stay, whose diagnosis must be one of the stay's own. The
// given table name serves twice: it is joined into the query that fills the diagnosis list, and
// Referencias uses it to name the record's rows of the chosen diagnosis.
ConfigRealizadas ConfigRealizadasDeEstadia(const QString &diagnosticosDeLaEstadia)
{
    ConfigRealizadas c;
    c.par.catalogo = {QStringLiteral("PRACTICA"),
                      QStringLiteral("vch_codprestacion"),
                      QStringLiteral("vch_descripprestacion"),
                      QStringLiteral("ni_codpresta"),
                      QString(),
                      {}};
    c.par.verificaDescripcion = false;
    c.par.idDelCatalogo = false;
    ConfigParCodigo &d = c.parDiagnostico;
    // The join keeps the list to diagnoses linked to one stay. The placeholder in the condition
    // below has no value yet: ArmarCombo2 puts the record's key there before each fill, so the
    // list must be filled through that method.
    d.fuente.tablas = QStringLiteral("DIAGNOSTICO D INNER JOIN %1 RD ON ").arg(diagnosticosDeLaEstadia) +
                      UnionCatalogo(Catalogo::Diagnostico, QStringLiteral("RD"), QStringLiteral("D"));
    d.fuente.campos = QStringLiteral("D.vch_coddiagnostico, D.vch_descripdiagnostico, D.ni_coddiagno");
    d.fuente.columnaCodigo = QStringLiteral("D.vch_coddiagnostico");
    d.fuente.columnaDescripcion = QStringLiteral("D.vch_descripdiagnostico");
    d.fuente.condicion = QStringLiteral("RD.C_INTERNACION = ?");
    d.fuente.todas = true;
    // This order decides what a new row starts on, because ArmarCombo2 without a code and
    // TrasGuardar both choose the first item of the list.
    d.fuente.orden = QStringLiteral("RD.m_tipo_diagnostico, RD.m_tipo_diagno_in_eg");
    d.catalogo = {QStringLiteral("DIAGNOSTICO"),
                  QStringLiteral("vch_coddiagnostico"),
                  QStringLiteral("vch_descripdiagnostico"),
                  QStringLiteral("ni_coddiagno"),
                  QString(),
                  {}};
    d.verificaDescripcion = false;
    d.idDelCatalogo = false;
    c.conProfesional = true;
    c.conParDiagnostico = true;
    c.tablaDiagnosticos = diagnosticosDeLaEstadia;
    // With this set, "24:00" at Accept becomes "00:00" and the same save goes on. Without it
    // PrepararGuardado stops after the change, so that the user sees the new hour and accepts
    // again.
    c.hora24GuardaEnElActo = true;
    c.fechaHastaElFin = true;
    // The order of these four columns matters: DentroDelRegistroGuardado reads them by position as
    // start date, start hour, end date and end hour.
    c.columnasFechasRegistro = QStringLiteral("f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso");
    c.conservaTrasNuevo = true;
    c.mensajeAntesDelRegistro =
        QStringLiteral("la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación.");
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación.");
    // Escribe fills %1 with the text of the description box, so a reworded message should keep
    // that mark.
    c.mensajeDuplicadoNuevo = QStringLiteral("La Práctica: %1 Ya existe!\r\nSi requiere hacer una modificacion de "
                                             "la misma:\r\nVaya a la grilla de datos\r\nSeleccione la practica\r\n"
                                             "y haga click sobre el Boton 'Editar'");
    c.mensajeSinCambios = QStringLiteral("La Práctica no se ha  Modificado");
    c.mensajeNoExiste = QStringLiteral("No Existe la Práctica");
    // PrepararGuardado takes these by position: 0 for the code, 1 for the description, 2 for the
    // quantity. Each one follows "Debe completar ", which is why the article is part of the name.
    c.nombresCampos = {QStringLiteral("el Código de la Práctica"), QStringLiteral("la Descripción de la Práctica"),
                       QStringLiteral("la Cantidad")};
    return c;
}

// Builds the controls, then the code and description pairs, then the signal connections. The base
// class is initialised before m_real, so config.editor is read before config is moved from. The
// diagnosis and professional controls are created only where the settings ask for them, and the
// other methods test their pointers before using them.
EditorPracticasRealizadas::EditorPracticasRealizadas(ConfigRealizadas config)
    : EditorDetalleDe(config.editor), m_real(std::move(config))
{
    // The lambda reads fraMuestra when it is called, not here, so it can be defined before the
    // group box exists but must not be called until the box has been created.
    auto etiqueta = [this](const QString &texto) {
        auto *l = new QLabel(texto, fraMuestra);
        FijarColorTexto(l, vbResaltado);
        return l;
    };
    fraMuestra = new QGroupBox(this);
    fraMuestra->setObjectName(QStringLiteral("fraMuestra"));
    cboModPrestacion = new Combo(fraMuestra);
    cboModPrestacion->setObjectName(QStringLiteral("cboModPrestacion"));
    cboModPrestacion->setMinimumWidth(Px(2800));
    Label8 = etiqueta(QStringLiteral("Nro.Orden:"));
    Label8->setObjectName(QStringLiteral("Label8"));
    txtNroOrden = new CajaTexto(fraMuestra);
    txtNroOrden->setObjectName(QStringLiteral("txtNroOrden"));
    txtNroOrden->setMaxLength(10);
    FiltrarTecla(txtNroOrden, kTeclaNumeros);
    CrearCamposCodigo(fraMuestra, 5400, cboCodigo, CboDescripcion, CmdBusca);
    TxtCantidad = new CajaTexto(fraMuestra);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    TxtCantidad->setMaxLength(3);
    TxtCantidad->setMaximumWidth(Px(900));
    FiltrarTecla(TxtCantidad, kTeclaNumeros);
    TxtFecha = CajaMascara::Fecha(fraMuestra);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    // Typing accepts digits alone, since the mask supplies the separators. A pasted date brings
    // its own, so they are let through on paste.
    FiltrarTecla(TxtFecha, kTeclaNumeros)->setAdemasAlPegar(TxtFecha->Separadores());
    TxtFecha->AnchoSegunMascara();
    ImageFecha = new QToolButton(fraMuestra);
    ImageFecha->setObjectName(QStringLiteral("ImageFecha"));
    ImageFecha->setText(QStringLiteral("…"));
    ImageFecha->setFocusPolicy(Qt::NoFocus);
    ImageFecha->setEnabled(false);
    txtHoraIng = CajaMascara::Hora(fraMuestra);
    txtHoraIng->setObjectName(QStringLiteral("txtHoraIng"));
    FiltrarTecla(txtHoraIng, kTeclaHora);
    txtHoraIng->AnchoSegunMascara();

    // Rows are fixed: 0 modality, 1 and 2 code and description, 3 quantity, date and hour, 4
    // diagnosis, 5 professional. A row whose controls are not created stays empty, so the others
    // keep their numbers whatever the settings.
    auto *g = new QGridLayout(fraMuestra);
    auto *filaModalidad = new QHBoxLayout;
    filaModalidad->addWidget(cboModPrestacion);
    filaModalidad->addSpacing(Px(300));
    filaModalidad->addWidget(Label8);
    filaModalidad->addWidget(txtNroOrden);
    filaModalidad->addStretch(1);
    g->addWidget(etiqueta(QStringLiteral("Modalidad de Prestación:")), 0, 0);
    g->addLayout(filaModalidad, 0, 1, 1, 2);
    UbicarCamposCodigo(g, 1, etiqueta, cboCodigo, CboDescripcion, CmdBusca);
    auto *fila = new QHBoxLayout;
    fila->addWidget(TxtCantidad);
    fila->addSpacing(Px(300));
    fila->addWidget(etiqueta(QStringLiteral("Fecha:")));
    fila->addWidget(TxtFecha);
    fila->addWidget(ImageFecha);
    fila->addSpacing(Px(300));
    fila->addWidget(etiqueta(QStringLiteral("Hora:")));
    fila->addWidget(txtHoraIng);
    fila->addStretch(1);
    g->addWidget(etiqueta(QStringLiteral("Cantidad:")), 3, 0);
    g->addLayout(fila, 3, 1, 1, 2);
    // cboCodigoD, cboDescripcionD and parD go together: all three are created under this same
    // setting. Code that tests one of them relies on the others being there too.
    if (m_real.conParDiagnostico) {
        cboCodigoD = new Combo(fraMuestra, Combo::Estilo::Editable);
        cboCodigoD->setObjectName(QStringLiteral("cboCodigoD"));
        cboCodigoD->setMinimumWidth(Px(1800));
        cboDescripcionD = new Combo(fraMuestra, Combo::Estilo::Editable);
        cboDescripcionD->setObjectName(QStringLiteral("cboDescripcionD"));
        auto *filaD = new QHBoxLayout;
        filaD->addWidget(cboCodigoD);
        filaD->addWidget(cboDescripcionD, 1);
        g->addWidget(etiqueta(QStringLiteral("Diagnóstico:")), 4, 0);
        g->addLayout(filaD, 4, 1, 1, 2);
    }
    if (m_real.conProfesional) {
        CboProfesional = new Combo(fraMuestra);
        CboProfesional->setObjectName(m_real.objetoProfesional);
        CboProfesional->setMinimumWidth(Px(3600));
        g->addWidget(etiqueta(QStringLiteral("Profesional:")), 5, 0);
        g->addWidget(CboProfesional, 5, 1);
    }
    g->setColumnStretch(1, 1);
    ArmarBotones(fraMuestra);
    // The combo is hidden rather than left out, because ModalidadElegida and LimpiarControles use
    // it without a test. Its label has no member of its own and is found by its cell, so it must
    // stay at row 0, column 0.
    if (!m_real.conModalidad) {
        cboModPrestacion->setVisible(false);
        g->itemAtPosition(0, 0)->widget()->setVisible(false);
    }
    // The order number starts hidden, and cboModPrestacion_Click shows it when the modality given
    // by order is chosen.
    Label8->setVisible(false);
    txtNroOrden->setVisible(false);
    TxtCantidad->setText(QStringLiteral("1"));

    ConfigParCodigo cp = m_real.par;
    // The source is given as a function and not as a fixed value because its answer changes while
    // the form is open: Fuente looks at the action, the record's modality and blPorOrden.
    cp.Fuente = [this] { return Fuente(); };
    cp.Oferta = [this] { return Oferta(); };
    par = UnirCamposCodigo(cp, cboCodigo, CboDescripcion, CmdBusca, [this] { LimpiarControles(); });
    if (m_real.conParDiagnostico) {
        // The diagnosis pair has no search buttons, hence the two null pointers, and takes this
        // form's object name when its settings bring none. The connection string is read through a
        // lambda, so a value set after construction is still picked up.
        ConfigParCodigo cd = m_real.parDiagnostico;
        if (cd.objeto.isEmpty())
            cd.objeto = NombreObjeto;
        cd.despliegue = ConfigParCodigo::Despliegue::Ninguna;
        parD = new ParCodigo(this, cboCodigoD, cboDescripcionD, nullptr, nullptr, cd);
        parD->cadenaConexion = [this] { return strConexion; };
    }

    connect(cboModPrestacion, &Combo::Click, this, [this] { cboModPrestacion_Click(); });
    connect(TxtFecha, &CajaMascara::LostFocus, this, [this] { TxtFecha_LostFocus(); });
    connect(txtHoraIng, &CajaMascara::LostFocus, this, [this] { txtHoraIng_LostFocus(); });
}

// Fills the lists once the form is loaded. The modality and professional lists must be there
// before ElegirModalidad and ElegirProfesional can find anything in them.
void EditorPracticasRealizadas::Cargado()
{
    if (m_real.conModalidad)
        CargarComboModalidad(cboModPrestacion);
    // A day within a stay is typed; a visit's or an episode's starts on the
    // record's date.
    if (!m_real.fechaHastaElFin || m_real.fechaPorDia)
        TxtFecha->setText(FechaRegistro());
    // When the list holds a single professional there is nothing to choose, so that one is
    // selected. With two or more the box is left for the user, and PrepararGuardado refuses the
    // save while nothing is chosen.
    if (CboProfesional && CargarComboProfesionalesActivos(CboProfesional) && CboProfesional->ListCount() == 1)
        CboProfesional->setListIndex(0);
    if (parD)
        ArmarCombo2();
}

// Selects by exact name after trimming the name given; the first match wins. An empty or unlisted
// name clears the selection instead of keeping the previous one, so a row cannot be saved under
// the professional of another row by accident.
void EditorPracticasRealizadas::ElegirProfesional(const QString &nombre)
{
    if (!CboProfesional)
        return;
    const QString buscado = nombre.trimmed();
    for (int i = 0; i < CboProfesional->ListCount(); ++i)
        if (!buscado.isEmpty() && CboProfesional->List(i) == buscado) {
            CboProfesional->setListIndex(i);
            return;
        }
    CboProfesional->setListIndex(-1);
}

// Runs for actions other than "Editar", since an edited row already brought its modality through
// Recibir. With conservaTrasNuevo, a modality at index 2 stays at 2; without a selection the first
// item is taken.
void EditorPracticasRealizadas::AlActivar()
{
    // A new row starts on the first modality; a copy keeps the one it brought.
    if (m_real.conModalidad && strAccion != QLatin1String("Editar") && cboModPrestacion->ListCount() > 0 &&
        !(m_real.conservaTrasNuevo && cboModPrestacion->ListIndex() >= 0))
        cboModPrestacion->setListIndex(0);
}

// Starts a new entry from an existing row: practice, diagnosis and professional are carried over,
// the quantity goes back to 1 and the hour to 00:00. The date is emptied on purpose to be typed
// again: an empty date is refused at Accept, so the copy is not saved on the date of its model
// unnoticed.
void EditorPracticasRealizadas::MostrarCopia(const QString &codigo, qint32 tipo, const QString &diagnostico,
                                             qint32 profesional)
{
    par->MostrarCodigo(codigo, tipo);
    ArmarCombo2(diagnostico);
    ElegirProfesional(profesional);
    TxtCantidad->setText(QStringLiteral("1"));
    TxtFecha->Limpiar();
    txtHoraIng->setText(QStringLiteral("00:00"));
    TxtCantidad->setFocus();
}

// The same choice by id, for rows that carry the professional's id. An id that is not in the list
// clears the selection, and the save then asks for a professional.
void EditorPracticasRealizadas::ElegirProfesional(qint32 id)
{
    if (!CboProfesional)
        return;
    for (int i = 0; i < CboProfesional->ListCount(); ++i)
        if (CboProfesional->ItemData(i) == id) {
            CboProfesional->setListIndex(i);
            return;
        }
    CboProfesional->setListIndex(-1);
}

// Refills the diagnosis list for the current record and selects in it. With an empty code the
// first item is chosen; with a listed code that item is, ignoring case; with a code the list lacks
// nothing is, and PrepararGuardado then refuses the save. If the fill fails the method returns
// before touching the selection.
void EditorPracticasRealizadas::ArmarCombo2(const QString &codigo)
{
    if (!parD)
        return;
    ConfigParCodigo cd = parD->config();
    // The key must be in the settings before ArmarCombo runs, because it is the value of the
    // placeholder in the query's condition.
    cd.fuente.parametros = {Clave()};
    parD->setConfig(cd);
    if (!parD->ArmarCombo(0))
        return;
    for (int i = 0; i < cboCodigoD->ListCount(); ++i)
        if (!codigo.isEmpty() && cboCodigoD->List(i).compare(codigo, Qt::CaseInsensitive) == 0) {
            cboCodigoD->setListIndex(i);
            return;
        }
    if (codigo.isEmpty() && cboCodigoD->ListCount() > 0)
        cboCodigoD->setListIndex(0);
    else if (!codigo.isEmpty())
        cboCodigoD->setListIndex(-1);
}

// Returns 0 when nothing is chosen. Referencias relies on that value to leave the modality out, so
// 0 must not become the id of a real modality.
int EditorPracticasRealizadas::ModalidadElegida() const
{
    const int i = cboModPrestacion->ListIndex();
    return i >= 0 ? cboModPrestacion->ItemData(i) : 0;
}

void EditorPracticasRealizadas::ElegirModalidad(int id)
{
    for (int i = 0; i < cboModPrestacion->ListCount(); ++i)
        if (cboModPrestacion->ItemData(i) == id) {
            cboModPrestacion->setListIndex(i);
            return;
        }
    cboModPrestacion->setListIndex(-1);
}

// Keeps blPorOrden in step with the combo; Fuente, PrepararGuardado and the label's visibility
// depend on it. Choosing the modality by order empties the number, so that one typed earlier is
// not reused. MostrarFila sets the modality first and the number after it, which keeps the number
// should the selection run this handler.
void EditorPracticasRealizadas::cboModPrestacion_Click()
{
    blPorOrden = ModalidadElegida() == kModalidadPorOrden;
    if (blPorOrden)
        txtNroOrden->setText(QString());
    Label8->setVisible(blPorOrden);
    txtNroOrden->setVisible(blPorOrden);
}

// Gives the catalogue query in three widths. A record given by order gets the whole catalogue; a
// row given by order within another record gets the practices with ni_codpresta 1; otherwise those
// are narrowed further to the modules of the working provider.
FuenteCatalogo EditorPracticasRealizadas::Fuente() const
{
    FuenteCatalogo f;
    f.tablas = QStringLiteral("PRACTICA AS P");
    f.campos = QStringLiteral("P.vch_codprestacion, P.vch_descripprestacion, P.ni_codpresta");
    f.columnaCodigo = QStringLiteral("P.vch_codprestacion");
    f.columnaDescripcion = QStringLiteral("P.vch_descripprestacion");
    // A record given by order may take any practice of the catalogue.
    if (registro.modalidad && registro.modalidad() == kModalidadPorOrden) {
        f.todas = true;
        return f;
    }
    f.condicion = QStringLiteral("P.ni_codpresta = 1");
    if (!SoloDelPrestador())
        return f;
    // The practices of the provider's modules: the active links for a new
    // row, every link when an existing row is shown.
    f.tablas += QStringLiteral(" INNER JOIN REL_PRACTICASXMODULO AS PM ON P.vch_codprestacion = PM.vch_codprestacion"
                               " INNER JOIN REL_MODULOSXPRESTADOR AS MP ON PM.id_modulo_nomen = MP.id_modulo_nomen"
                               " AND MP.c_prestador = ?");
    // This text extends the ON clause of the last join, so it must be added right after it. The
    // value for the provider's placeholder is set below, and this addition brings no placeholder
    // of its own.
    if (strAccion == QLatin1String("Nuevo"))
        f.tablas += QStringLiteral(" AND MP.n_activo = 1");
    f.parametros = {Valores().strPrestadorActual.toLongLong()};
    return f;
}

// The provider's limit is lifted by either of two things: the modality chosen in this form or the
// modality of the record. The record's callback is optional, so it is tested before it is called.
// Fuente and Oferta share this test, so a change here affects both the query and the text that
// explains it.
bool EditorPracticasRealizadas::SoloDelPrestador() const
{
    return !blPorOrden && !(registro.modalidad && registro.modalidad() == kModalidadPorOrden);
}

OfertaCatalogo EditorPracticasRealizadas::Oferta() const
{
    if (!SoloDelPrestador())
        return {QStringLiteral("las prácticas del nomenclador"),
                QStringLiteral("Se ofrecen las prácticas (tipo 1) del catálogo, no los medicamentos (tipo 2).")};
    const QString modulos =
        strAccion == QLatin1String("Nuevo") ? QStringLiteral("los módulos activos") : QStringLiteral("los módulos");
    return {QStringLiteral("las prácticas del prestador"),
            QStringLiteral("Se ofrecen las prácticas de ") + modulos +
                QStringLiteral(" de la solapa \"Módulos\" del prestador (Prestadores > Prestadores > Prestadores).")};
}

// Leaves the form without practice, quantity, order number or modality, and puts the record's date
// back. The hour, diagnosis and professional are not touched. It is also the function handed to
// UnirCamposCodigo, so defaults such as quantity 1 are set by TrasGuardar and not here.
void EditorPracticasRealizadas::LimpiarControles()
{
    par->Vaciar();
    TxtCantidad->setText(QString());
    txtNroOrden->setText(QString());
    cboModPrestacion->setListIndex(-1);
    TxtFecha->setText(FechaRegistro());
}

void EditorPracticasRealizadas::Recibir(const QString &accion, const FilaRealizada &fila)
{
    // The action is stored before the row is shown, because Fuente reads it: with "Nuevo" still in
    // place an edited row would be sought among the active modules alone.
    strAccion = accion;
    if (accion != QLatin1String("Editar"))
        return;
    // The id the row was stored under is kept apart from m_id, which will hold the id of the
    // practice chosen at Accept. Escribe compares the two to see whether the row moves to another
    // id.
    codPrestaFila = fila.tipo;
    MostrarFila(fila.codigo, fila.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")), fila.cantidad, fila.modalidad,
                fila.orden);
    if (ProfesionalActuante())
        ElegirProfesional(fila.profesional);
    if (parD)
        ArmarCombo2(fila.diagnostico);
}

// Shows a stored row and remembers its identity: intCodigo and Fecha stay as they were opened
// while the user edits the boxes, and the conditions for the edited row are built from them.
// Changing them before the save would make the update look for a different row.
void EditorPracticasRealizadas::MostrarFila(const QString &codigo, const QString &fechaHora, const QString &cantidad,
                                            int modalidad, const QString &orden)
{
    intCodigo = codigo;
    Fecha = fechaHora;
    const QStringList partes = fechaHora.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    TxtFecha->setText(partes.value(0));
    // The text is expected as date, space, hour, and the hour is cut to five characters:
    // "14:30:00" shows as "14:30". Without an hour there is one part, and 00:00 is shown.
    txtHoraIng->setText(partes.size() == 2 ? partes[1].left(5) : QStringLiteral("00:00"));
    TxtCantidad->setText(cantidad);
    m_cantidadMostrada = cantidad;
    ElegirModalidad(modalidad);
    txtNroOrden->setText(orden);
    MostrarPractica(codigo);
}

// Checks the date when the box is left: a valid day first, then not after the record's end, then
// not before its start. It works by whole days and gives one message at most. An empty box is let
// go so the user can move on; PrepararGuardado refuses it later and checks the limits again.
void EditorPracticasRealizadas::TxtFecha_LostFocus()
{
    if (TxtFecha->Vacia())
        return;
    const QString texto = TxtFecha->Text();
    if (!ValidarFecha(texto)) {
        MsgBox(QStringLiteral("Fecha Inválida."));
        Foco(TxtFecha);
        TxtFecha->Limpiar();
        return;
    }
    const QDate fecha = LeerFechaHora(texto).date();
    TxtFecha->setText(TextoFecha(fecha));
    const QDate inicio = LeerFechaHora(FechaRegistro()).date();
    // The end day counts only where the settings ask for it and the opener supplies it. Otherwise
    // fin stays an invalid date and the comparison below is skipped, so a record without an end
    // sets no upper limit.
    const QDate fin = m_real.fechaHastaElFin && registro.fechaFin ? LeerFechaHora(registro.fechaFin()).date() : QDate();
    if (fin.isValid() && fecha > fin) {
        if (!m_real.fechaPorDia)
            TxtFecha->Limpiar();
        MsgBox(QStringLiteral("La Fecha de Práctica no puede ser mayor a la Fecha de Egreso "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Fechas"));
        Foco(TxtFecha);
        return;
    }
    if (inicio.isValid() && fecha < inicio) {
        MsgBox(QStringLiteral("La Fecha de Práctica no puede ser menor  a la Fecha de Atención "),
               vbOKOnly | vbInformation, QStringLiteral("Validacion de Fechas"));
        if (m_real.fechaHastaElFin)
            TxtFecha->Limpiar();
        Foco(TxtFecha);
    }
}

// Checks the hour in one of two ways. With mensajeHoraMayor set, only the ranges are tested and
// each has its own message: "25:10" is refused for the hour, "10:75" for the minutes. Without it
// the text must have five characters and pass ValidarHora. In both, "24:00" is turned into "00:00"
// and accepted.
void EditorPracticasRealizadas::txtHoraIng_LostFocus()
{
    const QString hora = txtHoraIng->Text().trimmed();
    if (!m_real.mensajeHoraMayor.isEmpty()) {
        if (hora == QLatin1String("24:00"))
            txtHoraIng->setText(QStringLiteral("00:00"));
        // The box is read again because the step above may have just replaced "24:00"; the earlier
        // copy would still be refused as an hour above 23.
        const QString t = txtHoraIng->Text().trimmed();
        const QString mensaje = t.left(2).toInt() > 23    ? m_real.mensajeHoraMayor
                                : t.right(2).toInt() > 59 ? m_real.mensajeMinutosMayor
                                                          : QString();
        if (!mensaje.isEmpty()) {
            txtHoraIng->Limpiar();
            MsgBox(mensaje, vbOKOnly | vbInformation);
            Foco(txtHoraIng);
        }
        return;
    }
    bool valida = true;
    if (hora.size() == 5) {
        if (hora == QLatin1String("24:00"))
            txtHoraIng->setText(QStringLiteral("00:00"));
        else
            valida = ValidarHora(hora);
    } else {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"));
        valida = false;
    }
    if (!valida)
        Foco(txtHoraIng);
}

// Checks everything that can be checked before the transaction and stops at the first refusal. On
// the way it fills m_profesional, m_fechaHora, m_verificacion, m_idD, m_id and m_orden. The write
// uses those values, so a new field that is saved should be settled here as well.
bool EditorPracticasRealizadas::PrepararGuardado()
{
    // An hour past the day is put right by the box's own step; "24:00"
    // becomes midnight, shown first unless the settings save it at once.
    if (HoraFueraDelDia(txtHoraIng->Text())) {
        // Midnight has to be noted before the box's step runs, since that step rewrites "24:00" as
        // "00:00". After it, "24:00" goes on if the settings allow, while "25:00" stops the save
        // in any case.
        const bool medianoche = txtHoraIng->Text().trimmed() == QLatin1String("24:00");
        txtHoraIng_LostFocus();
        if (!medianoche || !m_real.hora24GuardaEnElActo)
            return false;
    }
    // Besides testing that the professional is active, this stores the id in m_profesional, so it
    // has to run for the write to carry it. It reads the item at the current index, and both
    // callers make sure first that something is selected.
    auto profesionalActivo = [this] {
        m_profesional = CboProfesional->ItemData(CboProfesional->ListIndex());
        auto con = AbrirConexion(strConexion);
        Prestacion p;
        Preparar(p, *con);
        p.strTabla = QStringLiteral("PROFESIONAL");
        // A failed count lets the professional pass (the failure was shown).
        if (p.CantRegistrosC(QStringLiteral("c_profesional = ? AND N_activo = 0"), {m_profesional}) > 0) {
            MsgBox(QStringLiteral("Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!"),
                   m_real.estiloFalta);
            return false;
        }
        return true;
    };
    // The professional is checked either before the other fields or after them, depending on the
    // settings. The same flag takes it out of the list of required fields below, so it is not
    // asked for twice.
    const bool profesionalPrimero = CboProfesional && m_real.profesionalPrimero;
    if (profesionalPrimero) {
        if (CboProfesional->ListIndex() < 0) {
            MsgBox(QStringLiteral("Debe completar El Profesional"));
            return false;
        }
        if (!profesionalActivo())
            return false;
    }
    struct Campo {
        QWidget *control;
        bool falta;
        QString nombre;
    };
    // The entries follow the form from top to bottom, and the first missing one gets the focus and
    // the message. For controls that were not created the condition is false, so the null pointer
    // in the entry never reaches Foco.
    const Campo campos[] = {
        {cboModPrestacion, m_real.conModalidad && cboModPrestacion->ListIndex() < 0,
         QStringLiteral("La Modalidad de Prestacion")},
        {txtNroOrden, m_real.conModalidad && blPorOrden && txtNroOrden->Text().trimmed().isEmpty(),
         QStringLiteral("El numero de Orden!")},
        {cboCodigo, cboCodigo->Text().trimmed().isEmpty(), m_real.nombresCampos.value(0)},
        {CboDescripcion, CboDescripcion->Text().trimmed().isEmpty(), m_real.nombresCampos.value(1)},
        {TxtCantidad, TxtCantidad->Text().trimmed().isEmpty(), m_real.nombresCampos.value(2)},
        {cboCodigoD, cboCodigoD && cboCodigoD->Text().trimmed().isEmpty(), QStringLiteral("el código del Diagnóstico")},
        {cboDescripcionD, cboDescripcionD && cboDescripcionD->Text().trimmed().isEmpty(),
         QStringLiteral("la Descripción del Diagnóstico")},
        {CboProfesional, CboProfesional && !profesionalPrimero && CboProfesional->ListIndex() < 0,
         QStringLiteral("el Profesional")}};
    for (const Campo &c : campos) {
        if (c.falta) {
            Foco(c.control);
            MsgBox(QStringLiteral("Debe completar ") + c.nombre, m_real.estiloFalta);
            return false;
        }
    }
    if (CboProfesional && !profesionalPrimero && !profesionalActivo())
        return false;
    // Gives an empty date its own message for records checked to the minute. With other settings
    // an empty date falls through to the next check and gets the invalid date message.
    if (m_real.fechaHastaElFin && !m_real.fechaPorDia && !m_real.fechaVaciaComoInvalida && TxtFecha->Vacia()) {
        MsgBox(QStringLiteral(" Debe Informar la Fecha de la Práctica"), vbOKOnly | vbCritical);
        return false;
    }
    // The date written is the date box's: a valid day, not before the record's.
    if (TxtFecha->Vacia() || !ValidarFecha(TxtFecha->Text())) {
        MsgBox(m_real.mensajeFechaInvalida, m_real.estiloFechaInvalida);
        Foco(TxtFecha);
        return false;
    }
    const QDate fecha = LeerFechaHora(TxtFecha->Text()).date();
    // These limits come from the opener's callbacks, and one that is not set gives an empty text.
    // They reflect what the window knows; Escribir repeats the same test with the dates read from
    // the database.
    const RechazoGuardado fuera = FueraDelRegistro(
        fecha, LeerHora(txtHoraIng->Text().trimmed()), FechaRegistro(), registro.hora ? registro.hora() : QString(),
        registro.fechaFin ? registro.fechaFin() : QString(), registro.horaFin ? registro.horaFin() : QString());
    if (fuera.Hay()) {
        MsgBox(fuera.texto, fuera.estilo, fuera.titulo);
        Foco(TxtFecha);
        return false;
    }
    m_fechaHora = QDateTime(fecha, LeerHora(txtHoraIng->Text().trimmed()), Qt::UTC);
    if (!m_fechaHora.time().isValid()) {
        MsgBox(QStringLiteral("El Formato para la hora es HH:MM"));
        return false;
    }
    m_verificacion = par->ValidarCodigo();
    // A lookup that failed is not the same as a code that does not exist: it ends the save here
    // without claiming that the practice is missing.
    if (m_verificacion.fallo)
        return false;
    if (!m_verificacion.existe) {
        MsgBox(m_real.mensajeNoExiste, m_real.conProfesional ? vbOKOnly | vbInformation : vbOKOnly);
        return false;
    }
    if (parD) {
        const VerificacionCodigo vd = parD->ValidarCodigo();
        if (vd.fallo)
            return false;
        if (!vd.existe) {
            MsgBox(QStringLiteral("No Existe el diagnóstico"), vbOKOnly | vbInformation);
            return false;
        }
        // The diagnosis comes from the record's own list, with its id.
        const std::optional<qint32> idD = parD->IdParaGuardar(vd);
        // Having an id is not enough: the code must also be the selected item of the list. A
        // diagnosis typed by hand that is in the catalogue but not in this record's list is
        // refused here.
        if (!idD || cboCodigoD->ListIndex() < 0) {
            MsgBox(QStringLiteral("Debe seleccionar el Código del Diagnóstico."));
            return false;
        }
        m_idD = *idD;
    }
    const std::optional<qint32> id = par->IdParaGuardar(m_verificacion);
    if (!id) {
        MsgBox(config().mensajeSinElegir);
        return false;
    }
    m_id = *id;
    // The order number belongs to the modality given by order alone.
    m_orden = blPorOrden ? txtNroOrden->Text().trimmed() : QString();
    return true;
}

// Tells which of two kinds of record this is. When true, the professional is the one acting:
// Escribe does the write and ni_codpresta is part of the row's key. When false, Escribir writes by
// itself, and a professional box, if there is one, is saved in the column named by
// columnaProfesional.
bool EditorPracticasRealizadas::ProfesionalActuante() const
{
    return m_real.conProfesional && m_real.columnaProfesional.isEmpty();
}

// The condition of the row of this record whose practice (and entry, with
// the acting professional) and date and hour are these.
QString EditorPracticasRealizadas::CondicionFila(qint32 tipo, const QString &codigo, const QDateTime &fechaHora,
                                                 QVariantList &parametros) const
{
    // Values are matched to placeholders by position, so each list must follow its own text. On
    // this branch the same code at the same minute under two ids is two rows; on the one below the
    // id is not looked at and they would be the same key.
    if (ProfesionalActuante()) {
        parametros = {Clave(), tipo, codigo, FechaHoraSql(fechaHora)};
        return config().columnaEnlace +
               QStringLiteral(" = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    }
    parametros = {Clave(), codigo, FechaHoraSql(fechaHora)};
    return config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
}

// Uses the code, id and date the row had when it was opened, not what the boxes hold now, so the
// row is still found after the user has changed all three.
QString EditorPracticasRealizadas::CondicionFilaEditada(QVariantList &parametros) const
{
    return CondicionFila(codPrestaFila, intCodigo, LeerFechaHora(Fecha), parametros);
}

QString EditorPracticasRealizadas::CondicionFilaEscrita(QVariantList &parametros) const
{
    // The practice chosen and the date and hour typed, as the write stored them.
    return CondicionFila(m_id, m_verificacion.codigo, m_fechaHora, parametros);
}

// Returns a step that makes an editor treat the row just written as its edited row. The values are
// copied into the lambda, so it does not depend on this editor still holding them when it runs.
// The three fields are those CondicionFilaEditada reads, and the date keeps the format Recibir
// uses.
std::function<void(EditorDetalle &)> EditorPracticasRealizadas::EditarFilaEscrita()
{
    return [codigo = m_verificacion.codigo, tipo = m_id,
            fecha = m_fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm"))](EditorDetalle &editor) {
        auto &e = static_cast<EditorPracticasRealizadas &>(editor);
        e.intCodigo = codigo;
        e.codPrestaFila = tipo;
        e.Fecha = fecha;
    };
}

QList<QPair<QString, QVariant>> EditorPracticasRealizadas::ValoresMostrados() const
{
    // The quantity as the list showed it when the row was opened.
    return {{QStringLiteral("q_cantidad"), m_cantidadMostrada}};
}

// Writes a practice with its acting professional. A new row is refused when its key is taken. An
// edit is refused when nothing would change, or when its new key belongs to another row. Each
// count runs on the connection given for the write and before it, and a refusal leaves through
// rechazo.
bool EditorPracticasRealizadas::Escribe(Conexion &conexion, RechazoGuardado &rechazo)
{
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    const QString clave =
        config().columnaEnlace + QStringLiteral(" = ? AND ni_codpresta = ? AND vch_codprestacion = ? AND "
                                                "f_fecha_practica = ?");
    const QVariantList valoresClave{Clave(), m_id, codigo, FechaHoraSql(m_fechaHora)};
    QVariantList propios;
    const QString propia = CondicionFilaEditada(propios);
    if (nuevo) {
        const int n = ContarEnlace(conexion, clave, valoresClave);
        if (!rechazo.SinFilas(n,
                              m_real.mensajeDuplicadoNuevo.isEmpty()
                                  ? m_real.mensajeDuplicado
                                  : m_real.mensajeDuplicadoNuevo.arg(CboDescripcion->Text()),
                              vbOKOnly | vbCritical))
            return false;
    } else {
        const bool mismaClave =
            codigo.compare(intCodigo, Qt::CaseInsensitive) == 0 && m_fechaHora == LeerFechaHora(Fecha);
        // A row stored under another nomenclator code is written under the
        // chosen practice's: that key may be another row's.
        const bool otroNomenclador = m_id != codPrestaFila;
        // With code and moment unchanged and the same id, only this check for changes runs. With a
        // new date only the check for another row runs. With the same code and moment but id 1
        // chosen over a stored 2, both run.
        if (mismaClave) {
            // The edited row as stored, with every value this save would write
            // (a link table without modality columns compares the rest).
            QString mismo = propia + QStringLiteral(" AND IFNULL(C_PROFESIONAL, 0) = ? AND "
                                                    "IFNULL(VCH_CODDIAGNOSTICO, '') = IFNULL(?, '') AND "
                                                    "IFNULL(q_cantidad, 0) = ?");
            // The row's own values come first because its condition opens the text; each condition
            // added to the text needs its value added at the same place here.
            QVariantList valoresMismo =
                propios + QVariantList{m_profesional, cboCodigoD ? cboCodigoD->Text() : QString(),
                                       TxtCantidad->Text().trimmed().toInt()};
            if (m_real.conModalidad) {
                mismo += QStringLiteral(" AND IFNULL(id_modalidad_presta, 0) = ? AND "
                                        "IFNULL(n_nro_orden, '') = IFNULL(?, '')");
                valoresMismo << ModalidadElegida() << m_orden;
            }
            const int igual = ContarEnlace(conexion, mismo, valoresMismo);
            if (!rechazo.SinFilas(igual, m_real.mensajeSinCambios))
                return false;
        }
        // The new key is counted without the edited row, which may itself match it. The values
        // follow the text: first those of the new key, then those inside the NOT.
        if (!mismaClave || otroNomenclador) {
            const int otra = ContarEnlace(conexion, clave + QStringLiteral(" AND NOT (") + propia + QLatin1Char(')'),
                                          valoresClave + propios);
            if (!rechazo.SinFilas(
                    otra, QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!"),
                    vbOKOnly | vbInformation))
                return false;
        }
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    // The list carries no column names, so order is everything: an item moved or inserted shifts
    // those after it. The modality and the order number go last because not every link table has
    // them.
    QStringList valores{QString::number(Clave()),
                        Valores().strPrestadorActual,
                        QString::number(m_profesional),
                        QString::number(m_id),
                        codigo,
                        m_fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                        TxtCantidad->Text().trimmed(),
                        QString::number(m_idD),
                        cboCodigoD ? cboCodigoD->Text().trimmed() : QString(),
                        QStringLiteral("1")};
    if (m_real.conModalidad)
        valores << QString::number(ModalidadElegida()) << m_orden;
    p.propiedades = ValoresDeTextos(valores);
    if (nuevo)
        return p.Insertar();
    // The update looks for the key the row had when opened, while the values hold the new one;
    // with the new key here, a changed date or code would find no row.
    p.strCondicion = propia;
    p.parametros = propios;
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

// Tells whether a moment falls outside the record; an empty result means it does not. Both the
// check before the save and the one inside it come here, so the two follow the same rule. Records
// checked to the minute compare date and hour; the others compare days and ignore the hour.
RechazoGuardado EditorPracticasRealizadas::FueraDelRegistro(const QDate &fecha, const QTime &hora,
                                                            const QString &inicio, const QString &horaInicio,
                                                            const QString &fin, const QString &horaFin) const
{
    RechazoGuardado r;
    const QDate desdeDia = LeerFechaHora(inicio).date();
    if (m_real.fechaHastaElFin && !m_real.fechaPorDia) {
        // Date and hour against the record's admission and end, to the minute.
        const QDateTime momento(fecha, hora, Qt::UTC);
        // A limit without a valid date gives an invalid moment and is not applied, so a stay that
        // has not ended has no upper limit. A date whose hour cannot be read counts from 00:00.
        // All moments are built in UTC, so no change of clock comes between them.
        auto instante = [](const QString &f, const QString &h) {
            const QDate d = LeerFechaHora(f).date();
            const QTime t = LeerHora(h.trimmed());
            return d.isValid() ? QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC) : QDateTime();
        };
        const QDateTime desde = instante(inicio, horaInicio);
        const QDateTime hasta = instante(fin, horaFin);
        // The limits themselves are allowed: with an admission at 10:30, a practice at 10:29 is
        // refused and one at 10:30 passes.
        if (desde.isValid() && momento < desde) {
            r.texto = m_real.mensajeAntesDelRegistro;
            r.estilo = m_real.estiloAntesDelRegistro;
        } else if (hasta.isValid() && momento > hasta) {
            r.texto = m_real.mensajeDespuesDelRegistro;
        }
        return r;
    }
    r.estilo = vbOKOnly | vbInformation;
    r.titulo = QStringLiteral("Validacion de Fechas");
    if (desdeDia.isValid() && fecha < desdeDia) {
        r.texto = QStringLiteral("La Fecha de Práctica no puede ser menor  a la Fecha de Atención ");
        return r;
    }
    // Within the record by whole days: not after its end day either, checked
    // at Accept whatever the date box's leaving step let through.
    const QDate hastaDia = m_real.fechaHastaElFin && m_real.fechaPorDia ? LeerFechaHora(fin).date() : QDate();
    if (hastaDia.isValid() && fecha > hastaDia)
        r.texto = QStringLiteral("La Fecha de Práctica no puede ser mayor a la Fecha de Egreso ");
    // Inside the record: no title or icon may carry over to a later refusal.
    return r.Hay() ? r : RechazoGuardado{};
}

// Repeats the date check with the limits as stored now, read on the connection of the save. It
// does nothing where the settings have no end limit or name no columns. A failed read returns
// false without a text of its own, and a refusal sends the focus to the date box.
bool EditorPracticasRealizadas::DentroDelRegistroGuardado(Conexion &conexion, RechazoGuardado &rechazo)
{
    if (!m_real.fechaHastaElFin || m_real.columnasFechasRegistro.isEmpty())
        return true;
    QStringList f;
    if (!LeerPadre(conexion, m_real.columnasFechasRegistro, &f))
        return false;
    if (f.size() < 4)
        return true; // the record's own check reports it
    rechazo = FueraDelRegistro(m_fechaHora.date(), m_fechaHora.time(), f[0], f[1], f[2], f[3]);
    if (rechazo.Hay())
        rechazo.foco = TxtFecha;
    return !rechazo.Hay();
}

// Lists the rows of other tables that the practice to be written names. It depends on the ids
// PrepararGuardado stored, and optional ones are left out when empty: a professional or modality
// of 0, or a blank diagnosis.
QList<Referencia> EditorPracticasRealizadas::Referencias() const
{
    QList<Referencia> r{Referencia::Practica(m_id, m_verificacion.codigo)};
    if (m_profesional > 0)
        r << Referencia::Profesional(m_profesional);
    // The working provider is written as the one that performed it.
    if (ProfesionalActuante())
        r << Referencia::Prestador(Valores().strPrestadorActual).SalvoLeido(ValorLeido(QStringLiteral("C_PRESTADOR")));
    if (m_real.conModalidad && ModalidadElegida() > 0)
        r << Referencia::Codigo(QStringLiteral("MODALIDAD_PRESTACION"), QStringLiteral("id_modalidad_presta"),
                                ModalidadElegida(), QStringLiteral("ni_activo"))
                 .SalvoLeido(ValorLeido(QStringLiteral("id_modalidad_presta")));
    if (cboCodigoD && !cboCodigoD->Text().trimmed().isEmpty()) {
        r << Referencia::Diagnostico(m_idD, cboCodigoD->Text().trimmed());
        // The catalogue's code alone would let a diagnosis the record lost
        // meanwhile be named: the record's own rows of it are held too.
        if (!m_real.tablaDiagnosticos.isEmpty())
            r << Referencia::DiagnosticoDelRegistro(m_real.tablaDiagnosticos, config().columnaEnlace, Clave(),
                                                    cboCodigoD->Text().trimmed());
    }
    return r;
}

bool EditorPracticasRealizadas::Escribir(Conexion &conexion, RechazoGuardado &rechazo)
{
    // The discharge may have moved at another workstation since the editor
    // checked the date.
    if (!DentroDelRegistroGuardado(conexion, rechazo))
        return false;
    // The two routes build different keys and different lists of values, so a change to one kind
    // of link table does not carry over to the other. Below this line the id of the practice is
    // written but is not part of the key.
    if (ProfesionalActuante())
        return Escribe(conexion, rechazo);
    const bool nuevo = strAccion == QLatin1String("Nuevo");
    const QString codigo = m_verificacion.codigo;
    const QString enLaFecha =
        config().columnaEnlace + QStringLiteral(" = ? AND vch_codprestacion = ? AND f_fecha_practica = ?");
    const QVariantList valoresFecha{Clave(), codigo, FechaHoraSql(m_fechaHora)};
    if (nuevo) {
        const int n = ContarEnlace(conexion, enLaFecha, valoresFecha);
        if (!rechazo.SinFilas(n, m_real.mensajeDuplicado, m_real.estiloDuplicado))
            return false;
    } else {
        // Adds to the key the other values the user can change, so a match means the save would
        // write what is already there. Each setting that adds a column to the text adds its value
        // in the same step, which keeps placeholders and values in line.
        QString sinCambios = enLaFecha + QStringLiteral(" AND q_cantidad = ?");
        QVariantList valores = valoresFecha;
        valores << TxtCantidad->Text().toInt();
        if (m_real.conModalidad) {
            sinCambios += QStringLiteral(" AND id_modalidad_presta = ? AND IFNULL(N_nro_orden, '') = IFNULL(?, '')");
            valores << ModalidadElegida() << m_orden;
        }
        // On this route a professional box implies that columnaProfesional is not empty, as
        // ProfesionalActuante would be true otherwise, so the column name can be joined into the
        // text. The <=> operator compares a NULL column as a value instead of giving NULL.
        if (CboProfesional) {
            sinCambios += QStringLiteral(" AND ") + m_real.columnaProfesional + QStringLiteral(" <=> ?");
            valores << m_profesional;
        }
        const int igual = ContarEnlace(conexion, sinCambios, valores);
        if (!rechazo.SinFilas(igual, QStringLiteral("La Práctica no tiene cambios")))
            return false;
        const QDateTime anterior = LeerFechaHora(Fecha);
        // The new key is checked only when it differs from the old one. If a practice moves from
        // 10:00 to 11:00, a row of that code already at 11:00 must be another; with the key
        // unchanged the count would find the edited row itself.
        if (m_fechaHora != anterior || codigo.compare(intCodigo, Qt::CaseInsensitive) != 0) {
            const int otra = ContarEnlace(conexion, enLaFecha, valoresFecha);
            if (!rechazo.SinFilas(
                    otra, QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!"),
                    vbOKOnly | vbInformation))
                return false;
        }
    }
    Prestacion p;
    Preparar(p, conexion);
    p.strTabla = config().tablaEnlace;
    QVariantList valores{QString::number(Clave()), QString::number(m_id), codigo,
                         m_fechaHora.toString(QStringLiteral("dd/MM/yyyy HH:mm")), TxtCantidad->Text()};
    QVariantList conservados;
    // These values sit between the quantity and the professional, so they must be added at this
    // point of the list. If they cannot be obtained the method ends before its insert or update.
    if (!ValoresConservados(conexion, &conservados))
        return false;
    valores << conservados;
    if (CboProfesional)
        valores << QString::number(m_profesional);
    valores << QStringLiteral("1");
    if (m_real.conModalidad)
        valores << QString::number(ModalidadElegida()) << m_orden;
    p.propiedades = valores;
    if (nuevo)
        return p.Insertar();
    // The text of the condition is the one used for the duplicate check, but with the code and
    // date the row had when opened. Its three placeholders take the record, the old code and the
    // old moment, in that order.
    p.strCondicion = enLaFecha;
    p.parametros = {Clave(), intCodigo, FechaHoraSql(LeerFechaHora(Fecha))};
    return p.Modificar(FilasEsperadas::AlMenosUna);
}

QWidget *EditorPracticasRealizadas::CampoDeLaSiguiente() const
{
    // What the last entry chose stays: the next one starts at its code.
    return m_real.conservaTrasNuevo ? cboCodigo : nullptr;
}

// Prepares the form for the next new practice; after an edit it changes nothing. With
// conservaTrasNuevo the date, hour, modality and professional stay, and only the practice,
// quantity and diagnosis start over, which suits entering several practices in a row.
void EditorPracticasRealizadas::TrasGuardar()
{
    if (strAccion != QLatin1String("Nuevo"))
        return;
    if (m_real.conservaTrasNuevo) {
        par->Vaciar();
        TxtCantidad->setText(QStringLiteral("1"));
        if (cboCodigoD && cboCodigoD->ListCount() > 0)
            cboCodigoD->setListIndex(0);
        return;
    }
    // Clearing comes first, because it empties the quantity and deselects the modality; the
    // defaults set after it would be lost in the other order.
    LimpiarControles();
    TxtCantidad->setText(QStringLiteral("1"));
    if (cboModPrestacion->ListCount() > 0)
        cboModPrestacion->setListIndex(0);
}

} // namespace vrd
