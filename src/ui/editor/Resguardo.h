#pragma once

#include "model/DatosECI.h"
#include "operaciones/CopiaEnSegundoPlano.h"
#include "operaciones/Recuperacion.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class Formulario;

// Keeps the window's recovery copy current while its values differ from the
// last saved, loaded or reset state, and offers a copy that an earlier run
// left behind once the window is up. The copy follows each field left, each
// box ticked, each tab changed, and a moment after the first key typed in a
// field, so that a crash, a kill or a window that stops answering loses at
// most the last second of typing. Every road out of the program ("finaliza",
// the close button, the session's end, a signal to end) brings the copy up to
// date first. The disk is written on a thread of its own: the window never
// waits for it. What the user is told comes from the operations
// (Recuperacion.h).
class Resguardo : public QObject
{
public:
    Resguardo(Formulario& formulario, std::unique_ptr<CopiaDeRecuperacion> copia, QObject* padre);
    ~Resguardo() override;

    // The values now equal a known state: the start, a save or a load of
    // that file, a reset (no file).
    void conocido(const DatosECI& datos, const QString& archivo);
    // Whether the window's values differ from the known state.
    bool sinGrabar() const;
    // The known state: its values and their file ("" for none).
    const DatosECI& datosConocidos() const { return m_conocido; }
    const QString& archivoConocido() const { return m_archivo; }
    // A value may have changed and the user moved on.
    void actualizar();
    // The same once the events now queued have run (a paste fills many
    // entries, one copy follows).
    void actualizarLuego();
    // At start, once the window is shown: the question, if a copy was left,
    // once the copies are looked at; `pedido` is the file asked for at start,
    // if any.
    void ofrecer(const QString& pedido);
    // Until what was handed to the copy is on disk.
    void esperar() { m_copia.esperar(); }
    // Whether the copies left are still being looked at.
    bool buscando() const { return m_buscando; }
    // How long after the first key typed the copy follows.
    static constexpr int kPausaMs = 1000;

    // Before a refused file clears the window: the values now, once their
    // copy is up to date, when they were unsaved. The copy then stays as it
    // is until `retomar`: true when the values came back into the window,
    // false when the cleared window is the known state.
    std::optional<ValoresSinGrabar> retener();
    void retomar(bool recuperados);

private:
    void hallada(const Operaciones::CopiaHallada& hallada);
    void noSeGrabo(const Operaciones::Mensaje& mensaje, const ValoresSinGrabar& valores);
    void seguirEscritura(QWidget* campo);

    Formulario& m_formulario;
    CopiaEnSegundoPlano m_copia;
    DatosECI m_conocido;
    QString m_archivo;                         // of the known state
    std::optional<ValoresSinGrabar> m_escrito; // what the copy holds, or is being given
    QTimer m_pausa;                            // from the first key typed
    QMetaObject::Connection m_tecleo;          // the field with the focus, typed in
    bool m_avisado = false;                    // a copy that cannot be written is told once
    bool m_pendiente = false;
    bool m_retenido = false;
    bool m_buscando = false;
};
