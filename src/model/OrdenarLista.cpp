/*
 * Sorts a list in place by selection, and uses that to gather a roster's filled entries in order
 * ahead of its empty ones.
 */
#include "model/OrdenarLista.h"

void OrdenarLista(QStringList& lista, qsizetype ultimo)
{
    for (qsizetype i = 0; i < ultimo; ++i) {
        qsizetype posicion = i;
        for (qsizetype j = i + 1; j <= ultimo; ++j) {
            if (QString::compare(lista.at(j), lista.at(posicion), Qt::CaseSensitive) < 0)
                posicion = j;
        }
        lista.swapItemsAt(i, posicion);
    }
}

QStringList compactarEstudiantes(const QStringList& estudiantes)
{
    QStringList llenos;
    for (const QString& e : estudiantes) {
        if (!e.isEmpty())
            llenos.append(e);
    }
    // With no filled entry this passes -1, and the sort's loop never runs.
    OrdenarLista(llenos, llenos.size() - 1);
    while (llenos.size() < estudiantes.size())
        llenos.append(QString());
    return llenos;
}
