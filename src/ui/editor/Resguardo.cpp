#include "ui/editor/Resguardo.h"

#include "operaciones/Recuperacion.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/Formulario.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

Resguardo::Resguardo(Formulario& formulario, std::unique_ptr<CopiaDeRecuperacion> copia,
                     QObject* padre)
    : QObject(padre), m_formulario(formulario), m_copia(std::move(copia))
{
    // Focus moving anywhere (to another field, a button, another window) is
    // the user moving on; the session's end and the program's end come last.
    connect(qApp, &QApplication::focusChanged, this, [this] { actualizar(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { actualizar(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { actualizar(); });
}

Resguardo::~Resguardo() = default;

void Resguardo::conocido(const DatosECI& datos, const QString& archivo)
{
    m_conocido = datos;
    m_archivo = archivo;
    actualizar();
}

bool Resguardo::sinGrabar() const
{
    return !(m_formulario.datos() == m_conocido);
}

std::optional<ValoresSinGrabar> Resguardo::retener()
{
    actualizar();
    m_retenido = true;
    ValoresSinGrabar ahora{m_formulario.datos(), m_formulario.tabActual(),
                           QDateTime::currentDateTimeUtc(), m_archivo};
    if (ahora.datos == m_conocido)
        return std::nullopt;
    if (m_escrito)
        return m_escrito;
    return ahora; // the copy could not be written: the values come from here
}

void Resguardo::retomar(bool recuperados)
{
    m_retenido = false;
    if (recuperados)
        actualizar();
    else
        conocido(DatosECI(), QString());
}

void Resguardo::actualizarLuego()
{
    if (m_pendiente)
        return;
    m_pendiente = true;
    QTimer::singleShot(0, this, [this] {
        m_pendiente = false;
        actualizar();
    });
}

void Resguardo::actualizar()
{
    if (m_retenido)
        return;
    ValoresSinGrabar ahora{m_formulario.datos(), m_formulario.tabActual(), {}, m_archivo};
    if (ahora.datos == m_conocido) {
        if (m_escrito) {
            m_copia->quitar();
            m_escrito.reset();
        }
        return;
    }
    if (m_escrito && m_escrito->datos == ahora.datos && m_escrito->tab == ahora.tab &&
        m_escrito->archivo == ahora.archivo)
        return;
    ahora.cambiado = QDateTime::currentDateTimeUtc();
    if (const auto mensaje = Operaciones::guardarCopia(*m_copia, ahora)) {
        if (!m_avisado) {
            m_avisado = true;
            m_formulario.avisar(mensaje->texto, Plataforma::kIconoExclamacion);
        }
        return;
    }
    m_escrito = ahora;
}

void Resguardo::ofrecer(const QString& pedido)
{
    const Operaciones::CopiaHallada hallada = Operaciones::buscarCopia(*m_copia, pedido);
    if (const auto* danada = std::get_if<Operaciones::Mensaje>(&hallada)) {
        m_formulario.avisar(danada->texto, Plataforma::kIconoExclamacion);
        return;
    }
    const auto* ofrecida = std::get_if<Operaciones::CopiaOfrecida>(&hallada);
    if (!ofrecida)
        return;
    const int respuesta =
        m_formulario.avisar(ofrecida->pregunta, Plataforma::kSiNo | Plataforma::kIconoPregunta |
                                                    Plataforma::kEscapeNoDecide);
    // Unanswered (Escape, or the program told to end meanwhile), the copy
    // stays for the next start; only an explicit No lets it go.
    if (respuesta == Plataforma::kSinRespuesta)
        return;
    if (respuesta == Plataforma::kSi) {
        m_formulario.restaurar(ofrecida->valores);
        m_archivo = ofrecida->valores.archivo;
        // The values live in this window's own copy before the old one goes.
        m_escrito.reset();
        actualizar();
        if (ofrecida->aviso)
            m_formulario.avisar(ofrecida->aviso->texto, Plataforma::kIconoExclamacion);
    }
    m_copia->descartarHuerfana();
}
