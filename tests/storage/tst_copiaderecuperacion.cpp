// The recovery copy's codec: every value comes back as it went, and any
// text that is not a whole, sound copy is refused. Its folder and files are
// the user's alone, and a copy that is not is never offered.

#include "Archivos.h"
#include "Ejemplos.h"
#include "model/Valores.h"
#include "storage/CopiaDeRecuperacion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modo(const QString& ruta)
{
    struct stat datos
    {
    };
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 ? datos.st_mode & 07777 : 0;
}

} // namespace
#endif

using namespace Qt::StringLiterals;

class TstCopiaDeRecuperacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idaYVuelta();
    void deLaVersionAnterior();
    void cadaValor_data();
    void cadaValor();
    void danada_data();
    void danada();
    void soloDelUsuario_data();
    void soloDelUsuario();
    void copiaQueNoEsDelUsuario_data();
    void copiaQueNoEsDelUsuario();
    void cerrojoSuelto_data();
    void cerrojoSuelto();
};

// Texts over the file's 255 characters, the empty-entry mark alone, a
// password and the flags of an unticked row: a copy keeps what the file
// could not.
void TstCopiaDeRecuperacion::idaYVuelta()
{
    ValoresSinGrabar v{ejemploRegistro(), 4, QDateTime::currentDateTimeUtc(),
                       u"/datos/exámenes/ex «21».zep"_s};
    v.datos.Estudiantes[59] = QString(300, u'é');
    v.datos.Estudiantes[1] = u"ÿ"_s;
    v.datos.FechaECI = u"__/__/____"_s;
    v.datos.Situaciones[3] = false;
    v.datos.EIBAC[17] = true;
    v.datos.PwdCorrector = u"clave con ☺"_s;
    const auto vuelta = desdeJson(aJson(v));
    QVERIFY(vuelta);
    QCOMPARE(vuelta->datos, v.datos);
    QCOMPARE(vuelta->tab, 4);
    QCOMPARE(vuelta->cambiado, v.cambiado);
    QCOMPARE(vuelta->archivo, v.archivo);

    // A copy written before the file was recorded knows of none.
    QJsonObject sinArchivo = QJsonDocument::fromJson(aJson(v)).object();
    sinArchivo.remove(u"archivo"_s);
    const auto vieja = desdeJson(QJsonDocument(sinArchivo).toJson());
    QVERIFY(vieja);
    QCOMPARE(vieja->archivo, QString());
    QCOMPARE(vieja->datos, v.datos);
}

// A copy written before some member of the values was (here the rows'
// numbers, their flags and the slot) is read, each missing member at its
// default: a member added to the exam does not make every copy left by the
// version before it damaged.
void TstCopiaDeRecuperacion::deLaVersionAnterior()
{
    QJsonArray estudiantes;
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        estudiantes.append(i == 0 ? u"Ana"_s : QString());
    QJsonArray situaciones;
    for (int i = 0; i < DatosECI::kFilas; ++i)
        situaciones.append(i != 2);
    const QJsonObject valores{
        {u"IdECI"_s, u"E1"_s},           {u"FechaECI"_s, u"12/05/2006"_s},
        {u"Corrector"_s, u"Ruiz"_s},     {u"IdCorrector"_s, u"7"_s},
        {u"PwdCorrector"_s, u"clave"_s}, {u"Estudiantes"_s, estudiantes},
        {u"Situaciones"_s, situaciones},
    };
    const QJsonObject copia{
        {u"formato"_s, 1},
        {u"cambiado"_s, u"2026-03-04T09:05:00.000Z"_s},
        {u"tab"_s, 3},
        {u"valores"_s, valores},
    };
    const auto leida = desdeJson(QJsonDocument(copia).toJson());
    QVERIFY(leida);
    DatosECI esperado;
    esperado.IdECI = u"E1"_s;
    esperado.FechaECI = u"12/05/2006"_s;
    esperado.Corrector = u"Ruiz"_s;
    esperado.IdCorrector = u"7"_s;
    esperado.PwdCorrector = u"clave"_s;
    esperado.Estudiantes[0] = u"Ana"_s;
    esperado.Situaciones[2] = false;
    QCOMPARE(leida->datos, esperado);
    QCOMPARE(leida->tab, 3);
    QCOMPARE(leida->archivo, QString());
}

