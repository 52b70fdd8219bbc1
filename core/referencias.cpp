/*
 * Builds references to the stored rows a save depends on and, inside that save, locks and reads
 * them to learn which are still alive. The static builders pair a table with its key columns, key
 * values and active-flag column; Exclusiva and SalvoLeido return adjusted copies.
 * ExigirReferencias passes the list to LeerReferencias, which skips empty references, merges
 * repeated ones and sends the remaining reads together. One dead reference is enough for
 * ReferenciaPerdida to fail the save.
 */
#include "core/referencias.h"

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"

namespace vrd {

namespace {

Referencia Una(const QString &tabla, const QStringList &columnas, const QVariantList &valores,
               const QString &columnaActivo)
{
    return {tabla, columnas, valores, columnaActivo};
}

// "No network" is stored as NULL or 0 and typed as "" or "0": no reference.
bool SinValor(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return true;
    // Text made only of blanks counts as no value, but a 0 does not: Red handles that case itself.
    const QString texto = v.toString().trimmed();
    return texto.isEmpty();
}

bool MismaReferencia(const Referencia &a, const Referencia &b)
{
    // The flag column and exclusiva take no part, so of two references to one row the first listed
    // settles how it is locked. Column names must match in letter case, unlike the table's.
    return a.tabla.compare(b.tabla, Qt::CaseInsensitive) == 0 && a.columnas == b.columnas && a.valores == b.valores;
}

} // namespace

bool Referencia::Vacia() const
{
    if (valores.isEmpty())
        return true;
    // One missing part empties a whole composite key: Boca(5, "") names nothing, even though the
    // provider is given.
    for (const QVariant &v : valores)
        if (SinValor(v))
            return true;
    return false;
}

Referencia Referencia::Exclusiva() const
{
    Referencia r = *this;
    r.exclusiva = true;
    return r;
}

Referencia Referencia::SalvoLeido(const QVariant &leido) const
{
    // A single old value cannot be matched against a composite key, so such a reference stays as
    // it is and is still checked.
    if (valores.size() != 1)
        return *this;
    const QVariant &valor = valores.first();
    // Compared as trimmed text, so a number 7 read from the row equals a typed "7 ". Two missing
    // values are also equal, whatever form each takes.
    const bool igual = SinValor(valor) ? SinValor(leido)
                                       : !SinValor(leido) && valor.toString().trimmed() == leido.toString().trimmed();
    return igual ? Referencia{} : *this;
}

Referencia Referencia::Prestador(const QVariant &prestador)
{
    return Una(QStringLiteral("PRESTADOR"), {QStringLiteral("C_PRESTADOR")}, {prestador}, QStringLiteral("N_ACTIVO"));
}

Referencia Referencia::Boca(const QVariant &prestador, const QVariant &boca)
{
    return Una(QStringLiteral("BOCA_ATENCION"), {QStringLiteral("C_PRESTADOR"), QStringLiteral("C_BOCA_ATENCION")},
               {prestador, boca}, QStringLiteral("N_ACTIVO"));
}

Referencia Referencia::Red(const QVariant &red)
{
    // The working assignment's "no network" is 0.
    if (!SinValor(red) && red.toString().trimmed() == QLatin1String("0"))
        return {};
    return Una(QStringLiteral("RED"), {QStringLiteral("ID_RED")}, {red}, QStringLiteral("NI_ACTIVO"));
}

Referencia Referencia::Profesional(const QVariant &profesional)
{
    return Una(QStringLiteral("PROFESIONAL"), {QStringLiteral("C_PROFESIONAL")}, {profesional},
               QStringLiteral("N_ACTIVO"));
}

Referencia Referencia::Afiliado(const QVariant &beneficio, const QVariant &parentesco)
{
    // With no flag column, LeerReferencias selects a constant 1, so finding the row is enough.
    return Una(QStringLiteral("AFILIADO"), {QStringLiteral("id_beneficio"), QStringLiteral("id_parentesco")},
               {beneficio, parentesco}, QString());
}

Referencia Referencia::Persona(const QVariant &persona)
{
    return Una(QStringLiteral("PERSONA"), {QStringLiteral("id_persona")}, {persona}, QString());
}

Referencia Referencia::Medicamento(const QVariant &tipo, const QVariant &codigo)
{
    return Una(QStringLiteral("MEDICAMENTOS"), {QStringLiteral("ni_codpresta"), QStringLiteral("vch_codprestacion")},
               {tipo, codigo}, QStringLiteral("ni_activo"));
}

Referencia Referencia::Monodroga(const QVariant &monodroga)
{
    return Una(QStringLiteral("MONODROGA"), {QStringLiteral("C_MONODROGA")}, {monodroga}, QStringLiteral("NI_ACTIVO"));
}

Referencia Referencia::Modulo(const QVariant &modulo)
{
    return Una(QStringLiteral("MODULO_NOMENCLADOR"), {QStringLiteral("ID_MODULO_NOMEN")}, {modulo},
               QStringLiteral("NI_ACTIVO"));
}

Referencia Referencia::Practica(const QVariant &tipo, const QVariant &codigo)
{
    return Una(QStringLiteral("PRACTICA"), {QStringLiteral("NI_CODPRESTA"), QStringLiteral("VCH_CODPRESTACION")},
               {tipo, codigo}, QStringLiteral("NI_ACTIVO"));
}

Referencia Referencia::Diagnostico(const QVariant &tipo, const QVariant &codigo)
{
    return Una(QStringLiteral("DIAGNOSTICO"), {QStringLiteral("NI_CODDIAGNO"), QStringLiteral("VCH_CODDIAGNOSTICO")},
               {tipo, codigo}, QStringLiteral("NI_ACTIVO"));
}

Referencia Referencia::Usuario(const QVariant &usuario)
{
    return Una(QStringLiteral("USUARIOSVORDANES"), {QStringLiteral("ni_codusuario")}, {usuario},
               QStringLiteral("ni_activo"));
}

Referencia Referencia::Grupo(const QVariant &grupo)
{
    return Una(QStringLiteral("GRUPOSUSER"), {QStringLiteral("ni_codgrupouser")}, {grupo}, QStringLiteral("ni_activo"));
}

Referencia Referencia::Registro(const QString &tabla, const QString &columna, const QVariant &clave)
{
    // tabla and columna go into the SQL text as they are, and only clave is bound, so both must be
    // names fixed by the program.
    return Una(tabla, {columna}, {clave}, QString());
}

Referencia Referencia::DiagnosticoDelRegistro(const QString &tabla, const QString &columnaRegistro,
                                              const QVariant &registro, const QVariant &codigo)
{
    return Una(tabla, {columnaRegistro, QStringLiteral("vch_coddiagnostico")}, {registro, codigo}, QString());
}

Referencia Referencia::Codigo(const QString &tabla, const QString &columna, const QVariant &codigo,
                              const QString &columnaActivo)
{
    return Una(tabla, {columna}, {codigo}, columnaActivo);
}

QList<bool> LeerReferencias(Conexion &conexion, const QList<Referencia> &referencias)
{
    // Each distinct reference is read once, as the first part that names it.
    QList<Conexion::LecturaBloqueada> lecturas;
    // For each reference, the index of its read in lecturas, or -1 when it is empty. primera maps
    // back from a read to the reference that caused it. For A, empty, A, B: parte is 0, -1, 0, 1
    // and primera is 0, 3.
    QList<int> parte(referencias.size(), -1);
    QList<qsizetype> primera;
    for (qsizetype i = 0; i < referencias.size(); ++i) {
        const Referencia &r = referencias[i];
        if (r.Vacia())
            continue;
        for (qsizetype j = 0; j < primera.size() && parte[i] < 0; ++j)
            if (MismaReferencia(referencias[primera[j]], r))
                parte[i] = int(j);
        if (parte[i] >= 0)
            continue;
        QStringList condicion;
        for (const QString &c : r.columnas)
            condicion << c + QStringLiteral(" = ?");
        // The flag read as it stands; a row with none is alive as read.
        const QString activo = r.columnaActivo.isEmpty() ? QStringLiteral("1") : r.columnaActivo;
        // The placeholders follow the order of columnas, so valores must keep that same order.
        lecturas.append({QStringLiteral("SELECT ") + activo + QStringLiteral(" FROM ") + r.tabla +
                             QStringLiteral(" WHERE ") + condicion.join(QStringLiteral(" AND ")),
                         r.valores, !r.exclusiva});
        // Taken before primera grows, so it equals the position of the read just appended.
        parte[i] = int(primera.size());
        primera << i;
    }
    const QList<QVariantList> leidas = conexion.LeerBloqueadas(lecturas);
    QList<bool> vivas;
    for (qsizetype i = 0; i < referencias.size(); ++i) {
        // An empty reference starts out alive, and value(-1) gives an empty list, so the loop
        // leaves it so. Others start dead and need a returned flag of 1: no row, a NULL or a 0
        // keeps them dead.
        bool viva = parte[i] < 0;
        for (const QVariant &activo : leidas.value(parte[i]))
            viva = viva || (!activo.isNull() && activo.toLongLong() == 1);
        vivas << viva;
    }
    return vivas;
}

bool ReferenciaPerdida(const QString &objeto)
{
    const ErrorVrd error{nroerror::FilaNoEncontrada,
                         QStringLiteral("El registro al que se refiere el guardado ya no existe o fue dado de baja")};
    // With no save under way there is no runner to take the failure, so it is thrown to the
    // caller.
    if (!GuardadoEnCurso())
        throw error;
    AnotarFalloGuardado(error, objeto);
    return false;
}

bool ExigirReferencias(Conexion &conexion, const QList<Referencia> &referencias, const QString &objeto)
{
    // All references are read before the first answer is looked at, and the first dead one ends
    // the loop, so a save with several lost parents notes a single failure.
    for (const bool viva : LeerReferencias(conexion, referencias))
        if (!viva)
            return ReferenciaPerdida(objeto);
    return true;
}

} // namespace vrd
