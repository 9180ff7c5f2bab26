#include "ui/editor/Soltado.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "ui/editor/TextosVentana.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

ArchivoSoltado::ArchivoSoltado(std::function<bool(const QString&)> puede,
                               std::function<void(const QString&)> abrir,
                               std::function<void(const QString&)> rechazar, QObject* padre)
    : QObject(padre), m_puede(std::move(puede)), m_abrir(std::move(abrir)),
      m_rechazar(std::move(rechazar))
{
}

ArchivoSoltado::Arrastre ArchivoSoltado::leer(const QMimeData* datos, Qt::DropActions posibles)
{
    if (!datos || !datos->hasUrls() || datos->urls().isEmpty())
        return {};
    const QList<QUrl> urls = datos->urls();
    const QString queSeSuelta = u' ' + Textos::kQueSeSuelta;
    if (urls.size() > 1)
        return {{}, TextosVentana::kSoltoVarios.arg(urls.size()) + queSeSuelta};
    const QUrl& url = urls.constFirst();
    if (!url.isLocalFile())
        return {{},
                TextosVentana::kSoltoNoLocal.arg(
                    mostrable(url.toDisplayString(QUrl::PreferLocalFile | QUrl::RemovePassword))) +
                    queSeSuelta};
    // A name whose bytes are not UTF-8 has no text that names it.
    if (const auto bytes = mostrableSiNoEsUtf8(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())))
        return {{}, TextosVentana::kSoltoNoEsUtf8.arg(*bytes)};
    const QString ruta = url.toLocalFile();
    const QString nombre = nombreParaMostrar(ruta);
    if (QFileInfo(ruta).isDir())
        return {{}, TextosVentana::kSoltoCarpeta.arg(nombre) + queSeSuelta};
    if (!(posibles & Qt::CopyAction))
        return {{}, TextosVentana::kSoltoParaMover.arg(nombre)};
    return {ruta, {}};
}

bool ArchivoSoltado::eventFilter(QObject*, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::DragLeave)
        m_arrastrado = {};
    if (tipo != QEvent::DragEnter && tipo != QEvent::DragMove && tipo != QEvent::Drop)
        return false;
    auto* soltar = static_cast<QDropEvent*>(evento);
    Arrastre arrastre = leer(soltar->mimeData(), soltar->possibleActions());
    // What the source offered while it was dragged over the window; some
    // sources give it no more once it is dropped.
    if (tipo == QEvent::Drop && arrastre.archivo.isEmpty() && arrastre.rechazo.isEmpty())
        arrastre = std::exchange(m_arrastrado, Arrastre());
    else
        m_arrastrado = tipo == QEvent::Drop ? Arrastre() : arrastre;
    if (arrastre.archivo.isEmpty() && arrastre.rechazo.isEmpty())
        return false; // text: the field's own
    if (tipo != QEvent::Drop) {
        // Taken over the whole window, so that the drop comes and is
        // answered; a copy, whatever the source proposes: the file is read,
        // never taken. What can only be moved is let in as a move and then
        // ignored, which leaves it where it was.
        if (soltar->possibleActions() & Qt::CopyAction)
            soltar->setDropAction(Qt::CopyAction);
        soltar->accept();
        return true;
    }
    if (!arrastre.rechazo.isEmpty()) {
        soltar->ignore();
        QTimer::singleShot(0, this, [this, rechazo = arrastre.rechazo] { m_rechazar(rechazo); });
        return true;
    }
    soltar->setDropAction(Qt::CopyAction);
    if (m_puede(arrastre.archivo))
        soltar->accept();
    else
        soltar->ignore();
    QTimer::singleShot(0, this, [this, archivo = arrastre.archivo] { m_abrir(archivo); });
    return true;
}
