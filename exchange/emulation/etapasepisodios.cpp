// The episode block driver and the transfer stage.
#include "exchange/emulation/bloqueepisodio.h"
#include "exchange/emulation/corridaemulacion.h"

#include "core/conexion.h"
#include "core/validadores.h"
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
    const QVector<DefinicionCampo> campos = m_ctx->conexion().CamposDeTabla(tabla);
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

bool CorridaEmulacion::PasaChequeos(const QList<Chequeo> &chequeos, EstadoBloque &e, const QString &titulo)
{
    for (const Chequeo &ch : chequeos) {
        if (ch.pasa(e))
            continue;
        // One entry of a failed check; the line goes on when the check does not refuse it.
        QString texto;
        switch (ch.forma) {
        case FormaEntrada::ConLinea: texto = ch.mensaje + kCrLf + e.linea; break;
        case FormaEntrada::ConEpisodio: texto = ch.mensaje + kCrLf + e.episodio; break;
        case FormaEntrada::Pegada: texto = ch.mensaje + e.linea; break;
        case FormaEntrada::Sola: texto = ch.mensaje; break;
        case FormaEntrada::ConProfesional: texto = ch.mensaje + QString::number(e.profesional); break;
        }
        const QString t = ch.titulo.isEmpty() ? titulo : ch.titulo;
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
        for (ArchivoSeccionado::Bloque b; ventana.size() < kVentana && lector.Siguiente(b);)
            if (!b.items.isEmpty())
                ventana << b;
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
        Log(tipo.bloque, QStringLiteral("Cabecera Incorrecta") + kCrLf + episodio);
        LineasDelBloque(b, false);
        return false;
    }
    if (!PasaChequeos(tipo.chequeos, e, tipo.bloque)) {
        LineasDelBloque(b, false);
        return false;
    }
    if (m_emu->Cuenta_Registros(tipo.duplicado.tabla, QStringLiteral("*"), tipo.duplicado.condicion,
                                tipo.duplicado.valores(e)) > 0) {
        Advertencia(tipo.bloque, tipo.duplicado.mensaje + kCrLf + episodio);
        LineasDelBloque(b, true);
        return false;
    }

    // The episode row: a parent, so in quiet mode a duplicate of it is a
    // failure, never a row taken as written.
    QStringList v = vecCampos;
    Completa_NULL(v);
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

void CorridaEmulacion::LineasDelBloque(BloqueEnCurso &b, bool existe)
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
    const auto nombrar = [&](qsizetype desde, qsizetype hasta) {
        QStringList textos;
        for (qsizetype k = desde; k < hasta; ++k)
            textos << items.at(k).texto;
        const EnLineas en(*this, items.at(desde).linea, items.at(hasta - 1).linea);
        const QString texto =
            QStringLiteral("Las lineas del bloque no se importan: su episodio (linea %1) ").arg(items.first().linea) +
            (existe ? QStringLiteral("ya existe") : QStringLiteral("fue rechazado")) + kCrLf + textos.join(kCrLf);
        if (existe)
            Advertencia(b.tipo.bloque, texto);
        else
            Log(b.tipo.bloque, texto);
    };
    bool propia = true;
    qsizetype desde = -1;
    for (qsizetype k = 1; k < items.size(); ++k) {
        if (!items.at(k).texto.contains(QLatin1Char(';')))
            propia = hija(items.at(k).texto);
        if (propia && desde < 0)
            desde = k;
        else if (!propia && desde >= 0) {
            nombrar(desde, k);
            desde = -1;
        }
    }
    if (desde >= 0)
        nombrar(desde, items.size());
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
            if (!PasaChequeos(hija.chequeos, e, hija.titulo))
                continue;
            QStringList w = vecCampos;
            if (hija.completaNull)
                Completa_NULL(w);
            bool ok;
            if (hija.tablaEnlace.isEmpty()) {
                QStringList fila = hija.fila(e, w);
                if (!hija.completaNull)
                    fila = ComoLeidos(hija.tabla, fila);
                if (hija.diferible) {
                    ok = m_escritor->Diferir(hija.tabla, fila, MarcaDeFallo(hija.titulo, kFallo + kCrLf + e.linea));
                } else {
                    ok = m_escritor->Registro(
                        [&] { return m_escritor->Insertar(hija.tabla, fila) != EscritorRegistros::Fallido; }, true);
                }
            } else {
                // The medication row and its link stand or fall together; a
                // medication row not written is never linked.
                ok = m_escritor->DiferirConEnlace(hija.tabla, QStringLiteral("C_MEDICACION"), hija.fila(e, w),
                                                  hija.tablaEnlace, {QString::number(e.clave), QStringLiteral("1")},
                                                  MarcaDeFallo(hija.titulo, kFallo + kCrLf + e.linea));
            }
            if (!ok)
                Log(hija.titulo, ConCausa(kFallo) + kCrLf + e.linea);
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
            auto rechazar = [&](const QString &m) { Log(titulo, m + kCrLf + linea); };
            if (!c[1].isEmpty() || !c[2].isEmpty())
                return rechazar(QStringLiteral("Los valores NULL obligatorios tienen una falla! "));
            if (!m_emu->Check_Afiliado(c[7], c[8]))
                return rechazar(QStringLiteral("AFILIADO INVALIDO/NO EXISTE: "));
            for (int i : {9, 11, 13, 19})
                if (!ValidarFecha(c[i]))
                    return rechazar(QStringLiteral("Problema con Fechas INVALIDAS: "));
            if (c[0].size() >= 2) {
                c[0] = c[0].trimmed();
                if (FormatearCuit(c[0]).isEmpty())
                    return rechazar(QStringLiteral("El CUIT de la RED es invalido! "));
                if (m_emu->Cuenta_Registros(QStringLiteral("CUIT"), QStringLiteral("*"),
                                            QStringLiteral("d_nro_cuit = ?"), {EMU::FormaCuit(c[0])}) < 1)
                    return rechazar(QStringLiteral("El CUIT de RED no se ha encontrado en la DB "));
            }
            if (!c[15].isEmpty() && m_emu->Cuenta_Registros(QStringLiteral("LUGAR_OCURRENCIA"), QStringLiteral("*"),
                                                            QStringLiteral("id_lugar_ocurrencia = ?"), {c[15]}) < 1)
                return rechazar(QStringLiteral("El tipo de ocurrencia no es valido"));
            if (m_emu->Cuenta_Registros(QStringLiteral("PRACTICA"), QStringLiteral("*"),
                                        QStringLiteral("ni_codpresta = ? AND vch_codprestacion = ?"),
                                        {c[17], c[18]}) < 1)
                return rechazar(QStringLiteral("No se ha podido reconocer el Codigo de la Practica Realizada"));
            if (!m_emu->Check_Modalidad(c[29], c[30]))
                return rechazar(QStringLiteral("No se ha podido reconocer el Codigo de la modalidad de Prestacion"));
            const qint32 prestador = PrestadorCabecera();
            QString red = QStringLiteral("null");
            if (!c[0].isEmpty()) {
                const qint32 id = m_emu->Trae_Id_Red(c[0]);
                if (id <= 0)
                    return rechazar(QStringLiteral("No se encontro el ID de RED"));
                red = QString::number(id);
            }
            if (prestador < 1 || m_emu->Cuenta_Registros(QStringLiteral("BOCA_ATENCION"), QStringLiteral("*"),
                                                         QStringLiteral("c_boca_Atencion = ? AND c_prestador = ?"),
                                                         {c[6], prestador}) < 1)
                return rechazar(QStringLiteral("La boca de atencion no existe"));
            if (m_emu->Cuenta_Registros(titulo, QStringLiteral("*"), existe, valoresExiste(c)) > 0)
                return Advertencia(titulo, QStringLiteral("El traslado Ya Existe.") + kCrLf + linea);
            QStringList v = c;
            Completa_NULL(v);
            if (!m_escritor->Registro(
                    [&] {
                        const qint32 clave = m_escritor->NuevaClave(titulo, QStringLiteral("c_traslado"));
                        QStringList fila{QString::number(clave), red, QString::number(prestador)};
                        for (int i = 6; i <= 28; ++i)
                            fila << v[i];
                        fila << QStringLiteral("1") << v[29] << v[30];
                        return m_escritor->Insertar(titulo, fila) == EscritorRegistros::Escrito;
                    },
                    true))
                rechazar(ConCausa(kFallo));
        },
        &op);
}

} // namespace vrd
