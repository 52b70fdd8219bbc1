// The benefit and beneficiary stages.
#include "exchange/emulation/corridaemulacion.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Excede(const QStringList &c, std::initializer_list<std::pair<int, int>> limites)
{
    for (const auto &l : limites)
        if (c.value(l.first).size() > l.second)
            return true;
    return false;
}

QString ComoFecha(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return texto;
    return QStringLiteral("%1/%2/%3").arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

// A value of the bulk file: the load reads "\" as its escape character.
QString Escapado(const QString &v)
{
    QString r = v;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return r;
}

} // namespace

void CorridaEmulacion::EtapaBeneficio()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    QStringList filas;
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        auto rechazar = [&](const QString &m) { Log(titulo, m + kCrLf + linea); };
        if (!c[0].isEmpty() || !c[1].isEmpty() || !c[2].isEmpty() || c[3].isEmpty() || c[6].isEmpty() ||
            c[7].isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"));
        if (Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}))
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "));
        if (ValidarBeneficio(c[3]) < 1)
            return Log(titulo, QStringLiteral("Numero de Benecifio Invalido: ") + c[3]);
        if (!ValidarFecha(c[7]))
            return Log(titulo, QStringLiteral("Fecha invalida!: ") + c[7]);
        const QDate fecha = QDate::fromString(c[7], QStringLiteral("dd/MM/yyyy"));
        filas << QStringList{Escapado(c[3]), c[4].isEmpty() ? QStringLiteral("\\N") : Escapado(c[4]),
                             c[5].isEmpty() ? QStringLiteral("\\N") : Escapado(c[5]), QStringLiteral("0"),
                             fecha.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("1")}
                     .join(QLatin1Char(';'));
    });
    if (!filas.isEmpty() && !EMU_I_Beneficio(filas))
        Log(titulo, QStringLiteral("Los beneficios no han sido insertados en la Base de Datos!"));
}

bool CorridaEmulacion::EMU_I_Beneficio(const QStringList &filas)
{
    const QString ruta = QDir(CarpetaPrograma()).filePath(QStringLiteral("EMU_BEN.txt"));
    const QString titulo = QStringLiteral("BENEFICIO");
    bool ok = false;
    try {
        {
            QFile f(ruta);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw ErrorVrd{75, QStringLiteral("No se pudo crear ") + ruta};
            QStringEncoder ansi("windows-1252");
            for (const QString &fila : filas)
                f.write(ansi.encode(fila + kCrLf));
        }
        auto con = AbrirConexion(m_ctx->cadenaConexion());
        con->Ejecutar(QStringLiteral("SET SESSION max_error_count = 65535"));
        con->Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE ") + LiteralRuta(ruta) +
                      QStringLiteral(" IGNORE INTO TABLE BENEFICIO CHARACTER SET latin1 FIELDS TERMINATED BY ';' "
                                     "LINES TERMINATED BY '\\r\\n' (id_beneficio, id_tipo_beneficio, "
                                     "denominacion_beneficio, ni_alta_por_presta, fecha_alta, ni_activo)"));
        // Rows the server skipped or changed for another reason than a
        // benefit already stored are told in the log.
        RecordsetPtr avisos = con->Execute(QStringLiteral("SHOW WARNINGS"));
        for (; !avisos->Eof(); avisos->MoveNext()) {
            const qint64 codigo = avisos->Fields(1).Entero();
            if (EsClaveDuplicada(int(codigo)))
                continue;
            Log(titulo, avisos->Fields(0).Texto() + QStringLiteral(" ") + QString::number(codigo) +
                            QStringLiteral(": ") + avisos->Fields(2).Texto());
        }
        ok = true;
    } catch (const ErrorVrd &) {
        ok = false;
    }
    Esperar(5);
    if (QFile::exists(ruta))
        QFile::remove(ruta);
    return ok;
}

void CorridaEmulacion::EtapaBeneficioLegado()
{
    const QString titulo = QStringLiteral("BENEFICIO");
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        auto rechazar = [&](const QString &m) { Log(titulo, m + kCrLf + linea); };
        if (!c[0].isEmpty() || !c[1].isEmpty() || !c[2].isEmpty() || c[3].isEmpty() || c[6].isEmpty() ||
            c[7].isEmpty())
            return rechazar(QStringLiteral("Problema con Valores Null"));
        if (Excede(c, {{3, 15}, {4, 2}, {5, 30}, {6, 1}}))
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "));
        if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("id_beneficio = ?"), {c[3]}) > 0)
            return Log(titulo, QStringLiteral("Ya existe un registro para el beneficio: ") + c[3] +
                                   QStringLiteral(" y para el tipo: ") + c[4]);
        QStringList v = c;
        Completa_NULL(v);
        if (!m_escritor->Registro([&] {
                return m_escritor->Insertar(titulo, {v[3], v[4], v[5], QStringLiteral("0"), v[7], QStringLiteral("1")},
                                            true) != EscritorRegistros::Fallido;
            }))
            rechazar(QStringLiteral("Ocurrio un error y no se pudo escribir en la DB"));
    });
}

