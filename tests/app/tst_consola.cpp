// The listings and the checks from the command line: the same bytes as the
// window writes, one bad file never stopping the others, and the exit code
// telling the worst.

#include "Archivos.h"
#include "Ejemplos.h"
#include "app/Consola.h"
#include "app/TextosConsola.h"
#include "model/CodePage.h"
#include "model/TextosArchivos.h"
#include "model/TextosRevision.h"
#include "operaciones/Operaciones.h"
#include "storage/Registro.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using Consola::Orden;

namespace {

struct Resultado
{
    int codigo = -1;
    QString salida;
    QString errores;
};

Resultado ejecutar(const Orden& orden)
{
    Resultado r;
    QTextStream salida(&r.salida);
    QTextStream errores(&r.errores);
    r.codigo = Consola::ejecutar(orden, salida, errores);
    return r;
}

// A configuration file holding the given values.
QString guardar(const QTemporaryDir& dir, const QString& nombre, const DatosECI& datos)
{
    const QString ruta = dir.filePath(nombre);
    crear(ruta, std::get<QByteArray>(ArmarRegistro(datos)));
    return ruta;
}

} // namespace

class TstConsola : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resumen();
    void resumenEnOtraCarpeta();
    void planillas();
    void planillaQueYaExiste();
    void planillaAbiertaEnOtroPrograma();
    void archivosQueNoSirven_data();
    void archivosQueNoSirven();
    void carpetaQueNoSePuedeEscribir();
    void enlaceRotoBajoElNombre_data();
    void enlaceRotoBajoElNombre();
    void enlacePlantadoConReemplazar();
    void resumenSigueLaMascara_data();
    void resumenSigueLaMascara();
    void nombresYBytesEscapados();
    void revisarVarios();
    void nombreSinExtension();
    void byteIndefinido_data();
    void byteIndefinido();
    void controlesEnUnValor();
    void mismasSalidasEnUnaCorrida_data();
    void mismasSalidasEnUnaCorrida();
    void resumenDeVarios();
    void cadaComandoEscribeSuSalida();
};

void TstConsola::resumen()
{
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const Resultado r = ejecutar({u"resumen"_s, {archivo}, {}, false});
    QCOMPARE(r.codigo, 0);
    QVERIFY(r.errores.isEmpty());
    QCOMPARE(leer(dir.filePath(u"ECI.TXT"_s)), esperado::resumen()); // as "imprime" writes it
}

void TstConsola::resumenEnOtraCarpeta()
{
    QTemporaryDir dir;
    QTemporaryDir otra;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const Resultado r = ejecutar({u"resumen"_s, {archivo}, otra.path(), false});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(leer(otra.filePath(u"ECI.TXT"_s)), esperado::resumen());
    QVERIFY(!QFile::exists(dir.filePath(u"ECI.TXT"_s)));
}

void TstConsola::planillas()
{
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const Resultado r = ejecutar({u"planillas"_s, {archivo}, {}, false});
    QCOMPARE(r.codigo, 0);
    QVERIFY(r.errores.isEmpty());
    QCOMPARE(leer(dir.filePath(u"ejemplo-estudiantes.dat"_s)), esperado::planillaEstudiantes());
    QCOMPARE(leer(dir.filePath(u"ejemplo-correctores.dat"_s)), esperado::planillaCorrectores());
}

// An existing sheet stops the run before anything is written, unless
// --reemplazar says to replace it.
void TstConsola::planillaQueYaExiste()
{
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const QString correctores = dir.filePath(u"ejemplo-correctores.dat"_s);
    crear(correctores, "vieja");

    Resultado r = ejecutar({u"planillas"_s, {archivo}, {}, false});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.errores.trimmed(),
             TextosConsola::kPrefijo + TextosConsola::kPlanillaExiste.arg(nativa(correctores)));
    QCOMPARE(leer(correctores), QByteArray("vieja"));
    QVERIFY(!QFile::exists(dir.filePath(u"ejemplo-estudiantes.dat"_s)));

    r = ejecutar({u"planillas"_s, {archivo}, {}, true});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(leer(correctores), esperado::planillaCorrectores());
    QCOMPARE(leer(dir.filePath(u"ejemplo-estudiantes.dat"_s)), esperado::planillaEstudiantes());
}

