#include "ui/editor/Comandos.h"

#include "model/ListaPegada.h"
#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "operaciones/Recuperacion.h"
#include "ui/desktop/CommonDialog.h"
#include "ui/desktop/Plataforma.h"
#include "ui/editor/Formulario.h"
#include "ui/editor/Pegado.h"
#include "ui/editor/Resguardo.h"
#include "ui/editor/TextosVentana.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr quint32 kFlagsGuardar = CommonDialog::kCarpetaDebeExistir | CommonDialog::kNombresLargos;
constexpr quint32 kFlagsAbrir =
    kFlagsGuardar | CommonDialog::kArchivoDebeExistir | CommonDialog::kOcultarSoloLectura;

// A file as the spoken outcome names it: its name alone, on one line.
QString nombreCorto(const QString& ruta)
{
    return mostrable(QFileInfo(ruta).fileName());
}

// The folder of a file the exam was saved to or read from, where the
// choosers open next.
QString carpetaDe(const QString& ruta)
{
    return QDir::toNativeSeparators(QFileInfo(ruta).absolutePath());
}

} // namespace

Comandos::Comandos(Formulario& formulario, CommonDialog& cmdlgFile, Resguardo& resguardo,
                   Pegado& pegado, QObject* padre)
    : QObject(padre), m_formulario(formulario), m_cmdlgFile(cmdlgFile), m_resguardo(resguardo),
      m_pegado(pegado)
{
}

void Comandos::avisar(const Operaciones::Mensaje& mensaje)
{
    m_formulario.avisar(mensaje.texto, Plataforma::kIconoCritico);
}

bool Comandos::hecho(const Operaciones::Resultado& resultado)
{
    if (const auto* falla = std::get_if<Falla>(&resultado))
        m_formulario.reaccionarA(*falla);
    else if (const auto* mensaje = std::get_if<Operaciones::Mensaje>(&resultado))
        avisar(*mensaje);
    else if (const auto* existe = std::get_if<Operaciones::YaExiste>(&resultado))
        avisar(Operaciones::noSePudoGrabar(existe->ruta, Textos::kYaExiste));
    return std::holds_alternative<Operaciones::Escrito>(resultado);
}

void Comandos::cmdGrabar_Click()
{
    m_cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                         Operaciones::kExtensionZep.toUpper(), kFlagsGuardar);
    m_cmdlgFile.ShowSave();
    if (m_cmdlgFile.FileTitle.isEmpty())
        return;
    const QString elegido = m_cmdlgFile.FileName;
    m_cmdlgFile.FileName = nombreDeConfiguracion(elegido);

    // A failed check, or a value the file cannot hold, stops the save before
    // the roster moves.
    const auto preparada = Operaciones::prepararGrabacion(m_formulario.datos());
    if (const auto* falla = std::get_if<Falla>(&preparada)) {
        m_formulario.reaccionarA(*falla);
        return;
    }

    // Anything but a regular file is refused at once, before any question.
    if (const auto mensaje = Operaciones::revisarDestino(m_cmdlgFile.FileName)) {
        avisar(*mensaje);
        return;
    }
    // The name rule can point at another file than the one chosen
    // ("exam.v2.zep" is written as "exam.zep"); that one is never replaced
    // without the user's word. A name that differs only in its extension's
    // case ("exam.ZEP", as the chooser completes "exam") is the file meant.
    if (m_cmdlgFile.FileName.compare(elegido, Qt::CaseInsensitive) != 0 &&
        Operaciones::hayAlgoEn(m_cmdlgFile.FileName)) {
        const int respuesta = m_formulario.avisar(
            TextosVentana::kReemplazarOtro.arg(
                Operaciones::nombreParaMostrar(m_cmdlgFile.FileName)),
            Plataforma::kSiNo | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto2);
        if (respuesta != Plataforma::kSi)
            return;
    }

    const auto& grabacion = std::get<Operaciones::Grabacion>(preparada);
    const auto antes = m_formulario.datos().Estudiantes;
    m_formulario.ponerEstudiantes(grabacion.estudiantes);
    const bool ordenados = m_formulario.datos().Estudiantes != antes;
    if (hecho(Operaciones::grabarConfiguracion(m_cmdlgFile.FileName, grabacion.registro))) {
        m_cmdlgFile.InitDir = carpetaDe(m_cmdlgFile.FileName);
        m_resguardo.conocido(m_formulario.datos(), m_cmdlgFile.FileName);
        m_formulario.anunciar(
            (ordenados ? TextosVentana::kAnuncioGrabadoOrdenado : TextosVentana::kAnuncioGrabado)
                .arg(nombreCorto(m_cmdlgFile.FileName)));
    }
}

