// The editor's start-up, as main() does it (the hidden pages right after the
// first frame), ending at its first exposed frame.

#include "Expuesta.h"
#include "ui/desktop/Estilo.h"
#include "ui/desktop/Traduccion.h"
#include "ui/editor/frmECIZep.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecizep"));
    QTranslator qt;
    traducirDialogosDeQt(qt);
    EstiloConFoco::instalar();
    frmECIZep ventana(nullptr, frmECIZep::Arranque::LoQueSeVe);
    new SalirAlExponer(&ventana);
    ventana.show();
    return QApplication::exec();
}
