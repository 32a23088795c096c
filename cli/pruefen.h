#pragma once
// wortolino --pruefen: checks term files and says, in German, for each one
// whether it loads and what a writer may want to fix.

#include <QStringList>

class DateiOeffner;
class QTextStream;

// Writes the lines to aus; returns the exit status: 0 all clean, 1 warnings,
// 2 a file that does not load. Needs a QApplication for the width of the
// description box.
int pruefeDateien(const QStringList &dateien, DateiOeffner &oeffner, QTextStream &aus);