// A sheet shown in a spreadsheet on Windows is held open and shared for
// reading only: with --reemplazar the run stops before either sheet is
// replaced, and the folder keeps the earlier pair whole.
void TstConsola::planillaAbiertaEnOtroPrograma()
{
#ifndef Q_OS_WIN
    QSKIP("a file another program holds open is replaced like any other here");
#else
    QTemporaryDir dir;
    DatosECI otro = ejemploListados();
    otro.IdECI = u"OTRO"_s;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, otro);
    QCOMPARE(ejecutar({u"planillas"_s, {archivo}, {}, false}).codigo, 0);
    const QString estudiantes = dir.filePath(u"ejemplo-estudiantes.dat"_s);
    const QString correctores = dir.filePath(u"ejemplo-correctores.dat"_s);
    const QByteArray antes[] = {leer(estudiantes), leer(correctores)};

    guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    Resultado r;
    {
        const AbiertoPorOtroPrograma abierto(correctores);
        QVERIFY(abierto.abierto());
        r = ejecutar({u"planillas"_s, {archivo}, {}, true});
    }
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.errores.trimmed(),
             TextosConsola::kPrefijo + Textos::kParIntacto
                                           .arg(nativa(correctores), Textos::kEnUso,
                                                nativa(estudiantes), nativa(correctores))
                                           .replace(u'\n', u'\n' + TextosConsola::kPrefijo));
    QCOMPARE(leer(estudiantes), antes[0]);
    QCOMPARE(leer(correctores), antes[1]);

    QCOMPARE(ejecutar({u"planillas"_s, {archivo}, {}, true}).codigo, 0); // once closed
    QCOMPARE(leer(estudiantes), esperado::planillaEstudiantes());
    QCOMPARE(leer(correctores), esperado::planillaCorrectores());
#endif
}

void TstConsola::archivosQueNoSirven_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is not there
    QTest::addColumn<QString>("mensaje");  // how the message starts; %1: the path
    // clang-format off
    QTest::newRow("otra version") << QByteArray("\x04" "0607") + esperado::registro().mid(5) << u"%1: "_s + Textos::kVersionIncompatible;
    QTest::newRow("danado")       << esperado::registro().left(100) << Textos::kArchivoDanado.arg(u"%1"_s, Textos::kDanoTermina.arg(Textos::kEnEstudiante.arg(15)));
    QTest::newRow("no existe")    << QByteArray()                   << Textos::kNoSePudoLeer.arg(u"%1"_s, QString());
    QTest::newRow("una lista")    << QByteArray("Zapata\tJuan\r\n") << Textos::kNoEsConfiguracion;
    // clang-format on
}

// Each order refuses what the load refuses, writes nothing and exits with 1.
void TstConsola::archivosQueNoSirven()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensaje);
    for (const Consola::Comando& comando : Consola::comandos()) { // every command
        const QString tipo = comando.opcion;
        QTemporaryDir dir;
        const QString archivo = dir.filePath(u"malo.zep"_s);
        if (!bytes.isEmpty())
            crear(archivo, bytes);
        const Resultado r = ejecutar({tipo, {archivo}, {}, false});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.errores.startsWith(TextosConsola::kPrefijo + mensaje.arg(nativa(archivo))),
                 qPrintable(r.errores));
        QVERIFY(r.salida.isEmpty());
        QCOMPARE(archivosEn(dir.path()),
                 bytes.isEmpty() ? QStringList() : QStringList{u"malo.zep"_s});
    }
}

void TstConsola::carpetaQueNoSePuedeEscribir()
{
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const QString noCarpeta = dir.filePath(u"no-es-carpeta"_s);
    crear(noCarpeta, "x");
    for (const Consola::Comando& comando : Consola::comandos()) { // every one that writes
        if (!comando.conSalida())
            continue;
        const Resultado r = ejecutar({comando.opcion, {archivo}, noCarpeta, false});
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.errores.startsWith(TextosConsola::kPrefijo +
                                      Textos::kNoSePudoGrabar.section(u'%', 0, 0)),
                 qPrintable(r.errores));
    }
    QCOMPARE(archivosEn(dir.path()), (QStringList{u"ejemplo.zep"_s, u"no-es-carpeta"_s}));
}

