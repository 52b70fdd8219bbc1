#pragma once
// A service search's figures (see medirlistas.h) and the plans of its pages.
// Header only: the benches that include it link the search's library.

#include "bench/datos/medircriterios.h"
#include "bench/datos/medirlistas.h"
#include "core/conexion.h"
#include "core/lecturapaginada.h"
#include "core/ui/grilla.h"
#include "services/shared/busquedaservicio.h"
#include "tests/support/paginas.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

namespace vrd::banco {

inline void MedirBusqueda(QTextStream &out, const char *nombre, BusquedaServicio &busqueda, Grilla *grilla,
                          const QString &cadena, const QVariantList &fijos, const QList<CriterioBusqueda> &criterios,
                          bool conCuenta = true)
{
    MedidaLista m{nombre, grilla, cadena};
    m.buscar = [&] { return busqueda.Buscar(cadena, grilla, fijos, criterios); };
    if (conCuenta)
        m.contar = [&] { return EsperarCuenta([&](auto mostrar) { busqueda.Contar(mostrar); }); };
    MedirLista(out, m);
    busqueda.Buscar(cadena, grilla, fijos, criterios);
    auto plan = AbrirConexion(cadena);
    PlanesPaginados(out, *plan, busqueda.ConsultaBuscada());
}

// A service search's figures for one criterion as the clerk types it: the
// first rows shown (the search and its paint, best of five), beside its
// floor, the same statements read by the client library alone (the count of
// the persons, when the search sent it, and the first page), and the same
// page with no index hint and the join order left to the server; the plan
// of each, and how many rows of the pair match against how many the bench
// data hold for the criterion. The goal: 50 ms; a fragment looked for
// anywhere, which no index serves (fragmento), 1.2 times the server's own
// time.
struct CriterioMedido {
    QString nombre;
    QList<CriterioBusqueda> criterios;
    bool fragmento = false;
    QVariantList fijos;     // empty: the search's own
    qint64 esperadas = -1;  // the pair's rows the criterion matches in the bench data; -1: not reckoned
};

// The largest pair of a service bench: its rows are the first filas service
// rows n (0 to filas - 1), of beneficiary n mod personas (datosbanco.h), so
// that a criterion's matches there are reckoned from the generator's rules.
struct ParMayor {
    int filas = 0;
    int personas = 0;
    // The pair's rows whose beneficiary m and row number n meet cumple.
    qint64 Cuantas(const std::function<bool(int n, int m)> &cumple) const
    {
        qint64 r = 0;
        for (int n = 0; n < filas; ++n)
            r += cumple(n, n % qMax(1, personas)) ? 1 : 0;
        return r;
    }
    // The service date of row n, as every generator writes it.
    static QDate Fecha(int n) { return QDate(2020, 1, 1).addDays(n % 1461); }
};

// The columns and kinds of match of a service search's criteria, as its
// window writes them.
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
    // The discharge date of row n as the bench's generator writes it
    // (invalid: none), for the reckoning of the discharge criteria.
    std::function<QDate(int n)> egresoDe;
    bool fechaExacta = false; // the date boxes match one day, not a range
};

namespace detalle {
// Whether a value matches a criterion's text as the criterion compares.
inline bool Cumple(CriterioBusqueda::Tipo tipo, const QString &valor, const QString &texto)
{
    switch (tipo) {
    case CriterioBusqueda::Igual: return valor == texto;
    case CriterioBusqueda::Comienzo: return valor.startsWith(texto);
    case CriterioBusqueda::Contiene: return valor.contains(texto);
    default: return false;
    }
}

// ", N filas del par" in a case's name.
inline QString FilasDelPar(qint64 n)
{
    return QStringLiteral(" (%1 filas del par)").arg(n);
}
} // namespace detalle

