#pragma once

#include "storage/Escritura_plataforma.h"

#include <QByteArray>

#include <sys/types.h>

#include <cerrno>
#include <variant>

// What the Unix writes share: calls made again when interrupted, a
// descriptor closed once, and the answers of file systems without modes or
// locks. The folder object itself is in Carpeta_unix.cpp.
namespace Escritura {

// Calls the system again for as long as it says it was interrupted, and for
// no other reason.
template <typename F> auto sinInterrupcion(F llamada)
{
    for (;;) {
        const auto r = llamada();
        if (r != -1 || errno != EINTR)
            return r;
    }
}

// An open descriptor, closed once.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& otro) noexcept : m_fd(otro.m_fd) { otro.m_fd = -1; }
    Descriptor& operator=(Descriptor&& otro) noexcept
    {
        if (this != &otro) {
            cerrar();
            m_fd = otro.m_fd;
            otro.m_fd = -1;
        }
        return *this;
    }
    ~Descriptor();

    int fd() const { return m_fd; }
    bool valido() const { return m_fd >= 0; }
    void cerrar();

private:
    int m_fd = -1;
};

// Writes all the bytes, or false with errno set.
bool escribirTodo(int fd, const char* datos, qsizetype largo);
// The answers of a file system that has no such thing (a FAT stick, a
// share): no Unix modes, no hard links, no sync of a folder; and no locks.
bool noLoAdmite(int numero);
bool sinBloqueos(int numero);

} // namespace Escritura
