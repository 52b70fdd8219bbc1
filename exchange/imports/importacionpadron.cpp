#include "exchange/imports/importacionpadron.h"

#include "core/archivos.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/claveservidor.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/lectorlineas.h"
#include "exchange/common/rutalog.h"
#include "exchange/common/textoarchivo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <limits>
#include <thread>

namespace vrd {

namespace {

const QString kTituloVacio = QStringLiteral("El archivo está vacio, No se importó nada.");
const QString kTituloSinArchivo = QStringLiteral("Ingrese un nombre de Archivo para Importar.");

QVariant Nulo()
{
    return QVariant(QMetaType::fromType<QString>());
}

// A text value as the roll gives it: a name or a code that reads "null" is
// that text, never the SQL NULL.
QVariant Sql(const QString &v)
{
    return QVariant(v);
}

QString Recortar(const QString &s)
{
    int a = 0, b = int(s.size());
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

// Quotes become backticks: the stored form of the roll's texts.
QString SinComillas(const QString &s)
{
    if (!s.contains(QLatin1Char('\'')) && !s.contains(QLatin1Char('"')))
        return s;
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1Char('`'));
    r.replace(QLatin1Char('"'), QStringLiteral("``"));
    return r;
}

bool Distintos(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() != b.isNull();
    return a != b;
}

QVariant Numero(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(EMU::ValorNumerico(v.toString()));
}

QVariant TextoRecortado(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(Recortar(v.toString()));
}

QVariant FechaDe(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toDate());
}

} // namespace

struct ImportacionPadron::Linea {
    qint64 numero = 0;
    QString clave; // the log's key data
    QList<QPair<QString, QString>> entradas;
    bool valida = true;
    // What a stored line leaves out or does not change: logged, and counted,
    // only when the line is stored.
    QList<QPair<QString, QString>> avisos;
    QString diferencia; // of the beneficiary's stored person, set as it is written
    // Fields, as written.
    QString tipo, beneficio, parentesco, nombre, tipoDoc, nroDoc, sexo, pais;
    QVariant cuil, estadoCivil, nacionalidad, calle, puerta, piso, depto, npostal, telefono, afjp;
    QVariant vto, fechaBaja, codigoBaja;
    QDate nacimiento, alta;
    QString sucursal, agencia, corresponsalia;
    QDateTime ahora;

    void Error(const QString &mensaje)
    {
        valida = false;
        entradas.append({mensaje, Texto()});
    }
    void Aviso(const QString &mensaje) { avisos.append({mensaje, Texto()}); }
    // An entry's text: the line's number and its key data.
    QString Texto() const { return QStringLiteral("Linea %1: ").arg(numero) + clave; }
};

