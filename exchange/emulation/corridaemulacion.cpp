#include "exchange/emulation/corridaemulacion.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/common/rutalog.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/emulation/bloqueepisodio.h"
#include "exchange/emulation/escritorregistros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kCabecera = QStringLiteral("CABECERA");
} // namespace

AjustesCorrida AjustesCorrida::Emulacion()
{
    AjustesCorrida a;
    a.legado = false;
    a.maximoTotal = 32;
    a.prefijoLog = QStringLiteral("EMU-IMP-");
    a.logAdvertencias = true;
    a.proceso = QStringLiteral("EMULACION");
    a.largoUsuario = 16;
    return a;
}

AjustesCorrida AjustesCorrida::Legado()
{
    AjustesCorrida a;
    a.legado = true;
    a.maximoTotal = 10;
    a.prefijoLog = QStringLiteral("IMP-FOX-");
    a.logAdvertencias = false;
    a.proceso = QStringLiteral("IMPORTACION FOXPRO");
    a.largoUsuario = 10;
    return a;
}

CorridaEmulacion::CorridaEmulacion(AjustesCorrida ajustes, VistaCorrida vista, QString cadenaConexion)
    : m_aj(std::move(ajustes)), m_vista(std::move(vista)), m_cadena(std::move(cadenaConexion))
{
    PrepararEtapas();
}

CorridaEmulacion::~CorridaEmulacion()
{
    Liberar();
}

bool CorridaEmulacion::Abrir()
{
    try {
        m_ctx = std::make_unique<ContextoCorrida>(m_cadena);
        // One run of each kind at a time across the workstations.
        if (!m_ctx->TomarTurno(m_aj.proceso)) {
            m_ctx.reset();
            ContextoCorrida::AvisarCorridaEnCurso();
            return false;
        }
    } catch (const ErrorVrd &e) {
        m_ctx.reset();
        ManejarError(e.numero, e.descripcion);
        return false;
    }
    m_emu = std::make_unique<EMU>(*m_ctx);
    return true;
}

void CorridaEmulacion::Liberar()
{
    m_escritor.reset();
    m_emu.reset();
    m_ctx.reset();
}

void CorridaEmulacion::PrepararEtapas()
{
    m_etapas = {
        {QStringLiteral("REL_PROFESIONALESXPRESTADOR"), 4,
         QStringLiteral("Progreso Actual: 'Profesionales x Prestador'"), 0.6f,
         [this] { EtapaProfesionalesPorPrestador(); }},
        {QStringLiteral("BOCA_ATENCION"), 5, QStringLiteral("Progreso Actual: 'Bocas de Atencion'"), 0.6f,
         [this] { EtapaBocasAtencion(); }},
        {QStringLiteral("REL_MODULOSXPRESTADOR"), 6, QStringLiteral("Progreso Actual: 'Modulos x Prestador'"), 0.6f,
         [this] { EtapaModulosPorPrestador(); }},
        {QStringLiteral("REL_PRESTADORESXRED"), 7, QStringLiteral("Progreso Actual: 'Prestadores x RED'"), 0.6f,
         [this] { EtapaPrestadoresPorRed(); }},
        {QStringLiteral("BENEFICIO"), 8, QStringLiteral("Progreso Actual: 'Beneficio'"), 0.6f,
         [this] { m_aj.legado ? EtapaBeneficioLegado() : EtapaBeneficio(); }},
        {QStringLiteral("AFILIADO"), 9, QStringLiteral("Progreso Actual: 'Afiliados y Personas'"), 0.6f,
         [this] { EtapaAfiliado(); }},
    };
    if (m_aj.legado)
        return;
    // The episode blocks and the transfers: the emulation import only.
    const auto episodios = [this](TipoEpisodio (*tipo)()) { return [this, tipo] { EtapaEpisodios(tipo()); }; };
    m_etapas << Etapa{QStringLiteral("AMBULATORIO"), 10, QStringLiteral("Progreso Actual: 'Ambulatorios'"), 0.6f,
                      episodios(&TipoAmbulatorio)}
             << Etapa{QStringLiteral("INTERNACION"), 15, QStringLiteral("Progreso Actual: 'Internaciones'"), 0.6f,
                      episodios(&TipoInternacion)}
             << Etapa{QStringLiteral("AMBULATORIOPSI"), 20, QStringLiteral("Progreso Actual: 'Ambulatorios PSI'"), 0.6f,
                      episodios(&TipoAmbulatorioPsi)}
             << Etapa{QStringLiteral("INTERNACIONPSI"), 26, QStringLiteral("Progreso Actual: 'Internaciones PSI'"),
                      0.6f, episodios(&TipoInternacionPsi)}
             << Etapa{QStringLiteral("TRASLADO"), 30, QStringLiteral("Progreso Actual: 'Traslados'"), 0.8f,
                      [this] { EtapaTraslado(); }};
}

