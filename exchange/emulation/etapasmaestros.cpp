// The master-data stages: networks, professionals, providers.
#include "exchange/emulation/corridaemulacion.h"

#include "core/archivos.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

#include <QRegularExpression>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kErrorEscritura = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");

// The first required field of blanks, which is as empty as one with
// nothing (stored, it would be NULL); -1 when none.
int Vacio(const QStringList &c, std::initializer_list<int> posiciones)
{
    for (int i : posiciones)
        if (c.value(i).trimmed().isEmpty())
            return i;
    return -1;
}

// The legacy window stores its values with their blanks, but for these
// fields of a network or a professional, which it trims before it measures
// and stores them.
void Recortar(QStringList &c, std::initializer_list<int> posiciones)
{
    for (int i : posiciones)
        if (i < c.size())
            c[i] = c[i].trimmed();
}

struct Limite {
    int campo;
    int maximo;
};
// The first field longer than its limit, -1 when none.
int Excede(const QStringList &c, std::initializer_list<Limite> limites)
{
    for (const Limite &l : limites)
        if (c.value(l.campo).size() > l.maximo)
            return l.campo;
    return -1;
}

// A record check's failing field as the entry names it (none for the
// field count).
QList<int> Fallido(int campo)
{
    return campo >= 0 ? QList<int>{campo} : QList<int>{};
}

// A date as "dd/mm/yyyy" formatting would give it: day and month of one or two
// digits padded; any other text as it stands.
QString ComoFecha(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return texto;
    return QStringLiteral("%1/%2/%3")
        .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(m.captured(3));
}

// A field check a line fails: its message and the field (-1: none failed).
struct FalloDeCampo {
    QString mensaje;
    int campo = -1;
};
FalloDeCampo Falla(const QString &mensaje, int campo)
{
    return {mensaje, campo};
}

// The checks of a provider's line on its own fields, before any look-up;
// its CUIT left in the program's one form.
FalloDeCampo ChequeoPrestador(QStringList &c, bool legado)
{
    // Stored in the program's one form, as every look-up of it asks.
    const QString cuit = FormatearCuit(c[1]);
    if (cuit.isEmpty())
        return Falla(QStringLiteral("El cuit es invalido!"), 1);
    c[1] = cuit;
    for (int i : {0, 3})
        if (!c[i].isEmpty())
            return Falla(QStringLiteral("Los valores NULL obligatorios tienen una falla! "), i);
    if (const int v = Vacio(c, {7, 9, 10, 11}); v >= 0)
        return Falla(legado ? QStringLiteral("Se encontraron valores NULL")
                            : QStringLiteral("Se encontraron valores NULL en campos NOT NULL"),
                     v);
    if (const int largo =
            legado
                ? Excede(c, {{5, 10}, {6, 5}, {7, 1}, {8, 2}, {9, 1}, {10, 50}, {11, 10}, {12, 10}, {13, 60}, {14, 10}})
                : Excede(c, {{5, 16},
                             {6, 5},
                             {7, 1},
                             {8, 2},
                             {9, 1},
                             {10, 50},
                             {11, 10},
                             {12, 10},
                             {13, 60},
                             {14, 10},
                             {18, 30}});
        largo >= 0)
        return Falla(QStringLiteral("Error de Longitud de Cadena"), largo);
    const qint64 tipo = EMU::ValorNumerico(c[7]);
    if (tipo <= 0 || tipo > 3)
        return Falla(QStringLiteral("El Tipo de PRESTADOR es INVALIDO"), 7);
    if (!legado && !c[8].isEmpty() && (EMU::ValorNumerico(c[8]) <= 0 || EMU::ValorNumerico(c[8]) > 2))
        return Falla(QStringLiteral("El Tipo de IVA es INVALIDO"), 8);
    if (EMU::ValorNumerico(c[9]) < 0 || EMU::ValorNumerico(c[9]) > 1)
        return Falla(QStringLiteral("Error no se sabe si es medico de cabecera"), 9);
    if (!ValidarFecha(ComoFecha(c[11])))
        return Falla(QStringLiteral("Existe una Fecha invalida"), 11);
    if (!ValidarEmail(c[10]))
        return Falla(QStringLiteral("Existe un Mail incorrecto"), 10);
    return {};
}
} // namespace

