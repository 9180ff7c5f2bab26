/*
 * Turns what the storage of unsaved values reports into messages and questions for the user.
 * Saving and searching first make the same check of the home folder, so a copy refused there on
 * saving is not looked for there either. A search result takes one path by its kind: a damaged or
 * foreign copy becomes a message, an orphan becomes an offer with its question and adjusted
 * values, and anything else becomes nothing.
 */
#include "operaciones/Recuperacion.h"

#include "model/Mostrable.h"
#include "model/TextosCopia.h"
#include "model/Validacion.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace Operaciones {

namespace {

// Whether the copy would go to the user's data folder while the system does
// not say whose home that is (no HOME): it would be a folder under the
// root's, every account's, so no copy is kept there nor looked for.
bool sinCarpetaPersonal(const CopiaDeRecuperacion& copia)
{
#ifdef Q_OS_WIN
    Q_UNUSED(copia);
    return false;
#else
    // Both conditions must hold: with HOME unset or empty, a copy kept in some other folder is
    // still written and looked for.
    return qEnvironmentVariableIsEmpty("HOME") &&
           copia.carpeta() ==
               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
}

} // namespace

std::optional<Mensaje> guardarCopia(CopiaDeRecuperacion& copia, const ValoresSinGrabar& valores)
{
    if (sinCarpetaPersonal(copia))
        return Mensaje{Textos::kCopiaSinCarpetaPersonal, false};
    // A value from guardar() is the reason it failed; an empty result means there is nothing to
    // tell.
    if (const auto motivo = copia.guardar(valores))
        return Mensaje{Textos::kCopiaNoSeGraba.arg(nombreParaMostrar(copia.carpeta()), *motivo)};
    return std::nullopt;
}

QString preguntaDeRecuperacion(const ValoresSinGrabar& valores, const QString& pedidoAbrir)
{
    // Day and hour are both taken from this one local time, so they agree: 23:30 UTC is shown at
    // UTC+1 as 00:30 of the next day.
    const QDateTime cuando = valores.cambiado.toLocalTime();
    const QLocale espanol(QLocale::Spanish);
    const QString dia = espanol.toString(cuando, u"dd/MM/yyyy");
    const QString hora = espanol.toString(cuando, u"HH:mm");
    const QString archivo = nombreParaMostrar(valores.archivo);
    const QString pedido = nombreParaMostrar(pedidoAbrir);
    // One pass over each template: a name that holds "%2" stays as it is.
    if (valores.archivo.isEmpty()) {
        return pedidoAbrir.isEmpty() ? Textos::kRecuperarPregunta.arg(dia, hora)
                                     : Textos::kRecuperarPreguntaYPedido.arg(dia, hora, pedido);
    }
    // The arguments fill the lowest-numbered places in order, so here the file comes first and the
    // day second, while the templates without a file begin with the day.
    return pedidoAbrir.isEmpty()
               ? Textos::kRecuperarPreguntaDeArchivo.arg(archivo, dia, hora)
               : Textos::kRecuperarPreguntaDeArchivoYPedido.arg(archivo, dia, hora, pedido);
}

CopiaHallada buscarCopia(CopiaDeRecuperacion& copia, const QString& pedido)
{
    if (sinCarpetaPersonal(copia))
        return std::monostate();
    const CopiaDeRecuperacion::Busqueda busqueda = copia.buscarHuerfana();
    if (const auto* danada = std::get_if<CopiaDeRecuperacion::Danada>(&busqueda))
        return Mensaje{Textos::kCopiaDanada.arg(nombreParaMostrar(danada->apartada))};
    if (const auto* ajena = std::get_if<CopiaDeRecuperacion::Ajena>(&busqueda))
        return Mensaje{Textos::kCopiaAjena.arg(nombreParaMostrar(ajena->ruta),
                                               mostrable(ajena->dueno),
                                               nombreParaMostrar(ajena->apartada))};
    const auto* huerfana = std::get_if<CopiaDeRecuperacion::Huerfana>(&busqueda);
    if (!huerfana)
        return std::monostate();
    // The values are copied out of the search result, which is const here; the adjustment below
    // changes the offer's copy alone. The question uses only the time and the file name, not the
    // data about to be adjusted.
    CopiaOfrecida ofrecida{huerfana->valores, preguntaDeRecuperacion(huerfana->valores, pedido),
                           std::nullopt};
    const QStringList cambios = ajustarALosCampos(ofrecida.valores.datos);
    if (!cambios.isEmpty())
        ofrecida.aviso = Mensaje{Textos::kCopiaAjustada.arg(cambios.join(u"; "))};
    return ofrecida;
}

} // namespace Operaciones
