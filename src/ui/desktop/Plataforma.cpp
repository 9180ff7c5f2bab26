#include "ui/desktop/Plataforma.h"

#include "model/Mostrable.h"
#include "ui/desktop/TextosEscritorio.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A message box's buttons: Spanish captions whatever Qt's own language; each
// button answers its code.
struct Boton
{
    QString texto;
    QMessageBox::ButtonRole rol;
    int respuesta;
};

QList<Boton> botonesDe(int estilo)
{
    using P = Plataforma;
    switch (estilo & 0x0F) {
    case P::kAceptarCancelar:
        return {{TextosEscritorio::kBotonAceptar, QMessageBox::AcceptRole, P::kAceptar},
                {TextosEscritorio::kBotonCancelar, QMessageBox::RejectRole, P::kCancelar}};
    case P::kSiNoCancelar:
        return {{TextosEscritorio::kBotonSi, QMessageBox::YesRole, P::kSi},
                {TextosEscritorio::kBotonNo, QMessageBox::NoRole, P::kNo},
                {TextosEscritorio::kBotonCancelar, QMessageBox::RejectRole, P::kCancelar}};
    case P::kSiNo:
        return {{TextosEscritorio::kBotonSi, QMessageBox::YesRole, P::kSi},
                {TextosEscritorio::kBotonNo, QMessageBox::NoRole, P::kNo}};
    default:
        return {{TextosEscritorio::kBotonAceptar, QMessageBox::AcceptRole, P::kAceptar}};
    }
}

// Ctrl+C in a box copies its message, as Windows' own boxes do, on every
// platform: a path or a reason to paste into a mail to whoever can help.
// The key reaches the box from whichever of its buttons has the focus.
class CopiarMensaje : public QObject
{
public:
    explicit CopiarMensaje(QMessageBox& caja) : m_caja(caja) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &m_caja && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
            const QString detalle = m_caja.informativeText();
            QGuiApplication::clipboard()->setText(
                detalle.isEmpty() ? m_caja.text() : m_caja.text() + u"\n\n"_s + detalle);
            return true;
        }
        return false;
    }

private:
    QMessageBox& m_caja;
};

} // namespace

int Plataforma::MsgBox(QWidget* padre, const QString& prompt, int estilo, const QString& titulo,
                       const QString& detalle)
{
    QMessageBox caja(padre);
    caja.setWindowTitle(titulo);
    caja.setText(prompt);
    caja.setInformativeText(detalle);

    switch (estilo & 0x70) {
    case kIconoCritico:
        caja.setIcon(QMessageBox::Critical);
        break;
    case kIconoPregunta:
        caja.setIcon(QMessageBox::Question);
        break;
    case kIconoExclamacion:
        caja.setIcon(QMessageBox::Warning);
        break;
    case kIconoInformacion:
        caja.setIcon(QMessageBox::Information);
        break;
    default:
        caja.setIcon(QMessageBox::NoIcon);
    }

    QList<QPushButton*> hechos;
    for (const Boton& b : botonesDe(estilo)) {
        QPushButton* boton = caja.addButton(b.texto, b.rol);
        boton->setProperty("respuesta", b.respuesta);
        hechos.append(boton);
    }
    const int defecto = (estilo & kBotonDefecto3) ? 2 : (estilo & kBotonDefecto2) ? 1 : 0;
    caja.setDefaultButton(hechos.value(defecto, hechos.first()));
    // Closing the box counts as its last button: Cancel, No, or the only OK;
    // or, where a No would let something go, as no answer at all (a button
    // nobody sees).
    if (estilo & kEscapeNoDecide) {
        QPushButton* ninguno = caja.addButton(QString(), QMessageBox::RejectRole);
        ninguno->setProperty("respuesta", int(kSinRespuesta));
        ninguno->hide();
        caja.setEscapeButton(ninguno);
    } else {
        caja.setEscapeButton(hechos.last());
    }

    CopiarMensaje copiar(caja);
    caja.installEventFilter(&copiar);

    caja.exec();
    // No button: the box went because the program is ending.
    const QAbstractButton* pulsado = caja.clickedButton();
    return pulsado ? pulsado->property("respuesta").toInt() : kSinRespuesta;
}

