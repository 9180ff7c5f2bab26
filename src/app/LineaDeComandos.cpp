#include "LineaDeComandos.h"

#include "model/Version.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

const QString kAyuda = uR"(Uso: ecizep [ARCHIVO.zep]
       ecizep --resumen ARCHIVO.zep [--salida CARPETA]
       ecizep --planillas ARCHIVO.zep... [--salida CARPETA] [--reemplazar]
       ecizep --revisar ARCHIVO.zep...

Editor de la configuración de un ECI: el examen y su fecha, el corrector,
hasta 60 estudiantes y 15 filas de preguntas y situaciones. Graba y recupera
archivos de configuración (.zep), exporta las planillas de estudiantes y de
correctores y prepara el resumen ECI.TXT para imprimir.

Con ARCHIVO, la ventana se abre con ese archivo recuperado, como lo haría
el botón «recupera» (se le agrega «.zep» si no termina así).

Sin ventana (no hace falta pantalla):
  --resumen        escribe ECI.TXT del archivo, como «imprime», sin abrir el visor
  --planillas      escribe las planillas de cada archivo, como «exportar»:
                   NOMBRE-estudiantes.dat y NOMBRE-correctores.dat
  --revisar        revisa cada archivo como antes de grabar y dice la primera
                   falla de cada uno, o «correcto»
  --salida CARPETA la carpeta donde se escribe (si no, la del archivo)
  --reemplazar     reemplaza las planillas que ya existan (si no, no escribe nada)

Opciones:
  -h, --help       muestra esta ayuda y termina
  -v, --version    muestra la versión del programa y del formato de archivo

Salida: 0 si todo se hizo y es correcto; 1 si un archivo no pasó la revisión o
no se pudo leer, usar o escribir; 2 si la línea de comandos está mal.
)"_s;

} // namespace

Pedido interpretarLineaDeComandos(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayuda(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption resumen(u"resumen"_s);
    const QCommandLineOption planillas(u"planillas"_s);
    const QCommandLineOption revisar(u"revisar"_s);
    const QCommandLineOption salida(u"salida"_s, QString(), u"CARPETA"_s);
    const QCommandLineOption reemplazar(u"reemplazar"_s);
    parser.addOptions({ayuda, version, resumen, planillas, revisar, salida, reemplazar});
    parser.addPositionalArgument(u"archivo"_s, QString(), u"[ARCHIVO.zep]"_s);

    const auto error = [](const QString& motivo) {
        return Pedido{Pedido::Accion::Error,
                      {},
                      u"ecizep: "_s + motivo + u"\nPruebe «ecizep --help» para ver el uso.\n"_s,
                      {}};
    };
    if (!parser.parse(argumentos)) {
        const QStringList desconocidas = parser.unknownOptionNames();
        if (!desconocidas.isEmpty())
            return error(u"opción desconocida «%1»"_s.arg(desconocidas.constFirst()));
        return error(parser.errorText());
    }
    if (parser.isSet(ayuda))
        return {Pedido::Accion::Ayuda, {}, kAyuda, {}};
    if (parser.isSet(version))
        return {Pedido::Accion::Version,
                {},
                u"ecizep %1 (formato de archivo %2)\n"_s.arg(QString::fromLatin1(ECIZEP_VERSION),
                                                             QString::fromLatin1(kVersionFormato)),
                {}};
    const QStringList archivos = parser.positionalArguments();

    using Tipo = Consola::Orden::Tipo;
    QList<Tipo> tipos;
    if (parser.isSet(resumen))
        tipos.append(Tipo::Resumen);
    if (parser.isSet(planillas))
        tipos.append(Tipo::Planillas);
    if (parser.isSet(revisar))
        tipos.append(Tipo::Revisar);
    if (tipos.size() > 1)
        return error(u"--resumen, --planillas y --revisar no se combinan"_s);
    if (!tipos.isEmpty()) {
        const Tipo tipo = tipos.constFirst();
        if (archivos.isEmpty())
            return error(u"falta el archivo .zep"_s);
        if (tipo == Tipo::Resumen && archivos.size() > 1)
            return error(
                u"--resumen toma un solo archivo, y se indicaron %1"_s.arg(archivos.size()));
        if (tipo == Tipo::Revisar && (parser.isSet(salida) || parser.isSet(reemplazar)))
            return error(u"--revisar no escribe nada: no lleva --salida ni --reemplazar"_s);
        if (tipo == Tipo::Resumen && parser.isSet(reemplazar))
            return error(u"--resumen siempre reemplaza ECI.TXT: no lleva --reemplazar"_s);
        Pedido pedido{Pedido::Accion::Consola, {}, {}, {}};
        pedido.orden = {tipo, archivos, parser.value(salida), parser.isSet(reemplazar)};
        return pedido;
    }
    if (parser.isSet(salida) || parser.isSet(reemplazar))
        return error(u"--salida y --reemplazar van con --resumen o --planillas"_s);
    if (archivos.size() > 1)
        return error(u"se puede abrir un solo archivo, y se indicaron %1"_s.arg(archivos.size()));
    return {Pedido::Accion::Editar, archivos.value(0), {}, {}};
}
