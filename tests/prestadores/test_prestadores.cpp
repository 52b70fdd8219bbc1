#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/datosprestador.h"
#include "providers/frmprestadorabm.h"
#include "providers/ventanasprestadores.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"
#include "tests/support/otraestacion.h"
#include "tests/support/registroprestador.h"
#include "tests/support/relevo.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <functional>
#include <vector>

using namespace vrd;
using prueba::ElegirDato;
using prueba::OtraEstacion;

namespace {

const QString kCuitInd = QStringLiteral("20-12345678-6");
const QString kCuitInst = QStringLiteral("30-60000002-7");
const QString kCuitRed = QStringLiteral("30-50000001-1");

// Professionals 1 and 2 active, 3 inactive; network 7 (CUIT 100) active and
// network 8 (CUIT 101) already a provider (inactive 51); an inactive institution
// 50 holding an installation id, a number, a SAP and a name; professional 2 is
// the individual provider 52; an active CUIT row of nobody's (102).
const QString kBase = QStringLiteral(
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO, "
    "N_DOCUMENTO, D_CALLE, NPOSTAL, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 'MITRE', '4000', 1), "
    "(2, 'BENITEZ BETO', 2, 2222, 'DNI', 222, NULL, NULL, 1), (3, 'CASAS CARLA', 3, 3333, 'DNI', 333, NULL, NULL, 0);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (100, '30-50000001-1', 1), (101, '30-71234567-1', 1), "
    "(102, '27-22222222-8', 1), (103, '20-30000000-3', 0);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, NPOSTAL, NI_ACTIVO) VALUES "
    "(7, 'REDSUR', 'Red del Sur', 100, 'BELGRANO', '4000', 1), (8, 'REDNOR', 'Red del Norte', 101, NULL, NULL, 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, N_ACTIVO, C_INSTALACION) VALUES "
    "(50, 'P50', 500, 2, 0, 'INST-1'), (51, NULL, NULL, 3, 0, NULL), (52, 'P52', NULL, 1, 1, NULL);"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, NPOSTAL, N_ACTIVO) VALUES "
    "(50, 'CLINICA VIEJA', 103, NULL, 0);"
    "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED, N_ACTIVO) VALUES (51, 8, 0);"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 2, 1);");

// The stored providers the data module's cases edit and deactivate: the
// individual 60 (CUIT 110, the inactive professional 3), the institution 70
// (CUIT 120) and the network provider 80 (network 9, whose CUIT is 130).
const QString kGuardados = QStringLiteral(
    "INSERT INTO CUIT VALUES (110, '20-22222222-3', 1, NULL), (120, '30-60000002-7', 1, NULL), "
    "(130, '30-70000000-5', 1, NULL);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, NI_ACTIVO) VALUES "
    "(9, 'REDOES', 'Red del Oeste', 130, 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_NRO_SAP, N_TIPO_PRESTADOR, C_IVA, M_MEDICO_CABECERA, "
    "D_MAIL, N_ACTIVO, C_INSTALACION) VALUES (60, 'P60', 600, 1, 2, 1, 'a@b.com', 1, NULL), "
    "(70, 'P70', NULL, 2, 3, 0, 'c@d.com', 1, 'INS-70'), (80, 'P80', NULL, 3, NULL, 0, 'e@f.com', 1, NULL);"
    "INSERT INTO PRESTADOR_INDIVIDUAL VALUES (60, 110, 3, 1, NULL);"
    "INSERT INTO PRESTADOR_INSTITUCION VALUES (70, 'ALFA', 120, 'CALLE', '1', '3', 'B', '4000', '555-1234', 1, NULL);"
    "INSERT INTO PRESTADOR_RED VALUES (80, 9, 1, NULL);");

// The values the window shows for a stored provider of kGuardados (what it
// read of the rows is added by the test), or for a new individual provider
// (clave 0) with every box filled, blanks around the texts.
DatosPrestador DatosMostrados(qint32 clave)
{
    DatosPrestador d;
    d.objeto = QStringLiteral("frmPrestadorABM");
    d.clave = clave;
    switch (clave) {
    case 0:
        d.tipo = QStringLiteral("1");
        d.redProf = 1;
        d.numero = QStringLiteral(" P9 ");
        d.sap = QStringLiteral("77");
        d.instalacion = QStringLiteral(" INS-9 ");
        d.iva = QStringLiteral("2");
        d.medico = true;
        d.email = QStringLiteral(" a@b.com ");
        d.cuit = kCuitInd;
        break;
    case 60:
        d.tipo = QStringLiteral("1");
        d.redProf = 3;
        d.numero = QStringLiteral("P60");
        d.sap = QStringLiteral("600");
        d.iva = QStringLiteral("2");
        d.medico = true;
        d.email = QStringLiteral("a@b.com");
        d.cuit = QStringLiteral("20-22222222-3");
        d.codigoCuit = QStringLiteral("110");
        break;
    case 70:
        d.tipo = QStringLiteral("2");
        d.numero = QStringLiteral("P70");
        d.instalacion = QStringLiteral("INS-70");
        d.iva = QStringLiteral("3");
        d.email = QStringLiteral("c@d.com");
        d.cuit = kCuitInst;
        d.codigoCuit = QStringLiteral("120");
        d.denominacion = QStringLiteral("ALFA");
        d.calle = QStringLiteral("CALLE");
        d.puerta = QStringLiteral("1");
        d.piso = QStringLiteral("3");
        d.depto = QStringLiteral("B");
        d.telefono = QStringLiteral("555-1234");
        d.npostal = QStringLiteral("4000");
        break;
    case 80:
        d.tipo = QStringLiteral("3");
        d.redProf = 9;
        d.numero = QStringLiteral("P80");
        d.email = QStringLiteral("e@f.com");
        d.cuit = QStringLiteral("30-70000000-5");
        d.codigoCuit = QStringLiteral("130");
        break;
    }
    d.cuitMostrado = clave == 0 ? QString() : d.cuit;
    return d;
}

// One save of the data module: a new provider ('N'), an edit ('E') or a
// deactivation ('B') of a provider of kGuardados, with the values changed
// from DatosMostrados; what another workstation commits between the window's
// reading and the save; a trigger that makes a statement fail. The answer:
// the refusal, whether the window stays after a failure, the key and CUIT
// code the window keeps, and every row added (+) or taken away (-) per table,
// an update being both.
struct CasoDatos {
    const char *nombre;
    char modo;
    qint32 clave;
    std::function<void(DatosPrestador &)> cambiar = [](DatosPrestador &) {};
    QString entretanto;
    QString disparador;
    RechazoPrestador rechazo = RechazoPrestador::Ninguno;
    bool quedar = false;
    qint32 claveGuardada = 0;
    QString codigoCuit;
    QStringList cambios;
    QString aviso; // the box the runner shows for a refusal it tells (none: "")
};

// Individual provider 60's number, mail and CUIT.
const QString kNumeroCorreoYCuit60 =
    QStringLiteral("SELECT P.N_NRO_PRESTADOR, P.D_MAIL, C.D_NRO_CUIT FROM PRESTADOR P JOIN PRESTADOR_INDIVIDUAL I ON "
                   "I.C_PRESTADOR = P.C_PRESTADOR JOIN CUIT C ON C.C_CUIT = I.C_CUIT WHERE P.C_PRESTADOR = 60");
const QString kAntes60 = QStringLiteral("PRESTADOR -60|P60|600|1|2|1|a@b.com|N|N|N|N|1|N|N");
const QString kAntes70 = QStringLiteral("PRESTADOR -70|P70|N|2|3|0|c@d.com|N|N|N|N|1|INS-70|N");
const QString kAntes80 = QStringLiteral("PRESTADOR -80|P80|N|3|N|0|e@f.com|N|N|N|N|1|N|N");

// A new provider: each kind, and its refusals.
std::vector<CasoDatos> CasosAltas()
{
    using R = RechazoPrestador;
    return {
        // New providers of each kind.
        {.nombre = "new individual",
         .modo = 'N',
         .clave = 0,
         .claveGuardada = 81,
         .codigoCuit = "131",
         .cambios = {"CUIT +131|20-12345678-6|1|N",
                     "PRESTADOR +81|P9|77|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS-9|N",
                     "PRESTADOR_INDIVIDUAL +81|131|1|1|N", "REL_PROFESIONALESXPRESTADOR +81|1|03/02/2026|1|N"}},
        {.nombre = "new institution, no number nor SAP, the number of an inactive CUIT",
         .modo = 'N',
         .clave = 0,
         .cambiar =
             [](DatosPrestador &d) {
                 d.tipo = QStringLiteral("2");
                 d.redProf = 0;
                 d.numero.clear();
                 d.sap.clear();
                 d.instalacion.clear();
                 d.iva.clear();
                 d.medico = false;
                 d.cuit = QStringLiteral("20-30000000-3");
                 d.denominacion = QStringLiteral(" CLINICA NUEVA ");
                 d.calle = QStringLiteral("SARMIENTO ");
                 d.puerta = QStringLiteral("12");
                 d.piso = QStringLiteral(" ");
                 d.npostal = QStringLiteral("4000");
             },
         .claveGuardada = 81,
         .codigoCuit = "131",
         .cambios = {"CUIT +131|20-30000000-3|1|N", "PRESTADOR +81|N|N|2|N|0|a@b.com|03/02/2026|N|N|03/02/2026|1|N|N",
                     "PRESTADOR_INSTITUCION +81|CLINICA NUEVA|131|SARMIENTO|12|||4000||1|N"}},
        {.nombre = "new network provider: no CUIT row",
         .modo = 'N',
         .clave = 0,
         .cambiar =
             [](DatosPrestador &d) {
                 d.tipo = QStringLiteral("3");
                 d.redProf = 7;
                 d.cuit = kCuitRed;
                 d.codigoCuit = QStringLiteral("100");
             },
         .claveGuardada = 81,
         .codigoCuit = "100",
         .cambios = {"PRESTADOR +81|P9|77|3|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS-9|N",
                     "PRESTADOR_RED +81|7|1|N"}},
        // A new provider's refusals, also against inactive providers.
        {.nombre = "new: installation id of an inactive one",
         .modo = 'N',
         .clave = 0,
         .cambiar = [](DatosPrestador &d) { d.instalacion = QStringLiteral("INST-1"); },
         .rechazo = R::Instalacion},
        {.nombre = "new: active CUIT",
         .modo = 'N',
         .clave = 0,
         .cambiar = [](DatosPrestador &d) { d.cuit = QStringLiteral("27-22222222-8"); },
         .rechazo = R::Cuit},
        {.nombre = "new: number, after the CUIT row",
         .modo = 'N',
         .clave = 0,
         .cambiar = [](DatosPrestador &d) { d.numero = QStringLiteral("P50"); },
         .rechazo = R::Numero},
        {.nombre = "new: SAP alone",
         .modo = 'N',
         .clave = 0,
         .cambiar =
             [](DatosPrestador &d) {
                 d.numero.clear();
                 d.sap = QStringLiteral("500");
             },
         .rechazo = R::Numero},
        {.nombre = "new: network already a provider",
         .modo = 'N',
         .clave = 0,
         .cambiar =
             [](DatosPrestador &d) {
                 d.tipo = QStringLiteral("3");
                 d.redProf = 8;
             },
         .rechazo = R::Red},
        {.nombre = "new: professional already a provider",
         .modo = 'N',
         .clave = 0,
         .cambiar = [](DatosPrestador &d) { d.redProf = 2; },
         .rechazo = R::Profesional},
        {.nombre = "new: staff link already there",
         .modo = 'N',
         .clave = 0,
         .entretanto =
             "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (81, 1, 1)",
         .rechazo = R::Relacion},
        {.nombre = "new: denomination of an inactive one",
         .modo = 'N',
         .clave = 0,
         .cambiar =
             [](DatosPrestador &d) {
                 d.tipo = QStringLiteral("2");
                 d.denominacion = QStringLiteral("CLINICA VIEJA");
             },
         .rechazo = R::Denominacion},
        {.nombre = "new: the PRESTADOR row fails", .modo = 'N', .clave = 0, .disparador = "BEFORE INSERT ON PRESTADOR"},
    };
}

