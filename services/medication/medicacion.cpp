#include "services/medication/medicacion.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/referencias.h"

#include <QRegularExpression>

#include <algorithm>

namespace vrd {

namespace {

const QString kTabla = QStringLiteral("MEDICACION");
const QVariant kNulo; // SQL NULL

QVariant Opcional(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : kNulo;
}

QVariant Opcional(const std::optional<qint32> &v)
{
    return v ? QVariant(QString::number(*v)) : kNulo;
}

bool EntradaAdmitida(const EntradaMedicacion &e)
{
    if (!e.fecha.isValid() || e.hora.size() != 5 || NormalizarDosis(e.dosis).isEmpty())
        return false;
    return !e.medicamento || !e.codPrestacion.isEmpty();
}

// The drug, date and hour part of a condition on M, and its values.
QString CondicionDroga(const EntradaMedicacion &e, QVariantList *valores)
{
    if (e.medicamento) {
        *valores << e.codPresta << e.codPrestacion;
        return QStringLiteral("M.NI_CODPRESTA = ? AND M.VCH_CODPRESTACION = ?");
    }
    *valores << e.monodroga;
    return QStringLiteral("M.C_MONODROGA = ?");
}

QString CondicionMomento(const EntradaMedicacion &e, QVariantList *valores)
{
    *valores << e.fecha << e.hora;
    return QStringLiteral(" AND M.F_FECHA_MEDICACION = ? AND M.D_HORA_MEDICACION = ?");
}

// The parent's entries, reached from its link rows by the parent's index and
// then each entry by its key, in that order and by those indexes whatever
// the optimizer makes of a small table: as a locking read (the duplicate test
// under the key lock) it locks the parent's rows alone. Read from MEDICACION
// first, or MEDICACION scanned into a join buffer (chosen when the parent's
// index still counts entries deleted but not yet purged), it would lock every
// entry, and wait, holding the key lock, for another parent's entry that a
// correction there holds while it waits for the key lock: a deadlock between
// any two workstations storing medication.
QString TablaConEnlace(VarianteMedicacion variante)
{
    const EnlaceMedicacion enlace = EnlaceDe(variante);
    return enlace.tabla + QStringLiteral(" AS MI FORCE INDEX (") + enlace.indicePadre +
           QStringLiteral(") STRAIGHT_JOIN MEDICACION AS M FORCE INDEX (PRIMARY) ON M.C_MEDICACION = MI.C_MEDICACION");
}

} // namespace

EnlaceMedicacion EnlaceDe(VarianteMedicacion variante)
{
    switch (variante) {
    case VarianteMedicacion::Internacion:
        return {QStringLiteral("MEDICACIONXINTERNACION"), QStringLiteral("C_INTERNACION"),
                QStringLiteral("INTERNACION"), QStringLiteral("ix_medint_internacion")};
    case VarianteMedicacion::InternacionPsi:
        return {QStringLiteral("MEDICACIONXINTERNACIONPSI"), QStringLiteral("C_INTERNACION"),
                QStringLiteral("INTERNACIONPSI"), QStringLiteral("ix_medintpsi_internacion")};
    case VarianteMedicacion::AmbulatorioPsi: break;
    }
    return {QStringLiteral("MEDICACIONXAMBULATORIOPSI"), QStringLiteral("C_AMBULATORIO"),
            QStringLiteral("AMBULATORIOPSI"), QStringLiteral("ix_medambpsi_ambulatorio")};
}

QString NormalizarDosis(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{0,3})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return QString();
    QString entero = m.captured(1);
    const QString decimales = m.captured(2);
    if (entero.isEmpty() && decimales.isEmpty())
        return QString(); // "" or a lone "."
    if (entero.isEmpty())
        entero = QStringLiteral("0");
    return decimales.isEmpty() ? entero : entero + QLatin1Char('.') + decimales;
}

