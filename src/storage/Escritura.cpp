#include "Escritura.h"

#include <QFile>
#include <QSaveFile>

namespace Escritura {

bool escribirEn(QIODevice& dispositivo, const QByteArray& bytes)
{
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = dispositivo.write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n <= 0)
            return false;
        escritos += n;
    }
    return true;
}

bool escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, QString* error)
{
    const auto fallar = [error](const QIODevice& dispositivo) {
        if (error)
            *error = dispositivo.errorString();
        return false;
    };

    QByteArray contenido;
    if (modo == Modo::Agregar) {
        QFile anterior(ruta);
        if (anterior.exists()) {
            if (!anterior.open(QIODevice::ReadOnly))
                return fallar(anterior);
            contenido = anterior.readAll();
            if (anterior.error() != QFileDevice::NoError)
                return fallar(anterior);
        }
    }
    contenido.append(bytes);

    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return fallar(archivo);
    if (!escribirEn(archivo, contenido) || !archivo.flush()) {
        fallar(archivo);
        archivo.cancelWriting(); // the temporary file goes; the target was never touched
        return false;
    }
    if (!archivo.commit())
        return fallar(archivo);
    return true;
}

} // namespace Escritura
