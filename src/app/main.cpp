#include "app/LineaDeComandos.h"
#include "app/Senales.h"
#include "app/Terminal.h"
#include "app/TextosConsola.h"
#include "model/Mostrable.h"
#include "operaciones/Operaciones.h"
#include "ui/desktop/Estilo.h"
#include "ui/desktop/MarcoVentana.h"
#include "ui/desktop/Traduccion.h"
#include "ui/editor/frmECIZep.h"

#include <QApplication>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The arguments as the user typed them: on Windows the wide command line,
// so that any file name comes through, not only the code page's. On Unix
// a name is bytes, which Qt reads as UTF-8: the first argument that is not
// (with its bytes shown) goes to `noEsTexto`, since no file could be opened
// under the name it would become.
QStringList argumentosDe(int argc, char* argv[], QString& noEsTexto)
{
    QStringList argumentos;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    Q_UNUSED(noEsTexto);
    int n = 0;
    if (wchar_t** anchos = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
        for (int i = 0; i < n; ++i)
            argumentos.append(QString::fromWCharArray(anchos[i]));
        ::LocalFree(anchos);
    }
#else
    for (int i = 0; i < argc; ++i) {
        argumentos.append(QString::fromUtf8(argv[i]));
        if (noEsTexto.isEmpty())
            noEsTexto = mostrableSiNoEsUtf8(QByteArrayView(argv[i])).value_or(QString());
    }
#endif
    return argumentos;
}

// Set while the window system starts.
bool g_iniciandoVentanas = false;

// Qt's own warnings are for its developers, in English: the user reads the
// program's messages alone, each condition handled where it arises. A
// window system that cannot start (a display that went away, a platform that
// is not there) ends the program with the user's message and 1; any other
// fatal error ends it as Qt would.
void callarMensajesDeQt()
{
    static const QtMessageHandler deQt = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
            if (tipo != QtFatalMsg)
                return;
            if (g_iniciandoVentanas) {
                Terminal(stderr).decir(TextosConsola::kVentanasNoIniciaron);
                std::_Exit(1);
            }
            deQt(tipo, contexto, texto);
        });
}

} // namespace

int main(int argc, char* argv[])
{
    // One name for the window and the command line, so that both keep their
    // data in one folder (on Windows ecizep-cli.exe would otherwise have its
    // own).
    QCoreApplication::setApplicationName(QStringLiteral("ecizep"));
    callarMensajesDeQt();
    // The command line is read before any window exists, so that --help and
    // --version work without a display (a terminal over a remote login).
    QString noEsTexto;
    const Pedido pedido = interpretarLineaDeComandos(argumentosDe(argc, argv, noEsTexto));
    if (!noEsTexto.isEmpty()) {
        Terminal(stderr).decir(TextosConsola::kPrefijo +
                               TextosConsola::kArgumentoNoEsUtf8.arg(noEsTexto) + u'\n');
        return 2;
    }
    switch (pedido.accion) {
    case Pedido::Accion::Ayuda:
    case Pedido::Accion::Version:
        Terminal(stdout).decir(pedido.texto);
        return 0;
    case Pedido::Accion::Error:
        Terminal(stderr).decir(pedido.texto);
        return 2;
    case Pedido::Accion::Consola: {
        const QCoreApplication app(argc, argv);
        Terminal aLaSalida(stdout);
        Terminal aLosErrores(stderr);
        QTextStream salida(&aLaSalida);
        QTextStream errores(&aLosErrores);
        return Consola::ejecutar(pedido.orden, salida, errores);
    }
    case Pedido::Accion::Editar:
        break;
    }
    if (!hayEscritorio(pedido.plataforma, QProcessEnvironment::systemEnvironment())) {
        Terminal(stderr).decir(TextosConsola::kSinEscritorio);
        return 1;
    }

    g_iniciandoVentanas = true;
    QApplication app(argc, argv);
    g_iniciandoVentanas = false;
    QApplication::setDesktopFileName(QStringLiteral("org.ecizep.Ecizep"));

    QTranslator qt;
    traducirDialogosDeQt(qt);
    EstiloConFoco::instalar();

    // The viewer's copies of runs that have ended go at the start; this
    // run's stay for the viewers that show them until the window ends.
    Operaciones::borrarCopiasDelVisor(false);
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
    const int salida = QApplication::exec();
    Operaciones::borrarCopiasDelVisor(true);
    return salida;
}
