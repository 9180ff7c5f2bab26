#pragma once

// Ends the program as soon as the window is first exposed (drawn on the
// screen): the moment the user first sees it. With ECIZEP_T0 in the
// environment (the launcher's CLOCK_REALTIME in nanoseconds just before it
// started the program), the first frame is drawn here, and then the program
// prints on standard output the milliseconds from that moment and its peak
// resident memory so far in KiB (VmHWM), before anything queued for after
// the first frame runs.

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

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
        if (evento->type() != QEvent::Expose || !static_cast<QWindow*>(objeto)->isExposed() ||
            m_visto)
            return false;
        m_visto = true;
        const QByteArray t0 = qgetenv("ECIZEP_T0");
        if (!t0.isEmpty()) {
            objeto->event(evento); // the first frame, drawn and sent to the screen
            timespec ahora{};
            clock_gettime(CLOCK_REALTIME, &ahora);
            const double ms =
                (double(ahora.tv_sec) * 1e9 + double(ahora.tv_nsec) - t0.toDouble()) / 1e6;
            std::printf("%.3f %s\n", ms, picoDeMemoria().constData());
            std::fflush(stdout);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return !t0.isEmpty();
    }

private:
    static QByteArray picoDeMemoria()
    {
        QFile estado(QStringLiteral("/proc/self/status"));
        if (!estado.open(QIODevice::ReadOnly))
            return "0";
        for (const QByteArray& linea : estado.readAll().split('\n')) {
            if (linea.startsWith("VmHWM:"))
                return linea.mid(6).trimmed().split(' ').value(0);
        }
        return "0";
    }

    bool m_visto = false;
};
