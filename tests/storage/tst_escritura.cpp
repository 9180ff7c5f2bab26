#include "Archivos.h"
#include "model/TextosArchivos.h"
#include "storage/Escritura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using Escritura::Enlaces;
using Escritura::Modo;

class TstEscritura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reemplazaYAgrega();
    void fallaAlAbrirDejaTodoIgual();
    void fallaAMitadDejaElArchivoAnterior_data();
    void fallaAMitadDejaElArchivoAnterior();
    void destinosQueNoSonArchivos_data();
    void destinosQueNoSonArchivos();
    void enlaces_data();
    void enlaces();
    void agregaAUnaPlanillaGrande();
    void entradasConNombre_data();
    void entradasConNombre();
    void motivosEnCastellano_data();
    void motivosEnCastellano();
    void crearNuncaReemplaza_data();
    void crearNuncaReemplaza();
    void permisosDeUnArchivoNuevo_data();
    void permisosDeUnArchivoNuevo();
    void temporalesDeRunsMuertosSeQuitan();
    void unLoteLeeCadaCarpetaUnaVez();
    void unLoteNoVuelveAMirarLaRuta_data();
    void unLoteNoVuelveAMirarLaRuta();
    void loDeOtroUsuario_data();
    void loDeOtroUsuario();
    void arriendoAlAgregar();
    void noEsArchivoDeOtro_data();
    void noEsArchivoDeOtro();
    void enlaceComoCarpeta_data();
    void enlaceComoCarpeta();
};

void TstEscritura::reemplazaYAgrega()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ruta = dir.filePath(u"lista.dat"_s);

    QVERIFY(!Escritura::escribirArchivo(ruta, "uno\r", Modo::Agregar)); // new file
    QCOMPARE(leer(ruta), QByteArray("uno\r"));
    QVERIFY(!Escritura::escribirArchivo(ruta, "dos\r", Modo::Agregar));
    QCOMPARE(leer(ruta), QByteArray("uno\rdos\r"));
    QVERIFY(!Escritura::escribirArchivo(ruta, "tres", Modo::Reemplazar));
    QCOMPARE(leer(ruta), QByteArray("tres"));
    QVERIFY(!Escritura::escribirArchivo(ruta, QByteArray(), Modo::Reemplazar));
    QCOMPARE(leer(ruta), QByteArray());
    QCOMPARE(archivosEn(dir.path()), QStringList{u"lista.dat"_s}); // no leftovers
}

void TstEscritura::fallaAlAbrirDejaTodoIgual()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"no-existe/archivo.zep"_s);
    const auto fallo = Escritura::escribirArchivo(ruta, "x", Modo::Reemplazar);
    QVERIFY(fallo);
    QVERIFY(!fallo->motivo.isEmpty());
    QVERIFY(!QFile::exists(ruta));
}

void TstEscritura::fallaAMitadDejaElArchivoAnterior_data()
{
    QTest::addColumn<Modo>("modo");
    QTest::newRow("reemplazar") << Modo::Reemplazar;
    QTest::newRow("agregar") << Modo::Agregar;
}

void TstEscritura::fallaAMitadDejaElArchivoAnterior()
{
    QFETCH(Modo, modo);
    SOLO_EN_UNIX("file-size limit");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.zep"_s);
    const QByteArray anterior(300, 'v');
    crear(ruta, anterior);

    Escritura::PosibleFallo fallo;
    {
        const LimiteDeArchivo limite(100);
        fallo = Escritura::escribirArchivo(ruta, QByteArray(4000, 'n'), modo);
    }
    QVERIFY(fallo);
    QVERIFY(!fallo->motivo.isEmpty());
    QCOMPARE(leer(ruta), anterior);
    QCOMPARE(archivosEn(dir.path()), QStringList{u"examen.zep"_s});
}

// Every kind of write (the configuration file and the summary replace, a
// sheet is created, replaced or appended to) against targets that are not
// regular files: refused at once with the reason, nothing touched, nothing
// left behind, and the next write works.
void TstEscritura::destinosQueNoSonArchivos_data()
{
    QTest::addColumn<QString>("objetivo"); // "carpeta", "tuberia", "enlace roto"
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<Enlaces>("enlaces");
    QTest::addColumn<QString>("motivo");
    const QString carpeta = Textos::kEsCarpeta;
    const QString otro = Textos::kNoEsArchivoComun;
    for (const auto& [objetivo, motivo] :
         {std::pair{u"carpeta"_s, carpeta}, std::pair{u"tuberia"_s, otro},
          std::pair{u"enlace roto"_s, otro}}) {
        const QByteArray n = objetivo.toUtf8();
        QTest::addRow("%s, reemplazar", n.constData())
            << objetivo << Modo::Reemplazar << Enlaces::Seguir << motivo;
        QTest::addRow("%s, agregar", n.constData())
            << objetivo << Modo::Agregar << Enlaces::Seguir << motivo;
        if (objetivo != u"enlace roto") // the summary replaces a link of its name
            QTest::addRow("%s, propio", n.constData())
                << objetivo << Modo::Reemplazar << Enlaces::Reemplazar << motivo;
    }
}

