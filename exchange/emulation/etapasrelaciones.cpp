// The provider relation and point-of-care stages.
#include "exchange/emulation/corridaemulacion.h"

#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

namespace vrd {

namespace {
// Parts a log message from the source line quoted under it; the messages that end in a colon count
// on that line following.
const QString kCrLf = QStringLiteral("\r\n");
const QString kNoCuit = QStringLiteral("No se ha encontrado el CUIT en ningun tipo de prestador: ");
const QString kNull = QStringLiteral("Se han encontrado Valores Null en: ");
const QString kFallo = QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB");
} // namespace

// A relation stage's chunks: its one table is read and written; two lines
// naming the same pair of fields go to different chunks. Before a chunk the
// lines' two fields, as their checks take them (preparar, which also asks
// their look-ups many at once), give the pair each line's duplicate test
// binds (par; empty when the line never asks it), all asked at once.
CorridaEmulacion::Optimismo
CorridaEmulacion::OptimismoRelacion(const QString &tabla, int campo1, int campo2, const QString &condicion,
                                    const std::function<void(QStringList &, QStringList &)> &preparar,
                                    const std::function<QVariantList(const QString &, const QString &)> &par)
{
    // The result holds closures that RecorrerSeccion calls later, through the pointer each stage
    // passes. Each stage therefore keeps its Optimismo in a local that lives until that call
    // returns.
    Optimismo op;
    op.verificadas = {tabla};
    // A CUIT compares in its one form, whatever its punctuation.
    op.choques = [this, campo1, campo2](qsizetype i) {
        // Both fields go into one key, so lines clash only when the whole pair matches. Two lines
        // with the same CUIT and different second fields can still share a chunk.
        return QStringList{ClaveChoque(EMU::FormaCuit(CampoDeLinea(i, campo1))) + QLatin1Char('|') +
                           ClaveChoque(EMU::FormaCuit(CampoDeLinea(i, campo2)))};
    };
    // tabla, condicion, preparar and par are reference parameters, and callers pass temporaries
    // for some of them. Capturing by value copies them into the closure, which runs after this
    // function has returned; capturing by reference would leave it with dead objects.
    op.precargar = [=, this](qsizetype desde, qsizetype hasta) {
        // The two lists run in parallel, one element per line of the chunk. preparar may rewrite
        // the elements in place but must keep both sizes, because the loop below reads segundos
        // with the indexes of primeros.
        QStringList primeros = CamposDeLineas(desde, hasta, campo1);
        QStringList segundos = CamposDeLineas(desde, hasta, campo2);
        preparar(primeros, segundos);
        QList<QVariantList> pares;
        for (qsizetype i = 0; i < primeros.size(); ++i) {
            const QVariantList p = par(primeros.at(i), segundos.at(i));
            if (!p.isEmpty())
                pares << p;
        }
        // The condition and the order of the values in each pair repeat those of the stage's own
        // Cuenta_Registros call. If one side changes, change the other too, or the counts asked
        // ahead are no longer the ones the stage asks for.
        m_emu->PrecargarCuentas(tabla, condicion, pares);
    };
    return op;
}

// Links a provider (field 1, a CUIT) to a professional (field 2, a matricula). Each line is
// checked, resolved to two numeric ids, tested for an existing link and only then inserted; the
// first failed check logs one entry and ends the line.
void CorridaEmulacion::EtapaProfesionalesPorPrestador()
{
    const QString titulo = QStringLiteral("REL_PROFESIONALESXPRESTADOR");
    const Optimismo op = OptimismoRelacion(
        titulo, 1, 2, QStringLiteral("c_prestador = ? AND c_Profesional = ?"),
        [this](QStringList &cuits, QStringList &matriculas) {
            // These fill the look-ups for the whole chunk first, so the per-line Trae_ calls in
            // the next closure and in the stage come after the bulk request.
            m_emu->PrecargarPrestadores(cuits);
            m_emu->PrecargarProfesionales(matriculas);
        },
        [this](const QString &cuit, const QString &matricula) {
            const qint32 prestador = m_emu->Trae_Prestador(cuit);
            const qint32 profesional = m_emu->Trae_Profesional(matricula);
            // An unresolved id gives an empty pair, since the stage refuses such a line before it
            // reaches the duplicate test.
            return prestador > 0 && profesional > 0 ? QVariantList{prestador, profesional} : QVariantList();
        });
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            // Blank-only fields count as empty. The CUIT is checked first, so a line lacking both
            // fields is logged once, for field 1.
            for (int i : {1, 2})
                if (c[i].trimmed().isEmpty())
                    return rechazar(kNull, {i});
            const qint32 prestador = m_emu->Trae_Prestador(c[1]);
            if (prestador < 1)
                return rechazar(kNoCuit, {1});
            // Inactive professionals are linked too.
            const qint32 profesional = m_emu->Trae_Profesional(c[2]);
            // Only -1 gets the "not found" text. Other values below 1 fall to the next test, which
            // appends the number to its message: a result of 0 is logged with a 0 at its end.
            if (profesional == -1)
                return rechazar(QStringLiteral("No se ha encontrado la Matricula Nac correspondiente a:"), {2});
            if (profesional < 1)
                return Log(titulo, ConDetalle(QStringLiteral("Existieron problemas al obtener el C_PROFESIONAL o el "
                                                             "C_PRESTADOR!") +
                                                  QString::number(profesional),
                                              NombrarCampos(c, {1, 2})));
            const QString existe = QStringLiteral("c_prestador = ? AND c_Profesional = ?");
            // A link already stored is never inserted again. It is reported through Existente,
            // together with what DiferenciasGuardadas finds between the stored row and the given
            // values; the 2 in ValorDado is the date's place in fila.
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, {prestador, profesional}) > 0)
                // The date is the line's only when it gives one.
                return Existente(
                    titulo,
                    ConDetalle(QStringLiteral("Ya existe un registro para el prestador: ") +
                                   QString::number(prestador) + QStringLiteral(" y para el profesional: ") +
                                   QString::number(profesional),
                               NombrarCampos(c, {1, 2})),
                    DiferenciasGuardadas(titulo, existe, {prestador, profesional},
                                         c[5].isEmpty() ? QList<ValorDado>() : QList<ValorDado>{{2, c[5]}}));
            // Today's date is filled in only after the duplicate test. Done earlier, a line
            // without a date would be compared with the stored row as if it had given today's.
            if (c[5].isEmpty())
                c[5] = HoyTexto();
            // The values are positional: provider, professional, date and a fixed 1. ValorDado
            // uses the same zero-based positions, so reordering this list also means changing the
            // index 2 above.
            const QStringList fila{QString::number(prestador), QString::number(profesional), c[5], QStringLiteral("1")};
            // Whatever Insertar returns other than Fallido counts as success for Registro. When
            // Registro answers false, NoEscrito gets the source line and the row that was to be
            // stored.
            if (!m_escritor->Registro([&] { return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido; },
                                      true))
                NoEscrito(titulo, kFallo, linea, titulo, fila);
        },
        &op);
}

