// Any bytes at all go through the copy of unsaved values' reader without a
// crash, a hang or undefined behaviour; a copy it accepts is written again
// and read back to the same values, and its values, put as the fields hold
// them (ajustarALosCampos), fit every field: within its limit, no control
// character, a date the mask shows; a second pass changes nothing, so no
// value is changed without its word.

#include "model/CodePage.h"
#include "model/Validacion.h"
#include "storage/CopiaDeRecuperacion.h"

#include <cstdint>
#include <cstdlib>

namespace {

void cabe(const QString& valor, Campo campo)
{
    if (valor.size() > largoEnCampo(campo) || CodePage::tieneControles(valor))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo)
{
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const auto leida = desdeJson(bytes);
    if (!leida)
        return 0;
    const auto otra = desdeJson(aJson(*leida));
    if (!otra || !(otra->datos == leida->datos) || otra->tab != leida->tab ||
        otra->archivo != leida->archivo)
        std::abort();
    if (leida->datos.CorrNo != 0 && leida->datos.CorrNo != 1)
        std::abort();
    DatosECI d = leida->datos;
    const QStringList cambios = ajustarALosCampos(d);
    if (cambios.isEmpty() != (d == leida->datos))
        std::abort(); // a value changed without its word, or a word for nothing
    cabe(d.IdECI, Campo::IdECI);
    cabe(d.FechaECI, Campo::FechaECI);
    cabe(d.Corrector, Campo::Corrector);
    cabe(d.IdCorrector, Campo::IdCorrector);
    cabe(d.PwdCorrector, Campo::PwdCorrector);
    for (const QString& e : d.Estudiantes)
        cabe(e, Campo::Estudiante);
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        cabe(d.Preg[r], Campo::Preg);
        cabe(d.Cons[r], Campo::Cons);
    }
    if (!cabeEnMascaraFecha(d.FechaECI))
        std::abort();
    DatosECI segunda = d;
    if (!ajustarALosCampos(segunda).isEmpty() || !(segunda == d))
        std::abort();
    return 0;
}
