#include "frmECIZep.h"

#include "Colores.h"
#include "MarcoVentana.h"
#include "Rejilla.h"
#include "TabStrip.h"
#include "Validadores.h"

#include "TextosVentana.h"
#include "model/ListaPegada.h"
#include "model/Textos.h"
#include "model/Validacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Rejilla;

namespace {

// The designed face where the desktop has it, else the nearest with the same
// widths. Chosen once among the installed families, so that no font is
// looked for through the desktop's fallback chain.
const QString& familia()
{
    static const QString elegida = [] {
        for (const QString& f :
             {u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"Arial"_s}) {
            if (QFontDatabase::hasFamily(f))
                return f;
        }
        return QString();
    }();
    return elegida;
}

QFont fuente(qreal puntos, bool negrita = false)
{
    QFont f;
    if (!familia().isEmpty())
        f.setFamily(familia());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

template <typename W> W* crear(QWidget* padre, const QString& nombre, const QRect& geometria)
{
    auto* w = new W(padre);
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}

QString nombreIndexado(const char* nombre, int indice)
{
    return QString::fromLatin1(nombre) + u'_' + QString::number(indice);
}

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QRect& geometria,
                 const QString& texto, QWidget* campo)
{
    auto* l = crear<QLabel>(padre, nombre, geometria);
    l->setText(texto);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The text keeps its right edge beside the field; where this face draws
    // it wider than the designed box, the box grows to the left, not clips.
    const int falta = l->fontMetrics().horizontalAdvance(texto) + 2 - geometria.width();
    if (falta > 0)
        l->setGeometry(geometria.adjusted(-std::min(falta, geometria.left()), 0, 0, 0));
    if (campo) {
        l->setBuddy(campo);
        campo->setAccessibleName(texto);
    }
    return l;
}

// A check box whose caption this face draws wider than the designed box
// narrows its letters just enough to show the caption whole, instead of
// running under the field beside it; position and size stay as designed.
void ajustarCaptionACaja(QCheckBox* caja)
{
    QStyleOptionButton opcion;
    opcion.initFrom(caja);
    const QStyle* estilo = caja->style();
    const int disponible = caja->width() -
                           estilo->pixelMetric(QStyle::PM_IndicatorWidth, &opcion, caja) -
                           estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opcion, caja) - 1;
    const int ancho = caja->fontMetrics().horizontalAdvance(caja->text());
    if (ancho <= disponible)
        return;
    // Start from the proportional stretch and narrow further only if the
    // rounding of the glyphs asks for it.
    QFont f = caja->font();
    for (int estiramiento = std::max(70, 100 * disponible / ancho); estiramiento >= 70;
         estiramiento -= 2) {
        f.setStretch(estiramiento);
        if (QFontMetrics(f).horizontalAdvance(caja->text()) <= disponible)
            break;
    }
    caja->setFont(f);
}

// The text of a masked field as it shows it, prompt characters included
// ("__/__/____" when the date is cleared); QLineEdit::text() would drop them.
QString textoDe(const QLineEdit* campo)
{
    return campo->inputMask().isEmpty() ? campo->text() : campo->displayText();
}

void ponerTextoMascara(QLineEdit* campo, const QString& texto)
{
    if (campo->inputMask().isEmpty()) {
        campo->setText(texto);
        return;
    }
    // The prompt "_" marks a position not yet typed; the mask's blank is what
    // leaves a position empty when text is set.
    QString conBlancos = texto;
    conBlancos.replace(u'_', u' ');
    campo->setText(conBlancos);
}

// The window's own icon, at every size it is drawn in.
QIcon iconoVentana()
{
    QIcon icono;
    // The sizes a title bar, a task bar and a window switcher draw; each is
    // read at start, so the large ones stay with the installed theme icon.
    for (int tamano : {16, 24, 32, 48, 64})
        icono.addFile(u":/iconos/ecizep-%1.png"_s.arg(tamano), QSize(tamano, tamano));
    return icono;
}

