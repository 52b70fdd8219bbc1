#pragma once
// A service search's figures (see medirlistas.h) and the plans of its pages.
// Header only: the benches that include it link the search's library.

#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/ui/grilla.h"
#include "services/shared/busquedaservicio.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

namespace vrd::banco {

inline void MedirBusqueda(QTextStream &out, const char *nombre, BusquedaServicio &busqueda, Grilla *grilla,
                          const QString &cadena, const QVariantList &fijos, const QList<CriterioBusqueda> &criterios,
                          bool conCuenta = true)
{
    MedidaLista m{nombre, grilla};
    m.buscar = [&] { return busqueda.Buscar(cadena, grilla, fijos, criterios); };
    m.desnuda = [&] { return LecturaDesnuda(cadena, busqueda.Consulta(fijos, criterios)); };
    if (conCuenta)
        m.contar = [&] { return EsperarCuenta([&](auto mostrar) { busqueda.Contar(mostrar); }); };
    MedirLista(out, m);
    auto plan = AbrirConexion(cadena);
    PlanesPaginados(out, *plan, busqueda.Consulta(fijos, criterios));
}

// A service search's figures for one criterion as the clerk types it: the
// first rows shown (the search and its paint, best of three), beside the
// same first page's statement timed on the server alone (read by a client,
// best of three), with the index hints the criteria gave it and without any,
// and the plan of each. The goal: 50 ms; a fragment looked for anywhere,
// which no index serves (fragmento), 1.2 times the server's own time.
struct CriterioMedido {
    const char *nombre;
    QList<CriterioBusqueda> criterios;
    bool fragmento = false;
    QVariantList fijos; // empty: the search's own
};

// The columns and kinds of match of a service search's criteria, as its
// window writes them, and the bench data's values for its largest pair
// (provider 1000, beneficiaries 0 to 99,999): one beneficiary (12345), a
// broad benefit prefix, a rare and a common kinship, a document and its
// prefix, a common and a rare name fragment, the document type, a month, and
// the professional and the open stays where the search has them.
struct ColumnasServicio {
    QString beneficio, parentesco, fecha;
    QString documento = QStringLiteral("PE.nro_documento");
    QString nombre = QStringLiteral("PE.apellido_nombre");
    QString tipoDocumento = QStringLiteral("PE.id_tipo_documento");
    CriterioBusqueda::Tipo comoBeneficio = CriterioBusqueda::Comienzo;
    CriterioBusqueda::Tipo comoParentesco = CriterioBusqueda::Comienzo;
    CriterioBusqueda::Tipo comoDocumento = CriterioBusqueda::Comienzo;
    CriterioBusqueda::Tipo comoTipoDocumento = CriterioBusqueda::Comienzo;
    int largoBeneficio = 0;
    int largoParentesco = 0;
    QString profesional;  // empty: the search has none
    QString sinEgreso;    // empty: the search has none
    QString fechaEgreso;  // empty: the search has none
    bool fechaExacta = false; // the date boxes match one day, not a range
};

inline QList<CriterioMedido> CriteriosDelEmpleado(const ColumnasServicio &c)
{
    using C = CriterioBusqueda;
    const int n = 12345;
    const QString beneficio = QStringLiteral("1%1").arg(n / 2, 11, 10, QLatin1Char('0'));
    const QString documento = QString::number(20000000 + n);
    auto doc = [&](const QString &texto) {
        C k{c.comoDocumento, c.documento, texto};
        k.numero = c.comoDocumento == C::Comienzo;
        return k;
    };
    auto par = [&](const QString &texto) {
        C k{c.comoParentesco, c.parentesco, texto};
        k.largo = c.largoParentesco;
        return k;
    };
    auto ben = [&](const QString &texto) {
        C k{c.comoBeneficio, c.beneficio, texto};
        k.largo = c.largoBeneficio;
        return k;
    };
    const bool docEnCualquierParte = c.comoDocumento == C::Contiene;
    const bool benEnCualquierParte = c.comoBeneficio == C::Contiene;
    QList<CriterioMedido> r{
        {"ninguno", {}},
        {"un beneficio", {ben(beneficio)}},
        {"un beneficio y su parentesco", {ben(beneficio), par(QStringLiteral("01"))}},
        {"prefijo de beneficio (20.000 afiliados del par)", {ben(QStringLiteral("10000004"))}, benEnCualquierParte},
        {"parentesco raro (05)", {par(QStringLiteral("05"))}},
        {"parentesco comun (01)", {par(QStringLiteral("01"))}},
        {"un documento", {doc(documento)}, docEnCualquierParte},
        {"prefijo de documento (7 digitos)", {doc(documento.left(7))}, docEnCualquierParte},
        {"tipo de documento", {{c.comoTipoDocumento, c.tipoDocumento, QStringLiteral("DNI")}}},
        {"parte comun del nombre", {{C::Contiene, c.nombre, QStringLiteral("GARCIA")}}, true},
        {"parte rara del nombre", {{C::Contiene, c.nombre, QStringLiteral("ROSA 12345")}}, true},
    };
    if (c.fechaExacta) {
        r << CriterioMedido{"un dia", {{C::Igual, c.fecha, QDate(2022, 3, 1)}}};
        r << CriterioMedido{"un beneficio y un dia", {ben(beneficio), {C::Igual, c.fecha, QDate(2022, 3, 1)}}};
    } else {
        r << CriterioMedido{"un mes", {{C::Desde, c.fecha, QDate(2022, 3, 1)}, {C::Hasta, c.fecha, QDate(2022, 3, 31)}}};
        r << CriterioMedido{"un beneficio y cuatro anos",
                            {ben(beneficio), {C::Desde, c.fecha, QDate(2020, 1, 1)}, {C::Hasta, c.fecha, QDate(2023, 12, 31)}}};
    }
    if (!c.profesional.isEmpty()) {
        r << CriterioMedido{"su profesional (todas las del par)", {{C::Igual, c.profesional, 1}}};
        r << CriterioMedido{"profesional sin filas en el par", {{C::Igual, c.profesional, 2}}};
        r << CriterioMedido{"su profesional y un beneficio", {{C::Igual, c.profesional, 1}, ben(beneficio)}};
    }
    if (!c.sinEgreso.isEmpty())
        r << CriterioMedido{"sin egreso", {{C::Igual, c.sinEgreso, 1}}};
    if (!c.fechaEgreso.isEmpty())
        r << CriterioMedido{"un mes de egreso",
                            {{C::Desde, c.fechaEgreso, QDate(2022, 3, 1)}, {C::Hasta, c.fechaEgreso, QDate(2022, 3, 31)}}};
    return r;
}

namespace detalle {
// The plan's first table, its access, key and rows ("AF:range/PRIMARY(2 filas)").
inline QString PrimeraTabla(const QString &plan)
{
    return plan.section(QLatin1Char(')'), 0, 0) + QLatin1Char(')');
}
} // namespace detalle

inline void MedirCriterios(QTextStream &out, const char *busquedaNombre, BusquedaServicio &busqueda, Grilla *grilla,
                           const QString &cadena, const QVariantList &fijos, const QList<CriterioMedido> &casos)
{
    if (!grilla->window()->isVisible()) {
        grilla->window()->resize(1000, 700);
        grilla->window()->show();
    }
    auto con = AbrirConexion(cadena);
    static const QRegularExpression kIndices(QStringLiteral(" (FORCE|USE|IGNORE) INDEX \\([^)]*\\)"));
    for (const CriterioMedido &caso : casos) {
        const QVariantList &f = caso.fijos.isEmpty() ? fijos : caso.fijos;
        bool ok = true;
        // Once, so that the page the window reads first is known.
        Reposar();
        ok = busqueda.Buscar(cadena, grilla, f, caso.criterios);
        const ConsultaPaginada consulta = busqueda.Consulta(f, caso.criterios);
        // The page the window read first, under the same LIMIT: a result
        // shorter than the page is read to its end, as the window reads it.
        const SentenciaEnviada conIndices =
            LecturaPaginada(consulta).SentenciaSiguiente(false, std::max(busqueda.PrimeraPedida(), 1));
        SentenciaEnviada sinIndices = conIndices;
        sinIndices.texto.remove(kIndices);
        // The window's search and the same page on the server timed in turns,
        // the window idle before each as between two of the clerk's searches:
        // a busy stretch of the machine weighs on both. Beside the window's
        // time, its own work (the thread's processor time): on a loaded
        // machine the rest is the server's and the wait for a processor.
        // A fragment's page is also read on the server session the window's
        // search used, in the same turns: the measure of its goal (see
        // MedirCriteriosVentana).
        double cpu = -1;
        qint64 filasServidor = 0, filasSin = 0;
        double enSuSesion = -1;
        std::pair<quint64, quint64> sesiones{0, 0};
        const auto [primeras, servidor] = detalle::VentanaYServidor(
            [&] {
                ok = busqueda.Buscar(cadena, grilla, f, caso.criterios) && ok;
                grilla->repaint();
            },
            *con, conIndices, Reposar, &cpu, &filasServidor, cadena, caso.fragmento ? &enSuSesion : nullptr,
            &sesiones);
        const int filas = grilla->Rows() - 1;
        const double sin = detalle::TiempoServidor(*con, sinIndices, &filasSin);
        const double objetivo = caso.fragmento ? std::max(50.0, 1.2 * enSuSesion) : 50.0;
        const QString plan = PlanDe(*con, conIndices.texto, conIndices.parametros);
        out << busquedaNombre << " / " << caso.nombre << ": " << (ok ? filas : -1) << " filas en la primera vista"
            << "; primeras filas en " << QString::number(primeras, 'f', 1) << " ms (objetivo "
            << QString::number(objetivo, 'f', 1) << " ms" << (caso.fragmento ? ", fragmento: 1,2 x servidor en la sesion de la ventana" : "")
            << (primeras <= objetivo ? "" : ", NO cumplido") << "; del procesador " << QString::number(cpu, 'f', 1)
            << " ms); la misma pagina en el servidor "
            << QString::number(servidor, 'f', 1) << " ms (" << filasServidor << " filas)";
        if (caso.fragmento)
            detalle::DecirSuSesion(out, *con, cadena, enSuSesion, sesiones);
        out << ", sin indicaciones " << QString::number(sin, 'f', 1) << " ms"
            << (filasSin == filasServidor ? "" : " (OTRAS FILAS)") << "; carga " << CargaDeLaMaquina() << Qt::endl;
        out << "    plan: " << plan << Qt::endl;
        if (sinIndices.texto != conIndices.texto)
            out << "    plan sin indicaciones, primera tabla: "
                << detalle::PrimeraTabla(PlanDe(*con, sinIndices.texto, sinIndices.parametros)) << Qt::endl;
    }
}

} // namespace vrd::banco
