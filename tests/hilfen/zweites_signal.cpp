// A program whose window thread is stuck after it has set up its signals:
// it says "bereit", and never runs its event loop again.

#include "platform/signale.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    beendeBeiSignal([] { QCoreApplication::quit(); });
    std::puts("bereit");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