// The "paste" entry of a field's standard context menu, found by the shortcut
// its text shows, whatever language the menu speaks.
QAction* accionDePegar(const QMenu* menu)
{
    const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* accion : menu->actions()) {
        if (!atajo.isEmpty() && accion->text().section(u'\t', 1) == atajo)
            return accion;
    }
    return nullptr;
}

// The single local file (not a folder) being dragged, or "" for anything else.
QString archivoArrastrado(const QMimeData* datos)
{
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1)
        return {};
    const QUrl url = datos->urls().constFirst();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return {};
    return url.toLocalFile();
}

} // namespace

frmECIZep::frmECIZep(QWidget* padre)
    : QWidget(padre), cmdlgFile(this, nullptr), m_plataforma(std::make_unique<Plataforma>())
{
    cmdlgFile.setPlataforma(m_plataforma.get());
    setObjectName(u"frmECIZep"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(iconoVentana());
    setAcceptDrops(true);
    setFont(fuente(8.25));
    resize(px(kAnchoVentana), px(kAltoVentanaDisenado));

    crearControles();
    prepararCampos();
    ordenarFoco();
    Form_Load();
}

frmECIZep::~frmECIZep() = default;

void frmECIZep::setPlataforma(std::unique_ptr<Plataforma> plataforma)
{
    m_plataforma = std::move(plataforma);
    cmdlgFile.setPlataforma(m_plataforma.get());
}

void frmECIZep::crearControles()
{
    tbstrpECITabs = crear<TabStrip>(this, u"tbstrpECITabs"_s, tw(120, 120, 5055, 7335));
    for (const QString& caption : TextosVentana::kTabs)
        tbstrpECITabs->agregarTab(caption);
    tbstrpECITabs->barra()->setObjectName(u"tbstrpECITabs_barra"_s);
    tbstrpECITabs->barra()->setAccessibleName(u"Pestañas"_s);
    connect(tbstrpECITabs, &TabStrip::Click, this, &frmECIZep::tbstrpECITabs_Click);

    for (int i = 0; i < 4; ++i) {
        fraTabsFrames[i] = crear<QFrame>(this, nombreIndexado("fraTabsFrames", i), {});
        fraTabsFrames[i]->hide();
    }
    crearFrameECI(fraTabsFrames[0]);
    crearFrameCorrector(fraTabsFrames[1]);
    crearFrameEstudiantes(fraTabsFrames[2]);
    crearFrameSituaciones(fraTabsFrames[3]);

    struct Boton
    {
        QToolButton** boton;
        const char* nombre;
        const QString& caption;
        int arriba;
        int alto;
        const char* imagen;
        void (frmECIZep::*click)();
    };
    const Boton botones[] = {
        {&cmdGrabar, "cmdGrabar", TextosVentana::kGraba, 120, 855, "graba",
         &frmECIZep::cmdGrabar_Click},
        {&cmdRecuperar, "cmdRecuperar", TextosVentana::kRecupera, 1080, 855, "recupera",
         &frmECIZep::cmdRecuperar_Click},
        {&cmdReset, "cmdReset", TextosVentana::kReset, 2040, 855, "reset",
         &frmECIZep::cmdReset_Click},
        {&cmdImprimir, "cmdImprimir", TextosVentana::kImprime, 3000, 855, "imprime",
         &frmECIZep::cmdImprimir_Click},
        {&cmdExportar, "cmdExportar", TextosVentana::kExportar, 3960, 1095, "exportar",
         &frmECIZep::cmdExportar_Click},
        {&cmdFin, "cmdFin", TextosVentana::kFinaliza, 5160, 855, "finaliza",
         &frmECIZep::cmdFin_Click},
    };
    for (const Boton& b : botones) {
        auto* boton = crear<QToolButton>(this, QString::fromLatin1(b.nombre),
                                         tw(5400, b.arriba, 855, b.alto));
        boton->setText(b.caption);
        boton->setIcon(QIcon(u":/iconos/"_s + QString::fromLatin1(b.imagen) + u".png"_s));
        boton->setIconSize(QSize(24, 24));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setFocusPolicy(Qt::StrongFocus);
        connect(boton, &QToolButton::clicked, this, b.click);
        *b.boton = boton;
    }
}

void frmECIZep::crearFrameECI(QFrame* f)
{
    mskIdECI = crear<QLineEdit>(f, u"mskIdECI"_s, tw(960, 240, 1695, 375));
    mskIdECI->setMaxLength(DatosECI::kMaxTexto);
    mskFechaECI = crear<QLineEdit>(f, u"mskFechaECI"_s, tw(960, 720, 1215, 375));
    mskFechaECI->setInputMask(u"99/99/9999;_"_s);
    etiqueta(f, u"Label1"_s, tw(120, 360, 735, 255), TextosVentana::kLabelIdECI, mskIdECI);
    etiqueta(f, u"Label2"_s, tw(120, 720, 735, 255), TextosVentana::kLabelFecha, mskFechaECI);
}

void frmECIZep::crearFrameCorrector(QFrame* f)
{
    mskCorrector = crear<QLineEdit>(f, u"mskCorrector"_s, tw(1200, 240, 1695, 375));
    mskIdCorrector = crear<QLineEdit>(f, u"mskIdCorrector"_s, tw(1200, 720, 1695, 375));
    mskPwdCorrector = crear<QLineEdit>(f, u"mskPwdCorrector"_s, tw(1200, 1200, 1695, 375));
    for (QLineEdit* campo : {mskCorrector, mskIdCorrector, mskPwdCorrector})
        campo->setMaxLength(DatosECI::kMaxTexto);
    etiqueta(f, u"Label5"_s, tw(240, 360, 855, 255), TextosVentana::kLabelCorrector, mskCorrector);
    etiqueta(f, u"Label3"_s, tw(240, 840, 855, 255), TextosVentana::kLabelIdCorrector,
             mskIdCorrector);
    etiqueta(f, u"Label4"_s, tw(120, 1320, 975, 255), TextosVentana::kLabelClave, mskPwdCorrector);

    // The password shows masked; the toggle beside it reveals it while the
    // user checks what was typed.
    mskPwdCorrector->setEchoMode(QLineEdit::Password);
    cmdVerClave = crear<QToolButton>(f, u"cmdVerClave"_s, tw(2940, 1200, 375, 375));
    cmdVerClave->setCheckable(true);
    cmdVerClave->setText(TextosVentana::kVer);
    cmdVerClave->setToolTip(TextosVentana::kVerClave);
    cmdVerClave->setAccessibleName(TextosVentana::kVerClave);
    connect(cmdVerClave, &QToolButton::toggled, this, [this](bool ver) {
        mskPwdCorrector->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password);
    });

    for (int i = 0; i < 2; ++i) {
        optCorrNo[i] = crear<QRadioButton>(f, nombreIndexado("optCorrNo", i),
                                           tw(i == 0 ? 120 : 1440, 1680, 1095, 375));
        optCorrNo[i]->setText(TextosVentana::kCorrectorNro[i]);
        optCorrNo[i]->setLayoutDirection(Qt::RightToLeft); // caption left of the button
    }
    optCorrNo[0]->setChecked(true);
}

