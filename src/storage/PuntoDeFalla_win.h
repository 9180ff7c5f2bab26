#pragma once

// Where a test makes the Windows writes fail (Wine runs the Windows program;
// nothing there can fail a call from outside as strace does on Linux).
// Every call that changes the disk (a create, a write, a flush, a rename, a
// link, a copy, a removal) asks first. The released programs install
// nothing here, so every call goes on; a test program installs the hook
// that decides (tests/windows/FallasPorEntorno.cpp).
namespace PuntoDeFalla {

// Decides whether the call about to be made fails; it sets Windows' last
// error when it says yes.
using Gancho = bool (*)();
void instalar(Gancho gancho);

// True when this call must fail; Windows' last error is then set.
bool fallar();

} // namespace PuntoDeFalla
