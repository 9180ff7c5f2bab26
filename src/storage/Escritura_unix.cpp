// What the Unix writes share below the folder object (Carpeta_unix.cpp):
// calls the system may interrupt made again, and only then; a descriptor
// closed once; the answers of file systems without modes or locks; and
// nothing Unix must ask of a name before a write, where the folder alone
// decides.

#include "storage/Escritura_unix.h"

#include <unistd.h>

namespace Escritura {

bool noLoAdmite(int numero)
{
    return numero == EPERM || numero == EOPNOTSUPP || numero == ENOSYS || numero == EINVAL ||
           numero == EMLINK;
}

bool sinBloqueos(int numero)
{
    return numero == ENOLCK || numero == EOPNOTSUPP || numero == ENOSYS || numero == EINVAL;
}

Descriptor::~Descriptor()
{
    cerrar();
}

void Descriptor::cerrar()
{
    // Linux closes the descriptor even when close() is interrupted: it is
    // never called twice.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool escribirTodo(int fd, const char* datos, qsizetype largo)
{
    while (largo > 0) {
        const ssize_t n = sinInterrupcion([&] { return ::write(fd, datos, size_t(largo)); });
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC; // a write that takes nothing and says nothing
            return false;
        }
        datos += n;
        largo -= n;
    }
    return true;
}

PosibleFallo revisarNombre(const QString&)
{
    return std::nullopt; // the system's own error names a name too long
}

PosibleFallo revisarReemplazo(const QString&)
{
    return std::nullopt; // the folder alone decides
}

} // namespace Escritura
