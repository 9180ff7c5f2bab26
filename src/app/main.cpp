#include "app/LineaDeComandos.h"
#include "app/Senales.h"
#include "app/TextosConsola.h"
#include "ui/Estilo.h"
#include "ui/Traduccion.h"
#include "ui/frmECIZep.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is read before any window exists, so that --help and
    // --version work without a display (a terminal over a remote login).
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    const Pedido pedido = interpretarLineaDeComandos(argumentos);
    switch (pedido.accion) {
    case Pedido::Accion::Ayuda:
    case Pedido::Accion::Version:
        std::fputs(pedido.texto.toLocal8Bit().constData(), stdout);
        return 0;
    case Pedido::Accion::Error:
        std::fputs(pedido.texto.toLocal8Bit().constData(), stderr);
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
        std::fputs(TextosConsola::kSinEscritorio.toLocal8Bit().constData(), stderr);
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
    QTimer::singleShot(0, &ventana, [&] {
        if (!pedido.archivo.isEmpty())
            ventana.abrirArchivo(pedido.archivo);
        ventana.ofrecerRecuperacion();
    });
    return QApplication::exec();
}
