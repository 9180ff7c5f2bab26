#include "ui/desktop/TabStrip.h"

#include <QAccessible>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <functional>

namespace {

// The tab bar shows that it has the keyboard focus with the style's focus
// frame inside the selected tab, as a field shows it, whatever the style
// itself draws for tabs.
class BarraConFoco : public QTabBar
{
public:
    using QTabBar::QTabBar;

    // Runs once a tab's access key has brought its tab to the front.
    std::function<void()> alElegirConTecla;

protected:
    bool event(QEvent* evento) override
    {
        const bool tomado = QTabBar::event(evento);
        if (evento->type() == QEvent::Shortcut && alElegirConTecla)
            alElegirConTecla();
        return tomado;
    }
    void paintEvent(QPaintEvent* evento) override
    {
        QTabBar::paintEvent(evento);
        if (!hasFocus() || currentIndex() < 0)
            return;
        QStylePainter pintor(this);
        QStyleOptionFocusRect opcion;
        opcion.initFrom(this);
        const int margen = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 1;
        opcion.rect = tabRect(currentIndex()).adjusted(margen, margen, -margen, -margen);
        opcion.backgroundColor = palette().color(QPalette::Window);
        pintor.drawPrimitive(QStyle::PE_FrameFocusRect, opcion);
    }
    void focusInEvent(QFocusEvent* evento) override
    {
        QTabBar::focusInEvent(evento);
        update();
        // The focus is on the tab in front: a screen reader says its name,
        // not the list's. Qt tells of the list's focus once this returns, so
        // the tab's comes after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!QAccessible::isActive() || !hasFocus() || currentIndex() < 0)
                    return;
                QAccessibleEvent foco(this, QAccessible::Focus);
                foco.setChild(currentIndex());
                QAccessible::updateAccessibility(&foco);
            },
            Qt::QueuedConnection);
    }
    void focusOutEvent(QFocusEvent* evento) override
    {
        QTabBar::focusOutEvent(evento);
        update();
    }
};

} // namespace

TabStrip::TabStrip(QWidget* padre) : QWidget(padre)
{
    auto* barra = new BarraConFoco(this);
    barra->alElegirConTecla = [this] { Q_EMIT ElegidoConTecla(); };
    m_barra = barra;
    m_barra->setDrawBase(false);
    m_barra->setExpanding(false);
    m_barra->setUsesScrollButtons(false);
    connect(m_barra, &QTabBar::currentChanged, this, [this] { Q_EMIT Click(); });
}

void TabStrip::agregarTab(const QString& caption)
{
    m_barra->addTab(caption);
    colocarBarra();
}

int TabStrip::SelectedItem() const
{
    return m_barra->currentIndex() + 1;
}

void TabStrip::seleccionar(int tab)
{
    m_barra->setCurrentIndex(tab - 1);
}

QRect TabStrip::marcoPagina() const
{
    const int arriba = m_barra->sizeHint().height() - 1;
    return QRect(0, arriba, width(), height() - arriba);
}

QRect TabStrip::clientArea() const
{
    // Inside the page's border, which the style draws two pixels wide.
    return marcoPagina().adjusted(2, 2, -2, -2).translated(pos());
}

void TabStrip::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    QStyleOptionTabWidgetFrame opcion;
    opcion.initFrom(this);
    opcion.rect = marcoPagina();
    opcion.shape = QTabBar::RoundedNorth;
    opcion.tabBarSize = m_barra->sizeHint();
    opcion.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    pintor.drawPrimitive(QStyle::PE_FrameTabWidget, opcion);
}

void TabStrip::resizeEvent(QResizeEvent*)
{
    colocarBarra();
}

void TabStrip::colocarBarra()
{
    m_barra->setGeometry(0, 0, width(), m_barra->sizeHint().height());
}
