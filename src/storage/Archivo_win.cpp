// Reading a file and naming a failure on Windows.

#include "storage/Archivo.h"
#include "storage/Archivo_plataforma.h"

#include "model/TextosArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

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
    const auto seguida = seguirEnlacesPropios(ruta);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&seguida))
        return *fallo;
    archivo.setFileName(std::get<QString>(seguida));
    if (!archivo.open(QIODevice::ReadOnly))
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    return std::nullopt;
}

namespace {

// The owner of what stands under the path (a link itself, not where it
// leads), as Windows keeps it; nothing where the file system keeps none.
struct Dueno
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PSID sid = nullptr;
    ~Dueno()
    {
        if (descriptor)
            ::LocalFree(descriptor);
    }
};

bool leerDueno(const QString& ruta, Dueno& dueno)
{
    const HANDLE h = ::CreateFileW(
        QDir::toNativeSeparators(ruta).toStdWString().c_str(), READ_CONTROL,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const DWORD r = ::GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &dueno.sid,
                                      nullptr, nullptr, nullptr, &dueno.descriptor);
    ::CloseHandle(h);
    return r == ERROR_SUCCESS && dueno.sid;
}

// Whether the SID is the user running this program, or a group the user is
// a member of with the right to own files (Administrators, for a file made
// by an elevated program of the user's).
bool esElUsuario(PSID sid)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return true;
    char buffer[256];
    DWORD largo = 0;
    bool es = true;
    if (::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &largo))
        es = ::EqualSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, sid);
    BOOL miembro = FALSE;
    if (!es && ::CheckTokenMembership(nullptr, sid, &miembro))
        es = miembro;
    ::CloseHandle(token);
    return es;
}

} // namespace

std::optional<FalloDeArchivo> prepararCarpetaPropia(const QString& ruta)
{
    // The user's profile folders are the user's alone already.
    if (!QDir().mkpath(ruta))
        return FalloDeArchivo{Textos::kNoSePudoCrearCarpeta};
    return std::nullopt;
}

bool esPropioYPrivado(const QString& ruta)
{
    const QFileInfo info(ruta);
    return info.isFile() && !info.isSymLink() && esDelUsuario(ruta);
}

bool esDelUsuario(const QString& ruta)
{
    Dueno dueno;
    return !leerDueno(ruta, dueno) || esElUsuario(dueno.sid);
}

QString duenoDe(const QString& ruta)
{
    Dueno dueno;
    if (!leerDueno(ruta, dueno))
        return {};
    wchar_t nombre[256];
    wchar_t dominio[256];
    DWORD largoNombre = 256;
    DWORD largoDominio = 256;
    SID_NAME_USE uso{};
    if (::LookupAccountSidW(nullptr, dueno.sid, nombre, &largoNombre, dominio, &largoDominio, &uso))
        return QString::fromWCharArray(nombre, int(largoNombre));
    LPWSTR texto = nullptr;
    if (!::ConvertSidToStringSidW(dueno.sid, &texto))
        return {};
    const QString r = QString::fromWCharArray(texto);
    ::LocalFree(texto);
    return r;
}

namespace {

FalloDeArchivo deOtro(const QString& ruta)
{
    return FalloDeArchivo{motivoEsDeOtro(ruta, duenoDe(ruta))};
}

} // namespace

std::variant<QString, FalloDeArchivo> seguirEnlacesPropios(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (!info.isSymLink())
        return ruta;
    // A link (a reparse point) of another account is not followed.
    if (!esDelUsuario(ruta))
        return deOtro(ruta);
    return info.canonicalFilePath().isEmpty() ? ruta : info.canonicalFilePath();
}

std::optional<FalloDeArchivo> revisarAjeno(const QString& ruta, bool agregar)
{
    if (!hayAlgoEn(ruta) || esDelUsuario(ruta))
        return std::nullopt;
    const QFileInfo info(ruta);
    if (agregar && info.isFile() && !info.isSymLink() && info.size() <= kMaxAjeno)
        return std::nullopt;
    return deOtro(ruta);
}
