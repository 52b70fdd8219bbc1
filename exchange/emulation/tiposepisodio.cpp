// The four kinds of episode block as settings of the block driver: their
// checks in order with messages and titles, duplicate tests, rows and child
// sections. What several kinds share is written once here.
#include "exchange/emulation/bloqueepisodio.h"

#include "core/conexion.h"
#include "core/validadores.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/corridaemulacion.h"

namespace vrd {

namespace episodio {

// The text is parsed first and the validity test stands before the use of f.date(), so unreadable
// text ends here as false. ValidarFecha then gets only the date part, written back as text: a time
// of day in the field does not count against it.
bool FechaValida(const QString &texto)
{
    const QDateTime f = LeerFechaHora(texto);
    return f.isValid() && ValidarFecha(TextoFecha(f.date()));
}

// Unreadable text becomes a null QVariant that still has the date type, so a query binds NULL
// instead of an invented day. A column compared to NULL with = matches no row.
QVariant FechaValor(const QString &texto)
{
    const QDateTime f = LeerFechaHora(texto);
    return f.isValid() ? QVariant(f.date()) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace episodio

namespace {

using namespace episodio;

// The default message of both Vacios and Llenos, so the same text is given for a field that should
// have been empty and for one that should have been filled; the failed field the check sets in
// e.fallidos tells them apart.
const QString kNull = QStringLiteral("Problema con Valores Null");
const QString kEstrella = QStringLiteral("*");

// Row builders return lists of text, so keys and codes pass through here on their way into a row.
QString Num(qint32 n)
{
    return QString::number(n);
}

// The first value of a query on the run's connection, remembered by the run
// until it writes into the table; null when none, also for a value no row can
// hold (EMU::Primero). A failed read (a lost connection) is the run's error,
// never "none": read so it would refuse good lines for reasons they do not have.
QVariant Primero(EstadoBloque &e, const QString &sql, const QVariantList &valores, const QString &tabla)
{
    // The table named is what the remembered answer depends on, so it must be the one the
    // statement reads: a wrong name would let an answer outlive a write that changes it.
    return e.emu.Primero(sql, valores, {tabla});
}

// The question marks of condicion take valores in order, so the two lists must be kept in step.
// Callers compare the count with 1: at least 1 means the code is known, below 1 that the row is
// not there yet.
qint32 Cuenta(EstadoBloque &e, const QString &tabla, const QString &condicion, const QVariantList &valores)
{
    return e.emu.Cuenta_Registros(tabla, kEstrella, condicion, valores);
}

// ---- checks shared by the kinds ------------------------------------------------

// A check of the fields named, entries written with the line.
Chequeo De(const QString &mensaje, std::function<bool(EstadoBloque &)> pasa, QList<int> campos)
{
    // The braces fill only the message and the test and leave the other members at their defaults.
    // Callers that need another form, title or flag set it afterwards on the returned check.
    Chequeo ch{mensaje, std::move(pasa)};
    ch.campos = std::move(campos);
    return ch;
}

// Fields that must be empty: the entry names the first that is not.
Chequeo Vacios(std::initializer_list<int> campos, const QString &mensaje = kNull, const QString &titulo = {})
{
    // An initializer_list does not own its elements, and the check runs long after this call has
    // returned, so the lambda must hold a QList copy.
    const QList<int> lista(campos);
    return {mensaje,
            [lista](EstadoBloque &e) {
                for (int i : lista)
                    if (!e.c[i].isEmpty()) {
                        // This check has no fixed campos: the field to blame is known only at run
                        // time and is left in e.fallidos. Fields are tried in the order given, so
                        // with {0, 1, 2} and both 1 and 2 filled, field 1 is named.
                        e.fallidos = {i};
                        return false;
                    }
                // The test is isEmpty without trimming, stricter than it looks: a field holding
                // one blank counts as filled and fails. Llenos is the mirror image, where the same
                // blank counts as missing.
                return true;
            },
            FormaEntrada::ConLinea, titulo};
}

// Required fields: blanks only are no value. The entry names the first
// missing one.
Chequeo Llenos(std::initializer_list<int> campos, const QString &mensaje = kNull)
{
    const QList<int> lista(campos);
    return {mensaje, [lista](EstadoBloque &e) {
                // Trimming is done on a copy for the test alone; the field keeps its blanks for
                // the checks and the row that follow.
                for (int i : lista)
                    if (e.c[i].trimmed().isEmpty()) {
                        e.fallidos = {i};
                        return false;
                    }
                return true;
            }};
}

// The beneficiary check; the kind keeps the fields too, for asking ahead.
Chequeo Afiliado(TipoEpisodio &t, int beneficio, int parentesco)
{
    // Building the check also writes into t, so this must be called with the very TipoEpisodio
    // being filled. The lambda copies only the two field numbers and not t, so it stays valid
    // after t is returned or copied.
    t.campoBeneficio = beneficio;
    t.campoParentesco = parentesco;
    return De(QStringLiteral("AFILIADO INVALIDO/NO EXISTE: "),
              [=](EstadoBloque &e) { return e.emu.Check_Afiliado(e.c[beneficio], e.c[parentesco]); },
              {beneficio, parentesco});
}

// The raw field goes straight to ValidarFecha, whereas FechaHija parses the text with
// LeerFechaHora first. The two are therefore not interchangeable for fields that carry a time.
Chequeo FechaEpisodio(int campo, const QString &mensaje)
{
    return De(mensaje, [=](EstadoBloque &e) { return ValidarFecha(e.c[campo]); }, {campo});
}

// The network CUIT's two checks; desde: the shortest field 0 that is checked.
QList<Chequeo> CuitRed(int desde)
{
    // With desde 2 a field 0 of no or one character passes both checks unread; with desde 1 only
    // an empty one does. Whatever is passed over here still reaches Red, which decides whether a
    // missing network refuses the line.
    return {De(QStringLiteral("El CUIT de la RED es invalido! "),
               [=](EstadoBloque &e) {
                   if (e.c[0].size() < desde)
                       return true;
                   // The field itself is trimmed, not a copy: the lookup below, and Red later in
                   // the kind's list, read e.c[0] and so work on the trimmed number. Moving Red
                   // before these checks would make it look up the text with its blanks.
                   e.c[0] = e.c[0].trimmed();
                   return !FormatearCuit(e.c[0]).isEmpty();
               },
               {0}),
            De(QStringLiteral("El CUIT de RED no se ha encontrado en la DB "),
               [=](EstadoBloque &e) {
                   // The size test comes first, so a short field costs no query. The number is
                   // brought to the form of EMU::FormaCuit before it is compared with d_nro_cuit.
                   return e.c[0].size() < desde || Cuenta(e, QStringLiteral("CUIT"), QStringLiteral("d_nro_cuit = ?"),
                                                          {EMU::FormaCuit(e.c[0])}) >= 1;
               },
               {0})};
}

// A code that, when given, must be in its table.
Chequeo Codigo(int campo, const QString &tabla, const QString &columna, const QString &mensaje, bool opcional = true)
{
    // Table and column become part of the statement and come from literals in this file; only the
    // field's value is bound. With opcional an empty field passes without a query, while a field
    // of blanks is still looked up. With opcional false the empty text itself is looked up.
    return De(mensaje,
              [=](EstadoBloque &e) {
                  return (opcional && e.c[campo].isEmpty()) ||
                         Cuenta(e, tabla, columna + QStringLiteral(" = ?"), {e.c[campo]}) >= 1;
              },
              {campo});
}

// Both fields go to Check_Modalidad together, since the code is judged along with its companion
// field; an entry therefore names the two.
Chequeo Modalidad(int codigo, int acompanante, const QString &mensaje)
{
    return De(mensaje, [=](EstadoBloque &e) { return e.emu.Check_Modalidad(e.c[codigo], e.c[acompanante]); },
              {codigo, acompanante});
}

// The network code from field 0; required: a non-empty field 0 must name one.
Chequeo Red(bool requerida, bool advertencia = false)
{
    // The check leaves its result in e.red even when it passes, and the row builders read it from
    // there through RedTexto. A kind whose row holds the network must therefore have this check in
    // its list.
    Chequeo ch{QStringLiteral("No se encontro el ID de RED"), [=](EstadoBloque &e) {
                   e.red = e.c[0].isEmpty() ? 0 : e.emu.Trae_Id_Red(e.c[0]);
                   // Results below 1 are folded into 0, the one value for no network, so nothing
                   // negative stays in e.red.
                   if (e.red < 1)
                       e.red = 0;
                   // With requerida, an empty field 0 passes with e.red 0, while a filled one that
                   // finds no network fails. Without requerida the check cannot fail and serves
                   // only to set e.red.
                   return !requerida || e.c[0].isEmpty() || e.red >= 1;
               }};
    ch.advertencia = advertencia;
    ch.campos = {0};
    return ch;
}

Chequeo Boca()
{
    // The place of care is looked up together with the provider, so a code that belongs to another
    // provider fails. e.prestador must be set before this runs; below 1 the check fails without a
    // query.
    return De(QStringLiteral("La boca de atencion no existe"),
              [](EstadoBloque &e) {
                  return e.prestador >= 1 &&
                         Cuenta(e, QStringLiteral("BOCA_ATENCION"),
                                QStringLiteral("c_boca_Atencion = ? AND c_prestador = ?"), {e.c[6], e.prestador}) >= 1;
              },
              {6});
}

// The same test as a plain Codigo on TIPO_ATENCION, an empty field included, but with rechaza off
// and a title of its own. AMBULATORIOPSI and INTERNACIONPSI use Codigo directly and leave rechaza
// at its default.
Chequeo TipoAtencionLogueado(int campo, const QString &titulo)
{
    Chequeo ch = Codigo(campo, QStringLiteral("TIPO_ATENCION"), QStringLiteral("id_tipo_atencion"),
                        QStringLiteral("El tipo de Atencion no es valido"));
    ch.titulo = titulo;
    ch.rechaza = false;
    return ch;
}

// Both parts of the code must be found in one row of DIAGNOSTICO: a known first part with a second
// part from another diagnosis fails. Field a is the number and b the text, and swapping them would
// compare each with the wrong column.
Chequeo Diagnostico(int a, int b, const QString &titulo = {})
{
    Chequeo ch =
        De(QStringLiteral("No se ha podido reconocer el Codigo de Diagnostico"),
           [=](EstadoBloque &e) {
               return Cuenta(e, QStringLiteral("DIAGNOSTICO"),
                             QStringLiteral("ni_coddiagno = ? AND vch_coddiagnostico = ?"), {e.c[a], e.c[b]}) >= 1;
           },
           {a, b});
    ch.titulo = titulo;
    return ch;
}

Chequeo
Practica(int a, int b,
         const QString &mensaje = QStringLiteral("No se ha podido reconocer el Codigo de la Practica Realizada"))
{
    // Number and text must match the same row of PRACTICA, as for a diagnosis; the entry names
    // both fields because either may be the wrong one.
    return De(mensaje,
              [=](EstadoBloque &e) {
                  return Cuenta(e, QStringLiteral("PRACTICA"),
                                QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?"), {e.c[a], e.c[b]}) >= 1;
              },
              {a, b});
}

Chequeo FechaHija(int campo, const QString &mensaje = QStringLiteral("La fecha de la practica es invalida"))
{
    // FechaValida accepts a date with a time, which child lines may carry, and judges only its
    // date.
    return De(mensaje, [=](EstadoBloque &e) { return FechaValida(e.c[campo]); }, {campo});
}

// Both ends belong to the range: with 1 and 2 the values 1 and 2 pass, 0 and 3 fail. The optional
// title replaces the default one in the entry.
Chequeo Rango(int campo, int desde, int hasta, const QString &mensaje, const QString &titulo = {})
{
    Chequeo ch = De(mensaje,
                    [=](EstadoBloque &e) {
                        const qint64 n = EMU::ValorNumerico(e.c[campo]);
                        return n >= desde && n <= hasta;
                    },
                    {campo});
    ch.titulo = titulo;
    return ch;
}

Chequeo Cantidad(int campo, const QString &mensaje)
{
    // Zero fails as well as a negative value, so a line for no units is refused.
    return De(mensaje, [=](EstadoBloque &e) { return EMU::ValorNumerico(e.c[campo]) > 0; }, {campo});
}

// An hour "HH:MM"; recortada: as the row stores it, without the blanks around.
Chequeo Hora(int campo, const QString &mensaje, bool opcional = false, bool recortada = false)
{
    return De(mensaje,
              [=](EstadoBloque &e) {
                  // Only a copy is trimmed, and the optional test looks at that copy: with both
                  // flags a field of blanks passes as no hour. Without recortada the same field is
                  // not empty and goes to Check_Hora as it stands.
                  const QString h = recortada ? e.c[campo].trimmed() : e.c[campo];
                  return (opcional && h.isEmpty()) || EMU::Check_Hora(h);
              },
              {campo});
}

// The professional of a licence number (the lowest code when several share it).
qint32 ProfesionalPorMatricula(EstadoBloque &e, const QString &matricula)
{
    const QVariant v = Primero(e,
                               QStringLiteral("SELECT c_profesional FROM PROFESIONAL WHERE n_matricula_nac = ? "
                                              "ORDER BY c_profesional LIMIT 1"),
                               {matricula}, QStringLiteral("PROFESIONAL"));
    // -1 stands for no such licence and is what the callers test for. A code of 0 is a found value
    // here, and a caller that needs a real code must test for that itself.
    return v.isNull() ? -1 : v.toInt();
}

// The episode's professional, by the national licence of field 2.
Chequeo ProfesionalEpisodio()
{
    // The code is left in e.profesional, from which the episode's row takes it; the licence text
    // of field 2 is not stored by those rows. Child line checks write the same member, so its
    // value belongs to the line checked last.
    return De(QStringLiteral("No se ha encontrado el Codigo de Profesional!"),
              [](EstadoBloque &e) {
                  e.profesional = ProfesionalPorMatricula(e, e.c[2]);
                  return e.profesional != -1;
              },
              {2});
}

// A child line's provider by the CUIT of field 1; the entry shows the episode.
Chequeo PrestadorLinea()
{
    // The provider found is kept in e.prestadorLinea, apart from e.prestador, because a child line
    // may be the work of another provider than the episode's. The row builder and the check of
    // both codes read it.
    Chequeo ch = De(QStringLiteral("No se ha encontrado el CUIT en ningun tipo de prestador: "),
                    [](EstadoBloque &e) {
                        e.prestadorLinea = e.emu.Trae_Prestador(e.c[1]);
                        return e.prestadorLinea >= 1;
                    },
                    {1});
    ch.forma = FormaEntrada::ConEpisodio;
    return ch;
}

// A child line's professional by the licence of field 2, then both codes.
QList<Chequeo> ProfesionalLinea()
{
    // The list must come after whatever sets e.prestadorLinea, that is PrestadorLinea or a step
    // that assigns it: the second check would otherwise judge the value left by an earlier line.
    Chequeo matricula = De(QStringLiteral("No se ha encontrado la Matricula Nac correspondiente a:"),
                           [](EstadoBloque &e) {
                               e.profesional = ProfesionalPorMatricula(e, e.c[2]);
                               return e.profesional != -1;
                           },
                           {2});
    matricula.forma = FormaEntrada::ConEpisodio;
    // Stricter than the licence check before it: a professional whose code is 0 passes that one,
    // as it differs from -1, and is refused here, where both codes must be at least 1.
    Chequeo codigos = De(QStringLiteral("Existieron problemas al obtener el C_PROFESIONAL o el C_PRESTADOR!"),
                         [](EstadoBloque &e) { return e.profesional >= 1 && e.prestadorLinea >= 1; }, {1, 2});
    codigos.forma = FormaEntrada::ConProfesional;
    return {matricula, codigos};
}

// The medication line's kind with its code check: medicines against
// MEDICAMENTOS (general stays) or PRACTICA (psychiatric episodes).
QList<Chequeo> Medicacion(bool contraMedicamentos, bool tipoPrimero)
{
    // Field 7 chooses which code counts: 0 means the single drug of field 4, 1 the product of
    // fields 5 and 6. Any other value is refused by this check alone, since the two code checks
    // pass over kinds that are not theirs.
    Chequeo tipo = De(QStringLiteral("No se pudo reconocer si es MonoDroga o No"),
                      [](EstadoBloque &e) {
                          const qint64 n = EMU::ValorNumerico(e.c[7]);
                          return n == 0 || n == 1;
                      },
                      {7});
    Chequeo mono =
        De(QStringLiteral("No se ha podido reconocer el Codigo de la Monodroga"),
           [](EstadoBloque &e) {
               // Only kind 0 is looked up. With field 7 at 0 and a drug missing from MONODROGA
               // this check fails while the product check passes; with field 7 at 1 it is the
               // other way round.
               return EMU::ValorNumerico(e.c[7]) != 0 ||
                      Cuenta(e, QStringLiteral("MONODROGA"), QStringLiteral("c_monodroga = ?"), {e.c[4]}) >= 1;
           },
           {4});
    // The catalogue name is copied into the lambda, which outlives this call. Both tables are
    // searched by the same two columns, so only the name and the message change.
    const QString catalogo = contraMedicamentos ? QStringLiteral("MEDICAMENTOS") : QStringLiteral("PRACTICA");
    Chequeo medicamento =
        De(contraMedicamentos ? QStringLiteral("No se ha podido reconocer el Codigo de la medicacion")
                              : QStringLiteral("No se ha podido reconocer el Codigo de la Practica Realizada"),
           [catalogo](EstadoBloque &e) {
               return EMU::ValorNumerico(e.c[7]) != 1 ||
                      Cuenta(e, catalogo, QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?"),
                             {e.c[5], e.c[6]}) >= 1;
           },
           {5, 6});
    QList<Chequeo> r{Vacios({0, 1}), FechaHija(9, QStringLiteral("La fecha de Ingreso es invalida"))};
    // The order does not change which lines are acceptable, only which message comes first. With
    // field 7 at 5 both code checks let the line through and the kind check refuses it, wherever
    // it stands.
    if (tipoPrimero)
        r << tipo << mono << medicamento;
    else
        r << mono << medicamento << tipo;
    r << Hora(10, QStringLiteral("La hora de medicacion es invalida"));
    return r;
}

// MEDICACION is shared by the kinds that have medication, so its row carries no episode key; the
// tie to the episode goes through the table named in enlace.
SeccionHija SeccionMedicacion(const QString &nombre, int total, bool contraMedicamentos, bool tipoPrimero,
                              const QString &enlace)
{
    SeccionHija s;
    s.nombre = s.titulo = nombre;
    s.total = total;
    s.chequeos = Medicacion(contraMedicamentos, tipoPrimero);
    s.tabla = QStringLiteral("MEDICACION");
    s.tablaEnlace = enlace;
    s.fila = [](EstadoBloque &, const QStringList &v) {
        // Seven fields from 4 on, so 4 to 10: the drug and product codes, the kind, field 8, the
        // date and the hour. With the closing 1 the row has eight values.
        QStringList f = v.mid(4, 7);
        f << QStringLiteral("1");
        return f;
    };
    return s;
}

// The duplicate test of an episode: same beneficiary, day and provider.
PruebaDuplicado Duplicado(const QString &tabla, const QString &columnaFecha, int beneficio, int parentesco, int fecha,
                          const QString &mensaje)
{
    // The values must follow the order of the question marks: beneficiary, relationship, date,
    // provider. The date is bound as a QDate, so a time in the field does not hide a duplicate of
    // the same day. e.prestador is read when the test runs and must be known by then.
    return {tabla,
            QStringLiteral("id_beneficio = ? AND id_parentesco = ? AND ") + columnaFecha +
                QStringLiteral(" = ? AND c_prestador = ?"),
            [=](EstadoBloque &e) {
                return QVariantList{e.c[beneficio], e.c[parentesco], FechaValor(e.c[fecha]), e.prestador};
            },
            mensaje,
            {beneficio, parentesco, fecha}};
}

// Rows are text, so a missing network is written as the word null. Red folds failures into 0,
// which is why a test against 0 is enough.
QString RedTexto(const EstadoBloque &e)
{
    return e.red > 0 ? Num(e.red) : QStringLiteral("null");
}

QStringList Campos(const QStringList &v, int desde, int hasta)
{
    // Both ends are included: 4 to 7 gives mid(4, 4), four fields. mid cuts off silently at the
    // end of a shorter list, which would shift the values a row appends afterwards, so v must
    // reach at least index hasta.
    return v.mid(desde, hasta - desde + 1);
}

} // namespace

TipoEpisodio TipoAmbulatorio()
{
    const QString bloque = QStringLiteral("AMBULATORIO");
    TipoEpisodio t;
    t.bloque = bloque;
    t.registroActual = true;
    // Checks stand in the order in which they run, and some prepare what later ones and the row
    // read: CuitRed trims field 0 before Red looks it up, Red sets e.red and ProfesionalEpisodio
    // sets e.profesional.
    t.chequeos = {Llenos({2, 8, 14, 15}),
                  {QStringLiteral("Se encontraron campos con desbordamiento!"),
                   [](EstadoBloque &e) {
                       // -1 means that Check_Ambulatorio named no field. e.fallidos is then left
                       // as it was, so that no index outside the line gets into the entry.
                       int fallido = -1;
                       if (EMU::Check_Ambulatorio(e.c, &fallido))
                           return true;
                       if (fallido >= 0)
                           e.fallidos = {fallido};
                       return false;
                   }},
                  Afiliado(t, 14, 15),
                  FechaEpisodio(8, QStringLiteral("Problema con Fecha de Atencion INVALIDA: "))};
    t.chequeos << CuitRed(2);
    // The step with the empty message can never fail; it sits in the list only for its effect on
    // the fields. Red is not required here, so an unknown network leaves the row with null instead
    // of refusing the visit.
    t.chequeos << TipoAtencionLogueado(13, bloque)
               << Chequeo{QString(),
                          [](EstadoBloque &e) {
                              // The modality and order number are not taken from the file.
                              e.c[11].clear();
                              e.c[12].clear();
                              return true;
                          }}
               << Red(false) << Boca() << ProfesionalEpisodio();
    // The field numbers repeat those given to Afiliado and FechaEpisodio above; if the layout of
    // the line changes, the three must change together.
    t.duplicado = Duplicado(QStringLiteral("AMBULATORIO"), QStringLiteral("f_fecha_atencion"), 14, 15, 8,
                            QStringLiteral("El ambulatorio Ya Existe."));
    t.tabla = QStringLiteral("AMBULATORIO");
    t.columnaClave = QStringLiteral("c_ambulatorio");
    // The values follow the order of the table, not of the file. Field 7 is left out, field 2 is
    // replaced by the professional's code, and the two literal nulls stand where fields 11 and 12
    // would go. That makes fourteen values, and dropping one would shift those after it.
    t.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave),
                      RedTexto(e),
                      Num(e.prestador),
                      v[6],
                      Num(e.profesional),
                      v[8],
                      v[9],
                      v[10],
                      QStringLiteral("null"),
                      QStringLiteral("null"),
                      v[13],
                      v[14],
                      v[15],
                      QStringLiteral("1")};
        return f;
    };
    t.totalEscrito = 11;

