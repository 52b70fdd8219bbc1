#include "services/shared/busquedaservicio.h"

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/sentenciasdeunavez.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "core/validadores.h"
#include "core/valores.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace vrd {

namespace {

// The first page of a search that reads along an index range: a few screens.
constexpr int kPrimeraPaginaDensa = 100;

bool Vacio(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    return false;
}

// With comodines only the escape character itself is escaped: "%" and "_"
// keep their meaning.
QString Texto(const CriterioBusqueda &c)
{
    const QString t = c.valor.toString();
    if (!c.comodines)
        return Literal(t);
    QString r = t;
    r.replace(kEscapeLike, QString(2, kEscapeLike));
    return r;
}

// Whether the text typed fills the column's width (largo), so that a LIKE
// of it can match only the whole value; a pattern character kept as such
// matches more than itself.
bool Entero(const CriterioBusqueda &c, bool vacio)
{
    if (c.largo <= 0 || vacio)
        return false;
    const QString t = c.valor.toString();
    return t.size() == c.largo &&
           !(c.comodines && (t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_'))));
}

} // namespace

CondicionBusqueda ArmarCondicion(const QString &fija, const QVariantList &fijos,
                                 const QList<CriterioBusqueda> &criterios)
{
    CondicionBusqueda r{fija, fijos};
    auto agregar = [&](const QString &condicion, const QVariant &valor) {
        if (!r.texto.isEmpty())
            r.texto += QStringLiteral(" AND ");
        r.texto += condicion;
        if (valor.isValid())
            r.parametros << valor;
    };
    for (const CriterioBusqueda &c : criterios) {
        const bool vacio = Vacio(c.valor);
        if (vacio &&
            !(c.vacioCondiciona && (c.tipo == CriterioBusqueda::Comienzo || c.tipo == CriterioBusqueda::Contiene)))
            continue;
        switch (c.tipo) {
        case CriterioBusqueda::Igual: agregar(c.columna + QStringLiteral(" = ?"), c.valor); break;
        case CriterioBusqueda::Comienzo: {
            if (c.numero && !vacio) {
                QVariantList valores;
                const QString rangos = CondicionComienzoNumero(c.columna, c.valor.toString(), &valores);
                if (!rangos.isEmpty()) {
                    agregar(rangos, QVariant());
                    r.parametros += valores;
                    break;
                }
            }
            // A beginning as wide as the column is its whole value: the
            // equality beside the LIKE lets an index read those rows in its
            // order.
            if (Entero(c, vacio))
                agregar(c.columna + QStringLiteral(" = ?"), c.valor);
            agregar(CondicionLike(c.columna), Texto(c) + QLatin1Char('%'));
            break;
        }
        case CriterioBusqueda::Contiene:
            // The LIKE stays beside the equality: it alone tells trailing
            // blanks apart.
            if (Entero(c, vacio))
                agregar(c.columna + QStringLiteral(" = ?"), c.valor);
            agregar(CondicionLike(c.columna), QLatin1Char('%') + Texto(c) + QLatin1Char('%'));
            break;
        case CriterioBusqueda::Desde: agregar(c.columna + QStringLiteral(" >= ?"), c.valor); break;
        case CriterioBusqueda::Hasta: agregar(c.columna + QStringLiteral(" <= ?"), c.valor); break;
        }
    }
    return r;
}

namespace {
// Whether the criterion, as filled in, adds a condition to the search.
bool Condiciona(const CriterioBusqueda &c)
{
    return !ArmarCondicion({}, {}, {c}).texto.isEmpty();
}

// The person's columns a criterion may name with an index of theirs.
struct IndicePersona {
    const char *columna;
    const char *indice;
};
constexpr IndicePersona kIndicesPersona[] = {{"PE.nro_documento", "idx_persona_documento"},
                                             {"PE.id_tipo_documento", "idx_persona_tipo_documento"}};

QString IndiceDePersona(const QString &columna)
{
    for (const IndicePersona &i : kIndicesPersona)
        if (columna == QLatin1String(i.columna))
            return QLatin1String(i.indice);
    return {};
}

// The indexes of the person criteria typed, once each.
QStringList IndicesDePersona(const QList<CriterioBusqueda> &criterios)
{
    QStringList r;
    for (const CriterioBusqueda &c : criterios)
        if (CriterioDePersona(c) && !r.contains(IndiceDePersona(c.columna)))
            r << IndiceDePersona(c.columna);
    return r;
}

// The service table's alias: "AM" of "AMBULATORIO AS AM".
QString Alias(const QString &tabla)
{
    return tabla.section(QLatin1Char(' '), -1);
}
} // namespace

bool CriterioDePersona(const CriterioBusqueda &c)
{
    if (IndiceDePersona(c.columna).isEmpty() || !Condiciona(c))
        return false;
    switch (c.tipo) {
    case CriterioBusqueda::Igual: return true;
    case CriterioBusqueda::Comienzo: {
        // A beginning the index seeks: digits read as number ranges, or a
        // text that does not itself begin with a pattern character.
        const QString t = c.valor.toString();
        return c.numero || !c.comodines || t.isEmpty() ||
               (t.front() != QLatin1Char('%') && t.front() != QLatin1Char('_'));
    }
    // Anywhere in the value: sought only when it is the whole value.
    case CriterioBusqueda::Contiene: return Entero(c, false);
    case CriterioBusqueda::Desde:
    case CriterioBusqueda::Hasta: return true;
    }
    return false;
}

namespace {
// Whether the statement starts from the person: asked so, for a search with
// a way in from the beneficiary and person criteria an index seeks.
bool DesdePersona(const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios, InicioBusqueda inicio)
{
    return inicio == InicioBusqueda::Persona && !config.indices.tabla.isEmpty() &&
           !config.indices.beneficiario.isEmpty() &&
           std::any_of(criterios.begin(), criterios.end(), CriterioDePersona);
}

// The person criteria again, on the person's index read first (PX): the
// range the statement starts from.
QList<CriterioBusqueda> CriteriosDelIndiceDePersona(const QList<CriterioBusqueda> &criterios)
{
    QList<CriterioBusqueda> r;
    for (CriterioBusqueda c : criterios)
        if (CriterioDePersona(c)) {
            c.columna.replace(0, 2, QStringLiteral("PX"));
            r << c;
        }
    return r;
}
// The network of the workstation's assignment, which every search sends
// when one is assigned: a column of the service's table that its list index
// holds too, so that the walk for a page's keys reads it from the index.
bool DeLaRed(const ConfigBusqueda::Indices &indices, const CriterioBusqueda &c)
{
    return c.tipo == CriterioBusqueda::Igual &&
           c.columna.compare(Alias(indices.tabla) + QStringLiteral(".id_red"), Qt::CaseInsensitive) == 0;
}

// Whether every criterion that adds a condition names the beneficiary or
// the person, and one does, beside the network at most: the service's table
// is then walked only for the point of care, the order and the network,
// which its list index holds.
bool SoloDelPaciente(const ConfigBusqueda::Indices &indices, const QList<CriterioBusqueda> &criterios)
{
    bool alguno = false;
    for (const CriterioBusqueda &c : criterios) {
        if (!Condiciona(c) || DeLaRed(indices, c))
            continue;
        if (!c.columna.startsWith(QLatin1String("PE.")) && !c.columna.startsWith(QLatin1String("AF.")))
            return false;
        alguno = true;
    }
    return alguno;
}

// The service's table joined to its beneficiary.
QString Afiliado(const ConfigBusqueda::Indices &i)
{
    return QStringLiteral("%1.id_beneficio = AF.id_beneficio AND %1.id_parentesco = AF.id_parentesco")
        .arg(Alias(i.tabla));
}

// A start from the person, up to the person's row: the persons are found in
// their index alone (PX), their beneficiaries in theirs, and their service
// rows by the index of the point of care and the benefit number, so that a
// row of another point of care is never read; a person's row (PE) is read
// only for the rows that stay.
QString DesdeLaPersona(const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios)
{
    const ConfigBusqueda::Indices &i = config.indices;
    return QStringLiteral("PERSONA AS PX FORCE INDEX (%1) STRAIGHT_JOIN AFILIADO AS AF FORCE INDEX "
                          "(idx_afiliado_persona) ON AF.id_persona = PX.id_persona STRAIGHT_JOIN %2 FORCE "
                          "INDEX (%3) ON %4 STRAIGHT_JOIN PERSONA AS PE ON PE.id_persona = AF.id_persona")
        .arg(IndicesDePersona(criterios).join(QStringLiteral(", ")), i.tabla, i.beneficiario, Afiliado(i));
}

// A page's rows read by the service's key, with every other table of the
// search.
QString FilasPorClave(const ConfigBusqueda &config)
{
    const ConfigBusqueda::Indices &i = config.indices;
    QString r = QStringLiteral("%1 FORCE INDEX (PRIMARY) STRAIGHT_JOIN AFILIADO AS AF ON %2 STRAIGHT_JOIN PERSONA AS "
                               "PE ON PE.id_persona = AF.id_persona")
                    .arg(i.tabla, Afiliado(i));
    if (!config.otrasTablas.isEmpty())
        r += QLatin1Char(' ') + config.otrasTablas;
    return r;
}

// The indexes a walk for a page's keys reads the beneficiary and the person
// by, one lookup for each row it passes, and the columns each holds: the
// beneficiary's keys with its person, the person with the document. Their
// entries are a few bytes each, so those of a million beneficiaries stay in
// the server's buffers, where the whole rows (some hundreds of megabytes)
// do not and a rare criterion, passing thousands of rows for a page, would
// read most of its lookups from disk.
struct IndiceDelPaciente {
    const char *alias;
    const char *indice;
    const char *columnas[3];
};
constexpr IndiceDelPaciente kAfiliadoDelPaciente{"AF", "idx_afiliado_beneficio_persona",
                                                 {"id_beneficio", "id_parentesco", "id_persona"}};
constexpr IndiceDelPaciente kPersonaDelPaciente{"PE", "idx_persona_id_documento",
                                                {"id_persona", "id_tipo_documento", "nro_documento"}};

// Whether every criterion on i's table names a column its index holds.
bool EnSuIndice(const IndiceDelPaciente &i, const QList<CriterioBusqueda> &criterios)
{
    static const QRegularExpression kColumna(QStringLiteral("\\b([A-Za-z_]\\w*)\\.([A-Za-z_]\\w*)"));
    for (const CriterioBusqueda &c : criterios) {
        if (!Condiciona(c))
            continue;
        for (const QRegularExpressionMatch &m : kColumna.globalMatch(c.columna)) {
            if (m.captured(1).compare(QLatin1String(i.alias), Qt::CaseInsensitive) != 0)
                continue;
            if (std::none_of(std::begin(i.columnas), std::end(i.columnas), [&](const char *columna) {
                    return m.captured(2).compare(QLatin1String(columna), Qt::CaseInsensitive) == 0;
                }))
                return false;
        }
    }
    return true;
}

// The walk of the list index for a page's keys, the beneficiary and the
// person looked up for the criteria, and the page's rows read by the
// service's key with every other table of the search. The two small
// indexes serve only together: where the person's row is read anyway (a
// name), the beneficiary is found by its key, one probe where an index of
// several columns takes two (measured some 7% quicker with the rows in the
// buffers).
ConsultaPaginada::PorClave PorClaveDelServicio(const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios)
{
    const ConfigBusqueda::Indices &i = config.indices;
    const bool enSusIndices =
        EnSuIndice(kAfiliadoDelPaciente, criterios) && EnSuIndice(kPersonaDelPaciente, criterios);
    auto indice = [&](const IndiceDelPaciente &p) {
        return enSusIndices ? QString::fromLatin1(p.indice) : QStringLiteral("PRIMARY");
    };
    ConsultaPaginada::PorClave r;
    r.recorrido = QStringLiteral("%1 FORCE INDEX (%2) STRAIGHT_JOIN AFILIADO AS AF FORCE INDEX (%4) ON %3 "
                                 "STRAIGHT_JOIN PERSONA AS PE FORCE INDEX (%5) ON PE.id_persona = AF.id_persona")
                      .arg(i.tabla, i.lista, Afiliado(i), indice(kAfiliadoDelPaciente), indice(kPersonaDelPaciente));
    if (!i.listaInternas.isEmpty())
        r.recorrido += QLatin1Char(' ') + i.listaInternas;
    r.filas = FilasPorClave(config);
    return r;
}

// A start from the person finds the service rows of the persons named, a
// few screens of them, and sorts them: their keys alone, so that the
// lookups the list shows (professional, modality, kinds...) are joined to
// the page's rows only, not to every row sorted, and the sort carries two
// columns, not the list's.
ConsultaPaginada::PorClave PorClaveDesdePersona(const ConfigBusqueda &config,
                                                const QList<CriterioBusqueda> &criterios)
{
    ConsultaPaginada::PorClave r;
    r.recorrido = DesdeLaPersona(config, criterios);
    if (!config.indices.listaInternas.isEmpty())
        r.recorrido += QLatin1Char(' ') + config.indices.listaInternas;
    r.filas = FilasPorClave(config);
    return r;
}

// Whether the criteria name no table but the service's, its beneficiary
// and the person: the walk for the keys joins those alone.
bool DeLasTablasDelPaciente(const ConfigBusqueda::Indices &indices, const QList<CriterioBusqueda> &criterios)
{
    static const QRegularExpression kTabla(QStringLiteral("\\b([A-Za-z_]\\w*)\\."));
    const QString alias = Alias(indices.tabla);
    for (const CriterioBusqueda &c : criterios) {
        if (!Condiciona(c))
            continue;
        for (const QRegularExpressionMatch &m : kTabla.globalMatch(c.columna)) {
            const QString t = m.captured(1);
            if (t != alias && t != QLatin1String("PE") && t != QLatin1String("AF"))
                return false;
        }
    }
    return true;
}
} // namespace

QString IndicesSegunCriterios(const ConfigBusqueda::Indices &indices, const QList<CriterioBusqueda> &criterios)
{
    if (indices.recorrido.isEmpty())
        return {};
    QStringList lista{indices.recorrido};
    bool sinRecorrido = false;
    for (const ConfigBusqueda::Indices::PorCriterio &p : indices.porCriterio) {
        auto usado = [&](std::optional<CriterioBusqueda::Tipo> tipo) {
            return std::any_of(criterios.begin(), criterios.end(), [&](const CriterioBusqueda &c) {
                return c.columna == p.columna && (!tipo || c.tipo == *tipo) && Condiciona(c);
            });
        };
        if (p.rango && usado(CriterioBusqueda::Desde) && usado(CriterioBusqueda::Hasta))
            sinRecorrido = true;
        if (!lista.contains(p.indice) && usado(std::nullopt))
            lista << p.indice;
    }
    if (sinRecorrido)
        lista.removeFirst();
    return QStringLiteral("FORCE INDEX (") + lista.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString TablasSegunCriterios(const ConfigBusqueda &config, const QList<CriterioBusqueda> &criterios,
                             InicioBusqueda inicio)
{
    const ConfigBusqueda::Indices &i = config.indices;
    if (i.tabla.isEmpty())
        return config.tablas;
    QString tablas;
    if (DesdePersona(config, criterios, inicio)) {
        tablas = DesdeLaPersona(config, criterios);
    } else {
        const QString hint = IndicesSegunCriterios(i, criterios);
        tablas = i.tabla + (hint.isEmpty() ? QString() : QLatin1Char(' ') + hint) +
                 QStringLiteral(" STRAIGHT_JOIN AFILIADO AS AF ON %1 STRAIGHT_JOIN PERSONA AS PE ON PE.id_persona = "
                                "AF.id_persona")
                     .arg(Afiliado(i));
    }
    if (!config.otrasTablas.isEmpty())
        tablas += QLatin1Char(' ') + config.otrasTablas;
    return tablas;
}

QString TablasLlanas(const ConfigBusqueda &config)
{
    const ConfigBusqueda::Indices &i = config.indices;
    if (i.tabla.isEmpty())
        return config.tablas;
    QString tablas = i.tabla + QStringLiteral(" INNER JOIN AFILIADO AS AF ON %1.id_beneficio = AF.id_beneficio AND "
                                              "%1.id_parentesco = AF.id_parentesco INNER JOIN PERSONA AS PE ON "
                                              "PE.id_persona = AF.id_persona")
                                   .arg(Alias(i.tabla));
    if (!config.otrasTablas.isEmpty())
        tablas += QLatin1Char(' ') + config.otrasTablas;
    return tablas;
}

SentenciaEnviada BusquedaServicio::SentenciaPersonas(const QList<CriterioBusqueda> &criterios) const
{
    QList<CriterioBusqueda> dePersona;
    for (const CriterioBusqueda &c : criterios)
        if (CriterioDePersona(c))
            dePersona << c;
    if (dePersona.isEmpty() || m_config.indices.tabla.isEmpty() || m_config.indices.beneficiario.isEmpty())
        return {};
    // The persons are counted up to the bound and no further: a criterion
    // that names half of them costs this read a few milliseconds.
    const CondicionBusqueda condicion = ArmarCondicion({}, {}, dePersona);
    SentenciaEnviada s;
    s.texto = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM PERSONA AS PE FORCE INDEX (%1) WHERE %2 LIMIT ?) AS P")
                  .arg(IndicesDePersona(dePersona).join(QStringLiteral(", ")), condicion.texto);
    s.parametros = condicion.parametros;
    s.parametros << m_config.indices.personasParaEmpezar;
    return s;
}

InicioBusqueda BusquedaServicio::Inicio(Conexion &con, const QList<CriterioBusqueda> &criterios) const
{
    const SentenciaEnviada s = SentenciaPersonas(criterios);
    if (s.texto.isEmpty())
        return InicioBusqueda::Servicio;
    // Counted along a person's index read alone (see SentenciasDeUnaVez).
    const SentenciasDeUnaVez deUnaVez;
    LectorFilas lector(con, s.texto, s.parametros);
    const int limite = m_config.indices.personasParaEmpezar;
    const qint64 personas = lector.Siguiente() ? lector.Fields(0).Entero() : limite;
    return personas < limite ? InicioBusqueda::Persona : InicioBusqueda::Servicio;
}

ConsultaPaginada BusquedaServicio::Consulta(const QVariantList &fijos, const QList<CriterioBusqueda> &criterios,
                                            InicioBusqueda inicio) const
{
    QList<CriterioBusqueda> todos = criterios;
    if (DesdePersona(m_config, criterios, inicio))
        todos += CriteriosDelIndiceDePersona(criterios);
    const CondicionBusqueda condicion = ArmarCondicion(m_config.condicionFija, fijos, todos);
    ConsultaPaginada consulta{m_config.campos, TablasSegunCriterios(m_config, criterios, inicio), condicion.texto,
                              condicion.parametros, m_config.recorrido};
    bool ordenDeLaLista = true;
    for (const ConfigBusqueda::Recorrido &r : m_config.recorridosPorCriterio) {
        const bool usado = std::any_of(criterios.begin(), criterios.end(), [&](const CriterioBusqueda &c) {
            return c.columna == r.columna && Condiciona(c);
        });
        if (usado) {
            consulta.orden = r.orden;
            ordenDeLaLista = false;
            break;
        }
    }
    if (ordenDeLaLista && DesdePersona(m_config, criterios, inicio)) {
        if (DeLasTablasDelPaciente(m_config.indices, criterios))
            consulta.porClave = PorClaveDesdePersona(m_config, criterios);
    } else if (ordenDeLaLista && !m_config.indices.lista.isEmpty() && SoloDelPaciente(m_config.indices, criterios)) {
        consulta.porClave = PorClaveDelServicio(m_config, criterios);
    }
    // Criteria on the column the walk is ordered by read a range of it, where
    // rows come at the cost of a screenful: a result of a few screens then
    // comes in one statement. Any other criterion (a name fragment, a
    // professional) may keep one row in thousands of the walk, and its first
    // page stays a screenful.
    const QString recorrido = consulta.orden.isEmpty() ? QString() : consulta.orden.first().columna;
    const bool porElRecorrido = std::all_of(criterios.begin(), criterios.end(), [&](const CriterioBusqueda &c) {
        return c.columna == recorrido || !Condiciona(c);
    });
    if (porElRecorrido)
        consulta.primeraMinima = kPrimeraPaginaDensa;
    return consulta;
}

bool BusquedaServicio::Buscar(const QString &cadena, Grilla *grilla, const QVariantList &fijos,
                              const QList<CriterioBusqueda> &criterios)
{
    ArmarEncabezadoGrilla(m_config.titulos, m_config.anchos, grilla);
    // The columns follow their texts from the header on: each page read
    // widens them to its rows as it is written, and no row is measured twice.
    AnchosSegunTextos(grilla);
    // Failures are reported and answered as the gateway's: again, end, or
    // leave with the header alone.
    const QString objeto = m_config.objeto.isEmpty() ? Prestacion().NombreObjeto : m_config.objeto;
    InicioBusqueda inicio = InicioBusqueda::Servicio;
    if (std::any_of(criterios.begin(), criterios.end(), CriterioDePersona)) {
        // The start changes the plan, never the rows: a count that fails
        // leaves the walk of the point of care, and a connection that failed
        // fails the list's own read next, which reports it.
        try {
            auto con = AbrirConexion(cadena);
            inicio = Inicio(*con, criterios);
        } catch (const ErrorVrd &) {
        }
    }
    return m_lista->Abrir(grilla, cadena, Consulta(fijos, criterios, inicio), m_config.camposClave, m_config.formato,
                          objeto);
}

std::optional<int> BusquedaServicio::FilaElegida(Grilla *grilla) const
{
    const int fila = grilla->RowSel();
    if (fila <= 0 || fila > Filas()) {
        MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        return std::nullopt;
    }
    return fila;
}

std::optional<int> BusquedaServicio::FilaParaEntregar(const QString &cadena, Grilla *grilla, QWidget *foco,
                                                      const std::function<void()> &buscarDeNuevo, bool claveEnGrilla)
{
    const auto fila = FilaElegida(grilla);
    if (!fila || (claveEnGrilla && grilla->TextMatrix(*fila, 0).isEmpty())) {
        if (fila)
            MsgBox(QStringLiteral("Debe seleccionar un item de la lista"));
        if (foco->isEnabled())
            foco->setFocus();
        return std::nullopt;
    }
    bool desaparecida = false;
    if (!Releer(cadena, *fila, &desaparecida)) {
        // A row deleted meanwhile is handed to nobody.
        if (desaparecida)
            buscarDeNuevo();
        return std::nullopt;
    }
    return fila;
}

QVariantList BusquedaServicio::ClaveFila(int fila) const
{
    if (fila < 1 || fila > Filas())
        return {};
    return Claves()[fila - 1];
}

bool BusquedaServicio::Releer(const QString &cadena, int fila, bool *desaparecida)
{
    if (desaparecida)
        *desaparecida = false;
    const QVariantList clave = ClaveFila(fila);
    if (clave.isEmpty())
        return false;
    if (m_config.tablaRelectura.isEmpty())
        return true;
    auto con = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = con.get();
    if (!m_config.objeto.isEmpty())
        p.NombreObjeto = m_config.objeto;
    if (!Seleccionar(p, m_config.tablaRelectura, QStringLiteral("1"), m_config.condicionRelectura,
                     clave.mid(0, m_config.camposRelectura)))
        return false;
    if (p.regCampos->Eof()) {
        if (desaparecida)
            *desaparecida = true;
        MsgBox(m_config.mensajeDesaparecida, vbOKOnly | vbInformation);
        return false;
    }
    return true;
}

QDate FechaCaja(const CajaTexto *caja)
{
    const QString t = caja->Text().trimmed();
    return t.isEmpty() ? QDate() : LeerFechaHora(t).date();
}

QVariant FechaCriterio(const CajaTexto *caja)
{
    const QDate d = FechaCaja(caja);
    return d.isValid() ? QVariant(d) : QVariant();
}

void ElegirFechaCaja(CajaTexto *caja)
{
    if (const std::optional<QDate> dia = ElegirFecha(FechaDeTexto(caja->Text())))
        caja->setText(TextoFecha(*dia));
}

QVariant FechaCriterio(const CajaMascara *caja)
{
    if (caja->Vacia() || !ValidarFecha(caja->Text()))
        return QVariant();
    return QVariant(LeerFechaHora(caja->Text()).date());
}

bool FechasValidas(std::initializer_list<CajaMascara *> cajas)
{
    for (CajaMascara *caja : cajas) {
        if (caja->Vacia() || ValidarFecha(caja->Text()))
            continue;
        MsgBox(QStringLiteral("Fecha Inválida."), vbOKOnly | vbInformation);
        if (caja->isEnabled() && caja->isVisible())
            caja->setFocus(Qt::OtherFocusReason);
        caja->setCursorPosition(0);
        return false;
    }
    return true;
}

QVariant RedCriterio(const QString &red)
{
    const qint64 n = red.toLongLong();
    return n > 0 ? QVariant(n) : QVariant();
}

QVariant DatoCriterio(const Combo *combo)
{
    const int i = combo->ListIndex();
    return i >= 0 ? QVariant(combo->ItemData(i)) : QVariant();
}

void ElegirTexto(Combo *combo, const QString &texto)
{
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i) == texto) {
            combo->setListIndex(i);
            return;
        }
}

void ElegirDato(Combo *combo, const Valor &v)
{
    if (v.IsNull())
        return;
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->ItemData(i) == v.Entero()) {
            combo->setListIndex(i);
            return;
        }
}

} // namespace vrd
