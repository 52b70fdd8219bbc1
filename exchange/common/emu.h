#pragma once
// The shared routines of the readers of sectioned import files: section
// layouts, the look-ups that turn the file's codes (CUIT, licence, benefit
// number) into this database's keys, and the record checks.
//
// The look-ups run on the run's connection (ContextoCorrida), so they see
// the rows the run has written before, and every value they compare reaches
// the server bound. Counts and codes are 32-bit.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace vrd {

class ContextoCorrida;

class EMU {
public:
    explicit EMU(ContextoCorrida &contexto) : m_ctx(contexto) {}

    // Rows of the table under the condition ("?" bound to parametros); 0 when
    // none. A count that fails throws ErrorVrd, the run's error. The select
    // list is carried, not used.
    qint32 Cuenta_Registros(const QString &tabla, const QString &campos, const QString &condicion,
                            const QVariantList &parametros = {});
    // Separators of a line of the section (letter case ignored); 0 for a name
    // of fewer than 3 characters or one not in the table.
    static qint32 Cant_Campos(const QString &seccion);
    // The records of the child section within an episode block's items (by
    // their place): from its header item (exactly the name) to the next item
    // without ";", those with the section's field count.
    static QList<qsizetype> Trae_Subcabecera(const QString &seccion, const QStringList &bloque);
    // The installation number against the active installation row; a
    // mismatch or a failed read is told to rechazar (the entry's text).
    bool Check_Instalacion(const QString &numero, const std::function<void(const QString &)> &rechazar);

    // A CUIT as the program stores it, "nn-nnnnnnnn-n", whatever its
    // punctuation in the file; a text that is no valid CUIT as it stands.
    static QString FormaCuit(const QString &cuit);
    // Provider code by CUIT (in any punctuation), -1 when none.
    qint32 Trae_Prestador_Individual(const QString &cuit);
    qint32 Trae_Prestador_Institucion(const QString &cuit);
    qint32 Trae_Prestador_Red(const QString &cuit);
    qint32 Trae_Prestador(const QString &cuit);
    // Network id by CUIT (in any punctuation); 0 when none or for an empty CUIT.
    qint32 Trae_Id_Red(const QString &cuit);
    // Professional code by national licence number; -1 when none.
    qint32 Trae_Profesional(const QString &matricula);

    static bool Check_Hora(const QString &hora);
    bool Check_Modalidad(const QString &codigo, const QString &acompanante);
    bool Check_Afiliado(const QString &beneficio, const QString &parentesco);
    // Asks in batches the counts Check_Afiliado will ask of these
    // beneficiaries (benefit, kinship), so that the lines that name them
    // find the answers remembered.
    void PrecargarAfiliados(const QList<QPair<QString, QString>> &afiliados);
    // The same for any count of Cuenta_Registros, one value set per line.
    void PrecargarCuentas(const QString &tabla, const QString &condicion, const QList<QVariantList> &juegos);
    // Each text as the one value of a set.
    static QList<QVariantList> Juegos(const QStringList &valores);
    // What Trae_Prestador, Trae_Id_Red and Trae_Profesional will answer for
    // these CUITs and licences, asked many at once.
    void PrecargarPrestadores(const QStringList &cuits);
    void PrecargarRedes(const QStringList &cuits);
    void PrecargarProfesionales(const QStringList &matriculas);

    // The record checks; on false, fallido (when given) receives the first
    // field that broke its rule, -1 for the field count.
    static bool Check_Ambulatorio(const QStringList &campos, int *fallido = nullptr);
    static bool Check_Red(const QStringList &campos, int *fallido = nullptr);
    static bool Check_Profesional(const QStringList &campos, int *fallido = nullptr);

    // The number a file field begins with (leading blanks skipped; 0 when it
    // does not begin with a digit, a sign included).
    static qint64 ValorNumerico(const QString &texto);

    // The first column of the first row, or a null QVariant; remembered by
    // the run until it writes into one of the tables. A value longer than any
    // column, or a text that the number column it is compared with cannot
    // hold ("1,01"), is not sent: no row. A failure throws ErrorVrd.
    QVariant Primero(const QString &sql, const QVariantList &parametros, const QStringList &tablas);

    // Whether the values can equal a stored one (see Primero); a read asked
    // of the server directly uses it to answer as Primero would.
    bool Preguntable(const QString &sql, const QVariantList &parametros);

private:
    QList<QVariantList> SoloPreguntables(const QString &sql, QList<QVariantList> juegos);
    // The type of the column each "?" of the query is compared with (-1 when
    // not known), read once per query text.
    const QVector<int> &TiposDeMarcas(const QString &sql);
    ContextoCorrida &m_ctx;
    QHash<QString, QVector<int>> m_tiposDeMarcas;
};

} // namespace vrd
