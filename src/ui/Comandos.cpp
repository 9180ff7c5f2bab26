// The window's four file commands: save, load, export and print. Each asks
// its questions here and leaves the work to the program's operations.

#include "ui/frmECIZep.h"

#include "listings/Planillas.h"
#include "operaciones/Operaciones.h"
#include "storage/ArchivoZep.h"
#include "ui/Resguardo.h"
#include "ui/TextosVentana.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr quint32 kFlagsGuardar = CommonDialog::kCarpetaDebeExistir | CommonDialog::kNombresLargos;
constexpr quint32 kFlagsAbrir =
    kFlagsGuardar | CommonDialog::kArchivoDebeExistir | CommonDialog::kOcultarSoloLectura;

} // namespace

void frmECIZep::avisar(const Operaciones::Mensaje& mensaje)
{
    m_plataforma->MsgBox(this, mensaje.texto, Plataforma::kIconoCritico,
                         TextosVentana::kTituloMensaje);
}

bool frmECIZep::hecho(const Operaciones::Escrito& escrito)
{
    if (escrito)
        avisar(*escrito);
    return !escrito;
}

void frmECIZep::cmdGrabar_Click()
{
    cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                       FormatoZep::kExtension.toUpper(), kFlagsGuardar);
    cmdlgFile.ShowSave();
    if (cmdlgFile.FileTitle.isEmpty())
        return;
    const QString elegido = cmdlgFile.FileName;
    cmdlgFile.FileName = nombreDeConfiguracion(elegido);

    // A failed check, or a value the file cannot hold, stops the save before
    // the roster moves.
    const auto preparada = Operaciones::prepararGrabacion(datos());
    if (const auto* falla = std::get_if<Falla>(&preparada)) {
        reaccionarA(*falla);
        return;
    }

    // Anything but a regular file is refused at once, before any question.
    if (const auto mensaje = Operaciones::revisarDestino(cmdlgFile.FileName)) {
        avisar(*mensaje);
        return;
    }
    // The name rule can point at another file than the one chosen
    // ("exam.v2.zep" is written as "exam.zep"); that one is never replaced
    // without the user's word. A name that differs only in its extension's
    // case ("exam.ZEP", as the chooser completes "exam") is the file meant.
    if (cmdlgFile.FileName.compare(elegido, Qt::CaseInsensitive) != 0 &&
        QFileInfo::exists(cmdlgFile.FileName)) {
        const int respuesta = m_plataforma->MsgBox(
            this,
            TextosVentana::kReemplazarOtro.arg(Operaciones::nombreParaMostrar(cmdlgFile.FileName)),
            Plataforma::kSiNo | Plataforma::kIconoPregunta, TextosVentana::kTituloMensaje);
        if (respuesta != Plataforma::kSi)
            return;
    }

    const auto& grabacion = std::get<Operaciones::Grabacion>(preparada);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        txtEstudiantes[i]->setText(grabacion.estudiantes.at(i));
        txtEstudiantes_LostFocus(i);
    }
    if (hecho(Operaciones::grabarConfiguracion(cmdlgFile.FileName, grabacion.registro)))
        m_resguardo->conocido(datos());
}

void frmECIZep::cmdRecuperar_Click()
{
    cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                       FormatoZep::kExtension.toUpper(), kFlagsAbrir);
    cmdlgFile.ShowOpen();
    if (cmdlgFile.FileTitle.isEmpty())
        return;
    recuperar(conExtension(cmdlgFile.FileName, FormatoZep::kExtension));
}

void frmECIZep::abrirArchivo(const QString& ruta)
{
    // As if the open chooser had returned the path: it becomes the name the
    // choosers offer next. A file given by name is read as it is named (the
    // desktop knows a configuration by its content); only a name with no
    // such file gets the chooser's ".zep".
    const QFileInfo info(ruta);
    cmdlgFile.FileTitle = info.fileName();
    const QString absoluta = QDir::toNativeSeparators(info.absoluteFilePath());
    const bool hay = info.exists() || info.isSymLink();
    recuperar(hay ? absoluta : conExtension(absoluta, FormatoZep::kExtension));
}

