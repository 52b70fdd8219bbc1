// The episode block driver and the transfer stage.
#include "exchange/emulation/bloqueepisodio.h"
#include "exchange/emulation/corridaemulacion.h"

#include "core/conexion.h"
#include "core/validadores.h"
#include "exchange/common/camposentrada.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/emulation/escritorregistros.h"

#include <algorithm>

namespace vrd {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kFallo = QStringLiteral("Ocurrio un error y no se pudo escribir en la DB");
} // namespace

qint32 CorridaEmulacion::PrestadorCabecera()
{
    if (!m_hayPrestadorCabecera) {
        m_prestadorCabecera = m_emu->Trae_Prestador(strCuitCabecera);
        m_hayPrestadorCabecera = true;
    }
    return m_prestadorCabecera;
}

QStringList CorridaEmulacion::ComoLeidos(const QString &tabla, QStringList valores)
{
    // A value's place is its column's in the writer's order, whatever the
    // table's physical one.
    const QVector<DefinicionCampo> campos = CamposEscritos(m_ctx->conexion(), tabla, valores.size());
    for (qsizetype i = 0; i < valores.size() && i < campos.size(); ++i)
        if (valores.at(i).isEmpty() && !EsTipoTexto(campos.at(i).tipo))
            valores[i] = QStringLiteral("null");
    return valores;
}

// One block as the stage works it.
struct CorridaEmulacion::BloqueEnCurso {
    const TipoEpisodio &tipo;
    const ArchivoSeccionado::Bloque &bloque;
    EstadoBloque e;
};

bool CorridaEmulacion::PasaChequeos(const QList<Chequeo> &chequeos, EstadoBloque &e, const QString &titulo, bool anotar,
                                    const SeccionHija *hija)
{
    for (const Chequeo &ch : chequeos) {
        e.fallidos.clear();
        // Against an episode stored before, its own rows are what the line is compared with.
        if (!anotar && ch.repeticion)
            continue;
        if (ch.pasa(e))
            continue;
        if (!anotar) {
            if (ch.rechaza)
                return false;
            continue;
        }
        // One entry of a failed check, naming the fields it read and their
        // values; the line goes on when the check does not refuse it.
        const QString detalle = NombrarCampos(e.c, e.fallidos.isEmpty() ? ch.campos : e.fallidos);
        QString texto;
        switch (ch.forma) {
        case FormaEntrada::ConLinea: texto = ConDetalle(ch.mensaje + kCrLf + e.linea, detalle); break;
        case FormaEntrada::ConEpisodio: texto = ConDetalle(ch.mensaje + kCrLf + e.episodio, detalle); break;
        case FormaEntrada::Pegada: texto = ConDetalle(ch.mensaje, detalle) + e.linea; break;
        case FormaEntrada::Sola: texto = ConDetalle(ch.mensaje, detalle); break;
        case FormaEntrada::ConProfesional:
            texto = ConDetalle(ch.mensaje + QString::number(e.profesional), detalle);
            break;
        }
        const QString t = ch.titulo.isEmpty() ? titulo : ch.titulo;
        // A child record the block gives again: the line lost nothing when
        // the stored row holds what it gives.
        if (ch.repeticion && ch.rechaza && hija) {
            QStringList w = vecCampos;
            if (hija->completaNull)
                Completa_NULL(w);
            QStringList fila = hija->fila(e, w);
            if (!hija->completaNull)
                fila = ComoLeidos(hija->tabla, fila);
            const bool pegada = ch.forma == FormaEntrada::Pegada;
            Existente(t, pegada ? ConDetalle(ch.mensaje, detalle) : texto, DiferenciasPorClave(hija->tabla, fila),
                      false, pegada ? e.linea : QString());
            return false;
        }
        if (ch.advertencia)
            Advertencia(t, texto);
        else if (ch.rechaza)
            Log(t, texto);
        else
            Nota(t, texto);
        if (ch.rechaza)
            return false;
    }
    return true;
}

