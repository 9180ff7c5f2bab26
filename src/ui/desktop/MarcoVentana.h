#pragma once

#include <QMargins>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// The frame (title bar and borders) the window manager will draw around a
// top-level window. The window's outer height is fixed, so its client height
// is that height less the frame; asking before the window is first mapped
// lets it appear at its final size instead of jumping once the frame is known.
//
// Only an X11 desktop whose window manager answers the request can tell this
// in advance; elsewhere, or when no answer comes within `espera`, nothing.
std::optional<QMargins> marcoAntesDeMostrar(QWidget* ventana, std::chrono::milliseconds espera);

// Keeps a fixed-size top-level window at its outer height, caption and
// borders included: before the first show the window manager is asked for
// the frame it will draw, so the window appears at that height from its
// first frame; where it cannot tell, the frame is taken off as soon as a
// show or a move makes it known.
class AlturaExterior : public QObject
{
public:
    AlturaExterior(QWidget* ventana, int altura);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ajustar();

    QWidget* m_ventana;
    int m_altura;
    bool m_ajustada = false;
    bool m_pedido = false;
};

// Runs `accion` once, as soon as the shown window is on the screen where the
// window manager put it, so that a box it shows then is centred on it (a
// box shown earlier would go to the screen's corner). A window that is never
// exposed (started minimized) runs it after `espera`.
void alQuedarALaVista(QWidget* ventana, std::function<void()> accion,
                      std::chrono::milliseconds espera = std::chrono::seconds(2));
