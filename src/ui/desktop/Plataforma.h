#pragma once

#include <QString>

#include <functional>

class QWidget;

// The modal services the commands use: the message box, the file chooser and
// the text viewer. The program shows Qt's own QMessageBox and QFileDialog;
// tests give the window a subclass with scripted answers.
class Plataforma
{
public:
    virtual ~Plataforma() = default;

    // Message box styles: buttons + icon + default button.
    enum Estilo : int
    {
        kSoloAceptar = 0,
        kAceptarCancelar = 1,
        kSiNoCancelar = 3,
        kSiNo = 4,
        kIconoCritico = 16,
        kIconoPregunta = 32,
        kIconoExclamacion = 48,
        kIconoInformacion = 64,
        kBotonDefecto2 = 256,
        kBotonDefecto3 = 512,
        // Escape, or closing the box, decides nothing (kSinRespuesta): for a
        // question whose "No" lets something go.
        kEscapeNoDecide = 4096,
    };
    // The button pressed; none when the program was told to end (SIGTERM,
    // a logout) while the box was up, or when Escape closed a box asked
    // with kEscapeNoDecide, which decides nothing.
    enum Respuesta : int
    {
        kSinRespuesta = 0,
        kAceptar = 1,
        kCancelar = 2,
        kSi = 6,
        kNo = 7
    };

    int MsgBox(QWidget* padre, const QString& prompt, int estilo, const QString& titulo)
    {
        return MsgBox(padre, prompt, estilo, titulo, QString());
    }
    // `detalle`, when there is one, goes under the prompt (what each answer
    // does, say), in the box's smaller text.
    virtual int MsgBox(QWidget* padre, const QString& prompt, int estilo, const QString& titulo,
                       const QString& detalle);

    // What the file chooser is asked; `filtro` is "description|pattern".
    struct PedidoArchivo
    {
        QString titulo;
        QString filtro;
        QString extension; // default extension, without or with its dot
        QString nombre;    // the name offered, "" for none
        QString carpeta;   // where to open without a name; "" for the current folder
        bool abrir = false;
        bool debeExistir = false;
        bool carpetaDebeExistir = false; // of a new file's path
        QString tituloDeAvisos;          // of the boxes the chooser itself shows
    };
    // The chosen file's full path, or "" when the user cancelled.
    virtual QString elegirArchivo(QWidget* padre, const PedidoArchivo& pedido);

    // Opens the finished file in the desktop's text viewer without waiting
    // for it; the viewer outlives the editor. `listo` runs once it is known
    // whether the viewer could be started (false: it could not), which may
    // be after this returns.
    virtual void abrirVisor(const QString& rutaAbsoluta, std::function<void(bool)> listo);
};