void CorridaEmulacion::EtapaEpisodios(const TipoEpisodio &tipo)
{
    const qint32 separadores = EMU::Cant_Campos(tipo.bloque);
    // The blocks a window at a time: memory does not grow with the file.
    ArchivoSeccionado::LectorBloques lector = m_archivo.Bloques(tipo.bloque);
    QList<ArchivoSeccionado::Bloque> ventana;

    // The duplicate test's values of a block's episode line, as the block's
    // checks leave them; empty when the line has not its field count. Taken
    // once a block: a chunk asks them for its repeats and for its look-ups.
    QHash<qsizetype, QVariantList> duplicados;
    const auto valoresDuplicado = [&](qsizetype n) {
        auto hecho = duplicados.constFind(n);
        if (hecho != duplicados.cend())
            return *hecho;
        const QString &episodio = ventana.at(n).items.first().texto;
        QStringList c = episodio.split(QLatin1Char(';'));
        if (c.size() - 1 != separadores)
            return *duplicados.insert(n, QVariantList());
        EstadoBloque e{*this, *m_emu, c, episodio, episodio};
        e.prestador = PrestadorCabecera();
        return *duplicados.insert(n, tipo.duplicado.valores(e));
    };
    Optimismo op;
    op.claves = {{tipo.tabla, tipo.columnaClave}};
    op.verificadas = {tipo.duplicado.tabla};
    for (const SeccionHija &hija : tipo.hijas)
        if (!hija.diferible && hija.tablaEnlace.isEmpty())
            op.verificadas << hija.tabla;
    op.choques = [&](qsizetype n) {
        const QString clave = ClaveChoque(valoresDuplicado(n));
        return clave.isEmpty() ? QStringList() : QStringList{clave};
    };
    op.precargar = [&](qsizetype desde, qsizetype hasta) {
        QList<QVariantList> juegos;
        for (qsizetype n = desde; n < hasta; ++n) {
            const QVariantList v = valoresDuplicado(n);
            if (!v.isEmpty())
                juegos << v;
        }
        m_emu->PrecargarCuentas(tipo.duplicado.tabla, tipo.duplicado.condicion, juegos);
    };

    for (;;) {
        ventana.clear();
        duplicados.clear();
        for (ArchivoSeccionado::Bloque b; ventana.size() < kVentana && lector.Siguiente(b);) {
            for (const ArchivoSeccionado::Item &item : std::as_const(b.items))
                RegistroLeido(item);
            if (!b.items.isEmpty())
                ventana << b;
        }
        if (ventana.isEmpty())
            break;
        // Most blocks name a beneficiary no earlier line named: their checks
        // are asked of the server for the window's blocks at once.
        if (tipo.campoBeneficio >= 0) {
            QList<QPair<QString, QString>> afiliados;
            for (const ArchivoSeccionado::Bloque &b : std::as_const(ventana)) {
                const QStringList c = b.items.first().texto.split(QLatin1Char(';'));
                if (c.size() - 1 == separadores)
                    afiliados << qMakePair(c.at(tipo.campoBeneficio), c.at(tipo.campoParentesco));
            }
            m_emu->PrecargarAfiliados(afiliados);
        }
        EnTandas(ventana.size(), &op, [&](qsizetype n) {
            const QString &episodio = ventana.at(n).items.first().texto;
            BloqueEnCurso b{tipo, ventana.at(n), EstadoBloque{*this, *m_emu, vecCampos, episodio, episodio}};
            if (EpisodioDeBloque(b))
                HijasDeBloque(b);
        });
    }
    m_escritor->Terminar();
    if (tipo.totalFin >= 0)
        Progreso(tipo.totalFin);
}

