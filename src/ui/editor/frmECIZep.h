#pragma once

#include "ui/desktop/CommonDialog.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/Formulario.h"

#include <QWidget>

#include <array>
#include <memory>

class Comandos;
class FocoDeCampos;
class Pagina;
class PaginaCorrector;
class PaginaECI;
class PaginaEstudiantes;
class PaginaSituaciones;
class Pegado;
class QToolButton;
class Resguardo;
class TabStrip;

// The editor's one window: the tab strip with its four pages, which hold
// every value of the exam configuration, and the command buttons beside it.
// It composes the pages, the commands (Comandos.h), the fields' behaviours
// (Campos.h) and the keeper of unsaved values (Resguardo.h).
class frmECIZep : public QWidget, public Formulario
{
    Q_OBJECT

public:
    explicit frmECIZep(QWidget* padre = nullptr);
    ~frmECIZep() override;

    DatosECI datos() const override;
    void mostrarDatos(const DatosECI& datos) override;
    // Sets every value and display state to its default; caption, tab,
    // focus and the student number labels stay as they are.
    void LimpiarDatos() override;
    void restaurar(const ValoresSinGrabar& valores) override;
    void reaccionarA(const Falla& falla) override;

    // The message boxes, file chooser and viewer (tests give their own).
    void setPlataforma(std::unique_ptr<Plataforma> plataforma);
    Plataforma& plataforma() const { return *m_plataforma; }

    // The checks before every output: on the first failure the user is told,
    // its tab is shown and the field gets the focus; then false.
    bool ValidarDatos();
    // Shows tab n (1 to 4) from code.
    void MostrarTab(int n);
    // Loads a file as "recupera" does: the file given on the command line
    // or dropped on the window.
    void abrirArchivo(const QString& ruta);
    // A file dropped on the window (Comandos::soltarArchivo).
    void soltarArchivo(const QString& ruta);
    // Once the window is up: offers back the values an earlier run left
    // unsaved, if it left any.
    void ofrecerRecuperacion();

    // The index (0 to 3) of the frame now shown.
    int intFrameActual = 0;
    // The file chooser; its properties persist between commands.
    CommonDialog cmdlgFile;

public Q_SLOTS:
    void tbstrpECITabs_Click();
    void cmdReset_Click();
    void cmdFin_Click();

private:
    void ponerEstudiantes(const QStringList& estudiantes) override;
    int tabActual() const override { return intFrameActual + 1; }
    void ponerCaption() override;
    void valoresCambiados() override;
    int avisar(const QString& texto, int estilo) override;
    void abrirVisor(const QString& ruta, std::function<void(bool)> listo) override;

    void crearPaginas();
    void crearBotones();
    void prepararCampos();
    void ordenarFoco();
    void Form_Load();
    // Keeps a copy of values left unsaved and gives the commands their work.
    void vigilarValores();
    // Hides the frame shown and shows this one (0 to 3).
    void mostrarFrame(int frame);
    // Whether the students' page is in front (where a roster file is taken).
    bool enEstudiantes() const;

    std::unique_ptr<Plataforma> m_plataforma;
    FocoDeCampos* m_foco = nullptr;
    Resguardo* m_resguardo = nullptr;
    Comandos* m_comandos = nullptr;
    Pegado* m_pegado = nullptr;

    TabStrip* tbstrpECITabs = nullptr;
    PaginaECI* m_eci = nullptr;
    PaginaCorrector* m_corrector = nullptr;
    PaginaEstudiantes* m_estudiantes = nullptr;
    PaginaSituaciones* m_situaciones = nullptr;
    std::array<Pagina*, 4> fraTabsFrames{};
    QToolButton* cmdGrabar = nullptr;
    QToolButton* cmdRecuperar = nullptr;
    QToolButton* cmdReset = nullptr;
    QToolButton* cmdImprimir = nullptr;
    QToolButton* cmdExportar = nullptr;
    QToolButton* cmdFin = nullptr;
};
