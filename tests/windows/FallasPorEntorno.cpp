// The fault seam of the Windows writes, for the test program
// ecizep-cli-fallas.exe alone (tests/windows/fallas.sh): with
// ECIZEP_FALLA_EN="N" the Nth call that changes the disk fails as Windows
// reports a full disk; with "N:muerte" the process ends right there, as a
// kill would end it. ECIZEP_FALLA_CUENTA names a file that gets, at the end
// of a run, how many such calls it made.

#include "storage/PuntoDeFalla_win.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

struct Pedido
{
    long punto = 0; // 0: none
    bool muerte = false;
    std::wstring cuenta; // where the count goes at the end
    std::atomic<long> llamadas{0};

    Pedido()
    {
        if (const wchar_t* en = ::_wgetenv(L"ECIZEP_FALLA_EN")) {
            wchar_t* resto = nullptr;
            punto = std::wcstol(en, &resto, 10);
            muerte = resto && std::wcscmp(resto, L":muerte") == 0;
        }
        if (const wchar_t* c = ::_wgetenv(L"ECIZEP_FALLA_CUENTA"))
            cuenta = c;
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

Pedido g_pedido;

bool fallarSegunPedido()
{
    if (++g_pedido.llamadas != g_pedido.punto)
        return false;
    if (g_pedido.muerte)
        ::TerminateProcess(::GetCurrentProcess(), 9);
    ::SetLastError(ERROR_DISK_FULL);
    return true;
}

// Installed before main() runs, so that every write of the run asks it.
[[maybe_unused]] const bool g_instalado = (PuntoDeFalla::instalar(&fallarSegunPedido), true);

} // namespace
