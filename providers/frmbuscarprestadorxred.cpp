#include "providers/frmbuscarprestadorxred.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/patronlike.h"
#include "core/ui/ajuste.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/listapaginada.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "providers/frmredabm.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vrd {

frmBuscarPrestadorxRed::frmBuscarPrestadorxRed()
{
    setCaption(QStringLiteral("Buscar Prestador"));
    setBorde(Borde::Dialogo);
    FrTipoBusqueda = new QGroupBox(QStringLiteral("Tipo de Búsqueda"), this);
    OpTipoDoc = new QRadioButton(QStringLiteral("Búsqueda por Prestador Individual"), FrTipoBusqueda);
    OpTipoDoc->setObjectName(QStringLiteral("OpTipoDoc"));
    OpNombre = new QRadioButton(QStringLiteral("Búsqueda por Prestador Institución"), FrTipoBusqueda);
    OpNombre->setObjectName(QStringLiteral("OpNombre"));
    OpRed = new QRadioButton(QStringLiteral("Búsqueda por Prestador Red"), FrTipoBusqueda);
    OpRed->setObjectName(QStringLiteral("OpRed"));
    OpTipoDoc->setChecked(true);
    auto *vo = new QVBoxLayout(FrTipoBusqueda);
    for (QRadioButton *o : {OpTipoDoc, OpNombre, OpRed})
        vo->addWidget(o);
    LblTipoDoc = new QLabel(QStringLiteral("Nro. de CUIT:"), this);
    TxtCuit = new CajaTexto(this);
    TxtCuit->setObjectName(QStringLiteral("TxtCuit"));
    TxtCuit->setMaxLength(15);
    LblTipoDoc->setBuddy(TxtCuit);
    LblNumero = new QLabel(QStringLiteral("Ap. y Nombre:"), this);
    TxtNumero = new CajaTexto(this);
    TxtNumero->setObjectName(QStringLiteral("TxtNumero"));
    TxtNumero->setMaxLength(30);
    // As many characters in sight at any font as the drawn window gives it
    // at the design's.
    AnchoDeCajaLarga(TxtNumero, 3330);
    LblNumero->setBuddy(TxtNumero);
    LstProfesional = new CuadroListaPaginada(this);
    LstProfesional->setObjectName(QStringLiteral("LstProfesional"));
    // It widens to the names it lists, as the grids widen their columns.
    connect(LstProfesional, &CuadroListaPaginada::Agregadas, this,
            [this](int desde, int hasta) { AnchoSegunEntradas(LstProfesional, desde, hasta); });
    LstProfesional->setMinimumWidth(Px(4500));
    // The entries the drawn window shows stay in sight at every font size:
    // the window grows to them, and the list takes what room the user gives.
    FilasDeDiseno(LstProfesional, 3300);
    setEstirable(true);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton *b : {cmdAceptar, cmdCerrar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(Px(1245), Px(345));
    }
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCerrar);
    auto *filtros = new QGridLayout;
    filtros->addWidget(LblTipoDoc, 0, 0);
    filtros->addWidget(TxtCuit, 0, 1);
    filtros->addWidget(LblNumero, 1, 0);
    filtros->addWidget(TxtNumero, 1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->addWidget(FrTipoBusqueda, 0, 0, 1, 2);
    capa->addLayout(filtros, 1, 0, 1, 2);
    capa->addWidget(LstProfesional, 2, 0, 1, 2);
    capa->addLayout(botones, 3, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(0, 1);
    BotonesAlLadoSiNoCabe(this, capa, botones, {FrTipoBusqueda});
    connect(OpTipoDoc, &QRadioButton::clicked, this, [this] { Buscar(kIndividual); });
    connect(OpNombre, &QRadioButton::clicked, this, [this] { Buscar(kInstitucion); });
    connect(OpRed, &QRadioButton::clicked, this, [this] { Buscar(kRed); });
    // Enter in a filter box searches with it under the option chosen (the
    // list narrows); Enter on the list hands its entry over, as Aceptar.
    CriterioConEnter({TxtCuit, TxtNumero}, [this] {
        Buscar(OpNombre->isChecked() ? kInstitucion : OpRed->isChecked() ? kRed : kIndividual);
    });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    // A double-click on an entry hands it over, as Enter and Aceptar do.
    setAbrirFila(LstProfesional, {cmdAceptar});
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmBuscarPrestadorxRed::AlCargar()
{
    Centrar(5025, 6840, 420 + 420 + 400);
    ElegirForma(
        this, [this] { Centrar(5025, 6840, 420 + 420 + 400); }, false);
    PasoVentana(this, [this] {
        m_conexion = CadenaConexion();
        if (frmRedABM *red = FormularioExistente<frmRedABM>())
            intCodRed = red->intCodRed.toInt();
        Buscar(kIndividual);
    });
}

void frmBuscarPrestadorxRed::AlActivar()
{
    // Measured once shown, with the list filled in.
    ElegirForma(
        this, [this] { Centrar(5025, 6840, 420 + 420 + 400); }, true);
}

void frmBuscarPrestadorxRed::Buscar(Opcion opcion)
{
    PasoVentana(this, [&] {
        ConsultaPaginada q;
        QString nombre;
        // Active providers only: the member grid lists no other, so an
        // inactive one would seem added and then lost. Individuals and
        // institutions are read along the CUIT number index (number, then the
        // CUIT row's key) and, for each CUIT row, along the kind's CUIT index
        // (its providers by key): the order needs no sort of the whole kind.
        // Networks are few: read from their own table and sorted.
        const QList<ClaveOrden> porCuit = {{QStringLiteral("C.D_NRO_CUIT")},
                                           {QStringLiteral("C.C_CUIT")},
                                           {QStringLiteral("PIR.C_PRESTADOR"), false, true}};
        switch (opcion) {
        case kIndividual:
            q.tablas = QStringLiteral("CUIT C FORCE INDEX (IX_CUIT_NRO) STRAIGHT_JOIN Prestador_individual PIR "
                                      "FORCE INDEX (IX_PRESTADOR_INDIVIDUAL_CUIT) STRAIGHT_JOIN Prestador P "
                                      "STRAIGHT_JOIN PROFESIONAL PR");
            q.campos = QStringLiteral("PIR.C_PRESTADOR, C.D_NRO_CUIT, PR.D_APELLIDOYNOMBRE");
            q.condicion = QStringLiteral("PIR.C_CUIT=C.C_CUIT AND PIR.C_PROFESIONAL=PR.C_PROFESIONAL AND "
                                         "P.C_PRESTADOR=PIR.C_PRESTADOR AND PIR.N_ACTIVO=1 AND P.N_ACTIVO=1");
            q.orden = porCuit;
            nombre = QStringLiteral("PR.D_APELLIDOYNOMBRE");
            break;
        case kInstitucion:
            q.tablas = QStringLiteral("CUIT C FORCE INDEX (IX_CUIT_NRO) STRAIGHT_JOIN Prestador_INSTITUCION PIR "
                                      "FORCE INDEX (IX_PRESTADOR_INSTITUCION_CUIT) STRAIGHT_JOIN Prestador P");
            q.campos = QStringLiteral("PIR.C_PRESTADOR, C.D_NRO_CUIT, PIR.D_DENOMINACION");
            q.condicion = QStringLiteral("PIR.C_CUIT=C.C_CUIT AND P.C_PRESTADOR=PIR.C_PRESTADOR AND PIR.N_ACTIVO=1 "
                                         "AND P.N_ACTIVO=1");
            q.orden = porCuit;
            nombre = QStringLiteral("PIR.D_DENOMINACION");
            break;
        case kRed:
            q.tablas = QStringLiteral("RED R STRAIGHT_JOIN Prestador_RED PIR STRAIGHT_JOIN Prestador P "
                                      "STRAIGHT_JOIN CUIT C");
            q.campos = QStringLiteral("PIR.C_PRESTADOR, C.D_NRO_CUIT, R.DESCRIPCION");
            q.condicion = QStringLiteral("R.C_CUIT=C.C_CUIT AND P.C_PRESTADOR=PIR.C_PRESTADOR AND "
                                         "R.ID_RED=PIR.ID_RED AND PIR.N_ACTIVO=1 AND P.N_ACTIVO=1");
            q.orden = {
                {QStringLiteral("C.D_NRO_CUIT")}, {QStringLiteral("C.C_CUIT")}, {QStringLiteral("PIR.C_PRESTADOR")}};
            nombre = QStringLiteral("R.DESCRIPCION");
            break;
        }
        if (!TxtCuit->Text().isEmpty()) {
            q.condicion += QStringLiteral(" AND C.D_NRO_CUIT = ?");
            q.parametros << TxtCuit->Text();
        }
        if (!TxtNumero->Text().isEmpty()) {
            q.condicion += QStringLiteral(" AND ") + CondicionLike(nombre);
            q.parametros << PatronContiene(TxtNumero->Text());
        }
        LstProfesional->Abrir(
            m_conexion, std::move(q),
            [](const LectorFilas &f) {
                return CuadroListaPaginada::Entrada{f.Fields(1).Texto().trimmed() + QStringLiteral(" _ ") +
                                                        f.Fields(2).Texto().trimmed(),
                                                    qint32(f.Fields(0).Entero()),
                                                    {}};
            },
            QString());
    });
}

void frmBuscarPrestadorxRed::cmdAceptar_Click()
{
    if (LstProfesional->ListIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"), vbInformation);
        return;
    }
    const qint32 prestador = LstProfesional->ItemData(LstProfesional->ListIndex());
    const qint32 red = intCodRed;
    const QString hoy = TextoFecha(QDate::currentDate());
    // A membership another writer (an import) stored after the check is
    // told as the check tells it.
    const AvisoClaveDuplicada duplicado({QStringLiteral("Ya existe la  relación con esa Red")});
    bool existe = false;
    bool inactiva = false;
    bool ok = false;
    // A member joins under the networks' grant of the record's mode.
    const frmRedABM *registro = FormularioExistente<frmRedABM>();
    const int derecho = DerechoDeAccion(registro && !registro->Cerrada() ? registro->strAccion : QString());
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(m_conexion);
        ok = EjecutarGuardado(
            *conexion,
            [&] {
                existe = false;
                inactiva = false;
                if (!DerechoVigente(*conexion, funcion::Redes, derecho))
                    return false;
                Prestacion p;
                p.conConexion = conexion.get();
                // The network may have been deactivated elsewhere since
                // "&Asignar" checked it; the read holds it active to the commit,
                // and queues every assignment to this network here, so the test
                // below sees one another workstation has just stored.
                p.strTabla = QStringLiteral("RED");
                p.strCamposTabla = QStringLiteral("ID_RED");
                p.strCondicion = QStringLiteral("ID_RED = ? AND NI_ACTIVO = 1");
                p.parametros = {red};
                if (!p.SeleccionBloqueada())
                    return false;
                if (p.regCampos->Eof()) {
                    inactiva = true;
                    return false;
                }
                // The provider chosen, held as it is: one deleted meanwhile
                // joins no network.
                if (!ExigirReferencias(*conexion, {Referencia::Prestador(prestador)}, QString()))
                    return false;
                // The pair is the table's key, whatever its state.
                p.strTabla = QStringLiteral("REL_PRESTADORESXRED");
                p.strCamposTabla = QStringLiteral("ID_RED");
                p.strCondicion = QStringLiteral("ID_RED = ? AND C_PRESTADOR = ?");
                p.parametros = {red, prestador};
                if (!p.SeleccionBloqueada())
                    return false;
                if (!p.regCampos->Eof()) {
                    existe = true;
                    return false;
                }
                p.strCondicion.clear();
                p.parametros.clear();
                p.propiedades = {QString::number(red), QString::number(prestador), hoy, QStringLiteral("1")};
                return p.Insertar();
            },
            QString(), RegistroDeVentana(this, {red, prestador}, OrigenRegistro::Nuevo));
    });
    if (Cerrada())
        return;
    if (inactiva) {
        MsgBox(QStringLiteral("La Red esta Inhabilitada"), vbOKOnly);
        return;
    }
    if (existe) {
        MsgBox(QStringLiteral("Ya existe la  relación con esa Red"), vbOKOnly);
        return;
    }
    if (!ok && GuardadoSinFila()) {
        // The provider went meanwhile (the runner told it): the picker closes
        // and the network shows its members as they now are.
        QPointer<frmRedABM> registro = FormularioExistente<frmRedABM>();
        Unload();
        if (registro && !registro->Cerrada())
            registro->ConstruirGrillaPrestador();
        return;
    }
    if (!ok)
        return;
    if (frmRedABM *registro = FormularioExistente<frmRedABM>(); registro && !registro->Cerrada()) {
        registro->ConstruirGrillaPrestador();
        if (!registro->Cerrada())
            registro->cmdAceptar->setEnabled(true);
    }
    TxtNumero->clear();
    TxtCuit->clear();
}

} // namespace vrd