void TstConsola::enlaceRotoBajoElNombre_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("reemplazado");
    QTest::newRow("planilla: nada se escribe")
        << u"planillas"_s << u"ejemplo-correctores.dat"_s << false;
    QTest::newRow("resumen: el enlace se reemplaza") << u"resumen"_s << u"ECI.TXT"_s << true;
}

// A link to nothing under a name the program derives: a sheet stops the run
// as an existing sheet does, before either sheet is written; the summary, the
// program's own file, replaces the link. Nothing is written where it points.
void TstConsola::enlaceRotoBajoElNombre()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nombre);
    QFETCH(bool, reemplazado);
    SOLO_EN_UNIX("symbolic link");
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const QString enlace = dir.filePath(nombre);
    const QString apuntado = dir.filePath(u"apuntado"_s);
    QVERIFY(QFile::link(apuntado, enlace));

    const Resultado r = ejecutar({tipo, {archivo}, {}, false});
    QCOMPARE(r.codigo, reemplazado ? 0 : 1);
    QVERIFY(!QFile::exists(apuntado));
    QCOMPARE(QFileInfo(enlace).isSymLink(), !reemplazado);
    if (reemplazado) {
        QCOMPARE(leer(enlace), esperado::resumen());
    } else {
        QCOMPARE(r.errores.trimmed(),
                 TextosConsola::kPrefijo + TextosConsola::kPlanillaExiste.arg(nativa(enlace)));
        QVERIFY(!QFile::exists(dir.filePath(u"ejemplo-estudiantes.dat"_s)));
    }
}

// With --reemplazar, a link planted under a sheet's name in a shared folder
// is replaced by the sheet; where it pointed stays as it was.
void TstConsola::enlacePlantadoConReemplazar()
{
    SOLO_EN_UNIX("symbolic link");
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"x.zep"_s, ejemploListados());
    const QString ajeno = dir.filePath(u"ajeno.txt"_s);
    crear(ajeno, "de otro");
    const QString enlace = dir.filePath(u"x-estudiantes.dat"_s);
    QVERIFY(QFile::link(ajeno, enlace));

    const Resultado r = ejecutar({u"planillas"_s, {archivo}, {}, true});
    QCOMPARE(r.codigo, 0);
    QVERIFY(!QFileInfo(enlace).isSymLink());
    QCOMPARE(leer(enlace), esperado::planillaEstudiantes());
    QCOMPARE(leer(ajeno), QByteArray("de otro"));
}

void TstConsola::resumenSigueLaMascara_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("modo");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
}

// ECI.TXT is created as the user's umask says, like any file they make.
void TstConsola::resumenSigueLaMascara()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no umask");
#else
    QFETCH(int, mascara);
    QFETCH(int, modo);
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
    const mode_t anterior = umask(mode_t(mascara));
    const Resultado r = ejecutar({u"resumen"_s, {archivo}, {}, false});
    umask(anterior);
    QCOMPARE(r.codigo, 0);
    struct stat datos
    {
    };
    QCOMPARE(stat(QFile::encodeName(dir.filePath(u"ECI.TXT"_s)).constData(), &datos), 0);
    QCOMPARE(int(datos.st_mode & 0777), modo);
#endif
}