    SeccionHija diag;
    diag.nombre = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO");
    diag.titulo = QStringLiteral("DIAGNOSTICOSXAMBULATORIO");
    // A diagnosis line has its data in fields 4 to 6, the code's two parts and the type, and must
    // leave 0 to 2 empty. The episode's key comes from e.clave, not from the line.
    diag.chequeos = {Vacios({0, 1, 2}),
                     Rango(6, 1, 2, QStringLiteral("No se ha podido reconocer el tipo de Diagnostico")),
                     Diagnostico(4, 5)};
    diag.tabla = diag.nombre;
    diag.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], QStringLiteral("1")};
    };

    SeccionHija real;
    real.nombre = real.titulo = real.tabla = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIO");
    real.total = 13;
    real.chequeos = {Vacios({0, 1, 2}), Practica(4, 5), FechaHija(6),
                     Modalidad(8, 9, QStringLiteral("La modalidad de prestacion es invalida"))};
    // The closing 1 is not last in this row: fields 8 and 9, the modality pair checked above, come
    // after it.
    real.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], v[7], QStringLiteral("1"), v[8], v[9]};
    };

    SeccionHija sol;
    sol.nombre = sol.titulo = sol.tabla = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO");
    sol.total = 14;
    Chequeo repetida =
        De(QStringLiteral("La practica ya existe."),
           [](EstadoBloque &e) {
               // The search is limited to the visit by e.clave, so the same practice may appear
               // under another visit. Of two equal lines in one block the first counts 0 and
               // passes; once its row is stored the second counts 1 and is refused.
               return Cuenta(e, QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIO"),
                             QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ? AND c_ambulatorio = ?"),
                             {e.c[4], e.c[5], e.clave}) < 1;
           },
           {4, 5});
    repetida.forma = FormaEntrada::Pegada;
    repetida.repeticion = true;
    sol.chequeos = {repetida, Practica(4, 5), FechaHija(6)};
    sol.diferible = false; // the repeat check reads the block's rows back
    // The table holds visit, practice, date, quantity and the active flag.
    sol.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], v[7], QStringLiteral("1")};
    };
    t.hijas = {diag, real, sol};
    return t;
}

