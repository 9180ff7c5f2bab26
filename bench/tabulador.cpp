// A field left with Tab, from the key to the window repainted, in the real
// window against its floor, a window with two plain line edits, paired in
// one process: rounds of the one and the other in turn (A B A B ...), each
// round a key typed and Tab pressed, then every event handled and what they
// changed repainted (the two fields, as a real Tab does; with
// --ventana-entera the whole window, which measures the window's size more
// than the Tab). Prints each figure's median, smallest and largest over the
// rounds, and the ratio of each pair. Run it on a slow disk to see that the
// window does not wait for it:
//   ECIZEP_SYNC_MS=50 LD_PRELOAD=build/tests/libsinsync.so
//   QT_QPA_PLATFORM=offscreen build/bench/tabulador [rondas] [--ventana-entera]
// (the library then also ends the program on a sync of the copy of unsaved
// values on the window's thread). The copy goes to a data folder of its own.

#include "ui/editor/frmECIZep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One key typed in the field with the focus, then Tab, until what they
// changed is repainted (or, with `entera`, the whole window): the time, in
// microseconds.
double tabular(QWidget& ventana, bool entera)
{
    QWidget* campo = QApplication::focusWidget();
    QElapsedTimer reloj;
    reloj.start();
    QTest::keyClick(campo, Qt::Key_X);
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
    if (entera)
        ventana.repaint();
    else
        QCoreApplication::sendPostedEvents(&ventana, QEvent::UpdateRequest);
    return double(reloj.nsecsElapsed()) / 1000.0;
}

struct Cifras
{
    double mediana, menor, mayor;
};

Cifras cifras(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

} // namespace

int main(int argc, char* argv[])
{
    const QTemporaryDir datos;
    qputenv("XDG_DATA_HOME", QFile::encodeName(datos.path()));
    QApplication app(argc, argv);
    const int rondas = argc > 1 ? std::max(3, atoi(argv[1])) : 30;
    const bool entera = argc > 2 && qstrcmp(argv[2], "--ventana-entera") == 0;

    frmECIZep editor;
    editor.show();
    QWidget piso;
    auto* fila = new QHBoxLayout(&piso);
    fila->addWidget(new QLineEdit(&piso));
    fila->addWidget(new QLineEdit(&piso));
    piso.show();
    QApplication::processEvents();
    QLineEdit* id = editor.findChild<QLineEdit*>(QStringLiteral("mskIdECI"));
    QLineEdit* primera = piso.findChild<QLineEdit*>();

    std::vector<double> a, b, razon;
    for (int i = 0; i < rondas; ++i) {
        // The exam's id, left for the date: the copy of unsaved values
        // follows each field left with a changed value.
        editor.activateWindow();
        id->setFocus();
        QApplication::processEvents();
        const double enEditor = tabular(editor, entera);
        piso.activateWindow();
        primera->setFocus();
        QApplication::processEvents();
        const double enPiso = tabular(piso, entera);
        a.push_back(enEditor);
        b.push_back(enPiso);
        razon.push_back(enEditor / enPiso);
    }
    editor.esperarCopia();
    const Cifras ca = cifras(a), cb = cifras(b), cr = cifras(razon);
    std::printf("rondas: %d, %s\n", rondas, entera ? "la ventana entera" : "lo que cambió");
    std::printf("editor (µs): mediana %.0f, menor %.0f, mayor %.0f\n", ca.mediana, ca.menor,
                ca.mayor);
    std::printf("piso   (µs): mediana %.0f, menor %.0f, mayor %.0f\n", cb.mediana, cb.menor,
                cb.mayor);
    std::printf("razón: mediana %.2f, menor %.2f, mayor %.2f\n", cr.mediana, cr.menor, cr.mayor);
    return 0;
}