void TstEscritura::destinosQueNoSonArchivos()
{
    QFETCH(QString, objetivo);
    QFETCH(Modo, modo);
    QFETCH(Enlaces, enlaces);
    QFETCH(QString, motivo);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"ECI.TXT"_s);
    PONER_EN(ruta, objetivo);
    const QStringList antes = archivosEn(dir.path());

    const auto fallo = Escritura::escribirArchivo(ruta, "nuevo", modo, enlaces); // and at once
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, motivo);
    QCOMPARE(archivosEn(dir.path()), antes);
    const QFileInfo info(ruta);
    QCOMPARE(info.isDir(), objetivo == u"carpeta");
    QCOMPARE(info.isSymLink(), objetivo == u"enlace roto");

    const QString otra = dir.filePath(u"otra.dat"_s);
    QVERIFY(!Escritura::escribirArchivo(otra, "bien", modo, enlaces));
    QCOMPARE(leer(otra), QByteArray("bien"));
}

void TstEscritura::enlaces_data()
{
    QTest::addColumn<Enlaces>("enlaces");
    QTest::newRow("elegido: se sigue") << Enlaces::Seguir;
    QTest::newRow("propio: se reemplaza") << Enlaces::Reemplazar;
}

// A file the user chose is written through a link, as users expect; the
// program's own file replaces the link and never writes where it points.
void TstEscritura::enlaces()
{
    QFETCH(Enlaces, enlaces);
    SOLO_EN_UNIX("symbolic link");
    QTemporaryDir dir;
    const QString apuntado = dir.filePath(u"otro-lugar.txt"_s);
    const QString ruta = dir.filePath(u"ECI.TXT"_s);
    crear(apuntado, "ajeno");
    QVERIFY(QFile::link(apuntado, ruta));

    QVERIFY(!Escritura::escribirArchivo(ruta, "resumen", Modo::Reemplazar, enlaces));
    if (enlaces == Enlaces::Seguir) {
        QVERIFY(QFileInfo(ruta).isSymLink());
        QCOMPARE(leer(apuntado), QByteArray("resumen"));
    } else {
        QVERIFY(!QFileInfo(ruta).isSymLink());
        QCOMPARE(leer(ruta), QByteArray("resumen"));
        QCOMPARE(leer(apuntado), QByteArray("ajeno"));
    }
    QCOMPARE(archivosEn(dir.path()), (QStringList{u"ECI.TXT"_s, u"otro-lugar.txt"_s}));
}

// Appending copies the old sheet block by block; the bytes come out whole.
void TstEscritura::agregaAUnaPlanillaGrande()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"grande.dat"_s);
    QByteArray anterior;
    for (int i = 0; anterior.size() < 300 * 1024 + 7; ++i)
        anterior += QByteArray::number(i) + '\r';
    crear(ruta, anterior);
    QVERIFY(!Escritura::escribirArchivo(ruta, "nueva\r", Modo::Agregar));
    QCOMPARE(leer(ruta), anterior + "nueva\r");
    QCOMPARE(archivosEn(dir.path()), QStringList{u"grande.dat"_s});
}

void TstEscritura::entradasConNombre_data()
{
    QTest::addColumn<QString>("prefijo");
    QTest::addColumn<QString>("sufijo");
    QTest::addColumn<qsizetype>("largo");
    QTest::addColumn<QStringList>("esperadas");
    const QStringList copias{u"ecizep-1.json"_s, u"ecizep-22.json"_s, u"ECIZEP-3.JSON"_s};
    QTest::newRow("prefijo y sufijo, en cualquier caja")
        << u"ecizep-"_s << u".json"_s << qsizetype(-1) << copias;
    QTest::newRow("el sufijo más largo: solo los cerrojos")
        << u"ecizep-"_s << u".json.lock"_s << qsizetype(-1) << QStringList{u"ecizep-1.json.lock"_s};
    QTest::newRow("solo el prefijo") << u"ecizep-"_s << QString() << qsizetype(-1)
                                     << copias + QStringList{u"ecizep-"_s, u"ecizep-1.json.lock"_s};
    QTest::newRow("con su largo") << u"ecizep-"_s << QString() << qsizetype(13)
                                  << QStringList{u"ecizep-1.json"_s, u"ECIZEP-3.JSON"_s};
    QTest::newRow("prefijo y sufijo no se solapan")
        << u"ecizep-"_s << u"-"_s << qsizetype(-1) << QStringList{};
    QTest::newRow("ninguno") << u"otro"_s << QString() << qsizetype(-1) << QStringList{};
}

