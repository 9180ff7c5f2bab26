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
#include "storage/Recorrido.h"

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

// A model of the folders a path goes through, for the walk: each name is a
// folder, a link or a file of "yo" (the user running), "otro" or "root". A
// hand is a node; the model counts the hands still held, and may swap a
// name for another thing after a given call, as another user racing the
// walk would.
class ArbolModelo final : public Arbol
{
public:
    ArbolModelo()
    {
        m_nodos.push_back({Hallado::Tipo::Carpeta, u"root"_s, false, {}, {}, 0, u"/"_s});
    }

    // A new name under the folder at `ruta` (which must be the model's own
    // path of a folder); returns its node.
    int poner(const QString& ruta, Hallado::Tipo tipo, const QString& dueno,
              const QByteArray& destino = {}, bool compartida = false)
    {
        const int i = qsizetype(ruta.lastIndexOf(u'/'));
        const int padre = nodo(i == 0 ? u"/"_s : ruta.left(i));
        m_nodos.push_back({tipo, dueno, compartida, destino, {}, padre, ruta});
        const int n = int(m_nodos.size() - 1);
        m_nodos[size_t(padre)].hijos[ruta.mid(i + 1).toUtf8()] = n;
        return n;
    }
    int nodo(const QString& ruta) const
    {
        for (size_t i = 0; i < m_nodos.size(); ++i) {
            if (m_nodos[i].ruta == ruta)
                return int(i);
        }
        return -1;
    }
    QString rutaDe(int nodo) const { return m_nodos[size_t(nodo)].ruta; }
    // After that many calls, the name at `ruta` is given to the node `por`.
    void cambiarTras(int llamadas, const QString& ruta, int por)
    {
        m_cambio = {llamadas, ruta, por};
    }
    int llamadas() const { return m_llamadas; }
    int manosTomadas() const { return m_manos; }

    int raiz() override { return tomar(0); }
    int actual() override { return tomar(nodo(u"/trabajo"_s)); }
    Hallado abrir(int carpeta, const QByteArray& nombre) override
    {
        llamada();
        Hallado h;
        const Nodo& c = m_nodos[size_t(carpeta)];
        const int n = nombre == ".." ? c.padre : c.hijos.count(nombre) ? c.hijos.at(nombre) : -1;
        if (n < 0) {
            h.error = ENOENT;
            return h;
        }
        const Nodo& hallado = m_nodos[size_t(n)];
        h.tipo = hallado.tipo;
        h.propio = hallado.dueno == u"yo";
        h.delSistema = hallado.dueno == u"root";
        h.dueno = hallado.dueno;
        if (h.tipo != Hallado::Tipo::Otro)
            h.mano = tomar(n);
        return h;
    }
    DeCarpeta mirarCarpeta(int carpeta) override
    {
        llamada();
        const Nodo& c = m_nodos[size_t(carpeta)];
        return DeCarpeta{c.compartida, c.dueno == u"root"};
    }
    std::variant<QByteArray, int> leerEnlace(int enlace) override
    {
        llamada();
        return m_nodos[size_t(enlace)].destino;
    }
    void soltar(int mano) override
    {
        if (mano >= 0)
            --m_manos;
    }

private:
    struct Nodo
    {
        Hallado::Tipo tipo;
        QString dueno;
        bool compartida; // sticky and writable by everyone
        QByteArray destino;
        std::map<QByteArray, int> hijos;
        int padre;
        QString ruta;
    };
    struct Cambio
    {
        int tras = -1;
        QString ruta;
        int por = -1;
    };

    int tomar(int n)
    {
        ++m_manos;
        return n;
    }
    void llamada()
    {
        if (m_llamadas++ != m_cambio.tras)
            return;
        const int i = int(m_cambio.ruta.lastIndexOf(u'/'));
        m_nodos[size_t(nodo(m_cambio.ruta.left(i)))].hijos[m_cambio.ruta.mid(i + 1).toUtf8()] =
            m_cambio.por;
    }

    std::vector<Nodo> m_nodos;
    Cambio m_cambio;
    int m_llamadas = 0;
    int m_manos = 0;
};

