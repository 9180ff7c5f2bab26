#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// The field feedback: every field that gains or loses the focus runs its
// handler, the old field's loss before the new field's gain. Focus that
// leaves and comes back with the whole window (a message box, a menu,
// another window) has not moved between fields and runs nothing, unless the
// program itself sent the focus to the field meanwhile.
class FocoDeCampos : public QObject
{
public:
    using Manejador = std::function<void()>;
    using QObject::QObject;

    void seguir(QLineEdit* campo, Manejador gana, Manejador pierde);
    // A masked field: its face, its first grey, and the feedback, which
    // compares its masked text whole (the cleared date "__/__/____" is filled).
    void seguirMascara(QLineEdit* campo);
    // The look of a field with the focus (blue), and once it leaves: white
    // when the text is filled, grey when empty, shown from its beginning.
    void pintarConFoco(QLineEdit* campo);
    void pintarSinFoco(QLineEdit* campo, const QString& texto);
    // Puts the focus into a field from code, its feedback included, also
    // while the window is not yet active again after a message box.
    void darFoco(QWidget* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cambio(QLineEdit* campo, bool gana);

    struct Manejadores
    {
        Manejador gana, pierde;
    };
    QHash<const QObject*, Manejadores> m_manejadores;
    QWidget* m_focoPedido = nullptr; // where the program last sent the focus, until it arrives
    QLineEdit* m_conFoco = nullptr;  // the field now painted as focused
};
