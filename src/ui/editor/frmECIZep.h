#pragma once

#include "ui/editor/Formulario.h"

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <optional>

class Comandos;
class PaginaCorrector;
class PaginaECI;
class Pegado;
class QScrollArea;
class QToolButton;
class Resguardo;

// The editor's one window: the tab strip with its four pages, which hold
// every value of the exam configuration, and the command buttons beside it.
// It builds the pages and composes what works on them: the form they make
// (Formulario.h), the commands (Comandos.h), the fields' focus feedback
// (Foco.h), the roster paste (Pegado.h), the dropped files (Soltado.h) and
// the keeper of unsaved values (Resguardo.h), none of which knows the window.
class frmECIZep : public QWidget, public Formulario
{
    Q_OBJECT

public:
    // What the window builds before it is first shown: everything, or only
    // what its first frame shows (the tab strip, the «ECI» page and the
    // buttons), the hidden pages and what works on them right after that
    // frame (completar()), with the same names, places and focus order.
    enum class Arranque
    {
        Completo,
        LoQueSeVe,
    };
    explicit frmECIZep(QWidget* padre = nullptr, Arranque arranque = Arranque::Completo);
    ~frmECIZep() override;

    // Builds what a window started with Arranque::LoQueSeVe has not built
    // yet; nothing once it is all there. Every command and handler calls it
    // first.
    void completar();

    // Loads a file as "recupera" does: the file given on the command line.
    void abrirArchivo(const QString& ruta);
    // A file dropped on the window (Comandos::soltarArchivo).
    void soltarArchivo(const QString& ruta);
    // Once the window is up: offers back the values an earlier run left
    // unsaved, if it left any, once the copies are looked at (off the
    // window's thread; buscandoRecuperacion() until then).
    void ofrecerRecuperacion();
    bool buscandoRecuperacion() const;
    // Until the copy of unsaved values is on disk as the window now asks:
    // for whoever must look at the disk itself.
    void esperarCopia();

    // The handlers of the tab strip's click and of the two buttons the
    // window handles itself.
    void tbstrpECITabs_Click();
    void cmdReset_Click();
    void cmdFin_Click();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void crearPaginas(bool todas);
    void crearPaginasOcultas();
    // What the first frame needs of Form_Load: the «ECI» page in place with
    // its defaults, the caption, the window's size, the focus order of what
    // is there.
    void mostrarLoQueSeVe();
    void crearBotones();
    void prepararCampos();
    void ordenarFoco();
    void atajosDeTabs();
    void Form_Load();
    // The window's fixed size, within the screen's free area.
    void fijarTamano();
    // Puts the controls into a scroll area, for a screen too small.
    void desplazarContenido();
    // Keeps a copy of values left unsaved and gives the commands their work.
    void vigilarValores();
    // Whether the students' page is in front (where a roster file is taken).
    bool enEstudiantes() const;
    // Puts back what the last reset cleared, while nothing was typed since.
    bool deshacerReset();

    // Whether every page and what works on them is built.
    bool m_completo = false;
    Resguardo* m_resguardo = nullptr;
    Comandos* m_comandos = nullptr;
    Pegado* m_pegado = nullptr;
    // What the last reset cleared, and the known state it came from.
    struct AntesDelReset
    {
        DatosECI datos;
        DatosECI conocidos;
        QString archivo;
    };
    std::optional<AntesDelReset> m_antesDelReset;

    PaginaECI* m_eci = nullptr;
    PaginaCorrector* m_corrector = nullptr;
    QToolButton* cmdGrabar = nullptr;
    QToolButton* cmdRecuperar = nullptr;
    QToolButton* cmdReset = nullptr;
    QToolButton* cmdImprimir = nullptr;
    QToolButton* cmdExportar = nullptr;
    QToolButton* cmdFin = nullptr;
    // The keys of the command buttons, which no field keeps for itself.
    QList<QKeySequence> m_teclasDeComandos;
    // The scroll area and its page, on a screen too small for the window.
    QScrollArea* m_desplazable = nullptr;
    QWidget* m_contenido = nullptr;
};
