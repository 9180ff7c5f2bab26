/*
 * Counts the calls to fallar() in one static object, which reads its settings from the environment
 * on the first call and writes the total, if a file is named, when static objects are destroyed.
 */
#include "storage/PuntoDeFalla_win.h"

#include <QString>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace PuntoDeFalla {

namespace {

struct Pedido
{
    long punto = 0; // 0: none
    bool muerte = false;
    std::wstring cuenta; // where the count goes at the end
    std::atomic<long> llamadas{0};

    Pedido()
    {
        const QString en = qEnvironmentVariable("ECIZEP_FALLA_EN");
        punto = en.section(u':', 0, 0).toLong();
        muerte = en.section(u':', 1) == QLatin1StringView("muerte");
        cuenta = qEnvironmentVariable("ECIZEP_FALLA_CUENTA").toStdWString();
    }
    ~Pedido()
    {
        if (cuenta.empty())
            return;
        if (std::FILE* f = ::_wfopen(cuenta.c_str(), L"w")) {
            std::fprintf(f, "%ld\n", llamadas.load());
            std::fclose(f);
        }
    }
};

Pedido& pedido()
{
    static Pedido p;
    return p;
}

} // namespace

bool fallar()
{
    Pedido& p = pedido();
    // The first call counts as 1, so a punto of 0, which unset or unreadable text also gives,
    // matches no call.
    if (++p.llamadas != p.punto)
        return false;
    if (p.muerte)
        ::TerminateProcess(::GetCurrentProcess(), 9);
    ::SetLastError(ERROR_DISK_FULL);
    return true;
}

} // namespace PuntoDeFalla
