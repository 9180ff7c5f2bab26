#pragma once

#include "storage/Archivo.h"

#include <QString>

#include <span>
#include <utility>

// What Archivo_unix.cpp and Archivo_win.cpp share with the rest of storage.

// The reasons users meet, by the system's error number (errno).
std::span<const std::pair<int, QString>> motivosPorErrno();

#ifdef Q_OS_WIN
// Whether the file at the path (not followed) belongs to the user running;
// true where files have no owner (FAT). Unix writes look at the owner in
// the folder opened once.
bool esDelUsuario(const QString& ruta);
#endif

#ifdef Q_OS_UNIX
#include <sys/types.h>
// The user's name for an owner, or the number when it has none.
QString nombreDeUsuario(uid_t uid);
#endif
