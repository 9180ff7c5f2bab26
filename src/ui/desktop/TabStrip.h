#pragma once

#include <QWidget>

class QTabBar;

// A row of captioned tabs over a framed page area. The strip holds no
// controls itself: the window lays its frames over clientArea() and shows the
// one that belongs to the selected tab.
class TabStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TabStrip(QWidget* padre = nullptr);

    // A caption may carry an access key ("&ECI": Alt+E selects the tab).
    void agregarTab(const QString& caption);

    // Tabs count from 1.
    int SelectedItem() const;
    void seleccionar(int tab);

    // The page area below the tabs, in the coordinates of the strip's parent.
    QRect clientArea() const;

    QTabBar* barra() const { return m_barra; }

Q_SIGNALS:
    // The selected tab changed, by the user or from code.
    void Click();
    // A tab's access key was pressed (Alt+E for "&ECI"), once its tab is in
    // front, whether or not it already was.
    void ElegidoConTecla();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QRect marcoPagina() const;
    // The tabs run along the top edge, as tall as they need.
    void colocarBarra();

    QTabBar* m_barra = nullptr;
};
