// The practice and presumptive-diagnosis pairs of the transfer window: the
// searches that fill a code list and a description list kept in step, and the
// catalogue checks the save runs. Typed text is bound and matches literally.

#include "services/transfers/frmtraslado.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/combo.h"
#include "core/ui/errorventana.h"
#include "core/ui/utilidades.h"

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmTraslado");

struct Par {
    QString tabla;
    QString campos;       // code, description, kind number
    QString condicionFija;
    QString columnaCodigo;
    QString columnaDescripcion;
    QString tablaCatalogo;
    QString campoClave;
};

const Par &Practica()
{
    static const Par p{
        QStringLiteral("practica as P inner join rel_practicasxmodulo as PM on P.vch_codprestacion = "
                       "PM.vch_codprestacion"),
        QStringLiteral("P.vch_codprestacion,P.vch_descripprestacion,P.ni_codpresta"),
        QStringLiteral("PM.id_modulo_nomen in(39,40,73) AND P.ni_codpresta = 1"),
        QStringLiteral("P.vch_codprestacion"),
        QStringLiteral("P.vch_descripprestacion"),
        QStringLiteral("PRACTICA"),
        QStringLiteral("NI_CODPRESTA")};
    return p;
}

const Par &Diagnostico()
{
    static const Par p{QStringLiteral("DIAGNOSTICO"),
                       QStringLiteral("vch_coddiagnostico, vch_descripdiagnostico, ni_coddiagno"),
                       QStringLiteral("ni_coddiagno = 1"),
                       QStringLiteral("vch_coddiagnostico"),
                       QStringLiteral("vch_descripdiagnostico"),
                       QStringLiteral("DIAGNOSTICO"),
                       QStringLiteral("NI_CODDIAGNO")};
    return p;
}

// Fills both lists from the rows (code, description, kind number) and chooses
// the first; no row empties both.
void LlenarCombosCodigo(const Recordset &rs, Combo *codigo, Combo *descripcion)
{
    codigo->Clear();
    descripcion->Clear();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const auto &fila = rs.Filas()[i];
        codigo->AddItem(fila.value(0).toString().trimmed());
        codigo->setItemData(codigo->NewIndex(), qint32(fila.value(2).toLongLong()));
        descripcion->AddItem(fila.value(1).toString().trimmed());
    }
    if (codigo->ListCount() > 0) {
        codigo->setListIndex(0);
        descripcion->setListIndex(0);
    }
}

// A failed reading has been reported; the window stays as it was.
void Buscar(const Par &par, int indice, const QString &cadena, Combo *codigo, Combo *descripcion)
{
    const QString texto = indice == 0 ? codigo->Text() : descripcion->Text();
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    const QString condicion = par.condicionFija + QStringLiteral(" AND ") +
                              CondicionLike(indice == 0 ? par.columnaCodigo : par.columnaDescripcion);
    if (!Seleccionar(p, par.tabla, par.campos, condicion,
                     {indice == 0 ? PatronComienzo(texto) : PatronContiene(texto)}))
        return;
    LlenarCombosCodigo(*p.regCampos, codigo, descripcion);
}

// The catalogue row with exactly the code and description shown; its key is
// the chosen item's when that is one of them, else the first found.
bool Validar(const Par &par, const QString &cadena, Combo *codigo, Combo *descripcion, qint32 *clave)
{
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    if (!Seleccionar(p, par.tablaCatalogo, par.campoClave,
                     par.columnaCodigo.mid(par.columnaCodigo.indexOf(QLatin1Char('.')) + 1) +
                         QStringLiteral(" = ? and ") +
                         par.columnaDescripcion.mid(par.columnaDescripcion.indexOf(QLatin1Char('.')) + 1) +
                         QStringLiteral(" = ?"),
                     {codigo->Text(), descripcion->Text()}, par.campoClave))
        return false;
    const Recordset &rs = *p.regCampos;
    if (rs.RecordCount() == 0)
        return false;
    qint32 elegida = qint32(rs.Filas()[0].value(0).toLongLong());
    const int i = codigo->ListIndex();
    if (i >= 0 && codigo->List(i) == codigo->Text())
        for (const auto &fila : rs.Filas())
            if (fila.value(0).toLongLong() == codigo->ItemData(i))
                elegida = codigo->ItemData(i);
    if (clave)
        *clave = elegida;
    return true;
}

} // namespace

void frmTraslado::ArmarCombo(int indice)
{
    PasoVentana(this, [&] {
        Buscar(Practica(), indice, strConexion, cboCodigo, CboDescripcion);
        DesplegarCombo(CboDescripcion);
    }, kNombre);
}

void frmTraslado::ArmarComboDiagnostico(int indice)
{
    PasoVentana(this, [&] {
        Buscar(Diagnostico(), indice, strConexion, cboDiagnostico, CboDescriDiagno);
        DesplegarCombo(indice == 0 ? cboDiagnostico : CboDescriDiagno);
    }, kNombre);
}

bool frmTraslado::ValidarCodigo(qint32 *clave)
{
    return Validar(Practica(), strConexion, cboCodigo, CboDescripcion, clave);
}

bool frmTraslado::ValidarDiagno(qint32 *clave)
{
    return Validar(Diagnostico(), strConexion, cboDiagnostico, CboDescriDiagno, clave);
}

} // namespace vrd
