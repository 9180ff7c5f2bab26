#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

// A path opened one folder at a time: each name is opened in the folder
// opened before it, never following a link, and a link found on the way is
// read and followed only by the rule below, so that nothing that stands in
// the path can lead a run anywhere else, and nothing is looked at before it
// is opened: the open is the look. Unix walks the real folders with it
// (Recorrido_unix.cpp); a test walks a model of them.
namespace Escritura {

// What the walk finds under one name of a folder, opened without following.
struct Hallado
{
    enum class Tipo
    {
        Nada,    // nothing could be opened: `error` says why
        Carpeta, // a folder, opened (`mano`)
        Enlace,  // a symbolic link, opened itself (`mano`)
        Otro,    // a regular file, a pipe, a device
    };
    Tipo tipo = Tipo::Nada;
    int error = 0;
    int mano = -1;
    bool propio = false;     // the user running owns it
    bool delSistema = false; // root owns it
    QString dueno;           // its owner's name, for a message
};

// A folder as the rule for links sees it.
struct DeCarpeta
{
    bool compartidaPorTodos = false; // sticky and writable by everyone
    bool delSistema = false;         // root owns it
};

// The folders as the walk sees them. A hand (`mano`) is an open folder or
// link; the walk gives back every one it no longer needs.
class Arbol
{
public:
    virtual ~Arbol() = default;
    // The root folder, and the working folder; -1 with the error in errno.
    virtual int raiz() = 0;
    virtual int actual() = 0;
    virtual Hallado abrir(int carpeta, const QByteArray& nombre) = 0;
    virtual DeCarpeta mirarCarpeta(int carpeta) = 0;
    // Where the link opened leads, or the error (errno).
    virtual std::variant<QByteArray, int> leerEnlace(int enlace) = 0;
    virtual void soltar(int mano) = 0;
};

// How the walk ends.
enum class Fin
{
    Carpeta, // the path names a folder: that folder
    Nombre,  // the folder that holds the last name, which is not followed
    Seguir,  // the same, after the links under the last name that may be followed
};

// Where a walk ended: an open folder (the caller's to give back) and the
// last name in it ("" for Fin::Carpeta); the folder's path, for messages.
struct Recorrido
{
    int carpeta = -1;
    QByteArray nombre;
    QString mostrada;
};

// A name joined to a folder's path, for messages: "" is the working
// folder, "/" the root.
QString unirRuta(const QString& carpeta, const QString& nombre);

// As many links as the system itself follows in one path.
inline constexpr int kMaxEnlaces = 40;

// Whether a link of that owner, in that folder, is followed: the user's own
// anywhere; root's where the system's own rule for links in shared folders
// (protected_symlinks) would follow it, that is outside a sticky folder
// everyone may write, or in such a folder of root's; another user's never,
// wherever it stands (a group's shared folder too).
bool seSigue(const Hallado& enlace, const DeCarpeta& carpeta);

// Where a walk of an absolute path may start instead of the root: a folder
// an earlier walk opened (a hand the walk takes) under the path's first
// `partes` names, none of them a link, and its path as that walk showed it.
struct Desde
{
    int carpeta = -1;
    qsizetype partes = 0;
    QString mostrada;
};

// Walks the path from the root (an absolute path), the working folder, or
// `desde`. Refuses, naming it and its owner, a link that is not followed; a
// name on the way that is no folder; a link on the last name that leads to
// nothing (Fin::Seguir); more than kMaxEnlaces links.
std::variant<Recorrido, FalloDeArchivo> recorrer(Arbol& arbol, const QString& ruta, Fin fin,
                                                 const Desde* desde = nullptr);

} // namespace Escritura
