/*
 * Declares the page that edits an exam's id and date, with two line edits whose text Pagina's
 * table carries to and from DatosECI.
 */
#pragma once

#include "ui/editor/Pagina.h"

class FocoDeCampos;
class QLineEdit;

// The "ECI" page: the exam's id and date.
class PaginaECI : public Pagina
{
public:
    PaginaECI(FocoDeCampos& foco, QWidget* padre);

    void poner(const DatosECI& datos) override;
    void leer(DatosECI& datos) const override;
    QWidget* primerCampo() const override;

    QList<QWidget*> ordenDelFoco() const;

private:
    QLineEdit* mskIdECI = nullptr;
    QLineEdit* mskFechaECI = nullptr;
};
