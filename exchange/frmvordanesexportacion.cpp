/*
 * Shows the export window and turns the clerk's choices of month, year and provider into one
 * CorridaExportacion, which does the database and file work. The constructor only builds widgets;
 * AlCargar then reads the connection string, which each later database call depends on, fills the
 * lists and enables the export button. During a run the progress callback keeps serving events, so
 * disabled controls and m_exportando together keep the window from starting a second run or
 * closing. Paths of archived text files gather in m_archivados over the window's life and are
 * dealt with in AlDescargar when it unloads.
 */
#include "exchange/frmvordanesexportacion.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/foco.h"
#include "core/ui/ajuste.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/cajatexto.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "exchange/exportacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmVordanesExportacion");
}

frmVordanesExportacion::frmVordanesExportacion()
{
    setCaption(QStringLiteral("Vordanes - Exportación de Prestaciones"));

    Frame2 = new QGroupBox(QStringLiteral("Configuracion Path de Archivos Temporales de Exportación"), this);
    Text1 = new CajaTexto(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Disabled as well as locked: the folder shown changes only through Command1_Click or
    // AlCargar, not by typing.
    Text1->setEnabled(false);
    Text1->setLocked(true);
    // X opens the menu bar's "Importacion/E&xportacion".
    Command1 = new QPushButton(QStringLiteral("Exa&minar"), Frame2);
    auto *capa2 = new QHBoxLayout(Frame2);
    capa2->addWidget(Text1, 1);
    capa2->addWidget(Command1);

    Frame1 = new QGroupBox(this);
    LblCantidad = new QLabel(QStringLiteral("Ult.Cód. Envio:"), Frame1);
    TxtCodEnvio = new CajaTexto(Frame1);
    TxtCodEnvio->setObjectName(QStringLiteral("TxtCodEnvio"));
    TxtCodEnvio->setMaxLength(8);
    TxtCodEnvio->setEnabled(false);
    LblFecha0 = new QLabel(QStringLiteral("Mes de Envio"), Frame1);
    CboMes = new Combo(Frame1);
    CboMes->setObjectName(QStringLiteral("CboMes"));
    LblFecha1 = new QLabel(QStringLiteral("Año de Envio"), Frame1);
    Cboanio = new Combo(Frame1);
    Cboanio->setObjectName(QStringLiteral("Cboanio"));
    chkTodos = new QCheckBox(QStringLiteral("Todos los Prestadores"), Frame1);
    chkTodos->setChecked(true);
    cboPrestador = new Combo(Frame1);
    cboPrestador->setObjectName(QStringLiteral("cboPrestador"));
    auto *capa1 = new QGridLayout(Frame1);
    capa1->addWidget(LblCantidad, 0, 0);
    capa1->addWidget(TxtCodEnvio, 0, 1);
    capa1->addWidget(LblFecha0, 1, 0);
    capa1->addWidget(CboMes, 1, 1);
    capa1->addWidget(LblFecha1, 1, 2);
    capa1->addWidget(Cboanio, 1, 3);
    capa1->addWidget(chkTodos, 2, 0, 1, 2);
    capa1->addWidget(cboPrestador, 3, 0, 1, 4);
    capa1->setColumnStretch(3, 1);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The status line's room is fixed, so a long status never squeezes the choices.
    AltoDeLineas(Label1, 4);
    pgbar = new BarraProgreso(this);
    pgbar->setMin(0);
    // Matches the range of AvanceExportacion::Barra(), whose result goes to setValue unscaled;
    // change both together.
    pgbar->setMax(1000);
    QSizePolicy politica = pgbar->sizePolicy();
    // The layout keeps the bar's place while it is hidden, so showing it for a run does not shift
    // the buttons below.
    politica.setRetainSizeWhenHidden(true);
    pgbar->setSizePolicy(politica);
    pgbar->setVisible(false);
    for (QGroupBox *marco : {Frame2, Frame1})
        marco->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cmdAceptar = new QPushButton(QStringLiteral("&Exportar"), this);
    // Stays disabled until AlCargar has got through its loading; a load that stops earlier leaves
    // no way to start an export.
    cmdAceptar->setEnabled(false);
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Frame2);
    capa->addWidget(Frame1);
    capa->addWidget(Label1);
    capa->addWidget(pgbar);
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie);

    connect(CboMes, &Combo::Click, this, [this] { CboMes_Click(); });
    connect(chkTodos, &QCheckBox::clicked, this, [this] { chkTodos_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmVordanesExportacion::AlCargar()
{
    PasoVentana(
        this,
        [&] {
            // Must come first: the provider list, the code query, BuscarMes and the export itself
            // all connect with this string.
            strConexion = LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Base"), QStringLiteral("Ruta"));
            CargarComboMeses(CboMes);
            CargarComboAnios(Cboanio);
            QuitarBotonCerrar(this);
            // The design's size, or more where the desktop's font needs it.
            DisenoSegunContenido(this);
            Centrar(7710, 3495, 420 + 420 + 320);
            CargarPrestadoresExportacion();

            // Only shown: each file takes its code when its shipment is recorded.
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            // A raw pointer into conexion, so conexion is declared before p and outlives it.
            p.conConexion = conexion.get();
            p.strTabla = QStringLiteral("EXPORTACION");
            p.strCampoCodigo = QStringLiteral("N_ID_EXPORTACION");
            // A failed read (reported) shows no number rather than a wrong one.
            const qint32 maximo = p.Maximo();
            // A largest code of 41 shows 42. The number is not reserved: the run draws its own
            // codes, and alRegistrar then corrects what is shown here.
            TxtCodEnvio->setText(maximo < 0 ? QString() : QString::number(maximo + 1));

            chkTodos->setChecked(true);
            // Set by hand because setChecked does not emit clicked, so chkTodos_Click does not run
            // for the line above.
            cboPrestador->setEnabled(false);
            cmdAceptar->setEnabled(true);
            Text1->setText(CarpetaPrograma());
        },
        kNombre);
    // Still empty when the step above ended before its last line; the box then gets its folder
    // here.
    if (Text1->text().isEmpty())
        Text1->setText(CarpetaPrograma());
    // The month of the shipment is what the clerk fills first; the folder's
    // button before it is seldom used.
    Foco(CboMes, true);
}

// Fills the provider list with three queries, one for each provider type (2, 1 and 3), since the
// name and the CUIT come from different tables for each. Returns true only when all three ran; a
// failed Seleccionar leaves the loop at once, with the rows of the earlier blocks still in the
// list.
bool frmVordanesExportacion::CargarPrestadoresExportacion()
{
    bool todos = false;
    PasoVentana(
        this,
        [&] {
            auto conexion = AbrirConexion(strConexion);
            Prestacion p;
            p.conConexion = conexion.get();
            // Cleared once, before the loop, so the three results add up in one list.
            cboPrestador->Clear();
            // Each block selects code, CUIT and name in that same order, which lets one
            // AgregarCombo call serve all three. Keep the order when adding a block:
            // cmdAceptar_Click takes the item's data as the C_PRESTADOR to export.
            const struct {
                const char *tablas, *campos, *condicion;
            } bloques[] = {
                {"PRESTADOR P, PRESTADOR_INSTITUCION PRI, CUIT", "P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRI.D_DENOMINACION",
                 "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=2 AND CUIT.C_CUIT=PRI.C_CUIT"},
                {"PRESTADOR P, PRESTADOR_INDIVIDUAL PRI, PROFESIONAL PRO, CUIT",
                 "P.C_PRESTADOR, CUIT.D_NRO_CUIT, PRO.D_APELLIDOYNOMBRE",
                 "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=1 "
                 "AND PRO.C_PROFESIONAL=PRI.C_PROFESIONAL AND CUIT.C_CUIT=PRI.C_CUIT"},
                {"PRESTADOR P, PRESTADOR_RED PRI, RED, CUIT", "P.C_PRESTADOR, CUIT.D_NRO_CUIT, RED.ABREVIATURA",
                 "P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=3 "
                 "AND RED.ID_RED=PRI.ID_RED AND CUIT.C_CUIT=RED.C_CUIT"},
            };
            for (const auto &b : bloques) {
                if (!Seleccionar(p, QString::fromLatin1(b.tablas), QString::fromLatin1(b.campos),
                                 QString::fromLatin1(b.condicion), {}, QStringLiteral("CUIT.D_NRO_CUIT")))
                    return;
                AgregarCombo(p.regCampos, cboPrestador);
            }
            todos = true;
        },
        kNombre);
    return todos;
}

// Opens a connection of its own for each call. There is no PasoVentana around it, so an ErrorVrd
// from a failed read reaches the caller instead of passing for a "No".
QString frmVordanesExportacion::BuscarMes(const QString &intCodPrestador, const QString &FechaMes)
{
    auto conexion = AbrirConexion(strConexion);
    return CorridaExportacion::BuscarMes(*conexion, intCodPrestador, FechaMes);
}

void frmVordanesExportacion::CboMes_Click()
{
    // ListIndex counts from 0, so the third entry, index 2, gives "03", which cmdAceptar_Click
    // turns back into 3. With nothing selected, -1 gives "00", but cmdAceptar_Click refuses that
    // index before it uses the text.
    strMesEnvio = QStringLiteral("%1").arg(CboMes->ListIndex() + 1, 2, 10, QLatin1Char('0'));
}

void frmVordanesExportacion::chkTodos_Click()
{
    // Dropped on both ticking and unticking, so an earlier choice never returns unseen: after
    // unticking, the clerk has to pick a provider again before cmdAceptar_Click goes on.
    cboPrestador->setListIndex(-1);
    cboPrestador->setEnabled(!chkTodos->isChecked());
}

void frmVordanesExportacion::Command1_Click()
{
    const QString carpeta = ElegirCarpeta(
        this, QStringLiteral("Seleccione el directorio donde se crearan los archivos temporales!."), Text1->text());
    if (carpeta.isEmpty())
        return;
    Text1->setText(carpeta);
    // The escaped literal is two backslashes, so a network path such as \\server\share is refused,
    // as is a path with a double slash. A refusal puts back the program's folder, not the one
    // shown before.
    if (carpeta.contains(QStringLiteral("\\\\")) || carpeta.contains(QStringLiteral("//"))) {
        MsgBox(QStringLiteral("La carpeta seleccionada es invalida!"), vbInformation);
        Text1->setText(CarpetaPrograma());
        return;
    }
    QFile prueba(QDir(carpeta).filePath(QStringLiteral("test.txt")));
    if (!prueba.open(QIODevice::WriteOnly | QIODevice::Truncate) || prueba.write("Este es un test!\r\n") < 0) {
        MsgBox(QStringLiteral("Por favor seleccione otra carpeta!\n"
                              "Usted no cuenta con los permisos suficientes en la carpeta Seleccionada"),
               vbInformation);
        Text1->setText(CarpetaPrograma());
        return;
    }
    prueba.close();
    prueba.remove();
}

void frmVordanesExportacion::HabilitarControles(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAceptar, cmdCancelar, CboMes, Cboanio, chkTodos, Command1})
        w->setEnabled(habilitar);
    // Depends on two conditions: enabling the window after a run for all providers must leave this
    // list disabled.
    cboPrestador->setEnabled(habilitar && !chkTodos->isChecked());
    TxtCodEnvio->setEnabled(false);
}

