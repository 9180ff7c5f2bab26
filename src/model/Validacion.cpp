/*
 * Decides whether a record may be written to a destination and reports the first value that
 * prevents it, with the field and index to point at; it also repairs values in place so that the
 * fields can show them. revisar() first runs the fixed checks of revisarDatos(), then
 * revisarCodificacion(), which walks the text values with recorrerTextos() and judges each one in
 * revisarValor(). The two repairing functions use the same walk but never stop it, so they reach
 * every text value. Nothing is remembered between calls: the results depend on the record and the
 * destination alone.
 */
#include "model/Validacion.h"

#include "model/CodePage.h"
#include "model/TextosCopia.h"
#include "model/TextosRevision.h"

#include <QDate>

using namespace Qt::StringLiterals;

#include <algorithm>
#include <functional>

bool esFechaValida(const QString& texto)
{
    // The length is tested first, which keeps every later at() within the text.
    if (texto.size() != 10 || texto.at(2) != u'/' || texto.at(5) != u'/')
        return false;
    // Reads a run of plain digits, or gives -1 at the first other character, so a prompt "_" left
    // in the mask or a sign makes the date incomplete. With four digits at most, the sum cannot
    // overflow.
    const auto numero = [&texto](qsizetype desde, qsizetype largo) {
        int valor = 0;
        for (qsizetype i = desde; i < desde + largo; ++i) {
            const char16_t c = texto.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            valor = valor * 10 + (c - u'0');
        }
        return valor;
    };
    const int dia = numero(0, 2);
    const int mes = numero(3, 2);
    const int anio = numero(6, 4);
    if (dia < 0 || mes < 0 || anio < 0)
        return false;
    // QDate knows the length of each month and the leap years: 29/02/2024 passes, 29/02/2023 does
    // not.
    return QDate(anio, mes, dia).isValid();
}

bool cabeEnMascaraFecha(const QString& fecha)
{
    if (fecha.size() != DatosECI::kFechaVacia.size())
        return false;
    // Only the shape counts here, not the calendar: "99/99/9999" and a half-typed "1_/__/____"
    // both pass, though esFechaValida() refuses them.
    for (qsizetype i = 0; i < fecha.size(); ++i) {
        const QChar c = fecha.at(i);
        const bool ok = (i == 2 || i == 5) ? c == u'/' : (c == u'_' || (c >= u'0' && c <= u'9'));
        if (!ok)
            return false;
    }
    return true;
}

std::optional<CaracterInvisible> caracterInvisible(const QString& caracter)
{
    if (caracter.isEmpty())
        return std::nullopt;
    // A surrogate pair is joined into its code point; a lone half stays as it is and gets its name
    // from the Other_Surrogate case below.
    const char32_t c =
        caracter.size() == 2 && caracter.at(0).isHighSurrogate() && caracter.at(1).isLowSurrogate()
            ? QChar::surrogateToUcs4(caracter.at(0), caracter.at(1))
            : caracter.at(0).unicode();
    using namespace Textos;
    // These characters are all of the format category, so they must be looked up before the
    // switch, which would give them only the general name.
    static const std::pair<char32_t, const QString*> propios[] = {
        {0x061C, &kInvisibleMarcaArabe},        {0x200B, &kInvisibleEspacioCero},
        {0x200C, &kInvisibleNoUnion},           {0x200D, &kInvisibleUnion},
        {0x200E, &kInvisibleIzquierdaADerecha}, {0x200F, &kInvisibleDerechaAIzquierda},
        {0x2060, &kInvisibleUnionDePalabras},   {0xFEFF, &kInvisibleOrdenDeBytes},
    };
    const QString* nombre = nullptr;
    for (const auto& [codigo, propio] : propios) {
        if (codigo == c)
            nombre = propio;
    }
    if (!nombre && ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)))
        nombre = &kInvisibleDireccion;
    if (!nombre) {
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            nombre = &kInvisibleCombinante;
            break;
        case QChar::Other_Format:
            nombre = &kInvisibleFormato;
            break;
        case QChar::Separator_Space:
            nombre = &kInvisibleEspacio;
            break;
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            nombre = &kInvisibleSeparador;
            break;
        case QChar::Other_Control:
            nombre = &kInvisibleControl;
            break;
        case QChar::Other_PrivateUse:
            nombre = &kInvisiblePrivado;
            break;
        case QChar::Other_NotAssigned:
            nombre = &kInvisibleSinAsignar;
            break;
        case QChar::Other_Surrogate:
            nombre = &kInvisibleSuplente;
            break;
        // Letters, digits, punctuation and symbols show by themselves, so the caller quotes them.
        default:
            return std::nullopt;
        }
    }
    // Padded to at least four digits, longer codes being left whole: 0xAD gives "U+00AD" and
    // 0xE0001 gives "U+E0001".
    return CaracterInvisible{
        u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'), *nombre};
}

