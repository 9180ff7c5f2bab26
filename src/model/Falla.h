#pragma once

#include <QString>

// The field of the window that a failed check points the user to.
enum class Campo
{
    IdECI,
    FechaECI,
    Corrector,
    IdCorrector,
    PwdCorrector,
    Estudiante, // with the entry's index 0..59
    Preg,       // with the row's index 0..14
    Cons,       // with the row's index 0..14
};

// Why the configuration cannot be written yet: the message the user reads and
// the field to put the focus into (its tab is tabDeCampo).
struct Falla
{
    QString mensaje;
    Campo campo = Campo::IdECI;
    int indice = 0;

    bool operator==(const Falla&) const = default;
};

// The tab that shows a field: 1 "ECI", 2 "Corrector", 3 "Estudiantes",
// 4 "Situaciones".
constexpr int tabDeCampo(Campo campo)
{
    switch (campo) {
    case Campo::IdECI:
    case Campo::FechaECI:
        return 1;
    case Campo::Corrector:
    case Campo::IdCorrector:
    case Campo::PwdCorrector:
        return 2;
    case Campo::Estudiante:
        return 3;
    case Campo::Preg:
    case Campo::Cons:
        return 4;
    }
    return 1;
}