void frmECIZep::crearFrameEstudiantes(QFrame* f)
{
    for (int b = 0; b < kBloques; ++b) {
        lblEstudNo[b] = crear<QLabel>(f, nombreIndexado("lblEstudNo", b),
                                      tw(izquierdaDeBloque(b), arribaDeEtiqueta(b), 1335, 255));
        lblEstudNo[b]->setText(TextosVentana::kNro);
        lblEstudNo[b]->setFont(fuente(12, true));
        lblEstudNo[b]->hide();
    }
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i] =
            crear<QLineEdit>(f, nombreIndexado("txtEstudiantes", i),
                             tw(izquierdaDeBloque(bloqueDe(i)), arribaDeEntrada(i), 1335, 285));
        txtEstudiantes[i]->setAccessibleName(TextosVentana::kAccesibleEstudiante.arg(i + 1));
    }
}

void frmECIZep::crearFrameSituaciones(QFrame* f)
{
    const auto cabecera = [f](const QString& texto, int izquierda, int arriba, int ancho) {
        auto* l = crear<QLabel>(f, QString(), tw(izquierda, arriba, ancho, 255));
        l->setText(texto);
        if (ancho == 0)
            l->adjustSize(); // the stacked letters are sized to their text
        return l;
    };
    cabecera(TextosVentana::kSituac, 1440, 720, 495);
    cabecera(TextosVentana::kPreg, 1920, 720, 375);

    // Each area column is headed by its letters stacked from the bottom line upwards.
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        const QString letras = QString::fromUtf16(areas()[k].encabezado);
        const int primera = kArribaCabecera - kAltoLetra * int(letras.size() - 1);
        for (int n = 0; n < letras.size(); ++n)
            cabecera(letras.mid(n, 1), izquierdaDeArea(k), primera + kAltoLetra * n, 0);
    }
    for (int x : kSeparadores) {
        auto* linea = crear<QFrame>(
            f, QString(),
            QRect(px(x), px(kSeparadorDesde), 1, px(kSeparadorHasta - kSeparadorDesde)));
        linea->setFrameShape(QFrame::VLine);
        linea->setFrameShadow(QFrame::Plain);
        linea->setForegroundRole(QPalette::Dark);
    }

    for (int i = 0; i < DatosECI::kFilas; ++i) {
        const int y = arribaDeFila(i);
        chkSituaciones[i] =
            crear<QCheckBox>(f, nombreIndexado("chkSituaciones", i), tw(120, y, 1335, 375));
        chkSituaciones[i]->setChecked(true);
        connect(chkSituaciones[i], &QCheckBox::clicked, this,
                [this, i] { chkSituaciones_Click(i); });

        txtPreg[i] = crear<QLineEdit>(f, nombreIndexado("txtPreg", i), tw(1440, y, 375, 285));
        txtCons[i] = crear<QLineEdit>(f, nombreIndexado("txtCons", i), tw(1920, y, 375, 285));
        txtPreg[i]->setMaxLength(DatosECI::kMaxNumero);
        txtCons[i]->setMaxLength(DatosECI::kMaxNumero);
        txtPreg[i]->setAccessibleName(TextosVentana::kAccesiblePreg.arg(i + 1));
        txtCons[i]->setAccessibleName(TextosVentana::kAccesibleCons.arg(i + 1));

        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            const int j = DatosECI::indiceArea(i, k);
            chkEIBAC[j] = crear<QCheckBox>(f, nombreIndexado("chkEIBAC", j),
                                           tw(izquierdaDeArea(k), y, 255, 255));
            chkEIBAC[j]->setProperty("Tag", QString(areas()[k].tag));
            chkEIBAC[j]->setAccessibleName(TextosVentana::kAccesibleArea.arg(
                QString::fromUtf16(areas()[k].etiqueta), QString::number(i + 1)));
        }
    }
}

