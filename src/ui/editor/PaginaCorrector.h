#pragma once

#include "ui/editor/Pagina.h"

#include <array>

class FocoDeCampos;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The "Corrector" page: the corrector's name, id and password, and the slot.
class PaginaCorrector : public Pagina
{
public:
    PaginaCorrector(FocoDeCampos& foco, QWidget* padre);

    void poner(const DatosECI& datos) override;
    void leer(DatosECI& datos) const override;
    QWidget* primerCampo() const override;

    QList<QWidget*> ordenDelFoco() const;
    // The toggle that shows the password: a value of no configuration.
    const QToolButton* verClave() const { return cmdVerClave; }

private:
    QLineEdit* mskCorrector = nullptr;
    QLineEdit* mskPwdCorrector = nullptr;
    QToolButton* cmdVerClave = nullptr;
    QWidget* fraCorrNo = nullptr;
    std::array<QRadioButton*, 2> optCorrNo{};
};
