#include "ui/editor/frmECIZep.h"

#include "model/Validacion.h"
#include "operaciones/Operaciones.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Controles.h"
#include "ui/desktop/MarcoVentana.h"
#include "ui/desktop/TabStrip.h"
#include "ui/desktop/Validadores.h"
#include "ui/editor/Comandos.h"
#include "ui/editor/Foco.h"
#include "ui/editor/PaginaCorrector.h"
#include "ui/editor/PaginaECI.h"
#include "ui/editor/PaginaEstudiantes.h"
#include "ui/editor/PaginaSituaciones.h"
#include "ui/editor/Pegado.h"
#include "ui/editor/Rejilla.h"
#include "ui/editor/Resguardo.h"
#include "ui/editor/Soltado.h"
#include "ui/editor/TextosVentana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace Controles;
using namespace Rejilla;

namespace {

// The pages from `desde` to before `hasta`: their names, and hidden.
void nombrarPaginas(const std::array<Pagina*, 4>& paginas, int desde, int hasta)
{
    for (int i = desde; i < hasta; ++i) {
        Pagina* pagina = paginas[i];
        pagina->setObjectName(nombreIndexado("fraTabsFrames", i));
        pagina->setAccessibleName(QString(TextosVentana::kTabs[i]).remove(u'&'));
        pagina->hide();
    }
}

} // namespace

