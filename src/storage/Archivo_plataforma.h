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

// The path with the links (reparse points) under its last name followed,
// each only while it belongs to the user: a link another account put in a
// shared folder is refused, with its owner named.
std::variant<QString, FalloDeArchivo> seguirEnlacesPropios(const QString& ruta);

// Why this user's run must not write under the name (not followed): another
// account's file, link or folder stands there; a colleague's sheet that is
// a plain file with one name and at most kMaxAjeno bytes may take lines.
std::optional<FalloDeArchivo> revisarAjeno(const QString& ruta, bool agregar);
#endif

#ifdef Q_OS_UNIX
#include <sys/types.h>
// The user's name for an owner, or the number when it has none.
QString nombreDeUsuario(uid_t uid);
#endif
