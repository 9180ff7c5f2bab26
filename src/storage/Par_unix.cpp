// The pair on Unix. Both new files are written to temporaries and reach the
// disk first; the old files keep a second name (a hard link) meanwhile; the
// lock file then records the renames to come, and only then do the
// temporaries take their names. An error on the second name puts the first
// back; a kill leaves the record, by which the next run completes the pair.

#include "storage/Par.h"

#include "model/Textos.h"
#include "storage/Escritura_unix.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

constexpr std::chrono::seconds kEsperaDeTurno{60};
constexpr std::chrono::milliseconds kReintentoDeTurno{20};
// The record's first and last lines: a record without its last line was cut
// short by a kill before any rename, and is no record.
constexpr char kCabecera[] = "ecizep-par 1\n";
constexpr char kFin[] = "fin\n";

// The name an old file keeps while the pair is renamed.
QByteArray anteriorDe(const QString& ruta)
{
    const QFileInfo info(ruta);
    return QFile::encodeName(info.absolutePath() + u"/."_s + info.fileName() +
                             u".ecizep-anterior"_s);
}

// One rename to come: the temporary, the file it becomes, and the old
// file's second name ("" when there was none).
struct Paso
{
    QByteArray temporal;
    QByteArray destino;
    QByteArray anterior;
};

// The lock beside the pair, held for the whole run; the file it lives in is
// the record of the renames under way.
class Turno
{
public:
    // Waits for the lock; errno tells why when it cannot be had.
    bool tomar(const QString& ruta);
    // Removes the lock file while still holding it: a run waiting on the
    // same file finds it gone and makes a new one. A file that holds a
    // record still to be completed stays.
    void soltar();
    void conservar() { m_conservar = true; }
    ~Turno() { soltar(); }

    QByteArray leer() const;
    bool escribir(const QByteArray& registro);
    bool vaciar();

private:
    QByteArray m_ruta;
    Descriptor m_fd;
    bool m_conservar = false;
};