void CorridaEmulacion::Progreso(int valor)
{
    m_total = valor;
    if (m_vista.total)
        m_vista.total(valor);
}

void CorridaEmulacion::Etiqueta(const QString &texto)
{
    if (m_vista.etapa)
        m_vista.etapa(texto);
}

void CorridaEmulacion::Pausa(float segundos)
{
    // Nothing waits while the chunk holds its locks.
    if (m_escritor)
        m_escritor->Terminar();
    Esperar(segundos);
}

QString CorridaEmulacion::EnLinea(const QString &texto) const
{
    if (m_linea <= 0)
        return texto;
    if (m_lineaHasta > m_linea)
        return QStringLiteral("Lineas %1 a %2: ").arg(m_linea).arg(m_lineaHasta) + texto;
    return QStringLiteral("Linea %1: ").arg(m_linea) + texto;
}

void CorridaEmulacion::Log(const QString &titulo, const QString &texto)
{
    Entrada(false, titulo, EnLinea(texto));
}

void CorridaEmulacion::Advertencia(const QString &titulo, const QString &texto)
{
    Entrada(true, titulo, EnLinea(texto));
}

void CorridaEmulacion::Nota(const QString &titulo, const QString &texto)
{
    Entrada(false, false, titulo, EnLinea(texto));
}

void CorridaEmulacion::Existente(const QString &titulo, const QString &texto,
                                 const std::optional<QStringList> &diferencias, bool advertencia, const QString &pegada)
{
    if (diferencias && diferencias->isEmpty()) {
        Entrada(advertencia, false, titulo, EnLinea(texto + pegada));
        return;
    }
    const QString detalle = diferencias
                                ? QStringLiteral("difiere de lo guardado: ") + diferencias->join(QStringLiteral(", "))
                                : QStringLiteral("no se encontro la fila guardada");
    Entrada(advertencia, true, titulo, EnLinea(ConDetalle(texto, detalle) + pegada));
}

std::optional<QStringList> CorridaEmulacion::DiferenciasGuardadas(const QString &tabla, const QString &condicion,
                                                                  const QVariantList &valores,
                                                                  const QList<ValorDado> &dados)
{
    // Whether the row is there, read as a row, not a count: an optimistic
    // chunk asks it again at its end as it asks any read of its tables.
    if (dados.isEmpty())
        return m_emu->Primero(QStringLiteral("SELECT 1 FROM ") + tabla + QStringLiteral(" WHERE ") + condicion +
                                  QStringLiteral(" LIMIT 1"),
                              valores, {tabla})
                       .isValid()
                   ? std::optional<QStringList>(QStringList())
                   : std::nullopt;
    // The places given are the writer's (the program's order of the table's
    // columns), read by name wherever the table holds them.
    int cuantas = 0;
    for (const ValorDado &d : dados)
        cuantas = std::max(cuantas, d.columna + 1);
    const QVector<DefinicionCampo> campos = CamposEscritos(m_ctx->conexion(), tabla, cuantas);
    const QVariant leido = m_emu->Primero(LecturaComparable(campos, dados) + QStringLiteral(" FROM ") + tabla +
                                              QStringLiteral(" WHERE ") + condicion + QStringLiteral(" LIMIT 1"),
                                          valores, {tabla});
    if (!leido.isValid() || leido.isNull())
        return std::nullopt;
    return Diferencias(leido.toString(), campos, dados);
}

void CorridaEmulacion::Entrada(bool advertencia, const QString &titulo, const QString &texto)
{
    Entrada(advertencia, !advertencia, titulo, texto);
}

void CorridaEmulacion::Entrada(bool advertencia, bool rechazo, const QString &titulo, const QString &texto)
{
    Escribir(advertencia && m_aj.logAdvertencias ? m_rutaAdv : m_rutaLog, titulo, texto, rechazo);
}

void CorridaEmulacion::Escribir(const QString &ruta, const QString &titulo, const QString &texto, bool rechazo)
{
    if (m_retenerLog || (m_escritor && m_escritor->HayDiferidas()) || !m_fallosEnEspera.isEmpty())
        m_enEspera << EntradaEnEspera{ruta, titulo, texto, rechazo};
    else
        Grabar(ruta, titulo, texto, rechazo);
}

