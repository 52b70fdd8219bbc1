// The benefit and beneficiary stages.
#include "exchange/emulation/corridaemulacion.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/claveservidor.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <limits>
#include <utility>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Excede(const QStringList &c, std::initializer_list<std::pair<int, int>> limites)
{
    for (const auto &l : limites)
        if (c.value(l.first).size() > l.second)
            return true;
    return false;
}

QString ComoFecha(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return texto;
    return QStringLiteral("%1/%2/%3")
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

// The row of the bulk file a warning of the load names (from 1); 0 when it names none.
qint64 FilaDeAviso(const QString &aviso)
{
    static const QRegularExpression re(QStringLiteral("\\brow (\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(aviso);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The place among all (from 0) of the k-th one not left out (quitados:
// the places left out, ascending).
qint64 Restante(qint64 k, const QList<qint64> &quitados)
{
    qint64 lugar = k;
    for (const qint64 q : quitados) {
        if (q > lugar)
            break;
        ++lugar;
    }
    return lugar;
}

// Writes the bulk file again without its rows at the places given (from 0,
// ascending), a row at a time.
void QuitarFilas(const QString &ruta, const QList<qint64> &quitadas)
{
    const QString nueva = ruta + QStringLiteral(".sig");
    {
        QFile origen(ruta), destino(nueva);
        if (!origen.open(QIODevice::ReadOnly) || !destino.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + nueva};
        qsizetype q = 0;
        for (qint64 fila = 0; !origen.atEnd(); ++fila) {
            const QByteArray l = origen.readLine();
            if (q < quitadas.size() && quitadas.at(q) == fila) {
                ++q;
                continue;
            }
            if (destino.write(l) != l.size())
                throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
        }
        if (!destino.flush())
            throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
    }
    QFile::remove(ruta);
    if (!QFile::rename(nueva, ruta))
        throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + ruta};
}

} // namespace

void CorridaEmulacion::EtapaBeneficio()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    if (m_archivo.CantidadRegistros(titulo) <= 0)
        return;
    // The rows go to the bulk file as their lines pass, never all in memory.
    const QString ruta = m_ctx->ArchivoTemporal(QStringLiteral("EMU_BEN.txt"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + ruta};
    QStringEncoder ansi("windows-1252");
    // The entries of the refused lines wait for the load, so that a row the
    // server refuses is logged at its line's place: the rows are the
    // section's records but the refused ones, in order.
    struct Anotada {
        qint64 registro; // its place among the section's records
        QString texto;   // naming its line
    };
    QList<Anotada> entradas;
    QList<qint64> refusados; // the records refused, ascending
    qint64 registro = -1, filas = 0, primeraLinea = 0, ultimaLinea = 0;
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        ++registro;
        auto anotar = [&](const QString &texto) {
            entradas << Anotada{registro, EnLinea(texto)};
            refusados << registro;
        };
        auto rechazar = [&](const QString &m) { anotar(m + kCrLf + linea); };
        if (!c[0].isEmpty() || !c[1].isEmpty() || !c[2].isEmpty() || c[3].trimmed().isEmpty() ||
            c[6].trimmed().isEmpty() || c[7].trimmed().isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"));
        if (Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}))
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "));
        if (ValidarBeneficio(c[3]) < 1)
            return anotar(QStringLiteral("Numero de Benecifio Invalido: ") + c[3]);
        if (!ValidarFecha(c[7]))
            return anotar(QStringLiteral("Fecha invalida!: ") + c[7]);
        const QDate fecha = QDate::fromString(c[7], QStringLiteral("dd/MM/yyyy"));
        const QByteArray fila =
            ansi.encode(QStringList{TextoDeCarga(c[3]), c[4].isEmpty() ? QStringLiteral("\\N") : TextoDeCarga(c[4]),
                                    c[5].isEmpty() ? QStringLiteral("\\N") : TextoDeCarga(c[5]), QStringLiteral("0"),
                                    fecha.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("1")}
                            .join(QLatin1Char(';')) +
                        kCrLf);
        if (archivo.write(fila) != fila.size())
            throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
        if (filas++ == 0)
            primeraLinea = m_linea;
        ultimaLinea = m_linea;
    });
    if (!archivo.flush())
        throw ErrorVrd{61, QStringLiteral("No queda lugar en el disco")};
    archivo.close();
    QHash<qsizetype, QString> rechazadas;
    QStringList avisos;
    QString causa;
    const bool cargado = filas == 0 || EMU_I_Beneficio(ruta, filas, rechazadas, avisos, causa);
    if (QFile::exists(ruta))
        QFile::remove(ruta);
    // A row the server refused, with its line as read: the section read again for those lines.
    if (!rechazadas.isEmpty()) {
        QHash<qint64, qsizetype> filaDeRegistro;
        for (auto it = rechazadas.cbegin(); it != rechazadas.cend(); ++it)
            filaDeRegistro.insert(Restante(it.key(), refusados), it.key());
        ArchivoSeccionado::LectorSeccion lector = m_archivo.Seccion(titulo);
        QList<ArchivoSeccionado::Item> registros;
        for (qint64 leidos = 0; lector.Leer(registros, kVentana); leidos += registros.size())
            for (qsizetype k = 0; k < registros.size(); ++k) {
                const auto f = filaDeRegistro.constFind(leidos + k);
                if (f == filaDeRegistro.cend())
                    continue;
                const EnLineas en(*this, registros.at(k).linea);
                entradas << Anotada{leidos + k,
                                    EnLinea(QStringLiteral("Ocurrio un error y no se pudo escribir en la DB: ") +
                                            rechazadas.value(*f) + kCrLf + registros.at(k).texto)};
            }
        std::stable_sort(entradas.begin(), entradas.end(),
                         [](const Anotada &a, const Anotada &b) { return a.registro < b.registro; });
    }
    for (const Anotada &e : std::as_const(entradas))
        Entrada(false, titulo, e.texto);
    if (cargado)
        return;
    // Every row of the load is lost: the lines of its rows are named, and why.
    const EnLineas en(*this, primeraLinea, ultimaLinea);
    for (const QString &a : std::as_const(avisos))
        Log(titulo, a);
    Log(titulo, QStringLiteral("Los beneficios no han sido insertados en la Base de Datos!") +
                    (causa.isEmpty() ? QString() : kCrLf + causa));
}

