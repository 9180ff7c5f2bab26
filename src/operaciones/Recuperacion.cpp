#include "operaciones/Recuperacion.h"

#include "model/Mostrable.h"
#include "model/Textos.h"

#include <QLocale>

namespace Operaciones {

std::optional<Mensaje> guardarCopia(CopiaDeRecuperacion& copia, const ValoresSinGrabar& valores)
{
    if (const auto motivo = copia.guardar(valores))
        return Mensaje{Textos::kCopiaNoSeGraba.arg(nombreParaMostrar(copia.carpeta()), *motivo)};
    return std::nullopt;
}

CopiaHallada buscarCopia(CopiaDeRecuperacion& copia)
{
    const CopiaDeRecuperacion::Busqueda busqueda = copia.buscarHuerfana();
    if (const auto* danada = std::get_if<CopiaDeRecuperacion::Danada>(&busqueda))
        return Mensaje{Textos::kCopiaDanada.arg(nombreParaMostrar(danada->apartada))};
    const auto* huerfana = std::get_if<CopiaDeRecuperacion::Huerfana>(&busqueda);
    if (!huerfana)
        return std::monostate();
    const QDateTime cuando = huerfana->valores.cambiado.toLocalTime();
    const QLocale espanol(QLocale::Spanish);
    return CopiaOfrecida{huerfana->valores,
                         Textos::kRecuperarPregunta.arg(espanol.toString(cuando, u"dd/MM/yyyy"),
                                                        espanol.toString(cuando, u"HH:mm"))};
}

} // namespace Operaciones
