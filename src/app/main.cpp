#include "app/LineaDeComandos.h"
#include "app/Programa.h"
#include "app/Senales.h"
#include "app/Terminal.h"
#include "app/TextosConsola.h"
#include "operaciones/Operaciones.h"
#include "ui/desktop/Estilo.h"
#include "ui/desktop/MarcoVentana.h"
#include "ui/desktop/Traduccion.h"
#include "ui/editor/frmECIZep.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

// Set while the window system starts.
bool g_iniciandoVentanas = false;

// A window system that cannot start (a display that went away, a platform
// that is not there) ends the program with the user's message and 1; any
// other fatal error ends it as Qt would.
void siNoInicianLasVentanas()
{
    if (g_iniciandoVentanas) {
        Terminal(stderr).decir(TextosConsola::kVentanasNoIniciaron);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // One name for the window and the command line, so that both keep their
    // data in one folder (on Windows ecizep-cli.exe would otherwise have its
    // own).
    QCoreApplication::setApplicationName(QStringLiteral("ecizep"));
    Programa::callarMensajesDeQt(siNoInicianLasVentanas);
    // The command line is read before any window exists, so that --help and
    // --version work without a display (a terminal over a remote login).
    if (const auto salida = Programa::rechazarSiNoEsTexto(argc, argv))
        return *salida;
    const Pedido pedido = interpretarLineaDeComandos(Programa::argumentosDe(argc, argv));
    // A command of the table runs here, as in ecizep-cli: this program's
    // libraries are loaded by now, and starting the other would only add
    // its start to every call.
    if (const auto salida = Programa::responderSinVentana(pedido, argc, argv))
        return *salida;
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

    // A Start-menu entry gives no working folder: the program's own or the
    // system's is no place to print into.
    Programa::trabajarEnUnaCarpetaDelUsuario();
    // The viewer's copies of runs that have ended go at the start; this
    // run's stay after the window ends too, for the viewers that still show
    // them (one asked to save a document that vanished), until the next start.
    Operaciones::borrarCopiasDelVisor(false);
    terminarEnOrdenConSenales();
    frmECIZep ventana(nullptr, frmECIZep::Arranque::LoQueSeVe);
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
