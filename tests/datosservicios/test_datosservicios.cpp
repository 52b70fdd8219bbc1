// The save bodies of the stay and episode data modules, called as the windows
// call them (inside the save runner, on one connection) but with no window:
// one table of cases per module over a fresh database. Every case states the
// rows its save leaves, and that nothing else of the service, medication and
// beneficiary tables changed, another workstation's saved change included.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/registroleido.h"
#include "services/ambulatory/datosambulatorio.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/datosinternacion.h"
#include "services/medication/medicacion.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "services/psych_outpatient/datospsiambulatorio.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/stay/ventanaestadia.h"
#include "tests/support/asignacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"
#include "tests/support/internacionnueva.h"
#include "tests/support/otraestacion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/relevo.h"
#include "tests/support/tablas.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace vrd;

using CambioInternacion = std::function<void(DatosInternacion &)>;
using CambioInternacionPsi = std::function<void(DatosInternacionPsi &)>;
using CambioAmbulatorio = std::function<void(DatosAmbulatorio &)>;
using CambioPsiAmbulatorio = std::function<void(DatosPsiAmbulatorio &)>;
// Qt Test keeps the values of a data row by their meta type, so these function types need
// declaring before addColumn and QFETCH can carry them. A row has to give the exact type of its
// column, which is why the lambdas in the rows are wrapped as CambioInternacion(...) and the like.
Q_DECLARE_METATYPE(CambioInternacion)
Q_DECLARE_METATYPE(CambioInternacionPsi)
Q_DECLARE_METATYPE(CambioAmbulatorio)
Q_DECLARE_METATYPE(CambioPsiAmbulatorio)
Q_DECLARE_METATYPE(vrd::RechazoEstadia)
// The first (0) or second (1) save of a kind, in the save runner's body.
using GuardadoDeClase = std::function<bool(Conexion &, int)>;
// The int reaches the body so that the second call can type a record that does not clash with the
// first: another day, another period, another hour or another beneficiary.
Q_DECLARE_METATYPE(GuardadoDeClase)
// An edit of a kind's record to the beneficiary given, in the save runner's body.
using EdicionConBeneficiario = std::function<bool(Conexion &, const DatosAfiliado &)>;
// The beneficiary is a parameter so that the loop that runs the edit can pass a different one each
// time. One stored by the first edit would no longer be new on the second.
Q_DECLARE_METATYPE(EdicionConBeneficiario)

namespace {

// Beneficiaries PEREZ 600000000001/00 (person 5) and D'ANGELO
// 600000000002/00 (person 6), professionals 1 and 2, and at provider 5,
// point of care 1:
// - hospitalisations: 10 PEREZ 01/03/2024 08:00 to 05/03/2024 12:00 with
//   the imports' columns filled, newborn data and day counts, two care areas
//   (from 01/03 and from 03/03), a diagnosis, a performed practice (02/03
//   10:00), a requested one (04/03) and medication 50 (04/03); 11 D'ANGELO
//   open since 10/03/2024 with medication 51 (11/03); 12 PEREZ open at
//   provider 6; 13 PEREZ 20/03/2024 10:00 to 25/03/2024 11:00 with a
//   diagnosis; 14 PEREZ imported with its discharge (01/06/2024) before its
//   admission (10/06/2024 10:00);
// - psychiatric stays 10 to 14 alike (the same days; 10 with a referring
//   CUIT, its practices and medication 52);
// - visits: 10 PEREZ 01/03/2024 (professional 1, imports' columns filled)
//   with performed practices on 01/03 and 02/03, a requested practice and a
//   diagnosis; 11 D'ANGELO 01/03/2024 with a diagnosis;
// - psychiatric episodes: 10 PEREZ 01/03/2024 to 10/03/2024 (attention type
//   1) with a performed practice (02/03 10:00), a requested one (03/03), a
//   diagnosis and medication 60 (04/03); 11 D'ANGELO open since 05/03/2024
//   (type 1); 12 PEREZ imported with its end (01/06/2024) before its start
//   (10/06/2024).
const QString kBase =
    QStringLiteral(
        "DELETE FROM INTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION; DELETE FROM REL_DIAGNOSTICOSXINTERNACION;"
        "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION;"
        "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM INTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
        "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
        "DELETE FROM MEDICACIONXINTERNACIONPSI; DELETE FROM AMBULATORIO; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO;"
        "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO; DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO;"
        "DELETE FROM AMBULATORIOPSI; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIOPSI;"
        "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIOPSI; DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIOPSI;"
        "DELETE FROM MEDICACIONXAMBULATORIOPSI; DELETE FROM MEDICACION; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
        "DELETE FROM BENEFICIO; DELETE FROM PROFESIONAL; DELETE FROM PARENTESCO WHERE id_parentesco = '98';"
        "INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('98', 'Baja', 0);"
        "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1), (2, 'LOPEZ', 1);") +
    prueba::kAfiliadosPerezYDangelo +
    QStringLiteral(
        "INSERT INTO INTERNACION VALUES "
        "(10, NULL, 5, 1, 'X1', 'X2', 1, NULL, 3, '600000000001', '00', 55, 1, 'Especialista', '2024-03-01', '08:00',"
        " '2024-03-05', '12:00', 2, 0, 'S', 1, 0, 0, 0, 1.5, 0, 2.5, 0, 1),"
        "(11, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000002', '00', NULL, NULL, NULL, '2024-03-10', '09:00',"
        " NULL, '00:00', NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 1),"
        "(12, NULL, 6, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, '2024-01-01', '08:00',"
        " NULL, '00:00', NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 1),"
        "(13, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, '2024-03-20', '10:00',"
        " '2024-03-25', '11:00', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 5, 0, 1),"
        "(14, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, '2024-06-10', '10:00',"
        " '2024-06-01', '11:00', 1, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 1);"
        "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (10, 'GUARDIA', '2024-03-01', '08:00', '2024-03-03', '09:00', 0, 1),"
        " (10, 'PISO', '2024-03-03', '09:00', '2024-03-05', '12:00', 1, 1);"
        "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (10, 1, 'A01', 1, 1, 1), (13, 1, 'B02', 1, 1, 1);"
        "INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES "
        "(10, 5, 1, 1, '660001', '2024-03-02 10:00:00', 1, 1, 'A01', 1, 1, '');"
        "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION VALUES (10, 5, 1, 1, '420101', '2024-03-04', 1, NULL, 1);"
        "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, "
        "N_ACTIVO) VALUES (50, 0, 1.50, '2024-03-04', '09:00', 1), (51, 0, 2.00, '2024-03-11', '09:00', 1),"
        " (52, 0, 1.00, '2024-03-04', '09:00', 1), (60, 0, 3.00, '2024-03-04', '09:00', 1);"
        "INSERT INTO MEDICACIONXINTERNACION VALUES (50, 10, 1), (51, 11, 1);"
        "INSERT INTO INTERNACIONPSI VALUES "
        "(10, NULL, 5, 1, 'X1', 'X2', 1, NULL, 3, '600000000001', '00', 55, 5, 'Especialista', '20-12345678-9',"
        " '2024-03-01', '08:00', '2024-03-05', '12:00', 2, 1),"
        "(11, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000002', '00', NULL, NULL, NULL, NULL, '2024-03-10', '09:00',"
        " NULL, '00:00', NULL, 1),"
        "(12, NULL, 6, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, NULL, '2024-01-01', '08:00',"
        " NULL, '00:00', NULL, 1),"
        "(13, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, NULL, '2024-03-20', '10:00',"
        " '2024-03-25', '11:00', 1, 1),"
        "(14, NULL, 5, 1, NULL, NULL, 1, NULL, NULL, '600000000001', '00', NULL, NULL, NULL, NULL, '2024-06-10', '10:00',"
        " '2024-06-01', '11:00', 1, 1);"
        "INSERT INTO REL_DIAGNOSTICOSXINTERNACIONPSI VALUES (10, 1, 'A01', 1, 1, 1), (13, 1, 'B02', 1, 1, 1);"
        "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
        "(10, 5, 1, 1, '330101', '2024-03-02 10:00:00', 1, 1, 'A01', 1);"
        "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES (10, 5, 1, 1, '330102', '2024-03-03', 1, NULL, 1);"
        "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (52, 10, 1);"
        "INSERT INTO AMBULATORIO VALUES "
        "(10, NULL, 5, 1, 1, '2024-03-01', 'X1', 'X2', 1, NULL, 3, '600000000001', '00', 1),"
        "(11, NULL, 5, 1, 2, '2024-03-01', NULL, NULL, NULL, NULL, NULL, '600000000002', '00', 1);"
        "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (11, 1, 'B02', 1, 1);"
        "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES (10, 1, '660001', '2024-03-01 10:00:00', 1, 1, NULL, ''),"
        " (10, 1, '420101', '2024-03-02 11:00:00', 1, 1, NULL, '');"
        "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1);"
        "INSERT INTO AMBULATORIOPSI VALUES "
        "(10, NULL, 5, 1, 1, '2024-03-01', 'X1', 'X2', 1, NULL, 1, '600000000001', '00', '2024-03-10', 2, 'ALTA', 1),"
        "(11, NULL, 5, 1, 2, '2024-03-05', NULL, NULL, 1, NULL, 1, '600000000002', '00', NULL, NULL, NULL, 1),"
        "(12, NULL, 5, 1, 1, '2024-06-10', NULL, NULL, 1, NULL, 1, '600000000001', '00', '2024-06-01', 1, NULL, 1);"
        "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIOPSI VALUES (10, 1, 'A01', 1, 1), (11, 1, 'B02', 1, 1);"
        "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIOPSI VALUES (10, 1, '330101', '2024-03-02 10:00:00', 1, NULL, 1, 1);"
        "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIOPSI VALUES (10, 1, '330102', '2024-03-03', 1, NULL, NULL, 1);"
        "INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (60, 10, 1)");

// The tables a save of a stay or an episode may touch: each family's, the
// medication entries and the beneficiary's.
const QStringList kTablas{QStringLiteral("INTERNACION"),
                          QStringLiteral("DIA_ESTADIA_INTERNACION"),
                          QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"),
                          QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"),
                          QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"),
                          QStringLiteral("MEDICACIONXINTERNACION"),
                          QStringLiteral("INTERNACIONPSI"),
                          QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"),
                          QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"),
                          QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"),
                          QStringLiteral("MEDICACIONXINTERNACIONPSI"),
                          QStringLiteral("AMBULATORIO"),
                          QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"),
                          QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"),
                          QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"),
                          QStringLiteral("AMBULATORIOPSI"),
                          QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI"),
                          QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"),
                          QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"),
                          QStringLiteral("MEDICACIONXAMBULATORIOPSI"),
                          QStringLiteral("MEDICACION"),
                          QStringLiteral("BENEFICIO"),
                          QStringLiteral("PERSONA"),
                          QStringLiteral("AFILIADO")};

// Every row of those tables as "TABLA:a|b|c" (NULL as "N").
QStringList Foto(const prueba::BaseDePrueba &base)
{
    // SELECT * gives the columns in the table's own order, so an expected row in the cases spells
    // out its columns in that order, and a column added to one of these tables changes the
    // expected text of its rows. Rows are cut at ';' and columns at '|', so a value stored by a
    // case must contain neither.
    QStringList r;
    for (const QString &tabla : kTablas)
        for (const QString &fila :
             prueba::Filas(base, QStringLiteral("SELECT * FROM ") + tabla).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            r << tabla + QLatin1Char(':') + fila;
    return r;
}

// What changed from antes to despues: "+TABLA:row" for each row that is new
// (or rewritten), "-TABLA:first column" for each row gone (or rewritten);
// sorted.
QStringList Cambios(QStringList antes, const QStringList &despues)
{
    // antes is a copy that gets used up: a row found in both photos is struck off, and what
    // remains in it has disappeared. Stay 10 saved with another hour gives "+INTERNACION:10|..."
    // with the new values and "-INTERNACION:10" for the old ones.
    QStringList r;
    // removeOne strikes off a single match, so equal rows are counted one against one: two equal
    // rows before and one after leave a "-" line.
    for (const QString &fila : despues)
        if (!antes.removeOne(fila))
            r << QLatin1Char('+') + fila;
    // Just the first column is kept, so rows that share it give equal lines. The two care areas of
    // stay 10 both read "-DIA_ESTADIA_INTERNACION:10" when they go, and the expected list has to
    // name that line twice.
    for (const QString &fila : antes)
        r << QLatin1Char('-') + fila.section(QLatin1Char('|'), 0, 0);
    r.sort();
    return r;
}

// The expected changes, sorted, with "{hoy}" as today's date.
QStringList Esperados(QStringList cambios)
{
    // The date is put in when the lists are compared, not when the data rows are built. Sorting
    // comes after it, because the list has to be in the order that Cambios gives to the finished
    // texts.
    for (QString &c : cambios)
        c.replace(QStringLiteral("{hoy}"), TextoFecha(QDate::currentDate()));
    cambios.sort();
    return cambios;
}

// The rows a new beneficiary leaves: GOMEZ ANA, DNI 333, born 15/05/1985, as
// 600000000003 with kinship parentesco, person 7, created today.
QStringList FilasGomez(const QString &parentesco = QStringLiteral("00"))
{
    // Person 7 follows persons 5 and 6 of the base, so these rows hold for the first person a case
    // creates after init. The kinship shows in the AFILIADO row alone. A list is returned so that
    // a case can append the row of its own record with <<.
    return {QStringLiteral("+BENEFICIO:600000000003|N|N|1|{hoy}|1|N"),
            QStringLiteral("+PERSONA:7|GOMEZ ANA|DNI|333|N|N|N|N|N|N|N|N|N|15/05/1985|F|N|N|1|{hoy}|1|N"),
            QStringLiteral("+AFILIADO:600000000003|") + parentesco + QStringLiteral("|7|N|N|N|N|1|{hoy}|N|N|N|N|1|N")};
}

// The beneficiary blocks the cases type: GOMEZ, not stored; PEREZ and
// D'ANGELO, stored (PEREZ only with kinship 00).
DatosAfiliado BloqueGomez(const QString &parentesco = QStringLiteral("00"))
{
    // The members are filled by position, with texts alike, so a change in the order of
    // DatosAfiliado's members could still compile and put values in the wrong place. Document 333
    // belongs to no stored person, which is what makes a save create one.
    return {QStringLiteral("600000000003"),
            parentesco,
            QStringLiteral("F"),
            QStringLiteral("15/05/1985"),
            QStringLiteral("GOMEZ ANA"),
            QStringLiteral("DNI"),
            QStringLiteral("333")};
}

// Stands for the stored person 5. With kinship 00 the pair is already on the roll. With another,
// such as 01, the document still leads to person 5, and a save is expected to add the AFILIADO row
// and neither a person nor a benefit.
DatosAfiliado BloquePerez(const QString &parentesco = QStringLiteral("00"))
{
    return {QStringLiteral("600000000001"),
            parentesco,
            QStringLiteral("M"),
            QStringLiteral("05/03/1980"),
            QStringLiteral("PEREZ JUAN"),
            QStringLiteral("DNI"),
            QStringLiteral("111")};
}

// The name carries an apostrophe and a percent sign, characters with a meaning of their own in SQL
// strings and in LIKE patterns, so the cases that use this block hand them to the save too. In the
// base this beneficiary has stay 11 and psychiatric episode 11 without an end, and the refusals
// for an open record rest on them.
DatosAfiliado BloqueDangelo()
{
    return {
        QStringLiteral("600000000002"),      QStringLiteral("00"), QStringLiteral("F"),   QStringLiteral("02/01/1990"),
        QStringLiteral("D'ANGELO 100% ANA"), QStringLiteral("LC"), QStringLiteral("2222")};
}

// A new hospitalisation of PEREZ on 10/04/2024 at 10:30, as typed.
DatosInternacion NuevaInternacion()
{
    // The typed values come from the shared test support and have to agree with the expected row
    // in internacion_data: history 77, type 1, no discharge. The beneficiary has stay 12 open at
    // provider 6, which does not stand in the way of a new one at provider 5.
    return prueba::InternacionNueva(BloquePerez(), true);
}

// Hospitalisation 10 as its window shows it once the search loaded it.
DatosInternacion Internacion10()
{
    // The header has to repeat row 10 of kBase value by value, because an edit writes it back:
    // with a difference here, the case that changes nothing would show a rewritten row. What the
    // window read, leido, is not set here; ProbarEstadia and EstadiaEditada take it from the
    // database.
    DatosInternacion d;
    // true marks the pair as one the roll already holds, so the save has nobody to create. The
    // cases with a pair that is not on the roll call this again with false and another block.
    prueba::CabeceraEstadia(&d, BloquePerez(), true);
    d.modalidad = QStringLiteral("1");
    d.historiaClinica = QStringLiteral("55");
    d.tipoInternacion = QStringLiteral("1");
    d.hospitalizadoPor = QStringLiteral("Especialista");
    d.fechaIngreso = QStringLiteral("01/03/2024");
    d.horaIngreso = QStringLiteral("08:00");
    d.fechaEgreso = QStringLiteral("05/03/2024");
    d.horaEgreso = QStringLiteral("12:00");
    d.motivoEgreso = QStringLiteral("2");
    d.autopsia = QStringLiteral("0");
    d.tipoParto = QStringLiteral("S");
    d.hijosVivos = QStringLiteral("1");
    d.hijasVivas = d.hijosFallecidos = d.hijasFallecidas = QStringLiteral("0");
    d.diasUti = QStringLiteral("1.5");
    d.diasUce = d.diasGuardia = QStringLiteral("0");
    d.diasPiso = QStringLiteral("2.5");
    return d;
}

// A new psychiatric stay of PEREZ on 10/04/2024 at 10:30, as typed.
DatosInternacionPsi NuevaInternacionPsi()
{
    // The discharge date and the motive are left unset and end up as NULL, while the hour is typed
    // as 00:00 and stored as that: the expected row closes with "N|00:00|N|1".
    DatosInternacionPsi d;
    prueba::CabeceraEstadia(&d, BloquePerez(), true);
    d.modalidad = QStringLiteral("1");
    d.historiaClinica = QStringLiteral("77");
    d.tipoInternacion = QStringLiteral("5");
    d.hospitalizadoPor = QStringLiteral("Especialista");
    d.cuitDerivante = QStringLiteral("20-12345678-9");
    d.fechaIngreso = QStringLiteral("10/04/2024");
    d.horaIngreso = QStringLiteral("10:30");
    d.horaEgreso = QStringLiteral("00:00");
    return d;
}

// Psychiatric stay 10 as its window shows it once the search loaded it.
DatosInternacionPsi InternacionPsi10()
{
    // An edit of this kind writes the discharge too, so its date, hour and motive must equal row
    // 10 of kBase. Otherwise a case that edits another field would also report a changed
    // discharge.
    DatosInternacionPsi d;
    prueba::CabeceraEstadia(&d, BloquePerez(), true);
    d.modalidad = QStringLiteral("1");
    d.historiaClinica = QStringLiteral("55");
    d.tipoInternacion = QStringLiteral("5");
    d.hospitalizadoPor = QStringLiteral("Especialista");
    d.cuitDerivante = QStringLiteral("20-12345678-9");
    d.fechaIngreso = QStringLiteral("01/03/2024");
    d.horaIngreso = QStringLiteral("08:00");
    d.fechaEgreso = QStringLiteral("05/03/2024");
    d.horaEgreso = QStringLiteral("12:00");
    d.motivoEgreso = QStringLiteral("2");
    return d;
}

// An episode's values as its window reads them for a beneficiary at provider
// 5, point of care 1, network 0.
void Episodio(DatosEpisodio *d, const DatosAfiliado &bloque, bool afiliado, qint64 profesional, const QString &fecha)
{
    // Network "0" means none: the expected rows show NULL ("N") in that column, and a 7 where a
    // case types "7".
    d->red = QStringLiteral("0");
    d->prestador = QStringLiteral("5");
    d->boca = QStringLiteral("1");
    d->profesional = profesional;
    d->fechaAtencion = fecha;
    d->parentesco = bloque.parentesco;
    d->afiliado = afiliado;
    // The benefit goes in here just when the pair is on the roll. Otherwise it stays empty and the
    // save has to work from bloque. ProbarEpisodio makes the same choice when it checks which
    // benefit the save reports.
    d->beneficioAfiliado = afiliado ? bloque.beneficio : QString();
    // The key, the modality and the values read from the database are not touched, so a case can
    // call this again on a record that is already filled to give it another beneficiary.
    d->bloque = bloque;
}

// A new visit of PEREZ on 15/04/2024 with professional 2, no modality.
DatosAmbulatorio NuevoAmbulatorio()
{
    // No key is set, as the visit is new, and the unset modality is expected as NULL. The day is
    // free in the base: this beneficiary's one visit there is on 01/03/2024, so nothing refuses
    // the record as it stands.
    DatosAmbulatorio d;
    Episodio(&d, BloquePerez(), true, 2, QStringLiteral("15/04/2024"));
    // Episodio does not fill this one, so a case that calls it again for another beneficiary has
    // to set the typed benefit again as well.
    d.beneficioTipeado = d.bloque.beneficio;
    return d;
}

// Visit 10 as its window shows it once the search loaded it.
DatosAmbulatorio Ambulatorio10()
{
    // The edit body gets no key argument, so clave travels in the record itself. fechaGuardada
    // holds the stored day as a date beside the typed text: a case that moves the visit changes
    // fechaAtencion and leaves this one at 01/03/2024.
    DatosAmbulatorio d;
    Episodio(&d, BloquePerez(), true, 1, QStringLiteral("01/03/2024"));
    d.clave = 10;
    d.modalidad = QStringLiteral("1");
    d.beneficioTipeado = d.bloque.beneficio;
    d.fechaGuardada = QDate(2024, 3, 1);
    return d;
}

// A new psychiatric episode of PEREZ from 15/04/2024, professional 1,
// modality 1, attention type 1.
DatosPsiAmbulatorio NuevoPsiAmbulatorio()
{
    // Accepted as it stands, because the beneficiary's two episodes in the base, 10 and 12, both
    // have an end date and 15/04/2024 falls in neither. The cases start from here and change what
    // leads to their refusal.
    DatosPsiAmbulatorio d;
    Episodio(&d, BloquePerez(), true, 1, QStringLiteral("15/04/2024"));
    d.modalidad = QStringLiteral("1");
    d.tipoAtencion = QStringLiteral("1");
    return d;
}

// Psychiatric episode 10 as its window shows it once the search loaded it.
DatosPsiAmbulatorio PsiAmbulatorio10()
{
    // End, motive and observations repeat row 10 of kBase because an edit writes them back. If
    // they differed, an edit of the professional alone would alter them too, and the expected rows
    // would not match.
    DatosPsiAmbulatorio d;
    Episodio(&d, BloquePerez(), true, 1, QStringLiteral("01/03/2024"));
    d.clave = 10;
    d.modalidad = QStringLiteral("1");
    d.tipoAtencion = QStringLiteral("1");
    d.fechaFin = QStringLiteral("10/03/2024");
    d.motivoFin = QStringLiteral("2");
    d.observaciones = QStringLiteral("ALTA");
    return d;
}

// What another workstation does to the beneficiary PEREZ: takes the pair's
// row and stores a record of its own for him (the statement given). Its key
// lies below the table's last, so that the new key's lock does not hold the
// save back: only the beneficiary's row makes it wait and then see the record.
QString TomaPerez(const QString &insercion)
{
    // Two statements parted by ';', which Guardar runs one after the other in the same
    // transaction. FOR UPDATE keeps the pair's row locked until that transaction commits, so a
    // save that needs the row waits and reads the new record afterwards. The callers insert key 9,
    // below the 10 at which the tables start.
    return QStringLiteral("SELECT id_persona FROM AFILIADO WHERE id_beneficio = '600000000001' AND "
                          "id_parentesco = '00' FOR UPDATE;") +
           insercion;
}

// Second half of the text for details outside a stay that has a discharge. A stay without one has
// no range to speak of and is worded differently, so those cases write their text in full.
const QString kFueraDeRango = QStringLiteral("\r\n Por la Fecha de Inicio y Egreso de la Prestación ");

} // namespace

// The tables of cases follow one course: init restores the base, ProbarEstadia or ProbarEpisodio
// builds the record and applies the row's change, and Guardar runs the save beside the other
// workstation and compares the tables before and after. The tests about waiting go through
// SinEsperarLaRetenida, and those about the key row count round trips with PrimerGuardado. QVERIFY
// and QCOMPARE return from the helper they stand in, not from the test, so a caller with more to
// check asks currentTestFailed first.
class TestDatosServicios : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    // Runs cuerpo in the save runner on a connection of its own, as a
    // window's Aceptar does, and checks what every case checks: no box shown,
    // the other workstation's change committed, and the watched tables
    // changed exactly as cambios says. otra is what another workstation does
    // first: committed before the save, or (durante) inside a transaction of
    // its own that holds its locks while the save runs into them and commits
    // after. *ok: what the save answered.
    void Guardar(const QString &otra, bool durante, const QString &objeto,
                 const std::function<bool(Conexion &)> &cuerpo, const QStringList &cambios, bool *ok)
    {
        // Taken before the other workstation acts, so its rows are part of what changed. A case
        // lists them in cambios next to those of the save itself.
        const QStringList antes = Foto(*m_base);
        // Has to exist before the save runs, since the number of boxes is read from it afterwards.
        prueba::GuionMensajes guion;
        // With no other workstation there is nothing to confirm, so the flag starts as true and
        // the check below passes.
        bool otraConfirmo = otra.isEmpty();
        std::unique_ptr<prueba::OtraEstacion> estacion;
        if (!otra.isEmpty() && !durante)
            otraConfirmo = m_base->ejecutarSql(otra);
        if (!otra.isEmpty() && durante) {
            // The text is cut at ';' and its statements run one at a time, so no value inside them
            // may hold that character. otra is captured by copy, which leaves the other
            // workstation independent of the caller's string.
            estacion = std::make_unique<prueba::OtraEstacion>(m_base->cadenaConexion(), [otra](Conexion &con) {
                for (const QString &sentencia : otra.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    con.Ejecutar(sentencia);
                return true;
            });
            // Started before the save opens its connection, because the case is about a save that
            // runs into locks already held.
            estacion->Empezar();
        }
        {
            // The save's connection lives in a block of its own and is let go before the tables
            // are read for the second photo.
            auto con = AbrirConexion(m_base->cadenaConexion());
            *ok = EjecutarGuardado(
                *con, [&] { return cuerpo(*con); }, objeto);
        }
        // The wait comes first, as whether the other workstation committed is known only once it
        // has ended. It also has to precede the second photo, which might otherwise miss the rows
        // it was still about to commit.
        if (estacion)
            otraConfirmo = estacion->Esperar() && estacion->Confirmo();
        // A box shown during the save fails the case even if the tables come out right. Its text
        // goes into the message, since it usually tells what went wrong.
        QVERIFY2(guion.cantidad() == 0, qPrintable(prueba::Textos(guion)));
        QVERIFY(otraConfirmo);
        // The match is exact in both directions: a changed row that the case does not list fails
        // it as much as a listed change that did not happen.
        QCOMPARE(Cambios(antes, Foto(*m_base)), Esperados(cambios));
    }

    // The shown columns of a stored record, as its window read them.
    RegistroLeido Leido(const QString &tabla, const QString &columnaClave, qint64 clave, const QStringList &columnas)
    {
        // Has to be called before the other workstation's change, as it stands for what the window
        // showed earlier. It reads over a connection of its own and so sees what is committed at
        // that moment. If LeerRegistro gives no value, the caller gets an empty RegistroLeido and
        // no failure is reported here.
        auto con = AbrirConexion(m_base->cadenaConexion());
        return LeerRegistro(*con, tabla, {columnaClave}, {clave}, columnas).value_or(RegistroLeido{});
    }

    // The edit of stay 10 as its window read it, with the beneficiary the
    // case gives, saved by guardar.
    template <class Datos>
    EdicionConBeneficiario EstadiaEditada(const AjustesGuardadoEstadia &a, Datos (*datos)(),
                                          bool (*guardar)(Conexion &, const Datos &, qint64, ResultadoEstadia *))
    {
        // The function returned is kept in a data row and runs after the data function has ended,
        // so the settings and the two function pointers are held by copy. this is held to reach
        // Leido.
        return [this, a, datos, guardar](Conexion &con, const DatosAfiliado &bloque) {
            Datos d = datos();
            // Read afresh at every call. The second edit has to start from the row the first one
            // left, or it would be refused as changed elsewhere.
            d.leido = Leido(a.tabla, QStringLiteral("c_internacion"), 10, a.columnasMostradas);
            // Laid over the loaded header, with false for a pair the roll does not hold, so the
            // save has a beneficiary to create while the rest of stay 10 stays as it was.
            prueba::CabeceraEstadia(&d, bloque, false);
            ResultadoEstadia r;
            return guardar(con, d, 10, &r);
        };
    }

    // True when what a save left as read is the stored row now: the window's
    // next save of the record is not refused by its own change.
    bool LeidoVigente(const QString &tabla, const QString &columnaClave, qint64 clave, const RegistroLeido &leido)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        // The comparison runs inside a transaction that is not committed, since it has nothing to
        // store.
        Transaccion t(*con);
        // An empty record fails before it is compared: a save that succeeded has to hand back what
        // it stored.
        return !leido.vacio() &&
               VerificarRegistro(*con, tabla, {columnaClave}, {clave}, leido, QString()) == EstadoRegistro::Igual;
    }

