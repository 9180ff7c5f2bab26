#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "operaciones/Recuperacion.h"
#include "ui/desktop/CommonDialog.h"
#include "ui/desktop/Plataforma.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class FocoDeCampos;
class Pagina;
class PaginaEstudiantes;
class PaginaSituaciones;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;
class TabStrip;

// The window as its commands, its fields' behaviours and the keeper of
// unsaved values see it: the values its pages hold, the tab in front, the
// message boxes, the file chooser and the viewer. It knows the pages and
// the platform, nothing that uses it; the window (frmECIZep) builds it and
// is one.
class Formulario
{
public:
    // The configuration as the controls hold it now.
    DatosECI datos() const;
    // Puts every value back with the colours and states that go with it.
    void mostrarDatos(const DatosECI& datos);
    // Sets every value and display state to its default; caption, tab,
    // focus and the student number labels stay as they are.
    void LimpiarDatos();
    // The roster as the save leaves it, each entry painted as the user
    // leaving it would.
    void ponerEstudiantes(const QStringList& estudiantes);
    // Values left unsaved, every one as it was, and their tab.
    void restaurar(const ValoresSinGrabar& valores);
    // The caption the window has once a file was loaded.
    void ponerCaption();
    // Values changed from outside the keys (a roster), once the events now
    // queued have run: the copy of unsaved values follows.
    void valoresCambiados();
    // Undo (Ctrl+Z) that no field's own text takes: right after a reset, the
    // values it cleared come back. False when there is nothing to put back.
    bool deshacer();

    // The checks before every output: on the first failure the user is told,
    // its tab is shown and the field gets the focus; then false.
    bool ValidarDatos();
    // Tells the user why nothing can be written, then shows the field.
    void reaccionarA(const Falla& falla);
    // The field a failed check points to, on the page of its tab.
    QLineEdit* campoDe(const Falla& falla) const;
    // A message box over the window, titled as every one; the button pressed
    // (Plataforma's styles and answers).
    // `detalle`: what each answer does, under the text.
    int avisar(const QString& texto, int estilo, const QString& detalle = QString());
    // Opens a finished file in the desktop's text viewer.
    void abrirVisor(const QString& ruta, std::function<void(bool)> listo);
    // Says the outcome of a command to a screen reader, once, with no box;
    // the window's title shows it too, for kSegundosDelAnuncio seconds.
    void anunciar(const QString& texto);
    static constexpr int kSegundosDelAnuncio = 4;

    // Shows tab n (1 to 4) from code.
    void MostrarTab(int n);
    // The tab in front (1 to 4).
    int tabActual() const { return intFrameActual + 1; }
    // Brings the next tab (paso 1) or the one before (-1) to the front,
    // round the four, with the focus on its first field.
    void cambiarDeTab(int paso);

    // The message boxes, file chooser and viewer (tests give their own).
    void setPlataforma(std::unique_ptr<Plataforma> plataforma);
    Plataforma& plataforma() const { return *m_plataforma; }

    // The index (0 to 3) of the frame now shown.
    int intFrameActual = 0;
    // The file chooser; its properties persist between commands.
    CommonDialog cmdlgFile;

protected:
    // `ventana`: the window's widget, which the message boxes stand over.
    explicit Formulario(QWidget* ventana);
    ~Formulario();
    Formulario(const Formulario&) = delete;
    Formulario& operator=(const Formulario&) = delete;

    // Hides the frame shown and shows this one (0 to 3).
    void mostrarFrame(int frame);

    // Set by the window as it builds itself.
    TabStrip* tbstrpECITabs = nullptr;
    std::array<Pagina*, 4> fraTabsFrames{};
    PaginaEstudiantes* m_estudiantes = nullptr;
    PaginaSituaciones* m_situaciones = nullptr;
    FocoDeCampos* m_foco = nullptr;
    // What a screen reader announces (Accesibilidad::esAviso).
    QLabel* m_aviso = nullptr;
    // What follows values changed from outside the keys.
    std::function<void()> m_alCambiar;
    // What puts back the values of the last reset.
    std::function<bool()> m_alDeshacer;

private:
    QWidget* m_ventana;
    // Puts the title back once an outcome has been shown in it.
    QTimer* m_finDelAnuncio = nullptr;
    QString m_titulo; // the title under the outcome shown
    std::unique_ptr<Plataforma> m_plataforma;
};
