/*
 * Builds the beneficiary frame, checks each box as the focus leaves it, and fills the block from a
 * stored beneficiary when the clerk accepts the offer. Control runs from the LostFocus and click
 * signals to the handlers, which take their messages and clearing rules from m_ajustes. The
 * reading and locking functions stand apart from the class and take a ControlesAfiliado pointer,
 * so a window with the same controls but no frame can use them too. The document type list starts
 * empty: ConstruirComboTipoDoc must run before an accepted offer can choose a type in it.
 */
#include "beneficiaries/bloqueafiliado.h"

#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/botoncampo.h"
#include "core/ui/ajuste.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/filascampos.h"
#include "core/ui/filtrotecla.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace vrd {

QString TresLineasBeneficio()
{
    return QStringLiteral("Digito verificador erroneo.") + QLatin1Char('\r') +
           QStringLiteral("El Nº de Beneficio ingresado no es correcto.") + QLatin1Char('\r') +
           QStringLiteral("Verifique y vuelva a ingresarlo.");
}

namespace {

constexpr qint32 kObjetoSinMetodo = 438;

// Hands back the pointer it was given, so the check fits inside an expression and a null control
// raises ErrorVrd before anything is called on it. nombre serves only to tell in the message which
// control is missing.
template <class Control>
Control *Presente(Control *control, const QString &nombre)
{
    if (!control)
        throw ErrorVrd{kObjetoSinMetodo,
                       QStringLiteral("El objeto no admite esta propiedad o método (%1)").arg(nombre)};
    return control;
}

// Paints the icon in code: the magnifier when lupa is true, otherwise a calendar sheet. The pixmap
// has the same 375 by 285 twips that the buttons take as icon size, so the two must change
// together.
QIcon Dibujo(bool lupa)
{
    QPixmap pm(Px(375), Px(285));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn one pixel inside the pixmap, so that the pen's width is not cut at the edge.
    const QRectF r(1, 1, pm.width() - 2, pm.height() - 2);
    if (lupa) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        const QRectF lente(r.left() + 2, r.top() + 1, r.height() * 0.6, r.height() * 0.6);
        p.drawEllipse(lente);
        p.drawLine(lente.bottomRight() - QPointF(2, 2), r.bottomRight() - QPointF(r.width() * 0.3, 1));
        return QIcon(pm);
    }
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // Painted after the sheet, so the band covers its top outline. In a pixmap 19 pixels tall, r
    // is 17 high and the band 17 / 3.5, nearly 5.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 3.5), QColor(0xb0, 0x3a, 0x2e));
    return QIcon(pm);
}

} // namespace

DatosAfiliado LeerBloqueAfiliado(const ControlesAfiliado *c)
{
    // The values go by position into DatosAfiliado, whose members are all QString: two of them
    // swapped here would still compile and put, say, the kinship in the benefit number.
    return {
        Presente(c->cboBeneficio, bloque::Beneficio)->text(), Presente(c->TxtParentesco, bloque::Parentesco)->text(),
        Presente(c->cboSexo, bloque::Sexo)->currentText(),    Presente(c->TxtFechaAlt, bloque::Fecha)->Text(),
        Presente(c->CboApeNom, bloque::ApeNom)->text(),       Presente(c->cboTipoDoc, bloque::TipoDoc)->currentText(),
        Presente(c->txtNroDoc, bloque::NroDoc)->text()};
}

QStringList ControlesBloqueAfiliado()
{
    return {bloque::ApeNom,      bloque::Sexo,  bloque::TipoDoc,    bloque::NroDoc,   bloque::Fecha,
            bloque::ImagenFecha, bloque::Busca, bloque::Parentesco, bloque::Beneficio};
}

void DeshabilitarDatosAfiliado(const ControlesAfiliado *c)
{
    // Paired by index with ControlesBloqueAfiliado(): a control added or moved here needs the same
    // change there, or the error names the wrong control or the loop reads past the end of the
    // names.
    const QList<QWidget *> controles{c->CboApeNom,     c->cboSexo,   c->cboTipoDoc,    c->txtNroDoc,   c->TxtFechaAlt,
                                     c->ImageFechaAfi, c->CmdBusca1, c->TxtParentesco, c->cboBeneficio};
    const QStringList nombres = ControlesBloqueAfiliado();
    for (qsizetype i = 0; i < controles.size(); ++i)
        Presente(controles[i], nombres[i])->setEnabled(false);
}