void CorridaEmulacion::Grabar(const QString &ruta, const QString &titulo, const QString &texto, bool rechazo)
{
    EscribirLog(ruta, titulo, texto);
    if (rechazo)
        m_noGrabadas.AnotarEntrada(texto);
}

qint64 CorridaEmulacion::MarcaDeFallo(const QString &titulo, const QString &mensaje, const QString &leida,
                                      const QString &tabla, const QStringList &fila)
{
    m_fallosEnEspera << FalloEnEspera{
        m_enEspera.size(), titulo, EnLinea(mensaje + kCrLf + leida), m_linea, mensaje, leida, tabla, fila};
    return m_fallosEnEspera.size() - 1;
}

QString CorridaEmulacion::ConCausa(const QString &mensaje)
{
    const QString causa = m_escritor ? m_escritor->TomarCausa() : QString();
    return causa.isEmpty() ? mensaje : mensaje + QStringLiteral(" (") + causa + QLatin1Char(')');
}

// The server's words on a waiting row close the entry's first line, as a
// refused record's do.
QString CorridaEmulacion::ConCausaFallida(const QString &texto, qint64 marca) const
{
    const QString causa = m_escritor ? m_escritor->CausaFallida(marca) : QString();
    if (causa.isEmpty())
        return texto;
    qsizetype fin = texto.indexOf(kCrLf);
    if (fin < 0)
        fin = texto.size();
    return texto.left(fin) + QStringLiteral(" (") + causa + QLatin1Char(')') + texto.mid(fin);
}

void CorridaEmulacion::EscribirEnEspera(const QList<qint64> &fallidas)
{
    const QList<EntradaEnEspera> entradas = std::exchange(m_enEspera, {});
    const QList<FalloEnEspera> fallos = std::exchange(m_fallosEnEspera, {});
    // Refused rows come in queue order, so their places only grow.
    qsizetype f = 0;
    const auto fallosHasta = [&](qsizetype posicion) {
        for (; f < fallidas.size(); ++f) {
            const qint64 m = fallidas.at(f);
            if (m < 0 || m >= fallos.size())
                continue;
            const FalloEnEspera &fallo = fallos.at(m);
            if (fallo.posicion > posicion)
                break;
            if (m_escritor && m_escritor->FallidaDuplicada(m)) {
                const EnLineas en(*this, fallo.linea);
                NoEscrito(fallo.titulo, fallo.mensaje, fallo.leida, fallo.tabla, fallo.fila, true,
                          m_escritor->CausaFallida(m));
                continue;
            }
            Grabar(m_rutaLog, fallo.titulo, ConCausaFallida(fallo.texto, m), true);
        }
    };
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        fallosHasta(i);
        Grabar(entradas.at(i).ruta, entradas.at(i).titulo, entradas.at(i).texto, entradas.at(i).rechazo);
    }
    fallosHasta(std::numeric_limits<qsizetype>::max());
}

QString CorridaEmulacion::HoyTexto()
{
    return Hoy().toString(QStringLiteral("yyyy-MM-dd"));
}

void CorridaEmulacion::Completa_NULL(QStringList &campos) const
{
    for (QString &c : campos) {
        if (c.trimmed().isEmpty())
            c = QStringLiteral("null");
        else if (m_aj.legado)
            c = c.toUpper();
        else
            c = c.trimmed();
    }
}

qint32 CorridaEmulacion::Check_NULL(const QStringList &campos)
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).trimmed().isEmpty())
            return i;
    return 0;
}

bool CorridaEmulacion::RecorrerSeccion(const QString &seccion,
                                       const std::function<void(const QString &, QStringList &)> &linea,
                                       const Optimismo *op, qsizetype ventana, const std::function<void()> &alVentana)
{
    if (!m_archivo.Trae_Cabecera(seccion))
        return false;
    strDatosSeccion.clear();
    lineasDatos.clear();
    const qint64 cantidad = m_archivo.CantidadRegistros(seccion);
    if (cantidad <= 0)
        return false;
    if (m_vista.maximoActual)
        m_vista.maximoActual(int(qMin<qint64>(cantidad, std::numeric_limits<int>::max())));
    if (m_vista.actual)
        m_vista.actual(0);
    // The section is read a window at a time: memory does not grow with it.
    ArchivoSeccionado::LectorSeccion lector = m_archivo.Seccion(seccion);
    QList<ArchivoSeccionado::Item> registros;
    qint64 hechas = 0;
    while (lector.Leer(registros, ventana)) {
        strDatosSeccion.clear();
        lineasDatos.clear();
        for (const ArchivoSeccionado::Item &r : std::as_const(registros)) {
            strDatosSeccion << r.texto;
            lineasDatos << r.linea;
            RegistroLeido(r);
        }
        if (alVentana)
            alVentana();
        EnTandas(strDatosSeccion.size(), op, [&](qsizetype i) {
            if (m_vista.actual)
                m_vista.actual(int(qMin<qint64>(hechas + i + 1, std::numeric_limits<int>::max())));
            const EnLineas en(*this, lineasDatos.at(i));
            m_ultimaLeida = qMax(m_ultimaLeida, FinDeRegistro(lineasDatos.at(i)));
            const QString &texto = strDatosSeccion.at(i);
            vecCampos = texto.split(QLatin1Char(';'));
            linea(texto, vecCampos);
        });
        hechas += registros.size();
    }
    m_escritor->Terminar();
    return true;
}