    // One case of a stay kind's table (columns clave, cambio, otra, durante,
    // rechazo, mensaje, cambios): a new stay (clave 0) as typed, or stored
    // stay clave as its window shows it (guardada), changed as the case says
    // and saved through the kind's new or edit body.
    template <class Datos, class Cambio>
    void ProbarEstadia(const AjustesGuardadoEstadia &a, const Datos &nueva, const Datos &guardada,
                       bool (*guardarNueva)(Conexion &, const Datos &, ResultadoEstadia *),
                       bool (*guardarEditada)(Conexion &, const Datos &, qint64, ResultadoEstadia *))
    {
        // QFETCH finds a column by name and checks its type, so internacion_data and
        // internacionPsi_data have to declare these seven alike. The type of cambio is the one
        // that differs, and it arrives as the template argument Cambio.
        QFETCH(qint64, clave);
        QFETCH(Cambio, cambio);
        QFETCH(QString, otra);
        QFETCH(bool, durante);
        QFETCH(RechazoEstadia, rechazo);
        QFETCH(QString, mensaje);
        QFETCH(QStringList, cambios);

        // guardada holds the values of stay 10, whichever key the row names. A case on stay 11
        // therefore has to replace in its cambio whatever differs between the two.
        Datos d = clave == 0 ? nueva : guardada;
        // Read before cambio runs and before Guardar lets the other workstation in. That order is
        // what makes the other's change one the window has not seen, which the save then has to
        // notice.
        if (clave != 0)
            d.leido = Leido(a.tabla, QStringLiteral("c_internacion"), clave, a.columnasMostradas);
        cambio(d);
        ResultadoEstadia r;
        bool ok = false;
        // An edit gets its key beside the record, where a new stay has none yet. Both r and ok are
        // filled through references while Guardar runs, so they are of use only after it returns.
        Guardar(
            otra, durante, a.objeto,
            [&](Conexion &con) { return clave == 0 ? guardarNueva(con, d, &r) : guardarEditada(con, d, clave, &r); },
            cambios, &ok);
        // A check that fails inside Guardar returns from Guardar alone. Going on would pile
        // further failures on top of the one that counts.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ok, rechazo == RechazoEstadia::Ninguno);
        QCOMPARE(r.rechazo, rechazo);
        // Two refusals carry a text: the one about the beneficiary brings its own, and the one
        // about dates is worded here from the details found outside the stay. For any other
        // outcome the row has to give an empty mensaje.
        QCOMPARE(rechazo == RechazoEstadia::Resolucion ? r.resolucion.rechazo
                 : rechazo == RechazoEstadia::Fechas   ? TextoFechasFueraEstadia(r.fechasFuera)
                                                       : QString(),
                 mensaje);
        if (ok) {
            // Both stay tables end at key 14 in the base, so a new stay is expected as 15. An edit
            // has to report the key it was given.
            QCOMPARE(r.clave, clave == 0 ? qint64(15) : clave);
            // For a pair on the roll the save has to report the benefit held for it, and for a
            // pair it has just stored the one that was typed.
            QCOMPARE(r.beneficio, d.afiliado ? d.beneficioActual : d.datosAfiliado.beneficio);
            QVERIFY(LeidoVigente(a.tabla, QStringLiteral("c_internacion"), r.clave, r.leido));
        }
    }

