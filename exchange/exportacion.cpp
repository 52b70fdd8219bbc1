#include "exchange/exportacion.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/temporales.h"
#include "core/ui/reloj.h"
#include "exchange/common/columnasarchivo.h"
#include "exchange/lineaexportacion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <limits>
#include <optional>

namespace vrd {

namespace {

const QString kObjeto = QStringLiteral("frmVordanesExportacion");
const QString kErrorExportacion = QStringLiteral("Hubo Error de Exportación de Archivos.");

// A failure already shown to the user: the run takes its failure path, and
// shows its own last box unless the failure told the whole of it.
struct FalloExportacion {
    bool dichoDelTodo = false;
};

// A condition with the values of its "?" in text order.
struct Condicion {
    QString sql;
    QVariantList valores;
};

// The month tests of each kind of record, written once: the month check and the
// services section both use them, so the check says "Si" exactly when the
// section writes an episode or transfer row. Dates are tested as ranges from
// the month's first day to the next month's first day, so indexes serve.
// The episode table stands as PSI.
Condicion EnMes(const QString &columna, const QDate &d1, const QDate &d2)
{
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(columna), {d1, d2}};
}

Condicion Existe(const QString &desde, const QString &union_, const QString &fecha, const QDate &d1, const QDate &d2)
{
    const Condicion f = EnMes(fecha, d1, d2);
    return {QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 AND %3)").arg(desde, union_, f.sql), f.valores};
}

Condicion Alguna(const QList<Condicion> &partes)
{
    Condicion c;
    QStringList textos;
    for (const Condicion &p : partes) {
        textos.append(p.sql);
        c.valores += p.valores;
    }
    c.sql = QLatin1Char('(') + textos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

struct TipoEpisodio {
    QString nombre; // name line and table
    QString clave;  // the episode's key column
    bool matricula; // the row's third leading field is its professional's licence
};

const TipoEpisodio kAmbulatorio{QStringLiteral("AMBULATORIO"), QStringLiteral("c_ambulatorio"), true};
const TipoEpisodio kInternacion{QStringLiteral("INTERNACION"), QStringLiteral("c_internacion"), false};
const TipoEpisodio kAmbulatorioPsi{QStringLiteral("AMBULATORIOPSI"), QStringLiteral("c_ambulatorio"), true};
const TipoEpisodio kInternacionPsi{QStringLiteral("INTERNACIONPSI"), QStringLiteral("C_INTERNACION"), false};

// The episodes (or transfers) of the provider that the month's file writes.
Condicion CondicionDelMes(const QString &tabla, const QVariant &prestador, const QDate &d1, const QDate &d2)
{
    Condicion c{QStringLiteral("PSI.c_prestador = ? AND "), {prestador}};
    Condicion mes;
    const QString t = tabla.toUpper();
    if (t == QLatin1String("AMBULATORIO")) {
        mes = EnMes(QStringLiteral("PSI.f_fecha_atencion"), d1, d2);
    } else if (t == QLatin1String("INTERNACION")) {
        // A stay belongs to the month of its discharge; an open stay to none.
        mes = EnMes(QStringLiteral("PSI.f_fecha_egreso"), d1, d2);
    } else if (t == QLatin1String("AMBULATORIOPSI")) {
        const QString u = QStringLiteral("R.c_ambulatorio = PSI.c_ambulatorio");
        mes = Alguna(
            {EnMes(QStringLiteral("PSI.f_fecha_atencion"), d1, d2), EnMes(QStringLiteral("PSI.f_fecha_egreso"), d1, d2),
             Existe(QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI R"), u, QStringLiteral("R.f_fecha_practica"),
                    d1, d2),
             Existe(QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI R"), u,
                    QStringLiteral("R.f_fecha_practica"), d1, d2),
             Existe(QStringLiteral("MEDICACIONXAMBULATORIOPSI MI, MEDICACION M"),
                    QStringLiteral("MI.C_AMBULATORIO = PSI.c_ambulatorio AND M.C_MEDICACION = MI.C_MEDICACION"),
                    QStringLiteral("M.F_FECHA_MEDICACION"), d1, d2)});
    } else if (t == QLatin1String("INTERNACIONPSI")) {
        // Every stay that overlaps the month, open ones included.
        const Condicion solapa{
            QStringLiteral("(PSI.f_fecha_ingreso < ? AND (PSI.f_fecha_egreso >= ? OR PSI.f_fecha_egreso IS NULL))"),
            {d2, d1}};
        const QString u = QStringLiteral("R.C_INTERNACION = PSI.C_INTERNACION");
        mes =
            Alguna({solapa,
                    Existe(QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI R"), u,
                           QStringLiteral("R.F_FECHA_PRACTICA"), d1, d2),
                    Existe(QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI R"), u,
                           QStringLiteral("R.f_fecha_practica"), d1, d2),
                    Existe(QStringLiteral("MEDICACIONXINTERNACIONPSI MI, MEDICACION M"),
                           QStringLiteral("MI.C_INTERNACION = PSI.C_INTERNACION AND M.C_MEDICACION = MI.C_MEDICACION"),
                           QStringLiteral("M.F_FECHA_MEDICACION"), d1, d2)});
    } else { // TRASLADO: a transfer's row goes in the month of its release
        mes = EnMes(QStringLiteral("PSI.f_fecha_liberacion"), d1, d2);
    }
    c.sql += mes.sql;
    c.valores += mes.valores;
    return c;
}

const QStringList kTablasDelMes{QStringLiteral("AMBULATORIO"), QStringLiteral("AMBULATORIOPSI"),
                                QStringLiteral("INTERNACION"), QStringLiteral("INTERNACIONPSI"),
                                QStringLiteral("TRASLADO")};

bool LeerPeriodo(const QString &texto, int *mes, int *anio)
{
    static const QRegularExpression mmAaaa(QStringLiteral("^\\s*(\\d{1,2})-(\\d{4})\\s*$"));
    static const QRegularExpression aaaaMm(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})"));
    QRegularExpressionMatch m = mmAaaa.match(texto);
    if (m.hasMatch()) {
        *mes = m.captured(1).toInt();
        *anio = m.captured(2).toInt();
    } else if ((m = aaaaMm.match(texto)).hasMatch()) {
        *anio = m.captured(1).toInt();
        *mes = m.captured(2).toInt();
    } else {
        return false;
    }
    return *mes >= 1 && *mes <= 12;
}

// The master-data groups, in file order, with their prefix modes.
struct GrupoMaestro {
    const char *tabla;
    const char *modo;
};
const GrupoMaestro kMaestros[] = {
    {"RED", "CUIT4"},
    {"PROFESIONAL", ""},
    {"PRESTADOR", "CUIT2"},
    {"PRESTADOR_INDIVIDUAL", "CUITMAT"},
    {"PRESTADOR_INSTITUCION", "CUIT2"},
    {"PRESTADOR_RED", "CUIT3"},
    {"REL_PROFESIONALESXPRESTADOR", "CUITMAT"},
    {"BOCA_ATENCION", "CUIT2"},
    {"REL_MODULOSXPRESTADOR", "CUIT2"},
    {"REL_PRESTADORESXRED", "CUIT3"},
};

// One detail group of an episode kind.
struct GrupoDetalle {
    QString tabla;
    QString modo;
    bool delMes;     // only the rows dated in the month
    QString fecha;   // the date column of delMes
    bool medicacion; // the link table with its doses, keyed as PRES
};

QList<GrupoDetalle> Detalles(const TipoEpisodio &t)
{
    const QString n = t.nombre;
    if (n == QLatin1String("AMBULATORIO"))
        return {{QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"), QString(), false, QString(), false},
                {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO"), QString(), false, QString(), false},
                {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"), QString(), false, QString(), false}};
    if (n == QLatin1String("INTERNACION"))
        return {
            {QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"), QString(), false, QString(), false},
            {QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"), QStringLiteral("CUITMAT"), false, QString(), false},
            {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"), QStringLiteral("CUITMAT"), false, QString(),
             false},
            {QStringLiteral("DIA_ESTADIA_INTERNACION"), QString(), false, QString(), false},
            {QStringLiteral("MEDICACIONXINTERNACION"), QStringLiteral("OTRO"), false, QString(), true}};
    if (n == QLatin1String("AMBULATORIOPSI"))
        return {{QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI"), QString(), false, QString(), false},
                {QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI"), QStringLiteral("CUITMAT2"), true,
                 QStringLiteral("f_fecha_practica"), false},
                {QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI"), QString(), true,
                 QStringLiteral("f_fecha_practica"), false},
                {QStringLiteral("MEDICACIONXAMBULATORIOPSI"), QStringLiteral("OTRO"), true, QString(), true}};
    return {{QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI"), QString(), false, QString(), false},
            {QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI"), QStringLiteral("CUITMAT"), true,
             QStringLiteral("f_fecha_practica"), false},
            {QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI"), QStringLiteral("CUITMAT"), true,
             QStringLiteral("f_fecha_practica"), false},
            {QStringLiteral("MEDICACIONXINTERNACIONPSI"), QStringLiteral("OTRO"), true, QString(), true}};
}

// Every table the run's statements name, in their select lists, conditions
// and joins: the master groups, the month's kinds with their detail groups,
// and what the sections and the shipment read beside them. Each is checked
// against the program's list of its columns before any statement runs.
QStringList TablasLeidas()
{
    QStringList tablas{QStringLiteral("CUIT"),     QStringLiteral("AFILIADO"),   QStringLiteral("BENEFICIO"),
                       QStringLiteral("PERSONA"),  QStringLiteral("MEDICACION"), QStringLiteral("EXPORTACION")};
    for (const GrupoMaestro &g : kMaestros)
        tablas << QString::fromLatin1(g.tabla);
    tablas << kTablasDelMes;
    for (const TipoEpisodio *t : {&kAmbulatorio, &kInternacion, &kAmbulatorioPsi, &kInternacionPsi})
        for (const GrupoDetalle &g : Detalles(*t))
            tablas << g.tabla;
    tablas.removeDuplicates();
    return tablas;
}

// A shipment whose registration lost its COMMIT's answer, and whose fate
// could not be learnt then, keeps its file with a note beside it (hidden, in
// the export folder): the registration's own witness row and its code. The
// note outlives the program, so that the fate is learnt before the next
// shipment draws a code, in this program run or in a later one: a file of a
// registration that was not stored would otherwise share its code with the
// next shipment's.
struct EnvioIncierto {
    QString archivo; // the kept file's path
    QString nota;    // the note's path
    QString testigo; // the key of the registration's row in TESTIGOS_GUARDADO
    qint32 codigo = 0;
    bool anotado = true; // the note was written
};

const QString kSufijoNota = QStringLiteral(".pendiente");

QString RutaNota(const QString &archivo)
{
    const QFileInfo f(archivo);
    return f.dir().filePath(QLatin1Char('.') + f.fileName() + kSufijoNota);
}

bool EscribirNota(const EnvioIncierto &e)
{
    QSaveFile f(e.nota);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("testigo=%1\nenvio=%2\n").arg(e.testigo).arg(e.codigo).toUtf8());
    return f.commit();
}

// The notes of the export folder, each with its kept file; a note that does
// not say its witness is left as it is.
QList<EnvioIncierto> NotasDeEnvios(const QString &carpeta)
{
    QList<EnvioIncierto> notas;
    const QDir dir(carpeta);
    const QStringList filtro{QStringLiteral(".*") + kSufijoNota};
    for (const QString &nombre : dir.entryList(filtro, QDir::Files | QDir::Hidden, QDir::Name)) {
        EnvioIncierto e;
        e.nota = dir.filePath(nombre);
        e.archivo = dir.filePath(nombre.mid(1, nombre.size() - 1 - kSufijoNota.size()));
        QFile f(e.nota);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (linea.startsWith(QLatin1String("testigo=")))
                e.testigo = linea.mid(8).trimmed();
            else if (linea.startsWith(QLatin1String("envio=")))
                e.codigo = linea.mid(6).trimmed().toInt();
        }
        if (!e.testigo.isEmpty())
            notas.append(e);
    }
    return notas;
}

// The registration's own row, written in its transaction with the shipment's
// code: it is there exactly when the registration was stored. Dated far
// ahead, so that the weekly tidying of the save runner's rows leaves it until
// the export has learnt the fate and removed it, however long the program
// stays closed meanwhile.
const QString kEscrituraTestigoEnvio = QStringLiteral(
    "INSERT INTO TESTIGOS_GUARDADO (vch_testigo, ni_guardado, da_fecha) VALUES (?, ?, '9999-12-31 00:00:00')");
const QString kBorradoTestigoEnvio = QStringLiteral("DELETE FROM TESTIGOS_GUARDADO WHERE vch_testigo = ?");
// A fate the clerk was told while its note had to stay (the folder out of
// reach, the file not deleted): the row then says so in place of the code, so
// that the export that settles the note later does not tell it again. A fate
// not stored has no row of its own: one is made to say it.
constexpr qint64 kRegistradoDicho = 0;
constexpr qint64 kNoRegistradoDicho = -1;
const QString kRegistradoDichoTestigo =
    QStringLiteral("UPDATE TESTIGOS_GUARDADO SET ni_guardado = 0 WHERE vch_testigo = ? AND ni_guardado > 0");
const QString kNoRegistradoDichoTestigo = QStringLiteral(
    "INSERT INTO TESTIGOS_GUARDADO (vch_testigo, ni_guardado, da_fecha) VALUES (?, -1, '9999-12-31 00:00:00')");

// The shipment code a file's name carries, when the name has the form of a
// shipment's (see CorridaExportacion::NombreArchivo): the provider's CUIT,
// the dates, a real period and the code.
std::optional<qint32> CodigoDelNombre(const QString &nombre)
{
    static const QRegularExpression forma(
        QStringLiteral("^[0-9]{2}-[0-9]{8}-[0-9]_[0-9]{2}_[0-9]{2}_[0-9]{4}_([0-9]{2})-([0-9]{4})_([0-9]+)_"));
    const QRegularExpressionMatch m = forma.match(nombre);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 codigo = m.captured(3).toInt(&ok);
    if (!ok || !QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1).isValid())
        return std::nullopt;
    return codigo;
}

// The shipment codes the files of the export folder carry (its text files and
// archives alike). A file kept for a registration whose fate is unknown, and
// whose note could not be written, is among them: its code is not drawn
// again while it lies there, or two files would carry one code.
QSet<qint32> CodigosEnCarpeta(const QString &carpeta)
{
    QSet<qint32> codigos;
    for (const QString &nombre : QDir(carpeta).entryList(QDir::Files, QDir::Name))
        if (const std::optional<qint32> codigo = CodigoDelNombre(nombre))
            codigos.insert(*codigo);
    return codigos;
}

// A kept file's registration, as its witness row tells it.
struct DestinoEnvio {
    bool registrado = false;
    bool dicho = false; // the clerk heard it already
};

// Whether the registration was stored: its witness row, by a locking read,
// which waits for a COMMIT of it still on its way. The row is written in the
// registration's transaction and stays while its note does, so a note
// without it was never stored. A shipment row with the same code, provider
// and period proves nothing: another workstation exporting to another folder
// draws a code no file of this folder carries. Throws while the server
// cannot answer.
DestinoEnvio DestinoDelEnvio(Conexion &conexion, const EnvioIncierto &e)
{
    const QVariant n = conexion.PrimerValor(
        QStringLiteral("SELECT ni_guardado FROM TESTIGOS_GUARDADO WHERE vch_testigo = ? LOCK IN SHARE MODE"),
        {e.testigo});
    if (!n.isValid() || n.isNull())
        return {};
    const qint64 valor = n.toLongLong();
    return {valor != kNoRegistradoDicho, valor == kRegistradoDicho || valor == kNoRegistradoDicho};
}

// Once the clerk was told a fate whose note stays: a row that cannot be
// written leaves the next export to tell it again, rather than never.
void AnotarDestinoDicho(Conexion *conexion, const EnvioIncierto &e, bool registrado)
{
    if (!conexion)
        return;
    try {
        conexion->Ejecutar(registrado ? kRegistradoDichoTestigo : kNoRegistradoDichoTestigo, {e.testigo});
    } catch (const ErrorVrd &) {
    }
}

// Only tidiness: a row left behind tells nothing wrong, as no note names it.
void BorrarTestigoEnvio(Conexion *conexion, const QString &testigo)
{
    if (!conexion)
        return;
    try {
        conexion->Ejecutar(kBorradoTestigoEnvio, {testigo});
    } catch (const ErrorVrd &) {
    }
}

// What became of a kept file once its registration's fate is learnt.
enum class ArchivoAsentado { Registrado, Borrado, YaNoEsta, NoSeBorra };

// The fate learnt: the kept file goes (not stored) or is the registered
// shipment (stored), then its note and the witness row go, in this order (a
// program that ends between the steps finds the same fate again), and the
// clerk is told. What remembers the file (the note, and the row that tells
// its fate to whoever reads the note) stays while the file could not be
// deleted or the folder could not be reached. The clerk promised the fate
// hears it here, even when another program run settled the note first; and
// he hears it once: a fate told before (dicho) is settled without a word.
// Returns whether the clerk was told (always, as the box is shown).
bool AsentarDestino(const EnvioIncierto &e, bool registrado, Conexion *conexion, bool dicho = false)
{
    const bool alcanzable = QFileInfo(QFileInfo(e.archivo).absolutePath()).isDir();
    // Its note gone, another program run settled it: a file of that name is
    // no longer ours to delete (that run may have drawn the code again).
    const bool saldada = alcanzable && e.anotado && !QFileInfo::exists(e.nota);
    ArchivoAsentado archivo = ArchivoAsentado::Registrado;
    if (!registrado) {
        if (!alcanzable)
            archivo = ArchivoAsentado::NoSeBorra;
        else if (saldada || !QFileInfo::exists(e.archivo))
            archivo = ArchivoAsentado::YaNoEsta;
        else
            archivo = QFile::remove(e.archivo) || !QFileInfo::exists(e.archivo) ? ArchivoAsentado::Borrado
                                                                                : ArchivoAsentado::NoSeBorra;
    }
    // A note never written leaves nothing of ours at its place.
    const bool asentado = archivo != ArchivoAsentado::NoSeBorra &&
                          (!e.anotado || (alcanzable && (QFile::remove(e.nota) || !QFileInfo::exists(e.nota))));
    if (asentado)
        BorrarTestigoEnvio(conexion, e.testigo);
    if (dicho)
        return true;
    const QString nombre = QFileInfo(e.archivo).fileName();
    const QString envio = QStringLiteral("El envío %1, que había quedado sin confirmar, ").arg(e.codigo);
    QString texto;
    switch (archivo) {
    case ArchivoAsentado::Registrado:
        texto = QStringLiteral("quedó registrado: su archivo %1 ya puede enviarse.").arg(nombre);
        break;
    case ArchivoAsentado::Borrado:
        texto = QStringLiteral("no quedó registrado: se borró su archivo %1. Exporte otra vez ese prestador y "
                               "período.")
                    .arg(nombre);
        break;
    case ArchivoAsentado::YaNoEsta:
        texto = QStringLiteral("no quedó registrado, y su archivo %1 ya se había borrado. Exporte otra vez ese "
                               "prestador y período.")
                    .arg(nombre);
        break;
    case ArchivoAsentado::NoSeBorra:
        texto = QStringLiteral("no quedó registrado, pero no se pudo borrar su archivo %1: no lo envíe, bórrelo "
                               "de la carpeta de exportación y exporte otra vez ese prestador y período.")
                    .arg(nombre);
        break;
    }
    MsgBox(envio + texto, vbInformation);
    // Remembered once he has read it: a program that ends before tells it
    // again, rather than never.
    if (!asentado)
        AnotarDestinoDicho(conexion, e, registrado);
    return true;
}

// The text file being written, buffered.
class Salida {
public:
    explicit Salida(QFileDevice &archivo) : m_archivo(archivo) {}
    void Escribir(const QByteArray &linea)
    {
        m_buffer.append(linea);
        if (m_buffer.size() >= (1 << 20))
            Vaciar();
    }
    void Vaciar()
    {
        if (m_buffer.isEmpty())
            return;
        if (m_archivo.write(m_buffer) != m_buffer.size())
            throw ErrorVrd{
                75, QStringLiteral("No se pudo escribir %1: %2").arg(m_archivo.fileName(), m_archivo.errorString())};
        m_buffer.clear();
    }

private:
    QFileDevice &m_archivo;
    QByteArray m_buffer;
};

ErrorVrd ErrorDeArchivo(const QFileDevice &archivo, const QString &ruta)
{
    const bool sinCarpeta = !QFileInfo(ruta).dir().exists();
    return ErrorVrd{sinCarpeta ? 76 : 75, QStringLiteral("No se pudo crear %1: %2").arg(ruta, archivo.errorString())};
}

// The longest file name, in bytes, that the file systems in use take.
constexpr qsizetype kLargoMaximoNombre = 255;

struct Prestador {
    QString codigo, nombre, tipo, nro, instalacion, cuit;
};

} // namespace

int AvanceExportacion::Barra() const
{
    if (terminado)
        return 1000;
    if (total <= 0)
        return 0;
    const double hechos = qMax(0, visitados - 1);
    const double f = double(filasArchivo);
    const double parte = visitados > 0 ? f / (f + 2000.0) : 0.0;
    return qBound(0, int(1000.0 * (hechos + parte) / total), 1000);
}

// The working state of one run.
struct CorridaExportacion::Interno {
    CorridaExportacion &corrida;
    const OpcionesExportacion &op;
    std::unique_ptr<Conexion> con;    // the reads, the month's rows as they arrive
    std::unique_ptr<Conexion> apoyo;  // the reads made while a month's read is under way
    std::unique_ptr<Conexion> envios; // the shipments' transactions
    QString cadena;                   // the connection string they were opened with
    std::unique_ptr<ArmadorLineas> armador;
    std::unique_ptr<BusquedasExportacion> busquedas;
    QDate d1, d2, hoy;
    AvanceExportacion avance;
    QElapsedTimer reloj;
    QByteArray maestros;
    bool maestrosListos = false;
    QHash<QString, QString> ordenPk;
    QHash<QString, QVector<DefinicionCampo>> camposArchivo;

    void Avisar(bool siempre = false)
    {
        if (!corrida.alAvanzar)
            return;
        if (siempre || !reloj.isValid() || reloj.elapsed() >= 50) {
            corrida.alAvanzar(avance);
            reloj.restart();
        }
    }
    void Estado(const QString &texto)
    {
        avance.estado = texto;
        Avisar(true);
    }
    void Fila()
    {
        ++avance.filasArchivo;
        Avisar();
    }

    // A read of a group; a failure is reported and named, and fails the run.
    RecordsetPtr LeerGrupo(const QString &grupo, const QString &sql, const QVariantList &valores,
                           Conexion *conexion = nullptr)
    {
        try {
            return Leer(sql, valores, conexion);
        } catch (const FalloExportacion &) {
            MsgBox(QStringLiteral("Hubo un error en la Exportación de ") + grupo, vbInformation);
            throw;
        }
    }
    // A main selection of the section: reported (the answer may run it
    // again), else the run fails.
    RecordsetPtr Leer(const QString &sql, const QVariantList &valores, Conexion *conexion = nullptr)
    {
        for (;;) {
            try {
                return (conexion ? conexion : con.get())->Execute(sql, valores);
            } catch (const ErrorVrd &e) {
                if (Reportar(e) != kReintentar)
                    throw FalloExportacion{};
            }
        }
    }
    // The same for a read whose rows are written as they arrive, on the
    // reading connection; a failure while they arrive fails the run.
    std::unique_ptr<LectorFilas> Abrir(const QString &sql, const QVariantList &valores,
                                       const QString &grupo = QString())
    {
        for (;;) {
            try {
                return std::make_unique<LectorFilas>(*con, sql, valores);
            } catch (const ErrorVrd &e) {
                if (Reportar(e) == kReintentar)
                    continue;
                if (!grupo.isEmpty())
                    MsgBox(QStringLiteral("Hubo un error en la Exportación de ") + grupo, vbInformation);
                throw FalloExportacion{};
            }
        }
    }
    // The reader's current row.
    static QVector<QVariant> FilaLeida(const LectorFilas &lector)
    {
        QVector<QVariant> fila(lector.FieldCount());
        for (int i = 0; i < fila.size(); ++i)
            fila[i] = lector.Fields(i).variant();
        return fila;
    }
    static short Reportar(const ErrorVrd &e)
    {
        const short respuesta = ManejarError(e.numero, e.descripcion, kObjeto);
        if (respuesta == kTerminar)
            TerminarPrograma();
        return respuesta;
    }

    // One row of a group.
    void EscribirFila(Salida &salida, const QString &grupo, const QVector<DefinicionCampo> &campos,
                      const QVector<QVariant> &fila, const QString &modo)
    {
        int primera = 0;
        const QStringList prefijo = PrefijoGrupo(*busquedas, modo, campos, fila, &primera);
        salida.Escribir(armador->Cifrar(armador->LineaFila(grupo, prefijo, campos, fila, ReglaFila::Grupo, primera)));
        Fila();
    }
    // Rows [desde, hasta) of a group: its name line when it has rows, then one
    // line per row.
    void ExportarTabla(Salida &salida, const QString &grupo, const Recordset &rs, int desde, int hasta,
                       const QString &modo)
    {
        if (hasta <= desde)
            return;
        salida.Escribir(armador->Cifrar(grupo));
        for (int i = desde; i < hasta; ++i)
            EscribirFila(salida, grupo, rs.Campos(), rs.Filas()[i], modo);
    }
    // A group's rows as they arrive: its name line before the first.
    void ExportarLectura(Salida &salida, const QString &grupo, LectorFilas &lector, const QString &modo)
    {
        while (lector.Siguiente()) {
            if (lector.FilasLeidas() == 1)
                salida.Escribir(armador->Cifrar(grupo));
            EscribirFila(salida, grupo, lector.Campos(), FilaLeida(lector), modo);
        }
    }

    // A row the run writes itself: its name line, then the row with every column.
    void EscribirEnLinea(Salida &salida, const QString &nombre, const QStringList &prefijo,
                         const QVector<DefinicionCampo> &campos, const QVector<QVariant> &fila)
    {
        salida.Escribir(armador->Cifrar(nombre));
        salida.Escribir(armador->Cifrar(armador->LineaFila(nombre, prefijo, campos, fila, ReglaFila::EnLinea)));
        Fila();
    }

    // The columns the file carries for a table, in the file's order whatever
    // the table's, as a select list (after the alias, if any). The table is
    // read on the server once per run, so that a column dropped since the
    // program first read it is named, not met as the server's refusal. A
    // failure is the table's group's, reported as a read of it.
    QString Columnas(const QString &tabla, const QString &alias = QString())
    {
        const QString llave = tabla.toUpper();
        while (!camposArchivo.contains(llave)) {
            try {
                apoyo->OlvidarCamposDeTabla(tabla);
                camposArchivo.insert(llave, CamposEscritos(*apoyo, tabla));
            } catch (const ErrorVrd &e) {
                if (Reportar(e) == kReintentar)
                    continue;
                MsgBox(QStringLiteral("Hubo un error en la Exportación de ") + tabla, vbInformation);
                throw FalloExportacion{};
            }
        }
        return ListaDeColumnas(camposArchivo.value(llave), alias);
    }

    // The master data: the same for every file, so built once per run.
    void ArmarMaestros()
    {
        if (maestrosListos)
            return;
        // The tables are read row by row as the server sends them; the
        // lookups are read first, since the connection serves nothing else
        // while a reader's rows arrive.
        try {
            busquedas->Precargar();
        } catch (const ErrorVrd &e) {
            Reportar(e);
            throw FalloExportacion{};
        }
        for (const GrupoMaestro &g : kMaestros) {
            const QString tabla = QString::fromLatin1(g.tabla);
            const QString modo = QString::fromLatin1(g.modo);
            Estado(tabla);
            try {
                LectorFilas lector(*con, QStringLiteral("SELECT %1 FROM %2").arg(Columnas(tabla), tabla));
                const QVector<DefinicionCampo> &campos = lector.Campos();
                QVector<QVariant> fila(campos.size());
                while (lector.Siguiente()) {
                    if (lector.FilasLeidas() == 1)
                        maestros.append(armador->Cifrar(tabla));
                    for (int i = 0; i < campos.size(); ++i)
                        fila[i] = lector.Fields(i).variant();
                    int primera = 0;
                    const QStringList prefijo = PrefijoGrupo(*busquedas, modo, campos, fila, &primera);
                    maestros.append(
                        armador->Cifrar(armador->LineaFila(tabla, prefijo, campos, fila, ReglaFila::Grupo, primera)));
                    Fila();
                }
            } catch (const ErrorVrd &e) {
                Reportar(e);
                MsgBox(QStringLiteral("Hubo un error en la Exportación de ") + tabla, vbInformation);
                throw FalloExportacion{};
            }
        }
        maestrosListos = true;
    }

    // The primary key's columns of a table, to read detail rows in the order
    // in which the server keeps them.
    QString OrdenClave(const QString &tabla, const QString &alias)
    {
        if (!ordenPk.contains(tabla)) {
            QStringList columnas;
            const RecordsetPtr rs = LeerGrupo(tabla, QStringLiteral("SHOW KEYS FROM ") + tabla, {}, apoyo.get());
            const int nombre = rs->IndiceCampo(QStringLiteral("Column_name"));
            const int clave = rs->IndiceCampo(QStringLiteral("Key_name"));
            for (const auto &fila : rs->Filas())
                if (fila.at(clave).toString() == QLatin1String("PRIMARY"))
                    columnas.append(fila.at(nombre).toString());
            ordenPk.insert(tabla, columnas.join(QLatin1Char(',')));
        }
        QStringList partes;
        for (const QString &c : ordenPk.value(tabla).split(QLatin1Char(','), Qt::SkipEmptyParts))
            partes.append(alias + QLatin1Char('.') + c);
        return partes.join(QStringLiteral(", "));
    }

    void Seccion(Salida &salida, const QString &codigo);
    // A batch of the month's beneficiaries, each with its person's rows.
    void Afiliados(Salida &salida, const QVector<DefinicionCampo> &campos, int colPersona,
                   const QVector<QVector<QVariant>> &tanda);
    void Episodios(Salida &salida, const TipoEpisodio &tipo, const QString &codigo);

    // The steps of a run, in their order.
    void Preparar(const QString &clave);
    // Opens the connections; the CUIT rows to visit when the run takes all.
    RecordsetPtr Conectar();
    // The fate of every shipment whose file was kept for it, learnt before
    // any code is drawn; still unknown, the run stops (FalloExportacion).
    void AsentarPendientes();
    // The provider of the i-th CUIT row, or of the one chosen; false when none.
    bool PrestadorDeCuit(const Recordset &cuits, int i, Prestador *p);
    bool PrestadorElegido(Prestador *p);
    // Its numbers read; false, after a box, when it cannot or need not be exported.
    bool Exportable(Prestador &p, const QString &periodo);
    // One provider's file: the body, the shipment, the archive.
    void ExportarPrestador(const Prestador &p, const QString &periodo, QString &archivoEnCurso);
    void EscribirCuerpo(QFile &cuerpo, const Prestador &p);
    // The shipment recorded with its file; false (the file removed) when it
    // was not. A fate left unknown keeps the file, tells the clerk and ends
    // the run (FalloExportacion told whole).
    bool Registrar(QFile &cuerpo, const Prestador &p, const QString &periodo, qint32 *codigo, QString *nombre);
    void Archivar(const QString &nombre, qint32 codigo, const Prestador &p);
    // The status line of a run that reached its end.
    QString Resumen() const;
};

void CorridaExportacion::Interno::Seccion(Salida &salida, const QString &codigo)
{
    const QVariant prestador(codigo.toLongLong());

    // The provider's beneficiaries of the month, each once.
    Estado(QStringLiteral("AFILIADO"));
    struct Prueba {
        const char *tabla;
        Condicion mes;
    };
    const QList<Prueba> pruebas{
        {"AMBULATORIO", EnMes(QStringLiteral("PSI.f_fecha_atencion"), d1, d2)},
        {"AMBULATORIOPSI",
         {QStringLiteral("(PSI.f_fecha_atencion < ? AND (PSI.f_fecha_egreso >= ? OR PSI.f_fecha_egreso IS NULL))"),
          {d2, d1}}},
        {"INTERNACION", EnMes(QStringLiteral("PSI.f_fecha_egreso"), d1, d2)},
        {"INTERNACIONPSI",
         {QStringLiteral("(PSI.f_fecha_ingreso < ? AND (PSI.f_fecha_egreso >= ? OR PSI.f_fecha_egreso IS NULL))"),
          {d2, d1}}},
        {"TRASLADO", EnMes(QStringLiteral("PSI.f_fecha_despacho"), d1, d2)},
    };
    QStringList selects;
    QVariantList valores;
    for (const Prueba &p : pruebas) {
        selects.append(QStringLiteral("SELECT %3 FROM %1 PSI, AFILIADO A, BENEFICIO B, PERSONA P "
                                      "WHERE A.ID_BENEFICIO = PSI.ID_BENEFICIO AND A.ID_PARENTESCO = PSI.ID_PARENTESCO "
                                      "AND PSI.c_prestador = ? AND %2 "
                                      "AND B.ID_BENEFICIO = A.ID_BENEFICIO AND A.ID_PERSONA = P.ID_PERSONA")
                           .arg(QString::fromLatin1(p.tabla), p.mes.sql,
                                Columnas(QStringLiteral("AFILIADO"), QStringLiteral("A"))));
        valores.append(prestador);
        valores += p.mes.valores;
    }
    {
        const std::unique_ptr<LectorFilas> afiliados =
            Abrir(QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ")) +
                      QStringLiteral(") X ORDER BY X.id_beneficio, X.id_parentesco"),
                  valores);
        const int colPersona = afiliados->IndiceCampo(QStringLiteral("ID_PERSONA"));
        QVector<QVector<QVariant>> tanda;
        while (afiliados->Siguiente()) {
            tanda.append(FilaLeida(*afiliados));
            if (tanda.size() >= qMax(1, op.tamanoTramo)) {
                Afiliados(salida, afiliados->Campos(), colPersona, tanda);
                tanda.clear();
            }
        }
        Afiliados(salida, afiliados->Campos(), colPersona, tanda);
    }

    salida.Escribir(armador->Cifrar(QStringLiteral("PRESTACIONES")));
    for (const TipoEpisodio *t : {&kAmbulatorio, &kInternacion, &kAmbulatorioPsi, &kInternacionPsi})
        Episodios(salida, *t, codigo);

    Estado(QStringLiteral("TRASLADO"));
    const Condicion c = CondicionDelMes(QStringLiteral("TRASLADO"), prestador, d1, d2);
    const std::unique_ptr<LectorFilas> traslados =
        Abrir(QStringLiteral("SELECT %1 FROM TRASLADO PSI WHERE %2 ORDER BY PSI.c_traslado")
                  .arg(Columnas(QStringLiteral("TRASLADO"), QStringLiteral("PSI")), c.sql),
              c.valores, QStringLiteral("TRASLADO"));
    ExportarLectura(salida, QStringLiteral("TRASLADO"), *traslados, QStringLiteral("CUIT4"));
}

void CorridaExportacion::Interno::Afiliados(Salida &salida, const QVector<DefinicionCampo> &campos, int colPersona,
                                            const QVector<QVector<QVariant>> &tanda)
{
    // The persons that a provider registered, read for the batch at once.
    QList<qint64> personas;
    for (const auto &fila : tanda)
        if (colPersona >= 0 && !fila.at(colPersona).isNull() && !personas.contains(fila.at(colPersona).toLongLong()))
            personas.append(fila.at(colPersona).toLongLong());
    QVector<DefinicionCampo> camposPersona;
    QVector<QVector<QVariant>> todasPersonas;
    const QString columnasPersona = Columnas(QStringLiteral("PERSONA"), QStringLiteral("P"));
    for (int desde = 0; desde < personas.size(); desde += 500) {
        const QList<qint64> tramo = personas.mid(desde, 500);
        QVariantList ids;
        for (qint64 id : tramo)
            ids.append(id);
        const RecordsetPtr rs =
            LeerGrupo(QStringLiteral("PERSONA"),
                      QStringLiteral("SELECT DISTINCT %1 FROM BENEFICIO B, PERSONA P, AFILIADO A "
                                     "WHERE A.NI_ALTA_POR_PRESTA = 1 AND A.ID_BENEFICIO = B.ID_BENEFICIO "
                                     "AND A.ID_PERSONA = P.ID_PERSONA AND P.ID_PERSONA IN (%2) ORDER BY P.ID_PERSONA")
                          .arg(columnasPersona, MarcasLigadas(ids.size())),
                      ids, apoyo.get());
        camposPersona = rs->Campos();
        todasPersonas += rs->Filas();
    }
    const Recordset rsPersonas(camposPersona, todasPersonas);
    QHash<qint64, QList<int>> filasPersona;
    const int colIdPersona = rsPersonas.IndiceCampo(QStringLiteral("ID_PERSONA"));
    for (int i = 0; i < todasPersonas.size(); ++i)
        filasPersona[todasPersonas[i].at(colIdPersona).toLongLong()].append(i);

    for (const QVector<QVariant> &fila : tanda) {
        EscribirEnLinea(salida, QStringLiteral("AFILIADO"), {QString(), QString(), QString()}, campos, fila);
        if (colPersona < 0)
            throw ErrorVrd{nroerror::CampoInexistente, QStringLiteral("AFILIADO sin ID_PERSONA")};
        const QVariant &persona = fila.at(colPersona);
        if (persona.isNull())
            continue;
        for (int f : filasPersona.value(persona.toLongLong()))
            ExportarTabla(salida, QStringLiteral("PERSONA"), rsPersonas, f, f + 1, QString());
    }
}

void CorridaExportacion::Interno::Episodios(Salida &salida, const TipoEpisodio &tipo, const QString &codigo)
{
    const QVariant prestador(codigo.toLongLong());
    Estado(tipo.nombre);
    const Condicion c = CondicionDelMes(tipo.nombre, prestador, d1, d2);
    const std::unique_ptr<LectorFilas> episodios =
        Abrir(QStringLiteral("SELECT %1 FROM %2 PSI WHERE %3 ORDER BY PSI.%4")
                  .arg(Columnas(tipo.nombre, QStringLiteral("PSI")), tipo.nombre, c.sql, tipo.clave),
              c.valores);
    if (!episodios->Siguiente())
        return;
    const int colClave = episodios->IndiceCampo(tipo.clave);
    const int colRed = episodios->IndiceCampo(QStringLiteral("ID_RED"));
    const int colProf = tipo.matricula ? episodios->IndiceCampo(QStringLiteral("c_profesional")) : -1;
    if (colClave < 0 || colRed < 0 || (tipo.matricula && colProf < 0))
        throw ErrorVrd{nroerror::CampoInexistente,
                       QStringLiteral("%1 sin %2, ID_RED o c_profesional").arg(tipo.nombre, tipo.clave)};

    // Each detail table read for a batch of the episodes, in key order, and
    // merged with them while writing.
    struct Detalle {
        GrupoDetalle g;
        QString sql; // "%1": the batch's keys
        QVariantList valores;
    };
    QList<Detalle> detalles;
    for (const GrupoDetalle &g : Detalles(tipo)) {
        Detalle d{g, QString(), {}};
        if (g.medicacion) {
            d.sql = QStringLiteral("SELECT MI.%1 PRES, %4 FROM %2 MI, MEDICACION M "
                                   "WHERE M.C_MEDICACION = MI.C_MEDICACION AND MI.%1 IN (%3)")
                        .arg(tipo.clave, g.tabla, QStringLiteral("%1"),
                             Columnas(QStringLiteral("MEDICACION"), QStringLiteral("M")));
            if (g.delMes) {
                const Condicion f = EnMes(QStringLiteral("M.F_FECHA_MEDICACION"), d1, d2);
                d.sql += QStringLiteral(" AND ") + f.sql;
                d.valores += f.valores;
            }
            d.sql += QStringLiteral(" ORDER BY MI.%1, MI.C_MEDICACION").arg(tipo.clave);
        } else {
            d.sql = QStringLiteral("SELECT %4 FROM %1 D WHERE D.%2 IN (%3)")
                        .arg(g.tabla, tipo.clave, QStringLiteral("%1"), Columnas(g.tabla, QStringLiteral("D")));
            if (g.delMes) {
                const Condicion f = EnMes(QStringLiteral("D.") + g.fecha, d1, d2);
                d.sql += QStringLiteral(" AND ") + f.sql;
                d.valores += f.valores;
            }
            const QString orden = OrdenClave(g.tabla, QStringLiteral("D"));
            d.sql += QStringLiteral(" ORDER BY D.") + tipo.clave +
                     (orden.isEmpty() ? QString() : QStringLiteral(", ") + orden);
        }
        detalles.append(d);
    }

    QVector<QVector<QVariant>> tanda;
    auto escribirTanda = [&] {
        QVariantList claves;
        for (const QVector<QVariant> &fila : std::as_const(tanda))
            claves.append(fila.at(colClave));
        struct Leido {
            const Detalle *d;
            RecordsetPtr rs;
            int columnaClave = 0;
            int pos = 0;
        };
        QList<Leido> leidos;
        for (const Detalle &d : std::as_const(detalles)) {
            Leido l{&d, LeerGrupo(d.g.tabla, d.sql.arg(MarcasLigadas(claves.size())), claves + d.valores, apoyo.get())};
            l.columnaClave = d.g.medicacion ? 0 : l.rs->IndiceCampo(tipo.clave);
            if (l.columnaClave < 0)
                throw ErrorVrd{nroerror::CampoInexistente, QStringLiteral("%1 sin %2").arg(d.g.tabla, tipo.clave)};
            leidos.append(l);
        }
        for (const QVector<QVariant> &fila : std::as_const(tanda)) {
            const qint64 clave = fila.at(colClave).toLongLong();
            const QString red = fila.at(colRed).isNull() ? QString() : busquedas->ObtenerCuitRed(fila.at(colRed));
            const QString matricula =
                colProf < 0 || fila.at(colProf).isNull() ? QString() : busquedas->ObtenerMatricula(fila.at(colProf));
            EscribirEnLinea(salida, tipo.nombre, {red, QString(), matricula}, episodios->Campos(), fila);
            for (Leido &l : leidos) {
                const auto &filas = l.rs->Filas();
                while (l.pos < filas.size() && filas[l.pos].at(l.columnaClave).toLongLong() < clave)
                    ++l.pos;
                int fin = l.pos;
                while (fin < filas.size() && filas[fin].at(l.columnaClave).toLongLong() == clave)
                    ++fin;
                ExportarTabla(salida, l.d->g.tabla, *l.rs, l.pos, fin, l.d->g.modo);
                l.pos = fin;
            }
        }
        tanda.clear();
    };
    do {
        tanda.append(FilaLeida(*episodios));
        if (tanda.size() >= qMax(1, op.tamanoTramo))
            escribirTanda();
    } while (episodios->Siguiente());
    if (!tanda.isEmpty())
        escribirTanda();
}

CorridaExportacion::CorridaExportacion(OpcionesExportacion opciones) : m_op(std::move(opciones))
{
    m_carpeta = m_op.carpetaExportacion.isEmpty()
                    ? ResolverRuta(CarpetaPrograma() + QStringLiteral("/Aplicacion Exportaciones"))
                    : m_op.carpetaExportacion;
}

CorridaExportacion::~CorridaExportacion() = default;

QString CorridaExportacion::Periodo() const
{
    return QStringLiteral("%1-%2").arg(m_op.mes, 2, 10, QLatin1Char('0')).arg(m_op.anio, 4, 10, QLatin1Char('0'));
}

QString CorridaExportacion::NombreArchivo(const QString &cuit, const QDate &hoy, const QString &periodo, qint32 codigo,
                                          const QString &nroPrestador, const QString &instalacion)
{
    return QStringLiteral("%1_%2_%3_%4_%5_%6.txt")
        .arg(cuit, hoy.toString(QStringLiteral("dd_MM_yyyy")), periodo, QString::number(codigo), nroPrestador,
             instalacion);
}

bool CorridaExportacion::ParteNombreValida(const QString &parte)
{
    if (parte == QLatin1String(".") || parte == QLatin1String(".."))
        return false;
    for (const QChar c : parte) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

bool CorridaExportacion::CuitConFormato(const QString &cuit)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9]{2}-[0-9]{8}-[0-9]$"));
    return formato.match(cuit).hasMatch();
}

QString CorridaExportacion::BuscarMes(Conexion &conexion, const QString &intCodPrestador, const QString &FechaMes)
{
    int mes = 0, anio = 0;
    if (!LeerPeriodo(FechaMes, &mes, &anio))
        throw ErrorVrd{nroerror::ArgumentoInvalido, QStringLiteral("Periodo invalido: ") + FechaMes};
    const QDate d1(anio, mes, 1);
    const QDate d2 = d1.addMonths(1);
    const QVariant prestador(intCodPrestador.trimmed().toLongLong());
    for (const QString &tabla : kTablasDelMes) {
        const Condicion c = CondicionDelMes(tabla, prestador, d1, d2);
        const RecordsetPtr rs = conexion.Execute(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 PSI WHERE %2) AS HAY").arg(tabla, c.sql), c.valores);
        if (rs->Fields(0).Entero() != 0)
            return QStringLiteral("Si");
    }
    return QStringLiteral("No");
}

bool CorridaExportacion::Fallar(const QString &archivo)
{
    m_estado = kErrorExportacion;
    MsgBox(archivo.isEmpty() ? kErrorExportacion : kErrorExportacion + QStringLiteral("\nArchivo: ") + archivo,
           vbOKOnly);
    return false;
}

namespace {

// The choices a run needs before it opens anything; false after its box.
bool OpcionesValidas(const OpcionesExportacion &op)
{
    if (!op.todos && op.prestador <= 0) {
        MsgBox(QStringLiteral("Por favor seleccione un prestador!"), vbInformation);
        return false;
    }
    if (op.mes < 1 || op.mes > 12) {
        MsgBox(QStringLiteral("Debe seleccionar un mes!"), vbCritical);
        return false;
    }
    if (op.anio < 1900 || op.anio > 9999) {
        MsgBox(QStringLiteral("Debe seleccionar un año!"), vbCritical);
        return false;
    }
    return true;
}

// The scrambling key: the one given, else the configuration file's; the empty
// text after its box when there is none.
QString ClaveMezcla(const OpcionesExportacion &op)
{
    const QString clave = op.clave.isEmpty()
                              ? LeerArchivoConfig(RutaArchivoConfig(), QString::fromLatin1(kSeccionClaveExportacion),
                                                  QString::fromLatin1(kEntradaClaveExportacion))
                              : op.clave;
    if (clave.isEmpty())
        MsgBox(QStringLiteral("No se encontró la clave de mezcla de la exportación (entrada [%1] %2 del archivo de "
                              "configuración).\nNo se exportó ningún archivo.")
                   .arg(QString::fromLatin1(kSeccionClaveExportacion), QString::fromLatin1(kEntradaClaveExportacion)),
               vbCritical);
    return clave;
}

} // namespace

void CorridaExportacion::Interno::Preparar(const QString &clave)
{
    hoy = Hoy();
    d1 = QDate(op.anio, op.mes, 1);
    d2 = d1.addMonths(1);
    const QString carpetaLog = ResolverRuta(CarpetaPrograma() + QStringLiteral("/ErrLog"));
    QDir().mkpath(carpetaLog);
    // The export folder is the installation's: a missing one is reported when
    // the first file cannot be made there, not made somewhere unexpected.
    armador =
        std::make_unique<ArmadorLineas>(clave, carpetaLog + QStringLiteral("/Exportacion_") +
                                                   hoy.toString(QStringLiteral("dd_MM_yyyy")) + QStringLiteral(".log"));
}

RecordsetPtr CorridaExportacion::Interno::Conectar()
{
    cadena = op.cadenaConexion.isEmpty() ? CadenaConexion() : op.cadenaConexion;
    con = AbrirConexion(cadena);
    apoyo = AbrirConexion(cadena);
    envios = AbrirConexion(cadena);
    busquedas = std::make_unique<BusquedasExportacion>(*con);
    // A column the statements name that its table lacks is named here, before
    // anything is read or written: the server's refusal of a statement would
    // name an alias, or no table at all.
    for (const QString &tabla : TablasLeidas())
        Columnas(tabla);

    // The providers to visit: every CUIT row, or the chosen provider itself.
    RecordsetPtr cuits;
    if (op.todos) {
        cuits = Leer(QStringLiteral("SELECT C_CUIT, D_NRO_CUIT FROM CUIT ORDER BY C_CUIT"), {});
        avance.total = cuits->RecordCount();
    } else {
        avance.total = 1;
    }
    Avisar(true);
    return cuits;
}

void CorridaExportacion::Interno::AsentarPendientes()
{
    const QList<EnvioIncierto> notas = NotasDeEnvios(corrida.m_carpeta);
    if (notas.isEmpty())
        return;
    // A fate this program run still holds is learnt by the save runner first:
    // it ends the session that sent the COMMIT, whose locks would hold up the
    // reads below, and settles that note (AlSaberDestino). Named as that
    // registration, this save runs nothing when it was stored.
    if (!EjecutarGuardado(*envios, [] { return true; }, kObjeto, notas.first().testigo)) {
        MsgBox(QStringLiteral("Todavía no se puede saber si quedó registrado el envío %1, cuyo archivo %2 quedó en "
                              "la carpeta de exportación.\nNo se exporta hasta saberlo: vuelva a intentarlo cuando "
                              "el servidor responda.")
                   .arg(notas.first().codigo)
                   .arg(QFileInfo(notas.first().archivo).fileName()),
               vbExclamation);
        throw FalloExportacion{true};
    }
    for (const EnvioIncierto &e : NotasDeEnvios(corrida.m_carpeta)) {
        for (;;) {
            try {
                const DestinoEnvio destino = DestinoDelEnvio(*envios, e);
                AsentarDestino(e, destino.registrado, envios.get(), destino.dicho);
                break;
            } catch (const ErrorVrd &error) {
                if (Reportar(error) != kReintentar)
                    throw FalloExportacion{};
            }
        }
    }
}

bool CorridaExportacion::Interno::PrestadorDeCuit(const Recordset &cuits, int i, Prestador *p)
{
    // The first kind whose row names this CUIT row is its provider.
    const QVariant cCuit = cuits.Filas()[i].at(0);
    p->cuit = Valor(cuits.Filas()[i].at(1)).Texto();
    const struct {
        const char *tipo, *sql;
    } tipos[] = {
        {"1", "SELECT PIN.C_PRESTADOR, P.D_APELLIDOYNOMBRE FROM PRESTADOR_INDIVIDUAL PIN, PROFESIONAL P "
              "WHERE PIN.C_CUIT = ? AND PIN.C_PROFESIONAL = P.C_PROFESIONAL ORDER BY PIN.C_PRESTADOR"},
        {"2", "SELECT C_PRESTADOR, D_DENOMINACION FROM PRESTADOR_INSTITUCION WHERE C_CUIT = ? "
              "ORDER BY C_PRESTADOR"},
        {"3", "SELECT R.C_PRESTADOR, RED.ABREVIATURA FROM PRESTADOR_RED R, RED "
              "WHERE RED.C_CUIT = ? AND R.ID_RED = RED.ID_RED ORDER BY R.C_PRESTADOR"},
    };
    for (const auto &t : tipos) {
        const RecordsetPtr rs = Leer(QString::fromLatin1(t.sql), {cCuit});
        if (rs->RecordCount() > 0) {
            p->codigo = rs->Fields(0).Texto();
            p->nombre = rs->Fields(1).Texto();
            p->tipo = QString::fromLatin1(t.tipo);
            return true;
        }
    }
    return false;
}

bool CorridaExportacion::Interno::PrestadorElegido(Prestador *p)
{
    const QVariant codigo(op.prestador);
    const RecordsetPtr rt =
        Leer(QStringLiteral("SELECT N_TIPO_PRESTADOR FROM PRESTADOR WHERE C_PRESTADOR = ?"), {codigo});
    const QString tipo = rt->RecordCount() > 0 ? rt->Fields(0).Texto() : QString();
    QString sql;
    if (tipo == QLatin1String("1"))
        sql = QStringLiteral("SELECT CUIT.D_NRO_CUIT, P.D_APELLIDOYNOMBRE FROM PRESTADOR_INDIVIDUAL PIN, "
                             "PROFESIONAL P, CUIT WHERE PIN.C_PRESTADOR = ? AND "
                             "PIN.C_PROFESIONAL = P.C_PROFESIONAL AND CUIT.C_CUIT = PIN.C_CUIT");
    else if (tipo == QLatin1String("2"))
        sql = QStringLiteral("SELECT CUIT.D_NRO_CUIT, T.D_DENOMINACION FROM PRESTADOR_INSTITUCION T, CUIT "
                             "WHERE T.C_PRESTADOR = ? AND CUIT.C_CUIT = T.C_CUIT");
    else if (tipo == QLatin1String("3"))
        sql = QStringLiteral("SELECT CUIT.D_NRO_CUIT, RED.ABREVIATURA FROM PRESTADOR_RED T, RED, CUIT "
                             "WHERE T.C_PRESTADOR = ? AND RED.ID_RED = T.ID_RED AND CUIT.C_CUIT = RED.C_CUIT");
    if (sql.isEmpty())
        return false;
    const RecordsetPtr rs = Leer(sql, {codigo});
    if (rs->RecordCount() == 0)
        return false;
    p->codigo = QString::number(op.prestador);
    p->cuit = rs->Fields(0).Texto();
    p->nombre = rs->Fields(1).Texto();
    p->tipo = tipo;
    return true;
}

bool CorridaExportacion::Interno::Exportable(Prestador &p, const QString &periodo)
{
    const RecordsetPtr nros =
        Leer(QStringLiteral("SELECT N_NRO_PRESTADOR, C_INSTALACION FROM PRESTADOR WHERE C_PRESTADOR = ?"),
             {p.codigo.toLongLong()});
    if (nros->RecordCount() > 0) {
        p.nro = nros->Fields(0).Texto();
        p.instalacion = nros->Fields(1).Texto();
    }
    if (p.nro.trimmed().isEmpty() || p.instalacion.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Existen Datos obligatorios Faltantes!\nPor Favor chequee que el prestador:\n'") +
                   p.nombre + QStringLiteral("'\nposea:\n\nNumero de Instalacion\nNombre de Usuario"),
               vbInformation);
        return false;
    }
    // The name is tested with the longest code it can get, so that a
    // later code cannot make it too long for the file system.
    const bool nombreCabe =
        QFile::encodeName(CorridaExportacion::NombreArchivo(p.cuit, hoy, periodo, std::numeric_limits<qint32>::max(),
                                                            p.nro, p.instalacion))
            .size() <= kLargoMaximoNombre;
    if (!CuitConFormato(p.cuit) || !ParteNombreValida(p.nro) || !ParteNombreValida(p.instalacion) || !nombreCabe) {
        MsgBox(QStringLiteral("Existen Datos que no pueden formar el nombre del archivo!\n"
                              "Por Favor chequee que el CUIT tenga la forma 99-99999999-9 y que el Numero "
                              "de Instalacion y el Nombre de Usuario del prestador:\n'") +
                   p.nombre +
                   QStringLiteral(
                       "'\nno contengan los caracteres \\ / : * ? \" < > | ni formen un nombre demasiado largo\n"
                       "El sistema ha omitido la Exportación para dicho prestador!"),
               vbInformation);
        return false;
    }
    QString hay;
    try {
        hay = BuscarMes(*con, p.codigo, periodo);
    } catch (const ErrorVrd &e) {
        Reportar(e);
        throw FalloExportacion{};
    }
    if (hay != QLatin1String("Si")) {
        MsgBox(QStringLiteral("No se han encontrado registros pertenecientes al prestador: ") + p.nombre +
                   QStringLiteral(" para el Periodo seleccionado!\n"
                                  "El sistema ha omitido la Exportación para dicho prestador!"),
               vbInformation);
        return false;
    }
    return true;
}

void CorridaExportacion::Interno::EscribirCuerpo(QFile &cuerpo, const Prestador &p)
{
    if (!cuerpo.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw ErrorDeArchivo(cuerpo, cuerpo.fileName());
    {
        Salida salida(cuerpo);
        salida.Escribir(maestros);
        Seccion(salida, p.codigo);
        salida.Vaciar();
    }
    if (!cuerpo.flush())
        throw ErrorVrd{75, QStringLiteral("No se pudo escribir ") + cuerpo.fileName()};
}

bool CorridaExportacion::Interno::Registrar(QFile &cuerpo, const Prestador &p, const QString &periodo, qint32 *codigo,
                                            QString *nombre)
{
    // The shipment: its code under the key lock, the file named and
    // headed with it, the row recorded; all or nothing. The key lock
    // alone orders workstations, and it ends with the transaction,
    // before the runner shows any box.
    Estado(QStringLiteral("EXPORTACION"));
    const QString testigo = RegistroUnico();
    QString ruta;
    auto quitar = [&] {
        if (!ruta.isEmpty())
            QFile::remove(ruta);
        ruta.clear();
    };
    const bool registrado = EjecutarGuardado(
        *envios,
        [&] {
            quitar();
            Prestacion g;
            g.conConexion = envios.get();
            g.strTabla = QStringLiteral("EXPORTACION");
            g.strCampoCodigo = QStringLiteral("N_ID_EXPORTACION");
            const auto fila = [&](qint32 k) {
                return FilaEscrita{QString::number(k), p.cuit, TextoFecha(d1), QStringLiteral("1")};
            };
            // Both writes made ready before the key row: under it, each is one
            // request on the first shipment as on any later one.
            g.propiedades = fila(0);
            g.PrepararInsercion();
            envios->PrepararAntesDeLasClaves({kEscrituraTestigoEnvio});
            const qint32 maximo = g.Maximo();
            if (maximo < 0)
                return false;
            *codigo = maximo + 1;
            // Read under the key lock: a shipment registered meanwhile by a
            // workstation sharing the folder has its file there by now.
            const QSet<qint32> enCarpeta = CodigosEnCarpeta(corrida.m_carpeta);
            while (enCarpeta.contains(*codigo))
                ++*codigo;
            *nombre = CorridaExportacion::NombreArchivo(p.cuit, hoy, periodo, *codigo, p.nro, p.instalacion);
            ruta = QDir(corrida.m_carpeta).filePath(*nombre);
            QFile archivo(ruta);
            if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw ErrorDeArchivo(archivo, ruta);
            Salida salida(archivo);
            ArmadorLineas::Cabecera c;
            c.cuit = p.cuit;
            c.codigo = QString::number(*codigo);
            c.fecha = hoy;
            c.mes = op.mes;
            c.anio = op.anio;
            c.nombre = p.nombre;
            c.tipo = p.tipo;
            c.version = VersionPrograma();
            c.nroPrestador = p.nro;
            c.instalacion = p.instalacion;
            salida.Escribir(armador->Cifrar(QStringLiteral("CABECERA")));
            salida.Escribir(armador->Cifrar(armador->LineaCabecera(c)));
            if (!cuerpo.seek(0))
                throw ErrorVrd{75, QStringLiteral("No se pudo leer ") + cuerpo.fileName()};
            while (!cuerpo.atEnd()) {
                const QByteArray tramo = cuerpo.read(1 << 20);
                if (tramo.isEmpty() && cuerpo.error() != QFileDevice::NoError)
                    throw ErrorVrd{75, QStringLiteral("No se pudo leer ") + cuerpo.fileName()};
                salida.Escribir(tramo);
            }
            salida.Vaciar();
            if (!archivo.flush())
                throw ErrorDeArchivo(archivo, ruta);
            archivo.close();
            g.strCamposTabla = QStringLiteral("*");
            g.propiedades = fila(*codigo);
            if (!g.Insertar())
                return false;
            envios->Ejecutar(kEscrituraTestigoEnvio, {testigo, *codigo});
            return true;
        },
        // Each registration draws a shipment code and writes its file: one
        // whose fate was left unknown is never taken for the next.
        kObjeto, testigo);
    if (registrado) {
        BorrarTestigoEnvio(envios.get(), testigo);
        return true;
    }
    if (GuardadoIncierto() && !ruta.isEmpty()) {
        // The registration may be stored, naming this file: the file stays
        // until its fate is learnt, and goes only if it was not stored.
        EnvioIncierto envio{ruta, RutaNota(ruta), testigo, *codigo};
        envio.anotado = EscribirNota(envio);
        // Settled on the connection that learnt the fate: this run's may
        // be long gone by then.
        AlSaberDestino(
            [envio](bool guardado, Conexion &conexion) { return AsentarDestino(envio, guardado, &conexion); });
        MsgBox(envio.anotado
                   ? QStringLiteral("Se perdió la conexión con el servidor al registrar el envío %1 y todavía no se "
                                    "puede saber si quedó registrado.\nEl archivo %2 queda en la carpeta de "
                                    "exportación hasta saberlo: lo averigua el próximo guardado (o la próxima "
                                    "exportación, si el programa se cierra antes) y, si el envío no quedó registrado, "
                                    "borra el archivo. No lo envíe antes.\nLa exportación se detuvo.")
                         .arg(*codigo)
                         .arg(*nombre)
                   : QStringLiteral("Se perdió la conexión con el servidor al registrar el envío %1 y todavía no se "
                                    "puede saber si quedó registrado.\nEl archivo %2 queda en la carpeta de "
                                    "exportación: lo averigua el próximo guardado mientras el programa siga abierto y, "
                                    "si el envío no quedó registrado, borra el archivo. No se pudo anotar el envío "
                                    "junto al archivo: si el programa se cierra antes, nada lo averiguará. No envíe el "
                                    "archivo sin que este programa le diga que el envío %1 quedó registrado; si se "
                                    "cierra antes, bórrelo y exporte otra vez ese prestador y período.\nLa "
                                    "exportación se detuvo.")
                         .arg(*codigo)
                         .arg(*nombre),
               vbExclamation);
        throw FalloExportacion{true};
    }
    quitar();
    return false;
}

void CorridaExportacion::Interno::Archivar(const QString &nombre, qint32 codigo, const Prestador &p)
{
    ArchivoExportado hecho{nombre, codigo, p.cuit, ResultadoArchivo::SinArchivador};
    Estado(QStringLiteral("Generando RAR"));
    Estado(QStringLiteral("Comprimiendo archivo Rar..."));
    hecho.archivo = ArchivarExportacion(corrida.m_carpeta, nombre, [&] {
        if (corrida.alAvanzar)
            corrida.alAvanzar(avance);
    });
    corrida.m_archivos.append(hecho);
    if (hecho.archivo != ResultadoArchivo::Archivado)
        Estado(QStringLiteral("El archivo ") + nombre + QStringLiteral(" no tiene archivo RAR"));
}

void CorridaExportacion::Interno::ExportarPrestador(const Prestador &p, const QString &periodo, QString &archivoEnCurso)
{
    archivoEnCurso = QStringLiteral("%1 (%2)").arg(p.cuit, p.nombre);
    ArmarMaestros();

    // The body first, into a temporary file: the shipment's lock is
    // then held only while the file is put together. It lies in a
    // private folder beside the files, which goes however the run
    // ends, the program's end included.
    CarpetaTemporal temporal(corrida.m_carpeta);
    QFile cuerpo(temporal.Ruta(QStringLiteral("exportacion.tmp")));
    EscribirCuerpo(cuerpo, p);

    qint32 codigo = 0;
    QString nombre;
    if (!Registrar(cuerpo, p, periodo, &codigo, &nombre)) {
        archivoEnCurso = nombre.isEmpty() ? archivoEnCurso : nombre;
        throw FalloExportacion{};
    }
    if (corrida.alRegistrar)
        corrida.alRegistrar(codigo + 1);

    Archivar(nombre, codigo, p);
    archivoEnCurso.clear();
}

QString CorridaExportacion::Interno::Resumen() const
{
    const QString carpeta = QDir::toNativeSeparators(corrida.m_carpeta + QLatin1Char('/'));
    const QList<ArchivoExportado> &archivos = corrida.m_archivos;
    // A period with nothing to export names no folder where nothing was written.
    QString estado = archivos.isEmpty() ? QStringLiteral("No se grabo ningun archivo de Exportacion")
                                        : QStringLiteral("Los archivos Exportados se grabaron en ");
    QStringList sinRar;
    for (const ArchivoExportado &a : archivos)
        if (a.archivo != ResultadoArchivo::Archivado)
            sinRar.append(a.nombre);
    if (!archivos.isEmpty() && archivos.size() <= 2) {
        // A file or two by the full path where the user fetches them: the
        // archive, or the text file when there is none.
        QStringList rutas;
        for (const ArchivoExportado &a : archivos)
            rutas << (a.archivo == ResultadoArchivo::Archivado
                          ? carpeta + NombreArchivoRar(a.nombre)
                          : carpeta + a.nombre + QStringLiteral(" (sin archivo RAR)"));
        estado += rutas.join(QStringLiteral(" y "));
    } else if (!archivos.isEmpty()) {
        estado += carpeta;
        if (sinRar.size() > 1)
            estado += QStringLiteral(" (%1 archivos sin archivo RAR)").arg(sinRar.size());
        else if (!sinRar.isEmpty())
            estado += QStringLiteral(" (sin archivo RAR: ") + sinRar.constFirst() + QLatin1Char(')');
    }
    if (armador->cambiosAnotados() > 0)
        estado += QStringLiteral(". Valores corregidos anotados en ") + QDir::toNativeSeparators(armador->rutaLog());
    return estado;
}

bool CorridaExportacion::Ejecutar()
{
    m_archivos.clear();
    m_estado.clear();
    if (!OpcionesValidas(m_op))
        return false;
    const QString clave = ClaveMezcla(m_op);
    if (clave.isEmpty()) {
        m_estado = QStringLiteral("Sin clave de mezcla: no se exportó ningún archivo");
        return false;
    }

    Interno in{*this, m_op};
    in.Preparar(clave);
    const QString periodo = Periodo();
    QString archivoEnCurso;

    try {
        const RecordsetPtr cuits = in.Conectar();
        in.AsentarPendientes();
        const int total = in.avance.total;
        for (int i = 0; i < total; ++i) {
            in.avance.visitados = i + 1;
            in.avance.filasArchivo = 0;
            in.Avisar(true);

            Prestador p;
            const bool hallado = m_op.todos ? in.PrestadorDeCuit(*cuits, i, &p) : in.PrestadorElegido(&p);
            if (!hallado || !in.Exportable(p, periodo))
                continue;
            in.ExportarPrestador(p, periodo, archivoEnCurso);
            in.avance.filasArchivo = 0;
        }
    } catch (const FalloExportacion &f) {
        if (f.dichoDelTodo) {
            m_estado = kErrorExportacion;
            return false;
        }
        return Fallar(archivoEnCurso);
    } catch (const ErrorVrd &e) {
        if (e.numero == 75) {
            const QString archivo =
                archivoEnCurso.isEmpty() ? QString() : QStringLiteral("\nArchivo: ") + archivoEnCurso;
            MsgBox(QStringLiteral("Ud No cuenta con los permisos necesarios para completar la accion\n"
                                  "Por favor ponganse en contacto con su Administrador") +
                       archivo,
                   vbInformation);
            m_estado = kErrorExportacion + archivo;
            return false;
        }
        Interno::Reportar(e);
        return Fallar(archivoEnCurso);
    }

    in.avance.terminado = true;
    in.Avisar(true);
    MsgBox(QStringLiteral("Fin del Proceso de Exportación"), vbInformation, QStringLiteral("Exportación"));
    m_estado = in.Resumen();
    in.Estado(m_estado);
    return true;
}

} // namespace vrd
