// The command line as the program reads it: what each line of arguments
// asks for, the errors in Spanish, when a window can be shown, and the help,
// the completion, the manual and the fault tests' writes against the
// command table.

#include "app/Consola.h"
#include "app/LineaDeComandos.h"
#include "app/TextosConsola.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString recurso(const QString& nombre)
{
    QFile archivo(u":/"_s + nombre);
    if (!archivo.open(QIODevice::ReadOnly))
        qFatal("no está el recurso %s", qPrintable(nombre));
    return QString::fromUtf8(archivo.readAll());
}

// The names of the files a command writes for the exam's file `archivo`,
// as its table entry gives them.
QStringList nombresDeSalidas(const Consola::Comando& c, const QString& archivo)
{
    QStringList nombres;
    const Consola::Orden orden{c.opcion, {archivo}, u"salida"_s, false};
    for (const QString& ruta : Consola::salidasDe(c, orden, archivo))
        nombres.append(QFileInfo(ruta).fileName());
    return nombres;
}

// The table's options that `cual` picks, as a message lists them: commas
// between them, and `ultimo` (" y ", " o ") before the last.
template <typename Cual> QString lista(Cual cual, const QString& ultimo)
{
    QStringList opciones;
    for (const Consola::Comando& c : Consola::comandos()) {
        if (cual(c))
            opciones.append(u"--"_s + c.opcion);
    }
    const QString ultima = opciones.takeLast();
    return opciones.isEmpty() ? ultima : opciones.join(u", "_s) + ultimo + ultima;
}

} // namespace

class TstLineaDeComandos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void interpretar_data();
    void interpretar();
    void erroresEnCastellano_data();
    void erroresEnCastellano();
    void escritorio_data();
    void escritorio();
    void comandosDeLaTabla();
    void elManualTieneCadaComando();
    void lasFallasAtacanCadaEscritura();
};

void TstLineaDeComandos::interpretar_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("accion");
    QTest::addColumn<QString>("archivo");
    using A = Pedido::Accion;
    // clang-format off
    QTest::newRow("nada")          << QStringList{}                       << int(A::Editar)  << QString();
    QTest::newRow("un archivo")    << QStringList{u"examen.zep"_s}        << int(A::Editar)  << u"examen.zep"_s;
    QTest::newRow("con guion")     << QStringList{u"--"_s, u"-raro.zep"_s} << int(A::Editar)  << u"-raro.zep"_s;
    QTest::newRow("--help")        << QStringList{u"--help"_s}            << int(A::Ayuda)   << QString();
    QTest::newRow("-h")            << QStringList{u"-h"_s}                << int(A::Ayuda)   << QString();
    QTest::newRow("--version")     << QStringList{u"--version"_s}         << int(A::Version) << QString();
    QTest::newRow("desconocida")   << QStringList{u"--bogus"_s}           << int(A::Error)   << QString();
    QTest::newRow("--revisar")     << QStringList{u"--revisar"_s, u"a.zep"_s, u"b.zep"_s} << int(A::Consola) << QString();
    QTest::newRow("--planillas")   << QStringList{u"--planillas"_s, u"a.zep"_s, u"--salida"_s, u"/tmp"_s, u"--reemplazar"_s} << int(A::Consola) << QString();
    QTest::newRow("--resumen")     << QStringList{u"--resumen"_s, u"a.zep"_s} << int(A::Consola) << QString();
    QTest::newRow("--resumen de dos") << QStringList{u"--resumen"_s, u"a.zep"_s, u"b.zep"_s} << int(A::Consola) << QString();
    QTest::newRow("sin archivo")   << QStringList{u"--revisar"_s}         << int(A::Error)   << QString();
    QTest::newRow("dos ordenes")   << QStringList{u"--revisar"_s, u"--resumen"_s, u"a.zep"_s} << int(A::Error) << QString();
    QTest::newRow("--salida sola") << QStringList{u"--salida"_s, u"/tmp"_s, u"a.zep"_s} << int(A::Error) << QString();
    QTest::newRow("dos archivos")  << QStringList{u"a.zep"_s, u"b.zep"_s} << int(A::Error)   << QString();
    QTest::newRow("opciones de Qt") << QStringList{u"-style"_s, u"fusion"_s, u"-platform"_s, u"xcb"_s, u"e.zep"_s, u"-reverse"_s} << int(A::Editar) << u"e.zep"_s;
    QTest::newRow("-session")      << QStringList{u"-session"_s, u"10d4f1"_s} << int(A::Editar) << QString();
    // clang-format on
}

void TstLineaDeComandos::interpretar()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, accion);
    QFETCH(QString, archivo);
    const Pedido pedido = interpretarLineaDeComandos(QStringList{u"ecizep"_s} + argumentos);
    QCOMPARE(int(pedido.accion), accion);
    QCOMPARE(pedido.archivo, archivo);
}