void frmVordanesExportacion::cmdAceptar_Click()
{
    if (!chkTodos->isChecked() && cboPrestador->ListIndex() < 0) {
        MsgBox(QStringLiteral("Por favor seleccione un prestador!"), vbInformation);
        return;
    }
    Label1->clear();
    if (Cboanio->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar un año!"), vbCritical);
        return;
    }
    if (CboMes->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar un mes!"), vbCritical);
        return;
    }
    OpcionesExportacion op;
    op.cadenaConexion = strConexion;
    op.mes = strMesEnvio.toInt();
    op.anio = Cboanio->Text().trimmed().toInt();
    op.todos = chkTodos->isChecked();
    // With all providers chosen the list has no selection, so its item data is not read and 0 goes
    // in.
    op.prestador = op.todos ? 0 : cboPrestador->ItemData(cboPrestador->ListIndex());

    CorridaExportacion corrida(op);
    // Called from inside Ejecutar, on this same call stack. The label has room for four lines
    // only, so the tooltip carries the whole status; processEvents repaints the window but also
    // delivers clicks, which is why the controls are disabled before the run begins.
    corrida.alAvanzar = [this](const AvanceExportacion &a) {
        pgbar->setValue(a.Barra());
        Label1->setText(a.estado);
        Label1->setToolTip(a.estado);
        QApplication::processEvents();
    };
    // Keeps the displayed code in step during the run: once shipment 42 is recorded, the box shows
    // 43.
    corrida.alRegistrar = [this](qint32 siguiente) { TxtCodEnvio->setText(QString::number(siguiente)); };

    HabilitarControles(false);
    pgbar->setValue(0);
    pgbar->setVisible(true);
    // Raised only around Ejecutar, because AlPedirCierre refuses to close while it is set; corrida
    // and its callbacks use this window until Ejecutar returns.
    m_exportando = true;
    corrida.Ejecutar();
    m_exportando = false;
    pgbar->setVisible(false);
    Label1->setText(corrida.Estado());
    Label1->setToolTip(corrida.Estado());
    // Done whatever Ejecutar returned, so files archived before a failure are collected too. Files
    // with any other result are left out and therefore stay on disk. The list is appended to, not
    // replaced, as one window can run several exports.
    for (const ArchivoExportado &a : corrida.Archivos())
        if (a.archivo == ResultadoArchivo::Archivado)
            m_archivados.append(QDir(corrida.CarpetaExportacion()).filePath(a.nombre));
    HabilitarControles(true);
}

bool frmVordanesExportacion::AlPedirCierre(bool porCodigo)
{
    // A close asked for by code is refused during a run just like one asked for by the clerk.
    Q_UNUSED(porCodigo);
    // The run serves the window's events while it works; the window stays
    // until the run has ended.
    return !m_exportando;
}

void frmVordanesExportacion::AlDescargar()
{
    // Only this window's text files whose archive was made and is still there:
    // any other text file may be the only copy of a shipment.
    for (const QString &ruta : std::as_const(m_archivados)) {
        // The archive is looked for beside the text file, under the name NombreArchivoRar derives
        // from it.
        const QFileInfo rar(QFileInfo(ruta).dir().filePath(NombreArchivoRar(QFileInfo(ruta).fileName())));
        // Checked again at unload because the archive may have been moved or deleted since the
        // run; a missing or zero-byte one keeps the text file.
        if (rar.isFile() && rar.size() > 0)
            QFile::remove(ruta);
    }
}

} // namespace vrd