QStringList CorridaEmulacion::CamposDeLineas(qsizetype desde, qsizetype hasta, int campo) const
{
    QStringList valores;
    for (qsizetype i = desde; i < hasta; ++i)
        valores << CampoDeLinea(i, campo);
    return valores;
}

QString CorridaEmulacion::CampoDeLinea(qsizetype i, int campo) const
{
    return strDatosSeccion.at(i).section(QLatin1Char(';'), campo, campo);
}

QString CorridaEmulacion::ClaveChoque(const QString &valor)
{
    const QString t = valor.trimmed();
    bool numero = false;
    const double n = t.toDouble(&numero);
    return numero ? QString::number(n, 'g', 17) : t.toCaseFolded();
}

QString CorridaEmulacion::ClaveChoque(const QVariantList &valores)
{
    QString clave;
    for (const QVariant &v : valores)
        clave += ClaveChoque(v.toString()) + QLatin1Char('|');
    return clave;
}

void CorridaEmulacion::EnTandas(qsizetype cantidad, const Optimismo *op, const std::function<void(qsizetype)> &elemento)
{
    // Chunks small enough to hold the key locks briefly and to cost little
    // when one is worked again.
    constexpr qsizetype kTanda = 500;
    if (!op || !optimista || m_aj.legado) {
        for (qsizetype i = 0; i < cantidad; ++i)
            elemento(i);
        return;
    }
    for (qsizetype desde = 0, hasta = 0; desde < cantidad; desde = hasta) {
        hasta = qMin(cantidad, desde + kTanda);
        QSet<QString> vistas;
        QList<bool> choques;
        for (qsizetype i = desde; i < hasta; ++i) {
            const QStringList claves = op->choques ? op->choques(i) : QStringList();
            bool choca = false;
            for (const QString &c : claves)
                choca = choca || vistas.contains(c);
            choques << choca;
            for (const QString &c : claves)
                vistas.insert(c);
        }
        if (TandaOptimista(desde, hasta, *op, choques, elemento))
            continue;
        ++m_repetidas;
        for (qsizetype i = desde; i < hasta; ++i)
            elemento(i);
    }
}

bool CorridaEmulacion::TandaOptimista(qsizetype desde, qsizetype hasta, const Optimismo &op, const QList<bool> &choques,
                                      const std::function<void(qsizetype)> &elemento)
{
    // What came before is written and its entries with it.
    m_escritor->Terminar();
    bool verificada = false;
    try {
        m_escritor->IniciarOptimista(op.claves, op.verificadas, op.bloqueadas);
        m_retenerLog = true;
        if (op.precargar)
            op.precargar(desde, hasta);
        for (qsizetype i = desde; i < hasta; ++i) {
            m_escritor->NuevoElemento(choques.at(i - desde));
            elemento(i);
        }
        verificada = m_escritor->CerrarOptimista();
    } catch (const RepetirTanda &) {
    } catch (const TramoDetenido &) {
        // The chunk before this one is of unknown fate: the run stops, and
        // this chunk's rows and entries go with it.
        m_escritor->DescartarOptimista();
        m_retenerLog = false;
        m_enEspera.clear();
        m_fallosEnEspera.clear();
        throw;
    } catch (const ErrorVrd &) {
        // Worked again one record at a time, the failure comes back where
        // the records one by one meet it, and takes its usual way.
    }
    if (verificada) {
        // A failure from here on is the committed chunk's, as at any chunk's end.
        m_retenerLog = false;
        m_escritor->Terminar();
        return true;
    }
    m_escritor->DescartarOptimista();
    // What left the chunk's lines ends nothing: they are worked again.
    m_lineaDelFallo = m_lineaDelFalloHasta = 0;
    m_retenerLog = false;
    m_enEspera.clear();
    m_fallosEnEspera.clear();
    return false;
}

