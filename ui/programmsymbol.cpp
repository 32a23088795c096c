/*
 * Builds the icon from two PNG resources, 32 and 48 pixels square.
 */
#include "ui/programmsymbol.h"

using namespace Qt::StringLiterals;

QIcon programmsymbol()
{
    QIcon symbol;
    for (const int groesse : {32, 48})
        symbol.addFile(u":/wortolino/icons/%1.png"_s.arg(groesse), QSize(groesse, groesse));
    return symbol;
}
