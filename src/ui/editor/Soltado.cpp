#include "ui/editor/Soltado.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

QString ArchivoSoltado::archivoDe(const QMimeData* datos)
{
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1)
        return {};
    const QUrl url = datos->urls().constFirst();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return {};
    return url.toLocalFile();
}

bool ArchivoSoltado::eventFilter(QObject*, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::DragLeave)
        m_arrastrado.clear();
    if (tipo != QEvent::DragEnter && tipo != QEvent::DragMove && tipo != QEvent::Drop)
        return false;
    auto* soltar = static_cast<QDropEvent*>(evento);
    QString archivo = archivoDe(soltar->mimeData());
    // What the source offered while the file was dragged over the window;
    // some sources give it no more once it is dropped.
    if (tipo == QEvent::Drop && archivo.isEmpty())
        archivo = std::exchange(m_arrastrado, QString());
    else
        m_arrastrado = tipo == QEvent::Drop ? QString() : archivo;
    if (archivo.isEmpty() || !(soltar->possibleActions() & Qt::CopyAction))
        return false;
    // A copy, whatever the source proposes: the file is read, never taken.
    soltar->setDropAction(Qt::CopyAction);
    if (tipo != QEvent::Drop) {
        soltar->accept();
        return true;
    }
    if (m_puede(archivo))
        soltar->accept();
    else
        soltar->ignore();
    QTimer::singleShot(0, this, [this, archivo] { m_abrir(archivo); });
    return true;
}
