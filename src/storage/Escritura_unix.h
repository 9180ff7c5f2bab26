#pragma once

#include "storage/Escritura_plataforma.h"
#include "storage/Recorrido.h"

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

// Where a path walked one folder at a time (recorrer() over the real
// folders) ends: the folder, opened without following a link of another
// user's at any level, and the last name in it, with the folder's path as
// the walk found it, for messages. `paraLeerla`: the folder is opened to be
// listed and synced, else only to open names in it.
struct CaminoAbierto
{
    Descriptor carpeta;
    QByteArray nombre;
    QString mostrada;
};
std::variant<CaminoAbierto, FalloDeArchivo> abrirCamino(const QString& ruta, Fin fin,
                                                        bool paraLeerla);

} // namespace Escritura
