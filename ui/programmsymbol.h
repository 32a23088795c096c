#pragma once
// The program's icon, for the main window and the task bar.

#include <QIcon>

QIcon programmsymbol();
