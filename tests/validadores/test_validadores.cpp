/*
 * Runs the date, time, benefit number, CUIT and email validators over tables of sample texts. Qt
 * Test pairs each slot with the one of the same name ending in _data, which fills the table, and
 * then calls the slot once per row. The time and CUIT checks also put a GuionMensajes in place
 * before the call, because those validators report a refusal in a message box as well as in their
 * result. For them a row's empty message means that no box may appear.
 */
#include "core/mensajes.h"
#include "core/validadores.h"
#include "tests/support/guion.h"

#include <QtTest>

using namespace vrd;

// Keeps no members, so rows share nothing through the fixture and can run alone or in any order.
class TestValidadores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fecha_data()
    {
        // Columns must be declared before the first row, and each row streams its values in this
        // order and with these types.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::newRow("31 de febrero") << "31/02/2008" << false;
        QTest::newRow("29 de febrero bisiesto") << "29/02/2008" << true;
        // Divisible by 4 and by 100 but not by 400, so 1900 is a common year; 2000 divides by 400
        // and keeps its 29th.
        QTest::newRow("29 de febrero de 1900") << "29/02/1900" << false;
        QTest::newRow("29 de febrero de 2000") << "29/02/2000" << true;
        // The order is day, month, year. Month 13 must not be rescued by reading the text as May
        // 13.
        QTest::newRow("mes 13") << "05/13/2008" << false;
        QTest::newRow("mes 0") << "05/00/2008" << false;
        QTest::newRow("dia 0") << "00/05/2008" << false;
        QTest::newRow("comun") << "05/03/2024" << true;
        // An untouched mask is refused as a date, while the time check below accepts its own empty
        // mask.
        QTest::newRow("mascara vacia") << "__/__/____" << false;
        QTest::newRow("a medio escribir en el mes") << "05/0_/____" << false;
        QTest::newRow("a medio escribir en el anio") << "05/03/20__" << false;
        QTest::newRow("vacia") << "" << false;
        QTest::newRow("otro separador") << "05-03-2024" << false;
    }

    void fecha()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QCOMPARE(ValidarFecha(texto), valida);
    }

    void hora_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("mensaje");
        const QString horas = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
        const QString minutos =
            QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
        QTest::newRow("vacia") << "__:__" << true << "";
        QTest::newRow("23:59") << "23:59" << true << "";
        QTest::newRow("00:00") << "00:00" << true << "";
        QTest::newRow("24:00") << "24:00" << false << horas;
        QTest::newRow("23:60") << "23:60" << false << minutos;
        // Both parts are out of range, but the hour is reported first and alone; a second box
        // would break the count of 1.
        QTest::newRow("99:99 solo avisa la hora") << "99:99" << false << horas;
        QTest::newRow("blancos alrededor") << " 10:05 " << true << "";
        // An hour left half typed passes without a message, like the empty mask.
        QTest::newRow("a medio escribir") << "1_:__" << true << "";
    }

    void hora()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(QString, mensaje);
        // Must exist before the validator runs, so that the box it raises is recorded here.
        prueba::GuionMensajes guion;
        QCOMPARE(ValidarHora(texto), valida);
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.cantidad(), 0);
        } else {
            // QCOMPARE leaves the slot on failure, so ultimo() is read only once a message is
            // known to exist.
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().texto, mensaje);
            QCOMPARE(guion.ultimo().estilo, int(vbInformation | vbOKOnly));
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("Vordanes"));
        }
    }

    void beneficio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("resultado");
        // The leading 1 adds 7 and the expected last digit is 11 - 7 = 4.
        QTest::newRow("suma 7") << "100000000004" << 1;
        QTest::newRow("suma 7, digito errado") << "100000000005" << 0;
        // The 1 in the eleventh place adds 5: 7 + 5 = 12 leaves 1 over 11, and 11 - 1 = 10 is
        // written as 0.
        QTest::newRow("resto 1 espera 0") << "100000000010" << 1;
        // 7 + 3 * 5 = 22 leaves 0, and here the expected digit is 1, unlike the CUIT, where
        // remainder 0 expects 0.
        QTest::newRow("resto 0 espera 1") << "100000000031" << 1;
        // By the sum, 6 * 7 = 42 leaves 9 and would ask for a 2, yet the final 0 is accepted: this
        // prefix is exempt from the digit check.
        QTest::newRow("empieza con 6") << "600000000000" << 1;
        QTest::newRow("empieza con 7") << "700000000000" << 1;
        QTest::newRow("empieza con 8") << "800000000000" << 1;
        QTest::newRow("empieza con 99") << "990000000000" << 1;
        QTest::newRow("un 9 solo va al digito") << "900000000000" << 0;
        // A single leading 9 gets no exemption: 9 * 7 = 63 leaves 8, so the digit must be 3.
        QTest::newRow("un 9 con su digito") << "900000000003" << 1;
        QTest::newRow("11 digitos") << "10000000000" << 0;
        // Twelve characters long with the point, so a length check alone would let it through.
        QTest::newRow("con punto") << "1000000000.4" << 0;
        QTest::newRow("con coma") << "1000000000,4" << 0;
        QTest::newRow("cero") << "0" << 0;
        QTest::newRow("letras") << "10000000000A" << 0;
        QTest::newRow("vacio") << "" << 0;
        QTest::newRow("blanco final no cuenta") << "100000000004 " << 1;
        // Only trailing blanks are dropped; a leading one counts as the first character and shifts
        // every digit.
        QTest::newRow("blanco inicial corre las posiciones") << " 100000000004" << 0;
        QTest::newRow("negativo") << "-10000000004" << 0;
    }

    void beneficio()
    {
        QFETCH(QString, texto);
        QFETCH(int, resultado);
        QCOMPARE(ValidarBeneficio(texto), resultado);
    }

    void cuit_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("mensaje");
        const QString invalido = QStringLiteral("El CUIT ingresado no es valido");
        // The weights are 5, 4, 3, 2, 7, 6, 5, 4, 3, 2: 2 * 5 + 7 * 4 = 38 leaves 5 over 11, and
        // 11 - 5 = 6.
        QTest::newRow("con guiones") << "27-00000000-6"
                                     << "27-00000000-6"
                                     << "";
        QTest::newRow("con blancos") << "27 00000000 6"
                                     << "27-00000000-6"
                                     << "";
        QTest::newRow("solo digitos") << "27000000006"
                                      << "27-00000000-6"
                                      << "";
        // The message ends with the digit that was typed, 5, not with the expected 6.
        QTest::newRow("digito errado") << "27-00000000-5"
                                       << ""
                                       << "No coincide el digito verificador.  5";
        // Remainder 1 leaves no check digit: every last digit is refused.
        QTest::newRow("resto 1 con 1") << "20-00000001-1"
                                       << ""
                                       << "No coincide el digito verificador.  1";
        // 2 * 5 + 1 * 2 = 12 leaves 1, and 11 - 1 = 10 does not fit in one digit.
        QTest::newRow("resto 1 con 0") << "20000000010"
                                       << ""
                                       << "No coincide el digito verificador.  0";
        QTest::newRow("resto 1 con 9") << "20-00000001-9"
                                       << ""
                                       << "No coincide el digito verificador.  9";
        // 2 * 5 + 3 * 4 = 22 leaves 0, so the digit is 0 rather than 11.
        QTest::newRow("resto 0 espera 0") << "23-00000000-0"
                                          << "23-00000000-0"
                                          << "";
        QTest::newRow("resto 10 espera 1") << "20-00000000-1"
                                           << "20-00000000-1"
                                           << "";
        QTest::newRow("diez digitos") << "2700000000"
                                      << "" << invalido;
        // The first eleven digits form a valid CUIT, so this row fails if the extra digit is
        // merely cut off.
        QTest::newRow("doce digitos") << "270000000061"
                                      << "" << invalido;
        QTest::newRow("vacio") << ""
                               << "" << invalido;
    }

    void cuit()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QFETCH(QString, mensaje);
        prueba::GuionMensajes guion;
        QCOMPARE(ValidarCuit(texto), resultado);
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.cantidad(), 0);
        } else {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().texto, mensaje);
            QCOMPARE(guion.ultimo().titulo, QStringLiteral("Error en el C.U.I.T."));
            QCOMPARE(guion.ultimo().estilo, int(vbOKOnly));
        }
        // Without this reset, the box from a refused row would still be counted in the last check.
        guion.limpiar();
        // FormatearCuit must give the same text as ValidarCuit, empty when refused, but without
        // any box.
        QCOMPARE(FormatearCuit(texto), resultado);
        QCOMPARE(guion.cantidad(), 0);
    }

    void email_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("x@y.z") << "x@y.z" << true;
        QTest::newRow("mayusculas") << "X@Y.Z" << true;
        QTest::newRow("con separadores") << "ana_m-b.c@dominio.com.ar" << true;
        // A dot before the at sign does not count; one is needed after it, and not right beside
        // it.
        QTest::newRow("punto antes de la arroba") << "x.y@z" << false;
        QTest::newRow("dos arrobas") << "x@y@z.w" << false;
        QTest::newRow("empieza con punto") << ".x@y.z" << false;
        QTest::newRow("termina con punto") << "x@y.z." << false;
        QTest::newRow("arroba y punto seguidos") << "x@.yz" << false;
        QTest::newRow("blanco adentro") << "x @y.z" << false;
        QTest::newRow("sin punto") << "x@yz" << false;
        QTest::newRow("sin arroba") << "xy.z" << false;
        QTest::newRow("vacio") << "   " << false;
        QTest::newRow("enie") << QString::fromUtf8("ñ@y.z") << false;
        QTest::newRow("blancos alrededor") << "  x@y.z " << true;
    }

    void email()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(ValidarEmail(texto), valido);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the program does not link.
QTEST_MAIN(TestValidadores)
#include "test_validadores.moc"
