// The real message box and file chooser: what the commands pass in comes out
// as Qt's own dialogs, and each answer comes back as the code the caller reads.

#include "Archivos.h"
#include "ui/desktop/CommonDialog.h"
#include "ui/desktop/EscritorioDePrueba.h"
#include "ui/desktop/Plataforma.h"
#include "ui/desktop/TextosEscritorio.h"
#include "ui/desktop/Traduccion.h"
#include "ui/editor/TextosVentana.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Runs `accion` on the first modal dialog of type T once it is up.
template <typename T> void alAparecer(std::function<void(T*)> accion)
{
    // The zero timer queues the action before the modal call starts. It fires inside the event
    // loop which that call runs, so alAparecer must come before the call that blocks. The lambda
    // copies accion because this function has returned by then.
    QTimer::singleShot(0, [accion] {
        T* dialogo = nullptr;
        // Polls until the active modal widget is a T, so a dialog of another type is waited out
        // rather than acted on. A failure here returns from the lambda only, and accion is then
        // never run.
        QTRY_VERIFY((dialogo = qobject_cast<T*>(QApplication::activeModalWidget())));
        accion(dialogo);
    });
}

// Matches the whole text, mnemonic ampersand included, and gives null when no button has it. The
// caller in cajas clicks the result directly, which relies on the button texts having been
// compared first.
QAbstractButton* boton(QMessageBox* caja, const QString& texto)
{
    for (QAbstractButton* b : caja->buttons()) {
        if (b->text() == texto)
            return b;
    }
    return nullptr;
}

} // namespace

// Qt Test runs these slots in the order they are declared and calls each one once per row of its
// _data slot. Each test arms alAparecer, makes a call that blocks in a dialog, and checks the
// result once the call returns. The two folders and the translator are shared by all tests, so
// what one chooser leaves in them is seen by later ones.
class TstPlataforma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots, so the environment is in place before any chooser opens.
    void initTestCase()
    {
        callarAvisosDelOffscreen();
        // Where Qt would keep the chooser's settings, were any kept.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuracion.path()));
        // ajustesDeOtrasCorridas looks in this folder for the settings folders of each run, so it
        // must belong to this program alone for its count to hold.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_ejecucion.path()));
        traducirDialogosDeQt(m_qt); // as the program starts
    }
    void cajas_data();
    void cajas();
    void cerrarLaCaja_data();
    void cerrarLaCaja();
    void copiarLaCaja();
    void elegirGuardar();
    void elegirCancelado();
    void detalleDeLaCaja();
    void columnasEnEspanol();
    void carpetaInicial_data();
    void carpetaInicial();
    void ajustesDeOtrasCorridas();
    void ajustesEnElRegistro_data();
    void ajustesEnElRegistro();
    void guardarEnCarpetaQueNoExiste();
    void abrirNombreSinExtension();
    void visor_data();
    void visor();

private:
    // Must stay empty: elegirGuardar lists it, hidden entries included, and expects nothing. It is
    // deleted with the test object.
    QTemporaryDir m_configuracion;
    // Keeps this run's own settings folder between tests, since it lives as long as the test
    // object.
    QTemporaryDir m_ejecucion;
    // A member so that the translation outlives initTestCase. A QTranslator removes itself from
    // the application when destroyed, and columnasEnEspanol needs the Spanish headings.
    QTranslator m_qt;
};

