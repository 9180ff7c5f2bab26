#pragma once

// Scripted answers for the window's message boxes, file chooser and viewer,
// and a record of what the window asked.

#include "ui/desktop/Plataforma.h"
#include "ui/editor/frmECIZep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QList>
#include <QMessageBox>
#include <QQueue>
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
        QString detalle;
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
    // Runs as each box comes up, before it is answered.
    std::function<void(const QString& prompt)> alMostrar;
    QList<PedidoArchivo> pedidos;
    QStringList visor;         // files the viewer was asked to open
    QList<QByteArray> enVisor; // their content at that moment

    using Plataforma::MsgBox;
    int MsgBox(QWidget*, const QString& prompt, int estilo, const QString& titulo,
               const QString& detalle) override
    {
        mensajes.append(
            {prompt, estilo, titulo, m_ventana ? m_ventana->intFrameActual : -1, detalle});
        if (alMostrar)
            alMostrar(prompt);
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
        return Plataforma::MsgBox(m_ventana, prompt, estilo, titulo, detalle);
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