bool CorridaEmulacion::EpisodioDeBloque(BloqueEnCurso &b)
{
    const TipoEpisodio &tipo = b.tipo;
    const ArchivoSeccionado::Item &primero = b.bloque.items.first();
    const EnLineas en(*this, primero.linea);
    if (tipo.registroActual)
        strRegistroActual.clear();
    const QString &episodio = primero.texto;
    vecCampos = episodio.split(QLatin1Char(';'));
    EstadoBloque &e = b.e;
    e.prestador = PrestadorCabecera();

    // The field count comes first, so every later check may index the line.
    if (vecCampos.size() - 1 != EMU::Cant_Campos(tipo.bloque)) {
        Log(tipo.bloque, QStringLiteral("Cabecera Incorrecta (%1 campos, se esperan %2)")
                                 .arg(vecCampos.size())
                                 .arg(EMU::Cant_Campos(tipo.bloque) + 1) +
                             kCrLf + episodio);
        LineasDelBloque(b, false);
        return false;
    }
    if (!PasaChequeos(tipo.chequeos, e, tipo.bloque)) {
        LineasDelBloque(b, false);
        return false;
    }
    const QVariantList duplicado = tipo.duplicado.valores(e);
    QStringList v = vecCampos;
    Completa_NULL(v);
    if (m_emu->Cuenta_Registros(tipo.duplicado.tabla, QStringLiteral("*"), tipo.duplicado.condicion, duplicado) > 0) {
        EpisodioExistente(b, v, duplicado);
        return false;
    }

    // The episode row: a parent, so in quiet mode a duplicate of it is a
    // failure, never a row taken as written.
    const bool escrito = m_escritor->Registro(
        [&] {
            e.clave = m_escritor->NuevaClave(tipo.tabla, tipo.columnaClave);
            return m_escritor->Insertar(tipo.tabla, tipo.fila(e, v)) == EscritorRegistros::Escrito;
        },
        true);
    if (!escrito) {
        Log(tipo.bloque, ConCausa(kFallo) + kCrLf + episodio);
        LineasDelBloque(b, false);
        return false;
    }
    if (tipo.totalEscrito >= 0)
        Progreso(tipo.totalEscrito);
    return true;
}

void CorridaEmulacion::EpisodioExistente(BloqueEnCurso &b, const QStringList &v, const QVariantList &duplicado)
{
    const TipoEpisodio &tipo = b.tipo;
    EstadoBloque &e = b.e;
    // The stored episode against the row the line gives, its new key aside.
    e.clave = 0;
    const QStringList fila = tipo.fila(e, v);
    QList<ValorDado> dados;
    for (int i = 1; i < fila.size(); ++i)
        dados << ValorDado{i, fila.at(i)};
    const std::optional<QStringList> diferencias =
        DiferenciasGuardadas(tipo.duplicado.tabla, tipo.duplicado.condicion, duplicado, dados);
    Existente(tipo.bloque,
              ConDetalle(tipo.duplicado.mensaje + kCrLf + e.episodio, NombrarCampos(vecCampos, tipo.duplicado.campos)),
              diferencias);
    // Its lines are compared with the stored episode's rows, when it is the
    // line's own; under another episode none of them is stored as given.
    QSet<qsizetype> distintas;
    const bool mismo = diferencias && diferencias->isEmpty();
    if (mismo) {
        const QVariant clave = m_emu->Primero(QStringLiteral("SELECT ") + tipo.columnaClave + QStringLiteral(" FROM ") +
                                                  tipo.duplicado.tabla + QStringLiteral(" WHERE ") +
                                                  tipo.duplicado.condicion + QStringLiteral(" LIMIT 1"),
                                              duplicado, {tipo.duplicado.tabla});
        e.clave = clave.toInt();
        distintas = HijasDistintas(b);
    }
    LineasDelBloque(b, true, mismo ? &distintas : nullptr);
}

QSet<qsizetype> CorridaEmulacion::HijasDistintas(BloqueEnCurso &b)
{
    EstadoBloque &e = b.e;
    const QList<ArchivoSeccionado::Item> &items = b.bloque.items;
    QStringList textos;
    for (const ArchivoSeccionado::Item &item : items)
        textos << item.texto;
    QSet<qsizetype> distintas;
    for (const SeccionHija &hija : b.tipo.hijas) {
        for (const qsizetype k : EMU::Trae_Subcabecera(hija.nombre, textos)) {
            vecCampos = items.at(k).texto.split(QLatin1Char(';'));
            e.linea = items.at(k).texto;
            e.profesional = 0;
            e.prestadorLinea = 0;
            // A line its checks refuse was not stored: it differs.
            if (!PasaChequeos(hija.chequeos, e, hija.titulo, false) || !HijaGuardada(hija, e))
                distintas.insert(k);
        }
    }
    return distintas;
}

