// The window's four file commands: save, load, export and print.

#include "frmECIZep.h"

#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/CodePage.h"
#include "model/OrdenarLista.h"
#include "model/Textos.h"
#include "model/Validacion.h"
#include "storage/Escritura.h"
#include "storage/Registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kFlagsGuardar = CommonDialog::kCarpetaDebeExistir | CommonDialog::kNombresLargos;
constexpr quint32 kFlagsAbrir =
    kFlagsGuardar | CommonDialog::kArchivoDebeExistir | CommonDialog::kOcultarSoloLectura;

// No configuration file is larger than this; whatever follows the record is
// never read, so a huge file chosen by mistake is not loaded whole.
constexpr qint64 kMaxLectura = 64 * 1024;

// The save's name: the file's own name cut at its first "." and given
// ".zep". Only the name is cut, so a dotted folder keeps the file where the
// user chose it.
QString nombreDeConfiguracion(const QString& ruta)
{
    const qsizetype barra = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(QDir::separator()));
    const QString carpeta = ruta.left(barra + 1);
    QString nombre = ruta.mid(barra + 1);
    const qsizetype punto = nombre.indexOf(u'.');
    if (punto >= 0)
        nombre.truncate(punto);
    return carpeta + nombre + FormatoZep::kExtension;
}

// Adds the extension unless the name already ends in it, in any case.
QString conExtension(const QString& ruta, const QString& extension)
{
    return ruta.right(extension.size()).toLower() == extension ? ruta : ruta + extension;
}

} // namespace

bool frmECIZep::revisarEscritura(Destino destino)
{
    const auto falla = revisarCodificacion(datos(), destino);
    if (falla)
        reaccionarA(*falla);
    return !falla;
}

bool frmECIZep::grabarArchivo(const QString& ruta, const QByteArray& bytes, bool agregar,
                              bool propio)
{
    QString error;
    const bool existia = QFileInfo(ruta).isFile(); // an earlier file, not a folder or a pipe
    if (Escritura::escribirArchivo(
            ruta, bytes, agregar ? Escritura::Modo::Agregar : Escritura::Modo::Reemplazar, &error,
            propio ? Escritura::Enlaces::Reemplazar : Escritura::Enlaces::Seguir))
        return true;
    QString mensaje = Textos::kNoSePudoGrabar.arg(QDir::toNativeSeparators(ruta), error);
    if (existia)
        mensaje += Textos::kAnteriorIntacto;
    m_plataforma->MsgBox(this, mensaje, Plataforma::kIconoCritico, Textos::kTituloMensaje);
    return false;
}

void frmECIZep::cmdGrabar_Click()
{
    cmdlgFile.preparar(Textos::kTituloConfiguracion, Textos::kFiltroConfiguracion,
                       Textos::kExtensionConfiguracion, kFlagsGuardar);
    cmdlgFile.ShowSave();
    if (cmdlgFile.FileTitle.isEmpty())
        return;
    const QString elegido = cmdlgFile.FileName;
    cmdlgFile.FileName = nombreDeConfiguracion(elegido);

    // A value the file cannot hold stops the save before the roster moves.
    if (!ValidarDatos() || !revisarEscritura(Destino::Registro))
        return;

    // The name rule can point at another file than the one chosen
    // ("exam.v2.zep" is written as "exam.zep"); that one is never replaced
    // without the user's word.
    if (cmdlgFile.FileName != elegido && QFileInfo::exists(cmdlgFile.FileName)) {
        const int respuesta = m_plataforma->MsgBox(
            this, Textos::kReemplazarOtro.arg(QDir::toNativeSeparators(cmdlgFile.FileName)),
            Plataforma::kSiNo | Plataforma::kIconoPregunta, Textos::kTituloMensaje);
        if (respuesta != Plataforma::kSi)
            return;
    }

    QStringList roster;
    for (const QLineEdit* e : txtEstudiantes)
        roster.append(e->text());
    roster = compactarEstudiantes(roster);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i]->setText(roster.at(i));
        txtEstudiantes_LostFocus(i);
    }

    const RegistroArmado registro = ArmarRegistro(datos());
    if (registro.falla) {
        reaccionarA(*registro.falla);
        return;
    }
    grabarArchivo(cmdlgFile.FileName, registro.bytes, false);
}

