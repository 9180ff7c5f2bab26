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
Escrito fallar(const QString& motivo);
Escrito fallar(const QFileDevice& dispositivo, int numero);

// The program's own temporaries for the file at the path: ".NAME.ecizep-XXXXXX"
// beside it.
QString prefijoTemporal(const QString& ruta);
// Removes the temporaries of this name that a killed run left behind.
void quitarTemporalesViejos(const QString& ruta);

// Each platform's own:

// The permissions of a file the write creates: what the umask leaves of
// read and write for all, or the owner's alone.
QFileDevice::Permissions permisosNuevos(Lectores lectores);

// Why the file system cannot take the name at all, said before anything is
// written.
Escrito revisarNombre(const QString& ruta);

// The program's own file, or a new one: the content goes to a temporary of
// the program's own beside the name, which then replaces whatever stands
// under the name (a link included, never written through), or, to create a
// file, takes the name only while it is free.
Escrito escribirConTemporal(const QString& ruta, const QByteArray& bytes, Modo modo,
                            Lectores lectores);

} // namespace Escritura