void TstCopiaDeRecuperacion::cadaValor_data()
{
    QTest::addColumn<int>("fila");
    for (int i = 0; i < int(kValores.size()); ++i)
        QTest::newRow(kValores[i].enLaCopia) << i;
}

// Every value of the table, each of its entries changed from its default,
// comes back from the copy; a copy without it (one written before it was)
// gives its default and keeps every other value.
void TstCopiaDeRecuperacion::cadaValor()
{
    QFETCH(int, fila);
    const Valor& v = kValores[fila];
    ValoresSinGrabar valores{ejemploRegistro(), 2, QDateTime::currentDateTimeUtc(), {}};
    DatosECI& d = valores.datos;
    DatosECI omision;
    for (int i = 0; i < v.cuantos; ++i) {
        if (v.clase == Valor::Clase::Marca)
            v.marca(d, i) = !v.marca(omision, i);
        else if (v.clase == Valor::Clase::Opcion)
            v.opcion(d) = 1 - v.opcion(omision);
        else
            v.texto(d, i) = u"v%1 é\u0081"_s.arg(i);
    }
    const auto vuelta = desdeJson(aJson(valores));
    QVERIFY(vuelta);
    QCOMPARE(vuelta->datos, d);

    QJsonObject copia = QJsonDocument::fromJson(aJson(valores)).object();
    QJsonObject miembros = copia.value(u"valores"_s).toObject();
    QVERIFY(miembros.contains(QLatin1StringView(v.enLaCopia)));
    miembros.remove(QLatin1StringView(v.enLaCopia));
    copia.insert(u"valores"_s, miembros);
    const auto sinEl = desdeJson(QJsonDocument(copia).toJson());
    QVERIFY(sinEl);
    DatosECI esperado = d;
    for (int i = 0; i < v.cuantos; ++i) {
        if (v.clase == Valor::Clase::Marca)
            v.marca(esperado, i) = v.marca(omision, i);
        else if (v.clase == Valor::Clase::Opcion)
            v.opcion(esperado) = v.opcion(omision);
        else
            v.texto(esperado, i) = v.texto(omision, i);
    }
    QCOMPARE(sinEl->datos, esperado);
}

void TstCopiaDeRecuperacion::danada_data()
{
    QTest::addColumn<QByteArray>("json");
    const QByteArray bien = aJson({ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}});
    const auto cambiar = [&bien](const std::function<void(QJsonObject&)>& f) {
        QJsonObject o = QJsonDocument::fromJson(bien).object();
        f(o);
        return QJsonDocument(o).toJson();
    };
    const auto cambiarValor = [&cambiar](const char* nombre, const QJsonValue& valor) {
        return cambiar([&](QJsonObject& o) {
            QJsonObject v = o.value(u"valores"_s).toObject();
            v.insert(QLatin1StringView(nombre), valor);
            o.insert(u"valores"_s, v);
        });
    };
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("cortado") << bien.left(bien.size() / 2);
    QTest::newRow("no es un objeto") << QByteArray("[1, 2]");
    QTest::newRow("otro formato") << cambiar([](QJsonObject& o) { o.insert(u"formato"_s, 2); });
    QTest::newRow("tab 5") << cambiar([](QJsonObject& o) { o.insert(u"tab"_s, 5); });
    QTest::newRow("archivo que no es texto")
        << cambiar([](QJsonObject& o) { o.insert(u"archivo"_s, 3); });
    QTest::newRow("sin fecha") << cambiar([](QJsonObject& o) { o.remove(u"cambiado"_s); });
    QTest::newRow("corrector 3") << cambiarValor("CorrNo", 2);
    QTest::newRow("corrector que no es un número") << cambiarValor("CorrNo", u"1"_s);
    QTest::newRow("sin valores") << cambiar([](QJsonObject& o) { o.remove(u"valores"_s); });
    QTest::newRow("valores que no son un objeto")
        << cambiar([](QJsonObject& o) { o.insert(u"valores"_s, 3); });
    QTest::newRow("preguntas que no son una lista") << cambiarValor("Preg", u"3"_s);
    QTest::newRow("un id que no es texto") << cambiarValor("IdECI", 7);
    QTest::newRow("59 estudiantes") << cambiarValor("Estudiantes", [] {
        QJsonArray a;
        for (int i = 0; i < 59; ++i)
            a.append(u""_s);
        return a;
    }());
    QTest::newRow("una marca que no es sí o no") << cambiarValor("EIBAC", [] {
        QJsonArray a;
        for (int i = 0; i < DatosECI::kAreas; ++i)
            a.append(i == 3 ? QJsonValue(u"x"_s) : QJsonValue(false));
        return a;
    }());
}

