#pragma once
// Statements sent once and let go: while a SentenciasDeUnaVez lives in the
// calling thread, each statement with values is still prepared and run in one
// request, its values bound, but the connection does not keep it: it is
// closed once its rows are read (a close costs no round trip).
//
// For the walks of long lists along an index read alone (a list's pages and
// count, a count of persons): after any write to a table, the server runs a
// statement kept prepared on it under a plan that no longer tells the engine
// to read the index alone, and the engine then may read every row it passes
// whole; a statement prepared anew reads the index alone.

namespace vrd {

class SentenciasDeUnaVez {
public:
    SentenciasDeUnaVez();
    ~SentenciasDeUnaVez();
    SentenciasDeUnaVez(const SentenciasDeUnaVez &) = delete;
    SentenciasDeUnaVez &operator=(const SentenciasDeUnaVez &) = delete;
};

} // namespace vrd