void TstLineaDeComandos::erroresEnCastellano_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("opción desconocida")
        << QStringList{u"--bogus"_s} << TextosConsola::kOpcionDesconocida.arg(u"--bogus"_s);
    QTest::newRow("con un guion y valor")
        << QStringList{u"-raro=3"_s} << TextosConsola::kOpcionDesconocida.arg(u"-raro=3"_s);
    QTest::newRow("falta el valor") << QStringList{u"--planillas"_s, u"--salida"_s}
                                    << TextosConsola::kFaltaValor.arg(u"--salida"_s);
    QTest::newRow("valor de más") << QStringList{u"--help=x"_s}
                                  << TextosConsola::kValorDeMas.arg(u"--help"_s);
    QTest::newRow("--version y un archivo") << QStringList{u"--version"_s, u"extra"_s}
                                            << TextosConsola::kVaSola.arg(u"version"_s, u"extra"_s);
    QTest::newRow("--help y una orden") << QStringList{u"--help"_s, u"--planillas"_s}
                                        << TextosConsola::kVaSola.arg(u"help"_s, u"--planillas"_s);
    QTest::newRow("--salida dos veces")
        << QStringList{u"--planillas"_s, u"a.zep"_s, u"--salida"_s, u"/x"_s, u"--salida"_s, u"/y"_s}
        << TextosConsola::kRepetida.arg(u"--salida"_s);
    // What combines, and what goes with what, told from the command table
    // (every command, those that write, those whose files stop the run).
    const auto todos = [](const Consola::Comando&) { return true; };
    const auto conSalida = [](const Consola::Comando& c) { return c.conSalida(); };
    const auto conReemplazar = [](const Consola::Comando& c) { return c.conReemplazar(); };
    QTest::newRow("dos órdenes") << QStringList{u"--revisar"_s, u"--resumen"_s, u"a.zep"_s}
                                 << TextosConsola::kNoSeCombinan.arg(lista(todos, u" y "_s));
    QTest::newRow("--salida sin orden")
        << QStringList{u"--salida"_s, u"/x"_s, u"a.zep"_s}
        << TextosConsola::kVaCon.arg(u"--salida"_s, lista(conSalida, u" o "_s));
    QTest::newRow("--reemplazar sin orden")
        << QStringList{u"--reemplazar"_s, u"a.zep"_s}
        << TextosConsola::kVaCon.arg(u"--reemplazar"_s, lista(conReemplazar, u" o "_s));
    QTest::newRow("una orden dos veces") << QStringList{u"--revisar"_s, u"--revisar"_s, u"a.zep"_s}
                                         << TextosConsola::kRepetida.arg(u"--revisar"_s);
}

// Whatever is wrong on the command line is said in Spanish, the option
// named as it was typed.
void TstLineaDeComandos::erroresEnCastellano()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, motivo);
    const Pedido pedido = interpretarLineaDeComandos(QStringList{u"ecizep"_s} + argumentos);
    QCOMPARE(int(pedido.accion), int(Pedido::Accion::Error));
    QCOMPARE(pedido.texto, TextosConsola::kErrorDeUso.arg(motivo));
}

void TstLineaDeComandos::escritorio_data()
{
    QTest::addColumn<QString>("plataforma");  // -platform
    QTest::addColumn<QStringList>("entorno"); // NAME=value
    QTest::addColumn<bool>("hay");
    // clang-format off
    QTest::newRow("nada")              << QString()        << QStringList{}                                 << false;
    QTest::newRow("X11")               << QString()        << QStringList{u"DISPLAY=:0"_s}                  << true;
    QTest::newRow("Wayland")           << QString()        << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s}   << true;
    QTest::newRow("xcb pedido, sin X") << u"xcb"_s         << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s}   << false;
    QTest::newRow("offscreen")         << u"offscreen"_s   << QStringList{}                                 << true;
    QTest::newRow("del entorno")       << QString()        << QStringList{u"QT_QPA_PLATFORM=offscreen"_s}   << true;
    QTest::newRow("lista")             << QString()        << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s, u"DISPLAY=:1"_s} << true;
    // clang-format on
}

void TstLineaDeComandos::escritorio()
{
    QFETCH(QString, plataforma);
    QFETCH(QStringList, entorno);
    QFETCH(bool, hay);
#ifdef Q_OS_WIN
    QSKIP("a Windows session always has its desktop");
#endif
    QProcessEnvironment e;
    for (const QString& v : entorno)
        e.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    QCOMPARE(hayEscritorio(plataforma, e), hay);
}

