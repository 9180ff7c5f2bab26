// Every write's logic at every step, in the process: a folder that models a
// disk stands in for the real one. Each of its calls, in turn, fails (as
// any error does, or as a name another run took meanwhile), or is where the
// program is killed (the folder keeps what was done) or the power
// goes (it keeps only what reached the disk: files written and synced, names
// changed before the folder's last sync). Then the next run writes into what
// is left.
//  - One file (created, replaced, appended to): it holds its old bytes or
//    its new ones at every point, its old ones after an error that says so,
//    and the next run leaves the new ones and nothing of the program's.
//  - The pair: each sheet holds its old bytes or its new ones, an error
//    leaves the pair whole at once, the next run leaves it whole and nothing
//    of the program's behind, and every failure names a sheet.
// The system calls under each step are attacked on real file systems by
// fallas.sh and sistemas.sh.

#include "model/TextosArchivos.h"
#include "storage/Carpeta.h"
#include "storage/Par.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;
using namespace Escritura;

namespace {

// The run stops here: what a kill or a power cut does to the program.
struct Corte
{
};

enum class Accion
{
    Error,   // the call fails, and the run goes on
    Ocupado, // the call fails as when the name was taken meanwhile
    Muerte,  // the run is killed at the call: the folder keeps what was done
    Apagon,  // the power goes at the call: only what reached the disk stays
};

constexpr Accion kAcciones[] = {Accion::Error, Accion::Ocupado, Accion::Muerte, Accion::Apagon};

QString nombreDe(Accion accion)
{
    switch (accion) {
    case Accion::Error:
        return u"error"_s;
    case Accion::Ocupado:
        return u"nombre ocupado"_s;
    case Accion::Muerte:
        return u"muerte"_s;
    case Accion::Apagon:
        return u"apagón"_s;
    }
    return {};
}

// What the folder holds: names, each with its file's bytes (shared between a
// file's two names, as a hard link is).
using Nombres = std::map<QString, std::shared_ptr<const QByteArray>>;

struct Disco
{
    Nombres vivo;    // as the running programs see it
    Nombres durable; // as it is found after a power cut
};

// A file system's ways the folder may take: hard links refused (the old
// file's second name is a copy), or syncs of a folder refused (said as done).
struct Manera
{
    bool sinEnlaces = false;
    bool sinSyncDeCarpeta = false;
};

class CarpetaModelo final : public Carpeta
{
public:
    CarpetaModelo(Disco& disco, Manera manera, int punto = -1, Accion accion = Accion::Error)
        : m_disco(disco), m_manera(manera), m_punto(punto), m_accion(accion)
    {
    }

    int llamadas() const { return m_llamadas; }
    bool cortada() const { return m_cortada; }

    QString rutaDe(const QString& nombre) const override { return u"/modelo/"_s + nombre; }
    QByteArray identidad() const override { return "modelo"; }

    Entrada mirar(const QString& nombre) const override
    {
        paso(false);
        Entrada e;
        if (m_disco.vivo.count(nombre))
            e.tipo = Entrada::Tipo::Archivo;
        return e;
    }
    QByteArray huella(const QString& nombre) const override
    {
        paso(false);
        const auto it = m_disco.vivo.find(nombre);
        if (it == m_disco.vivo.end())
            return {};
        return QCryptographicHash::hash(*it->second, QCryptographicHash::Sha256).toHex();
    }
    std::variant<std::unique_ptr<Turno>, ErrorDeCarpeta> tomarTurno(const QString&) override
    {
        if (paso())
            return error();
        return std::make_unique<Turno>();
    }
    std::variant<Temporal, ErrorDeCarpeta>
    escribirTemporal(const QString& hoja, const QByteArray& bytes, const Nuevo& como) override
    {
        if (paso())
            return error();
        const QString nombre = prefijoTemporal(hoja) + azarDeNombre();
        const auto anterior = m_disco.vivo.find(hoja);
        m_disco.vivo[nombre] = std::make_shared<const QByteArray>(
            como.anexar && anterior != m_disco.vivo.end() ? *anterior->second + bytes : bytes);
        m_retenidos.insert(nombre);
        // Its bytes are on the disk; its name, once the folder is synced.
        return Temporal{nombre, std::shared_ptr<void>(
                                    nullptr, [this, nombre](void*) { m_retenidos.erase(nombre); })};
    }
    void quitarTemporalesMuertos(const QString& hoja) override
    {
        paso(false);
        const QString prefijo = prefijoTemporal(hoja);
        for (auto it = m_disco.vivo.begin(); it != m_disco.vivo.end();) {
            const bool muerto = it->first.startsWith(prefijo) &&
                                it->first.size() == prefijo.size() + 6 &&
                                !m_retenidos.count(it->first);
            it = muerto ? m_disco.vivo.erase(it) : std::next(it);
        }
    }
    PosibleError renombrar(const QString& desde, const QString& hacia, bool soloSiLibre) override
    {
        if (paso())
            return error();
        const auto it = m_disco.vivo.find(desde);
        if (it == m_disco.vivo.end())
            return ErrorDeCarpeta{u"no existe"_s};
        if (soloSiLibre && m_disco.vivo.count(hacia))
            return ErrorDeCarpeta{u"ocupado"_s, true};
        const auto archivo = it->second;
        m_disco.vivo.erase(it);
        m_disco.vivo[hacia] = archivo;
        return std::nullopt;
    }
    PosibleError conservar(const QString& nombre, const QString& segundo) override
    {
        if (paso())
            return error();
        const auto it = m_disco.vivo.find(nombre);
        if (it == m_disco.vivo.end())
            return ErrorDeCarpeta{u"no existe"_s};
        if (m_disco.vivo.count(segundo))
            return ErrorDeCarpeta{u"ocupado"_s, true};
        m_disco.vivo[segundo] =
            m_manera.sinEnlaces ? std::make_shared<const QByteArray>(*it->second) : it->second;
        return std::nullopt;
    }
    bool quitar(const QString& nombre) override
    {
        if (paso())
            return false;
        m_disco.vivo.erase(nombre);
        return true;
    }
    PosibleError sincronizar() override
    {
        if (paso())
            return error();
        if (!m_manera.sinSyncDeCarpeta)
            m_disco.durable = m_disco.vivo;
        return std::nullopt;
    }

private:
    static inline const QString kMotivo = u"el disco falló"_s;

