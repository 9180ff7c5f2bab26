#pragma once

#include "operaciones/Recuperacion.h"

#include <QMutex>
#include <QPointer>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>
#include <variant>

class QThread;

// The window's copy of unsaved values, written on a thread of its own: the
// window hands over the values and goes on at once, and never waits for a
// disk (a USB stick, a network home, a busy disk take tens of milliseconds a
// sync). Values handed over while a write is under way wait for it, and only
// the newest of them are written next. What the user must be told comes back
// on the thread of the object given, while that object lives. Everything
// handed over is on disk before the object goes.
class CopiaEnSegundoPlano
{
public:
    explicit CopiaEnSegundoPlano(std::unique_ptr<CopiaDeRecuperacion> copia);
    ~CopiaEnSegundoPlano();
    CopiaEnSegundoPlano(const CopiaEnSegundoPlano&) = delete;
    CopiaEnSegundoPlano& operator=(const CopiaEnSegundoPlano&) = delete;

    // A copy that cannot be written: what to tell, and the values that were
    // not written, on the thread of `contexto`.
    using AlFallar = std::function<void(const Operaciones::Mensaje&, const ValoresSinGrabar&)>;
    void alFallar(QObject* contexto, AlFallar funcion);

    // Writes these values as the window's copy.
    void guardar(const ValoresSinGrabar& valores);
    // The window's values equal a known state again: its copy goes.
    void quitar();
    // At start: the copy a run that is gone left behind, answered on the
    // thread of `contexto`; then, once the user has answered, it goes.
    void buscar(const QString& pedido, QObject* contexto,
                std::function<void(const Operaciones::CopiaHallada&)> respuesta);
    void descartarHuerfana();

    // Until everything handed over so far is on disk: at the program's or
    // the session's end, when nothing else is left to wait for.
    void esperar();
    // Whether something handed over is not on disk yet.
    bool ocupada() const;

private:
    struct Guardar
    {
        ValoresSinGrabar valores;
    };
    struct Quitar
    {
    };
    struct Buscar
    {
        QString pedido;
        QPointer<QObject> contexto;
        std::function<void(const Operaciones::CopiaHallada&)> respuesta;
    };
    struct Descartar
    {
    };
    using Orden = std::variant<Guardar, Quitar, Buscar, Descartar>;

    void pedir(Orden orden);
    void trabajar();
    void cumplir(Orden& orden);

    std::unique_ptr<CopiaDeRecuperacion> m_copia; // the worker thread's alone
    mutable QMutex m_mutex;
    QWaitCondition m_hayTrabajo;
    QWaitCondition m_hecho;
    std::deque<Orden> m_ordenes;
    bool m_cumpliendo = false;
    bool m_fin = false;
    QPointer<QObject> m_contextoFallas;
    AlFallar m_alFallar;
    std::unique_ptr<QObject> m_buzon; // on the owner's thread
    std::unique_ptr<QThread> m_hilo;
};
