#include "shell/frmcugeo.h"

#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
const QString kTablas = QStringLiteral("LOCALIDAD L, DEPARTAMENTO D,PROVINCIA PR");

// The key of a combo item "key _ name".
QVariant ClaveDeItem(const QString &texto)
{
    const QString clave = texto.section(QStringLiteral(" _ "), 0, 0).trimmed();
    bool numero = false;
    const qlonglong n = clave.toLongLong(&numero);
    return numero ? QVariant(n) : QVariant(clave);
}

// True when none of the three geography tables is empty: what a count of their
// join without condition tells, without building the join.
bool TablasConFilas(Conexion &conexion)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.strCamposTabla = QStringLiteral("EXISTS(SELECT 1 FROM LOCALIDAD) AND EXISTS(SELECT 1 FROM DEPARTAMENTO) "
                                      "AND EXISTS(SELECT 1 FROM PROVINCIA) AS HAY");
    if (!p.Seleccion() || p.regCampos->Eof())
        return false;
    return p.regCampos->Fields(0).Entero() != 0;
}
} // namespace

FrmCugeo::FrmCugeo()
{
    setCaption(QStringLiteral("CuGeo"));
    FrCugeo = new QGroupBox(this);
    lblProvincia = new QLabel(QStringLiteral("Provincia:"), FrCugeo);
    lblCiudad = new QLabel(QStringLiteral("Departamento:"), FrCugeo);
    lblPostal = new QLabel(QStringLiteral("CuGeo (Localidad):"), FrCugeo);
    cboProvincia = new Combo(FrCugeo);
    cboCiudad = new Combo(FrCugeo);
    cboPostal = new Combo(FrCugeo);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);

    // The design's widths as the least, each list grown to its longest
    // entry; the labels as wide as their text.
    for (Combo *c : {cboProvincia, cboCiudad, cboPostal})
        c->setMinimumWidth(Px(6225));
    auto *rejilla = new QGridLayout(FrCugeo);
    rejilla->setContentsMargins(Px(120), Px(240), Px(240), Px(240));
    rejilla->setVerticalSpacing(Px(180));
    int fila = 0;
    for (auto [etiqueta, combo] :
         {std::pair{lblProvincia, cboProvincia}, std::pair{lblCiudad, cboCiudad}, std::pair{lblPostal, cboPostal}}) {
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(combo, fila++, 1);
    }
    rejilla->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    for (QPushButton *b : {cmdAceptar, cmdCerrar})
        b->setMinimumSize(Px(1245), Px(345));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(Px(120), Px(120), Px(120), Px(120));
    capa->addWidget(FrCugeo);
    capa->addLayout(botones);
    setBotonPorDefecto(cmdAceptar);
    // Esc leaves the picker as Cerrar does: no answer, the address unchanged.
    setBotonCancelar(cmdCerrar);

    connect(cboProvincia, &Combo::Click, this, [this] {
        CargarComboDepartamento();
        cboPostal->Clear();
    });
    connect(cboCiudad, &Combo::Click, this, [this] { CargarComboLocalidad(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        emit Respondida(cboPostal->ListIndex() >= 0 ? cboPostal->Text() : QString());
        Unload();
    });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] {
        emit Respondida(QString());
        Unload();
    });
}

void FrmCugeo::AlCargar()
{
    // The design's size, or more where the desktop's font needs it.
    DisenoSegunContenido(this);
    Centrar(8520, 3135, 420 + 420 + 400);
    strConexion = CadenaConexion();
    CargarComboProvincia();
}

bool FrmCugeo::Cargar(Combo *combo, const QString &campos, const QString &condicion, const QString &orden,
                      const QVariantList &parametros, bool vaciarSinFilas)
{
    bool hecho = false;
    PasoVentana(this, [&] {
        auto conexion = AbrirConexion(strConexion);
        Prestacion p;
        p.conConexion = conexion.get();
        if (!Seleccionar(p, kTablas, campos, condicion, parametros, orden))
            return;
        Recordset &rs = *p.regCampos;
        if (rs.Eof() && !vaciarSinFilas && !TablasConFilas(*conexion))
            return;
        combo->Clear();
        for (; !rs.Eof(); rs.MoveNext())
            combo->AddItem(rs.Fields(0).Texto() + QStringLiteral(" _ ") + rs.Fields(1).Texto());
        hecho = combo->ListCount() > 0 || !vaciarSinFilas;
    });
    return hecho;
}

bool FrmCugeo::CargarComboProvincia()
{
    // An active province with at least one department with a locality.
    return Cargar(cboProvincia, QStringLiteral("distinct pR.id_PROVINCIA, pR.descripcion "),
                  QStringLiteral("(L.id_departamento) = (D.id_departamento) And (D.id_provincia) = (PR.id_provincia) "
                                 "and PR.ni_activo=1"),
                  QStringLiteral("PR.descripcion"), {}, false);
}

bool FrmCugeo::CargarComboDepartamento()
{
    if (cboProvincia->Text().trimmed().isEmpty())
        return false;
    // An active department of the province with at least one locality.
    return Cargar(cboCiudad, QStringLiteral("distinct D.id_departamento, D.descripcion "),
                  QStringLiteral("L.id_departamento = D.id_departamento And D.id_provincia = PR.id_provincia "
                                 "AND D.ID_PROVINCIA=? and d.ni_activo=1"),
                  QStringLiteral("D.descripcion"), {ClaveDeItem(cboProvincia->Text())}, false);
}

bool FrmCugeo::CargarComboLocalidad()
{
    if (cboCiudad->Text().trimmed().isEmpty())
        return false;
    // A department without active localities shows none (never the list of
    // the department chosen before).
    return Cargar(cboPostal, QStringLiteral("DISTINCT L.NPOSTAL, L.LOCALIDAD "),
                  QStringLiteral("L.id_departamento = D.id_departamento And D.id_provincia = PR.id_provincia "
                                 "AND D.ID_DEPARTAMENTO=? and L.ni_activo=1"),
                  QStringLiteral("L.LOCALIDAD"), {ClaveDeItem(cboCiudad->Text())}, true);
}

} // namespace vrd