// Each row gives a style number, the box it must produce, the button to press and the code that
// must come back. Style 48 shows a warning with one button. Style 49 keeps the icon and adds
// Cancel, so it needs two rows, one for each answer.
void TstPlataforma::cajas_data()
{
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QStringList>("botones");
    QTest::addColumn<QString>("porDefecto");
    // Held as an int, so cajas casts the box's icon to int before comparing.
    QTest::addColumn<int>("icono");
    QTest::addColumn<QString>("pulsar");
    QTest::addColumn<int>("respuesta");

    const QStringList soloAceptar{TextosEscritorio::kBotonAceptar};
    // text() returns the mnemonic ampersands too, so the expected texts carry them.
    const QStringList siNoCancelar{u"&Sí"_s, u"&No"_s, TextosEscritorio::kBotonCancelar};
    QTest::newRow("0") << 0 << soloAceptar << TextosEscritorio::kBotonAceptar
                       << int(QMessageBox::NoIcon) << TextosEscritorio::kBotonAceptar << 1;
    QTest::newRow("16") << 16 << soloAceptar << TextosEscritorio::kBotonAceptar
                        << int(QMessageBox::Critical) << TextosEscritorio::kBotonAceptar << 1;
    QTest::newRow("48") << 48 << soloAceptar << TextosEscritorio::kBotonAceptar
                        << int(QMessageBox::Warning) << TextosEscritorio::kBotonAceptar << 1;
    QTest::newRow("49 aceptar") << 49
                                << QStringList{TextosEscritorio::kBotonAceptar,
                                               TextosEscritorio::kBotonCancelar}
                                << TextosEscritorio::kBotonAceptar << int(QMessageBox::Warning)
                                << TextosEscritorio::kBotonAceptar << 1;
    QTest::newRow("49 cancelar") << 49
                                 << QStringList{TextosEscritorio::kBotonAceptar,
                                                TextosEscritorio::kBotonCancelar}
                                 << TextosEscritorio::kBotonAceptar << int(QMessageBox::Warning)
                                 << TextosEscritorio::kBotonCancelar << 2;
    // The three rows with style 547 differ only in the button pressed: Sí gives 6, No gives 7 and
    // Cancel gives 2. Cancel is the default button in all of them.
    QTest::newRow("547 si") << 547 << siNoCancelar << TextosEscritorio::kBotonCancelar
                            << int(QMessageBox::Question) << u"&Sí"_s << 6;
    QTest::newRow("547 no") << 547 << siNoCancelar << TextosEscritorio::kBotonCancelar
                            << int(QMessageBox::Question) << u"&No"_s << 7;
    QTest::newRow("547 cancelar") << 547 << siNoCancelar << TextosEscritorio::kBotonCancelar
                                  << int(QMessageBox::Question) << TextosEscritorio::kBotonCancelar
                                  << 2;
}

void TstPlataforma::cajas()
{
    QFETCH(int, estilo);
    QFETCH(QStringList, botones);
    QFETCH(QString, porDefecto);
    QFETCH(int, icono);
    QFETCH(QString, pulsar);
    QFETCH(int, respuesta);

    Plataforma plataforma;
    // Shows that the lambda ran to its end. Without it, a MsgBox that returned the right code
    // without showing a box would pass.
    bool revisada = false;
    alAparecer<QMessageBox>([&](QMessageBox* caja) {
        QCOMPARE(caja->windowTitle(), TextosVentana::kTituloMensaje);
        QCOMPARE(caja->text(), u"Pregunta"_s);
        QCOMPARE(int(caja->icon()), icono);
        QStringList textos;
        for (QAbstractButton* b : caja->buttons())
            textos.append(b->text());
        // The order of the buttons depends on the desktop's layout rules, so both lists are sorted
        // and only the set of texts is compared.
        textos.sort();
        QStringList esperados = botones;
        esperados.sort();
        QCOMPARE(textos, esperados);
        QCOMPARE(caja->defaultButton()->text(), porDefecto);
        revisada = true;
        // Comes last because the click closes the box and lets MsgBox return.
        boton(caja, pulsar)->click();
    });
    QCOMPARE(plataforma.MsgBox(nullptr, u"Pregunta"_s, estilo, TextosVentana::kTituloMensaje),
             respuesta);
    QVERIFY(revisada);
}

// Escape gives the code of the button that stands for backing out: 1 where there is only one
// button, 2 where there is Cancel, and 7, the code of No, for style 36. Adding 4096 to that style
// turns the answer into 0, which is none of the button codes in cajas_data.
void TstPlataforma::cerrarLaCaja_data()
{
    QTest::addColumn<int>("estilo");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("48") << 48 << 1;
    QTest::newRow("49") << 49 << 2;
    QTest::newRow("547") << 547 << 2;
    QTest::newRow("36") << 36 << 7;
    // A question whose No lets values go: Escape decides nothing.
    QTest::newRow("36, Escape no decide") << 36 + 4096 << 0;
}