bool CorridaEmulacion::EMU_I_Beneficio(const QString &ruta, qsizetype filas, QHash<qsizetype, QString> &rechazadas,
                                       QStringList &avisos, QString &causa)
{
    bool ok = false;
    try {
        auto con = AbrirConexion(m_ctx->cadenaConexion());
        con->Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
        // The rows still to load, by their place in the file. The server skips
        // a benefit already stored (its key) and takes every other row whole
        // or changed: a load that changed rows is undone and loaded again
        // without them, each refused at its line.
        QList<qint64> quitadas; // the rows left out so far, ascending
        while (quitadas.size() < filas) {
            const qint64 restantes = filas - quitadas.size();
            con->BeginTrans();
            const qint64 insertadas = con->Ejecutar(
                QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                QStringLiteral(" IGNORE INTO TABLE BENEFICIO CHARACTER SET latin1 FIELDS TERMINATED BY ';' "
                               "LINES TERMINATED BY '\\r\\n' (id_beneficio, id_tipo_beneficio, "
                               "denominacion_beneficio, ni_alta_por_presta, fecha_alta, ni_activo)"));
            RecordsetPtr cuenta = con->Execute(QStringLiteral("SHOW COUNT(*) WARNINGS"));
            const qint64 total = cuenta->Eof() ? 0 : cuenta->Fields(0).Entero();
            qint64 leidos = 0;
            QMap<qint64, QStringList> cambiadas; // by the file's row, from 1
            QStringList sinFila;
            RecordsetPtr rs = con->Execute(QStringLiteral("SHOW WARNINGS"));
            for (; !rs->Eof(); rs->MoveNext(), ++leidos) {
                const qint64 codigo = rs->Fields(1).Entero();
                if (EsClaveDuplicada(int(codigo)))
                    continue;
                const QString texto = rs->Fields(0).Texto() + QStringLiteral(" ") + QString::number(codigo) +
                                      QStringLiteral(": ") + rs->Fields(2).Texto();
                const qint64 fila = FilaDeAviso(texto);
                if (fila >= 1 && fila <= restantes)
                    cambiadas[fila] << texto;
                else
                    sinFila << texto;
            }
            // Warnings past the listed ones are all skipped keys only when
            // every row skipped gave one and nothing else did.
            const bool todosVistos = leidos == total || total == restantes - insertadas;
            if (cambiadas.isEmpty() && sinFila.isEmpty() && todosVistos) {
                con->CommitTrans();
                break;
            }
            con->RollbackTrans();
            if (cambiadas.isEmpty()) {
                // What the server changed cannot be told row by row: nothing is loaded.
                avisos = sinFila;
                throw ErrorVrd{0, QStringLiteral("Carga sin completar")};
            }
            // The file again without the rows the server would change.
            QList<qint64> estaVez, originales;
            for (auto it = cambiadas.cbegin(); it != cambiadas.cend(); ++it) {
                estaVez << it.key() - 1;
                originales << Restante(it.key() - 1, quitadas);
                rechazadas.insert(originales.last(), it->join(QStringLiteral("; ")));
            }
            QuitarFilas(ruta, estaVez);
            quitadas << originales;
            std::sort(quitadas.begin(), quitadas.end());
        }
        m_ctx->AnotarEscritura(QStringLiteral("BENEFICIO"));
        ok = true;
    } catch (const ErrorVrd &e) {
        causa = QString::number(e.numero) + QStringLiteral("---") + e.descripcion;
        ok = false;
    }
    Esperar(5);
    return ok;
}