void frmECIZep::prepararCampos()
{
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (campo == mskFechaECI)
            campo->setValidator(new ValidadorDeFecha(campo));
        else
            campo->setValidator(new ValidadorDeLinea(campo));
    }
    // Every field reports its focus changes (those with feedback act on
    // them) and the files dragged over it, which the window loads.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->installEventFilter(this);
}

bool frmECIZep::pegarLista(int desde)
{
    const QStringList lineas = lineasDeLista(QGuiApplication::clipboard()->text());
    if (lineas.size() <= 1)
        return false;
    const int caben = DatosECI::kEstudiantes - desde;
    QString problema;
    for (qsizetype n = 0; n < lineas.size() && problema.isEmpty(); ++n) {
        if (lineas[n].size() > DatosECI::kMaxTexto)
            problema = TextosVentana::kLineaLarga.arg(lineas.size())
                           .arg(n + 1)
                           .arg(lineas[n].size())
                           .arg(DatosECI::kMaxTexto);
    }
    if (problema.isEmpty() && lineas.size() > caben)
        problema = TextosVentana::kListaNoCabe.arg(lineas.size()).arg(desde + 1).arg(caben);
    if (!problema.isEmpty()) {
        m_plataforma->MsgBox(this, problema, Plataforma::kIconoExclamacion,
                             TextosVentana::kTituloMensaje);
        return true;
    }
    for (qsizetype n = 0; n < lineas.size(); ++n) {
        QLineEdit* entrada = txtEstudiantes[desde + n];
        entrada->setText(lineas[n]);
        if (!entrada->hasFocus())
            pintarSinFoco(entrada, entrada->text());
    }
    return true;
}

