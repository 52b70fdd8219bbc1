// The imports' readers and the catalogue load's reckoning, without a server:
// the lines of a file and going back to them, the catalogue file into
// sections read a piece at a time with their delete lines apart, the keys a
// load will leave out, what the load's warnings say of which line.

#include "exchange/common/lectorlineas.h"
#include "exchange/imports/cargacatalogo.h"
#include "exchange/imports/lectorcatalogo.h"

#include <QBuffer>
#include <QMap>
#include <QStringEncoder>
#include <QtTest>

using namespace vrd;

namespace {

DefinicionCampo Columna(const char *nombre, int tipo, int tamano, bool nulo = true, int escala = 0)
{
    return {QString::fromLatin1(nombre), tipo, tamano, nulo, escala};
}

// The shapes of the tables the files name, as the server would give them
// (TIPO_EGRESO's for any other name).
EstructuraTabla Estructura(const QString &tabla)
{
    using namespace tipodato;
    if (tabla == QLatin1String("PRECIOS"))
        return {{Columna("codigo", adVarWChar, 3, false), Columna("precio", adNumeric, 6, true, 2),
                 Columna("alta", adDBTimeStamp, 16), Columna("hora", adDBTime, 6),
                 Columna("cantidad", adUnsignedBigInt, 8), Columna("NI_ACTIVO", adTinyInt, 1, false),
                 Columna("DA_TIMESTAMP", adDBDate, 6)},
                {0}};
    if (tabla == QLatin1String("TIPO_DOC"))
        return {{Columna("id_tipo_documento", adVarWChar, 3, false), Columna("descripcion", adVarWChar, 40),
                 Columna("ni_activo", adInteger, 4), Columna("DA_TIMESTAMP", adDBDate, 6)},
                {0}};
    return {{Columna("id_tipo_egreso", adInteger, 4, false), Columna("vch_nombre", adVarWChar, 60),
             Columna("NI_ACTIVO", adTinyInt, 1, false), Columna("DA_TIMESTAMP", adDBDate, 6)},
            {0}};
}

// What the reader told, as the tests write it: a piece is "TABLE@line
// pieza" and one line per row ("fila N") and refused line ("rechazo N:
// why"); a section's end "TABLE@line fin", " omitida", " lineas A-B" when it
// has lines, then one line per delete line ("baja N: values", " vuelve M"
// when a later row line gives its row again).
QString VolcadoPieza(const SeccionCatalogo &s, const PiezaCatalogo &p)
{
    QStringList l{s.tabla + QLatin1Char('@') + QString::number(s.linea) + QStringLiteral(" pieza")};
    QMap<qint64, QString> lineas;
    for (const LineaCatalogo &f : p.filas)
        lineas.insert(f.linea, QStringLiteral("fila %1").arg(f.linea));
    for (const RechazoCatalogo &r : p.rechazos)
        lineas.insert(r.linea, QStringLiteral("rechazo %1: ").arg(r.linea) + r.motivo);
    l << lineas.values();
    return l.join(QLatin1Char('\n'));
}
QString VolcadoFin(const SeccionCatalogo &s)
{
    QString cabeza = s.tabla + QLatin1Char('@') + QString::number(s.linea) + QStringLiteral(" fin") +
                     (s.omitida ? QStringLiteral(" omitida") : QString());
    if (s.primera > 0)
        cabeza += QStringLiteral(" lineas %1-%2").arg(s.primera).arg(s.ultima);
    QStringList l{cabeza};
    for (const BajaCatalogo &b : s.bajas)
        l << QStringLiteral("baja %1: ").arg(b.fila.linea) + b.valores.join(QLatin1Char(',')) +
                 (b.vuelve > 0 ? QStringLiteral(" vuelve %1").arg(b.vuelve) : QString());
    return l.join(QLatin1Char('\n'));
}

QVector<LineaCatalogo> Filas(const QList<QPair<int, const char *>> &filas)
{
    QVector<LineaCatalogo> r;
    for (const auto &[linea, texto] : filas)
        r.append({linea, QString::fromLatin1(texto)});
    return r;
}

} // namespace

