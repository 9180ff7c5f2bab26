#include "storage/Registro.h"

#include "model/CodePage.h"
#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "model/TextosRevision.h"
#include "model/Validacion.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using namespace Textos;

// Names a field for the user ("el registro de estudiante 7"); the text is
// only made when the field turns out damaged, since sound files are the rule.
struct Donde
{
    const QString& plantilla;
    int numero = -1;
    QString texto() const { return numero < 0 ? plantilla : plantilla.arg(numero); }
};

// Walks the record one counted field at a time and never past the end. The
// first damage found sticks: every later read gives an empty value (index 0),
// so the caller can read on and ask once whether the record was sound.
class Lector
{
public:
    explicit Lector(const QByteArray& bytes) : m_bytes(bytes) {}

    bool danado() const { return !m_motivo.isEmpty(); }
    const QString& motivo() const { return m_motivo; }
    void danar(const QString& motivo)
    {
        if (!danado())
            m_motivo = motivo;
    }

    // The raw bytes of the next field, a view into the record (which outlives
    // the reader); `donde` names it for the user.
    QByteArrayView bytes(const Donde& donde)
    {
        if (danado())
            return {};
        const qsizetype largo =
            m_pos < m_bytes.size() ? static_cast<unsigned char>(m_bytes.at(m_pos)) : 0;
        if (m_pos >= m_bytes.size() || m_pos + 1 + largo > m_bytes.size()) {
            danar(kDanoTermina.arg(donde.texto()));
            return {};
        }
        const QByteArrayView valor(m_bytes.constData() + m_pos + 1, largo);
        m_pos += 1 + largo;
        return valor;
    }

    // A text that its field in the window can show whole: at most `maximo`
    // characters, each one a character of the code page.
    QString texto(const Donde& donde, int maximo)
    {
        return decodificar(bytes(donde), donde, maximo);
    }

    // Every byte is a character of the code page (the five it leaves
    // undefined are the C1 controls of the same number); control characters
    // are read as they are, and the load shows them as a field can.
    QString decodificar(QByteArrayView valor, const Donde& donde, int maximo)
    {
        const auto texto = CodePage::decodificar(valor);
        if (!texto)
            danar(kDanoCaracter.arg(donde.texto()));
        else if (texto->size() > maximo)
            danar(kDanoLargo.arg(donde.texto()).arg(texto->size()).arg(maximo));
        return danado() ? QString() : *texto;
    }

    // A record's index: plain decimal digits (no sign, no blanks) from 0 to `maximo`.
    int indice(const Donde& donde, int maximo)
    {
        const QByteArrayView texto = bytes(donde);
        if (danado())
            return 0;
        // No index has more than two digits; a longer text is not read as a
        // number at all, so its value cannot overflow.
        bool numero = !texto.isEmpty() && texto.size() <= 3;
        int valor = 0;
        for (qsizetype i = 0; numero && i < texto.size(); ++i) {
            const char c = texto.at(i);
            numero = c >= '0' && c <= '9';
            valor = valor * 10 + (c - '0');
        }
        if (!numero)
            danar(kDanoIndiceNoNumero.arg(mostrable(QString::fromLatin1(texto)), donde.texto()));
        else if (valor > maximo)
            danar(kDanoIndiceRango.arg(valor).arg(donde.texto()).arg(maximo));
        return danado() ? 0 : valor;
    }

    // The index `n` read in the record `donde`: `numero` holds the number
    // (from 1) of the record that named it first, 0 while none has.
    void unaVez(int& numero, int n, const Donde& donde)
    {
        if (danado())
            return;
        if (numero != 0)
            danar(kDanoIndiceRepetido.arg(n).arg(Donde{donde.plantilla, numero}.texto(),
                                                 donde.texto()));
        else
            numero = donde.numero;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    QString m_motivo;
};

} // namespace

namespace {

// Builds a record field by field, as if every value could be written,
// encoding each once; `escribible` turns false at the first value that
// cannot be.
class Escritor
{
public:
    Escritor() { m_bytes.reserve(16 * 1024); } // the largest record is 16,053 bytes

    void campo(QByteArrayView valor)
    {
        m_bytes.append(static_cast<char>(static_cast<unsigned char>(valor.size())));
        m_bytes.append(valor);
    }
    void campo(char valor) { campo(QByteArrayView(&valor, 1)); }
    // A value of the field `donde`, at most the characters its reader takes.
    void texto(const QString& valor, Campo donde)
    {
        const auto bytes = CodePage::codificar(valor);
        if (!bytes || bytes->size() > largoMaximo(donde) || CodePage::tieneControles(valor)) {
            m_escribible = false;
            return;
        }
        campo(*bytes);
    }
    void indice(int n)
    {
        const char digitos[2] = {char('0' + n / 10), char('0' + n % 10)};
        campo(n < 10 ? QByteArrayView(digitos + 1, 1) : QByteArrayView(digitos, 2));
    }
    void noEscribible() { m_escribible = false; }

    bool escribible() const { return m_escribible; }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    bool m_escribible = true;
};

void escribirFila(Escritor& e, const DatosECI& datos, int n)
{
    e.indice(n);
    if (!datos.Situaciones[n]) {
        e.campo(FormatoZep::kFilaSinMarcar);
        return;
    }
    e.campo(FormatoZep::kFilaMarcada);
    e.texto(datos.Preg[n], Campo::Preg);
    e.texto(datos.Cons[n], Campo::Cons);
    char letras[DatosECI::kAreasPorFila];
    for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
        letras[k] = datos.EIBAC[DatosECI::indiceArea(n, k)]
                        ? static_cast<char>(areas()[k].tag.toLatin1())
                        : FormatoZep::kAreaSinMarcar;
    }
    e.campo(QByteArrayView(letras, DatosECI::kAreasPorFila));
}

} // namespace