// Whether a row holds the value, asked by a locking read: under the table's
// key lock it also sees what another workstation committed after the
// record's first check. An optimistic chunk took its key locks before its
// first read, so the record's first check already saw all of that, and
// asks the same.
bool CorridaEmulacion::ExisteBloqueado(const QString &tabla, const QString &columna, const QString &valor)
{
    if (m_escritor->Optimista())
        return m_emu->Cuenta_Registros(tabla, QStringLiteral("*"), columna + QStringLiteral(" = ?"), {valor}) > 0;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? LOCK IN SHARE MODE").arg(tabla, columna);
    if (!m_emu->Preguntable(sql, {valor}))
        return false;
    const RecordsetPtr rs = m_ctx->conexion().Execute(sql, {valor});
    return !rs->Eof() && rs->Fields(0).Entero() > 0;
}

namespace {
// The columns primera.. of a row given by the fields desde..hasta.
QList<ValorDado> Dados(const QStringList &v, int primera, int desde, int hasta)
{
    QList<ValorDado> d;
    for (int i = desde; i <= hasta; ++i)
        d << ValorDado{primera + i - desde, v.value(i)};
    return d;
}

// Both comparisons of one record: nullopt when either row is missing.
std::optional<QStringList> Juntas(std::optional<QStringList> a, const std::optional<QStringList> &b)
{
    if (!a || !b)
        return std::nullopt;
    *a << *b;
    return a;
}
} // namespace

std::optional<QStringList> CorridaEmulacion::RedGuardada(const QStringList &c)
{
    const qint32 red = m_emu->Trae_Id_Red(c[0]);
    if (red <= 0)
        return std::nullopt;
    QStringList v = c;
    Completa_NULL(v);
    return DiferenciasGuardadas(QStringLiteral("RED"), QStringLiteral("ID_RED = ?"), {red},
                                Dados(v, 1, 4, 5) << Dados(v, 4, 7, 12));
}

std::optional<QStringList> CorridaEmulacion::ProfesionalGuardado(const QStringList &c)
{
    QStringList v = c;
    Completa_NULL(v);
    return DiferenciasGuardadas(QStringLiteral("PROFESIONAL"), QStringLiteral("N_MATRICULA_NAC = ?"), {c.value(6)},
                                Dados(v, 1, 4, 16));
}

std::optional<QStringList> CorridaEmulacion::PrestadorGuardado(const QStringList &c, qint64 tipo)
{
    // The provider of the line's kind under its CUIT: a number held by
    // another provider shows as the number that differs.
    const qint32 p = tipo == 1   ? m_emu->Trae_Prestador_Individual(c[1])
                     : tipo == 2 ? m_emu->Trae_Prestador_Institucion(c[1])
                                 : m_emu->Trae_Prestador_Red(c[1]);
    if (p <= 0)
        return std::nullopt;
    QStringList v = c;
    Completa_NULL(v);
    QList<ValorDado> dados = Dados(v, 1, 5, 14);
    if (!m_aj.legado)
        dados << ValorDado{12, v.value(25)};
    const QString clave = QStringLiteral("C_PRESTADOR = ?");
    std::optional<QStringList> d = DiferenciasGuardadas(QStringLiteral("PRESTADOR"), clave, {p}, dados);
    if (tipo == 1) {
        const qint32 profesional = m_emu->Trae_Profesional(c[2]);
        d = Juntas(d, DiferenciasGuardadas(QStringLiteral("PRESTADOR_INDIVIDUAL"), clave, {p},
                                           {{2, profesional > 0 ? QString::number(profesional) : QString()}}));
    } else if (tipo == 2) {
        d = Juntas(d, DiferenciasGuardadas(QStringLiteral("PRESTADOR_INSTITUCION"), clave, {p},
                                           QList<ValorDado>{{1, v.value(18)}} << Dados(v, 3, 19, 24)));
    }
    return d;
}

