#include "ui/editor/Formulario.h"

#include "model/Validacion.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/TabStrip.h"
#include "ui/editor/Foco.h"
#include "ui/editor/Pagina.h"
#include "ui/editor/PaginaEstudiantes.h"
#include "ui/editor/PaginaSituaciones.h"
#include "ui/editor/TextosVentana.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

Formulario::Formulario(QWidget* ventana)
    : cmdlgFile(ventana, nullptr), m_ventana(ventana), m_plataforma(std::make_unique<Plataforma>())
{
    cmdlgFile.setPlataforma(m_plataforma.get());
    cmdlgFile.TituloDeAvisos = TextosVentana::kTituloMensaje;
}

Formulario::~Formulario() = default;

void Formulario::setPlataforma(std::unique_ptr<Plataforma> plataforma)
{
    m_plataforma = std::move(plataforma);
    cmdlgFile.setPlataforma(m_plataforma.get());
}

DatosECI Formulario::datos() const
{
    DatosECI d;
    for (const Pagina* pagina : fraTabsFrames)
        pagina->leer(d);
    return d;
}

void Formulario::mostrarDatos(const DatosECI& d)
{
    for (Pagina* pagina : fraTabsFrames)
        pagina->poner(d);
}

void Formulario::ponerEstudiantes(const QStringList& estudiantes)
{
    m_estudiantes->ponerEstudiantes(estudiantes);
}

void Formulario::LimpiarDatos()
{
    // The defaults are a configuration like any other: every row ticked with
    // empty, white, enabled numbers and visible unticked flags, every entry
    // empty on grey, corrector 1, the cleared date.
    mostrarDatos(DatosECI());
}

void Formulario::restaurar(const ValoresSinGrabar& valores)
{
    LimpiarDatos();
    ponerCaption();
    mostrarDatos(valores.datos);
    m_situaciones->ponerAreas(valores.datos); // hidden flags keep their ticks
    MostrarTab(valores.tab);
    anunciar(
        TextosVentana::kAnuncioRecuperados.arg(fraTabsFrames[valores.tab - 1]->accessibleName()));
    // The save chooser offers the file these values belong to, or no name:
    // never a file opened meanwhile.
    cmdlgFile.FileName = valores.archivo;
}

void Formulario::ponerCaption()
{
    if (m_finDelAnuncio)
        m_finDelAnuncio->stop();
    m_ventana->setWindowTitle(TextosVentana::kCaptionVentana);
}

void Formulario::valoresCambiados()
{
    if (m_alCambiar)
        m_alCambiar();
}

bool Formulario::deshacer()
{
    return m_alDeshacer && m_alDeshacer();
}

int Formulario::avisar(const QString& texto, int estilo, const QString& detalle)
{
    return m_plataforma->MsgBox(m_ventana, texto, estilo, TextosVentana::kTituloMensaje, detalle);
}

void Formulario::abrirVisor(const QString& ruta, std::function<void(bool)> listo)
{
    m_plataforma->abrirVisor(ruta, std::move(listo));
}

void Formulario::reaccionarA(const Falla& falla)
{
    // The message comes while the old tab is still in front; the switch and
    // the focus follow once the user has closed it.
    avisar(falla.mensaje, Plataforma::kIconoExclamacion);
    const int tab = tabDeCampo(falla.campo);
    MostrarTab(tab);
    QWidget* campo = campoDe(falla);
    m_foco->darFoco(campo ? campo : fraTabsFrames[tab - 1]->primerCampo());
}

QLineEdit* Formulario::campoDe(const Falla& falla) const
{
    return fraTabsFrames[tabDeCampo(falla.campo) - 1]->campoDe(falla);
}

bool Formulario::ValidarDatos()
{
    const auto falla = revisar(datos(), Destino::Registro); // as a save checks
    if (!falla)
        return true;
    reaccionarA(*falla);
    return false;
}

void Formulario::MostrarTab(int n)
{
    // Selecting the tab here must not run the click's own switch as well.
    {
        const QSignalBlocker sinClick(tbstrpECITabs);
        tbstrpECITabs->seleccionar(n);
    }
    mostrarFrame(n - 1);
}

void Formulario::cambiarDeTab(int paso)
{
    const int tabs = int(fraTabsFrames.size());
    const int n = (intFrameActual + paso % tabs + tabs) % tabs + 1;
    MostrarTab(n);
    m_foco->darFoco(fraTabsFrames[n - 1]->primerCampo());
}

void Formulario::anunciar(const QString& texto)
{
    if (m_aviso)
        Accesibilidad::anunciar(m_aviso, texto);
    // A sighted user sees it in the title for a moment: no box to close, and
    // nothing in the window moves.
    if (!m_finDelAnuncio) {
        m_finDelAnuncio = new QTimer(m_ventana);
        m_finDelAnuncio->setSingleShot(true);
        m_finDelAnuncio->setInterval(std::chrono::seconds(kSegundosDelAnuncio));
        QObject::connect(m_finDelAnuncio, &QTimer::timeout, m_ventana,
                         [this] { m_ventana->setWindowTitle(m_titulo); });
    }
    if (!m_finDelAnuncio->isActive())
        m_titulo = m_ventana->windowTitle();
    m_ventana->setWindowTitle(TextosVentana::kTituloConAnuncio.arg(texto, m_titulo));
    m_finDelAnuncio->start();
}

void Formulario::mostrarFrame(int frame)
{
    fraTabsFrames[intFrameActual]->hide();
    fraTabsFrames[frame]->show();
    intFrameActual = frame;
}
