#include "shell/frmasignarred.h"

#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/cargacombo.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/registroventana.h"
#include "core/ui/utilidades.h"
#include "core/valores.h"
#include "shell/consultasasignacion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vrd {

namespace {
// One block of the provider list: code, CUIT number and name of each provider.
struct BloquePrestadores {
    QString campos, tablas, condicion, orden;
};

// The provider list's blocks in its order: institutions, individuals, network
// providers, each by CUIT. Without a network every active provider, network
// providers under their network's CUIT and abbreviation; with one (its code
// bound to the "?"), its members, where a network provider counts by its own
// PRESTADOR_RED row and shows its own network's CUIT and abbreviation.
QList<BloquePrestadores> Bloques(bool deRed)
{
    QList<BloquePrestadores> bloques;
    for (TipoPrestador tipo : {TipoPrestador::Institucion, TipoPrestador::Individual}) {
        const ConsultaPrestador c = ConsultaPorTipo(tipo, deRed);
        bloques.append({QStringLiteral("P.C_PRESTADOR, ") + c.campos, c.tablas,
                        QStringLiteral("P.N_ACTIVO=1 AND ") + c.uniones, QStringLiteral("CUIT.D_NRO_CUIT")});
    }
    if (deRed)
        bloques.append({QStringLiteral("PRI.C_PRESTADOR, C.D_NRO_CUIT, R.ABREVIATURA"),
                        QStringLiteral("REL_PRESTADORESXRED RP, RED R, PRESTADOR_RED PRI, CUIT as C"),
                        QStringLiteral("PRI.N_ACTIVO=1 AND RP.C_PRESTADOR=PRI.C_PRESTADOR AND R.ID_RED=PRI.ID_RED "
                                       "AND RP.ID_RED = ? AND C.C_CUIT=R.C_CUIT"),
                        QStringLiteral("C.D_NRO_CUIT")});
    else
        bloques.append({QStringLiteral("P.C_PRESTADOR, CUIT.D_NRO_CUIT, RED.ABREVIATURA"),
                        QStringLiteral("PRESTADOR P, PRESTADOR_RED PRI, RED, CUIT"),
                        QStringLiteral("P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=3 "
                                       "AND RED.ID_RED=PRI.ID_RED AND CUIT.C_CUIT=RED.C_CUIT"),
                        QStringLiteral("CUIT.D_NRO_CUIT")});
    return bloques;
}

// Appends the blocks to the combo: of every provider when red is empty, else
// of the members of the network whose code red holds. A block whose query fails
// (already reported by the gateway) is left out and the others still come.
// False when one failed.
bool AgregarBloques(Conexion &conexion, const QVariantList &red, Combo *combo)
{
    bool todos = true;
    Prestacion p;
    p.conConexion = &conexion;
    for (const BloquePrestadores &b : Bloques(!red.isEmpty())) {
        if (Seleccionar(p, b.tablas, b.campos, b.condicion, red, b.orden))
            AgregarCombo(p.regCampos, combo);
        else
            todos = false;
    }
    return todos;
}

// The code at the front of an item text ("12 _ RED NORTE", "3_Calle ...").
QString CodigoDeItem(const QString &texto)
{
    return texto.section(QLatin1Char('_'), 0, 0).trimmed();
}
} // namespace