namespace {

#ifndef Q_OS_WIN
// The folder where this run's chooser settings go: in the user's own runtime
// folder, marked as in use by a lock the run holds while it lasts. Those of
// runs that ended without removing theirs (a kill) go as a chooser opens.
QString carpetaDeAjustes()
{
    const QString kPrefijo = u"ecizep-ajustes-"_s;
    const QString kEnUso = u".en-uso"_s;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QDir raiz(base.isEmpty() ? QDir::tempPath() : base);
    struct DeEstaCorrida
    {
        QTemporaryDir carpeta;
        QLockFile enUso;
        explicit DeEstaCorrida(const QDir& raiz, const QString& prefijo, const QString& enUso)
            : carpeta(raiz.filePath(prefijo + u"XXXXXX"_s)),
              enUso(QDir(carpeta.path()).filePath(enUso))
        {
            this->enUso.setStaleLockTime(0); // stale only when its run has ended
            this->enUso.tryLock(0);
        }
    };
    static DeEstaCorrida propia(raiz, kPrefijo, kEnUso);
    for (const QFileInfo& otra : raiz.entryInfoList(
             {kPrefijo + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Only the user's own: the temporary folder, where the runtime
        // folder falls back to, is everyone's.
        if (otra.filePath() == propia.carpeta.path() || otra.ownerId() != ::getuid())
            continue;
        QLockFile enUso(QDir(otra.filePath()).filePath(kEnUso));
        if (enUso.tryLock(0)) {
            enUso.unlock();
            QDir(otra.filePath()).removeRecursively();
        }
    }
    if (!propia.carpeta.isValid()) {
        static const QTemporaryDir enTemporales;
        return enTemporales.path();
    }
    return propia.carpeta.path();
}
#endif

#ifdef Q_OS_WIN
// Removes the user's registry key PATH if it holds neither a value nor a
// key; one that holds anything stays as it is.
void quitarSiVacia(const wchar_t* ruta)
{
    HKEY clave = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ruta, 0, KEY_READ, &clave) != ERROR_SUCCESS)
        return;
    DWORD claves = 1;
    DWORD valores = 1;
    const bool leida =
        RegQueryInfoKeyW(clave, nullptr, nullptr, nullptr, &claves, nullptr, nullptr, &valores,
                         nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(clave);
    if (leida && claves == 0 && valores == 0)
        RegDeleteKeyW(HKEY_CURRENT_USER, ruta);
}
#endif

// Qt's chooser keeps its history, its last folder and its view in Qt's
// settings when it closes; this program keeps nothing between runs. On
// Unix they go to a folder of this run's own (carpetaDeAjustes), removed
// when it ends; on Windows, where they go to the registry, the key is put
// back as it was once the chooser is gone, and the keys Qt's settings make
// just by being opened (Software\QtProject\OrganizationDefaults) go when
// they are left empty.
class AjustesDeEstaCorrida
{
public:
    AjustesDeEstaCorrida()
    {
#ifdef Q_OS_WIN
        QSettings ajustes(QSettings::UserScope, u"QtProject"_s);
        m_habia = ajustes.childGroups().contains(kGrupo);
        ajustes.beginGroup(kGrupo);
        for (const QString& clave : ajustes.allKeys())
            m_antes.insert(clave, ajustes.value(clave));
#else
        const QString carpeta = carpetaDeAjustes();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta);
#endif
    }
    ~AjustesDeEstaCorrida()
    {
#ifdef Q_OS_WIN
        {
            QSettings ajustes(QSettings::UserScope, u"QtProject"_s);
            ajustes.remove(kGrupo);
            if (m_habia) {
                ajustes.beginGroup(kGrupo);
                for (auto v = m_antes.cbegin(); v != m_antes.cend(); ++v)
                    ajustes.setValue(v.key(), v.value());
            }
        }
        quitarSiVacia(L"Software\\QtProject\\OrganizationDefaults");
        quitarSiVacia(L"Software\\QtProject");
#endif
    }
    AjustesDeEstaCorrida(const AjustesDeEstaCorrida&) = delete;
    AjustesDeEstaCorrida& operator=(const AjustesDeEstaCorrida&) = delete;

private:
#ifdef Q_OS_WIN
    static inline const QString kGrupo = u"FileDialog"_s;
    bool m_habia = false;
    QVariantMap m_antes;
#endif
};

// The chooser's type column in Spanish whatever the desktop's language:
// Qt's Spanish translation has no text for a folder or a drive, and a file's
// type is the system's description in the desktop's language.
class TiposEnEspanol : public QFileIconProvider
{
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return TextosEscritorio::kTipoUnidad;
        if (info.isDir())
            return TextosEscritorio::kTipoCarpeta;
        const QString extension = info.suffix();
        return extension.isEmpty() ? TextosEscritorio::kTipoArchivoSinExtension
                                   : TextosEscritorio::kTipoArchivo.arg(extension.toUpper());
    }
};

} // namespace