frmECIZep::frmECIZep(QWidget* padre, Arranque arranque) : QWidget(padre), Formulario(this)
{
    setObjectName(u"frmECIZep"_s);
    Accesibilidad::instalar();
    Accesibilidad::esVentana(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(iconoVentana());
    setAcceptDrops(true);
    setFont(fuente(8.25));
    resize(px(kAnchoVentana), px(kAltoVentanaDisenado));

    m_foco = new FocoDeCampos(this);
    crearPaginas(arranque == Arranque::Completo);
    crearBotones();
    m_aviso = new QLabel(this);
    m_aviso->setObjectName(u"lblAnuncio"_s);
    Accesibilidad::esAviso(m_aviso);
    if (arranque == Arranque::LoQueSeVe) {
        mostrarLoQueSeVe();
        return;
    }
    m_completo = true;
    prepararCampos();
    ordenarFoco();
    atajosDeTabs();
    Form_Load();
    vigilarValores();
}

// The rest in the order the full build makes it, so that the window ends
// the same: its children in the same order (the hidden pages raised after
// the other controls, as Form_Load raises every page), the same focus
// order, every page with its defaults.
void frmECIZep::completar()
{
    if (m_completo)
        return;
    m_completo = true;
    crearPaginasOcultas();
    prepararCampos();
    ordenarFoco();
    atajosDeTabs();
    for (QFrame* frame : fraTabsFrames) {
        frame->setGeometry(tbstrpECITabs->clientArea());
        frame->raise();
    }
    for (int i = 1; i < 4; ++i)
        fraTabsFrames[i]->poner(DatosECI());
    if (m_contenido)
        desplazarContenido(); // the pages just built join the others
    vigilarValores();
}

void frmECIZep::mostrarLoQueSeVe()
{
    intFrameActual = 0;
    fraTabsFrames[0]->show();
    fraTabsFrames[0]->setGeometry(tbstrpECITabs->clientArea());
    fraTabsFrames[0]->raise();
    fraTabsFrames[0]->poner(DatosECI());
    ponerCaption();
    // The full focus order (ordenarFoco()) of what is there: the focus
    // goes first where it will go in the whole window.
    QList<QWidget*> orden{cmdGrabar, cmdRecuperar, cmdReset, cmdFin};
    orden << m_eci->ordenDelFoco();
    orden << tbstrpECITabs->barra() << cmdImprimir << cmdExportar;
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
    fijarTamano();
}

void frmECIZep::showEvent(QShowEvent* evento)
{
    // The rest is built once the first frame is on the screen.
    if (!m_completo && windowHandle())
        windowHandle()->installEventFilter(this);
    QWidget::showEvent(evento);
}

bool frmECIZep::eventFilter(QObject* objeto, QEvent* evento)
{
    // A field takes some Ctrl keys for itself (Ctrl+E goes to the line's
    // end on some desktops); the command keys stay the window's.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence pulsada(tecla->keyCombination());
        if (m_teclasDeComandos.contains(pulsada)) {
            evento->ignore();
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::Expose && objeto == windowHandle() &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &frmECIZep::completar, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objeto, evento);
}

frmECIZep::~frmECIZep()
{
    // The copy of unsaved values stops following the window before its
    // controls and its platform go: their removal moves the focus.
    delete m_resguardo;
    m_resguardo = nullptr;
}

void frmECIZep::vigilarValores()
{
    m_resguardo = new Resguardo(*this, std::make_unique<CopiaDeRecuperacion>(), this);
    m_alCambiar = [this] { m_resguardo->actualizarLuego(); };
    m_alDeshacer = [this] { return deshacerReset(); };
    m_comandos = new Comandos(*this, cmdlgFile, *m_resguardo, *m_pegado, this);
    // A box ticked or an option chosen is a value changed and left at once.
    for (auto* caja : findChildren<QAbstractButton*>()) {
        if (caja->isCheckable() && caja != m_corrector->verClave())
            connect(caja, &QAbstractButton::clicked, m_resguardo, &Resguardo::actualizar);
    }
}

void frmECIZep::crearPaginas(bool todas)
{
    tbstrpECITabs = crear<TabStrip>(this, u"tbstrpECITabs"_s, kTabs);
    for (const QString& caption : TextosVentana::kTabs)
        tbstrpECITabs->agregarTab(caption);
    tbstrpECITabs->barra()->setObjectName(u"tbstrpECITabs_barra"_s);
    tbstrpECITabs->barra()->setAccessibleName(TextosVentana::kPestanas);
    connect(tbstrpECITabs, &TabStrip::Click, this, &frmECIZep::tbstrpECITabs_Click);
    // A tab's access key puts the cursor in its first field, as Ctrl+Tab does.
    connect(tbstrpECITabs, &TabStrip::ElegidoConTecla, this, [this] {
        completar();
        m_foco->darFoco(fraTabsFrames[intFrameActual]->primerCampo());
    });

    fraTabsFrames[0] = m_eci = new PaginaECI(*m_foco, this);
    if (todas)
        crearPaginasOcultas();
    else
        nombrarPaginas(fraTabsFrames, 0, 1);
}

void frmECIZep::crearPaginasOcultas()
{
    fraTabsFrames[1] = m_corrector = new PaginaCorrector(*m_foco, this);
    fraTabsFrames[2] = m_estudiantes = new PaginaEstudiantes(*m_foco, this);
    fraTabsFrames[3] = m_situaciones = new PaginaSituaciones(this);
    // The «ECI» page was named with the others, or before them.
    nombrarPaginas(fraTabsFrames, m_completo ? 1 : 0, 4);
}

void frmECIZep::crearBotones()
{
    struct Boton
    {
        QToolButton** boton;
        const char* nombre;
        const QString& caption;
        LugarDeBoton lugar;
        const char* imagen;
        std::function<void()> click;
        // The key that clicks it from anywhere in the window, and what the
        // tooltip says of it; none for reset and finaliza.
        QKeySequence tecla = {};
        const QString* ayuda = nullptr;
    };
    const Boton botones[] = {
        {&cmdGrabar, "cmdGrabar", TextosVentana::kGraba, kGraba, "graba",
         [this] { m_comandos->cmdGrabar_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_S),
         &TextosVentana::kAyudaGraba},
        {&cmdRecuperar, "cmdRecuperar", TextosVentana::kRecupera, kRecupera, "recupera",
         [this] { m_comandos->cmdRecuperar_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O),
         &TextosVentana::kAyudaRecupera},
        {&cmdReset, "cmdReset", TextosVentana::kReset, kReset, "reset",
         [this] { cmdReset_Click(); }},
        {&cmdImprimir, "cmdImprimir", TextosVentana::kImprime, kImprime, "imprime",
         [this] { m_comandos->cmdImprimir_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P),
         &TextosVentana::kAyudaImprime},
        {&cmdExportar, "cmdExportar", TextosVentana::kExportar, kExportar, "exportar",
         [this] { m_comandos->cmdExportar_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_E),
         &TextosVentana::kAyudaExportar},
        {&cmdFin, "cmdFin", TextosVentana::kFinaliza, kFinaliza, "finaliza",
         [this] { cmdFin_Click(); }},
    };
    for (const Boton& b : botones) {
        auto* boton =
            crear<QToolButton>(this, QString::fromLatin1(b.nombre),
                               tw(kIzquierdaBotones, b.lugar.arriba, kAnchoBotones, b.lugar.alto));
        boton->setText(b.caption);
        ponerImagen(boton, u":/iconos/"_s + QString::fromLatin1(b.imagen) + u".png"_s);
        boton->setIconSize(QSize(24, 24));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setFocusPolicy(Qt::StrongFocus);
        pulsarConEnter(boton);
        connect(boton, &QToolButton::clicked, this, [this, click = b.click] {
            completar();
            click();
        });
        *b.boton = boton;
        if (b.tecla.isEmpty())
            continue;
        // The key runs the command as the click does, from any field: the
        // focus stays where it is.
        const QString ayuda = b.ayuda->arg(b.tecla.toString(QKeySequence::NativeText));
        boton->setToolTip(ayuda);
        boton->setAccessibleDescription(ayuda);
        auto* atajo = new QShortcut(b.tecla, this);
        atajo->setObjectName(boton->objectName() + u"_tecla"_s);
        connect(atajo, &QShortcut::activated, boton, &QToolButton::click);
        m_teclasDeComandos.append(b.tecla);
    }
}

void frmECIZep::prepararCampos()
{
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (!campo->validator())
            campo->setValidator(new ValidadorDeLinea(campo));
    }

    m_pegado = new Pegado(m_estudiantes->entradas(), *m_foco, *this, this);
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        m_pegado->seguir(campo);
        campo->installEventFilter(this); // the command keys (eventFilter)
    }

    // A file dragged over the window or any field is loaded, or, on the
    // students' page, a roster read.
    auto* soltado = new ArchivoSoltado(
        [this](const QString& archivo) {
            return m_comandos->puedeSoltar(archivo, enEstudiantes());
        },
        [this](const QString& archivo) { soltarArchivo(archivo); },
        [this](const QString& rechazo) { avisar(rechazo, Plataforma::kIconoExclamacion); }, this);
    installEventFilter(soltado);
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->installEventFilter(soltado);
}

