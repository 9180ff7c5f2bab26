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

// The commands' options from the table that pass `cual`, each with its two
// dashes, listed as a sentence lists them: "--a", "--a y --b", "--a, --b y
// --c" (or with "o").
QString opcionesQue(bool (*cual)(const Consola::Comando&), const QString& ultimo)
{
    QStringList opciones;
    for (const Consola::Comando& c : Consola::comandos()) {
        if (cual(c))
            opciones.append(u"--"_s + c.opcion);
    }
    if (opciones.size() < 2)
        return opciones.join(QString());
    const QString antes = opciones.sliced(0, opciones.size() - 1).join(u", "_s);
    return antes + ultimo + opciones.constLast();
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

// A command without a window, once its options are known to go together (as
// its entry in the table says).
Pedido pedidoDeConsola(const Consola::Comando& comando, const Consola::Orden& orden, bool conSalida)
{
    if (orden.archivos.isEmpty())
        return error(kFaltaArchivo);
    if (!comando.variosArchivos && orden.archivos.size() > 1)
        return error(kUnSoloArchivoPara.arg(comando.opcion).arg(orden.archivos.size()));
    if (!comando.conSalida() && !comando.conReemplazar() && (conSalida || orden.reemplazar))
        return error(kNoEscribe.arg(comando.opcion));
    if (!comando.conSalida() && conSalida)
        return error(kNoLleva.arg(comando.opcion, u"--salida"_s));
    if (!comando.conReemplazar() && orden.reemplazar)
        return error(kNoLleva.arg(comando.opcion, u"--reemplazar"_s));
    Pedido pedido = pedir(Pedido::Accion::Consola);
    pedido.orden = orden;
    return pedido;
}

// An option's lines in the help: the option, and beside it its text in
// lines of the help's width.
QString lineasDeAyuda(const QString& opcion, const QString& texto)
{
    QString lineas;
    QString renglon = QString(u"  "_s + opcion).leftJustified(kColumnaDeAyuda, u' ');
    for (const QString& palabra : texto.split(u' ')) {
        if (renglon.size() + palabra.size() + 1 > kAnchoDeAyuda &&
            renglon.size() > kColumnaDeAyuda) {
            lineas += renglon + u'\n';
            renglon = QString(kColumnaDeAyuda, u' ');
        }
        renglon += (renglon.size() > kColumnaDeAyuda ? u" "_s : QString()) + palabra;
    }
    return lineas + renglon + u'\n';
}

bool conSalida(const Consola::Comando& c)
{
    return c.conSalida();
}

bool conReemplazar(const Consola::Comando& c)
{
    return c.conReemplazar();
}

bool cualquiera(const Consola::Comando&)
{
    return true;
}

} // namespace

QString ayuda()
{
    // The usage lines, the commands' own lines and those of the options
    // they share come from the table.
    QString uso;
    QString lineas;
    for (const Consola::Comando& c : Consola::comandos()) {
        uso += kLineaDeUso.arg(c.opcion, c.sinopsis);
        lineas += lineasDeAyuda(u"--"_s + c.opcion, c.ayuda);
    }
    lineas += lineasDeAyuda(u"--salida CARPETA"_s, kAyudaSalida.arg(opcionesQue(conSalida, kO)));
    lineas +=
        lineasDeAyuda(u"--reemplazar"_s, kAyudaReemplazar.arg(opcionesQue(conReemplazar, kO)));
    return kAyuda.arg(uso, lineas);
}

Pedido interpretarLineaDeComandos(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayudaPedida(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption salida(u"salida"_s, QString(), u"CARPETA"_s);
    const QCommandLineOption reemplazar(u"reemplazar"_s);
    parser.addOptions({ayudaPedida, version, salida, reemplazar});
    for (const Consola::Comando& c : Consola::comandos())
        parser.addOption(QCommandLineOption(c.opcion));
    dejarPasarOpcionesDeQt(parser);
    parser.addPositionalArgument(u"archivo"_s, QString(), u"[ARCHIVO.zep]"_s);

    if (!parser.parse(argumentos))
        return errorDelParser(parser, argumentos);
    // An option given twice (two folders for --salida) would keep one
    // silently: it is refused.
    const QStringList nombres = parser.optionNames();
    for (const QString& nombre : nombres) {
        if (nombres.count(nombre) > 1)
            return error(kRepetida.arg(mostrable(comoSeEscribio(argumentos, nombre))));
    }
    // --help and --version answer alone: anything beside them was meant for
    // something they do not do.
    for (const auto& [sola, nombre] :
         {std::pair{&ayudaPedida, u"help"_s}, std::pair{&version, u"version"_s}}) {
        if (!parser.isSet(*sola))
            continue;
        QString sobra = parser.positionalArguments().value(0);
        for (const QString& otra : nombres) {
            if (sobra.isEmpty() && !sola->names().contains(otra))
                sobra = comoSeEscribio(argumentos, otra);
        }
        if (!sobra.isEmpty())
            return error(kVaSola.arg(nombre, mostrable(sobra)));
    }
    if (parser.isSet(ayudaPedida))
        return pedir(Pedido::Accion::Ayuda, ayuda());
    if (parser.isSet(version))
        return pedir(Pedido::Accion::Version,
                     kVersionDelPrograma.arg(QString::fromLatin1(ECIZEP_VERSION),
                                             QString::fromLatin1(kVersionFormato)));
    const QStringList archivos = parser.positionalArguments();

    const Consola::Comando* pedido = nullptr;
    for (const Consola::Comando& c : Consola::comandos()) {
        if (!parser.isSet(c.opcion))
            continue;
        if (pedido)
            return error(kNoSeCombinan.arg(opcionesQue(cualquiera, kY)));
        pedido = &c;
    }
    if (pedido)
        return pedidoDeConsola(
            *pedido, {pedido->opcion, archivos, parser.value(salida), parser.isSet(reemplazar)},
            parser.isSet(salida));
    if (parser.isSet(salida))
        return error(kVaCon.arg(u"--salida"_s, opcionesQue(conSalida, kO)));
    if (parser.isSet(reemplazar))
        return error(kVaCon.arg(u"--reemplazar"_s, opcionesQue(conReemplazar, kO)));
    if (archivos.size() > 1)
        return error(kUnSoloArchivo.arg(archivos.size()));
    Pedido editar = pedir(Pedido::Accion::Editar);
    editar.archivo = archivos.value(0);
    editar.plataforma = parser.value(u"platform"_s);
    return editar;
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
