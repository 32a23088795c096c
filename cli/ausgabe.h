#pragma once
// Standard output for help, version and the checker's report: a write that
// fails (a full disk, a pipe that nobody reads any more) is noticed and said
// on standard error, so a script never takes half a report for a whole one.

#include <QFile>
#include <QTextStream>

class Ausgabe {
public:
    Ausgabe();
    QTextStream &strom() { return m_strom; }
    // Writes out what is left; returns status, or 2 when the output was not written whole.
    int ende(int status);

private:
    QFile m_datei;
    QTextStream m_strom;
};