void TstCopiaDeRecuperacion::danada()
{
    QFETCH(QByteArray, json);
    QCOMPARE(desdeJson(json), std::nullopt);
}

void TstCopiaDeRecuperacion::soloDelUsuario_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<bool>("carpetaAbierta");
    QTest::newRow("umask 022") << 022 << false;
    QTest::newRow("umask 000") << 0 << false;
    QTest::newRow("carpeta de antes, 0777") << 0 << true;
}

// Whatever the umask, and a folder an earlier run left open to all: the
// folder and the parents the program makes are 0700, the copy and its lock
// 0600.
void TstCopiaDeRecuperacion::soloDelUsuario()
{
    SOLO_EN_UNIX("Unix modes");
#ifdef Q_OS_UNIX
    QFETCH(int, mascara);
    QFETCH(bool, carpetaAbierta);
    QTemporaryDir dir;
    // No ~/.local yet: every folder the program makes is the user's alone.
    const QString carpeta = dir.filePath(u".local/share/ecizep"_s);
    const mode_t anterior = ::umask(mode_t(mascara));
    if (carpetaAbierta) {
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);
    }
    CopiaDeRecuperacion copia(carpeta);
    const auto fallo = copia.guardar({ejemploRegistro(), 2, QDateTime::currentDateTimeUtc(), {}});
    ::umask(anterior);
    QCOMPARE(fallo, std::nullopt);
    QCOMPARE(modo(carpeta), mode_t(0700));
    if (!carpetaAbierta) {
        QCOMPARE(modo(dir.filePath(u".local"_s)), mode_t(0700));
        QCOMPARE(modo(dir.filePath(u".local/share"_s)), mode_t(0700));
    }
    const QStringList archivos = archivosEn(carpeta);
    QCOMPARE(archivos.size(), 2); // the copy and its lock
    for (const QString& a : archivos)
        QCOMPARE(modo(carpeta + u'/' + a), mode_t(0600));
#endif
}

void TstCopiaDeRecuperacion::copiaQueNoEsDelUsuario_data()
{
    QTest::addColumn<QString>("que");
    QTest::newRow("copia que otros pueden escribir") << u"copia 0660"_s;
    QTest::newRow("cerrojo que otros pueden escribir") << u"cerrojo 0666"_s;
    QTest::newRow("copia que es un enlace") << u"enlace"_s;
    QTest::newRow("copia de otro usuario") << u"ajena"_s;
}

// A copy that another user put in the folder, or one that others could have
// changed (its lock included): never offered, read or removed; it is set
// aside under another name, with its owner's name for the message.
void TstCopiaDeRecuperacion::copiaQueNoEsDelUsuario()
{
    SOLO_EN_UNIX("Unix owners and modes");
#ifdef Q_OS_UNIX
    QFETCH(QString, que);
    if (que == u"ajena" && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(u"ecizep"_s);
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0700) == 0);
    const QString ruta = carpeta + u"/recuperacion-plantada.json"_s;
    ValoresSinGrabar forjados{ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}};
    forjados.datos.PwdCorrector = u"forjada"_s;
    const QByteArray json = aJson(forjados);
    if (que == u"enlace") {
        crear(dir.filePath(u"en-otra-parte.json"_s), json);
        QVERIFY(QFile::link(dir.filePath(u"en-otra-parte.json"_s), ruta));
    } else {
        crear(ruta, json);
        QVERIFY(::chmod(QFile::encodeName(ruta).constData(), que == u"copia 0660" ? 0660 : 0600) ==
                0);
    }
    if (que == u"cerrojo 0666") {
        crear(ruta + u".lock"_s, "");
        QVERIFY(::chmod(QFile::encodeName(ruta + u".lock"_s).constData(), 0666) == 0);
    }
    if (que == u"ajena")
        QVERIFY(::lchown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0);

    CopiaDeRecuperacion copia(carpeta);
    const auto hallada = copia.buscarHuerfana();
    const auto* ajena = std::get_if<CopiaDeRecuperacion::Ajena>(&hallada);
    QVERIFY(ajena);
    QCOMPARE(ajena->ruta, ruta);
    QCOMPARE(ajena->apartada, ruta + u".ajena"_s);
    if (que == u"ajena")
        QCOMPARE(ajena->dueno,
                 QString::fromLocal8Bit(getpwuid(65534) ? getpwuid(65534)->pw_name : "65534"));
    QVERIFY(!QFileInfo::exists(ruta));
    if (que != u"enlace")
        QCOMPARE(leer(ajena->apartada), json);
    // Nothing else is offered at the next start.
    QVERIFY(std::holds_alternative<std::monostate>(CopiaDeRecuperacion(carpeta).buscarHuerfana()));
