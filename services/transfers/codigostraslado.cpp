// The practice and presumptive-diagnosis pairs of the transfer window, on the
// shared code and description pair with this window's settings.

#include "services/transfers/frmtraslado.h"

#include "services/shared/parcodigo.h"

#include <QToolButton>

namespace vrd {

namespace {

const QString kNombre = QStringLiteral("frmTraslado");

// Only the practices of kind 1 of the transfer modules are offered; the
// check takes any catalogue row with the code and description shown.
ConfigParCodigo ConfigPractica()
{
    ConfigParCodigo c;
    // The join is on the practice code alone and is an inner one, so a practice with no row in
    // rel_practicasxmodulo is never offered, whatever its kind.
    c.fuente.tablas = QStringLiteral(
        "practica as P inner join rel_practicasxmodulo as PM on P.vch_codprestacion = PM.vch_codprestacion");
    c.fuente.campos = QStringLiteral("P.vch_codprestacion,P.vch_descripprestacion,P.ni_codpresta");
    c.fuente.columnaCodigo = QStringLiteral("P.vch_codprestacion");
    c.fuente.columnaDescripcion = QStringLiteral("P.vch_descripprestacion");
    c.fuente.condicion = QStringLiteral("PM.id_modulo_nomen in(39,40,73) AND P.ni_codpresta = 1");
    c.catalogo = {QStringLiteral("PRACTICA"),
                  QStringLiteral("vch_codprestacion"),
                  QStringLiteral("vch_descripprestacion"),
                  QStringLiteral("NI_CODPRESTA"),
                  QString(),
                  {}};
    c.despliegue = ConfigParCodigo::Despliegue::Descripcion;
    c.objeto = kNombre;
    c.Oferta = [] {
        return OfertaCatalogo{QStringLiteral("las prácticas de traslado"),
                              QStringLiteral("Se ofrecen las prácticas (tipo 1) de los módulos 39, 40 y 73 del "
                                             "nomenclador (tabla REL_PRACTICASXMODULO del catálogo).")};
    };
    return c;
}

// Starts from the shared diagnosis catalogue and replaces the condition, the display mode, the
// owner name and the offer text. Whatever else ParCatalogoDiagnosticos sets stays in force, so a
// change there reaches this window too.
ConfigParCodigo ConfigDiagnostico()
{
    ConfigParCodigo c = ParCatalogoDiagnosticos();
    c.fuente.condicion = QStringLiteral("ni_coddiagno = 1");
    c.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.objeto = kNombre;
    c.Oferta = [] {
        return OfertaCatalogo{QStringLiteral("los diagnósticos presuntivos de traslado"),
                              QStringLiteral("Se ofrecen los diagnósticos de la clasificación 1 (NI_CODDIAGNO) del "
                                             "catálogo.")};
    };
    return c;
}

// Turns the pair's check into one of three answers. A failed check is tested first, so that a
// catalogue that could not be read is not reported as a code that does not exist. The key is
// written on Existe alone; on the other two answers the caller's variable keeps its old value. A
// null clave asks for the answer without the key.
Existencia Validar(const ParCodigo *par, qint32 *clave)
{
    const VerificacionCodigo v = par->ValidarCodigo();
    if (v.fallo)
        return Existencia::Fallo;
    const std::optional<qint32> id = par->IdParaGuardar(v);
    if (!id)
        return Existencia::NoExiste;
    if (clave)
        *clave = *id;
    return Existencia::Existe;
}

} // namespace

// Needs the combos and the search buttons already built, because the pairs receive their pointers
// here; ArmarCodigos calls it right after creating them.
void frmTraslado::ArmarPares()
{
    m_practica =
        new ParCodigo(this, cboCodigo, CboDescripcion, cmdBuscaPractica[0], cmdBuscaPractica[1], ConfigPractica());
    m_diagnostico = new ParCodigo(this, cboDiagnostico, CboDescriDiagno, CmdBuscaDiagnostico[0], CmdBuscaDiagnostico[1],
                                  ConfigDiagnostico());
    for (ParCodigo *par : {m_practica, m_diagnostico}) {
        // Captures the window, not the string: strConexion is filled by PasoCarga, after the pairs
        // are built, and a copy taken here would miss that value.
        par->cadenaConexion = [this] { return strConexion; };
        // A search that could not read leaves the window as it was.
        par->AlFallarBusqueda = [] {};
    }
}

void frmTraslado::ArmarCombo(int indice)
{
    m_practica->ArmarCombo(indice);
}

void frmTraslado::ArmarComboDiagnostico(int indice)
{
    m_diagnostico->ArmarCombo(indice);
}

Existencia frmTraslado::ValidarCodigo(qint32 *clave)
{
    return Validar(m_practica, clave);
}

Existencia frmTraslado::ValidarDiagno(qint32 *clave)
{
    return Validar(m_diagnostico, clave);
}

} // namespace vrd
