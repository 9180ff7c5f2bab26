/*
 * Fixes a window's client height from the frame around it, and runs an action once a window is
 * exposed. On a Show or Move, AlturaExterior takes the frame from Qt if it is known, else asks
 * once through marcoAntesDeMostrar. That function sends the request over a connection of its own
 * and waits for the frame property to change; built without ECIZEP_CON_XCB it answers nothing, and
 * the height waits for Qt's figure.
 */
#include "ui/desktop/MarcoVentana.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <QScopeGuard>

#ifdef ECIZEP_CON_XCB
#include <xcb/xcb.h>

#include <poll.h>
#endif

#ifdef ECIZEP_CON_XCB

namespace {

xcb_atom_t atomo(xcb_connection_t* c, const char* nombre)
{
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(nombre)), nombre);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The values of a property of 32-bit items, at most `cuantos`.
QList<quint32> propiedad(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nombre, xcb_atom_t tipo,
                         uint32_t cuantos)
{
    QList<quint32> valores;
    const auto cookie = xcb_get_property(c, 0, w, nombre, tipo, 0, cuantos);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    // A missing property replies with format 0, and one of another type with no data; both leave
    // the list empty.
    if (r && r->format == 32) {
        const auto* datos = static_cast<const quint32*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / 4;
        valores = QList<quint32>(datos, datos + n);
    }
    free(r);
    return valores;
}

// The four values of _NET_FRAME_EXTENTS (left, right, top, bottom), if set.
std::optional<QMargins> extension(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nombre)
{
    const QList<quint32> m = propiedad(c, w, nombre, XCB_ATOM_CARDINAL, 4);
    if (m.size() != 4)
        return std::nullopt;
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(int(m[0]), int(m[2]), int(m[1]), int(m[3]));
}

// Waits on the connection's socket, without spinning, until the window's
// frame extents are set or the time is up.
std::optional<QMargins> esperarExtension(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nombre,
                                         std::chrono::milliseconds espera)
{
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        // Empties xcb's own queue before polling: events already read from the socket would not
        // wake poll().
        while (xcb_generic_event_t* evento = xcb_poll_for_event(c)) {
            const bool cambio =
                (evento->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(evento)->atom == nombre;
            free(evento);
            if (cambio)
                return extension(c, w, nombre);
        }
        // Measured against the fixed limit on each turn, so unrelated events cannot lengthen the
        // wait.
        const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (falta.count() <= 0 || xcb_connection_has_error(c))
            return std::nullopt;
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        if (poll(&socket, 1, int(falta.count())) <= 0)
            return std::nullopt;
    }
}

} // namespace

std::optional<QMargins> marcoAntesDeMostrar(QWidget* ventana, std::chrono::milliseconds espera)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    // winId() creates the native window if there is none yet, which gives the server something to
    // be asked about before the first show.
    const auto w = xcb_window_t(ventana->winId());

    // Qt's own event reader owns the events of its connection; the answer is
    // awaited on a private one, which alone hears of the window's properties.
    xcb_connection_t* c = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that too must be released, so the
    // guard comes before the error check.
    const auto cerrar = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return std::nullopt;

    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!arbol)
        return std::nullopt;
    const xcb_window_t raiz = arbol->root;
    free(arbol);

    // Only a window manager that lists the request will ever answer it.
    const xcb_atom_t pedido = atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t nombre = atomo(c, "_NET_FRAME_EXTENTS");
    const QList<quint32> soportados =
        propiedad(c, raiz, atomo(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (pedido == XCB_ATOM_NONE || !soportados.contains(pedido))
        return std::nullopt;

    // Listening starts before the property is read and the request sent, so an answer arriving in
    // between is not missed.
    const uint32_t mascara = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mascara);
    if (const auto ya = extension(c, w, nombre))
        return ya;

    xcb_client_message_event_t mensaje{};
    mensaje.response_type = XCB_CLIENT_MESSAGE;
    mensaje.format = 32;
    mensaje.window = w;
    mensaje.type = pedido;
    xcb_send_event(c, 0, raiz,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&mensaje));
    // xcb buffers requests; unflushed, this one could stay here while the wait runs out.
    xcb_flush(c);
    return esperarExtension(c, w, nombre, espera);
}

#else

std::optional<QMargins> marcoAntesDeMostrar(QWidget*, std::chrono::milliseconds)
{
    return std::nullopt;
}

#endif

AlturaExterior::AlturaExterior(QWidget* ventana, int altura)
    : QObject(ventana), m_ventana(ventana), m_altura(altura)
{
    ventana->installEventFilter(this);
}

bool AlturaExterior::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::Show || evento->type() == QEvent::Move)
        ajustar();
    return false;
}

void AlturaExterior::ajustar()
{
    if (m_ajustada || !m_ventana->isWindow())
        return;
    // The two heights are equal, and the difference 0, while Qt does not know the frame.
    int marco = m_ventana->frameGeometry().height() - m_ventana->geometry().height();
    // Asked at most once, since the wait can block the interface for up to 250 ms; later events
    // rely on Qt's figure alone.
    if (marco <= 0 && !m_pedido) {
        m_pedido = true;
        // X11 counts device pixels and Qt logical ones: top 60 and bottom 4 at ratio 2 give a
        // frame of 32, so an outer height of 600 leaves 568.
        if (const auto m = marcoAntesDeMostrar(m_ventana, std::chrono::milliseconds(250)))
            marco = qRound((m->top() + m->bottom()) / m_ventana->devicePixelRatioF());
    }
    if (marco > 0) {
        m_ventana->setFixedHeight(m_altura - marco);
        m_ajustada = true;
    }
}

namespace {

// Waits for the first expose of a window, then runs its action once.
class ALaVista : public QObject
{
public:
    ALaVista(QWindow* ventana, std::function<void()> accion, std::chrono::milliseconds espera)
        : QObject(ventana), m_accion(std::move(accion))
    {
        ventana->installEventFilter(this);
        // Covers a window that is never exposed; whichever of this timer and the expose comes
        // first runs the action.
        QTimer::singleShot(espera, this, [this] { correr(); });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(objeto)->isExposed())
            QTimer::singleShot(0, this, [this] { correr(); }); // once the expose is painted
        return false;
    }

private:
    void correr()
    {
        if (!m_accion)
            return;
        // The action is moved out and the member emptied before the call, so if it opens a box
        // with its own event loop, a pending timer or another expose finds nothing to run.
        auto accion = std::move(m_accion);
        m_accion = nullptr;
        deleteLater();
        accion();
    }

    std::function<void()> m_accion;
};

} // namespace

void alQuedarALaVista(QWidget* ventana, std::function<void()> accion,
                      std::chrono::milliseconds espera)
{
    // Without a native window there is no expose to watch, so the action runs on the next turn of
    // the event loop, unless the widget is destroyed first.
    QWindow* w = ventana->windowHandle();
    if (!w) {
        QTimer::singleShot(0, ventana, std::move(accion));
        return;
    }
    // The QWindow owns the watcher, so destroying the window first drops the action unrun.
    new ALaVista(w, std::move(accion), espera);
}
