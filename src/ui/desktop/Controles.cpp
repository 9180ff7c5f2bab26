#include "ui/desktop/Controles.h"

#include "ui/desktop/Colores.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Controles {

namespace {

// The designed face where the desktop has it, else the nearest with the same
// widths. Chosen once among the installed families, so that no font is
// looked for through the desktop's fallback chain. With fontconfig the names
// are looked up in the list of families as they are: hasFamily() would first
// resolve each name as an alias through fontconfig's substitution rules, a
// third of the window's start-up for the two names that are not installed,
// and for a name not installed those rules give that name first anyway.
const QString& familia()
{
    static const QString elegida = [] {
#ifdef Q_OS_WIN
        const auto instalada = [](const QString& f) { return QFontDatabase::hasFamily(f); };
#else
        const QStringList familias = QFontDatabase::families();
        const auto instalada = [&](const QString& f) {
            return familias.contains(f, Qt::CaseInsensitive);
        };
#endif
        for (const QString& f :
             {u"MS Sans Serif"_s, u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"Arial"_s}) {
            if (instalada(f))
                return f;
        }
        return QString();
    }();
    return elegida;
}

} // namespace

QFont fuente(qreal puntos, bool negrita)
{
    QFont f;
    if (!familia().isEmpty())
        f.setFamily(familia());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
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

void pulsarConEnter(QAbstractButton* boton)
{
    struct Enter : QObject
    {
        using QObject::QObject;
        bool eventFilter(QObject* objeto, QEvent* evento) override
        {
            if (evento->type() != QEvent::KeyPress)
                return false;
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            if (!tecla->isAutoRepeat())
                static_cast<QAbstractButton*>(objeto)->click();
            return true;
        }
    };
    boton->installEventFilter(new Enter(boton));
}

namespace {

// The least contrast a picture keeps against its background (WCAG's for
// graphics).
constexpr double kContrasteDeImagen = 3.0;
// The size the command pictures are drawn at, and the screens' pixel ratios
// they come in.
constexpr int kLadoDeImagen = 24;
constexpr qreal kProporciones[] = {1.0, 2.0};

// The colour of a one-colour picture: that of its most opaque pixel (the
// first of them). The pixels' opacity is read off the scan lines; only that
// pixel's colour is made a QColor, as the picture's format gives it.
QColor colorDe(const QImage& imagen)
{
    const QImage argb = imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QColor color;
    int alfa = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(fila[x]) > alfa) {
                alfa = qAlpha(fila[x]);
                color = imagen.pixelColor(x, y);
            }
        }
    }
    color.setAlpha(255);
    return color;
}

// The program's own PNG pictures, read as the PNG they are: QIcon's own
// reading of a file first asks every image plugin whether it knows the
// file's content, which loads all of them (GIF, ICO, JPEG and libjpeg) at
// every start. The "@Nx" picture for this screen's scale goes beside it, as
// QIcon adds one.
void agregarPng(QIcon& icono, const QString& recurso)
{
    const auto agregar = [&icono](const QString& archivo) {
        QImageReader lector(archivo, "png");
        lector.setAutoDetectImageFormat(false); // no plugin asked, the PNG reader alone
        QImage imagen;
        if (lector.read(&imagen))
            icono.addPixmap(QPixmap::fromImage(std::move(imagen)));
    };
    agregar(recurso);
    const qreal escala = qApp->devicePixelRatio();
    if (escala <= 1.0 || !qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING"))
        return;
    const qsizetype punto = recurso.lastIndexOf(u'.');
    for (int n = std::min(int(std::ceil(escala)), 9); n > 1; --n) {
        const QString mayor = QString(recurso).insert(punto, u"@%1x"_s.arg(n));
        if (QFile::exists(mayor)) {
            agregar(mayor);
            return;
        }
    }
}

// The picture as it stands out from the palette's button background.
QIcon imagenSobre(const QString& recurso, const QPalette& paleta)
{
    QIcon original;
    agregarPng(original, recurso);
    const QColor fondo = paleta.color(QPalette::Button);
    const QImage muestra = original.pixmap(QSize(kLadoDeImagen, kLadoDeImagen)).toImage();
    if (Colores::contraste(colorDe(muestra), fondo) >= kContrasteDeImagen)
        return original;
    QIcon tenida;
    for (const qreal proporcion : kProporciones) {
        QImage imagen = original.pixmap(QSize(kLadoDeImagen, kLadoDeImagen), proporcion)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter pintor(&imagen);
        pintor.setCompositionMode(QPainter::CompositionMode_SourceIn);
        pintor.fillRect(imagen.rect(), paleta.color(QPalette::ButtonText));
        pintor.end();
        tenida.addPixmap(QPixmap::fromImage(imagen));
    }
    return tenida;
}

} // namespace

void ponerImagen(QAbstractButton* boton, const QString& recurso)
{
    struct Imagen : QObject
    {
        Imagen(const QString& r, QObject* padre) : QObject(padre), recurso(r) {}
        bool eventFilter(QObject* objeto, QEvent* evento) override
        {
            if (evento->type() == QEvent::PaletteChange) {
                auto* b = static_cast<QAbstractButton*>(objeto);
                b->setIcon(imagenSobre(recurso, b->palette()));
            }
            return false;
        }
        QString recurso;
    };
    boton->setIcon(imagenSobre(recurso, boton->palette()));
    boton->installEventFilter(new Imagen(recurso, boton));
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

void mostrarDesdeElPrincipio(QLineEdit* campo)
{
    campo->setCursorPosition(0);
    // The text area is the field less its frame and the line edit's own
    // two-pixel margins.
    const int marco = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo);
    const QMargins margenes = campo->textMargins();
    const int disponible =
        campo->contentsRect().width() - 2 * marco - 4 - margenes.left() - margenes.right();
    const bool cabe = campo->fontMetrics().horizontalAdvance(campo->text()) <= disponible;
    campo->setToolTip(cabe || campo->echoMode() != QLineEdit::Normal ? QString() : campo->text());
}

// The window's own icon, at every size it is drawn in.
QIcon iconoVentana()
{
    QIcon icono;
    // The sizes a title bar, a task bar and a window switcher draw; each is
    // read at start, so the large ones stay with the installed theme icon.
    for (int tamano : {16, 24, 32, 48, 64})
        agregarPng(icono, u":/iconos/ecizep-%1.png"_s.arg(tamano));
    return icono;
}

} // namespace Controles
