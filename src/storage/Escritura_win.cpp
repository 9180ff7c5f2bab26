// What only Windows asks of a write before it is made (the write itself goes
// through the folder object, Carpeta_win.cpp): a name its file systems take, and
// a file another program holds open or marks read-only, which cannot be
// replaced.

#include "storage/Archivo_plataforma.h"
#include "storage/Escritura_plataforma.h"

#include "model/TextosArchivos.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <string>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The longest name (UTF-16 units) of a file in a Windows folder.
constexpr qsizetype kNombreMaximoWindows = 255;

// The path as Windows' own calls take it.
std::wstring rutaDeWindows(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta).toStdWString();
}

// The reason of the last Windows error, in the program's words where it has them.
QString motivoDeWindows()
{
    return motivoDelSistema(qt_error_string(int(::GetLastError())));
}

// Opens the existing file with the rights asked, sharing everything, so that
// only what another program refuses to share stands in the way.
HANDLE abrirExistente(const QString& ruta, DWORD acceso)
{
    return ::CreateFileW(rutaDeWindows(ruta).c_str(), acceso,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

PosibleFallo revisarNombre(const QString& ruta)
{
    // Windows says a name longer than its file system takes does not exist.
    if (QFileInfo(ruta).fileName().size() > kNombreMaximoWindows)
        return FalloDeArchivo{Textos::kNombreLargo};
    return std::nullopt;
}

PosibleFallo revisarReemplazo(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return std::nullopt; // the write itself tells what stands there
    // The rights a rename over the file needs.
    const HANDLE h = abrirExistente(ruta, GENERIC_WRITE | DELETE);
    if (h == INVALID_HANDLE_VALUE)
        return FalloDeArchivo{motivoDeWindows()};
    ::CloseHandle(h);
    return std::nullopt;
}

} // namespace Escritura
