#include "core/pasarela.h"

#include "core/filasguardadas.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/valores.h"

#include <algorithm>
#include <limits>

namespace vrd {

// ---------------------------------------------------------------------------
// Rules of each copy

namespace {

// Which fields of the blank row take part in a write.
enum class Participa {
    ValorONulo,             // a value or NULL
    SoloValor,              // a value; NULL stays out
    ValorONuloSalvoBinario, // a value, or NULL unless the column is long binary (205)
    ReglaTextoLargo,        // long text (203) only with a value; any other field with a value or NULL
};

} // namespace

struct PasarelaBase::Escritura {
    int desplazamiento = 0;            // value i lands on column i + desplazamiento
    bool clavePropia = false;          // the maximum plus one is put in front of the list
    bool vacioSinAsignar = false;      // an empty value leaves its column out
    bool vacioFechaHoraEsNulo = false; // ... except a date-time column, which gets NULL
    Participa participa = Participa::ValorONulo;
};

struct PasarelaBase::Reglas {
    Escritura insertar, modificar, insertarRelacion, modificarRelacion;
    bool seleccionSinFrom = false;  // Seleccion writes no FROM when strTabla is empty
    bool avisaDesconectado = false; // Seleccion shows "Esta desconectado" on a closed connection
    bool seguridadEnTodo = false;   // strError switches every method, not only the counts
};

namespace {

using Escritura = PasarelaBase::Escritura;
using Reglas = PasarelaBase::Reglas;

// Link tables: empty values mean "column not given".
constexpr Escritura kRelacion{0, false, true, false, Participa::SoloValor};
constexpr Escritura kRelacionConNulos{0, false, true, false, Participa::ValorONuloSalvoBinario};

const Reglas kPrestacion{/*insertar*/ {0, false, false, false, Participa::ValorONulo},
                         /*modificar*/ {0, false, false, false, Participa::ReglaTextoLargo},
                         kRelacion,
                         kRelacion,
                         /*seleccionSinFrom*/ true,
                         /*avisaDesconectado*/ true,
                         /*seguridadEnTodo*/ false};

const Reglas kRed{{0, false, false, false, Participa::ValorONulo},
                  {0, false, false, false, Participa::ReglaTextoLargo},
                  kRelacionConNulos,
                  kRelacionConNulos,
                  false,
                  false,
                  false};

const Reglas kNpostal{{0, false, false, false, Participa::ValorONulo},
                      {0, false, false, false, Participa::ValorONulo},
                      kRelacionConNulos,
                      kRelacionConNulos,
                      false,
                      false,
                      false};

const Reglas kCuit{{0, false, false, false, Participa::ValorONulo},
                   {1, false, false, false, Participa::ReglaTextoLargo},
                   kRelacion,
                   kRelacion,
                   false,
                   false,
                   false};

const Reglas kCuenta{{0, true, false, false, Participa::ValorONuloSalvoBinario},
                     {1, false, false, false, Participa::ValorONuloSalvoBinario},
                     kRelacion,
                     kRelacion,
                     false,
                     false,
                     false};

const Reglas kUsuarioTevan{{0, true, true, false, Participa::ValorONuloSalvoBinario},
                           {1, false, true, false, Participa::SoloValor},
                           {0, false, true, false, Participa::ValorONuloSalvoBinario},
                           {2, false, true, true, Participa::ValorONuloSalvoBinario},
                           true,
                           false,
                           true};

const Reglas kGrupoTevan{kUsuarioTevan.insertar,
                         kUsuarioTevan.modificar,
                         kUsuarioTevan.insertarRelacion,
                         kUsuarioTevan.modificarRelacion,
                         false,
                         false,
                         true};

// Silent answers (strError set) never ask anybody, so a step that keeps
// failing is retried only this often.
constexpr int kReintentosCallados = 3;

// Counts the "?" placeholders of a text, leaving out those inside quoted
// literals and quoted names.
int ContarMarcas(const QString &texto)
{
    int marcas = 0;
    QChar comilla;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (!comilla.isNull()) {
            if (c == QLatin1Char('\\') && comilla != QLatin1Char('`'))
                ++i;
            else if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            comilla = c;
        else if (c == QLatin1Char('?'))
            ++marcas;
    }
    return marcas;
}

QString NombreColumna(const QString &nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QVariant NuloDeTipo(int tipo)
{
    if (EsTipoEntero(tipo))
        return QVariant(QMetaType::fromType<qlonglong>());
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

// ---------------------------------------------------------------------------
// Value lists

bool EsValorNulo(const QVariant &valor)
{
    return !valor.isValid() || valor.isNull();
}

QVariantList ValoresDeTextos(const QStringList &textos)
{
    QVariantList valores;
    valores.reserve(textos.size());
    for (const QString &t : textos)
        valores.append(t);
    return valores;
}

QString TextoLargoExcedido(const QString &campo, int maximo)
{
    return QStringLiteral("El campo %1 admite como máximo %2 caracteres.").arg(campo).arg(maximo);
}

qint64 LimiteClave(int tipo)
{
    using namespace tipodato;
    switch (tipo) {
    case adTinyInt: return std::numeric_limits<qint8>::max();
    case adUnsignedTinyInt: return std::numeric_limits<quint8>::max();
    case adSmallInt: return std::numeric_limits<qint16>::max();
    case adUnsignedSmallInt: return std::numeric_limits<quint16>::max();
    default: return std::numeric_limits<qint32>::max();
    }
}

QString TextoClaveAgotada(const QString &columna, qint64 maximo, qint64 limite)
{
    return QStringLiteral("Desbordamiento: la clave siguiente a %1 no cabe en %2 (máximo %3)")
        .arg(maximo)
        .arg(columna)
        .arg(limite);
}

qint32 ClaveTrasMaximo(const QVariant &maximo, const QString &columna, qint64 limite)
{
    qint64 leido = 0;
    if (!maximo.isNull()) {
        bool ok = false;
        leido = maximo.toLongLong(&ok);
        if (!ok)
            throw ErrorVrd{
                nroerror::TiposNoCoinciden,
                QStringLiteral("El campo %1 no es un número entero: \"%2\"").arg(columna, maximo.toString())};
    }
    const qint64 tope = qMin(limite, qint64(std::numeric_limits<qint32>::max()));
    if (leido >= tope)
        throw ErrorVrd{nroerror::Desbordamiento, TextoClaveAgotada(columna, leido, tope)};
    return qint32(leido + 1);
}

namespace {

// A text longer than its character column (the server counts characters, not
// UTF-16 units).
bool ExcedeColumna(const QVariant &valor, const DefinicionCampo &campo)
{
    if (!EsTipoTexto(campo.tipo) || campo.tamano <= 0 || valor.typeId() != QMetaType::QString)
        return false;
    const QString texto = valor.toString();
    return texto.size() > campo.tamano && texto.toUcs4().size() > campo.tamano;
}

ErrorVrd ValorSinColumna(qsizetype i, const QVariant &valor, const QString &tabla, qsizetype columnas)
{
    return {nroerror::ArgumentoInvalido, QStringLiteral("El valor %1 (\"%2\") no tiene columna: %3 tiene %4 columnas")
                                             .arg(i)
                                             .arg(EsValorNulo(valor) ? QString() : valor.toString(), tabla)
                                             .arg(columnas)};
}
} // namespace

// ---------------------------------------------------------------------------
// Common machinery

struct PasarelaBase::Fragmento {
    const QString *texto;
    QVariantList valores;
};

PasarelaBase::PasarelaBase(const Reglas &reglas, const QString &nombreObjeto)
    : NombreObjeto(nombreObjeto), m_reglas(&reglas)
{
}

PasarelaBase::~PasarelaBase() = default;

void PasarelaBase::Comenzar()
{
    m_enviadas.clear();
}

short PasarelaBase::Reportar(const ErrorVrd &error, bool esConteo)
{
    if (!strError.isEmpty() && (m_reglas->seguridadEnTodo || esConteo))
        return ManejarErrorSeguridad(error.numero, error.descripcion, NombreObjeto);
    return ManejarError(error.numero, error.descripcion, NombreObjeto);
}

// Runs one step of a method. On failure the step is reported and the answer
// decides: run it again, end the program, or leave (false: the method returns
// its failure result).
//
// While a save runner drives the transaction, a failure is handed to the
// runner instead: it rolls back before anything is shown (a box must not keep
// the locks held), and runs the whole save again where a single statement
// could not be (after a deadlock the transaction no longer exists). Once a try
// has failed, nothing more is sent in it. Silent answers stay silent, except
// for lock conflicts, which only the runner can answer.
template <typename Paso>
bool PasarelaBase::Intentar(Paso &&paso, bool esConteo)
{
    if (FalloGuardadoAnotado())
        return false;
    int callados = 0;
    for (;;) {
        try {
            paso();
            return true;
        } catch (const ErrorVrd &error) {
            const bool callado = !strError.isEmpty() && (m_reglas->seguridadEnTodo || esConteo);
            const bool sinFila = error.numero == nroerror::FilaNoEncontrada || error.numero == nroerror::FilaInactiva;
            // A missing row is told whatever the gateway's silence, and under a
            // runner only after its rollback.
            if (GuardadoEnCurso() && (!callado || sinFila || EsConflictoDeBloqueo(error))) {
                AnotarFalloGuardado(error, NombreObjeto);
                return false;
            }
            if (sinFila) {
                // Not a failure of the program: the clerk is told what happened.
                MsgBox(error.numero == nroerror::FilaInactiva ? MensajeRegistroInactivo() : MensajeRegistroEliminado(),
                       error.numero == nroerror::FilaInactiva ? vbOKOnly : vbOKOnly | vbInformation);
                return false;
            }
            const short respuesta = Reportar(error, esConteo);
            if (respuesta == kReintentar && (!callado || ++callados <= kReintentosCallados))
                continue;
            if (respuesta == kTerminar)
                TerminarPrograma(); // returns only when a test observes the end
            return false;
        }
    }
}

Conexion &PasarelaBase::ConexionAbierta() const
{
    if (!conConexion)
        throw ErrorVrd{nroerror::ObjetoNoEstablecido, QStringLiteral("No se asignó la conexión (conConexion)")};
    return *conConexion;
}

Conexion &PasarelaBase::ConexionParaEnviar(const QString &sql, const QVariantList &valores)
{
    Conexion &conexion = ConexionAbierta();
    m_enviadas.append({sql, valores});
    return conexion;
}

RecordsetPtr PasarelaBase::Enviar(const QString &sql, const QVariantList &valores)
{
    return ConexionParaEnviar(sql, valores).Execute(sql, valores);
}

qint64 PasarelaBase::EnviarCambio(const QString &sql, const QVariantList &valores)
{
    return ConexionParaEnviar(sql, valores).Ejecutar(sql, valores);
}

void PasarelaBase::EnviarCambioDeFilas(const QString &sql, const QVariantList &valores, FilasEsperadas filas,
                                       bool esUpdate)
{
    m_tocadas = EnviarCambio(sql, valores);
    if (m_tocadas > 0 || filas == FilasEsperadas::LasQueHaya)
        return;
    // The server counts the rows an update changed: a row found that already
    // held the values is still there, and counts as touched. A deactivation
    // touched only active rows: a row found here is one already deactivated.
    // The count locks what it finds, so the answer holds until the rollback.
    if (esUpdate) {
        QVariantList deCondicion = ValoresDe(Partes(), {&strTabla});
        if (!Donde().isEmpty())
            deCondicion += ValoresDe(Partes(), {&strCondicion});
        const RecordsetPtr rs =
            Enviar(QStringLiteral("SELECT COUNT(*) AS CANT FROM ") + strTabla + Donde() + QStringLiteral(" FOR UPDATE"),
                   deCondicion);
        const qint64 halladas = LeerEntero(rs, QStringLiteral("Cant"));
        if (halladas > 0 && filas == FilasEsperadas::UnaActiva)
            throw ErrorVrd{nroerror::FilaInactiva,
                           QStringLiteral("La fila de %1 ya está inactiva: %2").arg(strTabla, strCondicion)};
        m_tocadas = halladas;
        if (m_tocadas > 0)
            return;
    }
    throw ErrorVrd{nroerror::FilaNoEncontrada,
                   QStringLiteral("Ninguna fila de %1 cumple la condición: %2").arg(strTabla, strCondicion)};
}

QString PasarelaBase::Donde() const
{
    return strCondicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + strCondicion;
}

QList<PasarelaBase::Fragmento> PasarelaBase::Partes() const
{
    const QString *textos[] = {&strCamposTabla, &strTabla, &strCondicion, &strOrden};
    QList<Fragmento> partes;
    qsizetype siguiente = 0;
    int total = 0;
    for (const QString *t : textos)
        total += ContarMarcas(*t);
    if (total != parametros.size())
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("Hay %1 valores en parametros para %2 marcas \"?\" en las partes de la sentencia")
                           .arg(parametros.size())
                           .arg(total)};
    for (const QString *t : textos) {
        const int n = ContarMarcas(*t);
        partes.append({t, parametros.mid(siguiente, n)});
        siguiente += n;
    }
    return partes;
}

QVariantList PasarelaBase::ValoresDe(const QList<Fragmento> &partes,
                                     std::initializer_list<const QString *> usados) const
{
    QVariantList valores;
    for (const QString *u : usados)
        for (const Fragmento &f : partes)
            if (f.texto == u)
                valores += f.valores;
    return valores;
}

qint32 PasarelaBase::LeerEntero(const RecordsetPtr &rs, const QString &campo) const
{
    return EnteroDe(rs->Fields(campo), campo);
}

qint32 PasarelaBase::EnteroDe(const Valor &v, const QString &campo) const
{
    if (v.IsNull())
        return 0;
    bool ok = false;
    const qlonglong n = v.variant().toLongLong(&ok);
    if (!ok)
        throw ErrorVrd{nroerror::TiposNoCoinciden,
                       QStringLiteral("El campo %1 no es un número entero: \"%2\"").arg(campo, v.Texto())};
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        throw ErrorVrd{nroerror::Desbordamiento,
                       QStringLiteral("Desbordamiento: %1 no cabe en un entero de 32 bits").arg(n)};
    return qint32(n);
}

// ---------------------------------------------------------------------------
// Reads

qint64 PasarelaBase::LimiteDelCodigo()
{
    for (const DefinicionCampo &c : ConexionAbierta().CamposDeTabla(strTabla))
        if (c.nombre.compare(strCampoCodigo, Qt::CaseInsensitive) == 0)
            return LimiteClave(c.tipo);
    return LimiteClave(tipodato::adInteger);
}

qint32 PasarelaBase::LeerMaximo(bool conCondicion)
{
    qint32 maximo = -1;
    Intentar([&] {
        const QList<Fragmento> partes = Partes();
        QString sql = QStringLiteral("SELECT MAX(") + strCampoCodigo + QStringLiteral(") AS MAXIMO FROM ") + strTabla;
        QVariantList valores = ValoresDe(partes, {&strTabla});
        if (conCondicion && !strCondicion.isEmpty()) {
            sql += QStringLiteral(" where ") + strCondicion;
            valores += ValoresDe(partes, {&strCondicion});
        }
        qint32 leido = 0;
        qint64 limite = LimiteClave(tipodato::adInteger);
        if (!conConexion || !conConexion->EnTransaccion()) {
            const RecordsetPtr rs = Enviar(sql, valores);
            leido = LeerEntero(rs, QStringLiteral("Maximo"));
            if (rs->FieldCount() > 0)
                limite = LimiteClave(rs->Campo(0).tipo);
        } else {
            // Inside the writing transaction, writers of one table queue on the
            // table's key lock (a record lock, never a gap lock that two of them
            // could hold at once), and only then read the maximum, which sees
            // what the writer before committed, whatever this transaction read
            // earlier; it locks no row where it need not (see LecturaMaximo).
            // The lock and the read are one request.
            limite = LimiteDelCodigo();
            Conexion::LecturaBloqueada lectura = Conexion::LecturaMaximo(strTabla, strCampoCodigo);
            lectura.sql = sql;
            lectura.valores = valores;
            ConexionParaEnviar(conConexion->TextoLectura(lectura), valores);
            const QList<QVariantList> leidas = conConexion->BloquearClavesYLeer({strTabla}, {lectura});
            leido = EnteroDe(Valor(leidas.value(0).value(0)), QStringLiteral("Maximo"));
        }
        // Callers take the maximum plus one as their new key: a maximum with
        // no next key in the column is refused here, as every key is.
        ClaveTrasMaximo(leido, strCampoCodigo, limite);
        maximo = leido;
    });
    return maximo;
}

qint32 PasarelaBase::Maximo()
{
    Comenzar();
    return LeerMaximo(false);
}

qint32 PasarelaBase::MaximoC()
{
    Comenzar();
    return LeerMaximo(true);
}

QString PasarelaBase::TextoSeleccion() const
{
    QString sql = QStringLiteral("SELECT ") + strCamposTabla;
    if (!m_reglas->seleccionSinFrom || !strTabla.isEmpty())
        sql += QStringLiteral(" FROM ") + strTabla;
    sql += Donde();
    if (!strOrden.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + strOrden;
    if (m_bloquearFilas)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}

QVariantList PasarelaBase::ValoresSeleccion() const
{
    const QList<Fragmento> partes = Partes();
    QVariantList valores = ValoresDe(partes, {&strCamposTabla});
    if (!m_reglas->seleccionSinFrom || !strTabla.isEmpty())
        valores += ValoresDe(partes, {&strTabla});
    if (!Donde().isEmpty())
        valores += ValoresDe(partes, {&strCondicion});
    if (!strOrden.trimmed().isEmpty())
        valores += ValoresDe(partes, {&strOrden});
    return valores;
}

void PasarelaBase::AvisarDesconectado() const
{
    if (m_reglas->avisaDesconectado && conConexion && conConexion->State() == Conexion::adStateClosed &&
        !GuardadoEnCurso())
        MsgBox(QStringLiteral("Esta desconectado"), vbOKOnly);
}

bool PasarelaBase::Seleccion()
{
    Comenzar();
    const QString sql = TextoSeleccion();
    regCampos.reset();
    AvisarDesconectado();
    RecordsetPtr resultado;
    const bool ok = Intentar([&] { resultado = Enviar(sql, ValoresSeleccion()); });
    if (!ok)
        return false;
    regCampos = resultado;
    return true;
}

bool PasarelaBase::SeleccionPorFilas(const std::function<void(const LectorFilas &)> &porFila,
                                     const std::function<void()> &deshacer)
{
    Comenzar();
    const QString sql = TextoSeleccion();
    regCampos.reset();
    AvisarDesconectado();
    return Intentar([&] {
        const QVariantList valores = ValoresSeleccion();
        Conexion &conexion = ConexionParaEnviar(sql, valores);
        try {
            LectorFilas lector(conexion, sql, valores);
            while (lector.Siguiente())
                porFila(lector);
        } catch (...) {
            // Rows half read are shown to nobody.
            deshacer();
            throw;
        }
    });
}

qint32 PasarelaBase::Contar(const QString &expresion, const QString *condi, const QVariantList &parametrosCondicion)
{
    Comenzar();
    qint32 cantidad = -1;
    Intentar(
        [&] {
            if (condi && ContarMarcas(*condi) != parametrosCondicion.size())
                throw ErrorVrd{nroerror::ArgumentoInvalido,
                               QStringLiteral("La condición tiene %1 marcas \"?\" y %2 valores")
                                   .arg(ContarMarcas(*condi))
                                   .arg(parametrosCondicion.size())};
            QVariantList valores = ValoresDe(Partes(), {&strTabla});
            QString sql = QStringLiteral("SELECT COUNT(") + expresion + QStringLiteral(") AS CANT FROM ") + strTabla;
            if (condi) {
                sql += QStringLiteral(" where ") + *condi;
                valores += parametrosCondicion;
            }
            cantidad = LeerEntero(Enviar(sql, valores), QStringLiteral("Cant"));
        },
        true);
    return cantidad;
}

qint32 PasarelaBase::CantRegistros()
{
    return Contar(QStringLiteral("*"), nullptr, {});
}

qint32 PasarelaBase::CantRegistrosC(const QString &condi, const QVariantList &parametrosCondicion)
{
    return Contar(QStringLiteral("*"), &condi, parametrosCondicion);
}

qint32 PasarelaBase::CantRegistrosClave(const QString &clave, const QString &condi,
                                        const QVariantList &parametrosCondicion)
{
    return Contar(clave, &condi, parametrosCondicion);
}

namespace {
// A number column compares as a number: "3.0833333333333335" or "1.5" is the
// stored 3.0833333333333335 or 1.50, whatever digits its text shows.
bool IgualAlGuardado(const QString &esperado, int tipo, const Valor &guardado)
{
    using namespace tipodato;
    const bool numero =
        EsTipoEntero(tipo) || tipo == adDouble || tipo == adSingle || tipo == adNumeric || tipo == adDecimal;
    // A blank around the digits stays a difference, as in any text.
    if (numero && !esperado.isEmpty() && esperado == esperado.trimmed() && !guardado.IsNull()) {
        bool ok = false;
        // Whole numbers compare whole: a double keeps 53 bits, and a count
        // past them would read equal to its neighbour.
        if (EsTipoEntero(tipo)) {
            bool okGuardado = false;
            const qlonglong n = esperado.toLongLong(&ok);
            const qlonglong m = guardado.Texto().toLongLong(&okGuardado);
            if (ok && okGuardado)
                return n == m;
        }
        const double x = esperado.toDouble(&ok);
        if (ok)
            return x == guardado.Real();
    }
    return esperado == guardado.Texto();
}
} // namespace

bool PasarelaBase::VerificoCampos()
{
    Comenzar();
    bool difiere = false;
    const bool ok = Intentar([&] {
        difiere = false;
        if (!regCampos)
            throw ErrorVrd{nroerror::ObjetoNoEstablecido, QStringLiteral("No hay recordset (regCampos)")};
        if (propiedades.isEmpty())
            return;
        if (regCampos->Eof() || regCampos->Bof())
            regCampos->Fields(0); // no current row: the recordset's own failure
        // Each value against the stored field of its own column, by name.
        const QStringList nombres = ColumnasDeFila(propiedades, 0);
        for (qsizetype i = 0; i < propiedades.size(); ++i) {
            if (nombres[i].isEmpty())
                throw ValorSinColumna(i, propiedades[i], strTabla, ColumnasDelPrograma(strTabla)->size());
            const int campo = regCampos->IndiceCampo(nombres[i]);
            if (campo < 0)
                throw ErrorVrd{nroerror::CampoInexistente,
                               QStringLiteral("La fila leída de %1 no tiene la columna %2").arg(strTabla, nombres[i])};
            const QString esperado = EsValorNulo(propiedades[i]) ? QString() : propiedades[i].toString();
            if (!IgualAlGuardado(esperado, regCampos->Campo(campo).tipo, regCampos->Fields(campo))) {
                difiere = true;
                return;
            }
        }
    });
    return ok ? difiere : true; // a failed test counts as a change
}

// ---------------------------------------------------------------------------
// Deletes

bool PasarelaBase::Borrar(const QString &sentencia, FilasEsperadas filas, const QString &columnaActivo)
{
    // A soft delete touches active rows only: a row deactivated before keeps
    // the date it was deactivated on. One that means a stored row and finds
    // it inactive was deleted first elsewhere, which is no success.
    const bool baja = !columnaActivo.isEmpty();
    if (baja && filas == FilasEsperadas::AlMenosUna)
        filas = FilasEsperadas::UnaActiva;
    return Intentar([&] {
        const QList<Fragmento> partes = Partes();
        QVariantList valores = ValoresDe(partes, {&strTabla});
        if (!Donde().isEmpty())
            valores += ValoresDe(partes, {&strCondicion});
        EnviarCambioDeFilas(sentencia + DondeBorrado(columnaActivo), valores, filas,
                            sentencia.startsWith(QLatin1String("UPDATE")));
    });
}

QString PasarelaBase::DondeBorrado(const QString &columnaActivo) const
{
    const QString donde = Donde();
    if (columnaActivo.isEmpty())
        return donde;
    return (donde.isEmpty() ? QStringLiteral(" WHERE ")
                            : QStringLiteral(" WHERE (") + strCondicion + QStringLiteral(") AND ")) +
           QStringLiteral("NOT (") + columnaActivo + QStringLiteral(" <=> 0)");
}

QString PasarelaBase::TextoEliminar() const
{
    return QStringLiteral("UPDATE ") + strTabla + QStringLiteral(" SET NI_ACTIVO = 0, DA_TIMESTAMP = ") +
           FuncionFechaSql();
}

bool PasarelaBase::Eliminar(FilasEsperadas filas)
{
    Comenzar();
    // The date of a soft delete is the server's: it says nothing of what
    // the clerk deleted.
    ApartarDeLaRelectura(strTabla, {QStringLiteral("DA_TIMESTAMP")});
    return Borrar(TextoEliminar(), filas, QStringLiteral("NI_ACTIVO"));
}

bool PasarelaBase::Eliminar2(FilasEsperadas filas)
{
    Comenzar();
    ApartarDeLaRelectura(strTabla, {QStringLiteral("F_TIMESTAMP")});
    return Borrar(QStringLiteral("UPDATE ") + strTabla + QStringLiteral(" SET N_ACTIVO = 0, F_TIMESTAMP = ") +
                      FuncionFechaSql(),
                  filas, QStringLiteral("N_ACTIVO"));
}

bool PasarelaBase::Rehabilitar2(FilasEsperadas filas)
{
    Comenzar();
    return Borrar(QStringLiteral("UPDATE ") + strTabla + QStringLiteral(" SET N_ACTIVO = 1"), filas);
}

bool PasarelaBase::Eliminar3(FilasEsperadas filas)
{
    Comenzar();
    return Borrar(QStringLiteral("DELETE FROM ") + strTabla, filas);
}

bool PasarelaBase::EliminarFisico(FilasEsperadas filas)
{
    Comenzar();
    QString sql;
    QVariantList valores;
    bool ok = Intentar([&] {
        const QList<Fragmento> partes = Partes();
        sql = QStringLiteral("DELETE ") + strCamposTabla + QStringLiteral(" FROM ") + strTabla + Donde();
        valores = ValoresDe(partes, {&strCamposTabla, &strTabla});
        if (!Donde().isEmpty())
            valores += ValoresDe(partes, {&strCondicion});
    });
    // The select list names the tables to delete from; it does not outlive the call.
    strCamposTabla.clear();
    if (ok)
        ok = Intentar([&] { EnviarCambioDeFilas(sql, valores, filas, false); });
    return ok;
}

// ---------------------------------------------------------------------------
// Parameterised writes

namespace {

// Refusals that an outdated reading of the table's columns could give: a
// column the reading lacks, a value its (old) type or size does not take,
// and the server's refusals of a column or of a column's value.
bool PuedeVenirDeLaLista(const ErrorVrd &error)
{
    switch (error.codigoNativo) {
    case 1048: // NULL into a column that forbids it
    case 1054: // unknown column
    case 1264: // out of range
    case 1265: // data truncated
    case 1292: // incorrect date or number
    case 1364: // a column without a default left out
    case 1366: // incorrect value for the column
    case 1367: // illegal value
    case 1406: // data too long
        return true;
    default:
        return error.codigoNativo == 0 &&
               (error.numero == nroerror::ConversionDatos || error.numero == nroerror::LongitudCampo);
    }
}

bool MismasColumnas(const QVector<DefinicionCampo> &a, const QVector<DefinicionCampo> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].nombre != b[i].nombre || a[i].tipo != b[i].tipo || a[i].tamano != b[i].tamano ||
            a[i].admiteNulo != b[i].admiteNulo || a[i].escala != b[i].escala)
            return false;
    return true;
}

} // namespace

const DefinicionCampo *CampoLlamado(const QVector<DefinicionCampo> &plantilla, const QString &nombre)
{
    for (const DefinicionCampo &c : plantilla)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ErrorVrd ColumnaQueFalta(const QString &tabla, const QString &columna)
{
    return {nroerror::ErrorNoEspecificado,
            QStringLiteral("La tabla %1 no tiene la columna %2, que el programa escribe").arg(tabla.trimmed(), columna),
            1054};
}

QVector<DefinicionCampo> CamposLlamados(const QVector<DefinicionCampo> &plantilla, const QString &tabla,
                                        const QStringList &nombres)
{
    QVector<DefinicionCampo> campos;
    campos.reserve(nombres.size());
    for (const QString &nombre : nombres) {
        const DefinicionCampo *campo = CampoLlamado(plantilla, nombre);
        if (!campo)
            throw ColumnaQueFalta(tabla, nombre);
        campos << *campo;
    }
    return campos;
}

QString ListaDeColumnas(const QVector<DefinicionCampo> &campos, const QString &alias)
{
    const QString delante = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList nombres;
    for (const DefinicionCampo &c : campos)
        nombres << delante + QLatin1Char('`') + c.nombre + QLatin1Char('`');
    return nombres.join(QStringLiteral(", "));
}

struct PasarelaBase::Armada {
    QString sql;
    QVariantList enviados;
    QString columnas;     // an insert's column list, "(`a`, `b`)"
    QVariantList ligados; // the row's own values, in that order
};

QVector<DefinicionCampo> PasarelaBase::Plantilla()
{
    Conexion &conexion = ConexionAbierta();
    if (!conexion.CamposDeTablaLeidos(strTabla))
        m_enviadas.append({QStringLiteral("SHOW COLUMNS FROM ") + strTabla, {}});
    return conexion.CamposDeTabla(strTabla);
}

QStringList PasarelaBase::ColumnasDeFila(const FilaEscrita &fila, int desplazamiento) const
{
    if (fila.Nombrada()) {
        if (fila.Columnas().size() != fila.size())
            throw ErrorVrd{nroerror::ArgumentoInvalido,
                           QStringLiteral("La fila de %1 nombra %2 columnas para %3 valores")
                               .arg(strTabla)
                               .arg(fila.Columnas().size())
                               .arg(fila.size())};
        return fila.Columnas();
    }
    const QStringList *lista = ColumnasDelPrograma(strTabla);
    if (!lista)
        throw ErrorVrd{
            nroerror::ArgumentoInvalido,
            QStringLiteral("El programa no conoce las columnas de %1: la fila debe nombrarlas").arg(strTabla)};
    // A value past the list has no column: the empty name, refused where it is written.
    QStringList columnas;
    for (qsizetype i = 0; i < fila.size(); ++i)
        columnas << lista->value(i + desplazamiento);
    return columnas;
}

PasarelaBase::Armada PasarelaBase::Armar(Metodo metodo, const Escritura &regla,
                                         const QVector<DefinicionCampo> &plantilla, const FilaEscrita &fila) const
{
    const QStringList nombres = ColumnasDeFila(fila, regla.desplazamiento);
    QStringList columnas;
    QVariantList ligados;
    for (qsizetype i = 0; i < fila.size(); ++i) {
        const QVariant &valor = fila[i];
        const DefinicionCampo *campo = CampoLlamado(plantilla, nombres[i]);
        bool nulo = EsValorNulo(valor);
        const QString v = nulo ? QString() : valor.toString();
        if (!nulo && v.isEmpty() && regla.vacioSinAsignar) {
            if (!(regla.vacioFechaHoraEsNulo && campo && campo->tipo == tipodato::adDBTimeStamp))
                continue; // not given: the column stays out, whatever the table holds
            nulo = true;
        }
        if (nombres[i].isEmpty())
            throw ValorSinColumna(i, valor, strTabla, ColumnasDelPrograma(strTabla)->size());
        if (!campo)
            throw ColumnaQueFalta(strTabla, nombres[i]);
        const int tipo = campo->tipo;
        QVariant convertido;
        if (!nulo) {
            bool ok = false;
            // A value the column would round or cut is refused as one that does not convert.
            convertido = ConvertirTexto(v, *campo, &ok);
            if (!ok)
                throw ErrorVrd{nroerror::ConversionDatos, TextoNoConvierte(v, *campo)};
            // Never cut: a text its column cannot hold is refused, naming the column.
            if (ExcedeColumna(convertido, *campo))
                throw ErrorVrd{nroerror::LongitudCampo, TextoLargoExcedido(campo->nombre, campo->tamano)};
        }
        bool participa = true;
        switch (regla.participa) {
        case Participa::ValorONulo: break;
        case Participa::SoloValor: participa = !nulo; break;
        case Participa::ValorONuloSalvoBinario: participa = !nulo || tipo != tipodato::adLongVarBinary; break;
        // A long text given NULL keeps its stored text.
        case Participa::ReglaTextoLargo: participa = !nulo || tipo != tipodato::adLongVarWChar; break;
        }
        if (!participa)
            continue;
        columnas << NombreColumna(campo->nombre);
        ligados << (nulo ? NuloDeTipo(tipo) : convertido);
    }
    if (columnas.isEmpty())
        throw ErrorVrd{nroerror::ArgumentoInvalido,
                       QStringLiteral("No hay ningún valor que escribir en %1").arg(strTabla)};

    Armada a;
    const QList<Fragmento> partes = Partes();
    if (metodo == Metodo::Modificar || metodo == Metodo::ModificarRelacion) {
        a.sql = QStringLiteral("UPDATE ") + strTabla + QStringLiteral(" SET ") +
                columnas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?") + Donde();
        a.enviados = ValoresDe(partes, {&strTabla}) + ligados;
        if (!Donde().isEmpty())
            a.enviados += ValoresDe(partes, {&strCondicion});
    } else {
        a.columnas = QStringLiteral("(") + columnas.join(QStringLiteral(", ")) + QLatin1Char(')');
        a.sql = QStringLiteral("INSERT INTO ") + strTabla + QLatin1Char(' ') + a.columnas + QStringLiteral(" VALUES (") +
                MarcasLigadas(columnas.size()) + QLatin1Char(')');
        if (metodo == Metodo::Insertar && !columnasDevueltas.isEmpty())
            a.sql += QStringLiteral(" RETURNING ") + columnasDevueltas.join(QStringLiteral(", "));
        a.enviados = ValoresDe(partes, {&strTabla}) + ligados;
        a.ligados = ligados;
    }
    return a;
}

void PasarelaBase::InsertarFilas(const QList<FilaEscrita> &filas, const Escritura &regla,
                                 const QVector<DefinicionCampo> &plantilla, qsizetype *hechas, QStringList *textos)
{
    // The server takes at most 65535 "?" in one prepared statement: a list
    // past it goes in as many statements as it needs, each as full as it
    // may be (the caller's transaction holds them together).
    constexpr qsizetype kMarcasMaximas = 65535;
    const QVariantList deTabla = ValoresDe(Partes(), {&strTabla});
    while (*hechas < filas.size()) {
        const Armada primera = Armar(Metodo::InsertarRelacion, regla, plantilla, filas[*hechas]);
        const QString tupla = QLatin1Char('(') + MarcasLigadas(primera.ligados.size()) + QLatin1Char(')');
        const qsizetype caben = std::max<qsizetype>(1, (kMarcasMaximas - deTabla.size()) / primera.ligados.size());
        QStringList tuplas{tupla};
        QVariantList enviados = deTabla + primera.ligados;
        qsizetype n = 1;
        for (; *hechas + n < filas.size() && n < caben; ++n) {
            const Armada otra = Armar(Metodo::InsertarRelacion, regla, plantilla, filas[*hechas + n]);
            if (otra.columnas != primera.columnas)
                break;
            tuplas << tupla;
            enviados += otra.ligados;
        }
        const QString sql = QStringLiteral("INSERT INTO ") + strTabla + QLatin1Char(' ') + primera.columnas +
                            QStringLiteral(" VALUES ") + tuplas.join(QStringLiteral(", "));
        if (textos)
            *textos << sql;
        else
            EnviarCambio(sql, enviados);
        *hechas += n;
    }
}

void PasarelaBase::EscribirFila(Metodo metodo, const Escritura &regla, FilasEsperadas filas,
                                const QList<FilaEscrita> *varias)
{
    const bool devuelve = metodo == Metodo::Insertar && !columnasDevueltas.isEmpty();
    const bool esUpdate = metodo == Metodo::Modificar || metodo == Metodo::ModificarRelacion;
    QVector<DefinicionCampo> plantilla = Plantilla();
    qsizetype hechas = 0; // rows of varias already sent: a try on a new reading sends the rest
    for (bool otraVez = true;;) {
        try {
            if (varias) {
                InsertarFilas(*varias, regla, plantilla, &hechas);
                return;
            }
            const Armada a = Armar(metodo, regla, plantilla, propiedades);
            if (devuelve)
                regCampos = Enviar(a.sql, a.enviados);
            else if (esUpdate)
                EnviarCambioDeFilas(a.sql, a.enviados, filas, true);
            else
                EnviarCambio(a.sql, a.enviados);
            return;
        } catch (const ErrorVrd &error) {
            // The emulation import loads rows that may exist already.
            if (metodo == Metodo::Insertar && Emulacion && EsClaveDuplicada(error.codigoNativo))
                return;
            if (error.numero == nroerror::FilaNoEncontrada || error.numero == nroerror::FilaInactiva)
                throw;
            // The table may have changed under the reading: the next write reads it again.
            ConexionAbierta().OlvidarCamposDeTabla(strTabla);
            if (otraVez && PuedeVenirDeLaLista(error) && !ConexionAbierta().TransaccionPerdida()) {
                otraVez = false;
                const QVector<DefinicionCampo> ahora = Plantilla();
                if (!MismasColumnas(ahora, plantilla)) {
                    plantilla = ahora;
                    continue;
                }
            }
            throw;
        }
    }
}

bool PasarelaBase::Escribir(Metodo metodo, FilasEsperadas filas, const QVariant *maximoLeido, qint32 *clave)
{
    Comenzar();
    const Escritura &regla = ReglaDe(metodo);
    // The table's columns first: a table that cannot be read is told before
    // any key is drawn.
    if (!Intentar([&] { Plantilla(); }))
        return false;
    if (regla.clavePropia) {
        // The key read refuses a maximum with no next key in the column, and
        // so does the check of a maximum the caller read.
        qint32 siguiente = 0;
        if (!maximoLeido) {
            const qint32 maximo = LeerMaximo(false);
            if (maximo < 0)
                return false; // reported by the key read
            siguiente = maximo + 1;
        } else if (!Intentar([&] { siguiente = ClaveTrasMaximo(*maximoLeido, strCampoCodigo, LimiteDelCodigo()); }))
            return false;
        propiedades.AnteponerClave(strCampoCodigo, QString::number(siguiente));
        if (clave)
            *clave = siguiente;
    }
    if (metodo == Metodo::Insertar && !columnasDevueltas.isEmpty())
        regCampos.reset();
    return Intentar([&] { EscribirFila(metodo, regla, filas); });
}

bool PasarelaBase::Insertar()
{
    return Escribir(Metodo::Insertar);
}
bool PasarelaBase::InsertarTrasMaximo(const QVariant &maximo, qint32 *clave)
{
    return Escribir(Metodo::Insertar, FilasEsperadas::LasQueHaya, &maximo, clave);
}
bool PasarelaBase::InsertarRelaciones(const QList<FilaEscrita> &filas)
{
    Comenzar();
    if (filas.isEmpty())
        return true;
    return Intentar([&] { EscribirFila(Metodo::InsertarRelacion, m_reglas->insertarRelacion, FilasEsperadas::LasQueHaya,
                                       &filas); });
}
const PasarelaBase::Escritura &PasarelaBase::ReglaDe(Metodo metodo) const
{
    switch (metodo) {
    case Metodo::Insertar: return m_reglas->insertar;
    case Metodo::Modificar: return m_reglas->modificar;
    case Metodo::InsertarRelacion: return m_reglas->insertarRelacion;
    case Metodo::ModificarRelacion: break;
    }
    return m_reglas->modificarRelacion;
}

void PasarelaBase::PrepararEscritura(Metodo metodo)
{
    Comenzar();
    try {
        const Escritura &regla = ReglaDe(metodo);
        FilaEscrita fila = propiedades;
        // Any key gives the same statement: the column is named, its value bound.
        if (metodo == Metodo::Insertar && regla.clavePropia)
            fila.AnteponerClave(strCampoCodigo, QStringLiteral("1"));
        const QVector<DefinicionCampo> plantilla = Plantilla();
        ConexionAbierta().PrepararAntesDeLasClaves({Armar(metodo, regla, plantilla, fila).sql});
    } catch (const ErrorVrd &) {
        // Told by the write, when it is sent.
    }
}

void PasarelaBase::PrepararInsercion()
{
    PrepararEscritura(Metodo::Insertar);
}

void PasarelaBase::PrepararModificacion()
{
    PrepararEscritura(Metodo::Modificar);
}

void PasarelaBase::PrepararModificacionRelacion()
{
    PrepararEscritura(Metodo::ModificarRelacion);
}

void PasarelaBase::PrepararEliminar()
{
    Comenzar();
    ConexionAbierta().PrepararAntesDeLasClaves({TextoEliminar() + DondeBorrado(QStringLiteral("NI_ACTIVO"))});
}

void PasarelaBase::PrepararEliminar3()
{
    Comenzar();
    ConexionAbierta().PrepararAntesDeLasClaves({QStringLiteral("DELETE FROM ") + strTabla + DondeBorrado(QString())});
}

void PasarelaBase::PrepararRelaciones(const QList<FilaEscrita> &filas)
{
    Comenzar();
    try {
        QStringList textos;
        qsizetype hechas = 0;
        InsertarFilas(filas, m_reglas->insertarRelacion, Plantilla(), &hechas, &textos);
        ConexionAbierta().PrepararAntesDeLasClaves(textos);
    } catch (const ErrorVrd &) {
        // Told by the write, when it is sent.
    }
}

bool PasarelaBase::Modificar(FilasEsperadas filas)
{
    return Escribir(Metodo::Modificar, filas);
}
bool PasarelaBase::InsertarRelacion()
{
    return Escribir(Metodo::InsertarRelacion);
}
bool PasarelaBase::ModificarRelacion(FilasEsperadas filas)
{
    return Escribir(Metodo::ModificarRelacion, filas);
}

bool PasarelaBase::ActualizarUnaFila(const QString &asignaciones, const QVariantList &valoresSet)
{
    Comenzar();
    return Intentar([&] {
        // These updates stamp one user; without a condition they would stamp all.
        if (strCondicion.trimmed().isEmpty())
            throw ErrorVrd{nroerror::ArgumentoInvalido,
                           QStringLiteral("Falta la condición que elige la fila de %1: no se actualiza toda la tabla")
                               .arg(strTabla)};
        const QList<Fragmento> partes = Partes();
        const QVariantList valores = ValoresDe(partes, {&strTabla}) + valoresSet + ValoresDe(partes, {&strCondicion});
        EnviarCambio(QStringLiteral("UPDATE ") + strTabla + QStringLiteral(" SET ") + asignaciones + Donde(), valores);
    });
}

bool PasarelaBase::SeleccionBloqueada()
{
    m_bloquearFilas = true;
    const bool ok = Seleccion();
    m_bloquearFilas = false;
    return ok;
}

void PasarelaBase::PrepararSeleccion(bool bloqueada)
{
    Comenzar();
    m_bloquearFilas = bloqueada;
    try {
        const QString sql = TextoSeleccion();
        m_bloquearFilas = false;
        ConexionAbierta().PrepararAntesDeLasClaves({sql});
    } catch (const ErrorVrd &) {
        // Told by the read, when it is sent.
    }
    m_bloquearFilas = false;
}

bool PasarelaBase::Rechazar(const ErrorVrd &error)
{
    Comenzar();
    Intentar([&] { throw error; });
    return false;
}

// ---------------------------------------------------------------------------
// The copies

Prestacion::Prestacion() : PasarelaComun(kPrestacion, QStringLiteral("clsPrestacion"))
{
}
Red::Red() : PasarelaComun(kRed, QStringLiteral("clsRed"))
{
}
Npostal::Npostal() : PasarelaComun(kNpostal, QStringLiteral("clsNpostal"))
{
}
Cuit::Cuit() : PasarelaComun(kCuit, QStringLiteral("clsCuit"))
{
}
Cuenta::Cuenta() : PasarelaBase(kCuenta, QStringLiteral("clsCuenta"))
{
}
UsuarioTevan::UsuarioTevan() : PasarelaComun(kUsuarioTevan, QStringLiteral("clsUsuarioTevan"))
{
}
GrupoTevan::GrupoTevan() : PasarelaComun(kGrupoTevan, QStringLiteral("clsGrupoTevan"))
{
}

// ---------------------------------------------------------------------------
// Sign-in state of a user (USUARIOSVORDANES); every value is bound, the dates
// are the server's.

bool UsuarioTevan::ActualizarLogin(short intFecha)
{
    const QString fecha = FuncionFechaSql();
    QString asignaciones;
    if (intFecha == 1)
        asignaciones =
            QStringLiteral("da_fechaprimerlog = ") + fecha + QStringLiteral(", da_fechaultimolog = ") + fecha;
    else if (intFecha == 2)
        asignaciones = QStringLiteral("da_fechaultimolog = ") + fecha;
    else
        return Rechazar({nroerror::ArgumentoInvalido,
                         QStringLiteral("ActualizarLogin admite 1 (primer ingreso) o 2, no %1").arg(intFecha)});
    return ActualizarUnaFila(asignaciones +
                                 QStringLiteral(", ni_cantlogs = ?, ni_conectado = ?, vch_nroip = ?, ni_estado = ?"),
                             {0, 1, QStringLiteral(""), 1});
}

bool UsuarioTevan::ActualizarLogout()
{
    return ActualizarUnaFila(QStringLiteral("ni_cantlogs = ?, ni_conectado = ?, vch_nroip = ?, ni_estado = ?"),
                             {0, 0, QStringLiteral(""), 3});
}

bool UsuarioTevan::ActualizarClaveIncorrecta(short Contador)
{
    return ActualizarUnaFila(QStringLiteral("ni_cantlogs = ?"), {int(Contador)});
}

bool UsuarioTevan::ActualizarCuentaBloqueada()
{
    return ActualizarUnaFila(QStringLiteral("ni_cuentabloqueada = ?"), {1});
}

bool UsuarioTevan::ActualizarCuentaDesbloqueada()
{
    return ActualizarUnaFila(QStringLiteral("ni_cuentabloqueada = ?, ni_cantlogs = ?"), {0, 0});
}

bool UsuarioTevan::ActualizarEstado(short Estado)
{
    return ActualizarUnaFila(QStringLiteral("ni_estado = ?"), {int(Estado)});
}

bool UsuarioTevan::ActualizarMensajeLeido(short Estado)
{
    return ActualizarUnaFila(QStringLiteral("ni_estado = ?"), {int(Estado)});
}

bool UsuarioTevan::ActualizarFavorito(short Estado)
{
    return ActualizarUnaFila(QStringLiteral("ni_activo = ?"), {int(Estado)});
}

bool UsuarioTevan::ActualizarIP(const QString &DirIP)
{
    return ActualizarUnaFila(QStringLiteral("vch_nroip = ?"), {DirIP});
}

bool UsuarioTevan::ActualizarContrasena(const QString &Contrasena, const QString &Fecha)
{
    Q_UNUSED(Fecha); // the change date is always the server's
    return ActualizarUnaFila(QStringLiteral("vch_password = ?, da_fechacambiopass = ") + FuncionFechaSql(),
                             {Contrasena});
}

} // namespace vrd
