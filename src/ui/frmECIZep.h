#pragma once

#include "ui/CommonDialog.h"
#include "ui/Plataforma.h"

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "operaciones/Operaciones.h"
#include "operaciones/Recuperacion.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class FocoDeCampos;
class Resguardo;
class TabStrip;

// The editor's one window. Its controls hold every value of the exam
// configuration; every command reads them when it runs.
class frmECIZep : public QWidget
{
    Q_OBJECT

public:
    explicit frmECIZep(QWidget* padre = nullptr);
    ~frmECIZep() override;

    // The configuration as the controls hold it now.
    DatosECI datos() const;
    // Puts every value back with the colours and states that go with it.
    void mostrarDatos(const DatosECI& datos);

    // The message boxes, file chooser and viewer (tests give their own).
    void setPlataforma(std::unique_ptr<Plataforma> plataforma);
    Plataforma& plataforma() const { return *m_plataforma; }

    // Sets every value and display state to its default; caption, tab,
    // focus and the student number labels stay as they are.
    void LimpiarDatos();
    // The checks before every output: on the first failure the user is told,
    // its tab is shown and the field gets the focus; then false.
    bool ValidarDatos();
    // Tells the user why nothing can be written, then shows the field.
    void reaccionarA(const Falla& falla);
    // Shows tab n (1 to 4) from code.
    void MostrarTab(int n);
    // Loads a file as "recupera" does once its chooser has returned the path:
    // the file given on the command line or dropped on the window.
    void abrirArchivo(const QString& ruta);
    // Once the window is up: offers back the values an earlier run left
    // unsaved, if it left any.
    void ofrecerRecuperacion();
    // Puts values left unsaved back as a load would, every one as it was
    // (the flags of an unticked row too), and shows their tab.
    void restaurar(const ValoresSinGrabar& valores);

    // The index (0 to 3) of the frame now shown.
    int intFrameActual = 0;
    // The file chooser; its properties persist between commands.
    CommonDialog cmdlgFile;

public Q_SLOTS:
    void tbstrpECITabs_Click();
    void cmdGrabar_Click();
    void cmdRecuperar_Click();
    void cmdReset_Click();
    void cmdImprimir_Click();
    void cmdExportar_Click();
    void cmdFin_Click();

    // Field feedback: blue while focused, then white when filled or grey when
    // empty. One operation serves the five masked fields.
    void mskIdECI_GotFocus() { mascara_GotFocus(mskIdECI); }
    void mskIdECI_LostFocus() { mascara_LostFocus(mskIdECI); }
    void mskFechaECI_GotFocus() { mascara_GotFocus(mskFechaECI); }
    void mskFechaECI_LostFocus() { mascara_LostFocus(mskFechaECI); }
    void mskCorrector_GotFocus() { mascara_GotFocus(mskCorrector); }
    void mskCorrector_LostFocus() { mascara_LostFocus(mskCorrector); }
    void mskIdCorrector_GotFocus() { mascara_GotFocus(mskIdCorrector); }
    void mskIdCorrector_LostFocus() { mascara_LostFocus(mskIdCorrector); }
    void mskPwdCorrector_GotFocus() { mascara_GotFocus(mskPwdCorrector); }
    void mskPwdCorrector_LostFocus() { mascara_LostFocus(mskPwdCorrector); }
    void txtEstudiantes_GotFocus(int Index);
    void txtEstudiantes_LostFocus(int Index);
    void chkSituaciones_Click(int Index);

private:
    void crearControles();
    void crearFrameECI(QFrame* frame);
    void crearFrameCorrector(QFrame* frame);
    void crearFrameEstudiantes(QFrame* frame);
    void crearFrameSituaciones(QFrame* frame);
    void prepararCampos();
    void ordenarFoco();
    // The load once the file's path is known: the read and what it shows.
    void recuperar(const QString& ruta);
    void Form_Load();
    // Keeps a copy of values left unsaved (Resguardo.h).
    void vigilarValores();

    void mascara_GotFocus(QLineEdit* campo);
    void mascara_LostFocus(QLineEdit* campo);
    QWidget* campoDe(const Falla& falla) const;
    // A row's switch and numbers as given, then its look.
    void ponerFila(int fila, bool marcada, const QString& preg, const QString& cons);
    // A row's look: numbers enabled on white and flags shown, or disabled
    // on grey and hidden.
    void pintarFila(int fila, bool marcada);
    // The look of a field with the focus, and once it leaves by its text.
    void pintarConFoco(QLineEdit* campo);
    void pintarSinFoco(QLineEdit* campo, const QString& texto);
    // Hides the frame shown and shows this one (0 to 3).
    void mostrarFrame(int frame);

    // Tells the user what an operation says.
    void avisar(const Operaciones::Mensaje& mensaje);
    // True when written; else the user has been told why not.
    bool hecho(const Operaciones::Escrito& escrito);
    void EscribirPlanilla(const QString& ruta, const DatosECI& datos,
                          Operaciones::TipoPlanilla cual);

    std::unique_ptr<Plataforma> m_plataforma;
    FocoDeCampos* m_foco = nullptr;
    Resguardo* m_resguardo = nullptr;

    TabStrip* tbstrpECITabs = nullptr;
    std::array<QFrame*, 4> fraTabsFrames{};
    QToolButton* cmdGrabar = nullptr;
    QToolButton* cmdRecuperar = nullptr;
    QToolButton* cmdReset = nullptr;
    QToolButton* cmdImprimir = nullptr;
    QToolButton* cmdExportar = nullptr;
    QToolButton* cmdFin = nullptr;

    QLineEdit* mskIdECI = nullptr;
    QLineEdit* mskFechaECI = nullptr;
    QLineEdit* mskCorrector = nullptr;
    QLineEdit* mskIdCorrector = nullptr;
    QLineEdit* mskPwdCorrector = nullptr;
    QToolButton* cmdVerClave = nullptr;
    std::array<QRadioButton*, 2> optCorrNo{};

    std::array<QLineEdit*, DatosECI::kEstudiantes> txtEstudiantes{};
    std::array<QLabel*, 6> lblEstudNo{};

    std::array<QCheckBox*, DatosECI::kFilas> chkSituaciones{};
    std::array<QLineEdit*, DatosECI::kFilas> txtPreg{};
    std::array<QLineEdit*, DatosECI::kFilas> txtCons{};
    std::array<QCheckBox*, DatosECI::kAreas> chkEIBAC{};
};
