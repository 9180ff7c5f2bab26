/*
 * Hands the chooser's properties to the platform as one request and stores the chosen path back in
 * them.
 */
#include "ui/desktop/CommonDialog.h"

#include <QFileInfo>

void CommonDialog::mostrar(bool abrir)
{
    Plataforma::PedidoArchivo pedido;
    pedido.titulo = DialogTitle;
    pedido.filtro = Filter;
    pedido.extension = DefaultExt;
    pedido.nombre = FileName;
    pedido.carpeta = InitDir;
    pedido.abrir = abrir;
    // Flags 0x1800 sets both requirements; 0x800 alone requires just the folder.
    pedido.debeExistir = (Flags & kArchivoDebeExistir) != 0;
    pedido.carpetaDebeExistir = (Flags & kCarpetaDebeExistir) != 0;
    pedido.tituloDeAvisos = TituloDeAvisos;

    const QString elegido = m_plataforma->elegirArchivo(m_ventana, pedido);
    if (elegido.isEmpty()) {
        FileTitle.clear(); // cancelled; FileName keeps what it held
        return;
    }
    FileName = elegido;
    // Name without its folder: "/a/b.txt" gives "b.txt".
    FileTitle = QFileInfo(elegido).fileName();
}
