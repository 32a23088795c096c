#pragma once
// wortolino --pruefen: checks term files and says, in German, for each one
// whether it loads and what a writer may want to fix.

#include <QStringList>

#include <functional>

class DateiOeffner;
class QTextStream;

// Writes the lines to aus; returns the exit status: 0 all clean, 1 warnings,
// 2 a file that does not load. passtInsFeld tells whether a description shows
// whole in the game's box; the caller brings it from the window's design.
int pruefeDateien(const QStringList &dateien, DateiOeffner &oeffner,
                  const std::function<bool(const QString &)> &passtInsFeld, QTextStream &aus);
