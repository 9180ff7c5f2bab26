// The window's four file commands: save, load, export and print.

#include "frmECIZep.h"

#include "TextosVentana.h"
#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/OrdenarLista.h"
#include "model/Validacion.h"
#include "storage/ArchivoZep.h"
#include "storage/Escritura.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kFlagsGuardar = CommonDialog::kCarpetaDebeExistir | CommonDialog::kNombresLargos;
constexpr quint32 kFlagsAbrir =
    kFlagsGuardar | CommonDialog::kArchivoDebeExistir | CommonDialog::kOcultarSoloLectura;

} // namespace

bool frmECIZep::revisarEscritura(Destino destino)
{
    const auto falla = revisarCodificacion(datos(), destino);
    if (falla)
        reaccionarA(*falla);
    return !falla;
}

bool frmECIZep::grabarArchivo(const QString& ruta,
                              const std::variant<QByteArray, QString>& contenido, bool agregar,
                              bool propio)
{
    QString error;
    const bool existia = QFileInfo(ruta).isFile(); // an earlier file, not a folder or a pipe
    const auto modo = agregar ? Escritura::Modo::Agregar : Escritura::Modo::Reemplazar;
    const auto enlaces = propio ? Escritura::Enlaces::Reemplazar : Escritura::Enlaces::Seguir;
    const bool escrito =
        std::holds_alternative<QByteArray>(contenido)
            ? Escritura::escribirArchivo(ruta, std::get<QByteArray>(contenido), modo, &error,
                                         enlaces)
            : Escritura::escribirTexto(ruta, std::get<QString>(contenido), modo, &error, enlaces);
    if (escrito)
        return true;
    QString mensaje = TextosArchivo::kNoSePudoGrabar.arg(QDir::toNativeSeparators(ruta), error);
    if (existia)
        mensaje += TextosVentana::kAnteriorIntacto;
    m_plataforma->MsgBox(this, mensaje, Plataforma::kIconoCritico, TextosVentana::kTituloMensaje);
    return false;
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

    // A value the file cannot hold stops the save before the roster moves.
    if (!ValidarDatos() || !revisarEscritura(Destino::Registro))
        return;

    // The name rule can point at another file than the one chosen
    // ("exam.v2.zep" is written as "exam.zep"); that one is never replaced
    // without the user's word.
    if (cmdlgFile.FileName != elegido && QFileInfo::exists(cmdlgFile.FileName)) {
        const int respuesta = m_plataforma->MsgBox(
            this, TextosVentana::kReemplazarOtro.arg(QDir::toNativeSeparators(cmdlgFile.FileName)),
            Plataforma::kSiNo | Plataforma::kIconoPregunta, TextosVentana::kTituloMensaje);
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
    cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                       FormatoZep::kExtension.toUpper(), kFlagsAbrir);
    cmdlgFile.ShowOpen();
    if (cmdlgFile.FileTitle.isEmpty())
        return;
    recuperar(cmdlgFile.FileName);
}

void frmECIZep::abrirArchivo(const QString& ruta)
{
    // As if the open chooser had returned the path: it becomes the name the
    // choosers offer next.
    const QFileInfo info(ruta);
    cmdlgFile.FileTitle = info.fileName();
    recuperar(QDir::toNativeSeparators(info.absoluteFilePath()));
}

void frmECIZep::recuperar(const QString& elegido)
{
    cmdlgFile.FileName = conExtension(elegido, FormatoZep::kExtension);

    const QString nombre = QDir::toNativeSeparators(cmdlgFile.FileName);
    const ArchivoLeido leido = LeerArchivo(cmdlgFile.FileName);
    const auto avisar = [this](const QString& mensaje) {
        m_plataforma->MsgBox(this, mensaje, Plataforma::kIconoCritico,
                             TextosVentana::kTituloMensaje);
    };
    // A file that cannot be read changes nothing in the window; any file that
    // was read replaces every value, a refused one too.
    if (const auto* noLegible = std::get_if<NoLegible>(&leido)) {
        avisar(TextosArchivo::kNoSePudoLeer.arg(nombre, noLegible->motivo));
        return;
    }
    LimpiarDatos();
    std::visit(
        [&](auto&& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, VersionIncompatible>) {
                avisar(TextosArchivo::kVersionIncompatible);
            } else if constexpr (std::is_same_v<T, ArchivoDanado>) {
                avisar(TextosArchivo::kArchivoDanado.arg(nombre, r.motivo));
            } else if constexpr (std::is_same_v<T, DatosECI>) {
                setWindowTitle(TextosVentana::kCaptionVentana);
                mostrarDatos(r);
            }
        },
        leido);
}

void frmECIZep::EscribirPlanilla(const QString& ruta, const QString& texto, TipoPlanilla cual)
{
    const bool estudiantes = cual == TipoPlanilla::Estudiantes;

    // Anything but a regular file is refused at once, before any question.
    if (!QFileInfo::exists(ruta) || !Escritura::noEsArchivoComun(ruta).isEmpty()) {
        grabarArchivo(ruta, texto, false);
        return;
    }
    const int respuesta = m_plataforma->MsgBox(
        this, estudiantes ? TextosVentana::kEstudiantesExiste : TextosVentana::kCorrectoresExiste,
        Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto3,
        TextosVentana::kTituloMensaje);
    if (respuesta != Plataforma::kSi && respuesta != Plataforma::kNo)
        return;
    const bool agregar = respuesta == Plataforma::kNo;
    if (!grabarArchivo(ruta, texto, agregar))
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
    struct Hoja
    {
        const QString& titulo;
        TipoPlanilla cual;
        QString (*armar)(const DatosECI&);
    };
    const Hoja hojas[] = {
        {TextosVentana::kTituloExportarEstudiantes, TipoPlanilla::Estudiantes,
         &ArmarPlanillaEstudiantes},
        {TextosVentana::kTituloExportarCorrectores, TipoPlanilla::Correctores,
         &ArmarPlanillaCorrectores},
    };
    for (const Hoja& hoja : hojas) {
        cmdlgFile.preparar(hoja.titulo, TextosVentana::kFiltroPlanilla,
                           Planilla::kExtension.toUpper(), kFlagsGuardar);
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
    // The summary goes to the current folder of the program, replaced without
    // a question; the viewer opens it only once it is complete.
    const QString ruta = QDir::current().absoluteFilePath(Resumen::kArchivo);
    if (!grabarArchivo(ruta, ArmarResumen(datos()), false, true))
        return;
    if (!m_plataforma->abrirVisor(ruta)) {
        m_plataforma->MsgBox(this,
                             TextosVentana::kNoSePudoAbrirVisor.arg(QDir::toNativeSeparators(ruta)),
                             Plataforma::kIconoExclamacion, TextosVentana::kTituloMensaje);
    }
}
