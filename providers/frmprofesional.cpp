#include "providers/frmprofesional.h"

#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/grilla.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprofesionalabm.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace vrd {

namespace {

const QString kTitulos = QStringLiteral(
    "profesional, Apellido y Nombre,Especialidad,Matrícula Nac.,Matrícula Prov.,Tipo Doc., Nro. Documento,Cuil,Calle,"
    "Puerta,Piso,Depto,CuGeo,Telefono,Activo");
const QString kAnchos = QStringLiteral("50, 2200,1900,800,800,600,1000,1000,1200,600,600,600,1000,1000,800");
const QString kSeleccionar = QStringLiteral("Debe seleccionar un item de la lista");

} // namespace

frmProfesional::frmProfesional()
{
    setCaption(QStringLiteral("Profesional"));
    Frame1 = new QGroupBox(this);
    auto caja = [this](const char *nombre, int largo) {
        auto *c = new CajaTexto(Frame1);
        c->setObjectName(QLatin1String(nombre));
        c->setMaxLength(largo);
        return c;
    };
    // The name shows as many characters at any font as at the design's.
    TxtNombre = caja("TxtNombre", 60);
    TxtNombre->setMinimumWidth(Px(3000));
    AnchoDeCajaLarga(TxtNombre, 3000);
    TxtMatriculaNac = caja("TxtMatriculaNac", 6);
    TxtMatriculaPro = caja("TxtMatriculaPro", 6);
    TxtNroDoc = caja("TxtNroDoc", 15);
    // A whole licence or document at any font.
    for (CajaTexto *c : {TxtMatriculaNac, TxtMatriculaPro, TxtNroDoc})
        AnchoParaTexto(c, QString(c->maxLength(), QLatin1Char('0')), 0);
    auto *gf = new QGridLayout(Frame1);
    auto fila = [&](int f, int c, const char *texto, CajaTexto *caja) {
        auto *l = new QLabel(QString::fromUtf8(texto), Frame1);
        l->setBuddy(caja);
        gf->addWidget(l, f, c);
        gf->addWidget(caja, f, c + 1);
    };
    fila(0, 0, "Apellido y Nombre:", TxtNombre);
    fila(0, 2, "Matrícula Nac:", TxtMatriculaNac);
    fila(1, 0, "Nro. Documento:", TxtNroDoc);
    fila(1, 2, "Matrícula Prov:", TxtMatriculaPro);
    TabPorFilas(gf);
    FlgProfesional = new Grilla(this);
    FlgProfesional->setObjectName(QStringLiteral("FlgProfesional"));
    FlgProfesional->setMinimumWidth(Px(8000));
    // The rows of the height the drawn window leaves it stay in sight at any
    // font: the window grows to them.
    FilasDeDiseno(FlgProfesional, 2600);
    // The user may make the window larger: the grid takes the room.
    setEstirable(true);
    cmdNuevo = BotonComando(this, "cmdNuevo", "&Nuevo", "1");
    cmdEditar = BotonComando(this, "cmdEditar", "&Editar", "3");
    cmdEliminar = BotonComando(this, "cmdEliminar", "E&liminar", "2");
    // Re-activation is the other side of a deletion: the same right.
    CmdRehabilitarProfesionales = BotonComando(this, "CmdRehabilitarProfesionales", "Re&habilitar", "2");
    CmdCerrar = BotonComando(this, "CmdCerrar", "Ce&rrar", nullptr);
    auto *botones = new QVBoxLayout;
    for (QPushButton *b : {cmdNuevo, cmdEditar, cmdEliminar, CmdRehabilitarProfesionales, CmdCerrar})
        botones->addWidget(b);
    botones->addStretch(1);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(Frame1);
    izquierda->addWidget(FlgProfesional, 1);
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(60), Px(120), Px(120));
    capa->addLayout(izquierda, 1);
    capa->addLayout(botones);
    ArmarEncabezadoGrilla(kTitulos, kAnchos, FlgProfesional);
    m_criterios = CriteriosBuscados({TxtNombre, TxtMatriculaNac, TxtMatriculaPro, TxtNroDoc});
    for (CajaTexto *c : {TxtNombre, TxtMatriculaNac, TxtMatriculaPro, TxtNroDoc})
        connect(c, &CajaTexto::LostFocus, this, [this, c] {
            if (!c->Text().isEmpty() && !Cerrada() && m_criterios.Cambiaron())
                ConstruirGrillaProfesional();
        });
    // The list has no search button: Enter in a criterion searches, rather
    // than pressing Editar with no row chosen.
    CriterioConEnter({TxtNombre, TxtMatriculaNac, TxtMatriculaPro, TxtNroDoc}, [this] {
        if (!Cerrada())
            ConstruirGrillaProfesional();
    });
    connect(cmdNuevo, &QPushButton::clicked, this, [this] { cmdNuevo_Click(); });
    connect(cmdEditar, &QPushButton::clicked, this, [this] { cmdEditar_Click(); });
    setAbrirFila(FlgProfesional, {cmdEditar});
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(CmdRehabilitarProfesionales, &QPushButton::clicked, this, [this] { CmdRehabilitarProfesionales_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] {
        m_reabrir = true;
        Unload();
    });
}

