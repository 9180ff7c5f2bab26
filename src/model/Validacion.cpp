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
    if (texto.size() != 10 || texto.at(2) != u'/' || texto.at(5) != u'/')
        return false;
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
    return QDate(anio, mes, dia).isValid();
}

bool cabeEnMascaraFecha(const QString& fecha)
{
    if (fecha.size() != DatosECI::kFechaVacia.size())
        return false;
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
    const char32_t c =
        caracter.size() == 2 && caracter.at(0).isHighSurrogate() && caracter.at(1).isLowSurrogate()
            ? QChar::surrogateToUcs4(caracter.at(0), caracter.at(1))
            : caracter.at(0).unicode();
    using namespace Textos;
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
        default:
            return std::nullopt;
        }
    }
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

    const bool hayEstudiantes = std::any_of(datos.Estudiantes.begin(), datos.Estudiantes.end(),
                                            [](const QString& e) { return !e.isEmpty(); });
    if (!hayEstudiantes)
        return falla(Textos::kSinEstudiantes, Campo::Estudiante, 0);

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

// Whether one value can be written: `plantilla` names the value; `numero`
// completes it ("Estudiante nro. %1"), only once the value turns out not to
// fit, since most values do.
std::optional<Falla> revisarValor(const QString& valor, const QString& plantilla, Campo campo,
                                  int indice, int numero, bool registro)
{
    const bool codificable = CodePage::codificar(valor).has_value();
    const int maximo = largoMaximo(campo);
    const bool fechaAjena = registro && campo == Campo::FechaECI && !cabeEnMascaraFecha(valor);
    const bool cabe = codificable && !CodePage::tieneControles(valor) && !fechaAjena &&
                      !(registro && valor.size() > maximo) &&
                      !(registro && campo == Campo::Estudiante && valor.size() == 1 &&
                        valor.at(0) == QChar(0xFF));
    if (cabe)
        return std::nullopt;
    const QString nombre = numero > 0 ? plantilla.arg(numero) : plantilla;
    const QString malo = codificable ? QString() : CodePage::primerCaracterInvalido(valor);
    QString mensaje;
    if (CodePage::tieneControles(valor)) {
        mensaje = Textos::kCaracterDeControl.arg(nombre);
    } else if (!malo.isEmpty()) {
        if (campo == Campo::PwdCorrector) // never show any part of the password
            mensaje = Textos::kClaveNoGuardable.arg(nombre);
        else if (const auto invisible = caracterInvisible(malo))
            mensaje = (registro ? Textos::kCaracterInvisibleNoGuardable
                                : Textos::kCaracterInvisibleNoListable)
                          .arg(nombre, invisible->codigo, invisible->nombre);
        else
            mensaje = (registro ? Textos::kCaracterNoGuardable : Textos::kCaracterNoListable)
                          .arg(nombre, malo);
    } else if (registro && campo == Campo::Estudiante && valor.size() == 1 &&
               valor.at(0) == QChar(0xFF)) {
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
    return Falla{mensaje, campo, indice};
}

} // namespace

