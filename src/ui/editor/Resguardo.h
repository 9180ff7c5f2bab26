#pragma once

#include "model/DatosECI.h"
#include "storage/CopiaDeRecuperacion.h"

#include <QObject>

#include <memory>
#include <optional>

class Formulario;

// Keeps the window's recovery copy current while its values differ from the
// last saved, loaded or reset state, and offers a copy that an earlier run
// left behind once the window is up. Every road out of the program ("finaliza",
// the close button, the session's end, a signal to end) brings the copy up to
// date first; a crash loses at most the field being typed in. What the user
// is told comes from the operations (Recuperacion.h).
class Resguardo : public QObject
{
public:
    Resguardo(Formulario& formulario, std::unique_ptr<CopiaDeRecuperacion> copia, QObject* padre);
    ~Resguardo() override;

    // The values now equal a known state: the start, a save, a load, a reset.
    void conocido(const DatosECI& datos);
    // A value may have changed and the user moved on.
    void actualizar();
    // The same once the events now queued have run (a paste fills many
    // entries, one copy follows).
    void actualizarLuego();
    // At start, once the window is shown: the question, if a copy was left.
    void ofrecer();

private:
    Formulario& m_formulario;
    std::unique_ptr<CopiaDeRecuperacion> m_copia;
    DatosECI m_conocido;
    std::optional<ValoresSinGrabar> m_escrito; // what the copy holds now
    bool m_avisado = false;                    // a copy that cannot be written is told once
    bool m_pendiente = false;
};
