#include "app/LineaDeComandos.h"

#include "app/TextosConsola.h"

#include "model/Mostrable.h"
#include "model/Version.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;
using namespace TextosConsola;

namespace {

Pedido pedir(Pedido::Accion accion, const QString& texto = QString())
{
    Pedido pedido;
    pedido.accion = accion;
    pedido.texto = texto;
    return pedido;
}

// Qt's own options for any program with a window (a session manager passes
// "-session"): QApplication takes them; here they are only let by.
void dejarPasarOpcionesDeQt(QCommandLineParser& parser)
{
    for (const char* conValor :
         {"platform", "style", "stylesheet", "session", "display", "geometry", "qwindowgeometry",
          "qwindowtitle", "qwindowicon", "platformpluginpath", "platformtheme", "plugin", "name",
          "title", "visual", "qmljsdebugger"}) {
        QCommandLineOption qt(QString::fromLatin1(conValor), QString(), u"VALOR"_s);
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* sinValor : {"reverse", "widgetcount", "sync", "nograb", "dograb"}) {
        QCommandLineOption qt(QString::fromLatin1(sinValor));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
}

Pedido error(const QString& motivo)
{
    return pedir(Pedido::Accion::Error, kErrorDeUso.arg(motivo));
}

// The argument as the user typed it ("--bogus", "-x=1") for an option the
// parser names without its dashes or value.
QString comoSeEscribio(const QStringList& argumentos, const QString& nombre)
{
    for (const QString& a : argumentos.mid(1)) {
        if (a == u"--"_s)
            break;
        QString sin = a;
        while (sin.startsWith(u'-'))
            sin.remove(0, 1);
        if (a.startsWith(u'-') && sin.section(u'=', 0, 0) == nombre)
            return a;
    }
    return nombre;
}

// Why the parser refused the command line, in Spanish: Qt words it in
// English, each kind with the option between quotes.
Pedido errorDelParser(const QCommandLineParser& parser, const QStringList& argumentos)
{
    const QStringList desconocidas = parser.unknownOptionNames();
    if (!desconocidas.isEmpty())
        return error(kOpcionDesconocida.arg(
            mostrable(comoSeEscribio(argumentos, desconocidas.constFirst()))));
    const QString texto = parser.errorText();
    const QString opcion = mostrable(texto.section(u'\'', 1, 1));
    if (texto.startsWith(u"Missing value"_s))
        return error(kFaltaValor.arg(opcion));
    if (texto.startsWith(u"Unexpected value"_s))
        return error(kValorDeMas.arg(opcion));
    return error(kLineaMalFormada);
}

// A command without a window, once its options are known to go together.
Pedido pedidoDeConsola(const Consola::Orden& orden, bool conSalida)
{
    using Tipo = Consola::Orden::Tipo;
    if (orden.archivos.isEmpty())
        return error(kFaltaArchivo);
    if (orden.tipo == Tipo::Resumen && orden.archivos.size() > 1)
        return error(kResumenUnoSolo.arg(orden.archivos.size()));
    if (orden.tipo == Tipo::Revisar && (conSalida || orden.reemplazar))
        return error(kRevisarNoEscribe);
    if (orden.tipo == Tipo::Resumen && orden.reemplazar)
        return error(kResumenReemplaza);
    Pedido pedido = pedir(Pedido::Accion::Consola);
    pedido.orden = orden;
    return pedido;
}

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
    dejarPasarOpcionesDeQt(parser);
    parser.addPositionalArgument(u"archivo"_s, QString(), u"[ARCHIVO.zep]"_s);

    if (!parser.parse(argumentos))
        return errorDelParser(parser, argumentos);
    if (parser.isSet(ayuda))
        return pedir(Pedido::Accion::Ayuda, kAyuda);
    if (parser.isSet(version))
        return pedir(Pedido::Accion::Version,
                     kVersionDelPrograma.arg(QString::fromLatin1(ECIZEP_VERSION),
                                             QString::fromLatin1(kVersionFormato)));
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
    if (!tipos.isEmpty())
        return pedidoDeConsola(
            {tipos.constFirst(), archivos, parser.value(salida), parser.isSet(reemplazar)},
            parser.isSet(salida));
    if (parser.isSet(salida) || parser.isSet(reemplazar))
        return error(kSalidaSinListado);
    if (archivos.size() > 1)
        return error(kUnSoloArchivo.arg(archivos.size()));
    Pedido pedido = pedir(Pedido::Accion::Editar);
    pedido.archivo = archivos.value(0);
    pedido.plataforma = parser.value(u"platform"_s);
    return pedido;
}

bool hayEscritorio(const QString& plataforma, const QProcessEnvironment& entorno)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(plataforma);
    Q_UNUSED(entorno);
    return true;
#else
    // The platform asked for, else Qt's choice: X11 or Wayland, each of
    // which needs its display; the others (offscreen, a frame buffer) do not.
    QString nombres = plataforma;
    if (nombres.isEmpty())
        nombres = entorno.value(u"QT_QPA_PLATFORM"_s);
    if (nombres.isEmpty())
        nombres = u"wayland;xcb"_s;
    for (const QString& nombre : nombres.split(u';', Qt::SkipEmptyParts)) {
        const QString base = nombre.section(u':', 0, 0);
        if (base == u"xcb") {
            if (!entorno.value(u"DISPLAY"_s).isEmpty())
                return true;
        } else if (base.startsWith(u"wayland")) {
            if (!entorno.value(u"WAYLAND_DISPLAY"_s).isEmpty())
                return true;
        } else {
            return true;
        }
    }
    return false;
#endif
}
