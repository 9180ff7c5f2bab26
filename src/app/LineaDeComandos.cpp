#include "LineaDeComandos.h"

#include "model/Version.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

const QString kAyuda = uR"(Uso: ecizep [ARCHIVO.zep]

Editor de la configuración de un ECI: el examen y su fecha, el corrector,
hasta 60 estudiantes y 15 filas de preguntas y situaciones. Graba y recupera
archivos de configuración (.zep), exporta las planillas de estudiantes y de
correctores y prepara el resumen ECI.TXT para imprimir.

Con ARCHIVO, la ventana se abre con ese archivo recuperado, como lo haría
el botón «recupera» (se le agrega «.zep» si no termina así).

Opciones:
  -h, --help       muestra esta ayuda y termina
  -v, --version    muestra la versión del programa y del formato de archivo
)"_s;

} // namespace

Pedido interpretarLineaDeComandos(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayuda(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    parser.addOption(ayuda);
    parser.addOption(version);
    parser.addPositionalArgument(u"archivo"_s, QString(), u"[ARCHIVO.zep]"_s);

    const auto error = [](const QString& motivo) {
        return Pedido{Pedido::Accion::Error, {},
                      u"ecizep: "_s + motivo + u"\nPruebe «ecizep --help» para ver el uso.\n"_s};
    };
    if (!parser.parse(argumentos)) {
        const QStringList desconocidas = parser.unknownOptionNames();
        if (!desconocidas.isEmpty())
            return error(u"opción desconocida «%1»"_s.arg(desconocidas.constFirst()));
        return error(parser.errorText());
    }
    if (parser.isSet(ayuda))
        return {Pedido::Accion::Ayuda, {}, kAyuda};
    if (parser.isSet(version))
        return {Pedido::Accion::Version, {},
                u"ecizep %1 (formato de archivo %2)\n"_s.arg(QString::fromLatin1(ECIZEP_VERSION),
                                                           QString::fromLatin1(kVersionFormato))};
    const QStringList archivos = parser.positionalArguments();
    if (archivos.size() > 1)
        return error(u"se puede abrir un solo archivo, y se indicaron %1"_s.arg(archivos.size()));
    return {Pedido::Accion::Editar, archivos.value(0), {}};
}