void frmECIZep::menuDeEstudiante(int indice, const QPoint& donde)
{
    QLineEdit* entrada = txtEstudiantes[indice];
    std::unique_ptr<QMenu> menu(entrada->createStandardContextMenu());
    if (QAction* pegar = accionDePegar(menu.get())) {
        pegar->disconnect();
        connect(pegar, &QAction::triggered, entrada, [this, indice, entrada] {
            if (!pegarLista(indice))
                entrada->paste();
        });
    }
    menu->exec(donde);
}

void frmECIZep::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!archivoArrastrado(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void frmECIZep::dragMoveEvent(QDragMoveEvent* evento)
{
    if (!archivoArrastrado(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void frmECIZep::dropEvent(QDropEvent* evento)
{
    const QString archivo = archivoArrastrado(evento->mimeData());
    if (archivo.isEmpty())
        return;
    evento->acceptProposedAction();
    abrirArchivo(archivo);
}

void frmECIZep::ordenarFoco()
{
    QList<QWidget*> orden{cmdGrabar,       cmdRecuperar, cmdReset,     cmdFin,
                          mskIdECI,        mskFechaECI,  mskCorrector, mskIdCorrector,
                          mskPwdCorrector, cmdVerClave,  optCorrNo[0], optCorrNo[1]};
    // The first block of students comes before the tab strip, the rest after the rows.
    for (int i = 0; i < kPorBloque; ++i)
        orden.append(txtEstudiantes[i]);
    orden.append(tbstrpECITabs->barra());
    for (QCheckBox* c : chkSituaciones)
        orden.append(c);
    for (int i = 0; i < DatosECI::kFilas; ++i)
        orden << txtPreg[i] << txtCons[i];
    for (int i = kPorBloque; i < DatosECI::kEstudiantes; ++i)
        orden.append(txtEstudiantes[i]);
    orden << cmdImprimir << cmdExportar;
    for (QCheckBox* c : chkEIBAC)
        orden.append(c);
    for (qsizetype i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
}

void frmECIZep::Form_Load()
{
    intFrameActual = 0;
    fraTabsFrames[0]->show();
    for (QFrame* frame : fraTabsFrames) {
        frame->setGeometry(tbstrpECITabs->clientArea());
        frame->raise();
    }
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        chkSituaciones[i]->setText(Textos::kPrefijoFila + QString::number(i + 1));
        ajustarCaptionACaja(chkSituaciones[i]);
    }
    for (QCheckBox* c : chkEIBAC)
        c->setChecked(false);
    for (QLineEdit* e : txtEstudiantes)
        Colores::ponerFondo(e, Colores::kFondoVacio);
    for (QLineEdit* campo :
         {mskIdECI, mskFechaECI, mskCorrector, mskIdCorrector, mskPwdCorrector}) {
        campo->setFont(fuente(9.75));
        Colores::ponerFondo(campo, Colores::kFondoMascaraInicial);
        Colores::ponerTexto(campo, Colores::kTextoMascaraInicial);
    }
    setWindowTitle(TextosVentana::kCaptionVentana);

    // The outer height, caption and borders included, is the tab strip's
    // height and 750 twips; the client area gets what the frame leaves.
    m_alturaExterior = tbstrpECITabs->height() + px(kAltoSobreTabs);
    setFixedSize(px(kAnchoVentana), m_alturaExterior);
}

void frmECIZep::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    ajustarAltura();
}

void frmECIZep::moveEvent(QMoveEvent* evento)
{
    QWidget::moveEvent(evento);
    ajustarAltura();
}

void frmECIZep::ajustarAltura()
{
    if (m_alturaAjustada || !isWindow())
        return;
    // Before the first show the window manager is asked for the frame it will
    // draw, so the window appears at its outer height from the first frame.
    // Where it cannot tell, the frame is taken off as soon as it is known.
    int marco = frameGeometry().height() - geometry().height();
    if (marco <= 0 && !m_marcoPedido) {
        m_marcoPedido = true;
        if (const auto m = marcoAntesDeMostrar(this, std::chrono::milliseconds(250)))
            marco = qRound((m->top() + m->bottom()) / devicePixelRatioF());
    }
    if (marco > 0) {
        setFixedHeight(m_alturaExterior - marco);
        m_alturaAjustada = true;
    }
}

void frmECIZep::tbstrpECITabs_Click()
{
    const int t = tbstrpECITabs->SelectedItem();
    if (t == intFrameActual + 1)
        return;
    mostrarFrame(t - 1);
}

void frmECIZep::MostrarTab(int n)
{
    // Selecting the tab here must not run the click's own switch as well.
    {
        const QSignalBlocker sinClick(tbstrpECITabs);
        tbstrpECITabs->seleccionar(n);
    }
    mostrarFrame(n - 1);
}

void frmECIZep::mostrarFrame(int frame)
{
    fraTabsFrames[intFrameActual]->hide();
    fraTabsFrames[frame]->show();
    intFrameActual = frame;
}

void frmECIZep::cmdReset_Click()
{
    const int respuesta =
        m_plataforma->MsgBox(this, TextosVentana::kResetPregunta,
                             Plataforma::kAceptarCancelar | Plataforma::kIconoExclamacion,
                             TextosVentana::kTituloMensaje);
    if (respuesta == Plataforma::kAceptar)
        LimpiarDatos();
}

void frmECIZep::cmdFin_Click()
{
    // Ends at once: nothing is asked and nothing is saved.
    close();
    QCoreApplication::quit();
}

DatosECI frmECIZep::datos() const
{
    DatosECI d;
    d.IdECI = textoDe(mskIdECI);
    d.FechaECI = textoDe(mskFechaECI);
    d.Corrector = textoDe(mskCorrector);
    d.IdCorrector = textoDe(mskIdCorrector);
    d.PwdCorrector = textoDe(mskPwdCorrector);
    d.CorrNo = optCorrNo[0]->isChecked() ? 0 : 1;
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        d.Estudiantes[i] = txtEstudiantes[i]->text();
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        d.Situaciones[i] = chkSituaciones[i]->checkState() == Qt::Checked;
        d.Preg[i] = txtPreg[i]->text();
        d.Cons[i] = txtCons[i]->text();
    }
    for (int j = 0; j < DatosECI::kAreas; ++j)
        d.EIBAC[j] = chkEIBAC[j]->isChecked();
    return d;
}

void frmECIZep::ponerFila(int fila, bool marcada, const QString& preg, const QString& cons)
{
    chkSituaciones[fila]->setChecked(marcada);
    txtPreg[fila]->setText(marcada ? preg : QString());
    txtCons[fila]->setText(marcada ? cons : QString());
    pintarFila(fila, marcada);
}

void frmECIZep::pintarFila(int fila, bool marcada)
{
    for (QLineEdit* campo : {txtPreg[fila], txtCons[fila]}) {
        campo->setEnabled(marcada);
        Colores::ponerFondo(campo, marcada ? Colores::kFondoLleno : Colores::kFondoVacio);
    }
    // The flags keep their ticks while hidden.
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        QCheckBox* area = chkEIBAC[DatosECI::indiceArea(fila, k)];
        area->setVisible(marcada);
        area->setEnabled(marcada);
    }
}

void frmECIZep::mostrarDatos(const DatosECI& d)
{
    ponerTextoMascara(mskPwdCorrector, d.PwdCorrector);
    ponerTextoMascara(mskIdECI, d.IdECI);
    ponerTextoMascara(mskFechaECI, d.FechaECI);
    ponerTextoMascara(mskCorrector, d.Corrector);
    ponerTextoMascara(mskIdCorrector, d.IdCorrector);
    optCorrNo[d.CorrNo == 0 ? 0 : 1]->setChecked(true);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i]->setText(d.Estudiantes[i]);
        Colores::ponerFondo(txtEstudiantes[i], d.Estudiantes[i].isEmpty() ? Colores::kFondoVacio
                                                                          : Colores::kFondoLleno);
    }
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        ponerFila(i, d.Situaciones[i], d.Preg[i], d.Cons[i]);
        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            const int j = DatosECI::indiceArea(i, k);
            chkEIBAC[j]->setChecked(d.Situaciones[i] && d.EIBAC[j]);
        }
    }
}

