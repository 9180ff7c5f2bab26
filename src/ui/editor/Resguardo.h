#pragma once

#include "model/DatosECI.h"
#include "operaciones/Recuperacion.h"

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
    // At start, once the window is shown: the question, if a copy was left;
    // `pedido` is the file asked for at start, if any.
    void ofrecer(const QString& pedido);

    // Before a refused file clears the window: the values now, once their
    // copy is up to date, when they were unsaved. The copy then stays as it
    // is until `retomar`: true when the values came back into the window,
    // false when the cleared window is the known state.
    std::optional<ValoresSinGrabar> retener();
    void retomar(bool recuperados);

private:
    Formulario& m_formulario;
    std::unique_ptr<CopiaDeRecuperacion> m_copia;
    DatosECI m_conocido;
    QString m_archivo;                         // of the known state
    std::optional<ValoresSinGrabar> m_escrito; // what the copy holds now
    bool m_avisado = false;                    // a copy that cannot be written is told once
    bool m_pendiente = false;
    bool m_retenido = false;
};
