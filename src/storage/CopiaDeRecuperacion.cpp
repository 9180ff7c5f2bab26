#include "storage/CopiaDeRecuperacion.h"

#include "model/TextosArchivos.h"
#include "model/Valores.h"
#include "storage/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// aJson() writes this number and desdeJson() requires it; a copy without one reads as 0 and is
// refused.
constexpr int kFormato = 1;
const QString kPrefijo = u"recuperacion-"_s;
const QString kExtension = u".json"_s;
// These go after ".json", so a lock or a copy set aside ("….json.danada") no longer matches the
// search for "recuperacion-*.json".
const QString kSufijoCerrojo = u".lock"_s;
const QString kSufijoDanada = u".danada"_s;
const QString kSufijoAjena = u".ajena"_s;
// The largest copy: 60 entries of any length typed are far below this; a
// larger file is no copy of this program's.
constexpr qint64 kMaxCopia = 16 * 1024 * 1024;

// One value of the record in the copy, by the table of values: a text or a
// list of them, a flag or a list of them, the slot.
QJsonValue aJson(const Valor& v, const DatosECI& d)
{
    DatosECI& datos = const_cast<DatosECI&>(d);
    if (v.clase == Valor::Clase::Opcion)
        return v.opcion(datos);
    const auto uno = [&](int i) {
        return v.clase == Valor::Clase::Marca ? QJsonValue(v.marca(datos, i))
                                              : QJsonValue(v.texto(datos, i));
    };
    if (v.cuantos == 1)
        return uno(0);
    QJsonArray lista;
    for (int i = 0; i < v.cuantos; ++i)
        lista.append(uno(i));
    return lista;
}

// A value the copy does not have (one written by a version before the
// value was) keeps its default; one it has must be whole and of its kind.
bool desdeJson(const Valor& v, const QJsonValue& e, DatosECI& d)
{
    if (e.isUndefined())
        return true;
    if (v.clase == Valor::Clase::Opcion) {
        const int n = e.toInt(-1);
        v.opcion(d) = n;
        return e.isDouble() && (n == 0 || n == 1);
    }
    const auto uno = [&](const QJsonValue& x, int i) {
        if (v.clase == Valor::Clase::Marca) {
            v.marca(d, i) = x.toBool();
            return x.isBool();
        }
        v.texto(d, i) = x.toString();
        return x.isString();
    };
    if (v.cuantos == 1)
        return uno(e, 0);
    if (!e.isArray() || e.toArray().size() != v.cuantos)
        return false;
    const QJsonArray lista = e.toArray();
    for (int i = 0; i < v.cuantos; ++i) {
        if (!uno(lista.at(i), i))
            return false;
    }
    return true;
}

// A lock that only a window that is gone leaves behind: never stale by age.
std::unique_ptr<QLockFile> cerrojoDe(const QString& copia)
{
    auto cerrojo = std::make_unique<QLockFile>(copia + kSufijoCerrojo);
    // QLockFile's default calls a lock stale after 30 seconds, and a window stays open far longer.
    cerrojo->setStaleLockTime(0);
    return cerrojo;
}

