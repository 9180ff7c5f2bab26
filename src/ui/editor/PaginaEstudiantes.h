#pragma once

#include "ui/editor/Pagina.h"

#include <QStringList>

#include <array>
#include <span>

class FocoDeCampos;
class QLabel;
class QLineEdit;

// The "Estudiantes" page: the 60 entries in six blocks of ten, each block
// with a label that names the entry that has the focus.
class PaginaEstudiantes : public Pagina
{
public:
    PaginaEstudiantes(FocoDeCampos& foco, QWidget* padre);

    void poner(const DatosECI& datos) override;
    void leer(DatosECI& datos) const override;
    QWidget* primerCampo() const override;

    std::span<QLineEdit* const> entradas() const { return txtEstudiantes; }
    // The roster as the save leaves it, each entry painted as when the user
    // leaves it.
    void ponerEstudiantes(const QStringList& estudiantes);

    void txtEstudiantes_GotFocus(int Index);
    void txtEstudiantes_LostFocus(int Index);

private:
    FocoDeCampos& m_foco;
    std::array<QLineEdit*, DatosECI::kEstudiantes> txtEstudiantes{};
    std::array<QLabel*, 6> lblEstudNo{};
};
