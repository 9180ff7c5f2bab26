#pragma once

// The window as the editor's tests use it: shown, active, with scripted
// boxes and chooser, keeping its unsaved values in a folder of the test's own.

#include "PlataformaFalsa.h"
#include "ui/desktop/EscritorioDePrueba.h"
#include "ui/editor/frmECIZep.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Values left unsaved go to a data folder of this test program's own, gone
// when it ends; the user's own folder is never touched.
struct CarpetaDeDatosPropia
{
    CarpetaDeDatosPropia()
    {
#ifdef Q_OS_WIN
        QStandardPaths::setTestModeEnabled(true); // no XDG folders to point elsewhere
#else
        static const QTemporaryDir carpeta;
        qputenv("XDG_DATA_HOME", QFile::encodeName(carpeta.path()));
        static const QTemporaryDir ejecucion; // made readable by its owner alone
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion.path()));
#endif
    }
};

// A shown, active window with the scripted platform.
struct VentanaDePrueba : CarpetaDeDatosPropia, EstiloDelPrograma
{
    frmECIZep ventana;
    PlataformaFalsa* plataforma;

    // Built as the tests drive it (everything at once), or as the program
    // starts it (frmECIZep::Arranque).
    explicit VentanaDePrueba(frmECIZep::Arranque arranque = frmECIZep::Arranque::Completo)
        : ventana(nullptr, arranque)
    {
        vivas().append(this);
        callarAvisosDelOffscreen();
        auto p = std::make_unique<PlataformaFalsa>(&ventana);
        plataforma = p.get();
        ventana.setPlataforma(std::move(p));
        ventana.show();
        ventana.activateWindow();
    }
    // The same holding these values, as a load would put them.
    explicit VentanaDePrueba(const DatosECI& datos) : VentanaDePrueba()
    {
        ventana.mostrarDatos(datos);
    }

    ~VentanaDePrueba() { vivas().removeOne(this); }

    // The test windows open now.
    static QList<VentanaDePrueba*>& vivas()
    {
        static QList<VentanaDePrueba*> lista;
        return lista;
    }
    // Before a look at the disk: every open window's copy of unsaved
    // values is there as the window asked (it is written off its thread).
    static void copiasAlDia()
    {
        for (VentanaDePrueba* v : vivas())
            v->ventana.esperarCopia();
    }

    // The question of values an earlier run left, once the copies are
    // looked at (off the window's thread).
    void ofrecerRecuperacion()
    {
        ventana.ofrecerRecuperacion();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!ventana.buscandoRecuperacion(), 20000); }();
    }

    template <typename T> T* control(const QString& nombre) const
    {
        return ventana.findChild<T*>(nombre);
    }
};
