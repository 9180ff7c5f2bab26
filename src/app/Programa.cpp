/*
 * Answers a command line before any window exists, and prepares the process for the window
 * otherwise. The raw arguments are first checked for bytes that are not text, then turned into a
 * list; the request read from it is either answered here with an exit code or left to the caller
 * as an empty optional. Two globals carry state from the installation of the message handler to
 * the moment a fatal message arrives. The working folder is chosen by a function apart from the
 * one that changes it.
 */
#include "app/Programa.h"

#include "app/Terminal.h"
#include "app/TextosConsola.h"
#include "model/Mostrable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

#ifdef Q_OS_LINUX
#include <climits>
#include <unistd.h>
#endif

namespace Programa {

QStringList argumentosDe(int argc, char* argv[])
{
    QStringList argumentos;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int n = 0;
    // The strings come in one block, so a single LocalFree releases them all; if the split fails,
    // the list stays empty.
    if (wchar_t** anchos = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            argumentos.append(QString::fromWCharArray(anchos[i]));
        ::LocalFree(anchos);
    }
#else
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromUtf8(argv[i]));
#endif
    return argumentos;
}

std::optional<int> rechazarSiNoEsTexto(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#else
    for (int i = 0; i < argc; ++i) {
        // The program's own name is checked too, and the first argument that fails ends the loop.
        if (const auto bytes = mostrableSiNoEsUtf8(QByteArrayView(argv[i]))) {
            Terminal(stderr).decir(TextosConsola::kPrefijo +
                                   TextosConsola::kArgumentoNoEsUtf8.arg(*bytes) + u'\n');
            return 2;
        }
    }
#endif
    return std::nullopt;
}

namespace {

// The handler that was in place before, kept so that a fatal message can still end the program
// through it.
QtMessageHandler g_deQt = nullptr;
void (*g_antesDeAbortar)() = nullptr;

} // namespace

void callarMensajesDeQt(void (*antesDeAbortar)())
{
    // Set before the handler is installed, so that a fatal message finds it; the lambda captures
    // nothing, as a plain function pointer is required.
    g_antesDeAbortar = antesDeAbortar;
    g_deQt = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
            if (tipo != QtFatalMsg)
                return;
            if (g_antesDeAbortar)
                g_antesDeAbortar();
            g_deQt(tipo, contexto, texto);
        });
}

std::optional<int> responderSinVentana(const Pedido& pedido, int argc, char* argv[])
{
    switch (pedido.accion) {
    case Pedido::Accion::Ayuda:
    case Pedido::Accion::Version:
        Terminal(stdout).decir(pedido.texto);
        return 0;
    case Pedido::Accion::Error:
        Terminal(stderr).decir(pedido.texto);
        return 2;
    case Pedido::Accion::Consola: {
#ifdef Q_OS_LINUX
        // No application object: a command needs no event loop, and its
        // start (the C library's locale read from disk, an event
        // descriptor, about 80 calls to the system) took a tenth of a short
        // command's run. Qt's text on Linux is UTF-8 whatever the locale.
        Q_UNUSED(argc);
        Q_UNUSED(argv);
#else
        const QCoreApplication app(argc, argv);
#endif
        // The devices are declared before the streams, so the streams are destroyed first and
        // flush what they still hold into devices that exist.
        Terminal aLaSalida(stdout);
        Terminal aLosErrores(stderr);
        QTextStream salida(&aLaSalida);
        QTextStream errores(&aLosErrores);
        return Consola::ejecutar(pedido.orden, salida, errores);
    }
    case Pedido::Accion::Editar:
        break;
    }
    return std::nullopt;
}

#ifdef Q_OS_LINUX

void pasarA(const char* nombre, char* argv[])
{
    // This program's own file, as the system started it: a link or PATH that
    // led here does not choose the other.
    char propio[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n <= 0)
        return;
    // readlink writes no terminating zero, so the length it returned bounds the string.
    std::string ruta(propio, std::size_t(n));
    // Keeps the last slash: "/usr/bin/ecizep-cli" becomes "/usr/bin/", and the name is added to
    // that.
    ruta.erase(ruta.rfind('/') + 1);
    ruta += nombre;
    char* const primero = argv[0];
    argv[0] = ruta.data();
    ::execv(ruta.c_str(), argv);
    // Reached only when execv failed; argv[0] must not keep pointing into `ruta`, which ends with
    // this function.
    argv[0] = primero;
}

#else

void pasarA(const char*, char*[]) {}

#endif

QString carpetaDeTrabajo(const QString& actual, const QStringList& ajenas,
                         const QString& documentos)
{
#ifdef Q_OS_WIN
    constexpr auto kCaso = Qt::CaseInsensitive;
#else
    constexpr auto kCaso = Qt::CaseSensitive;
#endif
    // Links are resolved on both sides, so a link to one of `ajenas` counts as that folder; a
    // folder that does not exist gives an empty path and does not serve.
    const QString propia = QFileInfo(actual).canonicalFilePath();
    bool sirve = !propia.isEmpty() && QFileInfo(propia).isWritable();
    for (const QString& ajena : ajenas) {
        const QString canonica = QFileInfo(ajena).canonicalFilePath();
        if (!canonica.isEmpty() && canonica.compare(propia, kCaso) == 0)
            sirve = false;
    }
    // Without a usable `documentos`, `actual` stays even when it does not serve.
    if (sirve || documentos.isEmpty() || !QFileInfo(documentos).isDir())
        return actual;
    return documentos;
}

void trabajarEnUnaCarpetaDelUsuario()
{
    // applicationDirPath needs the application object, so this runs after it is created.
    QStringList ajenas{QCoreApplication::applicationDirPath()};
#ifdef Q_OS_WIN
    const QString sistema = qEnvironmentVariable("SystemRoot");
    if (!sistema.isEmpty())
        ajenas << sistema << QDir(sistema).filePath(QStringLiteral("System32"))
               << QDir(sistema).filePath(QStringLiteral("SysWOW64"));
#endif
    const QString carpeta =
        carpetaDeTrabajo(QDir::currentPath(), ajenas,
                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (carpeta != QDir::currentPath())
        QDir::setCurrent(carpeta);
}

} // namespace Programa