void frmECIZep::LimpiarDatos()
{
    // The defaults are a configuration like any other: every row ticked with
    // empty, white, enabled numbers and visible unticked flags, every entry
    // empty on grey, corrector 1, the cleared date.
    mostrarDatos(DatosECI());
}

QWidget* frmECIZep::campoDe(const Falla& falla) const
{
    switch (falla.campo) {
    case Campo::IdECI:
        return mskIdECI;
    case Campo::FechaECI:
        return mskFechaECI;
    case Campo::Corrector:
        return mskCorrector;
    case Campo::IdCorrector:
        return mskIdCorrector;
    case Campo::PwdCorrector:
        return mskPwdCorrector;
    case Campo::Estudiante:
        return txtEstudiantes[falla.indice];
    case Campo::Preg:
        return txtPreg[falla.indice];
    case Campo::Cons:
        return txtCons[falla.indice];
    }
    return mskIdECI;
}

void frmECIZep::reaccionarA(const Falla& falla)
{
    // The message comes while the old tab is still in front; the switch and
    // the focus follow once the user has closed it.
    m_plataforma->MsgBox(this, falla.mensaje, Plataforma::kIconoExclamacion,
                         TextosVentana::kTituloMensaje);
    MostrarTab(tabDeCampo(falla.campo));
    darFoco(campoDe(falla));
}