void CorridaEmulacion::EtapaBeneficioLegado()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        auto rechazar = [&](const QString &m) { Log(titulo, m + kCrLf + linea); };
        if (!c[0].isEmpty() || !c[1].isEmpty() || !c[2].isEmpty() || c[3].trimmed().isEmpty() ||
            c[6].trimmed().isEmpty() || c[7].trimmed().isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"));
        if (Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}))
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "));
        if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("id_beneficio = ?"), {c[3]}) > 0)
            return Log(titulo, QStringLiteral("Ya existe un registro para el beneficio: ") + c[3] +
                                   QStringLiteral(" y para el tipo: ") + c[4]);
        QStringList v = c;
        Completa_NULL(v);
        if (!m_escritor->Registro([&] {
                return m_escritor->Insertar(titulo, {v[3], v[4], v[5], QStringLiteral("0"), v[7],
                                                     QStringLiteral("1")}) != EscritorRegistros::Fallido;
            }))
            rechazar(ConCausa(QStringLiteral("Ocurrio un error y no se pudo escribir en la DB")));
    });
}

namespace {
QString Par(const QString &beneficio, const QString &parentesco)
{
    return ClaveServidor(beneficio) + QChar(0x1f) + ClaveServidor(parentesco);
}
// Values converted to their columns' types, or false when one would not go in.
bool Convertir(const QStringList &valores, const QVector<DefinicionCampo> &campos, QVariantList &fila)
{
    fila.clear();
    if (valores.size() > campos.size())
        return false;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QString &v = valores.at(i);
        if (v == QLatin1String("null") || v == QLatin1String("NULL")) {
            fila << QVariant();
            continue;
        }
        bool ok = false;
        const QVariant c = ConvertirTexto(v, campos.at(i), &ok);
        if (!ok)
            return false;
        if (EsTipoTexto(campos.at(i).tipo) && campos.at(i).tamano > 0 && c.toString().size() > campos.at(i).tamano)
            return false;
        fila << c;
    }
    return true;
}
QString Columnas(const QVector<DefinicionCampo> &campos, qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QLatin1Char('`') + campos.at(i).nombre + QLatin1Char('`');
    return l.join(QStringLiteral(", "));
}
} // namespace

