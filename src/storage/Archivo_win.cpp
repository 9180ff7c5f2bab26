// Reading a file and naming a failure on Windows.

#include "storage/Archivo.h"

#include "model/Textos.h"

#include <QFile>

#include <windows.h>

#include <utility>

namespace {

// The reasons users meet by Windows error code, the number behind the text
// of a Windows file error (Qt words it with qt_error_string()). A file that
// another program holds open, a sheet open in a spreadsheet, is met there.
const std::pair<int, QString> kMotivosDeWindows[] = {
    {ERROR_FILE_NOT_FOUND, Textos::kNoExiste},
    {ERROR_PATH_NOT_FOUND, Textos::kNoExiste},
    {ERROR_ACCESS_DENIED, Textos::kSinPermiso},
    {ERROR_SHARING_VIOLATION, Textos::kEnUso},
    {ERROR_LOCK_VIOLATION, Textos::kEnUso},
    {ERROR_DISK_FULL, Textos::kDiscoLleno},
    {ERROR_HANDLE_DISK_FULL, Textos::kDiscoLleno},
    {ERROR_WRITE_PROTECT, Textos::kSoloLectura},
    {ERROR_FILENAME_EXCED_RANGE, Textos::kNombreLargo},
    {ERROR_FILE_EXISTS, Textos::kYaExiste},
    {ERROR_ALREADY_EXISTS, Textos::kYaExiste},
    {ERROR_FILE_TOO_LARGE, Textos::kDemasiadoGrande},
};

} // namespace

QString motivoDelSistema(const QString& textoDelSistema)
{
    for (const auto& [error, motivo] : kMotivosDeWindows) {
        if (textoDelSistema == qt_error_string(error))
            return motivo;
    }
    return textoDelSistema;
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
    if (auto fallo = revisarArchivoComun(ruta))
        return fallo;
    archivo.setFileName(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    return std::nullopt;
}
