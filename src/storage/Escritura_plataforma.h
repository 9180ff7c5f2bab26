#pragma once

#include "storage/Escritura.h"

#include <QFileDevice>

// What the writes of each platform (Escritura_unix.cpp, Escritura_win.cpp)
// share with the rest of Escritura.cpp, and what each provides.
namespace Escritura {

// A failure in the program's words: from the system's text, or from a
// device whose write the system took only in part (a full disk, a size
// limit), which leaves Qt with no words of its own; the error number taken
// right after the failure tells it then.
PosibleFallo fallar(const QString& motivo);
PosibleFallo fallar(const QFileDevice& dispositivo, int numero);

// The program's own temporaries for the file at the path: ".NAME.ecizep-XXXXXX"
// beside it.
QString prefijoTemporal(const QString& ruta);

// Each platform's own:

// Why the file system cannot take the name at all, said before anything is
// written.
PosibleFallo revisarNombre(const QString& ruta);

// Every write: the content (after the bytes of `anexarDe`, when given) goes
// to a temporary of the program's own beside `destino`, which then replaces
// whatever stands under that name (a link included, never written through),
// or (`crear`) takes the name only while it is free. A file replaced keeps
// its mode when `conservarModo` (a file the user chose) and it is the
// user's own, never a setuid, setgid or sticky bit; any other gets the mode
// `lectores` says. Temporaries of the name that a run which is gone left
// behind (known by their writer's lock, not by their age) go first.
PosibleFallo escribirConTemporal(const QString& destino, const QString& anexarDe,
                                 const QByteArray& bytes, bool crear, Lectores lectores,
                                 bool conservarModo);

} // namespace Escritura