void Comandos::cmdRecuperar_Click()
{
    m_cmdlgFile.preparar(TextosVentana::kTituloConfiguracion, TextosVentana::kFiltroConfiguracion,
                         Operaciones::kExtensionZep.toUpper(), kFlagsAbrir);
    m_cmdlgFile.ShowOpen();
    if (m_cmdlgFile.FileTitle.isEmpty())
        return;
    m_cmdlgFile.FileName =
        Operaciones::conExtension(m_cmdlgFile.FileName, Operaciones::kExtensionZep);
    recuperar(m_cmdlgFile.FileName, true);
}

void Comandos::abrirArchivo(const QString& ruta)
{
    // As if the open chooser had returned the path: it becomes the name the
    // choosers offer next. A file given by name is read as it is named (the
    // desktop knows a configuration by its content); only a name with no
    // such file gets the chooser's ".zep".
    const QFileInfo info(ruta);
    m_cmdlgFile.FileTitle = info.fileName();
    const QString absoluta = QDir::toNativeSeparators(info.absoluteFilePath());
    m_cmdlgFile.FileName = Operaciones::rutaPedida(absoluta);
    recuperar(m_cmdlgFile.FileName, false);
}

bool Comandos::puedeSoltar(const QString& ruta, bool enEstudiantes) const
{
    if (Operaciones::revisarSoltado(ruta, enEstudiantes))
        return false;
    return !(enEstudiantes && Operaciones::esListaDeEstudiantes(ruta)) ||
           !std::holds_alternative<Operaciones::Mensaje>(Operaciones::leerListaDeEstudiantes(ruta));
}

void Comandos::soltarArchivo(const QString& ruta, bool enEstudiantes)
{
    // Anything that cannot be taken where it was dropped is refused before
    // the window changes, saying what to drop where.
    if (const auto mensaje = Operaciones::revisarSoltado(ruta, enEstudiantes)) {
        avisar(*mensaje);
        return;
    }
    if (enEstudiantes && Operaciones::esListaDeEstudiantes(ruta)) {
        const auto leida = Operaciones::leerListaDeEstudiantes(ruta);
        const QString nombre = Operaciones::nombreParaMostrar(ruta);
        if (const auto* mensaje = std::get_if<Operaciones::Mensaje>(&leida)) {
            avisar(*mensaje);
        } else if (const auto* lista = std::get_if<ListaPegada>(&leida)) {
            m_pegado.pegarListaEnLaPrimeraVacia(*lista, nombre);
        } else {
            // A book with several sheets: each is offered in turn until one
            // is taken or the user cancels.
            const auto& hojas = std::get<Operaciones::HojasDeLibro>(leida);
            for (qsizetype i = 0; i < hojas.listas.size(); ++i) {
                const bool ultima = i + 1 == hojas.listas.size();
                const int respuesta =
                    m_formulario.avisar(Operaciones::preguntaDeHoja(hojas, i, nombre),
                                        (ultima ? Plataforma::kSiNo : Plataforma::kSiNoCancelar) |
                                            Plataforma::kIconoPregunta);
                if (respuesta == Plataforma::kSi) {
                    m_pegado.pegarListaEnLaPrimeraVacia(hojas.listas[i], nombre);
                    return;
                }
                if (respuesta != Plataforma::kNo)
                    return;
            }
        }
        return;
    }
    // As if the open chooser had returned the path, once the file is loaded.
    const QFileInfo info(ruta);
    if (recuperar(QDir::toNativeSeparators(info.absoluteFilePath()), true))
        m_cmdlgFile.FileTitle = info.fileName();
}

bool Comandos::puedeReemplazar(const QString& ruta)
{
    if (!m_resguardo.sinGrabar())
        return true;
    const int respuesta = m_formulario.avisar(
        TextosVentana::kPerderSinGrabar.arg(Operaciones::nombreParaMostrar(ruta)),
        Plataforma::kSiNo | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto2);
    return respuesta == Plataforma::kSi;
}

bool Comandos::recuperar(const QString& ruta, bool preguntar)
{
    const Operaciones::Carga carga = Operaciones::cargar(ruta);
    // A file that cannot be read changes nothing in the window; any file that
    // was read replaces every value, a refused one too, once the user says
    // so when values were left unsaved.
    if (const auto* noLeido = std::get_if<Operaciones::NoLeido>(&carga)) {
        avisar(noLeido->mensaje);
        return false;
    }
    if (preguntar && !puedeReemplazar(ruta))
        return false;
    m_cmdlgFile.FileName = ruta;
    m_cmdlgFile.InitDir = carpetaDe(ruta);
    if (const auto* rechazado = std::get_if<Operaciones::Rechazado>(&carga)) {
        rechazar(rechazado->mensaje);
        return true;
    }
    const auto& cargado = std::get<Operaciones::Cargado>(carga);
    m_formulario.LimpiarDatos();
    m_formulario.ponerCaption();
    m_formulario.mostrarDatos(cargado.datos);
    m_resguardo.conocido(m_formulario.datos(), ruta);
    if (cargado.aviso)
        m_formulario.avisar(cargado.aviso->texto, Plataforma::kIconoInformacion);
    return true;
}