QString Plataforma::elegirArchivo(QWidget* padre, const PedidoArchivo& pedido)
{
    // Declared first, so that it acts once the chooser has saved its own.
    const AjustesDeEstaCorrida ajustes;
    TiposEnEspanol tipos; // outlives the chooser, which uses it
    QFileDialog dialogo(padre, pedido.titulo);
    dialogo.setIconProvider(&tipos);
    // Replacing an existing file is the calling command's decision.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialogo.setAcceptMode(pedido.abrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialogo.setFileMode(pedido.debeExistir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);

    // "Description (*.x) | *.x": Qt reads the patterns from the parentheses.
    const QStringList partes = pedido.filtro.split(u'|');
    QString descripcion = partes.value(0).trimmed();
    const QString patron = partes.value(1).trimmed();
    if (!patron.isEmpty() && !descripcion.contains(u'('))
        descripcion += u" ("_s + patron + u')';
    dialogo.setNameFilter(descripcion);

    QString sufijo = pedido.extension;
    if (sufijo.startsWith(u'.'))
        sufijo.remove(0, 1);
    // A bare name typed into the open chooser must find the file the load
    // then reads: the load completes a name with the lower-case extension.
    dialogo.setDefaultSuffix(pedido.abrir ? sufijo.toLower() : sufijo);

    if (!pedido.nombre.isEmpty()) {
        const QFileInfo ofrecido(pedido.nombre);
        dialogo.setDirectory(ofrecido.absolutePath());
        dialogo.selectFile(ofrecido.fileName());
    } else if (!pedido.carpeta.isEmpty() && QFileInfo(pedido.carpeta).isDir()) {
        dialogo.setDirectory(pedido.carpeta);
    } else {
        dialogo.setDirectory(QDir::currentPath());
    }

    // A new file can only go into a folder that exists: such a path keeps
    // the user in the chooser, told why, with the name as typed.
    for (;;) {
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return {};
        const QFileInfo elegido(dialogo.selectedFiles().constFirst());
        if (!pedido.carpetaDebeExistir || QFileInfo(elegido.absolutePath()).isDir())
            return QDir::toNativeSeparators(elegido.filePath());
        MsgBox(&dialogo,
               TextosEscritorio::kCarpetaNoExiste.arg(nombreParaMostrar(elegido.absolutePath())),
               kIconoExclamacion, pedido.tituloDeAvisos);
        dialogo.selectFile(elegido.filePath());
    }
}

void Plataforma::abrirVisor(const QString& rutaAbsoluta, std::function<void(bool)> listo)
{
#ifdef Q_OS_WIN
    // Notepad takes the name as one argument; nothing passes through a shell.
    listo(QProcess::startDetached(u"notepad"_s, {rutaAbsoluta}));
#else
    // The desktop's opener, given the name as one argument. It says whether
    // a viewer could be found only when it ends, so it is followed without
    // being waited for; it has no parent and its own session, so that
    // neither the editor's end nor its terminal's ends the viewer.
    const QString abridor = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (abridor.isEmpty()) {
        listo(false);
        return;
    }
    auto* proceso = new QProcess;
    proceso->setProgram(abridor);
    proceso->setArguments({rutaAbsoluta});
    proceso->setStandardInputFile(QProcess::nullDevice());
    proceso->setStandardOutputFile(QProcess::nullDevice());
    proceso->setStandardErrorFile(QProcess::nullDevice());
    proceso->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(proceso, &QProcess::finished, proceso,
                     [proceso, listo](int codigo, QProcess::ExitStatus estado) {
                         listo(estado == QProcess::NormalExit && codigo == 0);
                         proceso->deleteLater();
                     });
    QObject::connect(proceso, &QProcess::errorOccurred, proceso,
                     [proceso, listo](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         listo(false);
                         proceso->deleteLater();
                     });
    proceso->start();
#endif
}
