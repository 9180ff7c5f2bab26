// Any values at all (any length, any character, a row unticked with its
// numbers) go through ArmarRegistro without a crash or undefined behaviour;
// the writer refuses exactly what the checks refuse, with their Falla, and
// what it writes LeerRegistro takes back as the window had it: the writer
// never writes what the reader would refuse.

#include "model/Validacion.h"
#include "storage/Registro.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

// The values from the bytes: UTF-8 text split at 0x1F, one part per value
// in the window's order (missing ones empty); the first byte's bits give
// the slot, and each row's byte of the last part its tick and five flags.
DatosECI valoresDe(QByteArrayView bytes)
{
    DatosECI d;
    if (bytes.isEmpty())
        return d;
    const unsigned char marcas = static_cast<unsigned char>(bytes.front());
    d.CorrNo = marcas & 1;
    bytes = bytes.sliced(1);
    QList<QString> partes;
    while (!bytes.isEmpty()) {
        const qsizetype fin = bytes.indexOf('\x1F');
        const QByteArrayView parte = fin < 0 ? bytes : bytes.first(fin);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        partes.append(utf8.decode(parte));
        bytes = fin < 0 ? QByteArrayView() : bytes.sliced(fin + 1);
    }
    qsizetype k = 0;
    const auto siguiente = [&partes, &k] { return k < partes.size() ? partes[k++] : QString(); };
    for (QString* valor : {&d.IdECI, &d.FechaECI, &d.Corrector, &d.IdCorrector, &d.PwdCorrector})
        *valor = siguiente();
    for (QString& e : d.Estudiantes)
        e = siguiente();
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        d.Preg[r] = siguiente();
        d.Cons[r] = siguiente();
    }
    const QString filas = siguiente();
    for (int r = 0; r < DatosECI::kFilas && r < filas.size(); ++r) {
        const char16_t b = filas.at(r).unicode();
        d.Situaciones[r] = b & 1;
        for (int j = 0; j < DatosECI::kAreasPorFila; ++j)
            d.EIBAC[DatosECI::indiceArea(r, j)] = (b >> (j + 1)) & 1;
    }
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo)
{
    const DatosECI d = valoresDe(QByteArrayView(datos, qsizetype(largo)));
    const auto falla = revisarCodificacion(d, Destino::Registro);
    const RegistroArmado armado = ArmarRegistro(d);
    if (const auto* motivo = std::get_if<Falla>(&armado)) {
        if (!falla || !(*falla == *motivo))
            std::abort(); // refused without the checks' word
        return 0;
    }
    if (falla)
        std::abort(); // written though the checks refuse it
    const RegistroLeido leido = LeerRegistro(std::get<QByteArray>(armado));
    const auto* vuelta = std::get_if<DatosECI>(&leido);
    if (!vuelta)
        std::abort(); // written, and then called damaged
    // The file keeps neither an unticked row's numbers and flags nor any slot
    // but the two.
    DatosECI esperado = d;
    esperado.CorrNo = d.CorrNo == 0 ? 0 : 1;
    for (int r = 0; r < DatosECI::kFilas; ++r) {
        if (esperado.Situaciones[r])
            continue;
        esperado.Preg[r].clear();
        esperado.Cons[r].clear();
        for (int j = 0; j < DatosECI::kAreasPorFila; ++j)
            esperado.EIBAC[DatosECI::indiceArea(r, j)] = false;
    }
    if (!(*vuelta == esperado))
        std::abort();
    return 0;
}