// The folders of the walk's rows: /r1/r2/r3/hoja, the user's own, with a
// link to each level's folder beside it of each owner; a sticky folder
// everyone may write (/pegajosa, the user's; /tmp, root's) with links of
// each owner; the user's private folder and a bait folder; loops, a link to
// nothing, a file in the middle of a path.
void armar(ArbolModelo& a)
{
    using T = Hallado::Tipo;
    a.poner(u"/trabajo"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/r1"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/r1/r2"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/r1/r2/r3"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/r1/r2/r3/hoja"_s, T::Otro, u"yo"_s);
    a.poner(u"/home"_s, T::Carpeta, u"root"_s);
    a.poner(u"/home/yo"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/home/yo/privado"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/home/yo/cebo"_s, T::Carpeta, u"yo"_s);
    a.poner(u"/pegajosa"_s, T::Carpeta, u"yo"_s, {}, true);
    a.poner(u"/tmp"_s, T::Carpeta, u"root"_s, {}, true);
    for (const QString& d : {u"yo"_s, u"otro"_s, u"root"_s}) {
        a.poner(u"/l1-"_s + d, T::Enlace, d, "/r1");
        a.poner(u"/r1/l2-"_s + d, T::Enlace, d, "r2");
        a.poner(u"/r1/r2/l3-"_s + d, T::Enlace, d, "../r2/r3");
        a.poner(u"/r1/r2/r3/l4-"_s + d, T::Enlace, d, "hoja");
        a.poner(u"/pegajosa/l-"_s + d, T::Enlace, d, "/r1");
        a.poner(u"/tmp/l-"_s + d, T::Enlace, d, "/r1");
    }
    a.poner(u"/r1/bucle"_s, T::Enlace, u"yo"_s, "bucle");
    a.poner(u"/r1/cadena"_s, T::Enlace, u"yo"_s, "l2-otro");
    a.poner(u"/r1/roto"_s, T::Enlace, u"yo"_s, "/nada");
    a.poner(u"/r1/archivo"_s, T::Otro, u"yo"_s);
    a.poner(u"/compartida"_s, T::Carpeta, u"root"_s);
    a.poner(u"/compartida/examen"_s, T::Carpeta, u"yo"_s);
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
    void recorrido_data();
    void recorrido();
    void carpetaCambiadaEnCadaPaso_data();
    void carpetaCambiadaEnCadaPaso();
    void rutaDeUnNombre_data();
    void rutaDeUnNombre();
};

void TstDisco::rutaDeUnNombre_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("ruta");
    QTest::newRow("la carpeta de trabajo") << QString() << u"ECI.TXT"_s;
    QTest::newRow("la raíz") << u"/"_s << u"/ECI.TXT"_s;
    QTest::newRow("una carpeta") << u"/r1/r2"_s << u"/r1/r2/ECI.TXT"_s;
    QTest::newRow("relativa") << u"../r1"_s << u"../r1/ECI.TXT"_s;
}

// A message names a file by its folder's path as walked: no doubled and no
// leading slash of its own.
void TstDisco::rutaDeUnNombre()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, ruta);
    QCOMPARE(unirRuta(carpeta, u"ECI.TXT"_s), ruta);
}