// An edit: what it changes, and its refusals.
std::vector<CasoDatos> CasosEdiciones()
{
    using R = RechazoPrestador;
    return {
        // Another provider came to hold a value institution 70 keeps (older
        // data; a roll's provider section tests the number but stores the
        // denomination its line gives): an edit of the e-mail alone still
        // finds it, as every edit tests each value against the other
        // providers, and is refused, nothing stored.
        {.nombre = "edit keeping its number, another provider holds it",
         .modo = 'E',
         .clave = 70,
         .cambiar = [](DatosPrestador &d) { d.email = QStringLiteral("ok@mail.com"); },
         .entretanto = "UPDATE PRESTADOR SET N_NRO_PRESTADOR = 'p70' WHERE C_PRESTADOR = 80",
         .rechazo = R::Numero},
        {.nombre = "edit keeping its denomination, another institution holds it",
         .modo = 'E',
         .clave = 70,
         .cambiar = [](DatosPrestador &d) { d.email = QStringLiteral("ok@mail.com"); },
         .entretanto = "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (90, 2, 1);"
                       "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, N_ACTIVO) VALUES "
                       "(90, 'ALFA', 1)",
         .rechazo = R::Denominacion},
        // Edits.
        {.nombre = "edit individual, same CUIT",
         .modo = 'E',
         .clave = 60,
         .cambiar =
             [](DatosPrestador &d) {
                 d.numero = QStringLiteral("P61");
                 d.email = QStringLiteral("ok@mail.com");
             },
         .claveGuardada = 60,
         .codigoCuit = "110",
         .cambios = {kAntes60, "PRESTADOR +60|P61|600|1|2|1|ok@mail.com|03/02/2026|N|N|03/02/2026|1|N|N"}},
        {.nombre = "edit individual, CUIT changed: new row, old one gone",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.cuit = kCuitInd; },
         .claveGuardada = 60,
         .codigoCuit = "131",
         .cambios = {"CUIT -110|20-22222222-3|1|N", "CUIT +131|20-12345678-6|1|N", kAntes60,
                     "PRESTADOR +60|P60|600|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|N|N",
                     "PRESTADOR_INDIVIDUAL -60|110|3|1|N", "PRESTADOR_INDIVIDUAL +60|131|3|1|N"}},
        {.nombre = "edit institution: own name and installation id, blanks as NULL",
         .modo = 'E',
         .clave = 70,
         .cambiar =
             [](DatosPrestador &d) {
                 d.piso.clear();
                 d.depto = QStringLiteral(" ");
                 d.telefono.clear();
             },
         .claveGuardada = 70,
         .codigoCuit = "120",
         .cambios = {kAntes70, "PRESTADOR +70|P70|N|2|3|0|c@d.com|03/02/2026|N|N|03/02/2026|1|INS-70|N",
                     "PRESTADOR_INSTITUCION -70|ALFA|120|CALLE|1|3|B|4000|555-1234|1|N",
                     "PRESTADOR_INSTITUCION +70|ALFA|120|CALLE|1|N|N|4000|N|1|N"}},
        {.nombre = "edit network provider: its CUIT never compared",
         .modo = 'E',
         .clave = 80,
         .cambiar =
             [](DatosPrestador &d) {
                 d.numero = QStringLiteral("P81");
                 d.cuit = kCuitInd;
             },
         .claveGuardada = 80,
         .codigoCuit = "130",
         .cambios = {kAntes80, "PRESTADOR +80|P81|N|3|N|0|e@f.com|03/02/2026|N|N|03/02/2026|1|N|N"}},
        // An edit's refusals: other providers' values, another workstation's change.
        {.nombre = "edit: installation id of another",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.instalacion = QStringLiteral("INST-1"); },
         .rechazo = R::Instalacion},
        {.nombre = "edit: active CUIT of another",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.cuit = QStringLiteral("27-22222222-8"); },
         .rechazo = R::Cuit},
        {.nombre = "edit: number of another",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.numero = QStringLiteral("P52"); },
         .rechazo = R::Numero},
        {.nombre = "edit: professional of another",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.redProf = 2; },
         .rechazo = R::Profesional},
        {.nombre = "edit: network of another",
         .modo = 'E',
         .clave = 80,
         .cambiar = [](DatosPrestador &d) { d.redProf = 8; },
         .rechazo = R::Red},
        {.nombre = "edit: name of another",
         .modo = 'E',
         .clave = 70,
         .cambiar = [](DatosPrestador &d) { d.denominacion = QStringLiteral("CLINICA VIEJA"); },
         .rechazo = R::Denominacion},
        {.nombre = "edit: deactivated meanwhile",
         .modo = 'E',
         .clave = 60,
         .entretanto = "UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 60",
         .rechazo = R::DadoDeBaja},
        {.nombre = "edit: provider row deleted meanwhile",
         .modo = 'E',
         .clave = 60,
         .entretanto = "DELETE FROM PRESTADOR WHERE C_PRESTADOR = 60",
         .rechazo = R::DadoDeBaja},
        {.nombre = "edit: subtype row deleted meanwhile",
         .modo = 'E',
         .clave = 70,
         .entretanto = "DELETE FROM PRESTADOR_INSTITUCION WHERE C_PRESTADOR = 70",
         .rechazo = R::DadoDeBaja},
        {.nombre = "edit: e-mail changed meanwhile",
         .modo = 'E',
         .clave = 60,
         .entretanto = "UPDATE PRESTADOR SET D_MAIL = 'otra@mail.com' WHERE C_PRESTADOR = 60",
         .rechazo = R::Modificado},
        {.nombre = "edit: subtype's CUIT changed meanwhile",
         .modo = 'E',
         .clave = 60,
         .entretanto = "UPDATE PRESTADOR_INDIVIDUAL SET C_CUIT = 102 WHERE C_PRESTADOR = 60",
         .rechazo = R::Modificado},
    };
}

// Failed saves, and deactivations.
std::vector<CasoDatos> CasosFallasYBajas()
{
    return {
        // Failures after which the window stays, and one after which it closes.
        {.nombre = "edit: the new CUIT row fails",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.cuit = kCuitInd; },
         .disparador = "BEFORE INSERT ON CUIT",
         .quedar = true},
        {.nombre = "edit: the old CUIT row's delete fails",
         .modo = 'E',
         .clave = 60,
         .cambiar = [](DatosPrestador &d) { d.cuit = kCuitInd; },
         .disparador = "BEFORE DELETE ON CUIT",
         .quedar = true},
        // Deactivations: a network provider's CUIT is the network's.
        {.nombre = "deactivate individual",
         .modo = 'B',
         .clave = 60,
         .cambios = {"CUIT -110|20-22222222-3|1|N", "CUIT +110|20-22222222-3|0|03/02/2026", kAntes60,
                     "PRESTADOR +60|P60|600|1|2|1|a@b.com|N|N|N|N|0|N|03/02/2026", "PRESTADOR_INDIVIDUAL -60|110|3|1|N",
                     "PRESTADOR_INDIVIDUAL +60|110|3|0|03/02/2026"}},
        {.nombre = "deactivate institution",
         .modo = 'B',
         .clave = 70,
         .cambios = {"CUIT -120|30-60000002-7|1|N", "CUIT +120|30-60000002-7|0|03/02/2026", kAntes70,
                     "PRESTADOR +70|P70|N|2|3|0|c@d.com|N|N|N|N|0|INS-70|03/02/2026",
                     "PRESTADOR_INSTITUCION -70|ALFA|120|CALLE|1|3|B|4000|555-1234|1|N",
                     "PRESTADOR_INSTITUCION +70|ALFA|120|CALLE|1|3|B|4000|555-1234|0|03/02/2026"}},
        {.nombre = "deactivate network provider",
         .modo = 'B',
         .clave = 80,
         .cambios = {kAntes80, "PRESTADOR +80|P80|N|3|N|0|e@f.com|N|N|N|N|0|N|03/02/2026", "PRESTADOR_RED -80|9|1|N",
                     "PRESTADOR_RED +80|9|0|03/02/2026"}},
        // Deactivated first at another workstation: told so, and its dates
        // and the rows the deactivation takes along stay as they are.
        {.nombre = "deactivate a provider deactivated elsewhere",
         .modo = 'B',
         .clave = 60,
         .entretanto = "UPDATE PRESTADOR SET N_ACTIVO = 0, F_TIMESTAMP = '2001-01-01' WHERE C_PRESTADOR = 60",
         .aviso = MensajeRegistroInactivo()},
        {.nombre = "deactivate a provider deleted elsewhere",
         .modo = 'B',
         .clave = 70,
         .entretanto = "DELETE FROM PRESTADOR WHERE C_PRESTADOR = 70",
         .aviso = MensajeRegistroEliminado()},
    };
}

const std::vector<CasoDatos> &CasosDatos()
{
    static const std::vector<CasoDatos> casos = [] {
        std::vector<CasoDatos> c;
        for (auto grupo : {CasosAltas, CasosEdiciones, CasosFallasYBajas})
            for (auto &caso : grupo())
                c.push_back(std::move(caso));
        return c;
    }();
    return casos;
}

} // namespace

