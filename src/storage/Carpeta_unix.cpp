// The folder object on Unix, under every write: the folder is opened once
// and every call names a plain name relative to it (openat, renameat,
// linkat, unlinkat), so that nothing can lead a run out of it; whatever
// stands under a name is opened without following a link and looked at
// (fstat) before it is used.

#include "storage/Carpeta.h"

#include "storage/Archivo_plataforma.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Escritura_unix.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdio>
#include <limits>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// A run holds the turn for the few calls of one pair: a turn held longer
// than this is not another run of the program's about to finish, and the
// run says who holds it instead of keeping the user waiting.
constexpr std::chrono::seconds kEsperaDeTurno{3};
constexpr std::chrono::milliseconds kReintentoDeTurno{20};
// A marker of the turn is written at once after it is made; one still
// unfinished after this long was left by a run killed in between.
constexpr std::chrono::seconds kMarcaCortada{1};
// No run holds a marker this long: one this old was left by a run that is
// gone, whatever boot or machine it names.
constexpr std::chrono::seconds kMarcaVieja{60};
// A sheet's old file is copied a block at a time; a file larger than this is
// fingerprinted by its size and times alone.
constexpr qsizetype kBloque = 64 * 1024;
constexpr qint64 kMaxHuella = 64 * 1024 * 1024;

QByteArray nombreEnBytes(const QString& nombre)
{
    return QFile::encodeName(nombre);
}

// Who holds the lock on the open file, as the system lists its locks
// (/proc/locks): the user running the process holding it; where the list
// does not tell (a lock held on another machine), the file's owner.
QString quienTiene(int fd)
{
    struct stat datos
    {
    };
    if (::fstat(fd, &datos) != 0)
        return {};
    const QByteArray inodo = QByteArray::number(quint64(datos.st_ino));
    QFile locks(u"/proc/locks"_s);
    if (locks.open(QIODevice::ReadOnly)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiting one
        // ("1: -> FLOCK ...") holds nothing.
        for (QByteArray linea = locks.readLine(512); !linea.isEmpty();
             linea = locks.readLine(512)) {
            const QList<QByteArray> campos = linea.simplified().split(' ');
            if (campos.size() < 6 || campos[1] == "->" || campos[5].split(':').value(2) != inodo)
                continue;
            struct stat proceso
            {
            };
            if (::stat(QByteArray("/proc/" + campos[4]).constData(), &proceso) == 0)
                return nombreDeUsuario(proceso.st_uid);
        }
    }
    return nombreDeUsuario(datos.st_uid);
}

// Copies what is left of `desde` into `hacia` a block at a time, so that a
// file of any size needs the same little memory, and never more than `tope`
// bytes: 0, the system's error, or EFBIG past the limit.
int copiarBloques(int desde, int hacia, qint64 tope)
{
    QByteArray bloque(kBloque, Qt::Uninitialized);
    qint64 copiados = 0;
    for (;;) {
        const ssize_t n =
            sinInterrupcion([&] { return ::read(desde, bloque.data(), size_t(kBloque)); });
        if (n == 0)
            return 0;
        if (n < 0)
            return errno;
        copiados += n;
        if (copiados > tope)
            return EFBIG;
        if (!escribirTodo(hacia, bloque.constData(), n))
            return errno;
    }
}

ErrorDeCarpeta errorDe(int numero)
{
    return ErrorDeCarpeta{motivoDeErrno(numero), numero == EEXIST};
}

mode_t modoDeArchivoNuevo()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

// The mode a replaced file passes on, without its special bits: only a
// regular file of the user's own with one name, as fstat found it on the
// descriptor opened. A file with a second name may be another file of the
// user's that someone linked there (a private one, or one group-readable),
// whose mode says nothing of this file's readers.
std::optional<mode_t> modoQueSeConserva(const struct stat& datos)
{
    if (!S_ISREG(datos.st_mode) || datos.st_uid != ::geteuid() || datos.st_nlink != 1)
        return std::nullopt;
    return datos.st_mode & 0777;
}

// Which boot of this machine: a process number means nothing across one.
QByteArray arranque()
{
    QFile f(u"/proc/sys/kernel/random/boot_id"_s);
    return f.open(QIODevice::ReadOnly) ? f.readLine(64).trimmed() : QByteArray();
}

