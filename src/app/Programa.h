#pragma once

#include "app/LineaDeComandos.h"

#include <QStringList>

#include <optional>

// What both programs do before any window: the window (ecizep) and, on
// Linux, the command line alone (ecizep-cli), which links Qt Core and the
// core only and hands the window to ecizep, so that either answers every
// command line alike.
namespace Programa {

// The arguments as the user typed them: on Windows the wide command line,
// so that any file name comes through, not only the code page's.
QStringList argumentosDe(int argc, char* argv[]);
// On Unix a name is bytes, which Qt reads as UTF-8: an argument that is not
// (its bytes shown) is refused before anything else, with the program's exit
// code, since no file could be opened under the name it would become.
std::optional<int> rechazarSiNoEsTexto(int argc, char* argv[]);

// Qt's own warnings are for its developers, in English: the user reads the
// program's messages alone, each condition handled where it arises. A fatal
// error calls `antesDeAbortar` first (which may end the program with the
// user's message), then ends the program as Qt would.
void callarMensajesDeQt(void (*antesDeAbortar)() = nullptr);

// The answer to what needs no window (the help, the version, an error of
// use, a command of the table), once given, with the program's exit code;
// nothing when the window was asked for.
std::optional<int> responderSinVentana(const Pedido& pedido, int argc, char* argv[]);

// Replaces this process with the program `nombre` in this program's own
// folder (never one found through PATH), with the same arguments and
// environment. Returns only when it could not be started (or on a system
// where the two are one program).
void pasarA(const char* nombre, char* argv[]);

// The folder the window works in ("imprime" writes there, the choosers open
// there): `actual`, unless the program cannot write it or it is one of
// `ajenas` (the program's own folder, the system's), where a Start-menu
// entry with no working folder of its own starts it; then `documentos`,
// when it is there.
QString carpetaDeTrabajo(const QString& actual, const QStringList& ajenas,
                         const QString& documentos);
// Moves the window's process there: the user's Documents, from the
// program's or the system's folder or one it cannot write.
void trabajarEnUnaCarpetaDelUsuario();

} // namespace Programa
