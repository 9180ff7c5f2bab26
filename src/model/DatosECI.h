#pragma once

#include <QString>

#include <array>

// One exam configuration ("ECI"): everything the editor window holds. The
// window is the owner of these values; this plain record is what the checks,
// the configuration file and the listings work on.
struct DatosECI
{
    static constexpr int kEstudiantes = 60;
    static constexpr int kFilas = 15;
    static constexpr int kAreasPorFila = 5;
    static constexpr int kAreas = kFilas * kAreasPorFila;

    // Limits of the window's fields. A student entry has none of its own, but
    // the configuration file gives every value a one-byte length, so no value
    // longer than 255 characters can be saved.
    static constexpr int kMaxTexto = 64;
    static constexpr int kMaxNumero = 2;
    static constexpr int kMaxGuardable = 255;
    // What a student entry holds as typed (a one-line field's own limit):
    // more than the file takes, which the checks tell at "graba".
    static constexpr int kMaxEntrada = 32767;

    // The text the cleared date field shows: the mask "##/##/####" with "_"
    // in every position not yet typed. It is not empty and is not a date.
    static inline const QString kFechaVacia = QStringLiteral("__/__/____");

    QString IdECI;
    QString FechaECI = kFechaVacia;
    QString Corrector;
    QString IdCorrector;
    QString PwdCorrector;
    int CorrNo = 0; // 0 = "corrector 1", 1 = "corrector 2"

    std::array<QString, kEstudiantes> Estudiantes;

    std::array<bool, kFilas> Situaciones = filasMarcadas();
    std::array<QString, kFilas> Preg;
    std::array<QString, kFilas> Cons;
    std::array<bool, kAreas> EIBAC{}; // row i owns flags 5i .. 5i+4

    bool operator==(const DatosECI&) const = default;

    static constexpr int indiceArea(int fila, int posicion)
    {
        return fila * kAreasPorFila + posicion;
    }

private:
    static constexpr std::array<bool, kFilas> filasMarcadas()
    {
        std::array<bool, kFilas> filas{};
        filas.fill(true);
        return filas;
    }
};

// The five area flags of a row, by position 0 to 4. The tag letter is what the
// configuration file stores for a ticked flag; the screen shows the columns
// right to left (E, I, B, A, C from the left) under stacked header letters;
// the listings print the label, which carries its leading blank.
struct Area
{
    QChar tag;
    const char16_t* encabezado; // header letters, top to bottom
    const char16_t* etiqueta;
};

inline const std::array<Area, DatosECI::kAreasPorFila>& areas()
{
    static const std::array<Area, DatosECI::kAreasPorFila> tabla{{
        {u'C', u"CC", u" [CC]"},
        {u'A', u"AC", u" [AC]"},
        {u'B', u"AB", u" [AB]"},
        {u'I', u"SIC", u" [SIC]"},
        {u'E', u"AED", u" [AEDS]"},
    }};
    return tabla;
}

// The label a flag's tag letter prints as in the listings; case counts, and a
// letter that is none of the five prints nothing.
QString etiquetaDeTag(QChar tag);