bool CorridaEmulacion::Insert_Cuit(const QString &cuit)
{
    intCodCuit = m_escritor->NuevaClave(QStringLiteral("CUIT"), QStringLiteral("c_cuit"));
    // Asked again under the key lock: another workstation may have written
    // the same CUIT since the record's check.
    if (ExisteBloqueado(QStringLiteral("CUIT"), QStringLiteral("d_nro_cuit"), cuit))
        return false;
    return m_escritor->Insertar(QStringLiteral("CUIT"), {QString::number(intCodCuit), cuit, QStringLiteral("1")}) !=
           EscritorRegistros::Fallido;
}

bool CorridaEmulacion::EMU_WORK_RED()
{
    const QString titulo = QStringLiteral("RED");
    try {
        if (!m_archivo.Trae_Cabecera(titulo))
            return true;
        Etiqueta(QStringLiteral("Progreso Actual: 'Redes'"));
        RecorrerSeccion(titulo, [&](const QString &linea, QStringList &c) {
            // Each refusal names the fields it read and their values.
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            if (!m_aj.legado) {
                int fallido = -1;
                if (!EMU::Check_Red(c, &fallido))
                    return rechazar(QStringLiteral("Se encontraron campos con desbordamiento!"), Fallido(fallido));
                if (const int v = Vacio(c, {0, 4, 5, 7, 8}); v >= 0)
                    return rechazar(QStringLiteral("Se encontro un valor NULL"), {v});
            } else {
                for (int i : {1, 2})
                    if (!c.value(i).isEmpty())
                        return rechazar(QStringLiteral("Los valores NULL obligatorios tienen una falla! "), {i});
                if (const int v = Vacio(c, {0, 4, 5, 7, 8}); v >= 0)
                    return rechazar(QStringLiteral("Se encontro un valor NULL"), {v});
                Recortar(c, {4, 5, 7, 8});
                if (c.value(4).size() > 20)
                    return rechazar(QStringLiteral("La abreviatura de RED tiene mas de 20 chars"), {4});
                if (c.value(5).size() > 60)
                    return rechazar(QStringLiteral("La Descripcion de RED tiene mas de 60 chars"), {5});
                c[0] = c[0].trimmed();
                if (FormatearCuit(c[0]).isEmpty())
                    return rechazar(QStringLiteral("CUIT Invalido"), {0});
                const struct {
                    int campo, maximo;
                    const char *texto;
                } largos[] = {{7, 30, "La Calle de RED tiene mas de 30 chars"},
                              {8, 5, "La Puerta de RED tiene mas de 5 chars"},
                              {9, 2, "El Piso de RED tiene mas de 2 chars"},
                              {10, 5, "El Departamento de RED tiene mas de 5 chars"},
                              {11, 9, "El CP de RED tiene mas de 9 chars"},
                              {12, 20, "El Telefono de RED tiene mas de 20 chars"}};
                for (const auto &l : largos)
                    if (c.value(l.campo).size() > l.maximo)
                        return rechazar(QString::fromLatin1(l.texto), {l.campo});
            }
            // Stored in the program's one form, as every look-up of it asks.
            const QString cuit = FormatearCuit(c[0]);
            if (cuit.isEmpty())
                return rechazar(QStringLiteral("CUIT Invalido"), {0});
            c[0] = cuit;
            // A network stored as the line gives it loses nothing.
            auto existente = [&] {
                Existente(titulo,
                          ConDetalle(QStringLiteral("El CUIT ") + c[0] + QStringLiteral(" ya existe!") + kCrLf + linea,
                                     NombrarCampos(c, {0})),
                          RedGuardada(c), false);
            };
            if (m_emu->Cuenta_Registros(QStringLiteral("CUIT"), QStringLiteral("*"), QStringLiteral("d_nro_cuit = ?"),
                                        {c[0]}) > 0)
                return existente();
            if (!m_aj.legado && !c.value(11).isEmpty() &&
                m_emu->Cuenta_Registros(QStringLiteral("LOCALIDAD"), QStringLiteral("*"), QStringLiteral("npostal = ?"),
                                        {c[11]}) == 0)
                return rechazar(QStringLiteral("No se ha encontrado el codigo postal: ") + c[11], {11});
            // The CUIT row and its network are one record: neither stays alone.
            QString mensaje;
            m_escritor->Registro([&] {
                if (!Insert_Cuit(c[0])) {
                    mensaje = QStringLiteral("Existio un error al intentar escribir El CUIT ") + c[0];
                    return false;
                }
                const qint32 clave = m_escritor->NuevaClave(titulo, QStringLiteral("id_Red"));
                QStringList v = c;
                Completa_NULL(v);
                if (m_escritor->Insertar(titulo, {QString::number(clave), v[4], v[5], QString::number(intCodCuit), v[7],
                                                  v[8], v[9], v[10], v[11], v[12], QStringLiteral("1")}) ==
                    EscritorRegistros::Fallido) {
                    mensaje = kErrorEscritura;
                    return false;
                }
                return true;
            });
            if (!mensaje.isEmpty())
                Log(titulo, ConCausa(mensaje) + kCrLf + linea);
        });
        return true;
    } catch (const TramoDetenido &) {
        // A save that stopped the run is the run's stop, told where it
        // stopped, not a failure of this stage.
        throw;
    } catch (const ErrorVrd &e) {
        FalloDeEtapa(QStringLiteral("ERROR GENERAL EXITF"), e);
        return false;
    }
}

