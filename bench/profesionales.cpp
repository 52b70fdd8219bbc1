// Fills 100,000 professionals, each an individual provider with its CUIT,
// and prints the professionals list's time to its first rows shown with no
// filter (target 50 ms) and to its last row after Ctrl+End (target: no more
// than the whole fill took before paging), best of three with the machine's
// load and the first page's plan, how long it takes to rebuild with a name
// filter (target under 200 ms),
// and the network picker's search over the individual providers: its first
// search on opening (target under 1 s), its first rows and its last row
// after End beside the whole read. Needs the private test database server
// (as the tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/listasanteriores.h"
#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmbuscarprofesional.h"
#include "providers/frmprofesional.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/ventanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QRadioButton>
#include <QTextStream>

using namespace vrd;

namespace {

constexpr int kFilas = 100000;
constexpr int kLote = 5000;
// The seeded base holds the working assignment's institutions (providers 5
// and 6): the professionals' providers are numbered past them.
constexpr int kPrimerPrestador = 1000;

// kFilas professionals, each an individual provider with its CUIT.
bool CargarProfesionales(prueba::BaseDePrueba &base)
{
    for (int desde = 1; desde <= kFilas; desde += kLote) {
        QStringList prof, cuit, prest, ind;
        for (int i = desde; i < desde + kLote; ++i) {
            prof << QStringLiteral("(%1, 'PROFESIONAL %2', %3, %1, %1, 'DNI', %4, '', 'CALLE %1', '1', '', '', NULL, "
                                   "'', 1)")
                        .arg(i)
                        .arg(i, 6, 10, QLatin1Char('0'))
                        .arg(1 + i % 6)
                        .arg(20000000 + i);
            cuit << QStringLiteral("(%1, '20-%2-1', 1)").arg(i).arg(20000000 + i);
            prest << QStringLiteral("(%1, 1, 1)").arg(kPrimerPrestador + i);
            ind << QStringLiteral("(%1, %2, %2, 1)").arg(kPrimerPrestador + i).arg(i);
        }
        if (!base.ejecutarSql(
                QStringLiteral("INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, "
                               "N_MATRICULA_NAC, N_MATRICULA_PROV, ID_TIPO_DOCUMENTO, N_DOCUMENTO, CUIL, D_CALLE, "
                               "D_PUERTA, D_PISO, D_DEPARTAMENTO, NPOSTAL, D_TELEFONO, N_ACTIVO) VALUES ") +
                prof.join(QLatin1Char(',')) +
                QStringLiteral(";INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES ") +
                cuit.join(QLatin1Char(',')) +
                QStringLiteral(";INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES ") +
                prest.join(QLatin1Char(',')) +
                QStringLiteral(";INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) "
                               "VALUES ") +
                ind.join(QLatin1Char(','))))
            return false;
    }
    return true;
}

// Every filter of the list as the clerk types it, alone.
void MedirFiltrosDeLaLista(QTextStream &out, frmProfesional &lista, const QString &cadena)
{
    QList<banco::CriterioVentana> casos;
    int pantalla = 0;
    auto caso = [&](const char *nombre, bool fragmento, CajaTexto *caja, const QString &texto) {
        banco::CriterioVentana k{nombre, {}, {}, {}, fragmento};
        k.buscar = [&lista, caja, texto] {
            for (CajaTexto *c : {lista.TxtNombre, lista.TxtMatriculaNac, lista.TxtMatriculaPro, lista.TxtNroDoc})
                c->setText(c == caja ? texto : QString());
            const bool ok = lista.ConstruirGrillaProfesional();
            lista.FlgProfesional->repaint();
            return ok;
        };
        k.filas = [&lista] { return lista.FlgProfesional->Rows() - 1; };
        // The window asks for a screenful (the rows of the first, broad
        // criterion) even when fewer match.
        k.sentencia = [&lista, &pantalla] {
            pantalla = std::max(pantalla, lista.FlgProfesional->Rows() - 1);
            return banco::PrimeraPagina(lista.Lista().Consulta(), pantalla);
        };
        casos << k;
    };
    caso("ninguno", false, nullptr, QString());
    caso("parte rara del nombre", true, lista.TxtNombre, QStringLiteral("012345"));
    caso("parte comun del nombre", true, lista.TxtNombre, QStringLiteral("PROFESIONAL 0"));
    caso("matricula nacional en cualquier parte", true, lista.TxtMatriculaNac, QStringLiteral("2345"));
    caso("comienzo de la matricula provincial", false, lista.TxtMatriculaPro, QStringLiteral("1234"));
    caso("una matricula provincial", false, lista.TxtMatriculaPro, QStringLiteral("54321"));
    caso("comienzo del documento (7 digitos)", false, lista.TxtNroDoc, QStringLiteral("2001234"));
    caso("un documento", false, lista.TxtNroDoc, QStringLiteral("20054321"));
    caso("comienzo del documento (4 digitos)", false, lista.TxtNroDoc, QStringLiteral("2005"));
    banco::MedirCriteriosVentana(out, "lista de profesionales", cadena, casos);
}

// The professional picker: by name, by document type and number.
void MedirSelectorDeProfesionales(QTextStream &out, const QString &cadena)
{
    auto &picker = Formulario<frmBuscarProfesional>();
    picker.Cargar();
    picker.Show();
    QApplication::processEvents();
    QList<banco::CriterioVentana> casos;
    // Each list is read from another one, as the clerk's choice or key
    // changes it: the option and the type go untimed first.
    auto caso = [&](const char *nombre, bool porDocumento, const QString &texto) {
        banco::CriterioVentana k{nombre, {}, {}, {}, false};
        k.antes = [&picker, porDocumento, texto] {
            picker.OpNombre->setChecked(!porDocumento);
            picker.OpTipoDoc->setChecked(porDocumento);
            if (porDocumento) {
                picker.OpNombre_Click();
                picker.OpTipoDoc_Click();
                if (!texto.isEmpty()) {
                    picker.CboTipoDoc->setText(QStringLiteral("DNI"));
                    picker.CboTipoDoc_Click();
                }
            } else {
                picker.OpTipoDoc_Click();
                picker.OpNombre_Click();
                if (texto.isEmpty())
                    picker.OpTipoDoc_Click();
            }
        };
        k.buscar = [&picker, porDocumento, texto] {
            if (texto.isEmpty() && porDocumento) {
                picker.CboTipoDoc->setText(QStringLiteral("DNI"));
                picker.CboTipoDoc_Click();
            } else if (texto.isEmpty()) {
                picker.OpNombre_Click();
            } else {
                picker.TxtNumero->setText(texto);
                picker.TxtNumero_Change();
            }
            picker.LstProfesional->repaint();
            return true;
        };
        k.filas = [&picker] { return picker.LstProfesional->ListCount(); };
        k.sentencia = [&picker] { return banco::PrimeraPagina(picker.LstProfesional->Consulta(), PaginaListas()); };
        casos << k;
    };
    caso("ninguno (por nombre)", false, QString());
    caso("comienzo del nombre", false, QStringLiteral("PROFESIONAL 05"));
    caso("un nombre", false, QStringLiteral("PROFESIONAL 054321"));
    caso("tipo de documento", true, QString());
    caso("tipo y comienzo del documento", true, QStringLiteral("2005"));
    caso("tipo y documento", true, QStringLiteral("20054321"));
    banco::MedirCriteriosVentana(out, "selector de profesionales", cadena, casos);
    picker.Unload();
}

// Every criterion of the picker over the individual providers.
void MedirCriteriosDelSelector(QTextStream &out, frmBuscarPrestadorxRed &selector, const QString &cadena)
{
    QList<banco::CriterioVentana> casos;
    auto caso = [&](const char *nombre, bool fragmento, const QString &cuit, const QString &parte) {
        banco::CriterioVentana k{nombre, {}, {}, {}, fragmento};
        k.buscar = [&selector, cuit, parte] {
            selector.TxtCuit->setText(cuit);
            selector.TxtNumero->setText(parte);
            selector.Buscar(frmBuscarPrestadorxRed::kIndividual);
            selector.LstProfesional->repaint();
            return true;
        };
        k.filas = [&selector] { return selector.LstProfesional->ListCount(); };
        k.sentencia = [&selector] { return banco::PrimeraPagina(selector.LstProfesional->Consulta(), PaginaListas()); };
        casos << k;
    };
    caso("ninguno", false, QString(), QString());
    caso("CUIT", false, QStringLiteral("20-20054321-1"), QString());
    caso("parte rara del nombre", true, QString(), QStringLiteral("054321"));
    caso("parte comun del nombre", true, QString(), QStringLiteral("PROFESIONAL 0"));
    banco::MedirCriteriosVentana(out, "selector de prestadores por red", cadena, casos);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_profesionales"), prueba::OpcionesBase{true});
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    if (!CargarProfesionales(base)) {
        out << "no se pudieron cargar los profesionales" << Qt::endl;
        return 1;
    }

    QMainWindow principal;
    prueba::PrepararPrincipal(principal);
    principal.show();
    QApplication::processEvents();

    auto &lista = Formulario<frmProfesional>();
    QElapsedTimer reloj;
    reloj.start();
    lista.Cargar();
    lista.Show();
    QApplication::processEvents();
    {
        banco::MedidaLista m{"lista sin filtro", lista.FlgProfesional};
        m.buscar = [&] { return lista.ConstruirGrillaProfesional(); };
        // Today's figure: the list as the window read it before paging (the
        // whole result into a recordset, sorted on the name, then written).
        m.entero = [&] { banco::ProfesionalesComoAntes(lista.FlgProfesional, base.cadenaConexion()); };
        m.cadena = base.cadenaConexion();
        banco::MedirLista(out, m);
        lista.ConstruirGrillaProfesional();
        auto con = AbrirConexion(base.cadenaConexion());
        banco::PlanesPaginados(out, *con, lista.Lista().Consulta());
    }
    // A filtered rebuild from the first page, then after every row was fetched.
    lista.ConstruirGrillaProfesional();
    lista.TxtNombre->setText(QStringLiteral("PROFESIONAL 0123"));
    reloj.restart();
    lista.ConstruirGrillaProfesional();
    out << "lista filtrada desde la primera pagina: " << lista.FlgProfesional->Rows() - 1 << " filas, "
        << reloj.elapsed() << " ms (objetivo < 200)" << Qt::endl;
    lista.TxtNombre->clear();
    lista.ConstruirGrillaProfesional();
    lista.FlgProfesional->TraerTodo();
    lista.TxtNombre->setText(QStringLiteral("PROFESIONAL 0123"));
    reloj.restart();
    lista.ConstruirGrillaProfesional();
    out << "lista filtrada: " << lista.FlgProfesional->Rows() - 1 << " filas, " << reloj.elapsed()
        << " ms (objetivo < 200)" << Qt::endl;
    reloj.restart();
    lista.ConstruirGrillaProfesional();
    out << "lista filtrada otra vez (desde 100 filas): " << lista.FlgProfesional->Rows() - 1 << " filas, "
        << reloj.elapsed() << " ms (objetivo < 200)" << Qt::endl;
    lista.TxtNombre->setText(QStringLiteral("99"));
    reloj.restart();
    lista.ConstruirGrillaProfesional();
    out << "lista filtrada (contiene \"99\"): " << lista.FlgProfesional->Rows() - 1 << " filas, " << reloj.elapsed()
        << " ms (objetivo < 200)" << Qt::endl;
    MedirFiltrosDeLaLista(out, lista, base.cadenaConexion());
    lista.Unload();

    MedirSelectorDeProfesionales(out, base.cadenaConexion());

    auto &selector = Formulario<frmBuscarPrestadorxRed>();
    reloj.restart();
    selector.Cargar();
    const qint64 busqueda = reloj.elapsed();
    out << "selector, primera busqueda: " << selector.LstProfesional->ListCount() << " prestadores, " << busqueda
        << " ms (objetivo < 1000)" << Qt::endl;
    {
        // The individual providers by CUIT; before paging the picker read
        // them all in its first search (0.7-1.3 s at a load of 17-29).
        banco::MedidaCuadro m{"selector de prestadores por red, individuales", selector.LstProfesional,
                              base.cadenaConexion()};
        m.buscar = [&] {
            selector.Buscar(frmBuscarPrestadorxRed::kIndividual);
            return selector.LstProfesional->ListCount() > 0;
        };
        m.antes = [&](int *filas) {
            return banco::ListaComoAntes(
                base.cadenaConexion(),
                QStringLiteral("Prestador_individual as PIR, Prestador as P, CUIT as C, PROFESIONAL AS PR"),
                QStringLiteral("PIR.C_PRESTADOR, C.D_NRO_CUIT, PR.D_APELLIDOYNOMBRE"),
                QStringLiteral("PIR.C_CUIT=C.C_CUIT AND PIR.C_PROFESIONAL=PR.C_PROFESIONAL AND "
                               "P.C_PRESTADOR=PIR.C_PRESTADOR AND PIR.N_ACTIVO=1 AND P.N_ACTIVO=1"),
                QStringLiteral("C.D_NRO_CUIT"),
                [](const QVector<QVariant> &f) {
                    return f.value(1).toString().trimmed() + QStringLiteral(" _ ") + f.value(2).toString().trimmed();
                },
                filas);
        };
        banco::MedirCuadro(out, m);
        selector.Buscar(frmBuscarPrestadorxRed::kIndividual);
        auto con = AbrirConexion(base.cadenaConexion());
        banco::PlanesPaginados(out, *con, selector.LstProfesional->Consulta());
        // No institution among the 100,000 CUIT rows: the walk of the whole
        // index that finds none.
        reloj.restart();
        selector.Buscar(frmBuscarPrestadorxRed::kInstitucion);
        out << "selector, instituciones: " << selector.LstProfesional->ListCount() << " en " << reloj.elapsed()
            << " ms; carga " << banco::CargaDeLaMaquina() << Qt::endl;
    }
    MedirCriteriosDelSelector(out, selector, base.cadenaConexion());
    selector.Unload();
    return 0;
}
