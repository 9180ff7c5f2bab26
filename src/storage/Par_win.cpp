// The pair on Windows: runs take turns on a lock file; both names are looked
// at before either is written, and a first new sheet is taken back when the
// second cannot be written.

#include "storage/Par.h"

#include "model/Textos.h"
#include "storage/Escritura.h"

#include <QFile>
#include <QLockFile>

namespace Escritura {

namespace {

constexpr std::chrono::seconds kEsperaDeTurno{60};

} // namespace

EscritoPar escribirPar(const QString& turno, const std::array<Hoja, 2>& hojas, bool reemplazar)
{
    QLockFile cerrojo(turno);
    if (!cerrojo.tryLock(kEsperaDeTurno) && cerrojo.error() == QLockFile::LockFailedError)
        return FalloDePar{hojas[0].ruta, Textos::kOcupado};
    for (const Hoja& hoja : hojas) {
        if (!reemplazar && hayAlgoEn(hoja.ruta))
            return HojaExistente{hoja.ruta};
        if (auto fallo = revisarReemplazo(hoja.ruta))
            return FalloDePar{hoja.ruta, fallo->motivo};
    }
    const Modo modo = reemplazar ? Modo::Reemplazar : Modo::Crear;
    if (auto fallo = escribirArchivo(hojas[0].ruta, hojas[0].bytes, modo, Enlaces::Reemplazar))
        return FalloDePar{hojas[0].ruta, fallo->motivo};
    if (auto fallo = escribirArchivo(hojas[1].ruta, hojas[1].bytes, modo, Enlaces::Reemplazar)) {
        if (!reemplazar)
            QFile::remove(hojas[0].ruta); // no half pair stays behind
        return FalloDePar{hojas[1].ruta, fallo->motivo};
    }
    return std::monostate();
}

} // namespace Escritura