FilaEscrita ValoresMedicacion(qint32 clave, const EntradaMedicacion &e, bool anularMonodroga)
{
    const QString fecha = TextoFechaSql(e.fecha);
    const QString dosis = NormalizarDosis(e.dosis);
    if (e.medicamento) {
        QVariantList v{QString::number(clave),
                       kNulo,
                       QString::number(e.codPresta),
                       e.codPrestacion,
                       QStringLiteral("1"),
                       dosis,
                       fecha,
                       e.hora,
                       QStringLiteral("1")};
        if (anularMonodroga)
            v << kNulo << kNulo << kNulo << kNulo;
        return v;
    }
    return {QString::number(clave),
            QString::number(e.monodroga),
            kNulo,
            kNulo,
            QStringLiteral("0"),
            dosis,
            fecha,
            e.hora,
            QStringLiteral("1"),
            Opcional(e.potencia),
            Opcional(e.unidadPotencia),
            Opcional(e.forma),
            Opcional(e.tipoUnidad)};
}

namespace {

// The entries of the parent holding the drug at the moment. The entry a
// correction leaves out is left out by the caller, not here: "key <> ?" would
// turn the read of the parent's link rows into a range, which as a locking
// read also locks the next parent's first entry.
QString CondicionDuplicados(VarianteMedicacion variante, qint64 padre, const EntradaMedicacion &entrada,
                            QVariantList *valores)
{
    *valores = {padre};
    QString condicion = QStringLiteral("MI.") + EnlaceDe(variante).columnaPadre + QStringLiteral(" = ? AND ");
    condicion += CondicionDroga(entrada, valores);
    condicion += CondicionMomento(entrada, valores);
    return condicion;
}

// The duplicate test as a read that goes with the entries' key lock.
Conexion::LecturaBloqueada LecturaDuplicados(VarianteMedicacion variante, qint64 padre,
                                             const EntradaMedicacion &entrada)
{
    QVariantList valores;
    const QString condicion = CondicionDuplicados(variante, padre, entrada, &valores);
    return {QStringLiteral("SELECT M.C_MEDICACION FROM ") + TablaConEnlace(variante) + QStringLiteral(" WHERE ") +
                condicion,
            valores, false};
}

// How many of the entries read are not excluida.
qint32 OtrasQue(const QVariantList &claves, qint32 excluida)
{
    return qint32(std::count_if(claves.cbegin(), claves.cend(),
                                [&](const QVariant &c) { return c.toLongLong() != excluida; }));
}

// The drug an entry names. (A monodrug's unit and form codes are the
// editor's defaults when nothing is chosen, stored whether or not the
// catalogue holds them.)
QList<Referencia> ReferenciasEntrada(const EntradaMedicacion &e)
{
    if (e.medicamento)
        return {Referencia::Medicamento(e.codPresta, e.codPrestacion)};
    return {Referencia::Monodroga(e.monodroga)};
}

} // namespace

qint32 ContarDuplicadosMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre,
                                  const EntradaMedicacion &entrada, qint32 excluida, bool bloquear)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = TablaConEnlace(variante);
    p.strCamposTabla = QStringLiteral("M.C_MEDICACION");
    QVariantList valores;
    p.strCondicion = CondicionDuplicados(variante, padre, entrada, &valores);
    p.parametros = valores;
    const bool ok = bloquear ? p.SeleccionBloqueada() : p.Seleccion();
    if (!ok)
        return -1;
    QVariantList claves;
    for (const QVector<QVariant> &fila : p.regCampos->Filas())
        claves << fila.value(0);
    return OtrasQue(claves, excluida);
}

namespace {

// The parent's row, locked until the commit, and the entry against its dates
// as stored now: Guardado when it lies within them. A stay bounds by the
// minute of admission and discharge, an episode by days, as the editors
// check before the save.
ResultadoMedicacion PadreBloqueado(Conexion &con, VarianteMedicacion variante, qint64 padre,
                                   const EntradaMedicacion &entrada)
{
    const EnlaceMedicacion enlaceDe = EnlaceDe(variante);
    const bool soloDias = variante == VarianteMedicacion::AmbulatorioPsi;
    Prestacion fila;
    fila.conConexion = &con;
    fila.strTabla = enlaceDe.tablaPadre;
    fila.strCamposTabla = soloDias ? QStringLiteral("f_fecha_atencion, '00:00', f_fecha_egreso, '00:00'")
                                   : QStringLiteral("f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso");
    fila.strCondicion = enlaceDe.columnaPadre + QStringLiteral(" = ?");
    fila.parametros = {padre};
    if (!fila.SeleccionBloqueada())
        return ResultadoMedicacion::Fallo;
    if (fila.regCampos->Eof())
        return ResultadoMedicacion::SinPadre;
    auto momento = [&](int i) {
        const QDate dia = fila.regCampos->Fields(i).Fecha();
        const QTime hora = soloDias ? QTime(0, 0) : LeerHora(fila.regCampos->Fields(i + 1).Texto().trimmed());
        return std::make_pair(dia, hora.isValid() ? hora : QTime(0, 0));
    };
    const auto desde = momento(0);
    const auto hasta = momento(2);
    const QTime hora = LeerHora(entrada.hora.trimmed());
    const auto esta = std::make_pair(entrada.fecha, soloDias || !hora.isValid() ? QTime(0, 0) : hora);
    if (desde.first.isValid() && (soloDias ? esta.first < desde.first : esta < desde))
        return ResultadoMedicacion::AntesDelPadre;
    if (hasta.first.isValid() && (soloDias ? esta.first > hasta.first : esta > hasta))
        return ResultadoMedicacion::DespuesDelPadre;
    return ResultadoMedicacion::Guardado;
}

} // namespace

