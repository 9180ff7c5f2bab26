// A drag source as a file manager is one: a small window that, once pressed,
// drags the files named on its command line, offering to copy, move or link
// them and proposing to move them, and then prints what the drop target
// answered ("copia", "mueve", "enlaza" or "nada"). It stays up, as a file
// manager does, so that the target can still read what was dropped.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

class Fuente : public QWidget
{
public:
    explicit Fuente(QList<QUrl> archivos) : m_archivos(std::move(archivos))
    {
        setWindowTitle(u"fuente de arrastre"_s);
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* datos = new QMimeData;
        datos->setUrls(m_archivos);
        QDrag arrastre(this);
        arrastre.setMimeData(datos);
        const Qt::DropAction hecha =
            arrastre.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
        const char* dicho = hecha == Qt::CopyAction   ? "copia"
                            : hecha == Qt::MoveAction ? "mueve"
                            : hecha == Qt::LinkAction ? "enlaza"
                                                      : "nada";
        std::printf("%s\n", dicho);
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_archivos;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> archivos;
    for (const QString& a : QApplication::arguments().mid(1))
        archivos.append(QUrl::fromLocalFile(a));
    Fuente fuente(archivos);
    fuente.move(600, 500);
    fuente.show();
    return QApplication::exec();
}
