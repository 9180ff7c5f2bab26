#pragma once

// Scripted answers for the window's message boxes, file chooser and viewer,
// and a record of what the window asked.

#include "ui/desktop/Estilo.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/frmECIZep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class PlataformaFalsa : public Plataforma
{
public:
    struct Mensaje
    {
        QString prompt;
        int estilo = 0;
        QString titulo;
        int frameAlMostrar = -1; // the window's intFrameActual while the box is up
    };

    explicit PlataformaFalsa(frmECIZep* ventana = nullptr) : m_ventana(ventana) {}
    void setVentana(frmECIZep* ventana) { m_ventana = ventana; }

    QQueue<int> respuestas;   // button codes; OK (1) when empty
    QQueue<QString> archivos; // chosen paths; "" cancels; cancel when empty
    bool visorFunciona = true;
    // Show Qt's real message box and answer it once it is the active window,
    // so that the window loses and regains activation as on a desktop.
    bool cajasReales = false;
    static constexpr int kLectura = 300; // ms

    QList<Mensaje> mensajes;
    QList<PedidoArchivo> pedidos;
    QStringList visor;         // files the viewer was asked to open
    QList<QByteArray> enVisor; // their content at that moment

    int MsgBox(QWidget*, const QString& prompt, int estilo, const QString& titulo) override
    {
        mensajes.append({prompt, estilo, titulo, m_ventana ? m_ventana->intFrameActual : -1});
        const int respuesta = respuestas.isEmpty() ? kAceptar : respuestas.dequeue();
        if (!cajasReales)
            return respuesta;
        QTimer::singleShot(0, [respuesta] {
            QMessageBox* caja = nullptr;
            QTRY_VERIFY((caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
            QVERIFY(QTest::qWaitForWindowActive(caja));
            // The user reads the box before answering it; an answer at once
            // would close it before the desktop has settled on the box.
            QTest::qWait(kLectura);
            for (QAbstractButton* b : caja->buttons()) {
                if (b->property("respuesta").toInt() == respuesta)
                    b->click();
            }
        });
        return Plataforma::MsgBox(m_ventana, prompt, estilo, titulo);
    }

    QString elegirArchivo(QWidget*, const PedidoArchivo& pedido) override
    {
        pedidos.append(pedido);
        return archivos.isEmpty() ? QString() : archivos.dequeue();
    }

    void abrirVisor(const QString& ruta, std::function<void(bool)> listo) override
    {
        visor.append(ruta);
        QFile f(ruta);
        enVisor.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        listo(visorFunciona);
    }

    QStringList prompts() const
    {
        QStringList p;
        for (const Mensaje& m : mensajes)
            p.append(m.prompt);
        return p;
    }

private:
    frmECIZep* m_ventana;
};

// The offscreen platform warns about every fixed-size window; that says
// nothing about the program, so the tests' output leaves it out.
inline void callarAvisosDelOffscreen()
{
    static const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
            if (!texto.contains(u"propagateSizeHints"))
                anterior(tipo, contexto, texto);
        });
}

// Values left unsaved go to a data folder of this test program's own, gone
// when it ends; the user's own folder is never touched.
struct CarpetaDeDatosPropia
{
    CarpetaDeDatosPropia()
    {
#ifdef Q_OS_WIN
        QStandardPaths::setTestModeEnabled(true); // no XDG folders to point elsewhere
#else
        static const QTemporaryDir carpeta;
        qputenv("XDG_DATA_HOME", QFile::encodeName(carpeta.path()));
#endif
    }
};

// A dark desktop palette, as a dark theme sets it.
inline QPalette paletaOscura()
{
    QPalette oscura;
    for (auto [rol, color] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                              {QPalette::WindowText, QColor(Qt::white)},
                              {QPalette::Base, QColor(42, 42, 42)},
                              {QPalette::Text, QColor(Qt::white)},
                              {QPalette::Button, QColor(53, 53, 53)},
                              {QPalette::ButtonText, QColor(Qt::white)},
                              {QPalette::Highlight, QColor(0x35, 0x84, 0xe4)}})
        oscura.setColor(rol, color);
    oscura.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    oscura.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return oscura;
}

// The style the program runs with, before any window of the test exists.
struct EstiloDelPrograma
{
    EstiloDelPrograma() { EstiloConFoco::instalar(); }
};

// A shown, active window with the scripted platform.
struct VentanaDePrueba : CarpetaDeDatosPropia, EstiloDelPrograma
{
    frmECIZep ventana;
    PlataformaFalsa* plataforma;

    VentanaDePrueba()
    {
        callarAvisosDelOffscreen();
        auto p = std::make_unique<PlataformaFalsa>(&ventana);
        plataforma = p.get();
        ventana.setPlataforma(std::move(p));
        ventana.show();
        ventana.activateWindow();
    }

    template <typename T> T* control(const QString& nombre) const
    {
        return ventana.findChild<T*>(nombre);
    }
};