// Stores a provider's point of care from fields 4 to 11. The cheap checks on the text come first,
// then the look-ups of provider, branch and postal code, and last the duplicate test and the
// insert.
void CorridaEmulacion::EtapaBocasAtencion()
{
    const QString titulo = QStringLiteral("BOCA_ATENCION");
    const Optimismo op = OptimismoRelacion(
        titulo, 1, 4, QStringLiteral("C_BOCA_ATENCION = ? AND C_PRESTADOR = ?"),
        [this](QStringList &cuits, QStringList &) {
            // Only the CUITs need preparing, as the point-of-care code is used as text with no
            // look-up. The next closure trims that code itself, just as the stage does for its
            // duplicate test.
            for (QString &c : cuits)
                c = c.trimmed();
            m_emu->PrecargarPrestadores(cuits);
        },
        [this](const QString &cuit, const QString &boca) {
            const qint32 prestador = m_emu->Trae_Prestador(cuit);
            return prestador > 0 ? QVariantList{boca.trimmed(), prestador} : QVariantList();
        });
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            // Fields 0 and 2 must arrive empty. The test does not trim, so a single space already
            // counts as content and refuses the line.
            for (int i : {0, 2})
                if (!c[i].isEmpty())
                    return rechazar(QStringLiteral("Los valores NULL obligatorios tienen una falla! "), {i});
            // Fields 4 to 7 are mandatory. Fields 8 to 11 may be empty and are held only to their
            // maximum lengths, apart from the postal code check on field 10.
            for (int i : {4, 5, 6, 7})
                if (c[i].trimmed().isEmpty())
                    return rechazar(kNull, {i});
            // The code may have 2 characters under the legacy settings and 5 otherwise, so "00123"
            // passes only in the second case.
            const int largoBoca = m_aj.legado ? 2 : 5;
            // Pairs of field index and greatest length in characters. A length equal to the limit
            // passes: field 6 takes 30 characters and is refused at 31. Lengths are measured on
            // the untrimmed text, before Completa_NULL touches the copy.
            const struct {
                int campo, maximo;
            } limites[] = {{4, largoBoca}, {5, 2}, {6, 30}, {7, 5}, {8, 2}, {9, 5}, {10, 9}, {11, 20}};
            for (const auto &l : limites)
                if (c[l.campo].size() > l.maximo)
                    return rechazar(QStringLiteral("Error de Longitud de Cadena en:"), {l.campo});
            // An empty result means the CUIT is not valid. Otherwise the formatted form replaces
            // field 1, so the look-up and the fields named in later entries use it, while linea
            // keeps the text as it was read.
            const QString cuit = FormatearCuit(c[1]);
            if (cuit.isEmpty())
                return rechazar(QStringLiteral("El cuit es invalido!"), {1});
            c[1] = cuit;
            const qint32 prestador = m_emu->Trae_Prestador(c[1]);
            if (prestador < 1)
                return rechazar(QStringLiteral("No se ha encontrado el tipo de prestador en la DB"), {1});
            // The branch must already exist, as this stage does not create it.
            if (m_emu->Cuenta_Registros(QStringLiteral("SUCURSAL"), QStringLiteral("*"),
                                        QStringLiteral("id_sucursal = ?"), {c[5]}) == 0)
                return rechazar(QStringLiteral("No se ha encontrado la sucursal: ") + c[5], {5});
            // The postal code is looked up only outside the legacy settings and from two
            // characters on; an empty or one-character value goes on without this check.
            if (!m_aj.legado && c[10].size() >= 2 &&
                m_emu->Cuenta_Registros(QStringLiteral("LOCALIDAD"), QStringLiteral("*"), QStringLiteral("npostal = ?"),
                                        {c[10]}) == 0)
                return rechazar(QStringLiteral("No se ha encontrado el codigo postal: ") + c[10], {10});
            // Completa_NULL works on a copy, so c keeps the fields for the log entries while the
            // row takes the completed values.
            QStringList v = c;
            if (!m_aj.legado)
                Completa_NULL(v);
            // The provider id takes place 0 and fields 4 to 11 take places 1 to 8, so field i
            // lands at i - 3. The fixed 1 closes the row at place 9.
            QStringList fila{QString::number(prestador)};
            for (int i = 4; i <= 11; ++i)
                fila << v[i];
            fila << QStringLiteral("1");
            const QString existe = QStringLiteral("C_BOCA_ATENCION = ? AND C_PRESTADOR = ?");
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, {c[4].trimmed(), prestador}) > 0) {
                // The point of care's data as the line gives it ([5] to [11]).
                QList<ValorDado> dados;
                // Field 5 gives position 2 and field 11 gives position 8. Positions 0 and 1 are
                // left out because they are the key the stored row was found by.
                for (int i = 5; i <= 11; ++i)
                    dados << ValorDado{i - 3, fila.at(i - 3)};
                return Existente(
                    titulo,
                    ConDetalle(QStringLiteral("Este prestador ya se encuentra en esta boca:") + kCrLf + linea,
                               NombrarCampos(c, {1, 4})),
                    DiferenciasGuardadas(titulo, existe, {c[4].trimmed(), prestador}, dados));
            }
            if (!m_escritor->Registro([&] { return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido; },
                                      true))
                NoEscrito(titulo, kFallo, linea, titulo, fila);
        },
        &op);
}