std::optional<Falla> revisarCodificacion(const DatosECI& datos, Destino destino)
{
    const bool registro = destino == Destino::Registro;
    const auto revisar = [registro](const QString& valor, const QString& plantilla, Campo campo,
                                    int indice, int numero = 0) {
        return revisarValor(valor, plantilla, campo, indice, numero, registro);
    };

    struct Simple
    {
        const QString* valor;
        const QString& nombre;
        Campo campo;
    };
    const Simple simples[] = {
        {&datos.IdECI, Textos::kNombreIdECI, Campo::IdECI},
        {&datos.FechaECI, Textos::kNombreFecha, Campo::FechaECI},
        {&datos.Corrector, Textos::kNombreCorrector, Campo::Corrector},
        {&datos.IdCorrector, Textos::kNombreIdCorrector, Campo::IdCorrector},
        {&datos.PwdCorrector, Textos::kNombreClave, Campo::PwdCorrector},
    };
    for (const Simple& s : simples) {
        if (s.campo == Campo::PwdCorrector && !registro)
            continue; // the listings never print the password
        if (auto f = revisar(*s.valor, s.nombre, s.campo, 0))
            return f;
    }
    for (int i = 0; i < DatosECI::kEstudiantes; ++i) {
        if (auto f = revisar(datos.Estudiantes[i], Textos::kNombreEstudiante, Campo::Estudiante, i,
                             i + 1))
            return f;
    }
    // An unticked row's numbers are neither stored nor listed.
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        if (!datos.Situaciones[r])
            continue;
        if (auto f = revisar(datos.Preg[r], Textos::kNombrePreg, Campo::Preg, r, r + 1))
            return f;
        if (auto f = revisar(datos.Cons[r], Textos::kNombreCons, Campo::Cons, r, r + 1))
            return f;
    }
    return std::nullopt;
}

QStringList controlesABlancos(DatosECI& datos)
{
    QStringList cambiados;
    const auto blanquear = [&cambiados](QString& valor, const QString& nombre) {
        if (!CodePage::tieneControles(valor))
            return;
        valor = CodePage::controlesABlancos(valor);
        cambiados.append(nombre);
    };
    blanquear(datos.IdECI, Textos::kNombreIdECI);
    blanquear(datos.FechaECI, Textos::kNombreFecha);
    blanquear(datos.Corrector, Textos::kNombreCorrector);
    blanquear(datos.IdCorrector, Textos::kNombreIdCorrector);
    blanquear(datos.PwdCorrector, Textos::kNombreClave);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        blanquear(datos.Estudiantes[i], Textos::kNombreEstudiante.arg(i + 1));
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        blanquear(datos.Preg[r], Textos::kNombrePreg.arg(r + 1));
        blanquear(datos.Cons[r], Textos::kNombreCons.arg(r + 1));
    }
    return cambiados;
}

QStringList ajustarALosCampos(DatosECI& datos)
{
    QStringList cambios;
    const auto ajustar = [&cambios](QString& valor, const QString& nombre, Campo campo) {
        if (CodePage::tieneControles(valor)) {
            valor = CodePage::controlesABlancos(valor);
            cambios.append(Textos::kAjusteBlancos.arg(nombre));
        }
        if (campo == Campo::FechaECI && !cabeEnMascaraFecha(valor)) {
            valor = DatosECI::kFechaVacia;
            cambios.append(Textos::kAjusteFecha.arg(nombre));
        }
        const int maximo = largoEnCampo(campo);
        if (valor.size() > maximo) {
            cambios.append(Textos::kAjusteRecortado.arg(nombre).arg(valor.size()).arg(maximo));
            valor.truncate(maximo);
        }
    };
    ajustar(datos.IdECI, Textos::kNombreIdECI, Campo::IdECI);
    ajustar(datos.FechaECI, Textos::kNombreFecha, Campo::FechaECI);
    ajustar(datos.Corrector, Textos::kNombreCorrector, Campo::Corrector);
    ajustar(datos.IdCorrector, Textos::kNombreIdCorrector, Campo::IdCorrector);
    ajustar(datos.PwdCorrector, Textos::kNombreClave, Campo::PwdCorrector);
    for (int i = 0; i < DatosECI::kEstudiantes; ++i)
        ajustar(datos.Estudiantes[i], Textos::kNombreEstudiante.arg(i + 1), Campo::Estudiante);
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        ajustar(datos.Preg[r], Textos::kNombrePreg.arg(r + 1), Campo::Preg);
        ajustar(datos.Cons[r], Textos::kNombreCons.arg(r + 1), Campo::Cons);
    }
    return cambios;
}

std::optional<Falla> revisar(const DatosECI& datos, Destino destino)
{
    if (auto falla = revisarDatos(datos))
        return falla;
    return revisarCodificacion(datos, destino);
}