class TurnoUnix final : public Turno
{
public:
    // `quitar`: the user's own files of the turn, removed as it ends.
    TurnoUnix(int carpeta, QList<QByteArray> quitar, Descriptor fd)
        : m_carpeta(carpeta), m_quitar(std::move(quitar)), m_fd(std::move(fd))
    {
    }
    ~TurnoUnix() override
    {
        // Removed while still held: a run waiting on the same file finds it
        // gone and makes a new one. Another user's stays as it is.
        for (const QByteArray& nombre : m_quitar)
            sinInterrupcion([&] { return ::unlinkat(m_carpeta, nombre.constData(), 0); });
    }

private:
    int m_carpeta;
    QList<QByteArray> m_quitar;
    Descriptor m_fd;
};

class CarpetaUnix final : public Carpeta
{
public:
    CarpetaUnix(QString ruta, Descriptor fd, QByteArray identidad)
        : m_ruta(std::move(ruta)), m_fd(std::move(fd)), m_identidad(std::move(identidad))
    {
    }

    QString rutaDe(const QString& nombre) const override { return unirRuta(m_ruta, nombre); }
    QByteArray identidad() const override { return m_identidad; }
    Entrada mirar(const QString& nombre) const override;
    QByteArray huella(const QString& nombre) const override;
    std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> tomarTurno(const QString& nombre) override;
    std::variant<Temporal, ErrorDeCarpeta>
    escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como) override;
    void quitarTemporalesMuertos(const QString& hoja) override
    {
        quitarTemporalesMuertosDe({hoja});
    }
    void quitarTemporalesMuertosDe(const QStringList& hojas) override;
    PosibleError renombrar(const QString& desde, const QString& hacia, bool soloSiLibre) override;
    PosibleError conservar(const QString& nombre, const QString& segundo) override;
    bool quitar(const QString& nombre) override;
    PosibleError sincronizar() override;

