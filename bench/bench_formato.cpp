// The file format and the listings, each beside memcpy of as many bytes as
// the record it works on: the floor of any work on those bytes.

#include "Ejemplos.h"
#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "storage/Registro.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Built on the first call and then shared by reference, so later iterations time the function
// under test and not the making of its input.
const DatosECI& grandes()
{
    static const DatosECI d = datosAlLimite();
    return d;
}
const QByteArray& registroGrande()
{
    // std::get throws if ArmarRegistro gave anything but bytes, so a failed build is never
    // measured as a record.
    static const QByteArray r = std::get<QByteArray>(ArmarRegistro(grandes()));
    return r;
}
const QByteArray& registroEjemplo()
{
    static const QByteArray r = esperado::registro();
    return r;
}

void memcpyDe(benchmark::State& estado, const QByteArray& bytes)
{
    // Allocated before the loop, so only the copy is timed.
    std::vector<char> destino(size_t(bytes.size()));
    for (auto _ : estado) {
        std::memcpy(destino.data(), bytes.constData(), size_t(bytes.size()));
        // Together with ClobberMemory this makes the compiler treat the copied bytes as used;
        // without them it could drop the memcpy.
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    // Total bytes over the run, from which the library derives a rate: 1,000 iterations over
    // 16,000 bytes count as 16,000,000.
    estado.SetBytesProcessed(estado.iterations() * bytes.size());
}

void BM_memcpy_grande(benchmark::State& s)
{
    memcpyDe(s, registroGrande());
}
void BM_memcpy_ejemplo(benchmark::State& s)
{
    memcpyDe(s, registroEjemplo());
}

void BM_LeerRegistro_grande(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(LeerRegistro(registroGrande()));
    // The same count per iteration as the memcpy of this record, so the two rates compare
    // directly.
    s.SetBytesProcessed(s.iterations() * registroGrande().size());
}
void BM_LeerRegistro_ejemplo(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(LeerRegistro(registroEjemplo()));
    s.SetBytesProcessed(s.iterations() * registroEjemplo().size());
}
void BM_ArmarRegistro_grande(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(ArmarRegistro(grandes()));
    // Counts the bytes of the record produced, not the size of the DatosECI read.
    s.SetBytesProcessed(s.iterations() * registroGrande().size());
}
void BM_ArmarRegistro_ejemplo(benchmark::State& s)
{
    // Made once outside the loop, so building the example is not timed.
    const DatosECI d = ejemploRegistro();
    for (auto _ : s)
        benchmark::DoNotOptimize(ArmarRegistro(d));
    s.SetBytesProcessed(s.iterations() * registroEjemplo().size());
}
void BM_PlanillaEstudiantes_grande(benchmark::State& s)
{
    // No byte count is set for the listings, so they report times without a rate.
    for (auto _ : s)
        benchmark::DoNotOptimize(ArmarPlanillaEstudiantes(grandes()));
}
void BM_PlanillaCorrectores_grande(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(ArmarPlanillaCorrectores(grandes()));
}
void BM_Resumen_grande(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(ArmarResumen(grandes()));
}

} // namespace

// Registration order is the default run order: each memcpy comes just before the reads and writes
// of the same record.
BENCHMARK(BM_memcpy_grande);
BENCHMARK(BM_LeerRegistro_grande);
BENCHMARK(BM_ArmarRegistro_grande);
BENCHMARK(BM_memcpy_ejemplo);
BENCHMARK(BM_LeerRegistro_ejemplo);
BENCHMARK(BM_ArmarRegistro_ejemplo);
BENCHMARK(BM_PlanillaEstudiantes_grande);
BENCHMARK(BM_PlanillaCorrectores_grande);
BENCHMARK(BM_Resumen_grande);