// The rows of one beneficiary: its person under the key given, and its
// affiliation (values after Completa_NULL).
struct FilasAfiliado {
    QStringList persona, afiliado;
    FilasAfiliado(const QStringList &v, const QString &clave)
    {
        persona << clave;
        for (int i = 0; i <= 15; ++i)
            persona << v[i];
        persona << QStringLiteral("1") << CorridaEmulacion::HoyTexto() << QStringLiteral("1");
        afiliado = QStringList{v[16],
                               v[17],
                               clave,
                               v[18],
                               v[19],
                               v[20],
                               v[21],
                               QStringLiteral("1"),
                               CorridaEmulacion::HoyTexto(),
                               v[22],
                               v[23],
                               v[24],
                               v[25],
                               QStringLiteral("1")};
    }
};

// What reading an AFILIADO line gives: the values of its rows, or why it
// goes no further (an entry's title and message, the line after them).
struct CorridaEmulacion::LecturaAfiliado {
    enum class Resultado { Fila, Rechazo, Existe };
    Resultado resultado = Resultado::Fila;
    QString titulo, mensaje;
    QStringList valores;
    QString beneficio, parentesco; // as read
};

// The loader of the beneficiary stage: it stores the rows the reading
// gives, in bulk a chunk at a time (the legacy import: line by line), and
// holds the entries of the lines after waiting rows, so that a waiting
// row's failure takes its place among them. It also answers what the
// reading asks of the stored rows: the benefits of the window's lines and
// the beneficiaries stored for them (asked of the server at once before
// the window's lines) and the pairs it wrote.
class CorridaEmulacion::CargaAfiliados {
public:
    CargaAfiliados(CorridaEmulacion &c, bool enBloque)
        : m_c(c), m_con(c.m_ctx->conexion()), m_enBloque(enBloque),
          m_camposPersona(m_con.CamposDeTabla(QStringLiteral("PERSONA"))),
          m_camposAfiliado(m_con.CamposDeTabla(QStringLiteral("AFILIADO")))
    {
    }
    bool EnBloque() const { return m_enBloque; }
    void Prever(const QStringList &lineas);
    bool BeneficioExiste(const QString &beneficio) const { return m_beneficios.contains(ClaveServidor(beneficio)); }
    bool ParExiste(const QString &beneficio, const QString &parentesco);
    // Whether a code table the run never writes holds the value: each asked once.
    bool Existe(const QString &tabla, const QString &columna, const QString &valor);
    void Anotar(qsizetype orden, bool advertencia, const QString &titulo, const QString &texto);
    void Agregar(const QString &linea, const LecturaAfiliado &lectura, qsizetype orden, qint64 numero);
    // Stores the waiting rows.
    void Vaciar();

private:
    struct Pendiente {
        QString linea;
        QStringList valores;
        qsizetype orden; // the line's place in the section
        qint64 numero;   // the file's line
    };
    struct Retenida {
        qsizetype orden;
        bool advertencia;
        QString titulo, texto; // naming its line
    };
    bool EscribirUno(const QString &linea, const QStringList &v);
    bool CargarBloque();
    void SoltarHasta(qsizetype orden);

    CorridaEmulacion &m_c;
    Conexion &m_con;
    bool m_enBloque;
    QVector<DefinicionCampo> m_camposPersona, m_camposAfiliado;
    QSet<QString> m_beneficios, m_pares;
    QHash<QString, bool> m_existe;
    QList<Pendiente> m_bloque;
    // A pair is taken once its line's rows are known written: a queued line
    // that fails leaves it to a later line, as line by line.
    QSet<QString> m_paresEnEspera;
    QList<Retenida> m_retenidas;
};