private:
    // What stands under the name, opened without following a link and
    // without touching it (a pipe or a device is not opened for reading):
    // its fstat on that descriptor, or nothing.
    Descriptor abrirParaMirar(const QByteArray& nombre) const
    {
#ifdef O_PATH
        return Descriptor(sinInterrupcion([&] {
            return ::openat(m_fd.fd(), nombre.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        }));
#else
        return abrirExistente(nombre);
#endif
    }
    std::optional<struct stat> estadoAbierto(const QByteArray& nombre) const
    {
        const Descriptor fd = abrirParaMirar(nombre);
        struct stat datos
        {
        };
        if (!fd.valido() || ::fstat(fd.fd(), &datos) != 0)
            return std::nullopt;
        return datos;
    }

    // Opens an existing name for reading, never through a link nor waiting.
    Descriptor abrirExistente(const QByteArray& nombre, int modo = O_RDONLY) const
    {
        return Descriptor(sinInterrupcion([&] {
            return ::openat(m_fd.fd(), nombre.constData(),
                            modo | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }));
    }
    // Why what stands under the name is not a file to read: what it is and,
    // when it is another user's, whose.
    QString motivoDeTipo(const QString& nombre, const struct stat& datos) const
    {
        const QString dueno = nombreDeUsuario(datos.st_uid);
        if (datos.st_uid != ::geteuid() && S_ISLNK(datos.st_mode))
            return motivoEsDeOtro(rutaDe(nombre), dueno);
        if (S_ISDIR(datos.st_mode))
            return datos.st_uid == ::geteuid() ? Textos::kEsCarpeta
                                               : Textos::kEsCarpetaDe.arg(mostrable(dueno));
        return datos.st_uid == ::geteuid() ? Textos::kNoEsArchivoComun
                                           : Textos::kNoEsArchivoComunDe.arg(mostrable(dueno));
    }
    // Why the name could not be opened (errno `numero`), told by what stands
    // there now and whose it is.
    QString motivoDeLoQueHay(const QString& nombre, int numero) const
    {
        const auto datos = estadoAbierto(nombreEnBytes(nombre));
        if (!datos)
            return motivoDeErrno(numero);
        if (!S_ISREG(datos->st_mode))
            return motivoDeTipo(nombre, *datos);
        if (datos->st_uid != ::geteuid() && (numero == EACCES || numero == EPERM))
            return motivoEsDeOtro(rutaDe(nombre), nombreDeUsuario(datos->st_uid));
        return motivoDeErrno(numero);
    }
    bool estado(const QByteArray& nombre, struct stat& datos) const
    {
        return ::fstatat(m_fd.fd(), nombre.constData(), &datos, AT_SYMLINK_NOFOLLOW) == 0;
    }
    std::optional<ErrorDeCarpeta> turnoInvalido(const QString& nombre, int numero) const;
    std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> turnoSinBloqueos(const QString& nombre);
    PosibleError copiar(const QByteArray& desde, const QByteArray& hacia);

    QString m_ruta;
    Descriptor m_fd;
    QByteArray m_identidad;
    bool m_sinBloqueos = false; // the turn is a marker: the file system keeps no locks
};

Entrada CarpetaUnix::mirar(const QString& nombre) const
{
    struct stat datos
    {
    };
    Entrada e;
    if (!estado(nombreEnBytes(nombre), datos))
        return e;
    e.tipo = S_ISREG(datos.st_mode)   ? Entrada::Tipo::Archivo
             : S_ISLNK(datos.st_mode) ? Entrada::Tipo::Enlace
                                      : Entrada::Tipo::Otro;
    e.propia = datos.st_uid == ::geteuid();
    e.unSoloNombre = datos.st_nlink <= 1 || S_ISDIR(datos.st_mode);
    e.esCarpeta = S_ISDIR(datos.st_mode);
    e.escribible = !e.propia || (datos.st_mode & S_IWUSR) || ::geteuid() == 0;
    e.dueno = nombreDeUsuario(datos.st_uid);
    return e;
}

QByteArray CarpetaUnix::huella(const QString& nombre) const
{
    const QByteArray n = nombreEnBytes(nombre);
    struct stat datos
    {
    };
    if (!estado(n, datos))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray identidad = QByteArray::number(quint64(datos.st_dev)) + ':' +
                                 QByteArray::number(quint64(datos.st_ino)) + ':' +
                                 QByteArray::number(qint64(datos.st_size)) + ':' +
                                 QByteArray::number(qint64(datos.st_mtime));
    if (S_ISLNK(datos.st_mode)) {
        char destino[4096];
        const ssize_t n2 = ::readlinkat(m_fd.fd(), n.constData(), destino, sizeof destino);
        hash.addData(
            QByteArray(QByteArray("enlace\0", 7) + QByteArray(destino, qMax<ssize_t>(n2, 0))));
        return hash.result().toHex();
    }
    const Descriptor fd =
        S_ISREG(datos.st_mode) && datos.st_size <= kMaxHuella ? abrirExistente(n) : Descriptor();
    struct stat abierto
    {
    };
    if (!fd.valido() || ::fstat(fd.fd(), &abierto) != 0 || abierto.st_ino != datos.st_ino) {
        hash.addData(QByteArray(QByteArray("otro\0", 5) + identidad));
        return hash.result().toHex();
    }
    QByteArray bloque(kBloque, Qt::Uninitialized);
    for (;;) {
        const ssize_t leidos =
            sinInterrupcion([&] { return ::read(fd.fd(), bloque.data(), size_t(kBloque)); });
        if (leidos < 0) {
            hash.reset();
            hash.addData(QByteArray(QByteArray("otro\0", 5) + identidad));
            break;
        }
        if (leidos == 0)
            break;
        hash.addData(QByteArrayView(bloque.constData(), leidos));
    }
    return hash.result().toHex();
}

// Why the file under the lock's name cannot serve as the lock: another
// user's that this user cannot open, a link, a folder, or a file with more
// than one name, any of which someone else may have put there.
std::optional<ErrorDeCarpeta> CarpetaUnix::turnoInvalido(const QString& nombre, int numero) const
{
    const Entrada e = mirar(nombre);
    const QString ruta = nombreParaMostrar(rutaDe(nombre));
    if (e.tipo == Entrada::Tipo::Nada)
        return std::nullopt; // gone meanwhile: tried again
    if (e.tipo != Entrada::Tipo::Archivo || !e.unSoloNombre)
        return ErrorDeCarpeta{Textos::kTurnoNoEsArchivo.arg(ruta)};
    if (!e.propia && (numero == EACCES || numero == EPERM))
        return ErrorDeCarpeta{motivoEsDeOtro(rutaDe(nombre), e.dueno)};
    if (numero != 0)
        return ErrorDeCarpeta{motivoDeErrno(numero)};
    return std::nullopt;
}

std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> CarpetaUnix::tomarTurno(const QString& nombre)
{
    const QByteArray n = nombreEnBytes(nombre);
    const QDeadlineTimer limite(kEsperaDeTurno);
    for (;;) {
        // A new lock is readable by all, so that every user of a shared
        // folder can take turns on it; it is never written, only locked.
        bool nuevo = true;
        Descriptor fd(sinInterrupcion([&] {
            return ::openat(m_fd.fd(), n.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        }));
        if (fd.valido()) {
            ::fchmod(fd.fd(), 0644); // whatever the umask; a FAT stick keeps none
        } else if (errno == EEXIST) {
            nuevo = false;
            fd = abrirExistente(n);
        } else {
            return errorDe(errno);
        }
        const int numero = fd.valido() ? 0 : errno;
        // A lease another program holds on the lock file: waited for like
        // a held lock, then named with its owner.
        if (numero == EWOULDBLOCK) {
            if (limite.hasExpired())
                return ErrorDeCarpeta{Textos::kTurnoTomado.arg(nombreParaMostrar(rutaDe(nombre)),
                                                               mostrable(mirar(nombre).dueno))};
            QThread::msleep(kReintentoDeTurno.count());
            continue;
        }
        struct stat abierto
        {
        };
        if (!fd.valido() || ::fstat(fd.fd(), &abierto) != 0 || !S_ISREG(abierto.st_mode) ||
            abierto.st_nlink != 1) {
            if (auto e = turnoInvalido(nombre, numero == ELOOP ? 0 : numero))
                return *e;
            continue;
        }
        if (sinInterrupcion([&] { return ::flock(fd.fd(), LOCK_EX | LOCK_NB); }) == 0) {
            struct stat nombreAhora
            {
            };
            if (estado(n, nombreAhora) && nombreAhora.st_ino == abierto.st_ino &&
                nombreAhora.st_dev == abierto.st_dev)
                return std::make_unique<TurnoUnix>(
                    m_fd.fd(),
                    abierto.st_uid == ::geteuid() ? QList<QByteArray>{n} : QList<QByteArray>{},
                    std::move(fd));
        } else if (sinBloqueos(errno)) {
            if (nuevo)
                ::unlinkat(m_fd.fd(), n.constData(), 0);
            m_sinBloqueos = true;
            return turnoSinBloqueos(nombre);
        } else if (errno != EWOULDBLOCK) {
            return errorDe(errno);
        }
        if (limite.hasExpired())
            return ErrorDeCarpeta{Textos::kTurnoTomado.arg(nombreParaMostrar(rutaDe(nombre)),
                                                           mostrable(quienTiene(fd.fd())))};
        fd.cerrar();
        QThread::msleep(kReintentoDeTurno.count());
    }
}

// Where the file system keeps no locks (some network shares): a marker made
// only while its name is free, holding who made it; one that a run of this
// user on this machine left when it died is removed, and so is one of the
// user's own that a run killed while making it left empty. The plain lock
// file, when it is the user's, goes with the turn.
std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta>
CarpetaUnix::turnoSinBloqueos(const QString& nombre)
{
    const QString marca = nombre + u"-pid"_s;
    const QByteArray n = nombreEnBytes(marca);
    QList<QByteArray> quitar{n};
    if (const Entrada cerrojo = mirar(nombre);
        cerrojo.tipo == Entrada::Tipo::Archivo && cerrojo.propia && cerrojo.unSoloNombre)
        quitar.append(nombreEnBytes(nombre));
    const QByteArray quien = QByteArray::number(qint64(::getpid())) + ' ' + arranque() + '\n';
    const QDeadlineTimer limite(kEsperaDeTurno);
    for (;;) {
        Descriptor fd(sinInterrupcion([&] {
            return ::openat(m_fd.fd(), n.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        }));
        if (fd.valido()) {
            if (!escribirTodo(fd.fd(), quien.constData(), quien.size()) ||
                sinInterrupcion([&] { return ::fdatasync(fd.fd()); }) != 0) {
                const int numero = errno;
                ::unlinkat(m_fd.fd(), n.constData(), 0);
                return errorDe(numero);
            }
            return std::make_unique<TurnoUnix>(m_fd.fd(), quitar, std::move(fd));
        }
        if (errno != EEXIST)
            return errorDe(errno);
        const Entrada e = mirar(marca);
        const Descriptor otro = abrirExistente(n);
        char leido[128] = {};
        const ssize_t largo =
            otro.valido()
                ? sinInterrupcion([&] { return ::read(otro.fd(), leido, sizeof leido - 1); })
                : -1;
        const QByteArray texto(leido, qMax<ssize_t>(largo, 0));
        const QList<QByteArray> campos = texto.trimmed().split(' ');
        struct stat datos
        {
        };
        const qint64 edad = otro.valido() && ::fstat(otro.fd(), &datos) == 0
                                ? qint64(::time(nullptr) - datos.st_mtime)
                                : 0;
        // Unfinished, or not what a run writes (garbage, a process number
        // of another boot), once its writer had time to finish it; or
        // older than any run holds one.
        bool numero = false;
        const qint64 pid = campos.size() == 2 ? campos[0].toLongLong(&numero) : 0;
        const bool bienFormada = texto.endsWith('\n') && numero && pid > 0;
        const bool muerto =
            edad >= kMarcaVieja.count() ||
            (edad >= kMarcaCortada.count() && (!bienFormada || campos[1] != arranque())) ||
            (bienFormada && campos[1] == arranque() && ::kill(pid_t(pid), 0) != 0 &&
             errno == ESRCH);
        // Only the user's own marker goes (a second name of it elsewhere
        // stays as it is).
        if (e.tipo == Entrada::Tipo::Archivo && e.propia && muerto) {
            ::unlinkat(m_fd.fd(), n.constData(), 0);
            continue;
        }
        if (limite.hasExpired()) {
            if (!e.propia)
                return ErrorDeCarpeta{motivoEsDeOtro(rutaDe(marca), e.dueno)};
            return ErrorDeCarpeta{
                Textos::kTurnoTomado.arg(nombreParaMostrar(rutaDe(marca)), mostrable(e.dueno))};
        }
        QThread::msleep(kReintentoDeTurno.count());
    }
}

std::variant<Temporal, ErrorDeCarpeta>
CarpetaUnix::escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como)
{
    const mode_t nuevo = como.lectores == Lectores::Dueno ? 0600 : modoDeArchivoNuevo();
    const QByteArray h = nombreEnBytes(hoja);
    mode_t modo = nuevo;
    // The file under the name whose bytes go first, opened without following
    // a link before the new file exists, and looked at on that descriptor
    // alone: its kind, owner and names decide, and its mode and its bytes
    // come from it. A colleague's is read no further than a sheet can grow,
    // so nothing another user leaves fills the disk.
    Descriptor anterior;
    qint64 tope = std::numeric_limits<qint64>::max();
    if (como.anexar) {
        // A lease another program holds on it is waited for as a held turn
        // is, then named with its holder.
        const QDeadlineTimer limite(kEsperaDeTurno);
        for (anterior = abrirExistente(h); !anterior.valido() && errno == EWOULDBLOCK;
             anterior = abrirExistente(h)) {
            if (limite.hasExpired()) {
                const Descriptor visto = abrirParaMirar(h);
                return ErrorDeCarpeta{Textos::kTomadoPor.arg(nombreParaMostrar(rutaDe(hoja)),
                                                             mostrable(quienTiene(visto.fd())))};
            }
            QThread::msleep(kReintentoDeTurno.count());
        }
        if (!anterior.valido() && errno != ENOENT)
            return ErrorDeCarpeta{motivoDeLoQueHay(hoja, errno)};
        struct stat datos
        {
        };
        if (anterior.valido()) {
            if (::fstat(anterior.fd(), &datos) != 0)
                return errorDe(errno);
            if (!S_ISREG(datos.st_mode))
                return ErrorDeCarpeta{motivoDeTipo(hoja, datos)};
            if (datos.st_uid != ::geteuid()) {
                if (datos.st_nlink != 1 || datos.st_size > kMaxAjeno)
                    return ErrorDeCarpeta{
                        motivoEsDeOtro(rutaDe(hoja), nombreDeUsuario(datos.st_uid))};
                tope = kMaxAjeno;
            } else if (datos.st_nlink != 1) {
                // Its bytes could be any file of the user's that another
                // user linked here: they never go to a file others may read.
                return ErrorDeCarpeta{Textos::kConOtroNombre.arg(
                    nombreParaMostrar(rutaDe(hoja)), mostrable(nombreDeUsuario(datos.st_uid)))};
            }
            if (como.conservarModo)
                modo = modoQueSeConserva(datos).value_or(nuevo);
            ::fcntl(anterior.fd(), F_SETFL, ::fcntl(anterior.fd(), F_GETFL) & ~O_NONBLOCK);
        }
    } else if (como.conservarModo) {
        if (const auto datos = estadoAbierto(h))
            modo = modoQueSeConserva(*datos).value_or(nuevo);
    }
    for (int intento = 0; intento < 100; ++intento) {
        const QString nombre = prefijoTemporal(hoja) + azarDeNombre();
        const QByteArray n = nombreEnBytes(nombre);
        auto fd = std::make_shared<Descriptor>(sinInterrupcion([&] {
            return ::openat(m_fd.fd(), n.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        }));
        if (!fd->valido()) {
            if (errno == EEXIST)
                continue;
            return errorDe(errno);
        }
        // Held while this run lives: a run that finds it unlocked knows its
        // writer is gone. Where the file system keeps no locks, it is
        // written all the same.
        if (sinInterrupcion([&] { return ::flock(fd->fd(), LOCK_EX | LOCK_NB); }) != 0 &&
            !sinBloqueos(errno)) {
            ::unlinkat(m_fd.fd(), n.constData(), 0);
            continue;
        }
        int numero = anterior.valido() ? copiarBloques(anterior.fd(), fd->fd(), tope) : 0;
        // The mode before the data reach the disk, so both get there
        // together. A file system without Unix modes (a FAT stick, a share)
        // refuses any change of mode: it keeps the one its mount gives every
        // file, and that is no failure of the write.
        if (numero == 0 && (!escribirTodo(fd->fd(), bytes.constData(), bytes.size()) ||
                            (sinInterrupcion([&] { return ::fchmod(fd->fd(), modo); }) != 0 &&
                             !noLoAdmite(errno)) ||
                            sinInterrupcion([&] { return ::fdatasync(fd->fd()); }) != 0))
            numero = errno;
        if (numero != 0) {
            ::unlinkat(m_fd.fd(), n.constData(), 0);
            if (numero == EFBIG && tope != std::numeric_limits<qint64>::max())
                return ErrorDeCarpeta{motivoEsDeOtro(rutaDe(hoja), mirar(hoja).dueno)};
            return errorDe(numero);
        }
        return Temporal{nombre, fd};
    }
    return errorDe(EEXIST);
}

// The program's temporaries in the folder (".NAME.ecizep-" and six
// characters), as the folder holds them now: one read of all its names.
QList<QByteArray> leerTemporales(int carpeta)
{
    QList<QByteArray> temporales;
    const int copia = ::dup(carpeta);
    DIR* lista = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!lista) {
        if (copia >= 0)
            ::close(copia);
        return temporales;
    }
    ::rewinddir(lista);
    constexpr QByteArrayView kMarca(".ecizep-");
    while (const dirent* e = ::readdir(lista)) {
        const QByteArrayView nombre(e->d_name);
        if (nombre.startsWith('.') && nombre.size() > kMarca.size() + 7 &&
            nombre.sliced(nombre.size() - 6 - kMarca.size(), kMarca.size()) == kMarca)
            temporales.append(nombre.toByteArray());
    }
    ::closedir(lista);
    return temporales;
}

void CarpetaUnix::quitarTemporalesMuertosDe(const QStringList& hojas)
{
    QList<QByteArray> prefijos;
    for (const QString& hoja : hojas)
        prefijos.append(nombreEnBytes(prefijoTemporal(hoja)));
    // In a run over many files, what the folder held at its first read;
    // each name is tried once in the run (what stays is another run's).
    QList<QByteArray>* enElLote = nullptr;
    if (auto* leidos = Lote::leidos()) {
        auto leido = leidos->find(m_identidad);
        if (leido == leidos->end())
            leido = leidos->insert(m_identidad, leerTemporales(m_fd.fd()));
        enElLote = &*leido;
    }
    const QList<QByteArray> temporales = enElLote ? *enElLote : leerTemporales(m_fd.fd());
    QList<QByteArray> nombres;
    for (const QByteArray& nombre : temporales) {
        for (const QByteArray& prefijo : prefijos) {
            if (nombre.startsWith(prefijo) && nombre.size() == prefijo.size() + 6) {
                nombres.append(nombre);
                if (enElLote)
                    enElLote->removeOne(nombre);
            }
        }
    }
    for (const QByteArray& nombre : nombres) {
        struct stat datos
        {
        };
        struct stat ahora
        {
        };
        // Looked at before it is opened: another user's decoys cost no open.
        if (!estado(nombre, datos) || !S_ISREG(datos.st_mode) || datos.st_uid != ::geteuid())
            continue;
        const Descriptor fd = abrirExistente(nombre);
        // Only the user's own; one that nobody holds was left by a run that
        // was killed.
        if (!fd.valido() || ::fstat(fd.fd(), &datos) != 0 || !S_ISREG(datos.st_mode) ||
            datos.st_uid != ::geteuid() || datos.st_nlink != 1)
            continue;
        // Where the file system keeps no locks, the turn held by its marker
        // is the only sign: no other run of this pair lives meanwhile.
        const bool libre =
            sinInterrupcion([&] { return ::flock(fd.fd(), LOCK_EX | LOCK_NB); }) == 0 ||
            (m_sinBloqueos && sinBloqueos(errno));
        if (libre && estado(nombre, ahora) && ahora.st_ino == datos.st_ino)
            ::unlinkat(m_fd.fd(), nombre.constData(), 0);
    }
}

PosibleError CarpetaUnix::renombrar(const QString& desde, const QString& hacia, bool soloSiLibre)
{
    const QByteArray d = nombreEnBytes(desde);
    const QByteArray h = nombreEnBytes(hacia);
    if (!soloSiLibre) {
        if (sinInterrupcion([&] {
                return ::renameat(m_fd.fd(), d.constData(), m_fd.fd(), h.constData());
            }) != 0)
            return errorDe(errno);
        return std::nullopt;
    }
#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    constexpr unsigned kSinReemplazar = 1; // RENAME_NOREPLACE
    if (sinInterrupcion([&] {
            return int(::syscall(SYS_renameat2, m_fd.fd(), d.constData(), m_fd.fd(), h.constData(),
                                 kSinReemplazar));
        }) == 0)
        return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS)
        return errorDe(errno);
#endif
    // Where the file system cannot say so in one step, a hard link (which
    // never replaces) does it; where it keeps no links either (FAT), the
    // name is looked at right before the rename.
    if (sinInterrupcion(
            [&] { return ::linkat(m_fd.fd(), d.constData(), m_fd.fd(), h.constData(), 0); }) == 0) {
        ::unlinkat(m_fd.fd(), d.constData(), 0);
        return std::nullopt;
    }
    if (!noLoAdmite(errno))
        return errorDe(errno);
    struct stat datos
    {
    };
    if (estado(h, datos))
        return errorDe(EEXIST);
    if (sinInterrupcion(
            [&] { return ::renameat(m_fd.fd(), d.constData(), m_fd.fd(), h.constData()); }) != 0)
        return errorDe(errno);
    return std::nullopt;
}

PosibleError CarpetaUnix::copiar(const QByteArray& desde, const QByteArray& hacia)
{
    const Descriptor origen = abrirExistente(desde);
    struct stat datos
    {
    };
    if (!origen.valido() || ::fstat(origen.fd(), &datos) != 0)
        return errorDe(errno);
    if (!S_ISREG(datos.st_mode))
        return ErrorDeCarpeta{Textos::kNoEsArchivoComun};
    // Only the user's own sheet is copied (where the file system takes no
    // second name): another user's bytes and bits never become the user's.
    if (datos.st_uid != ::geteuid())
        return ErrorDeCarpeta{
            motivoEsDeOtro(rutaDe(QFile::decodeName(desde)), nombreDeUsuario(datos.st_uid))};
    const Descriptor copia(sinInterrupcion([&] {
        return ::openat(m_fd.fd(), hacia.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }));
    if (!copia.valido())
        return errorDe(errno);
    if (const int numero =
            copiarBloques(origen.fd(), copia.fd(), std::numeric_limits<qint64>::max())) {
        ::unlinkat(m_fd.fd(), hacia.constData(), 0);
        return errorDe(numero);
    }
    if ((sinInterrupcion([&] { return ::fchmod(copia.fd(), datos.st_mode & 0777); }) != 0 &&
         !noLoAdmite(errno)) ||
        sinInterrupcion([&] { return ::fdatasync(copia.fd()); }) != 0) {
        const int numero = errno;
        ::unlinkat(m_fd.fd(), hacia.constData(), 0);
        return errorDe(numero);
    }
    return std::nullopt;
}

PosibleError CarpetaUnix::conservar(const QString& nombre, const QString& segundo)
{
    const QByteArray n = nombreEnBytes(nombre);
    const QByteArray s = nombreEnBytes(segundo);
    const Entrada e = mirar(nombre);
    // A second name of the user's own file, or of the user's own symbolic
    // link itself (linkat does not follow it); where the file system takes
    // no second name, a copy of the user's own file. Another user's sheet
    // never gets here: the pair refuses it first.
    if (e.propia || e.tipo == Entrada::Tipo::Enlace) {
        if (sinInterrupcion([&] {
                return ::linkat(m_fd.fd(), n.constData(), m_fd.fd(), s.constData(), 0);
            }) == 0)
            return std::nullopt;
        if (!noLoAdmite(errno) && errno != EXDEV)
            return errorDe(errno);
    }
    if (e.tipo == Entrada::Tipo::Enlace) {
        char destino[4096];
        const ssize_t largo = ::readlinkat(m_fd.fd(), n.constData(), destino, sizeof destino - 1);
        if (largo < 0)
            return errorDe(errno);
        destino[largo] = '\0';
        if (::symlinkat(destino, m_fd.fd(), s.constData()) != 0)
            return errorDe(errno);
        return std::nullopt;
    }
    return copiar(n, s);
}

bool CarpetaUnix::quitar(const QString& nombre)
{
    const QByteArray n = nombreEnBytes(nombre);
    struct stat datos
    {
    };
    if (!estado(n, datos))
        return errno == ENOENT;
    if ((!S_ISREG(datos.st_mode) && !S_ISLNK(datos.st_mode)) || datos.st_uid != ::geteuid())
        return false;
    return sinInterrupcion([&] { return ::unlinkat(m_fd.fd(), n.constData(), 0); }) == 0 ||
           errno == ENOENT;
}

PosibleError CarpetaUnix::sincronizar()
{
    // A file system that cannot sync a folder (EINVAL) has nothing more to do.
    if (sinInterrupcion([&] { return ::fsync(m_fd.fd()); }) != 0 && !noLoAdmite(errno))
        return errorDe(errno);
    return std::nullopt;
}

} // namespace

namespace {

std::variant<std::unique_ptr<CarpetaUnix>, FalloDeArchivo> carpetaDe(CaminoAbierto camino,
                                                                     const QString& mostrada)
{
    struct stat datos
    {
    };
    if (::fstat(camino.carpeta.fd(), &datos) != 0)
        return FalloDeArchivo{motivoDeErrno(errno)};
    const QByteArray identidad =
        QByteArray::number(quint64(datos.st_dev)) + ':' + QByteArray::number(quint64(datos.st_ino));
    return std::make_unique<CarpetaUnix>(mostrada, std::move(camino.carpeta), identidad);
}

QString sinBarraFinal(QString ruta)
{
    while (ruta.size() > 1 && ruta.endsWith(u'/'))
        ruta.chop(1);
    return ruta;
}

} // namespace

std::variant<std::unique_ptr<Carpeta>, FalloDeArchivo> Carpeta::abrir(const QString& ruta)
{
    auto camino = abrirCamino(ruta, Fin::Carpeta, true);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&camino))
        return *fallo;
    auto carpeta = carpetaDe(std::get<CaminoAbierto>(std::move(camino)), sinBarraFinal(ruta));
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&carpeta))
        return *fallo;
    return std::unique_ptr<Carpeta>(std::get<std::unique_ptr<CarpetaUnix>>(std::move(carpeta)));
}

std::variant<Carpeta::ConNombre, FalloDeArchivo> Carpeta::abrirLaDe(const QString& ruta,
                                                                    Enlaces enlaces)
{
    auto camino = abrirCamino(QFileInfo(ruta).absoluteFilePath(),
                              enlaces == Enlaces::Seguir ? Fin::Seguir : Fin::Nombre, true);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&camino))
        return *fallo;
    CaminoAbierto abierto = std::get<CaminoAbierto>(std::move(camino));
    const QString nombre = QFile::decodeName(abierto.nombre);
    const QString mostrada = abierto.mostrada;
    auto carpeta = carpetaDe(std::move(abierto), mostrada);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&carpeta))
        return *fallo;
    return ConNombre{std::get<std::unique_ptr<CarpetaUnix>>(std::move(carpeta)), nombre};
}

} // namespace Escritura