int CorridaEmulacion::EMU_WORK_PROF()
{
    const QString titulo = QStringLiteral("PROFESIONAL");
    try {
        QStringList campos;
        if (!m_archivo.Check_Cabecera(titulo, campos)) {
            Log(titulo, QStringLiteral("La cabecera tiene una falla.") + kCrLf + strDatosSeccion.join(kCrLf));
            return 0;
        }
        bool hubo = false;
        Etiqueta(QStringLiteral("Progreso Actual: 'Profesionales'"));
        Optimismo op;
        op.claves = {{titulo, QStringLiteral("c_profesional")}};
        op.verificadas = {titulo};
        op.bloqueadas = {{titulo, QStringLiteral("n_matricula_nac"), QStringLiteral("IX_PROFESIONAL_MATRICULA")}};
        op.choques = [&](qsizetype i) { return QStringList{ClaveChoque(CampoDeLinea(i, 6))}; };
        op.precargar = [&](qsizetype desde, qsizetype hasta) {
            m_emu->PrecargarCuentas(titulo, QStringLiteral("n_matricula_nac = ?"),
                                    EMU::Juegos(CamposDeLineas(desde, hasta, 6)));
        };
        hubo = RecorrerSeccion(
            titulo,
            [&](const QString &linea, QStringList &c) {
                auto rechazar = [&](const QString &m, const QList<int> &campos) {
                    Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
                };
                if (!m_aj.legado) {
                    int fallido = -1;
                    if (!EMU::Check_Profesional(c, &fallido))
                        return rechazar(QStringLiteral("Se encontraron campos con desbordamiento!"), Fallido(fallido));
                    // A professional without a name is no professional.
                    if (const int v = Vacio(c, {4}); v >= 0)
                        return rechazar(QStringLiteral("Se encontro un valor NULL en [PROFESIONAL] "), {v});
                } else {
                    for (int i : {0, 1, 2})
                        if (!c.value(i).isEmpty())
                            return rechazar(QStringLiteral("Los valores NULL obligatorios tienen una falla! "), {i});
                    if (const int v = Vacio(c, {3, 4, 5, 6, 8, 9, 11, 12}); v >= 0)
                        return rechazar(QStringLiteral("Se encontro un valor NULL en [PROFESIONAL] "), {v});
                    Recortar(c, {4, 5, 7, 8});
                    // Its box must not wait while the chunk holds locks.
                    m_escritor->Terminar();
                    c[10] = c[10].trimmed();
                    ValidarCuit(c[10]);
                    if (const int largo = Excede(c, {{4, 60},
                                                     {5, 4},
                                                     {6, 6},
                                                     {7, 6},
                                                     {8, 3},
                                                     {9, 15},
                                                     {10, 15},
                                                     {11, 30},
                                                     {12, 5},
                                                     {13, 2},
                                                     {14, 5}});
                        largo >= 0)
                        return rechazar(QStringLiteral("Error de Longitud de Cadena en PROFESIONAL"), {largo});
                }
                if (m_emu->Cuenta_Registros(QStringLiteral("TIPO_DOC"), QStringLiteral("*"),
                                            QStringLiteral("id_tipo_documento = ?"), {c[8]}) == 0)
                    return rechazar(QStringLiteral("El TIPO DE DOC ") + c[8] + QStringLiteral(" es invalido!."), {8});
                if (!m_aj.legado) {
                    if (!c.value(15).isEmpty() &&
                        m_emu->Cuenta_Registros(QStringLiteral("LOCALIDAD"), QStringLiteral("*"),
                                                QStringLiteral("npostal = ?"), {c[15]}) == 0)
                        return rechazar(QStringLiteral("No se ha encontrado el codigo postal: ") + c[15], {15});
                    if (m_emu->Cuenta_Registros(QStringLiteral("Especialidad"), QStringLiteral("*"),
                                                QStringLiteral("id_especialidad = ?"), {c[5]}) == 0)
                        return rechazar(QStringLiteral("La especialidad") + c[5] + QStringLiteral(" es invalida!."),
                                        {5});
                }
                // A professional stored as the line gives it loses nothing.
                auto existente = [&] {
                    Existente(
                        titulo,
                        ConDetalle(QStringLiteral("La matricula ya existe!.") + kCrLf + linea, NombrarCampos(c, {6})),
                        ProfesionalGuardado(c), false);
                };
                if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("n_matricula_nac = ?"),
                                            {c[6]}) > 0)
                    return existente();
                bool existe = false;
                const bool escrito = m_escritor->Registro(
                    [&] {
                        const qint32 clave = m_escritor->NuevaClave(titulo, QStringLiteral("c_profesional"));
                        existe = ExisteBloqueado(titulo, QStringLiteral("n_matricula_nac"), c[6]);
                        if (existe)
                            return false;
                        QStringList v = c;
                        Completa_NULL(v);
                        QStringList fila{QString::number(clave)};
                        for (int i = 4; i <= 16; ++i)
                            fila << v.value(i);
                        fila << QStringLiteral("1");
                        return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido;
                    },
                    true);
                if (existe)
                    existente();
                else if (!escrito)
                    rechazar(ConCausa(kErrorEscritura), {});
            },
            &op);
        if (!hubo)
            return 0;
        return 1;
    } catch (const TramoDetenido &) {
        // A save that stopped the run is the run's stop, told where it
        // stopped, not a failure of this stage.
        throw;
    } catch (const ErrorVrd &e) {
        FalloDeEtapa(QStringLiteral("ERROR GENERAL en PROFESIONAL"), e);
        return m_aj.legado ? -1 : 0;
    }
}

