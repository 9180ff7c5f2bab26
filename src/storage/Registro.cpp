#include "Registro.h"

#include "model/CodePage.h"
#include "model/Textos.h"
#include "model/Validacion.h"

namespace {

void agregarCampo(QByteArray& registro, const QByteArray& valor)
{
    Q_ASSERT(valor.size() <= DatosECI::kMaxGuardable);
    registro.append(static_cast<char>(static_cast<unsigned char>(valor.size())));
    registro.append(valor);
}

// Walks the record one counted field at a time and never past the end.
class Lector
{
public:
    explicit Lector(const QByteArray& bytes) : m_bytes(bytes) {}

    // The raw bytes of the next field, or nothing when the file ends within it.
    std::optional<QByteArray> campo()
    {
        if (m_pos >= m_bytes.size())
            return std::nullopt;
        const qsizetype largo = static_cast<unsigned char>(m_bytes.at(m_pos));
        if (m_pos + 1 + largo > m_bytes.size())
            return std::nullopt;
        QByteArray valor = m_bytes.mid(m_pos + 1, largo);
        m_pos += 1 + largo;
        return valor;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

// A failed read: the reason for the user.
struct Dano
{
    QString motivo;
};

template <typename T>
using Leido = std::variant<T, Dano>;

Leido<QByteArray> leerBytes(Lector& lector, const QString& donde)
{
    if (auto valor = lector.campo())
        return *valor;
    return Dano{Textos::kDanoTermina.arg(donde)};
}

Leido<QString> leerTexto(Lector& lector, const QString& donde, int maximo)
{
    auto bytes = leerBytes(lector, donde);
    if (auto* dano = std::get_if<Dano>(&bytes))
        return *dano;
    auto texto = CodePage::decodificar(std::get<QByteArray>(bytes));
    if (!texto)
        return Dano{Textos::kDanoCaracter.arg(donde)};
    if (texto->size() > maximo)
        return Dano{Textos::kDanoLargo.arg(donde).arg(texto->size()).arg(maximo)};
    return *texto;
}

Leido<int> leerIndice(Lector& lector, const QString& donde, int maximo)
{
    auto bytes = leerBytes(lector, donde);
    if (auto* dano = std::get_if<Dano>(&bytes))
        return *dano;
    const QByteArray& texto = std::get<QByteArray>(bytes);
    // Plain decimal digits only: no sign, no blanks, at most three digits.
    bool numero = !texto.isEmpty() && texto.size() <= 3;
    int valor = 0;
    for (char c : texto) {
        numero = numero && c >= '0' && c <= '9';
        valor = valor * 10 + (c - '0');
    }
    if (!numero)
        return Dano{Textos::kDanoIndiceNoNumero.arg(QString::fromLatin1(texto), donde)};
    if (valor > maximo)
        return Dano{Textos::kDanoIndiceRango.arg(valor).arg(donde).arg(maximo)};
    return valor;
}

// The date field's mask "##/##/####" shows a digit or its prompt "_" in each
// "#" and the two fixed "/"; anything else could not be shown as stored.
bool cabeEnMascaraFecha(const QString& fecha)
{
    if (fecha.size() != DatosECI::kFechaVacia.size())
        return false;
    for (qsizetype i = 0; i < fecha.size(); ++i) {
        const QChar c = fecha.at(i);
        const bool ok = (i == 2 || i == 5) ? c == u'/' : (c == u'_' || (c >= u'0' && c <= u'9'));
        if (!ok)
            return false;
    }
    return true;
}

// Runs the steps of a read in order and keeps the first damage.
#define LEER(destino, expresion)                                                                   \
    do {                                                                                           \
        auto leido_ = (expresion);                                                                 \
        if (auto* dano_ = std::get_if<Dano>(&leido_))                                              \
            return ArchivoDanado{dano_->motivo};                                                   \
        destino = std::move(std::get<0>(leido_));                                                  \
    } while (false)

} // namespace

RegistroArmado ArmarRegistro(const DatosECI& datos)
{
    if (auto falla = revisarCodificacion(datos, Destino::Registro))
        return {{}, falla};

    // Every value passed the check above, so it encodes and fits its length byte.
    const auto texto = [](const QString& valor) { return *CodePage::codificar(valor); };
    const auto indice = [](int n) { return QByteArray::number(n); };

    QByteArray r;
    agregarCampo(r, FormatoZep::kVersion);
    for (const QString* valor :
         {&datos.PwdCorrector, &datos.IdECI, &datos.FechaECI, &datos.Corrector, &datos.IdCorrector})
        agregarCampo(r, texto(*valor));
    agregarCampo(r, datos.CorrNo == 0 ? QByteArrayLiteral("0") : QByteArrayLiteral("1"));

    for (int n = 0; n < DatosECI::kEstudiantes; ++n) {
        agregarCampo(r, indice(n));
        const QString& estudiante = datos.Estudiantes[n];
        agregarCampo(r, estudiante.isEmpty() ? QByteArray(1, FormatoZep::kEntradaVacia)
                                             : texto(estudiante));
    }

    for (int n = 0; n < DatosECI::kFilas; ++n) {
        agregarCampo(r, indice(n));
        if (!datos.Situaciones[n]) {
            agregarCampo(r, QByteArray(1, FormatoZep::kFilaSinMarcar));
            continue;
        }
        agregarCampo(r, QByteArray(1, FormatoZep::kFilaMarcada));
        agregarCampo(r, texto(datos.Preg[n]));
        agregarCampo(r, texto(datos.Cons[n]));
        QByteArray letras;
        for (int k = 0; k < DatosECI::kAreasPorFila; ++k) {
            letras.append(datos.EIBAC[DatosECI::indiceArea(n, k)]
                              ? static_cast<char>(areas()[k].tag.toLatin1())
                              : FormatoZep::kAreaSinMarcar);
        }
        agregarCampo(r, letras);
    }
    return {r, std::nullopt};
}

RegistroLeido LeerRegistro(const QByteArray& bytes)
{
    Lector lector(bytes);

    // The version decides before anything else is read. A file too short to
    // hold a whole version field still shows what it has of it.
    const auto version = lector.campo();
    if (!version) {
        if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.at(0)) != FormatoZep::kVersion.size())
            return VersionIncompatible{CodePage::decodificar(bytes.mid(1)).value_or(QString())};
        return ArchivoDanado{Textos::kDanoTermina.arg(Textos::kEnVersion)};
    }
    if (*version != FormatoZep::kVersion)
        return VersionIncompatible{CodePage::decodificar(*version).value_or(QString())};

