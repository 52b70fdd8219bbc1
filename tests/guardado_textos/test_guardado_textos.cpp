// Whatever a clerk types into a text field is stored as typed, through each
// kind of save: the words that once meant NULL, the old list separator,
// quotes, LIKE wildcards, accented letters and a text exactly as long as its
// column. One character more is refused, naming the column, with no row
// changed.

#include "beneficiaries/afiliados.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/registroprestadores.h"
#include "services/medication/medicacion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/ui/cajatexto.h"
#include "core/ui/registro.h"
#include "core/ui/ventanamdi.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace vrd;

namespace {

// One kind of save: what it writes the text into, how long that column is,
// the save itself (through its window, or the save function the windows
// call) and how to read the text back.
struct Clase {
    QString columna;
    int largo;
    std::function<bool(const QString &)> guardar;
    QString lectura; // the stored text; no row when nothing was saved
    QString cuenta;  // rows the save adds
    // The window's box takes no more than the column holds while typing:
    // one character more never reaches the save.
    bool cortaAlEscribir = false;
};

const QString kBeneficio = QStringLiteral("800000000003");

const QString kFijos = QStringLiteral(
    "DELETE FROM AFILIADO WHERE id_beneficio = '800000000003';"
    "DELETE FROM PERSONA WHERE id_persona NOT IN (SELECT id_persona FROM AFILIADO);"
    "DELETE FROM BENEFICIO WHERE id_beneficio = '800000000003';"
    "DELETE FROM PROFESIONAL WHERE N_DOCUMENTO = 5000;"
    "DELETE FROM RED WHERE ID_RED = 20; DELETE FROM CUIT WHERE D_NRO_CUIT = '20-12345678-6';"
    "DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM INTERNACION;"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES"
    " (100, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-05', '18:00');");

// A save function run as a window runs it: in the save runner, on a
// connection of its own.
bool EnGuardado(const QString &cadena, const std::function<bool(Conexion &)> &cuerpo)
{
    auto con = AbrirConexion(cadena);
    return EjecutarGuardado(*con, [&] { return cuerpo(*con); });
}

QMap<QString, Clase> Clases(const QString &cadena)
{
    QMap<QString, Clase> c;
    // A new beneficiary, as every window that takes one resolves it.
    c.insert(QStringLiteral("beneficiario"),
             {QStringLiteral("apellido_nombre"), 60,
              [cadena](const QString &texto) {
                  const DatosAfiliado d{kBeneficio, QStringLiteral("00"), QStringLiteral("M"),
                                        QStringLiteral("01/01/2010"), texto, QStringLiteral("DNI"),
                                        QStringLiteral("9")};
                  ResolucionAfiliado r;
                  return EnGuardado(cadena, [&](Conexion &con) { return ResolverAfiliado(con, d, {}, &r); });
              },
              QStringLiteral("SELECT P.apellido_nombre FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona "
                             "WHERE A.id_beneficio = '800000000003'"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM AFILIADO) + (SELECT COUNT(*) FROM PERSONA) + "
                             "(SELECT COUNT(*) FROM BENEFICIO)")});
    // A monodrug entry of a stay with its potency typed.
    c.insert(QStringLiteral("medicacion"),
             {QStringLiteral("D_POTENCIAS"), 60,
              [cadena](const QString &texto) {
                  EntradaMedicacion e;
                  e.monodroga = 1;
                  e.fecha = QDate(2024, 3, 2);
                  e.hora = QStringLiteral("10:30");
                  e.dosis = QStringLiteral("1");
                  e.potencia = texto;
                  return EnGuardado(cadena, [&](Conexion &con) {
                      return InsertarMedicacion(con, VarianteMedicacion::Internacion, 100, e) ==
                             ResultadoMedicacion::Guardado;
                  });
              },
              QStringLiteral("SELECT D_POTENCIAS FROM MEDICACION"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM MEDICACION) + (SELECT COUNT(*) FROM MEDICACIONXINTERNACION)")});
    // A new network typed into its record window, opened from the list.
    c.insert(QStringLiteral("red"),
             {QStringLiteral("DESCRIPCION"), 60,
              [](const QString &texto) {
                  if (!AbrirVentana(QStringLiteral("frmRedes")))
                      return false;
                  QCoreApplication::processEvents();
                  auto *lista = FormularioExistente<frmRedes>();
                  if (!lista)
                      return false;
                  lista->cmdNuevo->click();
                  QCoreApplication::processEvents();
                  auto *f = FormularioExistente<frmRedABM>();
                  if (!f)
                      return false;
                  f->txtIdentificador->setText(QStringLiteral("20"));
                  f->txtAbreviatura->setText(QStringLiteral("NUEVA"));
                  f->txtDescripcion->setText(texto);
                  f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
                  f->txtCalle->setText(QStringLiteral("SARMIENTO"));
                  f->txtPuerta->setText(QStringLiteral("12"));
                  f->cmdAceptar->click();
                  return f->intCodRed == QLatin1String("20");
              },
              QStringLiteral("SELECT DESCRIPCION FROM RED WHERE ID_RED = 20"),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM RED) + (SELECT COUNT(*) FROM CUIT)"), true});
    // A new professional typed into the professional record window.
    c.insert(QStringLiteral("profesional"),
             {QStringLiteral("D_APELLIDOYNOMBRE"), 60,
              [](const QString &texto) {
                  if (!AbrirVentana(QStringLiteral("frmProfesionalABM")))
                      return false;
                  QCoreApplication::processEvents();
                  auto *f = FormularioExistente<frmProfesionalABM>();
                  if (!f)
                      return false;
                  f->txtNombre->setText(texto);
                  f->txtMatriculaNac->setText(QStringLiteral("321"));
                  prueba::ElegirTexto(f->cboEspecialidad, QStringLiteral("Pediatría _ 2"));
                  prueba::ElegirTexto(f->CboTipoDoc, QStringLiteral("DNI"));
                  f->TxtNroDoc->setText(QStringLiteral("5000"));
                  f->txtCalle->setText(QStringLiteral("MAIPU"));
                  f->txtPuerta->setText(QStringLiteral("7"));
                  f->cmdAceptar->click();
                  return f->intCodProfesional != 0;
              },
              QStringLiteral("SELECT D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE N_DOCUMENTO = 5000"),
              QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL"), true});
    return c;
}

} // namespace

class TestGuardadoTextos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Uno(const QString &sql) const
    {
        const QVariantList fila = m_base->fila(sql);
        return fila.isEmpty() ? QStringLiteral("<ninguna>") : fila.first().toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("guardado_textos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasPrestadores();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kFijos));
        ReiniciarValoresTrabajo();
        intCodUsuarioActual = 1;
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void textoComoSeEscribio_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        const QMap<QString, Clase> clases = Clases(QString());
        for (auto it = clases.cbegin(); it != clases.cend(); ++it) {
            const QByteArray k = it.key().toUtf8();
            const QList<std::pair<const char *, QString>> textos{
                {"separador entre letras", QStringLiteral("a\u00A4b")},
                {"separador solo", QStringLiteral("\u00A4")},
                {"null", QStringLiteral("null")},
                {"NULL", QStringLiteral("NULL")},
                {"comilla", QStringLiteral("'")},
                {"apellido con comilla", QStringLiteral("O'Brien")},
                {"comodines y barra", QStringLiteral("100%_\\")},
                {"acentos", QStringLiteral("ÁÉÍÓÚ áéíóú Ññ Üü")},
                {"tan largo como la columna", QString(it->largo - 1, QChar(0x00D1)) + QChar(0x00A4)}};
            for (const auto &[nombre, texto] : textos)
                QTest::addRow("%s: %s", k.constData(), nombre) << it.key() << texto << true;
            QTest::addRow("%s: un caracter de mas", k.constData()) << it.key() << QString(it->largo + 1, QChar(0x00E9))
                                                                   << false;
        }
    }

    void textoComoSeEscribio()
    {
        QFETCH(QString, clase);
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        const Clase c = Clases(m_base->cadenaConexion()).value(clase);
        const QString antes = Uno(c.cuenta);
        prueba::GuionMensajes guion;
        const bool guardado = c.guardar(texto);
        QCOMPARE(guardado, cabe || c.cortaAlEscribir);
        if (cabe || c.cortaAlEscribir) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
            QCOMPARE(Uno(c.lectura), texto.left(c.largo));
        } else {
            QCOMPARE(guion.cantidad(), 1);
            const QString esperado = QStringLiteral("El campo %1 admite como máximo %2 caracteres.").arg(c.columna).arg(c.largo);
            QVERIFY2(guion.ultimo().texto.contains(esperado), qPrintable(guion.ultimo().texto));
            QCOMPARE(Uno(c.cuenta), antes);
            QCOMPARE(Uno(c.lectura), QStringLiteral("<ninguna>"));
        }
    }
};

QTEST_MAIN(TestGuardadoTextos)
#include "test_guardado_textos.moc"