bool Turno::tomar(const QString& ruta)
{
    m_ruta = QFile::encodeName(ruta);
    const QDeadlineTimer limite(kEsperaDeTurno);
    for (;;) {
        m_fd = Descriptor(sinInterrupcion([&] {
            return ::open(m_ruta.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        }));
        if (!m_fd.valido())
            return false;
        if (sinInterrupcion([&] { return ::flock(m_fd.fd(), LOCK_EX | LOCK_NB); }) == 0) {
            struct stat abierto
            {
            };
            struct stat nombre
            {
            };
            if (::fstat(m_fd.fd(), &abierto) == 0 && ::lstat(m_ruta.constData(), &nombre) == 0 &&
                abierto.st_ino == nombre.st_ino && abierto.st_dev == nombre.st_dev)
                return true;
        } else if (errno != EWOULDBLOCK) {
            return false;
        }
        m_fd.cerrar();
        if (limite.hasExpired()) {
            errno = EWOULDBLOCK;
            return false;
        }
        QThread::msleep(kReintentoDeTurno.count());
    }
}

void Turno::soltar()
{
    if (!m_fd.valido())
        return;
    if (!m_conservar)
        ::unlink(m_ruta.constData());
    m_fd.cerrar();
}

QByteArray Turno::leer() const
{
    QByteArray contenido;
    char bloque[4096];
    for (off_t desde = 0;;) {
        const ssize_t n =
            sinInterrupcion([&] { return ::pread(m_fd.fd(), bloque, sizeof bloque, desde); });
        if (n <= 0)
            return contenido;
        contenido.append(bloque, n);
        desde += n;
    }
}

bool Turno::escribir(const QByteArray& registro)
{
    return sinInterrupcion([&] { return ::ftruncate(m_fd.fd(), 0); }) == 0 &&
           sinInterrupcion([&] { return ::lseek(m_fd.fd(), 0, SEEK_SET); }) == 0 &&
           escribirTodo(m_fd.fd(), registro.constData(), registro.size()) &&
           sinInterrupcion([&] { return ::fdatasync(m_fd.fd()); }) == 0;
}

bool Turno::vaciar()
{
    return sinInterrupcion([&] { return ::ftruncate(m_fd.fd(), 0); }) == 0 &&
           sinInterrupcion([&] { return ::fdatasync(m_fd.fd()); }) == 0;
}

QByteArray registroDe(const QList<Paso>& pasos)
{
    QByteArray r = kCabecera;
    for (const Paso& p : pasos) {
        r += p.temporal.toPercentEncoding() + ' ' + p.destino.toPercentEncoding() + ' ' +
             (p.anterior.isEmpty() ? QByteArray("-") : p.anterior.toPercentEncoding()) + '\n';
    }
    return r + kFin;
}

// The renames a complete record lists; none for a record cut short.
QList<Paso> pasosDe(const QByteArray& registro)
{
    if (!registro.startsWith(kCabecera) || !registro.endsWith(kFin))
        return {};
    QList<Paso> pasos;
    const QByteArray cuerpo =
        registro.mid(qsizetype(sizeof kCabecera) - 1,
                     registro.size() - qsizetype(sizeof kCabecera) - qsizetype(sizeof kFin) + 2);
    for (const QByteArray& linea : cuerpo.split('\n')) {
        const QList<QByteArray> campos = linea.split(' ');
        if (campos.size() != 3)
            continue;
        pasos.append(
            {QByteArray::fromPercentEncoding(campos[0]), QByteArray::fromPercentEncoding(campos[1]),
             campos[2] == "-" ? QByteArray() : QByteArray::fromPercentEncoding(campos[2])});
    }
    return pasos;
}

bool existe(const QByteArray& ruta)
{
    struct stat datos
    {
    };
    return ::lstat(ruta.constData(), &datos) == 0;
}

void quitarAnteriores(const QList<Paso>& pasos)
{
    for (const Paso& p : pasos) {
        if (!p.anterior.isEmpty())
            ::unlink(p.anterior.constData());
    }
}

// A record left by a run that was killed while renaming: every temporary
// still there takes its name, so the pair is the new one.
void completar(Turno& turno, const QString& algunaRuta)
{
    const QList<Paso> pasos = pasosDe(turno.leer());
    for (const Paso& p : pasos) {
        if (existe(p.temporal))
            sinInterrupcion(
                [&] { return std::rename(p.temporal.constData(), p.destino.constData()); });
    }
    if (!pasos.isEmpty())
        sincronizarCarpeta(algunaRuta, true);
    quitarAnteriores(pasos);
    turno.vaciar();
}

// Puts back what the first renames changed, after a later one failed: true
// when the folder holds the old pair again.
bool deshacer(const QList<Paso>& hechos)
{
    bool bien = true;
    for (const Paso& p : hechos) {
        const int r = p.anterior.isEmpty() ? ::unlink(p.destino.constData()) : sinInterrupcion([&] {
            return std::rename(p.anterior.constData(), p.destino.constData());
        });
        bien = bien && r == 0;
    }
    return bien;
}

FalloDePar fallo(const QString& ruta, int numero,
                 FalloDePar::Quedan quedan = FalloDePar::Quedan::Anteriores)
{
    return FalloDePar{ruta, motivoDeErrno(numero), quedan};
}

} // namespace

