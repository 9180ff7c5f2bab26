#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <span>

class QLineEdit;
class QMimeData;
class QWidget;

// How the window's fields behave beyond what a line edit does by itself:
// each behaviour a small event filter that calls the window's own handlers.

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
    // The feedback's record of the field painted as focused.
    void pintadoConFoco(QLineEdit* campo) { m_conFoco = campo; }
    void pintadoSinFoco(QLineEdit* campo);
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

// A roster of several lines (a spreadsheet column) pasted into a student
// entry fills that entry and the following ones, one line each, all or
// nothing; a single line pastes as in any field. The same from the keys and
// from the entry's context menu.
class PegadoDeLista : public QObject
{
public:
    struct Acciones
    {
        std::function<void(const QString&)> avisar; // why nothing was pasted
        std::function<void(int)> llenada;           // an entry was filled
    };
    PegadoDeLista(std::span<QLineEdit* const> entradas, Acciones acciones, QObject* padre);

    // Pastes the clipboard's lines from entry `desde` on; false when it holds
    // a single line, which the entry pastes itself.
    bool pegar(int desde);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int indiceDe(const QObject* objeto) const;
    void menu(int indice, const QPoint& donde);

    std::span<QLineEdit* const> m_entradas;
    Acciones m_acciones;
};

// A single local file dragged over the window or any of its fields is
// loaded as "recupera" would; text dropped on a field is the field's own.
class ArchivoSoltado : public QObject
{
public:
    ArchivoSoltado(std::function<void(const QString&)> abrir, QObject* padre)
        : QObject(padre), m_abrir(std::move(abrir))
    {
    }

    // The single local file (not a folder) being dragged, or "" for anything else.
    static QString archivoDe(const QMimeData* datos);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(const QString&)> m_abrir;
};