// A name with a line end cannot forge another file's line, and bytes of a
// file never reach the terminal raw: control characters come escaped.
void TstConsola::nombresYBytesEscapados()
{
    QTemporaryDir dir;
    QStringList archivos;
    QString esperada;
#ifdef Q_OS_UNIX // Windows takes no control character in a file's name
    archivos << guardar(dir, u"x.zep\nfalso.zep: correcto"_s, ejemploListados());
    esperada = TextosConsola::kPrefijo + dir.filePath(u"x.zep\\nfalso.zep: correcto"_s) +
               u": correcto\n"_s;
#endif
    QByteArray registro = esperado::registro();
    // The first student's index, "0", becomes an escape sequence that would
    // retitle and clear a terminal.
    const QByteArray escape("\x1b]0;pwned\x07\x1b[2J");
    registro.replace(32, 2, QByteArray(QByteArray(1, char(escape.size())) + escape));
    archivos << dir.filePath(u"malo.zep"_s);
    crear(archivos.last(), registro);

    const Resultado r = ejecutar({u"revisar"_s, archivos, {}, false});
    QCOMPARE(r.salida, esperada);
    QCOMPARE(r.errores.count(u'\n'), 1);
    QVERIFY2(!r.errores.contains(QChar(0x1b)) && !r.errores.contains(QChar(0x07)),
             qPrintable(r.errores));
    QVERIFY2(r.errores.contains(u"\\x1b]0;pwned\\x07\\x1b[2J"_s), qPrintable(r.errores));
}

// Several files: each gets its line, a bad one does not stop the rest, and
// the exit code is the worst.
void TstConsola::revisarVarios()
{
    QTemporaryDir dir;
    const QString bueno = guardar(dir, u"bueno.zep"_s, ejemploListados());
    DatosECI sinFecha = ejemploListados();
    sinFecha.FechaECI = DatosECI::kFechaVacia;
    const QString falla = guardar(dir, u"sin-fecha.zep"_s, sinFecha);
    const QString falta = dir.filePath(u"falta.zep"_s);
    const QString otro = guardar(dir, u"otro.zep"_s, ejemploListados());

    const Resultado r = ejecutar({u"revisar"_s, {bueno, falla, falta, otro}, {}, false});
    QCOMPARE(r.codigo, 1);
    const QString& p = TextosConsola::kPrefijo;
    QCOMPARE(r.salida, p + nativa(bueno) + u": correcto\n"_s + p + nativa(falla) + u": "_s +
                           Textos::kFechaInvalida + u"\n"_s + p + nativa(otro) + u": correcto\n"_s);
    QVERIFY(r.errores.startsWith(TextosConsola::kPrefijo +
                                 Textos::kNoSePudoLeer.arg(nativa(falta), QString())));

    QCOMPARE(ejecutar({u"revisar"_s, {bueno, otro}, {}, false}).codigo, 0);
}

// A name with no such file stands for the name with ".zep", as the window's
// argument does; a name that is there is read as it is.
void TstConsola::nombreSinExtension()
{
    QTemporaryDir dir;
    const QString archivo = guardar(dir, u"examen.zep"_s, ejemploListados());
    const QString sinExtension = dir.filePath(u"examen"_s);
    Resultado r = ejecutar({u"revisar"_s, {sinExtension}, {}, false});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.salida, TextosConsola::kPrefijo + nativa(archivo) + u": correcto\n"_s);

    crear(sinExtension, "no es una configuración");
    r = ejecutar({u"revisar"_s, {sinExtension}, {}, false});
    QCOMPARE(r.codigo, 1);
    QCOMPARE(r.errores, TextosConsola::kPrefijo +
                            Textos::kNoEsConfiguracion.arg(nativa(sinExtension)) + u'\n');
}

// The five bytes the code page leaves undefined are bytes the format allows:
// the file is correct.
void TstConsola::byteIndefinido_data()
{
    QTest::addColumn<int>("byte");
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("0x%X", b) << b;
}

void TstConsola::byteIndefinido()
{
    QFETCH(int, byte);
    QTemporaryDir dir;
    QByteArray registro = esperado::registro();
    const int clave = 5; // the password's length byte, after the version
    QCOMPARE(registro.mid(clave + 1, 4), QByteArray("clav"));
    registro[clave + 2] = char(byte);
    const QString archivo = dir.filePath(u"indefinido.zep"_s);
    crear(archivo, registro);
    const Resultado r = ejecutar({u"revisar"_s, {archivo}, {}, false});
    QCOMPARE(r.errores, QString());
    QCOMPARE(r.codigo, 0);
}