class TestPrestadores : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Filas(const QString &sql) { return prueba::Filas(*m_base, sql); }
    // Every provider table, for "nothing changed" checks.
    QString Todo()
    {
        QStringList t;
        for (const char *tabla :
             {"CUIT", "PRESTADOR", "PRESTADOR_INDIVIDUAL", "PRESTADOR_INSTITUCION", "PRESTADOR_RED",
              "REL_PROFESIONALESXPRESTADOR", "BOCA_ATENCION", "REL_MODULOSXPRESTADOR", "PROFESIONAL"})
            t << Filas(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(tabla)));
        return t.join(QLatin1Char('\n'));
    }
    // The rows of every table a provider save may touch, table by table.
    using Instantanea = prueba::Instantanea;
    Instantanea Tomar()
    {
        return prueba::Tomar(*m_base, {"CUIT", "PRESTADOR", "PRESTADOR_INDIVIDUAL", "PRESTADOR_INSTITUCION",
                                       "PRESTADOR_RED", "REL_PROFESIONALESXPRESTADOR", "BOCA_ATENCION",
                                       "REL_MODULOSXPRESTADOR", "PROFESIONAL", "RED"});
    }

    bool Preparar(const QString &extra = QString())
    {
        return m_base->ejecutarSql(
            QStringLiteral("DROP TRIGGER IF EXISTS falla_prueba; DELETE FROM CUIT; DELETE FROM PRESTADOR; "
                           "DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION; "
                           "DELETE FROM PRESTADOR_RED; DELETE FROM REL_PROFESIONALESXPRESTADOR; "
                           "DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR; DELETE FROM PROFESIONAL; "
                           "DELETE FROM RED; DELETE FROM MODULO_NOMENCLADOR;") +
            kBase + extra);
    }

    // Opens the window as the menu (Nuevo) or the search does.
    frmPrestadorABM *Abrir(const QString &modo = QString(), qint32 clave = 0, qint32 prestadorId = 0,
                           const QString &cuit = QString())
    {
        return prueba::RegistroPrestador({.modo = modo,
                                          .clave = clave,
                                          .prestadorId = prestadorId,
                                          .cargaCombo = prestadorId != 0,
                                          .cuit = cuit,
                                          .fijarTipo = !modo.isEmpty()});
    }

    // Provider 52 in Editar, with points of care 1 (ALSINA 10) and 2
    // (BOLIVAR 20), on a relay to the test server; point 1's removal (the
    // clerk answers Sí) whose COMMIT's answer is lost (stored) and whose
    // fate is left unknown. error: what failed, empty when none did.
    struct BocaSinDestino {
        explicit BocaSinDestino(TestPrestadores &t)
            : preparada(t.m_base->ejecutarSql(QStringLiteral(
                  "DELETE FROM BOCA_ATENCION;"
                  "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, "
                  "N_ACTIVO) VALUES (52, 1, 1, 'ALSINA', '10', '4000', 1), (52, 2, 1, 'BOLIVAR', '20', NULL, 1);"))),
              enRelevo(*t.m_base, QStringLiteral("VRDRED")),
              f(preparada ? t.Abrir(QStringLiteral("Editar"), 52, 2, QStringLiteral("27-22222222-8")) : nullptr)
        {
            if (!f) {
                error = preparada ? QStringLiteral("the window did not open") : QStringLiteral("no points of care");
                return;
            }
            error = prueba::BorrarSinDestino(guion, enRelevo.relevo, [this] {
                f->flgBocas->setRow(1);
                f->cmdEliminarBocas->click();
            });
        }
        const bool preparada;
        prueba::EnRelevo enRelevo;
        frmPrestadorABM *const f;
        prueba::GuionMensajes guion;
        QString error;
    };

    // Individual provider 60 on CUIT 110 "20-30000000-3", active, of the
    // given professional.
    bool CrearIndividual60(const QString &mail = QStringLiteral("a@b.com"), int profesional = 1)
    {
        return m_base->ejecutarSql(
            QStringLiteral("INSERT INTO CUIT VALUES (110, '20-30000000-3', 1, NULL);"
                           "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, D_MAIL, N_ACTIVO) "
                           "VALUES (60, 'P60', 1, '%1', 1);"
                           "INSERT INTO PRESTADOR_INDIVIDUAL VALUES (60, 110, %2, 1, NULL);")
                .arg(mail)
                .arg(profesional));
    }

    // A new provider of a kind with its required fields.
    void Llenar(frmPrestadorABM *f, int tipo, qint32 redProf = 0)
    {
        f->cboTipoPrestador->setListIndex(tipo - 1);
        if (redProf)
            ElegirDato(f->cboPrestador, redProf);
        if (tipo != 3)
            f->txtCUIT->setText(tipo == 1 ? QStringLiteral("20123456786") : kCuitInst);
        f->txtEmail->setText(QStringLiteral("a@b.com"));
        if (tipo == 2) {
            f->txtDenSocial->setText(QStringLiteral("CLINICA NUEVA"));
            f->txtCalle->setText(QStringLiteral("SARMIENTO"));
            f->txtPuerta->setText(QStringLiteral("12"));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("prestadores"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasPrestadores();
        RegistrarVentana<FrmCugeo>(QStringLiteral("FrmCugeo"));
        for (const QString &c : {kCuitInd, kCuitInst, kCuitRed, QStringLiteral("30-71234567-1"),
                                 QStringLiteral("27-22222222-8"), QStringLiteral("20-30000000-3")})
            QCOMPARE(FormatearCuit(c), c);
    }

    void init()
    {
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        QVERIFY(Preparar());
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, {});
    }

    // Nuevo of each kind: the rows in column order, the staff link dated with
    // the server's day (also after the 12th).
    void nuevoPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint32>("redProf");
        QTest::addColumn<QString>("fechaSql");
        QTest::addColumn<QString>("filas");
        QTest::newRow("individual 3 February")
            << 1 << 1 << "DATE('2026-02-03')"
            << "104|20-12345678-6|1|N\n53|P9|77|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS 'X|N\n"
               "53|104|1|1|N\n\n\n53|1|03/02/2026|1|N";
        QTest::newRow("individual 13 February")
            << 1 << 1 << "DATE('2026-02-13')"
            << "104|20-12345678-6|1|N\n53|P9|77|1|2|1|a@b.com|13/02/2026|N|N|13/02/2026|1|INS 'X|N\n"
               "53|104|1|1|N\n\n\n53|1|13/02/2026|1|N";
        QTest::newRow("institution")
            << 2 << 0 << "DATE('2026-02-13')"
            << "104|30-60000002-7|1|N\n53|P9|77|2|2|1|a@b.com|13/02/2026|N|N|13/02/2026|1|INS 'X|N\n\n"
               "53|CLINICA NUEVA|104|SARMIENTO|12|||4000||1|N\n\n";
        QTest::newRow("network") << 3 << 7 << "DATE('2026-02-13')"
                                 << "\n53|P9|77|3|2|1|a@b.com|13/02/2026|N|N|13/02/2026|1|INS 'X|N\n\n\n53|7|1|N\n";
    }
    void nuevoPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(qint32, redProf);
        QFETCH(QString, fechaSql);
        QFETCH(QString, filas);
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, fechaSql);
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Prestador"));
        Llenar(f, tipo, redProf);
        if (tipo == 1)
            QCOMPARE(f->cboPrestador->ListCount(), 2); // the inactive professional is not offered
        if (tipo == 2)
            f->domicilio->TomarRespuesta(QStringLiteral("4000 _ San Miguel de Tucumán"));
        if (tipo == 3)
            QCOMPARE(f->txtCUIT->Text(), kCuitRed);
        f->txtNroPrestador->setText(QStringLiteral("P9"));
        f->txtSap->setText(QStringLiteral("77"));
        f->TxtIdInstala->setText(QStringLiteral("INS 'X"));
        f->chkMedico->setChecked(true);
        ElegirDato(f->cboTipoIva, 2);
        // Saved from a field the save locks (Alt+A leaves the focus there).
        f->txtEmail->setFocus(Qt::OtherFocusReason);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(f->intCodPrestadorABM, 53);
        QVERIFY(!f->cmdAceptar->isEnabled());
        QVERIFY(f->cmdNuevo->isEnabled());
        // The locality's search goes with its locked field, and the focus to
        // a control the saved provider still offers, not to that search.
        QVERIFY(!f->TxtCuGeo->isEnabled());
        QVERIFY(!f->CmdBusca1->isEnabled());
        QVERIFY(f->focusWidget() && f->focusWidget()->isEnabled());
        QCOMPARE(f->strAccionPrestador, QStringLiteral("Nuevo"));
        const QString q = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 1");
        QStringList leidas;
        leidas << Filas(q.arg("CUIT", "C_CUIT > 103")) << Filas(q.arg("PRESTADOR", "C_PRESTADOR = 53"))
               << Filas(q.arg("PRESTADOR_INDIVIDUAL", "C_PRESTADOR = 53"))
               << Filas(q.arg("PRESTADOR_INSTITUCION", "C_PRESTADOR = 53"))
               << Filas(q.arg("PRESTADOR_RED", "C_PRESTADOR = 53"))
               << Filas(q.arg("REL_PROFESIONALESXPRESTADOR", "C_PRESTADOR = 53"));
        QCOMPARE(leidas.join(QLatin1Char('\n')), filas);
        if (tipo == 1)
            QCOMPARE(f->txtCUIT->Text(), kCuitInd);
    }

    // A new individual provider whose COMMIT is cut: its answer lost, the
    // window goes on as after the save and the provider's rows are there
    // once; the COMMIT lost, none is there and the typing stays. Its fate
    // left unknown, another provider typed over it is stored and the clerk
    // told; the same provider again is not stored twice. No other row of the
    // provider tables changes.
    void commitCortado()
    {
        // Professional 4, for another provider typed after one whose fate was left unknown.
        const QString dora = QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, "
            "ID_TIPO_DOCUMENTO, N_DOCUMENTO, N_ACTIVO) VALUES (4, 'DIAZ DORA', 1, 4444, 'DNI', 444, 1)");
        QVERIFY(Preparar(dora));
        const Instantanea antes = Tomar();
        prueba::GuardadoCortado c;
        c.preparar = [this, dora] {
            ReiniciarValoresTrabajo();
            FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
            FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-02-03')"));
            return Preparar(dora);
        };
        c.abrirYTipear = [this] {
            frmPrestadorABM *f = Abrir();
            if (!f)
                return false;
            Llenar(f, 1, 1);
            f->txtCUIT->setText(QStringLiteral("20-12345678-6")); // as Aceptar writes it back
            f->txtNroPrestador->setText(QStringLiteral("P9"));
            f->txtSap->setText(QStringLiteral("77"));
            f->TxtIdInstala->setText(QStringLiteral("INS 'X"));
            f->chkMedico->setChecked(true);
            ElegirDato(f->cboTipoIva, 2);
            return true;
        };
        c.ventana = [] { return qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM"))); };
        c.aceptar = [&c] { static_cast<frmPrestadorABM *>(c.ventana())->cmdAceptar_Click(); };
        c.registro = [&] { return prueba::Diferencias(antes, Tomar()).join(QLatin1Char('\n')); };
        c.esperado = QStringLiteral("CUIT +104|20-12345678-6|1|N\n"
                                    "PRESTADOR +53|P9|77|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS 'X|N\n"
                                    "PRESTADOR_INDIVIDUAL +53|104|1|1|N\n"
                                    "REL_PROFESIONALESXPRESTADOR +53|1|03/02/2026|1|N");
        prueba::ProbarGuardadoCortado(*m_base, c);
        c.tipearOtro = [&c] {
            auto *f = static_cast<frmPrestadorABM *>(c.ventana());
            ElegirDato(f->cboPrestador, 4);
            f->txtCUIT->setText(QStringLiteral("20-11111111-2"));
            f->txtNroPrestador->setText(QStringLiteral("P10"));
            f->txtSap->setText(QStringLiteral("78"));
            f->TxtIdInstala->setText(QStringLiteral("INS 'Y"));
        };
        c.conOtro = QStringLiteral("CUIT +104|20-12345678-6|1|N\n"
                                   "CUIT +105|20-11111111-2|1|N\n"
                                   "PRESTADOR +53|P9|77|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS 'X|N\n"
                                   "PRESTADOR +54|P10|78|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS 'Y|N\n"
                                   "PRESTADOR_INDIVIDUAL +53|104|1|1|N\n"
                                   "PRESTADOR_INDIVIDUAL +54|105|4|1|N\n"
                                   "REL_PROFESIONALESXPRESTADOR +53|1|03/02/2026|1|N\n"
                                   "REL_PROFESIONALESXPRESTADOR +54|4|03/02/2026|1|N");
        c.soloOtro = QStringLiteral("CUIT +104|20-11111111-2|1|N\n"
                                    "PRESTADOR +53|P10|78|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS 'Y|N\n"
                                    "PRESTADOR_INDIVIDUAL +53|104|4|1|N\n"
                                    "REL_PROFESIONALESXPRESTADOR +53|4|03/02/2026|1|N");
        prueba::ProbarDestinoIncierto(*m_base, c);
    }

    // Each refusal leaves every table as it was, the CUIT table included.
    void nuevoRechazos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint32>("redProf");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("installation id") << 1 << 1 << "inst"
                                         << "INST-1"
                                         << "Ya existe un NRO de Instalacion con ese Número.";
        QTest::newRow("active CUIT") << 1 << 1 << "cuit"
                                     << "27-22222222-8"
                                     << "Ya existe un CUIT con ese Número.";
        QTest::newRow("number of an inactive one") << 1 << 1 << "nro"
                                                   << "P50"
                                                   << "Ya existe un Prestador con ese Numero.";
        QTest::newRow("SAP") << 2 << 0 << "sap"
                             << "500"
                             << "Ya existe un Prestador con ese Numero.";
        QTest::newRow("network") << 3 << 8 << ""
                                 << ""
                                 << "Ya existe esa Red como Prestador.";
        QTest::newRow("professional") << 1 << 2 << ""
                                      << ""
                                      << "Ya existe ese Profesional como Prestador.";
        QTest::newRow("denomination") << 2 << 0 << "den"
                                      << "CLINICA VIEJA"
                                      << "Ya existe esa Institucion como Prestador con esa Denominación.";
        QTest::newRow("no professional") << 1 << 0 << ""
                                         << ""
                                         << "Debe Seleccionar el Profesional.";
        QTest::newRow("bad e-mail") << 1 << 1 << "mail"
                                    << "a@@b"
                                    << "Email Invalido.";
    }
    void nuevoRechazos()
    {
        QFETCH(int, tipo);
        QFETCH(qint32, redProf);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        const QString antes = Todo();
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, tipo, redProf);
        if (campo == "inst")
            f->TxtIdInstala->setText(valor);
        else if (campo == "cuit")
            f->txtCUIT->setText(valor);
        else if (campo == "nro")
            f->txtNroPrestador->setText(valor);
        else if (campo == "sap")
            f->txtSap->setText(valor);
        else if (campo == "den")
            f->txtDenSocial->setText(valor);
        else if (campo == "mail")
            f->txtEmail->setText(valor);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QVERIFY(!f->Cerrada());
        QVERIFY(f->cmdAceptar->isEnabled());
        QCOMPARE(f->intCodPrestadorABM, 0);
        QCOMPARE(Todo(), antes);
    }

    // Each refusal after the save's rollback, new or edited: its text, its box
    // (some differ between the two modes) and the focus on the field it names
    // (a change by another workstation names none: the focus stays); the
    // window stays and nothing is written.
    void avisosRechazo_data()
    {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        const QString instalacion = QStringLiteral("Ya existe un NRO de Instalacion con ese Número.");
        const QString cuit = QStringLiteral("Ya existe un CUIT con ese Número.");
        const QString numero = QStringLiteral("Ya existe un Prestador con ese Numero.");
        const QString baja = MensajeRegistroEliminado();
        QTest::newRow("new: installation id") << true << "inst"
                                              << "INST-1" << instalacion << int(vbInformation);
        QTest::newRow("new: CUIT") << true << "cuit"
                                   << "27-22222222-8" << cuit << int(vbOKOnly);
        QTest::newRow("new: number") << true << "nro"
                                     << "P52" << numero << int(vbOKOnly);
        QTest::newRow("edit: installation id") << false << "inst"
                                               << "INST-1" << instalacion << int(vbOKOnly);
        QTest::newRow("edit: CUIT") << false << "cuit"
                                    << "27-22222222-8" << cuit << int(vbInformation);
        QTest::newRow("edit: number") << false << "nro"
                                      << "P52" << numero << int(vbOKOnly);
        QTest::newRow("edit: changed meanwhile") << false << "otra"
                                                 << "UPDATE PRESTADOR SET D_MAIL = 'x@y.com' "
                                                    "WHERE C_PRESTADOR = 60"
                                                 << MensajeRegistroModificado() << int(vbInformation);
        QTest::newRow("edit: deactivated meanwhile") << false << "otra"
                                                     << "UPDATE PRESTADOR SET N_ACTIVO = 0 "
                                                        "WHERE C_PRESTADOR = 60"
                                                     << baja << int(vbInformation);
    }
    void avisosRechazo()
    {
        QFETCH(bool, nuevo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        QVERIFY(m_base->ejecutarSql(kGuardados));
        frmPrestadorABM *f = nuevo ? Abrir() : Abrir(QStringLiteral("Editar"), 60, 3, QStringLiteral("20-22222222-3"));
        QVERIFY(f);
        if (nuevo)
            Llenar(f, 1, 1);
        if (campo == "inst")
            f->TxtIdInstala->setText(valor);
        else if (campo == "cuit")
            f->txtCUIT->setText(valor);
        else if (campo == "nro")
            f->txtNroPrestador->setText(valor);
        else
            QVERIFY(m_base->ejecutarSql(valor)); // the other workstation's save
        const QString antes = Todo();
        f->txtEmail->setFocus(Qt::OtherFocusReason);
        QVERIFY(f->txtEmail->hasFocus());
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultimo().estilo, estilo);
        QWidget *nombrado = campo == "inst"   ? static_cast<QWidget *>(f->TxtIdInstala)
                            : campo == "cuit" ? static_cast<QWidget *>(f->txtCUIT)
                            : campo == "nro"  ? static_cast<QWidget *>(f->txtNroPrestador)
                                              : static_cast<QWidget *>(f->txtEmail);
        QVERIFY2(nombrado->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                               : QStringLiteral("(nothing)")));
        QVERIFY(!f->Cerrada());
        QVERIFY(f->cmdAceptar->isEnabled());
        QCOMPARE(Todo(), antes);
    }

    // A statement that fails at any step of a new individual leaves nothing.
    void nuevoFallaCadaPaso_data()
    {
        QTest::addColumn<QString>("tabla");
        for (const char *t : {"CUIT", "PRESTADOR", "PRESTADOR_INDIVIDUAL", "REL_PROFESIONALESXPRESTADOR"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void nuevoFallaCadaPaso()
    {
        QFETCH(QString, tabla);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON %1 FOR EACH ROW "
                                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                                        .arg(tabla)));
        const QString antes = Todo();
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, 1, 1);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1); // the error box, after the rollback
        QVERIFY(!guion.terminado());
        QVERIFY(f->Cerrada());
        QCOMPARE(f->strAccionPrestador, QString());
        QCOMPARE(Todo(), antes);
    }

    // A blank around the installation id would dodge the duplicate check.
    // (Texts such as "null" or "¤" are stored as typed: tests/guardado_textos.)
    void nuevoTextosHostiles_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("blank before a held installation id") << 1 << "inst"
                                                             << " INST-1"
                                                             << "Ya existe un NRO de Instalacion con ese Número.";
    }
    void nuevoTextosHostiles()
    {
        QFETCH(int, tipo);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        const QString antes = Todo();
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, tipo, tipo == 1 ? 1 : 0);
        CajaTexto *caja = campo == "inst"    ? f->TxtIdInstala
                          : campo == "nro"   ? f->txtNroPrestador
                          : campo == "den"   ? f->txtDenSocial
                          : campo == "calle" ? f->txtCalle
                                             : f->txtTelefono;
        caja->setText(valor); // as a paste would leave it
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QVERIFY(!f->Cerrada());
        QCOMPARE(f->intCodPrestadorABM, 0);
        QCOMPARE(Todo(), antes);
    }

    // Two workstations saving at once: the other one takes the CUIT key, writes
    // the same active CUIT and commits while this save waits for the key. The
    // duplicate checks after the wait must see what it committed, also when an
    // earlier check (the installation id) ran before the wait.
    void nuevoConcurrenteMismoCuit_data()
    {
        QTest::addColumn<QString>("instalacion");
        QTest::newRow("no installation id") << QString();
        QTest::newRow("installation id") << QStringLiteral("INS-9");
    }
    void nuevoConcurrenteMismoCuit()
    {
        QFETCH(QString, instalacion);
        const QString cadena = m_base->cadenaConexion();
        OtraEstacion otra(cadena, [&](Conexion &con) {
            Cuit c;
            c.conConexion = &con;
            c.strTabla = QStringLiteral("CUIT");
            c.strCampoCodigo = QStringLiteral("C_CUIT");
            const qint32 max = c.Maximo();
            c.propiedades = {QString::number(max + 1), kCuitInd, QStringLiteral("1")};
            return c.Insertar();
        });
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, 1, 1);
        f->TxtIdInstala->setText(instalacion);
        otra.Empezar();
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya existe un CUIT con ese Número.")});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '%1'").arg(kCuitInd)),
                 QStringLiteral("1"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM PRESTADOR")), QStringLiteral("3"));
    }

    // Editar: the CUIT row only when the number changed; the professional of
    // the stored row even when no longer active; then Eliminar.
    void editarYEliminarIndividual()
    {
        QVERIFY(CrearIndividual60(QStringLiteral("mal@@mail"), 3));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 60, 3, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Editar Prestador"));
        QCOMPARE(f->txtIndApeyNom->Text(), QStringLiteral("CASAS CARLA")); // panel filled though inactive
        QVERIFY(f->TabPrestador->isTabVisible(frmPrestadorABM::kTabIndividual));
        QVERIFY(!f->TabPrestador->isTabVisible(frmPrestadorABM::kTabRed));
        prueba::GuionMensajes guion;
        f->txtEmail->setText(QStringLiteral("ok@mail.com"));
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas("SELECT * FROM CUIT WHERE C_CUIT >= 104"), QStringLiteral("110|20-30000000-3|1|N"));
        QCOMPARE(Filas("SELECT C_CUIT, C_PROFESIONAL FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 60"),
                 QStringLiteral("110|3"));
        QCOMPARE(Filas("SELECT D_MAIL FROM PRESTADOR WHERE C_PRESTADOR = 60"), QStringLiteral("ok@mail.com"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // A changed CUIT: a new row, the subtype row on it, the old row gone.
        f = Abrir(QStringLiteral("Editar"), 60, 3, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        f->txtCUIT->setText(kCuitInd);
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas("SELECT * FROM CUIT WHERE C_CUIT >= 104"), QStringLiteral("111|20-12345678-6|1|N"));
        QCOMPARE(Filas("SELECT C_CUIT FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 60"), QStringLiteral("111"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // Eliminar, though the stored e-mail is malformed again.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PRESTADOR SET D_MAIL = 'x' WHERE C_PRESTADOR = 60")));
        f = Abrir(QStringLiteral("Eliminar"), 60, 3);
        QVERIFY(f);
        QVERIFY(f->cmdAceptar->isEnabled());
        QVERIFY(!f->txtCUIT->isEnabled());
        guion.responder(vbYes);
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{"Está por Eliminar el Prestador seleccionada. ¿Desea continuar?"});
        QCOMPARE(Filas("SELECT P.N_ACTIVO, I.N_ACTIVO, C.N_ACTIVO FROM PRESTADOR P, PRESTADOR_INDIVIDUAL I, CUIT C "
                       "WHERE P.C_PRESTADOR = 60 AND I.C_PRESTADOR = 60 AND C.C_CUIT = 111"),
                 QStringLiteral("0|0|0"));
        QVERIFY(!f->cmdAceptar->isEnabled());
        QCOMPARE(f->txtCUIT->Text(), QString());
    }

    // Provider 60's CUIT changed (a new CUIT row, the old one deleted) in a
    // save whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; then another workstation changes the number of that new CUIT
    // row. The clerk accepts the same record again: nothing is stored twice,
    // and the box must not say plainly that the CUIT he typed stands.
    void cuitNuevoCambiadoTrasGuardadoIncierto()
    {
        QVERIFY(CrearIndividual60(QStringLiteral("ok@mail.com"), 3));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 60, 3, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        f->txtCUIT->setText(kCuitInd);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString cuit = QStringLiteral("SELECT C.D_NRO_CUIT FROM CUIT C JOIN PRESTADOR_INDIVIDUAL I ON I.C_CUIT = "
                                            "C.C_CUIT WHERE I.C_PRESTADOR = 60");
        QCOMPARE(Filas(cuit), kCuitInd);
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("UPDATE CUIT SET D_NRO_CUIT = '20-22222222-3' WHERE D_NRO_CUIT = '") +
                                kCuitInd + QLatin1Char('\'')));
        f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(f);
        f->cmdAceptar->click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Filas(cuit), QStringLiteral("20-22222222-3"));
    }

    // Institution 70 deactivated (with its subtype row and its CUIT row 120)
    // in a save whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; then another workstation writes otroPuesto. Accepted again,
    // the clerk is told plainly that the deactivation was stored when it
    // stands whole (plano), never when its CUIT row was active again.
    void bajaDeInstitucionIncierta_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("plano");
        QTest::newRow("otro prestador cambiado")
            << "UPDATE PRESTADOR SET D_MAIL = 'x@y.com' WHERE C_PRESTADOR = 80" << true;
        QTest::newRow("su CUIT activo otra vez") << "UPDATE CUIT SET N_ACTIVO = 1 WHERE C_CUIT = 120" << false;
    }
    void bajaDeInstitucionIncierta()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(bool, plano);
        QVERIFY(m_base->ejecutarSql(kGuardados));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestadorABM *f = Abrir(QStringLiteral("Eliminar"), 70);
        QVERIFY(f);
        prueba::GuionMensajes guion;
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        guion.responder(vbYes);
        f->cmdAceptar->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*lejos);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString estado = QStringLiteral("SELECT P.N_ACTIVO, I.N_ACTIVO, C.N_ACTIVO FROM PRESTADOR P, "
                                              "PRESTADOR_INSTITUCION I, CUIT C WHERE P.C_PRESTADOR = 70 AND "
                                              "I.C_PRESTADOR = 70 AND C.C_CUIT = 120");
        QCOMPARE(Filas(estado), QStringLiteral("0|0|0"));
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Filas(estado);
        guion.limpiar();
        f = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(f);
        guion.responder(vbYes);
        f->cmdAceptar->click();
        if (plano)
            QVERIFY2(guion.textos().contains(QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")),
                     qPrintable(guion.textos().join(QStringLiteral(" / "))));
        else
            GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Filas(estado), dejado);
    }

    // Two workstations on one provider: the other one changes its CUIT (new row
    // 120, row 110 deleted) after this window read it. This window's edit is
    // refused (the CUIT it shows is no longer the provider's) and writes
    // nothing; its deactivation acts on the row the provider holds now: it
    // never points the provider at the deleted row nor leaves the other's row
    // behind.
    void edicionSobreCambioAjeno_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("subtipo");
        QTest::addColumn<QString>("cuits");
        QTest::newRow("e-mail only") << "mail"
                                     << "120|1"
                                     << "120|27-33333333-1|1";
        QTest::newRow("CUIT changed") << "cuit"
                                      << "120|1"
                                      << "120|27-33333333-1|1";
        QTest::newRow("deactivation") << "baja"
                                      << "120|0"
                                      << "120|27-33333333-1|0";
    }
    void edicionSobreCambioAjeno()
    {
        QFETCH(QString, accion);
        QFETCH(QString, subtipo);
        QFETCH(QString, cuits);
        QVERIFY(CrearIndividual60());
        const bool baja = accion == "baja";
        frmPrestadorABM *f = Abrir(baja ? QStringLiteral("Eliminar") : QStringLiteral("Editar"), 60, 1,
                                   baja ? QString() : QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO CUIT VALUES (120, '27-33333333-1', 1, NULL);"
            "UPDATE PRESTADOR_INDIVIDUAL SET C_CUIT = 120 WHERE C_PRESTADOR = 60; DELETE FROM CUIT WHERE C_CUIT = 110;")));
        prueba::GuionMensajes guion;
        if (accion == "mail")
            f->txtEmail->setText(QStringLiteral("ok@mail.com"));
        else if (accion == "cuit")
            f->txtCUIT->setText(kCuitInd);
        else
            guion.responder(vbYes);
        f->cmdAceptar->click();
        QCOMPARE(guion.textos().size(), 1);
        if (!baja)
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Filas("SELECT C_CUIT, N_ACTIVO FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR = 60"), subtipo);
        QCOMPARE(Filas("SELECT C_CUIT, D_NRO_CUIT, N_ACTIVO FROM CUIT WHERE C_CUIT >= 110"), cuits);
    }

    // Provider 60 edited (primero) with the COMMIT's answer lost (stored) and
    // the fate left unknown: the window stays open on the edit. The clerk
    // changes another box (segundo) and accepts again. The first save is told
    // stored; what it wrote (a new CUIT among them) is the window's own, not
    // another workstation's change: the second is stored over it, with no box
    // that blames another workstation. A number another workstation stored
    // meanwhile still refuses it, and stays.
    void edicionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("primero"); // box|value
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // number|mail|CUIT; empty: refused, as it was left
        QTest::newRow("el correo, luego el numero")
            << "mail|primero@mail.com" << "numero|P62" << QString() << "P62|primero@mail.com|20-30000000-3";
        QTest::newRow("el cuit, luego el correo")
            << "cuit|" + kCuitInd << "mail|segundo@mail.com" << QString() << "P60|segundo@mail.com|" + kCuitInd;
        QTest::newRow("el correo, otro puesto cambia el numero")
            << "mail|primero@mail.com" << "mail|segundo@mail.com"
            << "UPDATE PRESTADOR SET N_NRO_PRESTADOR = 'P99' WHERE C_PRESTADOR = 60" << QString();
    }
    void edicionSobreLaPropiaIncierta()
    {
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        QVERIFY(CrearIndividual60());
        prueba::SoltarDestinoPendiente(*m_base);
        const QString guardado = kNumeroCorreoYCuit60;
        const auto tipear = [](frmPrestadorABM *f, const QString &caja) {
            const QString campo = caja.section(QLatin1Char('|'), 0, 0), valor = caja.section(QLatin1Char('|'), 1);
            (campo == QLatin1String("mail")     ? f->txtEmail
             : campo == QLatin1String("numero") ? f->txtNroPrestador
                                                : f->txtCUIT)
                ->setText(valor);
        };
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 60, 1, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        tipear(f, primero);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(!f->Cerrada() && f->cmdAceptar->isEnabled());
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Filas(guardado);
        tipear(f, segundo);
        f->cmdAceptar->click();
        const QStringList cajas = guion.textos();
        const QString vistas = Filas(guardado) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Filas(guardado) == (queda.isEmpty() ? dejado : queda), qPrintable(vistas));
    }

    // Provider 60's CUIT typed anew, the COMMIT cut and the fate left
    // unknown; the window stays open. Then, by case: another workstation gives
    // provider 60 that very number in a CUIT row of its own (the window's
    // save not stored, or stored and its row replaced), or the fate is learnt
    // by another window's save. The clerk changes the e-mail and accepts. The
    // fate is told once, first; another workstation's CUIT row refuses the
    // e-mail as a change made there, the rows as it left them; the window's
    // own stored CUIT refuses nothing and is not stored twice.
    void cuitTrasDestinoAprendido_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<bool>("otraVentana");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda");       // number|mail|CUIT; empty: refused, as it was left
        QTest::addColumn<QString>("primeraCaja"); // its start; empty: no box at all
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        const QString noGuardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando "
                                                  "se perdió la conexión con el servidor, no quedaron guardados.");
        QTest::newRow("no guardado, otro puesto pone ese cuit")
            << false << false
            << "INSERT INTO CUIT VALUES (150, '" + kCuitInd +
                   "', 1, NULL); UPDATE PRESTADOR_INDIVIDUAL SET C_CUIT = 150 WHERE C_PRESTADOR = 60; "
                   "UPDATE CUIT SET N_ACTIVO = 0 WHERE C_CUIT = 110"
            << QString() << noGuardado;
        QTest::newRow("guardado, otro puesto rehace ese cuit")
            << true << false
            << "UPDATE CUIT SET N_ACTIVO = 0 WHERE C_CUIT = (SELECT C_CUIT FROM PRESTADOR_INDIVIDUAL WHERE C_PRESTADOR "
               "= 60); INSERT INTO CUIT VALUES (150, '" +
                   kCuitInd + "', 1, NULL); UPDATE PRESTADOR_INDIVIDUAL SET C_CUIT = 150 WHERE C_PRESTADOR = 60"
            << QString() << guardado;
        QTest::newRow("guardado, aprendido por otra ventana")
            << true << true << QString() << "P60|segundo@mail.com|" + kCuitInd << QString();
    }
    void cuitTrasDestinoAprendido()
    {
        QFETCH(bool, llego);
        QFETCH(bool, otraVentana);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        QFETCH(QString, primeraCaja);
        QVERIFY(CrearIndividual60());
        prueba::SoltarDestinoPendiente(*m_base);
        const QString guardado = kNumeroCorreoYCuit60;
        const QString cuits = QStringLiteral("SELECT C_CUIT, D_NRO_CUIT, N_ACTIVO FROM CUIT WHERE C_CUIT >= 110");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 60, 1, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        f->txtCUIT->setText(kCuitInd);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(!f->Cerrada() && f->cmdAceptar->isEnabled());
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        }
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Filas(guardado);
        const QString cuitsDejados = Filas(cuits);
        f->txtEmail->setText(QStringLiteral("segundo@mail.com"));
        f->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Filas(guardado) + QStringLiteral(" / ") + Filas(cuits) + QStringLiteral(": ") +
                               cajas.join(QStringLiteral(" / "));
        if (primeraCaja.isEmpty())
            QVERIFY2(cajas.isEmpty(), qPrintable(vistas));
        else
            QVERIFY2(cajas.value(0).startsWith(primeraCaja), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Filas(guardado) == (queda.isEmpty() ? dejado : queda), qPrintable(vistas));
        if (queda.isEmpty())
            QVERIFY2(Filas(cuits) == cuitsDejados, qPrintable(vistas));
        else
            QVERIFY2(Filas(QStringLiteral("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '%1'").arg(kCuitInd)) ==
                         QStringLiteral("1"),
                     qPrintable(vistas));
    }

    // Two workstations edit provider 60: A saves first; B, whose screen is
    // older, is refused and A's change stays; B opens it again, sees A's
    // change and saves on top of it.
    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("campoA");
        QTest::addColumn<QString>("valorA");
        QTest::addColumn<QString>("campoB");
        QTest::addColumn<QString>("valorB");
        QTest::addColumn<QString>("final");
        QTest::newRow("A the e-mail, B the number") << "mail"
                                                    << "a@nuevo.com"
                                                    << "numero"
                                                    << "P61"
                                                    << "P61|a@nuevo.com|20-30000000-3";
        QTest::newRow("both the e-mail") << "mail"
                                         << "a@nuevo.com"
                                         << "mail"
                                         << "b@nuevo.com"
                                         << "P60|b@nuevo.com|20-30000000-3";
        QTest::newRow("A the CUIT, B the e-mail") << "cuit" << kCuitInd << "mail"
                                                  << "b@nuevo.com"
                                                  << "P60|b@nuevo.com|20-12345678-6";
    }
    void dosEstaciones()
    {
        QFETCH(QString, campoA);
        QFETCH(QString, valorA);
        QFETCH(QString, campoB);
        QFETCH(QString, valorB);
        QFETCH(QString, final);
        QVERIFY(CrearIndividual60());
        const QString guardado = kNumeroCorreoYCuit60;
        auto caja = [](frmPrestadorABM *f, const QString &campo) {
            return campo == QLatin1String("mail")     ? f->txtEmail
                   : campo == QLatin1String("numero") ? f->txtNroPrestador
                                                      : f->txtCUIT;
        };
        frmPrestadorABM *b = Abrir(QStringLiteral("Editar"), 60, 1, QStringLiteral("20-30000000-3"));
        QVERIFY(b);
        // The other workstation's record, opened by its search as Abrir does.
        auto *a = prueba::OtraVentana<frmPrestadorABM>([](frmPrestadorABM &f) {
            f.strAccionPrestador = QStringLiteral("Editar");
            f.intCodPrestadorABM = 60;
            f.PrestadorId = 1;
            f.CargaComboP = true;
            f.IntCuit = QStringLiteral("20-30000000-3");
        });
        QVERIFY(a && a != b);
        QCOMPARE(a->txtNroPrestador->Text(), QStringLiteral("P60"));
        prueba::GuionMensajes guion;
        caja(a, campoA)->setText(valorA);
        a->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(!a->cmdAceptar->isEnabled());
        a->cmdCerrar_Click();
        prueba::Vaciar();
        const QString trasA = Todo();

        caja(b, campoB)->setText(valorB);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Todo(), trasA);
        QVERIFY(!b->Cerrada() && b->cmdAceptar->isEnabled());
        b->cmdCerrar_Click();
        prueba::Vaciar();
        guion.limpiar();

        b = Abrir(QStringLiteral("Editar"), 60, 1,
                  Filas(QStringLiteral("SELECT C.D_NRO_CUIT FROM CUIT C JOIN "
                                       "PRESTADOR_INDIVIDUAL I ON I.C_CUIT = C.C_CUIT "
                                       "WHERE I.C_PRESTADOR = 60")));
        QVERIFY(b);
        QCOMPARE(caja(b, campoA)->Text(), valorA);
        caja(b, campoB)->setText(valorB);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(guardado), final);
    }

    // An edit saved after another workstation deactivated the provider does not
    // bring it back active without its CUIT.
    void edicionSobreBajaAjena()
    {
        QVERIFY(CrearIndividual60());
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 60, 1, QStringLiteral("20-30000000-3"));
        QVERIFY(f);
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 60;"
                                               "UPDATE PRESTADOR_INDIVIDUAL SET N_ACTIVO = 0 WHERE C_PRESTADOR = 60;"
                                               "UPDATE CUIT SET N_ACTIVO = 0 WHERE C_CUIT = 110;")));
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        f->txtEmail->setText(QStringLiteral("ok@mail.com"));
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QVERIFY(!f->Cerrada());
        QCOMPARE(Todo(), antes);
    }

    // The denomination and number checks of an edit look at other providers only.
    void editarInstitucion_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("own name") << "ALFA"
                                  << "P70"
                                  << "";
        QTest::newRow("name of another, inactive") << "CLINICA VIEJA"
                                                   << "P70"
                                                   << "Ya existe esa Institucion como Prestador con esa Denominación.";
        QTest::newRow("number of another") << "ALFA"
                                           << "P52"
                                           << "Ya existe un Prestador con ese Numero.";
    }
    void editarInstitucion()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, numero);
        QFETCH(QString, mensaje);
        // Its postcode names no locality: the edit keeps it.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO CUIT VALUES (120, '30-60000002-7', 1, NULL);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, D_MAIL, C_IVA, N_ACTIVO) "
            "VALUES (70, 'P70', 2, 'a@b.com', 3, 1);"
            "INSERT INTO PRESTADOR_INSTITUCION VALUES (70, 'ALFA', 120, 'CALLE', '1', NULL, NULL, 'X999', NULL, 1, "
            "NULL);")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 70, 0, QStringLiteral("30-60000002-7"));
        QVERIFY(f);
        QCOMPARE(f->TxtCuGeo->Text(), QString());
        QCOMPARE(f->cboTipoIva->Text(), QStringLiteral("Exento"));
        QVERIFY(f->TabPrestador->isTabVisible(frmPrestadorABM::kTabInstitucion));
        const QString antes = Todo();
        f->txtDenSocial->setText(nombre);
        f->txtNroPrestador->setText(numero);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        if (!mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(Todo(), antes);
            return;
        }
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas("SELECT D_DENOMINACION, NPOSTAL, D_PISO FROM PRESTADOR_INSTITUCION WHERE C_PRESTADOR = 70"),
                 QStringLiteral("ALFA|X999|N"));
    }

    // Load per mode: caption, enabling, data tab, IVA, locality.
    void cargaPorModo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO CUIT VALUES (120, '30-60000002-7', 1, NULL);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, D_MAIL, C_IVA, N_ACTIVO) VALUES "
            "(70, 2, 'a@b.com', 1, 1), (71, 3, 'r@b.com', NULL, 1);"
            "INSERT INTO PRESTADOR_INSTITUCION VALUES (70, 'ALFA', 120, 'CALLE', '1', NULL, NULL, '4000', NULL, 1, "
            "NULL);"
            "INSERT INTO PRESTADOR_RED VALUES (71, 7, 1, NULL);")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Consultar"), 70);
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Consultar Prestador"));
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán"));
        QCOMPARE(f->Npostal(), QStringLiteral("4000"));
        QCOMPARE(f->cboTipoIva->Text(), QStringLiteral("Responsable Inscripto"));
        QVERIFY(f->cmdNuevo->isEnabled());
        QVERIFY(!f->cmdAceptar->isEnabled());
        QVERIFY(!f->txtCUIT->isEnabled());
        f->Activar();
        QCoreApplication::processEvents();
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán"));
        f->cmdNuevo->click();
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Prestador"));
        QCOMPARE(f->strAccionPrestador, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodPrestadorABM, 0);
        QVERIFY(f->cmdAceptar->isEnabled());
        QVERIFY(!f->cmdNuevo->isEnabled());
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        f = Abrir(QStringLiteral("Editar"), 71, 7, kCuitRed);
        QVERIFY(f);
        QCOMPARE(f->cboPrestador->ItemData(f->cboPrestador->ListIndex()), 7);
        QCOMPARE(f->txtCUIT->Text(), kCuitRed);
        QCOMPARE(f->txtRedDescripcion->Text(), QStringLiteral("Red del Sur"));
        QCOMPARE(f->TabPrestador->currentIndex(), int(frmPrestadorABM::kTabRed));
        QVERIFY(!f->TabPrestador->isTabVisible(frmPrestadorABM::kTabIndividual));
        QVERIFY(!f->TabPrestador->isTabVisible(frmPrestadorABM::kTabInstitucion));
        QVERIFY(!f->cboTipoPrestador->isEnabled());
        QVERIFY(f->cmdAceptar->isEnabled() && f->cmdBuscar->isEnabled() && f->cmdCerrar->isEnabled());
        QVERIFY(!f->cmdNuevo->isEnabled());
        // A network provider's CUIT is the network's: an edit writes no CUIT row.
        const QString cuits = Filas("SELECT * FROM CUIT ORDER BY 1");
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas("SELECT * FROM CUIT ORDER BY 1"), cuits);
    }

    // The modes that write nothing or stop before writing.
    void modosSinEscritura()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO CUIT VALUES (120, '30-60000002-7', 1, NULL);"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, D_MAIL, N_ACTIVO) VALUES (70, 2, 'a@b.com', 0);"
            "INSERT INTO PRESTADOR_INSTITUCION VALUES (70, 'ALFA', 120, 'CALLE', '1', NULL, NULL, NULL, NULL, 0, "
            "NULL);")));
        const QString antes = Todo();
        prueba::GuionMensajes guion;

        // The copy-table search's mode reads nothing and keeps the caption.
        frmPrestadorABM *f = Abrir(QStringLiteral("ConsultarGolvar"), 0, 2);
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Prestador"));
        QCOMPARE(f->cboPrestador->ListCount(), 0);
        QCOMPARE(f->txtIndApeyNom->Text(), QString());
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // A deactivated provider opened for editing: data disabled, Accept silent.
        f = Abrir(QStringLiteral("Editar"), 70, 0, QStringLiteral("30-60000002-7"));
        QVERIFY(f);
        QVERIFY(!f->chkActivo->isChecked());
        QVERIFY(!f->txtDenSocial->isEnabled());
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // Eliminar answered No: nothing written, the window goes.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 1 WHERE C_PRESTADOR = 70")));
        const QString activo = Todo();
        f = Abrir(QStringLiteral("Eliminar"), 70);
        QVERIFY(f);
        guion.responder(vbNo);
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(f->Cerrada());
        QCOMPARE(f->strAccionPrestador, QString());
        QCOMPARE(Todo(), activo);
        prueba::Vaciar();

        // Editar to a CUIT that another row holds active: refused, nothing written.
        guion.limpiar();
        f = Abrir(QStringLiteral("Editar"), 70, 0, QStringLiteral("30-60000002-7"));
        QVERIFY(f);
        f->txtCUIT->setText(QStringLiteral("27-22222222-8"));
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{"Ya existe un CUIT con ese Número."});
        QCOMPARE(guion.ultimo().icono(), int(vbInformation));
        QCOMPARE(Todo(), activo);
        QVERIFY(antes != activo);
    }

    // A reactivation whose statement fails is rolled back and reported once.
    void rehabilitarFalla()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (52, 3, 0);")));
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE UPDATE ON PROFESIONAL FOR EACH ROW "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 52, 2, QStringLiteral("27-22222222-8"));
        QVERIFY(f);
        QCOMPARE(f->flgProfesional->Rows(), 2);
        const QString antes = Todo();
        QCOMPARE(f->flgProfesional->TextMatrix(1, 1), QStringLiteral("CASAS CARLA"));
        f->flgProfesional->setRow(1);
        prueba::GuionMensajes guion;
        f->CmdRehabilitarProfesional->click();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(!guion.terminado());
        // The link's update before the failing one is gone too.
        QCOMPARE(Todo(), antes);
    }

    // The hand-back of a professional created from the window, and a picker
    // answer taken only by the window that opened the picker.
    void activacion()
    {
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        f->cboTipoPrestador->setListIndex(0);
        f->PrestadorId = 2;
        f->CargaComboP = true;
        f->Activacion();
        QCOMPARE(f->cboPrestador->ItemData(f->cboPrestador->ListIndex()), 2);
        QVERIFY(!f->CargaComboP);
        QCOMPARE(f->txtIndApeyNom->Text(), QStringLiteral("BENITEZ BETO"));
        QCOMPARE(f->txtIndEspecialidad->Text(), QStringLiteral("2-Pediatría"));

        // Nothing saved elsewhere: 0 reloads nothing.
        f->PrestadorId = 0;
        f->CargaComboP = true;
        f->txtIndApeyNom->clear();
        f->Activacion();
        QCOMPARE(f->txtIndApeyNom->Text(), QString());

        // An answer the window did not ask for stays out of its box.
        f->cboTipoPrestador->setListIndex(1);
        QVERIFY(prueba::ElegirLocalidadAjena(QStringLiteral("4000 _ San Miguel de Tucumán")));
        f->Activacion();
        QCOMPARE(f->TxtCuGeo->Text(), QString());
        QCOMPARE(f->Npostal(), QString());

        f->CmdBusca1->click();
        QCoreApplication::processEvents();
        auto *cugeo = FormularioExistente<FrmCugeo>();
        QVERIFY(cugeo);
        QVERIFY(f->domicilio->EsperandoLocalidad());
        QVERIFY(f->isEnabled()); // the picker leaves the provider window enabled
        cugeo->cboPostal->AddItem(QStringLiteral("4000 _ San Miguel de Tucumán_Centro"));
        cugeo->cboPostal->setListIndex(cugeo->cboPostal->ListCount() - 1);
        cugeo->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán_Centro"));
        QCOMPARE(f->Npostal(), QStringLiteral("4000"));
        QVERIFY(!f->domicilio->EsperandoLocalidad());
        QVERIFY(f->isEnabled());
    }

    // The tab buttons: checks, soft delete, reactivation.
    void pestanas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) "
            "VALUES (52, 1, 1, 'ALSINA', '10', '4000', 1), (52, 2, 1, 'BOLIVAR', '20', NULL, 0);"
            "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO) VALUES "
            "(11, 'AAA', 1), (12, 'BBB', 2);"
            "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (52, 11, 1), (52, 12, 0);"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (52, 2, 1), "
            "(52, 1, 0);")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 52, 2, QStringLiteral("27-22222222-8"));
        QVERIFY(f);
        QCOMPARE(f->flgBocas->Rows(), 3);
        QCOMPARE(f->flgBocas->TextMatrix(1, 7), QStringLiteral("Si"));
        QCOMPARE(f->flgBocas->TextMatrix(2, 7), QStringLiteral("No"));
        QCOMPARE(f->CodigosBocas(), (QStringList{"1", "2"}));
        QCOMPARE(f->flgModulos->TextMatrix(2, 3), QStringLiteral("No"));
        QCOMPARE(f->CodigosModulos(), (QStringList{"11", "12"}));
        // The removed link of an active professional reads "No".
        QCOMPARE(f->flgProfesional->TextMatrix(1, 1), QStringLiteral("ALVAREZ ANA"));
        QCOMPARE(f->flgProfesional->TextMatrix(1, 4), QStringLiteral("No"));
        QCOMPARE(f->flgProfesional->TextMatrix(2, 4), QStringLiteral("Si"));

        prueba::GuionMensajes guion;
        // No row chosen.
        for (QPushButton *b : {f->cmdEditarBocas, f->cmdEliminarModulos, f->CmdRehabilitarProfesional}) {
            guion.limpiar();
            b->click();
            QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        }
        // Eliminar of a row already removed, Rehabilitar of an active one.
        guion.limpiar();
        f->flgBocas->setRow(2);
        f->cmdEliminarBocas->click();
        f->flgModulos->setRow(1);
        f->CmdRehabilitarModulo->click();
        f->Convenio_Click();
        QCOMPARE(guion.textos(),
                 (QStringList{"El registro ya ha sido eliminado en forma lógica.",
                              "El Modulo seleccionado se encuentra Activo!", "Esta Función no esta habilitada!"}));
        // Soft delete declined, then confirmed.
        const QString antes = Todo();
        guion.limpiar();
        guion.responder(vbNo);
        f->flgBocas->setRow(1);
        f->cmdEliminarBocas->click();
        QCOMPARE(guion.textos(),
                 QStringList{"Está por eliminar la Boca de Atención del Prestador: 1. ¿Desea continuar?"});
        QCOMPARE(Todo(), antes);
        QVERIFY(f->cmdNuevoBocas->isEnabled() && f->cmdEditarBocas->isEnabled() && f->cmdEliminarBocas->isEnabled());
        guion.responder(vbYes);
        f->flgBocas->setRow(1);
        f->cmdEliminarBocas->click();
        QCOMPARE(Filas("SELECT N_ACTIVO, F_TIMESTAMP IS NOT NULL FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 1"),
                 QStringLiteral("0|1"));
        QCOMPARE(f->flgBocas->TextMatrix(1, 7), QStringLiteral("No"));
        QCOMPARE(f->flgBocas->RowSel(), 0);
        // Reactivation of each tab.
        guion.limpiar();
        f->flgBocas->setRow(2);
        f->CmdRehabilitarBocas->click();
        f->flgModulos->setRow(2);
        f->CmdRehabilitarModulo->click();
        f->flgProfesional->setRow(1);
        f->CmdRehabilitarProfesional->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas("SELECT N_ACTIVO FROM BOCA_ATENCION WHERE C_BOCA_ATENCION = 2"), QStringLiteral("1"));
        QCOMPARE(Filas("SELECT N_ACTIVO FROM REL_MODULOSXPRESTADOR WHERE ID_MODULO_NOMEN = 12"), QStringLiteral("1"));
        QCOMPARE(Filas("SELECT N_ACTIVO FROM REL_PROFESIONALESXPRESTADOR WHERE C_PROFESIONAL = 1"),
                 QStringLiteral("1"));
        QCOMPARE(f->flgProfesional->TextMatrix(1, 4), QStringLiteral("Si"));
        // A hostile code in a grid cell is only a value.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE BOCA_ATENCION SET N_ACTIVO = 0")));
        const QString hostil = Todo();
        f->flgBocas->setTextMatrix(1, 0, QStringLiteral("1' OR '1'='1"));
        f->flgBocas->setTextMatrix(1, 7, QStringLiteral("No"));
        f->flgBocas->setRow(1);
        f->CmdRehabilitarBocas->click();
        QCOMPARE(Todo(), hostil);
    }

    // Eliminar of a row the grid still shows active, which another workstation
    // deactivated meanwhile: the already-deleted box after the confirmation,
    // nothing written, and the grid read again.
    void pestanasBajaAjena_data()
    {
        QTest::addColumn<QString>("pestana");
        QTest::newRow("bocas") << "bocas";
        QTest::newRow("modulos") << "modulos";
    }
    void pestanasBajaAjena()
    {
        QFETCH(QString, pestana);
        const bool bocas = pestana == QLatin1String("bocas");
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR; DELETE FROM MODULO_NOMENCLADOR;"
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) "
            "VALUES (52, 1, 1, 'ALSINA', '10', '4000', 1);"
            "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO) VALUES (11, 'AAA', 1);"
            "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (52, 11, 1);")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 52, 2, QStringLiteral("27-22222222-8"));
        QVERIFY(f);
        Grilla *grilla = bocas ? f->flgBocas : f->flgModulos;
        const int columnaActivo = bocas ? 7 : 3;
        QCOMPARE(grilla->TextMatrix(1, columnaActivo), QStringLiteral("Si"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE BOCA_ATENCION SET N_ACTIVO = 0, F_TIMESTAMP = '2001-02-03';"
            "UPDATE REL_MODULOSXPRESTADOR SET N_ACTIVO = 0, F_TIMESTAMP = '2001-02-03';")));
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        grilla->setRow(1);
        (bocas ? f->cmdEliminarBocas : f->cmdEliminarModulos)->click();
        QCOMPARE(guion.textos().size(), 2);
        QCOMPARE(guion.textos().at(1), QStringLiteral("El registro ya ha sido eliminado en forma lógica."));
        QCOMPARE(Todo(), antes);
        QCOMPARE(grilla->TextMatrix(1, columnaActivo), QStringLiteral("No"));
        QVERIFY((bocas ? f->cmdNuevoBocas : f->cmdNuevoModulos)->isEnabled());
    }

    // Point of care 1's removal whose COMMIT's answer was lost (stored) and
    // whose fate was left unknown; the clerk then presses Eliminar on a row
    // of the same tab. Point 1 again: told it was removed, not asked again,
    // not removed twice. Point 2: asked about point 2, told once what became
    // of point 1, and point 2 is removed. The tab stays usable.
    void bocaTrasBorradoIncierto_data()
    {
        QTest::addColumn<int>("siguiente");
        QTest::addColumn<QString>("activas");
        QTest::newRow("the same row") << 1 << "1|0;2|1";
        QTest::newRow("another row") << 2 << "1|0;2|0";
    }
    void bocaTrasBorradoIncierto()
    {
        QFETCH(int, siguiente);
        QFETCH(QString, activas);
        BocaSinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        frmPrestadorABM *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(f->cmdNuevoBocas->isEnabled() && f->cmdEliminarBocas->isEnabled());
        guion.limpiar();
        guion.responder(vbYes);
        f->flgBocas->setRow(siguiente);
        f->cmdEliminarBocas->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        const QString pregunta =
            QStringLiteral("Está por eliminar la Boca de Atención del Prestador: %1. ¿Desea continuar?").arg(siguiente);
        if (siguiente == 1)
            QVERIFY2(guion.textos() == QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió "
                                                                  "la conexión con el servidor quedaron guardados.")},
                     qPrintable(vistas));
        else
            QVERIFY2(guion.textos().size() == 2 && guion.textos().constFirst() == pregunta &&
                         guion.textos().constLast().startsWith(QStringLiteral("Los datos del guardado anterior")) &&
                         guion.textos().constLast().contains(QStringLiteral("quedaron guardados")),
                     qPrintable(vistas));
        QCOMPARE(Filas("SELECT C_BOCA_ATENCION, N_ACTIVO FROM BOCA_ATENCION ORDER BY 1"), activas);
        QCOMPARE(f->flgBocas->TextMatrix(1, 7), QStringLiteral("No"));
        QCOMPARE(f->flgBocas->TextMatrix(2, 7), siguiente == 2 ? QStringLiteral("No") : QStringLiteral("Si"));
        QVERIFY(f->cmdNuevoBocas->isEnabled());
    }

    // Point of care 1's removal whose COMMIT's answer was lost (stored) and
    // whose fate was left unknown; another workstation then deletes provider
    // 52. The clerk's next Eliminar of point 1: one box says the removal was
    // stored and that the provider it belonged to was deleted since (never
    // the plain words alone, as if the provider stood as he left it); no
    // question, nothing written again.
    void bocaHalladaConElPrestadorEliminado()
    {
        BocaSinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        frmPrestadorABM *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 52")));
        guion.limpiar();
        f->flgBocas->setRow(1);
        f->cmdEliminarBocas->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().size() == 1 && guion.textos().constFirst().contains(QStringLiteral("quedaron guardados")),
                 qPrintable(vistas));
        QVERIFY2(guion.textos().constFirst().contains(QStringLiteral("eliminado")), qPrintable(vistas));
        QCOMPARE(Filas("SELECT C_BOCA_ATENCION, N_ACTIVO FROM BOCA_ATENCION ORDER BY 1"), QStringLiteral("1|0;2|1"));
    }

    // Point of care 1's removal left unknown (stored); another workstation
    // then switches provider 52 off and on again. The clerk's next Eliminar
    // of point 1: exactly the plain box of a removal stored (the provider
    // stands), no question, nothing written again, and the tab lists point 1
    // as removed.
    void bocaHalladaConElPrestadorApagadoYEncendido()
    {
        BocaSinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        frmPrestadorABM *f = incierto.f;
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 52;"
                                                   "UPDATE PRESTADOR SET N_ACTIVO = 1 WHERE C_PRESTADOR = 52")));
        guion.limpiar();
        f->flgBocas->setRow(1);
        f->cmdEliminarBocas->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Filas("SELECT C_BOCA_ATENCION, N_ACTIVO FROM BOCA_ATENCION ORDER BY 1"), QStringLiteral("1|0;2|1"));
        QCOMPARE(f->flgBocas->TextMatrix(1, 7), QStringLiteral("No"));
        QCOMPARE(f->flgBocas->TextMatrix(2, 7), QStringLiteral("Si"));
    }

    // Rehabilitar of a row the grid shows removed, which another workstation
    // deleted meanwhile: the box of a record deleted elsewhere, nothing
    // written (the other rows of the tab stay as they were), and the grid
    // read again without the row.
    void pestanasRehabilitarBorradaAjena_data()
    {
        QTest::addColumn<QString>("pestana");
        QTest::newRow("bocas") << "bocas";
        QTest::newRow("modulos") << "modulos";
        QTest::newRow("profesionales") << "profesionales";
    }
    void pestanasRehabilitarBorradaAjena()
    {
        QFETCH(QString, pestana);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, NPOSTAL, N_ACTIVO) "
            "VALUES (52, 1, 1, 'ALSINA', '10', '4000', 0), (52, 2, 1, 'BOLIVAR', '20', NULL, 0);"
            "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO) VALUES "
            "(11, 'AAA', 1), (12, 'BBB', 2);"
            "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (52, 11, 0), (52, 12, 0);"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (52, 1, 0), "
            "(52, 2, 0);")));
        frmPrestadorABM *f = Abrir(QStringLiteral("Editar"), 52, 2, QStringLiteral("27-22222222-8"));
        QVERIFY(f);
        struct Caso {
            Grilla *grilla;
            int activo;
            QPushButton *rehabilitar;
            const char *borrar;
        };
        const Caso c = pestana == QLatin1String("bocas")
                           ? Caso{f->flgBocas, 7, f->CmdRehabilitarBocas,
                                  "DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR = 52 AND C_BOCA_ATENCION = 1"}
                       : pestana == QLatin1String("modulos")
                           ? Caso{f->flgModulos, 3, f->CmdRehabilitarModulo,
                                  "DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 52 AND ID_MODULO_NOMEN = 11"}
                           : Caso{f->flgProfesional, 4, f->CmdRehabilitarProfesional,
                                  "DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 52 AND C_PROFESIONAL = 1"};
        QCOMPARE(c.grilla->Rows(), 3);
        const QString codigo = c.grilla->TextMatrix(1, 0).trimmed();
        QCOMPARE(codigo, pestana == QLatin1String("modulos") ? QStringLiteral("11") : QStringLiteral("1"));
        QCOMPARE(c.grilla->TextMatrix(1, c.activo), QStringLiteral("No"));
        QVERIFY(m_base->ejecutarSql(QString::fromLatin1(c.borrar)));
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        c.grilla->setRow(1);
        c.rehabilitar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Todo(), antes);
        QCOMPARE(c.grilla->Rows(), 2);
        QVERIFY(c.grilla->TextMatrix(1, 0).trimmed() != codigo);
        QCOMPARE(c.grilla->TextMatrix(1, c.activo), QStringLiteral("No"));
        // The row left is brought back as before.
        guion.limpiar();
        c.grilla->setRow(1);
        c.rehabilitar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(c.grilla->TextMatrix(1, c.activo), QStringLiteral("Si"));
    }

    // Saved-provider and active-provider checks of the tab buttons.
    void pestanasSinPrestador()
    {
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        f->cmdNuevoBocas->click();
        QCOMPARE(guion.textos(), QStringList{"Debe Ingresar y Guardar los datos Principales del Prestador\r\n para "
                                             "continuar con esta acción"});
        f->intCodPrestadorABM = 52;
        f->chkActivo->setChecked(false);
        guion.limpiar();
        f->cmdNuevoModulos->click();
        f->cmdNuevoProfesional->click();
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
    }

    // The required fields in their order, and the key filters.
    void camposObligatorios_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("vacios");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("blank CUIT first")
            << 2 << QStringList{"cuit", "mail", "calle", "puerta", "den"} << "Debe ingresar el CUIT";
        QTest::newRow("e-mail") << 1 << QStringList{"mail"} << "Debe ingresar el email";
        QTest::newRow("street") << 2 << QStringList{"calle", "den"} << "Debe ingresar la Calle de la Institucion";
        QTest::newRow("door") << 2 << QStringList{"puerta"} << "Debe ingresar la Puerta";
        QTest::newRow("name") << 2 << QStringList{"den"} << "Debe ingresar la Denominación de la Institución";
        QTest::newRow("individual ignores the institution") << 1 << QStringList{"calle", "puerta", "den"} << "";
    }
    void camposObligatorios()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, vacios);
        QFETCH(QString, mensaje);
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        Llenar(f, tipo, tipo == 1 ? 1 : 0);
        const QList<std::pair<QString, CajaTexto *>> cajas{{"cuit", f->txtCUIT},
                                                           {"mail", f->txtEmail},
                                                           {"calle", f->txtCalle},
                                                           {"puerta", f->txtPuerta},
                                                           {"den", f->txtDenSocial}};
        for (const auto &[nombre, caja] : cajas)
            if (vacios.contains(nombre))
                caja->setText(QStringLiteral("  "));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos().value(0), mensaje);
    }

    // The highlighted labels are the fields the save asks for and the kind
    // and professional/network choice; the provider number and installation
    // id are not among them (the save takes a provider without them).
    void etiquetasResaltadas()
    {
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        f->cboTipoPrestador->setListIndex(0);
        QStringList resaltadas;
        for (const QLabel *l : f->findChildren<QLabel *>())
            if (ColorTexto(l) == vbResaltado)
                resaltadas << l->text();
        resaltadas.sort();
        QCOMPARE(resaltadas, (QStringList{"CUIT:", "Calle:", "Denom.Social:", "Email:", "Puerta:",
                                          "Seleccionar Profesional/Red:", "Tipo de Prestador:"}));
    }

    // Tab walks the institution's boxes row by row, as they are laid out,
    // then the tab bar: the locality's search, opened by F4 in its box, is
    // no stop.
    void ordenTabInstitucion()
    {
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        f->cboTipoPrestador->setListIndex(1);
        QCOMPARE(f->TabPrestador->currentWidget(), static_cast<QWidget *>(f->frInstitucion));
        QStringList orden;
        QWidget *w = f->txtDenSocial;
        for (int i = 0; i < 8; ++i) {
            orden << w->objectName();
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(f) || !w->isEnabled());
        }
        QCOMPARE(orden, (QStringList{"txtDenSocial", "txtCalle", "txtPuerta", "txtPiso", "txtDepto", "txtTelefono",
                                     "TxtCuGeo", "qt_tabwidget_tabbar"}));
    }

    // Buscar gives way to the provider search.
    void buscarAbreBusqueda()
    {
        QVERIFY(VentanaRegistrada(QStringLiteral("frmPrestadoresBúsqueda")));
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        QPointer<frmPrestadorABM> vigilado(f);
        f->cmdBuscar->click();
        prueba::Vaciar();
        QVERIFY(!vigilado || vigilado->Cerrada());
        QVERIFY(VentanaPorNombre(QStringLiteral("frmPrestadoresBúsqueda"))->isVisible());
    }

    void filtrosDeTecla()
    {
        frmPrestadorABM *f = Abrir();
        QVERIFY(f);
        f->cboTipoPrestador->setListIndex(1);
        const QList<std::tuple<CajaTexto *, QString, QString>> casos{
            {f->txtSap, "1a-(2", "12"},
            {f->txtCUIT, "20-1a(", "20-1"},
            {f->txtTelefono, "(11)+4-x", "(11)+4-"},
            {f->txtDenSocial, "Sol S.A._", "Sol S.A."},
            {f->TxtIdInstala, "a'b_c", "a'b_c"},
        };
        for (const auto &[caja, tecleado, queda] : casos) {
            caja->clear();
            caja->setFocus();
            QTest::keyClicks(caja, tecleado);
            QCOMPARE(caja->Text(), queda);
        }
        // Leaving the CUIT box rewrites it, or empties it after the box.
        prueba::GuionMensajes guion;
        f->txtCUIT->setText(QStringLiteral("20123456786"));
        f->txtCUIT_LostFocus();
        QCOMPARE(f->txtCUIT->Text(), kCuitInd);
        f->txtCUIT->setText(QStringLiteral("2012345678"));
        f->txtCUIT_LostFocus();
        QCOMPARE(f->txtCUIT->Text(), QString());
        QCOMPARE(guion.textos(), QStringList{"El CUIT ingresado no es valido"});
    }

    // The data module alone, through the save runner on a connection of its
    // own: each case's answer and every row it added or took away, so that
    // nothing else changed, another workstation's change included.
    void datosPrestador_data()
    {
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < CasosDatos().size(); ++i)
            QTest::newRow(CasosDatos()[i].nombre) << int(i);
    }
    void datosPrestador()
    {
        QFETCH(int, caso);
        const CasoDatos &c = CasosDatos()[size_t(caso)];
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-02-03')"));
        QVERIFY(m_base->ejecutarSql(kGuardados));
        auto con = AbrirConexion(m_base->cadenaConexion());
        DatosPrestador d = DatosMostrados(c.clave);
        auto leer = [&](const QString &tabla, qint32 clave) {
            return LeerRegistro(*con, tabla, {QStringLiteral("C_PRESTADOR")}, {clave},
                                ColumnasMostradasPrestador(tabla));
        };
        if (c.modo == 'E') {
            // What the window read when it showed the provider.
            d.leidoPrestador = leer(QStringLiteral("PRESTADOR"), c.clave).value();
            d.leidoSubtipo = leer(TablaSubtipoPrestador(d.tipo), c.clave).value();
        }
        c.cambiar(d);
        if (!c.entretanto.isEmpty())
            QVERIFY(m_base->ejecutarSql(c.entretanto));
        if (!c.disparador.isEmpty())
            QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TRIGGER falla_prueba %1 FOR EACH ROW "
                                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                                            .arg(c.disparador)));
        const Instantanea antes = Tomar();
        ResultadoPrestador r;
        prueba::GuionMensajes guion;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                if (c.modo == 'N')
                    return GuardarPrestadorNuevo(*con, d, &r);
                if (c.modo == 'E')
                    return GuardarPrestadorEditado(*con, d, &r);
                return EliminarPrestador(*con, d.tipo, c.clave);
            },
            d.objeto);
        QCOMPARE(ok, c.rechazo == RechazoPrestador::Ninguno && c.disparador.isEmpty() && c.aviso.isEmpty());
        // Only a failure or a refusal the runner tells shows a box, after the rollback.
        QCOMPARE(guion.cantidad(), c.disparador.isEmpty() && c.aviso.isEmpty() ? 0 : 1);
        if (!c.aviso.isEmpty())
            QCOMPARE(guion.ultimo().texto, c.aviso);
        QCOMPARE(prueba::Diferencias(antes, Tomar()), c.cambios);
        if (c.modo == 'B')
            return;
        QCOMPARE(int(r.rechazo), int(c.rechazo));
        QCOMPARE(r.quedar, c.quedar);
        if (!ok)
            return;
        QCOMPARE(r.clave, c.claveGuardada);
        QCOMPARE(r.codigoCuit, c.codigoCuit);
        // What the window keeps as read: the rows as they are stored now.
        for (const auto &[tabla, leido] : {std::pair{QStringLiteral("PRESTADOR"), r.leidoPrestador},
                                           std::pair{TablaSubtipoPrestador(d.tipo), r.leidoSubtipo}}) {
            const std::optional<RegistroLeido> ahora = leer(tabla, r.clave);
            QVERIFY(ahora);
            QCOMPARE(leido.columnas, ahora->columnas);
            QCOMPARE(ColumnasCambiadas(leido, *ahora), QStringList());
        }
    }

    // A new provider's tests, locking reads under the key locks, read the
    // rows holding its values alone: the CUIT row of another provider, held
    // by a workstation correcting it, is not waited for, and the save passes
    // without a box. CUIT rows of the number stored and deleted while an
    // older snapshot keeps them from being purged still count in its index,
    // which is what makes the small table look cheaper to scan whole.
    void otroCuitRetenidoNoDetiene()
    {
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-02-03')"));
        QVERIFY(m_base->ejecutarSql(kGuardados));
        auto vista = AbrirConexion(m_base->cadenaConexion());
        vista->Ejecutar(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        vista->Ejecutar(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        QCOMPARE(vista->Execute(QStringLiteral("SELECT COUNT(*) FROM CUIT"))->Fields(0).Entero(), 7);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (200, '20-12345678-6', 0), "
                           "(201, '20-12345678-6', 0), (202, '20-12345678-6', 0), (203, '20-12345678-6', 0);"
                           "DELETE FROM CUIT WHERE C_CUIT >= 200")));
        const Instantanea antes = Tomar();
        auto otra = AbrirConexion(m_base->cadenaConexion());
        Transaccion retiene(*otra, Conexion::Aislamiento::LecturaConfirmada);
        QVERIFY(!otra->Execute(QStringLiteral("SELECT C_CUIT FROM CUIT WHERE C_CUIT = 120 FOR UPDATE"))->Eof());

        prueba::GuionMensajes guion;
        auto con = AbrirConexion(m_base->cadenaConexion());
        // A wait for the other's row would end in a lock-wait timeout.
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const DatosPrestador d = DatosMostrados(0);
        ResultadoPrestador r;
        const bool ok = EjecutarGuardado(
            *con, [&] { return GuardarPrestadorNuevo(*con, d, &r); }, d.objeto);
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.ultimo().texto));
        QVERIFY(ok);
        retiene.Commit();
        vista->Ejecutar(QStringLiteral("COMMIT"));
        QCOMPARE(
            prueba::Diferencias(antes, Tomar()),
            (QStringList{"CUIT +131|20-12345678-6|1|N",
                         "PRESTADOR +81|P9|77|1|2|1|a@b.com|03/02/2026|N|N|03/02/2026|1|INS-9|N",
                         "PRESTADOR_INDIVIDUAL +81|131|1|1|N", "REL_PROFESIONALESXPRESTADOR +81|1|03/02/2026|1|N"}));
    }

    // A new provider draws its key (and its CUIT's, when it has one of its
    // own) under the tables' key rows, which every other workstation's new
    // provider waits for. The first save after the workstation starts holds
    // them no longer than a later one: its inserts are made ready before the
    // rows are asked for. Over a link, from the request that takes the key
    // rows to the COMMIT: at most tope round trips (the key request with its
    // tests, one per insert (the provider's two rows each read back as
    // stored by its insert), an individual provider's look-up of its
    // professional's link, the COMMIT), on the first save as on the second. Each save stores its rows,
    // nothing else changes.
    void primerGuardadoBajoClave_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("filas"); // the tables each save adds one row to
        QTest::addColumn<qint64>("tope");
        const QStringList individual{"CUIT +", "PRESTADOR +", "PRESTADOR_INDIVIDUAL +",
                                     "REL_PROFESIONALESXPRESTADOR +"};
        QTest::newRow("individual") << 1 << individual << qint64(7);
        QTest::newRow("institución") << 2 << QStringList{"CUIT +", "PRESTADOR +", "PRESTADOR_INSTITUCION +"}
                                     << qint64(5);
        QTest::newRow("red") << 3 << QStringList{"PRESTADOR +", "PRESTADOR_RED +"} << qint64(4);
        // The look-up of a staff link already stored for the new key is no
        // request of its own under the key rows: it goes with the key
        // request. Under the rows: the key request, four inserts, the COMMIT.
        QTest::newRow("individual, sin consulta aparte del enlace") << 1 << individual << qint64(6);
    }
    void primerGuardadoBajoClave()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, filas);
        QFETCH(qint64, tope);
        // Professional 4 and network 10, free for a second provider.
        QVERIFY(Preparar(QStringLiteral(
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (4, 'DIAZ DORA', 1);"
            "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, NI_ACTIVO) VALUES "
            "(10, 'REDEST', 'Red del Este', 102, 1);")));
        const auto datos = [tipo](int i) {
            DatosPrestador d;
            d.objeto = QStringLiteral("frmPrestadorABM");
            d.tipo = QString::number(tipo);
            d.numero = QStringLiteral("P9%1").arg(i);
            d.instalacion = QStringLiteral("INS-9%1").arg(i);
            d.email = QStringLiteral("a@b.com");
            if (tipo == 1) {
                d.redProf = i == 0 ? 1 : 4;
                d.cuit = i == 0 ? kCuitInd : QStringLiteral("20-33333333-4");
            } else if (tipo == 2) {
                d.cuit = i == 0 ? kCuitInst : QStringLiteral("30-60000003-5");
                d.denominacion = QStringLiteral("CLINICA NUEVA %1").arg(i);
                d.calle = QStringLiteral("SARMIENTO");
                d.puerta = QStringLiteral("12");
            } else {
                d.redProf = i == 0 ? 7 : 10;
            }
            return d;
        };
        const Instantanea antes = Tomar();
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion,
                                           {QStringLiteral("cuit"), QStringLiteral("prestador")});
            QVERIFY(primero.listo());
            Conexion &con = primero.conexion();
            for (int i = 0; i < 2; ++i) {
                const DatosPrestador d = datos(i);
                ResultadoPrestador r;
                const bool ok = primero.Medido([&] {
                    return EjecutarGuardado(con, [&] { return GuardarPrestadorNuevo(con, d, &r); }, d.objeto);
                });
                QVERIFY2(ok, qPrintable(QStringLiteral("save %1 refused: %2").arg(i).arg(int(r.rechazo))));
            }
            bajoClave = primero.bajoClave();
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.ultimo().texto));
        QStringList esperadas, vistas;
        for (const QString &tabla : filas)
            esperadas << tabla << tabla;
        for (const QString &cambio : prueba::Diferencias(antes, Tomar()))
            vistas << cambio.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                          cambio.section(QLatin1Char(' '), 1).left(1);
        esperadas.sort();
        vistas.sort();
        QCOMPARE(vistas, esperadas);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // Two edits of institution 70, one after the other, each as its window
    // shows the rows stored by then: what they leave stored and the round
    // trips each holds the key rows.
    // An edit that gives the provider a new CUIT draws the CUIT key under the
    // key rows: the workstation's first such edit must hold those rows for no
    // more round trips than its next one (its writes made ready before them,
    // as a new provider's are), and each edit stores its new CUIT row, points
    // the institution at it and takes the old row away, nothing else.
    // An edit that keeps the provider's number, names and CUIT draws no key,
    // inserts nothing and has nothing to check against other providers: it
    // holds its own rows, and no key row at all, which every other
    // workstation's new provider or network would wait for.
    void edicionBajoClave_data()
    {
        QTest::addColumn<bool>("cuit");           // each edit types a CUIT number, else an e-mail
        QTest::addColumn<QStringList>("valores"); // what each edit types
        QTest::addColumn<QStringList>("codigos"); // the CUIT row each edit leaves the institution with
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<qint64>("tope"); // 0: no key row at all
        // Under the rows: the key request with its tests, the CUIT insert,
        // the two rewrites (one that changes nothing, on the second edit,
        // spends no request of its own), the old CUIT's removal, the two rows
        // read back in one request, the COMMIT. The first edit's CUIT row
        // (131) went with the second edit.
        QTest::newRow("CUIT nuevo")
            << true << QStringList{"30-60000003-5", "30-60000004-3"} << QStringList{"131", "132"}
            << QStringList{"CUIT -120|30-60000002-7|1|N",
                           "CUIT +132|30-60000004-3|1|N",
                           kAntes70,
                           "PRESTADOR +70|P70|N|2|3|0|c@d.com|03/02/2026|N|N|03/02/2026|1|INS-70|N",
                           "PRESTADOR_INSTITUCION -70|ALFA|120|CALLE|1|3|B|4000|555-1234|1|N",
                           "PRESTADOR_INSTITUCION +70|ALFA|132|CALLE|1|3|B|4000|555-1234|1|N"}
            << qint64(7);
        // The e-mail alone.
        QTest::newRow("sin clave") << false << QStringList{"x1@d.com", "x2@d.com"} << QStringList{"120", "120"}
                                   << QStringList{kAntes70,
                                                  "PRESTADOR +70|P70|N|2|3|0|x2@d.com|03/02/2026|N|N|03/02/2026|1|"
                                                  "INS-70|N"}
                                   << qint64(0);
    }
    void edicionBajoClave()
    {
        QFETCH(bool, cuit);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, cambios);
        QFETCH(qint64, tope);
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-02-03')"));
        QVERIFY(m_base->ejecutarSql(kGuardados));
        const Instantanea antes = Tomar();
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        QStringList dejados;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion,
                                           {QStringLiteral("cuit"), QStringLiteral("prestador")});
            QVERIFY(primero.listo());
            Conexion *con = &primero.conexion();
            DatosPrestador d = DatosMostrados(70);
            for (int i = 0; i < 2; ++i) {
                // What the window shows: the rows as stored now.
                d.leidoPrestador = LeerRegistro(*con, QStringLiteral("PRESTADOR"), {QStringLiteral("C_PRESTADOR")},
                                                {70}, ColumnasMostradasPrestador(QStringLiteral("PRESTADOR")))
                                       .value();
                d.leidoSubtipo =
                    LeerRegistro(*con, QStringLiteral("PRESTADOR_INSTITUCION"), {QStringLiteral("C_PRESTADOR")}, {70},
                                 ColumnasMostradasPrestador(QStringLiteral("PRESTADOR_INSTITUCION")))
                        .value();
                d.cuitMostrado = d.cuit;
                (cuit ? d.cuit : d.email) = valores[i];
                ResultadoPrestador r;
                const bool ok = primero.Medido([&] {
                    return EjecutarGuardado(
                        *con, [&] { return GuardarPrestadorEditado(*con, d, &r); }, d.objeto);
                });
                QVERIFY2(ok, qPrintable(QStringLiteral("edit %1 refused: %2").arg(i).arg(int(r.rechazo))));
                dejados << r.codigoCuit;
                d.codigoCuit = r.codigoCuit;
            }
            bajoClave = primero.bajoClave();
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.ultimo().texto));
        QCOMPARE(dejados, codigos);
        QStringList vistas = prueba::Diferencias(antes, Tomar());
        cambios.sort();
        vistas.sort();
        QCOMPARE(vistas, cambios);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }
};

QTEST_MAIN(TestPrestadores)
#include "test_prestadores.moc"
