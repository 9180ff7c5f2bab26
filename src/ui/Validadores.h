#pragma once

#include <QString>
#include <QValidator>

// What a field may hold, whatever way the text arrives: typed, pasted,
// dropped or put there from code.

// A one-line field never holds a line end or any other control character:
// they would break the lines of the sheets and the summary. Of text that
// arrives with line ends only its first line is kept, a tab becomes a blank
// and any other control character is dropped.
class ValidadorDeLinea : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;

private:
    // The text with its control characters handled as above; `anterior` is
    // what the field held before, so that only the part that arrived is cut.
    static QString limpiar(const QString& anterior, const QString& texto, int* posicion);

    mutable QString m_anterior;
};

// The date field's "#" positions take the digits 0 to 9 only; the mask by
// itself would take the digits of any script.
class ValidadorDeFecha : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicion) const override;
};
