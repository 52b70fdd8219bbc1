#pragma once
// Workstations as processes of their own, for the benches where a process
// differs from a thread: each program keeps its own connections, its own
// prepared statements (and gives them back on its own when the server's room
// runs out) and its own key-lock rows, as every clerk's program does.
//
// The bench program is run again once per workstation with the argument
// hijo, the workstation's number and the arguments given; the connection
// string goes in VRD_BANCO_CADENA. Each child opens what it needs, then
// waits (EsperarLargada); all start at once; each prints its result line
// (DarResultado) and ends.
//
//   if (argc > 1 && QByteArray(argv[1]) == "puesto") {    // the child
//       auto con = AbrirConexion(qEnvironmentVariable("VRD_BANCO_CADENA"));
//       banco::EsperarLargada();
//       ... the workstation's work ...
//       banco::DarResultado({QString::number(guardados), ...});
//       return 0;
//   }
//   const banco::Largada l = banco::CorrerEnProcesos(QStringLiteral("puesto"), 8, cadena, {"serie"});

#include <QList>
#include <QString>
#include <QStringList>

namespace vrd::banco {

struct Largada {
    // Each workstation's result fields, in the order of their numbers; empty
    // for one that printed none (it failed to start or ended early).
    QList<QStringList> resultados;
    // From the start to the end of the last one, in ms.
    qint64 ms = 0;
};

// Runs puestos children (numbers 0 to puestos - 1), starts them together once
// all are ready, and waits for all of them.
Largada CorrerEnProcesos(const QString &hijo, int puestos, const QString &cadena, const QStringList &argumentos);

// The child's side: says it is ready and waits for the start.
void EsperarLargada();
// The child's result, one line.
void DarResultado(const QStringList &campos);

} // namespace vrd::banco
