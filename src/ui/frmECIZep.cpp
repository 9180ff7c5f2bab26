/*
 * Builds and runs the window in which an exam configuration is edited. The constructor creates the
 * controls, attaches what watches them, chains the focus order, loads the defaults and only then
 * starts the keeper of unsaved values. The controls themselves hold the configuration: datos()
 * reads them into a DatosECI and mostrarDatos() writes one back, and reset and recovery both go
 * through that pair. Tabs count from 1 and frames from 0, with intFrameActual holding the frame in
 * front. Validation works on a datos() snapshot and, on a problem, brings the tab and field
 * concerned to the user.
 */
#include "ui/frmECIZep.h"

#include "ui/Accesibilidad.h"
#include "ui/Campos.h"
#include "ui/Colores.h"
#include "ui/Controles.h"
#include "ui/MarcoVentana.h"
#include "ui/Rejilla.h"
#include "ui/Resguardo.h"
#include "ui/TabStrip.h"
#include "ui/Validadores.h"

#include "model/Textos.h"
#include "model/Validacion.h"
#include "ui/TextosVentana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Rejilla;

using namespace Controles;

namespace {

// What the flags of area position k mean, for their tooltips and a reader.
QString ayudaDeArea(int k)
{
    // k is a column position within a row, not an index into chkEIBAC, so one text serves a whole
    // column.
    const Area& area = areas()[std::size_t(k)];
    QString letras = QString::fromUtf16(area.encabezado);
    // Going from the end keeps the lower positions valid while the string grows. ABC first becomes
    // AB-C at n = 2, then A-B-C at n = 1; a single letter is left as it is.
    for (qsizetype n = letras.size() - 1; n > 0; --n)
        letras.insert(n, u'-');
    return TextosVentana::kAyudaArea.arg(
        QString::fromUtf16(area.etiqueta).trimmed().remove(u'[').remove(u']'), letras);
}

} // namespace

frmECIZep::frmECIZep(QWidget* padre)
    : QWidget(padre), cmdlgFile(this, nullptr), m_plataforma(std::make_unique<Plataforma>())
{
    // The dialog is constructed with no platform and receives it here, once m_plataforma owns one.
    // It gets a plain pointer; ownership stays with the window.
    cmdlgFile.setPlataforma(m_plataforma.get());
    setObjectName(u"frmECIZep"_s);
    Accesibilidad::instalar();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(iconoVentana());
    setAcceptDrops(true);
    setFont(fuente(8.25));
    resize(px(kAnchoVentana), px(kAltoVentanaDisenado));

    // The order of these steps matters: prepararCampos() looks the fields up among the window's
    // children and ordenarFoco() chains existing widgets, so both need the controls made first.
    crearControles();
    prepararCampos();
    ordenarFoco();
    Form_Load();
    // Comes last so that filling in the defaults is over before anything watches the values. Until
    // it has run m_resguardo is null, so no earlier step may cause a tab click that changes the
    // page.
    vigilarValores();
}

void frmECIZep::vigilarValores()
{
    // The keeper works through three callbacks: one takes a snapshot of the values and the 1-based
    // tab, one puts such a snapshot back, and one asks the user.
    m_resguardo = new Resguardo({[this] {
                                     return ValoresSinGrabar{datos(), intFrameActual + 1, {}};
                                 },
                                 [this](const ValoresSinGrabar& v) { restaurar(v); },
                                 [this](const QString& texto, int estilo) {
                                     return m_plataforma->MsgBox(this, texto, estilo,
                                                                 TextosVentana::kTituloMensaje);
                                 }},
                                std::make_unique<CopiaDeRecuperacion>(), this);
    // A box ticked or an option chosen is a value changed and left at once.
    for (auto* caja : findChildren<QAbstractButton*>()) {
        // clicked comes from the user's action and not from setChecked(), so loading values does
        // not set this off. Qt runs slots in the order they were connected, so a row's own
        // handler, connected in crearFrameSituaciones(), has already cleared its numbers when the
        // copy is taken. The password toggle is left out because it changes only how a value is
        // shown.
        if (caja->isCheckable() && caja != cmdVerClave)
            connect(caja, &QAbstractButton::clicked, m_resguardo, &Resguardo::actualizar);
    }
}

