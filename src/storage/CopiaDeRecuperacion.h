#pragma once

#include "model/DatosECI.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QLockFile;

// Nothing typed is lost: while the window's values differ from the last
// saved, loaded or reset state, a copy of every value (whatever the checks
// would say of it) and of the tab in front is kept in the user's data folder
// for the program, and offered back at the next start when the program ended
// without saving, by any road. Each window keeps its own copy, locked while
// the window lives; a copy whose window is gone is an orphan to offer.
// A copy holds the corrector's password: its folder and every file in it are
// its owner's alone (0700 and 0600, whatever the umask), and a file there
// that is not is never trusted.
// What the user is told of a copy comes from the operations (Recuperacion.h).

struct ValoresSinGrabar
{
    DatosECI datos;
    int tab = 1;
    QDateTime cambiado; // when the copy was written
    QString archivo;    // the file they were last saved to or loaded from; "" for none

    bool operator==(const ValoresSinGrabar&) const = default;
};

// The copy's codec: a small JSON document, and back; nothing when the text
// is not a whole, sound copy. A value the copy does not have, as one written
// by a version before that value was, keeps its default; one it has of the
// wrong kind or size makes it damaged.
QByteArray aJson(const ValoresSinGrabar& valores);
std::optional<ValoresSinGrabar> desdeJson(const QByteArray& json);

class CopiaDeRecuperacion
{
public:
    // The data folder; by default the program's (AppLocalDataLocation).
    explicit CopiaDeRecuperacion(QString carpeta = QString());
    ~CopiaDeRecuperacion();
    CopiaDeRecuperacion(const CopiaDeRecuperacion&) = delete;
    CopiaDeRecuperacion& operator=(const CopiaDeRecuperacion&) = delete;

    // Writes this window's copy; the reason, in Spanish, when it cannot.
    std::optional<QString> guardar(const ValoresSinGrabar& valores);
    // This window's values equal a known state again: its copy goes.
    void quitar();

    // At start: the newest copy a window that is gone left behind. It stays
    // reserved for this window until it is taken or discarded.
    struct Huerfana
    {
        QString ruta;
        ValoresSinGrabar valores;
    };
    struct Danada
    {
        QString ruta;     // where the copy was
        QString apartada; // where it was set aside, under another name
    };
    // A copy (or its lock) that is not the user's alone: another user's, or
    // one that others may write. It is never read, offered or removed, only
    // set aside, under another name.
    struct Ajena
    {
        QString ruta;
        QString apartada;
        QString dueno;
    };
    using Busqueda = std::variant<std::monostate, Huerfana, Danada, Ajena>;
    // Also removes the locks that runs which are gone left without a copy.
    Busqueda buscarHuerfana();
    // The orphan found is no longer wanted (its values are in this window's
    // own copy now, or the user said no).
    void descartarHuerfana();

    QString carpeta() const;

private:
    void quitarCerrojosSueltos();

    mutable QString m_carpeta; // found when first needed
    QString m_propia;          // this window's copy, once it has one
    std::unique_ptr<QLockFile> m_cerrojo;
    QString m_huerfana;
    std::unique_ptr<QLockFile> m_cerrojoHuerfana;
};