// A stay has no professional of its own: field 2, where a visit gives the licence, must be empty,
// and the list has no ProfesionalEpisodio. Professionals are found for each practice line instead.
TipoEpisodio TipoInternacion()
{
    const QString bloque = QStringLiteral("INTERNACION");
    TipoEpisodio t;
    t.bloque = bloque;
    t.chequeos = {Vacios({1, 2}, QStringLiteral("Problema con Valores Null Obligatorios")),
                  Llenos({12, 13, 17, 18, 22})};
    t.chequeos << CuitRed(1);
    // The hour of admission is required and that of discharge is optional, yet the discharge code
    // of field 21 is looked up even when empty, as opcional is false. Red is required: a network
    // number that is given must be found, while an empty one is accepted.
    t.chequeos << Afiliado(t, 12, 13) << TipoAtencionLogueado(11, bloque)
               << Modalidad(9, 10, QStringLiteral("El tipo de Prestacion no es valido"))
               << FechaEpisodio(17, QStringLiteral("Problema con Fecha de Ingreso INVALIDA: "))
               // The hours are stored as text: one that is no hour would be
               // read back as none.
               << Hora(18, QStringLiteral("La hora de Ingreso es invalida"), false, true)
               << Hora(20, QStringLiteral("La hora de egreso es invalida"), true, true)
               << Codigo(21, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_egreso"),
                         QStringLiteral("El tipo de egreso es invalido! "), false)
               << Rango(22, 0, 1, QStringLiteral("El tipo de autopsia es INVALIDO! ")) << Red(true) << Boca();
    t.duplicado = Duplicado(QStringLiteral("INTERNACION"), QStringLiteral("f_fecha_ingreso"), 12, 13, 17,
                            QStringLiteral("La internacion Ya Existe."));
    t.tabla = QStringLiteral("INTERNACION");
    t.columnaClave = QStringLiteral("C_INTERNACION");
    // Fields 6 to 31 go in unchanged, 26 values; with the key, network and provider before them
    // and the 1 after them the row has 30. The line must therefore hold at least 32 fields.
    t.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave), RedTexto(e), Num(e.prestador)};
        f << Campos(v, 6, 31) << QStringLiteral("1");
        return f;
    };
    t.totalEscrito = 16;
    t.totalFin = 20;

    SeccionHija diag;
    diag.nombre = diag.tabla = QStringLiteral("REL_DIAGNOSTICOSXINTERNACION");
    diag.titulo = QStringLiteral("DIAGNOSTICOSXINTERNACION");
    // The two range checks carry the episode's title instead of the section's own, so their
    // entries are headed INTERNACION; the other two keep the default.
    diag.chequeos = {Vacios({0, 1, 2}),
                     Rango(6, 1, 2, QStringLiteral("No se ha podido reconocer el tipo de Diagnostico I/E"), bloque),
                     Rango(7, 1, 2, QStringLiteral("No se ha podido reconocer el tipo de Diagnostico"), bloque),
                     Diagnostico(4, 5)};
    diag.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], v[7], QStringLiteral("1")};
    };

    SeccionHija real;
    real.nombre = real.titulo = real.tabla = QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION");
    real.total = 17;
    // Unlike the modality check of the stay itself, this one has rechaza off, and its entry takes
    // the form that shows the episode.
    Chequeo modalidad = Modalidad(12, 13, QStringLiteral("La modalidad de prestacion es invalida"));
    modalidad.forma = FormaEntrada::ConEpisodio;
    modalidad.rechaza = false;
    // Only field 0 must be empty: fields 1 and 2 hold the CUIT and the licence of whoever did the
    // practice. This pushes the practice code to fields 6 and 7, where a visit's lines have it in
    // 4 and 5.
    real.chequeos = {Vacios({0}),
                     Practica(6, 7),
                     FechaHija(8),
                     Diagnostico(10, 11),
                     Cantidad(9, QStringLiteral("La cantidad de practicas es invalida")),
                     PrestadorLinea(),
                     modalidad};
    // Appended after PrestadorLinea on purpose, as the last of these checks needs the provider
    // which that one found.
    real.chequeos << ProfesionalLinea();
    real.fila = [](EstadoBloque &e, const QStringList &v) {
        // FechaHija has accepted field 8 by now, so it parses again here. The row gets one fixed
        // form whatever the file's was: 9:07 on 5 March 2020 is written as 05/03/2020 09:07:00.
        const QDateTime f = LeerFechaHora(v[8]);
        return QStringList{Num(e.clave),
                           Num(e.prestadorLinea),
                           Num(e.profesional),
                           v[6],
                           v[7],
                           f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                           v[9],
                           v[10],
                           v[11],
                           QStringLiteral("1"),
                           v[12],
                           v[13]};
    };

    SeccionHija sol;
    sol.nombre = sol.titulo = sol.tabla = QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION");
    sol.total = 18;
    sol.completaNull = false;
    sol.chequeos = {Vacios({0}), Practica(6, 7), FechaHija(8),
                    Cantidad(9, QStringLiteral("La cantidad de practicas es invalida")), PrestadorLinea()};
    sol.chequeos << ProfesionalLinea();
    // The date goes in as the file wrote it, unlike in the section of practices done. The literal
    // 0 before the closing 1 has no field behind it.
    sol.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), Num(e.prestadorLinea), Num(e.profesional), v[6], v[7], v[8],
                           v[9],         QStringLiteral("0"),   QStringLiteral("1")};
    };

    SeccionHija areas;
    areas.nombre = areas.titulo = areas.tabla = QStringLiteral("DIA_ESTADIA_INTERNACION");
    areas.total = 19;
    areas.completaNull = false;
    areas.chequeos = {Vacios({0, 1, 2}),
                      De(QStringLiteral("El area de internacion no es valida!"),
                         [](EstadoBloque &e) {
                             // Built once and shared by later calls. The comparison ignores case
                             // but not blanks: piso passes, while PISO with a blank before it
                             // fails. The row stores the field as written, not in upper case.
                             static const QStringList areasValidas{QStringLiteral("UTI"), QStringLiteral("UCE"),
                                                                   QStringLiteral("PISO"), QStringLiteral("GUARDIA")};
                             return areasValidas.contains(e.c[4].toUpper());
                         },
                         {4}),
                      FechaHija(5, QStringLiteral("La fecha de Ingreso es invalida")),
                      Hora(6, QStringLiteral("La hora de Ingreso es invalida")),
                      Hora(8, QStringLiteral("La hora de egreso es invalida"), true),
                      Rango(9, 0, 1, QStringLiteral("No se pudo reconocer si es Egreso o No"))};
    // Fields 4 to 9, from the area to the discharge mark, are six values; with the key and the
    // closing 1 the row has eight.
    areas.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave)};
        f << Campos(v, 4, 9) << QStringLiteral("1");
        return f;
    };

    // Medication of a general stay is looked up in MEDICAMENTOS, and the code checks run before
    // the check of the kind.
    t.hijas = {diag, real, sol, areas,
               SeccionMedicacion(QStringLiteral("MEDICACIONXINTERNACION"), 20, true, false,
                                 QStringLiteral("MEDICACIONXINTERNACION"))};
    return t;
}

