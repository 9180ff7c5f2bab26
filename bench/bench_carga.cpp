// Loading the largest file into the window: from the file's bytes to every
// control set and the window repainted, on the offscreen platform.

#include "Ejemplos.h"
#include "storage/Registro.h"
#include "ui/editor/frmECIZep.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_CargarEnVentana(benchmark::State& estado)
{
    frmECIZep ventana;
    ventana.show();
    QApplication::processEvents();
    const QByteArray bytes = std::get<QByteArray>(ArmarRegistro(datosAlLimite()));
    for (auto _ : estado) {
        const RegistroLeido leido = LeerRegistro(bytes);
        ventana.LimpiarDatos();
        ventana.mostrarDatos(std::get<DatosECI>(leido));
        ventana.repaint();
    }
    if (!(ventana.datos() == datosAlLimite()))
        estado.SkipWithError("the window does not hold the file's values");
}
BENCHMARK(BM_CargarEnVentana)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
