#include "app/LineaDeComandos.h"
#include "app/Senales.h"
#include "app/TextosConsola.h"
#include "ui/desktop/Estilo.h"
#include "ui/desktop/MarcoVentana.h"
#include "ui/desktop/Traduccion.h"
#include "ui/editor/frmECIZep.h"

#include <QApplication>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The arguments as the user typed them: on Windows the wide command line,
// so that any file name comes through, not only the code page's.
QStringList argumentosDe(int argc, char* argv[])
{
    QStringList argumentos;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int n = 0;
    if (wchar_t** anchos = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            argumentos.append(QString::fromWCharArray(anchos[i]));
        ::LocalFree(anchos);
    }
#else
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
#endif
    return argumentos;
}

// Text for the terminal: in the locale's encoding on Linux; in UTF-8 on
// Windows, which the console is told to show (as QTextStream writes too).
QByteArray paraLaTerminal(const QString& texto)
{
#ifdef Q_OS_WIN
    return texto.toUtf8();
#else
    return texto.toLocal8Bit();
#endif
}

// Qt's own warnings are for its developers, in English: the user reads the
// program's messages alone, each condition handled where it arises. A fatal
// error still ends the program as Qt would.
void callarMensajesDeQt()
{
    static const QtMessageHandler deQt = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto,
                              const QString& texto) {
        if (tipo == QtFatalMsg)
            deQt(tipo, contexto, texto);
    });
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    callarMensajesDeQt();
    // The command line is read before any window exists, so that --help and
    // --version work without a display (a terminal over a remote login).
    const Pedido pedido = interpretarLineaDeComandos(argumentosDe(argc, argv));
    switch (pedido.accion) {
    case Pedido::Accion::Ayuda:
    case Pedido::Accion::Version:
        std::fputs(paraLaTerminal(pedido.texto).constData(), stdout);
        return 0;
    case Pedido::Accion::Error:
        std::fputs(paraLaTerminal(pedido.texto).constData(), stderr);
        return 2;
    case Pedido::Accion::Consola: {
        const QCoreApplication app(argc, argv);
        QTextStream salida(stdout);
        QTextStream errores(stderr);
        return Consola::ejecutar(pedido.orden, salida, errores);
    }
    case Pedido::Accion::Editar:
        break;
    }
    if (!hayEscritorio(pedido.plataforma, QProcessEnvironment::systemEnvironment())) {
        std::fputs(paraLaTerminal(TextosConsola::kSinEscritorio).constData(), stderr);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecizep"));
    QApplication::setDesktopFileName(QStringLiteral("org.ecizep.Ecizep"));

    QTranslator qt;
    traducirDialogosDeQt(qt);
    EstiloConFoco::instalar();

    terminarEnOrdenConSenales();
    frmECIZep ventana;
    ventana.show();
    // Once the window is up: the file given comes in, as if "recupera" had
    // chosen it; then the values an earlier run left unsaved are offered.
    alQuedarALaVista(&ventana, [&] {
        if (!pedido.archivo.isEmpty())
            ventana.abrirArchivo(pedido.archivo);
        ventana.ofrecerRecuperacion();
    });
    return QApplication::exec();
}