ResultadoMedicacion InsertarMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre,
                                       const EntradaMedicacion &entrada, qint32 *clave)
{
    if (!EntradaAdmitida(entrada))
        return ResultadoMedicacion::NoAdmitido;
    // The parent, locked until the commit, so that its deletion on another
    // workstation either waits for this entry (and takes it along) or has
    // already happened (and nothing is written), and its dates hold until
    // then; every entry of the parent queues there.
    if (const ResultadoMedicacion padreFila = PadreBloqueado(con, variante, padre, entrada);
        padreFila != ResultadoMedicacion::Guardado)
        return padreFila;
    // The drug, held as it is: a medicine whose code another workstation
    // changes or deletes meanwhile waits for this entry, or has already gone.
    if (!ExigirReferencias(con, ReferenciasEntrada(entrada), QString()))
        return ResultadoMedicacion::Fallo;
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = kTabla;
    Prestacion enlace;
    enlace.conConexion = &con;
    enlace.strTabla = EnlaceDe(variante).tabla;
    const auto filaEnlace = [padre](qint32 k) {
        return FilaEscrita{QString::number(k), QString::number(padre), QStringLiteral("1")};
    };
    // Both inserts made ready before the key row: under it, each is one
    // request on the first save as on any later one.
    p.propiedades = ValoresMedicacion(0, entrada);
    p.PrepararInsercion();
    enlace.propiedades = filaEnlace(0);
    enlace.PrepararInsercion();
    // The key lock last, in one request with the key and the duplicate test:
    // every writer of entries queues on it, so the test sees what the one
    // before committed.
    const QList<QVariantList> leidas = con.BloquearClavesYLeer(
        {kTabla}, {Conexion::LecturaMaximo(kTabla, QStringLiteral("C_MEDICACION")),
                   LecturaDuplicados(variante, padre, entrada)});
    if (!leidas.value(1).isEmpty())
        return ResultadoMedicacion::Duplicado;
    const qint32 nueva = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("C_MEDICACION"));
    p.propiedades = ValoresMedicacion(nueva, entrada);
    if (!p.Insertar())
        return ResultadoMedicacion::Fallo;
    enlace.propiedades = filaEnlace(nueva);
    if (!enlace.Insertar())
        return ResultadoMedicacion::Fallo;
    if (clave)
        *clave = nueva;
    return ResultadoMedicacion::Guardado;
}

QStringList ColumnasMedicacionMostradas()
{
    return {QStringLiteral("N_TIPOMEDICACION"),
            QStringLiteral("C_MONODROGA"),
            QStringLiteral("NI_CODPRESTA"),
            QStringLiteral("VCH_CODPRESTACION"),
            QStringLiteral("Q_DOSIS"),
            QStringLiteral("F_FECHA_MEDICACION"),
            QStringLiteral("D_HORA_MEDICACION"),
            QStringLiteral("D_POTENCIAS"),
            QStringLiteral("c_unidad_potencia_med"),
            QStringLiteral("c_forma_med"),
            QStringLiteral("c_tipo_unidad_med")};
}