void CorridaEmulacion::CargaAfiliados::Prever(const QStringList &lineas)
{
    m_beneficios.clear();
    m_pares.clear();
    QStringList numeros;
    // Only numbers a line can go on with: any other is refused before its
    // look-up, and may be far too long to send.
    for (const QString &l : lineas)
        if (const QString n = l.section(QLatin1Char(';'), 16, 16); ValidarBeneficio(n) >= 1)
            numeros << n;
    numeros.removeDuplicates();
    for (qsizetype i = 0; i < numeros.size(); i += 500) {
        const QStringList parte = numeros.mid(i, 500);
        const QVariantList valores = ValoresDeTextos(parte);
        const QString marcas = MarcasLigadas(parte.size());
        RecordsetPtr b = m_con.Execute(
            QStringLiteral("SELECT id_beneficio FROM BENEFICIO WHERE id_beneficio IN (") + marcas + ')', valores);
        for (const auto &f : b->Filas())
            m_beneficios.insert(ClaveServidor(f.value(0).toString()));
        RecordsetPtr a = m_con.Execute(
            QStringLiteral("SELECT id_beneficio, id_parentesco FROM AFILIADO WHERE id_beneficio IN (") + marcas + ')',
            valores);
        for (const auto &f : a->Filas())
            m_pares.insert(Par(f.value(0).toString(), f.value(1).toString()));
    }
}

bool CorridaEmulacion::CargaAfiliados::ParExiste(const QString &beneficio, const QString &parentesco)
{
    if (!m_enBloque)
        return m_c.m_emu->Cuenta_Registros(QStringLiteral("AFILIADO"), QStringLiteral("*"),
                                           QStringLiteral("id_beneficio = ? AND iD_parentesco = ?"),
                                           {beneficio, parentesco}) > 0;
    // A waiting line of the same pair decides this one: its rows go first.
    if (m_paresEnEspera.contains(Par(beneficio, parentesco)))
        Vaciar();
    return m_pares.contains(Par(beneficio, parentesco));
}

bool CorridaEmulacion::CargaAfiliados::Existe(const QString &tabla, const QString &columna, const QString &valor)
{
    const QString llave = tabla + QChar(0x1f) + valor;
    auto it = m_existe.find(llave);
    if (it == m_existe.end())
        it = m_existe.insert(llave, m_c.m_emu->Cuenta_Registros(tabla, QStringLiteral("*"),
                                                                columna + QStringLiteral(" = ?"), {valor}) > 0);
    return *it;
}

void CorridaEmulacion::CargaAfiliados::Anotar(qsizetype orden, bool advertencia, const QString &titulo,
                                              const QString &texto)
{
    if (!m_bloque.isEmpty())
        m_retenidas << Retenida{orden, advertencia, titulo, m_c.EnLinea(texto)};
    else if (advertencia)
        m_c.Advertencia(titulo, texto);
    else
        m_c.Log(titulo, texto);
}

void CorridaEmulacion::CargaAfiliados::SoltarHasta(qsizetype orden)
{
    qsizetype n = 0;
    for (; n < m_retenidas.size() && m_retenidas.at(n).orden < orden; ++n) {
        const Retenida &e = m_retenidas.at(n);
        m_c.Entrada(e.advertencia, e.titulo, e.texto);
    }
    m_retenidas.remove(0, n);
}

void CorridaEmulacion::CargaAfiliados::Agregar(const QString &linea, const LecturaAfiliado &lectura, qsizetype orden,
                                               qint64 numero)
{
    if (!m_enBloque) {
        EscribirUno(linea, lectura.valores);
        return;
    }
    m_paresEnEspera.insert(Par(lectura.beneficio, lectura.parentesco));
    m_bloque.append({linea, lectura.valores, orden, numero});
    if (m_bloque.size() >= 2000)
        Vaciar();
}