void frmECIZep::ofrecerRecuperacion()
{
    m_resguardo->ofrecer();
}

// Starts from the defaults and then lays the saved values over them. The flags are set a second
// time because mostrarDatos() unticks those of unticked rows, while a snapshot from datos() also
// carries the hidden ones. Unticking a row, recovering and ticking it again therefore brings its
// flags back.
void frmECIZep::restaurar(const ValoresSinGrabar& valores)
{
    LimpiarDatos();
    setWindowTitle(TextosVentana::kCaptionVentana);
    mostrarDatos(valores.datos);
    for (int j = 0; j < DatosECI::kAreas; ++j)
        chkEIBAC[j]->setChecked(valores.datos.EIBAC[j]); // hidden flags keep their ticks
    MostrarTab(valores.tab);
}

frmECIZep::~frmECIZep()
{
    // The copy of unsaved values stops following the window before its
    // controls and its platform go: their removal moves the focus.
    delete m_resguardo;
    // Deleting a child takes it off its parent's list, so the window's own cleanup does not delete
    // it a second time.
    m_resguardo = nullptr;
}

// Assigning the new platform destroys the previous one, so the file dialog must be given the new
// pointer in the same call. The message callbacks read m_plataforma when they run and follow the
// change by themselves.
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
    tbstrpECITabs->barra()->setAccessibleName(TextosVentana::kPestanas);
    connect(tbstrpECITabs, &TabStrip::Click, this, &frmECIZep::tbstrpECITabs_Click);

    // The pages are siblings of the tab strip, not its children. They stay hidden and without a
    // size until Form_Load() lays them over the strip's client area and raises them. The ampersand
    // marks a keyboard mnemonic and is dropped from the name a screen reader speaks.
    for (int i = 0; i < 4; ++i) {
        fraTabsFrames[i] = crear<QFrame>(this, nombreIndexado("fraTabsFrames", i), {});
        fraTabsFrames[i]->setAccessibleName(QString(TextosVentana::kTabs[i]).remove(u'&'));
        fraTabsFrames[i]->hide();
    }
    crearFrameECI(fraTabsFrames[0]);
    crearFrameCorrector(fraTabsFrames[1]);
    crearFrameEstudiantes(fraTabsFrames[2]);
    crearFrameSituaciones(fraTabsFrames[3]);

    // One row of the button table. boton points at the member that the loop fills in, and caption
    // refers to a constant that outlives the table.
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
    // Each top is the previous top plus its height plus a gap of 105: 120 + 855 + 105 gives 1080,
    // and the taller export button gives 3960 + 1095 + 105 = 5160. A changed height means moving
    // the buttons below it.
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
        ponerImagen(boton, u":/iconos/"_s + QString::fromLatin1(b.imagen) + u".png"_s);
        boton->setIconSize(QSize(24, 24));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setFocusPolicy(Qt::StrongFocus);
        pulsarConEnter(boton);
        connect(boton, &QToolButton::clicked, this, b.click);
        *b.boton = boton;
    }
}

void frmECIZep::crearFrameECI(QFrame* f)
{
    mskIdECI = crear<QLineEdit>(f, u"mskIdECI"_s, tw(960, 240, 1695, 375));
    mskIdECI->setMaxLength(DatosECI::kMaxTexto);
    mskFechaECI = crear<QLineEdit>(f, u"mskFechaECI"_s, tw(960, 720, 1215, 375));
    // In a Qt input mask a 9 takes a digit, the slashes are fixed and the character after the
    // semicolon stands for a blank. An untouched field shows __/__/____, and the mask itself
    // limits the length.
    mskFechaECI->setInputMask(u"99/99/9999;_"_s);
    // The labels come after the fields because each one is handed the field it names.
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
    // Follows toggled rather than clicked, so the echo mode matches the button even when code
    // changes its state.
    connect(cmdVerClave, &QToolButton::toggled, this, [this](bool ver) {
        mskPwdCorrector->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password);
        if (!ver)
            mskPwdCorrector->setToolTip(QString()); // a hidden password is never shown
    });

    for (int i = 0; i < 2; ++i) {
        // Both options have the same parent, so Qt makes them exclusive: checking one unchecks the
        // other. mostrarDatos() relies on this and only checks the chosen one.
        optCorrNo[i] = crear<QRadioButton>(f, nombreIndexado("optCorrNo", i),
                                           tw(i == 0 ? 120 : 1440, 1680, 1095, 375));
        optCorrNo[i]->setText(TextosVentana::kCorrectorNro[i]);
        optCorrNo[i]->setLayoutDirection(Qt::RightToLeft); // caption left of the button
    }
}

