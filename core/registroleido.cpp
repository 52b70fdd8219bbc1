#include "core/registroleido.h"

#include "core/conexion.h"
#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"

#include <algorithm>
#include <atomic>

namespace vrd {

namespace {

bool EsNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool EsReal(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString Condicion(const QStringList &claves)
{
    QStringList partes;
    for (const QString &c : claves)
        partes.append(c + QStringLiteral(" = ?"));
    return partes.join(QStringLiteral(" AND "));
}

RegistroLeido Fila(const Recordset &rs, const QStringList &columnas)
{
    RegistroLeido r;
    if (columnas.isEmpty()) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            r.columnas.append(rs.Campo(i).nombre);
            r.valores.append(rs.Fields(i).variant());
        }
        return r;
    }
    for (const QString &c : columnas) {
        r.columnas.append(c);
        r.valores.append(rs.Fields(c).variant());
    }
    return r;
}

} // namespace

QVariant RegistroLeido::valor(const QString &columna) const
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).compare(columna, Qt::CaseInsensitive) == 0)
            return valores.value(i);
    return {};
}

RegistroLeido RegistroLeido::De(const Recordset &rs, const QStringList &columnas)
{
    return Fila(rs, columnas);
}

quint64 RegistroLeido::OtraLectura()
{
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

bool MismoValorLeido(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (EsNumero(a) && EsNumero(b)) {
        if (EsReal(a) || EsReal(b))
            return a.toDouble() == b.toDouble();
        if (a.typeId() == QMetaType::ULongLong || b.typeId() == QMetaType::ULongLong)
            return a.toULongLong() == b.toULongLong() && a.toLongLong() == b.toLongLong();
        return a.toLongLong() == b.toLongLong();
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

bool MismosValoresLeidos(const QVariantList &a, const QVariantList &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), MismoValorLeido);
}

bool ConservaLoLeido(const RegistroLeido &leido, const QStringList &columnas, const QVariantList &valores)
{
    if (leido.vacio() || columnas.size() != valores.size())
        return false;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const bool kept = std::any_of(leido.columnas.cbegin(), leido.columnas.cend(), [&](const QString &c) {
            return c.compare(columnas.at(i), Qt::CaseInsensitive) == 0;
        });
        if (!kept || !MismoValorLeido(leido.valor(columnas.at(i)), valores.at(i)))
            return false;
    }
    return true;
}

QList<PruebaSinClave> PruebasSinClave(const QList<Conexion::LecturaBloqueada> &lecturas)
{
    QList<PruebaSinClave> pruebas;
    for (const Conexion::LecturaBloqueada &l : lecturas)
        pruebas << PruebaSinClave{l.sql, l.valores};
    return pruebas;
}

QList<QVariantList> LeidasDeHalladas(const QList<bool> &halladas, const QVariant &clave)
{
    QList<QVariantList> leidas;
    for (const bool hallada : halladas)
        leidas << (hallada ? QVariantList{clave} : QVariantList());
    return leidas;
}

QStringList ColumnasCambiadas(const RegistroLeido &leido, const RegistroLeido &actual)
{
    QStringList cambiadas;
    for (int i = 0; i < leido.columnas.size(); ++i) {
        const QString &c = leido.columnas.at(i);
        if (!MismoValorLeido(leido.valores.value(i), actual.valor(c)))
            cambiadas.append(c);
    }
    return cambiadas;
}

std::optional<RegistroLeido> LeerRegistro(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                          const QVariantList &clave, const QStringList &columnas, bool *fallo)
{
    if (fallo)
        *fallo = false;
    Prestacion p;
    p.conConexion = &conexion;
    p.strTabla = tabla;
    p.strCamposTabla = columnas.isEmpty() ? QStringLiteral("*") : columnas.join(QStringLiteral(", "));
    p.strCondicion = Condicion(claves);
    p.parametros = clave;
    if (!p.Seleccion()) {
        if (fallo)
            *fallo = true;
        return std::nullopt;
    }
    if (!p.regCampos || p.regCampos->Eof())
        return std::nullopt;
    return Fila(*p.regCampos, columnas);
}

