#pragma once
// The opening of every check that a workstation's first save holds the key
// rows no longer than its next one: the tables' key rows already there (each
// has drawn keys before), the program on a relay (every window, or one
// connection of the test's own), no table's columns read and no statement
// kept, as a workstation just started. Each test runs its own saves through
// Medido; PRIMERO_NO_MAS_QUE_SEGUNDO then compares what they spent.

#include "core/conexion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/relevo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <optional>

namespace vrd::prueba {

class PrimerGuardado {
public:
    enum class Via {
        Ventanas, // every window of the program through the relay (profile VRDRED)
        Conexion, // a connection of the test's own through it: conexion()
    };

    // tablas: the key rows (CLAVES_BLOQUEO names, lower case) put there first.
    PrimerGuardado(BaseDePrueba &base, Via via, const QStringList &tablas = {})
    {
        if (!tablas.isEmpty()) {
            QStringList filas;
            for (const QString &tabla : tablas)
                filas << QStringLiteral("('%1')").arg(tabla);
            m_claves = base.ejecutarSql(QStringLiteral("INSERT IGNORE INTO CLAVES_BLOQUEO (vch_tabla) VALUES ") +
                                        filas.join(QStringLiteral(", ")));
        }
        const quint16 servidor = quint16(LeerCadenaConexion(base.cadenaConexion()).puerto);
        if (via == Via::Ventanas) {
            m_enRelevo.emplace(base, QStringLiteral("VRDRED"));
        } else {
            m_relevo.emplace(servidor);
        }
        m_idas = std::make_unique<IdasBajoClave>(relevo());
        // A workstation just started: no table's columns read, no statement kept.
        Conexion::OlvidarTodosLosCampos();
        if (via == Via::Conexion)
            m_conexion = AbrirConexion(PorTcp(base.cadenaConexion(), relevo().Puerto()));
    }
    PrimerGuardado(const PrimerGuardado &) = delete;
    PrimerGuardado &operator=(const PrimerGuardado &) = delete;

    // Whether the key rows went in.
    bool listo() const { return m_claves; }
    Relevo &relevo() { return m_enRelevo ? m_enRelevo->relevo : *m_relevo; }
    vrd::Conexion &conexion() { return *m_conexion; }
    // Runs guardar measured: the round trips of each transaction of it that
    // takes a key row.
    template <class F>
    auto Medido(F &&guardar)
    {
        m_idas->medir = true;
        struct Fin {
            IdasBajoClave &idas;
            ~Fin() { idas.medir = false; }
        } fin{*m_idas};
        return guardar();
    }
    // Every transaction measured so far, in order.
    QList<qint64> bajoClave() const { return m_idas->porTransaccion; }

private:
    bool m_claves = true;
    std::optional<EnRelevo> m_enRelevo;
    std::optional<Relevo> m_relevo;
    std::unique_ptr<IdasBajoClave> m_idas;
    std::unique_ptr<vrd::Conexion> m_conexion;
};

// Two saves measured (bajoClave, a QList<qint64>): the first held the key rows
// no more round trips than the second, neither more than tope; tope 0: neither
// took a key row at all.
#define PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope)                                                                  \
    do {                                                                                                             \
        const QList<qint64> idas_ = (bajoClave);                                                                     \
        if ((tope) == 0) {                                                                                           \
            QStringList todas_;                                                                                      \
            for (const qint64 n_ : idas_)                                                                            \
                todas_ << QString::number(n_);                                                                       \
            QVERIFY2(idas_.isEmpty(), qPrintable(QStringLiteral("round trips under a key row: ") + todas_.join(u' '))); \
            break;                                                                                                   \
        }                                                                                                            \
        const QString texto_ = QStringLiteral("%1, %2").arg(idas_.value(0)).arg(idas_.value(1));                     \
        qInfo().noquote() << "round trips holding the key rows, first and second save:" << texto_;                   \
        QVERIFY2(idas_.size() == 2, qPrintable(texto_));                                                             \
        QVERIFY2(idas_[0] <= idas_[1], qPrintable(texto_));                                                          \
        QVERIFY2(idas_[0] <= (tope) && idas_[1] <= (tope), qPrintable(texto_));                                      \
    } while (false)

} // namespace vrd::prueba