void frmECIZep::crearFrameEstudiantes(QFrame* f)
{
    for (int b = 0; b < kBloques; ++b) {
        // A block of entries shares one label, which stays hidden until an entry of that block
        // gets the focus and writes its own number into it.
        lblEstudNo[b] = crear<QLabel>(f, nombreIndexado("lblEstudNo", b),
                                      tw(izquierdaDeBloque(b), arribaDeEtiqueta(b), 1335, 255));
        lblEstudNo[b]->setText(TextosVentana::kNro);
        lblEstudNo[b]->setFont(fuente(12, true));
        lblEstudNo[b]->hide();
        Accesibilidad::esDecoracion(lblEstudNo[b]);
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
    // The headings and lines only show the page's layout: a screen reader
    // finds what they say in the names and descriptions of the fields.
    const auto cabecera = [f](const QString& texto, int izquierda, int arriba, int ancho) {
        auto* l = crear<QLabel>(f, QString(), tw(izquierda, arriba, ancho, 255));
        l->setText(texto);
        if (ancho == 0)
            l->adjustSize(); // the stacked letters are sized to their text
        Accesibilidad::esDecoracion(l);
        return l;
    };
    cabecera(TextosVentana::kSituac, 1440, 720, 495);
    cabecera(TextosVentana::kPreg, 1920, 720, 375);

    // Each area column is headed by its letters stacked from the bottom line
    // upwards; each letter explains its area when pointed at.
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        const QString letras = QString::fromUtf16(areas()[k].encabezado);
        // The last letter lands on kArribaCabecera and the others go above it. With three letters
        // the first starts two letter heights higher, and n = 2 adds those two heights back.
        const int primera = kArribaCabecera - kAltoLetra * int(letras.size() - 1);
        for (int n = 0; n < letras.size(); ++n) {
            cabecera(letras.mid(n, 1), izquierdaDeArea(k), primera + kAltoLetra * n, 0)
                ->setToolTip(ayudaDeArea(k));
        }
    }
    for (int x : kSeparadores) {
        // Position and length are converted with px(), but the width is a plain 1, so the line
        // stays one pixel wide whatever the conversion gives.
        auto* linea = crear<QFrame>(
            f, QString(),
            QRect(px(x), px(kSeparadorDesde), 1, px(kSeparadorHasta - kSeparadorDesde)));
        linea->setFrameShape(QFrame::VLine);
        linea->setFrameShadow(QFrame::Plain);
        linea->setForegroundRole(QPalette::Dark);
        Accesibilidad::esDecoracion(linea);
    }

    for (int i = 0; i < DatosECI::kFilas; ++i) {
        const int y = arribaDeFila(i);
        chkSituaciones[i] =
            crear<QCheckBox>(f, nombreIndexado("chkSituaciones", i), tw(120, y, 1335, 375));
        // Runs only when the user clicks. Code that ticks a row with setChecked() must repaint it
        // itself, as ponerFila() does.
        connect(chkSituaciones[i], &QCheckBox::clicked, this,
                [this, i] { chkSituaciones_Click(i); });

        txtPreg[i] = crear<QLineEdit>(f, nombreIndexado("txtPreg", i), tw(1440, y, 375, 285));
        txtCons[i] = crear<QLineEdit>(f, nombreIndexado("txtCons", i), tw(1920, y, 375, 285));
        txtPreg[i]->setMaxLength(DatosECI::kMaxNumero);
        txtCons[i]->setMaxLength(DatosECI::kMaxNumero);
        txtPreg[i]->setAccessibleName(TextosVentana::kAccesiblePreg.arg(i + 1));
        txtCons[i]->setAccessibleName(TextosVentana::kAccesibleCons.arg(i + 1));
        txtPreg[i]->setAccessibleDescription(TextosVentana::kAccesibleColumnaPreg);
        txtCons[i]->setAccessibleDescription(TextosVentana::kAccesibleColumnaCons);

        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            // The flags of all rows lie in one flat array. Code that pairs a row and a column with
            // a flag must go through indiceArea(), because DatosECI::EIBAC uses the same index.
            const int j = DatosECI::indiceArea(i, k);
            chkEIBAC[j] = crear<QCheckBox>(f, nombreIndexado("chkEIBAC", j),
                                           tw(izquierdaDeArea(k), y, 255, 255));
            chkEIBAC[j]->setProperty("Tag", QString(areas()[k].tag));
            chkEIBAC[j]->setAccessibleName(TextosVentana::kAccesibleArea.arg(
                QString::fromUtf16(areas()[k].etiqueta), QString::number(i + 1)));
            chkEIBAC[j]->setAccessibleDescription(ayudaDeArea(k));
            chkEIBAC[j]->setToolTip(ayudaDeArea(k));
        }
    }
}