#endif
}

void TstCopiaDeRecuperacion::cerrojoSuelto_data()
{
    QTest::addColumn<QString>("que");
    QTest::addColumn<bool>("queda");
    QTest::newRow("de una corrida terminada") << u"terminada"_s << false;
    QTest::newRow("de una corrida viva, sin copia") << u"viva"_s << true;
    QTest::newRow("con su copia, de una corrida viva") << u"viva con copia"_s << true;
    QTest::newRow("de otro usuario") << u"ajeno"_s << true;
    QTest::newRow("que otros pueden escribir") << u"abierto"_s << true;
    QTest::newRow("un enlace") << u"enlace"_s << true;
}

// A run killed after its copy went leaves its lock alone in the folder: the
// next start removes it once its run is gone. A live run's lock stays,
// with or without its copy, and so does one that is not the user's alone.
void TstCopiaDeRecuperacion::cerrojoSuelto()
{
    QFETCH(QString, que);
    QFETCH(bool, queda);
#ifdef Q_OS_UNIX
    if (que == u"ajeno" && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
#else
    if (que == u"ajeno" || que == u"abierto" || que == u"enlace")
        QSKIP("Unix owners, modes and links");
#endif
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(u"ecizep"_s);
    CopiaDeRecuperacion viva(carpeta);
    QCOMPARE(viva.guardar({ejemploRegistro(), 1, QDateTime::currentDateTimeUtc(), {}}),
             std::nullopt);
    const QStringList deLaViva = archivosEn(carpeta);
    QCOMPARE(deLaViva.size(), 2);
    const QString cerrojoVivo = carpeta + u'/' + deLaViva.filter(u".lock"_s).value(0);
    QString cerrojo = cerrojoVivo;
    if (que == u"viva") {
        viva.quitar(); // the values were saved: the copy goes, the lock stays
    } else if (que != u"viva con copia") {
        // A lock as a run writes it, of a process that has ended.
        QProcess terminado;
        terminado.start(QCoreApplication::applicationFilePath(), {u"-functions"_s});
        QVERIFY(terminado.waitForStarted());
        const qint64 pid = terminado.processId();
        QVERIFY(terminado.waitForFinished());
        QByteArray contenido = leer(cerrojoVivo);
        contenido = QByteArray::number(pid) + contenido.mid(contenido.indexOf('\n'));
        cerrojo = carpeta + u"/recuperacion-suelto.json.lock"_s;
        const QString donde = que == u"enlace" ? dir.filePath(u"en-otra-parte"_s) : cerrojo;
        crear(donde, contenido);
        QVERIFY(QFile::setPermissions(donde, QFile::ReadOwner | QFile::WriteOwner));
        if (que == u"enlace")
            QVERIFY(QFile::link(donde, cerrojo));
#ifdef Q_OS_UNIX
        if (que == u"abierto")
            QVERIFY(::chmod(QFile::encodeName(cerrojo).constData(), 0666) == 0);
        if (que == u"ajeno")
            QVERIFY(::lchown(QFile::encodeName(cerrojo).constData(), 65534, 65534) == 0);
#endif
    }
    const QStringList antes = archivosEn(carpeta);

    CopiaDeRecuperacion siguiente(carpeta);
    siguiente.buscarHuerfana();
    QStringList esperados = antes;
    if (!queda)
        esperados.removeOne(QFileInfo(cerrojo).fileName());
    QCOMPARE(archivosEn(carpeta), esperados);
    QVERIFY(QFileInfo(cerrojoVivo).exists()); // the live run's, always
}

QTEST_GUILESS_MAIN(TstCopiaDeRecuperacion)
#include "tst_copiaderecuperacion.moc"