bool CargarTiposDocumentoPorCodigo(Combo *combo)
{
    combo->Clear();
    QStringList codigos;
    const bool ok = LeerTiposDocumentoPorCodigo(&codigos);
    // No early return on a failure: codigos is then empty, so nothing is added and the list stays
    // cleared.
    for (const QString &codigo : codigos)
        combo->AddItem(codigo);
    return ok;
}

CajaTexto *CajaDeAfiliado(QWidget *padre, const QString &nombre, int largo, int clase, int anchoTwips)
{
    auto *c = new CajaTexto(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    FiltrarTecla(c, clase);
    // A benefit box of 12 is measured with 13 zeros, while the name box of 60 takes the other
    // branch. The slack goes in already converted by Px, the design width still in twips.
    if (largo < 20)
        AnchoSegunMuestra(c, QString(largo + 1, QLatin1Char('0')), Px(240), anchoTwips);
    else
        AnchoDeCajaLarga(c, anchoTwips);
    return c;
}

Combo *ListaDeAfiliado(QWidget *padre, const QString &nombre, int anchoTwips)
{
    auto *c = new Combo(padre);
    c->setObjectName(nombre);
    c->setMinimumWidth(Px(anchoTwips));
    return c;
}

CajaMascara *FechaDeAfiliado(QWidget *padre)
{
    auto *c = CajaMascara::Fecha(padre);
    c->setObjectName(bloque::Fecha);
    // The filter lets digits be typed; the mask's separators are added for pasting, so that a
    // whole date such as 01/02/1980 can be pasted.
    FiltrarTecla(c, kTeclaNumeros)->setAdemasAlPegar(c->Separadores());
    c->AnchoSegunMascara(1065);
    return c;
}

BloqueAfiliado::BloqueAfiliado(AjustesBloqueAfiliado ajustes, QWidget *padre)
    : QGroupBox(QStringLiteral("Afiliado "), padre), m_ajustes(std::move(ajustes))
{
    setObjectName(QStringLiteral("fraAfiliado"));
    auto etiqueta = [this](const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        FijarColorTexto(l, vbResaltado);
        return l;
    };
    auto imagen = [this](const QString &nombre, bool lupa) {
        auto *b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setAutoRaise(true);
        // A click on the icon leaves the focus in the box being typed in, so it does not by itself
        // set off that box's LostFocus check.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(Dibujo(lupa));
        b->setIconSize(QSize(Px(375), Px(285)));
        return b;
    };

    // Qt's default tab order follows the order of creation, so moving these lines also changes the
    // way the Tab key goes through the block.
    lblBeneficio = etiqueta("Beneficio:");
    cboBeneficio = CajaDeAfiliado(this, bloque::Beneficio, 12, kTeclaNumeros, 2370);
    lblParentesco = etiqueta("Parentesco:");
    TxtParentesco = CajaDeAfiliado(this, bloque::Parentesco, 2, kTeclaNumeros, 1095);
    lblSexo = etiqueta("Sexo:");
    cboSexo = ListaDeAfiliado(this, bloque::Sexo, 645);
    LlenarSexo();
    lblFechaNacimiento = etiqueta("Fec.Nacimiento:");
    TxtFechaAlt = FechaDeAfiliado(this);
    ImageFechaAfi = imagen(bloque::ImagenFecha, false);
    lblApellidoNombre = etiqueta("Apellido y Nombre:");
    CboApeNom = CajaDeAfiliado(this, bloque::ApeNom, 60, kTeclaAlfanumerica, 4245);
    lblTipoDoc = etiqueta("Tipo Doc.:");
    cboTipoDoc = ListaDeAfiliado(this, bloque::TipoDoc, 1095);
    lblNroDoc = etiqueta("Nro.Doc.:");
    txtNroDoc = CajaDeAfiliado(this, bloque::NroDoc, 15, kTeclaNumeros, 1650);
    CmdBusca1 = imagen(bloque::Busca, true);
    CmdBusca1->setToolTip(QStringLiteral("Buscar Contacto"));

    auto *filas = new FilasDeCampos(this);
    filas->Campo({lblBeneficio, cboBeneficio});
    filas->Campo({lblParentesco, TxtParentesco});
    filas->Campo({lblSexo, cboSexo});
    filas->Campo({lblFechaNacimiento, TxtFechaAlt, ImageFechaAfi});
    filas->Salto();
    filas->Campo({lblApellidoNombre, CboApeNom});
    filas->Campo({lblTipoDoc, cboTipoDoc});
    filas->Campo({lblNroDoc, txtNroDoc, CmdBusca1});

    connect(cboBeneficio, &CajaTexto::LostFocus, this, [this] { cboBeneficio_LostFocus(); });
    connect(TxtParentesco, &CajaTexto::LostFocus, this, [this] { TxtParentesco_LostFocus(); });
    connect(TxtFechaAlt, &CajaMascara::GotFocus, this, [this] { SeleccionarTexto(TxtFechaAlt); });
    connect(TxtFechaAlt, &CajaMascara::LostFocus, this, [this] { TxtFechaAlt_LostFocus(); });
    connect(ImageFechaAfi, &QToolButton::clicked, this, [this] { ImageFechaAfi_Click(); });
    connect(CmdBusca1, &QToolButton::clicked, this, [this] { CmdBusca_Click(); });
    BotonDeCampo(ImageFechaAfi, {TxtFechaAlt});
    BotonDeCampo(CmdBusca1, {txtNroDoc, cboBeneficio, CboApeNom});
}

// Climbs to the nearest VentanaMdi because window() would go past a window held inside another, up
// to the outermost one, and the search would then disable that one. window() serves only when no
// ancestor is a VentanaMdi.
QWidget *BloqueAfiliado::Ventana() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<VentanaMdi *>(w))
            return w;
    return window();
}