// Links a provider (field 1) to a module code (field 4). The module is kept as text and is not
// looked up, so the provider is the only id to resolve.
void CorridaEmulacion::EtapaModulosPorPrestador()
{
    const QString titulo = QStringLiteral("REL_MODULOSXPRESTADOR");
    const Optimismo op = OptimismoRelacion(
        titulo, 1, 4, QStringLiteral("c_prestador = ? AND id_modulo_nomen = ?"),
        // The line's fields go through Completa_NULL before their look-ups.
        [this](QStringList &cuits, QStringList &modulos) {
            Completa_NULL(cuits);
            Completa_NULL(modulos);
            m_emu->PrecargarPrestadores(cuits);
        },
        [this](const QString &cuit, const QString &modulo) {
            const qint32 prestador = m_emu->Trae_Prestador(cuit);
            return prestador > 0 ? QVariantList{prestador, modulo} : QVariantList();
        });
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            if (c[1].trimmed().isEmpty())
                return rechazar(kNull, {1});
            // Only a date that the line gives is validated, and only outside the legacy settings;
            // an empty one is replaced by today's below.
            if (!m_aj.legado && !c[5].isEmpty() && !ValidarFecha(c[5]))
                return Log(titulo, ConDetalle(QStringLiteral("La fecha es invalida: ") + linea, NombrarCampos(c, {5})));
            // Must be taken before the default is filled in, because afterwards a given date and
            // today's cannot be told apart. The comparison with a stored link depends on it.
            const bool fechaDada = !c[5].isEmpty();
            if (c[5].isEmpty())
                c[5] = HoyTexto();
            // The entries name the fields as read.
            const QStringList leidos = c;
            // Runs after the copy into leidos and before the look-ups, so the provider, the module
            // test and the row all see the completed fields. The module test below therefore
            // refuses the word null as well as an empty text.
            if (!m_aj.legado)
                Completa_NULL(c);
            const qint32 prestador = m_emu->Trae_Prestador(c[1]);
            if (prestador < 1)
                return Log(titulo, ConDetalle(kNoCuit + kCrLf + linea, NombrarCampos(leidos, {1})));
            // The module is part of the link's key and cannot be NULL.
            if (c[4].trimmed().isEmpty() || c[4].compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                return Log(titulo,
                           ConDetalle(QStringLiteral("Falta el codigo de modulo (ID_MODULO_NOMEN) en:") + kCrLf + linea,
                                      NombrarCampos(leidos, {4})));
            const QString existe = QStringLiteral("c_prestador = ? AND id_modulo_nomen = ?");
            // The link is identified by provider and module alone, so a second line with the same
            // two and another date is reported as existing, not inserted.
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, {prestador, c[4]}) > 0)
                return Existente(titulo,
                                 ConDetalle(QStringLiteral("Ya existe un registro para el prestador: ") +
                                                QString::number(prestador) + QStringLiteral(" y para el modulo: ") +
                                                c[4],
                                            NombrarCampos(leidos, {1, 4})),
                                 DiferenciasGuardadas(titulo, existe, {prestador, c[4]},
                                                      fechaDada ? QList<ValorDado>{{2, c[5]}} : QList<ValorDado>()));
            const QStringList fila{QString::number(prestador), c[4], c[5], QStringLiteral("1")};
            if (!m_escritor->Registro([&] { return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido; },
                                      true))
                NoEscrito(titulo, kFallo, linea, titulo, fila);
        },
        &op);
}

