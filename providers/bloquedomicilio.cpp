#include "providers/bloquedomicilio.h"

#include "core/ui/ajuste.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/disposicion.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/medidas.h"
#include "core/ui/selectorlocalidad.h"
#include "core/ui/ventanaspornombre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <utility>

namespace vrd {

namespace {

// The street's width in twips at the design font: what the floor, flat and
// telephone under it take, less the door beside it.
constexpr int kAnchoCalle = 5000;

// The block whose picker is open: the last one that opened it.
QPointer<BloqueDomicilio> g_dueno;

// A small magnifier for the picture button.
QIcon IconoBuscar()
{
    QPixmap pm(Px(330), Px(330));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x60), 2));
    const qreal r = pm.width() * 0.3;
    p.drawEllipse(QPointF(pm.width() * 0.4, pm.height() * 0.4), r, r);
    p.drawLine(QPointF(pm.width() * 0.6, pm.height() * 0.6), QPointF(pm.width() - 2, pm.height() - 2));
    return QIcon(pm);
}

} // namespace

BloqueDomicilio::BloqueDomicilio(QWidget *marco) : QObject(marco)
{
    auto etiqueta = [marco](const char *texto, bool obligatoria) {
        auto *l = new QLabel(QString::fromUtf8(texto), marco);
        MarcarEtiqueta(l, obligatoria);
        return l;
    };
    auto caja = [marco](const char *nombre, int largo, int clase) {
        auto *c = new CajaTexto(marco);
        c->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            c->setMaxLength(largo);
        FiltrarTecla(c, clase);
        return c;
    };
    lblCalle = etiqueta("Calle:", true);
    txtCalle = caja("txtCalle", 30, kTeclaAlfanumerica);
    lblPuerta = etiqueta("Puerta:", true);
    txtPuerta = caja("txtPuerta", 5, kTeclaAlfanumerica);
    lblPiso = etiqueta("Piso:", false);
    txtPiso = caja("txtPiso", 2, kTeclaAlfanumerica);
    // Its two characters read whole in wide letters too (a floor "PB").
    AnchoSegunMuestra(txtPiso, QStringLiteral("MM"), Px(180));
    lblDepto = etiqueta("Depto:", false);
    txtDepto = caja("txtDepto", 5, kTeclaAlfanumerica);
    lblCuGeo = etiqueta("CuGeo (Localidad):", false);
    TxtCuGeo = caja("TxtCuGeo", 0, kTeclaAlfanumerica);
    TxtCuGeo->setLocked(true);
    CmdBusca = new QToolButton(marco);
    CmdBusca->setObjectName(QStringLiteral("CmdBusca1"));
    CmdBusca->setToolTip(QStringLiteral("Buscar Contacto"));
    CmdBusca->setIcon(IconoBuscar());
    CmdBusca->setIconSize(QSize(Px(330), Px(330)));
    lblTelefono = etiqueta("Teléfono:", false);
    txtTelefono = caja("txtTelefono", 20, kTeclaTelefono);
    // Its twenty characters read whole.
    AnchoSegunMuestra(txtTelefono, QStringLiteral("(0000)-00000000000000"), Px(180));
    connect(CmdBusca, &QToolButton::clicked, this, [this] { BuscarLocalidad(); });
}

void BloqueDomicilio::Ubicar(QGridLayout *g, int fila, int ancho)
{
    // The street and the locality show as many characters at any font as
    // at the design's. The street, beside its door, is drawn as wide as the
    // floor, flat and telephone under them take at the design font: the
    // row's room is its own, and grows with the font as its characters do.
    for (auto [c, twips] : {std::pair{txtCalle, qMax(ancho, kAnchoCalle)}, std::pair{TxtCuGeo, ancho}}) {
        c->setMinimumWidth(Px(twips));
        AnchoDeCajaLarga(c, twips);
    }
    // The door held to its five characters: in the telephone's column it
    // would be the wider of the two.
    AnchoDeSuValor(txtPuerta);
    auto *calle = new QHBoxLayout;
    calle->setContentsMargins(0, 0, 0, 0);
    calle->addWidget(txtCalle, 1);
    calle->addWidget(lblPuerta);
    calle->addWidget(txtPuerta);
    g->addWidget(lblCalle, fila, 0);
    g->addLayout(calle, fila, 1, 1, 5);
    g->addWidget(lblPiso, fila + 1, 0);
    g->addWidget(txtPiso, fila + 1, 1);
    g->addWidget(lblDepto, fila + 1, 2);
    g->addWidget(txtDepto, fila + 1, 3);
    g->addWidget(lblTelefono, fila + 1, 4);
    g->addWidget(txtTelefono, fila + 1, 5);
    g->addWidget(lblCuGeo, fila + 2, 0);
    g->addWidget(TxtCuGeo, fila + 2, 1, 1, 3);
    g->addWidget(CmdBusca, fila + 2, 4, Qt::AlignLeft);
    QWidget::setTabOrder(txtDepto, txtTelefono);
    QWidget::setTabOrder(txtTelefono, TxtCuGeo);
    BotonDeCampo(CmdBusca, {TxtCuGeo});
}

void BloqueDomicilio::BuscarLocalidad()
{
    auto *selector = qobject_cast<SelectorLocalidad *>(VentanaPorNombre(QStringLiteral("FrmCugeo")));
    if (!selector)
        return;
    // A block that asked before and still waits gives way: the answer is ours.
    if (g_dueno && g_dueno != this)
        g_dueno->m_esperando = false;
    g_dueno = this;
    m_esperando = true;
    m_respuesta.clear();
    connect(selector, &SelectorLocalidad::Respondida, this, &BloqueDomicilio::AlResponderSelector,
            Qt::UniqueConnection);
    connect(selector, &VentanaMdi::Descargada, this, &BloqueDomicilio::AlCerrarSelector, Qt::UniqueConnection);
    // Unlike other child windows, the picker leaves the window holding the
    // block enabled; the answer arrives when the picker closes.
    if (!selector->Cargar() || !selector->Show()) {
        m_esperando = false;
        if (g_dueno == this)
            g_dueno = nullptr;
    }
}

void BloqueDomicilio::AlResponderSelector(const QString &respuesta)
{
    if (m_esperando && g_dueno == this)
        m_respuesta = respuesta;
}

void BloqueDomicilio::AlCerrarSelector()
{
    if (!m_esperando || g_dueno != this)
        return;
    m_esperando = false;
    g_dueno = nullptr;
    const QString respuesta = std::exchange(m_respuesta, QString());
    if (respuesta.isEmpty())
        return;
    TomarRespuesta(respuesta);
    emit LocalidadElegida();
}

void BloqueDomicilio::TomarRespuesta(const QString &respuesta)
{
    const qsizetype p = respuesta.indexOf(QLatin1Char('_'));
    if (p < 0) {
        TxtCuGeo->setText(respuesta.trimmed());
        strNpostal.clear();
        return;
    }
    TxtCuGeo->setText(respuesta.mid(p + 1).trimmed());
    strNpostal = respuesta.left(p).trimmed();
}

} // namespace vrd