    // What a call that fails says.
    ErrorDeCarpeta error() const { return ErrorDeCarpeta{kMotivo, m_accion == Accion::Ocupado}; }

    // One call: true when it is to fail; at a kill or a power cut, the run
    // stops here. Once stopped, nothing more reaches the folder.
    bool paso(bool puedeFallar = true) const
    {
        if (m_cortada)
            throw Corte{};
        if (m_llamadas++ != m_punto)
            return false;
        if (m_accion == Accion::Error || m_accion == Accion::Ocupado)
            return puedeFallar;
        m_cortada = true;
        if (m_accion == Accion::Apagon)
            m_disco.vivo = m_disco.durable;
        throw Corte{};
    }

    Disco& m_disco;
    Manera m_manera;
    int m_punto;
    Accion m_accion;
    mutable int m_llamadas = 0;
    mutable bool m_cortada = false;
    std::set<QString> m_retenidos;
};

const QString kTurno = u".x-planillas.ecizep-lock"_s;

std::array<Hoja, 2> hojas(const char* cual)
{
    return {{{u"x-estudiantes.dat"_s, QByteArray(cual) + " estudiantes\r"},
             {u"x-correctores.dat"_s, QByteArray(cual) + " correctores\r"}}};
}

// "anterior", "nuevo" or "otro" for each sheet.
QStringList estados(const Disco& disco, bool habia)
{
    QStringList r;
    const auto viejas = hojas("anterior");
    const auto nuevas = hojas("nuevo");
    for (int i = 0; i < 2; ++i) {
        const auto it = disco.vivo.find(nuevas[i].nombre);
        if (it == disco.vivo.end())
            r << (habia ? u"otro"_s : u"anterior"_s);
        else if (*it->second == nuevas[i].bytes)
            r << u"nuevo"_s;
        else if (habia && *it->second == viejas[i].bytes)
            r << u"anterior"_s;
        else
            r << u"otro"_s;
    }
    return r;
}

QStringList restos(const Disco& disco)
{
    QStringList r;
    for (const auto& [nombre, archivo] : disco.vivo) {
        if (nombre.startsWith(u'.'))
            r << nombre;
    }
    return r;
}

} // namespace

class TstDisco : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cadaPasoDeUnArchivo_data();
    void cadaPasoDeUnArchivo();
    void cadaPaso_data();
    void cadaPaso();
};

void TstDisco::cadaPasoDeUnArchivo_data()
{
    QTest::addColumn<bool>("habia"); // an old file under the name
    QTest::addColumn<bool>("crear");
    QTest::addColumn<bool>("anexar");
    QTest::addColumn<bool>("sinSync");
    for (const auto& [nombre, habia, crear, anexar] :
         {std::tuple{"crea", false, true, false}, std::tuple{"crea sobre otro", true, true, false},
          std::tuple{"reemplaza", true, false, false},
          std::tuple{"reemplaza sin anterior", false, false, false},
          std::tuple{"agrega", true, false, true},
          std::tuple{"agrega sin anterior", false, false, true}}) {
        for (const auto& [manera, sinSync] :
             {std::tuple{"", false}, std::tuple{", sin sync de carpeta", true}})
            QTest::addRow("%s%s", nombre, manera) << habia << crear << anexar << sinSync;
    }
}

