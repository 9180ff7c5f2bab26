#pragma once

// The Windows writes' points of failure, reachable by a test (Wine runs the
// Windows program; nothing there can fail a call from outside as strace
// does on Linux). Every call that changes the disk (a create, a write, a
// flush, a rename, a link, a copy, a removal) asks first. With
// ECIZEP_FALLA_EN="N" the Nth such call of the run fails as Windows reports
// a full disk; with "N:muerte" the process ends right there, as a kill
// would end it. ECIZEP_FALLA_CUENTA names a file that gets, at the end of a
// run, how many such calls it made. Without them a call costs one count.
namespace PuntoDeFalla {

// True when this call must fail; Windows' last error is then set.
bool fallar();

} // namespace PuntoDeFalla