void TstEscritura::entradasConNombre()
{
    QFETCH(QString, prefijo);
    QFETCH(QString, sufijo);
    QFETCH(qsizetype, largo);
    QFETCH(QStringList, esperadas);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& nombre :
         {u"ecizep-1.json"_s, u"ecizep-22.json"_s, u"ECIZEP-3.JSON"_s, u"ecizep-1.json.lock"_s,
          u"ecizep-"_s, u"copia-ecizep-4.json"_s, u"ecizep.json"_s}) {
        QFile f(dir.filePath(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(u"ecizep-5.json"_s)); // a folder: not with QDir::Files
    QStringList halladas;
    for (const QFileInfo& entrada :
         ::entradasConNombre(dir.path(), prefijo, sufijo, QDir::Files, QDir::Name, largo))
        halladas << entrada.fileName();
    esperadas.sort();
    halladas.sort();
    QCOMPARE(halladas, esperadas);
}

void TstEscritura::motivosEnCastellano_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("carpeta que no existe") << u"carpeta"_s << Textos::kNoExiste;
    QTest::newRow("nombre largo") << u"largo"_s << Textos::kNombreLargo;
    QTest::newRow("tope de tamano") << u"tope"_s << Textos::kDemasiadoGrande;
    QTest::newRow("sin permiso") << u"permiso"_s << Textos::kSinPermiso;
    QTest::newRow("solo lectura") << u"solo lectura"_s << Textos::kSinPermiso;
#ifdef Q_OS_WIN
    QTest::newRow("abierto por otro programa") << u"en uso"_s << Textos::kEnUso;
#endif
}

// The reasons users meet are told in the program's own Spanish words,
// whatever the system's language (the tests run under the C locale).
void TstEscritura::motivosEnCastellano()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    QString ruta = dir.filePath(u"examen.zep"_s);
    if (caso == u"carpeta")
        ruta = dir.filePath(u"no-esta/examen.zep"_s);
    else if (caso == u"largo")
        ruta = dir.filePath(QString(300, u'n') + u".zep"_s);
    else if (caso == u"tope")
        SOLO_EN_UNIX("file-size limit");
    else if (caso == u"permiso") {
        // Windows lets anyone make files in a folder marked read-only.
        SOLO_EN_UNIX("read-only folder");
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root writes in any folder");
#endif
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    } else if (caso == u"solo lectura") {
        crear(ruta, "vieja");
        QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner));
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root writes any file");
#endif
    }
#ifdef Q_OS_WIN
    std::optional<AbiertoPorOtroPrograma> abierto;
    if (caso == u"en uso") {
        crear(ruta, "vieja");
        abierto.emplace(ruta);
        QVERIFY(abierto->abierto());
    }
#endif
    Escritura::PosibleFallo fallo;
    {
        std::optional<LimiteDeArchivo> limite;
        if (caso == u"tope")
            limite.emplace(10);
        fallo = Escritura::escribirArchivo(ruta, QByteArray(4000, 'n'), Modo::Reemplazar);
    }
#ifdef Q_OS_WIN
    abierto.reset();
#endif
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, motivo);
    if (QFile::exists(ruta)) // what was there stays
        QCOMPARE(leer(ruta), QByteArray("vieja"));
}

void TstEscritura::crearNuncaReemplaza_data()
{
    QTest::addColumn<QString>("objetivo"); // what stands under the name
    QTest::addColumn<QString>("motivo");
    QTest::newRow("nada") << u"nada"_s << QString();
    QTest::newRow("un archivo") << u"ejemplo"_s << Textos::kYaExiste;
    QTest::newRow("un enlace roto") << u"enlace roto"_s << Textos::kNoEsArchivoComun;
    QTest::newRow("una carpeta") << u"carpeta"_s << Textos::kEsCarpeta;
}

// A new file takes its name only while nothing is under it, and never
// writes through a link.
void TstEscritura::crearNuncaReemplaza()
{
    QFETCH(QString, objetivo);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"lista.dat"_s);
    PONER_EN(ruta, objetivo);
    const QStringList antes = archivosEn(dir.path());
    const QByteArray anterior = objetivo == u"ejemplo" ? leer(ruta) : QByteArray();

    const auto fallo = Escritura::escribirArchivo(ruta, "nueva\r", Modo::Crear);
    if (motivo.isEmpty()) {
        QVERIFY(!fallo);
        QCOMPARE(leer(ruta), QByteArray("nueva\r"));
        QCOMPARE(archivosEn(dir.path()), QStringList{u"lista.dat"_s});
        return;
    }
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, motivo);
    QCOMPARE(archivosEn(dir.path()), antes);
    if (!anterior.isEmpty())
        QCOMPARE(leer(ruta), anterior);
    QVERIFY(!QFile::exists(ruta + u".nada"_s)); // nothing where a link pointed
}