TipoEpisodio TipoAmbulatorioPsi()
{
    const QString bloque = QStringLiteral("AMBULATORIOPSI");
    TipoEpisodio t;
    t.bloque = bloque;
    // Field 6, the place of care, is required here, which the general visit does not ask of it in
    // its own list of required fields.
    t.chequeos = {Llenos({2, 6, 8, 14, 15}), Afiliado(t, 14, 15),
                  FechaEpisodio(8, QStringLiteral("Problema con Fecha de Atencion INVALIDA: "))};
    t.chequeos << CuitRed(2);
    // The discharge code of field 17 and the date of field 16 may be empty, as a visit need not
    // end in a discharge; once given they must be valid. The modality is taken from fields 11 and
    // 12 and stored, where the general visit clears it. Red also has its advertencia flag set in
    // this kind only.
    t.chequeos << Codigo(13, QStringLiteral("TIPO_ATENCION"), QStringLiteral("id_tipo_atencion"),
                         QStringLiteral("El tipo de Atencion no es valido"))
               << Modalidad(11, 12, QStringLiteral("El tipo de Prestacion no es valido"))
               << Codigo(17, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_egreso"),
                         QStringLiteral("El tipo de egreso no es valido"))
               << De(QStringLiteral("Problema con Fecha de Egreso INVALIDA: "),
                     [](EstadoBloque &e) { return e.c[16].isEmpty() || ValidarFecha(e.c[16]); }, {16})
               << Red(true, true)
               << Boca()
               // The professional of the licence the line gives, as every
               // other kind of episode takes it: one of the provider's
               // professionals picked by code would credit the episode to
               // another one.
               << ProfesionalEpisodio();
    t.duplicado = Duplicado(QStringLiteral("AMBULATORIOPSI"), QStringLiteral("f_fecha_atencion"), 14, 15, 8,
                            QStringLiteral("El AmbulatorioPSI Ya Existe."));
    t.tabla = QStringLiteral("AMBULATORIOPSI");
    t.columnaClave = QStringLiteral("C_AMBULATORIO");
    // Field 7 is left out and the licence is replaced by the professional's code. Fields 8 to 18
    // add eleven values to the first five, and the closing 1 makes seventeen.
    t.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave), RedTexto(e), Num(e.prestador), v[6], Num(e.profesional)};
        f << Campos(v, 8, 18) << QStringLiteral("1");
        return f;
    };
    t.totalEscrito = 21;

    SeccionHija diag;
    diag.nombre = diag.tabla = QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI");
    diag.titulo = QStringLiteral("DIAGNOSTICOSXAMBULATORIOPSI");
    diag.chequeos = {Vacios({0, 1, 2}),
                     Rango(6, 1, 2, QStringLiteral("No se ha podido reconocer el tipo de Diagnostico")),
                     Diagnostico(4, 5)};
    diag.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], QStringLiteral("1")};
    };

    SeccionHija real;
    real.nombre = real.titulo = real.tabla = QStringLiteral("REL_PRACTICASREALIZADASXAMBULATORIOPSI");
    real.total = 23;
    // The professional comes from field 9 through Trae_Profesional, not from a licence. The test
    // is for 0 or more, so a result of 0 is accepted here although ProfesionalLinea would refuse
    // it.
    real.chequeos = {Vacios({0, 1, 2}), Practica(4, 5), FechaHija(6),
                     De(QStringLiteral("No se ha encontrado el profesional actuante en la practica."),
                        [](EstadoBloque &e) {
                            e.profesional = e.emu.Trae_Profesional(e.c[9]);
                            return e.profesional >= 0;
                        },
                        {9}),
                     Cantidad(7, QStringLiteral("La cantidad de Practicas es Incorrecta!"))};
    // The professional's code that the check left in e.profesional is written in place of field 9,
    // after fields 4 to 8.
    real.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave)};
        f << Campos(v, 4, 8) << Num(e.profesional) << QStringLiteral("1");
        return f;
    };

    SeccionHija sol;
    sol.nombre = sol.titulo = sol.tabla = QStringLiteral("REL_PRACTICASSOLICITADASXAMBULATORIOPSI");
    sol.total = 24;
    // The module of field 9 is optional: an empty one passes without a lookup and is stored empty.
    sol.chequeos = {Vacios({0, 1, 2}), Practica(4, 5), FechaHija(6),
                    Codigo(9, QStringLiteral("MODULO_NOMENCLADOR"), QStringLiteral("id_modulo_nomen"),
                           QStringLiteral("El modulo nomenclador es invalido")),
                    Cantidad(7, QStringLiteral("La cantidad de Practicas es Incorrecta!"))};
    // Field 8 is not stored; a literal 0 stands between the quantity of field 7 and the module of
    // field 9.
    sol.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave)};
        f << Campos(v, 4, 7) << QStringLiteral("0") << v[9] << QStringLiteral("1");
        return f;
    };

    // The psychiatric kinds look medication up in PRACTICA. The kind of drug is checked last here,
    // but first for INTERNACIONPSI.
    t.hijas = {diag, real, sol,
               SeccionMedicacion(QStringLiteral("MEDICACIONXAMBULATORIOPSI"), 25, false, false,
                                 QStringLiteral("MEDICACIONXAMBULATORIOPSI"))};
    return t;
}

