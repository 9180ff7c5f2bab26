#pragma once

#include <QMargins>

#include <chrono>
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
