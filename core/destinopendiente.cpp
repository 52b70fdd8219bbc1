#include "core/destinopendiente.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace vrd {

namespace {

struct FilaMovida {
    QString tabla;
    RegistroLeido primera;
    // The editor's own condition and values for the row (its texts for a
    // date, say, not the stored types).
    QString condicion;
    QVariantList clave;
    quint64 lectura; // the last list read before the move's save
};
thread_local std::vector<FilaMovida> t_filasMovidas;
thread_local quint64 t_lecturasDeListas = 0;

// The columns a condition of key equalities names, in order; none when it
// holds anything else.
QStringList ColumnasIgualadas(const QString &condicion)
{
    static const QRegularExpression igualdad(QStringLiteral("^\\s*(\\w+)\\s*(?:=|<=>)\\s*\\?\\s*$"));
    QStringList columnas;
    const QStringList partes = condicion.split(QStringLiteral(" AND "), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    for (const QString &parte : partes) {
        const QRegularExpressionMatch m = igualdad.match(parte);
        if (!m.hasMatch())
            return {};
        columnas << m.captured(1);
    }
    return columnas;
}

} // namespace

quint64 NuevaLecturaDeLista()
{
    return ++t_lecturasDeListas;
}

quint64 UltimaLecturaDeLista()
{
    return t_lecturasDeListas;
}

void AnotarFilaMovida(const QString &tabla, const RegistroLeido &primera, const QString &condicion,
                      const QVariantList &clave, quint64 lectura)
{
    if (primera.vacio())
        return;
    // Every one is kept: an editor or a list read before that move may be
    // left open however long, and only a lost COMMIT answer makes a note.
    t_filasMovidas.push_back({tabla, primera, condicion, clave, lectura});
}

bool FilaMovidaAntes(const QString &tabla, const QString &condicion, const QVariantList &parametros, quint64 lectura)
{
    const QStringList columnas = ColumnasIgualadas(condicion);
    return std::any_of(t_filasMovidas.cbegin(), t_filasMovidas.cend(), [&](const FilaMovida &m) {
        if (lectura > m.lectura || m.tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            return false;
        if (m.condicion.compare(condicion, Qt::CaseInsensitive) == 0 && MismosValoresLeidos(m.clave, parametros))
            return true;
        return !columnas.isEmpty() && ConservaLoLeido(m.primera, columnas, parametros);
    });
}

bool PermiteBorrarFila(const QString &tabla, const QString &condicion, const QVariantList &parametros, quint64 lectura)
{
    if (!FilaMovidaAntes(tabla, condicion, parametros, lectura))
        return true;
    // The clerk chose the row from the list as it was before the move: a row
    // under that key now is another workstation's, never the one chosen.
    RechazarGuardado({MensajeClaveCambiadaAntes(), vbOKOnly | vbInformation});
    return false;
}

bool ConfirmarBorrado(const QString &cadena, const QString &objeto, const QString &registro,
                      const std::function<bool()> &preguntar)
{
    // Nothing owed for this record: no connection is opened only to ask.
    if (DestinoSinDecir(objeto, registro)) {
        auto conexion = AbrirConexion(cadena);
        bool sinSaber = false;
        if (DestinoPendienteAntes(*conexion, objeto, registro, &sinSaber))
            return !sinSaber;
    }
    return preguntar();
}

namespace {

// alSiguiente once a later save learns the save just left unknown was
// stored, while dueno lives; the runner tells that fate.
void AlSaberGuardado(QObject *dueno, std::function<void()> alSiguiente, bool sigue)
{
    AlSaberDestino(
        [vivo = QPointer<QObject>(dueno), f = std::move(alSiguiente)](bool guardado, Conexion &) {
            if (guardado && vivo)
                f();
            return false; // told by the runner
        },
        sigue);
}

} // namespace

void ReleerSiQuedoGuardado(QObject *dueno, std::function<void()> releer)
{
    AlSaberGuardado(dueno, std::move(releer), true);
}

void SeguirSiQuedoGuardado(QObject *dueno, std::function<void()> comoTrasGuardar)
{
    AlSaberGuardado(dueno, std::move(comoTrasGuardar), false);
}

} // namespace vrd