// Close to the general stay, but the layout moves: the admission date is field 18 and its hour 19,
// against 17 and 18 there. A change to one kind cannot be copied to the other without shifting the
// numbers.
TipoEpisodio TipoInternacionPsi()
{
    const QString bloque = QStringLiteral("INTERNACIONPSI");
    TipoEpisodio t;
    t.bloque = bloque;
    t.chequeos = {Vacios({1, 2}, QStringLiteral("Problema con Valores Null Obligatorios")),
                  Llenos({6, 9, 12, 13, 18, 19})};
    t.chequeos << CuitRed(1);
    // The codes for care, discharge and type of stay are checked only when given. The discharge
    // code differs in this from INTERNACION, where an empty one is looked up too.
    t.chequeos << Afiliado(t, 12, 13)
               << Codigo(11, QStringLiteral("TIPO_ATENCION"), QStringLiteral("id_tipo_atencion"),
                         QStringLiteral("El tipo de Atencion no es valido"))
               << Modalidad(9, 10, QStringLiteral("El tipo de Prestacion no es valido"))
               << FechaEpisodio(18, QStringLiteral("Problema con Fecha de Ingreso INVALIDA: "))
               << Hora(19, QStringLiteral("La hora de Ingreso es invalida"), false, true)
               << Hora(21, QStringLiteral("La hora de egreso es invalida"), true, true)
               << Codigo(22, QStringLiteral("TIPO_EGRESO"), QStringLiteral("id_tipo_egreso"),
                         QStringLiteral("El tipo de egreso es invalido! "))
               << Codigo(15, QStringLiteral("TIPO_INTERNACION"), QStringLiteral("id_tipo_internacion"),
                         QStringLiteral("El tipo de internacion es INVALIDO! "))
               << Red(true) << Boca();
    t.duplicado = Duplicado(QStringLiteral("INTERNACIONPSI"), QStringLiteral("f_fecha_ingreso"), 12, 13, 18,
                            QStringLiteral("La InternacionPSI Ya Existe."));
    t.tabla = QStringLiteral("INTERNACIONPSI");
    t.columnaClave = QStringLiteral("C_INTERNACION");
    // Field 17 is not taken from the file: a literal 0 goes in its place, between fields 6 to 16
    // and 18 to 22. The row has 3 + 11 + 1 + 5 + 1 = 21 values.
    t.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave), RedTexto(e), Num(e.prestador)};
        f << Campos(v, 6, 16) << QStringLiteral("0") << Campos(v, 18, 22) << QStringLiteral("1");
        return f;
    };
    t.totalEscrito = 27;
    t.totalFin = 30;

    const QString tituloDiag = QStringLiteral("DIAGNOSTICOSXINTERNACIONPSI");
    SeccionHija diag;
    diag.nombre = diag.tabla = QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI");
    diag.titulo = tituloDiag;
    // Fields 6 and 7 are two separate marks, each 1 or 2. Both range checks use the section's own
    // title here, unlike those of INTERNACION.
    diag.chequeos = {
        Vacios({0, 1, 2}), Rango(6, 1, 2, QStringLiteral("No se ha podido reconocer el tipo de Diagnostico I/E")),
        Rango(7, 1, 2, QStringLiteral("No se ha podido reconocer si el tipo de Diagnostico es de Ingreso")),
        Diagnostico(4, 5)};
    diag.fila = [](EstadoBloque &e, const QStringList &v) {
        return QStringList{Num(e.clave), v[4], v[5], v[6], v[7], QStringLiteral("1")};
    };

    SeccionHija real;
    real.nombre = real.titulo = real.tabla = QStringLiteral("REL_PRACTICASREALIZADASXINTERNACIONPSI");
    real.total = 27;
    real.completaNull = false;
    // The same order as for the practices of a general stay, with the provider before the
    // professional, but with no modality check: these lines are read only up to field 11.
    real.chequeos = {Vacios({0}),
                     Practica(6, 7),
                     FechaHija(8),
                     Diagnostico(10, 11),
                     Cantidad(9, QStringLiteral("La cantidad de practicas es invalida")),
                     PrestadorLinea()};
    real.chequeos << ProfesionalLinea();
    // Fields 6 to 11 go in as one run, so the date of field 8 keeps the file's form, where the
    // general stay rewrites it.
    real.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave), Num(e.prestadorLinea), Num(e.profesional)};
        f << Campos(v, 6, 11) << QStringLiteral("1");
        return f;
    };

    SeccionHija sol;
    sol.nombre = sol.titulo = sol.tabla = QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACIONPSI");
    sol.total = 28;
    sol.completaNull = false;
    // The step without a message takes the place of PrestadorLinea and must stay ahead of
    // ProfesionalLinea, which tests e.prestadorLinea. No CUIT is looked up, so an unknown one in
    // field 1 does not refuse the line.
    sol.chequeos = {Vacios({0}),
                    Practica(6, 7),
                    FechaHija(8),
                    Cantidad(9, QStringLiteral("La cantidad de practicas es invalida")),
                    {QString(), [](EstadoBloque &e) {
                         // Stored under the installation's provider, whatever field 1 holds.
                         e.prestadorLinea = e.prestador;
                         return true;
                     }}};
    sol.chequeos << ProfesionalLinea();
    // Four fields, 6 to 9, then a literal 0 and the closing 1: with the three codes in front the
    // row has nine values.
    sol.fila = [](EstadoBloque &e, const QStringList &v) {
        QStringList f{Num(e.clave), Num(e.prestadorLinea), Num(e.profesional)};
        f << Campos(v, 6, 9) << QStringLiteral("0") << QStringLiteral("1");
        return f;
    };

    // The last flag puts the check of the medication kind ahead of the code checks, which no other
    // kind of episode does.
    t.hijas = {diag, real, sol,
               SeccionMedicacion(QStringLiteral("MEDICACIONXINTERNACIONPSI"), 29, false, true,
                                 QStringLiteral("MEDICACIONXINTERNACIONPSI"))};
    return t;
}

} // namespace vrd