void BloqueAfiliado::LlenarSexo()
{
    // Emptied first, so that calling this again does not repeat the two letters.
    cboSexo->Clear();
    cboSexo->AddItem(QStringLiteral("F"));
    cboSexo->AddItem(QStringLiteral("M"));
}

bool BloqueAfiliado::ConstruirComboTipoDoc()
{
    return CargarTiposDocumentoPorCodigo(cboTipoDoc);
}

// Changes contents only: a block locked by an accepted offer stays locked until Habilitar(true).
void BloqueAfiliado::Limpiar()
{
    for (CajaTexto *c : {cboBeneficio, TxtParentesco, CboApeNom, txtNroDoc})
        c->setText(QString());
    cboSexo->setListIndex(-1);
    cboTipoDoc->setListIndex(-1);
    TxtFechaAlt->Limpiar();
}

void BloqueAfiliado::Habilitar(bool habilitar)
{
    // The list's type is spelled out because the nine pointers are of different classes and share
    // only the QWidget base.
    for (QWidget *w : std::initializer_list<QWidget *>{cboBeneficio, TxtParentesco, cboSexo, TxtFechaAlt, ImageFechaAfi,
                                                       CboApeNom, cboTipoDoc, txtNroDoc, CmdBusca1})
        w->setEnabled(habilitar);
}

DatosAfiliado BloqueAfiliado::Datos() const
{
    return LeerBloqueAfiliado(this);
}

void BloqueAfiliado::cboBeneficio_LostFocus()
{
    const QString texto = cboBeneficio->Text();
    // An empty box passes without a message, so a required benefit number has to be demanded
    // elsewhere. Only a result of 1 counts as valid.
    if (texto.isEmpty() || ValidarBeneficio(texto) == 1)
        return;
    MsgBox(m_ajustes.mensajeBeneficio.isEmpty() ? TresLineasBeneficio() : m_ajustes.mensajeBeneficio, vbOKOnly);
    if (!m_ajustes.focoBeneficioTrasMensaje)
        return;
    Foco(cboBeneficio);
}

