#pragma once
// The few text rules the game shares between screen and paper.

#include <QString>

// Cuts U+0020 at the end and nothing else: tabs and other white space stay.
QString ohneEndBlanks(const QString &text);

// Counters on screen: plain decimal digits, no padding.
QString zahlAlsText(qint64 zahl);

// Counters on paper: at least three digits, filled with zeros ("007", "1234").
QString dreiStellen(qint64 zahl);