void TstEscritura::permisosDeUnArchivoNuevo_data()
{
    QTest::addColumn<Escritura::Lectores>("lectores");
    QTest::addColumn<Enlaces>("enlaces");
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<int>("nuevo");     // the mode of a file the write creates, under umask 022
    QTest::addColumn<int>("anterior");  // the mode of the existing file
    QTest::addColumn<bool>("segundo");  // whether it has a second name (a hard link elsewhere)
    QTest::addColumn<int>("existente"); // the existing file's mode afterwards; -1: refused
    using L = Escritura::Lectores;
    const auto R = Modo::Reemplazar;
    const auto A = Modo::Agregar;
    const auto S = Enlaces::Seguir;
    const auto P = Enlaces::Reemplazar;
    QTest::newRow("configuracion") << L::Dueno << S << R << 0600 << 0640 << false << 0640;
    QTest::newRow("planilla elegida") << L::Comunes << S << R << 0644 << 0640 << false << 0640;
    QTest::newRow("planilla elegida 0600") << L::Comunes << S << R << 0644 << 0600 << false << 0600;
    QTest::newRow("exportar No 0600") << L::Comunes << S << A << 0644 << 0600 << false << 0600;
    QTest::newRow("ECI.TXT 0600") << L::Comunes << P << R << 0644 << 0600 << false << 0600;
    QTest::newRow("ECI.TXT 0640") << L::Comunes << P << R << 0644 << 0640 << false << 0640;
    // A second name: the file may be any of the user's that someone linked
    // under the name, whose mode says nothing of who may read this one.
    QTest::newRow("configuracion, otro nombre 0664")
        << L::Dueno << S << R << 0600 << 0664 << true << 0600;
    QTest::newRow("configuracion, otro nombre 0644")
        << L::Dueno << S << R << 0600 << 0644 << true << 0600;
    QTest::newRow("planilla elegida, otro nombre 0600")
        << L::Comunes << S << R << 0644 << 0600 << true << 0644;
    QTest::newRow("ECI.TXT, otro nombre 0666")
        << L::Comunes << P << R << 0644 << 0666 << true << 0644;
    QTest::newRow("exportar No, otro nombre 0600")
        << L::Comunes << S << A << 0644 << 0600 << true << -1;
}

// A new configuration file holds the corrector's password: its owner alone
// reads it, from the first byte on (no temporary of it is readable either).
// A regular file of the user's own with one name keeps its mode; one with a
// second name passes nothing on (its bytes neither, on append), and its
// other name keeps its bytes and mode.
void TstEscritura::permisosDeUnArchivoNuevo()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no Unix modes; a user's files there are theirs by the folder's rights");
#else
    QFETCH(Escritura::Lectores, lectores);
    QFETCH(Enlaces, enlaces);
    QFETCH(Modo, modo);
    QFETCH(int, nuevo);
    QFETCH(int, anterior);
    QFETCH(bool, segundo);
    QFETCH(int, existente);
    const auto modoDe = [](const QString& ruta) {
        struct stat datos
        {
        };
        return stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? int(datos.st_mode & 0777)
                                                                      : -1;
    };
    QTemporaryDir dir;
    const mode_t mascara = umask(022);
    const QString ruta = dir.filePath(u"examen.zep"_s);
    const bool escrito =
        !Escritura::escribirArchivo(ruta, "clave", Modo::Reemplazar, enlaces, lectores);
    const QString otra = dir.filePath(u"otra.zep"_s);
    const QString privado = dir.filePath(u"notas.txt"_s);
    crear(segundo ? privado : otra, "vieja");
    chmod(QFile::encodeName(segundo ? privado : otra).constData(), mode_t(anterior));
    if (segundo)
        QVERIFY(::link(QFile::encodeName(privado).constData(),
                       QFile::encodeName(otra).constData()) == 0);
    const auto fallo = Escritura::escribirArchivo(otra, "clave", modo, enlaces, lectores);
    umask(mascara);
    QVERIFY(escrito);
    QCOMPARE(modoDe(ruta), nuevo);
    if (existente < 0) {
        QVERIFY(fallo);
        QCOMPARE(fallo->motivo, Textos::kConOtroNombre.arg(nativa(otra), nombreDelUsuario()));
        QCOMPARE(leer(otra), QByteArray("vieja"));
    } else {
        QVERIFY2(!fallo, fallo ? qPrintable(fallo->motivo) : "");
        QCOMPARE(modoDe(otra), existente);
        QCOMPARE(leer(otra), QByteArray(modo == Modo::Agregar ? "viejaclave" : "clave"));
    }
    if (segundo) {
        QCOMPARE(leer(privado), QByteArray("vieja"));
        QCOMPARE(modoDe(privado), anterior);
    }
#endif
}