void TstPlataforma::cerrarLaCaja()
{
    QFETCH(int, estilo);
    QFETCH(int, respuesta);
    Plataforma plataforma;
    // The key goes to the box itself, so Qt's own handling of Escape is tested along with the code
    // MsgBox makes of it.
    alAparecer<QMessageBox>([](QMessageBox* caja) { QTest::keyClick(caja, Qt::Key_Escape); });
    QCOMPARE(plataforma.MsgBox(nullptr, u"x"_s, estilo, TextosVentana::kTituloMensaje), respuesta);
}

// Ctrl+C in a box copies its message, on every platform.
void TstPlataforma::copiarLaCaja()
{
    Plataforma plataforma;
    // Emptied first so that text left by an earlier test cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    const QString mensaje = u"No se pudo grabar el archivo «/tmp/x.zep»: el disco está lleno"_s;
    alAparecer<QMessageBox>([](QMessageBox* caja) {
        // The copy has to come before Escape, while the box is still up. The answer of the box is
        // of no interest here and is dropped.
        QTest::keySequence(caja, QKeySequence::Copy);
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    plataforma.MsgBox(nullptr, mensaje, 48, TextosVentana::kTituloMensaje);
    QCOMPARE(QGuiApplication::clipboard()->text(), mensaje);
}

// A question's detail shows under its words, which stay as they are; Ctrl+C
// copies both.
void TstPlataforma::detalleDeLaCaja()
{
    Plataforma plataforma;
    QGuiApplication::clipboard()->clear();
    // Filled while the box is up and compared after MsgBox has returned, when the box can no
    // longer be asked.
    QString texto, detalle;
    alAparecer<QMessageBox>([&](QMessageBox* caja) {
        texto = caja->text();
        detalle = caja->informativeText();
        QTest::keySequence(caja, QKeySequence::Copy);
        QTest::keyClick(caja, Qt::Key_Escape);
    });
    QCOMPARE(plataforma.MsgBox(nullptr, TextosVentana::kEstudiantesExiste,
                               Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta,
                               TextosVentana::kTituloMensaje, TextosVentana::kRespuestasPlanilla),
             int(Plataforma::kCancelar));
    QCOMPARE(texto, TextosVentana::kEstudiantesExiste);
    QCOMPARE(detalle, TextosVentana::kRespuestasPlanilla);
    // The clipboard gets the question, an empty line and then the detail.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             TextosVentana::kEstudiantesExiste + u"\n\n"_s + TextosVentana::kRespuestasPlanilla);
}

// Follows a save from the fields of CommonDialog to Qt's dialog and back. The fields are set
// first, the lambda checks what the dialog received and types a new name, and the fields are read
// again after ShowSave.
void TstPlataforma::elegirGuardar()
{
    QTemporaryDir dir;
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.DialogTitle = TextosVentana::kTituloConfiguracion;
    cmdlgFile.Filter = TextosVentana::kFiltroConfiguracion;
    cmdlgFile.DefaultExt = u".ZEP"_s;
    // Only the folder of this name has to exist. The chooser must open there, as the check on its
    // directory shows.
    cmdlgFile.FileName = dir.filePath(u"ofrecido.zep"_s);

    alAparecer<QFileDialog>([&](QFileDialog* d) {
        QCOMPARE(d->windowTitle(), TextosVentana::kTituloConfiguracion);
        QCOMPARE(d->nameFilters(), QStringList{u"Config. del ECI (*.zep)"_s});
        // The extension is given as ".ZEP", but Qt's default suffix is expected without the dot.
        QCOMPARE(d->defaultSuffix(), u"ZEP"_s);
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        d->selectFile(u"nuevo"_s);
        static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, through the public slot
    });
    cmdlgFile.ShowSave();
    // "nuevo" has no extension, so the default one is added with its capitals kept. FileTitle
    // holds the bare name, while FileName holds the path.
    QCOMPARE(cmdlgFile.FileTitle, u"nuevo.ZEP"_s);
    QCOMPARE(QFileInfo(cmdlgFile.FileName).fileName(), u"nuevo.ZEP"_s);
    // The chooser kept nothing for the next run: no settings of Qt's.
    QCOMPARE(QDir(m_configuracion.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TstPlataforma::elegirCancelado()
{
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.FileName = u"/tmp/antes.dat"_s;
    cmdlgFile.FileTitle = u"antes.dat"_s;
    alAparecer<QFileDialog>([](QFileDialog* d) { d->reject(); });
    cmdlgFile.ShowOpen();
    // An empty FileTitle is how a cancelled chooser shows itself to the caller. FileName keeps
    // what it had before, so it cannot be used to tell.
    QVERIFY(cmdlgFile.FileTitle.isEmpty());
    QCOMPARE(cmdlgFile.FileName, u"/tmp/antes.dat"_s);
}

// The chooser's list of files is Spanish, whatever the desktop's language:
// its headings (Qt's translation) and its type column, where Qt's own says
// «Folder» and a file's type comes in the desktop's language.
void TstPlataforma::columnasEnEspanol()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the chooser is the system's own, in the system's language");
#endif
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"examenes"_s));
    // One file with an extension and one without, as their type texts differ. With the folder made
    // above they are the three rows awaited below.
    for (const QString& nombre : {u"examen.zep"_s, u"sin-extension"_s}) {
        QFile archivo(dir.filePath(nombre));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.InitDir = dir.path();
    QStringList titulos;
    QMap<QString, QString> tipos;
    alAparecer<QFileDialog>([&](QFileDialog* d) {
        // The checks below leave the lambda early when they fail. The guard closes the chooser on
        // every way out, since ShowOpen would otherwise go on waiting.
        const auto rechazar = qScopeGuard([d] { d->reject(); });
        // Lets every file through, so that the one without an extension is listed too.
        d->setNameFilter(u"*"_s);
        auto* vista = d->findChild<QTreeView*>();
        QVERIFY(vista);
        QAbstractItemModel* modelo = vista->model();
        // The file model reads the folder in the background, so the rows may not be there yet when
        // the chooser appears.
        QTRY_COMPARE(modelo->rowCount(vista->rootIndex()), 3);
        for (int c = 0; c < modelo->columnCount(); ++c)
            titulos.append(modelo->headerData(c, Qt::Horizontal).toString());
        // Column 0 holds the name and column 2 the type. Types are stored by name, so the order in
        // which the rows are sorted does not matter.
        for (int f = 0; f < 3; ++f) {
            const QString nombre = modelo->index(f, 0, vista->rootIndex()).data().toString();
            tipos.insert(nombre, modelo->index(f, 2, vista->rootIndex()).data().toString());
        }
    });
    cmdlgFile.ShowOpen();
    QCOMPARE(titulos, (QStringList{u"Nombre"_s, u"Tamaño"_s, u"Tipo"_s, u"Última modificación"_s}));
    QCOMPARE(tipos.value(u"examenes"_s), TextosEscritorio::kTipoCarpeta);
    // The extension is shown in capitals: "examen.zep" is expected as a file of type "ZEP".
    QCOMPARE(tipos.value(u"examen.zep"_s), TextosEscritorio::kTipoArchivo.arg(u"ZEP"_s));
    QCOMPARE(tipos.value(u"sin-extension"_s), TextosEscritorio::kTipoArchivoSinExtension);
}

// The row with both a name and a folder settles which one wins: "b/x.dat" with InitDir "a" must
// open "b". The folder "borrada" is never created, so its row must fall back to the current
// folder.
void TstPlataforma::carpetaInicial_data()
{
    QTest::addColumn<QString>("nombre");  // in the temporary folder's "a" or "b"
    QTest::addColumn<QString>("carpeta"); // InitDir, the same
    QTest::addColumn<QString>("abre");    // "." for the current folder
    QTest::newRow("sin nombre, la carpeta del examen") << QString() << u"a"_s << u"a"_s;
    QTest::newRow("el nombre manda") << u"b/x.dat"_s << u"a"_s << u"b"_s;
    QTest::newRow("sin nombre ni carpeta") << QString() << QString() << u"."_s;
    QTest::newRow("una carpeta que ya no está") << QString() << u"borrada"_s << u"."_s;
}

// A chooser offering no name opens in InitDir (the exam's folder), where it
// still is; a name offered opens its own folder.
void TstPlataforma::carpetaInicial()
{
    QFETCH(QString, nombre);
    QFETCH(QString, carpeta);
    QFETCH(QString, abre);
    QTemporaryDir dir;
    // A folder apart from dir, so that opening the current folder cannot be mistaken for opening
    // "a" or "b".
    QTemporaryDir actual;
    const EnCarpeta enActual(actual.path());
    // Both must exist before the expected path is worked out, as canonicalPath is empty for a
    // folder that does not exist.
    QVERIFY(QDir(dir.path()).mkpath(u"a"_s) && QDir(dir.path()).mkpath(u"b"_s));
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.preparar(TextosVentana::kTituloExportarEstudiantes, TextosVentana::kFiltroPlanilla,
                       u".DAT"_s, CommonDialog::kCarpetaDebeExistir);
    // A row's empty value leaves the field as preparar set it, instead of turning into the path of
    // dir itself.
    if (!nombre.isEmpty())
        cmdlgFile.FileName = QDir::toNativeSeparators(dir.filePath(nombre));
    if (!carpeta.isEmpty())
        cmdlgFile.InitDir = QDir::toNativeSeparators(dir.filePath(carpeta));
    const QString esperada = abre == u"."_s ? QDir(actual.path()).canonicalPath()
                                            : QDir(dir.filePath(abre)).canonicalPath();
    QString abierta;
    alAparecer<QFileDialog>([&](QFileDialog* d) {
        abierta = QDir(d->directory()).canonicalPath();
        d->reject();
    });
    cmdlgFile.ShowSave();
    QCOMPARE(abierta, esperada);
}

// The chooser's settings of a run that was killed go as the next chooser
// opens; those of a run still going, and this run's, stay until they end.
void TstPlataforma::ajustesDeOtrasCorridas()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the chooser's settings are in the registry, put back as they were");
#endif
    const QDir ejecucion(m_ejecucion.path());
    // Holds a settings file but no lock, as a run that was killed would leave it.
    QVERIFY(ejecucion.mkpath(u"ecizep-ajustes-muerta"_s));
    QFile conf(ejecucion.filePath(u"ecizep-ajustes-muerta/QtProject.conf"_s));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.close();
    QVERIFY(ejecucion.mkpath(u"ecizep-ajustes-viva"_s));
    // Held until the end of the test, which is what marks this folder as that of a run still
    // going. The zero means the lock is tried once, without waiting.
    QLockFile deOtraCorrida(ejecucion.filePath(u"ecizep-ajustes-viva/.en-uso"_s));
    QVERIFY(deOtraCorrida.tryLock(0));

    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    alAparecer<QFileDialog>([](QFileDialog* d) { d->reject(); });
    cmdlgFile.ShowOpen();

    const QStringList quedan = ejecucion.entryList({u"ecizep-ajustes-*"_s}, QDir::Dirs);
    // One is "viva" and the other belongs to this run, so "muerta" must be gone. Choosers opened
    // by earlier tests add nothing to the count, because a run keeps to one folder.
    QCOMPARE(quedan.size(), 2);
    QVERIFY(quedan.contains(u"ecizep-ajustes-viva"_s));
    // Of the two entries it takes the one that is not "viva": index 1 when "viva" is at 0, and
    // index 0 otherwise.
    const QString propia = quedan.value(quedan.indexOf(u"ecizep-ajustes-viva"_s) == 0 ? 1 : 0);
    QVERIFY(QFileInfo::exists(ejecucion.filePath(propia + u"/.en-uso"_s)));
    QVERIFY(QFileInfo::exists(ejecucion.filePath(propia + u"/QtProject.conf"_s)));
    deOtraCorrida.unlock();
}

// The value is the key that exists before the chooser opens. The last row uses the FileDialog
// group, where the chooser writes its own settings, so there the old value must be put back and
// not merely left alone.
void TstPlataforma::ajustesEnElRegistro_data()
{
    QTest::addColumn<QString>("antes");
    QTest::newRow("nada de Qt") << QString();
    QTest::newRow("otro ajuste de Qt") << u"Otro/valor"_s;
    QTest::newRow("el grupo del selector") << u"FileDialog/lastVisited"_s;
}

// On Windows the chooser's settings go to the user's registry: once it has
// closed, what was there is there again, and no key it made is left, not
// even an empty one.
void TstPlataforma::ajustesEnElRegistro()
{
#ifndef Q_OS_WIN
    QSKIP("only on Windows are the chooser's settings kept in the registry");
#endif
    QFETCH(QString, antes);
    // Asks the parent key for its subkeys, which names QtProject even when it holds no values. A
    // new QSettings is made each time so that the registry is read afresh.
    const auto claves = [] {
        return QSettings(u"HKEY_CURRENT_USER\\Software"_s, QSettings::NativeFormat).childGroups();
    };
    const auto limpiar = [] {
        QSettings(u"HKEY_CURRENT_USER\\Software"_s, QSettings::NativeFormat).remove(u"QtProject"_s);
    };
    limpiar();
    // Cleans up on every way out, failed checks included, so that the next row starts without the
    // key.
    const auto alFinal = qScopeGuard(limpiar);
    QVERIFY(!claves().contains(u"QtProject"_s));
    if (!antes.isEmpty())
        QSettings(QSettings::UserScope, u"QtProject"_s).setValue(antes, u"C:/antes"_s);

    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    alAparecer<QFileDialog>([](QFileDialog* d) { d->reject(); });
    cmdlgFile.ShowOpen();

    if (antes.isEmpty()) {
        QVERIFY2(!claves().contains(u"QtProject"_s), "the chooser left HKCU\\Software\\QtProject");
    } else {
        const QSettings ajustes(QSettings::UserScope, u"QtProject"_s);
        // Exactly the one key from before: anything the chooser added would make the list longer.
        QCOMPARE(ajustes.allKeys(), QStringList{antes});
        QCOMPARE(ajustes.value(antes).toString(), u"C:/antes"_s);
    }
}

// A new file's folder must exist: the chooser says so and stays up.
void TstPlataforma::guardarEnCarpetaQueNoExiste()
{
    QTemporaryDir dir;
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                       u".ZEP"_s, CommonDialog::kCarpetaDebeExistir | CommonDialog::kNombresLargos);
    cmdlgFile.FileName = dir.filePath(u"ofrecido.zep"_s);
    const QString falta = dir.filePath(u"no-existe/examen.zep"_s);

    QString aviso;
    int mostrado = 0;
    // Each step arms the next from within itself: the first chooser, then the notice, then the
    // chooser again. The nested lambdas hold references to this function's variables, which stay
    // valid because ShowSave does not return until the last step rejects the chooser.
    alAparecer<QFileDialog>([&](QFileDialog* d) {
        ++mostrado;
        d->selectFile(falta);
        static_cast<QDialog*>(d)->accept();
        alAparecer<QMessageBox>([&](QMessageBox* caja) {
            aviso = caja->text();
            caja->buttons().constFirst()->click();
            alAparecer<QFileDialog>([&](QFileDialog* otra) {
                ++mostrado;
                otra->reject();
            });
        });
    });
    cmdlgFile.ShowSave();
    // The notice names the missing folder without the file name, written with the platform's
    // separators.
    QCOMPARE(aviso, TextosEscritorio::kCarpetaNoExiste.arg(
                        QDir::toNativeSeparators(dir.filePath(u"no-existe"_s))));
    // Once for the first chooser and once for its return after the notice.
    QCOMPARE(mostrado, 2);
    QVERIFY(cmdlgFile.FileTitle.isEmpty());
}

// A bare name typed into the open chooser finds the ".zep" file of that name.
void TstPlataforma::abrirNombreSinExtension()
{
    QTemporaryDir dir;
    QFile archivo(dir.filePath(u"examen.zep"_s));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    Plataforma plataforma;
    CommonDialog cmdlgFile(nullptr, &plataforma);
    cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                       u".ZEP"_s, 0x201804);
    // Sets the folder to open in and offers a name that differs from the one typed, so the result
    // can only come from the typing.
    cmdlgFile.FileName = dir.filePath(u"otro.zep"_s);

    alAparecer<QFileDialog>([&](QFileDialog* d) {
        // The object name Qt's own, non-native file dialog gives its name field.
        auto* nombre = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(nombre);
        // The offered name is already in the field, and the typed letters must not be added to it.
        nombre->clear();
        QTest::keyClicks(nombre, u"examen"_s);
        QTest::keyClick(nombre, Qt::Key_Return);
        // Were the name not found, Qt's chooser would stay up with its own
        // warning; close whatever is still up so the test ends either way.
        QTimer::singleShot(2000, d, [d] {
            for (QMessageBox* caja : d->findChildren<QMessageBox*>()) {
                if (caja->isVisible())
                    caja->reject();
            }
            // Queued rather than called, so that the event loop of a warning just closed can end
            // before the chooser is rejected. With the chooser as context, the timer does nothing
            // once the chooser is gone.
            QTimer::singleShot(0, d, &QFileDialog::reject);
        });
    });
    cmdlgFile.ShowOpen();
    QCOMPARE(cmdlgFile.FileTitle, u"examen.zep"_s);
    QCOMPARE(QFileInfo(cmdlgFile.FileName).canonicalFilePath(),
             QFileInfo(archivo).canonicalFilePath());
}

