#include "app/LineaDeComandos.h"

#include "app/TextosConsola.h"

#include "model/Version.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;
using namespace TextosConsola;

namespace {

} // namespace

Pedido interpretarLineaDeComandos(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayuda(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption resumen(u"resumen"_s);
    const QCommandLineOption planillas(u"planillas"_s);
    const QCommandLineOption revisar(u"revisar"_s);
    const QCommandLineOption salida(u"salida"_s, QString(), u"CARPETA"_s);
    const QCommandLineOption reemplazar(u"reemplazar"_s);
    parser.addOptions({ayuda, version, resumen, planillas, revisar, salida, reemplazar});
    parser.addPositionalArgument(u"archivo"_s, QString(), u"[ARCHIVO.zep]"_s);

    const auto error = [](const QString& motivo) {
        return Pedido{Pedido::Accion::Error, {}, kErrorDeUso.arg(motivo), {}};
    };
    if (!parser.parse(argumentos)) {
        const QStringList desconocidas = parser.unknownOptionNames();
        if (!desconocidas.isEmpty())
            return error(kOpcionDesconocida.arg(desconocidas.constFirst()));
        return error(parser.errorText());
    }
    if (parser.isSet(ayuda))
        return {Pedido::Accion::Ayuda, {}, kAyuda, {}};
    if (parser.isSet(version))
        return {Pedido::Accion::Version,
                {},
                kVersionDelPrograma.arg(QString::fromLatin1(ECIZEP_VERSION),
                                        QString::fromLatin1(kVersionFormato)),
                {}};
    const QStringList archivos = parser.positionalArguments();

    using Tipo = Consola::Orden::Tipo;
    QList<Tipo> tipos;
    if (parser.isSet(resumen))
        tipos.append(Tipo::Resumen);
    if (parser.isSet(planillas))
        tipos.append(Tipo::Planillas);
    if (parser.isSet(revisar))
        tipos.append(Tipo::Revisar);
    if (tipos.size() > 1)
        return error(kNoSeCombinan);
    if (!tipos.isEmpty()) {
        const Tipo tipo = tipos.constFirst();
        if (archivos.isEmpty())
            return error(kFaltaArchivo);
        if (tipo == Tipo::Resumen && archivos.size() > 1)
            return error(kResumenUnoSolo.arg(archivos.size()));
        if (tipo == Tipo::Revisar && (parser.isSet(salida) || parser.isSet(reemplazar)))
            return error(kRevisarNoEscribe);
        if (tipo == Tipo::Resumen && parser.isSet(reemplazar))
            return error(kResumenReemplaza);
        Pedido pedido{Pedido::Accion::Consola, {}, {}, {}};
        pedido.orden = {tipo, archivos, parser.value(salida), parser.isSet(reemplazar)};
        return pedido;
    }
    if (parser.isSet(salida) || parser.isSet(reemplazar))
        return error(kSalidaSinListado);
    if (archivos.size() > 1)
        return error(kUnSoloArchivo.arg(archivos.size()));
    return {Pedido::Accion::Editar, archivos.value(0), {}, {}};
}
