// The beneficiary searches over a million persons and beneficiaries: for each
// criterion, the count and the first page as the list and the general search
// send them, timed, beside their targets, with the plan's access per table.
// Needs the private test database server (./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). Argument: the number of
// beneficiaries (default 1000000).
#include "bench/datos/datosbanco.h"
#include "beneficiaries/busquedaafiliados.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/pasarela.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

namespace {
struct Caso {
    const char *nombre;
    CriteriosAfiliado criterios;
    bool general;
    int objetivoMs;
};

QString Plan(Conexion &c, const QString &sql, const QVariantList &valores)
{
    QStringList partes;
    auto rs = c.Execute(QStringLiteral("EXPLAIN ") + sql, valores);
    for (; !rs->Eof(); rs->MoveNext())
        partes << QStringLiteral("%1:%2(%3 filas)")
                      .arg(rs->Fields(QStringLiteral("table")).Texto(), rs->Fields(QStringLiteral("type")).Texto() +
                                                                            QLatin1Char('/') +
                                                                            rs->Fields(QStringLiteral("key")).Texto(),
                           rs->Fields(QStringLiteral("rows")).Texto());
    return partes.join(QStringLiteral(" "));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int cantidad = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    prueba::BaseDePrueba base(QStringLiteral("bench_beneficiarios"), prueba::OpcionesBase{true});
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    if (!banco::GenerarAfiliados(base, cantidad, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    out << "generados " << cantidad << " afiliados en " << reloj.elapsed() << " ms" << Qt::endl;

    const int medio = cantidad / 2 + 7;
    QList<Caso> casos;
    auto caso = [&](const char *nombre, bool general, int objetivo, auto fijar) {
        Caso c{nombre, {}, general, objetivo};
        fijar(c.criterios);
        casos << c;
    };
    caso("beneficio (prefijo de 10)", false, 50, [&](auto &c) { c.beneficio = banco::BeneficioDe(medio).left(10); });
    caso("parentesco 05", false, 50, [&](auto &c) { c.parentesco = QStringLiteral("05"); });
    caso("documento exacto (general)", true, 50,
         [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)); });
    caso("nombre prefijo (general)", true, 50,
         [&](auto &c) { c.apellidoNombre = banco::NombreDe(medio).left(banco::NombreDe(medio).size() - 1); });
    caso("nombre en cualquier parte", false, 500, [&](auto &c) { c.apellidoNombre = QString::number(medio); });
    // A fragment that a twentieth of the names hold: its matches are joined
    // and sorted, so its figures show what a broad fragment costs.
    caso("nombre en cualquier parte, amplio", false, 500, [&](auto &c) { c.apellidoNombre = QStringLiteral("ARCIA"); });
    caso("documento en cualquier parte", false, 500,
         [&](auto &c) { c.nroDocumento = QString::number(banco::DocumentoDe(medio)).right(6); });
    caso("solo alta por prestador", false, 50, [&](auto &c) { c.soloPrestador = true; });
    caso("tipo de documento solo", false, 50, [&](auto &c) { c.tipoDocumento = QStringLiteral("DNI"); });

    auto conexion = AbrirConexion(base.cadenaConexion());
    const QString campos = QStringLiteral("AF.id_beneficio,AF.id_parentesco,PE.sexo, PE.fecha_nacimiento,"
                                          "PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AF.ni_activo,"
                                          " AF.ni_alta_por_presta");
    out << Qt::endl;
    for (const Caso &c : casos) {
        const ConsultaAfiliados q = ArmarConsultaAfiliados(c.criterios, c.general, c.general);
        Prestacion p;
        p.conConexion = conexion.get();
        p.strTabla = q.tabla;
        p.strCamposTabla = campos;
        p.strCondicion = q.condicion;
        p.parametros = q.parametros;
        // Once cold to warm the server's buffers, then the figure.
        p.CantRegistrosClave(QStringLiteral("af.id_beneficio"), q.condicion, q.parametros);
        reloj.restart();
        const qint32 total = p.CantRegistrosClave(QStringLiteral("af.id_beneficio"), q.condicion, q.parametros);
        const qint64 msConteo = reloj.elapsed();
        ArmarPaginaAfiliados(q, p, 0, 50);
        reloj.restart();
        const bool ok = p.Seleccion();
        const qint64 msPagina = reloj.elapsed();
        const int filas = ok ? p.regCampos->RecordCount() : -1;
        const QString sqlPagina = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + p.strTabla +
                                  (p.strCondicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + p.strCondicion) +
                                  QStringLiteral(" ORDER BY ") + p.strOrden;
        const QString sqlConteo =
            QStringLiteral("SELECT COUNT(af.id_beneficio) FROM %1 WHERE %2").arg(q.tabla, q.condicion);
        // The broad criterion's count is only reported: its target is the first page.
        const bool amplio = c.criterios.soloPrestador || (!c.criterios.tipoDocumento.isEmpty() &&
                                                          c.criterios.beneficio.isEmpty() &&
                                                          c.criterios.apellidoNombre.isEmpty());
        const QString objetivoConteo = amplio
                                           ? QStringLiteral(" (solo informado)")
                                           : QStringLiteral(" (objetivo %1 ms)").arg(c.objetivoMs);
        out << c.nombre << ": " << total << " coincidencias, " << filas << " en la pagina" << Qt::endl;
        out << "  conteo " << msConteo << " ms" << objetivoConteo << ", primera pagina " << msPagina
            << " ms (objetivo " << c.objetivoMs << " ms)" << Qt::endl;
        out << "  plan conteo: " << Plan(*conexion, sqlConteo, q.parametros) << Qt::endl;
        out << "  plan pagina: " << Plan(*conexion, sqlPagina, p.parametros) << Qt::endl;
    }
    return 0;
}
