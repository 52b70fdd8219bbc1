#include "beneficiaries/busquedaafiliados.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/lecturapaginada.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/sentenciasdeunavez.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/cuentaaparte.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace vrd {

namespace {
constexpr int kFuncionAfiliados = funcion::Beneficiarios;
constexpr int kTamanoPorDefecto = 50;

bool SoloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A count as the status line and the paging keep it.
qint32 TotalDe(qint64 n)
{
    return qint32(qBound(qint64(0), n, qint64(std::numeric_limits<qint32>::max())));
}

// The columns of a page, the grid's in its order; the flag of who gave the
// affiliate its entry where the window shows it.
QString CamposPagina(bool conAltaPrestador)
{
    QString campos = QStringLiteral("AF.id_beneficio,AF.id_parentesco,PE.sexo, PE.fecha_nacimiento,"
                                    "PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AF.ni_activo");
    if (conAltaPrestador)
        campos += QStringLiteral(", AF.ni_alta_por_presta");
    return campos;
}
} // namespace

ConsultaAfiliados ArmarConsultaAfiliados(const CriteriosAfiliado &c, bool nombreDesdeInicio, bool documentoExacto)
{
    ConsultaAfiliados q;
    q.tabla = QStringLiteral("AFILIADO AS AF INNER JOIN BENEFICIO AS B ON B.id_beneficio = AF.id_beneficio"
                             " INNER JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona ");
    QStringList partes;
    if (!c.apellidoNombre.isEmpty()) {
        partes << CondicionLike(QStringLiteral("PE.apellido_nombre"));
        q.parametros << (nombreDesdeInicio ? PatronComienzo(c.apellidoNombre) : PatronContiene(c.apellidoNombre));
    }
    if (!c.beneficio.isEmpty()) {
        partes << CondicionLike(QStringLiteral("AF.id_beneficio"));
        q.parametros << PatronComienzo(c.beneficio);
    }
    if (!c.tipoDocumento.isEmpty()) {
        partes << QStringLiteral("PE.id_tipo_documento = ?");
        q.parametros << c.tipoDocumento;
    }
    const QString documento = c.nroDocumento.trimmed();
    if (!c.nroDocumento.isEmpty()) {
        if (documentoExacto) {
            bool ok = false;
            const qlonglong numero = documento.toLongLong(&ok);
            if (SoloDigitos(documento) && ok) {
                partes << QStringLiteral("PE.nro_documento = ?");
                q.parametros << numero;
            } else {
                // Not a number: no document equals it.
                partes << QStringLiteral("1 = 0");
            }
        } else {
            partes << CondicionLike(QStringLiteral("PE.nro_documento"));
            q.parametros << PatronContiene(documento);
        }
    }
    if (!c.parentesco.isEmpty()) {
        partes << QStringLiteral("AF.id_parentesco = ?");
        q.parametros << c.parentesco;
    }
    if (c.soloPrestador)
        partes << QStringLiteral("AF.ni_alta_por_presta = 1");
    // A fragment looked for anywhere in the name or the document cannot seek:
    // the narrow person index (PX) is read once and only its matches are
    // joined, not the whole join in benefit order (seconds over a million rows).
    // A name's beginning (without a document number, which its own index
    // serves better) reads the same narrow index as a range. Their matches
    // reach the beneficiaries through their person index, which holds the
    // active flag and the key, and the wide person row is joined outer on its
    // own key: the count never reads a wide row (the server drops the unused
    // join), and the page reads the keys first (ClavesPrimero), each match's
    // key from the narrow indexes alone, so that sorting them all costs no
    // wide row.
    const bool nombreEnCualquierParte = !c.apellidoNombre.isEmpty() && !nombreDesdeInicio;
    const bool documentoEnCualquierParte = !c.nroDocumento.isEmpty() && !documentoExacto;
    const bool comienzoDelNombre = !c.apellidoNombre.isEmpty() && nombreDesdeInicio && c.nroDocumento.isEmpty();
    if ((nombreEnCualquierParte || documentoEnCualquierParte || comienzoDelNombre) && c.beneficio.isEmpty()) {
        const bool porNombre = !c.apellidoNombre.isEmpty();
        if (nombreEnCualquierParte || documentoEnCualquierParte) {
            // A broad fragment finds the rows of a page within the first
            // beneficiaries in benefit order: walking them stops at the page's
            // last row, where the narrow index would join and sort every match.
            q.tablaRecorrido = QStringLiteral("AFILIADO AS AF FORCE INDEX (PRIMARY) STRAIGHT_JOIN BENEFICIO AS B ON "
                                              "B.id_beneficio = AF.id_beneficio STRAIGHT_JOIN PERSONA AS PE ON "
                                              "AF.id_persona = PE.id_persona ");
            q.condicionRecorrido = QStringLiteral("AF.ni_activo = 1 and ") + partes.join(QStringLiteral(" AND "));
            // The longest walk worth trying costs about a third of the narrow
            // index's read it spares, which reads every entry: over a million
            // persons a walk examines some thousand rows a millisecond, the
            // document index is read in some 150 ms and the name index, half
            // as wide again, in some 250 ms. A walk that the first one's rate
            // misled costs no more than that third on top of the index.
            q.alcanceRecorrido = porNombre ? 16 : 10;
        }
        q.tabla = QStringLiteral("PERSONA AS PX FORCE INDEX (%1) STRAIGHT_JOIN AFILIADO AS AF FORCE INDEX "
                                 "(idx_afiliado_persona) ON AF.id_persona = PX.id_persona STRAIGHT_JOIN BENEFICIO "
                                 "AS B ON B.id_beneficio = AF.id_beneficio LEFT JOIN PERSONA AS PE ON PE.id_persona "
                                 "= PX.id_persona ")
                      .arg(porNombre ? QStringLiteral("idx_persona_nombre") : QStringLiteral("idx_persona_documento"));
        q.clavesPrimero = true;
        for (QString &parte : partes)
            parte.replace(porNombre ? QStringLiteral("PE.apellido_nombre") : QStringLiteral("PE.nro_documento"),
                          porNombre ? QStringLiteral("PX.apellido_nombre") : QStringLiteral("PX.nro_documento"));
    }
    // The document type alone matches nearly every person: the page walks the
    // beneficiaries in benefit order and stops at its last row, instead of
    // sorting the whole join (seconds over a million rows) to take the first.
    if (!c.tipoDocumento.isEmpty() && c.apellidoNombre.isEmpty() && c.beneficio.isEmpty() && c.nroDocumento.isEmpty() &&
        c.parentesco.isEmpty() && !c.soloPrestador)
        q.tabla = QStringLiteral("AFILIADO AS AF STRAIGHT_JOIN BENEFICIO AS B ON B.id_beneficio = AF.id_beneficio"
                                 " STRAIGHT_JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona ");
    q.vacia = partes.isEmpty();
    q.condicion = QStringLiteral("AF.ni_activo = 1 and ") + partes.join(QStringLiteral(" AND "));
    return q;
}