RegistroArmado ArmarRegistro(const DatosECI& datos)
{
    // The first value that cannot be written sends the whole record back to
    // the checks, which name it (and the first, in the window's order).
    Escritor e;
    e.campo(FormatoZep::kVersion);
    e.texto(datos.PwdCorrector, Campo::PwdCorrector);
    e.texto(datos.IdECI, Campo::IdECI);
    if (!cabeEnMascaraFecha(datos.FechaECI))
        e.noEscribible();
    e.texto(datos.FechaECI, Campo::FechaECI);
    e.texto(datos.Corrector, Campo::Corrector);
    e.texto(datos.IdCorrector, Campo::IdCorrector);
    e.campo(datos.CorrNo == 0 ? '0' : '1');

    for (int n = 0; n < DatosECI::kEstudiantes; ++n) {
        e.indice(n);
        const QString& estudiante = datos.Estudiantes[n];
        if (estudiante.isEmpty())
            e.campo(FormatoZep::kEntradaVacia);
        else if (estudiante.size() == 1 && estudiante.at(0) == QChar(0xFF))
            e.noEscribible(); // the empty marker itself
        else
            e.texto(estudiante, Campo::Estudiante);
    }
    for (int n = 0; n < DatosECI::kFilas; ++n)
        escribirFila(e, datos, n);

    if (!e.escribible()) {
        // The checks refuse whatever the record could not take; should they
        // ever not, the save still refuses rather than write a broken file.
        auto falla = revisarCodificacion(datos, Destino::Registro);
        Q_ASSERT(falla);
        return falla.value_or(Falla{kNoSeArma, Campo::IdECI, 0});
    }
    return e.bytes();
}

RegistroLeido LeerRegistro(const QByteArray& bytes)
{
    // The version decides before anything else is read. A file whose first
    // byte is not the version's length is another format, however short.
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.at(0)) != FormatoZep::kVersion.size())
        return VersionIncompatible{
            CodePage::decodificar(bytes.mid(1, static_cast<unsigned char>(bytes.at(0))))
                .value_or(QString())};
    Lector lector(bytes);
    const QByteArrayView version = lector.bytes({kEnVersion});
    if (lector.danado())
        return ArchivoDanado{lector.motivo()};
    if (version != FormatoZep::kVersion)
        return VersionIncompatible{CodePage::decodificar(version).value_or(QString())};

    DatosECI d;
    d.PwdCorrector = lector.texto({kEnClave}, largoMaximo(Campo::PwdCorrector));
    d.IdECI = lector.texto({kEnIdECI}, largoMaximo(Campo::IdECI));
    d.FechaECI = lector.texto({kEnFecha}, largoMaximo(Campo::FechaECI));
    if (!lector.danado() && !cabeEnMascaraFecha(d.FechaECI))
        lector.danar(kDanoFecha.arg(d.FechaECI));
    d.Corrector = lector.texto({kEnCorrector}, largoMaximo(Campo::Corrector));
    d.IdCorrector = lector.texto({kEnIdCorrector}, largoMaximo(Campo::IdCorrector));
    const QByteArrayView numero = lector.bytes({kEnNumeroCorrector});
    if (!lector.danado() && numero != "0" && numero != "1")
        lector.danar(kDanoNumeroCorrector.arg(mostrable(QString::fromLatin1(numero))));
    d.CorrNo = numero == "0" ? 0 : 1;

    // Each record goes to the entry its own index names; no two records may
    // name the same one, so each of the 60 (and the 15 rows) is named once.
    std::array<int, DatosECI::kEstudiantes> estudianteDe{};
    for (int k = 0; k < DatosECI::kEstudiantes; ++k) {
        const Donde donde{kEnEstudiante, k + 1};
        const int n = lector.indice(donde, DatosECI::kEstudiantes - 1);
        lector.unaVez(estudianteDe[n], n, donde);
        const QByteArrayView valor = lector.bytes(donde);
        const bool vacia = valor.size() == 1 && valor.at(0) == FormatoZep::kEntradaVacia;
        d.Estudiantes[n] =
            vacia ? QString() : lector.decodificar(valor, donde, largoMaximo(Campo::Estudiante));
    }

    std::array<int, DatosECI::kFilas> filaDe{};
    for (int k = 0; k < DatosECI::kFilas; ++k) {
        const Donde donde{kEnFila, k + 1};
        const int n = lector.indice(donde, DatosECI::kFilas - 1);
        lector.unaVez(filaDe[n], n, donde);
        const QByteArrayView marca = lector.bytes(donde);
        // Only "+" ticks a row; any other mark is an unticked row with nothing more.
        d.Situaciones[n] = marca.size() == 1 && marca.at(0) == FormatoZep::kFilaMarcada;
        d.Preg[n].clear();
        d.Cons[n].clear();
        QByteArrayView letras("-----"); // five unticked flags
        if (d.Situaciones[n]) {
            d.Preg[n] = lector.texto({kEnPreg, n + 1}, largoMaximo(Campo::Preg));
            d.Cons[n] = lector.texto({kEnCons, n + 1}, largoMaximo(Campo::Cons));
            letras = lector.bytes(donde);
            if (!lector.danado() && letras.size() != DatosECI::kAreasPorFila)
                lector.danar(kDanoAreas.arg(donde.texto()).arg(letras.size()));
        }
        // Any letter but "-" ticks its flag; it is not compared with the tag.
        for (int j = 0; j < DatosECI::kAreasPorFila && j < letras.size(); ++j)
            d.EIBAC[DatosECI::indiceArea(n, j)] = letras.at(j) != FormatoZep::kAreaSinMarcar;
    }

    if (lector.danado())
        return ArchivoDanado{lector.motivo()};
    return d;
}
