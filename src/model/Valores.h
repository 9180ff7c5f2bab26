#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "model/TextosRevision.h"

#include <array>

// Every value of the exam record, defined once: the checks, the field
// limits, the configuration file's writer and reader, the copy of unsaved
// values and the tests go through this table, so that a value added is one
// row here (and its widget, and its line in a listing that prints it).
struct Valor
{
    enum class Clase
    {
        Texto,  // one line of the code page's characters, no control character
        Fecha,  // a Texto the date field's mask "##/##/####" shows
        Opcion, // the corrector's slot, 0 or 1
        Marca,  // a flag
    };

    const char* enLaCopia; // its member's name in the copy of unsaved values
    Clase clase = Clase::Texto;
    int cuantos = 1; // 1, or one per student, row or area flag
    // Where a failed check points, with the entry's or row's index; the
    // tab is tabDeCampo(campo). Texts only.
    Campo campo = Campo::IdECI;
    // How a message names it ("Estudiante nro. %1" takes the number). Texts only.
    const QString* nombre = nullptr;
    // The window's label beside its field: single texts only (an entry or
    // a row is named by its place).
    const QString* etiqueta = nullptr;
    int largoEnCampo = 0;   // the most characters its field holds
    int largoEnArchivo = 0; // the most characters the configuration file takes
    // Counted only while its row is ticked: an unticked row's numbers are
    // neither stored nor listed.
    bool deFila = false;
    bool enZep = true;       // written to the configuration file
    bool enPlanillas = true; // printed on one of the two sheets
    bool enResumen = true;   // printed in ECI.TXT
    bool secreto = false;    // never quoted in a message, never printed
    // The file writes an empty entry as the one character ÿ: an entry that
    // is exactly it cannot be written.
    bool conMarcaDeVacia = false;

    QString& (*texto)(DatosECI&, int) = nullptr; // Texto, Fecha
    bool& (*marca)(DatosECI&, int) = nullptr;    // Marca
    int& (*opcion)(DatosECI&) = nullptr;         // Opcion

    const QString& textoDe(const DatosECI& d, int i) const
    {
        return texto(const_cast<DatosECI&>(d), i);
    }
    // The message's name of entry or row `i` (from 0).
    QString nombreDe(int i) const { return cuantos > 1 ? nombre->arg(i + 1) : *nombre; }
};

// The values in the order of the window's fields (the order the checks
// report in), each once.
inline constexpr auto kValores = std::to_array<Valor>({
    {.enLaCopia = "IdECI",
     .campo = Campo::IdECI,
     .nombre = &Textos::kNombreIdECI,
     .etiqueta = &Textos::kLabelIdECI,
     .largoEnCampo = DatosECI::kMaxTexto,
     .largoEnArchivo = DatosECI::kMaxTexto,
     .texto = [](DatosECI& d, int) -> QString& { return d.IdECI; }},
    {.enLaCopia = "FechaECI",
     .clase = Valor::Clase::Fecha,
     .campo = Campo::FechaECI,
     .nombre = &Textos::kNombreFecha,
     .etiqueta = &Textos::kLabelFecha,
     .largoEnCampo = DatosECI::kMaxTexto,
     .largoEnArchivo = DatosECI::kMaxTexto,
     .texto = [](DatosECI& d, int) -> QString& { return d.FechaECI; }},
    {.enLaCopia = "Corrector",
     .campo = Campo::Corrector,
     .nombre = &Textos::kNombreCorrector,
     .etiqueta = &Textos::kLabelCorrector,
     .largoEnCampo = DatosECI::kMaxTexto,
     .largoEnArchivo = DatosECI::kMaxTexto,
     .texto = [](DatosECI& d, int) -> QString& { return d.Corrector; }},
    {.enLaCopia = "IdCorrector",
     .campo = Campo::IdCorrector,
     .nombre = &Textos::kNombreIdCorrector,
     .etiqueta = &Textos::kLabelIdCorrector,
     .largoEnCampo = DatosECI::kMaxTexto,
     .largoEnArchivo = DatosECI::kMaxTexto,
     .texto = [](DatosECI& d, int) -> QString& { return d.IdCorrector; }},
    {.enLaCopia = "PwdCorrector",
     .campo = Campo::PwdCorrector,
     .nombre = &Textos::kNombreClave,
     .etiqueta = &Textos::kLabelClave,
     .largoEnCampo = DatosECI::kMaxTexto,
     .largoEnArchivo = DatosECI::kMaxTexto,
     .enPlanillas = false,
     .enResumen = false,
     .secreto = true,
     .texto = [](DatosECI& d, int) -> QString& { return d.PwdCorrector; }},
    {.enLaCopia = "CorrNo",
     .clase = Valor::Clase::Opcion,
     .opcion = [](DatosECI& d) -> int& { return d.CorrNo; }},
    {.enLaCopia = "Estudiantes",
     .cuantos = DatosECI::kEstudiantes,
     .campo = Campo::Estudiante,
     .nombre = &Textos::kNombreEstudiante,
     .largoEnCampo = DatosECI::kMaxEntrada,
     .largoEnArchivo = DatosECI::kMaxGuardable,
     .conMarcaDeVacia = true,
     .texto = [](DatosECI& d, int i) -> QString& { return d.Estudiantes[i]; }},
    {.enLaCopia = "Situaciones",
     .clase = Valor::Clase::Marca,
     .cuantos = DatosECI::kFilas,
     .marca = [](DatosECI& d, int i) -> bool& { return d.Situaciones[i]; }},
    {.enLaCopia = "Preg",
     .cuantos = DatosECI::kFilas,
     .campo = Campo::Preg,
     .nombre = &Textos::kNombrePreg,
     .largoEnCampo = DatosECI::kMaxNumero,
     .largoEnArchivo = DatosECI::kMaxNumero,
     .deFila = true,
     .texto = [](DatosECI& d, int i) -> QString& { return d.Preg[i]; }},
    {.enLaCopia = "Cons",
     .cuantos = DatosECI::kFilas,
     .campo = Campo::Cons,
     .nombre = &Textos::kNombreCons,
     .largoEnCampo = DatosECI::kMaxNumero,
     .largoEnArchivo = DatosECI::kMaxNumero,
     .deFila = true,
     .texto = [](DatosECI& d, int i) -> QString& { return d.Cons[i]; }},
    {.enLaCopia = "EIBAC",
     .clase = Valor::Clase::Marca,
     .cuantos = DatosECI::kAreas,
     .deFila = true,
     .marca = [](DatosECI& d, int i) -> bool& { return d.EIBAC[i]; }},
});

// Whether the value is text, which the checks, the limits and the copy's
// text members are about.
constexpr bool esTexto(const Valor& v)
{
    return v.clase == Valor::Clase::Texto || v.clase == Valor::Clase::Fecha;
}

// Each text value's entry or row, in the order of the window's fields: the
// single values, every student, then row by row its numbers (pregunta,
// situación); `f(valor, indice)` for each, until it returns true.
template <typename F> bool recorrerTextos(F&& f)
{
    for (const Valor& v : kValores) {
        if (!esTexto(v) || v.deFila)
            continue;
        for (int i = 0; i < v.cuantos; ++i) {
            if (f(v, i))
                return true;
        }
    }
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        for (const Valor& v : kValores) {
            if (esTexto(v) && v.deFila && f(v, r))
                return true;
        }
    }
    return false;
}

// The text value a field shows.
constexpr const Valor& valorDe(Campo campo)
{
    for (const Valor& v : kValores) {
        if (esTexto(v) && v.campo == campo)
            return v;
    }
    return kValores[0];
}