namespace {

using Linea = ImportacionPadron::Linea;

// A field past the end of the line reads as empty text, as a blank one does
// (never as a null text, which would reach the server as NULL).
QString Mid(const QString &linea, int pos, int largo)
{
    const QString t = linea.mid(pos - 1, largo);
    return t.isNull() ? QStringLiteral("") : t;
}

QString Campo(const QString &linea, int pos, int largo)
{
    return SinComillas(Recortar(Mid(linea, pos, largo)));
}

// A roll date, yyyymmdd: a real calendar day written with eight digits,
// else invalid (what the dd/mm/yyyy check answers for it).
QDate Fecha(const QString &linea, int pos)
{
    const QString f = Mid(linea, pos, 8);
    if (f.size() != 8)
        return {};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = f.at(i).unicode() - '0';
        if (v[i] < 0 || v[i] > 9)
            return {};
    }
    const QDate d(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
    return d.isValid() ? d : QDate();
}

QVariant FechaONulo(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

const char *NombreCampo(int pos);

// A field's value as an entry names it: trimmed, its quotes as the stored
// texts have them.
QString ValorDeCampo(const QString &texto)
{
    return SinComillas(Recortar(texto));
}

// A date the roll may leave blank: blank, NULL; a written date that is no
// day refuses the line (stored NULL it would read as no date at all).
QVariant FechaOpcional(const QString &linea, int pos, Linea &x)
{
    const QString f = Mid(linea, pos, 8);
    if (Recortar(f).isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    const QDate d = Fecha(linea, pos);
    if (!d.isValid())
        x.Error(QStringLiteral("Fecha invalida en %1: %2").arg(QString::fromLatin1(NombreCampo(pos)), ValorDeCampo(f)));
    return FechaONulo(d);
}

// A number field of the roll: digits, and blanks that pad it. Anything else
// refuses the line naming the field: the number it begins with would be
// stored as another value ("12B" as 12). -1 when refused.
qint64 NumeroCampo(const QString &linea, int pos, int largo, Linea &x)
{
    const QString t = Mid(linea, pos, largo);
    for (const QChar c : t)
        if (c != QLatin1Char(' ') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
            x.Error(QStringLiteral("El campo %1 debe tener solo digitos: %2")
                        .arg(QString::fromLatin1(NombreCampo(pos)), ValorDeCampo(t)));
            return -1;
        }
    return EMU::ValorNumerico(t);
}

bool PosicionesEnBlanco(const QString &linea, int pos, int largo)
{
    return Recortar(Mid(linea, pos, largo)).isEmpty();
}

// The code lists and maps of a run, read once before the lines: the lines
// are checked against them from several threads at once.
struct Codigos {
    CodigosColumna tipos, parentescos, tiposDoc, paises, estadosCiviles, localidades;
    MapaCodigos nacionalidades, afjp;
};

Codigos LeerCodigos(ContextoCorrida &ctx)
{
    return Codigos{
        ctx.Codigos(QStringLiteral("TIPO_BENEFICIO"), QStringLiteral("ID_TIPO_BENEFICIO")),
        ctx.Codigos(QStringLiteral("PARENTESCO"), QStringLiteral("ID_PARENTESCO")),
        ctx.Codigos(QStringLiteral("TIPO_DOC"), QStringLiteral("id_tipo_documento")),
        ctx.Codigos(QStringLiteral("PAIS"), QStringLiteral("id_PAIS")),
        ctx.Codigos(QStringLiteral("ESTADO_CIVIL"), QStringLiteral("ID_ESTADO_CIVIL")),
        ctx.Codigos(QStringLiteral("LOCALIDAD"), QStringLiteral("NPOSTAL")),
        ctx.Mapa(QStringLiteral("NACIONALIDAD"), QStringLiteral("ABREVIATURA"), QStringLiteral("ID_NACIONALIDAD")),
        ctx.Mapa(QStringLiteral("AFJP"), QStringLiteral("ABREVIATURA"), QStringLiteral("ID_AFJP"))};
}

// The fields the roll reads, by position: where a control character refuses
// the line, and how its entry names the field.
struct CampoRoll {
    int pos, largo;
    const char *nombre;
};
constexpr CampoRoll kCampos[] = {
    {3, 2, "tipo de beneficio"},
    {5, 12, "beneficio"},
    {17, 2, "parentesco"},
    {19, 13, "CUIL"},
    {32, 40, "apellido y nombre"},
    {72, 8, "fecha de nacimiento"},
    {80, 3, "tipo de documento"},
    {83, 8, "numero de documento"},
    {94, 1, "nacionalidad"},
    {95, 3, "pais"},
    {98, 1, "sexo"},
    {99, 1, "estado civil"},
    {100, 8, "vencimiento de afiliacion"},
    {108, 4, "AFJP"},
    {112, 8, "fecha de alta"},
    {120, 8, "fecha de baja"},
    {128, 2, "codigo de baja"},
    {130, 2, "sucursal"},
    {132, 2, "agencia"},
    {134, 2, "corresponsalia"},
    {169, 30, "calle"},
    {199, 5, "puerta"},
    {209, 2, "piso"},
    {211, 3, "departamento"},
    {230, 9, "localidad"},
    {239, 5, "caracteristica telefonica"},
    {244, 14, "telefono"},
};

const char *NombreCampo(int pos)
{
    for (const CampoRoll &c : kCampos)
        if (c.pos == pos)
            return c.nombre;
    return "";
}

// A text for the log with its control characters shown as "?".
QString SinControles(QString s)
{
    for (qsizetype i = PrimerControl(s); i >= 0;) {
        s[i] = QLatin1Char('?');
        const qsizetype siguiente = PrimerControl(QStringView(s).mid(i + 1));
        i = siguiente < 0 ? -1 : i + 1 + siguiente;
    }
    return s;
}

// The first control character inside a field the roll reads. The roll pads
// its fields with blanks and none of its values holds a tab, a NUL or any
// other control character: such a character would be stored inside a name or
// make a code differ from the one shown, so the line is refused whole. Bytes
// in the positions nobody reads are no value and are left alone.
bool Control(const QString &l, Linea &x)
{
    for (const CampoRoll &campo : kCampos) {
        const QString valor = Mid(l, campo.pos, campo.largo);
        const qsizetype i = PrimerControl(valor);
        if (i < 0)
            continue;
        x.clave = SinControles(x.clave);
        x.Error(QStringLiteral("Caracter de control %1 en la posicion %2 (%3)")
                    .arg(NombreControl(valor.at(i)))
                    .arg(campo.pos + i)
                    .arg(QString::fromLatin1(campo.nombre)));
        return true;
    }
    return false;
}

void Analizar(const QString &l, Linea &x, const Codigos &c)
{
    x.tipo = Campo(l, 3, 2);
    x.beneficio = Campo(l, 5, 12);
    x.parentesco = Campo(l, 17, 2);
    const QString cuilCampo = Campo(l, 19, 13);
    x.nombre = Campo(l, 32, 40);
    x.clave = QString::number(EMU::ValorNumerico(Mid(l, 5, 12))) + QStringLiteral("','") + x.parentesco +
              QStringLiteral("','") + cuilCampo + QStringLiteral("','") + x.nombre;
    if (Control(l, x))
        return;

    // Codes are found as a query on their column finds them: by value in a
    // number column ("02" is type 2), by the collation in a text one.
    if (!c.tipos.Contiene(x.tipo))
        x.Error(QStringLiteral("Tipo de Beneficio Inexistente ") + x.tipo);
    if (EnBlanco(x.beneficio))
        x.Error(QStringLiteral("El Beneficio no puede ser vacio"));
    if (!c.parentescos.Contiene(x.parentesco))
        x.Error(QStringLiteral("Parentesco Inexistente ") + x.parentesco);
    x.tipoDoc = Campo(l, 80, 3);
    if (!c.tiposDoc.Contiene(x.tipoDoc))
        x.Error(QStringLiteral("Tipo de Documento Inexistente ") + x.tipoDoc);
    const QString ec = Campo(l, 99, 1);
    if (ec == QLatin1String("0") || ec.isEmpty())
        x.estadoCivil = Nulo();
    else {
        x.estadoCivil = Sql(ec);
        if (!c.estadosCiviles.Contiene(ec))
            x.Error(QStringLiteral("Estado Civil Inexistente ") + ec);
    }
    const QString nac = Campo(l, 94, 1);
    x.nacionalidad = QVariant(QMetaType::fromType<int>());
    // A code not found is stored as no code, and the line says so.
    if (nac != QLatin1String("0") && !nac.isEmpty()) {
        const QVariant id = c.nacionalidades.Valor(nac);
        if (!id.isNull())
            x.nacionalidad = id;
        else
            x.Aviso(QStringLiteral("Nacionalidad Inexistente: ") + nac + QStringLiteral(" (se grabo sin nacionalidad)"));
    }
    const qint64 pais = NumeroCampo(l, 95, 3, x);
    x.pais = QString::number(pais);
    if (pais >= 0 && !c.paises.Contiene(x.pais))
        x.Error(QStringLiteral("Pais Inexistente ") + x.pais);
    const QString calle = Campo(l, 169, 30);
    x.calle = calle.isEmpty() ? Nulo() : Sql(calle);
    x.puerta = PosicionesEnBlanco(l, 199, 5) ? Nulo() : QVariant(QString::number(NumeroCampo(l, 199, 5, x)));
    const QString piso = Campo(l, 209, 2);
    x.piso = piso.isEmpty() ? Nulo() : Sql(piso);
    const QString depto = Campo(l, 211, 3);
    x.depto = depto.isEmpty() ? Nulo() : Sql(depto);
    if (PosicionesEnBlanco(l, 230, 9))
        x.npostal = Nulo();
    else {
        const qint64 npostal = NumeroCampo(l, 230, 9, x);
        const QString cp = QString::number(npostal);
        x.npostal = cp;
        if (npostal >= 0 && !c.localidades.Contiene(cp))
            x.Error(QStringLiteral(" CUGEO inexistente ") + cp);
    }
    const QString tel = Campo(l, 239, 5) + Campo(l, 244, 14);
    x.telefono = tel.isEmpty() ? Nulo() : Sql(tel);
    const QString afjp = Campo(l, 108, 4);
    x.afjp = QVariant(QMetaType::fromType<int>());
    if (!afjp.isEmpty()) {
        const QVariant id = c.afjp.Valor(afjp);
        if (!id.isNull())
            x.afjp = id;
        else
            x.Aviso(QStringLiteral("AFJP Inexistente: ") + afjp + QStringLiteral(" (se grabo sin AFJP)"));
    }
    x.fechaBaja = FechaOpcional(l, 120, x);
    x.vto = FechaOpcional(l, 100, x);
    // Each refusal names the value it refused, as the line gives it.
    x.nacimiento = Fecha(l, 72);
    if (!x.nacimiento.isValid())
        x.Error(QStringLiteral("Fecha de Nacimiento Erronea: ") + ValorDeCampo(Mid(l, 72, 8)));
    x.sexo = Campo(l, 98, 1).toUpper();
    if (x.sexo != QLatin1String("M") && x.sexo != QLatin1String("F"))
        x.Error(QStringLiteral("Sexo Invalido, debe ser M o F: ") + Campo(l, 98, 1));
    if (EnBlanco(x.nombre))
        x.Error(QStringLiteral("Falta el Nombre y Apellido del Afiliado"));
    const qint64 doc = NumeroCampo(l, 83, 8, x);
    x.nroDoc = QString::number(doc);
    if (doc == 0)
        x.Error(QStringLiteral("Numero de Documento Invalido: ") + ValorDeCampo(Mid(l, 83, 8)));
    const QString cuil = FormatearCuit(cuilCampo);
    x.cuil = cuilCampo == QLatin1String("00-00000000-0") || cuil.isEmpty() ? Nulo() : QVariant(cuil);
    if (cuil.isEmpty() && !cuilCampo.isEmpty() && cuilCampo != QLatin1String("00-00000000-0"))
        x.Aviso(QStringLiteral("CUIL Invalido: ") + cuilCampo + QStringLiteral(" (se grabo sin CUIL)"));
    x.alta = Fecha(l, 112);
    if (!x.alta.isValid())
        x.Error(QStringLiteral("Fecha de Alta Erronea: ") + ValorDeCampo(Mid(l, 112, 8)));
    const QString codigo = Campo(l, 128, 2);
    x.codigoBaja = codigo.isEmpty() ? Nulo() : Sql(codigo);
    x.sucursal = Campo(l, 130, 2);
    x.agencia = Campo(l, 132, 2);
    x.corresponsalia = Campo(l, 134, 2);
}

// A beneficiary's key in the chunk's map (the separator is a character the
// fold drops, so it cannot come from either text).
QString LlaveAfiliado(const QString &beneficio, const QString &parentesco)
{
    return ClaveServidor(beneficio) + QChar(0x1f) + ClaveServidor(parentesco);
}

// Values the server certainly takes into their columns, without a word: a
// chunk may let a later line overwrite them before they are sent. Any other
// value must reach the server as its line sends it, so that a refusal is seen.
bool TextoCabe(const QVariant &v, qsizetype largo, bool nulo)
{
    return v.isNull() ? nulo : v.toString().size() <= largo;
}
bool EnteroCabe(const QVariant &v)
{
    if (v.isNull() || v.metaType().id() != QMetaType::QString)
        return true;
    const QString t = v.toString();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
bool FechaCabe(const QVariant &v)
{
    return v.isNull() || v.toDate().isValid();
}

// What the chunk knows of a benefit: as stored (or as this chunk leaves it).
struct Beneficio {
    QString id;
    QVariant tipo, denominacion, fechaAlta;
    bool nuevo = false;    // inserted by this chunk
    bool cambiado = false; // a stored row this chunk changed
    QVariantList insercion;

    // Values of this chunk's lines that the server may yet refuse.
    bool Dudoso() const
    {
        return (nuevo || cambiado) && !(TextoCabe(Sql(id), 12, false) && EnteroCabe(tipo) &&
                                        TextoCabe(denominacion, 30, true) && FechaCabe(fechaAlta));
    }
};

struct Afiliado {
    QString beneficio, parentesco;
    QVariant sucursal, agencia, corresponsalia, afjp, fechaAlta, vto, fechaBaja, codigoBaja;
    QVariant nombre, tipoDoc, nroDoc, sexo; // its person, as stored or as this chunk inserts it
    bool nuevo = false;
    bool cambiado = false;
    QVariantList insercion;

    bool Dudoso() const
    {
        return (nuevo || cambiado) &&
               !(TextoCabe(Sql(beneficio), 12, false) && TextoCabe(Sql(parentesco), 2, false) && EnteroCabe(sucursal) &&
                 EnteroCabe(agencia) && EnteroCabe(corresponsalia) && EnteroCabe(afjp) && FechaCabe(fechaAlta) &&
                 FechaCabe(vto) && FechaCabe(fechaBaja) && TextoCabe(codigoBaja, 10, true));
    }
};

// The columns the roll writes, in each table's order: the chunk's loads and
// a line's own inserts name the same ones.
const QString kColumnasBeneficio = QStringLiteral("id_beneficio, id_tipo_beneficio, denominacion_beneficio, "
                                                  "ni_alta_por_presta, fecha_alta, ni_activo, fecha_actualizacion");
const QString kColumnasAfiliado = QStringLiteral("id_beneficio, id_parentesco, id_persona, id_sucursal, id_agencia, "
                                                 "id_corresponsalia, id_afjp, ni_alta_por_presta, fecha_alta, "
                                                 "vto_afiliacion, ni_reservado, fecha_baja, codigo_baja, ni_activo, "
                                                 "fecha_actualizacion");
const QString kColumnasPersona = QStringLiteral("id_persona, apellido_nombre, id_tipo_documento, nro_documento, "
                                                "id_estado_civil, id_nacionalidad, id_pais, calle, puerta, piso, "
                                                "departamento, npostal, telefono, fecha_nacimiento, sexo, cuil, "
                                                "dato_reservado, ni_alta_por_presta, fecha_alta, ni_activo, "
                                                "fecha_actualizacion");

// "INSERT INTO tabla (columnas) VALUES (?, ...)" for one row.
QString InsercionDeUna(const QString &tabla, const QString &columnas)
{
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas + QStringLiteral(") VALUES (") +
           MarcasLigadas(columnas.count(QLatin1Char(',')) + 1) + QLatin1Char(')');
}

// The person keys of a chunk or a line: the last one taken and the largest
// the column holds.
struct ClavesPersona {
    qint64 ultima = 0;
    qint64 limite = 0;
};

// No person key is left for a new person: the run ends at this line (the
// lines before it stay written), so that no key wraps.
struct ClaveAgotada {
    qint64 maximo = 0;
    qint64 limite = 0;
    qint64 linea = 0; // the line's number in the file
};

// One line's statements, in the order line after line sends them.
struct Plan {
    bool insertaBeneficio = false;
    QStringList setBeneficio;
    QVariantList valoresBeneficio;
    bool insertaPersona = false;
    QVariantList persona;
    bool insertaAfiliado = false;
    QStringList setAfiliado;
    QVariantList valoresAfiliado;
    QString diferencia; // the stored person kept, against the line's
};

// What a line gives of a beneficiary's person that the stored person (kept
// as it is) holds otherwise: texts as the server compares them, the document
// by its number; empty when they agree.
QString DiferenciaPersona(const Linea &x, const Afiliado &a)
{
    QStringList d;
    auto texto = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    auto comparar = [&](const char *columna, const QString &dado, const QVariant &guardado, bool distinto) {
        if (distinto)
            d << QStringLiteral("%1 \"%2\" (guardado \"%3\")")
                     .arg(QString::fromLatin1(columna), dado, texto(guardado));
    };
    auto textoDistinto = [&](const QString &dado, const QVariant &guardado) {
        return guardado.isNull() || ClaveServidor(dado) != ClaveServidor(guardado.toString());
    };
    comparar("apellido_nombre", x.nombre, a.nombre, textoDistinto(x.nombre, a.nombre));
    comparar("id_tipo_documento", x.tipoDoc, a.tipoDoc, textoDistinto(x.tipoDoc, a.tipoDoc));
    comparar("nro_documento", x.nroDoc, a.nroDoc,
             a.nroDoc.isNull() || x.nroDoc.toLongLong() != a.nroDoc.toLongLong());
    comparar("sexo", x.sexo, a.sexo, textoDistinto(x.sexo, a.sexo));
    return d.join(QStringLiteral(", "));
}

class Escritura {
public:
    Escritura(ContextoCorrida &ctx) : m_ctx(ctx), m_con(ctx.conexion()) {}

    // Reads the stored benefits and beneficiaries of the lines. The benefit
    // rows are held for update as they are read, in key order: a window
    // that saves a beneficiary holds its benefit row first, so the
    // beneficiaries read after it are the latest, and no window holds one
    // of them while it waits for the person key this run may hold.
    void Leer(const QVector<Linea *> &lineas)
    {
        m_ben.clear();
        m_afi.clear();
        bool ordenados = false;
        const QStringList ids = BeneficiosDe(lineas, &ordenados);
        if (ids.isEmpty())
            return;
        // A sorted chunk reads its key range (few values to send); a range
        // that holds many other stored rows is read again by the list.
        if (ordenados && LeerRango(ids.first(), ids.last(), int(ids.size())))
            return;
        m_ben.clear();
        m_afi.clear();
        for (qsizetype desde = 0; desde < ids.size(); desde += 1000) {
            const QStringList parte = ids.mid(desde, 1000);
            const QVariantList p = ValoresDeTextos(parte);
            const QString condicion =
                QStringLiteral("id_beneficio IN (") + MarcasLigadas(parte.size()) + QLatin1Char(')');
            LeerBeneficios(condicion, p);
            LeerAfiliados(condicion, p);
        }
    }

    bool NuevoAfiliado(const Linea &x) const { return !m_afi.contains(LlaveAfiliado(x.beneficio, x.parentesco)); }

    bool LeerRango(const QString &desde, const QString &hasta, int cantidad)
    {
        const int limite = 4 * cantidad + 16;
        const QString condicion = QStringLiteral("id_beneficio BETWEEN ? AND ? LIMIT %1").arg(limite);
        if (LeerBeneficios(condicion, {desde, hasta}) >= limite)
            return false;
        return LeerAfiliados(condicion, {desde, hasta}) < limite;
    }

    // The lines' benefit numbers, each once, in the lines' order;
    // *ordenados: digits only, ascending (the order rolls come in).
    static QStringList BeneficiosDe(const QVector<Linea *> &lineas, bool *ordenados)
    {
        QStringList ids;
        QSet<QString> vistos;
        *ordenados = true;
        for (Linea *x : lineas) {
            const QString llave = ClaveServidor(x->beneficio);
            if (vistos.contains(llave))
                continue;
            vistos.insert(llave);
            bool digitos = !x->beneficio.isEmpty();
            for (const QChar c : x->beneficio)
                digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            *ordenados = *ordenados && digitos &&
                         (ids.isEmpty() || (ids.last().size() == x->beneficio.size() && ids.last() < x->beneficio));
            ids << x->beneficio;
        }
        return ids;
    }

    qsizetype LeerBeneficios(const QString &condicion, const QVariantList &p)
    {
        RecordsetPtr rs =
            m_con.Execute(QStringLiteral("SELECT id_beneficio, id_tipo_beneficio, denominacion_beneficio, "
                                         "fecha_alta FROM BENEFICIO WHERE ") +
                              condicion + QStringLiteral(" FOR UPDATE"),
                          p);
        for (const auto &f : rs->Filas()) {
            Beneficio b;
            b.id = f.value(0).toString();
            b.tipo = f.value(1);
            b.denominacion = f.value(2);
            b.fechaAlta = FechaDe(f.value(3));
            m_ben.insert(ClaveServidor(b.id), b);
        }
        return rs->Filas().size();
    }

    qsizetype LeerAfiliados(const QString &condicion, const QVariantList &p)
    {
        RecordsetPtr rs = m_con.Execute(
            QStringLiteral("SELECT a.id_beneficio, a.id_parentesco, a.id_sucursal, a.id_agencia, "
                           "a.id_corresponsalia, a.id_afjp, a.fecha_alta, a.vto_afiliacion, a.fecha_baja, "
                           "a.codigo_baja, p.apellido_nombre, p.id_tipo_documento, p.nro_documento, p.sexo "
                           "FROM AFILIADO a LEFT JOIN PERSONA p ON p.id_persona = a.id_persona WHERE a.") +
                condicion,
            p);
        for (const auto &f : rs->Filas()) {
            Afiliado a;
            a.beneficio = f.value(0).toString();
            a.parentesco = f.value(1).toString();
            a.sucursal = f.value(2);
            a.agencia = f.value(3);
            a.corresponsalia = f.value(4);
            a.afjp = f.value(5);
            a.fechaAlta = FechaDe(f.value(6));
            a.vto = FechaDe(f.value(7));
            a.fechaBaja = FechaDe(f.value(8));
            a.codigoBaja = f.value(9);
            a.nombre = f.value(10);
            a.tipoDoc = f.value(11);
            a.nroDoc = f.value(12);
            a.sexo = f.value(13);
            m_afi.insert(LlaveAfiliado(a.beneficio, a.parentesco), a);
        }
        return rs->Filas().size();
    }

    // The largest key the person column holds, read before the key is
    // taken (the column list is kept once read).
    qint64 LimitePersona()
    {
        for (const DefinicionCampo &c : m_con.CamposDeTabla(QStringLiteral("PERSONA")))
            if (c.nombre.compare(QLatin1String("id_persona"), Qt::CaseInsensitive) == 0)
                return LimiteClave(c.tipo);
        return LimiteClave(tipodato::adInteger);
    }

    // The person key and the last person key, read under it, in one
    // request: it sees what the key's last holder stored.
    ClavesPersona TomarClavePersona(qint64 limite)
    {
        const QList<QVariantList> leidas = m_con.BloquearClavesYLeer(
            {QStringLiteral("PERSONA")},
            {Conexion::LecturaMaximo(QStringLiteral("PERSONA"), QStringLiteral("id_persona"))});
        const QVariant maximo = leidas.value(0).value(0);
        return {maximo.isNull() ? 0 : maximo.toLongLong(), limite};
    }

    // The new persons were planned with keys counted from zero: once the
    // last stored key is known, theirs and their beneficiaries' move past it.
    void Desplazar(qint64 base, QList<QVariantList> &personas)
    {
        for (QVariantList &p : personas)
            p[0] = p[0].toLongLong() + base;
        for (Afiliado &a : m_afi)
            if (a.nuevo)
                a.insercion[2] = a.insercion[2].toLongLong() + base;
    }

    // True when the line would overwrite values of an earlier line of the
    // chunk that the server may refuse: those must be sent first, or the
    // refusal (and the earlier line's entry) would be lost.
    bool Pisaria(const Linea &x) const
    {
        const auto itb = m_ben.constFind(ClaveServidor(x.beneficio));
        if (itb != m_ben.constEnd() && itb->Dudoso())
            return true;
        const auto ita = m_afi.constFind(LlaveAfiliado(x.beneficio, x.parentesco));
        return ita != m_afi.constEnd() && ita->Dudoso();
    }

    // Plays one line over what the chunk knows; the key counter moves on.
    // A new person past the key column's range throws ClaveAgotada before
    // anything of the line is planned.
    Plan Planear(const Linea &x, ClavesPersona &personas)
    {
        Plan plan;
        const QString llaveAfi = LlaveAfiliado(x.beneficio, x.parentesco);
        const bool nuevoAfiliado = !m_afi.contains(llaveAfi);
        if (nuevoAfiliado && personas.ultima >= personas.limite)
            throw ClaveAgotada{personas.ultima, personas.limite};
        const QString nombre30 = x.nombre.left(30);
        auto itb = m_ben.find(ClaveServidor(x.beneficio));
        if (itb == m_ben.end()) {
            Beneficio b;
            b.id = x.beneficio;
            b.tipo = Sql(x.tipo);
            b.denominacion = Sql(nombre30);
            b.fechaAlta = x.alta;
            b.nuevo = true;
            b.insercion = {Sql(x.beneficio), b.tipo, b.denominacion, 0, x.alta, 1, x.ahora};
            plan.insertaBeneficio = true;
            plan.valoresBeneficio = b.insercion;
            m_ben.insert(ClaveServidor(x.beneficio), b);
        } else {
            Beneficio &b = *itb;
            if (Distintos(QVariant(EMU::ValorNumerico(x.tipo)), Numero(b.tipo))) {
                plan.setBeneficio << QStringLiteral("id_tipo_beneficio = ?");
                b.tipo = Sql(x.tipo);
                plan.valoresBeneficio << b.tipo;
            }
            const QVariant denominacion = Sql(Recortar(nombre30));
            if (Distintos(denominacion, TextoRecortado(b.denominacion))) {
                plan.setBeneficio << QStringLiteral("denominacion_beneficio = ?");
                plan.valoresBeneficio << denominacion;
                b.denominacion = denominacion;
            }
            if (Distintos(QVariant(x.alta), b.fechaAlta)) {
                plan.setBeneficio << QStringLiteral("fecha_alta = ?");
                plan.valoresBeneficio << x.alta;
                b.fechaAlta = x.alta;
            }
            if (!plan.setBeneficio.isEmpty()) {
                plan.valoresBeneficio << x.beneficio;
                if (b.nuevo)
                    b.insercion = {Sql(b.id), b.tipo, b.denominacion, 0, b.fechaAlta, 1, b.insercion.value(6)};
                else
                    b.cambiado = true;
            }
        }
        if (nuevoAfiliado) {
            const qint64 clave = ++personas.ultima;
            plan.insertaPersona = true;
            plan.persona = {clave,          Sql(x.nombre),
                            Sql(x.tipoDoc), x.nroDoc,
                            x.estadoCivil,  x.nacionalidad,
                            x.pais,         x.calle,
                            x.puerta,       x.piso,
                            x.depto,        x.npostal,
                            x.telefono,     x.nacimiento,
                            x.sexo,         x.cuil,
                            Nulo(),         QStringLiteral("0"),
                            x.alta,         1,
                            x.ahora};
            Afiliado a;
            a.beneficio = x.beneficio;
            a.parentesco = x.parentesco;
            a.sucursal = Sql(x.sucursal);
            a.agencia = Sql(x.agencia);
            a.corresponsalia = Sql(x.corresponsalia);
            a.afjp = x.afjp;
            a.fechaAlta = x.alta;
            a.vto = x.vto;
            a.fechaBaja = x.fechaBaja;
            a.codigoBaja = x.codigoBaja;
            a.nombre = Sql(x.nombre);
            a.tipoDoc = Sql(x.tipoDoc);
            a.nroDoc = x.nroDoc;
            a.sexo = x.sexo;
            a.nuevo = true;
            a.insercion = {Sql(x.beneficio),
                           Sql(x.parentesco),
                           clave,
                           a.sucursal,
                           a.agencia,
                           a.corresponsalia,
                           x.afjp,
                           0,
                           x.alta,
                           x.vto,
                           0,
                           x.fechaBaja,
                           x.codigoBaja,
                           1,
                           x.ahora};
            plan.insertaAfiliado = true;
            plan.valoresAfiliado = a.insercion;
            m_afi.insert(llaveAfi, a);
        } else {
            Afiliado &a = m_afi[llaveAfi];
            plan.diferencia = DiferenciaPersona(x, a);
            auto valor = [&](const char *columna, QVariant &guardado, const QVariant &leido, bool distinto) {
                if (distinto) {
                    plan.setAfiliado << QString::fromLatin1(columna) + QStringLiteral(" = ?");
                    plan.valoresAfiliado << leido;
                    guardado = leido;
                }
            };
            auto numero = [&](const char *columna, QVariant &guardado, const QString &leido) {
                valor(columna, guardado, Sql(leido), Distintos(QVariant(EMU::ValorNumerico(leido)), Numero(guardado)));
            };
            numero("id_sucursal", a.sucursal, x.sucursal);
            numero("id_agencia", a.agencia, x.agencia);
            numero("id_corresponsalia", a.corresponsalia, x.corresponsalia);
            // A roll without a fund reads as fund 0: a stored 0 stays.
            valor("id_afjp", a.afjp, x.afjp,
                  a.afjp.isNull() ? !x.afjp.isNull() : Distintos(QVariant(x.afjp.toLongLong()), Numero(a.afjp)));
            valor("fecha_alta", a.fechaAlta, x.alta, Distintos(x.alta, a.fechaAlta));
            valor("vto_afiliacion", a.vto, x.vto, Distintos(x.vto, a.vto));
            valor("fecha_baja", a.fechaBaja, x.fechaBaja, Distintos(x.fechaBaja, a.fechaBaja));
            valor("codigo_baja", a.codigoBaja, x.codigoBaja,
                  Distintos(TextoRecortado(x.codigoBaja), TextoRecortado(a.codigoBaja)));
            if (!plan.setAfiliado.isEmpty()) {
                plan.valoresAfiliado << x.beneficio << x.parentesco;
                if (a.nuevo)
                    a.insercion = {Sql(a.beneficio),
                                   Sql(a.parentesco),
                                   a.insercion.value(2),
                                   a.sucursal,
                                   a.agencia,
                                   a.corresponsalia,
                                   a.afjp,
                                   0,
                                   a.fechaAlta,
                                   a.vto,
                                   0,
                                   a.fechaBaja,
                                   a.codigoBaja,
                                   1,
                                   a.insercion.value(14)};
                else
                    a.cambiado = true;
            }
        }
        return plan;
    }

    // The chunk's final state in few statements: new rows by bulk loads,
    // changed stored rows by one insert-or-update each table. Any row the
    // server leaves out or changes fails the chunk. First what needs no
    // person key: the benefits and the stored beneficiaries changed.
    void EscribirSinClave()
    {
        QList<QVariantList> beneficios, beneficiosCambiados, afiliadosCambiados;
        for (const Beneficio &b : std::as_const(m_ben))
            if (b.nuevo)
                beneficios << b.insercion;
            else if (b.cambiado)
                beneficiosCambiados << QVariantList{b.id, b.tipo, b.denominacion, 0, b.fechaAlta, 1, QVariant()};
        for (const Afiliado &a : std::as_const(m_afi))
            if (!a.nuevo && a.cambiado)
                afiliadosCambiados << QVariantList{
                    a.beneficio, a.parentesco, QVariant(), a.sucursal, a.agencia,   a.corresponsalia, a.afjp,
                    0,           a.fechaAlta,  a.vto,      0,          a.fechaBaja, a.codigoBaja,     1,
                    QVariant()};
        Cargar(QStringLiteral("BENEFICIO"), kColumnasBeneficio, beneficios);
        Insertar(
            QStringLiteral("INSERT INTO BENEFICIO (") + kColumnasBeneficio + QStringLiteral(") VALUES "),
            QStringLiteral(" ON DUPLICATE KEY UPDATE id_tipo_beneficio = VALUES(id_tipo_beneficio), "
                           "denominacion_beneficio = VALUES(denominacion_beneficio), fecha_alta = VALUES(fecha_alta)"),
            beneficiosCambiados, 7);
        Insertar(QStringLiteral("INSERT INTO AFILIADO (") + kColumnasAfiliado + QStringLiteral(") VALUES "),
                 QStringLiteral(
                     " ON DUPLICATE KEY UPDATE id_sucursal = VALUES(id_sucursal), id_agencia = VALUES(id_agencia), "
                     "id_corresponsalia = VALUES(id_corresponsalia), id_afjp = VALUES(id_afjp), "
                     "fecha_alta = VALUES(fecha_alta), vto_afiliacion = VALUES(vto_afiliacion), "
                     "fecha_baja = VALUES(fecha_baja), codigo_baja = VALUES(codigo_baja)"),
                 afiliadosCambiados, 15);
    }

    // Then, under the person key, the new persons and their beneficiaries.
    void EscribirNuevos(const QList<QVariantList> &personas)
    {
        QList<QVariantList> afiliados;
        for (const Afiliado &a : std::as_const(m_afi))
            if (a.nuevo)
                afiliados << a.insercion;
        Cargar(QStringLiteral("PERSONA"), kColumnasPersona, personas);
        Cargar(QStringLiteral("AFILIADO"), kColumnasAfiliado, afiliados);
    }

private:
    void Cargar(const QString &tabla, const QString &columnas, const QList<QVariantList> &filas)
    {
        const ContextoCorrida::ResultadoCarga r = m_ctx.CargaMasiva(tabla, columnas, filas);
        if (!r.Completa())
            throw ErrorVrd{nroerror::IntegridadViolada,
                           QStringLiteral("La carga de %1 dejo filas fuera o cambiadas").arg(tabla), 0};
    }

    void Insertar(const QString &cabeza, const QString &cola, const QList<QVariantList> &filas, int columnas)
    {
        const QString fila = QLatin1Char('(') + MarcasLigadas(columnas) + QLatin1Char(')');
        for (qsizetype desde = 0; desde < filas.size(); desde += 1000) {
            const qsizetype n = qMin<qsizetype>(1000, filas.size() - desde);
            QString sql = cabeza;
            sql.reserve(cabeza.size() + n * (fila.size() + 1) + cola.size());
            QVariantList valores;
            valores.reserve(n * columnas);
            for (qsizetype i = 0; i < n; ++i) {
                if (i)
                    sql += QLatin1Char(',');
                sql += fila;
                valores += filas[desde + i];
            }
            sql += cola;
            m_con.Ejecutar(sql, valores);
        }
    }

    ContextoCorrida &m_ctx;
    Conexion &m_con;
    QHash<QString, Beneficio> m_ben;
    QHash<QString, Afiliado> m_afi;
};

QString TextoError(const ErrorVrd &e)
{
    return QString::number(e.numero) + QLatin1Char(' ') + e.descripcion;
}

// The roll's field a beneficiary insert's refusal names, with its value as
// written: " (campo sucursal: "")"; the server's own words when it names
// none of them.
QString CampoRefusado(const ErrorVrd &e, const Linea &x)
{
    const QString columna = ColumnaDeError(e.descripcion).toLower();
    const QVariant afjp = x.afjp.isNull() ? QVariant() : x.afjp;
    const struct {
        const char *columna, *campo;
        QString valor;
    } campos[] = {{"id_sucursal", "sucursal", x.sucursal},
                  {"id_agencia", "agencia", x.agencia},
                  {"id_corresponsalia", "corresponsalia", x.corresponsalia},
                  {"codigo_baja", "codigo de baja", x.codigoBaja.toString()},
                  {"id_afjp", "AFJP", afjp.toString()},
                  {"id_beneficio", "beneficio", x.beneficio},
                  {"id_parentesco", "parentesco", x.parentesco}};
    for (const auto &c : campos)
        if (columna == QLatin1String(c.columna))
            return QStringLiteral(" (campo %1: \"%2\")").arg(QString::fromLatin1(c.campo), c.valor);
    return QLatin1Char(' ') + TextoError(e);
}

// The lines of a chunk checked against the code lists, on several threads
// when the chunk is large: a line's checks read nothing but the lists.
void AnalizarTramo(const QVector<QString> &crudas, std::vector<std::unique_ptr<Linea>> &tramo, const Codigos &codigos)
{
    const int n = int(crudas.size());
    const int usados = n < 512 ? 1 : qBound(1, QThread::idealThreadCount(), 4);
    auto analizar = [&](int desde) {
        for (int i = desde; i < n; i += usados)
            Analizar(crudas[i], *tramo[size_t(i)], codigos);
    };
    std::vector<std::thread> trabajo;
    for (int t = 1; t < usados; ++t)
        trabajo.emplace_back(analizar, t);
    analizar(0);
    for (std::thread &t : trabajo)
        t.join();
}

// The writing of a run's chunks: a chunk's valid lines in one transaction
// (a chunk the server refuses again line by line, which names the failing
// lines). Lines are counted and logged in line order as the save that wrote
// or refused them ends, whichever path wrote them: a run that stops later
// has named every line it stored.
class EscritorPadron {
public:
    // cuenta: the entry's lines are not stored as the file gives them (false
    // for lines whose fate is unknown: the server may hold them).
    using Anotar = std::function<void(const QString &titulo, const QString &texto, bool cuenta)>;
    // rutaLog: the run's log path as it stands when the run ends early;
    // noGrabadas: the lines the run's entries counted so far; lineasArchivo:
    // the file's lines, so that a stop on its last says none follow.
    EscritorPadron(ContextoCorrida &ctx, int tamanoTramo, Anotar anotar, const QString &rutaLog,
                   const LineasNoGrabadas &noGrabadas, qint64 lineasArchivo)
        : m_ctx(ctx), m_con(ctx.conexion()), m_escritor(ctx, {tamanoTramo, EstrategiaTramo::RepetirPorRegistro}),
          m_rapido(tamanoTramo > 1), m_anotar(std::move(anotar)), m_rutaLog(rutaLog), m_noGrabadas(noGrabadas),
          m_lineasArchivo(lineasArchivo)
    {
    }

    // Writes the chunk's valid lines and logs every line's entries; the
    // chunk is emptied. A run that stops at a line (a new person with no key
    // left, a save that stored nothing it knows of) logs the lines before it
    // and its own entry, and throws ErrorVrd naming it.
    void Escribir(std::vector<std::unique_ptr<Linea>> &tramo);
    int TramosRepetidos() const { return m_escritor.TramosRepetidos(); }

    qint64 escritas = 0; // lines written whole

private:
    // The chunk's lines [desde, hasta) in one transaction, or those before
    // *corte when a line must wait for the earlier ones to reach the server;
    // false sends the chunk line by line.
    bool Rapido(const QVector<Linea *> &validas, int desde, int hasta, int *corte);
    // One line alone: its statements in order, the first failure logged.
    bool Una(Linea &x);
    // Counts and logs the chunk's lines before line number hasta not yet
    // logged (m_anotadas: the first of them).
    void AnotarAntesDe(const std::vector<std::unique_ptr<Linea>> &tramo, qint64 hasta);
    // A line's entries; a stored line's notes on what it left out or kept.
    void AnotarLinea(const Linea &x)
    {
        for (const auto &e : x.entradas)
            m_anotar(e.first, e.second, true);
        if (!x.valida || !x.entradas.isEmpty())
            return;
        for (const auto &e : x.avisos)
            m_anotar(e.first, e.second, true);
        if (!x.diferencia.isEmpty())
            m_anotar(
                QStringLiteral("El Afiliado ya existe: se conserva su persona guardada (difiere de lo guardado: ") +
                    x.diferencia + QLatin1Char(')'),
                x.Texto(), true);
    }
    // The run ends at line number linea: the lines before it are logged,
    // then its own entry (causa: why), and the error box names it.
    // inciertas, when given: the lines the save that stopped sent (linea
    // first), which it may have stored; they are named as such, never
    // counted as not stored, and only those after them are said not to be
    // imported.
    [[noreturn]] void Detenida(const std::vector<std::unique_ptr<Linea>> &tramo, qint64 linea, const ErrorVrd &error,
                               const QString &causa, const QList<qint64> &inciertas = {});

    ContextoCorrida &m_ctx;
    Conexion &m_con;
    EscritorTramos m_escritor;
    bool m_rapido;
    Anotar m_anotar;
    const QString &m_rutaLog;
    const LineasNoGrabadas &m_noGrabadas;
    const qint64 m_lineasArchivo;
    size_t m_anotadas = 0;
};

void EscritorPadron::Escribir(std::vector<std::unique_ptr<Linea>> &tramo)
{
    QVector<Linea *> validas;
    for (auto &x : tramo)
        if (x->valida)
            validas << x.get();
    m_anotadas = 0;
    const int cantidad = int(validas.size());
    int hechas = 0; // the valid lines whose save has ended
    int finGuardado = 0; // the end of the save under way: the lines it writes together
    const auto hasta = [&](int h) {
        hechas = h;
        if (h < cantidad)
            AnotarAntesDe(tramo, validas[h]->numero);
    };
    try {
        // A chunk cut short by the fast path (Rapido) goes on from its cut
        // as a chunk of its own; one written line by line is done.
        for (int desde = 0; desde < cantidad;) {
            int corte = cantidad;
            const EscritorTramos::Tramo rapido = [&](int d, int h) {
                finGuardado = h;
                const bool escrito = Rapido(validas, d, h, &corte);
                finGuardado = corte;
                return escrito;
            };
            const auto una = [&](int i) {
                finGuardado = i + 1;
                return Una(*validas[i]);
            };
            const int rapidas = m_escritor.EscribirTramo(desde, cantidad, m_rapido ? rapido : EscritorTramos::Tramo(),
                                                         una, [&](int i) { hasta(i + 1); });
            desde = rapidas > 0 ? corte : cantidad;
            hasta(desde);
        }
    } catch (const ClaveAgotada &agotada) {
        const QString causa = TextoClaveAgotada(QStringLiteral("PERSONA.id_persona"), agotada.maximo, agotada.limite);
        Detenida(tramo, agotada.linea, ErrorVrd{nroerror::Desbordamiento}, causa);
    } catch (const TramoDetenido &d) {
        // The save that stopped sent the valid lines from hechas to finGuardado.
        QList<qint64> enviadas;
        for (int i = hechas; d.incierto && i < finGuardado; ++i)
            enviadas << validas[i]->numero;
        Detenida(tramo, validas[hechas]->numero, d, d.causa, enviadas);
    }
    AnotarAntesDe(tramo, std::numeric_limits<qint64>::max());
    tramo.clear();
}

void EscritorPadron::AnotarAntesDe(const std::vector<std::unique_ptr<Linea>> &tramo, qint64 hasta)
{
    for (; m_anotadas < tramo.size() && tramo[m_anotadas]->numero < hasta; ++m_anotadas) {
        const Linea &x = *tramo[m_anotadas];
        if (x.valida && x.entradas.isEmpty())
            ++escritas;
        AnotarLinea(x);
    }
}

bool EscritorPadron::Rapido(const QVector<Linea *> &validas, int desde, int hasta, int *corte)
{
    *corte = hasta;
    Escritura e(m_ctx);
    const qint64 limite = e.LimitePersona();
    // New persons are counted from zero until the person key is taken,
    // after the benefits are written (see Escritura::Leer).
    ClavesPersona persona{0, std::numeric_limits<qint64>::max()};
    QList<QVariantList> personas;
    e.Leer(validas.mid(desde, hasta - desde));
    for (int i = desde; i < hasta; ++i) {
        if (i > desde && e.Pisaria(*validas[i])) {
            // The lines so far go to the server first (a refusal replays
            // them line by line) and their transaction ends with them: the
            // rest is a chunk of its own, which holds its benefits before
            // the person key as every chunk does. Going on under the key
            // taken here, the rest would wait for a benefit a window made
            // meanwhile, while that window waits for the key.
            *corte = i;
            break;
        }
        Plan p;
        try {
            p = e.Planear(*validas[i], persona);
        } catch (const ClaveAgotada &) {
            // Line by line writes the lines before it and ends the run
            // there.
            return false;
        }
        validas[i]->diferencia = p.diferencia;
        if (p.insertaPersona)
            personas << p.persona;
    }
    e.EscribirSinClave();
    if (!personas.isEmpty()) {
        const ClavesPersona guardadas = e.TomarClavePersona(limite);
        // No key left for every new person: line by line writes the lines
        // before it and ends the run there.
        if (persona.ultima > guardadas.limite - guardadas.ultima)
            return false;
        e.Desplazar(guardadas.ultima, personas);
    }
    e.EscribirNuevos(personas);
    return true;
}

bool EscritorPadron::Una(Linea &x)
{
    // A rerun after a lock conflict starts the line's entries again
    // (a valid line has none of its own).
    x.entradas.clear();
    x.diferencia.clear();
    Escritura e(m_ctx);
    Plan p;
    ClavesPersona persona{0, std::numeric_limits<qint64>::max()};
    QString paso = QStringLiteral("Error de Seleccion en BENEFICIO");
    try {
        const qint64 limite = e.LimitePersona();
        // The line's inserts made ready before the key row is asked for:
        // under it, each is one request on the run's first line too.
        m_con.PrepararAntesDeLasClaves({InsercionDeUna(QStringLiteral("PERSONA"), kColumnasPersona),
                                        InsercionDeUna(QStringLiteral("AFILIADO"), kColumnasAfiliado)});
        // The benefit is held (or written) before the person key, as a
        // window holds it; a stored beneficiary takes no key at all.
        e.Leer({&x});
        p = e.Planear(x, persona);
        x.diferencia = p.diferencia;
        paso = p.insertaBeneficio ? QStringLiteral("Error de Insercion en BENEFICIO")
                                  : QStringLiteral("Error de Modif.en BENEFICIO");
        if (p.insertaBeneficio)
            m_con.Ejecutar(InsercionDeUna(QStringLiteral("BENEFICIO"), kColumnasBeneficio), p.valoresBeneficio);
        else if (!p.setBeneficio.isEmpty())
            m_con.Ejecutar(QStringLiteral("UPDATE BENEFICIO SET ") + p.setBeneficio.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE ID_BENEFICIO = ?"),
                           p.valoresBeneficio);
        paso = QStringLiteral("Error de Insercion en PERSONA");
        if (p.insertaPersona) {
            const ClavesPersona guardadas = e.TomarClavePersona(limite);
            // No key left: the run ends here, and what the line wrote is
            // rolled back with its transaction.
            if (guardadas.ultima >= guardadas.limite)
                throw ClaveAgotada{guardadas.ultima, guardadas.limite, x.numero};
            p.persona[0] = guardadas.ultima + 1;
            p.valoresAfiliado[2] = guardadas.ultima + 1;
            m_con.Ejecutar(InsercionDeUna(QStringLiteral("PERSONA"), kColumnasPersona), p.persona);
        }
        if (p.insertaAfiliado) {
            paso = QStringLiteral("Error de Insercion de en AFILIADO");
            m_con.Ejecutar(InsercionDeUna(QStringLiteral("AFILIADO"), kColumnasAfiliado), p.valoresAfiliado);
        } else if (!p.setAfiliado.isEmpty()) {
            paso = QStringLiteral("Error de Modif.en afiliado");
            m_con.Ejecutar(QStringLiteral("UPDATE afiliado SET ") + p.setAfiliado.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE ID_BENEFICIO = ? AND ID_parentesco = ?"),
                           p.valoresAfiliado);
        }
    } catch (const ErrorVrd &err) {
        if (NoEsDelRegistro(err))
            throw;
        // The beneficiary insert's entry names the field the server refused
        // and its value; the other statements' entries carry its own words.
        const bool sinTexto = paso == QLatin1String("Error de Insercion de en AFILIADO");
        x.entradas.append({sinTexto ? paso + CampoRefusado(err, x) : paso + TextoError(err), x.Texto()});
        return false;
    }
    return true;
}

void EscritorPadron::Detenida(const std::vector<std::unique_ptr<Linea>> &tramo, qint64 linea, const ErrorVrd &error,
                              const QString &causa, const QList<qint64> &inciertas)
{
    AnotarAntesDe(tramo, linea);
    // The lines before the stop that were not stored as the file gives them
    // (refused, or stored with a note), each named in the log.
    const qint64 noGrabadasAntes = m_noGrabadas.Cantidad();
    const auto parada = std::find_if(tramo.begin(), tramo.end(), [&](const auto &x) { return x->numero == linea; });
    const QString texto = parada != tramo.end() ? (*parada)->Texto() : QStringLiteral("Linea %1").arg(linea);
    qint64 noGrabadasEntre = 0;
    ParadaImportacion fin;
    fin.lineas = inciertas.size() > 1 ? inciertas : QList<qint64>{linea};
    fin.posteriores = fin.lineas.constLast() < m_lineasArchivo;
    const QString posteriores = fin.posteriores ? QStringLiteral("; las posteriores no se importaron") : QString();
    // The chunk's refused lines after the stop's first were read and judged:
    // each is named with its reason and counted before the stop's own entry,
    // which names only the lines the save sent. Those among the sent lines
    // are the box's own count; those after them are among the later lines.
    const qint64 ultima = fin.lineas.constLast();
    for (const auto &x : tramo)
        if (x->numero > linea && x->numero < ultima && !x->valida)
            AnotarLinea(*x);
    noGrabadasEntre = m_noGrabadas.Cantidad() - noGrabadasAntes;
    for (const auto &x : tramo)
        if (x->numero > ultima && !x->valida)
            AnotarLinea(*x);
    if (inciertas.size() > 1) {
        // The save's entry does not count its lines: the server may hold them.
        m_anotar(causa + QStringLiteral(": la importacion termino en estas lineas, que se grababan juntas y no se "
                                        "sabe si se importaron") +
                     posteriores,
                 NombrarLineas(inciertas) + QStringLiteral(": se grababan juntas desde la ") + texto, false);
    } else if (!inciertas.isEmpty()) {
        m_anotar(causa + QStringLiteral(": la importacion termino en esta linea, que no se sabe si se importo") +
                     posteriores,
                 texto, false);
    } else {
        m_anotar(causa + QStringLiteral(": la importacion termino en esta linea, que no se importo") +
                     (fin.posteriores ? QStringLiteral(", ni las siguientes") : QString()),
                 texto, true);
    }
    fin.causa = causa;
    fin.incierto = !inciertas.isEmpty();
    fin.escritas = escritas;
    fin.noGrabadasAntes = noGrabadasAntes;
    fin.noGrabadasEntre = noGrabadasEntre;
    throw ErrorVrd{error.numero, TextoParada(fin, m_rutaLog), error.codigoNativo};
}

} // namespace

ImportacionPadron::ImportacionPadron(OpcionesPadron opciones) : m_op(std::move(opciones))
{
}
ImportacionPadron::~ImportacionPadron() = default;

QString ImportacionPadron::TextoResultado() const
{
    if (m_cortado)
        return QStringLiteral("Hubo Errores al importar el archivo ") + m_op.archivo +
               QStringLiteral(": se acorto mientras se leia y se leyeron %1 de sus %2 lineas")
                   .arg(m_leidas)
                   .arg(m_total);
    return m_huboErrores ? QStringLiteral("Hubo Errores al importar el archivo ") + m_op.archivo
                         : QStringLiteral("Se ha importado  el archivo sin Errores") + m_op.archivo;
}

ImportacionPadron::Resultado ImportacionPadron::Ejecutar()
{
    m_huboErrores = false;
    m_noGrabadas = 0;
    m_leidas = m_escritas = 0;
    m_repetidos = 0;
    m_total = 0;
    m_cortado = false;
    const QString carpetaLog = ResolverRuta(QDir(CarpetaPrograma()).filePath(QStringLiteral("ErrLog")));
    QDir().mkpath(carpetaLog);
    // Each run its own log, also a run started in the minute of another.
    const QDateTime inicio = Ahora();
    const QList<NombreLog> nombreLog{{QStringLiteral("IMPO_PADRON"), QStringLiteral(".LOG")}};
    m_rutaLog = RutasLogCorrida(carpetaLog, inicio, nombreLog).constFirst();
    bool logPropio = false;
    // Every entry names its line; a line named by several counts once, and
    // one whose fate is unknown (cuenta false) not at all.
    LineasNoGrabadas noGrabadas;
    // The log is made by the run's first entry.
    auto anotar = [&](const QString &titulo, const QString &texto, bool cuenta = true) {
        if (!logPropio) {
            // A run of this minute that ended meanwhile (on another
            // workstation's schema, say) may have taken the name.
            if (QFile::exists(m_rutaLog))
                m_rutaLog = RutasLogCorrida(carpetaLog, inicio, nombreLog).constFirst();
            logPropio = true;
        }
        m_huboErrores = true;
        EscribirLog(m_rutaLog, titulo, texto);
        if (cuenta)
            noGrabadas.AnotarEntrada(texto);
    };

    ContextoCorrida ctx(m_op.cadenaConexion);
    if (m_op.archivo.isEmpty() || !ExisteArchivo(m_op.archivo) || QFileInfo(ResolverRuta(m_op.archivo)).isDir()) {
        MsgBox(kTituloSinArchivo, vbInformation);
        return Resultado::SinArchivo;
    }
    const qint64 total = ContarLineasTexto(m_op.archivo);
    if (total < 1) {
        MsgBox(kTituloVacio, vbInformation);
        return Resultado::Vacio;
    }
    m_total = total;
    // A file saved in UTF-8 would store every accented name garbled.
    if (ArchivoEnUtf8(ResolverRuta(m_op.archivo))) {
        MsgBox(MensajeArchivoNoWindows1252(m_op.archivo), vbExclamation);
        return Resultado::NoWindows1252;
    }
    if (!ctx.TomarTurno(QStringLiteral("importacion_padron"))) {
        ContextoCorrida::AvisarCorridaEnCurso();
        return Resultado::EnCurso;
    }
    const Codigos codigos = LeerCodigos(ctx);

    QFile archivo(ResolverRuta(m_op.archivo));
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorVrd{53, QStringLiteral("No se ha encontrado el archivo")};
    LectorLineas lector(archivo);
    EscritorPadron escritor(ctx, m_op.tamanoTramo, anotar, m_rutaLog, noGrabadas, total);

    AvancePadron avance;
    avance.total = total;
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimoAviso = -1000;
    auto avisar = [&](bool siempre) {
        if (!alAvanzar)
            return;
        if (!siempre && reloj.elapsed() - ultimoAviso < 150)
            return;
        ultimoAviso = reloj.elapsed();
        avance.leidas = m_leidas;
        alAvanzar(avance);
    };
    avisar(true);

    // The chunk's lines are read (the stop asked for before each one), then
    // checked, then written.
    std::vector<std::unique_ptr<Linea>> tramo;
    QVector<QString> crudas;
    bool detenido = false;
    bool fin = false;
    while (!fin && !detenido) {
        crudas.clear();
        while (int(tramo.size()) < m_op.tamanoTramo) {
            if (detener && detener()) {
                detenido = true;
                break;
            }
            QString leida;
            if (!lector.Siguiente(leida)) {
                fin = true;
                break;
            }
            m_leidas = lector.Leidas();
            QString linea = Recortar(leida);
            if (!linea.isEmpty()) {
                auto x = std::make_unique<Linea>();
                x->numero = m_leidas;
                x->ahora = Ahora();
                tramo.push_back(std::move(x));
                crudas << linea;
            }
            avisar(false);
        }
        AnalizarTramo(crudas, tramo, codigos);
        if (!crudas.isEmpty()) {
            const Linea &ultima = *tramo.back();
            avance.actual = ultima.beneficio + QLatin1Char(':') + ultima.parentesco + QLatin1Char(' ') + ultima.nombre;
        }
        try {
            escritor.Escribir(tramo);
        } catch (...) {
            // A stopped run's counts stand as its log does.
            m_escritas = escritor.escritas;
            m_repetidos = escritor.TramosRepetidos();
            m_noGrabadas = noGrabadas.Cantidad();
            throw;
        }
        m_escritas = escritor.escritas;
        avisar(false);
    }
    m_repetidos = escritor.TramosRepetidos();
    // A file cut while it was read: the lines counted and never read are
    // named, and the run does not end as a clean one.
    if (!detenido && m_leidas < total) {
        m_cortado = true;
        anotar(QStringLiteral("El archivo se acorto durante la importacion: tenia %1 lineas al contarlas y se "
                              "leyeron %2")
                   .arg(total)
                   .arg(m_leidas),
               (m_leidas + 1 == total ? QStringLiteral("Linea %1").arg(total)
                                      : QStringLiteral("Lineas %1 a %2").arg(m_leidas + 1).arg(total)) +
                   QStringLiteral(": no se leyeron ni se importaron (%1)").arg(m_op.archivo));
    }
    avisar(true);
    m_noGrabadas = noGrabadas.Cantidad();
    AvisarFin(detenido && m_leidas < total, anotar);
    return detenido ? Resultado::Detenido : Resultado::Terminado;
}

void ImportacionPadron::AvisarFin(bool detenido, const std::function<void(const QString &, const QString &)> &anotar)
{
    // A run with refused lines says so, their number and where they are
    // named; a clean run the clerk stopped ends without a word, as asked.
    if (m_noGrabadas == 0)
        return;
    const QString conLog = QStringLiteral("\r\nPara conocer mas detalles puede revisar el archivo de LOG:\r\n");
    if (!detenido) {
        AvisarFinImportacion(m_noGrabadas, QStringLiteral("El proceso de Importacion del Padron ha finalizado"),
                             conLog + m_rutaLog);
        return;
    }
    // Stopped: the box is the clerk's only word on it (the window closes),
    // so it says where the run stopped and what became of the lines read.
    const qint64 primera = m_leidas + 1;
    const bool una = primera == m_total;
    anotar(QStringLiteral("La importacion se detuvo a pedido del usuario"),
           una ? QStringLiteral("No se leyo ni se importo la linea %1 del archivo").arg(primera)
               : QStringLiteral("No se leyeron ni se importaron las lineas %1 a %2 del archivo")
                     .arg(primera)
                     .arg(m_total));
    const QString sinLeer =
        una ? QStringLiteral("la línea %1 del archivo no se leyó ni se importó").arg(primera)
            : QStringLiteral("las líneas %1 a %2 del archivo no se leyeron ni se importaron").arg(primera).arg(m_total);
    MsgBox(QStringLiteral("El proceso de Importacion del Padron se detuvo a pedido del usuario: ") + sinLeer +
               QLatin1Char('.') + AntesDeLaParada(m_escritas, m_noGrabadas) + conLog + m_rutaLog,
           vbExclamation);
}

} // namespace vrd
