#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "storage/CopiaDeRecuperacion.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the commands and the keeper of unsaved values ask of the window: its
// values, the message boxes and the viewer. The window implements it; they
// know nothing else of it.
class Formulario
{
public:
    // The configuration as the controls hold it now.
    virtual DatosECI datos() const = 0;
    // Puts every value back with the colours and states that go with it.
    virtual void mostrarDatos(const DatosECI& datos) = 0;
    // Every value and display state to its default.
    virtual void LimpiarDatos() = 0;
    // The roster as the save leaves it, each entry painted as the user
    // leaving it would.
    virtual void ponerEstudiantes(const QStringList& estudiantes) = 0;
    // Values left unsaved, every one as it was, and their tab.
    virtual void restaurar(const ValoresSinGrabar& valores) = 0;
    // The tab in front (1 to 4).
    virtual int tabActual() const = 0;
    // The caption the window has once a file was loaded.
    virtual void ponerCaption() = 0;
    // Values changed from outside the keys (a roster), once the events now
    // queued have run: the copy of unsaved values follows.
    virtual void valoresCambiados() = 0;

    // Tells the user why nothing can be written, then shows the field.
    virtual void reaccionarA(const Falla& falla) = 0;
    // A message box over the window, titled as every one; the button pressed
    // (Plataforma's styles and answers).
    virtual int avisar(const QString& texto, int estilo) = 0;
    // Opens a finished file in the desktop's text viewer (Plataforma).
    virtual void abrirVisor(const QString& ruta, std::function<void(bool)> listo) = 0;

protected:
    ~Formulario() = default;
};