// A temporary of the program's own that a killed run left beside a name is
// removed by the next write of that name, however new it is; one that a run
// still writing holds (its lock, or on Windows its open handle) and other
// files stay.
void TstEscritura::temporalesDeRunsMuertosSeQuitan()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"ECI.TXT"_s);
    const QString muerto = dir.filePath(u".ECI.TXT.ecizep-a1b2c3"_s);
    const QString vivo = dir.filePath(u".ECI.TXT.ecizep-d4e5f6"_s);
    const QString ajeno = dir.filePath(u".otro.ecizep-a1b2c3"_s);
    for (const QString& r : {muerto, vivo, ajeno})
        crear(r, "resto");
    QFile escribiendo(vivo);
    QVERIFY(escribiendo.open(QIODevice::ReadWrite));
#ifdef Q_OS_UNIX
    QCOMPARE(flock(escribiendo.handle(), LOCK_EX | LOCK_NB), 0);
#endif
    QVERIFY(!Escritura::escribirArchivo(ruta, "resumen", Modo::Reemplazar, Enlaces::Reemplazar));
    QCOMPARE(archivosEn(dir.path()),
             (QStringList{u".ECI.TXT.ecizep-d4e5f6"_s, u".otro.ecizep-a1b2c3"_s, u"ECI.TXT"_s}));
}

// In a run over many files the folder is read once for the temporaries of
// every file it writes: each file's dead ones still go and a live one
// stays; one that a run killed after that read leaves waits for a write
// after the run (Windows reads the folder at each write).
void TstEscritura::unLoteLeeCadaCarpetaUnaVez()
{
    QTemporaryDir dir;
    const QString a = dir.filePath(u"A.TXT"_s);
    const QString b = dir.filePath(u"B.TXT"_s);
    const QString vivo = dir.filePath(u".B.TXT.ecizep-d4e5f6"_s);
    const QString tardio = dir.filePath(u".B.TXT.ecizep-g7h8i9"_s);
    for (const QString& r :
         {dir.filePath(u".A.TXT.ecizep-a1b2c3"_s), dir.filePath(u".B.TXT.ecizep-a1b2c3"_s), vivo})
        crear(r, "resto");
    QFile escribiendo(vivo);
    QVERIFY(escribiendo.open(QIODevice::ReadWrite));
#ifdef Q_OS_UNIX
    QCOMPARE(flock(escribiendo.handle(), LOCK_EX | LOCK_NB), 0);
#endif
    {
        const Escritura::Lote lote;
        QVERIFY(!Escritura::escribirArchivo(a, "a", Modo::Reemplazar, Enlaces::Reemplazar));
        crear(tardio, "resto");
        QVERIFY(!Escritura::escribirArchivo(b, "b", Modo::Reemplazar, Enlaces::Reemplazar));
#ifdef Q_OS_UNIX
        QCOMPARE(archivosEn(dir.path()),
                 (QStringList{u".B.TXT.ecizep-d4e5f6"_s, u".B.TXT.ecizep-g7h8i9"_s, u"A.TXT"_s,
                              u"B.TXT"_s}));
#else
        QCOMPARE(archivosEn(dir.path()),
                 (QStringList{u".B.TXT.ecizep-d4e5f6"_s, u"A.TXT"_s, u"B.TXT"_s}));
#endif
    }
    QVERIFY(!Escritura::escribirArchivo(b, "b2", Modo::Reemplazar, Enlaces::Reemplazar));
    QCOMPARE(archivosEn(dir.path()),
             (QStringList{u".B.TXT.ecizep-d4e5f6"_s, u"A.TXT"_s, u"B.TXT"_s}));
    QCOMPARE(leer(b), QByteArray("b2"));
}

void TstEscritura::loDeOtroUsuario_data()
{
    QTest::addColumn<QString>("que"); // what another user left under the name
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<Enlaces>("enlaces");
    QTest::addColumn<int>("resultado"); // the new file's mode, or -1: refused
    const auto R = Modo::Reemplazar;
    const auto A = Modo::Agregar;
    const auto S = Enlaces::Seguir;
    // A link of another user's to the user's own private file.
    QTest::newRow("enlace ajeno, graba o exportar Sí") << u"enlace"_s << R << S << -1;
    QTest::newRow("enlace ajeno, exportar No") << u"enlace"_s << A << S << -1;
    QTest::newRow("enlace ajeno, archivo propio") << u"enlace"_s << R << Enlaces::Reemplazar << -1;
    // Another user's regular files: never replaced; a plain one may take
    // new lines, in a new file of the user's own with a new file's mode.
    QTest::newRow("0666 ajeno, graba") << u"0666"_s << R << S << -1;
    QTest::newRow("0666 ajeno, ECI.TXT") << u"0666"_s << R << Enlaces::Reemplazar << -1;
    QTest::newRow("0000 ajeno, ECI.TXT") << u"0000"_s << R << Enlaces::Reemplazar << -1;
    QTest::newRow("0666 ajeno, exportar No") << u"0666"_s << A << S << 0644;
    QTest::newRow("4775 ajeno, exportar No") << u"4775"_s << A << S << 0644;
    QTest::newRow("4775 ajeno, exportar Sí") << u"4775"_s << R << S << -1;
    QTest::newRow("enorme ajeno, exportar No") << u"enorme"_s << A << S << -1;
    QTest::newRow("dos nombres ajeno, exportar No") << u"duro"_s << A << S << -1;
    // The user's own file keeps its mode, but no setuid, setgid or sticky bit.
    QTest::newRow("6755 propio, graba") << u"propio"_s << R << S << 0755;
    QTest::newRow("6755 propio, exportar No") << u"propio"_s << A << S << 0755;
}

