#include "storage/CopiaDeRecuperacion.h"

#include "model/TextosArchivos.h"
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

constexpr int kFormato = 1;
const QString kPrefijo = u"recuperacion-"_s;
const QString kExtension = u".json"_s;
const QString kSufijoCerrojo = u".lock"_s;
const QString kSufijoDanada = u".danada"_s;
const QString kSufijoAjena = u".ajena"_s;
// The largest copy: 60 entries of any length typed are far below this; a
// larger file is no copy of this program's.
constexpr qint64 kMaxCopia = 16 * 1024 * 1024;

template <typename T, std::size_t N, typename F> QJsonArray lista(const std::array<T, N>& a, F f)
{
    QJsonArray r;
    for (const T& v : a)
        r.append(f(v));
    return r;
}

// A member the copy does not have (one written by a version before the
// member was) keeps its default; one it has must be whole.
template <typename T, std::size_t N> bool leerLista(const QJsonValue& v, std::array<T, N>& a)
{
    if (v.isUndefined())
        return true;
    if (!v.isArray() || v.toArray().size() != qsizetype(N))
        return false;
    const QJsonArray arreglo = v.toArray();
    for (std::size_t i = 0; i < N; ++i) {
        const QJsonValue e = arreglo.at(qsizetype(i));
        if constexpr (std::is_same_v<T, bool>) {
            if (!e.isBool())
                return false;
            a[i] = e.toBool();
        } else {
            if (!e.isString())
                return false;
            a[i] = e.toString();
        }
    }
    return true;
}

// A lock that only a window that is gone leaves behind: never stale by age.
std::unique_ptr<QLockFile> cerrojoDe(const QString& copia)
{
    auto cerrojo = std::make_unique<QLockFile>(copia + kSufijoCerrojo);
    cerrojo->setStaleLockTime(0);
    return cerrojo;
}

// The lock is made as the umask says; it is the owner's alone at once.
bool tomar(QLockFile& cerrojo, const QString& copia)
{
    if (!cerrojo.tryLock(0))
        return false;
    QFile::setPermissions(copia + kSufijoCerrojo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

// The members of DatosECI that the copy writes and reads, in their order: a
// member added to the exam and not to this list stops the build here, so
// that the copy (aJson, desdeJson) gets it too.
namespace {
struct MiembrosEnLaCopia
{
    QString IdECI, FechaECI, Corrector, IdCorrector, PwdCorrector;
    int CorrNo;
    std::array<QString, DatosECI::kEstudiantes> Estudiantes;
    std::array<bool, DatosECI::kFilas> Situaciones;
    std::array<QString, DatosECI::kFilas> Preg, Cons;
    std::array<bool, DatosECI::kAreas> EIBAC;
};
} // namespace
static_assert(sizeof(DatosECI) == sizeof(MiembrosEnLaCopia) &&
                  alignof(DatosECI) == alignof(MiembrosEnLaCopia),
              "DatosECI has a member the copy of unsaved values does not write and read");

QByteArray aJson(const ValoresSinGrabar& valores)
{
    const DatosECI& d = valores.datos;
    const auto texto = [](const QString& s) { return QJsonValue(s); };
    const auto marca = [](bool b) { return QJsonValue(b); };
    const QJsonObject datos{
        {u"IdECI"_s, d.IdECI},
        {u"FechaECI"_s, d.FechaECI},
        {u"Corrector"_s, d.Corrector},
        {u"IdCorrector"_s, d.IdCorrector},
        {u"PwdCorrector"_s, d.PwdCorrector},
        {u"CorrNo"_s, d.CorrNo},
        {u"Estudiantes"_s, lista(d.Estudiantes, texto)},
        {u"Situaciones"_s, lista(d.Situaciones, marca)},
        {u"Preg"_s, lista(d.Preg, texto)},
        {u"Cons"_s, lista(d.Cons, texto)},
        {u"EIBAC"_s, lista(d.EIBAC, marca)},
    };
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
    // A member a copy of an earlier version does not have keeps its default.
    const auto texto = [&v](const char* nombre, QString& destino) {
        const QJsonValue e = v.value(QLatin1StringView(nombre));
        if (e.isUndefined())
            return true;
        destino = e.toString();
        return e.isString();
    };
    DatosECI& d = r.datos;
    const QJsonValue numero = v.value(u"CorrNo"_s);
    const int corrNo = numero.isUndefined() ? d.CorrNo : numero.toInt(-1);
    d.CorrNo = corrNo;
    const bool sana = copia.value(u"formato"_s).toInt() == kFormato && r.tab >= 1 && r.tab <= 4 &&
                      (archivo.isUndefined() || archivo.isString()) && r.cambiado.isValid() &&
                      texto("IdECI", d.IdECI) && texto("FechaECI", d.FechaECI) &&
                      texto("Corrector", d.Corrector) && texto("IdCorrector", d.IdCorrector) &&
                      texto("PwdCorrector", d.PwdCorrector) && (corrNo == 0 || corrNo == 1) &&
                      leerLista(v.value(u"Estudiantes"_s), d.Estudiantes) &&
                      leerLista(v.value(u"Situaciones"_s), d.Situaciones) &&
                      leerLista(v.value(u"Preg"_s), d.Preg) &&
                      leerLista(v.value(u"Cons"_s), d.Cons) &&
                      leerLista(v.value(u"EIBAC"_s), d.EIBAC);
    if (!sana)
        return std::nullopt;
    return r;
}

CopiaDeRecuperacion::CopiaDeRecuperacion(QString carpeta) : m_carpeta(std::move(carpeta)) {}

QString CopiaDeRecuperacion::carpeta() const
{
    if (m_carpeta.isEmpty())
        m_carpeta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return m_carpeta;
}

CopiaDeRecuperacion::~CopiaDeRecuperacion() = default;

std::optional<QString> CopiaDeRecuperacion::guardar(const ValoresSinGrabar& valores)
{
    if (m_propia.isEmpty()) {
        if (const auto fallo = prepararCarpetaPropia(carpeta()))
            return fallo->motivo;
        const QString ruta = QDir(carpeta()).filePath(
            kPrefijo + QUuid::createUuid().toString(QUuid::WithoutBraces) + kExtension);
        auto cerrojo = cerrojoDe(ruta);
        if (!tomar(*cerrojo, ruta))
            return cerrojo->error() == QLockFile::PermissionError ? Textos::kSinPermiso
                                                                  : Textos::kOcupado;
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
    if (!m_propia.isEmpty())
        QFile::remove(m_propia);
}

CopiaDeRecuperacion::Busqueda CopiaDeRecuperacion::buscarHuerfana()
{
    // A folder that is not the user's alone offers nothing; one of the user's
    // is brought to the owner's rights alone.
    if (!QFileInfo::exists(carpeta()) || prepararCarpetaPropia(carpeta()))
        return std::monostate();
    // With no copy there, nothing is read beyond the folder's list.
    QFileInfoList copias = QDir(carpeta()).entryInfoList({kPrefijo + u'*' + kExtension},
                                                         QDir::Files | QDir::System, QDir::Time);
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

void CopiaDeRecuperacion::descartarHuerfana()
{
    if (m_huerfana.isEmpty())
        return;
    QFile::remove(m_huerfana);
    m_huerfana.clear();
    m_cerrojoHuerfana.reset(); // unlocks and removes the lock file
}
