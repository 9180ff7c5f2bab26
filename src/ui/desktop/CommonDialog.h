#pragma once

#include "ui/desktop/Plataforma.h"

#include <QString>

class QWidget;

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
    // The folder a chooser opens in while FileName names no file (the
    // export clears it): the exam's, once one was saved or opened.
    QString InitDir;
    // The title of the boxes the chooser itself shows (a folder that is not there).
    QString TituloDeAvisos;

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