void frmProfesional::AlCargar()
{
    if (frmProfesionalABM *r = FormularioExistente<frmProfesionalABM>())
        r->cmdBuscar->setEnabled(false);
    Centrar(9945, 4575, 420 + 420 + 400);
    PasoVentana(this, [this] {
        strConexion = CadenaConexion();
        if (!ConstruirGrillaProfesional())
            return;
        strAcciones = CargarPermisos(this, funcion::Profesionales, strConexion);
    });
}

bool frmProfesional::ConstruirGrillaProfesional()
{
    bool hecho = false;
    m_criterios.Olvidar();
    PasoVentana(this, [&] {
        hecho = false;
        // The rows go at once: clearing them cell by cell first costs more
        // than the next search on a long list.
        FlgProfesional->setRows(1);
        ArmarEncabezadoGrilla(kTitulos, kAnchos, FlgProfesional);
        QStringList partes;
        QVariantList valores;
        auto filtro = [&](CajaTexto *caja, const char *columna, bool contiene) {
            const QString texto = caja->Text();
            if (texto.trimmed().isEmpty())
                return;
            // A whole number's beginning typed in digits seeks its index.
            if (caja == TxtNroDoc || caja == TxtMatriculaPro) {
                const QString rangos = CondicionComienzoNumero(QLatin1String(columna), texto, &valores);
                if (!rangos.isEmpty()) {
                    partes << rangos;
                    return;
                }
            }
            partes << CondicionLike(QLatin1String(columna));
            valores << (contiene ? PatronContiene(texto) : PatronComienzo(texto));
        };
        filtro(TxtNombre, "P.d_apellidoynombre", true);
        filtro(TxtMatriculaNac, "P.n_matricula_nac", true);
        filtro(TxtMatriculaPro, "P.n_matricula_prov", false);
        filtro(TxtNroDoc, "P.n_documento", false);
        // The code and the speciality item first (kept beside the grid), then
        // the fifteen shown columns. Read along the name index (its entries
        // end with the code, which parts equal names), each professional's
        // speciality looked up by its key.
        ConsultaPaginada q;
        q.campos = QStringLiteral("P.C_profesional AS CLAVE, concat(E.descripcion,' _ ',E.id_especialidad) AS "
                                  "CLAVE_ESP, P.C_profesional, P.d_apellidoynombre, E.descripcion, "
                                  "P.n_matricula_nac, P.n_matricula_prov, P.id_tipo_documento, P.n_documento, "
                                  "P.cuil, P.d_calle, P.d_puerta, P.d_piso, P.d_departamento, P.npostal, "
                                  "P.d_telefono, P.n_activo");
        // A part of the name alone is tested on the name index's own entries
        // as it is read in order: the first page stops at its last match, and
        // a rare part reads the narrow index, not every row. Any other filter
        // seeks its own index (or reads the rows in one pass) and its matches
        // are sorted: walking the name index would look every professional up
        // to test it.
        const bool soloNombre = partes.size() == 1 && !TxtNombre->Text().trimmed().isEmpty();
        const QString indice = partes.isEmpty() || soloNombre
                                   ? QStringLiteral("FORCE INDEX (IX_PROFESIONAL_NOMBRE)")
                                   : QStringLiteral("IGNORE INDEX FOR ORDER BY (IX_PROFESIONAL_NOMBRE)");
        q.tablas = QStringLiteral("PROFESIONAL AS P ") + indice +
                   QStringLiteral(" STRAIGHT_JOIN ESPECIALIDAD AS E ON P.id_especialidad = E.id_especialidad");
        q.condicion = partes.join(QStringLiteral(" AND "));
        q.parametros = valores;
        q.orden = {{QStringLiteral("P.d_apellidoynombre")}, {QStringLiteral("P.C_profesional")}};
        if (!m_lista.Abrir(FlgProfesional, strConexion, q, 2, FormatoGrilla{}, QString()))
            return;
        AnchosSegunTextos(FlgProfesional);
        AplicarPermisos(this, strAcciones);
        m_criterios.Anotar();
        hecho = true;
    });
    return hecho;
}

