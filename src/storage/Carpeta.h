#pragma once

#include "storage/Archivo.h"
#include "storage/Escritura.h"
#include "storage/Par.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// The folder object every write goes through (one file's, escribirArchivoEn;
// the pair of sheets', escribirParEn), one for each platform
// (Carpeta_unix.cpp, Carpeta_win.cpp): a folder opened once, in which every
// name is a plain name of that folder, never a path, so that nothing a run
// reads can send it anywhere else; a look at what stands under a name and
// whose it is; the program's own new files; renames, second names and
// removals; and the turn that runs writing the same pair take. A test gives
// the writes a folder of its own making (a model of a disk).
namespace Escritura {

// A call that failed: why, in the program's words, and whether only because
// the name was taken.
struct ErrorDeCarpeta
{
    QString motivo;
    bool nombreOcupado = false;
};
using PosibleError = std::optional<ErrorDeCarpeta>;

// What stands under a name, looked at without following a link.
struct Entrada
{
    enum class Tipo
    {
        Nada,
        Archivo, // a regular file
        Enlace,  // a symbolic link, to anything or to nothing
        Otro,    // a folder, a pipe, a device
    };
    Tipo tipo = Tipo::Nada;
    bool propia = true;       // the user running owns it (where owners exist)
    bool unSoloNombre = true; // no other hard link to it
    bool esCarpeta = false;   // a folder (Tipo::Otro)
    bool escribible = true;   // the user may write it (a file of the user's own)
    QString dueno;            // its owner's name, for a message
};

// How a new file of the program's own is made: who may read it, whether the
// old file under the name passes its mode on (never a setuid, setgid or
// sticky bit; and only a regular file of the user's own with one name, as
// found on the descriptor opened), and whether that file's bytes go first (a
// sheet that takes new lines: never a file with a second name).
struct Nuevo
{
    Lectores lectores = Lectores::Comunes;
    bool conservarModo = false;
    bool anexar = false;
};

// A new file of the program's own beside its target, held by this run while
// it lives, its bytes complete and on the disk.
struct Temporal
{
    QString nombre;
    std::shared_ptr<void> retenido; // released when the last copy goes
};

// The turn on the lock beside the pair, held until it is destroyed; its file
// goes with it when it is the user's own.
class Turno
{
public:
    virtual ~Turno() = default;
};

class Carpeta
{
public:
    // The folder at the path, opened one folder at a time from the root or
    // the working folder (on Unix; Recorrido.h), a link at any level
    // followed only when it is the user's (or root's, as the system's own
    // rule would), never another user's.
    static std::variant<std::unique_ptr<Carpeta>, FalloDeArchivo> abrir(const QString& ruta);
    // The folder that holds the file at the path, opened the same way, and
    // the file's name in it: with Enlaces::Seguir after the links under its
    // last name that may be followed (a link to nothing is refused), else
    // the last name itself.
    struct ConNombre
    {
        std::unique_ptr<Carpeta> carpeta;
        QString nombre;
    };
    static std::variant<ConNombre, FalloDeArchivo> abrirLaDe(const QString& ruta, Enlaces enlaces);
    virtual ~Carpeta() = default;

    // The path of a name, for messages.
    virtual QString rutaDe(const QString& nombre) const = 0;
    // Which folder this is, whatever path led to it.
    virtual QByteArray identidad() const = 0;

    virtual Entrada mirar(const QString& nombre) const = 0;
    // What stands under the name, as a hash of a regular file's bytes, or of
    // what else is there (a link and where it leads, a file that cannot be
    // read); "" for nothing.
    virtual QByteArray huella(const QString& nombre) const = 0;

    // Waits for the turn on the lock file of that name (a few seconds at
    // most while another run holds it, then names the file and its holder);
    // why not, when a file that is not a plain lock of this program's stands
    // there.
    virtual std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta>
    tomarTurno(const QString& nombre) = 0;

    // The bytes under a new name of the program's own for the file named
    // (prefijoTemporal()), made as `como` says, and on the disk.
    virtual std::variant<Temporal, ErrorDeCarpeta>
    escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como) = 0;
    // Removes the program's own temporaries of the file named that a run of
    // this user which is gone left behind.
    virtual void quitarTemporalesMuertos(const QString& hoja) = 0;
    // The same for several files, in one look at the folder where the
    // system can (a folder of hundreds of sheets is read once a pair).
    virtual void quitarTemporalesMuertosDe(const QStringList& hojas)
    {
        for (const QString& hoja : hojas)
            quitarTemporalesMuertos(hoja);
    }

    // The file takes the other name: replacing what is there, or only while
    // nothing is.
    virtual PosibleError renombrar(const QString& desde, const QString& hacia,
                                   bool soloSiLibre) = 0;
    // A second name for the file, with its bytes and mode: a hard link where
    // the file system takes one and the file is the user's, else a copy.
    virtual PosibleError conservar(const QString& nombre, const QString& segundo) = 0;
    // Removes a regular file of the user's own; anything else stays. True
    // when nothing of the user's own is left under the name.
    virtual bool quitar(const QString& nombre) = 0;
    // The folder's names on the disk.
    virtual PosibleError sincronizar() = 0;
};

// The pair written in a folder already open (escribirPar opens the one at
// its path): a test gives it a folder of its own making.
EscritoPar escribirParEn(Carpeta& carpeta, const QString& turno, const std::array<Hoja, 2>& hojas,
                         bool reemplazar, const QString& registros);

// One file written in a folder already open (escribirArchivo opens the one
// of its path): the new content goes to a temporary of the program's own
// (after the old bytes, when `como.anexar`), which then takes the name,
// replacing what stands there (a link included, never written through) or
// (`crear`, or nothing stood there when it was looked at) only while it is
// free, and the folder reaches the disk. The user's own temporaries of the
// name that a run which is gone left behind go first.
std::optional<FalloDeArchivo> escribirArchivoEn(Carpeta& carpeta, const QString& nombre,
                                                const QByteArray& bytes, bool crear,
                                                const Nuevo& como);

// The names of the program's own temporaries for the file named:
// ".NAME.ecizep-" and six characters of chance (azarDeNombre()).
QString prefijoTemporal(const QString& nombre);
QString azarDeNombre();

} // namespace Escritura
