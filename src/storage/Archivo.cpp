/*
 * Words system errors for the user and judges what stands under a name before it is used as a
 * file. The error table is shared with the rest of storage, and motivoDeErrno() searches it by
 * number. revisarArchivoComun() relies on hayAlgoEn() to tell a free name from one held by
 * something that is not a regular file.
 */
#include "storage/Archivo.h"
#include "storage/Archivo_plataforma.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

// The table is static because the span only points into it; it is built on the first call and
// lasts until the program ends. Several errors may share one reason, so a reason does not lead
// back to a single number.
std::span<const std::pair<int, QString>> motivosPorErrno()
{
    // One error a line.
    // clang-format off
    static const std::pair<int, QString> tabla[] = {
        {ENOENT, Textos::kNoExiste},
        {ENOTDIR, Textos::kRutaSinCarpeta},
        {EACCES, Textos::kSinPermiso},
        {EPERM, Textos::kSinPermiso},
        {ENOSPC, Textos::kDiscoLleno},
#ifdef EDQUOT
        {EDQUOT, Textos::kCuotaAgotada},
#endif
        {EROFS, Textos::kSoloLectura},
        {ENAMETOOLONG, Textos::kNombreLargo},
        {EISDIR, Textos::kEsCarpeta},
        {EFBIG, Textos::kDemasiadoGrande},
        {EIO, Textos::kErrorDeEntradaSalida},
        {ELOOP, Textos::kEnlacesEnCirculo},
        {EMFILE, Textos::kDemasiadosAbiertos},
        {ENFILE, Textos::kDemasiadosAbiertos},
        {EBUSY, Textos::kOcupadoPorElSistema},
        {ETXTBSY, Textos::kProgramaEnUso},
        {EXDEV, Textos::kOtroDisco},
        {EINTR, Textos::kInterrumpido},
        {EAGAIN, Textos::kNoDisponible},
        {ENOMEM, Textos::kSinMemoria},
        {EEXIST, Textos::kYaExiste},
        {EINVAL, Textos::kNoAdmitido},
        {EOPNOTSUPP, Textos::kNoAdmitido},
        {ENXIO, Textos::kNoDisponible},
        {ENODEV, Textos::kNoDisponible},
#ifdef ESTALE
        {ESTALE, Textos::kRedPerdida},
#endif
    };
    // clang-format on
    return tabla;
}

QString motivoDeErrno(int numero)
{
    for (const auto& [error, motivo] : motivosPorErrno()) {
        if (error == numero)
            return motivo;
    }
    return Textos::kErrorDelSistema.arg(numero); // never the system's own words
}

QString motivoEsDeOtro(const QString& ruta, const QString& dueno)
{
    return Textos::kEsDeOtro.arg(nombreParaMostrar(ruta), mostrable(dueno));
}

bool hayAlgoEn(const QString& ruta)
{
    const QFileInfo info(ruta);
    // exists() follows links and is false for a link to nothing; isSymLink() catches that case, so
    // such a name does not count as free.
    return info.exists() || info.isSymLink();
}

std::optional<FalloDeArchivo> revisarArchivoComun(const QString& ruta, Enlaces enlaces)
{
    const QFileInfo info(ruta);
    // This comes before the other checks because isDir() and isFile() look through a link: one
    // that points to a folder would be refused, though here the link itself is replaced.
    if (enlaces == Enlaces::Reemplazar && info.isSymLink())
        return std::nullopt;
    // A free name must leave here, since isFile() is false for it too and it would be reported as
    // not a regular file.
    if (!hayAlgoEn(ruta))
        return std::nullopt;
    if (info.isDir())
        return FalloDeArchivo{Textos::kEsCarpeta};
    if (!info.isFile()) // a pipe, a device, a socket, or a link to nothing
        return FalloDeArchivo{Textos::kNoEsArchivoComun};
    return std::nullopt;
}

QFileInfoList entradasConNombre(const QString& carpeta, const QString& prefijo,
                                const QString& sufijo, QDir::Filters filtros, QDir::SortFlags orden,
                                qsizetype largo)
{
    QFileInfoList entradas = QDir(carpeta).entryInfoList(filtros, orden);
    entradas.removeIf([&](const QFileInfo& entrada) {
        const QString nombre = entrada.fileName();
        // The size check keeps prefix and suffix from overlapping: "abc" begins with "ab" and ends
        // with "bc", but its 3 characters are fewer than 4, so it is dropped. A negative `largo`
        // accepts any length.
        return (largo >= 0 && nombre.size() != largo) ||
               nombre.size() < prefijo.size() + sufijo.size() ||
               !nombre.startsWith(prefijo, Qt::CaseInsensitive) ||
               !nombre.endsWith(sufijo, Qt::CaseInsensitive);
    });
    return entradas;
}