bool CorridaEmulacion::CargaAfiliados::EscribirUno(const QString &linea, const QStringList &v)
{
    QString fallo;
    m_c.m_escritor->Registro([&] {
        const QString clave =
            QString::number(m_c.m_escritor->NuevaClave(QStringLiteral("PERSONA"), QStringLiteral("id_persona")));
        const FilasAfiliado filas(v, clave);
        if (m_c.m_escritor->Insertar(QStringLiteral("PERSONA"), filas.persona) == EscritorRegistros::Fallido) {
            fallo = QStringLiteral("PERSONA");
            return false;
        }
        if (m_c.m_escritor->Insertar(QStringLiteral("AFILIADO"), filas.afiliado) == EscritorRegistros::Fallido) {
            fallo = QStringLiteral("AFILIADO");
            return false;
        }
        return true;
    });
    if (!fallo.isEmpty())
        m_c.Log(fallo, m_c.ConCausa(QStringLiteral("Ocurrio un error y no se pudo escribir en la DB")) + kCrLf + linea);
    return fallo.isEmpty();
}

bool CorridaEmulacion::CargaAfiliados::CargarBloque()
{
    // The keys under the table's lock, in the bloc's transaction; a value
    // that would not go in, or a load the server does not take whole, and
    // the rows go one by one instead.
    m_con.BloquearClave(QStringLiteral("PERSONA"));
    RecordsetPtr rs = m_con.Execute(QStringLiteral("SELECT MAX(id_persona) FROM PERSONA"));
    qint64 clave = rs->Eof() ? 0 : rs->Fields(0).Entero();
    QList<QVariantList> personas, afiliados;
    for (const Pendiente &p : std::as_const(m_bloque)) {
        const FilasAfiliado filas(p.valores, QString::number(++clave));
        QVariantList fp, fa;
        if (clave > std::numeric_limits<qint32>::max() || !Convertir(filas.persona, m_camposPersona, fp) ||
            !Convertir(filas.afiliado, m_camposAfiliado, fa))
            return false;
        personas << fp;
        afiliados << fa;
    }
    const auto rp = m_c.m_ctx->CargaMasiva(QStringLiteral("PERSONA"), Columnas(m_camposPersona, 20), personas);
    if (!rp.Completa())
        return false;
    return m_c.m_ctx->CargaMasiva(QStringLiteral("AFILIADO"), Columnas(m_camposAfiliado, 14), afiliados).Completa();
}

void CorridaEmulacion::CargaAfiliados::Vaciar()
{
    if (m_bloque.isEmpty())
        return;
    m_c.m_escritor->Terminar();
    bool entero = false;
    m_con.BeginTrans();
    try {
        entero = CargarBloque();
    } catch (const ErrorVrd &) {
        if (m_con.State() != Conexion::adStateOpen)
            throw;
        entero = false;
    }
    const QList<Pendiente> lineas = std::exchange(m_bloque, {});
    m_paresEnEspera.clear();
    if (entero) {
        m_con.CommitTrans();
        for (const Pendiente &p : lineas)
            m_pares.insert(Par(p.valores[16], p.valores[17]));
    } else {
        m_con.RollbackTrans();
        m_c.m_ctx->OlvidarLecturas();
        for (const Pendiente &p : lineas) {
            SoltarHasta(p.orden);
            const EnLineas en(m_c, p.numero);
            if (EscribirUno(p.linea, p.valores))
                m_pares.insert(Par(p.valores[16], p.valores[17]));
        }
        m_c.m_escritor->Terminar();
    }
    SoltarHasta(std::numeric_limits<qsizetype>::max());
}