    // One case of an episode kind's table (columns clave, cambio, otra,
    // durante, texto, titulo, busca, cambios): a new episode (clave 0) as
    // typed, or stored episode clave as its window shows it (guardado),
    // changed as the case says, looked at first by antes as the window does,
    // and saved through the kind's new or edit body; a refusal as the kind's
    // window words it.
    template <class Datos, class Cambio>
    void ProbarEpisodio(const AjustesEliminacionEpisodio &e, const QStringList &columnasMostradas, qint64 claveNueva,
                        const Datos &nuevo, const Datos &guardado,
                        bool (*insertar)(Conexion &, const Datos &, ResultadoEpisodio *),
                        bool (*modificar)(Conexion &, const Datos &, ResultadoEpisodio *),
                        AvisoEpisodio (*aviso)(const ResultadoEpisodio &),
                        const std::function<void(const Datos &)> &antes = {})
    {
        // These eight columns are common to visits and psychiatric episodes. A column that one
        // kind alone has, such as visitas, is fetched by that kind's own test and reaches this
        // function through antes.
        QFETCH(qint64, clave);
        QFETCH(Cambio, cambio);
        QFETCH(QString, otra);
        QFETCH(bool, durante);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(bool, busca);
        QFETCH(QStringList, cambios);

        // guardado is record 10 of the kind, the one stored record that the rows of both tables
        // edit.
        Datos d = clave == 0 ? nuevo : guardado;
        // The table and its key column are taken from the kind's deletion settings. modificar
        // receives no key, so guardado must already carry it in clave, in agreement with the row's
        // column of that name.
        if (clave != 0)
            d.leido = Leido(e.tabla.tabla, e.tabla.columnaClave, clave, columnasMostradas);
        cambio(d);
        // Runs on the record as changed by the case but before the save, and so before the other
        // workstation's change. A check that fails inside it returns from antes alone, hence the
        // question that follows.
        if (antes) {
            antes(d);
            if (QTest::currentTestFailed())
                return;
        }
        ResultadoEpisodio r;
        bool ok = false;
        Guardar(
            otra, durante, e.objeto,
            [&](Conexion &con) { return clave == 0 ? insertar(con, d, &r) : modificar(con, d, &r); }, cambios, &ok);
        if (QTest::currentTestFailed())
            return;
        // The outcome is told by the text: an empty texto means the save must answer true and
        // report no refusal, any other means it must answer false and name one.
        QCOMPARE(ok, texto.isEmpty());
        QCOMPARE(r.rechazo == RechazoEpisodio::Ninguno, texto.isEmpty());
        // Asked for after a success too, when it has to give neither a text nor a title nor a
        // search for the beneficiary.
        const AvisoEpisodio a = aviso(r);
        QCOMPARE(a.texto, texto);
        QCOMPARE(a.titulo, titulo);
        QCOMPARE(a.buscaBeneficiario, busca);
        if (ok) {
            // claveNueva is the last key of the kind's table in the base plus one: 12 for visits,
            // 13 for psychiatric episodes.
            QCOMPARE(r.clave, clave == 0 ? claveNueva : clave);
            QCOMPARE(r.beneficio, d.afiliado ? d.beneficioAfiliado : d.bloque.beneficio);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database is built once and serves the whole class. What the cases alter in it is put
        // back by init.
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("datosservicios"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // Loaded once, apart from kBase, so init does not load it again between cases.
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(prueba::kLugaresDeServicio)));
    }

    // Qt Test calls init before every data row, not just once per test, so each row starts from
    // the same records. The expected keys rest on this: a new record gets the last key of the base
    // plus one, 15 for a stay or 7 for a person.
    void init() { QVERIFY(m_base->ejecutarSql(kBase)); }

    // ------------------------------------------------------------------
    // Hospitalisation: new and edited header (datosinternacion over the
    // stay steps of datosestadia).

