// The pair, the same on every platform. Both new files are written to
// temporaries of the program's own and reach the disk first; then a record of
// the renames to come reaches the user's own data folder; then the old files
// keep a second name (a hard link, or a copy) and only then do the
// temporaries take their names. An error puts back what was renamed; a kill
// leaves the record, by which the user's next run completes the pair, once
// it has seen that the sheets still hold what that run left there.

#include "storage/Par.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Carpeta.h"
#include "storage/Escritura.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The record: its first line, one line per sheet, and its last line; a
// record without its last line was cut short by a kill before any rename,
// and is no record. It names no file: each name is derived again, by the
// run that reads it, from the sheet it belongs to.
constexpr char kCabecera[] = "ecizep-par 2";
constexpr char kFin[] = "fin";
constexpr char kNinguno[] = "-";
// A record is a few hundred bytes; anything larger is none of the program's.
constexpr qint64 kMaxRegistro = 4096;

// The names of the program's own files beside a sheet: its temporaries
// (".NAME.ecizep-XXXXXX", as every write makes them) and the second name its
// old file keeps while the pair is renamed (".NAME.ecizep-anterior-XXXXXX").
QString temporalDe(const QString& hoja, const QString& azar)
{
    return prefijoTemporal(hoja) + azar;
}
QString segundoDe(const QString& hoja, const QString& azar)
{
    return prefijoTemporal(hoja) + u"anterior-"_s + azar;
}

