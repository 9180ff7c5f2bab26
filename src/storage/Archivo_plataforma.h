#pragma once

#include "storage/Archivo.h"

#include <QString>

#include <span>
#include <utility>

// What Archivo_unix.cpp and Archivo_win.cpp share with the rest of storage.

// The reasons users meet, by the system's error number (errno).
std::span<const std::pair<int, QString>> motivosPorErrno();

#ifdef Q_OS_UNIX
#include <sys/types.h>
// The user's name for an owner, or the number when it has none.
QString nombreDeUsuario(uid_t uid);
#endif