void ArmarSondeoAfiliados(const ConsultaAfiliados &q, Prestacion &p, qint32 limite)
{
    p.strTabla = QStringLiteral("(SELECT AF.id_beneficio FROM ") + q.tabla + QStringLiteral(" WHERE ") + q.condicion +
                 QStringLiteral(" LIMIT ?) AS M");
    p.strCondicion.clear();
    p.strOrden.clear();
    p.parametros = q.parametros;
    p.parametros << limite;
}

void ArmarPaginaAfiliados(const ConsultaAfiliados &q, Prestacion &p, const QString &campos, qint64 desde, int tamano,
                          qint64 examinar)
{
    p.strCamposTabla = campos;
    p.parametros = q.parametros;
    p.parametros << desde << tamano;
    if (examinar > 0 && !q.tablaRecorrido.isEmpty()) {
        p.strTabla = q.tablaRecorrido;
        p.strCondicion = q.condicionRecorrido;
        // Bounded: a fragment too rare to fill the page there is left to the
        // narrow index.
        p.strOrden =
            QStringLiteral("AF.id_beneficio, AF.id_parentesco LIMIT ?, ? ROWS EXAMINED ") + QString::number(examinar);
        return;
    }
    if (!q.clavesPrimero) {
        p.strTabla = q.tabla;
        p.strCondicion = q.condicion;
        p.strOrden = QStringLiteral("AF.id_beneficio LIMIT ?, ?");
        return;
    }
    // The page's keys come from the narrow indexes alone; only its own rows
    // read the wide beneficiary and person rows. The kinship breaks the ties
    // of a benefit, so the keys and the rows shown follow one order. Every
    // match is read to sort them: their number comes with the page, as the
    // last field of each row, at no further cost.
    p.strCamposTabla += QStringLiteral(", K.coincidencias");
    p.strTabla = QStringLiteral("(SELECT AF.id_beneficio, AF.id_parentesco, COUNT(*) OVER () AS coincidencias FROM ") +
                 q.tabla + QStringLiteral(" WHERE ") + q.condicion +
                 QStringLiteral(" ORDER BY AF.id_beneficio, AF.id_parentesco LIMIT ?, ?) AS K STRAIGHT_JOIN "
                                "AFILIADO AS AF ON AF.id_beneficio = K.id_beneficio AND AF.id_parentesco = "
                                "K.id_parentesco STRAIGHT_JOIN PERSONA AS PE ON PE.id_persona = AF.id_persona ");
    p.strCondicion.clear();
    p.strOrden = QStringLiteral("AF.id_beneficio, AF.id_parentesco");
}