void CorridaEmulacion::CrearLogs()
{
    QDir carpeta(CarpetaPrograma());
    QString errlog = ResolverRuta(carpeta.filePath(QStringLiteral("ErrLog")));
    QDir().mkpath(errlog);
    const QDateTime ahora = Ahora();
    // A run started in the minute of an earlier one writes logs of its own.
    QList<NombreLog> nombres{{m_aj.prefijoLog, QStringLiteral(".LOG")}};
    if (m_aj.logAdvertencias)
        nombres.append({QStringLiteral("EMU-"), QStringLiteral(".WAR")});
    const QStringList rutas = RutasLogCorrida(errlog, ahora, nombres);
    m_rutaLog = rutas.value(0);
    m_rutaAdv = rutas.value(1);
    const QString cuando = ahora.toString(QStringLiteral("MM-dd-yyyy hh:mm:ss"));
    auto crear = [&](const QString &ruta, const QString &primera) {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("No se pudo crear el archivo de log ") + ruta};
        QStringEncoder ansi("windows-1252");
        f.write(ansi.encode(primera + cuando + kCrLf + QString(52, QLatin1Char('*')) + kCrLf));
    };
    crear(m_rutaLog, QStringLiteral("Iniciando Proceso - "));
    if (!m_rutaAdv.isEmpty())
        crear(m_rutaAdv, QStringLiteral("Iniciando Proceso de Emulacion - "));
}

bool CorridaEmulacion::Check_Start()
{
    Etiqueta(QStringLiteral("Progreso Actual: 'Cabecera'"));
    Pausa(1);
    qint64 linea = 0;
    if (!m_archivo.Check_Cabecera(kCabecera, vecCampos, &linea)) {
        Log(kCabecera, QStringLiteral("No se encontro la cabecera!"));
        return false;
    }
    const EnLineas en(*this, linea);
    const qint32 nulo = Check_NULL(vecCampos);
    if (nulo > 0) {
        Log(kCabecera, QStringLiteral("Se encontro un valor NULL en el campo: ") + QString::number(nulo) +
                           QStringLiteral(" de la Cabecera!"));
        return false;
    }
    vecCampos[0] = vecCampos[0].trimmed();
    if (FormatearCuit(vecCampos[0]).isEmpty()) {
        Log(kCabecera, QStringLiteral("El cuit es invalido! (") + vecCampos[0] + QLatin1Char(')'));
        return false;
    }
    strCuitCabecera = vecCampos[0];
    if (vecCampos[6].size() > m_aj.largoUsuario) {
        Log(kCabecera, QStringLiteral("El nombre de usuario tiene mas de %1 chars: (").arg(m_aj.largoUsuario) +
                           vecCampos[6] + QLatin1Char(')'));
        return false;
    }
    if (vecCampos[7].size() > 20) {
        Log(kCabecera,
            QStringLiteral("El numero de instalacion tiene mas de 20 chars: (") + vecCampos[7] + QLatin1Char(')'));
        return false;
    }
    return m_emu->Check_Instalacion(vecCampos[7], [this](const QString &texto) { Log(kCabecera, texto); });
}

void CorridaEmulacion::SalidaSuspension()
{
    if (m_escritor)
        m_escritor->Conservar();
    Liberar();
    // The log may be what failed (a full disk): the user is still told.
    std::optional<ErrorVrd> fallo;
    try {
        if (!m_rutaLog.isEmpty()) {
            const QDateTime ahora = Ahora();
            Log(QStringLiteral("ERROR GENERAL EXITF"),
                QStringLiteral("Se ha producido un error en la ") + m_aj.proceso + QStringLiteral(" a las: ") +
                    ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" del dia: ") +
                    ahora.toString(QStringLiteral("MM-dd-yyyy")));
        }
    } catch (const ErrorVrd &e) {
        fallo = e;
    }
    MsgBox(QStringLiteral("Uno o mas datos leidos en el archivo a importar no es valido!") + kCrLf +
               QStringLiteral("El proceso ha sido suspendido!"),
           vbCritical);
    if (fallo)
        ManejarError(fallo->numero, fallo->descripcion);
}