// A value with a tab, which another tool wrote, passes: the note says what
// the command line does with it, the file itself stays as it is.
void TstConsola::controlesEnUnValor()
{
    QTemporaryDir dir;
    QByteArray registro = esperado::registro();
    const QByteArray lopez = esperado::campo("Lopez");
    registro.replace(registro.indexOf(lopez), lopez.size(), esperado::campo("Lo\tpez"));
    const QString archivo = dir.filePath(u"con-tab.zep"_s);
    crear(archivo, registro);
    const Resultado r = ejecutar({u"revisar"_s, {archivo}, {}, false});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.errores,
             TextosConsola::kPrefijo +
                 TextosConsola::kControlesEnConsola.arg(nativa(archivo), u"Estudiante nro. 1"_s) +
                 u'\n');
    QCOMPARE(leer(archivo), registro);
}

// Two exams written into one folder in one run would write one pair of
// sheets (of one name) or one summary: the run refuses before writing
// anything, with or without --reemplazar, naming both files and the files
// they would share.
void TstConsola::mismasSalidasEnUnaCorrida_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("segundo"); // the second exam, beside a/examen.zep
    QTest::addColumn<bool>("conSalida");  // both into salida/, else each into its folder
    QTest::addColumn<bool>("reemplazar");
    QTest::addColumn<QStringList>("comunes"); // the files they would share, in salida/ or a/
    const QStringList planillas{u"examen-estudiantes.dat"_s, u"examen-correctores.dat"_s};
    // clang-format off
    QTest::newRow("planillas, sin --reemplazar") << u"planillas"_s << u"b/examen.zep"_s << true << false << planillas;
    QTest::newRow("planillas, con --reemplazar") << u"planillas"_s << u"b/examen.zep"_s << true << true << planillas;
    QTest::newRow("resúmenes en --salida")       << u"resumen"_s << u"b/otro.zep"_s << true << false << QStringList{u"ECI.TXT"_s};
    QTest::newRow("resúmenes de una carpeta")    << u"resumen"_s << u"a/otro.zep"_s << false << false << QStringList{u"ECI.TXT"_s};
    // clang-format on
}

void TstConsola::mismasSalidasEnUnaCorrida()
{
    QFETCH(QString, tipo);
    QFETCH(QString, segundo);
    QFETCH(bool, conSalida);
    QFETCH(bool, reemplazar);
    QFETCH(QStringList, comunes);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"a"_s) && QDir(dir.path()).mkpath(u"b"_s) &&
            QDir(dir.path()).mkpath(u"salida"_s));
    const QString a = guardar(dir, u"a/examen.zep"_s, ejemploListados());
    DatosECI otro = ejemploListados();
    otro.IdECI = u"OTRO"_s;
    const QString b = guardar(dir, segundo, otro);
    const QString salida = dir.filePath(u"salida"_s);
    const QString donde = conSalida ? salida : dir.filePath(u"a"_s);
    const QStringList antes = archivosEn(dir.filePath(u"a"_s)) + archivosEn(dir.filePath(u"b"_s));
    const Resultado r = ejecutar({tipo, {a, b}, conSalida ? salida : QString(), reemplazar});
    QCOMPARE(r.codigo, 1);
    QStringList mostradas;
    for (const QString& comun : comunes)
        mostradas.append(TextosConsola::kEntreComillas.arg(nativa(donde + u'/' + comun)));
    QCOMPARE(r.errores, TextosConsola::kPrefijo +
                            TextosConsola::kMismasSalidas.arg(nativa(a), nativa(b),
                                                              mostradas.join(TextosConsola::kY)) +
                            u'\n');
    QCOMPARE(archivosEn(salida), QStringList());
    QCOMPARE(archivosEn(dir.filePath(u"a"_s)) + archivosEn(dir.filePath(u"b"_s)), antes);
}