void TstDisco::cadaPasoDeUnArchivo()
{
    QFETCH(bool, habia);
    QFETCH(bool, crear);
    QFETCH(bool, anexar);
    QFETCH(bool, sinSync);
    const Manera manera{false, sinSync};
    const QString nombre = u"ECI.TXT"_s;
    const QByteArray viejo = habia ? "anterior\r\n" : "";
    const QByteArray bytes = "nuevo\r\n";
    const Nuevo como{Lectores::Comunes, true, anexar};
    Disco inicial;
    if (habia)
        inicial.vivo[nombre] = std::make_shared<const QByteArray>(viejo);
    inicial.durable = inicial.vivo;
    // What a write leaves: the new bytes, after the old ones when it appends;
    // a new file refused where one is, the old one.
    const QByteArray escrito = crear && habia ? viejo : anexar ? viejo + bytes : bytes;
    const auto contenido = [&](const Disco& disco) -> std::optional<QByteArray> {
        const auto it = disco.vivo.find(nombre);
        if (it == disco.vivo.end())
            return std::nullopt;
        return *it->second;
    };
    const std::optional<QByteArray> antes = habia ? std::optional<QByteArray>(viejo) : std::nullopt;

    int llamadas = 0;
    {
        Disco disco = inicial;
        CarpetaModelo carpeta(disco, manera);
        const auto r = escribirArchivoEn(carpeta, nombre, bytes, crear, como);
        QCOMPARE(r.has_value(), crear && habia);
        QCOMPARE(contenido(disco), std::optional<QByteArray>(escrito));
        QCOMPARE(restos(disco), QStringList());
        llamadas = carpeta.llamadas();
    }
    QVERIFY(llamadas >= 3);

    int puntos = 0;
    for (const Accion accion : kAcciones) {
        for (int punto = 0; punto < llamadas; ++punto, ++puntos) {
            const QString donde =
                u"llamada %1 de %2, %3"_s.arg(punto).arg(llamadas).arg(nombreDe(accion));
            Disco disco = inicial;
            {
                CarpetaModelo carpeta(disco, manera, punto, accion);
                try {
                    const auto r = escribirArchivoEn(carpeta, nombre, bytes, crear, como);
                    const auto queda = contenido(disco);
                    if (r && !r->destinoCambiado) {
                        QVERIFY2(!r->motivo.isEmpty(), qPrintable(donde));
                        QVERIFY2(queda == antes, qPrintable(donde + u": no quedó el anterior"_s));
                    } else {
                        QVERIFY2(queda == escrito, qPrintable(donde + u": no quedó el nuevo"_s));
                    }
                } catch (const Corte&) {
                    QVERIFY(accion == Accion::Muerte || accion == Accion::Apagon);
                    const auto queda = contenido(disco);
                    QVERIFY2(queda == antes || queda == escrito,
                             qPrintable(donde + u": ni el anterior ni el nuevo"_s));
                }
            }
            disco.durable = disco.vivo;

            // The next run, on what is left: appending twice is what two
            // runs that both wrote leave.
            const auto previo = contenido(disco);
            CarpetaModelo siguiente(disco, manera);
            const auto r = escribirArchivoEn(siguiente, nombre, bytes, crear, como);
            const auto queda = contenido(disco);
            if (crear) {
                QVERIFY2(queda == escrito, qPrintable(donde));
                QVERIFY2(!r || r->motivo == Textos::kYaExiste, qPrintable(donde));
            } else {
                QVERIFY2(!r, qPrintable(donde + u", la siguiente: "_s + r->motivo));
                QVERIFY2(queda == (anexar ? previo.value_or(QByteArray()) + bytes : bytes),
                         qPrintable(donde + u", la siguiente"_s));
            }
            QVERIFY2(restos(disco).isEmpty(),
                     qPrintable(donde + u", quedó: "_s + restos(disco).join(u' ')));
        }
    }
    qInfo("%d puntos", puntos);
}

void TstDisco::cadaPaso_data()
{
    QTest::addColumn<bool>("habia");      // the old pair is there
    QTest::addColumn<bool>("reemplazar"); // --reemplazar
    QTest::addColumn<bool>("sinEnlaces");
    QTest::addColumn<bool>("sinSync");
    for (const auto& [nombre, habia, reemplazar] :
         {std::tuple{"nuevas", false, false}, std::tuple{"reemplaza", true, true},
          std::tuple{"reemplaza nuevas", false, true}}) {
        for (const auto& [manera, sinEnlaces, sinSync] :
             {std::tuple{"", false, false}, std::tuple{", sin enlaces", true, false},
              std::tuple{", sin sync de carpeta", false, true}})
            QTest::addRow("%s%s", nombre, manera) << habia << reemplazar << sinEnlaces << sinSync;
    }
}

