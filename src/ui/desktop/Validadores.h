#pragma once

#include <QString>
#include <QValidator>

// What a field may hold, whatever way the text arrives: typed, pasted,
// dropped or put there from code.

// The line a one-line field takes of a text that arrives: its first line
// (CR LF, LF or CR end it) with something in it (line ends before it are
// skipped), in composed form (NFC); a tab and the other breaks some programs
// write (U+2028, U+2029, NEL, VT, FF) made a blank, and any other control
// character left out. The five characters of the code page's undefined
// bytes are no controls (CodePage.h): they stay, as the file gave them.
QString lineaPegada(const QString& texto);

// A one-line field never holds a line end or any other control character:
// they would break the lines of the sheets and the summary. Pasted and
// dropped text arrives already as `lineaPegada` gives it; a text set whole
// (from code) is cut the same way. What is typed is put in composed form
// (NFC), as a letter and its accent typed apart are one character.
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
