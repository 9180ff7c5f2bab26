#include "app/Senales.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_aviso[2] = {-1, -1}; // the handler writes to [0]; the event loop reads [1]

void alRecibir(int)
{
    const char uno = 1;
    [[maybe_unused]] const auto n = ::write(g_aviso[0], &uno, 1); // async-signal-safe
}

} // namespace

void terminarEnOrdenConSenales()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_aviso) != 0)
        return;
    auto* aviso = new QSocketNotifier(g_aviso[1], QSocketNotifier::Read, qApp);
    QObject::connect(aviso, &QSocketNotifier::activated, qApp, [] {
        char leido = 0;
        [[maybe_unused]] const auto n = ::read(g_aviso[1], &leido, 1);
        // Every event loop ends, a question's too, with no window asked to
        // close: a box closed would count as its last button (a "No" that
        // lets the unsaved values go), while one left unanswered decides
        // nothing.
        QCoreApplication::exit(0);
    });
    struct sigaction accion
    {
    };
    accion.sa_handler = alRecibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGHUP, &accion, nullptr);
}

#else

void terminarEnOrdenConSenales() {}

#endif
