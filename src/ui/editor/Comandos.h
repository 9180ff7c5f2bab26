#pragma once

#include "operaciones/Operaciones.h"

#include <QObject>

class CommonDialog;
class Formulario;
class Pegado;
class Resguardo;

// The window's four file commands: save, load, export and print. Each asks
// its questions here and leaves the work, the checks and the words of every
// outcome to the program's operations.
class Comandos : public QObject
{
public:
    Comandos(Formulario& formulario, CommonDialog& cmdlgFile, Resguardo& resguardo, Pegado& pegado,
             QObject* padre);

    void cmdGrabar_Click();
    void cmdRecuperar_Click();
    void cmdExportar_Click();
    void cmdImprimir_Click();

    // Loads the file given on the command line at start, as "recupera" does
    // once its chooser has returned the path.
    void abrirArchivo(const QString& ruta);
    // Whether a file dropped on the window can be taken: a roster (.txt,
    // .csv) on the students' page that can be read, or anything that may be
    // a configuration. Looked at without a word to the user, while the drag
    // source waits for the answer.
    bool puedeSoltar(const QString& ruta, bool enEstudiantes) const;
    // A file dropped on the window, once the drop is over: a configuration
    // is loaded; a roster fills the entries from the first empty one;
    // anything else is refused, saying why, before anything changes.
    void soltarArchivo(const QString& ruta, bool enEstudiantes);

private:
    // The load once the file's path is known: the read and what it shows.
    // Values not yet saved are replaced only once the user says so
    // (`preguntar`: a load the user asked for now, not the file at start).
    bool recuperar(const QString& ruta, bool preguntar);
    // Whether the window's values may be replaced by the file's: there are
    // none unsaved, or the user says so.
    bool puedeReemplazar(const QString& ruta);
    // A file that was read but refused: the window is cleared, and values
    // it held unsaved are offered back.
    void rechazar(const Operaciones::Mensaje& mensaje);
    // One sheet whose text passed the checks, with the question when its
    // file is there.
    void EscribirPlanilla(const QString& ruta, const QString& texto,
                          Operaciones::TipoPlanilla cual);
    // Tells the user what an operation says.
    void avisar(const Operaciones::Mensaje& mensaje);
    // What came of a write, told: a check that failed shows its field, a
    // failed write its message. True when written.
    bool hecho(const Operaciones::Resultado& resultado);

    Formulario& m_formulario;
    CommonDialog& m_cmdlgFile;
    Resguardo& m_resguardo;
    Pegado& m_pegado;
};
