/*
 * Keeps the table that ties each configuration value to the line edits showing it, and moves text
 * both ways through that table. A page fills it by calling mostrarValor() as it builds its
 * controls; loading, reading back and finding a failed field then just walk it, so a value that
 * was not registered is skipped by all of them.
 */
#include "ui/editor/Pagina.h"

#include "model/Valores.h"
#include "ui/desktop/Accesibilidad.h"
#include "ui/desktop/Controles.h"

#include <QLineEdit>

Pagina::Pagina(QWidget* padre) : QFrame(padre)
{
    // Marked before any control of the page is made: a screen reader may
    // ask for the page as soon as it has one.
    Accesibilidad::esPagina(this);
}

QLineEdit* Pagina::campoDe(const Falla& falla) const
{
    for (const auto& [campo, campos] : m_valores) {
        // value() rather than an index operator: an entry number outside the list gives null
        // instead of going out of bounds.
        if (campo == falla.campo)
            return campos.value(falla.indice);
    }
    return nullptr;
}

QList<QWidget*> Pagina::camposDeValores() const
{
    QList<QWidget*> campos;
    for (const auto& valor : m_valores) {
        for (QLineEdit* campo : valor.second)
            campos.append(campo);
    }
    return campos;
}

void Pagina::mostrarValor(Campo campo, QList<QLineEdit*> campos)
{
    for (QLineEdit* c : campos)
        c->setMaxLength(valorDe(campo).largoEnCampo);
    // A field's position in the list is the entry or row number later used to load, read and find
    // it, so callers must pass the fields in that order.
    m_valores.append({campo, std::move(campos)});
}

void Pagina::ponerValores(const DatosECI& datos)
{
    for (const auto& [campo, campos] : m_valores) {
        for (int i = 0; i < campos.size(); ++i)
            Controles::ponerTextoMascara(campos[i], valorDe(campo).textoDe(datos, i));
    }
}

void Pagina::leerValores(DatosECI& datos) const
{
    for (const auto& [campo, campos] : m_valores) {
        for (int i = 0; i < campos.size(); ++i)
            valorDe(campo).texto(datos, i) = Controles::textoDe(campos[i]);
    }
}

void Pagina::mostrarCamposDesdeElPrincipio()
{
    // The search goes by type through the page's descendants, so it also reaches fields that were
    // not registered in m_valores.
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        if (!campo->hasFocus())
            Controles::mostrarDesdeElPrincipio(campo);
    }
}
