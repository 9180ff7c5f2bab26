#include "operaciones/CopiaEnSegundoPlano.h"

#include <QMetaObject>
#include <QThread>

// The worker must not use QRegularExpression (nor QDir's name filters, which
// match through it): a MinGW build destroys its per-thread JIT stack after
// the thread's storage is gone, and the thread's end then reads freed memory
// (storage/Archivo.h: entradasConNombre()).

CopiaEnSegundoPlano::CopiaEnSegundoPlano(std::unique_ptr<CopiaDeRecuperacion> copia)
    : m_copia(std::move(copia)), m_buzon(std::make_unique<QObject>())
{
    m_hilo.reset(QThread::create([this] { trabajar(); }));
    m_hilo->setObjectName(QStringLiteral("copia de valores sin grabar"));
    m_hilo->start();
}

CopiaEnSegundoPlano::~CopiaEnSegundoPlano()
{
    {
        QMutexLocker cerrojo(&m_mutex);
        m_fin = true;
        m_hayTrabajo.wakeAll();
    }
    // What was handed over is written before the thread ends.
    m_hilo->wait();
}

void CopiaEnSegundoPlano::alFallar(QObject* contexto, AlFallar funcion)
{
    QMutexLocker cerrojo(&m_mutex);
    m_contextoFallas = contexto;
    m_alFallar = std::move(funcion);
}

void CopiaEnSegundoPlano::guardar(const ValoresSinGrabar& valores)
{
    pedir(Guardar{valores});
}

void CopiaEnSegundoPlano::quitar()
{
    pedir(Quitar{});
}

void CopiaEnSegundoPlano::buscar(const QString& pedido, QObject* contexto,
                                 std::function<void(const Operaciones::CopiaHallada&)> respuesta)
{
    pedir(Buscar{pedido, contexto, std::move(respuesta)});
}

void CopiaEnSegundoPlano::descartarHuerfana()
{
    pedir(Descartar{});
}

void CopiaEnSegundoPlano::pedir(Orden orden)
{
    QMutexLocker cerrojo(&m_mutex);
    // Values that wait for a write under way give way to newer ones: only
    // the newest are written.
    if (std::holds_alternative<Guardar>(orden) && !m_ordenes.empty() &&
        std::holds_alternative<Guardar>(m_ordenes.back()))
        m_ordenes.back() = std::move(orden);
    else
        m_ordenes.push_back(std::move(orden));
    m_hayTrabajo.wakeOne();
}

void CopiaEnSegundoPlano::esperar()
{
    QMutexLocker cerrojo(&m_mutex);
    while (!m_ordenes.empty() || m_cumpliendo)
        m_hecho.wait(&m_mutex);
}

bool CopiaEnSegundoPlano::ocupada() const
{
    QMutexLocker cerrojo(&m_mutex);
    return !m_ordenes.empty() || m_cumpliendo;
}

void CopiaEnSegundoPlano::trabajar()
{
    QMutexLocker cerrojo(&m_mutex);
    for (;;) {
        while (m_ordenes.empty() && !m_fin)
            m_hayTrabajo.wait(&m_mutex);
        if (m_ordenes.empty())
            return; // the end, with nothing left to write
        Orden orden = std::move(m_ordenes.front());
        m_ordenes.pop_front();
        m_cumpliendo = true;
        cerrojo.unlock();
        cumplir(orden);
        cerrojo.relock();
        m_cumpliendo = false;
        m_hecho.wakeAll();
    }
}

void CopiaEnSegundoPlano::cumplir(Orden& orden)
{
    // Answers go to the mailbox, on the owner's thread, and from there to
    // their object if it still lives: only that thread may look.
    if (auto* guardar = std::get_if<Guardar>(&orden)) {
        const auto mensaje = Operaciones::guardarCopia(*m_copia, guardar->valores);
        if (!mensaje)
            return;
        QMetaObject::invokeMethod(
            m_buzon.get(),
            [this, mensaje = *mensaje, valores = guardar->valores] {
                QMutexLocker cerrojo(&m_mutex);
                const QPointer<QObject> contexto = m_contextoFallas;
                const AlFallar funcion = m_alFallar;
                cerrojo.unlock();
                if (contexto && funcion)
                    funcion(mensaje, valores);
            },
            Qt::QueuedConnection);
    } else if (std::holds_alternative<Quitar>(orden)) {
        m_copia->quitar();
    } else if (auto* buscar = std::get_if<Buscar>(&orden)) {
        QMetaObject::invokeMethod(
            m_buzon.get(),
            [contexto = std::move(buscar->contexto), respuesta = std::move(buscar->respuesta),
             hallada = Operaciones::buscarCopia(*m_copia, buscar->pedido)] {
                if (contexto)
                    respuesta(hallada);
            },
            Qt::QueuedConnection);
    } else {
        m_copia->descartarHuerfana();
    }
}
