#pragma once

#include <QString>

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
    };
    // The button pressed.
    enum Respuesta : int
    {
        kAceptar = 1,
        kCancelar = 2,
        kSi = 6,
        kNo = 7
    };

    virtual int MsgBox(QWidget* padre, const QString& prompt, int estilo, const QString& titulo);

    // What the file chooser is asked; `filtro` is "description|pattern".
    struct PedidoArchivo
    {
        QString titulo;
        QString filtro;
        QString extension; // default extension, without or with its dot
        QString nombre;    // the name offered, "" for none
        bool abrir = false;
        bool debeExistir = false;
        bool carpetaDebeExistir = false; // of a new file's path
    };
    // The chosen file's full path, or "" when the user cancelled.
    virtual QString elegirArchivo(QWidget* padre, const PedidoArchivo& pedido);

    // Opens the finished file in the desktop's text viewer without waiting.
    virtual bool abrirVisor(const QString& rutaAbsoluta);
};

// The window's file chooser. Its properties keep their values from one
// showing to the next, so a chooser offers the name it last held.
class CommonDialog
{
public:
    // Flags of which only the effect matters. No chooser asks before replacing
    // a file: that is always the calling command's decision.
    static constexpr quint32 kOcultarSoloLectura = 0x4;
    static constexpr quint32 kCarpetaDebeExistir = 0x800;
    static constexpr quint32 kArchivoDebeExistir = 0x1000;
    static constexpr quint32 kNombresLargos = 0x200000;

    CommonDialog(QWidget* ventana, Plataforma* plataforma)
        : m_ventana(ventana), m_plataforma(plataforma)
    {
    }
    void setPlataforma(Plataforma* plataforma) { m_plataforma = plataforma; }

    QString DialogTitle;
    QString Filter;
    int FilterIndex = 0;
    QString DefaultExt;
    quint32 Flags = 0;
    QString FileName;
    QString FileTitle;

    // Sets what every command sets before showing the chooser.
    void preparar(const QString& titulo, const QString& filtro, const QString& extension,
                  quint32 flags)
    {
        DialogTitle = titulo;
        Filter = filtro;
        FilterIndex = 1;
        DefaultExt = extension;
        Flags = flags;
    }

    void ShowSave() { mostrar(false); }
    void ShowOpen() { mostrar(true); }

private:
    void mostrar(bool abrir);

    QWidget* m_ventana;
    Plataforma* m_plataforma;
};