frmAsignarRed::frmAsignarRed()
{
    setCaption(QStringLiteral("Asignación de Red/Prestador/Boca Atención"));
    setBorde(Borde::Dialogo);

    lblRed = new QLabel(QStringLiteral("Red:"), this);
    lblPrestador = new QLabel(QStringLiteral("Prestador:"), this);
    lblBocas = new QLabel(QStringLiteral("Boca Atención:"), this);
    MarcarEtiqueta(lblRed, false);
    MarcarEtiqueta(lblPrestador, true);
    MarcarEtiqueta(lblBocas, true);
    cboRed = new Combo(this);
    cboPrestador = new Combo(this);
    cboBocas = new Combo(this);
    ChkDefault = new QCheckBox(QStringLiteral("Predeterminado"), this);
    ChkDefault->setLayoutDirection(Qt::RightToLeft); // the box at the right of its text
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdLimpiar = new QPushButton(QStringLiteral("&Limpiar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);

    auto *capa = new QGridLayout(this);
    capa->addWidget(lblRed, 0, 0);
    capa->addWidget(cboRed, 0, 1);
    capa->addWidget(lblPrestador, 1, 0);
    capa->addWidget(cboPrestador, 1, 1);
    capa->addWidget(lblBocas, 2, 0);
    capa->addWidget(cboBocas, 2, 1);
    capa->setColumnStretch(1, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(ChkDefault);
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(CmdLimpiar);
    pie->addWidget(cmdCancelar);
    capa->setRowStretch(3, 1);
    capa->addLayout(pie, 4, 0, 1, 2);

    connect(cboRed, &Combo::Click, this, [this] { cboRed_Click(); });
    connect(cboPrestador, &Combo::Click, this, [this] { CboPrestador_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdLimpiar, &QPushButton::clicked, this, [this] { CmdLimpiar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmAsignarRed::AlCargar()
{
    QuitarBotonCerrar(this);
    // Esc and Ctrl+F4 leave as Cerrar does: the assignment unchanged.
    setBotonCerrar(cmdCancelar);
    setBotonCancelar(cmdCancelar);
    Dimensionar(7200, 2700);
    Mover(0, 0);
    strConexion = CadenaConexion();
    if (CargarCombos() && !Cerrada())
        CargarPrestadores();
    if (!Cerrada())
        LeerPredeterminado();
}

bool frmAsignarRed::CargarCombos()
{
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        hecho = Seleccionar(p, QStringLiteral("RED"), QStringLiteral("ID_RED, ID_RED, ABREVIATURA"),
                            QStringLiteral("NI_ACTIVO=1"), {}, QStringLiteral("ABREVIATURA"));
        if (hecho)
            CargarCombo(p.regCampos, cboRed);
    });
    return hecho;
}

bool frmAsignarRed::CargarPrestadores()
{
    bool hecho = false;
    PasoVentana(this, [&] {
        cboPrestador->Clear();
        auto conexion = AbrirConexion(strConexion);
        hecho = AgregarBloques(*conexion, {}, cboPrestador);
    });
    return hecho;
}

bool frmAsignarRed::CargarPrestadoresRed()
{
    const QString red = CodigoDeItem(cboRed->Text());
    if (red.isEmpty())
        return false;
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        cboPrestador->Clear();
        hecho = AgregarBloques(*conexion, {red.toLongLong()}, cboPrestador);
    });
    return hecho;
}

bool frmAsignarRed::CargarBocas()
{
    const int elegido = cboPrestador->ListIndex();
    if (elegido < 0)
        return false;
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        hecho = Seleccionar(p, QStringLiteral("BOCA_ATENCION"), kCamposBoca,
                            QStringLiteral("N_ACTIVO='1' AND C_PRESTADOR=?"), {cboPrestador->ItemData(elegido)},
                            QStringLiteral("C_BOCA_ATENCION"));
        if (!hecho)
            return;
        cboBocas->Clear();
        for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
            cboBocas->AddItem(TextoBoca(rs));
    });
    return hecho;
}

void frmAsignarRed::cboRed_Click()
{
    cboBocas->Clear();
    cboPrestador->Clear();
    CargarPrestadoresRed();
}

void frmAsignarRed::CboPrestador_Click()
{
    cboBocas->Clear();
    CargarBocas();
}

void frmAsignarRed::CmdLimpiar_Click()
{
    cboRed->Clear();
    cboPrestador->Clear();
    cboBocas->Clear();
    ChkDefault->setChecked(false);
    if (CargarCombos() && !Cerrada())
        CargarPrestadores();
    if (!Cerrada())
        LeerPredeterminado();
}

void frmAsignarRed::LeerPredeterminado()
{
    m_predeterminado.reset();
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        m_predeterminado =
            LeerRegistro(*conexion, QStringLiteral("ASIGNACIONDEFAULT"), {QStringLiteral("c_asignaciondefault")}, {1},
                         {QStringLiteral("id_red"), QStringLiteral("c_prestador"), QStringLiteral("c_boca_atencion")});
    });
}