void Comandos::rechazar(const Operaciones::Mensaje& mensaje)
{
    // A refused file clears the window all the same; values it held that
    // were not saved are offered back at once, and their copy stays on disk
    // until the user has answered.
    const auto sinGrabar = m_resguardo.retener();
    m_formulario.LimpiarDatos();
    avisar(mensaje);
    bool recuperados = false;
    if (sinGrabar) {
        const int respuesta = m_formulario.avisar(
            Operaciones::preguntaDeRecuperacion(*sinGrabar, QString()),
            Plataforma::kSiNo | Plataforma::kIconoPregunta | Plataforma::kEscapeNoDecide);
        // Unanswered (Escape, or the program told to end meanwhile), the
        // values come back too: only an explicit No lets them go.
        if (respuesta == Plataforma::kSi || respuesta == Plataforma::kSinRespuesta) {
            m_formulario.restaurar(*sinGrabar);
            recuperados = true;
        }
    }
    m_resguardo.retomar(recuperados);
}

void Comandos::EscribirPlanilla(const QString& ruta, const QString& texto,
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
    if (!Operaciones::hayAlgoEn(ruta)) {
        if (hecho(Operaciones::grabarPlanilla(ruta, texto, Modo::Crear)))
            m_formulario.anunciar(TextosVentana::kAnuncioPlanilla.arg(nombreCorto(ruta)));
        return;
    }
    const int respuesta = m_formulario.avisar(
        estudiantes ? TextosVentana::kEstudiantesExiste : TextosVentana::kCorrectoresExiste,
        Plataforma::kSiNoCancelar | Plataforma::kIconoPregunta | Plataforma::kBotonDefecto3,
        TextosVentana::kRespuestasPlanilla);
    if (respuesta != Plataforma::kSi && respuesta != Plataforma::kNo)
        return;
    const bool agregar = respuesta == Plataforma::kNo;
    if (!hecho(
            Operaciones::grabarPlanilla(ruta, texto, agregar ? Modo::Agregar : Modo::Reemplazar)))
        return;
    QString mensaje;
    if (estudiantes)
        mensaje =
            agregar ? TextosVentana::kEstudiantesAgregado : TextosVentana::kEstudiantesReemplazado;
    else
        mensaje =
            agregar ? TextosVentana::kCorrectoresAgregado : TextosVentana::kCorrectoresReemplazado;
    m_formulario.avisar(mensaje, Plataforma::kSoloAceptar);
}

void Comandos::cmdExportar_Click()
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
        m_cmdlgFile.preparar(hoja.titulo, TextosVentana::kFiltroPlanilla,
                             Salidas::kExtensionPlanilla.toUpper(), kFlagsGuardar);
        m_cmdlgFile.FileName.clear();
        m_cmdlgFile.ShowSave();
        if (m_cmdlgFile.FileTitle.isEmpty())
            return; // a cancelled chooser ends the whole command
        m_cmdlgFile.FileName =
            Operaciones::conExtension(m_cmdlgFile.FileName, Salidas::kExtensionPlanilla);

        // A failed check skips this sheet; the next chooser still comes.
        const auto preparadas = Operaciones::prepararPlanillas(m_formulario.datos());
        if (const auto* falla = std::get_if<Falla>(&preparadas))
            m_formulario.reaccionarA(*falla);
        else
            EscribirPlanilla(
                m_cmdlgFile.FileName,
                Operaciones::textoDe(std::get<Operaciones::Planillas>(preparadas), hoja.cual),
                hoja.cual);
    }
}

void Comandos::cmdImprimir_Click()
{
    // The summary goes to the current folder of the program, replaced without
    // a question; the viewer opens it only once it is complete, in a copy of
    // the bytes written, never what the folder holds by then.
    QByteArray escritos;
    const auto resultado = Operaciones::grabar(Salidas::kResumen, QDir::currentPath(), QString(),
                                               m_formulario.datos(), false, &escritos);
    if (!hecho(resultado))
        return;
    const QString ruta = std::get<Operaciones::Escrito>(resultado).ruta;
    const QString visor = Operaciones::rutaParaElVisor(ruta, escritos);
    if (visor.isEmpty()) {
        m_formulario.avisar(
            TextosVentana::kNoSePudoAbrirVisor.arg(Operaciones::nombreParaMostrar(ruta)),
            Plataforma::kIconoExclamacion);
        return;
    }
    m_formulario.abrirVisor(visor, [comandos = QPointer(this), ruta](bool abierto) {
        if (!comandos)
            return;
        if (abierto)
            comandos->m_formulario.anunciar(TextosVentana::kAnuncioResumen.arg(nombreCorto(ruta)));
        else
            comandos->m_formulario.avisar(
                TextosVentana::kNoSePudoAbrirVisor.arg(Operaciones::nombreParaMostrar(ruta)),
                Plataforma::kIconoExclamacion);
    });
}
