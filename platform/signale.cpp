#include "platform/signale.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end of a socket pair: a signal handler may do no more than write to it.
int signalEnde = -1;
constexpr std::array abgefangen{SIGTERM, SIGINT, SIGHUP};
// Which of them beendeBeiSignal took over.
std::array<bool, abgefangen.size()> uebernommen{};
// Lock-free, so the handler may use it.
std::atomic<bool> schonGemeldet{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void merkeSignal(int signal)
{
    if (schonGemeldet.exchange(true)) {
        // Blocked while the handler runs, it comes again on return, with its default action.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    const int gesichert = errno;
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t geschrieben = write(signalEnde, &zeichen, 1);
    errno = gesichert;
}

} // namespace

void beendeBeiSignal(std::function<void()> beenden)
{
    std::array<int, 2> paar{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paar.data()) != 0)
        return;
    signalEnde = paar[1];
    // Lives as long as the application: the signals may come at any time.
    auto *melder = new QSocketNotifier(paar[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [leseEnde = paar[0], beenden = std::move(beenden)] {
        std::array<char, 16> puffer{};
        while (read(leseEnde, puffer.data(), puffer.size()) > 0) {
        }
        beenden();
    });

    struct sigaction aktion {};
    aktion.sa_handler = merkeSignal;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < abgefangen.size(); ++i) {
        // A signal ignored at start stays ignored: whoever started the program
        // chose so (nohup, a job in the background), and the terminal's end
        // must then not end the game.
        struct sigaction bisher {};
        if (sigaction(abgefangen[i], nullptr, &bisher) == 0 && bisher.sa_handler == SIG_IGN)
            continue;
        uebernommen[i] = sigaction(abgefangen[i], &aktion, nullptr) == 0;
    }
}

void endeBeiSignalSofort()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (std::size_t i = 0; i < abgefangen.size(); ++i) {
        if (uebernommen[i])
            sigaction(abgefangen[i], &standard, nullptr);
        uebernommen[i] = false;
    }
}