void CorridaEmulacion::EtapaAfiliado()
{
    const QString titulo = QStringLiteral("AFILIADO");
    RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
        auto rechazar = [&](const QString &m, const QString &t = QString()) {
            Log(t.isEmpty() ? titulo : t, m + kCrLf + linea);
        };
        for (int i : {0, 1, 2, 12, 13, 16, 17})
            if (c[i].isEmpty())
                return rechazar(QStringLiteral("Problema con Valores Null"));
        if (ValidarBeneficio(c[16]) < 1)
            return rechazar(QStringLiteral("BENEFICIO INVALIDO: "));
        if (!m_aj.legado && m_emu->Cuenta_Registros(QStringLiteral("BENEFICIO"), QStringLiteral("*"),
                                                    QStringLiteral("id_beneficio = ?"), {c[16]}) == 0)
            return rechazar(QStringLiteral("El beneficio no existe"));
        if (!ValidarFecha(ComoFecha(c[12])))
            return rechazar(QStringLiteral("Problema con Fecha de Nacimiento INVALIDA: "));
        const QString sexo = c[13].toUpper();
        if (sexo != QLatin1String("M") && sexo != QLatin1String("F"))
            return rechazar(QStringLiteral("SEXO Invalido: "), QStringLiteral("PERSONA"));
        if (Excede(c, {{0, 60}, {1, 3}, {2, 15}, {3, 2}, {4, 3}, {5, 3}, {6, 30}, {7, 5}, {8, 2}, {9, 5}, {10, 9},
                       {11, 20}, {14, 15}, {15, 15}, {16, 15}, {17, 4}, {18, 2}, {19, 2}, {20, 2}, {22, 2}, {23, 11},
                       {25, 10}}))
            return rechazar(QStringLiteral("Problema con Longitud de Campos en: "));
        // The code tables a run never writes are read once.
        if (m_ctx->BuscarPor(QStringLiteral("TIPO_DOC"), QStringLiteral("id_tipo_documento"),
                             QStringLiteral("id_tipo_documento"), c[1])
                .isNull())
            return rechazar(QStringLiteral("El Tipo de Documento es INVALIDO!"));
        if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("id_beneficio = ? AND iD_parentesco = ?"),
                                    {c[16], c[17]}) > 0)
            return Advertencia(titulo, QStringLiteral("Este Afiliado Ya existe!") + kCrLf + linea);
        if (m_aj.legado && m_emu->Cuenta_Registros(QStringLiteral("PERSONA"), QStringLiteral("*"),
                                                   QStringLiteral("id_tipo_documento = ? AND nro_documento = ?"),
                                                   {c[1], c[2]}) > 0)
            return rechazar(QStringLiteral("Esta Persona Ya existe!"), QStringLiteral("PERSONA"));
        if (!c[21].isEmpty() &&
            m_emu->Cuenta_Registros(QStringLiteral("AFJP"), QStringLiteral("*"), QStringLiteral("id_afjp = ?"), {c[21]}) ==
                0)
            return rechazar(QStringLiteral("No Existe la AFJP!"));
        if (m_ctx->BuscarPor(QStringLiteral("PARENTESCO"), QStringLiteral("id_parentesco"),
                             QStringLiteral("id_parentesco"), c[17])
                .isNull())
            return rechazar(QStringLiteral("El parentesco no existe! "));
        if (!c[18].isEmpty() && m_emu->Cuenta_Registros(QStringLiteral("SUCURSAL"), QStringLiteral("*"),
                                                        QStringLiteral("id_sucursal = ?"), {c[18]}) == 0)
            return rechazar(QStringLiteral("La Sucursal no existe! "));
        QStringList v = c;
        Completa_NULL(v);
        QString fallo;
        m_escritor->Registro([&] {
            const QString clave =
                QString::number(m_escritor->NuevaClave(QStringLiteral("PERSONA"), QStringLiteral("id_persona")));
            QStringList persona{clave};
            for (int i = 0; i <= 15; ++i)
                persona << v[i];
            persona << QStringLiteral("1") << HoyTexto() << QStringLiteral("1");
            if (m_escritor->Insertar(QStringLiteral("PERSONA"), persona, true) == EscritorRegistros::Fallido) {
                fallo = QStringLiteral("PERSONA");
                return false;
            }
            const QStringList afiliado{v[16], v[17], clave, v[18], v[19], v[20], v[21], QStringLiteral("1"),
                                       HoyTexto(), v[22], v[23], v[24], v[25], QStringLiteral("1")};
            if (m_escritor->Insertar(QStringLiteral("AFILIADO"), afiliado, true) == EscritorRegistros::Fallido) {
                fallo = titulo;
                return false;
            }
            return true;
        });
        if (!fallo.isEmpty())
            rechazar(QStringLiteral("Ocurrio un error y no se pudo escribir en la DB"), fallo);
    });
}

} // namespace vrd