void frmECIZep::ordenarFoco()
{
    QList<QWidget*> orden{cmdGrabar, cmdRecuperar, cmdReset, cmdFin};
    orden << m_eci->ordenDelFoco() << m_corrector->ordenDelFoco();
    // The first block of students comes before the tab strip, the rest after the rows.
    const auto entradas = m_estudiantes->entradas();
    orden.append(QList<QWidget*>(entradas.begin(), entradas.begin() + kPorBloque));
    orden.append(tbstrpECITabs->barra());
    orden << m_situaciones->ordenDelFoco();
    orden.append(QList<QWidget*>(entradas.begin() + kPorBloque, entradas.end()));
    orden << cmdImprimir << cmdExportar;
    orden << m_situaciones->ordenDeAreas();
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
}

void frmECIZep::atajosDeTabs()
{
    // As in every tabbed window: Ctrl+Tab and Ctrl+PageDown bring the next
    // tab, Ctrl+Shift+Tab and Ctrl+PageUp the one before, from any field.
    const struct
    {
        QKeySequence tecla;
        int paso;
    } atajos[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& a : atajos) {
        auto* atajo = new QShortcut(a.tecla, this);
        connect(atajo, &QShortcut::activated, this, [this, paso = a.paso] {
            cambiarDeTab(paso);
            m_resguardo->actualizar();
        });
    }
}

void frmECIZep::Form_Load()
{
    intFrameActual = 0;
    fraTabsFrames[0]->show();
    for (QFrame* frame : fraTabsFrames) {
        frame->setGeometry(tbstrpECITabs->clientArea());
        frame->raise();
    }
    LimpiarDatos();
    ponerCaption();

    fijarTamano();
}

void frmECIZep::fijarTamano()
{
    // The outer height, caption and borders included, is the tab strip's
    // height and 750 twips; the client area gets what the frame leaves.
    int ancho = px(kAnchoVentana);
    int alturaExterior = tbstrpECITabs->height() + px(kAltoSobreTabs);
    // A screen that cannot hold the window at its scale (a small one at 2x)
    // gets it as tall and wide as its free area, its controls scrolled
    // inside; a window that fits stays as it is.
    if (const QScreen* pantalla = screen()) {
        const QSize libre = pantalla->availableGeometry().size();
        if (ancho > libre.width() || alturaExterior > libre.height()) {
            desplazarContenido();
            // Room for the bar that scrolls down, where the screen has it.
            if (alturaExterior > libre.height())
                ancho += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            ancho = std::min(ancho, libre.width());
            alturaExterior = std::min(alturaExterior, libre.height());
        }
    }
    setFixedSize(ancho, alturaExterior);
    new AlturaExterior(this, alturaExterior);
}