namespace {

// The columns VerificarRegistro reads again: leido's (the keys when it holds
// none) and the active flag.
QStringList ColumnasVerificadas(const QStringList &claves, const RegistroLeido &leido, const QString &columnaActivo)
{
    QStringList columnas = leido.vacio() ? claves : leido.columnas;
    if (!columnaActivo.isEmpty() && !columnas.contains(columnaActivo, Qt::CaseInsensitive))
        columnas.append(columnaActivo);
    return columnas;
}

// p set for VerificarRegistro's locking read of those columns.
void ArmarVerificacion(Prestacion &p, Conexion &conexion, const QString &tabla, const QStringList &claves,
                       const QVariantList &clave, const QStringList &columnas)
{
    p.conConexion = &conexion;
    p.strTabla = tabla;
    p.strCamposTabla = columnas.join(QStringLiteral(", "));
    p.strCondicion = Condicion(claves);
    p.parametros = clave;
}

// Where nombre stands among columnas, letter case aside; -1 when not there.
qsizetype Columna(const QStringList &columnas, const QString &nombre)
{
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Whether the key columns claves, holding clave, are each among columnas
// with the same value in valores.
bool MismaClave(const QStringList &columnas, const QVariantList &valores, const QStringList &claves,
                const QVariantList &clave)
{
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const qsizetype j = Columna(columnas, claves.at(i));
        if (j < 0 || !MismoValorLeido(valores.at(j), clave.value(i)))
            return false;
    }
    return true;
}

// Whether e, an UPDATE of tabla, found a row (or did not count them).
bool HallaFilaDe(const ValoresEscritos &e, const QString &tabla)
{
    return e.halladas != 0 && e.tabla.compare(tabla, Qt::CaseInsensitive) == 0;
}

// Whether e, an UPDATE of tabla, wrote the row whose key columns claves hold
// clave: each of them among its key equalities as it left the row, and a
// row found (or not counted).
bool EscribioLaFila(const ValoresEscritos &e, const QString &tabla, const QStringList &claves,
                    const QVariantList &clave)
{
    return HallaFilaDe(e, tabla) && MismaClave(e.columnasClave, e.clave, claves, clave);
}

// The columns of a read the window's own earlier saves, learnt stored after
// their fate was left unknown (EscritosPropios), wrote in its row: for each,
// the newest write, and whether the row still holds it.
struct EscritoPropio {
    QString columna;
    // The test that the row's column holds what was written, as its column
    // keeps it (ValoresEscritos::conservan), sent with the verifying read;
    // none for a column given an expression, whose value is not known here:
    // what it holds is never taken for the window's.
    std::optional<CondicionLigada> conserva;
    bool sigue = false; // the test's answer
};

// The newest write of columna in that row among anteriores (each save's
// UPDATEs in the order sent, the newest save first); nothing when none
// wrote it.
std::optional<EscritoPropio> UltimoEscrito(const QList<QList<ValoresEscritos>> &anteriores, const QString &tabla,
                                           const QStringList &claves, const QVariantList &clave, const QString &columna)
{
    for (const QList<ValoresEscritos> &escritos : anteriores)
        for (auto e = escritos.rbegin(); e != escritos.rend(); ++e) {
            if (!EscribioLaFila(*e, tabla, claves, clave))
                continue;
            if (e->porExpresion.contains(columna, Qt::CaseInsensitive))
                return EscritoPropio{columna, std::nullopt};
            const qsizetype i = Columna(e->columnas, columna);
            if (i >= 0 && i < e->conservan.size())
                return EscritoPropio{columna, e->conservan.at(i)};
            if (i >= 0)
                return EscritoPropio{columna, std::nullopt};
        }
    return std::nullopt;
}

// What the window's own earlier saves wrote in the columns of leido (see
// EscritoPropio), in leido's order; empty for a save of no window, for an
// empty leido and for any read but the one those saves verified against.
QList<EscritoPropio> EscritosDeLaVentana(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                                         const RegistroLeido &leido)
{
    QList<EscritoPropio> propios;
    if (leido.vacio())
        return propios;
    const QList<QList<ValoresEscritos>> anteriores = EscritosPropios(tabla, claves, clave, leido);
    // A write of the table those saves cannot place on the row or off it
    // (by no key equalities, or by some that leave out the record's key) may
    // have left any value in the row: the row is compared with the read
    // alone, so that nothing another workstation wrote is taken for the
    // window's.
    const auto sinUbicar = [&](const ValoresEscritos &e) {
        return HallaFilaDe(e, tabla) &&
               (e.sinUbicar || std::any_of(claves.begin(), claves.end(), [&](const QString &c) {
                    return Columna(e.columnasClave, c) < 0;
                }));
    };
    for (const QList<ValoresEscritos> &escritos : anteriores)
        if (std::any_of(escritos.begin(), escritos.end(), sinUbicar))
            return propios;
    for (const QString &columna : leido.columnas)
        if (std::optional<EscritoPropio> propio = UltimoEscrito(anteriores, tabla, claves, clave, columna))
            propios << *propio;
    return propios;
}

// The verifying read's columns for propios' tests, after the row's own
// (", (test)" for each that has one), their values into *valores.
QString ColumnasDePropios(const QList<EscritoPropio> &propios, QVariantList *valores)
{
    QString columnas;
    for (const EscritoPropio &propio : propios)
        if (propio.conserva) {
            columnas += QStringLiteral(", (") + propio.conserva->sql + QLatin1Char(')');
            *valores += propio.conserva->valores;
        }
    return columnas;
}

// The tests' answers (respuestas, one for each that has a test, in order)
// into propios. A read sent with others in one request may come back in
// another kind (a column the reads after it share: 1 as "1.00").
void AnotarRespuestas(QList<EscritoPropio> *propios, const QVariantList &respuestas)
{
    qsizetype i = 0;
    for (EscritoPropio &propio : *propios)
        if (propio.conserva)
            propio.sigue = respuestas.value(i++).toDouble() != 0;
}

// Whether the row holds what the window read with what its own earlier
// saves (propios, answered) wrote laid over it. cambiadas: the columns that
// differ from what the window read. A column such a save wrote must still
// hold what it wrote, even when that equals the read (another workstation
// put it back); any other column must hold what was read.
bool ComoLoDejoLaVentana(const RegistroLeido &leido, const QList<EscritoPropio> &propios, const QStringList &cambiadas)
{
    for (const QString &columna : leido.columnas) {
        const auto propio = std::find_if(propios.cbegin(), propios.cend(), [&](const EscritoPropio &e) {
            return e.columna.compare(columna, Qt::CaseInsensitive) == 0;
        });
        if (propio != propios.cend() ? !propio->sigue : cambiadas.contains(columna, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Whether the row the window edits is gone because an earlier save of that
// same window, learnt stored after its fate was left unknown, moved it to
// another key (EscritosPropios): an UPDATE of tabla that found it by clave
// and left it with another key. The window's key is stale then, and no
// other workstation deleted anything.
bool ClaveCambiadaPorLaVentana(const QString &tabla, const QStringList &claves, const QVariantList &clave,
                               const RegistroLeido &leido)
{
    for (const QList<ValoresEscritos> &escritos : EscritosPropios(tabla, claves, clave, leido))
        for (const ValoresEscritos &e : escritos)
            if (HallaFilaDe(e, tabla) && MismaClave(e.columnasClave, e.claveAntes, claves, clave) &&
                !MismosValoresLeidos(e.claveAntes, e.clave))
                return true;
    return false;
}

// The row as it holds now (nullopt: gone) against what the window read:
// deactivated (with columnaActivo) is a deletion, a kept column holding
// something else a change, unless the window's own earlier save, learnt
// stored, wrote it (ComoLoDejoLaVentana); gone because that save moved it to
// another key, the window is told so and nothing is written.
EstadoRegistro Comparar(const std::optional<RegistroLeido> &actual, const QList<EscritoPropio> &propios,
                        const QString &tabla, const QStringList &claves, const QVariantList &clave,
                        const RegistroLeido &leido, const QString &columnaActivo, bool *desactivado)
{
    if (!actual) {
        if (leido.vacio() || !ClaveCambiadaPorLaVentana(tabla, claves, clave, leido))
            return EstadoRegistro::Eliminado;
        RechazarGuardado({MensajeClaveCambiadaAntes(), vbOKOnly | vbInformation});
        return EstadoRegistro::Fallo;
    }
    if (!columnaActivo.isEmpty()) {
        const QVariant activo = actual->valor(columnaActivo);
        if (!activo.isNull() && activo.toLongLong() == 0) {
            if (desactivado)
                *desactivado = true;
            return EstadoRegistro::Eliminado;
        }
    }
    if (!leido.vacio()) {
        const QStringList cambiadas = ColumnasCambiadas(leido, *actual);
        if (!ComoLoDejoLaVentana(leido, propios, cambiadas))
            return EstadoRegistro::Modificado;
        AnotarVerificacion(tabla, claves, clave, leido);
    }
    return EstadoRegistro::Igual;
}

} // namespace

Conexion::LecturaBloqueada LecturaDeVerificacion(const QString &tabla, const QStringList &claves,
                                                 const QVariantList &clave, const RegistroLeido &leido,
                                                 const QString &columnaActivo)
{
    // A column of 1 after the row's tells the row found from one whose
    // columns are all NULL; the tests of what the window's own earlier saves
    // wrote come last.
    const QStringList columnas = ColumnasVerificadas(claves, leido, columnaActivo);
    QVariantList valores;
    const QList<EscritoPropio> propios = EscritosDeLaVentana(tabla, claves, clave, leido);
    const QString pruebas = ColumnasDePropios(propios, &valores);
    const auto probados =
        std::count_if(propios.cbegin(), propios.cend(), [](const EscritoPropio &e) { return e.conserva.has_value(); });
    return {QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(", 1") + pruebas +
                QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE ") + Condicion(claves),
            valores + clave, false, false, int(columnas.size() + 1 + probados)};
}

EstadoRegistro EstadoDeVerificacion(const QVariantList &leida, const QString &tabla, const QStringList &claves,
                                    const QVariantList &clave, const RegistroLeido &leido, const QString &columnaActivo,
                                    bool *desactivado)
{
    if (desactivado)
        *desactivado = false;
    std::optional<RegistroLeido> actual;
    QList<EscritoPropio> propios = EscritosDeLaVentana(tabla, claves, clave, leido);
    if (!leida.isEmpty()) {
        actual.emplace();
        actual->columnas = ColumnasVerificadas(claves, leido, columnaActivo);
        actual->valores = leida.mid(0, actual->columnas.size());
        AnotarRespuestas(&propios, leida.mid(actual->columnas.size() + 1));
    }
    return Comparar(actual, propios, tabla, claves, clave, leido, columnaActivo, desactivado);
}

void PrepararVerificacion(Conexion &conexion, const QString &tabla, const QStringList &claves,
                          const RegistroLeido &leido, const QString &columnaActivo)
{
    Prestacion p;
    ArmarVerificacion(p, conexion, tabla, claves, QVariantList(claves.size()),
                      ColumnasVerificadas(claves, leido, columnaActivo));
    p.PrepararSeleccion(true);
}

EstadoRegistro VerificarRegistro(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                 const QVariantList &clave, const RegistroLeido &leido, const QString &objeto,
                                 const QString &columnaActivo, bool *desactivado)
{
    return VerificarRegistroYProbar(conexion, tabla, claves, clave, leido, objeto, {}, nullptr, columnaActivo,
                                    desactivado);
}

EstadoRegistro VerificarRegistroYProbar(Conexion &conexion, const QString &tabla, const QStringList &claves,
                                        const QVariantList &clave, const RegistroLeido &leido, const QString &objeto,
                                        const QList<PruebaSinClave> &pruebas, QList<bool> *halladas,
                                        const QString &columnaActivo, bool *desactivado)
{
    if (desactivado)
        *desactivado = false;
    if (halladas)
        halladas->clear();
    const QStringList columnas = ColumnasVerificadas(claves, leido, columnaActivo);
    Prestacion p;
    ArmarVerificacion(p, conexion, tabla, claves, clave, columnas);
    // Each test a column of the row's read: the server reads a subquery of
    // the select list without the lock its outer read takes, so a twin
    // another edit holds is neither waited for nor locked.
    QVariantList valores;
    for (const PruebaSinClave &prueba : pruebas) {
        p.strCamposTabla += QStringLiteral(", EXISTS (") + prueba.sql + QLatin1Char(')');
        valores += prueba.valores;
    }
    // Whether the columns the window's own earlier saves wrote still hold
    // it is read with the row, under its lock, after the tests.
    QList<EscritoPropio> propios = EscritosDeLaVentana(tabla, claves, clave, leido);
    p.strCamposTabla += ColumnasDePropios(propios, &valores);
    p.parametros = valores + clave;
    if (!objeto.isEmpty())
        p.NombreObjeto = objeto;
    if (!p.SeleccionBloqueada())
        return EstadoRegistro::Fallo;
    std::optional<RegistroLeido> actual;
    if (p.regCampos && !p.regCampos->Eof()) {
        actual = Fila(*p.regCampos, columnas);
        QVariantList respuestas;
        for (int i = int(columnas.size() + pruebas.size()); i < p.regCampos->FieldCount(); ++i)
            respuestas << p.regCampos->Fields(i).variant();
        AnotarRespuestas(&propios, respuestas);
    }
    const EstadoRegistro estado =
        Comparar(actual, propios, tabla, claves, clave, leido, columnaActivo, desactivado);
    if (estado != EstadoRegistro::Igual)
        return estado;
    if (halladas)
        for (qsizetype i = 0; i < pruebas.size(); ++i)
            halladas->append(p.regCampos->Fields(int(columnas.size() + i)).Entero() != 0);
    return EstadoRegistro::Igual;
}

namespace {

// The rows of filas, read by p (locking or not); nullopt when the read failed.
std::optional<QList<RegistroLeido>> Filas(Prestacion &p, Conexion &conexion, const FilasDe &filas, bool bloquear)
{
    p.conConexion = &conexion;
    p.strTabla = filas.tabla;
    p.strCamposTabla = filas.columnas.join(QStringLiteral(", "));
    p.strCondicion = filas.condicion;
    p.parametros = filas.parametros;
    p.strOrden = filas.orden;
    if (!(bloquear ? p.SeleccionBloqueada() : p.Seleccion()))
        return std::nullopt;
    QList<RegistroLeido> leidas;
    for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
        leidas.append(Fila(rs, filas.columnas));
    return leidas;
}

} // namespace

std::optional<QList<RegistroLeido>> LeerFilas(Conexion &conexion, const FilasDe &filas)
{
    Prestacion p;
    return Filas(p, conexion, filas, false);
}

EstadoRegistro VerificarFilas(Conexion &conexion, const FilasDe &filas, const QList<RegistroLeido> &leidas,
                              const QString &objeto)
{
    Prestacion p;
    if (!objeto.isEmpty())
        p.NombreObjeto = objeto;
    const std::optional<QList<RegistroLeido>> actuales = Filas(p, conexion, filas, true);
    if (!actuales)
        return EstadoRegistro::Fallo;
    if (actuales->size() != leidas.size())
        return EstadoRegistro::Modificado;
    for (qsizetype i = 0; i < leidas.size(); ++i)
        if (!ColumnasCambiadas(leidas.at(i), actuales->at(i)).isEmpty())
            return EstadoRegistro::Modificado;
    return EstadoRegistro::Igual;
}

FilasDe FilasActivas(const QString &tabla, const QString &columnaCodigo, QList<qint32> codigos,
                     QList<RegistroLeido> *mostradas)
{
    std::sort(codigos.begin(), codigos.end());
    FilasDe filas{tabla, {columnaCodigo, QStringLiteral("ni_activo")}, QStringLiteral("0 = 1"), {}, columnaCodigo};
    mostradas->clear();
    for (qint32 codigo : codigos) {
        filas.parametros << codigo;
        *mostradas << RegistroLeido{filas.columnas, {codigo, 1}};
    }
    if (!codigos.isEmpty())
        filas.condicion = columnaCodigo + QStringLiteral(" IN (") + MarcasLigadas(codigos.size()) + QLatin1Char(')');
    return filas;
}

bool RegistroComoLeido(EstadoRegistro estado, bool *modificado, bool *eliminado)
{
    switch (estado) {
    case EstadoRegistro::Igual: return true;
    case EstadoRegistro::Modificado: *modificado = true; break;
    case EstadoRegistro::Eliminado: *(eliminado ? eliminado : modificado) = true; break;
    case EstadoRegistro::Fallo: break;
    }
    return false;
}

QString MensajeRegistroModificado()
{
    return QStringLiteral("El registro fue modificado desde otra estación de trabajo mientras estaba abierto. "
                          "Vuelva a abrirlo para ver los cambios. No se guardaron los cambios.");
}

QString MensajeClaveCambiadaAntes()
{
    return QStringLiteral("El guardado anterior de esta ventana cambió la clave del registro. Vuelva a abrirlo para "
                          "seguir editándolo. No se guardaron los cambios.");
}

QString MensajeRegistroEliminado()
{
    return QStringLiteral("El registro fue eliminado desde otra estación de trabajo. No se guardaron los cambios.");
}

QString MensajeRegistroInactivo()
{
    return QStringLiteral("El registro ya ha sido eliminado en forma lógica.");
}

bool AvisarCambioAjeno(bool modificado, bool eliminado)
{
    if (!modificado && !eliminado)
        return false;
    MsgBox(eliminado ? MensajeRegistroEliminado() : MensajeRegistroModificado(), vbOKOnly | vbInformation);
    return true;
}

} // namespace vrd