BusquedaAfiliados::BusquedaAfiliados(const Config &config) : m_config(config)
{
    FraAfiliado = new QGroupBox(QStringLiteral("Afiliado"), this);
    lblBeneficio = new QLabel(QStringLiteral("Beneficio:"), FraAfiliado);
    TxtBeneficio = new CajaTexto(FraAfiliado);
    lblParentesco = new QLabel(QStringLiteral("Parentesco:"), FraAfiliado);
    TxtParentesco = new CajaTexto(FraAfiliado);
    lblTipoDoc = new QLabel(QStringLiteral("Tipo Doc:"), FraAfiliado);
    CboTipoDoc = new Combo(FraAfiliado);
    lblNroDoc = new QLabel(QStringLiteral("Nro. Doc.:"), FraAfiliado);
    TxtNroDoc = new CajaTexto(FraAfiliado);
    lblApeNom = new QLabel(QStringLiteral("Apellido y Nombre:"), FraAfiliado);
    TxtApeNom = new CajaTexto(FraAfiliado);
    ChkxPrestador = new QCheckBox(QStringLiteral("Mostrar solamente los Afiliados dados de Alta por los Prestadores."),
                                  FraAfiliado);
    cmdBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    CmdLimpiar = new QPushButton(QStringLiteral("L&impiar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    flgPrestador = new Grilla(this);
    Command1 = new QPushButton(QStringLiteral("<"), this);
    TxtParcer = new CajaTexto(this);
    Command2 = new QPushButton(QStringLiteral(">"), this);
    Label1 = new QLabel(this);

    FraAfiliado->setObjectName(QStringLiteral("FraAfiliado"));
    TxtBeneficio->setObjectName(QStringLiteral("TxtBeneficio"));
    TxtParentesco->setObjectName(QStringLiteral("TxtParentesco"));
    CboTipoDoc->setObjectName(QStringLiteral("CboTipoDoc"));
    TxtNroDoc->setObjectName(QStringLiteral("TxtNroDoc"));
    TxtApeNom->setObjectName(QStringLiteral("TxtApeNom"));
    ChkxPrestador->setObjectName(QStringLiteral("ChkxPrestador"));
    cmdBuscar->setObjectName(QStringLiteral("cmdBuscar"));
    CmdLimpiar->setObjectName(QStringLiteral("CmdLimpiar"));
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    flgPrestador->setObjectName(QStringLiteral("flgPrestador"));
    TxtParcer->setObjectName(QStringLiteral("TxtParcer"));

    TxtParentesco->setMaxLength(4);
    TxtNroDoc->setMaxLength(15);
    TxtApeNom->setMaxLength(60);
    TxtParcer->setText(QString::number(kTamanoPorDefecto));
    TxtParcer->setAlignment(Qt::AlignCenter);
    TxtParcer->setMaximumWidth(Px(600));
    // The design's widths as the least, or what a whole benefit number, kinship
    // or document needs at a larger font.
    AnchoParaTexto(TxtBeneficio, QString(12, QLatin1Char('0')), 1300);
    AnchoParaTexto(TxtParentesco, QString(4, QLatin1Char('0')), 600);
    // Its width does not wait for the types read at load: a list that widened
    // then would widen the whole window.
    CboTipoDoc->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CboTipoDoc->setMinimumContentsLength(4);
    CboTipoDoc->ensurePolished();
    TamanoDeDiseno(CboTipoDoc, 1000);
    AnchoParaTexto(TxtNroDoc, QString(15, QLatin1Char('0')), 1300);
    // As wide as the design's row gave it at the design font.
    AnchoDeCajaLarga(TxtApeNom, 2805);
    // The design's rows stay in sight at any font: the window grows to them.
    FilasDeDiseno(flgPrestador, 4740);
    // The user may make the window larger: the grid takes the room.
    setEstirable(true);
    Command1->setMaximumWidth(Px(500));
    Command2->setMaximumWidth(Px(500));
    FijarTag(cmdBuscar, QStringLiteral("4"));
    FijarTag(CmdLimpiar, QStringLiteral("2"));
    setBotonPorDefecto(cmdBuscar);

    FiltrarTecla(TxtApeNom, kTeclaAlfanumerica);
    FiltrarTecla(TxtBeneficio, kTeclaNumeros);
    FiltrarTecla(TxtNroDoc, kTeclaNumeros);
    FiltrarTecla(TxtParentesco, kTeclaNumeros);

    Disponer();

    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] { Limpiar(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(Command1, &QPushButton::clicked, this, [this] { PaginaAnterior(); });
    connect(Command2, &QPushButton::clicked, this, [this] { PaginaSiguiente(); });
    // A click chooses exactly one row.
    connect(flgPrestador, &Grilla::SelChange, this, [this] { flgPrestador->setRowSel(flgPrestador->Row()); });
}

void BusquedaAfiliados::Disponer()
{
    // Two rows of criteria: the name row of its own, so that its long
    // caption does not widen the first column, with the check box beside
    // the name: a row less for the list. At a font where the name would
    // show fewer characters there than at the design's, the check box goes
    // on a line of its own under it, and the name takes the row.
    auto *campos = new QGridLayout(FraAfiliado);
    campos->addWidget(lblBeneficio, 0, 0);
    campos->addWidget(TxtBeneficio, 0, 1);
    campos->addWidget(lblParentesco, 0, 2);
    campos->addWidget(TxtParentesco, 0, 3);
    campos->addWidget(lblTipoDoc, 0, 4);
    campos->addWidget(CboTipoDoc, 0, 5);
    campos->addWidget(lblNroDoc, 0, 6);
    campos->addWidget(TxtNroDoc, 0, 7);
    auto *nombre = new QHBoxLayout;
    nombre->addWidget(lblApeNom);
    nombre->addWidget(TxtApeNom, 1);
    nombre->addWidget(ChkxPrestador);
    campos->addLayout(nombre, 1, 0, 1, 8);
    OtraFormaSiLaCajaNoCabe(
        this, TxtApeNom,
        [this, campos, nombre] {
            nombre->removeWidget(ChkxPrestador);
            campos->addWidget(ChkxPrestador, 2, 0, 1, 8);
        },
        [this, campos, nombre] {
            campos->removeWidget(ChkxPrestador);
            nombre->addWidget(ChkxPrestador);
        });
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(7, 1);
    m_botones = new QHBoxLayout;
    m_botones->addStretch(1);
    m_botones->addWidget(cmdBuscar);
    m_botones->addWidget(CmdLimpiar);
    m_botones->addWidget(cmdCerrar);
    auto *paginas = new QHBoxLayout;
    paginas->addWidget(Command1);
    paginas->addWidget(TxtParcer);
    paginas->addWidget(Command2);
    paginas->addWidget(Label1, 1);
    auto *capa = new QGridLayout(this);
    capa->addWidget(FraAfiliado, 0, 0, 1, 2);
    capa->addLayout(m_botones, 1, 0, 1, 2);
    capa->addWidget(flgPrestador, 2, 0, 1, 2);
    capa->addLayout(paginas, 3, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(0, 1);
    // At a font where the window would be taller than its room, the buttons
    // go into a column beside the criteria and the list, whose rows keep
    // the height their row had.
    BotonesAlLadoSiNoCabe(this, capa, m_botones, {FraAfiliado, flgPrestador});
    // Still too tall so (the check box on a line of its own), the paging
    // goes to the foot of that column, its status wrapped above it, and
    // the list keeps the row it had.
    OtraFormaSiNoCabe(
        this, Qt::Vertical,
        [this, capa, paginas] {
            capa->removeItem(paginas);
            paginas->removeWidget(Label1);
            paginas->addStretch(1);
            // Wrapped within the column, as wide as the longest word of its
            // texts: no status it shows widens the window.
            Label1->setWordWrap(true);
            AnchoSegunMuestra(Label1, QStringLiteral("Seleccionados:"), 0);
            m_botones->addWidget(Label1);
            m_botones->addLayout(paginas);
        },
        [this, capa, paginas, minimo = Label1->minimumWidth()] {
            m_botones->removeItem(paginas);
            m_botones->removeWidget(Label1);
            delete paginas->takeAt(paginas->count() - 1);
            Label1->setWordWrap(false);
            Label1->setMinimumWidth(minimo);
            paginas->addWidget(Label1, 1);
            capa->addLayout(paginas, 3, 0, 1, 2);
        });
}

bool BusquedaAfiliados::CargarBusqueda()
{
    Centrar(11145, 6915, 420 + 420 + 400, 100);
    strConexion = CadenaConexion();
    if (CargarPermisos(this, kFuncionAfiliados, strConexion).isEmpty())
        return false;
    if (!ConstruirComboTipoDoc())
        return false;
    ArmarEncabezado();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    intRegistroActual = 0;
    Reacomodar(false);
    return true;
}

void BusquedaAfiliados::Reacomodar(bool ultimaVez)
{
    // The buttons beside take of the name's row: the box is looked at again.
    ElegirForma(
        this, [this] { Centrar(11145, 6915, 420 + 420 + 400, 100); }, ultimaVez);
}

void BusquedaAfiliados::AgregarBoton(QPushButton *boton, QPushButton *antesDe)
{
    m_botones->insertWidget(m_botones->indexOf(antesDe), boton);
}

void BusquedaAfiliados::AlActivar()
{
    // Measured once shown, with the list's header in.
    Reacomodar(true);
}

void BusquedaAfiliados::ArmarEncabezado()
{
    ArmarEncabezadoGrilla(m_config.titulos, m_config.anchos, flgPrestador);
    AnchosSegunTextos(flgPrestador, flgPrestador->Rows());
}

bool BusquedaAfiliados::ConstruirComboTipoDoc()
{
    bool ok = false;
    PasoVentana(this, [&] {
        CboTipoDoc->Clear();
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        if (!Seleccionar(p, QStringLiteral("TIPO_DOC AS TD"), QStringLiteral("TD.id_tipo_documento"), QString(), {},
                         QStringLiteral("TD.id_tipo_documento")))
            return;
        for (auto &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
            CboTipoDoc->AddItem(rs.Fields(0).Texto().trimmed());
        ok = true;
    });
    return ok;
}

int BusquedaAfiliados::TamanoPagina()
{
    bool numero = false;
    const qint64 t = TxtParcer->text().trimmed().toLongLong(&numero);
    if (numero && TamanoValido(t))
        return int(t);
    TxtParcer->setText(QString::number(kTamanoPorDefecto));
    return kTamanoPorDefecto;
}

void BusquedaAfiliados::cmdBuscar_Click()
{
    const QString espera = QStringLiteral("Espere que se está Procesando la Búsqueda...");
    const bool anterior = Command1->isEnabled(), siguiente = Command2->isEnabled();
    Label1->setText(espera);
    Label1->repaint();
    DetenerPaginas();
    // The offset is kept: a search reads the page the paging buttons left.
    if (ConstruirGrillaAfiliado() || Label1->text() != espera)
        return;
    // Refused (no criterion) or failed: nothing is processing any more, and
    // the paging buttons are as they were.
    Label1->clear();
    SeguirPaginas(anterior, siguiente);
}

CriteriosAfiliado BusquedaAfiliados::Criterios() const
{
    CriteriosAfiliado c;
    c.apellidoNombre = TxtApeNom->text();
    c.beneficio = TxtBeneficio->text();
    c.tipoDocumento = CboTipoDoc->ListIndex() >= 0 ? CboTipoDoc->Text() : QString();
    c.nroDocumento = TxtNroDoc->text();
    c.parentesco = TxtParentesco->text();
    c.soloPrestador = ChkxPrestador->isChecked();
    return c;
}

// The page read is shown with its status line: the count when it is known,
// or the paging held until the counting thread brings it (amplia).
void BusquedaAfiliados::MostrarPagina(AgregadorFilas &filas, qint32 total, bool amplia)
{
    intCantTotalRegistros = total;
    m_totalConocido = !amplia;
    const bool conFilas = filas.Terminar() > 0;
    if (conFilas) {
        // Every cell of the page aligned left and centred.
        for (int j = 0; j < flgPrestador->Cols(); ++j)
            flgPrestador->setColAlignment(j, Grilla::flexAlignLeftCenter);
        flgPrestador->setRow(0);
        flgPrestador->setRowSel(0);
        // Of a long page only a sample is measured (its first rows and its
        // last screenful): measuring every text would cost more than
        // reading them.
        AnchosConFilasNuevas(flgPrestador, 1, flgPrestador->Rows() - 1);
    }
    flgPrestador->setRedraw(true);
    AlLlenarGrilla(conFilas);
    // A count as quick as the page is shown with it, in one paint.
    if (const qint64 contadas = m_contadas->load(); amplia && contadas >= 0) {
        intCantTotalRegistros = TotalDe(contadas);
        m_totalConocido = true;
        amplia = false;
        SoltarConteo(false);
    }
    // The page laid out at once: the paint that shows it, and the
    // status line with it or with a count that comes after it, paint
    // its rows once.
    flgPrestador->Refresh();
    if (amplia) {
        // The rows are on screen before the exact count runs; the paging
        // buttons wait for it.
        flgPrestador->repaint();
        m_etiquetaPendiente = Label1->text();
        DetenerPaginas();
        return;
    }
    if (intCantTotalRegistros < 1)
        Label1->setText(QStringLiteral("No se hallaron registros para esa búsqueda"));
    else
        Label1->setText(QStringLiteral("Registro Actual: %1 Cant.Total de Registros Seleccionados: %2")
                            .arg(intRegistroActual)
                            .arg(intCantTotalRegistros));
    SeguirPaginas();
}

bool BusquedaAfiliados::ConstruirGrillaAfiliado()
{
    bool resultado = false;
    m_armando = true;
    PasoVentana(this, [&] {
        resultado = false;
        SoltarConteo();
        ArmarEncabezado();
        const ConsultaAfiliados q =
            ArmarConsultaAfiliados(Criterios(), m_config.nombreDesdeInicio, m_config.documentoExacto);
        if (q.vacia) {
            MsgBox(QStringLiteral("Debe Ingresar algún campo de Búsqueda."));
            return;
        }
        const int tamano = TamanoPagina();
        auto conexion = AbrirConexion(strConexion);
        // Its pages' keys walk narrow indexes read alone (see SentenciasDeUnaVez).
        const SentenciasDeUnaVez deUnaVez;
        Prestacion p;
        p.conConexion = conexion.get();
        const QString campos = CamposPagina(m_config.conAltaPrestador);
        // The page's rows go from the server straight into the grid, each
        // as one block of its texts: a page may hold a hundred thousand rows,
        // which would otherwise be held twice, once as values and once as
        // texts. A page read with the number of matches keeps that last
        // field out of the grid.
        FormatoGrilla formato;
        formato.campoActivo = QStringLiteral("ni_activo");
        flgPrestador->setRedraw(false);
        std::optional<AgregadorFilas> filas;
        qint64 coincidencias = -1;
        auto leerPagina = [&](bool conCuenta) {
            filas.emplace(flgPrestador, 0, formato, static_cast<ClavesFilas *>(nullptr), conCuenta ? 1 : 0);
            return p.SeleccionPorFilas(
                [&](const LectorFilas &fila) {
                    if (conCuenta && coincidencias < 0)
                        coincidencias = fila.Fields(fila.FieldCount() - 1).Entero();
                    filas->Agregar(fila);
                },
                [&] {
                    filas->Deshacer();
                    coincidencias = -1;
                });
        };
        bool amplia = false;
        qint32 total = -1;
        // A fragment looked for anywhere first walks the first beneficiaries
        // in benefit order: a page found there says the fragment is broad
        // (its matches in the name index cluster by name, so counting a few
        // there can read most of it), and that page is the one to show.
        // A walk that finds some matches but not the page tells how often
        // the fragment occurs: when a walk within the column's reach would
        // find the page at that rate (twice over), it walks again that far,
        // which costs less than the narrow index would; no match at all, or
        // a page beyond that reach, goes to the narrow index.
        if (!q.tablaRecorrido.isEmpty()) {
            const qint64 alcance = qint64(filasRecorrido) * q.alcanceRecorrido;
            qint64 examinar = filasRecorrido;
            while (examinar > 0) {
                ArmarPaginaAfiliados(q, p, campos, intRegistroActual, tamano, examinar);
                if (!leerPagina(false))
                    return;
                const qint64 halladas = filas->Escritas();
                if (halladas >= tamano) {
                    amplia = true;
                    total = TotalDe(intRegistroActual + tamano);
                    // The server counts while the grid is painted.
                    EmpezarConteo(q);
                    break;
                }
                filas->Deshacer();
                // Rows were found past the offset: every match before it was
                // found too.
                const qint64 vistas = halladas > 0 ? intRegistroActual + halladas : 0;
                const qint64 necesarias =
                    vistas > 0 ? 2 * examinar * (intRegistroActual + tamano) / vistas : alcance + 1;
                examinar = examinar == filasRecorrido && necesarias <= alcance ? necesarias : 0;
            }
        }
        if (!amplia && q.clavesPrimero) {
            // One pass over the narrow index gives the page and the number of
            // matches together. A page size that holds every match shows them
            // all whatever the offset, and an offset past the last match
            // shows none: both are known from the first page.
            ArmarPaginaAfiliados(q, p, campos, intRegistroActual, tamano);
            if (!leerPagina(true))
                return;
            if (intRegistroActual > 0 && (coincidencias < 0 || coincidencias <= tamano)) {
                filas->Deshacer();
                coincidencias = -1;
                ArmarPaginaAfiliados(q, p, campos, 0, tamano);
                if (!leerPagina(true))
                    return;
                if (coincidencias > tamano)
                    filas->Deshacer();
            }
            total = TotalDe(coincidencias);
        } else if (!amplia) {
            // The server counts from the start, while the page is read: a
            // full page is shown before its count, a shorter one read from
            // the first match holds every match and is its own count.
            EmpezarConteo(q);
            ArmarPaginaAfiliados(q, p, campos, intRegistroActual, tamano);
            if (!leerPagina(false))
                return;
            const qint64 halladas = filas->Escritas();
            amplia = halladas >= tamano;
            if (amplia) {
                total = TotalDe(intRegistroActual + tamano);
            } else if (intRegistroActual == 0 || halladas > 0) {
                // Rows found past the offset: every match before it is
                // counted by it.
                total = TotalDe(intRegistroActual + halladas);
            } else {
                // Nothing past the offset: counting the matches up to one
                // more than a page tells whether the page size holds them all
                // (then they are shown from the first).
                ArmarSondeoAfiliados(q, p, tamano + 1);
                total = p.CantRegistros();
                if (total < 0)
                    return; // reported
                amplia = total > tamano;
            }
            if (!amplia) {
                // Its count is not waited for; one still running is stopped
                // only by the next count asked for, as it is about to end.
                SoltarConteo(false);
                // A page size that holds every match shows them all from the
                // first, whatever the offset.
                if (intRegistroActual > 0 && total > 0 && total <= tamano) {
                    filas->Deshacer();
                    ArmarPaginaAfiliados(q, p, campos, 0, tamano);
                    if (!leerPagina(false))
                        return;
                }
            }
        }
        MostrarPagina(*filas, total, amplia);
        resultado = true;
    });
    TerminarBusqueda(resultado);
    return resultado;
}

void BusquedaAfiliados::TerminarBusqueda(bool resultado)
{
    flgPrestador->setRedraw(true);
    m_armando = false;
    if (!resultado)
        SoltarConteo(); // the search failed: its count shows nowhere
    else if (m_conteoLlegado) {
        const auto [total, error] = *std::exchange(m_conteoLlegado, std::nullopt);
        LlegoConteo(total, error);
    } else if (!m_conteoPendiente && m_totalConocido)
        AlConocerTotal();
}

BusquedaAfiliados::~BusquedaAfiliados()
{
    SoltarConteo();
}

void BusquedaAfiliados::SoltarConteo(bool detener)
{
    m_conteoPendiente = false;
    m_conteoLlegado.reset();
    m_vigenciaConteo = std::make_shared<int>(0);
    if (detener)
        DetenerCuentaDejada();
}

void BusquedaAfiliados::EmpezarConteo(const ConsultaAfiliados &q)
{
    m_conteoPendiente = true;
    m_contadas = std::make_shared<std::atomic<qint64>>(-1);
    m_consultaConteo = {QString(), q.tabla, q.condicion, q.parametros, {}};
    ContarEnHilo();
}

void BusquedaAfiliados::ContarEnHilo()
{
    ContarAparte(
        strConexion, m_vigenciaConteo,
        [consulta = m_consultaConteo, contadas = m_contadas](Conexion &con) {
            const qint64 n = LecturaPaginada(consulta, 1).Contar(con);
            contadas->store(n);
            return n;
        },
        [this](std::optional<qint64> total, const ErrorVrd &error) {
            if (!Cerrada())
                LlegoConteo(total, error);
        });
}

void BusquedaAfiliados::LlegoConteo(std::optional<qint64> total, const ErrorVrd &error)
{
    // A count that comes while its page is still being shown (a box of its
    // read waits for the clerk) is shown once the page is.
    if (m_armando) {
        m_conteoLlegado = {total, error};
        return;
    }
    if (!total && LeerOtraVez(error, QStringLiteral("clsPrestacion"))) {
        ContarEnHilo();
        return;
    }
    m_conteoPendiente = false;
    if (!total) {
        // Reported. Nothing is processing any more: the status line says
        // what a failed count gives, and the page shown can be left by "<"
        // and ">", whose page asks for the count again; the total stays
        // unknown till then.
        if (Label1->text() == m_etiquetaPendiente)
            Label1->setText(QStringLiteral("No se hallaron registros para esa búsqueda"));
        SeguirPaginas();
        return;
    }
    intCantTotalRegistros = qint32(qBound(qint64(0), *total, qint64(std::numeric_limits<qint32>::max())));
    // A status line emptied meanwhile (the record window's save) stays so.
    if (Label1->text() == m_etiquetaPendiente)
        Label1->setText(QStringLiteral("Registro Actual: %1 Cant.Total de Registros Seleccionados: %2")
                            .arg(intRegistroActual)
                            .arg(intCantTotalRegistros));
    m_totalConocido = true;
    SeguirPaginas();
    AlConocerTotal();
}

void BusquedaAfiliados::DetenerPaginas()
{
    QWidget *foco = window()->focusWidget();
    if (m_botonConFoco && foco != m_focoDejado)
        m_botonConFoco = nullptr; // the clerk moved it since
    if ((foco == Command1 || foco == Command2) && foco->isEnabled())
        m_botonConFoco = foco;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    if (m_botonConFoco)
        m_focoDejado = window()->focusWidget();
}

void BusquedaAfiliados::SeguirPaginas(bool anterior, bool siguiente)
{
    Command1->setEnabled(anterior);
    Command2->setEnabled(siguiente);
    QPointer<QWidget> boton = std::exchange(m_botonConFoco, nullptr);
    if (boton && boton->isEnabled() && window()->focusWidget() == m_focoDejado)
        boton->setFocus();
    m_focoDejado = nullptr;
}

void BusquedaAfiliados::PaginaSiguiente()
{
    const qint32 desde = intRegistroActual;
    const bool anterior = Command1->isEnabled(), siguiente = Command2->isEnabled();
    intRegistroActual += TamanoPagina();
    if (!m_totalConocido) {
        // No count to weigh the step against: its page counts again.
        Label1->setText(QStringLiteral("Espere que se está Procesando la Búsqueda..."));
        PasoDePagina(desde, anterior, siguiente);
        return;
    }
    const bool pasado = intRegistroActual > intCantTotalRegistros;
    Label1->setText(QStringLiteral("Registro Actual: %1  Cant.Total de Registros Seleccionados: %2")
                        .arg(pasado && m_config.totalAlPasarse ? intCantTotalRegistros : intRegistroActual)
                        .arg(intCantTotalRegistros));
    if (pasado) {
        Command2->setEnabled(false);
        return;
    }
    PasoDePagina(desde, anterior, siguiente);
}

void BusquedaAfiliados::PaginaAnterior()
{
    const qint32 desde = intRegistroActual;
    const bool anterior = Command1->isEnabled(), siguiente = Command2->isEnabled();
    const int tamano = TamanoPagina();
    intRegistroActual = intRegistroActual - tamano < 0 ? 0 : intRegistroActual - tamano;
    if (!m_totalConocido)
        Label1->setText(QStringLiteral("Espere que se está Procesando la Búsqueda..."));
    else
        Label1->setText(QStringLiteral("Registro Actual: %1  Cant.Total de Registros Seleccionados: %2")
                            .arg(intRegistroActual)
                            .arg(intCantTotalRegistros));
    PasoDePagina(desde, anterior, siguiente);
}

void BusquedaAfiliados::PasoDePagina(qint32 desde, bool anterior, bool siguiente)
{
    const QString dicho = Label1->text();
    if (ConstruirGrillaAfiliado())
        return;
    // Refused (the criteria were emptied) or failed: no page of the step was
    // shown, so the step did not happen. The next search or step starts
    // where the last page shown did, nothing is processing any more, and the
    // status line does not speak of a page that is not there.
    intRegistroActual = desde;
    if (Label1->text() == dicho)
        Label1->clear();
    SeguirPaginas(anterior, siguiente);
}

void BusquedaAfiliados::Limpiar()
{
    CboTipoDoc->setListIndex(-1);
    TxtBeneficio->clear();
    TxtApeNom->clear();
    TxtNroDoc->clear();
    TxtParentesco->clear();
    ChkxPrestador->setChecked(false);
}

} // namespace vrd