bool CorridaEmulacion::HijaGuardada(const SeccionHija &hija, EstadoBloque &e)
{
    QStringList w = vecCampos;
    if (hija.completaNull)
        Completa_NULL(w);
    QStringList fila = hija.fila(e, w);
    if (!hija.completaNull)
        fila = ComoLeidos(hija.tabla, fila);
    if (hija.tablaEnlace.isEmpty()) {
        const std::optional<QStringList> d = DiferenciasPorClave(hija.tabla, fila);
        return d && d->isEmpty();
    }
    // A medication: one stored under the episode with every value of the line
    // (after the medication's key), each compared with its column by name.
    const QVector<DefinicionCampo> campos = CamposEscritos(m_ctx->conexion(), hija.tabla, fila.size() + 1);
    const QString episodio = hija.tablaEnlace.contains(QLatin1String("AMBULATORIO"), Qt::CaseInsensitive)
                                 ? QStringLiteral("L.C_AMBULATORIO")
                                 : QStringLiteral("L.C_INTERNACION");
    QStringList terminos{QStringLiteral("L.C_MEDICACION = M.C_MEDICACION"), episodio + QStringLiteral(" = ?")};
    QVariantList valores{e.clave};
    for (int i = 0; i < fila.size() && i + 1 < campos.size(); ++i) {
        const DefinicionCampo &c = campos.at(i + 1);
        const QString columna = QStringLiteral("M.`") + c.nombre + QLatin1Char('`');
        if (fila.at(i).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            terminos << columna + QStringLiteral(" IS NULL");
            continue;
        }
        bool ok = false;
        valores << ConvertirTexto(fila.at(i), c, &ok);
        if (!ok)
            return false;
        terminos << columna + QStringLiteral(" = ?");
    }
    // Both tables named, so that the rows waiting for them go first or the
    // chunk's check asks again.
    const QVariant n = m_emu->Primero(QStringLiteral("SELECT COUNT(*) FROM MEDICACION M, ") + hija.tablaEnlace +
                                          QStringLiteral(" L WHERE ") + terminos.join(QStringLiteral(" AND ")),
                                      valores, {QStringLiteral("MEDICACION"), hija.tablaEnlace});
    return n.toLongLong() > 0;
}