    DatosECI d;
    const int maxTexto = DatosECI::kMaxTexto;
    LEER(d.PwdCorrector, leerTexto(lector, Textos::kEnClave, maxTexto));
    LEER(d.IdECI, leerTexto(lector, Textos::kEnIdECI, maxTexto));
    LEER(d.FechaECI, leerTexto(lector, Textos::kEnFecha, maxTexto));
    if (!cabeEnMascaraFecha(d.FechaECI))
        return ArchivoDanado{Textos::kDanoFecha.arg(d.FechaECI)};
    LEER(d.Corrector, leerTexto(lector, Textos::kEnCorrector, maxTexto));
    LEER(d.IdCorrector, leerTexto(lector, Textos::kEnIdCorrector, maxTexto));
    QByteArray slot;
    LEER(slot, leerBytes(lector, Textos::kEnNumeroCorrector));
    d.CorrNo = slot == "0" ? 0 : 1;

    for (int k = 0; k < DatosECI::kEstudiantes; ++k) {
        const QString donde = Textos::kEnEstudiante.arg(k + 1);
        int n = 0;
        LEER(n, leerIndice(lector, donde, DatosECI::kEstudiantes - 1));
        QByteArray valor;
        LEER(valor, leerBytes(lector, donde));
        if (valor.size() == 1 && valor.at(0) == FormatoZep::kEntradaVacia) {
            d.Estudiantes[n].clear();
            continue;
        }
        const auto texto = CodePage::decodificar(valor);
        if (!texto)
            return ArchivoDanado{Textos::kDanoCaracter.arg(donde)};
        d.Estudiantes[n] = *texto;
    }

    for (int k = 0; k < DatosECI::kFilas; ++k) {
        const QString donde = Textos::kEnFila.arg(k + 1);
        int n = 0;
        LEER(n, leerIndice(lector, donde, DatosECI::kFilas - 1));
        QByteArray marca;
        LEER(marca, leerBytes(lector, donde));
        if (marca.size() != 1 || marca.at(0) != FormatoZep::kFilaMarcada) {
            d.Situaciones[n] = false;
            d.Preg[n].clear();
            d.Cons[n].clear();
            for (int j = 0; j < DatosECI::kAreasPorFila; ++j)
                d.EIBAC[DatosECI::indiceArea(n, j)] = false;
            continue;
        }
        d.Situaciones[n] = true;
        LEER(d.Preg[n], leerTexto(lector, Textos::kEnPreg.arg(n + 1), DatosECI::kMaxNumero));
        LEER(d.Cons[n], leerTexto(lector, Textos::kEnCons.arg(n + 1), DatosECI::kMaxNumero));
        QByteArray letras;
        LEER(letras, leerBytes(lector, donde));
        if (letras.size() != DatosECI::kAreasPorFila)
            return ArchivoDanado{Textos::kDanoAreas.arg(donde).arg(letras.size())};
        // Any letter but "-" ticks its flag; it is not compared with the tag.
        for (int j = 0; j < DatosECI::kAreasPorFila; ++j)
            d.EIBAC[DatosECI::indiceArea(n, j)] = letras.at(j) != FormatoZep::kAreaSinMarcar;
    }
    return d;
}
