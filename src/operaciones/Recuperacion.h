#pragma once

#include "operaciones/Operaciones.h"
#include "storage/CopiaDeRecuperacion.h"

#include <variant>

// What the user is told of the copy of values left unsaved: a copy that
// cannot be written, one an earlier run left damaged, and the question that
// offers one back. The copy itself (its codec, folder and lock) is storage's.
namespace Operaciones {

// Writes the window's copy: nothing when written, else what to tell. With
// no HOME (and no XDG_DATA_HOME) the user's data folder is no one's own: no copy is written (nor
// looked for at start), and that is what is told.
std::optional<Mensaje> guardarCopia(CopiaDeRecuperacion& copia, const ValoresSinGrabar& valores);

// The question that offers values left unsaved back: when they changed, the
// file they belong to, and the file asked for at start ("" for none).
QString preguntaDeRecuperacion(const ValoresSinGrabar& valores, const QString& pedido);

// A copy that an earlier run left, and the question that offers it back;
// its values as the fields can hold them (ajustarALosCampos), and what the
// user is told once they are back when any had to change.
struct CopiaOfrecida
{
    ValoresSinGrabar valores;
    QString pregunta;
    std::optional<Mensaje> aviso;
};
// At start: a copy to offer, a damaged copy set aside (what to tell), or nothing.
using CopiaHallada = std::variant<std::monostate, CopiaOfrecida, Mensaje>;
CopiaHallada buscarCopia(CopiaDeRecuperacion& copia, const QString& pedido = QString());

} // namespace Operaciones