// The CUIT, provider and subtype rows of a provider's record; false with
// the failing table and its words (or the number found stored) when one
// does not go in.
bool CorridaEmulacion::GrabarPrestador(const QStringList &c, qint64 tipo, qint32 profesional, qint32 red,
                                       QString &tituloFallo, QString &mensajeFallo, bool &numeroExiste)
{
    const QString titulo = QStringLiteral("PRESTADOR");
    if (tipo != 3 && !Insert_Cuit(c[1])) {
        tituloFallo = titulo;
        mensajeFallo = QStringLiteral("Existio un error al intentar escribir El CUIT ") + c[1];
        return false;
    }
    const qint32 clave = m_escritor->NuevaClave(titulo, QStringLiteral("c_prestador"));
    numeroExiste = ExisteBloqueado(titulo, QStringLiteral("n_nro_prestador"), c[5]);
    if (numeroExiste)
        return false;
    QStringList v = c;
    Completa_NULL(v);
    QStringList fila{QString::number(clave)};
    for (int i = 5; i <= 14; ++i)
        fila << v.value(i);
    fila << QStringLiteral("1");
    if (!m_aj.legado)
        fila << v.value(25);
    if (m_escritor->Insertar(titulo, fila) == EscritorRegistros::Fallido) {
        tituloFallo = titulo;
        mensajeFallo = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");
        return false;
    }
    const QString cp = QString::number(clave);
    if (tipo == 1) {
        if (m_escritor->Insertar(QStringLiteral("PRESTADOR_INDIVIDUAL"),
                                 {cp, QString::number(intCodCuit), QString::number(profesional),
                                  QStringLiteral("1")}) == EscritorRegistros::Fallido) {
            tituloFallo = QStringLiteral("PRESTADOR_INDIVIDUAL");
            mensajeFallo = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");
            return false;
        }
    } else if (tipo == 2) {
        QStringList sub{cp, v.value(18), QString::number(intCodCuit)};
        for (int i = 19; i <= 24; ++i)
            sub << v.value(i);
        sub << QStringLiteral("1");
        if (m_escritor->Insertar(QStringLiteral("PRESTADOR_INSTITUCION"), sub) == EscritorRegistros::Fallido) {
            tituloFallo = QStringLiteral("PRESTADOR_INSTITUCION");
            mensajeFallo = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");
            return false;
        }
    } else {
        const QString sub = QStringLiteral("PRESTADOR_RED");
        if (m_escritor->Insertar(sub, {cp, QString::number(red), QStringLiteral("1")}) == EscritorRegistros::Fallido) {
            tituloFallo = sub;
            mensajeFallo = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");
            return false;
        }
    }
    return true;
}