// Nothing another user put under a name the user writes (a shared folder)
// is followed, replaced or given to the new file: the write refuses and
// names the file and its owner, and every file stays as it was. A plain
// sheet of a colleague's may take new lines; the result is the user's own,
// with a new file's mode and no bit of the old one.
void TstEscritura::loDeOtroUsuario()
{
#ifndef Q_OS_UNIX
    QSKIP("another account's file needs chown");
#else
    QFETCH(QString, que);
    QFETCH(Modo, modo);
    QFETCH(Enlaces, enlaces);
    QFETCH(int, resultado);
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen.dat"_s);
    const QString privado = dir.filePath(u"privado.zep"_s);
    crear(privado, "clave");
    const QByteArray r = QFile::encodeName(ruta);
    if (que == u"enlace") {
        QVERIFY(QFile::link(privado, ruta));
    } else if (que == u"duro") {
        crear(privado + u".otro"_s, "");
        QVERIFY(::chown(QFile::encodeName(privado + u".otro"_s).constData(), kOtroUsuario,
                        kOtroUsuario) == 0);
        QVERIFY(::link(QFile::encodeName(privado + u".otro"_s).constData(), r.constData()) == 0);
    } else {
        crear(ruta, "vieja\r");
        if (que == u"enorme")
            QVERIFY(::truncate(r.constData(), 100LL * 1024 * 1024 * 1024) == 0);
        const mode_t m = que == u"propio"   ? 06755
                         : que == u"enorme" ? 0666
                                            : que.toUInt(nullptr, 8);
        QVERIFY(::chmod(r.constData(), m) == 0);
    }
    if (que != u"propio" && que != u"duro")
        QVERIFY(::lchown(r.constData(), kOtroUsuario, kOtroUsuario) == 0);
    struct stat antes
    {
    };
    QCOMPARE(::lstat(r.constData(), &antes), 0);
    const mode_t mascara = ::umask(022);
    const auto fallo = Escritura::escribirArchivo(ruta, "nueva\r", modo, enlaces);
    ::umask(mascara);

    QCOMPARE(leer(privado), QByteArray("clave"));
    struct stat despues
    {
    };
    QCOMPARE(::lstat(r.constData(), &despues), 0);
    if (resultado < 0) {
        QVERIFY(fallo);
        QCOMPARE(fallo->motivo, Textos::kEsDeOtro.arg(nativa(ruta), nombreDelOtroUsuario()));
        QCOMPARE(despues.st_ino, antes.st_ino);
        QCOMPARE(despues.st_mode, antes.st_mode);
        QCOMPARE(despues.st_uid, antes.st_uid);
    } else {
        QVERIFY2(!fallo, fallo ? qPrintable(fallo->motivo) : "");
        QCOMPARE(despues.st_uid, ::geteuid());
        QCOMPARE(int(despues.st_mode & 07777), resultado);
        QCOMPARE(leer(ruta), QByteArray(modo == Modo::Agregar ? "vieja\rnueva\r" : "nueva\r"));
    }
    QCOMPARE(archivosEn(dir.path()).filter(u".ecizep-"_s), QStringList());
#endif
}