void frmECIZep::prepararCampos()
{
    // Only fields that exist by now are found, so a field created later would get no validator,
    // paste watch or drop filter.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (campo == mskFechaECI)
            campo->setValidator(new ValidadorDeFecha(campo));
        else
            campo->setValidator(new ValidadorDeLinea(campo));
    }

    m_foco = new FocoDeCampos(this);
    m_foco->seguir(
        mskIdECI, [this] { mskIdECI_GotFocus(); }, [this] { mskIdECI_LostFocus(); });
    m_foco->seguir(
        mskFechaECI, [this] { mskFechaECI_GotFocus(); }, [this] { mskFechaECI_LostFocus(); });
    m_foco->seguir(
        mskCorrector, [this] { mskCorrector_GotFocus(); }, [this] { mskCorrector_LostFocus(); });
    m_foco->seguir(
        mskIdCorrector, [this] { mskIdCorrector_GotFocus(); },
        [this] { mskIdCorrector_LostFocus(); });
    m_foco->seguir(
        mskPwdCorrector, [this] { mskPwdCorrector_GotFocus(); },
        [this] { mskPwdCorrector_LostFocus(); });
    // The index is captured by value, so each entry's pair of handlers keeps its own number after
    // the loop ends.
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        m_foco->seguir(
            txtEstudiantes[i], [this, i] { txtEstudiantes_GotFocus(i); },
            [this, i] { txtEstudiantes_LostFocus(i); });
    }

    auto* pegado =
        new Pegado(txtEstudiantes,
                   {[this](const QString& problema) {
                        m_plataforma->MsgBox(this, problema, Plataforma::kIconoExclamacion,
                                             TextosVentana::kTituloMensaje);
                    },
                    [this](int i) {
                        // An entry filled without having the focus gets no focus-out event to
                        // recolour it, so it is painted here as empty or full. The entry with the
                        // focus keeps its focus colour until the user leaves it.
                        if (!txtEstudiantes[i]->hasFocus())
                            pintarSinFoco(txtEstudiantes[i], txtEstudiantes[i]->text());
                    }},
                   this);
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        pegado->seguir(campo);

    // A file dragged over the window or any field is loaded.
    auto* soltado =
        new ArchivoSoltado([this](const QString& archivo) { abrirArchivo(archivo); }, this);
    // The filter goes on the window and on the fields as well, because a QLineEdit accepts drops
    // itself and would otherwise take a dropped file's address as text.
    installEventFilter(soltado);
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->installEventFilter(soltado);
}

