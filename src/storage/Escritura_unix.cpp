// The writes on Unix: every file goes through the folder opened once
// (Par_unix.cpp), in the order that survives a crash or a power cut at any
// instant: the new content goes to a temporary of the program's own beside
// the target, gets its mode and reaches the disk; only then does it take the
// target's name, and the folder itself reaches the disk. Every call the
// system may interrupt is made again, and only then.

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

PosibleFallo escribirConTemporal(const QString& destino, const QString& anexarDe,
                                 const QByteArray& bytes, bool crear, Lectores lectores,
                                 bool conservarModo)
{
    return escribirEnCarpeta(destino, bytes, !anexarDe.isEmpty(), crear,
                             lectores == Lectores::Dueno, conservarModo);
}

} // namespace Escritura