namespace {

// The values' own checks, in their fixed order: the first that fails, or
// nothing. Run first by revisar(), the one entry point.
std::optional<Falla> revisarDatos(const DatosECI& datos)
{
    const auto falla = [](const QString& mensaje, Campo campo, int indice = 0) {
        return Falla{mensaje, campo, indice};
    };

    if (datos.IdECI.isEmpty())
        return falla(Textos::kIdECIInvalido, Campo::IdECI);
    if (!esFechaValida(datos.FechaECI))
        return falla(Textos::kFechaInvalida, Campo::FechaECI);
    if (datos.Corrector.isEmpty())
        return falla(Textos::kCorrectorInvalido, Campo::Corrector);
    if (datos.IdCorrector.isEmpty())
        return falla(Textos::kIdCorrectorInvalido, Campo::IdCorrector);
    if (datos.PwdCorrector.isEmpty())
        return falla(Textos::kClaveInvalida, Campo::PwdCorrector);

    // One written entry is enough, wherever it stands; empty entries before or between others are
    // accepted.
    const bool hayEstudiantes = std::any_of(datos.Estudiantes.begin(), datos.Estudiantes.end(),
                                            [](const QString& e) { return !e.isEmpty(); });
    if (!hayEstudiantes)
        return falla(Textos::kSinEstudiantes, Campo::Estudiante, 0);

    // Only ticked rows need both numbers, and a record with no ticked row passes. Indices start at
    // 0 but messages count from 1: r = 4 is reported as "preg/situac 5".
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        if (!datos.Situaciones[r])
            continue;
        if (datos.Preg[r].isEmpty())
            return falla(Textos::kFaltaPregunta.arg(r + 1), Campo::Preg, r);
        if (datos.Cons[r].isEmpty())
            return falla(Textos::kFaltaSituacion.arg(r + 1), Campo::Cons, r);
    }
    return std::nullopt;
}

} // namespace

namespace {

// Whether entry or row `i` of the value can be written; its name is only
// made once the value turns out not to fit, since most values do.
std::optional<Falla> revisarValor(const QString& valor, const Valor& v, int i, bool registro)
{
    const bool codificable = CodePage::codificar(valor).has_value();
    const int maximo = v.largoEnArchivo;
    // revisar() has already refused such a date through esFechaValida(); this matters when
    // revisarCodificacion() is called by itself.
    const bool fechaAjena =
        registro && v.clase == Valor::Clase::Fecha && !cabeEnMascaraFecha(valor);
    const bool esMarcaDeVacia =
        registro && v.conMarcaDeVacia && valor.size() == 1 && valor.at(0) == QChar(0xFF);
    // Control characters and characters outside the code page fail for both destinations; length,
    // date shape and the empty-entry mark count only for the configuration file. A student of 300
    // characters can thus be listed, but not stored within the file's 255.
    const bool cabe = codificable && !CodePage::tieneControles(valor) && !fechaAjena &&
                      !(registro && valor.size() > maximo) && !esMarcaDeVacia;
    if (cabe)
        return std::nullopt;
    const QString nombre = v.nombreDe(i);
    const QString malo = codificable ? QString() : CodePage::primerCaracterInvalido(valor);
    QString mensaje;
    // The order of the branches picks the message when a value has several faults: a control
    // character is told first, and its message quotes nothing, so it suits the password too.
    if (CodePage::tieneControles(valor)) {
        mensaje = Textos::kCaracterDeControl.arg(nombre);
    } else if (!malo.isEmpty()) {
        if (v.secreto) // never show any part of the password
            mensaje = Textos::kClaveNoGuardable.arg(nombre);
        else if (const auto invisible = caracterInvisible(malo))
            mensaje = (registro ? Textos::kCaracterInvisibleNoGuardable
                                : Textos::kCaracterInvisibleNoListable)
                          .arg(nombre, invisible->codigo, invisible->nombre);
        else
            mensaje = (registro ? Textos::kCaracterNoGuardable : Textos::kCaracterNoListable)
                          .arg(nombre, malo);
    } else if (esMarcaDeVacia) {
        // The file stores an empty entry as this one character; an entry
        // that is exactly it would come back empty.
        mensaje = Textos::kMarcaDeVacia.arg(nombre);
    } else if (registro && valor.size() > maximo) {
        // Every character that passed above is exactly one byte in the file.
        mensaje = Textos::kDemasiadoLargo.arg(nombre).arg(valor.size()).arg(maximo);
    } else if (fechaAjena) {
        // The file's reader takes no other date than the mask shows.
        mensaje = Textos::kFechaInvalida;
    } else {
        return std::nullopt;
    }
    return Falla{mensaje, v.campo, v.cuantos > 1 ? i : 0};
}

} // namespace