void frmECIZep::ordenarFoco()
{
    // One chain covers the controls of all four pages. Qt passes over hidden and disabled widgets
    // when the user tabs, so only those in front take part.
    QList<QWidget*> orden{cmdGrabar,       cmdRecuperar, cmdReset,     cmdFin,
                          mskIdECI,        mskFechaECI,  mskCorrector, mskIdCorrector,
                          mskPwdCorrector, cmdVerClave,  optCorrNo[0], optCorrNo[1]};
    // The first block of students comes before the tab strip, the rest after the rows.
    for (int i = 0; i < kPorBloque; ++i)
        orden.append(txtEstudiantes[i]);
    orden.append(tbstrpECITabs->barra());
    for (QCheckBox* c : chkSituaciones)
        orden.append(c);
    // Both numbers of a row follow each other, so Tab goes across a row before going down to the
    // next.
    for (int i = 0; i < DatosECI::kFilas; ++i)
        orden << txtPreg[i] << txtCons[i];
    for (int i = kPorBloque; i < DatosECI::kEstudiantes; ++i)
        orden.append(txtEstudiantes[i]);
    orden << cmdImprimir << cmdExportar;
    for (QCheckBox* c : chkEIBAC)
        orden.append(c);
    // setTabOrder() links one pair at a time, and the pairs must be set from first to last, since
    // each call moves its second widget to just after the first. A list of n widgets takes n - 1
    // calls.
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
    LimpiarDatos();
    // Only the five fields of the first two pages are listed: mostrarDatos() has already given the
    // student entries and the row numbers their empty or full colour.
    for (QLineEdit* campo :
         {mskIdECI, mskFechaECI, mskCorrector, mskIdCorrector, mskPwdCorrector}) {
        campo->setFont(fuente(9.75));
        Colores::ponerFondo(campo, Colores::kFondoMascaraInicial);
    }
    setWindowTitle(TextosVentana::kCaptionVentana);

    // The outer height, caption and borders included, is the tab strip's
    // height and 750 twips; the client area gets what the frame leaves.
    const int alturaExterior = tbstrpECITabs->height() + px(kAltoSobreTabs);
    setFixedSize(px(kAnchoVentana), alturaExterior);
    new AlturaExterior(this, alturaExterior);
}

void frmECIZep::tbstrpECITabs_Click()
{
    const int t = tbstrpECITabs->SelectedItem();
    // SelectedItem() counts from 1 and intFrameActual from 0, so tab 3 is frame 2. Choosing the
    // tab already in front changes nothing and leaves the focus where it was.
    if (t == intFrameActual + 1)
        return;
    // A tab chosen by its key or a click keeps the focus on the strip, as
    // the strip itself does: a field on the page going away would otherwise
    // hand it to whatever comes next, a command button included.
    tbstrpECITabs->barra()->setFocus(Qt::TabFocusReason);
    mostrarFrame(t - 1);
    // Comes after the switch because the snapshot records intFrameActual + 1, which must already
    // be the new tab.
    m_resguardo->actualizar();
}

// Takes the 1-based tab number. Unlike a click, it neither moves the focus to the strip nor
// updates the unsaved copy, so a caller that wants the focus on a field sets it afterwards.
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
    // Hiding comes before showing so that asking for the frame already in front leaves it visible;
    // the other way round it would end up hidden. The frame must lie between 0 and 3.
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
    if (respuesta == Plataforma::kAceptar) {
        LimpiarDatos();
        // The keeper is given the same defaults the form now shows, so that the two agree after
        // the reset.
        m_resguardo->conocido(DatosECI());
    }
}

void frmECIZep::cmdFin_Click()
{
    // Ends at once: nothing is asked and nothing is saved, but values left
    // unsaved are kept for the next start.
    m_resguardo->actualizar();
    close();
    // Closing the window need not end the event loop when another window is open, so the
    // application is told to quit as well.
    QCoreApplication::quit();
}