bool esAzar(const QByteArray& texto)
{
    return texto.size() == 6 && std::all_of(texto.cbegin(), texto.cend(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

bool esHuella(const QByteArray& texto)
{
    return texto == kNinguno ||
           (texto.size() == 64 && std::all_of(texto.cbegin(), texto.cend(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }));
}

// One sheet's rename: the temporary's and the second name's chance ("" when
// the sheet had no old file), and what the sheet holds before and after.
struct Paso
{
    QString temporal;
    QString segundo;
    QByteArray antes; // a hash, or "-" for nothing
    QByteArray despues;
};

struct Registro
{
    QByteArray carpeta;
    std::array<Paso, 2> pasos;
};

QByteArray comoTexto(const Registro& r)
{
    QByteArray t = QByteArray(kCabecera) + '\n' + r.carpeta.toHex() + '\n';
    for (const Paso& p : r.pasos) {
        t += p.temporal.toLatin1() + ' ' + p.antes + ' ' + p.despues + ' ' +
             (p.segundo.isEmpty() ? QByteArray(kNinguno) : p.segundo.toLatin1()) + '\n';
    }
    return t + kFin + '\n';
}

// A whole, well-formed record, or nothing.
std::optional<Registro> desdeTexto(const QByteArray& texto)
{
    const QList<QByteArray> lineas = texto.split('\n');
    if (lineas.size() != 6 || lineas[0] != kCabecera || lineas[4] != kFin || !lineas[5].isEmpty())
        return std::nullopt;
    Registro r;
    r.carpeta = QByteArray::fromHex(lineas[1]);
    if (r.carpeta.isEmpty() || r.carpeta.toHex() != lineas[1])
        return std::nullopt;
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> campos = lineas[2 + i].split(' ');
        if (campos.size() != 4 || !esAzar(campos[0]) || !esHuella(campos[1]) ||
            !esHuella(campos[2]) || campos[2] == kNinguno ||
            (campos[3] != kNinguno && !esAzar(campos[3])))
            return std::nullopt;
        r.pasos[i] = {QString::fromLatin1(campos[0]),
                      campos[3] == kNinguno ? QString() : QString::fromLatin1(campos[3]), campos[1],
                      campos[2]};
    }
    return r;
}

QByteArray huellaDeBytes(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The records of this user's runs, one per pair (a folder and its two
// sheet names), in a folder no one else can read.
class Registros
{
public:
    Registros(const QString& carpeta, const Carpeta& par, const std::array<Hoja, 2>& hojas)
        : m_carpeta(carpeta.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                              u"/pares"_s
                        : carpeta),
          m_enLosDatos(carpeta.isEmpty())
    {
        const QByteArray clave =
            par.identidad() + '/' + hojas[0].nombre.toUtf8() + '/' + hojas[1].nombre.toUtf8();
        m_ruta = m_carpeta + u'/' +
                 QString::fromLatin1(
                     QCryptographicHash::hash(clave, QCryptographicHash::Sha256).toHex().left(40)) +
                 u".par"_s;
    }

    std::optional<Registro> leer() const
    {
        QFile archivo;
        if (!esPropioYPrivado(m_ruta) || abrirParaLeer(m_ruta, archivo))
            return std::nullopt;
        return desdeTexto(archivo.read(kMaxRegistro + 1));
    }

    std::optional<FalloDeArchivo> escribir(const Registro& registro)
    {
        // The program's data folder above the records is the user's alone
        // too, as the copy of unsaved values in it needs.
        if (m_enLosDatos) {
            if (auto fallo = prepararCarpetaPropia(QFileInfo(m_carpeta).absolutePath()))
                return fallo;
        }
        if (auto fallo = prepararCarpetaPropia(m_carpeta))
            return fallo;
        return escribirArchivo(m_ruta, comoTexto(registro), Modo::Reemplazar, Enlaces::Reemplazar,
                               Lectores::Dueno);
    }

    void quitar() const { QFile::remove(m_ruta); }

private:
    QString m_carpeta;
    bool m_enLosDatos;
    QString m_ruta;
};

// The sheets still hold what a recorded run left: each its old or its new
// bytes, and each still old one its temporary to take its place.
bool sigueComoLoDejo(const Carpeta& carpeta, const std::array<Hoja, 2>& hojas, const Registro& r)
{
    for (int i = 0; i < 2; ++i) {
        const Paso& p = r.pasos[i];
        const QByteArray ahora = carpeta.huella(hojas[i].nombre);
        const QByteArray antes = p.antes == kNinguno ? QByteArray() : p.antes;
        const bool temporal =
            carpeta.mirar(temporalDe(hojas[i].nombre, p.temporal)).tipo == Entrada::Tipo::Archivo;
        if (ahora != p.despues && !(ahora == antes && temporal))
            return false;
    }
    return true;
}

// Removes the temporaries and second names a record names: true when none
// is left.
bool quitarRestos(Carpeta& carpeta, const std::array<Hoja, 2>& hojas, const Registro& r)
{
    bool quitados = true;
    for (int i = 0; i < 2; ++i) {
        quitados = carpeta.quitar(temporalDe(hojas[i].nombre, r.pasos[i].temporal)) && quitados;
        if (!r.pasos[i].segundo.isEmpty())
            quitados = carpeta.quitar(segundoDe(hojas[i].nombre, r.pasos[i].segundo)) && quitados;
    }
    return quitados;
}

// A record left by a run of this user that was killed while renaming: when
// the sheets are still as it left them, every temporary still there takes
// its name, so the pair is the new one; else someone has written the sheets
// since, and only what it left behind goes.
void completar(Carpeta& carpeta, const std::array<Hoja, 2>& hojas, Registros& registros)
{
    const auto registro = registros.leer();
    if (!registro) {
        registros.quitar();
        return;
    }
    if (registro->carpeta == carpeta.identidad() && sigueComoLoDejo(carpeta, hojas, *registro)) {
        for (int i = 0; i < 2; ++i) {
            const QString temporal = temporalDe(hojas[i].nombre, registro->pasos[i].temporal);
            const Entrada e = carpeta.mirar(temporal);
            if (e.tipo == Entrada::Tipo::Archivo && e.propia)
                carpeta.renombrar(temporal, hojas[i].nombre, false);
        }
        carpeta.sincronizar();
    }
    // The record goes once nothing it names is left; else the next run tries again.
    if (quitarRestos(carpeta, hojas, *registro))
        registros.quitar();
}

FalloDePar fallo(const Carpeta& carpeta, const QString& hoja, const QString& motivo,
                 FalloDePar::Quedan quedan = FalloDePar::Quedan::Anteriores)
{
    return FalloDePar{carpeta.rutaDe(hoja), motivo, quedan};
}

// Why the sheet cannot take a new file, looked at before anything is
// written: a folder, a pipe, a device under its name.
std::optional<QString> revisarHoja(const Entrada& e)
{
    if (e.tipo == Entrada::Tipo::Otro)
        return Textos::kNoEsArchivoComun;
    return std::nullopt;
}

// Another user's file, link or folder under a sheet's name: never replaced,
// never kept by a copy (its bits would become the user's), never followed.
std::optional<QString> revisarDueno(const Carpeta& carpeta, const QString& hoja, const Entrada& e)
{
    if (e.tipo == Entrada::Tipo::Nada || e.propia)
        return std::nullopt;
    if (e.tipo == Entrada::Tipo::Otro)
        return (e.esCarpeta ? Textos::kEsCarpetaDe : Textos::kNoEsArchivoComunDe)
            .arg(mostrable(e.dueno));
    return motivoEsDeOtro(carpeta.rutaDe(hoja), e.dueno);
}

// Puts back the sheets the first renames changed, after a later one failed:
// true when the folder holds the old pair again.
bool deshacer(Carpeta& carpeta, const std::array<Hoja, 2>& hojas, const Registro& r, int hechos)
{
    bool bien = true;
    for (int i = 0; i < hechos; ++i) {
        const Paso& p = r.pasos[i];
        if (p.segundo.isEmpty())
            bien = carpeta.quitar(hojas[i].nombre) && bien;
        else
            bien =
                !carpeta.renombrar(segundoDe(hojas[i].nombre, p.segundo), hojas[i].nombre, false) &&
                bien;
    }
    return bien;
}

// The reason of a rename that failed, told as the user can act on it.
QString motivoDeRenombre(const Carpeta& carpeta, const QString& hoja, const ErrorDeCarpeta& e,
                         bool soloSiLibre)
{
    if (e.nombreOcupado && soloSiLibre)
        return Textos::kYaExiste;
    const Entrada destino = carpeta.mirar(hoja);
    if (destino.tipo != Entrada::Tipo::Nada && !destino.propia)
        return motivoEsDeOtro(carpeta.rutaDe(hoja), destino.dueno);
    return e.motivo;
}

class Escritor
{
public:
    Escritor(Carpeta& carpeta, const std::array<Hoja, 2>& hojas, Registros& registros,
             bool reemplazar)
        : m_carpeta(carpeta), m_hojas(hojas), m_registros(registros), m_reemplazar(reemplazar)
    {
    }

    EscritoPar escribir();

private:
    std::optional<FalloDePar> prepararRegistro();
    std::optional<FalloDePar> conservarAnteriores();
    std::optional<FalloDePar> renombrar();
    void descartar()
    {
        if (quitarRestos(m_carpeta, m_hojas, m_registro))
            m_registros.quitar();
    }

    Carpeta& m_carpeta;
    const std::array<Hoja, 2>& m_hojas;
    Registros& m_registros;
    bool m_reemplazar;
    // Whether nothing stood under each sheet's name when it was looked at: a
    // file that takes the name after that look (another user's, in a group
    // folder) is not replaced by the rename, it stops the pair.
    std::array<bool, 2> m_libres{};
    std::array<Temporal, 2> m_temporales;
    Registro m_registro;
};

// Both new files complete and on the disk, and the record of what comes,
// before any name changes.
std::optional<FalloDePar> Escritor::prepararRegistro()
{
    m_registro.carpeta = m_carpeta.identidad();
    for (int i = 0; i < 2; ++i) {
        const Hoja& hoja = m_hojas[i];
        // A sheet of the user's own with one name keeps its mode.
        auto escrito = m_carpeta.escribirTemporal(hoja.nombre, hoja.bytes,
                                                  Nuevo{Lectores::Comunes, true, false});
        if (auto* e = std::get_if<ErrorDeCarpeta>(&escrito))
            return fallo(m_carpeta, hoja.nombre, e->motivo);
        m_temporales[i] = std::get<Temporal>(escrito);
        Paso& p = m_registro.pasos[i];
        p.temporal = m_temporales[i].nombre.right(6);
        const QByteArray antes = m_carpeta.huella(hoja.nombre);
        p.antes = antes.isEmpty() ? QByteArray(kNinguno) : antes;
        p.despues = huellaDeBytes(hoja.bytes);
        if (!antes.isEmpty())
            p.segundo = azarDeNombre();
    }
    if (auto f = m_registros.escribir(m_registro))
        return fallo(m_carpeta, m_hojas[0].nombre, f->motivo);
    return std::nullopt;
}

// The old files keep a second name while the names change.
std::optional<FalloDePar> Escritor::conservarAnteriores()
{
    for (int i = 0; i < 2; ++i) {
        const Paso& p = m_registro.pasos[i];
        if (p.segundo.isEmpty())
            continue;
        if (auto e =
                m_carpeta.conservar(m_hojas[i].nombre, segundoDe(m_hojas[i].nombre, p.segundo)))
            return fallo(m_carpeta, m_hojas[i].nombre, e->motivo);
    }
    return std::nullopt;
}

std::optional<FalloDePar> Escritor::renombrar()
{
    for (int i = 0; i < 2; ++i) {
        const QString& hoja = m_hojas[i].nombre;
        const auto error =
            m_carpeta.renombrar(m_temporales[i].nombre, hoja, !m_reemplazar || m_libres[i]);
        if (!error)
            continue;
        const FalloDePar f =
            fallo(m_carpeta, hoja, motivoDeRenombre(m_carpeta, hoja, *error, !m_reemplazar));
        if (deshacer(m_carpeta, m_hojas, m_registro, i)) {
            m_carpeta.sincronizar();
            descartar();
        }
        // Else the record stays: the next run completes the pair.
        return f;
    }
    return std::nullopt;
}

EscritoPar Escritor::escribir()
{
    for (int i = 0; i < 2; ++i) {
        const Hoja& hoja = m_hojas[i];
        const Entrada e = m_carpeta.mirar(hoja.nombre);
        m_libres[i] = e.tipo == Entrada::Tipo::Nada;
        if (auto motivo = revisarDueno(m_carpeta, hoja.nombre, e))
            return fallo(m_carpeta, hoja.nombre, *motivo);
        if (!m_reemplazar && e.tipo != Entrada::Tipo::Nada)
            return HojaExistente{m_carpeta.rutaDe(hoja.nombre)};
        if (auto motivo = revisarHoja(e))
            return fallo(m_carpeta, hoja.nombre, *motivo);
        // Said in its own words before a rename would say "no permission": on
        // Windows, a sheet another program holds open (a spreadsheet).
        if (e.tipo == Entrada::Tipo::Archivo) {
            if (auto f = revisarReemplazo(m_carpeta.rutaDe(hoja.nombre)))
                return fallo(m_carpeta, hoja.nombre, f->motivo);
        }
    }
    if (auto f = prepararRegistro()) {
        descartar();
        return *f;
    }
    if (auto f = conservarAnteriores()) {
        descartar();
        return *f;
    }
    if (auto f = renombrar())
        return *f;
    const auto sincronizada = m_carpeta.sincronizar();
    descartar();
    if (sincronizada)
        return fallo(m_carpeta, m_hojas[0].nombre, sincronizada->motivo,
                     FalloDePar::Quedan::Nuevas);
    return std::monostate();
}

} // namespace

EscritoPar escribirPar(const QString& ruta, const QString& nombreTurno,
                       const std::array<Hoja, 2>& hojas, bool reemplazar, const QString& registros)
{
    auto abierta = Carpeta::abrir(ruta);
    if (auto* f = std::get_if<FalloDeArchivo>(&abierta))
        return FalloDePar{QDir(ruta).filePath(hojas[0].nombre), f->motivo};
    return escribirParEn(*std::get<std::unique_ptr<Carpeta>>(abierta), nombreTurno, hojas,
                         reemplazar, registros);
}

EscritoPar escribirParEn(Carpeta& carpeta, const QString& nombreTurno,
                         const std::array<Hoja, 2>& hojas, bool reemplazar,
                         const QString& registros)
{
    auto turno = carpeta.tomarTurno(nombreTurno);
    if (auto* e = std::get_if<ErrorDeCarpeta>(&turno))
        return fallo(carpeta, hojas[0].nombre, e->motivo);
    Registros deEsteUsuario(registros, carpeta, hojas);
    completar(carpeta, hojas, deEsteUsuario);
    carpeta.quitarTemporalesMuertosDe({hojas[0].nombre, hojas[1].nombre});
    try {
        return Escritor(carpeta, hojas, deEsteUsuario, reemplazar).escribir();
    } catch (const std::bad_alloc&) {
        return fallo(carpeta, hojas[0].nombre, Textos::kSinMemoria);
    }
}

} // namespace Escritura
