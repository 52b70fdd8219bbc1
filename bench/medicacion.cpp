// The medication editor's lookups over a large catalogue: a one-letter name
// search over 10^5 medicines with its list fill, and the selection of a
// monodrug with 50 presentations (forms, concentrations and unit types in
// one read). Each figure is printed beside its target. Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Argument: the number of medicines (default 100000).
#include "core/conexion.h"
#include "core/ui/combo.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "tests/support/basedeprueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace vrd;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int medicamentos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    prueba::BaseDePrueba base(QStringLiteral("bench_medicacion"), prueba::OpcionesBase{true});
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QElapsedTimer reloj;
    reloj.start();
    // Names spread over the 26 letters; one monodrug with 50 presentations,
    // each contained in one medicine.
    const bool generado = base.ejecutarSql(
        QStringLiteral(
            "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (1, 'COMPRIMIDO');"
            "INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES (1, 'mg');"
            "INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (1, 'UNIDAD');"
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo,"
            " c_unidad_potencia_med, c_tipo_unidad_med)"
            " SELECT 1, LPAD(seq, 7, '0'), CONCAT(CHAR(65 + seq % 26), ' MEDICAMENTO ', seq), CONCAT(seq % 5 + 1, "
            "'0 COMP'), IF(seq % 10 = 0, 0, 1), 1, 1 FROM seq_1_to_%1;"
            "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) SELECT seq, CONCAT('MONODROGA ', seq) FROM seq_1_to_1000;"
            "INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION)"
            " SELECT 1 + seq % 1000, 1, seq, 900, CONCAT('P', seq) FROM seq_0_to_49999;"
            "INSERT INTO NMT_MEDICAMENTOSXMONODROGA (NI_CODPRESTA_MED, VCH_CODPRESTACION_MED, NI_CODPRESTA_MONO,"
            " VCH_CODPRESTACION_MONO) SELECT 1, LPAD(seq + 1, 7, '0'), 900, CONCAT('P', seq) FROM seq_0_to_49999;")
            .arg(medicamentos));
    if (!generado) {
        out << "no se pudo generar el catalogo" << Qt::endl;
        return 1;
    }
    out << "generados " << medicamentos << " medicamentos y 1000 monodrogas con 50 presentaciones cada una en "
        << reloj.elapsed() << " ms" << Qt::endl;

    auto &editor = Formulario<frmPrestacionesIntMedic>();
    if (!editor.Cargar())
        return 1;
    editor.strConexion = base.cadenaConexion();

    // Best of three, after one run that warms the server's buffers.
    auto medir = [&](const std::function<void()> &paso) {
        paso();
        qint64 mejor = -1;
        for (int i = 0; i < 3; ++i) {
            reloj.restart();
            paso();
            const qint64 ms = reloj.elapsed();
            mejor = mejor < 0 ? ms : qMin(mejor, ms);
        }
        return mejor;
    };
    const qint64 nombres = medir([&] {
        editor.CboNombre->Clear();
        editor.CboNombre->setText(QStringLiteral("B"));
        editor.ArmarComboMedicamentos(2);
    });
    out << "busqueda por una letra: " << editor.CboNombre->ListCount() << " medicamentos listados en " << nombres
        << " ms (objetivo < 1000 ms)" << Qt::endl;
    const qint64 monodroga = medir([&] { editor.ArmaComboForm_Conc_Unid(500); });
    out << "eleccion de una monodroga: " << editor.CboForma->ListCount() << " formas, "
        << editor.CboConcentracion->ListCount() << " concentraciones en " << monodroga << " ms (objetivo < 50 ms)"
        << Qt::endl;
    const bool cumplido = nombres < 1000 && monodroga < 50;
    out << (cumplido ? "objetivos cumplidos" : "objetivo NO cumplido") << Qt::endl;
    editor.Unload();
    return 0;
}
