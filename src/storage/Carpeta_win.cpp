// The folder object on Windows, under every write: the folder is opened
// once and held, and every name is joined to it, never taken as a path;
// renames go through MoveFileExW and wait until
// they are on the disk; an old file keeps its second name as a hard link on
// NTFS, or as a copy where links are refused (FAT, exFAT, many shares); the
// turn is a lock on a byte of the lock file, which Windows releases when its
// holder dies.

#include "storage/Archivo_plataforma.h"
#include "storage/Carpeta.h"
#include "storage/PuntoDeFalla_win.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// A run holds the turn for the few calls of one pair: a turn held longer
// than this is not another run about to finish, and the run says who
// holds it instead of keeping the user waiting.
constexpr std::chrono::seconds kEsperaDeTurno{3};
constexpr std::chrono::milliseconds kReintentoDeTurno{20};
constexpr DWORD kBloque = 64 * 1024;
constexpr qint64 kMaxHuella = 64 * 1024 * 1024;

std::wstring ancha(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta).toStdWString();
}

ErrorDeCarpeta errorDeWindows()
{
    const DWORD codigo = ::GetLastError();
    return ErrorDeCarpeta{motivoDelSistema(qt_error_string(int(codigo))),
                          codigo == ERROR_ALREADY_EXISTS || codigo == ERROR_FILE_EXISTS};
}

