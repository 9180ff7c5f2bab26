#include "storage/Archivo.h"

#include "model/Textos.h"

#include <QFileInfo>

std::optional<FalloDeArchivo> revisarArchivoComun(const QString& ruta, Enlaces enlaces)
{
    const QFileInfo info(ruta);
    if (enlaces == Enlaces::Reemplazar && info.isSymLink())
        return std::nullopt;
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (info.isDir())
        return FalloDeArchivo{Textos::kEsCarpeta};
    if (!info.isFile()) // a pipe, a device, a socket, or a link to nothing
        return FalloDeArchivo{Textos::kNoEsArchivoComun};
    return std::nullopt;
}
