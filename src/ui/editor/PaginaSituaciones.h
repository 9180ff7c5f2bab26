#pragma once

#include "ui/editor/Pagina.h"

#include <array>

class QCheckBox;
class QLineEdit;

// The "Situaciones" page: 15 rows, each a switch, the question and
// situation numbers and five area flags under their stacked headings.
class PaginaSituaciones : public Pagina
{
public:
    explicit PaginaSituaciones(QWidget* padre);

    // The flags of an unticked row are put as unticked.
    void poner(const DatosECI& datos) override;
    void leer(DatosECI& datos) const override;
    QWidget* primerCampo() const override;

    // Every flag as stored, those of unticked rows too (they keep their
    // ticks while hidden).
    void ponerAreas(const DatosECI& datos);

    // The switches, then the numbers row by row.
    QList<QWidget*> ordenDelFoco() const;
    QList<QWidget*> ordenDeAreas() const;

    void chkSituaciones_Click(int Index);

private:
    void crearCabeceras();
    // A row's look: numbers enabled on white and flags shown, or disabled
    // on grey and hidden.
    void pintarFila(int fila, bool marcada);

    std::array<QCheckBox*, DatosECI::kFilas> chkSituaciones{};
    std::array<QLineEdit*, DatosECI::kFilas> txtPreg{};
    std::array<QLineEdit*, DatosECI::kFilas> txtCons{};
    std::array<QCheckBox*, DatosECI::kAreas> chkEIBAC{};
};