void TstDisco::cadaPaso()
{
    QFETCH(bool, habia);
    QFETCH(bool, reemplazar);
    QFETCH(bool, sinEnlaces);
    QFETCH(bool, sinSync);
    const Manera manera{sinEnlaces, sinSync};
    Disco inicial;
    if (habia) {
        for (const Hoja& h : hojas("anterior"))
            inicial.vivo[h.nombre] = std::make_shared<const QByteArray>(h.bytes);
    }
    inicial.durable = inicial.vivo;

    // The calls of a run that nothing stops.
    int llamadas = 0;
    {
        QTemporaryDir registros;
        Disco disco = inicial;
        CarpetaModelo carpeta(disco, manera);
        const EscritoPar r =
            escribirParEn(carpeta, kTurno, hojas("nuevo"), reemplazar, registros.path());
        QVERIFY(std::holds_alternative<std::monostate>(r));
        QCOMPARE(estados(disco, habia), (QStringList{u"nuevo"_s, u"nuevo"_s}));
        QCOMPARE(restos(disco), QStringList());
        llamadas = carpeta.llamadas();
    }
    QVERIFY(llamadas > 5);

    int puntos = 0;
    for (const Accion accion : kAcciones) {
        for (int punto = 0; punto < llamadas; ++punto, ++puntos) {
            const QString donde =
                u"llamada %1 de %2, %3"_s.arg(punto).arg(llamadas).arg(nombreDe(accion));
            QTemporaryDir registros; // the user's own data folder, across both runs
            Disco disco = inicial;
            {
                CarpetaModelo carpeta(disco, manera, punto, accion);
                try {
                    const EscritoPar r = escribirParEn(carpeta, kTurno, hojas("nuevo"), reemplazar,
                                                       registros.path());
                    const QStringList e = estados(disco, habia);
                    QVERIFY2(!e.contains(u"otro"_s), qPrintable(donde + u": "_s + e.join(u' ')));
                    if (const auto* f = std::get_if<FalloDePar>(&r)) {
                        QVERIFY2(f->ruta.startsWith(u"/modelo/x-"_s), qPrintable(donde));
                        QVERIFY2(!f->motivo.isEmpty(), qPrintable(donde));
                        const QString queda =
                            f->quedan == FalloDePar::Quedan::Nuevas ? u"nuevo"_s : u"anterior"_s;
                        QVERIFY2(e == (QStringList{queda, queda}),
                                 qPrintable(donde + u": "_s + e.join(u' ')));
                    } else if (std::holds_alternative<HojaExistente>(r)) {
                        // A name taken meanwhile, as by another run: nothing written.
                        QVERIFY2(accion == Accion::Ocupado && !reemplazar, qPrintable(donde));
                        QVERIFY2(e == (QStringList{u"anterior"_s, u"anterior"_s}),
                                 qPrintable(donde + u": "_s + e.join(u' ')));
                    } else {
                        QVERIFY2(std::holds_alternative<std::monostate>(r), qPrintable(donde));
                        QVERIFY2(e == (QStringList{u"nuevo"_s, u"nuevo"_s}), qPrintable(donde));
                    }
                } catch (const Corte&) {
                    QVERIFY(accion == Accion::Muerte || accion == Accion::Apagon);
                    // Killed mid-way, each sheet is old or new; which pair it
                    // is, the next run settles.
                    const QStringList e = estados(disco, habia);
                    QVERIFY2(!e.contains(u"otro"_s), qPrintable(donde + u": "_s + e.join(u' ')));
                }
            }
            disco.durable = disco.vivo; // what the next run finds is on the disk

            // The next run, on what is left.
            CarpetaModelo siguiente(disco, manera);
            const EscritoPar r =
                escribirParEn(siguiente, kTurno, hojas("nuevo"), reemplazar, registros.path());
            const QStringList e = estados(disco, habia);
            QVERIFY2(e == (QStringList{u"nuevo"_s, u"nuevo"_s}) ||
                         (!reemplazar && e == QStringList{u"anterior"_s, u"anterior"_s}),
                     qPrintable(donde + u", la siguiente: "_s + e.join(u' ')));
            QVERIFY2(std::holds_alternative<std::monostate>(r) ||
                         (!reemplazar && std::holds_alternative<HojaExistente>(r)),
                     qPrintable(donde + u", la siguiente no escribió"_s));
            QVERIFY2(restos(disco).isEmpty(),
                     qPrintable(donde + u", quedó: "_s + restos(disco).join(u' ')));
        }
    }
    qInfo("%d puntos", puntos);
}

QTEST_GUILESS_MAIN(TstDisco)
#include "tst_disco.moc"
