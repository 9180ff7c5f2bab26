#pragma once

// Ends the program as soon as the window is first exposed (drawn on the
// screen): the moment the user first sees it.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

class SalirAlExponer : public QObject
{
public:
    explicit SalirAlExponer(QWidget* ventana) : QObject(ventana)
    {
        ventana->winId(); // the native window exists; watch its first expose
        ventana->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(objeto)->isExposed())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