// Links a provider (field 1) to a network (field 0), both given by CUIT. The network comes first
// in the key and in the row, the reverse of the other links here, where the provider leads.
void CorridaEmulacion::EtapaPrestadoresPorRed()
{
    const QString titulo = QStringLiteral("REL_PRESTADORESXRED");
    const Optimismo op = OptimismoRelacion(
        titulo, 0, 1, QStringLiteral("id_RED = ? AND c_prestador = ?"),
        [this](QStringList &redes, QStringList &cuits) {
            m_emu->PrecargarPrestadores(cuits);
            m_emu->PrecargarRedes(redes);
        },
        [this](const QString &cuitRed, const QString &cuit) {
            // Lines with an empty CUIT are refused by the stage before its duplicate test, so they
            // need neither look-up nor pair.
            if (cuitRed.isEmpty() || cuit.isEmpty())
                return QVariantList();
            const qint32 prestador = m_emu->Trae_Prestador(cuit);
            const qint32 red = m_emu->Trae_Id_Red(cuitRed);
            return prestador > 0 && red > 0 ? QVariantList{red, prestador} : QVariantList();
        });
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            for (int i : {0, 1})
                if (c[i].trimmed().isEmpty())
                    return rechazar(kNull, {i});
            // The provider is searched as an individual, then as an institution, and last as a
            // network; the first id above 0 wins.
            qint32 prestador = m_emu->Trae_Prestador_Individual(c[1]);
            if (prestador <= 0)
                prestador = m_emu->Trae_Prestador_Institucion(c[1]);
            // A network provider is named by its network's own CUIT, in any punctuation.
            if (prestador <= 0) {
                // The network search is tried only outside the legacy settings and when both
                // fields hold the same CUIT. Any other CUIT not found so far is refused here.
                if (m_aj.legado || EMU::FormaCuit(c[1]) != EMU::FormaCuit(c[0]))
                    return rechazar(kNoCuit, {1});
                prestador = m_emu->Trae_Prestador_Red(c[1]);
            }
            // Reached with no id only when the network search failed too.
            if (prestador <= 0)
                return rechazar(kNoCuit, {1});
            const qint32 red = m_emu->Trae_Id_Red(c[0]);
            if (red <= 0)
                return rechazar(QStringLiteral("No se encontro el ID de RED"), {0});
            // The ids are bound as network, then provider. Both are plain integers, so swapping
            // them would raise no error and would test another link.
            const QString existe = QStringLiteral("id_RED = ? AND c_prestador = ?");
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, {red, prestador}) > 0)
                return Existente(
                    titulo,
                    ConDetalle(QStringLiteral("Ya existe un registro para el prestador: ") +
                                   QString::number(prestador) + QStringLiteral(" y para la red: ") +
                                   QString::number(red),
                               NombrarCampos(c, {0, 1})),
                    DiferenciasGuardadas(titulo, existe, {red, prestador},
                                         c[5].isEmpty() ? QList<ValorDado>() : QList<ValorDado>{{2, c[5]}}));
            // As in the professionals stage, the default date waits until the duplicate test has
            // seen whether the line gave one.
            if (c[5].isEmpty())
                c[5] = HoyTexto();
            const QStringList fila{QString::number(red), QString::number(prestador), c[5], QStringLiteral("1")};
            if (!m_escritor->Registro([&] { return m_escritor->Insertar(titulo, fila) != EscritorRegistros::Fallido; },
                                      true))
                NoEscrito(titulo, QStringLiteral("Ocurrio un error ya que no se pudo escribir en la DB "), linea,
                          titulo, fila);
        },
        &op);
}

} // namespace vrd
