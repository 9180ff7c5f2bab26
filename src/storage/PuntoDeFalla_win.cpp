/*
 * Keeps one process-wide hook in an atomic and consults it on request.
 */
#include "storage/PuntoDeFalla_win.h"

#include <atomic>

namespace PuntoDeFalla {

namespace {

std::atomic<Gancho> g_gancho{nullptr};

} // namespace

void instalar(Gancho gancho)
{
    g_gancho.store(gancho);
}

bool fallar()
{
    // Loaded once, so the pointer tested is the pointer called.
    const Gancho gancho = g_gancho.load();
    return gancho && gancho();
}

} // namespace PuntoDeFalla