    void internacion_data()
    {
        QTest::addColumn<qint64>("clave"); // 0: a new stay
        QTest::addColumn<CambioInternacion>("cambio");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("durante");
        QTest::addColumn<RechazoEstadia>("rechazo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("cambios");

        const CambioInternacion igual = [](DatosInternacion &) {};
        // The whole row in the order of the table's columns: key 15, no network, provider 5, point
        // of care 1, and so on to the active flag. The cases build theirs from it with replace,
        // which changes every match, so a pattern has to be long enough to hit one place, as
        // "|00|77|" does for the kinship.
        const QString nueva =
            QStringLiteral("+INTERNACION:15|N|5|1|N|N|1|N|N|600000000001|00|77|1|Especialista|10/04/2024|10:30|N|"
                           "00:00|N|0|N|N|N|N|N|0|0|0|0|1");
        // Stay 10 as stored, from the key to the hospitalised-by column and
        // from the discharge on.
        const QString cabecera10 = QStringLiteral("+INTERNACION:10|N|5|1|X1|X2|");
        // An edit of a hospitalisation does not write these columns, so the same tail closes the
        // expected row of an accepted edit, whatever the case typed for the discharge.
        const QString egreso10 = QStringLiteral("|05/03/2024|12:00|2|0|S|1|0|0|0|1.5|0|2.5|0|1");

        // The rows are added by private static functions at the end of the class, which are not
        // slots because Qt Test would run a slot as a test. They can be called only after the
        // columns above are declared, and their values follow the order of those columns.
        filasInternacionNueva(igual, nueva);
        filasInternacionEditada(igual, cabecera10, egreso10);
    }

    void internacion()
    {
        // Cambio appears in none of the parameters and cannot be deduced, hence the explicit
        // template arguments. The new and the edit body are handed over as plain functions with
        // different signatures, and the row's key decides which of them runs.
        ProbarEstadia<DatosInternacion, CambioInternacion>(AjustesGuardadoInternacion(), NuevaInternacion(),
                                                           Internacion10(), GuardarInternacionNueva,
                                                           GuardarInternacionEditada);
    }

    // ------------------------------------------------------------------
    // Hospitalisation: the newborn data and the undone discharge, written
    // by their own commands over a stored stay.

    void recienNacido_data()
    {
        QTest::addColumn<bool>("deshacer"); // the discharge undone, not the newborn data
        QTest::addColumn<QString>("otra");
        QTest::addColumn<RechazoEstadia>("rechazo");
        QTest::addColumn<QStringList>("cambios");

        // Reaches further than its namesake in internacion_data, through the admission hour, since
        // neither of the two commands writes anything up to there.
        const QString cabecera10 =
            QStringLiteral("+INTERNACION:10|N|5|1|X1|X2|1|N|3|600000000001|00|55|1|Especialista|01/03/2024|08:00|");
        // The five values after the autopsy are the delivery type and the four counts. The stored
        // S|1|0|0|0 becomes M|0|2|0|0, with the 2 from hijos[1] in second place, while the
        // discharge before them and the day counts after them stay.
        QTest::newRow("guardado") << false << QString() << RechazoEstadia::Ninguno
                                  << QStringList{QStringLiteral("-INTERNACION:10"),
                                                 cabecera10 + QStringLiteral("05/03/2024|12:00|2|0|M|0|2|0|0|1.5|0|2.5|"
                                                                             "0|1")};
        // The other workstation changed a count the window had read. The save gives way, and the
        // row keeps that 3 together with the old delivery type S.
        QTest::newRow("cambiado en otra estación")
            << false << QStringLiteral("UPDATE INTERNACION SET n_hijos_varones_vivos = 3 WHERE c_internacion = 10")
            << RechazoEstadia::Modificada
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           cabecera10 + QStringLiteral("05/03/2024|12:00|2|0|S|3|0|0|0|1.5|0|2.5|0|1")};
        // The header is not the newborn data's: changed elsewhere, it stays
        // beside them.
        QTest::newRow("cabecera cambiada en otra estación")
            << false << QStringLiteral("UPDATE INTERNACION SET n_nro_historia_clinica = 57 WHERE c_internacion = 10")
            << RechazoEstadia::Ninguno
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           QString(cabecera10).replace(QStringLiteral("|55|"), QStringLiteral("|57|")) +
                               QStringLiteral("05/03/2024|12:00|2|0|M|0|2|0|0|1.5|0|2.5|0|1")};
        // The single change is the other workstation's deletion: the save must neither bring the
        // stay back nor write anything else.
        QTest::newRow("eliminada en otra estación")
            << false << QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 10")
            << RechazoEstadia::Desaparecida << QStringList{QStringLiteral("-INTERNACION:10")};
        // The discharge date and the motive go back to NULL, the hour to 00:00 and the four day
        // counts to 0. The newborn data, S|1|0|0|0, is not part of the discharge and stays.
        QTest::newRow("egreso deshecho") << true << QString() << RechazoEstadia::Ninguno
                                         << QStringList{QStringLiteral("-INTERNACION:10"),
                                                        cabecera10 + QStringLiteral("N|00:00|N|0|S|1|0|0|0|0|0|0|0|1")};
    }

    void recienNacido()
    {
        QFETCH(bool, deshacer);
        QFETCH(QString, otra);
        QFETCH(RechazoEstadia, rechazo);
        QFETCH(QStringList, cambios);

        // Filled for either command, although undoing the discharge makes no use of it.
        DatosRecienNacido d;
        d.tipoParto = QStringLiteral("M");
        // One count is typed. The other three are expected as 0 in the saved row, including the
        // first, which was stored as 1.
        d.hijos[1] = 2;
        // Just the newborn columns are read, and so they alone are compared at the save. This is
        // why a header changed elsewhere does not refuse it.
        d.leido = Leido(QStringLiteral("INTERNACION"), QStringLiteral("c_internacion"), 10,
                        ColumnasRecienNacidoInternacion());
        ResultadoEstadia r;
        bool ok = false;
        Guardar(
            otra, false, AjustesGuardadoInternacion().objeto,
            [&](Conexion &con) {
                // The undo command takes no result, so r reports no refusal and holds nothing
                // read. The last check therefore leaves it out.
                return deshacer ? DeshacerEgresoInternacion(con, 10) : GuardarRecienNacido(con, 10, d, &r);
            },
            cambios, &ok);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ok, rechazo == RechazoEstadia::Ninguno);
        QCOMPARE(r.rechazo, rechazo);
        if (ok && !deshacer)
            QVERIFY(LeidoVigente(QStringLiteral("INTERNACION"), QStringLiteral("c_internacion"), 10, r.leido));
    }

    // The discharge the stay-area editor reads before it writes one: as
    // stored, and nothing for a stay that is gone.
    void egresoLeido()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        const std::optional<RegistroLeido> egreso = LeerEgresoInternacion(*con, 10);
        QVERIFY(egreso);
        QCOMPARE(egreso->columnas, ColumnasEgresoInternacion());
        QCOMPARE(egreso->valor(QStringLiteral("f_fecha_egreso")).toDate(), QDate(2024, 3, 5));
        QCOMPARE(egreso->valor(QStringLiteral("d_hora_egreso")).toString(), QStringLiteral("12:00"));
        QCOMPARE(egreso->valor(QStringLiteral("id_tipo_egreso")).toInt(), 2);
        QCOMPARE(egreso->valor(QStringLiteral("m_autopsia")).toInt(), 0);
        // The base has no stay 99. The answer is an optional that is present and holds an empty
        // record, so a stay that is gone and an answer that is missing remain two different things
        // for the caller.
        const std::optional<RegistroLeido> ninguno = LeerEgresoInternacion(*con, 99);
        QVERIFY(ninguno && ninguno->vacio());
    }

    // ------------------------------------------------------------------
    // Psychiatric stay: new and edited header (datosinternacionpsi over the
    // stay steps of datosestadia).

    void internacionPsi_data()
    {
        QTest::addColumn<qint64>("clave"); // 0: a new stay
        QTest::addColumn<CambioInternacionPsi>("cambio");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("durante");
        QTest::addColumn<RechazoEstadia>("rechazo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QStringList>("cambios");

        const CambioInternacionPsi igual = [](DatosInternacionPsi &) {};
        // A row of this kind has the referring CUIT after the hospitalised-by text and has no
        // autopsy, newborn data or day counts, so it ends with the discharge motive and the active
        // flag.
        const QString nueva = QStringLiteral("+INTERNACIONPSI:15|N|5|1|N|N|1|N|N|600000000001|00|77|5|Especialista|"
                                             "20-12345678-9|10/04/2024|10:30|N|00:00|N|1");
        // Ends at the stay type, since the accepted edits change what comes after it. guardada10
        // completes it with the stored values and serves the refused cases, in which the other
        // workstation's change is the one difference.
        const QString cabecera10 = QStringLiteral("+INTERNACIONPSI:10|N|5|1|X1|X2|1|N|3|600000000001|00|55|5|");
        const QString guardada10 =
            cabecera10 + QStringLiteral("Especialista|20-12345678-9|01/03/2024|08:00|05/03/2024|12:00|2|1");

        filasInternacionPsiNueva(igual, nueva);
        filasInternacionPsiEditada(igual, cabecera10, guardada10);
    }

    void internacionPsi()
    {
        ProbarEstadia<DatosInternacionPsi, CambioInternacionPsi>(AjustesGuardadoInternacionPsi(), NuevaInternacionPsi(),
                                                                 InternacionPsi10(), GuardarInternacionPsiNueva,
                                                                 GuardarInternacionPsiEditada);
    }

    // ------------------------------------------------------------------
    // Ambulatory visit: new and edited (datosambulatorio over the episode
    // steps of datosepisodio).

    void ambulatorio_data()
    {
        // The rows write qint64(0) and qint64(10) because a bare number is an int and would not
        // fit this column. visitas is a qint32, which is an int, and takes the bare number.
        QTest::addColumn<qint64>("clave"); // 0: a new visit
        QTest::addColumn<CambioAmbulatorio>("cambio");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("durante");
        QTest::addColumn<QString>("texto"); // the refusal; empty: stored
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("busca");
        QTest::addColumn<qint32>("visitas"); // a new visit: the day's visits the window asks about first
        QTest::addColumn<QStringList>("cambios");

        const CambioAmbulatorio igual = [](DatosAmbulatorio &) {};
        // NuevoAmbulatorio types neither network, modality nor order number, so those are NULL, as
        // are the columns that imports fill.
        const QString nueva = QStringLiteral("+AMBULATORIO:12|N|5|1|2|15/04/2024|N|N|N|N|N|600000000001|00|1");
        const QString duplicado = QStringLiteral("Ya existe un Ambulatorio con estos datos");

        QTest::newRow("nuevo") << qint64(0) << igual << QString() << false << QString() << QString() << false << 0
                               << QStringList{nueva};
        // Network 7 is stored as 7 where "0" gives NULL, and the order number loses the blanks
        // around it: " 123 " is stored as 123.
        QTest::newRow("nuevo en la red 7 por orden")
            << qint64(0) << CambioAmbulatorio([](DatosAmbulatorio &d) {
                   d.red = QStringLiteral("7");
                   d.modalidad = QStringLiteral("2");
                   d.orden = QStringLiteral(" 123 ");
               })
            << QString() << false << QString() << QString() << false << 0
            << QStringList{QStringLiteral("+AMBULATORIO:12|7|5|1|2|15/04/2024|N|N|2|123|N|600000000001|00|1")};
        QTest::newRow("nuevo de un beneficiario nuevo")
            << qint64(0) << CambioAmbulatorio([](DatosAmbulatorio &d) {
                   // Puts in a beneficiary the roll does not hold. One save then has to leave four
                   // rows, the benefit, the person, the pair and the visit, and the visit has to
                   // carry the new benefit.
                   Episodio(&d, BloqueGomez(), false, 2, QStringLiteral("15/04/2024"));
                   d.beneficioTipeado = d.bloque.beneficio;
               })
            << QString() << false << QString() << QString() << false << 0
            << QStringList{FilasGomez() << QString(nueva).replace(QStringLiteral("600000000001"),
                                                                  QStringLiteral("600000000003"))};
        // One visit per beneficiary, day and provider, whatever the point of
        // care or the professional.
        QTest::newRow("segundo del día en otra boca") << qint64(0) << CambioAmbulatorio([](DatosAmbulatorio &d) {
            // Visit 10 is on that day at point of care 1 with professional 1. This one differs in
            // both and is refused all the same. The window's own question, counted in visitas,
            // already finds that one visit.
            d.boca = QStringLiteral("2");
            d.fechaAtencion = QStringLiteral("01/03/2024");
        }) << QString() << false << duplicado << QString()
                                                      << true << 1 << QStringList{};
        // The count made before the save finds nothing on 15/04/2024, hence visitas 0. The save
        // then waits for the pair's row and meets visit 9 once the other workstation commits, so
        // the refusal has to come from the check inside the save and not from the earlier
        // question.
        QTest::newRow("otra estación guarda una del paciente ese día")
            << qint64(0) << igual
            << TomaPerez(QStringLiteral("INSERT INTO AMBULATORIO VALUES (9, NULL, 5, 1, 1, '2024-04-15', NULL, NULL, "
                                        "NULL, NULL, NULL, '600000000001', '00', 1)"))
            << true << duplicado << QString() << true << 0
            << QStringList{QStringLiteral("+AMBULATORIO:9|N|5|1|1|15/04/2024|N|N|N|N|N|600000000001|00|1")};

        // An edit keeps the imports' columns and the attention type as stored.
        QTest::newRow("editado")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) {
                   // These three values are the ones written. X1, X2 and the 3 between the order
                   // number and the benefit come back in the expected row as kBase stored them.
                   d.profesional = 2;
                   d.modalidad = QStringLiteral("2");
                   d.orden = QStringLiteral("55");
               })
            << QString() << false << QString() << QString() << false << 0
            << QStringList{QStringLiteral("-AMBULATORIO:10"),
                           QStringLiteral("+AMBULATORIO:10|N|5|1|2|01/03/2024|X1|X2|2|55|3|600000000001|00|1")};
        QTest::newRow("editado a un beneficiario nuevo")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) {
                   // Episodio sets the date and the professional again to what visit 10 already
                   // has, so the beneficiary is the one difference. The modality is not touched by
                   // it and stays 1.
                   Episodio(&d, BloqueGomez(), false, 1, QStringLiteral("01/03/2024"));
                   d.beneficioTipeado = d.bloque.beneficio;
               })
            << QString() << false << QString() << QString() << false << 0
            << QStringList{FilasGomez() << QStringLiteral("-AMBULATORIO:10")
                                        << QStringLiteral("+AMBULATORIO:10|N|5|1|1|01/03/2024|X1|X2|1|N|3|600000000003|"
                                                          "00|1")};
        // Visit 10 has practices on 01/03 and on 02/03/2024. One practice on the new day is
        // enough, although the other then lies on a different day from the visit.
        QTest::newRow("movido al día de una práctica")
            << qint64(10)
            << CambioAmbulatorio([](DatosAmbulatorio &d) { d.fechaAtencion = QStringLiteral("02/03/2024"); })
            << QString() << false << QString() << QString() << false << 0
            << QStringList{QStringLiteral("-AMBULATORIO:10"),
                           QStringLiteral("+AMBULATORIO:10|N|5|1|1|02/03/2024|X1|X2|1|N|3|600000000001|00|1")};
        // Neither of the two practices is on 03/03/2024, so the move is refused and the visit
        // keeps its old day.
        QTest::newRow("movido a un día sin práctica")
            << qint64(10)
            << CambioAmbulatorio([](DatosAmbulatorio &d) { d.fechaAtencion = QStringLiteral("03/03/2024"); })
            << QString() << false
            << QStringLiteral(" La fecha de Inicio no puede ser distinta a las  fechas de Practicas. por favor "
                              "Verifique!")
            << QStringLiteral("ERROR FECHA") << false << 0 << QStringList{};
        // The professional 2 stored by the other workstation stays, and the order 55 typed here is
        // not written: the save refuses as a whole and does not merge the two changes, although
        // they touch different columns.
        QTest::newRow("cambiado en otra estación")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) { d.orden = QStringLiteral("55"); })
            << QStringLiteral("UPDATE AMBULATORIO SET c_profesional = 2 WHERE c_ambulatorio = 10") << false
            << MensajeRegistroModificado() << QString() << false << 0
            << QStringList{QStringLiteral("-AMBULATORIO:10"),
                           QStringLiteral("+AMBULATORIO:10|N|5|1|2|01/03/2024|X1|X2|1|N|3|600000000001|00|1")};
        // Shown from a list older than the row the window read.
        QTest::newRow("mostrado desfasado")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) { d.desfasado = true; }) << QString() << false
            << MensajeRegistroModificado() << QString() << false << 0 << QStringList{};
        // Nothing was changed in the window, and still the save has to report that the visit is
        // gone instead of answering that it was stored.
        QTest::newRow("eliminado en otra estación")
            << qint64(10) << igual << QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 10") << false
            << MensajeRegistroEliminado() << QString() << false << 0 << QStringList{QStringLiteral("-AMBULATORIO:10")};
        // Here the change is not yet committed when the save begins. The save waits for the row
        // and then has to compare what it read with the values after the wait. Judged by the older
        // ones, the visit would look unchanged and modality 3 would be overwritten.
        QTest::newRow("cambiado en otra estación mientras se guarda")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) { d.orden = QStringLiteral("55"); })
            << QStringLiteral("UPDATE AMBULATORIO SET id_modalidad_presta = 3 WHERE c_ambulatorio = 10") << true
            << MensajeRegistroModificado() << QString() << false << 0
            << QStringList{QStringLiteral("-AMBULATORIO:10"),
                           QStringLiteral("+AMBULATORIO:10|N|5|1|1|01/03/2024|X1|X2|3|N|3|600000000001|00|1")};
        // When the wait ends the row no longer exists. The answer has to be that the visit was
        // deleted, which is a different text from the one for a changed visit.
        QTest::newRow("eliminado en otra estación mientras se guarda")
            << qint64(10) << CambioAmbulatorio([](DatosAmbulatorio &d) { d.orden = QStringLiteral("55"); })
            << QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 10") << true << MensajeRegistroEliminado()
            << QString() << false << 0 << QStringList{QStringLiteral("-AMBULATORIO:10")};
    }

    void ambulatorio()
    {
        QFETCH(qint32, visitas);
        ProbarEpisodio<DatosAmbulatorio, CambioAmbulatorio>(
            EliminacionAmbulatorio(), ColumnasMostradasAmbulatorio(), 12, NuevoAmbulatorio(), Ambulatorio10(),
            GuardarAmbulatorioNuevo, GuardarAmbulatorioEditado, AvisoAmbulatorio, [&](const DatosAmbulatorio &d) {
                // The question about other visits of the day is put for a new visit alone, so an
                // edit skips the count and its rows carry a 0 that is not compared.
                if (d.clave != 0)
                    return;
                auto con = AbrirConexion(m_base->cadenaConexion());
                // Counted over a connection of its own, before the save begins. If it fails, it
                // returns from the lambda, and ProbarEpisodio finds out through currentTestFailed.
                QCOMPARE(VisitasDelDia(*con, d), visitas);
            });
    }

    // ------------------------------------------------------------------
    // Psychiatric outpatient episode: new and edited (datospsiambulatorio
    // over the episode steps of datosepisodio).

    void psiAmbulatorio_data()
    {
        QTest::addColumn<qint64>("clave"); // 0: a new episode
        QTest::addColumn<CambioPsiAmbulatorio>("cambio");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("durante");
        QTest::addColumn<QString>("texto"); // the refusal; empty: stored
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("busca");
        QTest::addColumn<QStringList>("cambios");

        const CambioPsiAmbulatorio igual = [](DatosPsiAmbulatorio &) {};
        // A new episode is open: the end date, the motive and the observations are the three N
        // before the active flag.
        const QString nueva = QStringLiteral("+AMBULATORIOPSI:13|N|5|1|1|15/04/2024|N|N|1|N|1|600000000001|00|N|N|N|1");
        // Row 10 as kBase stores it, for the cases in which the save is refused and the other
        // workstation's change is the one difference that remains.
        const QString guardado10 =
            QStringLiteral("+AMBULATORIOPSI:10|N|5|1|1|01/03/2024|X1|X2|1|N|1|600000000001|00|10/03/2024|2|ALTA|1");
        const QString abierto =
            QStringLiteral("Ya existe un Ambulatorio Psiquiatrico para ese Paciente que todavia no ha Egresado.");
        // Taken from the function that words them, so the cases that use these two check which
        // refusal is given and not how it is written. The true goes with an episode that has an
        // end date, the false with an open one.
        const AvisoEpisodio medicacionFuera = AvisoFechasDetalle(2, true);
        const AvisoEpisodio practicaAntes = AvisoFechasDetalle(0, false);

        QTest::newRow("nuevo") << qint64(0) << igual << QString() << false << QString() << QString() << false
                               << QStringList{nueva};
        QTest::newRow("nuevo en la red 7, terminado, por orden")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   d.red = QStringLiteral("7");
                   d.modalidad = QStringLiteral("2");
                   // The order number "00" is stored as the number 0, and the observations lose
                   // the blanks around them: "  CONTROL  " becomes CONTROL. Since the episode is
                   // saved with its end, date and motive are stored along with it.
                   d.orden = QStringLiteral("00");
                   d.fechaFin = QStringLiteral("20/04/2024");
                   d.motivoFin = QStringLiteral("2");
                   d.observaciones = QStringLiteral("  CONTROL  ");
               })
            << QString() << false << QString() << QString() << false
            << QStringList{QStringLiteral("+AMBULATORIOPSI:13|7|5|1|1|15/04/2024|N|N|2|0|1|600000000001|00|20/04/2024|"
                                          "2|CONTROL|1")};
        QTest::newRow("nuevo de un beneficiario nuevo")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   Episodio(&d, BloqueGomez(), false, 1, QStringLiteral("15/04/2024"));
               })
            << QString() << false << QString() << QString() << false
            << QStringList{FilasGomez() << QString(nueva).replace(QStringLiteral("600000000001"),
                                                                  QStringLiteral("600000000003"))};
        QTest::newRow("nuevo con un parentesco de baja")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   // Kinship 98 exists in the base but is inactive. The refusal must leave no part
                   // of the new beneficiary behind either, so the list of changes is empty.
                   Episodio(&d, BloqueGomez(QStringLiteral("98")), false, 1, QStringLiteral("15/04/2024"));
               })
            << QString() << false << QStringLiteral("El parentesco no existe") << QString() << false << QStringList{};
        QTest::newRow("abierto del mismo tipo") << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
            // This beneficiary has episode 11 of type 1 open since 05/03/2024, and the new one
            // keeps type 1 from NuevoPsiAmbulatorio.
            Episodio(&d, BloqueDangelo(), true, 1, QStringLiteral("15/04/2024"));
        }) << QString() << false << abierto << QString()
                                                << true << QStringList{};
        QTest::newRow("abierto de otro tipo")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   Episodio(&d, BloqueDangelo(), true, 1, QStringLiteral("15/04/2024"));
                   // With type 2 the open episode 11, of type 1, is no obstacle: open episodes are
                   // looked for within the type of the new one.
                   d.tipoAtencion = QStringLiteral("2");
               })
            << QString() << false << QString() << QString() << false
            << QStringList{QStringLiteral("+AMBULATORIOPSI:13|N|5|1|1|15/04/2024|N|N|1|N|2|600000000002|00|N|N|N|1")};
        QTest::newRow("inicio el día del fin de otro")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   // Episode 10 runs from 01/03 to 10/03/2024 and its last day still counts as
                   // taken. The new episode has type 2 against the other's type 1, so this check,
                   // unlike the one for open episodes, does not go by the type.
                   d.fechaAtencion = QStringLiteral("10/03/2024");
                   d.tipoAtencion = QStringLiteral("2");
               })
            << QString() << false
            << QStringLiteral("Ya existe un Ambulatorio de ese Paciente con Fecha de Alta Anterior\r\n"
                              " y Fecha de Egreso Posterior")
            << QStringLiteral("FECHA INVALIDA") << true << QStringList{};
        // Episode 12 starts on that day with the same professional 1 and type 1. Its end,
        // 01/06/2024, lies before its start, so it is not open and no day falls inside it. What
        // refuses the new one is the comparison of the data themselves.
        QTest::newRow("mismo inicio, profesional y tipo que otro")
            << qint64(0)
            << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) { d.fechaAtencion = QStringLiteral("10/06/2024"); })
            << QString() << false << QStringLiteral("Ya existe un Ambulatorio con estos datos") << QString() << true
            << QStringList{};
        QTest::newRow("mismo inicio y tipo con otro profesional")
            << qint64(0) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   // Professional 2 where episode 12 has 1 is enough to make this a different
                   // episode, so the start on 10/06/2024 is accepted.
                   d.fechaAtencion = QStringLiteral("10/06/2024");
                   d.profesional = 2;
               })
            << QString() << false << QString() << QString() << false
            << QStringList{QString(nueva).replace(QStringLiteral("|1|15/04/2024|"), QStringLiteral("|2|10/06/2024|"))};
        // The other workstation's episode 9 is of the same type 1 and has no end. Its start and
        // its professional differ from those typed here, so the refusal has to be the one for an
        // open episode and not the one for equal data. The save sees it only after waiting for the
        // pair's row.
        QTest::newRow("otra estación guarda uno abierto del paciente")
            << qint64(0)
            << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) { d.fechaAtencion = QStringLiteral("20/04/2024"); })
            << TomaPerez(QStringLiteral("INSERT INTO AMBULATORIOPSI VALUES (9, NULL, 5, 1, 2, '2024-04-15', NULL, "
                                        "NULL, 1, NULL, 1, '600000000001', '00', NULL, NULL, NULL, 1)"))
            << true << abierto << QString() << true
            << QStringList{QStringLiteral("+AMBULATORIOPSI:9|N|5|1|2|15/04/2024|N|N|1|N|1|600000000001|00|N|N|N|1")};

        // An edit keeps the imports' columns as stored.
        QTest::newRow("editado") << qint64(10) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
            // The end date stays as loaded. The professional, the motive and the observations are
            // the three new values in the expected row, while X1 and X2 remain.
            d.profesional = 2;
            d.motivoFin = QStringLiteral("3");
            d.observaciones = QStringLiteral("CONTROL");
        }) << QString() << false << QString()
                                 << QString() << false
                                 << QStringList{QStringLiteral("-AMBULATORIOPSI:10"),
                                                QStringLiteral(
                                                    "+AMBULATORIOPSI:10|N|5|1|2|01/03/2024|X1|X2|1|N|1|600000000001|00|"
                                                    "10/03/2024|3|CONTROL|1")};
        QTest::newRow("reabierto")
            << qint64(10) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   // The end, its motive and the observations are taken out together. All three
                   // are expected as NULL, so a cleared text is not stored as an empty string.
                   d.fechaFin.clear();
                   d.motivoFin = QVariant();
                   d.observaciones.clear();
               })
            << QString() << false << QString() << QString() << false
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10"),
                           QStringLiteral("+AMBULATORIOPSI:10|N|5|1|1|01/03/2024|X1|X2|1|N|1|600000000001|00|N|N|N|1")};
        // Medication 60 was given on 04/03/2024, the day after the new end. The practices of 02/03
        // and 03/03 still fall inside, so the medication is what refuses the change.
        QTest::newRow("terminado antes de su medicación")
            << qint64(10)
            << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) { d.fechaFin = QStringLiteral("03/03/2024"); })
            << QString() << false << medicacionFuera.texto << medicacionFuera.titulo << false << QStringList{};
        QTest::newRow("abierto, empezado después de una práctica")
            << qint64(10) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) {
                   // The practice performed on 02/03/2024 now lies before the start. With the end
                   // taken away there is just that side to check, and the expected text is the one
                   // for open episodes.
                   d.fechaAtencion = QStringLiteral("03/03/2024");
                   d.fechaFin.clear();
               })
            << QString() << false << practicaAntes.texto << practicaAntes.titulo << false << QStringList{};
        // The observations are among the columns the window read, so a change in them alone is
        // enough to refuse the save. The professional 2 typed here is not written.
        QTest::newRow("cambiado en otra estación")
            << qint64(10) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) { d.profesional = 2; })
            << QStringLiteral("UPDATE AMBULATORIOPSI SET d_observaciones = 'OTRA' WHERE c_ambulatorio = 10") << false
            << MensajeRegistroModificado() << QString() << false
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10"),
                           QString(guardado10).replace(QStringLiteral("ALTA"), QStringLiteral("OTRA"))};
        QTest::newRow("eliminado en otra estación")
            << qint64(10) << igual << QStringLiteral("DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio = 10") << false
            << MensajeRegistroEliminado() << QString() << false << QStringList{QStringLiteral("-AMBULATORIOPSI:10")};
        // The save runs into the other workstation's lock, waits for it, and then has to see
        // motive 4 in place of the 2 it had read.
        QTest::newRow("cambiado en otra estación mientras se guarda")
            << qint64(10) << CambioPsiAmbulatorio([](DatosPsiAmbulatorio &d) { d.profesional = 2; })
            << QStringLiteral("UPDATE AMBULATORIOPSI SET id_tipo_egreso = 4 WHERE c_ambulatorio = 10") << true
            << MensajeRegistroModificado() << QString() << false
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10"),
                           QString(guardado10).replace(QStringLiteral("|2|ALTA|"), QStringLiteral("|4|ALTA|"))};
    }

    void psiAmbulatorio()
    {
        // The base has episodes 10 to 12, so a new one gets 13. No function is passed to look at
        // the record before the save, and antes stays empty.
        ProbarEpisodio<DatosPsiAmbulatorio, CambioPsiAmbulatorio>(
            EliminacionPsiAmbulatorio(), ColumnasMostradasPsiAmbulatorio(), 13, NuevoPsiAmbulatorio(),
            PsiAmbulatorio10(), GuardarPsiAmbulatorioNuevo, GuardarPsiAmbulatorioEditado, AvisoPsiAmbulatorio);
    }

    // ------------------------------------------------------------------
    // Deletion of a record of each kind with its details.

    void eliminacion_data()
    {
        // Picks the deletion function and its settings in eliminacion. A text that is none of the
        // first three is taken there as the psychiatric episode, so a misspelt one would run that
        // deletion.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qint64>("clave");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("durante");
        QTest::addColumn<bool>("desaparecido"); // refused: gone before this save locked it
        QTest::addColumn<QStringList>("cambios");

        // The medication entries the deleted links pointed to stay.
        const QStringList internacion10{QStringLiteral("-INTERNACION:10"),
                                        QStringLiteral("-DIA_ESTADIA_INTERNACION:10"),
                                        QStringLiteral("-DIA_ESTADIA_INTERNACION:10"),
                                        QStringLiteral("-REL_DIAGNOSTICOSXINTERNACION:10"),
                                        QStringLiteral("-REL_PRACTICASREALIZADASXINTERNACION:10"),
                                        QStringLiteral("-REL_PRACTICASSOLICITADASXINTERNACION:10"),
                                        QStringLiteral("-MEDICACIONXINTERNACION:50")};
        // The care areas stand twice in the list because the stay has two. The link line shows 50
        // and not 10, as the medication's key is the first column of that table.
        QTest::newRow("internación") << QStringLiteral("internacion") << qint64(10) << QString() << false << false
                                     << internacion10;
        // A detail stored meanwhile by another workstation holding the stay
        // goes with it: nothing is left pointing at a stay that is gone.
        QTest::newRow("internación con un diagnóstico nuevo de otra estación")
            << QStringLiteral("internacion") << qint64(10)
            << QStringLiteral("SELECT c_internacion FROM INTERNACION WHERE c_internacion = 10 FOR UPDATE;"
                              "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (10, 1, 'C03', 2, 1, 1)")
            << true << false << internacion10;
        // The other workstation removed the stay's own row and nothing else. The refused deletion
        // has to leave the details as they are, so none of them appears in the list.
        QTest::newRow("internación eliminada en otra estación")
            << QStringLiteral("internacion") << qint64(10)
            << QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 10") << false << true
            << QStringList{QStringLiteral("-INTERNACION:10")};
        // This kind has no care areas, and its medication link is that of entry 52.
        QTest::newRow("internación psiquiátrica")
            << QStringLiteral("internacionpsi") << qint64(10) << QString() << false << false
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"), QStringLiteral("-REL_DIAGNOSTICOSXINTERNACIONPSI:10"),
                           QStringLiteral("-REL_PRACTICASREALIZADASXINTERNACIONPSI:10"),
                           QStringLiteral("-REL_PRACTICASSOLICITADASXINTERNACIONPSI:10"),
                           QStringLiteral("-MEDICACIONXINTERNACIONPSI:52")};
        QTest::newRow("internación psiquiátrica eliminada en otra estación")
            << QStringLiteral("internacionpsi") << qint64(10)
            << QStringLiteral("DELETE FROM INTERNACIONPSI WHERE c_internacion = 10") << false << true
            << QStringList{QStringLiteral("-INTERNACIONPSI:10")};
        // The two performed practices of visit 10 give two equal lines. There is no line for
        // medication, as the watched tables include no medication links for visits.
        QTest::newRow("ambulatorio") << QStringLiteral("ambulatorio") << qint64(10) << QString() << false << false
                                     << QStringList{QStringLiteral("-AMBULATORIO:10"),
                                                    QStringLiteral("-REL_DIAGNOSTICOSXAMBULATORIO:10"),
                                                    QStringLiteral("-REL_PRACTICASREALIZADASXAMBULATORIO:10"),
                                                    QStringLiteral("-REL_PRACTICASREALIZADASXAMBULATORIO:10"),
                                                    QStringLiteral("-REL_PRACTICASSOLICITADASXAMBULATORIO:10")};
        QTest::newRow("ambulatorio eliminado en otra estación")
            << QStringLiteral("ambulatorio") << qint64(10)
            << QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 10") << false << true
            << QStringList{QStringLiteral("-AMBULATORIO:10")};
        QTest::newRow("ambulatorio psiquiátrico")
            << QStringLiteral("psiambulatorio") << qint64(10) << QString() << false << false
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10"), QStringLiteral("-REL_DIAGNOSTICOSXAMBULATORIOPSI:10"),
                           QStringLiteral("-REL_PRACTICASREALIZADASXAMBULATORIOPSI:10"),
                           QStringLiteral("-REL_PRACTICASSOLICITADASXAMBULATORIOPSI:10"),
                           QStringLiteral("-MEDICACIONXAMBULATORIOPSI:60")};
        QTest::newRow("ambulatorio psiquiátrico eliminado en otra estación")
            << QStringLiteral("psiambulatorio") << qint64(10)
            << QStringLiteral("DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio = 10") << false << true
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10")};
    }

    void eliminacion()
    {
        QFETCH(QString, tipo);
        QFETCH(qint64, clave);
        QFETCH(QString, otra);
        QFETCH(bool, durante);
        QFETCH(bool, desaparecido);
        QFETCH(QStringList, cambios);

        // The deletion fills the result of its own kind. The other keeps its initial state, which
        // lets the check below ask both without looking at the kind again.
        ResultadoEstadia estadia;
        ResultadoEpisodio episodio;
        bool ok = false;
        const QString objeto = tipo == QLatin1String("internacion")      ? AjustesGuardadoInternacion().objeto
                               : tipo == QLatin1String("internacionpsi") ? AjustesGuardadoInternacionPsi().objeto
                               : tipo == QLatin1String("ambulatorio")    ? EliminacionAmbulatorio().objeto
                                                                         : EliminacionPsiAmbulatorio().objeto;
        Guardar(
            otra, durante, objeto,
            [&](Conexion &con) {
                if (tipo == QLatin1String("internacion"))
                    return EliminarInternacion(con, clave, &estadia);
                if (tipo == QLatin1String("internacionpsi"))
                    return EliminarInternacionPsi(con, clave, &estadia);
                // Both kinds of episode go through one function and differ in the settings that
                // name their tables. The two kinds of stay have a function each.
                return EliminarEpisodio(
                    con, tipo == QLatin1String("ambulatorio") ? EliminacionAmbulatorio() : EliminacionPsiAmbulatorio(),
                    clave, &episodio);
            },
            cambios, &ok);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ok, !desaparecido);
        // This is an equality, not just a check on refusals: after a deletion that succeeds,
        // neither result may report a missing record.
        QCOMPARE(estadia.rechazo == RechazoEstadia::Desaparecida || episodio.rechazo == RechazoEpisodio::Desaparecido,
                 desaparecido);
        // Asked after a refusal too: a record that was already gone is not to be reported as a
        // deletion that failed.
        QVERIFY(!episodio.fallaEliminacion);
    }

    // ------------------------------------------------------------------
    // A new record's checks, locking reads under the record key's lock, read
    // the patient's own rows alone: another patient's open record at the same
    // provider, or another person, held by a workstation correcting it, is
    // not waited for, and the save passes without a box. Records (or people)
    // of the patient stored and deleted while an older snapshot keeps them
    // from being purged still count in the indexes, which is what makes a
    // small table look cheaper to read some other way.

    void otroPacienteRetenidoNoDetiene_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("gomez");       // GOMEZ typed, not stored: the person is looked up by document
        QTest::addColumn<QString>("retenida"); // the row the other workstation holds
        QTest::addColumn<QString>("borradas"); // stored (and deleted) under the older snapshot
        QTest::addColumn<QStringList>("cambios");

        // %1 stands in the text twice, and arg replaces both. The four stays have a discharge, so
        // they would not count as open, and they are deleted again at once. The new stay is still
        // expected with key 15: the rows 100 to 103 that came and went do not raise it.
        const QString estadiasPerez =
            QStringLiteral("INSERT INTO %1 (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
                           "f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES "
                           "(100, 5, 1, '600000000001', '00', '2023-01-01', '08:00', '2023-01-02', '08:00'),"
                           "(101, 5, 1, '600000000001', '00', '2023-02-01', '08:00', '2023-02-02', '08:00'),"
                           "(102, 5, 1, '600000000001', '00', '2023-03-01', '08:00', '2023-03-02', '08:00'),"
                           "(103, 5, 1, '600000000001', '00', '2023-04-01', '08:00', '2023-04-02', '08:00');"
                           "DELETE FROM %1 WHERE c_internacion >= 100");
        // The same row as in internacion_data: with the other row held, the save has to store
        // exactly what it stores when nobody holds anything.
        const QString nuevaInternacion =
            QStringLiteral("+INTERNACION:15|N|5|1|N|N|1|N|N|600000000001|00|77|1|Especialista|10/04/2024|10:30|N|"
                           "00:00|N|0|N|N|N|N|N|0|0|0|0|1");

        // Stay 11 is another beneficiary's, open and at the same provider 5. It differs from what
        // the check for an open stay looks for in nothing but the beneficiary, so a check that
        // reads by provider alone would run into the held row.
        QTest::newRow("internación") << QStringLiteral("internacion") << false
                                     << QStringLiteral(
                                            "SELECT c_internacion FROM INTERNACION WHERE c_internacion = 11 FOR UPDATE")
                                     << estadiasPerez.arg(QStringLiteral("INTERNACION"))
                                     << QStringList{nuevaInternacion};
        // The psychiatric table has a stay 11 with the same data, so the hospitalisation's rows
        // 100 to 103 serve here too, with the other table's name put in.
        QTest::newRow("internación psiquiátrica")
            << QStringLiteral("internacionpsi") << false
            << QStringLiteral("SELECT c_internacion FROM INTERNACIONPSI WHERE c_internacion = 11 FOR UPDATE")
            << estadiasPerez.arg(QStringLiteral("INTERNACIONPSI"))
            << QStringList{QStringLiteral("+INTERNACIONPSI:15|N|5|1|N|N|1|N|N|600000000001|00|77|5|Especialista|"
                                          "20-12345678-9|10/04/2024|10:30|N|00:00|N|1")};
        // The spouse's psychiatric stay (same benefit, another kinship, same
        // point of care), stored and held: PEREZ's checks read his own alone.
        QTest::newRow("internación psiquiátrica, otro parentesco del beneficio")
            << QStringLiteral("internacionpsi") << false
            << QStringLiteral("SELECT c_internacion FROM INTERNACIONPSI WHERE c_internacion = 9 FOR UPDATE")
            << QStringLiteral(
                   "INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, id_beneficio, "
                   "id_parentesco, f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso, n_activo) "
                   "VALUES (9, 5, 1, '600000000001', '01', '2023-05-01', '08:00', '2023-05-10', '08:00', 1)")
            << QStringList{QStringLiteral("+INTERNACIONPSI:15|N|5|1|N|N|1|N|N|600000000001|00|77|5|Especialista|"
                                          "20-12345678-9|10/04/2024|10:30|N|00:00|N|1")};
        // Episode 11 is open, of type 1 and at the same provider, like the one about to be stored.
        // The beneficiary is what tells it apart, and the check has to find its rows by that.
        QTest::newRow("ambulatorio psiquiátrico")
            << QStringLiteral("psiambulatorio") << false
            << QStringLiteral("SELECT c_ambulatorio FROM AMBULATORIOPSI WHERE c_ambulatorio = 11 FOR UPDATE")
            << QStringLiteral(
                   "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, "
                   "id_beneficio, id_parentesco, f_fecha_egreso, id_tipo_atencion) VALUES "
                   "(100, 5, 1, '2023-01-01', '600000000001', '00', '2023-01-02', 1),"
                   "(101, 5, 1, '2023-02-01', '600000000001', '00', '2023-02-02', 1),"
                   "(102, 5, 1, '2023-03-01', '600000000001', '00', '2023-03-02', 1),"
                   "(103, 5, 1, '2023-04-01', '600000000001', '00', '2023-04-02', 1);"
                   "DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio >= 100")
            << QStringList{QStringLiteral("+AMBULATORIOPSI:13|N|5|1|1|15/04/2024|N|N|1|N|1|600000000001|00|N|N|N|1")};
        // PEREZ's person, held: GOMEZ's look-up by document reads no one else.
        // (Not the newest person: the key read locks the newest one's row.)
        QTest::newRow("internación de un beneficiario nuevo")
            << QStringLiteral("internacion") << true
            << QStringLiteral("SELECT id_persona FROM PERSONA WHERE id_persona = 5 FOR UPDATE")
            << QStringLiteral(
                   "INSERT INTO PERSONA (id_persona, nro_documento, apellido_nombre, fecha_nacimiento) VALUES "
                   "(100, 333, 'GOMEZ ANA', '1985-05-15'), (101, 333, 'GOMEZ ANA', '1985-05-15'),"
                   "(102, 333, 'GOMEZ ANA', '1985-05-15'), (103, 333, 'GOMEZ ANA', '1985-05-15');"
                   "DELETE FROM PERSONA WHERE id_persona >= 100")
            << QStringList{
                   FilasGomez() << QString(nuevaInternacion)
                                       .replace(QStringLiteral("600000000001"), QStringLiteral("600000000003"))};
    }

    void otroPacienteRetenidoNoDetiene()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, gomez);
        QFETCH(QString, retenida);
        QFETCH(QString, borradas);
        QFETCH(QStringList, cambios);
        // The lambda calls the save runner itself, because SinEsperarLaRetenida supplies the
        // connection, the held row and the older snapshot, but does not wrap the save.
        SinEsperarLaRetenida(borradas, retenida, cambios, [&](Conexion &con) {
            ResultadoEstadia estadia;
            ResultadoEpisodio episodio;
            if (tipo == QLatin1String("internacion")) {
                DatosInternacion d = NuevaInternacion();
                // Keeps the stay as typed and changes the beneficiary to one that is not on the
                // roll, so that the save has to look for the person by document.
                if (gomez)
                    prueba::CabeceraEstadia(&d, BloqueGomez(), false);
                return EjecutarGuardado(
                    con, [&] { return GuardarInternacionNueva(con, d, &estadia); }, AjustesGuardadoInternacion().objeto);
            }
            if (tipo == QLatin1String("internacionpsi")) {
                const DatosInternacionPsi d = NuevaInternacionPsi();
                return EjecutarGuardado(
                    con, [&] { return GuardarInternacionPsiNueva(con, d, &estadia); },
                    AjustesGuardadoInternacionPsi().objeto);
            }
            // Reached by the one kind that is left, psiambulatorio.
            const DatosPsiAmbulatorio d = NuevoPsiAmbulatorio();
            return EjecutarGuardado(
                con, [&] { return GuardarPsiAmbulatorioNuevo(con, d, &episodio); }, EliminacionPsiAmbulatorio().objeto);
        });
    }

    // A record's deletion deletes its medication links by the record's key
    // alone: another record's link, held by a workstation correcting that
    // record, is not waited for, and the deletion passes without a box. Links
    // of the record stored and deleted while an older snapshot keeps them from
    // being purged still count in the record's index, which is what makes the
    // small table look cheaper to scan whole.

    void otroRegistroRetenidoNoDetieneEliminacion_data()
    {
        // A row takes its values by position, while QFETCH finds them by name. Here borradas comes
        // before retenida, the reverse of the table for new records, so rows cannot be copied
        // between the two as they are.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("borradas"); // stored and deleted under the older snapshot
        QTest::addColumn<QString>("retenida"); // the row the other workstation holds
        QTest::addColumn<QStringList>("cambios");

        // The statistics taken with a few records' links in the table.
        const QString vinculos =
            QStringLiteral("ANALYZE TABLE %1;"
                           "INSERT INTO %1 VALUES (100, 10, 1), (101, 10, 1), (102, 10, 1), (103, 10, 1);"
                           "DELETE FROM %1 WHERE C_MEDICACION >= 100");
        // The links to stays 12 and 13 go in ahead of the ANALYZE, so the statistics are taken
        // with links of four stays in the table. The held one is the link of stay 11. It has to
        // survive, and therefore does not appear in the list.
        QTest::newRow("internación") << QStringLiteral("internacion")
                                     << QStringLiteral("INSERT INTO MEDICACIONXINTERNACION VALUES (53, 12, 1), "
                                                       "(54, 13, 1);") +
                                            vinculos.arg(QStringLiteral("MEDICACIONXINTERNACION"))
                                     << QStringLiteral(
                                            "SELECT C_MEDICACION FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = 51 "
                                            "AND C_INTERNACION = 11 FOR UPDATE")
                                     << QStringList{QStringLiteral("-INTERNACION:10"),
                                                    QStringLiteral("-DIA_ESTADIA_INTERNACION:10"),
                                                    QStringLiteral("-DIA_ESTADIA_INTERNACION:10"),
                                                    QStringLiteral("-REL_DIAGNOSTICOSXINTERNACION:10"),
                                                    QStringLiteral("-REL_PRACTICASREALIZADASXINTERNACION:10"),
                                                    QStringLiteral("-REL_PRACTICASSOLICITADASXINTERNACION:10"),
                                                    QStringLiteral("-MEDICACIONXINTERNACION:50")};
        // D'ANGELO's stay and episode get a link of their own to be held,
        // other records one more.
        QTest::newRow("internación psiquiátrica")
            << QStringLiteral("internacionpsi")
            << QStringLiteral("INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (51, 11, 1), (53, 12, 1), (54, 13, 1);") +
                   vinculos.arg(QStringLiteral("MEDICACIONXINTERNACIONPSI"))
            << QStringLiteral("SELECT C_MEDICACION FROM MEDICACIONXINTERNACIONPSI WHERE C_MEDICACION = 51 "
                              "AND C_INTERNACION = 11 FOR UPDATE")
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"), QStringLiteral("-REL_DIAGNOSTICOSXINTERNACIONPSI:10"),
                           QStringLiteral("-REL_PRACTICASREALIZADASXINTERNACIONPSI:10"),
                           QStringLiteral("-REL_PRACTICASSOLICITADASXINTERNACIONPSI:10"),
                           QStringLiteral("-MEDICACIONXINTERNACIONPSI:52")};
        // The last episode in the base is 12, so both extra links go to it. Episode 11 has no link
        // in the base and gets entry 51, which is the one then held.
        QTest::newRow("ambulatorio psiquiátrico")
            << QStringLiteral("psiambulatorio")
            << QStringLiteral("INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (51, 11, 1), (53, 12, 1), (54, 12, 1);") +
                   vinculos.arg(QStringLiteral("MEDICACIONXAMBULATORIOPSI"))
            << QStringLiteral("SELECT C_MEDICACION FROM MEDICACIONXAMBULATORIOPSI WHERE C_MEDICACION = 51 "
                              "AND C_AMBULATORIO = 11 FOR UPDATE")
            << QStringList{QStringLiteral("-AMBULATORIOPSI:10"), QStringLiteral("-REL_DIAGNOSTICOSXAMBULATORIOPSI:10"),
                           QStringLiteral("-REL_PRACTICASREALIZADASXAMBULATORIOPSI:10"),
                           QStringLiteral("-REL_PRACTICASSOLICITADASXAMBULATORIOPSI:10"),
                           QStringLiteral("-MEDICACIONXAMBULATORIOPSI:60")};
    }

    void otroRegistroRetenidoNoDetieneEliminacion()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, borradas);
        QFETCH(QString, retenida);
        QFETCH(QStringList, cambios);
        // Record 10 is deleted in all three cases. It is the record the links 100 to 103 belonged
        // to, so its deletion is the one that meets their leftover index entries.
        SinEsperarLaRetenida(borradas, retenida, cambios, [&](Conexion &con) {
            ResultadoEstadia estadia;
            ResultadoEpisodio episodio;
            if (tipo == QLatin1String("internacion"))
                return EjecutarGuardado(
                    con, [&] { return EliminarInternacion(con, 10, &estadia); }, AjustesGuardadoInternacion().objeto);
            if (tipo == QLatin1String("internacionpsi"))
                return EjecutarGuardado(
                    con, [&] { return EliminarInternacionPsi(con, 10, &estadia); },
                    AjustesGuardadoInternacionPsi().objeto);
            // The remaining kind, the psychiatric episode. Its settings are passed twice: to the
            // deletion, for the tables, and to the save runner, for the name of what is saved.
            return EjecutarGuardado(
                con, [&] { return EliminarEpisodio(con, EliminacionPsiAmbulatorio(), 10, &episodio); },
                EliminacionPsiAmbulatorio().objeto);
        });
    }

    // ------------------------------------------------------------------
    // Every save that draws a key holds the table's key row (which every
    // other workstation's save of the kind waits for) no longer on the
    // first save after the workstation starts than on a later one: what
    // runs under the key row (its inserts, the key request itself) is made
    // ready before the row is asked for, not while others wait. Over a
    // link, from the request that takes the key row to the COMMIT: at most
    // tope round trips (the key request, one per insert, the COMMIT), on the
    // first save as on the second. Each save stores its rows, nothing else
    // changes.
    void primerGuardadoBajoClave_data()
    {
        QTest::addColumn<GuardadoDeClase>("guardar");
        QTest::addColumn<QStringList>("filas"); // the tables each save adds one row to
        // Three stands for the key request, one insert and the COMMIT. The medication case adds
        // two rows, the entry and its link, and is allowed four.
        QTest::addColumn<qint64>("tope");
        // Two different days, because a second visit of the same beneficiary to the provider on
        // one day is refused. The lambda holds the list by copy, as it runs after this function
        // has returned.
        const QStringList dias{QStringLiteral("15/04/2024"), QStringLiteral("16/04/2024")};
        QTest::newRow("visita") << GuardadoDeClase([dias](Conexion &con, int i) {
            DatosAmbulatorio d = NuevoAmbulatorio();
            d.fechaAtencion = dias[i];
            ResultadoEpisodio r;
            return GuardarAmbulatorioNuevo(con, d, &r);
        }) << QStringList{QStringLiteral("AMBULATORIO")}
                                << qint64(3);
        // The one the workstations' bench counts.
        QTest::newRow("visita de un beneficiario nuevo")
            << GuardadoDeClase([](Conexion &con, int i) {
                   // The two calls type benefit 600000000003 with document 333 and then
                   // 600000000004 with document 334. The second save thus also has a benefit, a
                   // person and a pair to store, and its count can be compared with the first.
                   DatosAfiliado bloque = BloqueGomez();
                   bloque.beneficio = QStringLiteral("60000000000%1").arg(3 + i);
                   bloque.nroDocumento = QStringLiteral("33%1").arg(3 + i);
                   DatosAmbulatorio d;
                   Episodio(&d, bloque, false, 2, QStringLiteral("15/04/2024"));
                   d.beneficioTipeado = bloque.beneficio;
                   ResultadoEpisodio r;
                   return GuardarAmbulatorioNuevo(con, d, &r);
               })
            << QStringList{QStringLiteral("AFILIADO"), QStringLiteral("AMBULATORIO"), QStringLiteral("BENEFICIO"),
                           QStringLiteral("PERSONA")}
            << qint64(5);
        QTest::newRow("episodio psiquiátrico") << GuardadoDeClase([](Conexion &con, int i) {
            // The episodes run from 15/04 to 20/04 and from 01/05 to 05/05/2024. Both have an end,
            // since a first one left open would make the second be refused.
            DatosPsiAmbulatorio d = NuevoPsiAmbulatorio();
            d.fechaAtencion = i == 0 ? QStringLiteral("15/04/2024") : QStringLiteral("01/05/2024");
            d.fechaFin = i == 0 ? QStringLiteral("20/04/2024") : QStringLiteral("05/05/2024");
            d.motivoFin = QStringLiteral("2");
            ResultadoEpisodio r;
            return GuardarPsiAmbulatorioNuevo(con, d, &r);
        }) << QStringList{QStringLiteral("AMBULATORIOPSI")}
                                               << qint64(3);
        QTest::newRow("internación") << GuardadoDeClase([](Conexion &con, int i) {
            // Two stays with a discharge, 10/04 to 12/04 and 20/04 to 22/04/2024. When the second
            // is saved, the first is neither open nor covering its admission, so it is not
            // refused.
            DatosInternacion d = NuevaInternacion();
            d.fechaIngreso = i == 0 ? QStringLiteral("10/04/2024") : QStringLiteral("20/04/2024");
            d.fechaEgreso = i == 0 ? QStringLiteral("12/04/2024") : QStringLiteral("22/04/2024");
            d.horaEgreso = QStringLiteral("10:00");
            d.motivoEgreso = QStringLiteral("2");
            ResultadoEstadia r;
            return GuardarInternacionNueva(con, d, &r);
        }) << QStringList{QStringLiteral("INTERNACION")}
                                     << qint64(3);
        QTest::newRow("internación psiquiátrica") << GuardadoDeClase([](Conexion &con, int i) {
            // The same two closed periods as for the hospitalisation, because this kind refuses a
            // new stay too while another is open at the provider.
            DatosInternacionPsi d = NuevaInternacionPsi();
            d.fechaIngreso = i == 0 ? QStringLiteral("10/04/2024") : QStringLiteral("20/04/2024");
            d.fechaEgreso = i == 0 ? QStringLiteral("12/04/2024") : QStringLiteral("22/04/2024");
            d.horaEgreso = QStringLiteral("10:00");
            d.motivoEgreso = QStringLiteral("2");
            ResultadoEstadia r;
            return GuardarInternacionPsiNueva(con, d, &r);
        }) << QStringList{QStringLiteral("INTERNACIONPSI")}
                                                  << qint64(3);
        QTest::newRow("medicación de una internación") << GuardadoDeClase([](Conexion &con, int i) {
            // An entry for stay 10 on 02/03/2024, inside its period of 01/03 to 05/03. The hour
            // changes from 10:30 to 11:30, so the second entry does not repeat the first.
            EntradaMedicacion e;
            e.monodroga = 1;
            e.dosis = QStringLiteral("1");
            e.fecha = QDate(2024, 3, 2);
            e.hora = i == 0 ? QStringLiteral("10:30") : QStringLiteral("11:30");
            // The save runner wants a bool and this function answers with an enumeration, so
            // whatever is not Guardado counts as a save that was not made.
            return InsertarMedicacion(con, VarianteMedicacion::Internacion, 10, e) == ResultadoMedicacion::Guardado;
        }) << QStringList{QStringLiteral("MEDICACION"), QStringLiteral("MEDICACIONXINTERNACION")}
                                                       << qint64(4);
    }
    void primerGuardadoBajoClave()
    {
        QFETCH(GuardadoDeClase, guardar);
        QFETCH(QStringList, filas);
        QFETCH(qint64, tope);
        // The medication case uses drug 1. kBase does not restore this table, so the row is
        // deleted before it is inserted, which lets the statement run again for each data row.
        // MONODROGA is not among the watched tables and leaves no mark in the changes.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM MONODROGA WHERE C_MONODROGA = 1;"
                           "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'PARACETAMOL');")));
        const QStringList antes = Foto(*m_base);
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            // The texts name the keys to be watched, one for each kind of record, one for the
            // medication and one for the person. The block ends the measuring, and the connection
            // that goes with it, before the tables are compared.
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion,
                                           {"ambulatorio", "ambulatoriopsi", "internacion", "internacionpsi",
                                            "medicacion", "persona"});
            QVERIFY(primero.listo());
            Conexion &con = primero.conexion();
            // Both saves go over the same connection. The first finds nothing made ready on it,
            // and the second can use what the first left, which is the difference the test
            // measures.
            for (int i = 0; i < 2; ++i)
                QVERIFY(primero.Medido([&] {
                    return EjecutarGuardado(con, [&] { return guardar(con, i); }, QString());
                }));
            // Taken inside the block, as the counts belong to primero and end with it.
            bajoClave = primero.bajoClave();
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(prueba::Textos(guion)));
        // Two saves that add one row each to the named tables, so every table is expected twice.
        QStringList esperadas;
        for (const QString &tabla : filas)
            esperadas << QLatin1Char('+') + tabla << QLatin1Char('+') + tabla;
        esperadas.sort();
        // Cut at the ':' so that the sign and the table remain; the values of the rows are left to
        // the tables of cases above. The list comes sorted from Cambios and stays so after the
        // cut, because ':' sorts before the letters, which puts AMBULATORIO ahead of
        // AMBULATORIOPSI in both forms.
        QStringList vistas;
        for (const QString &cambio : Cambios(antes, Foto(*m_base)))
            vistas << cambio.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(vistas, esperadas);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // An edit that moves a record to a beneficiary the roll lacks draws the
    // person key under its key row: the workstation's first such edit must
    // hold that row for no more round trips than its next one, and the two
    // edits leave each its beneficiary and the record on the second, nothing
    // else.
    void edicionDeUnBeneficiarioNuevoBajoClave_data()
    {
        // An edit of the kind's record 10; the record's table.
        using Edicion = EdicionConBeneficiario;
        // Edicion is a shorter name for EdicionConBeneficiario. An alias makes no new type, so the
        // test can fetch the column under the longer name.
        QTest::addColumn<Edicion>("editar");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("guardada"); // record 10 as the second edit leaves it
        // Round trips an edit may hold the person key's row: the key, the
        // person and the pair, the rewrite and the commit; a stay also reads
        // its row back. The record's other checks come before the key.
        QTest::addColumn<int>("tope");
        QTest::addColumn<bool>("revision"); // a review case: VRD_REVISION=1 runs it
        // Runs once for each edit. this is captured so that Leido can read the visit at that
        // moment: the second edit has to start from the row the first one stored.
        const Edicion visita([this](Conexion &con, const DatosAfiliado &bloque) {
            DatosAmbulatorio d = Ambulatorio10();
            // What the window read of the visit as stored now.
            d.leido = Leido(QStringLiteral("AMBULATORIO"), QStringLiteral("c_ambulatorio"), 10,
                            ColumnasMostradasAmbulatorio());
            // Laid over the loaded visit, of which the key, the modality and the reading stay in
            // place. Date and professional are the ones stored, so the edit changes the
            // beneficiary alone.
            Episodio(&d, bloque, false, 1, QStringLiteral("01/03/2024"));
            d.beneficioTipeado = bloque.beneficio;
            ResultadoEpisodio r;
            return GuardarAmbulatorioEditado(con, d, &r);
        });
        // 600000000004 is the beneficiary of the second edit. The first edit's, 600000000003, has
        // been replaced by then, and the rest equals row 10 of kBase.
        const QString visitaGuardada =
            QStringLiteral("+AMBULATORIO:10|N|5|1|1|01/03/2024|X1|X2|1|N|3|600000000004|00|1");
        QTest::newRow("visita") << visita << QStringLiteral("AMBULATORIO") << visitaGuardada << 5 << false;
        // The same course as for the visit. The end, the motive and the observations that
        // PsiAmbulatorio10 fills go back as they were, which the expected row shows as
        // 10/03/2024|2|ALTA.
        const Edicion episodio([this](Conexion &con, const DatosAfiliado &bloque) {
            DatosPsiAmbulatorio d = PsiAmbulatorio10();
            d.leido = Leido(QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_ambulatorio"), 10,
                            ColumnasMostradasPsiAmbulatorio());
            Episodio(&d, bloque, false, 1, QStringLiteral("01/03/2024"));
            ResultadoEpisodio r;
            return GuardarPsiAmbulatorioEditado(con, d, &r);
        });
        QTest::newRow("episodio psiquiátrico") << episodio << QStringLiteral("AMBULATORIOPSI")
                                               << QStringLiteral("+AMBULATORIOPSI:10|N|5|1|1|01/03/2024|X1|X2|1|N|1|"
                                                                 "600000000004|00|10/03/2024|2|ALTA|1")
                                               << 5 << false;
        // EstadiaEditada does for the stays what the two lambdas above do for the episodes. The
        // function is kept in a variable because the review case below uses it again with a lower
        // limit.
        const Edicion internacion =
            EstadiaEditada(AjustesGuardadoInternacion(), Internacion10, GuardarInternacionEditada);
        const QString internacionGuardada =
            QStringLiteral("+INTERNACION:10|N|5|1|X1|X2|1|N|3|600000000004|00|55|1|Especialista|01/03/2024|08:00|"
                           "05/03/2024|12:00|2|0|S|1|0|0|0|1.5|0|2.5|0|1");
        QTest::newRow("internación") << internacion << QStringLiteral("INTERNACION") << internacionGuardada << 6
                                     << false;
        QTest::newRow("internación psiquiátrica")
            << EstadiaEditada(AjustesGuardadoInternacionPsi(), InternacionPsi10, GuardarInternacionPsiEditada)
            << QStringLiteral("INTERNACIONPSI")
            << QStringLiteral("+INTERNACIONPSI:10|N|5|1|X1|X2|1|N|3|600000000004|00|"
                              "55|5|Especialista|20-12345678-9|01/03/2024|08:00|"
                              "05/03/2024|12:00|2|1")
            << 6 << false;
        // Review cases. The record's row holds the benefit and the kinship,
        // known before the person key, not the person's key: its rewrite
        // (and a stay's read back) could run before the key row, under the
        // record's own lock, held since it was verified. Under the row: the
        // key, the person, the pair, the COMMIT.
        QTest::newRow("revisión: visita") << visita << QStringLiteral("AMBULATORIO") << visitaGuardada << 4 << true;
        QTest::newRow("revisión: internación")
            << internacion << QStringLiteral("INTERNACION") << internacionGuardada << 4 << true;
    }
    void edicionDeUnBeneficiarioNuevoBajoClave()
    {
        QFETCH(EdicionConBeneficiario, editar);
        QFETCH(QString, tabla);
        QFETCH(QString, guardada);
        QFETCH(int, tope);
        QFETCH(bool, revision);
        // Skipped before anything is read or saved. An unset variable reads as 0, so the review
        // cases do not run unless they are asked for.
        if (revision && qEnvironmentVariableIntValue("VRD_REVISION") != 1)
            QSKIP("review case: VRD_REVISION=1 runs it");
        const QStringList antes = Foto(*m_base);
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            // Just the person's key is watched: the edited record keeps its key 10, so the person
            // is the one new key an edit draws.
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion, {"persona"});
            QVERIFY(primero.listo());
            Conexion &con = primero.conexion();
            for (int i = 0; i < 2; ++i) {
                // A beneficiary the roll lacks in both rounds: 600000000003 with document 333,
                // then 600000000004 with 334. The same one twice would leave the second edit
                // without a person to create, and the two counts could not be compared.
                DatosAfiliado bloque = BloqueGomez();
                bloque.beneficio = QStringLiteral("60000000000%1").arg(3 + i);
                bloque.nroDocumento = QStringLiteral("33%1").arg(3 + i);
                const bool ok = primero.Medido(
                    [&] { return EjecutarGuardado(con, [&] { return editar(con, bloque); }, QString()); });
                // The message names the round, 0 or 1, as one line serves both edits.
                QVERIFY2(ok, qPrintable(QStringLiteral("edit %1 refused").arg(i)));
            }
            bajoClave = primero.bajoClave();
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(prueba::Textos(guion)));
        QStringList vistas;
        // Receives the new row of the edited record, of whatever kind, to be compared whole at the
        // end. The ':' in the search below keeps AMBULATORIO from matching a row of
        // AMBULATORIOPSI.
        QString visita;
        for (const QString &cambio : Cambios(antes, Foto(*m_base))) {
            vistas << cambio.section(QLatin1Char(':'), 0, 0);
            if (cambio.startsWith(QLatin1Char('+') + tabla + QLatin1Char(':')))
                visita = cambio;
        }
        // The edited record stands once with each sign although it was saved twice, since the
        // photos are from before the first edit and after the second, and the state in between is
        // not seen. Each beneficiary adds a row of its own, so those tables stand twice.
        QStringList esperadas{"+AFILIADO", "+AFILIADO", "+BENEFICIO", "+BENEFICIO", "+PERSONA", "+PERSONA",
                              QLatin1Char('-') + tabla, QLatin1Char('+') + tabla};
        esperadas.sort();
        // Sorted once more after the cut, so that both lists are in the same order whichever table
        // the case edits.
        vistas.sort();
        QCOMPARE(vistas, esperadas);
        QCOMPARE(visita, guardada);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