void frmECIZep::cmdRecuperar_Click()
{
    cmdlgFile.preparar(Textos::kTituloConfiguracion, Textos::kFiltroConfiguracion,
                       Textos::kExtensionConfiguracion, kFlagsAbrir);
    cmdlgFile.ShowOpen();
    if (cmdlgFile.FileTitle.isEmpty())
        return;
    cmdlgFile.FileName = conExtension(cmdlgFile.FileName, FormatoZep::kExtension);
    const QString ruta = cmdlgFile.FileName;

    // A file that cannot be read changes nothing in the window. Only a
    // regular file is opened: a pipe would keep the window waiting.
    QFile archivo(ruta);
    QByteArray bytes;
    QString motivo = Escritura::noEsArchivoComun(ruta);
    if (motivo.isEmpty()) {
        if (archivo.open(QIODevice::ReadOnly))
            bytes = archivo.read(kMaxLectura);
        if (archivo.error() != QFileDevice::NoError)
            motivo = archivo.errorString();
    }
    if (!motivo.isEmpty()) {
        m_plataforma->MsgBox(this, Textos::kNoSePudoLeer.arg(QDir::toNativeSeparators(ruta), motivo),
                             Plataforma::kIconoCritico, Textos::kTituloMensaje);
        return;
    }
    archivo.close();

    LimpiarDatos();
    const RegistroLeido leido = LeerRegistro(bytes);
    if (std::holds_alternative<VersionIncompatible>(leido)) {
        m_plataforma->MsgBox(this, Textos::kVersionIncompatible, Plataforma::kIconoCritico,
                             Textos::kTituloMensaje);
        return;
    }
    if (const auto* dano = std::get_if<ArchivoDanado>(&leido)) {
        m_plataforma->MsgBox(
            this, Textos::kArchivoDanado.arg(QDir::toNativeSeparators(ruta), dano->motivo),
            Plataforma::kIconoCritico, Textos::kTituloMensaje);
        return;
    }
    setWindowTitle(Textos::kCaptionVentana + Textos::kVersion);
    mostrarDatos(std::get<DatosECI>(leido));
}

void frmECIZep::EscribirPlanilla(const QString& ruta, const QString& texto, TipoPlanilla cual)
{
    const bool estudiantes = cual == TipoPlanilla::Estudiantes;
    // The values passed the code-page check before the sheet was built.
    const QByteArray bytes = CodePage::codificar(texto).value_or(QByteArray());

    // Anything but a regular file is refused at once, before any question.
    if (!QFileInfo::exists(ruta) || !Escritura::noEsArchivoComun(ruta).isEmpty()) {
        grabarArchivo(ruta, bytes, false);
        return;
    }
    const int respuesta = m_plataforma->MsgBox(
        this, estudiantes ? Textos::kEstudiantesExiste : Textos::kCorrectoresExiste,
        Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto3,
        Textos::kTituloMensaje);
    if (respuesta != Plataforma::kSi && respuesta != Plataforma::kNo)
        return;
    const bool agregar = respuesta == Plataforma::kNo;
    if (!grabarArchivo(ruta, bytes, agregar))
        return;
    QString mensaje;
    if (estudiantes)
        mensaje = agregar ? Textos::kEstudiantesAgregado : Textos::kEstudiantesReemplazado;
    else
        mensaje = agregar ? Textos::kCorrectoresAgregado : Textos::kCorrectoresReemplazado;
    m_plataforma->MsgBox(this, mensaje, Plataforma::kSoloAceptar, Textos::kTituloMensaje);
}

void frmECIZep::cmdExportar_Click()
{
    struct Hoja
    {
        const QString& titulo;
        TipoPlanilla cual;
        QString (*armar)(const DatosECI&);
    };
    const Hoja hojas[] = {
        {Textos::kTituloExportarEstudiantes, TipoPlanilla::Estudiantes, &ArmarPlanillaEstudiantes},
        {Textos::kTituloExportarCorrectores, TipoPlanilla::Correctores, &ArmarPlanillaCorrectores},
    };
    for (const Hoja& hoja : hojas) {
        cmdlgFile.preparar(hoja.titulo, Textos::kFiltroPlanilla, Textos::kExtensionPlanilla,
                           kFlagsGuardar);
        cmdlgFile.FileName.clear();
        cmdlgFile.ShowSave();
        if (cmdlgFile.FileTitle.isEmpty())
            return; // a cancelled chooser ends the whole command
        cmdlgFile.FileName = conExtension(cmdlgFile.FileName, Planilla::kExtension);

        // A failed check skips this sheet; the next chooser still comes.
        if (!ValidarDatos() || !revisarEscritura(Destino::Listados))
            continue;
        EscribirPlanilla(cmdlgFile.FileName, hoja.armar(datos()), hoja.cual);
    }
}

void frmECIZep::cmdImprimir_Click()
{
    if (!ValidarDatos() || !revisarEscritura(Destino::Listados))
        return;
    const QByteArray bytes = CodePage::codificar(ArmarResumen(datos())).value_or(QByteArray());
    // The summary goes to the current folder of the program, replaced without
    // a question; the viewer opens it only once it is complete.
    const QString ruta = QDir::current().absoluteFilePath(Resumen::kArchivo);
    if (!grabarArchivo(ruta, bytes, false, true))
        return;
    if (!m_plataforma->abrirVisor(ruta)) {
        m_plataforma->MsgBox(this, Textos::kNoSePudoAbrirVisor.arg(QDir::toNativeSeparators(ruta)),
                             Plataforma::kIconoExclamacion, Textos::kTituloMensaje);
    }
}