void CorridaEmulacion::FalloDeEtapa(const QString &titulo, const ErrorVrd &error)
{
    m_escritor->Conservar();
    const EnLineas en(*this, std::exchange(m_lineaDelFallo, 0), std::exchange(m_lineaDelFalloHasta, 0));
    // The cause goes with the entry and the box: a key past its column's
    // range, a lost connection, a full disk.
    const QString causa = QString::number(error.numero) + QStringLiteral("---") + error.descripcion;
    const QDateTime ahora = Ahora();
    try {
        Log(titulo, QStringLiteral("Se ha producido un error en la ") + m_aj.proceso + QStringLiteral(" a las: ") +
                        ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" del dia: ") +
                        ahora.toString(QStringLiteral("MM-dd-yyyy")) + kCrLf + causa);
    } catch (const ErrorVrd &) {
        // The log itself failed: the box below still tells the user.
    }
    MsgBox(QStringLiteral("Uno o mas datos leidos en el archivo a importar no es valido!") + kCrLf +
               QStringLiteral("El proceso ha sido suspendido!") + kCrLf + kCrLf + error.descripcion,
           vbCritical);
}

void CorridaEmulacion::ManejarErrorCorrida(const ErrorVrd &error)
{
    if (m_escritor)
        m_escritor->Conservar();
    Liberar();
    const QString cuando = Ahora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const bool conocido = !m_aj.legado && (error.numero == -2147217900 || error.numero == -2147217871);
    QString primera = QStringLiteral("Se ha producido un fallo GENERAL en la operacion! ");
    if (conocido)
        primera = error.numero == -2147217900 ? QStringLiteral("Se han encontrado duplicacion de datos ")
                                              : QStringLiteral("Se han encontrado error en PK o FK ");
    const EnLineas en(*this, std::exchange(m_lineaDelFallo, 0), std::exchange(m_lineaDelFalloHasta, 0));
    try {
        if (!m_rutaLog.isEmpty()) {
            const QString titulo = QStringLiteral("ERROR GENERAL");
            Log(titulo, primera + cuando);
            Log(titulo, QStringLiteral("Descripcion: "));
            Log(titulo, QString::number(error.numero) + QStringLiteral("---") + error.descripcion);
            if (!m_aj.legado)
                Log(QStringLiteral("Error General"), strRegistroActual);
            if (!conocido)
                Log(titulo, QStringLiteral("*** EOF ***"));
        }
    } catch (const ErrorVrd &) {
        // The log itself failed: the box below still tells the user.
    }
    if (!conocido)
        ManejarError(error.numero, error.descripcion);
}

void CorridaEmulacion::SinConfirmar(const QList<qint64> &lineas, const TramoDetenido &detencion)
{
    DetenidaEn(lineas, detencion);
    throw detencion;
}

void CorridaEmulacion::DetenidaEn(const QList<qint64> &registros, const TramoDetenido &detencion)
{
    // The save sent each record whole: every line of it is the stop's.
    const QList<qint64> enviadas =
        LineasDeRegistros(registros, [this](qint64 linea) { return FinDeRegistro(linea); });
    // A line already counted as not stored was refused (as it was read, or
    // a row of it as the save was sent): it is named once, as refused, and
    // is none of the stop's lines.
    QList<qint64> lineas;
    for (const qint64 linea : enviadas)
        if (m_noGrabadas.CantidadEntre(linea, linea) == 0)
            lineas << linea;
    if (!lineas.isEmpty()) {
        const QString texto = detencion.incierto ? LineasDeDestinoIncierto(lineas) : LineasNoImportadas(lineas);
        Entrada(false, false, QStringLiteral("IMPORTACION DETENIDA"),
                texto + QStringLiteral(" (") + detencion.causa + QLatin1Char(')'));
    } else {
        // Every line of the save was refused: the stop has no line of its own.
        Entrada(false, false, QStringLiteral("IMPORTACION DETENIDA"), detencion.causa);
    }
    // The stop box names the stop's lines and counts apart those not stored
    // before them and between them (refused, never sent with them). Lines
    // refused after the last are among the later ones the box says were not
    // imported. Known not stored, the stop's are lines the end box counts;
    // of unknown fate, the server may hold them.
    const qint64 desde = lineas.isEmpty() ? qMax<qint64>(enviadas.value(0), 1) : lineas.constFirst();
    m_noGrabadasAntesDeParada =
        m_noGrabadas.Cantidad() - m_noGrabadas.CantidadEntre(desde, std::numeric_limits<qint64>::max());
    m_noGrabadasEntreParada =
        lineas.isEmpty() ? 0 : m_noGrabadas.CantidadEntre(lineas.constFirst(), lineas.constLast());
    if (!detencion.incierto)
        for (const qint64 linea : std::as_const(lineas))
            m_noGrabadas.Anotar(linea);
    m_noLeidasDesde = qMax(enviadas.isEmpty() ? 0 : enviadas.constLast(), m_ultimaLeida) + 1;
    m_lineasDetenidas = lineas;
    m_finDetenidas = lineas.isEmpty() ? 0 : lineas.constLast();
}

