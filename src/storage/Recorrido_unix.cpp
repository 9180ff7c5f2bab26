// The walk over the real folders: every name is opened with O_PATH and
// O_NOFOLLOW in the folder opened before it, so that what is looked at
// (fstat, and readlinkat for a link) is what was opened, and nothing can be
// swapped between the look and the use.

#include "storage/Recorrido.h"

#include "storage/Archivo_plataforma.h"
#include "storage/Escritura.h"
#include "storage/Escritura_unix.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace Escritura {

namespace {

// The folders that the walks of one run over many files opened
// (Escritura::Lote), each under the path the walk showed for it, and only
// those reached by their names alone, no link followed on the way. A few
// dozen at most, so a run over thousands of folders holds few descriptors.
struct Caminos
{
    std::map<QString, Descriptor> carpetas;
};
constexpr std::size_t kMaxCaminos = 64;

Caminos* caminosDelLote()
{
    std::shared_ptr<void>* lugar = Lote::deLaPlataforma();
    if (!lugar)
        return nullptr;
    if (!*lugar)
        *lugar = std::make_shared<Caminos>();
    return static_cast<Caminos*>(lugar->get());
}

class ArbolUnix final : public Arbol
{
public:
    ArbolUnix() = default;
    // A walk of an absolute path that keeps in `caminos` each folder it
    // opens by its name alone, from the folder shown as `camino`.
    ArbolUnix(Caminos* caminos, QString camino) : m_caminos(caminos), m_camino(std::move(camino)) {}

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
            if (h.tipo == Hallado::Tipo::Carpeta)
                guardar(nombre, fd);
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
        // What comes after a link is no longer the path's own names.
        m_caminos = nullptr;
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
    void guardar(const QByteArray& nombre, int fd)
    {
        if (!m_caminos)
            return;
        if (nombre == "..") {
            m_caminos = nullptr;
            return;
        }
        m_camino = unirRuta(m_camino, QFile::decodeName(nombre));
        if (m_caminos->carpetas.size() >= kMaxCaminos || m_caminos->carpetas.count(m_camino))
            return;
        Descriptor copia(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        if (copia.valido())
            m_caminos->carpetas.emplace(m_camino, std::move(copia));
    }

    static int abrirCarpeta(int desde, const char* nombre)
    {
        return sinInterrupcion(
            [&] { return ::openat(desde, nombre, O_PATH | O_DIRECTORY | O_CLOEXEC); });
    }

    Caminos* m_caminos = nullptr;
    QString m_camino;
};

// Where the run's walk of an absolute path may start: the folder it opened
// under the longest run of the path's first names (all of them, for a
// folder; all but the last, else), none of them "." or "..".
std::optional<Desde> desdeElLote(Caminos& caminos, const QString& ruta, Fin fin)
{
    QList<QByteArray> partes;
    for (const QByteArray& parte : QFile::encodeName(ruta).split('/')) {
        if (parte == "." || parte == "..")
            return std::nullopt;
        if (!parte.isEmpty())
            partes.append(parte);
    }
    std::optional<Desde> desde;
    QString camino = QStringLiteral("/");
    const qsizetype tope = fin == Fin::Carpeta ? partes.size() : partes.size() - 1;
    for (qsizetype i = 0; i < tope; ++i) {
        camino = unirRuta(camino, QFile::decodeName(partes[i]));
        const auto hallada = caminos.carpetas.find(camino);
        if (hallada != caminos.carpetas.end())
            desde = Desde{hallada->second.fd(), i + 1, camino};
    }
    if (desde) {
        // The walk takes a hand of its own.
        desde->carpeta = ::fcntl(desde->carpeta, F_DUPFD_CLOEXEC, 0);
        if (desde->carpeta < 0)
            return std::nullopt;
    }
    return desde;
}

} // namespace

std::variant<CaminoAbierto, FalloDeArchivo> abrirCamino(const QString& ruta, Fin fin,
                                                        bool paraLeerla)
{
    Caminos* caminos = ruta.startsWith(u'/') ? caminosDelLote() : nullptr;
    const std::optional<Desde> desde =
        caminos ? desdeElLote(*caminos, ruta, fin) : std::optional<Desde>();
    ArbolUnix arbol(caminos, desde ? desde->mostrada : QStringLiteral("/"));
    auto recorrido = recorrer(arbol, ruta, fin, desde ? &*desde : nullptr);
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
