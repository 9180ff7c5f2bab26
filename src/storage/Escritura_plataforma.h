#pragma once

#include "storage/Escritura.h"

// What each platform (Escritura_unix.cpp, Escritura_win.cpp) asks of a write
// before it is made, for Escritura.cpp.
namespace Escritura {

// Why the file system cannot take the name at all, said before anything is
// written.
PosibleFallo revisarNombre(const QString& ruta);

} // namespace Escritura
