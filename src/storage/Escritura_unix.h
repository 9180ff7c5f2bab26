#pragma once

#include "storage/Escritura_plataforma.h"

#include <QByteArray>

#include <sys/types.h>

#include <cerrno>
#include <variant>

// The pieces of the Unix write that the pair of sheets (Par_unix.cpp) puts
// together in its own order.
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

// A temporary of the program's own beside a target, created for this write
// alone and locked while it is written.
struct Temporal
{
    QByteArray ruta;
    Descriptor descriptor;
};
std::variant<Temporal, FalloDeArchivo> crearTemporal(const QString& destino);
// The old file's bytes (when `anexarDe` is given), then the new ones; the
// mode; the data on the disk.
Escrito llenarTemporal(Temporal& temporal, const QString& anexarDe, const QByteArray& bytes,
                       mode_t modo);
// A temporary that did not take its name goes.
void descartar(Temporal& temporal);
// The mode the file at `destino` has once written: the old file's (when
// `conservar`), or a new file's.
mode_t modoDe(const QString& destino, Lectores lectores, bool conservar);
// The temporary takes the name: replacing what is there, or (`crear`) only
// while nothing is; 0, or the system's error.
int darNombre(const QByteArray& temporal, const QByteArray& destino, bool crear);
// The folder of `ruta` on the disk, its new names included.
Escrito sincronizarCarpeta(const QString& ruta, bool destinoCambiado);
// Writes all the bytes, or false with errno set.
bool escribirTodo(int fd, const char* datos, qsizetype largo);
Escrito fallarConErrno(int numero, bool destinoCambiado = false);
// The answers of a file system that has no such thing (a FAT stick, a
// share): no Unix modes, no hard links, no sync of a folder; and no locks.
bool sinModos(int numero);
bool sinBloqueos(int numero);

} // namespace Escritura
