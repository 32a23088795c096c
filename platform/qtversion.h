#pragma once
// The Qt the program runs with, which may be another than the one it was built
// with: the workarounds for faults of some Qt versions ask here.

#include <QStringView>

// Whether the version given as text ("6.4.2") comes before major.minor.
bool versionVor(QStringView version, int major, int minor);

// The same for the Qt library loaded now (qVersion()).
bool qtVor(int major, int minor);