// A colleague's sheet another program holds a write lease on: the append
// waits for it as for a held turn, a few seconds, then names the holder;
// nothing changes.
void TstEscritura::arriendoAlAgregar()
{
#ifndef Q_OS_LINUX
    QSKIP("leases are Linux's");
#else
    if (::geteuid() != 0)
        QSKIP("a lease on another user's file needs root");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"examen-estudiantes.dat"_s);
    crear(ruta, "de otro\r");
    const QByteArray r = QFile::encodeName(ruta);
    QVERIFY(::chown(r.constData(), kOtroUsuario, kOtroUsuario) == 0);
    int listo[2];
    QVERIFY(::pipe(listo) == 0);
    const pid_t arrendador = ::fork();
    QVERIFY(arrendador >= 0);
    if (arrendador == 0) {
        // The holder: told that the lease is being broken (SIGIO), it keeps it.
        ::signal(SIGIO, SIG_IGN);
        const int fd = ::open(r.constData(), O_RDONLY);
        const char si = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? '1' : '0';
        if (::write(listo[1], &si, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(listo[1]);
    char si = 0;
    const bool leido = ::read(listo[0], &si, 1) == 1;
    ::close(listo[0]);
    const auto fallo = leido && si == '1'
                           ? Escritura::escribirArchivo(ruta, "nueva\r", Modo::Agregar)
                           : Escritura::PosibleFallo();
    ::kill(arrendador, SIGKILL);
    ::waitpid(arrendador, nullptr, 0);
    QVERIFY2(leido && si == '1', "the lease could not be taken");
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, Textos::kTomadoPor.arg(nativa(ruta), nombreDelUsuario()));
    QCOMPARE(leer(ruta), QByteArray("de otro\r"));
    QCOMPARE(archivosEn(dir.path()), QStringList{u"examen-estudiantes.dat"_s});
#endif
}

void TstEscritura::noEsArchivoDeOtro_data()
{
    QTest::addColumn<QString>("objetivo"); // "carpeta", "tuberia"
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<Enlaces>("enlaces");
    for (const QString& objetivo : {u"carpeta"_s, u"tuberia"_s}) {
        const QByteArray n = objetivo.toUtf8();
        QTest::addRow("%s, graba", n.constData())
            << objetivo << Modo::Reemplazar << Enlaces::Seguir;
        QTest::addRow("%s, exportar No", n.constData())
            << objetivo << Modo::Agregar << Enlaces::Seguir;
        QTest::addRow("%s, ECI.TXT", n.constData())
            << objetivo << Modo::Reemplazar << Enlaces::Reemplazar;
        QTest::addRow("%s, nuevo", n.constData()) << objetivo << Modo::Crear << Enlaces::Seguir;
        QTest::addRow("%s, leer", n.constData()) << objetivo << Modo::Reemplazar << Enlaces::Seguir;
    }
}

// Another user's folder or pipe under the name, on every road, a read
// included: refused, saying what it is and whose.
void TstEscritura::noEsArchivoDeOtro()
{
#ifndef Q_OS_UNIX
    QSKIP("another account's file needs chown");
#else
    QFETCH(QString, objetivo);
    QFETCH(Modo, modo);
    QFETCH(Enlaces, enlaces);
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QTemporaryDir dir;
    const QString ruta = dir.filePath(u"ECI.TXT"_s);
    PONER_EN(ruta, objetivo);
    QVERIFY(::lchown(QFile::encodeName(ruta).constData(), kOtroUsuario, kOtroUsuario) == 0);
    const QStringList antes = archivosEn(dir.path());
    const QString motivo =
        (objetivo == u"carpeta" ? Textos::kEsCarpetaDe : Textos::kNoEsArchivoComunDe)
            .arg(nombreDelOtroUsuario());
    std::optional<FalloDeArchivo> fallo;
    QFile archivo;
    if (QByteArray(QTest::currentDataTag()).endsWith("leer"))
        fallo = abrirParaLeer(ruta, archivo);
    else
        fallo = Escritura::escribirArchivo(ruta, "nuevo", modo, enlaces);
    QVERIFY(fallo);
    QCOMPARE(fallo->motivo, motivo);
    QCOMPARE(archivosEn(dir.path()), antes);
    QCOMPARE(QFileInfo(ruta).isDir(), objetivo == u"carpeta");
#endif
}

void TstEscritura::enlaceComoCarpeta_data()
{
    QTest::addColumn<bool>("ajeno"); // the link is another user's
    QTest::addColumn<Modo>("modo");
    QTest::addColumn<Enlaces>("enlaces");
    for (const bool ajeno : {false, true}) {
        const char* quien = ajeno ? "ajeno" : "propio";
        QTest::addRow("%s, graba", quien) << ajeno << Modo::Reemplazar << Enlaces::Seguir;
        QTest::addRow("%s, exportar No", quien) << ajeno << Modo::Agregar << Enlaces::Seguir;
        QTest::addRow("%s, ECI.TXT", quien) << ajeno << Modo::Reemplazar << Enlaces::Reemplazar;
        QTest::addRow("%s, nuevo", quien) << ajeno << Modo::Crear << Enlaces::Seguir;
    }
}

// A link as a folder of the path, not the last name: the user's own is the
// path the user gave; another user's (the exam's folder swapped for a link
// to the user's private folder) is refused on every road, naming it and its
// owner, and nothing in the private folder changes.
void TstEscritura::enlaceComoCarpeta()
{
#ifndef Q_OS_UNIX
    QSKIP("another account's link needs lchown");
#else
    QFETCH(bool, ajeno);
    QFETCH(Modo, modo);
    QFETCH(Enlaces, enlaces);
    if (ajeno && ::geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    QTemporaryDir dir;
    const QString privado = dir.filePath(u"privado"_s);
    QVERIFY(QDir().mkdir(privado));
    const QString salida = privado + u"/salida"_s;
    QVERIFY(QDir().mkdir(salida));
    crear(salida + u"/ECI.TXT"_s, "privado\r");
    const QString examen = dir.filePath(u"examen"_s);
    QVERIFY(QFile::link(privado, examen));
    if (ajeno)
        QVERIFY(::lchown(QFile::encodeName(examen).constData(), kOtroUsuario, kOtroUsuario) == 0);
    const QString ruta = examen + u"/salida/ECI.TXT"_s;
    const QString nuevo = examen + u"/salida/nuevo.dat"_s;
    const auto fallo =
        Escritura::escribirArchivo(modo == Modo::Crear ? nuevo : ruta, "nuevo\r", modo, enlaces);
    QFile leido;
    const auto lectura = abrirParaLeer(ruta, leido);
    if (ajeno) {
        const QString motivo = Textos::kEsDeOtro.arg(nativa(examen), nombreDelOtroUsuario());
        QVERIFY(fallo && lectura);
        QCOMPARE(fallo->motivo, motivo);
        QCOMPARE(lectura->motivo, motivo);
        QCOMPARE(leer(salida + u"/ECI.TXT"_s), QByteArray("privado\r"));
        QCOMPARE(archivosEn(salida), QStringList{u"ECI.TXT"_s});
    } else {
        QVERIFY2(!fallo, fallo ? qPrintable(fallo->motivo) : "");
        QVERIFY(!lectura);
        QCOMPARE(leer(modo == Modo::Crear ? salida + u"/nuevo.dat"_s : salida + u"/ECI.TXT"_s),
                 QByteArray(modo == Modo::Agregar ? "privado\rnuevo\r" : "nuevo\r"));
    }
#endif
}

void TstEscritura::unLoteNoVuelveAMirarLaRuta_data()
{
    QTest::addColumn<bool>("ajeno"); // the link put in the folder's place is another user's
    QTest::newRow("enlace propio") << false;
    QTest::newRow("enlace ajeno") << true;
}

// In a run over many files the folder a path led to serves the run's next
// paths through it: the folder swapped for a link meanwhile (another
// user's, or the user's own) is not followed, since its name is not walked
// again, and a link further on is judged, and named in full, as by a walk
// from the root. After the run the path is walked again.
void TstEscritura::unLoteNoVuelveAMirarLaRuta()
{
#ifndef Q_OS_UNIX
    QSKIP("the folders of a run are kept on Unix");
#else
    QFETCH(bool, ajeno);
    if (ajeno && ::geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    QTemporaryDir dir;
    const QString privado = dir.filePath(u"privado"_s);
    const QString examen = dir.filePath(u"examen"_s);
    const QString abierta = dir.filePath(u"abierta"_s);
    QVERIFY(QDir().mkdir(privado));
    QVERIFY(QDir().mkdir(examen));
    const auto enlazar = [&](const QString& enlace) {
        QVERIFY(QFile::link(privado, enlace));
        if (ajeno)
            QVERIFY(::lchown(QFile::encodeName(enlace).constData(), kOtroUsuario, kOtroUsuario) ==
                    0);
    };
    {
        const Escritura::Lote lote;
        QVERIFY(!Escritura::escribirArchivo(examen + u"/a.dat"_s, "a", Modo::Reemplazar));
        if (ajeno) {
            enlazar(examen + u"/ajeno"_s);
            const auto fallo =
                Escritura::escribirArchivo(examen + u"/ajeno/x.dat"_s, "x", Modo::Reemplazar);
            QVERIFY(fallo);
            QCOMPARE(fallo->motivo,
                     Textos::kEsDeOtro.arg(nativa(examen + u"/ajeno"_s), nombreDelOtroUsuario()));
            QVERIFY(QFile::remove(examen + u"/ajeno"_s));
        }
        QVERIFY(QDir().rename(examen, abierta));
        enlazar(examen);
        QVERIFY(!Escritura::escribirArchivo(examen + u"/b.dat"_s, "b", Modo::Reemplazar));
        QCOMPARE(archivosEn(abierta), (QStringList{u"a.dat"_s, u"b.dat"_s}));
        QCOMPARE(archivosEn(privado), QStringList());
    }
    const auto despues = Escritura::escribirArchivo(examen + u"/c.dat"_s, "c", Modo::Reemplazar);
    if (ajeno) {
        QVERIFY(despues);
        QCOMPARE(despues->motivo, Textos::kEsDeOtro.arg(nativa(examen), nombreDelOtroUsuario()));
        QCOMPARE(archivosEn(privado), QStringList());
    } else {
        QVERIFY2(!despues, despues ? qPrintable(despues->motivo) : "");
        QCOMPARE(archivosEn(privado), QStringList{u"c.dat"_s});
    }
    QCOMPARE(archivosEn(abierta), (QStringList{u"a.dat"_s, u"b.dat"_s}));
#endif
}

QTEST_GUILESS_MAIN(TstEscritura)
#include "tst_escritura.moc"