private:
    // guardar run on a connection of its own, which waits a second for a lock
    // at the most, while another workstation holds the row retenida reads and
    // the rows borradas stores and deletes cannot be purged (an older snapshot
    // keeps them, as a long report at another workstation does): the save
    // passes without a box, and the tables change by cambios alone.
    void SinEsperarLaRetenida(const QString &borradas, const QString &retenida, const QStringList &cambios,
                              const std::function<bool(Conexion &)> &guardar)
    {
        // The order of the steps matters: the snapshot is opened, the rows are stored and deleted,
        // the tables are photographed, the other row is locked, and then the save runs. Both
        // helper connections stay open until the save has answered.
        auto vista = AbrirConexion(m_base->cadenaConexion());
        // InnoDB takes a snapshot at START TRANSACTION only under REPEATABLE READ. Under READ
        // COMMITTED the clause has no effect, and the deleted rows could be purged before the save
        // runs.
        vista->Ejecutar(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        vista->Ejecutar(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        QVERIFY(!vista->Execute(QStringLiteral("SELECT COUNT(*) FROM PERSONA"))->Eof());
        // Stored and deleted after the snapshot was taken, so InnoDB has to keep the old versions,
        // and their index entries, for as long as vista's transaction is open.
        QVERIFY(m_base->ejecutarSql(borradas));
        // Taken after borradas, because some rows it stores are meant to stay, such as the
        // spouse's stay 9 or the extra medication links. They are not to count as changes made by
        // the save.
        const QStringList antes = Foto(*m_base);
        auto otra = AbrirConexion(m_base->cadenaConexion());
        // At read committed, a locking read keeps the row it finds and no gaps around it. A save
        // that has to wait is thus waiting for that row and not for a place next to it.
        Transaccion retiene(*otra, Conexion::Aislamiento::LecturaConfirmada);
        // The row has to be there. With nothing locked the save would pass and the test would show
        // nothing.
        QVERIFY(!otra->Execute(retenida)->Eof());

        prueba::GuionMensajes guion;
        auto con = AbrirConexion(m_base->cadenaConexion());
        // A wait for the other's row would end in a lock-wait timeout.
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        // Runs while the held row and the snapshot are both still in place. The answer is kept and
        // checked after the boxes, whose text tells more about a failure than a plain false.
        const bool ok = guardar(*con);
        QVERIFY2(guion.cantidad() == 0, qPrintable(prueba::Textos(guion)));
        QVERIFY(ok);
        // Released only after the save has answered, so a save that passed did so with the row
        // still locked.
        retiene.Commit();
        vista->Ejecutar(QStringLiteral("COMMIT"));
        // Neither the holder nor the snapshot writes anything, so whatever differs from the photo
        // is the save's own doing.
        QCOMPARE(Cambios(antes, Foto(*m_base)), Esperados(cambios));
    }

    // The rows of the stay tables above, new stays apart from edited ones.

    static void filasInternacionPsiNueva(const CambioInternacionPsi &igual, const QString &nueva)
    {
        // Adds its rows to the table of the data function that calls it, so the values follow the
        // columns of internacionPsi_data. The beneficiary's stay 12 is open at provider 6 and does
        // not stop this one at provider 5.
        QTest::newRow("nueva") << qint64(0) << igual << QString() << false << RechazoEstadia::Ninguno << QString()
                               << QStringList{nueva};
        // This kind takes the order number as typed: only nothing or "0" is missing.
        QTest::newRow("nueva por orden con blancos")
            << qint64(0) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // Modality 2 asks for an order number. Two blanks pass as one, but are stored
                   // as NULL: the expected row has the modality 2 followed by N.
                   d.modalidad = QStringLiteral("2");
                   d.nroOrden = QStringLiteral("  ");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QString(nueva).replace(QStringLiteral("|N|N|1|N|N|"), QStringLiteral("|N|N|2|N|N|"))};
        // The lambda keeps a pointer to a string literal, which lives as long as the program, so
        // it still holds when the row runs. addRow puts the value into the row's name, which keeps
        // the two names apart.
        for (const char *orden : {"", "0"})
            QTest::addRow("por orden sin número \"%s\"", orden)
                << qint64(0) << CambioInternacionPsi([orden](DatosInternacionPsi &d) {
                       d.modalidad = QStringLiteral("2");
                       d.nroOrden = QString::fromLatin1(orden);
                   })
                << QString() << false << RechazoEstadia::Orden << QString() << QStringList{};
        QTest::newRow("nueva de un beneficiario nuevo")
            << qint64(0)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { prueba::CabeceraEstadia(&d, BloqueGomez(), false); })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{FilasGomez() << QString(nueva).replace(QStringLiteral("600000000001"),
                                                                  QStringLiteral("600000000003"))};
        QTest::newRow("nueva con un parentesco de baja")
            << qint64(0) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // Kinship 98 is inactive. This kind refuses it and stores nothing of the
                   // beneficiary, whereas the hospitalisation accepts the same block.
                   prueba::CabeceraEstadia(&d, BloqueGomez(QStringLiteral("98")), false);
               })
            << QString() << false << RechazoEstadia::Resolucion << QStringLiteral("El parentesco no existe")
            << QStringList{};
        // The beneficiary's stay 11 was admitted on 10/03/2024 at this provider and has no
        // discharge date.
        QTest::newRow("abierta sin egreso")
            << qint64(0)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { prueba::CabeceraEstadia(&d, BloqueDangelo(), true); })
            << QString() << false << RechazoEstadia::Abierta << QString() << QStringList{};
        // Stay 10 ends on that day at 12:00 and the new admission keeps its 10:30, so the patient
        // would still be in the earlier stay.
        QTest::newRow("ingreso el día de un egreso")
            << qint64(0)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { d.fechaIngreso = QStringLiteral("05/03/2024"); })
            << QString() << false << RechazoEstadia::Anterior << QString() << QStringList{};
        QTest::newRow("misma admisión que otra") << qint64(0) << CambioInternacionPsi([](DatosInternacionPsi &d) {
            // Day and hour of the admission of stay 14, whose discharge is dated before it, on
            // 01/06/2024. That stay is neither open nor covers the day, so what refuses the new
            // one is the comparison of the two admissions.
            d.fechaIngreso = QStringLiteral("10/06/2024");
            d.horaIngreso = QStringLiteral("10:00");
        }) << QString() << false << RechazoEstadia::Misma
                                                 << QString() << QStringList{};
        // As typed, the new stay would be accepted. It has to wait for the pair's row, and the
        // stay 9 it finds after the wait, without a discharge, refuses it. The columns that the
        // other workstation's insert leaves out show as N in its row.
        QTest::newRow("otra estación guarda una abierta del paciente")
            << qint64(0) << igual
            << TomaPerez(QStringLiteral("INSERT INTO INTERNACIONPSI (c_internacion, c_prestador, c_boca_atencion, "
                                        "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, n_activo) "
                                        "VALUES (9, 5, 1, '600000000001', '00', '2024-04-01', '09:00', 1)"))
            << true << RechazoEstadia::Abierta << QString()
            << QStringList{QStringLiteral("+INTERNACIONPSI:9|N|5|1|N|N|N|N|N|600000000001|00|N|N|N|N|01/04/2024|"
                                          "09:00|N|N|N|1")};
    }

    // The rows that edit stay 10. An accepted edit is expected as cabecera10 followed by what the
    // window wrote. A refused one shows guardada10 with the other workstation's change in it, its
    // deletion, or nothing at all.
    static void filasInternacionPsiEditada(const CambioInternacionPsi &igual, const QString &cabecera10, const QString &guardada10)
    {
        // An edit writes every column the window shows, the discharge included.
        QTest::newRow("editada")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // The discharge date stays as loaded, so the hour 13:00 and the motive 3 show
                   // that the edit itself wrote the discharge.
                   d.hospitalizadoPor = QStringLiteral("Medico de Cabecera");
                   d.cuitDerivante = QStringLiteral("27-23456789-0");
                   d.horaEgreso = QStringLiteral("13:00");
                   d.motivoEgreso = QStringLiteral("3");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"),
                           cabecera10 + QStringLiteral("Medico de Cabecera|27-23456789-0|01/03/2024|08:00|05/03/2024|"
                                                       "13:00|3|1")};
        QTest::newRow("editada sin egreso")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // Turns stay 10 into an open one. The motive, left without a value, is stored
                   // as NULL, and the hour as the 00:00 typed. The details of the stay all lie
                   // after the admission, so they are no obstacle.
                   d.fechaEgreso.clear();
                   d.horaEgreso = QStringLiteral("00:00");
                   d.motivoEgreso = QVariant();
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"),
                           cabecera10 + QStringLiteral("Especialista|20-12345678-9|01/03/2024|08:00|N|00:00|N|1")};
        // Requested practices and medication count by the day, performed
        // practices to the minute.
        QTest::newRow("egreso el día de la medicación")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // Medication 52 is of 04/03/2024 and the requested practice of 03/03/2024, so
                   // both remain inside, as does the practice performed on 02/03 at 10:00.
                   d.fechaEgreso = QStringLiteral("04/03/2024");
                   d.horaEgreso = QStringLiteral("09:00");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"),
                           cabecera10 + QStringLiteral("Especialista|20-12345678-9|01/03/2024|08:00|04/03/2024|09:00|"
                                                       "2|1")};
        QTest::newRow("egreso antes de una práctica del mismo día")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // The practice of 02/03/2024 was performed at 10:00, an hour after the new
                   // discharge. The requested practice of 03/03 and the medication of 04/03 are
                   // left outside as well, but the expected text names the performed practices
                   // alone.
                   d.fechaEgreso = QStringLiteral("02/03/2024");
                   d.horaEgreso = QStringLiteral("09:00");
               })
            << QString() << false << RechazoEstadia::Fechas
            << QStringLiteral("Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido ") + kFueraDeRango
            << QStringList{};
        QTest::newRow("sin egreso, ingreso después de una práctica")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // The stay would begin on 03/03/2024, after the practice performed on 02/03.
                   // Without a discharge there is no range, and the text speaks of the admission
                   // instead.
                   d.fechaIngreso = QStringLiteral("03/03/2024");
                   d.fechaEgreso.clear();
                   d.motivoEgreso = QVariant();
               })
            << QString() << false << RechazoEstadia::Fechas
            << QStringLiteral("Existen PRACTICAS REALIZADAS con Fecha menor  a la fecha de Ingreso, VERIFIQUE POR "
                              "FAVOR ! ")
            << QStringList{};
        QTest::newRow("editada al ingreso y egreso de otra")
            << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
                   // Stay 13 goes from 20/03/2024 10:00 to 25/03/2024. The practices of stay 10
                   // would fall outside the new dates too, yet the expected answer is Misma, so
                   // the comparison with other stays is settled before the one with the details.
                   d.fechaIngreso = QStringLiteral("20/03/2024");
                   d.horaIngreso = QStringLiteral("10:00");
                   d.fechaEgreso = QStringLiteral("25/03/2024");
               })
            << QString() << false << RechazoEstadia::Misma << QString() << QStringList{};
        QTest::newRow("editada por orden con \"0\"") << qint64(10) << CambioInternacionPsi([](DatosInternacionPsi &d) {
            // With modality 2 a "0" counts as no order number, on an edit as on a new stay.
            d.modalidad = QStringLiteral("2");
            d.nroOrden = QStringLiteral("0");
        }) << QString() << false << RechazoEstadia::Orden
                                                     << QString() << QStringList{};
        // The referring CUIT is among the columns this window shows, so its change refuses the
        // edit although the clerk touched another field. The history number 56 is not written.
        QTest::newRow("cambiada en otra estación")
            << qint64(10)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACIONPSI SET CUIT_PROF_DERIVANTE = '20-99999999-9' WHERE "
                              "c_internacion = 10")
            << false << RechazoEstadia::Modificada << QString()
            << QStringList{
                   QStringLiteral("-INTERNACIONPSI:10"),
                   QString(guardada10).replace(QStringLiteral("20-12345678-9"), QStringLiteral("20-99999999-9"))};
        // The discharge is part of what this window read, so a change in its hour alone is enough
        // to refuse. An edit of a hospitalisation, in contrast, passes over a discharge changed
        // elsewhere.
        QTest::newRow("egreso cambiado en otra estación")
            << qint64(10)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACIONPSI SET d_hora_egreso = '14:00' WHERE c_internacion = 10") << false
            << RechazoEstadia::Modificada << QString()
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"),
                           QString(guardada10).replace(QStringLiteral("12:00"), QStringLiteral("14:00"))};
        // Refused although the window changed nothing, since there is no row left that the save
        // could write.
        QTest::newRow("eliminada en otra estación")
            << qint64(10) << igual << QStringLiteral("DELETE FROM INTERNACIONPSI WHERE c_internacion = 10") << false
            << RechazoEstadia::Desaparecida << QString() << QStringList{QStringLiteral("-INTERNACIONPSI:10")};
        // The other workstation still holds the row when the save asks for it. After the wait the
        // history number is 57 where 55 was read, and the edit has to be refused by that newer
        // value.
        QTest::newRow("cambiada en otra estación mientras se guarda")
            << qint64(10)
            << CambioInternacionPsi([](DatosInternacionPsi &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACIONPSI SET n_nro_historia_clinica = 57 WHERE c_internacion = 10") << true
            << RechazoEstadia::Modificada << QString()
            << QStringList{QStringLiteral("-INTERNACIONPSI:10"),
                           QString(guardada10).replace(QStringLiteral("|55|"), QStringLiteral("|57|"))};
    }

    // The rows for a new hospitalisation. nueva is the row stored when the record goes in as
    // typed, and the cases put their difference into a copy of it with replace. A refused case
    // expects no change at all, or the other workstation's alone.
    static void filasInternacionNueva(const CambioInternacion &igual, const QString &nueva)
    {
        QTest::newRow("nueva") << qint64(0) << igual << QString() << false << RechazoEstadia::Ninguno << QString()
                               << QStringList{nueva};
        // The order number "00" is accepted and stored as 0, while a plain "0" is refused further
        // down. One of the newborn counts is typed; those left out are stored as NULL and not as
        // 0.
        QTest::newRow("nueva en la red 7, con orden y recién nacido")
            << qint64(0) << CambioInternacion([](DatosInternacion &d) {
                   d.red = QStringLiteral("7");
                   d.modalidad = QStringLiteral("2");
                   d.nroOrden = QStringLiteral("00");
                   d.tipoParto = QStringLiteral("M");
                   d.hijasVivas = QStringLiteral("2");
                   d.autopsia = QStringLiteral("1");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("+INTERNACION:15|7|5|1|N|N|2|0|N|600000000001|00|77|1|Especialista|"
                                          "10/04/2024|10:30|N|00:00|N|1|M|N|2|N|N|0|0|0|0|1")};
        QTest::newRow("nueva de un beneficiario nuevo")
            << qint64(0)
            << CambioInternacion([](DatosInternacion &d) { prueba::CabeceraEstadia(&d, BloqueGomez(), false); })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{FilasGomez() << QString(nueva).replace(QStringLiteral("600000000001"),
                                                                  QStringLiteral("600000000003"))};
        // Document 111 leads to person 5 and the benefit is stored already, so kinship 01 adds a
        // single AFILIADO row. Besides its key, the stay differs from the usual one in the kinship
        // alone.
        QTest::newRow("nueva de otro parentesco de la misma persona")
            << qint64(0) << CambioInternacion([](DatosInternacion &d) {
                   prueba::CabeceraEstadia(&d, BloquePerez(QStringLiteral("01")), false);
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("+AFILIADO:600000000001|01|5|N|N|N|N|1|{hoy}|N|N|N|N|1|N"),
                           QString(nueva).replace(QStringLiteral("|00|77|"), QStringLiteral("|01|77|"))};
        // This kind does not refuse a kinship without an active row.
        QTest::newRow("nueva con un parentesco de baja")
            << qint64(0) << CambioInternacion([](DatosInternacion &d) {
                   // The inactive kinship 98 goes into the pair's row and into the stay's row
                   // alike. The psychiatric stay refuses the same block.
                   prueba::CabeceraEstadia(&d, BloqueGomez(QStringLiteral("98")), false);
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{FilasGomez(QStringLiteral("98")) << QString(nueva).replace(
                               QStringLiteral("600000000001|00"), QStringLiteral("600000000003|98"))};
        // The beneficiary's stay 11, at this same provider, has been without a discharge since
        // 10/03/2024.
        QTest::newRow("abierta sin egreso")
            << qint64(0)
            << CambioInternacion([](DatosInternacion &d) { prueba::CabeceraEstadia(&d, BloqueDangelo(), true); })
            << QString() << false << RechazoEstadia::Abierta << QString() << QStringList{};
        QTest::newRow("abierta en el prestador 6") << qint64(0) << CambioInternacion([](DatosInternacion &d) {
            // Here the beneficiary meets the stay 12 that has been open at provider 6 since
            // 01/01/2024. The same stay does not stop the cases at provider 5, so open stays are
            // looked for within the provider.
            d.prestador = QStringLiteral("6");
            d.fechaIngreso = QStringLiteral("01/07/2024");
        }) << QString() << false << RechazoEstadia::Abierta
                                                   << QString() << QStringList{};
        // The admission keeps its 10:30, and stay 10 ends on that day at 12:00, so the new stay
        // would begin inside the earlier one.
        QTest::newRow("ingreso el día de un egreso")
            << qint64(0)
            << CambioInternacion([](DatosInternacion &d) { d.fechaIngreso = QStringLiteral("05/03/2024"); })
            << QString() << false << RechazoEstadia::Anterior << QString() << QStringList{};
        QTest::newRow("misma admisión que otra") << qint64(0) << CambioInternacion([](DatosInternacion &d) {
            // The admission of stay 14, day and hour. As its discharge is dated earlier than that,
            // it is neither open nor covers the day, and just the comparison of admissions can
            // find it.
            d.fechaIngreso = QStringLiteral("10/06/2024");
            d.horaIngreso = QStringLiteral("10:00");
        }) << QString() << false << RechazoEstadia::Misma
                                                 << QString() << QStringList{};
        QTest::newRow("misma admisión a otra hora")
            << qint64(0) << CambioInternacion([](DatosInternacion &d) {
                   // An hour after the admission of stay 14 makes it a different admission, so a
                   // new stay is compared by day and hour together.
                   d.fechaIngreso = QStringLiteral("10/06/2024");
                   d.horaIngreso = QStringLiteral("11:00");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{
                   QString(nueva).replace(QStringLiteral("10/04/2024|10:30"), QStringLiteral("10/06/2024|11:00"))};
        QTest::newRow("misma admisión en otra red")
            << qint64(0) << CambioInternacion([](DatosInternacion &d) {
                   // Stay 14 has no network. The same day and hour under network 7 are no
                   // repetition, so the network is part of the comparison.
                   d.red = QStringLiteral("7");
                   d.fechaIngreso = QStringLiteral("10/06/2024");
                   d.horaIngreso = QStringLiteral("10:00");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QString(nueva)
                               .replace(QStringLiteral("15|N|5"), QStringLiteral("15|7|5"))
                               .replace(QStringLiteral("10/04/2024|10:30"), QStringLiteral("10/06/2024|10:00"))};
        // Two blanks are refused here as well, where the psychiatric stay accepts them. As there,
        // the captured pointer refers to a literal and still holds when the row runs.
        for (const char *orden : {"", "0", "  "})
            QTest::addRow("por orden sin número \"%s\"", orden)
                << qint64(0) << CambioInternacion([orden](DatosInternacion &d) {
                       d.modalidad = QStringLiteral("2");
                       d.nroOrden = QString::fromLatin1(orden);
                   })
                << QString() << false << RechazoEstadia::Orden << QString() << QStringList{};
        // The pair's row taken by another workstation that stores an open
        // stay of the patient: this save waits for it and then sees it.
        QTest::newRow("otra estación guarda una abierta del paciente")
            << qint64(0) << igual
            << TomaPerez(QStringLiteral("INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, "
                                        "id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso, n_activo) "
                                        "VALUES (9, 5, 1, '600000000001', '00', '2024-04-01', '09:00', 1)"))
            << true << RechazoEstadia::Abierta << QString()
            << QStringList{QStringLiteral("+INTERNACION:9|N|5|1|N|N|N|N|N|600000000001|00|N|N|N|01/04/2024|09:00|N|"
                                          "N|N|N|N|N|N|N|N|N|N|N|N|1")};
    }

    // The rows that edit stay 10 or stay 11. For stay 10 an expected row is mostly put together
    // from cabecera10, the columns that the edit writes, and egreso10, the tail that it leaves
    // alone.
    static void filasInternacionEditada(const CambioInternacion &igual, const QString &cabecera10, const QString &egreso10)
    {
        // An edit writes the header as shown; the imports' columns, the
        // discharge, its day counts and the newborn data stay as stored,
        // whatever the window showed of them.
        QTest::newRow("editada")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) {
                   // Header and discharge values are changed together. The expected row takes up
                   // the first, with history 56, type 2, order 123 and the hour 08:30, and closes
                   // with the old tail, so the autopsy and the emptied discharge typed here are
                   // not written.
                   d.historiaClinica = QStringLiteral("56");
                   d.tipoInternacion = QStringLiteral("2");
                   d.hospitalizadoPor = QStringLiteral("Medico de Guardia");
                   d.modalidad = QStringLiteral("2");
                   d.nroOrden = QStringLiteral("123");
                   d.horaIngreso = QStringLiteral("08:30");
                   d.fechaEgreso.clear();
                   d.motivoEgreso = QVariant();
                   d.autopsia = QStringLiteral("1");
                   d.tipoParto = QVariant();
                   d.diasUti = QStringLiteral("0");
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           cabecera10 +
                               QStringLiteral("2|123|3|600000000001|00|56|2|Medico de Guardia|01/03/2024|08:30") +
                               egreso10};
        // The stay keeps its key and passes to the new beneficiary. The rows of the former one are
        // not touched and so do not appear in the list.
        QTest::newRow("editada a un beneficiario nuevo")
            << qint64(10)
            << CambioInternacion([](DatosInternacion &d) { prueba::CabeceraEstadia(&d, BloqueGomez(), false); })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{FilasGomez() << QStringLiteral("-INTERNACION:10")
                                        << cabecera10 +
                                               QStringLiteral("1|N|3|600000000003|00|55|1|Especialista|"
                                                              "01/03/2024|08:00") +
                                               egreso10};
        // The save has to answer true and the photos have to be equal. The case also shows that
        // Internacion10 repeats the stored header without a difference.
        QTest::newRow("editada sin cambios")
            << qint64(10) << igual << QString() << false << RechazoEstadia::Ninguno << QString() << QStringList{};
        // Stay 13 was admitted on 20/03/2024 at 10:00, while this edit keeps the hour 08:00 of
        // stay 10. On an edit the same day is enough to refuse, whereas a new stay an hour apart
        // from another is accepted.
        QTest::newRow("editada a la admisión de otra")
            << qint64(10)
            << CambioInternacion([](DatosInternacion &d) { d.fechaIngreso = QStringLiteral("20/03/2024"); })
            << QString() << false << RechazoEstadia::Misma << QString() << QStringList{};
        // The care areas of stay 10 begin on 01/03 and on 03/03/2024. None begins on the new day,
        // and that is what refuses the move: the practice of 02/03 at 10:00 would still come after
        // the admission at 08:00.
        QTest::newRow("editada a un día sin área")
            << qint64(10)
            << CambioInternacion([](DatosInternacion &d) { d.fechaIngreso = QStringLiteral("02/03/2024"); })
            << QString() << false << RechazoEstadia::Area << QString() << QStringList{};
        // A care area does begin on 03/03/2024, so the move gets past that check and fails on the
        // practice performed on 02/03, which the stay would no longer cover.
        QTest::newRow("editada después de una práctica")
            << qint64(10)
            << CambioInternacion([](DatosInternacion &d) { d.fechaIngreso = QStringLiteral("03/03/2024"); })
            << QString() << false << RechazoEstadia::Fechas
            << QStringLiteral("Existen PRACTICAS REALIZADAS con Fechas fuera del rango establecido ") + kFueraDeRango
            << QStringList{};
        // A stay without areas may move its admission; not past its medication.
        QTest::newRow("abierta editada después de su medicación")
            << qint64(11) << CambioInternacion([](DatosInternacion &d) {
                   // The record arrives filled as stay 10, so the beneficiary and the discharge
                   // have to be set for stay 11. Its medication 51 was given on 11/03/2024, the
                   // day before the admission typed here.
                   prueba::CabeceraEstadia(&d, BloqueDangelo(), true);
                   d.fechaIngreso = QStringLiteral("12/03/2024");
                   d.horaIngreso = QStringLiteral("09:00");
                   d.fechaEgreso.clear();
               })
            << QString() << false << RechazoEstadia::Fechas
            << QStringLiteral("Existen MEDICAMENTOS con  Fecha menor  a la fecha de Ingreso, VERIFIQUE POR FAVOR !")
            << QStringList{};
        QTest::newRow("abierta editada antes de su medicación")
            << qint64(11) << CambioInternacion([](DatosInternacion &d) {
                   prueba::CabeceraEstadia(&d, BloqueDangelo(), true);
                   // Stay 11 has NULL in these three columns. Left as they came from stay 10, the
                   // values 55, 1 and Especialista would be written to it and spoil the expected
                   // row.
                   d.historiaClinica = QVariant();
                   d.tipoInternacion = QVariant();
                   d.hospitalizadoPor = QVariant();
                   // The very day and hour of medication 51, which is then not earlier than the
                   // admission, so the edit passes. One day more, as in the case above, is
                   // refused.
                   d.fechaIngreso = QStringLiteral("11/03/2024");
                   d.horaIngreso = QStringLiteral("09:00");
                   d.fechaEgreso.clear();
               })
            << QString() << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACION:11"),
                           QStringLiteral("+INTERNACION:11|N|5|1|N|N|1|N|N|600000000002|00|N|N|N|11/03/2024|09:00|N|"
                                          "00:00|N|0|N|N|N|N|N|0|0|0|0|1")};
        // Stay 10 has no order number, and the case sets modality 2 without typing one.
        QTest::newRow("editada por orden sin número")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) { d.modalidad = QStringLiteral("2"); })
            << QString() << false << RechazoEstadia::Orden << QString() << QStringList{};
        // The hospitalised-by text is among the columns the window read, so the edit is refused.
        // The row keeps the other workstation's text, and the history number 56 is not written.
        QTest::newRow("cambiada en otra estación")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACION SET d_hospitalizado_por = 'Especialista 2' WHERE c_internacion = 10")
            << false << RechazoEstadia::Modificada << QString()
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           cabecera10 + QStringLiteral("1|N|3|600000000001|00|55|1|Especialista 2|01/03/2024|08:00") +
                               egreso10};
        // The discharge is not among what the header shows: recorded
        // elsewhere meanwhile, it stays, and the header is written.
        QTest::newRow("egreso deshecho en otra estación")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACION SET f_fecha_egreso = NULL, id_tipo_egreso = NULL WHERE "
                              "c_internacion = 10")
            << false << RechazoEstadia::Ninguno << QString()
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           cabecera10 + QStringLiteral("1|N|3|600000000001|00|56|1|Especialista|01/03/2024|08:00|N|"
                                                       "12:00|N|0|S|1|0|0|0|1.5|0|2.5|0|1")};
        // With the row gone there is nothing to compare or to write, so the answer has to be
        // Desaparecida and not Modificada, even for an edit without changes.
        QTest::newRow("eliminada en otra estación")
            << qint64(10) << igual << QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 10") << false
            << RechazoEstadia::Desaparecida << QString() << QStringList{QStringLiteral("-INTERNACION:10")};
        // Committed while the save waits for the row. The save has to judge by what the row holds
        // after the wait, 57 where 55 was read. With the older value it would find no difference
        // and write its 56 over the other's change.
        QTest::newRow("cambiada en otra estación mientras se guarda")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("UPDATE INTERNACION SET n_nro_historia_clinica = 57 WHERE c_internacion = 10") << true
            << RechazoEstadia::Modificada << QString()
            << QStringList{QStringLiteral("-INTERNACION:10"),
                           cabecera10 + QStringLiteral("1|N|3|600000000001|00|57|1|Especialista|01/03/2024|08:00") +
                               egreso10};
        // The row that the save is waiting for disappears when the other workstation commits. The
        // save has to answer that the stay is gone, and must not store it again.
        QTest::newRow("eliminada en otra estación mientras se guarda")
            << qint64(10) << CambioInternacion([](DatosInternacion &d) { d.historiaClinica = QStringLiteral("56"); })
            << QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 10") << true
            << RechazoEstadia::Desaparecida << QString() << QStringList{QStringLiteral("-INTERNACION:10")};
    }
};

QTEST_MAIN(TestDatosServicios)
#include "test_datosservicios.moc"