void CorridaEmulacion::EtapaPrestadores()
{
    const QString titulo = QStringLiteral("PRESTADOR");
    const bool hallada = m_archivo.Trae_Cabecera(titulo);
    if (!hallada)
        return;
    if (m_archivo.CantidadRegistros(titulo) <= 0) {
        if (m_vista.maximoActual)
            m_vista.maximoActual(1);
        // Named at the section's name line.
        const EnLineas en(*this, m_archivo.LineaDeSeccion(titulo));
        if (!m_aj.legado)
            Log(titulo, QStringLiteral("No se han encontrado datos dentro de la cabecera prestador!"));
        return;
    }
    Etiqueta(QStringLiteral("Progreso Actual: 'Prestadores'"));
    Optimismo op;
    op.claves = {{QStringLiteral("CUIT"), QStringLiteral("c_cuit")}, {titulo, QStringLiteral("c_prestador")}};
    op.verificadas = {QStringLiteral("CUIT"), titulo, QStringLiteral("PRESTADOR_RED")};
    op.bloqueadas = {{QStringLiteral("CUIT"), QStringLiteral("d_nro_cuit"), QStringLiteral("IX_CUIT_NRO")},
                     {titulo, QStringLiteral("n_nro_prestador"), QStringLiteral("IX_PRESTADOR_NRO")}};
    op.choques = [&](qsizetype i) {
        return QStringList{QStringLiteral("C|") + ClaveChoque(EMU::FormaCuit(CampoDeLinea(i, 1).trimmed())),
                           QStringLiteral("U|") + ClaveChoque(CampoDeLinea(i, 5))};
    };
    op.precargar = [&](qsizetype desde, qsizetype hasta) {
        // Each look-up only for the kind of provider that asks it.
        QStringList cuits = CamposDeLineas(desde, hasta, 1);
        for (QString &c : cuits)
            c = EMU::FormaCuit(c.trimmed());
        const QStringList tipos = CamposDeLineas(desde, hasta, 7);
        const QStringList matriculas = CamposDeLineas(desde, hasta, 2);
        QStringList conCuit, individuales, redes;
        for (qsizetype i = 0; i < cuits.size(); ++i) {
            const qint64 tipo = EMU::ValorNumerico(tipos.at(i));
            (tipo == 3 ? redes : conCuit) << cuits.at(i);
            if (tipo == 1)
                individuales << matriculas.at(i);
        }
        m_emu->PrecargarCuentas(QStringLiteral("CUIT"), QStringLiteral("d_nro_cuit = ?"), EMU::Juegos(conCuit));
        m_emu->PrecargarCuentas(titulo, QStringLiteral("n_nro_prestador = ?"),
                                EMU::Juegos(CamposDeLineas(desde, hasta, 5)));
        m_emu->PrecargarProfesionales(individuales);
        m_emu->PrecargarRedes(redes);
    };
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            // Each refusal names the fields it read and their values.
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            const FalloDeCampo f = ChequeoPrestador(c, m_aj.legado);
            if (f.campo >= 0)
                return rechazar(f.mensaje, {f.campo});
            const qint64 tipo = EMU::ValorNumerico(c[7]);
            // A provider stored as the line gives it loses nothing.
            auto existente = [&](const QString &m, int campo) {
                Existente(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, {campo})), PrestadorGuardado(c, tipo),
                          false);
            };
            if (tipo != 3 && m_emu->Cuenta_Registros(QStringLiteral("CUIT"), QStringLiteral("*"),
                                                     QStringLiteral("d_nro_cuit = ?"), {c[1]}) > 0)
                return existente(QStringLiteral("El CUIT ") + c[1] + QStringLiteral(" ya existe!"), 1);
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), QStringLiteral("n_nro_prestador = ?"), {c[5]}) > 0)
                return existente(QStringLiteral("El nombre de usuario ya existe"), 5);
            // The licence is tested before anything is written.
            if (!m_aj.legado && tipo == 1 && (EMU::ValorNumerico(c[2]) == 0 || c[2].size() < 2))
                return rechazar(QStringLiteral("No se ha encontrado una matricula Nacional Valida!"), {2});
            // An individual provider goes whole, with its professional, or not
            // at all: without its subtype row no look-up would ever find it,
            // and a corrected file could not complete it.
            qint32 profesional = 0;
            if (tipo == 1) {
                profesional = m_emu->Trae_Profesional(c[2]);
                if (profesional <= 0)
                    return Log(QStringLiteral("PRESTADOR INDIVIDUAL"),
                               ConDetalle(QStringLiteral("No se encontro la Matricula Nacional: ") + c[2] +
                                              QStringLiteral(" relacionada con el Profesional") + kCrLf + linea,
                                          NombrarCampos(c, {2})));
            }

            // Nor does a network provider go without its network row: no
            // look-up would find it and no corrected file could complete it.
            // Tested before anything is written, as the licence is, so the
            // refusal leaves the rest of the chunk as it stands.
            qint32 red = 0;
            if (tipo == 3) {
                red = m_emu->Trae_Id_Red(c[1]);
                if (red <= 0)
                    return Log(QStringLiteral("PRESTADOR_RED"),
                               ConDetalle(QStringLiteral("No se encontro el ID de RED") + kCrLf + linea,
                                          NombrarCampos(c, {1})));
                if (!m_aj.legado &&
                    m_emu->Cuenta_Registros(QStringLiteral("CUIT"), QStringLiteral("*"),
                                            QStringLiteral("d_nro_cuit = ?"), {c[1]}) > 0 &&
                    m_emu->Cuenta_Registros(QStringLiteral("PRESTADOR_RED"), QStringLiteral("*"),
                                            QStringLiteral("id_Red = ?"), {red}) > 0)
                    return Log(QStringLiteral("PRESTADOR_RED"),
                               ConDetalle(QStringLiteral("Existe duplicacion de datos con CUIT.") + kCrLf + linea,
                                          NombrarCampos(c, {1})));
            }

            // The CUIT, provider and subtype rows of the record are kept or undone together.
            QString tituloFallo, mensajeFallo;
            bool numeroExiste = false;
            m_escritor->Registro(
                [&] { return GrabarPrestador(c, tipo, profesional, red, tituloFallo, mensajeFallo, numeroExiste); });
            if (numeroExiste)
                existente(QStringLiteral("El nombre de usuario ya existe"), 5);
            else if (!tituloFallo.isEmpty())
                Log(tituloFallo, ConCausa(mensajeFallo) + kCrLf + linea);
        },
        &op);
}

} // namespace vrd