std::optional<QStringList> CorridaEmulacion::DiferenciasPorClave(const QString &tabla, const QStringList &fila)
{
    const QVector<DefinicionCampo> campos = CamposEscritos(m_ctx->conexion(), tabla, fila.size());
    const QList<int> clave = ClavePrimaria(tabla);
    if (clave.isEmpty())
        return std::nullopt;
    QStringList terminos;
    QVariantList valores;
    QList<ValorDado> dados;
    for (int i = 0; i < fila.size() && i < campos.size(); ++i) {
        if (!clave.contains(i)) {
            dados << ValorDado{i, fila.at(i)};
            continue;
        }
        // A key value its column cannot hold is in no stored row.
        bool ok = false;
        const QVariant v = ConvertirTexto(fila.at(i), campos.at(i), &ok);
        if (!ok || fila.at(i).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        terminos << QLatin1Char('`') + campos.at(i).nombre + QStringLiteral("` = ?");
        valores << v;
    }
    if (terminos.size() != clave.size())
        return std::nullopt;
    return DiferenciasGuardadas(tabla, terminos.join(QStringLiteral(" AND ")), valores, dados);
}

void CorridaEmulacion::NoEscrito(const QString &titulo, const QString &mensaje, const QString &linea,
                                 const QString &tabla, const QStringList &fila, bool duplicado, const QString &causa)
{
    const QString resto = linea.isEmpty() ? QString() : kCrLf + linea;
    if (duplicado && !tabla.isEmpty()) {
        // The server met the row's key stored: the record exists, as its
        // stored row shows; named so, counted when the row differs.
        const std::optional<QStringList> d = DiferenciasPorClave(tabla, fila);
        if (d) {
            Existente(titulo, ConDetalle(QStringLiteral("Ya existe un registro con esa clave") + resto, causa), d);
            return;
        }
    }
    Log(titulo, ConDetalle(mensaje + resto, causa));
}

void CorridaEmulacion::NoEscrito(const QString &titulo, const QString &mensaje, const QString &linea,
                                 const QString &tabla, const QStringList &fila)
{
    const bool duplicado = m_escritor->UltimoDuplicado();
    NoEscrito(titulo, mensaje, linea, tabla, fila, duplicado, m_escritor->TomarCausa());
}

QList<int> CorridaEmulacion::ClavePrimaria(const QString &tabla)
{
    const QString llave = tabla.toUpper();
    auto it = m_clavesPrimarias.constFind(llave);
    if (it != m_clavesPrimarias.cend())
        return *it;
    // Places in the writer's order of the table's columns (DiferenciasPorClave).
    const QVector<DefinicionCampo> campos = CamposEscritos(m_ctx->conexion(), tabla);
    QList<int> clave;
    const ContextoCorrida::LecturaPropia propia(*m_ctx); // the table's shape, no row of it
    RecordsetPtr k = m_ctx->conexion().Execute(QStringLiteral("SHOW KEYS FROM `") + tabla +
                                               QStringLiteral("` WHERE Key_name = 'PRIMARY'"));
    for (; !k->Eof(); k->MoveNext()) {
        const QString nombre = k->Fields(QStringLiteral("Column_name")).Texto();
        for (int i = 0; i < campos.size(); ++i)
            if (campos.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                clave << i;
    }
    m_clavesPrimarias.insert(llave, clave);
    return clave;
}

void CorridaEmulacion::LineasDelBloque(BloqueEnCurso &b, bool existe, const QSet<qsizetype> *distintas)
{
    // The lines after a refused episode are neither stored nor left unnamed.
    // A section of another kind inside the block (a TRASLADO section, a block
    // of another kind) is read by its own stage: its lines are not the
    // block's, and are not named here as not imported. Each run of the
    // block's own lines is one entry.
    const QList<ArchivoSeccionado::Item> &items = b.bloque.items;
    const auto hija = [&b](const QString &nombre) {
        return std::any_of(b.tipo.hijas.cbegin(), b.tipo.hijas.cend(),
                           [&nombre](const SeccionHija &h) { return h.nombre == nombre; });
    };
    //
    // Under an episode stored before, a line stored as given (distintas
    // lacks it) lost nothing; the others count among the lines not stored,
    // as every line does under an episode stored otherwise (no distintas)
    // or refused. Runs of each kind are named apart.
    const auto guardada = [&](qsizetype k) { return existe && distintas && !distintas->contains(k); };
    // igual: the run's lines are stored as given.
    const auto nombrar = [&](qsizetype desde, qsizetype hasta, bool igual) {
        QStringList textos;
        for (qsizetype k = desde; k < hasta; ++k)
            textos << items.at(k).texto;
        const EnLineas en(*this, items.at(desde).linea, items.at(hasta - 1).linea);
        const QString texto =
            QStringLiteral("Las lineas del bloque no se importan: su episodio (linea %1) ").arg(items.first().linea) +
            (!existe ? QStringLiteral("fue rechazado")
             : igual ? QStringLiteral("ya existe")
                     : QStringLiteral("ya existe, y lo guardado no es lo que dan estas lineas")) +
            kCrLf + textos.join(kCrLf);
        if (!existe)
            Log(b.tipo.bloque, texto);
        else
            Entrada(true, !igual, b.tipo.bloque, EnLinea(texto));
    };
    // A section's name line goes with the records around it.
    bool propia = true;
    qsizetype desde = -1;
    int estado = -1; // the run's: -1 names only, 0 stored as given, 1 not
    for (qsizetype k = 1; k < items.size(); ++k) {
        const bool nombre = !items.at(k).texto.contains(QLatin1Char(';'));
        if (nombre)
            propia = hija(items.at(k).texto);
        if (!propia) {
            if (desde >= 0)
                nombrar(desde, k, estado <= 0);
            desde = -1;
            continue;
        }
        const int este = nombre ? -1 : (guardada(k) ? 0 : 1);
        if (desde >= 0 && este >= 0 && estado >= 0 && este != estado) {
            nombrar(desde, k, estado <= 0);
            desde = -1;
        }
        if (desde < 0) {
            desde = k;
            estado = -1;
        }
        if (estado < 0)
            estado = este;
    }
    if (desde >= 0)
        nombrar(desde, items.size(), estado <= 0);
}

void CorridaEmulacion::HijasDeBloque(BloqueEnCurso &b)
{
    EstadoBloque &e = b.e;
    const QList<ArchivoSeccionado::Item> &items = b.bloque.items;
    QStringList textos;
    for (const ArchivoSeccionado::Item &item : items)
        textos << item.texto;
    for (const SeccionHija &hija : b.tipo.hijas) {
        if (hija.total >= 0)
            Progreso(hija.total);
        const QList<qsizetype> registros = EMU::Trae_Subcabecera(hija.nombre, textos);
        if (registros.isEmpty())
            continue;
        if (b.tipo.registroActual) {
            QStringList lineas;
            for (const qsizetype k : registros)
                lineas << textos.at(k);
            strRegistroActual = lineas.join(kCrLf);
        }
        if (m_vista.maximoActual)
            m_vista.maximoActual(int(registros.size()));
        if (m_vista.actual)
            m_vista.actual(0);
        for (qsizetype i = 0; i < registros.size(); ++i) {
            if (m_vista.actual)
                m_vista.actual(int(i + 1));
            const ArchivoSeccionado::Item &item = items.at(registros.at(i));
            const EnLineas en(*this, item.linea);
            vecCampos = item.texto.split(QLatin1Char(';'));
            e.linea = item.texto;
            e.profesional = 0;
            e.prestadorLinea = 0;
            if (!PasaChequeos(hija.chequeos, e, hija.titulo, true, &hija))
                continue;
            QStringList w = vecCampos;
            if (hija.completaNull)
                Completa_NULL(w);
            bool ok;
            QStringList fila = hija.fila(e, w);
            if (hija.tablaEnlace.isEmpty()) {
                if (!hija.completaNull)
                    fila = ComoLeidos(hija.tabla, fila);
                if (hija.diferible) {
                    ok = m_escritor->Diferir(hija.tabla, fila,
                                             MarcaDeFallo(hija.titulo, kFallo, e.linea, hija.tabla, fila));
                } else {
                    ok = m_escritor->Registro(
                        [&] { return m_escritor->Insertar(hija.tabla, fila) != EscritorRegistros::Fallido; }, true);
                }
            } else {
                // The medication row and its link stand or fall together; a
                // medication row not written is never linked.
                ok = m_escritor->DiferirConEnlace(hija.tabla, QStringLiteral("C_MEDICACION"), fila, hija.tablaEnlace,
                                                  {QString::number(e.clave), QStringLiteral("1")},
                                                  MarcaDeFallo(hija.titulo, kFallo, e.linea, QString(), {}));
            }
            if (!ok)
                NoEscrito(hija.titulo, kFallo, e.linea, hija.tablaEnlace.isEmpty() ? hija.tabla : QString(), fila);
        }
    }
}

void CorridaEmulacion::EtapaTraslado()
{
    const QString titulo = QStringLiteral("TRASLADO");
    // A transfer equal to a stored one (beneficiary, provider, point of care,
    // request and arrival) exists already: a file imported again, after a
    // run that stopped half-way, does not store its transfers twice. The
    // values as the row stores them: trimmed, an empty hour as NULL.
    const QString existe =
        QStringLiteral("id_beneficio = ? AND id_parentesco = ? AND c_prestador = ? AND c_boca_atencion = ? AND "
                       "f_fecha_pedido <=> ? AND d_hora_pedido <=> ? AND f_fecha_arribo <=> ? AND d_hora_arribo <=> ?");
    const auto valoresExiste = [this](const QStringList &c) {
        const auto hora = [](const QString &h) {
            const QString t = h.trimmed();
            return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
        };
        return QVariantList{c.at(7).trimmed(),
                            c.at(8).trimmed(),
                            PrestadorCabecera(),
                            c.at(6).trimmed(),
                            episodio::FechaValor(c.at(9).trimmed()),
                            hora(c.at(10)),
                            episodio::FechaValor(c.at(13).trimmed()),
                            hora(c.at(14))};
    };
    Optimismo op;
    op.claves = {{titulo, QStringLiteral("c_traslado")}};
    op.verificadas = {titulo};
    op.choques = [&](qsizetype i) {
        return QStringList{ClaveChoque(valoresExiste(strDatosSeccion.at(i).split(QLatin1Char(';'))))};
    };
    op.precargar = [&](qsizetype desde, qsizetype hasta) {
        QList<QPair<QString, QString>> afiliados;
        QList<QVariantList> juegos;
        for (qsizetype i = desde; i < hasta; ++i) {
            const QStringList c = strDatosSeccion.at(i).split(QLatin1Char(';'));
            afiliados << qMakePair(c.at(7), c.at(8));
            juegos << valoresExiste(c);
        }
        m_emu->PrecargarAfiliados(afiliados);
        m_emu->PrecargarCuentas(titulo, existe, juegos);
    };
    RecorrerSeccion(
        titulo,
        [&](const QString &linea, QStringList &c) {
            // Each refusal names the fields it read and their values.
            auto rechazar = [&](const QString &m, const QList<int> &campos) {
                Log(titulo, ConDetalle(m + kCrLf + linea, NombrarCampos(c, campos)));
            };
            for (int i : {1, 2})
                if (!c[i].isEmpty())
                    return rechazar(QStringLiteral("Los valores NULL obligatorios tienen una falla! "), {i});
            if (!m_emu->Check_Afiliado(c[7], c[8]))
                return rechazar(QStringLiteral("AFILIADO INVALIDO/NO EXISTE: "), {7, 8});
            for (int i : {9, 11, 13, 19})
                if (!ValidarFecha(c[i]))
                    return rechazar(QStringLiteral("Problema con Fechas INVALIDAS: "), {i});
            // The hours are stored as text: one that is no hour would be
            // read back as none. Each is stored trimmed.
            for (int i : {10, 12, 14, 20})
                if (!c[i].trimmed().isEmpty() && !EMU::Check_Hora(c[i].trimmed()))
                    return rechazar(QStringLiteral("Problema con Horas INVALIDAS: "), {i});
            if (c[0].size() >= 2) {
                c[0] = c[0].trimmed();
                if (FormatearCuit(c[0]).isEmpty())
                    return rechazar(QStringLiteral("El CUIT de la RED es invalido! "), {0});
                if (m_emu->Cuenta_Registros(QStringLiteral("CUIT"), QStringLiteral("*"),
                                            QStringLiteral("d_nro_cuit = ?"), {EMU::FormaCuit(c[0])}) < 1)
                    return rechazar(QStringLiteral("El CUIT de RED no se ha encontrado en la DB "), {0});
            }
            if (!c[15].isEmpty() && m_emu->Cuenta_Registros(QStringLiteral("LUGAR_OCURRENCIA"), QStringLiteral("*"),
                                                            QStringLiteral("id_lugar_ocurrencia = ?"), {c[15]}) < 1)
                return rechazar(QStringLiteral("El tipo de ocurrencia no es valido"), {15});
            if (m_emu->Cuenta_Registros(QStringLiteral("PRACTICA"), QStringLiteral("*"),
                                        QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?"),
                                        {c[17], c[18]}) < 1)
                return rechazar(QStringLiteral("No se ha podido reconocer el Codigo de la Practica Realizada"),
                                {17, 18});
            if (!m_emu->Check_Modalidad(c[29], c[30]))
                return rechazar(QStringLiteral("No se ha podido reconocer el Codigo de la modalidad de Prestacion"),
                                {29, 30});
            const qint32 prestador = PrestadorCabecera();
            QString red = QStringLiteral("null");
            if (!c[0].isEmpty()) {
                const qint32 id = m_emu->Trae_Id_Red(c[0]);
                if (id <= 0)
                    return rechazar(QStringLiteral("No se encontro el ID de RED"), {0});
                red = QString::number(id);
            }
            if (prestador < 1 || m_emu->Cuenta_Registros(QStringLiteral("BOCA_ATENCION"), QStringLiteral("*"),
                                                         QStringLiteral("c_boca_Atencion = ? AND c_prestador = ?"),
                                                         {c[6], prestador}) < 1)
                return rechazar(QStringLiteral("La boca de atencion no existe"), {6});
            QStringList v = c;
            Completa_NULL(v);
            QStringList fila{QStringLiteral("0"), red, QString::number(prestador)};
            for (int i = 6; i <= 28; ++i)
                fila << v[i];
            fila << QStringLiteral("1") << v[29] << v[30];
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, valoresExiste(c)) > 0) {
                // The stored transfer against the line, its new key aside.
                QList<ValorDado> dados;
                for (int i = 1; i < fila.size(); ++i)
                    dados << ValorDado{i, fila.at(i)};
                return Existente(titulo,
                                 ConDetalle(QStringLiteral("El traslado Ya Existe.") + kCrLf + linea,
                                            NombrarCampos(c, {6, 7, 8, 9, 10, 13, 14})),
                                 DiferenciasGuardadas(titulo, existe, valoresExiste(c), dados));
            }
            if (!m_escritor->Registro(
                    [&] {
                        fila[0] = QString::number(m_escritor->NuevaClave(titulo, QStringLiteral("c_traslado")));
                        return m_escritor->Insertar(titulo, fila) == EscritorRegistros::Escrito;
                    },
                    true))
                NoEscrito(titulo, kFallo, linea, titulo, fila);
        },
        &op);
}

} // namespace vrd