bool frmAsignarRed::GuardarEleccion(Conexion &conexion, const Eleccion &e, bool predeterminado, Rechazo *rechazo)
{
    return EjecutarGuardado(
        conexion,
        [&] {
            *rechazo = Rechazo::Ninguno;
            // The network, the provider and the point of care the choice names,
            // held as every save holds the rows it refers to (shared, in that
            // order, to the end of the save) and checked alive: an edit of one
            // of them, which holds its own row and then its parent, is waited
            // for or waits, and neither waits for the other.
            const bool conRed = e.red != QLatin1String("0");
            const QVariant red = conRed ? QVariant(e.red.toLongLong()) : QVariant();
            if (!LeerReferencias(conexion, {Referencia::Red(red)}).value(0)) {
                *rechazo = Rechazo::Red;
                return false;
            }
            // The provider as the list counts it (a network's own provider by
            // its network row, any other by its provider row, with its CUIT):
            // still offered, the rows that say so held shared as well.
            QList<Conexion::LecturaBloqueada> ofrecido;
            for (const BloquePrestadores &b : Bloques(conRed)) {
                const QString codigo = b.campos.section(QLatin1Char(','), 0, 0).trimmed();
                ofrecido.append({QStringLiteral("SELECT 1 FROM ") + b.tablas + QStringLiteral(" WHERE ") + b.condicion +
                                     QStringLiteral(" AND ") + codigo + QStringLiteral(" = ?"),
                                 conRed ? QVariantList{red, e.prestador} : QVariantList{e.prestador}, true});
            }
            bool prestador = false;
            for (const QVariantList &filas : conexion.LeerBloqueadas(ofrecido))
                prestador = prestador || !filas.isEmpty();
            if (!prestador) {
                *rechazo = Rechazo::Prestador;
                return false;
            }
            if (!LeerReferencias(conexion, {Referencia::Boca(e.prestador, e.boca.toLongLong())}).value(0)) {
                *rechazo = Rechazo::Boca;
                return false;
            }
            Prestacion p;
            p.conConexion = &conexion;
            if (!predeterminado)
                return true;

            const QString tabla = QStringLiteral("ASIGNACIONDEFAULT");
            p.strTabla = tabla;
            p.strCampoCodigo = QStringLiteral("c_asignaciondefault");
            p.strCamposTabla = QStringLiteral("*");
            p.strCondicion = QStringLiteral("c_asignaciondefault = 1");
            p.parametros.clear();
            p.propiedades = {QStringLiteral("1"), conRed ? QVariant(e.red) : QVariant(), QString::number(e.prestador),
                             e.boca, QStringLiteral("1")};
            // A default the window read is rewritten: it must still be the one
            // it read (another workstation's is not overwritten unseen), and
            // its row, held locked from that read on, is all the save needs;
            // no row is inserted, so no key row is taken.
            if (m_predeterminado) {
                const EstadoRegistro estado =
                    VerificarRegistro(conexion, tabla, {QStringLiteral("c_asignaciondefault")}, {1}, *m_predeterminado,
                                      QStringLiteral("frmAsignarRed"));
                if (estado == EstadoRegistro::Fallo)
                    return false;
                if (estado != EstadoRegistro::Igual) {
                    *rechazo = Rechazo::Predeterminado;
                    return false;
                }
                return p.Modificar(FilasEsperadas::AlMenosUna);
            }
            // The first default: two workstations saving it at once would both
            // insert row 1. The second waits on the key row and then finds the
            // first one's row, in the same request; the insert is made ready
            // before, so that under the row it is one request on the first
            // save too.
            p.PrepararInsercion();
            const QList<QVariantList> hallado = conexion.BloquearClavesYLeer(
                {tabla}, {{QStringLiteral("SELECT c_asignaciondefault FROM ASIGNACIONDEFAULT WHERE "
                                          "c_asignaciondefault = ?"),
                           {1},
                           true}});
            if (!hallado.value(0).isEmpty()) {
                *rechazo = Rechazo::Predeterminado;
                return false;
            }
            return p.Insertar();
        },
        QString(), RegistroDeVentana(this, {e.red, e.prestador, e.boca, predeterminado}));
}

void frmAsignarRed::cmdAceptar_Click()
{
    PasoVentana(this, [this] {
        auto conexion = AbrirConexion(strConexion);
        const int prestador = cboPrestador->ListIndex();
        if (prestador < 0) {
            MsgBox(QStringLiteral("Debe seleccionar un Prestador."));
            return;
        }
        if (cboBocas->ListIndex() < 0) {
            MsgBox(QStringLiteral("Debe seleccionar una Boca de Atención."));
            return;
        }
        const bool conRed = cboRed->ListIndex() >= 0;
        const Eleccion eleccion{conRed ? CodigoDeItem(cboRed->Text()) : QStringLiteral("0"),
                                cboPrestador->ItemData(prestador), CodigoDeItem(cboBocas->Text())};
        Rechazo rechazo = Rechazo::Ninguno;
        const bool guardado = GuardarEleccion(*conexion, eleccion, ChkDefault->isChecked(), &rechazo);
        conexion.reset();
        switch (rechazo) {
        case Rechazo::Ninguno: break;
        case Rechazo::Predeterminado:
            MsgBox(MensajeRegistroModificado(), vbOKOnly | vbInformation);
            LeerPredeterminado();
            return;
        case Rechazo::Red:
        case Rechazo::Prestador:
        case Rechazo::Boca:
            // Nothing changes; the list that offered the choice is read again.
            MsgBox(MensajeRegistroEliminado(), vbOKOnly | vbInformation);
            if (rechazo == Rechazo::Red) {
                CmdLimpiar_Click();
            } else if (rechazo == Rechazo::Prestador) {
                cboBocas->Clear();
                if (conRed)
                    CargarPrestadoresRed();
                else
                    CargarPrestadores();
            } else {
                CboPrestador_Click();
            }
            return;
        }
        const QString parteRed = conRed ? QStringLiteral(" - Red:") + cboRed->Text().trimmed() : QString();
        FijarValor(&ValoresTrabajo::strRedTexto, conRed ? cboRed->Text().trimmed() : QString());
        FijarValor(&ValoresTrabajo::strPrestadorTexto, cboPrestador->Text().trimmed());
        FijarValor(&ValoresTrabajo::strBocaTexto, cboBocas->Text().trimmed());
        FijarValor(&ValoresTrabajo::strRedActual, eleccion.red);
        FijarValor(&ValoresTrabajo::strPrestadorActual, QString::number(eleccion.prestador));
        FijarValor(&ValoresTrabajo::strBocaActual, eleccion.boca);
        // A failed save (already reported) keeps the window open to try again.
        if (!guardado)
            return;
        if (QWidget *principal = VentanaPrincipal())
            principal->setWindowTitle(Valores().strTituloPrincipal + parteRed + QStringLiteral(" - Prestador:") +
                                      Valores().strPrestadorTexto + QStringLiteral(" - Boca: ") +
                                      Valores().strBocaTexto);
        Unload();
    });
}

} // namespace vrd