class TestLectoresImportacion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the catalogue file -------------------------------------------------

    // Each section read twice: its delete lines first, kept for its end,
    // then its rows a piece at a time (two rows a piece here) with the lines
    // refused among them, in file order.
    void leerCatalogo_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("sucesos");   // pieces and ends, in order
        QTest::addColumn<QStringList>("preguntas"); // the tables asked for their columns, at which line
        const QString entero = QStringLiteral("no es un numero entero entre -128 y 127");
        QTest::newRow("secciones, blancos y omitidas")
            << QStringList{"TIPO_EGRESO",       "5;Cinco;1;\\N",  "",          " \t",
                           "[BORRAR]1;Alta;1;", "clase_practica", "8;x;1;\\N", "Clase_Practica ",
                           "9;y;1;\\N",         "TIPO_DOC"}
            << QStringList{"TIPO_EGRESO@1 pieza\nfila 2",
                           "TIPO_EGRESO@1 fin lineas 2-5\nbaja 5: 1,Alta,1,",
                           "clase_practica@6 fin omitida lineas 7-7",
                           "Clase_Practica @8 pieza\nfila 9",
                           "Clase_Practica @8 fin lineas 9-9",
                           "TIPO_DOC@10 fin"}
            << QStringList{"TIPO_EGRESO@2", "Clase_Practica @9"};
        QTest::newRow("filas antes de la primera tabla")
            << QStringList{"9;a;1;\\N", "", "[borrar]1;x;1;", "TIPO_EGRESO", "5;Cinco;1;\\N"}
            << QStringList{"@0 pieza\nrechazo 1: no hay una linea con el nombre de una tabla antes de ella\n"
                           "rechazo 3: no hay una linea con el nombre de una tabla antes de ella",
                           "@0 fin lineas 1-3", "TIPO_EGRESO@4 pieza\nfila 5", "TIPO_EGRESO@4 fin lineas 5-5"}
            << QStringList{"TIPO_EGRESO@5"};
        // A delete line gives every column or every one but the last: with
        // more or fewer values (a ";" at its end, one missing) they would
        // name other columns.
        QTest::newRow("campos, controles y bajas de mas y de menos")
            << QStringList{"TIPO_EGRESO",
                           "8;Dos;de;mas;1",
                           "9;corto",
                           QStringLiteral("5;PEREZ") + QChar(0) + "M;1;\\N",
                           "[borrar]4;",
                           "[borrar]1;Al\fta;1;",
                           "[borrar]1;Alta;1;;x",
                           "[borrar]1;Alta;1;\\N;",
                           "[borrar]1;Alta;1"}
            << QStringList{"TIPO_EGRESO@1 pieza\n"
                           "rechazo 2: Cantidad de campos incorrecta: 5 campos, la tabla TIPO_EGRESO tiene 4\n"
                           "rechazo 3: Cantidad de campos incorrecta: 2 campos, la tabla TIPO_EGRESO tiene 4\n"
                           "rechazo 4: Caracter de control NUL (código 0) en el campo 2\n"
                           "rechazo 5: Cantidad de campos incorrecta: 2 campos, la tabla TIPO_EGRESO tiene 4\n"
                           "rechazo 6: Caracter de control código 12 en el campo 2\n"
                           "rechazo 7: Cantidad de campos incorrecta: 5 campos, la tabla TIPO_EGRESO tiene 4\n"
                           "rechazo 8: Cantidad de campos incorrecta: 5 campos, la tabla TIPO_EGRESO tiene 4",
                           "TIPO_EGRESO@1 fin lineas 2-9\nbaja 9: 1,Alta,1"}
            << QStringList{"TIPO_EGRESO@2"};
        // A date with a zero month or day, or of the year 0, is no day: the
        // server would keep it, and it would read back as no date at all.
        const QString fecha = QStringLiteral("no es una fecha valida aaaa-mm-dd");
        QTest::newRow("valores de un TINYINT, un INT y una fecha")
            << QStringList{"TIPO_EGRESO",        "1;a;abc;\\N",       "2;b;2,5;\\N",
                           "3;c;300;\\N",        "4;d;\\N;\\N",       "5;e; -128 ;2020-02-29",
                           "6;f;1;2020-02-30",   "7;g;1;29/02/2020",  "8;h;1;2020-02-29 10:00",
                           "2147483648;i;1;\\N", "\\N;\\N;1;\\N",     "[borrar]2,5;x;1;",
                           "[borrar]\\N;\\N;1;", "9;j;1;0000-00-00",  "10;k;1;2020-00-15",
                           "11;l;1;2020-02-00",  "12;m;1;0000-02-29", "13;n;1;0000-03-01"}
            << QStringList{"TIPO_EGRESO@1 pieza\n"
                           "rechazo 2: El campo 3 (NI_ACTIVO) no guarda \"abc\" tal cual: " +
                               entero + "\nrechazo 3: El campo 3 (NI_ACTIVO) no guarda \"2,5\" tal cual: " + entero +
                               "\nrechazo 4: El campo 3 (NI_ACTIVO) no guarda \"300\" tal cual: " + entero +
                               "\nrechazo 5: El campo 3 (NI_ACTIVO) no puede ser nulo\nfila 6\n"
                               "rechazo 7: El campo 4 (DA_TIMESTAMP) no guarda \"2020-02-30\" tal cual: " +
                               fecha +
                               "\nrechazo 8: El campo 4 (DA_TIMESTAMP) no guarda \"29/02/2020\" tal cual: " + fecha +
                               "\nrechazo 9: El campo 4 (DA_TIMESTAMP) no guarda \"2020-02-29 10:00\" tal cual: " +
                               fecha +
                               "\nrechazo 10: El campo 1 (id_tipo_egreso) no guarda \"2147483648\" tal cual: no es "
                               "un numero entero entre -2147483648 y 2147483647\n"
                               "rechazo 11: El campo 1 (id_tipo_egreso) no puede ser nulo\n"
                               "rechazo 12: El campo 1 (id_tipo_egreso) no guarda \"2,5\" tal cual: no es un numero "
                               "entero entre -2147483648 y 2147483647\n"
                               "rechazo 14: El campo 4 (DA_TIMESTAMP) no guarda \"0000-00-00\" tal cual: " +
                               fecha +
                               "\nrechazo 15: El campo 4 (DA_TIMESTAMP) no guarda \"2020-00-15\" tal cual: " + fecha +
                               "\nrechazo 16: El campo 4 (DA_TIMESTAMP) no guarda \"2020-02-00\" tal cual: " + fecha +
                               "\nrechazo 17: El campo 4 (DA_TIMESTAMP) no guarda \"0000-02-29\" tal cual: " + fecha +
                               "\nrechazo 18: El campo 4 (DA_TIMESTAMP) no guarda \"0000-03-01\" tal cual: " + fecha,
                           "TIPO_EGRESO@1 fin lineas 2-18\nbaja 13: \\N,\\N,1,"}
            << QStringList{"TIPO_EGRESO@2"};
        // A decimal with more places than its scale is refused (the server
        // would round it), zeros past its last digit aside; a blank the
        // server does not skip (a non-breaking space) makes it no number; its whole digits, a date and hour, an hour past a day and an
        // unsigned number's range are judged; a text's length, but not in a
        // delete line, which compares it.
        const QString decimal = QStringLiteral("no es un numero con punto decimal de hasta 4 cifras enteras");
        QTest::newRow("decimal, fecha y hora, hora y sin signo")
            << QStringList{"PRECIOS",
                           "A1;1234.560;2020-02-29 23:59:59;23:59;18446744073709551615;1;\\N",
                           "A2;12345;\\N;\\N;\\N;1;\\N",
                           "A3;1,5;\\N;\\N;\\N;1;\\N",
                           "A4;-0.5;2020-02-29 24:00;\\N;\\N;1;\\N",
                           "A5;.5;2020-02-29;100:59:59;0;1;\\N",
                           "A6;\\N;\\N;12:60;\\N;1;\\N",
                           "A7;\\N;\\N;\\N;-1;1;\\N",
                           "ABCD;\\N;\\N;\\N;\\N;1;\\N",
                           "ABC ;\\N;\\N;\\N;\\N;1;\\N",
                           "[borrar]ABCD;\\N;\\N;\\N;\\N;1;",
                           "[borrar]A1;1,5;\\N;\\N;\\N;1;",
                           "A8;9999.995;\\N;\\N;\\N;1;\\N",
                           "A9;-9999.994;\\N;\\N;\\N;1;\\N",
                           QStringLiteral("A10;\u00A01.5;\\N;\\N;\\N;1;\\N")}
            << QStringList{"PRECIOS@1 pieza\nfila 2\nrechazo 3: El campo 2 (precio) no guarda \"12345\" tal cual: " +
                               decimal + "\nrechazo 4: El campo 2 (precio) no guarda \"1,5\" tal cual: " + decimal +
                               "\nrechazo 5: El campo 3 (alta) no guarda \"2020-02-29 24:00\" tal cual: no es una "
                               "fecha valida aaaa-mm-dd [hh:mm:ss]\nfila 6",
                           "PRECIOS@1 pieza\n"
                           "rechazo 7: El campo 4 (hora) no guarda \"12:60\" tal cual: no es una hora valida hh:mm:ss\n"
                           "rechazo 8: El campo 5 (cantidad) no guarda \"-1\" tal cual: no es un numero entero entre "
                           "0 y 18446744073709551615\n"
                           "rechazo 9: El campo 1 (codigo) tiene 4 caracteres, la columna admite 3\nfila 10\n"
                           "rechazo 12: El campo 2 (precio) no guarda \"1,5\" tal cual: " +
                               decimal +
                               "\nrechazo 13: El campo 2 (precio) no guarda \"9999.995\" tal cual: tiene mas de 2 "
                               "decimales\nrechazo 14: El campo 2 (precio) no guarda \"-9999.994\" tal cual: tiene "
                               "mas de 2 decimales\nrechazo 15: El campo 2 (precio) no guarda \"\u00A01.5\" tal cual: " +
                               decimal,
                           "PRECIOS@1 fin lineas 2-15\nbaja 11: ABCD,\\N,\\N,\\N,\\N,1,"}
            << QStringList{"PRECIOS@2"};
        // A delete line whose row a later row line of its section gives
        // again is that row's earlier word (an earlier row line is not); a
        // key or a column that takes no NULL given blanks only is missing.
        QTest::newRow("filas en piezas, bajas que vuelven y claves en blanco")
            << QStringList{"TIPO_EGRESO",          "[borrar]05;Cinco;1;", "5;Cinco;1;\\N",      "[borrar]5;Cinco;1;",
                           "[borrar]1;Otra;1;",    "01;Uno;1;\\N",        "[borrar]9;Nueve;1;", "7;Siete;1;\\N",
                           "[borrar]\\N;Siete;1;", "4;Cuatro;1;\\N",      "TIPO_DOC",           "   ;Blanco;1;\\N",
                           ";Vacio;1;\\N",         "DNI;;1;\\N"}
            << QStringList{"TIPO_EGRESO@1 pieza\nfila 3\nfila 6", "TIPO_EGRESO@1 pieza\nfila 8\nfila 10",
                           "TIPO_EGRESO@1 fin lineas 2-10\nbaja 2: 05,Cinco,1, vuelve 3\nbaja 4: 5,Cinco,1,\n"
                           "baja 5: 1,Otra,1, vuelve 6\nbaja 7: 9,Nueve,1,\nbaja 9: \\N,Siete,1,",
                           "TIPO_DOC@11 pieza\n"
                           "rechazo 12: El campo 1 (id_tipo_documento) no puede estar en blanco: \"   \"\n"
                           "rechazo 13: El campo 1 (id_tipo_documento) no puede estar en blanco: \"\"\nfila 14",
                           "TIPO_DOC@11 fin lineas 12-14"}
            << QStringList{"TIPO_EGRESO@2", "TIPO_DOC@12"};
    }
    void leerCatalogo()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, sucesos);
        QFETCH(QStringList, preguntas);
        QStringEncoder ansi("windows-1252");
        QByteArray bytes = ansi.encode(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QBuffer archivo(&bytes);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        LectorLineas lector(archivo);
        QStringList leidos, preguntadas;
        LecturaCatalogo lectura;
        lectura.tamanoPieza = 2;
        lectura.estructura = [&](const SeccionCatalogo &s, qint64 linea) {
            preguntadas << s.tabla + QLatin1Char('@') + QString::number(linea);
            return Estructura(s.tabla);
        };
        lectura.pieza = [&](const SeccionCatalogo &s, const PiezaCatalogo &p) { leidos << VolcadoPieza(s, p); };
        lectura.fin = [&](const SeccionCatalogo &s) { leidos << VolcadoFin(s); };
        LeerCatalogo(lector, lectura);
        QCOMPARE(leidos, sucesos);
        QCOMPARE(preguntadas, preguntas);
    }

    // ---- the load's reckoning -----------------------------------------------

    // The rows the bulk load will leave out: "line/line that holds the
    // key (0: the table)/row of the bulk file".
    void preverRepetidas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("guardadas"); // the table's keys, "value=line of this run"
        QTest::addColumn<QStringList>("filas");     // "line=text"
        QTest::addColumn<QStringList>("repetidas");
        QTest::addColumn<bool>("previstas");
        QTest::newRow("guardada, y repetida en el archivo por su valor")
            << "TIPO_EGRESO" << QStringList{"1=0"} << QStringList{"2=1;A;1;\\N", "3=05;B;1;\\N", "4=5;C;1;\\N"}
            << QStringList{"2/0/1", "4/3/3"} << true;
        QTest::newRow("traida por una seccion anterior")
            << "TIPO_EGRESO" << QStringList{"7=2"} << QStringList{"9=8;X;1;\\N", "10=7;Y;1;\\N"}
            << QStringList{"10/2/2"} << true;
        QTest::newRow("texto sin importar mayusculas ni blancos finales")
            << "TIPO_DOC" << QStringList{"DNI=0"} << QStringList{"2=dni;Otro;1;\\N", "3=LC ;L;1;\\N", "4=lc;l;1;\\N"}
            << QStringList{"2/0/1", "4/3/3"} << true;
        QTest::newRow("una clave que solo el servidor juzga")
            << "TIPO_EGRESO" << QStringList{} << QStringList{"2=1;A;1;\\N", "3=x;B;1;\\N"} << QStringList{} << false;
    }
    void preverRepetidas()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, guardadas);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, repetidas);
        QFETCH(bool, previstas);
        const EstructuraTabla t = Estructura(tabla);
        QHash<QString, qint64> claves;
        for (const QString &g : guardadas)
            claves.insert(ClaveDeFila({g.section(QLatin1Char('='), 0, 0)}, t),
                          g.section(QLatin1Char('='), 1).toLongLong());
        QVector<LineaCatalogo> lineas;
        for (const QString &f : filas)
            lineas.append({f.section(QLatin1Char('='), 0, 0).toLongLong(), f.section(QLatin1Char('='), 1)});
        const Prevision p = PreverRepetidas(lineas, t, claves);
        QStringList r;
        for (const Repetida &x : p.repetidas)
            r << QStringLiteral("%1/%2/%3").arg(x.linea).arg(x.primera).arg(x.fila);
        QCOMPARE(r, repetidas);
        QCOMPARE(p.previstas, previstas);
    }

    // What the load's warnings say of the lines: left out (named by line),
    // stored changed, and whether a line's content was lost.
    void clasificarAvisos_data()
    {
        QTest::addColumn<QStringList>("repetidas"); // foreseen: "line/line that holds the key/row"
        QTest::addColumn<bool>("previstas");
        QTest::addColumn<QStringList>("avisos"); // "code|text"
        QTest::addColumn<int>("insertadas");
        QTest::addColumn<QStringList>("omitidas");
        QTest::addColumn<QStringList>("alteradas");
        QTest::addColumn<bool>("sinLeer");
        const QString dup = QStringLiteral("1062|Duplicate entry '%1' for key 'PRIMARY'");
        const QString yaEsta =
            QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba");
        // The rows are lines 4, 5 and 6: keys 1, 9 and 10.
        QTest::newRow("reenvio previsto") << QStringList{"4/0/1"} << true << QStringList{dup.arg(1)} << 2
                                          << QStringList{yaEsta.arg(4)} << QStringList{} << false;
        QTest::newRow("repetida en el archivo")
            << QStringList{"6/5/3"} << true << QStringList{dup.arg(10)} << 2
            << QStringList{"Linea 6: la linea 5 del archivo ya trae esa clave; quedo la de la linea 5"} << QStringList{}
            << true;
        QTest::newRow("aviso sobre una fila que no se guardo")
            << QStringList{"4/0/1"} << true
            << QStringList{"1366|Incorrect integer value: 'x' for column `NI_ACTIVO` at row 1", dup.arg(1)} << 2
            << QStringList{yaEsta.arg(4)} << QStringList{} << false;
        // Stored, but not as the file gives it: the box warns.
        QTest::newRow("fila guardada con un valor cambiado")
            << QStringList{} << true << QStringList{"1265|Data truncated for column 'vch_nombre' at row 2"} << 3
            << QStringList{} << QStringList{"Linea 5: Data truncated for column 'vch_nombre' at row 2"} << true;
        QTest::newRow("claves que otro puesto guardo")
            << QStringList{} << true << QStringList{dup.arg(1), dup.arg(10)} << 1
            << QStringList{"Linea 4: Duplicate entry '1' for key 'PRIMARY'",
                           "Linea 6: Duplicate entry '10' for key 'PRIMARY'"}
            << QStringList{} << true;
        QTest::newRow("fila relacionada que falta")
            << QStringList{} << true
            << QStringList{"1452|Cannot add or update a child row at row 2",
                           "1366|Incorrect integer value: 'x' for column `NI_ACTIVO` at row 2"}
            << 2 << QStringList{"Linea 5: Cannot add or update a child row at row 2"} << QStringList{} << true;
    }
    void clasificarAvisos()
    {
        QFETCH(QStringList, repetidas);
        QFETCH(bool, previstas);
        QFETCH(QStringList, avisos);
        QFETCH(int, insertadas);
        QFETCH(QStringList, omitidas);
        QFETCH(QStringList, alteradas);
        QFETCH(bool, sinLeer);
        const QVector<LineaCatalogo> filas = Filas({{4, "1;A;1;\\N"}, {5, "9;N;1;\\N"}, {6, "10;D;1;\\N"}});
        Prevision p;
        p.previstas = previstas;
        for (const QString &r : repetidas) {
            const QStringList x = r.split(QLatin1Char('/'));
            p.repetidas.append({x.at(0).toLongLong(), x.at(1).toLongLong(), x.at(2).toLongLong()});
        }
        QVector<Aviso> lista;
        for (const QString &a : avisos)
            lista.append({a.section(QLatin1Char('|'), 0, 0).toInt(), a.section(QLatin1Char('|'), 1)});
        const Desenlace d = ClasificarAvisos(filas, Estructura(QStringLiteral("TIPO_EGRESO")), p, lista, insertadas);
        QCOMPARE(d.omitidas, omitidas);
        QCOMPARE(d.alteradas, alteradas);
        QCOMPARE(d.sinLeer(), sinLeer);
    }

    // ---- the roll ------------------------------------------------------------

    // Every line with its number, whatever ends it; a blank one counts. The
    // reading goes back to the place it marked before the third line and
    // reads the same lines again.
    void lectorLineas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lineas"); // "number:text"
        QTest::newRow("CR LF, LF, CR solo y sin fin")
            << QByteArray("A\r\nB\nC\rD\r\n\r\nE") << QStringList{"1:A", "2:B", "3:C", "4:D", "5:", "6:E"};
        QTest::newRow("dos CR seguidos y CR al final")
            << QByteArray("A\r\rB\nC\r") << QStringList{"1:A", "2:", "3:B", "4:C"};
        QTest::newRow("windows-1252") << QByteArray("PE\xd1"
                                                    "A \x80\r\n")
                                      << QStringList{QStringLiteral("1:PE\u00d1A \u20ac")};
        QTest::newRow("vacio") << QByteArray() << QStringList{};
    }
    void lectorLineas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lineas);
        QBuffer b(&bytes);
        QVERIFY(b.open(QIODevice::ReadOnly));
        LectorLineas lector(b);
        QStringList leidas;
        QString linea;
        LectorLineas::Marca tercera;
        for (int n = 0;; ++n) {
            if (n == 2)
                tercera = lector.Aqui();
            if (!lector.Siguiente(linea))
                break;
            leidas << QString::number(lector.Leidas()) + QLatin1Char(':') + linea;
        }
        QCOMPARE(leidas, lineas);
        if (lineas.size() < 2)
            return;
        lector.Volver(tercera);
        QStringList otra;
        while (lector.Siguiente(linea))
            otra << QString::number(lector.Leidas()) + QLatin1Char(':') + linea;
        QCOMPARE(otra, lineas.mid(2));
    }
};

QTEST_GUILESS_MAIN(TestLectoresImportacion)
#include "test_lectoresimportacion.moc"