// --resumen over several exams writes each one's ECI.TXT into its own
// folder, the bytes "imprime" writes for it alone; one that cannot be read
// does not stop the others, and the exit code says it.
void TstConsola::resumenDeVarios()
{
    QTemporaryDir dir;
    for (const char* carpeta : {"a", "b", "c", "solo"})
        QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(carpeta)));
    const QString a = guardar(dir, u"a/examen.zep"_s, ejemploListados());
    DatosECI otro = ejemploListados();
    otro.IdECI = u"OTRO"_s;
    const QString b = guardar(dir, u"b/examen.zep"_s, otro);
    const QString c = dir.filePath(u"c/danado.zep"_s);
    crear(c, esperado::registro().left(100));

    const Resultado r = ejecutar({u"resumen"_s, {a, c, b}, {}, false});
    QCOMPARE(r.codigo, 1);
    QVERIFY(r.salida.isEmpty());
    QCOMPARE(r.errores.count(u'\n'), 1);
    QVERIFY2(
        r.errores.startsWith(TextosConsola::kPrefijo + Textos::kArchivoDanado.section(u'%', 0, 0)),
        qPrintable(r.errores));
    QCOMPARE(leer(dir.filePath(u"a/ECI.TXT"_s)), esperado::resumen());
    QCOMPARE(archivosEn(dir.filePath(u"c"_s)), QStringList{u"danado.zep"_s});
    // b's own summary, as a run of b alone writes it.
    const QString solo = guardar(dir, u"solo/examen.zep"_s, otro);
    QCOMPARE(ejecutar({u"resumen"_s, {solo}, {}, false}).codigo, 0);
    QVERIFY(leer(dir.filePath(u"b/ECI.TXT"_s)) != esperado::resumen());
    QCOMPARE(leer(dir.filePath(u"b/ECI.TXT"_s)), leer(dir.filePath(u"solo/ECI.TXT"_s)));
}

// What every command of the table writes is its output, and only that: one
// that writes puts exactly the files its output names into the folder, each
// its builder's text in its kind of bytes; one that names no output answers and
// leaves the exam's folder and the working folder as they were. A command
// that writes but was declared with no output fails here.
void TstConsola::cadaComandoEscribeSuSalida()
{
    const QString inicial = QDir::currentPath();
    for (const Consola::Comando& comando : Consola::comandos()) {
        QVERIFY2((comando.salida == nullptr) != (comando.responder == nullptr),
                 qPrintable(comando.opcion));
        QTemporaryDir dir;
        QTemporaryDir trabajo;
        const QString archivo = guardar(dir, u"ejemplo.zep"_s, ejemploListados());
        const auto cargado = std::get<Operaciones::Cargado>(Operaciones::cargar(archivo));
        const Orden orden{comando.opcion, {archivo}, {}, false};
        const QStringList rutas = Consola::salidasDe(comando, orden, archivo);
        QVERIFY(QDir::setCurrent(trabajo.path()));
        const Resultado r = ejecutar(orden);
        QVERIFY(QDir::setCurrent(inicial));
        QCOMPARE(r.codigo, 0);
        QVERIFY2(r.errores.isEmpty(), qPrintable(r.errores));
        QStringList esperados{u"ejemplo.zep"_s};
        if (comando.salida) {
            const auto archivos = comando.salida->deEsta();
            QCOMPARE(rutas.size(), qsizetype(archivos.size()));
            for (qsizetype i = 0; i < rutas.size(); ++i) {
                QCOMPARE(QFileInfo(rutas[i]).absolutePath(), QFileInfo(archivo).canonicalPath());
                const QString texto = archivos[i].armar(cargado.datos);
                QCOMPARE(leer(rutas[i]), comando.salida->como.bytes == Salidas::Bytes::Utf8
                                             ? std::optional(texto.toUtf8())
                                             : CodePage::codificar(texto));
                esperados.append(QFileInfo(rutas[i]).fileName());
            }
        } else {
            QVERIFY(rutas.isEmpty());
            QVERIFY(!r.salida.isEmpty());
        }
        esperados.sort();
        QStringList hay = archivosEn(dir.path());
        hay.sort();
        QCOMPARE(hay, esperados);
        QCOMPARE(
            QDir(trabajo.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

QTEST_GUILESS_MAIN(TstConsola)
#include "tst_consola.moc"