void frmECIZep::desplazarContenido()
{
    if (!m_contenido) {
        // The controls keep their places in a page of the window's own size,
        // inside a scroll area that fills the window.
        const QRect ocupado = childrenRect();
        m_contenido = new QWidget;
        m_contenido->setObjectName(u"frmECIZep_contenido"_s);
        m_contenido->setFixedSize(px(kAnchoVentana), ocupado.bottom() + 1 + ocupado.top());
        m_desplazable = new QScrollArea(this);
        m_desplazable->setObjectName(u"frmECIZep_desplazable"_s);
        m_desplazable->setFrameShape(QFrame::NoFrame);
        m_desplazable->setFocusPolicy(Qt::NoFocus);
        auto* disposicion = new QVBoxLayout(this);
        disposicion->setContentsMargins(0, 0, 0, 0);
        disposicion->addWidget(m_desplazable);
        // The field the focus goes to comes into view, by Tab or from code.
        // The whole control, not only a field's cursor, which is what
        // ensureWidgetVisible() would bring into view of a field.
        connect(qApp, &QApplication::focusChanged, m_desplazable, [this](QWidget*, QWidget* ahora) {
            if (!ahora || !m_contenido->isAncestorOf(ahora))
                return;
            constexpr int kMargen = 50; // ensureWidgetVisible()'s own
            const QRect r(ahora->mapTo(m_contenido, QPoint(0, 0)), ahora->size());
            m_desplazable->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + kMargen,
                                         r.height() / 2 + kMargen);
        });
    }
    // Every control, the pages built after the first frame included.
    for (QWidget* hijo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (hijo == m_desplazable || hijo->isWindow())
            continue;
        const bool oculto = hijo->isHidden();
        hijo->setParent(m_contenido);
        hijo->setVisible(!oculto);
    }
    if (!m_desplazable->widget())
        m_desplazable->setWidget(m_contenido);
}

void frmECIZep::ofrecerRecuperacion()
{
    completar();
    m_resguardo->ofrecer(cmdlgFile.FileName);
}

bool frmECIZep::buscandoRecuperacion() const
{
    return m_resguardo && m_resguardo->buscando();
}

void frmECIZep::esperarCopia()
{
    if (m_resguardo) // none before the window is whole: nothing handed over
        m_resguardo->esperar();
}

void frmECIZep::abrirArchivo(const QString& ruta)
{
    completar();
    m_comandos->abrirArchivo(ruta);
}

bool frmECIZep::enEstudiantes() const
{
    return intFrameActual + 1 == tabDeCampo(Campo::Estudiante);
}

void frmECIZep::soltarArchivo(const QString& ruta)
{
    completar();
    m_comandos->soltarArchivo(ruta, enEstudiantes());
}

void frmECIZep::tbstrpECITabs_Click()
{
    completar();
    const int t = tbstrpECITabs->SelectedItem();
    if (t == intFrameActual + 1)
        return;
    // A tab chosen by its key or a click keeps the focus on the strip, as
    // the strip itself does: a field on the page going away would otherwise
    // hand it to whatever comes next, a command button included.
    tbstrpECITabs->barra()->setFocus(Qt::TabFocusReason);
    mostrarFrame(t - 1);
    m_resguardo->actualizar();
}

void frmECIZep::cmdReset_Click()
{
    completar();
    const int respuesta = avisar(TextosVentana::kResetPregunta,
                                 Plataforma::kAceptarCancelar | Plataforma::kIconoExclamacion);
    if (respuesta == Plataforma::kAceptar) {
        m_antesDelReset =
            AntesDelReset{datos(), m_resguardo->datosConocidos(), m_resguardo->archivoConocido()};
        LimpiarDatos();
        m_resguardo->conocido(DatosECI(), QString());
    }
}

void frmECIZep::keyPressEvent(QKeyEvent* evento)
{
    // Undo where the focus is on no text field (the reset button itself),
    // which the controls leave to the window; a field's own Ctrl+Z comes
    // through the paste's watch (Pegado). Not a shortcut of the window's:
    // the fields' menus would then no longer show theirs.
    if (evento->matches(QKeySequence::Undo) && deshacerReset())
        return;
    QWidget::keyPressEvent(evento);
}

bool frmECIZep::deshacerReset()
{
    completar();
    const auto antes = std::exchange(m_antesDelReset, std::nullopt);
    if (!antes || !(datos() == DatosECI()))
        return false;
    mostrarDatos(antes->datos);
    m_situaciones->ponerAreas(antes->datos); // hidden flags keep their ticks
    // As before the reset: unsaved again when they were, their copy back.
    m_resguardo->conocido(antes->conocidos, antes->archivo);
    anunciar(TextosVentana::kAnuncioResetDeshecho);
    return true;
}

void frmECIZep::cmdFin_Click()
{
    completar();
    // Ends at once: nothing is asked and nothing is saved, but values left
    // unsaved are kept for the next start.
    m_resguardo->actualizar();
    close();
    QCoreApplication::quit();
}