// The lock is made as the umask says; it is the owner's alone at once.
bool tomar(QLockFile& cerrojo, const QString& copia)
{
    // No waiting: a lock held by an open window gives false at once.
    if (!cerrojo.tryLock(0))
        return false;
    QFile::setPermissions(copia + kSufijoCerrojo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

QByteArray aJson(const ValoresSinGrabar& valores)
{
    QJsonObject datos;
    for (const Valor& v : kValores)
        datos.insert(QLatin1StringView(v.enLaCopia), aJson(v, valores.datos));
    const QJsonObject copia{
        {u"formato"_s, kFormato},
        {u"cambiado"_s, valores.cambiado.toUTC().toString(Qt::ISODateWithMs)},
        {u"tab"_s, valores.tab},
        {u"archivo"_s, valores.archivo},
        {u"valores"_s, datos},
    };
    return QJsonDocument(copia).toJson(QJsonDocument::Indented);
}

std::optional<ValoresSinGrabar> desdeJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument documento = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    const QJsonObject copia = documento.object();
    if (!copia.value(u"valores"_s).isObject())
        return std::nullopt;
    const QJsonObject v = copia.value(u"valores"_s).toObject();
    ValoresSinGrabar r;
    r.tab = copia.value(u"tab"_s).toInt(-1);
    r.cambiado = QDateTime::fromString(copia.value(u"cambiado"_s).toString(), Qt::ISODateWithMs);
    // A copy from before the file was recorded knows of none.
    const QJsonValue archivo = copia.value(u"archivo"_s);
    r.archivo = archivo.toString();
    if (copia.value(u"formato"_s).toInt() != kFormato || r.tab < 1 || r.tab > 4 ||
        !(archivo.isUndefined() || archivo.isString()) || !r.cambiado.isValid())
        return std::nullopt;
    for (const Valor& valor : kValores) {
        if (!desdeJson(valor, v.value(QLatin1StringView(valor.enLaCopia)), r.datos))
            return std::nullopt;
    }
    return r;
}

CopiaDeRecuperacion::CopiaDeRecuperacion(QString carpeta) : m_carpeta(std::move(carpeta)) {}

QString CopiaDeRecuperacion::carpeta() const
{
    // Looked up at first use and then kept. Qt builds this path from the application's name, which
    // must be set before the first call.
    if (m_carpeta.isEmpty())
        m_carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return m_carpeta;
}

// A QLockFile unlocks when destroyed, but the copy's file is not removed here: without quitar() it
// remains for a later run to find.
CopiaDeRecuperacion::~CopiaDeRecuperacion() = default;

std::optional<QString> CopiaDeRecuperacion::guardar(const ValoresSinGrabar& valores)
{
    // The folder, name and lock are settled once; later calls replace the same file.
    if (m_propia.isEmpty()) {
        if (const auto fallo = prepararCarpetaPropia(carpeta()))
            return fallo->motivo;
        const QString ruta = QDir(carpeta()).filePath(
            kPrefijo + QUuid::createUuid().toString(QUuid::WithoutBraces) + kExtension);
        // The lock comes before the file: a copy standing without one would look like an orphan to
        // another run.
        auto cerrojo = cerrojoDe(ruta);
        if (!tomar(*cerrojo, ruta))
            return cerrojo->error() == QLockFile::PermissionError ? Textos::kSinPermiso
                                                                  : Textos::kOcupado;
        // Recorded only once the lock is held, so after a failure the next call starts over with a
        // new name.
        m_propia = ruta;
        m_cerrojo = std::move(cerrojo);
    }
    if (const auto fallo =
            Escritura::escribirArchivo(m_propia, aJson(valores), Escritura::Modo::Reemplazar,
                                       Enlaces::Reemplazar, Escritura::Lectores::Dueno))
        return fallo->motivo;
    return std::nullopt;
}

void CopiaDeRecuperacion::quitar()
{
    // The name and the lock are kept, so a later guardar() writes the same file again.
    if (!m_propia.isEmpty())
        QFile::remove(m_propia);
}

CopiaDeRecuperacion::Busqueda CopiaDeRecuperacion::buscarHuerfana()
{
    // A folder that is not the user's alone offers nothing; one of the user's
    // is brought to the owner's rights alone.
    if (!QFileInfo::exists(carpeta()) || prepararCarpetaPropia(carpeta()))
        return std::monostate();
    quitarCerrojosSueltos();
    // With no copy there, nothing is read beyond the folder's list.
    QFileInfoList copias =
        entradasConNombre(carpeta(), kPrefijo, kExtension, QDir::Files | QDir::System, QDir::Time);
    for (const QFileInfo& copia : copias) {
        const QString ruta = copia.absoluteFilePath();
        if (ruta == m_propia)
            continue;
        const QString cerrojoRuta = ruta + kSufijoCerrojo;
        if (!esPropioYPrivado(ruta) ||
            (QFileInfo(cerrojoRuta).exists() || QFileInfo(cerrojoRuta).isSymLink()
                 ? !esPropioYPrivado(cerrojoRuta)
                 : false)) {
            const QString apartada = ruta + kSufijoAjena;
            const QString dueno = duenoDe(esPropioYPrivado(ruta) ? cerrojoRuta : ruta);
            QFile::rename(ruta, apartada);
            return Ajena{ruta, apartada, dueno};
        }
        auto cerrojo = cerrojoDe(ruta);
        if (!tomar(*cerrojo, ruta))
            continue; // its window is still open
        // The user's own copy, readable by others under an old umask, is
        // the owner's alone again before it is offered.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        QFile archivo;
        std::optional<ValoresSinGrabar> valores;
        if (!abrirParaLeer(ruta, archivo) && archivo.size() <= kMaxCopia)
            valores = desdeJson(archivo.readAll());
        archivo.close();
        if (!valores) {
            const QString apartada = ruta + kSufijoDanada;
            QFile::remove(apartada);
            QFile::rename(ruta, apartada);
            return Danada{ruta, apartada};
        }
        m_huerfana = ruta;
        m_cerrojoHuerfana = std::move(cerrojo);
        return Huerfana{ruta, *valores};
    }
    return std::monostate();
}

void CopiaDeRecuperacion::quitarCerrojosSueltos()
{
    // A run killed after its copy went leaves the copy's lock alone. The
    // user's own goes once its run is known to be gone (QLockFile finds its
    // process ended); a live run's, another user's or a link stays.
    const QFileInfoList cerrojos = entradasConNombre(
        carpeta(), kPrefijo, kExtension + kSufijoCerrojo, QDir::Files | QDir::System);
    for (const QFileInfo& suelto : cerrojos) {
        const QString copia = suelto.absoluteFilePath().chopped(kSufijoCerrojo.size());
        const QFileInfo suCopia(copia);
        if (copia == m_propia || suCopia.exists() || suCopia.isSymLink() ||
            !esPropioYPrivado(suelto.absoluteFilePath()))
            continue;
        auto cerrojo = cerrojoDe(copia);
        if (cerrojo->tryLock(0))
            cerrojo->unlock(); // removes the lock file
    }
}

void CopiaDeRecuperacion::descartarHuerfana()
{
    if (m_huerfana.isEmpty())
        return;
    // The file goes while the lock is still held; released first, another run could take the lock
    // and offer a copy being discarded.
    QFile::remove(m_huerfana);
    m_huerfana.clear();
    m_cerrojoHuerfana.reset(); // unlocks and removes the lock file
}