namespace {

using Temporales = std::array<Temporal, 2>;

void descartarTodo(Temporales& temporales)
{
    for (Temporal& t : temporales)
        descartar(t);
}

// Both new files complete and on the disk before any name changes.
std::optional<FalloDePar> escribirTemporales(const std::array<Hoja, 2>& hojas,
                                             Temporales& temporales)
{
    for (int i = 0; i < 2; ++i) {
        auto creado = crearTemporal(hojas[i].ruta);
        if (auto* f = std::get_if<FalloDeArchivo>(&creado))
            return FalloDePar{hojas[i].ruta, f->motivo};
        temporales[i] = std::move(std::get<Temporal>(creado));
        if (auto f = llenarTemporal(temporales[i], QString(), hojas[i].bytes,
                                    modoDe(hojas[i].ruta, Lectores::Comunes, false)))
            return FalloDePar{hojas[i].ruta, f->motivo};
    }
    return std::nullopt;
}

// The renames to come; the old files keep a second name meanwhile.
std::variant<QList<Paso>, FalloDePar> pasosDelPar(const std::array<Hoja, 2>& hojas,
                                                  const Temporales& temporales)
{
    QList<Paso> pasos;
    for (int i = 0; i < 2; ++i) {
        Paso p{temporales[i].ruta, QFile::encodeName(hojas[i].ruta), {}};
        if (existe(p.destino)) {
            p.anterior = anteriorDe(hojas[i].ruta);
            if (sinInterrupcion(
                    [&] { return ::link(p.destino.constData(), p.anterior.constData()); }) != 0) {
                const FalloDePar f = fallo(hojas[i].ruta, errno);
                quitarAnteriores(pasos);
                return f;
            }
        }
        pasos.append(p);
    }
    return pasos;
}

// What a run that is gone left: its renames completed, its temporaries and
// second names removed; whatever this run then does.
void limpiar(Turno& turno, const std::array<Hoja, 2>& hojas)
{
    completar(turno, hojas[0].ruta);
    for (const Hoja& hoja : hojas) {
        quitarTemporalesMuertos(hoja.ruta);
        ::unlink(anteriorDe(hoja.ruta).constData());
    }
}

} // namespace

EscritoPar escribirPar(const QString& ruta, const std::array<Hoja, 2>& hojas, bool reemplazar)
{
    Turno turno;
    if (!turno.tomar(ruta)) {
        const int numero = errno;
        return FalloDePar{hojas[0].ruta,
                          numero == EWOULDBLOCK ? Textos::kOcupado : motivoDeErrno(numero)};
    }
    limpiar(turno, hojas);
    for (const Hoja& hoja : hojas) {
        if (!reemplazar && hayAlgoEn(hoja.ruta))
            return HojaExistente{hoja.ruta};
        if (auto f = revisarArchivoComun(hoja.ruta, Enlaces::Reemplazar))
            return FalloDePar{hoja.ruta, f->motivo};
    }

    Temporales temporales;
    if (auto f = escribirTemporales(hojas, temporales)) {
        descartarTodo(temporales);
        return *f;
    }
    auto preparados = pasosDelPar(hojas, temporales);
    if (auto* f = std::get_if<FalloDePar>(&preparados)) {
        descartarTodo(temporales);
        return *f;
    }
    const QList<Paso>& pasos = std::get<QList<Paso>>(preparados);
    if (!turno.escribir(registroDe(pasos))) {
        const FalloDePar f = fallo(hojas[0].ruta, errno);
        descartarTodo(temporales);
        quitarAnteriores(pasos);
        turno.vaciar();
        return f;
    }

    for (int i = 0; i < 2; ++i) {
        if (const int error = darNombre(pasos[i].temporal, pasos[i].destino, !reemplazar)) {
            FalloDePar f{hojas[i].ruta, error == EEXIST ? Textos::kYaExiste : motivoDeErrno(error)};
            if (!deshacer(pasos.mid(0, i))) {
                turno.conservar(); // the record stays: the next run completes the pair
                return f;
            }
            descartarTodo(temporales);
            quitarAnteriores(pasos);
            sincronizarCarpeta(hojas[0].ruta, true);
            turno.vaciar();
            return f;
        }
        temporales[i].descriptor.cerrar(); // it has its name now
    }
    auto sincronizada = sincronizarCarpeta(hojas[0].ruta, true);
    quitarAnteriores(pasos);
    turno.vaciar();
    if (sincronizada)
        return FalloDePar{hojas[0].ruta, sincronizada->motivo, FalloDePar::Quedan::Nuevas};
    return std::monostate();
}

} // namespace Escritura
