#pragma once

class QTranslator;

// Every text of the program is Spanish, so Qt's own dialogs (the file
// chooser above all) speak Spanish too, whatever the desktop's language.
// Installs Qt's Spanish translation into the running application, when the
// system has it; `traductor` must outlive the application's event loop.
void traducirDialogosDeQt(QTranslator& traductor);