void frmECIZep::darFoco(QWidget* campo)
{
    // While the window is not yet active again after the message, the focus
    // only arrives with the window's activation; the field is remembered so
    // that this one arrival runs its feedback, unlike a field that merely
    // keeps the focus while another window comes and goes.
    m_focoPedido = campo;
    campo->setFocus(Qt::OtherFocusReason);
    if (campo->hasFocus())
        m_focoPedido = nullptr;
    else if (m_conFoco && m_conFoco != campo)
        cambioDeFoco(m_conFoco, false); // the old field's loss comes first
}

bool frmECIZep::ValidarDatos()
{
    const auto falla = revisarDatos(datos());
    if (!falla)
        return true;
    reaccionarA(*falla);
    return false;
}

bool frmECIZep::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A file dropped on a field is loaded like one dropped on the window;
        // text dropped on it is the field's own business.
        if (!archivoArrastrado(static_cast<QDropEvent*>(evento)->mimeData()).isEmpty()) {
            if (evento->type() == QEvent::Drop)
                dropEvent(static_cast<QDropEvent*>(evento));
            else
                static_cast<QDropEvent*>(evento)->acceptProposedAction();
            return true;
        }
        return QWidget::eventFilter(objeto, evento);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        break;
    case QEvent::KeyPress:
    case QEvent::ContextMenu: {
        // A student entry pastes a roster of several lines into the entries
        // from it on; everything else pastes as the field always does.
        const auto estudiante = std::find(txtEstudiantes.begin(), txtEstudiantes.end(), objeto);
        if (estudiante == txtEstudiantes.end())
            return QWidget::eventFilter(objeto, evento);
        const int i = int(estudiante - txtEstudiantes.begin());
        if (evento->type() == QEvent::ContextMenu) {
            menuDeEstudiante(i, static_cast<QContextMenuEvent*>(evento)->globalPos());
            return true;
        }
        if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
            return pegarLista(i);
        return QWidget::eventFilter(objeto, evento);
    }
    default:
        return QWidget::eventFilter(objeto, evento);
    }
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    const bool gana = evento->type() == QEvent::FocusIn;
    const bool pedido = gana && campo && campo == m_focoPedido;
    if (pedido)
        m_focoPedido = nullptr;
    // Focus that leaves and comes back with the whole window (another window,
    // a message box, a menu) has not moved between the window's fields;
    // unless the program sent it to this field meanwhile.
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    if (!pedido && (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason))
        return QWidget::eventFilter(objeto, evento);
    if (campo) {
        if (pedido && m_conFoco && m_conFoco != campo)
            cambioDeFoco(m_conFoco, false);
        cambioDeFoco(campo, gana);
    }
    return QWidget::eventFilter(objeto, evento);
}