CorridaEmulacion::LecturaAfiliado CorridaEmulacion::LeerAfiliado(const QStringList &c, CargaAfiliados &carga)
{
    using R = LecturaAfiliado::Resultado;
    const QString titulo = QStringLiteral("AFILIADO");
    const auto rechazo = [&](const QString &mensaje, const QString &t = QString()) {
        return LecturaAfiliado{R::Rechazo, t.isEmpty() ? titulo : t, mensaje, {}, {}, {}};
    };
    for (int i : {0, 1, 2, 12, 13, 16, 17})
        if (c[i].trimmed().isEmpty())
            return rechazo(QStringLiteral("Problema con Valores Null"));
    if (ValidarBeneficio(c[16]) < 1)
        return rechazo(QStringLiteral("BENEFICIO INVALIDO: "));
    if (!m_aj.legado && !carga.BeneficioExiste(c[16]))
        return rechazo(QStringLiteral("El beneficio no existe"));
    if (!ValidarFecha(ComoFecha(c[12])))
        return rechazo(QStringLiteral("Problema con Fecha de Nacimiento INVALIDA: "));
    const QString sexo = c[13].toUpper();
    if (sexo != QLatin1String("M") && sexo != QLatin1String("F"))
        return rechazo(QStringLiteral("SEXO Invalido: "), QStringLiteral("PERSONA"));
    if (Excede(c, {{0, 60}, {1, 3},  {2, 15}, {3, 2},   {4, 3},   {5, 3},   {6, 30},  {7, 5},
                   {8, 2},  {9, 5},  {10, 9}, {11, 20}, {14, 15}, {15, 15}, {16, 15}, {17, 4},
                   {18, 2}, {19, 2}, {20, 2}, {22, 2},  {23, 11}, {25, 10}}))
        return rechazo(QStringLiteral("Problema con Longitud de Campos en: "));
    // The code tables a run never writes are read once.
    if (m_ctx
            ->BuscarPor(QStringLiteral("TIPO_DOC"), QStringLiteral("id_tipo_documento"),
                        QStringLiteral("id_tipo_documento"), c[1])
            .isNull())
        return rechazo(QStringLiteral("El Tipo de Documento es INVALIDO!"));
    if (carga.ParExiste(c[16], c[17]))
        return LecturaAfiliado{R::Existe, titulo, QStringLiteral("Este Afiliado Ya existe!"), {}, {}, {}};
    if (m_aj.legado &&
        m_emu->Cuenta_Registros(QStringLiteral("PERSONA"), QStringLiteral("*"),
                                QStringLiteral("id_tipo_documento = ? AND nro_documento = ?"), {c[1], c[2]}) > 0)
        return rechazo(QStringLiteral("Esta Persona Ya existe!"), QStringLiteral("PERSONA"));
    if (!c[21].isEmpty() && !carga.Existe(QStringLiteral("AFJP"), QStringLiteral("id_afjp"), c[21]))
        return rechazo(QStringLiteral("No Existe la AFJP!"));
    if (m_ctx
            ->BuscarPor(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco"), QStringLiteral("id_parentesco"),
                        c[17])
            .isNull())
        return rechazo(QStringLiteral("El parentesco no existe! "));
    if (!c[18].isEmpty() && !carga.Existe(QStringLiteral("SUCURSAL"), QStringLiteral("id_sucursal"), c[18]))
        return rechazo(QStringLiteral("La Sucursal no existe! "));
    LecturaAfiliado fila{R::Fila, QString(), QString(), c, c[16], c[17]};
    Completa_NULL(fila.valores);
    return fila;
}

void CorridaEmulacion::EtapaAfiliado()
{
    // Lines go to the server in bulk, a chunk at a time; a chunk the server
    // does not take whole is written again record by record. The legacy
    // import writes line by line.
    CargaAfiliados carga(*this, !m_aj.legado);
    qsizetype orden = 0;
    RecorrerSeccion(
        QStringLiteral("AFILIADO"),
        [&](const QString &linea, QStringList &c) {
            ++orden;
            const LecturaAfiliado l = LeerAfiliado(c, carga);
            if (l.resultado == LecturaAfiliado::Resultado::Fila)
                carga.Agregar(linea, l, orden, m_linea);
            else
                carga.Anotar(orden, l.resultado == LecturaAfiliado::Resultado::Existe, l.titulo,
                             l.mensaje + kCrLf + linea);
        },
        nullptr, carga.EnBloque() ? 2000 : kVentana,
        carga.EnBloque() ? std::function<void()>([&] { carga.Prever(strDatosSeccion); }) : std::function<void()>());
    carga.Vaciar();
}

} // namespace vrd
