// Any bytes at all go through LeerRegistro without a crash, a hang or
// undefined behaviour; a record it accepts, shown as the window shows it
// (what a field cannot show made blanks), is written again with
// ArmarRegistro, read back to the same values, and written to the same bytes.

#include "model/Validacion.h"
#include "storage/Registro.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo)
{
    const QByteArray bytes(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const RegistroLeido leido = LeerRegistro(bytes);
    const auto* leidos = std::get_if<DatosECI>(&leido);
    if (!leidos)
        return 0;
    DatosECI mostrados = *leidos;
    controlesABlancos(mostrados);
    const DatosECI* valores = &mostrados;
    const RegistroArmado armado = ArmarRegistro(*valores);
    const auto* bytesArmados = std::get_if<QByteArray>(&armado);
    if (!bytesArmados)
        std::abort(); // every value the reader accepts can be written again
    const RegistroLeido otra = LeerRegistro(*bytesArmados);
    const auto* valoresOtra = std::get_if<DatosECI>(&otra);
    if (!valoresOtra || !(*valoresOtra == *valores))
        std::abort();
    const RegistroArmado armadoOtra = ArmarRegistro(*valoresOtra);
    const auto* bytesOtra = std::get_if<QByteArray>(&armadoOtra);
    if (!bytesOtra || *bytesOtra != *bytesArmados)
        std::abort();
    return 0;
}