void TstPlataforma::visor_data()
{
    QTest::addColumn<QString>("abridor"); // the desktop's opener; empty: none installed
    QTest::addColumn<bool>("abierto");
    QTest::newRow("abre") << u"exit 0"_s << true;
    QTest::newRow("no hay visor") << u"exit 3"_s << false;
    QTest::newRow("no hay abridor") << QString() << false;
}

// Whether a viewer could be started is known only once the desktop's opener
// ends; the answer comes then, and the opener gets the file's name whole.
void TstPlataforma::visor()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the viewer is Notepad, started without waiting for it");
#endif
    QFETCH(QString, abridor);
    QFETCH(bool, abierto);
    QTemporaryDir dir;
    const QString recibido = dir.filePath(u"recibido"_s);
    if (!abridor.isEmpty()) {
        QFile guion(dir.filePath(u"xdg-open"_s));
        QVERIFY(guion.open(QIODevice::WriteOnly));
        // The script saves its first argument without adding a newline and then ends with the
        // row's exit code. Both values are filled in by a single arg call, so a percent sign in
        // the path is not taken for a place marker.
        guion.write(
            u"#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n"_s.arg(recibido, abridor).toUtf8());
        // The script must be completely written and closed before it is run.
        guion.close();
        QVERIFY(guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // Made before PATH is changed, so the old value returns even if a check fails.
    const auto restaurar = qScopeGuard([&] { qputenv("PATH", path); });
    // PATH holds only this folder, so a real opener on the machine cannot be found and the row
    // without a script finds none. The script names its shell by full path for the same reason.
    qputenv("PATH", QFile::encodeName(dir.path()));

    // Spaces, a semicolon and "$(" would be split or expanded if the name passed through a shell
    // unquoted. The file itself need not exist, as the script only records its name.
    const QString archivo = dir.filePath(u"con espacios; y $(raro).TXT"_s);
    // Empty until the answer comes, which keeps "not answered yet" apart from an answer of false.
    std::optional<bool> respuesta;
    // The Plataforma is a temporary that is gone when this statement ends, so the answer must be
    // able to arrive without it.
    Plataforma().abrirVisor(archivo, [&](bool r) { respuesta = r; });
    QTRY_VERIFY(respuesta.has_value());
    QCOMPARE(*respuesta, abierto);
    // Without an opener nothing was run, so there is no recorded name to read.
    if (!abridor.isEmpty()) {
        QFile f(recibido);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), archivo);
    }
}

QTEST_MAIN(TstPlataforma)
#include "tst_plataforma.moc"