void CorridaEmulacion::Detenida(const TramoDetenido &detencion)
{
    if (m_escritor)
        m_escritor->Conservar();
    Liberar();
    try {
        // Not counted among the lines not stored, as no stop counts them.
        if (m_noLeidasDesde > 0 && m_noLeidasDesde <= m_lineasArchivo)
            Entrada(false, false, QStringLiteral("LINEAS NO LEIDAS"), LineasNoLeidas(m_noLeidasDesde, m_lineasArchivo));
    } catch (const ErrorVrd &) {
        // The log itself failed: the box below still tells the user.
    }
    MsgBox(TextoDeParada(detencion), vbCritical);
}

QString CorridaEmulacion::TextoDeParada(const TramoDetenido &detencion) const
{
    ParadaImportacion parada;
    if (m_lineasDetenidas.isEmpty()) {
        // A stop at no line of the file: its own words, and the count.
        parada.causa = detencion.descripcion;
        if (parada.causa.endsWith(QLatin1Char('.')))
            parada.causa.chop(1);
        parada.noGrabadasAntes = m_noGrabadas.Cantidad();
        return TextoParada(parada, m_rutaLog);
    }
    parada.causa = detencion.causa;
    parada.lineas = m_lineasDetenidas;
    parada.incierto = detencion.incierto;
    // Lines after the stop's last record were not read, or were read and
    // refused (counted, named in the log): none of them went in.
    parada.posteriores = m_finDetenidas < m_lineasArchivo;
    parada.noGrabadasAntes = m_noGrabadasAntesDeParada;
    parada.noGrabadasEntre = m_noGrabadasEntreParada;
    // The lines before the stop not counted as not stored went in (a
    // section's heading with them).
    parada.escritas = qMax<qint64>(0, m_lineasDetenidas.constFirst() - 1 - m_noGrabadasAntesDeParada);
    return TextoParada(parada, m_rutaLog);
}