ResultadoMedicacion ActualizarMedicacion(Conexion &con, VarianteMedicacion variante, qint64 padre, qint32 clave,
                                         const RegistroLeido &leida, const EntradaMedicacion &nueva)
{
    if (!EntradaAdmitida(nueva))
        return ResultadoMedicacion::NoAdmitido;
    // The parent first, as every detail save of the record takes it; its
    // dates are told once the entry is found.
    const ResultadoMedicacion padreFila = PadreBloqueado(con, variante, padre, nueva);
    if (padreFila == ResultadoMedicacion::Fallo || padreFila == ResultadoMedicacion::SinPadre)
        return padreFila;
    // The entry's link to this parent, then the entry as the editor showed it.
    const EnlaceMedicacion enlace = EnlaceDe(variante);
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = enlace.tabla;
    p.strCamposTabla = QStringLiteral("C_MEDICACION");
    p.strCondicion = QStringLiteral("C_MEDICACION = ? AND ") + enlace.columnaPadre + QStringLiteral(" = ?");
    p.parametros = {clave, padre};
    if (!p.SeleccionBloqueada())
        return ResultadoMedicacion::Fallo;
    if (p.regCampos->Eof())
        return ResultadoMedicacion::NoEncontrado;
    // A correction that keeps the drug and the moment the entry holds cannot
    // bring them to a row that did not hold them (a new entry of them finds
    // this one): its duplicate test goes with the entry's read, without the
    // key row. Another entry may hold them already all the same.
    const QStringList droga = nueva.medicamento
                                  ? QStringList{QStringLiteral("NI_CODPRESTA"), QStringLiteral("VCH_CODPRESTACION")}
                                  : QStringList{QStringLiteral("C_MONODROGA")};
    const QVariantList valoresDroga =
        nueva.medicamento ? QVariantList{nueva.codPresta, nueva.codPrestacion} : QVariantList{nueva.monodroga};
    const bool conserva = ConservaLoLeido(
        leida, droga + QStringList{QStringLiteral("F_FECHA_MEDICACION"), QStringLiteral("D_HORA_MEDICACION")},
        valoresDroga + QVariantList{nueva.fecha, nueva.hora});
    QList<PruebaSinClave> pruebas;
    if (conserva) {
        // The key request's read finds this entry too (OtrasQue leaves it
        // out); the test tells only whether another entry holds them.
        Conexion::LecturaBloqueada otras = LecturaDuplicados(variante, padre, nueva);
        otras.sql += QStringLiteral(" AND M.C_MEDICACION <> ?");
        otras.valores << clave;
        pruebas = PruebasSinClave({otras});
    }
    QList<bool> halladas;
    switch (VerificarRegistroYProbar(con, kTabla, {QStringLiteral("C_MEDICACION")}, {clave}, leida, QString(), pruebas,
                                     &halladas)) {
    case EstadoRegistro::Igual: break;
    case EstadoRegistro::Modificado: return ResultadoMedicacion::Modificado;
    case EstadoRegistro::Eliminado: return ResultadoMedicacion::NoEncontrado;
    case EstadoRegistro::Fallo: return ResultadoMedicacion::Fallo;
    }
    if (padreFila != ResultadoMedicacion::Guardado)
        return padreFila;
    if (!ExigirReferencias(con, ReferenciasEntrada(nueva), QString()))
        return ResultadoMedicacion::Fallo;
    // As stored, which is as read: a monodrug entry turned into a medicine
    // loses its monodrug columns. The update is made ready before the key
    // row: under it, it is one request on the first save as on any later one.
    const bool eraMonodroga = leida.valor(QStringLiteral("N_TIPOMEDICACION")).toLongLong() != 1;
    Prestacion u;
    u.conConexion = &con;
    u.strTabla = kTabla;
    u.strCondicion = QStringLiteral("C_MEDICACION = ?");
    u.parametros = {clave};
    u.propiedades = ValoresMedicacion(clave, nueva, nueva.medicamento && eraMonodroga);
    if (conserva && halladas.value(0))
        return ResultadoMedicacion::Duplicado;
    if (!conserva) {
        u.PrepararModificacion();
        // The same queue as new entries, taken last, so a correction and a
        // new entry of the same drug and moment cannot both pass their test.
        // (A lock conflict here is thrown on to the save runner, which runs
        // the body again.)
        if (OtrasQue(con.BloquearClavesYLeer({kTabla}, {LecturaDuplicados(variante, padre, nueva)}).value(0),
                     clave) > 0)
            return ResultadoMedicacion::Duplicado;
    }
    return u.Modificar(FilasEsperadas::AlMenosUna) ? ResultadoMedicacion::Guardado : ResultadoMedicacion::Fallo;
}

} // namespace vrd