void TstDisco::recorrido_data()
{
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<Fin>("fin");
    QTest::addColumn<QString>("fin_"); // where it ends: "FOLDER NAME", or the refusal
    const QString hoja = u"/r1/r2/r3 hoja"_s;
    const QString r3 = u"/r1/r2/r3 "_s;
    const auto deOtro = [](const QString& ruta, const QString& dueno) {
        return motivoEsDeOtro(ruta, dueno);
    };
    // A link at each level of the path, of each owner: the user's own and
    // root's are followed, another user's at no level.
    const QString rutas[] = {u"/l1-%1/r2/r3/hoja"_s, u"/r1/l2-%1/r3/hoja"_s, u"/r1/r2/l3-%1/hoja"_s,
                             u"/r1/r2/r3/l4-%1"_s};
    for (int nivel = 0; nivel < 4; ++nivel) {
        for (const QString& d : {u"yo"_s, u"root"_s, u"otro"_s}) {
            const QString ruta = rutas[nivel].arg(d);
            const QString enlace = ruta.left(ruta.indexOf(u"-"_s + d) + d.size() + 1);
            QTest::addRow("nivel %d, de %s", nivel + 1, qPrintable(d))
                << ruta << Fin::Seguir << (d == u"otro" ? deOtro(enlace, d) : hoja);
        }
    }
    // Under the last name, Fin::Nombre follows nothing.
    QTest::newRow("nivel 4, de otro, sin seguir")
        << u"/r1/r2/r3/l4-otro"_s << Fin::Nombre << u"/r1/r2/r3 l4-otro"_s;
    // A folder everyone may write, sticky: the user's own link only; in
    // root's (/tmp), root's too, as the system's own rule has it.
    QTest::newRow("pegajosa, de yo") << u"/pegajosa/l-yo/r2/r3"_s << Fin::Carpeta << r3;
    QTest::newRow("pegajosa, de root")
        << u"/pegajosa/l-root/r2/r3"_s << Fin::Carpeta << deOtro(u"/pegajosa/l-root"_s, u"root"_s);
    QTest::newRow("pegajosa, de otro")
        << u"/pegajosa/l-otro/r2/r3"_s << Fin::Carpeta << deOtro(u"/pegajosa/l-otro"_s, u"otro"_s);
    QTest::newRow("tmp, de root") << u"/tmp/l-root/r2/r3"_s << Fin::Carpeta << r3;
    QTest::newRow("tmp, de otro") << u"/tmp/l-otro/r2/r3"_s << Fin::Carpeta
                                  << deOtro(u"/tmp/l-otro"_s, u"otro"_s);
    // A link of the user's that leads to another user's is refused there.
    QTest::newRow("cadena hacia otro")
        << u"/r1/cadena/r3"_s << Fin::Carpeta << deOtro(u"/r1/l2-otro"_s, u"otro"_s);
    QTest::newRow("bucle") << u"/r1/bucle/x"_s << Fin::Seguir << Textos::kEnlacesEnCirculo;
    QTest::newRow("enlace a nada") << u"/r1/roto"_s << Fin::Seguir << Textos::kNoEsArchivoComun;
    QTest::newRow("enlace a nada, sin seguir") << u"/r1/roto"_s << Fin::Nombre << u"/r1 roto"_s;
    QTest::newRow("archivo en medio")
        << u"/r1/archivo/x"_s << Fin::Seguir << Textos::kRutaSinCarpeta;
    QTest::newRow("no existe") << u"/r1/nada/x"_s << Fin::Seguir << Textos::kNoExiste;
    QTest::newRow("nuevo") << u"/r1/r2/nuevo.zep"_s << Fin::Seguir << u"/r1/r2 nuevo.zep"_s;
    QTest::newRow("carpeta bajo el nombre") << u"/r1/r2/r3"_s << Fin::Seguir << u"/r1/r2 r3"_s;
    QTest::newRow("relativa") << u"../r1/./r2//r3/"_s << Fin::Carpeta << u"/r1/r2/r3 "_s;
    QTest::newRow("relativa con enlace")
        << u"../l1-otro/r2"_s << Fin::Carpeta << deOtro(u"../l1-otro"_s, u"otro"_s);
    QTest::newRow("punto final") << u"/r1/."_s << Fin::Seguir << Textos::kEsCarpeta;
}

// The path walked one folder at a time over a model of the folders: a link
// is followed only by the rule, at every level, and the walk ends in the
// right folder or names the link and its owner; every folder it opened is
// given back but the one it ends in.
void TstDisco::recorrido()
{
    QFETCH(QString, ruta);
    QFETCH(Fin, fin);
    QFETCH(QString, fin_);
    ArbolModelo arbol;
    armar(arbol);
    const auto r = recorrer(arbol, ruta, fin);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&r)) {
        QCOMPARE(fallo->motivo, fin_);
        QCOMPARE(arbol.manosTomadas(), 0);
        return;
    }
    const Recorrido& hecho = std::get<Recorrido>(r);
    QCOMPARE(arbol.rutaDe(hecho.carpeta) + u' ' + QString::fromUtf8(hecho.nombre), fin_);
    QCOMPARE(arbol.manosTomadas(), 1);
}

void TstDisco::carpetaCambiadaEnCadaPaso_data()
{
    QTest::addColumn<int>("tras");
    // More than the walk of the path makes: the last rows change nothing.
    for (int tras = -1; tras < 12; ++tras)
        QTest::addRow("tras %d llamadas", tras) << tras;
}

// Another user swaps the exam's folder for a link of theirs to the user's
// bait folder after each call of the walk in turn: the walk ends in the
// exam's own folder (it holds it open), or refuses the link naming its
// owner; never in the bait.
void TstDisco::carpetaCambiadaEnCadaPaso()
{
    QFETCH(int, tras);
    ArbolModelo arbol;
    armar(arbol);
    const int examen = arbol.nodo(u"/compartida/examen"_s);
    const int enlace = arbol.poner(u"/compartida/examen-otro"_s, Hallado::Tipo::Enlace, u"otro"_s,
                                   "/home/yo/cebo");
    arbol.cambiarTras(tras, u"/compartida/examen"_s, enlace);
    const auto r = recorrer(arbol, u"/compartida/examen/ECI.TXT"_s, Fin::Seguir);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&r)) {
        QCOMPARE(fallo->motivo, motivoEsDeOtro(u"/compartida/examen"_s, u"otro"_s));
        QCOMPARE(arbol.manosTomadas(), 0);
        return;
    }
    QCOMPARE(std::get<Recorrido>(r).carpeta, examen);
    QCOMPARE(std::get<Recorrido>(r).nombre, QByteArray("ECI.TXT"));
    QCOMPARE(arbol.manosTomadas(), 1);
}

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