qint32 frmProfesional::ClaveFila(int fila) const
{
    if (fila < 1 || fila > m_claves.size())
        return 0;
    return m_claves[fila - 1].value(0).toInt();
}

void frmProfesional::ElegirClave(qint32 clave)
{
    for (int fila = 1; clave != 0 && fila <= m_claves.size() && fila < FlgProfesional->Rows(); ++fila)
        if (ClaveFila(fila) == clave) {
            FlgProfesional->ElegirFila(fila);
            if (FlgProfesional->isEnabled())
                FlgProfesional->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void frmProfesional::Copiar(int fila)
{
    auto &r = Formulario<frmProfesionalABM>();
    auto celda = [&](int c) { return FlgProfesional->TextMatrix(fila, c); };
    r.intCodProfesional = ClaveFila(fila);
    r.txtNombre->setText(celda(1));
    const QString especialidad = m_claves[fila - 1].value(1).toString();
    int elegido = -1;
    for (int i = 0; i < r.cboEspecialidad->ListCount(); ++i)
        if (r.cboEspecialidad->List(i) == especialidad)
            elegido = i;
    r.cboEspecialidad->setListIndex(elegido);
    r.txtMatriculaNac->setText(celda(3));
    r.txtMatriculaPro->setText(celda(4));
    int tipo = -1;
    for (int i = 0; i < r.CboTipoDoc->ListCount() && tipo < 0; ++i)
        if (r.CboTipoDoc->List(i) == celda(5))
            tipo = i;
    r.CboTipoDoc->setListIndex(tipo);
    r.TxtNroDoc->setText(celda(6));
    r.txtRif->setText(celda(7));
    r.txtCalle->setText(celda(8));
    r.txtPuerta->setText(celda(9));
    r.txtPiso->setText(celda(10));
    r.txtDepto->setText(celda(11));
    // A row without a locality shows none, not the one of the row before.
    r.TxtCuGeo->clear();
    r.domicilio->strNpostal.clear();
    if (!celda(12).trimmed().isEmpty())
        r.LlenarFormulario(celda(12));
    r.txtTelefono->setText(celda(13));
    // The row as stored now (the list's page may be older), kept as read.
    r.LeerProfesional();
}

void frmProfesional::cmdEditar_Click()
{
    const int fila = FlgProfesional->RowSel();
    if (fila <= 0 || fila > m_claves.size()) {
        MsgBox(kSeleccionar, vbOKOnly);
        if (cmdEditar->isEnabled())
            cmdEditar->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto &r = Formulario<frmProfesionalABM>();
    if (!r.Cargada() && !r.Cargar())
        return;
    r.strAccion = QStringLiteral("Editar");
    r.setCaption(QStringLiteral("Editar Profesional"));
    r.HabilitarControles(true);
    r.cmdAceptar->setEnabled(true);
    r.chkActivo->setEnabled(true);
    r.chkActivo->setChecked(true);
    Copiar(fila);
    r.bActivo = FlgProfesional->TextMatrix(fila, 14) == QLatin1String("No") ? QStringLiteral("0") : QStringLiteral("1");
    if (r.bActivo == QLatin1String("0")) {
        // Shown, not saved: only Re&habilitar brings it back.
        r.CancelarControles();
        r.CmdBusca1->setEnabled(false);
        r.chkActivo->setEnabled(false);
        r.chkActivo->setChecked(false);
        r.cmdAceptar->setEnabled(false);
    }
    r.Marco()->setEnabled(true);
    // The list waits under the record, as its caller, until the record is
    // saved or left.
    r.Show(this);
    Marco()->setEnabled(false);
    r.Activar();
}

void frmProfesional::cmdEliminar_Click()
{
    const int fila = FlgProfesional->RowSel();
    if (fila <= 0 || fila > m_claves.size()) {
        MsgBox(kSeleccionar, vbOKOnly);
        if (cmdEditar->isEnabled())
            cmdEditar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (FlgProfesional->TextMatrix(fila, 14) == QLatin1String("No")) {
        MsgBox(QStringLiteral(" El Profesional ya esta deshabilitado no se puede Eliminar "), vbExclamation);
        return;
    }
    auto &r = Formulario<frmProfesionalABM>();
    if (!r.Cargada() && !r.Cargar())
        return;
    r.strAccion = QStringLiteral("Eliminar");
    r.setCaption(QStringLiteral("Eliminar Profesional"));
    r.cmdAceptar->setEnabled(true);
    // The row is active: the deactivation must not stop at a box left clear.
    r.chkActivo->setChecked(true);
    Copiar(fila);
    r.Marco()->setEnabled(true);
    r.CancelarControles();
    r.Show(this);
    Marco()->setEnabled(false);
    r.Activar();
}

void frmProfesional::cmdNuevo_Click()
{
    m_reabrir = true;
    Unload();
}

void frmProfesional::CmdRehabilitarProfesionales_Click()
{
    const int fila = FlgProfesional->RowSel();
    if (fila <= 0 || fila > m_claves.size()) {
        MsgBox(kSeleccionar, vbOKOnly);
        return;
    }
    if (FlgProfesional->TextMatrix(fila, 14) != QLatin1String("No")) {
        MsgBox(QStringLiteral("El Profesional seleccionado se encuentra Activo!"), vbInformation);
        return;
    }
    const qint32 clave = ClaveFila(fila);
    bool ok = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                // Rehabilitar answers to the delete right, read again now.
                if (!DerechoVigente(*conexion, funcion::Profesionales, DerechoEliminar))
                    return false;
                // The professional means its stored row (one another workstation
                // removed stops the save); its links are whatever it has.
                Prestacion p;
                p.conConexion = conexion.get();
                p.strTabla = QStringLiteral("PROFESIONAL");
                p.strCondicion = QStringLiteral("C_PROFESIONAL = ?");
                p.parametros = {clave};
                if (!p.Rehabilitar2(FilasEsperadas::AlMenosUna))
                    return false;
                // Only its links to providers still active come back, and those
                // providers are held as they are: a link of a removed provider
                // stays removed. The links by the professional's index, then
                // each provider by its key, whatever the server makes of small
                // tables: read the other way, or the providers scanned into a
                // join buffer, it would lock every provider.
                const RecordsetPtr vivos = conexion->Execute(
                    QStringLiteral("SELECT P.C_PRESTADOR FROM REL_PROFESIONALESXPRESTADOR R FORCE INDEX "
                                   "(IX_REL_PROFXPREST_PROF) STRAIGHT_JOIN PRESTADOR P FORCE INDEX (PRIMARY) ON "
                                   "P.C_PRESTADOR = R.C_PRESTADOR WHERE R.C_PROFESIONAL = ? AND P.N_ACTIVO = 1 "
                                   "LOCK IN SHARE MODE"),
                    {clave});
                QVariantList prestadores;
                for (vivos->MoveFirst(); !vivos->Eof(); vivos->MoveNext())
                    prestadores << vivos->Fields(0).Entero();
                if (prestadores.isEmpty())
                    return true;
                p.strTabla = QStringLiteral("REL_PROFESIONALESXPRESTADOR");
                p.strCondicion = QStringLiteral("C_PROFESIONAL = ? AND C_PRESTADOR IN (") +
                                 MarcasLigadas(prestadores.size()) + QLatin1Char(')');
                p.parametros = QVariantList{clave} + prestadores;
                return p.Rehabilitar2();
            },
            QString(), RegistroDeVentana(this, {QStringLiteral("Rehabilitar"), clave}));
    });
    // Saved, or the row is gone: the list shows the rows as they are now.
    if ((ok || GuardadoSinFila()) && !Cerrada())
        ConstruirGrillaProfesional();
}

bool frmProfesional::AlPedirCierre(bool porCodigo)
{
    if (!porCodigo)
        m_reabrir = true;
    return true;
}

void frmProfesional::AlDescargar()
{
    if (m_dejarRegistro)
        return;
    // Closing the list leaves the record ready for a new professional.
    if (frmProfesionalABM *r = FormularioExistente<frmProfesionalABM>(); r && !r->Cerrada())
        r->VolverANuevo(QStringLiteral("Nuevo Profesional"));
    else if (m_reabrir)
        AbrirVentana(QStringLiteral("frmProfesionalABM"));
}

} // namespace vrd