CorridaEmulacion::Fin CorridaEmulacion::Ejecutar(const QString &archivo)
{
    m_rutaArchivo = archivo;
    m_rutaLog.clear();
    m_rutaAdv.clear();
    m_noGrabadas.Limpiar();
    m_lineasArchivo = m_ultimaLeida = m_noLeidasDesde = m_finDetenidas = 0;
    m_finDeRegistro.clear();
    m_lineasDetenidas.clear();
    m_noGrabadasAntesDeParada = m_noGrabadasEntreParada = 0;
    if (!m_ctx && !Abrir())
        return Fin::Error;
    // The writer of an earlier run goes first: going, it takes its read hook
    // off the context the new one shares.
    m_escritor.reset();
    m_escritor = std::make_unique<EscritorRegistros>(*m_ctx, OpcionesEscritor{silencioso, 500});
    m_escritor->FijarFallas([this](const QList<qint64> &fallidas) { EscribirEnEspera(fallidas); });
    m_escritor->FijarSinConfirmar([this] { return m_linea; },
                                  [this](const QList<qint64> &l, const TramoDetenido &d) { SinConfirmar(l, d); });
    try {
        // File choice.
        if (archivo.isEmpty() || !ExisteArchivo(archivo)) {
            if (m_aj.legado)
                MsgBox(archivo.isEmpty() ? QStringLiteral("Ingrese un nombre de Archivo para Importar.")
                                         : QStringLiteral("Ingrese un nombre de Archivo valido para Importar."),
                       vbOKOnly);
            else
                MsgBox(QStringLiteral("Ingrese un nombre de Archivo para Importar."), vbExclamation);
            throw Suspension{};
        }
        // The run works a copy of its own, read a piece at a time as each
        // stage needs it: a file changed meanwhile changes nothing.
        const QString copia = m_ctx->ArchivoTemporal(QStringLiteral("importacion.txt"));
        QFile::remove(copia);
        if (!QFile::copy(archivo, copia))
            throw ErrorVrd{53, QStringLiteral("No se pudo leer el archivo ") + archivo};
        m_lineasArchivo = ContarLineas(copia);
        if (m_lineasArchivo <= 0) {
            MsgBox(QStringLiteral("El archivo está vacio No se importó nada."), m_aj.legado ? vbOKOnly : vbCritical);
            throw Suspension{};
        }
        // A file saved in UTF-8 would store every accented letter wrong.
        if (ArchivoEnUtf8(copia)) {
            MsgBox(MensajeArchivoNoWindows1252(archivo), vbCritical);
            throw Suspension{};
        }
        CrearLogs();
        // A save of an earlier run whose COMMIT's answer was lost is learnt
        // before this run writes: the clerk hears of it here, not at a later
        // save of another window.
        AprenderDestinoPendiente(m_ctx->conexion());
        m_archivo.FijarLectura(m_aj.legado ? ArchivoSeccionado::Lectura::Legado()
                                           : ArchivoSeccionado::Lectura::Emulacion());
        // The lines the reader refuses are logged as its walk finds them.
        // A section no stage of this import reads is no refusal: its entry
        // says where its data goes.
        if (!m_archivo.Cargar(copia, [this](const ArchivoSeccionado::LineaRechazada &r) {
                Nota(r.seccion.isEmpty() ? QStringLiteral("ARCHIVO") : r.seccion, ArchivoSeccionado::TextoEntrada(r));
                if (r.motivo == ArchivoSeccionado::Motivo::Omitida)
                    return;
                // A name line holds no data: only the records count as lost.
                const qint64 nombre = r.conNombre ? r.numero : 0;
                if (r.lineas.isEmpty())
                    m_noGrabadas.Anotar(r.numero, r.hasta);
                for (const auto &tramo : r.lineas)
                    if (const qint64 desde = tramo.first == nombre ? tramo.first + 1 : tramo.first;
                        desde <= tramo.second)
                        m_noGrabadas.Anotar(desde, tramo.second);
            }))
            throw ErrorVrd{53, QStringLiteral("No se pudo leer el archivo ") + archivo};

        // Header.
        if (!Check_Start())
            throw Suspension{};
        Progreso(1);
        if (!m_aj.legado)
            QCoreApplication::processEvents();

        // Networks and professionals.
        QStringList campos;
        if (m_archivo.Check_Cabecera(QStringLiteral("RED"), campos)) {
            if (!EMU_WORK_RED()) {
                if (m_aj.legado)
                    return Fin::Suspendida;
                throw Suspension{};
            }
            Progreso(2);
        } else {
            Log(QStringLiteral("RED"), QStringLiteral("No se encontro la cabecera"));
            if (m_aj.legado)
                throw Suspension{};
        }
        const int prof = EMU_WORK_PROF();
        if (prof < 0)
            return Fin::Suspendida;
        if (prof == 0 && !m_aj.legado)
            throw Suspension{};
        Progreso(3);
        Pausa(0.6f);

        // Providers.
        if (!m_archivo.Check_Cabecera(QStringLiteral("PRESTADOR"), campos)) {
            Log(QStringLiteral("PRESTADOR"),
                m_aj.legado ? QStringLiteral("No se encontro la cabecera PRESTADOR!")
                            : QStringLiteral("No se encontro la cabecera o bien hay un problema de campos"));
            throw Suspension{};
        }
        EtapaPrestadores();
        m_escritor->Terminar();

        for (const Etapa &etapa : std::as_const(m_etapas)) {
            Progreso(etapa.total);
            Etiqueta(etapa.etiqueta);
            Pausa(etapa.pausa);
            etapa.trabajo();
            m_escritor->Terminar();
        }

        // End.
        if (m_aj.legado)
            Progreso(10);
        Progreso(m_aj.maximoTotal);
        Liberar();
        // Every line a check, the server or the file's cut refused is counted:
        // the box warns with their number whenever there is one.
        const qint64 noGrabadas = m_noGrabadas.Cantidad();
        if (m_aj.legado)
            AvisarFinImportacion(noGrabadas, QStringLiteral("El proceso de Importacion FoxPro ha finalizado"),
                                 kCrLf + QStringLiteral("Para conocer mas detalles puede revisar el archivo de LOG:") +
                                     kCrLf + m_rutaLog,
                                 QStringLiteral("El proceso de Importacion FoxPro ha finalizado en forma Correcta!"));
        else
            AvisarFinImportacion(
                noGrabadas, QStringLiteral("El proceso de Importacion ha finalizado"),
                kCrLf + QStringLiteral("Para conocer mas detalles de la EMULACION puede revisar el archivo de LOG:") +
                    kCrLf + m_rutaLog + kCrLf + QStringLiteral("Para ver las advertencias puede chequear el archivo:") +
                    kCrLf + m_rutaAdv);
        return Fin::Normal;
    } catch (const Suspension &) {
        SalidaSuspension();
        return Fin::Suspendida;
    } catch (const TramoDetenido &d) {
        Detenida(d);
        return Fin::Error;
    } catch (const ErrorVrd &e) {
        ManejarErrorCorrida(e);
        return Fin::Error;
    }
}

} // namespace vrd