void frmECIZep::recuperar(const QString& ruta)
{
    cmdlgFile.FileName = ruta;
    const Operaciones::Carga carga = Operaciones::cargar(cmdlgFile.FileName);
    // A file that cannot be read changes nothing in the window; any file that
    // was read replaces every value, a refused one too.
    if (const auto* noLeido = std::get_if<Operaciones::NoLeido>(&carga)) {
        avisar(noLeido->mensaje);
        return;
    }
    LimpiarDatos();
    if (const auto* rechazado = std::get_if<Operaciones::Rechazado>(&carga)) {
        m_resguardo->conocido(DatosECI());
        avisar(rechazado->mensaje);
        return;
    }
    setWindowTitle(TextosVentana::kCaptionVentana);
    mostrarDatos(std::get<DatosECI>(carga));
    m_resguardo->conocido(datos());
}

void frmECIZep::EscribirPlanilla(const QString& ruta, const DatosECI& d,
                                 Operaciones::TipoPlanilla cual)
{
    const bool estudiantes = cual == Operaciones::TipoPlanilla::Estudiantes;
    using Escritura::Modo;

    // Anything but a regular file is refused at once, before any question.
    if (const auto mensaje = Operaciones::revisarDestino(ruta)) {
        avisar(*mensaje);
        return;
    }
    // A new sheet takes its name only while the name is free.
    if (!QFileInfo::exists(ruta)) {
        hecho(Operaciones::grabarPlanilla(ruta, cual, d, Modo::Crear));
        return;
    }
    const int respuesta = m_plataforma->MsgBox(
        this, estudiantes ? TextosVentana::kEstudiantesExiste : TextosVentana::kCorrectoresExiste,
        Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto3,
        TextosVentana::kTituloMensaje);
    if (respuesta != Plataforma::kSi && respuesta != Plataforma::kNo)
        return;
    const bool agregar = respuesta == Plataforma::kNo;
    if (!hecho(
            Operaciones::grabarPlanilla(ruta, cual, d, agregar ? Modo::Agregar : Modo::Reemplazar)))
        return;
    QString mensaje;
    if (estudiantes)
        mensaje =
            agregar ? TextosVentana::kEstudiantesAgregado : TextosVentana::kEstudiantesReemplazado;
    else
        mensaje =
            agregar ? TextosVentana::kCorrectoresAgregado : TextosVentana::kCorrectoresReemplazado;
    m_plataforma->MsgBox(this, mensaje, Plataforma::kSoloAceptar, TextosVentana::kTituloMensaje);
}

void frmECIZep::cmdExportar_Click()
{
    using Operaciones::TipoPlanilla;
    const struct
    {
        const QString& titulo;
        TipoPlanilla cual;
    } hojas[] = {
        {TextosVentana::kTituloExportarEstudiantes, TipoPlanilla::Estudiantes},
        {TextosVentana::kTituloExportarCorrectores, TipoPlanilla::Correctores},
    };
    for (const auto& hoja : hojas) {
        cmdlgFile.preparar(hoja.titulo, TextosVentana::kFiltroPlanilla,
                           Planilla::kExtension.toUpper(), kFlagsGuardar);
        cmdlgFile.FileName.clear();
        cmdlgFile.ShowSave();
        if (cmdlgFile.FileTitle.isEmpty())
            return; // a cancelled chooser ends the whole command
        cmdlgFile.FileName = conExtension(cmdlgFile.FileName, Planilla::kExtension);

        // A failed check skips this sheet; the next chooser still comes.
        const DatosECI d = datos();
        if (const auto falla = Operaciones::revisarParaListados(d))
            reaccionarA(*falla);
        else
            EscribirPlanilla(cmdlgFile.FileName, d, hoja.cual);
    }
}

void frmECIZep::cmdImprimir_Click()
{
    // The summary goes to the current folder of the program, replaced without
    // a question; the viewer opens it only once it is complete.
    const auto escrito = Operaciones::grabarResumen(QDir::currentPath(), datos());
    if (const auto* falla = std::get_if<Falla>(&escrito)) {
        reaccionarA(*falla);
        return;
    }
    if (const auto* mensaje = std::get_if<Operaciones::Mensaje>(&escrito)) {
        avisar(*mensaje);
        return;
    }
    const QString& ruta = std::get<QString>(escrito);
    m_plataforma->abrirVisor(ruta, [ventana = QPointer(this), ruta](bool abierto) {
        if (!abierto && ventana) {
            ventana->m_plataforma->MsgBox(
                ventana,
                TextosVentana::kNoSePudoAbrirVisor.arg(Operaciones::nombreParaMostrar(ruta)),
                Plataforma::kIconoExclamacion, TextosVentana::kTituloMensaje);
        }
    });
}