void frmECIZep::cambioDeFoco(QLineEdit* campo, bool gana)
{
    const auto estudiante = std::find(txtEstudiantes.begin(), txtEstudiantes.end(), campo);
    if (estudiante != txtEstudiantes.end()) {
        const int i = int(estudiante - txtEstudiantes.begin());
        gana ? txtEstudiantes_GotFocus(i) : txtEstudiantes_LostFocus(i);
        return;
    }
    using Manejador = void (frmECIZep::*)();
    const struct
    {
        QLineEdit* campo;
        Manejador gana, pierde;
    } mascaras[] = {
        {mskIdECI, &frmECIZep::mskIdECI_GotFocus, &frmECIZep::mskIdECI_LostFocus},
        {mskFechaECI, &frmECIZep::mskFechaECI_GotFocus, &frmECIZep::mskFechaECI_LostFocus},
        {mskCorrector, &frmECIZep::mskCorrector_GotFocus, &frmECIZep::mskCorrector_LostFocus},
        {mskIdCorrector, &frmECIZep::mskIdCorrector_GotFocus, &frmECIZep::mskIdCorrector_LostFocus},
        {mskPwdCorrector, &frmECIZep::mskPwdCorrector_GotFocus,
         &frmECIZep::mskPwdCorrector_LostFocus},
    };
    for (const auto& m : mascaras) {
        if (m.campo == campo)
            (this->*(gana ? m.gana : m.pierde))();
    }
}

void frmECIZep::pintarConFoco(QLineEdit* campo)
{
    m_conFoco = campo;
    Colores::ponerFondo(campo, Colores::kFondoConFoco);
    Colores::ponerTexto(campo, Colores::kTextoConFoco);
}

void frmECIZep::pintarSinFoco(QLineEdit* campo, const QString& texto)
{
    if (m_conFoco == campo)
        m_conFoco = nullptr;
    Colores::ponerFondo(campo, texto.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    Colores::ponerTexto(campo, Colores::kTextoSinFoco);
}

void frmECIZep::mascara_GotFocus(QLineEdit* campo)
{
    pintarConFoco(campo);
}

void frmECIZep::mascara_LostFocus(QLineEdit* campo)
{
    // The masked text is compared whole: the cleared date "__/__/____" is filled.
    pintarSinFoco(campo, textoDe(campo));
}

void frmECIZep::txtEstudiantes_GotFocus(int Index)
{
    QLabel* numero = lblEstudNo[bloqueDe(Index)];
    numero->setText(TextosVentana::kNroN + QString::number(Index + 1));
    numero->show();
    QLineEdit* campo = txtEstudiantes[Index];
    pintarConFoco(campo);
    QFont f = campo->font();
    f.setBold(true);
    campo->setFont(f);
}

void frmECIZep::txtEstudiantes_LostFocus(int Index)
{
    lblEstudNo[bloqueDe(Index)]->hide();
    QLineEdit* campo = txtEstudiantes[Index];
    pintarSinFoco(campo, campo->text());
    QFont f = campo->font();
    f.setBold(false);
    campo->setFont(f);
}

void frmECIZep::chkSituaciones_Click(int Index)
{
    const bool marcada = chkSituaciones[Index]->checkState() == Qt::Checked;
    if (!marcada) {
        txtPreg[Index]->clear();
        txtCons[Index]->clear();
    }
    pintarFila(Index, marcada);
}