void BloqueAfiliado::TxtParentesco_LostFocus()
{
    const QString parentesco = TxtParentesco->Text().trimmed();
    if (parentesco.isEmpty())
        return;
    // Three outcomes: an existing kinship goes on to the offer, a missing one is told and gets the
    // focus back, and any other result ends here with no message from this method.
    if (const Existencia e = ExisteParentesco(parentesco); e != Existencia::Existe) {
        if (e == Existencia::NoExiste) {
            MsgBox(QStringLiteral("El parentesco no existe"), vbOKOnly);
            Foco(TxtParentesco);
        }
        return;
    }
    // After an accepted offer the benefit box is disabled, so this test also keeps the same
    // beneficiary from being offered again over a locked block.
    if ((m_ajustes.PuedeOfrecer && !m_ajustes.PuedeOfrecer()) || cboBeneficio->Text().isEmpty() ||
        !cboBeneficio->isEnabled())
        return;
    PasoVentana(Ventana(), [&] {
        OfertaAfiliado oferta;
        if (!BuscarAfiliadoOfrecido(cboBeneficio->Text(), TxtParentesco->Text(), &oferta) || !oferta.encontrado)
            return;
        const int respuesta =
            MsgBox(QStringLiteral("El numero de beneficiario ya  existe, desea cargar los datos asociados?"),
                   vbYesNo | vbEscSinEleccion);
        if (respuesta == vbYes) {
            const DatosAfiliado &d = oferta.datos;
            CboApeNom->setText(d.apellidoNombre);
            // A text that is not in the list gives -1, which leaves nothing chosen instead of the
            // previous choice.
            cboSexo->setListIndex(cboSexo->findText(d.sexo));
            txtNroDoc->setText(d.nroDocumento);
            // Trimmed because the list's codes were trimmed when loaded: a code stored with
            // trailing blanks would otherwise match no entry.
            cboTipoDoc->setListIndex(cboTipoDoc->findText(d.tipoDocumento.trimmed()));
            if (d.fechaNacimiento.isEmpty())
                TxtFechaAlt->Limpiar();
            else
                TxtFechaAlt->setText(d.fechaNacimiento);
            // Locked only once filled, benefit and kinship included, so that the pair cannot be
            // changed under the data loaded for it.
            DeshabilitarDatosAfiliado(this);
            return;
        }
        // Esc answers nothing: what was typed stays, for the clerk to answer
        // on leaving the box again.
        if (respuesta != vbNo) {
            Foco(TxtParentesco);
            return;
        }
        // Reached only on an outright No. With the default settings the pair is emptied and the
        // rest stays; if a window keeps both boxes, leaving the kinship box again repeats the
        // offer.
        if (m_ajustes.rechazoLimpiaBeneficio)
            cboBeneficio->setText(QString());
        if (m_ajustes.rechazoLimpiaParentesco)
            TxtParentesco->setText(QString());
        if (m_ajustes.rechazoLimpiaDatos) {
            CboApeNom->setText(QString());
            txtNroDoc->setText(QString());
            cboSexo->setListIndex(-1);
            TxtFechaAlt->Limpiar();
        }
        Foco(cboBeneficio);
    });
}

void BloqueAfiliado::TxtFechaAlt_LostFocus()
{
    // A blank date is accepted here without a message.
    if (TxtFechaAlt->Vacia())
        return;
    const QString texto = TxtFechaAlt->Text();
    if (ValidarFecha(texto)) {
        if (m_ajustes.reescribirFecha)
            TxtFechaAlt->setText(TextoFecha(LeerFechaHora(texto).date()));
        return;
    }
    // The message comes before any clearing, so the refused date is still in the box while the
    // clerk reads why.
    MsgBox(m_ajustes.mensajeFecha, m_ajustes.estiloMensajeFecha);
    Foco(TxtFechaAlt);
    if (m_ajustes.limpiaFechaInvalida)
        TxtFechaAlt->Limpiar();
}

void BloqueAfiliado::ImageFechaAfi_Click()
{
    ElegirFechaEn(TxtFechaAlt);
}

void BloqueAfiliado::CmdBusca_Click()
{
    QWidget *ventana = Ventana();
    PasoVentana(ventana, [&] {
        // The window is disabled only after the search has opened: done the other way round, a
        // failed opening would leave it disabled with no search to return from. Nothing in this
        // block enables it again.
        if (!AbrirBusquedaGeneral(m_ajustes.formulario))
            return;
        HabilitarVentana(ventana, false);
    });
}

} // namespace vrd
