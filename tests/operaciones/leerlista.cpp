// A roster dropped on the window's students, read as the drop reads it
// (Operaciones::leerListaDeEstudiantes), for the shared-folder test, which
// runs it as the victim: prints "lista" and the entries, one a line, for a
// roster; "hojas" and each sheet's name for a book of several; or the
// message, and then ends 1.

#include "operaciones/Operaciones.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    QTextStream salida(stdout);
    if (argc != 2) {
        salida << "uso: leerlista ARCHIVO\n";
        return 2;
    }
    const auto leida = Operaciones::leerListaDeEstudiantes(QFile::decodeName(argv[1]));
    if (const auto* mensaje = std::get_if<Operaciones::Mensaje>(&leida)) {
        salida << "mensaje " << mensaje->texto << '\n';
        return 1;
    }
    if (const auto* lista = std::get_if<ListaPegada>(&leida)) {
        salida << "lista\n";
        for (const QString& linea : lista->lineas)
            salida << linea << '\n';
        return 0;
    }
    salida << "hojas\n";
    for (const QString& nombre : std::get<Operaciones::HojasDeLibro>(leida).nombres)
        salida << nombre << '\n';
    return 0;
}
