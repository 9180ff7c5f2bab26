// The walk over the real folders: every name is opened with O_PATH and
// O_NOFOLLOW in the folder opened before it, so that what is looked at
// (fstat, and readlinkat for a link) is what was opened, and nothing can be
// swapped between the look and the use.

#include "storage/Recorrido.h"

#include "storage/Archivo_plataforma.h"
#include "storage/Escritura_unix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Escritura {

namespace {

class ArbolUnix final : public Arbol
{
public:
    int raiz() override { return abrirCarpeta(AT_FDCWD, "/"); }
    int actual() override { return abrirCarpeta(AT_FDCWD, "."); }
    Hallado abrir(int carpeta, const QByteArray& nombre) override
    {
        Hallado h;
        const int fd = sinInterrupcion(
            [&] { return ::openat(carpeta, nombre.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC); });
        struct stat datos
        {
        };
        if (fd < 0 || ::fstat(fd, &datos) != 0) {
            h.error = errno;
            if (fd >= 0)
                ::close(fd);
            return h;
        }
        h.propio = datos.st_uid == ::geteuid();
        h.delSistema = datos.st_uid == 0;
        h.dueno = nombreDeUsuario(datos.st_uid);
        if (S_ISDIR(datos.st_mode) || S_ISLNK(datos.st_mode)) {
            h.tipo = S_ISDIR(datos.st_mode) ? Hallado::Tipo::Carpeta : Hallado::Tipo::Enlace;
            h.mano = fd;
        } else {
            h.tipo = Hallado::Tipo::Otro;
            ::close(fd);
        }
        return h;
    }
    DeCarpeta mirarCarpeta(int carpeta) override
    {
        struct stat datos
        {
        };
        if (::fstat(carpeta, &datos) != 0)
            return DeCarpeta{true, false}; // nothing known: as a shared folder
        return DeCarpeta{(datos.st_mode & S_ISVTX) && (datos.st_mode & S_IWOTH), datos.st_uid == 0};
    }
    std::variant<QByteArray, int> leerEnlace(int enlace) override
    {
        // The link opened itself (an empty name: that descriptor), never
        // whatever stands under its name now.
        QByteArray destino(4096, Qt::Uninitialized);
        const ssize_t largo = ::readlinkat(enlace, "", destino.data(), size_t(destino.size()));
        if (largo < 0)
            return errno;
        if (largo >= destino.size())
            return ENAMETOOLONG;
        destino.truncate(largo);
        return destino;
    }
    void soltar(int mano) override
    {
        if (mano >= 0)
            ::close(mano);
    }

private:
    static int abrirCarpeta(int desde, const char* nombre)
    {
        return sinInterrupcion(
            [&] { return ::openat(desde, nombre, O_PATH | O_DIRECTORY | O_CLOEXEC); });
    }
};

} // namespace

std::variant<CaminoAbierto, FalloDeArchivo> abrirCamino(const QString& ruta, Fin fin,
                                                        bool paraLeerla)
{
    ArbolUnix arbol;
    auto recorrido = recorrer(arbol, ruta, fin);
    if (auto* fallo = std::get_if<FalloDeArchivo>(&recorrido))
        return *fallo;
    Recorrido& r = std::get<Recorrido>(recorrido);
    Descriptor visto(r.carpeta);
    if (!paraLeerla)
        return CaminoAbierto{std::move(visto), r.nombre, r.mostrada};
    // The folder reached, opened again to be read and synced: "." of that
    // descriptor is that folder, whatever its path holds now.
    Descriptor fd(sinInterrupcion(
        [&] { return ::openat(visto.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!fd.valido())
        return FalloDeArchivo{motivoDeErrno(errno)};
    return CaminoAbierto{std::move(fd), r.nombre, r.mostrada};
}

} // namespace Escritura
