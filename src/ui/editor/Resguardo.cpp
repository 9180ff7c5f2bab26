#include "ui/editor/Resguardo.h"

#include "operaciones/Recuperacion.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/Formulario.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

Resguardo::Resguardo(Formulario& formulario, std::unique_ptr<CopiaDeRecuperacion> copia,
                     QObject* padre)
    : QObject(padre), m_formulario(formulario), m_copia(std::move(copia))
{
    m_copia.alFallar(this,
                     [this](const Operaciones::Mensaje& mensaje, const ValoresSinGrabar& valores) {
                         noSeGrabo(mensaje, valores);
                     });
    // Focus moving anywhere (to another field, a button, another window) is
    // the user moving on; the session's end and the program's end come last,
    // and wait for the copy to be on disk.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        actualizar();
        seguirEscritura(ahora);
    });
    const auto alFinal = [this] {
        actualizar();
        m_copia.esperar();
    };
    connect(qApp, &QGuiApplication::commitDataRequest, this, alFinal);
    connect(qApp, &QCoreApplication::aboutToQuit, this, alFinal);
    m_pausa.setSingleShot(true);
    m_pausa.setInterval(kPausaMs);
    connect(&m_pausa, &QTimer::timeout, this, &Resguardo::actualizar);
}

void Resguardo::seguirEscritura(QWidget* campo)
{
    // Typing in the field with the focus: the copy follows a moment after
    // the first key, and again after the first key after that.
    disconnect(m_tecleo);
    if (auto* linea = qobject_cast<QLineEdit*>(campo)) {
        m_tecleo = connect(linea, &QLineEdit::textEdited, this, [this] {
            if (!m_pausa.isActive())
                m_pausa.start();
        });
    }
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
            m_copia.quitar();
            m_escrito.reset();
        }
        return;
    }
    if (m_escrito && m_escrito->datos == ahora.datos && m_escrito->tab == ahora.tab &&
        m_escrito->archivo == ahora.archivo)
        return;
    ahora.cambiado = QDateTime::currentDateTimeUtc();
    m_copia.guardar(ahora);
    m_escrito = ahora;
}

void Resguardo::noSeGrabo(const Operaciones::Mensaje& mensaje, const ValoresSinGrabar& valores)
{
    // Not on disk: the next change tries again.
    if (m_escrito == valores)
        m_escrito.reset();
    if (!m_avisado) {
        m_avisado = true;
        m_formulario.avisar(mensaje.texto, Plataforma::kIconoExclamacion);
    }
}

void Resguardo::ofrecer(const QString& pedido)
{
    m_buscando = true;
    m_copia.buscar(pedido, this, [this](const Operaciones::CopiaHallada& encontrada) {
        m_buscando = false;
        hallada(encontrada);
    });
}

void Resguardo::hallada(const Operaciones::CopiaHallada& hallada)
{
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
    m_copia.descartarHuerfana();
}
