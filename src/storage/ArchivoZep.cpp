#include "storage/ArchivoZep.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {
// Larger than the largest record (16,053 bytes); a huge file chosen by
// mistake is not read whole.
constexpr qint64 kMaxLectura = 64 * 1024;
} // namespace

QString nombreDeConfiguracion(const QString& ruta)
{
    const qsizetype barra = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(QDir::separator()));
    const QString carpeta = ruta.left(barra + 1);
    QString nombre = ruta.mid(barra + 1);
    const qsizetype punto = nombre.indexOf(u'.');
    if (punto >= 0)
        nombre.truncate(punto);
    return carpeta + nombre + FormatoZep::kExtension;
}

QString conExtension(const QString& ruta, const QString& extension)
{
    return ruta.right(extension.size()).toLower() == extension.toLower() ? ruta : ruta + extension;
}

ArchivoLeido leerArchivo(const QString& ruta)
{
    // A pipe would keep the window waiting for a writer: the name is opened
    // without waiting, and what was opened is looked at.
    QFile archivo;
    if (auto fallo = abrirParaLeer(ruta, archivo))
        return *fallo;
    const QByteArray bytes = archivo.read(kMaxLectura);
    if (archivo.error() != QFileDevice::NoError)
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    return std::visit([](auto&& leido) -> ArchivoLeido { return leido; }, LeerRegistro(bytes));
}
