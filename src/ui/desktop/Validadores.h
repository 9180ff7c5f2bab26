#pragma once

#include <QString>
#include <QValidator>

// What a field may hold, whatever way the text arrives: typed, pasted,
// dropped or put there from code.

// The line a one-line field takes of a text that arrives: its first line
// with something in it (line ends before it are skipped), a tab made a
// blank (cells of a spreadsheet row stay apart) and any other control
// character left out.
QString lineaPegada(const QString& texto);

// A one-line field never holds a line end or any other control character:
// they would break the lines of the sheets and the summary. Pasted and
// dropped text arrives already as `lineaPegada` gives it; a text set whole
// (from code) is cut the same way.
class ValidadorDeLinea : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
};

// The date field's "#" positions take the digits 0 to 9 only; the mask by
// itself would take the digits of any script.
class ValidadorDeFecha : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
};
