#pragma once

// The texts a clerk may type into any text field, for the tables of the save
// tests: the words that once meant NULL, the old list separator, quotes, LIKE
// wildcards, accented letters, a text exactly as long as the column and one
// character more (which the save refuses, or the box stops at its length).

#include <QList>
#include <QString>
#include <QTest>

namespace vrd::prueba {

struct TextoTipeado {
    const char *nombre;
    QString texto;
    bool cabe; // false: one character longer than the column
};

// cuantos characters outside the basic plane (a musical sign, two UTF-16 units).
inline QString FueraDelPlanoBasico(int cuantos)
{
    QString t;
    for (int i = 0; i < cuantos; ++i)
        t += QString::fromUcs4(U"\U0001D11E", 1);
    return t;
}

inline QList<TextoTipeado> TextosTipeados(int largo)
{
    return {{"separador entre letras", QStringLiteral("a\u00A4b"), true},
            {"separador solo", QStringLiteral("\u00A4"), true},
            {"null", QStringLiteral("null"), true},
            {"NULL", QStringLiteral("NULL"), true},
            {"comilla", QStringLiteral("'"), true},
            {"apellido con comilla", QStringLiteral("O'Brien"), true},
            {"comodines y barra", QStringLiteral("100%_\\"), true},
            {"acentos", QStringLiteral("ÁÉÍÓÚ áéíóú Ññ Üü"), true},
            {"tan largo como la columna", QString(largo - 1, QChar(0x00D1)) + QChar(0x00A4), true},
            {"un caracter de mas", QString(largo + 1, QChar(0x00E9)), false},
            // Two UTF-16 units each: the column counts characters.
            {"fuera del plano basico, tan largo como la columna", FueraDelPlanoBasico(largo), true},
            {"fuera del plano basico, uno de mas", FueraDelPlanoBasico(largo + 1), false}};
}

// The rows of a table test over one column, "texto".
inline void FilasTextosTipeados(int largo)
{
    QTest::addColumn<QString>("texto");
    for (const TextoTipeado &t : TextosTipeados(largo))
        QTest::newRow(t.nombre) << t.texto;
}

// The save's refusal of a text longer than its column.
inline QString RechazoTextoLargo(const QString &columna, int largo)
{
    return QStringLiteral("El campo %1 admite como máximo %2 caracteres.").arg(columna).arg(largo);
}

} // namespace vrd::prueba