// Every criterion of a service search on its largest pair, each as broad or
// as rare as its name says in the bench data: benefit numbers begun by a
// prefix every one shares, by one shared by every beneficiary of the pair,
// by one of a fifth of them and by one of a few; one beneficiary; kinships;
// document numbers begun by two, four, five and seven digits and one whole;
// document types common, held by one person in fifty, in 125 (where walking
// the point of care and starting from the person cost about the same), in a
// thousand and in a hundred thousand; name fragments; dates; and the
// professional and the discharge where the search has them.
inline QList<CriterioMedido> CriteriosDelEmpleado(const ColumnasServicio &c, const ParMayor &par)
{
    using C = CriterioBusqueda;
    using detalle::Cumple;
    using detalle::FilasDelPar;
    // A beneficiary of the pair, and the pair's last one.
    const int hasta = std::min(par.filas, par.personas) - 1;
    const int b = std::min(12345, hasta / 2);
    const QString beneficio = BeneficioDe(b);
    const QString documento = QString::number(DocumentoDe(b));
    QList<CriterioMedido> r;
    auto caso = [&](const QString &nombre, const QList<C> &criterios, const std::function<bool(int n, int m)> &cumple,
                    bool fragmento = false) {
        const qint64 esperadas = cumple ? par.Cuantas(cumple) : -1;
        r << CriterioMedido{nombre + (cumple ? FilasDelPar(esperadas) : QString()), criterios, fragmento, {}, esperadas};
    };
    auto ben = [&](const QString &texto) {
        C k{c.comoBeneficio, c.beneficio, texto};
        k.largo = c.largoBeneficio;
        return k;
    };
    auto conBen = [&](const QString &texto) {
        return [&c, texto](int, int m) {
            return Cumple(c.comoBeneficio == C::Contiene && texto.size() == c.largoBeneficio ? C::Igual : c.comoBeneficio,
                          BeneficioDe(m), texto);
        };
    };
    auto par_ = [&](const QString &texto) {
        C k{c.comoParentesco, c.parentesco, texto};
        k.largo = c.largoParentesco;
        return k;
    };
    auto conPar = [&](const QString &texto) {
        return [&c, texto](int, int m) { return Cumple(c.comoParentesco, ParentescoDe(m), texto); };
    };
    auto doc = [&](const QString &texto) {
        C k{c.comoDocumento, c.documento, texto};
        k.numero = c.comoDocumento == C::Comienzo;
        return k;
    };
    auto conDoc = [&](const QString &texto) {
        return [&c, texto](int, int m) { return Cumple(c.comoDocumento, QString::number(DocumentoDe(m)), texto); };
    };
    auto tipo = [&](const QString &texto) { return C{c.comoTipoDocumento, c.tipoDocumento, texto}; };
    auto conTipo = [&](const QString &texto) {
        return [&c, texto](int, int m) { return Cumple(c.comoTipoDocumento, TipoDocumentoDe(m), texto); };
    };
    // The benefit prefixes: the one every benefit number shares, the pair's
    // own (its first and last beneficiaries' common beginning), one digit
    // more of the pair's last one (a fifth of the pair or so), and one of
    // ten benefit numbers.
    int comun = 0;
    while (comun < beneficio.size() && BeneficioDe(0).at(comun) == BeneficioDe(hasta).at(comun))
        ++comun;
    const bool benEnCualquierParte = c.comoBeneficio == C::Contiene;
    const bool docEnCualquierParte = c.comoDocumento == C::Contiene;
    caso(QStringLiteral("ninguno"), {}, [](int, int) { return true; });
    caso(QStringLiteral("un beneficio"), {ben(beneficio)}, conBen(beneficio));
    caso(QStringLiteral("un beneficio y su parentesco"), {ben(beneficio), par_(ParentescoDe(b))},
         [&, f = conBen(beneficio), g = conPar(ParentescoDe(b))](int n, int m) { return f(n, m) && g(n, m); });
    for (const auto &[nombre, prefijo] :
         {std::pair{QStringLiteral("prefijo de beneficio de todos los beneficios"), beneficio.left(1)},
          std::pair{QStringLiteral("prefijo de beneficio de todo el par"), beneficio.left(comun)},
          std::pair{QStringLiteral("prefijo de beneficio de parte del par"), BeneficioDe(hasta).left(comun + 1)},
          std::pair{QStringLiteral("prefijo de beneficio de diez beneficios"), beneficio.left(beneficio.size() - 1)}})
        caso(nombre + QStringLiteral(" \"%1\"").arg(prefijo), {ben(prefijo)}, conBen(prefijo), benEnCualquierParte);
    caso(QStringLiteral("parentesco raro (05)"), {par_(QStringLiteral("05"))}, conPar(QStringLiteral("05")));
    caso(QStringLiteral("parentesco comun (01)"), {par_(QStringLiteral("01"))}, conPar(QStringLiteral("01")));
    if (c.comoParentesco == C::Comienzo)
        caso(QStringLiteral("comienzo de parentesco de todos (0)"), {par_(QStringLiteral("0"))},
             conPar(QStringLiteral("0")));
    caso(QStringLiteral("un documento"), {doc(documento)}, conDoc(documento), docEnCualquierParte);
    // A beginning typed where the window compares the whole number finds
    // nothing: no such case there.
    for (const int cifras : {7, 5, 4, 2})
        if (c.comoDocumento != C::Igual)
            caso(QStringLiteral("prefijo de documento de %1 cifras \"%2\"").arg(cifras).arg(documento.left(cifras)),
                 {doc(documento.left(cifras))}, conDoc(documento.left(cifras)), docEnCualquierParte);
    for (const auto &[nombre, t] : {std::pair{QStringLiteral("tipo de documento comun"), QStringLiteral("DNI")},
                                    std::pair{QStringLiteral("tipo de documento de 1 en 50"), QStringLiteral("LC")},
                                    std::pair{QStringLiteral("tipo de documento de 1 en 125"), QStringLiteral("CI")},
                                    std::pair{QStringLiteral("tipo de documento de 1 en 1.000"), QStringLiteral("LE")},
                                    std::pair{QStringLiteral("tipo de documento de 1 en 100.000"), QStringLiteral("PAS")}})
        caso(nombre + QStringLiteral(" (%1)").arg(t), {tipo(t)}, conTipo(t));
    if (c.comoTipoDocumento == C::Comienzo)
        caso(QStringLiteral("comienzo de tipo de documento (L)"), {tipo(QStringLiteral("L"))},
             conTipo(QStringLiteral("L")));
    // A rare type with a beginning of the document, or with the whole one
    // where the window compares it whole.
    const QString deTipoRaro = c.comoDocumento == C::Igual ? QString::number(DocumentoDe(13)) : documento.left(4);
    caso(QStringLiteral("tipo raro (LE) y documento \"%1\"").arg(deTipoRaro), {tipo(QStringLiteral("LE")), doc(deTipoRaro)},
         [&, f = conTipo(QStringLiteral("LE")), g = conDoc(deTipoRaro)](int n, int m) { return f(n, m) && g(n, m); });
    const QString rara = NombreDe(b).section(QLatin1Char(' '), 1);
    caso(QStringLiteral("parte comun del nombre (GARCIA)"), {{C::Contiene, c.nombre, QStringLiteral("GARCIA")}},
         [](int, int m) { return NombreDe(m).contains(QLatin1String("GARCIA")); }, true);
    caso(QStringLiteral("parte rara del nombre (%1)").arg(rara), {{C::Contiene, c.nombre, rara}},
         [rara](int, int m) { return NombreDe(m).contains(rara); }, true);
    auto enFechas = [](const QDate &desde, const QDate &hasta) {
        return [desde, hasta](int n, int) { return ParMayor::Fecha(n) >= desde && ParMayor::Fecha(n) <= hasta; };
    };
    const QDate marzo(2022, 3, 1), finMarzo(2022, 3, 31);
    if (c.fechaExacta) {
        caso(QStringLiteral("un dia"), {{C::Igual, c.fecha, marzo}}, enFechas(marzo, marzo));
        caso(QStringLiteral("un beneficio y un dia"), {ben(beneficio), {C::Igual, c.fecha, marzo}},
             [&, f = conBen(beneficio), g = enFechas(marzo, marzo)](int n, int m) { return f(n, m) && g(n, m); });
    } else {
        caso(QStringLiteral("un mes"), {{C::Desde, c.fecha, marzo}, {C::Hasta, c.fecha, finMarzo}},
             enFechas(marzo, finMarzo));
        caso(QStringLiteral("un beneficio y cuatro anos"),
             {ben(beneficio), {C::Desde, c.fecha, QDate(2020, 1, 1)}, {C::Hasta, c.fecha, QDate(2023, 12, 31)}},
             [&, f = conBen(beneficio), g = enFechas(QDate(2020, 1, 1), QDate(2023, 12, 31))](int n, int m) {
                 return f(n, m) && g(n, m);
             });
    }
    if (!c.profesional.isEmpty()) {
        // Each pair's visits are all of its one professional (1 at the largest).
        caso(QStringLiteral("su profesional (todas las del par)"), {{C::Igual, c.profesional, 1}},
             [](int, int) { return true; });
        caso(QStringLiteral("profesional sin filas en el par"), {{C::Igual, c.profesional, 2}},
             [](int, int) { return false; });
        caso(QStringLiteral("su profesional y un beneficio"), {{C::Igual, c.profesional, 1}, ben(beneficio)},
             conBen(beneficio));
    }
    if (!c.sinEgreso.isEmpty())
        caso(QStringLiteral("sin egreso"), {{C::Igual, c.sinEgreso, 1}},
             c.egresoDe ? std::function<bool(int, int)>([e = c.egresoDe](int n, int) { return !e(n).isValid(); })
                        : std::function<bool(int, int)>());
    if (!c.fechaEgreso.isEmpty())
        caso(QStringLiteral("un mes de egreso"), {{C::Desde, c.fechaEgreso, marzo}, {C::Hasta, c.fechaEgreso, finMarzo}},
             c.egresoDe ? std::function<bool(int, int)>([e = c.egresoDe, marzo, finMarzo](int n, int) {
                 const QDate d = e(n);
                 return d.isValid() && d >= marzo && d <= finMarzo;
             })
                        : std::function<bool(int, int)>());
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
    // Before each measure another workstation saves a row in the search's
    // table (at a provider no pair has, and takes it back): a workstation
    // runs its kept statements after writes to their tables all day, and the
    // server's plan of a kept statement changes after one.
    const prueba::GuardadoDeServicio guardado = prueba::GuardadoEnLaTabla(busqueda.config(), 2000000000, -1);
    const auto pausa = [&] {
        con->Ejecutar(guardado.insercion);
        con->Ejecutar(guardado.borrado);
        Reposar();
    };
    for (const CriterioMedido &caso : casos) {
        const QVariantList &f = caso.fijos.isEmpty() ? fijos : caso.fijos;
        bool ok = true;
        // Once, so that the statements the window sends first are known.
        pausa();
        ok = busqueda.Buscar(cadena, grilla, f, caso.criterios);
        const ConsultaPaginada consulta = busqueda.ConsultaBuscada();
        const bool desdePersona = consulta.tablas.startsWith(QLatin1String("PERSONA "));
        const SentenciaEnviada personas = busqueda.SentenciaPersonas(caso.criterios);
        // The page the window read first, under the same LIMIT: a result
        // shorter than the page is read to its end, as the window reads it.
        const SentenciaEnviada pagina =
            LecturaPaginada(consulta).SentenciaSiguiente(false, std::max(busqueda.PrimeraPedida(), 1));
        // Its conditions as they are written from the service (a start from
        // the person names its own index table).
        ConsultaPaginada llana = busqueda.Consulta(f, caso.criterios, InicioBusqueda::Servicio);
        llana.tablas = TablasLlanas(busqueda.config());
        llana.porClave = {};
        const SentenciaEnviada sinIndicaciones =
            LecturaPaginada(llana).SentenciaSiguiente(false, std::max(busqueda.PrimeraPedida(), 1));
        // The window's search and its floor timed in turns, the window idle
        // before each as between two of the clerk's searches: a busy stretch
        // of the machine weighs on both. The floor is what the client
        // library alone does with the statements the search sent: the count
        // of the persons when it sent one, then the page. Beside the
        // window's time, its own work (the thread's processor time): on a
        // loaded machine the rest is the server's and the wait for a
        // processor. A fragment's page is also read on the server session
        // the window's search used, in the same turns: the measure of its
        // goal (see MedirCriteriosVentana).
        double cpu = -1;
        qint64 filasServidor = 0, filasSin = 0;
        double enSuSesion = -1;
        std::pair<quint64, quint64> sesiones{0, 0};
        const auto [primeras, piso] = detalle::VentanaYServidor(
            [&] {
                ok = busqueda.Buscar(cadena, grilla, f, caso.criterios) && ok;
                grilla->repaint();
            },
            *con, pagina, pausa, &cpu, &filasServidor, cadena, caso.fragmento ? &enSuSesion : nullptr, &sesiones,
            personas);
        const int filas = grilla->Rows() - 1;
        const double sin = MejorConCliente(cadena, sinIndicaciones.texto, sinIndicaciones.parametros, &filasSin);
        // Where the search counted the persons, the page of the start it did
        // not take, by the client library alone: the choice was right when
        // that one is the slower.
        double otra = -1;
        qint64 filasOtra = 0;
        if (!personas.texto.isEmpty()) {
            const InicioBusqueda otroInicio = desdePersona ? InicioBusqueda::Servicio : InicioBusqueda::Persona;
            const SentenciaEnviada s = LecturaPaginada(busqueda.Consulta(f, caso.criterios, otroInicio))
                                           .SentenciaSiguiente(false, std::max(busqueda.PrimeraPedida(), 1));
            otra = MejorConCliente(cadena, s.texto, s.parametros, &filasOtra);
        }
        const double objetivo = caso.fragmento ? std::max(50.0, 1.2 * enSuSesion) : 50.0;
        // The rows of the pair the criterion matches, as the window counts
        // them (untimed), against the bench data's reckoning.
        const qint64 coinciden = ok ? EsperarCuenta([&](auto mostrar) { busqueda.Contar(mostrar); }) : -1;
        out << busquedaNombre << " / " << caso.nombre << ": " << (ok ? filas : -1) << " filas en la primera vista de "
            << coinciden << " que coinciden";
        if (caso.esperadas >= 0 && coinciden != caso.esperadas)
            out << " (DATOS DISTINTOS DE LO QUE DICE EL CASO: " << caso.esperadas << " esperadas)";
        out << "; desde " << (desdePersona ? "la persona" : "el servicio") << "; primeras filas en "
            << QString::number(primeras, 'f', 1) << " ms (objetivo " << QString::number(objetivo, 'f', 1) << " ms"
            << (caso.fragmento ? ", fragmento: 1,2 x servidor en la sesion de la ventana" : "")
            << (primeras <= objetivo ? "" : ", NO cumplido") << "; del procesador " << QString::number(cpu, 'f', 1)
            << " ms); piso, el cliente C con "
            << (personas.texto.isEmpty() ? "la misma pagina " : "la cuenta de personas y la misma pagina ")
            << QString::number(piso, 'f', 1) << " ms (" << filasServidor << " filas)";
        if (caso.fragmento)
            detalle::DecirSuSesion(out, *con, cadena, enSuSesion, sesiones);
        if (otra >= 0)
            out << "; la otra entrada (desde " << (desdePersona ? "el servicio" : "la persona") << "), su pagina "
                << QString::number(otra, 'f', 1) << " ms" << (filasOtra == filasServidor ? "" : " (OTRAS FILAS)");
        out << "; sin indicaciones ni orden fijo " << QString::number(sin, 'f', 1) << " ms"
            << (filasSin == filasServidor ? "" : " (OTRAS FILAS)") << "; carga " << CargaDeLaMaquina() << Qt::endl;
        if (!personas.texto.isEmpty())
            out << "    plan de la cuenta de personas: " << PlanDe(*con, personas.texto, personas.parametros)
                << Qt::endl;
        out << "    plan: " << PlanDe(*con, pagina.texto, pagina.parametros) << Qt::endl;
        out << "    plan sin indicaciones ni orden fijo: " << PlanDe(*con, sinIndicaciones.texto, sinIndicaciones.parametros)
            << Qt::endl;
    }
}

} // namespace vrd::banco