// The help and the shell's completion offer exactly the table's commands and
// the options every command shares: a command added to the table and
// forgotten in either, or one left there after it went, fails here.
void TstLineaDeComandos::comandosDeLaTabla()
{
    QSet<QString> tabla{u"--salida"_s, u"--reemplazar"_s, u"--help"_s, u"--version"_s};
    for (const Consola::Comando& c : Consola::comandos())
        tabla.insert(u"--"_s + c.opcion);

    QFile archivo(u":/ecizep.bash-completion"_s);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QString completado = QString::fromUtf8(archivo.readAll());
    const auto palabras = QRegularExpression(u"compgen -W '([^']*)'"_s).match(completado);
    QVERIFY2(palabras.hasMatch(), qPrintable(completado));
    const QStringList ofrecidas =
        palabras.captured(1).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QCOMPARE(QSet<QString>(ofrecidas.begin(), ofrecidas.end()), tabla);
    QCOMPARE(ofrecidas.size(), tabla.size()); // none twice

    QSet<QString> enLaAyuda;
    const QRegularExpression opcion(u"^  (?:-\\w, )?(--[a-z]+)"_s,
                                    QRegularExpression::MultilineOption);
    for (auto it = opcion.globalMatch(ayuda()); it.hasNext();)
        enLaAyuda.insert(it.next().captured(1));
    QCOMPARE(enLaAyuda, tabla);
}

// The user manual shows every command, and lists every file one writes: a
// command or an output added to the table fails here until the manual's
// «La línea de comandos» and «Archivos» have it.
void TstLineaDeComandos::elManualTieneCadaComando()
{
    const QString manual = recurso(u"docs/manual.md"_s);
    const QString comandos =
        manual.section(u"## La línea de comandos"_s, 1).section(u"\n## "_s, 0, 0);
    const QString archivos = manual.section(u"## Archivos"_s, 1).section(u"\n## "_s, 0, 0);
    QVERIFY(!comandos.isEmpty() && !archivos.isEmpty());
    for (const Consola::Comando& c : Consola::comandos()) {
        QVERIFY2(comandos.contains(u"ecizep --"_s + c.opcion + u' '), qPrintable(c.opcion));
        if (!c.salida)
            continue;
        for (const QString& nombre : nombresDeSalidas(c, u"NOMBRE.zep"_s)) {
            QVERIFY2(archivos.contains(u"| `"_s + nombre + u'`') ||
                         archivos.contains(u", `"_s + nombre + u'`'),
                     qPrintable(nombre));
        }
    }
}

// The writes the fault tests attack (tests/storage/escenarios.sh, which the
// Linux and the Windows fault tests both read) are those of the table: every
// command that writes has a case onto an empty folder and one onto the old
// files (with --reemplazar when it asks for it), each with the files the
// command writes. A command that writes fails here until both attack it.
void TstLineaDeComandos::lasFallasAtacanCadaEscritura()
{
    struct Caso
    {
        QString nombre;
        QStringList opciones;
        QString objetivos;
        bool hay;
    };
    QList<Caso> casos;
    static const QRegularExpression kCaso(u"^\\s*\"([^|\"]+)\\|([^|]*)\\|([^|]*)\\|(si|no)\"$"_s,
                                          QRegularExpression::MultilineOption);
    for (auto it = kCaso.globalMatch(recurso(u"tests/storage/escenarios.sh"_s)); it.hasNext();) {
        const auto m = it.next();
        casos.append({m.captured(1), m.captured(2).split(u' ', Qt::SkipEmptyParts), m.captured(3),
                      m.captured(4) == u"si"_s});
    }
    QVERIFY(!casos.isEmpty());

    QSet<QString> atacados;
    for (const Consola::Comando& c : Consola::comandos()) {
        if (!c.salida)
            continue;
        const QString objetivos = nombresDeSalidas(c, u"x.zep"_s).join(u' ');
        const QString opcion = u"--"_s + c.opcion;
        // Onto nothing, and onto the old files: replaced as the command
        // does, with --reemplazar when it takes it.
        QSet<std::pair<bool, bool>> faltan{{false, false}}; // {--reemplazar, old files there}
        if (c.conReemplazar())
            faltan.unite({{true, false}, {true, true}});
        else
            faltan.insert({false, true});
        for (const Caso& caso : casos) {
            if (caso.opciones.value(0) != opcion)
                continue;
            atacados.insert(caso.nombre);
            QVERIFY2(caso.objetivos == objetivos,
                     qPrintable(caso.nombre + u": "_s + caso.objetivos + u" en lugar de "_s +
                                objetivos));
            faltan.remove({caso.opciones.contains(u"--reemplazar"_s), caso.hay});
        }
        QVERIFY2(faltan.isEmpty(), qPrintable(opcion + u" no se ataca en cada caso"_s));
    }
    // And nothing there is a write the program no longer has.
    QCOMPARE(atacados.size(), casos.size());
}

QTEST_GUILESS_MAIN(TstLineaDeComandos)
#include "tst_lineadecomandos.moc"
