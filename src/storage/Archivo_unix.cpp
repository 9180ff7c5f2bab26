// Reading a file and naming a failure on Unix.

#include "storage/Archivo.h"
#include "storage/Archivo_plataforma.h"

#include "model/Textos.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString motivoDelSistema(const QString& textoDelSistema)
{
    // Qt words a system error as qt_error_string() does, whatever the file
    // operation; the same words are looked up here.
    for (const auto& [error, motivo] : motivosPorErrno()) {
        if (textoDelSistema == qt_error_string(error))
            return motivo;
    }
    // Any other error the system words is named by its number.
    for (int numero = 1; numero < 200; ++numero) {
        if (textoDelSistema == qt_error_string(numero))
            return motivoDeErrno(numero);
    }
    return textoDelSistema;
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FalloDeArchivo{motivoDeErrno(errno)};
    struct stat datos
    {
    };
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        const bool carpeta = S_ISDIR(datos.st_mode);
        ::close(fd);
        return FalloDeArchivo{carpeta ? Textos::kEsCarpeta : Textos::kNoEsArchivoComun};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    }
    return std::nullopt;
}
