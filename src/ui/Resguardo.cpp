/*
 * Keeps a recovery copy in step with the values the window has not yet saved, and offers back a
 * copy that was left orphaned. Each trigger ends in actualizar(), which reads the window through
 * m_ventana and compares it with m_conocido, the data that needs no copy. m_escrito holds what the
 * last successful write contained, which spares repeated writes.
 */
#include "ui/Resguardo.h"

#include "operaciones/Operaciones.h"
#include "ui/Plataforma.h"
#include "ui/TextosVentana.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <QWidget>

Resguardo::Resguardo(Ventana ventana, std::unique_ptr<CopiaDeRecuperacion> copia, QObject* padre)
    : QObject(padre), m_ventana(std::move(ventana)), m_copia(std::move(copia))
{
    // Focus moving anywhere (to another field, a button, another window) is
    // the user moving on; the session's end and the program's end come last.
    connect(qApp, &QApplication::focusChanged, this, [this] { actualizar(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { actualizar(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { actualizar(); });
}

Resguardo::~Resguardo() = default;

void Resguardo::conocido(const DatosECI& datos)
{
    m_conocido = datos;
    actualizar();
}

void Resguardo::actualizarLuego()
{
    if (m_pendiente)
        return;
    // A burst of changes within one turn of the event loop leads to a single update. The flag
    // drops before actualizar() runs, so a change made during it can schedule another.
    m_pendiente = true;
    QTimer::singleShot(0, this, [this] {
        m_pendiente = false;
        actualizar();
    });
}

void Resguardo::actualizar()
{
    ValoresSinGrabar ahora = m_ventana.leer();
    if (ahora.datos == m_conocido) {
        if (m_escrito) {
            m_copia->quitar();
            m_escrito.reset();
        }
        return;
    }
    // With unsaved data, a change of tab alone rewrites the copy; the time is stamped after this
    // test, so it never counts as a change.
    if (m_escrito && m_escrito->datos == ahora.datos && m_escrito->tab == ahora.tab)
        return;
    ahora.cambiado = QDateTime::currentDateTimeUtc();
    if (const auto motivo = m_copia->guardar(ahora)) {
        if (!m_avisado) {
            // Set before the warning shows: if that moves the focus, actualizar() runs again and
            // must not warn twice. m_escrito stays as it was, so the next trigger tries the write
            // again.
            m_avisado = true;
            m_ventana.avisar(TextosVentana::kCopiaNoSeGraba.arg(
                                 Operaciones::nombreParaMostrar(m_copia->carpeta()), *motivo),
                             Plataforma::kIconoExclamacion);
        }
        return;
    }
    m_escrito = ahora;
}

void Resguardo::ofrecer()
{
    const CopiaDeRecuperacion::Busqueda busqueda = m_copia->buscarHuerfana();
    if (const auto* danada = std::get_if<CopiaDeRecuperacion::Danada>(&busqueda)) {
        m_ventana.avisar(
            TextosVentana::kCopiaDanada.arg(Operaciones::nombreParaMostrar(danada->apartada)),
            Plataforma::kIconoExclamacion);
        return;
    }
    const auto* huerfana = std::get_if<CopiaDeRecuperacion::Huerfana>(&busqueda);
    if (!huerfana)
        return;
    const QDateTime cuando = huerfana->valores.cambiado.toLocalTime();
    const QLocale espanol(QLocale::Spanish);
    const int respuesta = m_ventana.avisar(
        TextosVentana::kRecuperarPregunta.arg(espanol.toString(cuando, u"dd/MM/yyyy"),
                                              espanol.toString(cuando, u"HH:mm")),
        Plataforma::kSiNo | Plataforma::kIconoPregunta);
    if (respuesta == Plataforma::kSi) {
        m_ventana.poner(huerfana->valores);
        // The values live in this window's own copy before the old one goes.
        m_escrito.reset();
        actualizar();
    }
    m_copia->descartarHuerfana();
}