// A handle that is closed once.
class Manija
{
public:
    explicit Manija(HANDLE h = INVALID_HANDLE_VALUE) : m_h(h) {}
    Manija(Manija&& otra) noexcept : m_h(otra.m_h) { otra.m_h = INVALID_HANDLE_VALUE; }
    Manija& operator=(Manija&& otra) noexcept
    {
        std::swap(m_h, otra.m_h);
        return *this;
    }
    ~Manija()
    {
        if (valida())
            ::CloseHandle(m_h);
    }
    HANDLE h() const { return m_h; }
    bool valida() const { return m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};

// Opens what stands under the path itself (a link, not where it leads),
// sharing everything, with the rights asked.
Manija abrirNombre(const QString& ruta, DWORD acceso, DWORD creacion = OPEN_EXISTING)
{
    return Manija(::CreateFileW(
        ancha(ruta).c_str(), acceso, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, creacion, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

QByteArray identidadDe(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info))
        return {};
    return QByteArray::number(quint64(info.dwVolumeSerialNumber)) + ':' +
           QByteArray::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

class TurnoWin final : public Turno
{
public:
    TurnoWin(Manija m, bool propio) : m_manija(std::move(m)), m_propio(propio) {}
    ~TurnoWin() override
    {
        // The user's own lock file goes with the turn; a run waiting on it
        // finds its name gone and makes a new one.
        if (m_propio) {
            FILE_DISPOSITION_INFO borrar{TRUE};
            ::SetFileInformationByHandle(m_manija.h(), FileDispositionInfo, &borrar, sizeof borrar);
        }
    }

private:
    Manija m_manija;
    bool m_propio;
};

class CarpetaWin final : public Carpeta
{
public:
    CarpetaWin(QString ruta, Manija carpeta, QByteArray identidad)
        : m_ruta(std::move(ruta)), m_carpeta(std::move(carpeta)), m_identidad(std::move(identidad))
    {
    }

    QString rutaDe(const QString& nombre) const override { return m_ruta + u'/' + nombre; }
    QByteArray identidad() const override { return m_identidad; }
    Entrada mirar(const QString& nombre) const override;
    QByteArray huella(const QString& nombre) const override;
    std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> tomarTurno(const QString& nombre) override;
    std::variant<Temporal, ErrorDeCarpeta>
    escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como) override;
    void quitarTemporalesMuertos(const QString& hoja) override;
    PosibleError renombrar(const QString& desde, const QString& hacia, bool soloSiLibre) override;
    PosibleError conservar(const QString& nombre, const QString& segundo) override;
    bool quitar(const QString& nombre) override;
    PosibleError sincronizar() override { return std::nullopt; } // every rename writes through

private:
    QString m_ruta;
    Manija m_carpeta; // held while the object lives
    QByteArray m_identidad;
};

Entrada CarpetaWin::mirar(const QString& nombre) const
{
    Entrada e;
    const QString ruta = rutaDe(nombre);
    WIN32_FILE_ATTRIBUTE_DATA datos{};
    if (!::GetFileAttributesExW(ancha(ruta).c_str(), GetFileExInfoStandard, &datos))
        return e;
    const DWORD a = datos.dwFileAttributes;
    e.tipo = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? Entrada::Tipo::Enlace
             : (a & FILE_ATTRIBUTE_DIRECTORY)   ? Entrada::Tipo::Otro
                                                : Entrada::Tipo::Archivo;
    const Manija m = abrirNombre(ruta, 0);
    BY_HANDLE_FILE_INFORMATION info{};
    if (m.valida() && ::GetFileInformationByHandle(m.h(), &info))
        e.unSoloNombre = info.nNumberOfLinks <= 1;
    e.esCarpeta = e.tipo == Entrada::Tipo::Otro;
    e.escribible = !(a & FILE_ATTRIBUTE_READONLY);
    e.propia = esDelUsuario(ruta);
    e.dueno = duenoDe(ruta);
    return e;
}

QByteArray CarpetaWin::huella(const QString& nombre) const
{
    const Entrada e = mirar(nombre);
    if (e.tipo == Entrada::Tipo::Nada)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QString ruta = rutaDe(nombre);
    const Manija m = e.tipo == Entrada::Tipo::Archivo ? abrirNombre(ruta, GENERIC_READ) : Manija();
    LARGE_INTEGER tamano{};
    if (!m.valida() || !::GetFileSizeEx(m.h(), &tamano) || tamano.QuadPart > kMaxHuella) {
        hash.addData(QByteArray(QByteArray("otro\0", 5) + QFileInfo(ruta).symLinkTarget().toUtf8() +
                                QByteArray::number(QFileInfo(ruta).size())));
        return hash.result().toHex();
    }
    QByteArray bloque(kBloque, Qt::Uninitialized);
    for (;;) {
        DWORD leidos = 0;
        if (!::ReadFile(m.h(), bloque.data(), kBloque, &leidos, nullptr)) {
            hash.reset();
            hash.addData(QByteArrayView("otro"));
            break;
        }
        if (leidos == 0)
            break;
        hash.addData(QByteArrayView(bloque.constData(), leidos));
    }
    return hash.result().toHex();
}

std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> CarpetaWin::tomarTurno(const QString& nombre)
{
    const QString ruta = rutaDe(nombre);
    const QDeadlineTimer limite(kEsperaDeTurno);
    for (;;) {
        Manija m = abrirNombre(ruta, GENERIC_READ | DELETE, OPEN_ALWAYS);
        const bool nuevo = m.valida() && ::GetLastError() != ERROR_ALREADY_EXISTS;
        if (!m.valida()) {
            const DWORD codigo = ::GetLastError();
            const Entrada e = mirar(nombre);
            // A lock marked to go by the run that held it: tried again, at
            // the pace of a held lock and no longer than one, so that a
            // holder slow to close it is not kept waiting by a spinning run.
            if (codigo == ERROR_ACCESS_DENIED && e.tipo == Entrada::Tipo::Nada &&
                !limite.hasExpired()) {
                QThread::msleep(kReintentoDeTurno.count());
                continue;
            }
            if (codigo == ERROR_ACCESS_DENIED && e.tipo == Entrada::Tipo::Archivo && !e.propia)
                return ErrorDeCarpeta{motivoEsDeOtro(ruta, e.dueno)};
            if (codigo == ERROR_ACCESS_DENIED && !limite.hasExpired()) {
                QThread::msleep(kReintentoDeTurno.count());
                continue;
            }
            ::SetLastError(codigo);
            return errorDeWindows();
        }
        const Entrada e = mirar(nombre);
        if (e.tipo != Entrada::Tipo::Archivo || !e.unSoloNombre)
            return ErrorDeCarpeta{Textos::kTurnoNoEsArchivo.arg(nombreParaMostrar(ruta))};
        OVERLAPPED desde{};
        if (::LockFileEx(m.h(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &desde)) {
            // Still the file under the name: not one marked to go meanwhile.
            const Manija ahora = abrirNombre(ruta, 0);
            if (ahora.valida() && identidadDe(ahora.h()) == identidadDe(m.h()))
                return std::make_unique<TurnoWin>(std::move(m), nuevo || e.propia);
        } else if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            return errorDeWindows();
        }
        m = Manija();
        // Windows does not tell who holds a lock: the file's owner is named.
        if (limite.hasExpired())
            return ErrorDeCarpeta{
                Textos::kTurnoTomado.arg(nombreParaMostrar(ruta), mostrable(e.dueno))};
        QThread::msleep(kReintentoDeTurno.count());
    }
}

// Writes the bytes through the handle, all of them, or why not.
std::optional<ErrorDeCarpeta> escribirTodo(HANDLE h, const char* datos, qsizetype largo)
{
    while (largo > 0) {
        DWORD escritos = 0;
        const DWORD parte = DWORD(std::min<qsizetype>(largo, kBloque));
        if (PuntoDeFalla::fallar() || !::WriteFile(h, datos, parte, &escritos, nullptr))
            return errorDeWindows();
        if (escritos == 0)
            return ErrorDeCarpeta{
                Textos::kDiscoLleno}; // a write that takes nothing and says nothing
        datos += escritos;
        largo -= escritos;
    }
    return std::nullopt;
}

std::variant<Temporal, ErrorDeCarpeta>
CarpetaWin::escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como)
{
    // The file under the name whose bytes go first, opened as the name it
    // is (a link is not followed) before the new file exists; a colleague's
    // is read no further than a sheet can grow. Windows gives a new file
    // the permissions its folder passes on, whoever may read it: the
    // program sets none of its own there.
    Manija anterior;
    qint64 tope = std::numeric_limits<qint64>::max();
    if (como.anexar) {
        const Entrada e = mirar(hoja);
        if (e.tipo == Entrada::Tipo::Enlace || e.tipo == Entrada::Tipo::Otro)
            return ErrorDeCarpeta{Textos::kNoEsArchivoComun};
        if (e.tipo == Entrada::Tipo::Archivo) {
            anterior = abrirNombre(rutaDe(hoja), GENERIC_READ);
            if (!anterior.valida())
                return errorDeWindows();
            if (!e.propia)
                tope = kMaxAjeno;
        }
    }
    for (int intento = 0; intento < 100; ++intento) {
        const QString nombre = prefijoTemporal(hoja) + azarDeNombre();
        // A plain new file: an open file cannot take another name here, so it
        // is closed, complete and flushed, before it does.
        Manija m(PuntoDeFalla::fallar()
                     ? INVALID_HANDLE_VALUE
                     : ::CreateFileW(ancha(rutaDe(nombre)).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m.valida()) {
            if (::GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return errorDeWindows();
        }
        std::optional<ErrorDeCarpeta> error;
        if (anterior.valida()) {
            QByteArray bloque(kBloque, Qt::Uninitialized);
            for (qint64 leidos = 0; !error;) {
                DWORD n = 0;
                if (!::ReadFile(anterior.h(), bloque.data(), kBloque, &n, nullptr))
                    error = errorDeWindows();
                else if (n == 0)
                    break;
                else if ((leidos += n) > tope)
                    error = ErrorDeCarpeta{motivoEsDeOtro(rutaDe(hoja), mirar(hoja).dueno)};
                else
                    error = escribirTodo(m.h(), bloque.constData(), n);
            }
        }
        if (!error)
            error = escribirTodo(m.h(), bytes.constData(), bytes.size());
        if (!error && (PuntoDeFalla::fallar() || !::FlushFileBuffers(m.h())))
            error = errorDeWindows();
        m = Manija();
        if (error) {
            ::DeleteFileW(ancha(rutaDe(nombre)).c_str());
            return *error;
        }
        return Temporal{nombre, nullptr};
    }
    return ErrorDeCarpeta{Textos::kYaExiste, true};
}

void CarpetaWin::quitarTemporalesMuertos(const QString& hoja)
{
    // A temporary its writer still has open cannot be removed here; one
    // that can was left by a run that is gone. Only the user's own.
    const QString prefijo = prefijoTemporal(hoja);
    const QFileInfoList temporales = entradasConNombre(
        m_ruta, prefijo, {}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
        QDir::NoSort, prefijo.size() + 6); // its six random characters
    for (const QFileInfo& temporal : temporales) {
        if (esDelUsuario(temporal.filePath()))
            ::DeleteFileW(ancha(temporal.filePath()).c_str());
    }
}

PosibleError CarpetaWin::renombrar(const QString& desde, const QString& hacia, bool soloSiLibre)
{
    const DWORD opciones = MOVEFILE_WRITE_THROUGH | (soloSiLibre ? 0 : MOVEFILE_REPLACE_EXISTING);
    if (!PuntoDeFalla::fallar() &&
        ::MoveFileExW(ancha(rutaDe(desde)).c_str(), ancha(rutaDe(hacia)).c_str(), opciones))
        return std::nullopt;
    return errorDeWindows();
}

PosibleError CarpetaWin::conservar(const QString& nombre, const QString& segundo)
{
    const std::wstring n = ancha(rutaDe(nombre));
    const std::wstring s = ancha(rutaDe(segundo));
    const Entrada e = mirar(nombre);
    if (PuntoDeFalla::fallar())
        return errorDeWindows();
    if (e.propia && e.tipo == Entrada::Tipo::Archivo &&
        ::CreateHardLinkW(s.c_str(), n.c_str(), nullptr))
        return std::nullopt;
    // No links here (FAT, exFAT, a share), or another user's file: a copy,
    // on the disk before the names change. A link is copied as a link.
    if (PuntoDeFalla::fallar() || !::CopyFileExW(n.c_str(), s.c_str(), nullptr, nullptr, nullptr,
                                                 COPY_FILE_FAIL_IF_EXISTS | COPY_FILE_COPY_SYMLINK))
        return errorDeWindows();
    const Manija copia = abrirNombre(rutaDe(segundo), GENERIC_WRITE);
    if (e.tipo == Entrada::Tipo::Archivo && (!copia.valida() || !::FlushFileBuffers(copia.h()))) {
        const ErrorDeCarpeta error = errorDeWindows();
        ::DeleteFileW(s.c_str());
        return error;
    }
    return std::nullopt;
}

bool CarpetaWin::quitar(const QString& nombre)
{
    const Entrada e = mirar(nombre);
    if (e.tipo == Entrada::Tipo::Nada)
        return true;
    if (e.tipo == Entrada::Tipo::Otro || !e.propia)
        return false;
    if (PuntoDeFalla::fallar())
        return false;
    return ::DeleteFileW(ancha(rutaDe(nombre)).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

} // namespace

std::variant<std::unique_ptr<Carpeta>, FalloDeArchivo> Carpeta::abrir(const QString& ruta)
{
    // The folder the user named, through the links of its path; a link (a
    // reparse point) of another account in its place is not followed.
    QString nombrada = ruta;
    while (nombrada.size() > 3 && (nombrada.endsWith(u'/') || nombrada.endsWith(u'\\')))
        nombrada.chop(1);
    const auto seguida = seguirEnlacesPropios(nombrada);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&seguida))
        return *fallo;
    const QString canonica = QFileInfo(std::get<QString>(seguida)).canonicalFilePath();
    if (canonica.isEmpty())
        return FalloDeArchivo{Textos::kNoExiste};
    if (!QFileInfo(canonica).isDir())
        return FalloDeArchivo{Textos::kRutaSinCarpeta};
    // Held open while the object lives, sharing neither its removal nor its
    // renaming, which Windows then refuses to others, so that the names
    // joined to its path stay in the folder that was opened; where another
    // program's handle already denies that sharing, shared fully.
    const auto abrirCarpeta = [&](DWORD compartir) {
        return Manija(::CreateFileW(ancha(canonica).c_str(), 0, compartir, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    };
    Manija m = abrirCarpeta(FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!m.valida())
        m = abrirCarpeta(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    QByteArray identidad = m.valida() ? identidadDe(m.h()) : QByteArray();
    if (identidad.isEmpty())
        identidad = canonica.toLower().toUtf8();
    return std::make_unique<CarpetaWin>(nombrada, std::move(m), identidad);
}

std::variant<Carpeta::ConNombre, FalloDeArchivo> Carpeta::abrirLaDe(const QString& ruta,
                                                                    Enlaces enlaces)
{
    // A file the user chose is written where the user's own link (a
    // reparse point) under its name leads; another account's is refused.
    QString destino = ruta;
    if (enlaces == Enlaces::Seguir) {
        if (auto fallo = revisarArchivoComun(ruta))
            return *fallo;
        auto seguida = seguirEnlacesPropios(ruta);
        if (auto* fallo = std::get_if<FalloDeArchivo>(&seguida))
            return *fallo;
        destino = std::get<QString>(seguida);
    }
    const QFileInfo info(destino);
    auto abierta = abrir(info.absolutePath());
    if (auto* fallo = std::get_if<FalloDeArchivo>(&abierta))
        return *fallo;
    return ConNombre{std::get<std::unique_ptr<Carpeta>>(std::move(abierta)), info.fileName()};
}

} // namespace Escritura