std::optional<Falla> revisarCodificacion(const DatosECI& datos, Destino destino)
{
    const bool registro = destino == Destino::Registro;
    std::optional<Falla> falla;
    // Returning true ends the walk, so `falla` keeps the first failure in field order; false goes
    // on to the next value.
    recorrerTextos([&](const Valor& v, int i) {
        if (registro ? !v.enZep : !(v.enPlanillas || v.enResumen))
            return false; // the listings never print the password
        if (v.deFila && !datos.Situaciones[i])
            return false; // an unticked row's numbers are neither stored nor listed
        falla = revisarValor(v.textoDe(datos, i), v, i, registro);
        return falla.has_value();
    });
    return falla;
}

QStringList controlesABlancos(DatosECI& datos)
{
    QStringList cambiados;
    // Unticked rows are changed and named as well, unlike in revisarCodificacion(), which skips
    // them.
    recorrerTextos([&](const Valor& v, int i) {
        QString& valor = v.texto(datos, i);
        if (CodePage::tieneControles(valor)) {
            valor = CodePage::controlesABlancos(valor);
            cambiados.append(v.nombreDe(i));
        }
        return false;
    });
    return cambiados;
}

QStringList ajustarALosCampos(DatosECI& datos)
{
    QStringList cambios;
    recorrerTextos([&](const Valor& v, int i) {
        QString& valor = v.texto(datos, i);
        const QString nombre = v.nombreDe(i);
        // Blanks come before the date test: a tab inside a date becomes a space, which the mask
        // cannot show, so that date is then cleared too.
        if (CodePage::tieneControles(valor)) {
            valor = CodePage::controlesABlancos(valor);
            cambios.append(Textos::kAjusteBlancos.arg(nombre));
        }
        // A date of the right shape but not in the calendar, such as 31/02/2024, is kept;
        // revisar() refuses it later.
        if (v.clase == Valor::Clase::Fecha && !cabeEnMascaraFecha(valor)) {
            valor = DatosECI::kFechaVacia;
            cambios.append(Textos::kAjusteFecha.arg(nombre));
        }
        // The text is made before the cut because it reports the original length.
        if (valor.size() > v.largoEnCampo) {
            cambios.append(
                Textos::kAjusteRecortado.arg(nombre).arg(valor.size()).arg(v.largoEnCampo));
            valor.truncate(v.largoEnCampo);
        }
        return false;
    });
    return cambios;
}

std::optional<Falla> revisar(const DatosECI& datos, Destino destino)
{
    // These checks do not look at the destination, so a listing also needs the password filled in,
    // though it never prints it.
    if (auto falla = revisarDatos(datos))
        return falla;
    return revisarCodificacion(datos, destino);
}