// Takes the values as they stand, without checking them; ValidarDatos() does that on the result.
// The flags of unticked rows are read too, although they are hidden.
DatosECI frmECIZep::datos() const
{
    DatosECI d;
    d.IdECI = textoDe(mskIdECI);
    d.FechaECI = textoDe(mskFechaECI);
    d.Corrector = textoDe(mskCorrector);
    d.IdCorrector = textoDe(mskIdCorrector);
    d.PwdCorrector = textoDe(mskPwdCorrector);
    // Anything but the first option checked counts as 1, even if neither is.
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

// An unticked row shows empty numbers whatever preg and cons hold. setChecked() does not emit
// clicked, so the row is painted here directly.
void frmECIZep::ponerFila(int fila, bool marcada, const QString& preg, const QString& cons)
{
    chkSituaciones[fila]->setChecked(marcada);
    txtPreg[fila]->setText(marcada ? preg : QString());
    txtCons[fila]->setText(marcada ? cons : QString());
    pintarFila(fila, marcada);
}

// Changes only the look and availability of a row, not its values; clearing the numbers is left to
// the callers.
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
    // Any number other than 0 selects the second option, so an unexpected value cannot index past
    // the array.
    optCorrNo[d.CorrNo == 0 ? 0 : 1]->setChecked(true);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i]->setText(d.Estudiantes[i]);
        Colores::ponerFondo(txtEstudiantes[i], d.Estudiantes[i].isEmpty() ? Colores::kFondoVacio
                                                                          : Colores::kFondoLleno);
    }
    // Every value shows from its beginning, except where the user is typing.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (!campo->hasFocus())
            mostrarDesdeElPrincipio(campo);
    }
    for (int i = 0; i < DatosECI::kFilas; ++i) {
        ponerFila(i, d.Situaciones[i], d.Preg[i], d.Cons[i]);
        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            const int j = DatosECI::indiceArea(i, k);
            // A flag is shown ticked only if its row is ticked too: a stored flag in an unticked
            // row comes out unticked, and a later datos() returns it as false.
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

// indice matters only for the student, question and situation fields, where it must be a valid
// position in the array. The return after the switch covers a value outside the listed cases.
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
    // The tab has to change first, because a field on a hidden page cannot hold the keyboard
    // focus.
    MostrarTab(tabDeCampo(falla.campo));
    m_foco->darFoco(campoDe(falla));
}

// Stops at the one problem revisarDatos() returns. When this gives false, the user has already
// seen the message and stands on the field, so the caller has nothing more to report.
bool frmECIZep::ValidarDatos()
{
    const auto falla = revisarDatos(datos());
    if (!falla)
        return true;
    reaccionarA(*falla);
    return false;
}

void frmECIZep::pintarConFoco(QLineEdit* campo)
{
    m_foco->pintadoConFoco(campo);
    Colores::ponerFondo(campo, Colores::kFondoConFoco);
}

// The text comes as a parameter because it is not always campo->text(): for a field with an input
// mask, Qt leaves the blanks out of text(), while textoDe() supplies the text to be judged here.
void frmECIZep::pintarSinFoco(QLineEdit* campo, const QString& texto)
{
    m_foco->pintadoSinFoco(campo);
    Colores::ponerFondo(campo, texto.isEmpty() ? Colores::kFondoVacio : Colores::kFondoLleno);
    mostrarDesdeElPrincipio(campo);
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
    // font() gives a copy, so the change takes effect only through setFont(). Just the weight is
    // altered, which lets the focus-out handler undo it without remembering the earlier font.
    QFont f = campo->font();
    f.setBold(true);
    campo->setFont(f);
}

void frmECIZep::txtEstudiantes_LostFocus(int Index)
{
    // Neighbouring entries share this label, so leaving one must be handled before entering the
    // next; in the opposite order the number just shown would be hidden again.
    lblEstudNo[bloqueDe(Index)]->hide();
    QLineEdit* campo = txtEstudiantes[Index];
    pintarSinFoco(campo, campo->text());
    QFont f = campo->font();
    f.setBold(false);
    campo->setFont(f);
}

// The box already has its new state when this runs. Unticking a row deletes both numbers for good
// but only hides the area flags, so ticking it again brings back empty numbers beside the old
// ticks.
void frmECIZep::chkSituaciones_Click(int Index)
{
    const bool marcada = chkSituaciones[Index]->checkState() == Qt::Checked;
    if (!marcada) {
        txtPreg[Index]->clear();
        txtCons[Index]->clear();
    }
    pintarFila(Index, marcada);
}
