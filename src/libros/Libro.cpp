#include "libros/Libro.h"

#include "model/ListaPegada.h"

#include <QDate>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Libro {

namespace {

using namespace Qt::StringLiterals;

// Thrown by the reading below, caught once in leer(): the book is refused.
struct Parada
{
    Rechazo rechazo;
};

[[noreturn]] void parar(Fallo fallo, const QString& parte = {})
{
    throw Parada{{fallo, parte}};
}

// The older binary book and an encrypted newer one are both OLE compound
// files; the encrypted one holds a stream named EncryptedPackage.
bool esCompuesto(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

bool esPaqueteCifrado(QByteArrayView bytes)
{
    static const QByteArray kNombre = [] {
        QByteArray r;
        for (const char c : QByteArrayView("EncryptedPackage"))
            r.append(c).append('\0');
        return r;
    }();
    return bytes.indexOf(kNombre) >= 0;
}

// A member's name that would climb out of a folder, start at a root or a
// drive, or hold what no path of a book holds.
bool esNombreMalo(const QByteArray& nombre)
{
    if (nombre.isEmpty() || nombre.startsWith('/') || nombre.contains('\\') ||
        nombre.contains('\0') || (nombre.size() > 1 && nombre[1] == ':'))
        return true;
    for (const QByteArray& pedazo : nombre.split('/')) {
        if (pedazo == "..")
            return true;
    }
    return false;
}

// The zip archive, read from memory only.
class Archivo
{
public:
    explicit Archivo(QByteArrayView bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (fuente)
            m_zip.reset(zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        const int codigo = zip_error_code_zip(&error);
        zip_error_fini(&error);
        if (!m_zip) {
            if (fuente)
                zip_source_free(fuente);
            // An archive's first member with no index after it is one cut short.
            parar(codigo == ZIP_ER_NOZIP && !bytes.startsWith("PK\x03\x04") ? Fallo::NoEsLibro
                                                                            : Fallo::Danado);
        }
        const zip_int64_t cuantas = zip_get_num_entries(m_zip.get(), 0);
        if (cuantas > kMaxPartes)
            parar(Fallo::MuchasPartes);
        for (zip_int64_t i = 0; i < cuantas; ++i) {
            const char* nombre = zip_get_name(m_zip.get(), i, ZIP_FL_ENC_RAW);
            if (!nombre)
                parar(Fallo::Danado);
            const QByteArray crudo(nombre);
            if (esNombreMalo(crudo))
                parar(Fallo::NombreDeParte, QString::fromUtf8(crudo));
            m_nombres.insert(crudo, i);
        }
    }

    bool tiene(const QByteArray& nombre) const { return m_nombres.contains(nombre); }

    // The member's inflated bytes, at most kMaxPorParte, and every member
    // read at most kMaxEnTotal; an absent member is empty.
    QByteArray parte(const QByteArray& nombre)
    {
        const auto i = m_nombres.constFind(nombre);
        if (i == m_nombres.cend())
            return {};
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(m_zip.get(), *i, 0, &estado) != 0)
            parar(Fallo::Danado);
        if ((estado.valid & ZIP_STAT_ENCRYPTION_METHOD) && estado.encryption_method != ZIP_EM_NONE)
            parar(Fallo::Cifrado);
        zip_file_t* archivo = zip_fopen_index(m_zip.get(), *i, 0);
        if (!archivo) {
            const int codigo = zip_error_code_zip(zip_get_error(m_zip.get()));
            parar(codigo == ZIP_ER_NOPASSWD || codigo == ZIP_ER_WRONGPASSWD ||
                          codigo == ZIP_ER_ENCRNOTSUPP
                      ? Fallo::Cifrado
                      : Fallo::Danado);
        }
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> cierre(archivo, zip_fclose);
        QByteArray bytes;
        char bloque[64 * 1024];
        for (;;) {
            const zip_int64_t leidos = zip_fread(archivo, bloque, sizeof bloque);
            if (leidos < 0)
                parar(Fallo::Danado);
            if (leidos == 0)
                break;
            m_total += leidos;
            if (bytes.size() + leidos > kMaxPorParte || m_total > kMaxEnTotal)
                parar(Fallo::Inflado);
            bytes.append(bloque, leidos);
        }
        return bytes;
    }

private:
    // Closed without writing, also when the constructor stops the book.
    struct Descartar
    {
        void operator()(zip_t* zip) const { zip_discard(zip); }
    };
    std::unique_ptr<zip_t, Descartar> m_zip;
    QHash<QByteArray, zip_int64_t> m_nombres;
    qsizetype m_total = 0;
};

// An XML part read token by token: a DTD or an entity stops the book, as
// does nesting past the limit or XML that is not well formed.
class Xml
{
public:
    // An absent part is empty: it has nothing.
    explicit Xml(const QByteArray& bytes) : m_xml(bytes), m_vacia(bytes.isEmpty()) {}

    // The next start or end of an element, or of the text between them;
    // false at the end of the part.
    bool siguiente()
    {
        while (!m_vacia) {
            const auto tipo = m_xml.readNext();
            switch (tipo) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                parar(Fallo::ConDtd);
            case QXmlStreamReader::StartElement:
                if (++m_profundidad > kMaxProfundidad)
                    parar(Fallo::Profundo);
                return true;
            case QXmlStreamReader::EndElement:
                --m_profundidad;
                return true;
            case QXmlStreamReader::Characters:
                return true;
            case QXmlStreamReader::EndDocument:
                return false;
            case QXmlStreamReader::Invalid:
                parar(Fallo::Danado);
            default:
                break;
            }
        }
        return false;
    }
    bool empieza(QStringView nombre) const
    {
        return m_xml.isStartElement() && m_xml.name() == nombre;
    }
    bool termina(QStringView nombre) const
    {
        return m_xml.isEndElement() && m_xml.name() == nombre;
    }
    bool esTexto() const { return m_xml.isCharacters(); }
    QStringView texto() const { return m_xml.text(); }
    QString atributo(QStringView nombre) const
    {
        for (const auto& a : m_xml.attributes()) {
            if (a.name() == nombre)
                return a.value().toString();
        }
        return {};
    }
    int profundidad() const { return m_profundidad; }

private:
    QXmlStreamReader m_xml;
    bool m_vacia;
    int m_profundidad = 0;
};

// What the book holds in all, against the limits.
class Cuenta
{
public:
    void celda(qsizetype caracteres, qsizetype veces = 1)
    {
        m_celdas += veces;
        m_caracteres += caracteres * veces;
        if (m_celdas > kMaxCeldas)
            parar(Fallo::MuchasFilas);
        if (m_caracteres > kMaxLista)
            parar(Fallo::MuchoTexto);
    }
    void caracteres(qsizetype cuantos)
    {
        m_caracteres += cuantos;
        if (m_caracteres > kMaxLista)
            parar(Fallo::MuchoTexto);
    }

private:
    qsizetype m_celdas = 0;
    qsizetype m_caracteres = 0;
};

// A sheet's rows as they come: blank rows are only counted until a row with
// something follows them, so that the thousands of empty rows a book may
// declare at its end cost nothing.
class Filas
{
public:
    explicit Filas(Cuenta& cuenta) : m_cuenta(cuenta) {}

    // The next `veces` rows, each with these filled cells.
    void fila(const QStringList& celdas, qsizetype veces = 1)
    {
        if (celdas.isEmpty()) {
            m_enBlanco = std::min(m_enBlanco + veces, kMaxFilas + 1);
            if (m_filas.size() + m_enBlanco > kMaxFilas)
                m_demasiadas = true;
            return;
        }
        if (m_demasiadas || m_filas.size() + m_enBlanco + veces > kMaxFilas)
            parar(Fallo::MuchasFilas);
        for (const QString& celda : celdas)
            m_cuenta.celda(celda.size(), veces);
        for (; m_enBlanco > 0; --m_enBlanco)
            m_filas.append(QStringList());
        for (qsizetype i = 0; i < veces; ++i)
            m_filas.append(celdas);
    }
    // Up to row `numero` (1 for the first), the rows not given are blank.
    void hasta(qsizetype numero)
    {
        numero = std::min(numero, kMaxFilas + 2);
        const qsizetype dadas = m_filas.size() + m_enBlanco;
        if (numero - 1 > dadas)
            fila({}, numero - 1 - dadas);
    }
    QList<QStringList> filas() && { return std::move(m_filas); }

private:
    Cuenta& m_cuenta;
    QList<QStringList> m_filas;
    qsizetype m_enBlanco = 0;
    bool m_demasiadas = false;
};

// --- OpenDocument -----------------------------------------------------------

// The text of a cell's paragraph up to its end: text:s is blanks (as many as
// its c says), text:tab a tab, text:line-break a line end; the text of
// text:span, text:a and the like is the paragraph's; a note's text is not.
void textoDeParrafo(Xml& xml, QString& texto, Cuenta& cuenta)
{
    const int profundidad = xml.profundidad();
    while (xml.siguiente()) {
        if (xml.profundidad() < profundidad)
            return;
        if (xml.esTexto()) {
            cuenta.caracteres(xml.texto().size());
            texto += xml.texto();
        } else if (xml.empieza(u"s")) {
            bool bien = false;
            const qsizetype c = xml.atributo(u"c").toLongLong(&bien);
            const qsizetype blancos = bien && c > 0 ? std::min(c, kMaxLista + 1) : 1;
            cuenta.caracteres(blancos);
            texto += QString(blancos, u' ');
        } else if (xml.empieza(u"tab")) {
            texto += u'\t';
        } else if (xml.empieza(u"line-break")) {
            texto += u'\n';
        } else if (xml.empieza(u"annotation") || xml.empieza(u"note")) {
            const int nota = xml.profundidad();
            while (xml.siguiente() && xml.profundidad() >= nota) {
            }
        }
    }
}

// A positive count from a repeat attribute; 1 when there is none.
qsizetype veces(const QString& atributo)
{
    if (atributo.isEmpty())
        return 1;
    bool bien = false;
    const qsizetype n = atributo.toLongLong(&bien);
    if (!bien || n < 1)
        parar(Fallo::Danado);
    // More than any limit is as many as the limit and one: the counts that
    // add it up stay far from overflowing.
    return std::min(n, kMaxCeldas + 1);
}

// A cell's text: its paragraphs, one line each; a cell with none gives its
// value (a number, a date, a truth value, a string).
QString celdaOds(Xml& xml, Cuenta& cuenta)
{
    QString valor = xml.atributo(u"value");
    if (valor.isEmpty())
        valor = xml.atributo(u"date-value");
    if (valor.isEmpty())
        valor = xml.atributo(u"time-value");
    if (valor.isEmpty())
        valor = xml.atributo(u"boolean-value");
    if (valor.isEmpty())
        valor = xml.atributo(u"string-value");
    const int profundidad = xml.profundidad();
    QStringList parrafos;
    while (xml.siguiente()) {
        if (xml.profundidad() < profundidad)
            break;
        if (xml.empieza(u"p")) {
            QString texto;
            textoDeParrafo(xml, texto, cuenta);
            parrafos.append(texto);
        } else if (xml.empieza(u"annotation")) {
            const int nota = xml.profundidad();
            while (xml.siguiente() && xml.profundidad() >= nota) {
            }
        }
    }
    return parrafos.isEmpty() ? valor : parrafos.join(u'\n');
}

QList<Hoja> leerOds(Archivo& archivo)
{
    // A book saved with a password keeps its parts encrypted and says so in
    // its manifest.
    {
        Xml manifiesto(archivo.parte("META-INF/manifest.xml"_ba));
        while (manifiesto.siguiente()) {
            if (manifiesto.empieza(u"encryption-data"))
                parar(Fallo::Cifrado);
        }
    }
    if (!archivo.tiene("content.xml"_ba))
        parar(Fallo::NoEsLibro);
    Xml xml(archivo.parte("content.xml"_ba));
    Cuenta cuenta;
    QList<Hoja> hojas;
    bool enHojaDeCalculo = false;
    while (xml.siguiente()) {
        if (xml.empieza(u"spreadsheet"))
            enHojaDeCalculo = true;
        if (!enHojaDeCalculo || !xml.empieza(u"table"))
            continue;
        if (hojas.size() == kMaxHojas)
            parar(Fallo::MuchasHojas);
        Hoja hoja{xml.atributo(u"name"), {}};
        Filas filas(cuenta);
        const int tabla = xml.profundidad();
        while (xml.siguiente() && xml.profundidad() >= tabla) {
            if (!xml.empieza(u"table-row"))
                continue;
            const qsizetype repetida = veces(xml.atributo(u"number-rows-repeated"));
            const int fila = xml.profundidad();
            QStringList celdas;
            while (xml.siguiente() && xml.profundidad() >= fila) {
                if (!xml.empieza(u"table-cell") && !xml.empieza(u"covered-table-cell"))
                    continue;
                const qsizetype repetidas = veces(xml.atributo(u"number-columns-repeated"));
                const QString texto = celdaOds(xml, cuenta);
                if (texto.trimmed().isEmpty())
                    continue;
                if (celdas.size() + repetidas > kMaxCeldas)
                    parar(Fallo::MuchasFilas);
                for (qsizetype i = 0; i < repetidas; ++i)
                    celdas.append(texto);
            }
            filas.fila(celdas, repetida);
        }
        hoja.filas = std::move(filas).filas();
        hojas.append(std::move(hoja));
    }
    if (hojas.isEmpty())
        parar(Fallo::NoEsLibro);
    return hojas;
}

// --- Office Open XML --------------------------------------------------------

// Where a relationship's target is, within the archive: from the folder of
// the part that names it, or from the root when it starts with a slash.
QByteArray destino(const QByteArray& carpeta, const QString& objetivo)
{
    const QByteArray ruta = objetivo.toUtf8();
    return ruta.startsWith('/') ? ruta.mid(1) : carpeta + ruta;
}

// The text of the shared strings, or of an inline string: the <t> of the
// string and of its runs, not its phonetic runs.
QString textoDeCadena(Xml& xml, Cuenta& cuenta)
{
    const int profundidad = xml.profundidad();
    QString texto;
    bool enT = false;
    int fonetica = 0;
    while (xml.siguiente()) {
        if (xml.profundidad() < profundidad)
            break;
        if (xml.empieza(u"rPh"))
            fonetica = xml.profundidad();
        else if (fonetica && xml.termina(u"rPh"))
            fonetica = 0;
        else if (xml.empieza(u"t"))
            enT = true;
        else if (xml.termina(u"t"))
            enT = false;
        else if (enT && !fonetica && xml.esTexto()) {
            cuenta.caracteres(xml.texto().size());
            texto += xml.texto();
        }
    }
    return texto;
}

// Whether a number format's code shows a date or a time: outside quoted
// text, escapes and brackets, it has a day, month, year, hour or second.
bool esFormatoDeFecha(QStringView codigo)
{
    bool comillas = false;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"')
            comillas = !comillas;
        else if (comillas)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[') {
            while (i < codigo.size() && codigo[i] != u']')
                ++i;
        } else if (c == u';')
            return false;
        else if (QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

// A date's serial number as the format's code shows it: days, months, years,
// hours, minutes and seconds as numbers, its quoted and escaped text as it
// is; the first of its sections.
QString fechaConFormato(double serie, QStringView codigo, bool desde1904)
{
    const qint64 dias = static_cast<qint64>(std::floor(serie));
    // Day 60 of the 1900 system is a 29 February that never was.
    const QDate fecha = desde1904   ? QDate(1904, 1, 1).addDays(dias)
                        : dias < 61 ? QDate(1899, 12, 31).addDays(dias)
                                    : QDate(1899, 12, 30).addDays(dias);
    const qint64 segundos = std::llround((serie - std::floor(serie)) * 86400.0) % 86400;
    const bool doce = codigo.contains(u"AM/PM", Qt::CaseInsensitive);
    QString r;
    bool comillas = false;
    bool hora = false; // an "m" after an hour, or before a second, is minutes
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') {
            comillas = !comillas;
            continue;
        }
        if (comillas) {
            r += c;
            continue;
        }
        if (c == u';')
            break;
        if (c == u'\\' && i + 1 < codigo.size()) {
            r += codigo[++i];
            continue;
        }
        if (c == u'[') {
            while (i < codigo.size() && codigo[i] != u']')
                ++i;
            continue;
        }
        if (codigo.sliced(i).startsWith(u"AM/PM", Qt::CaseInsensitive)) {
            r += segundos < 43200 ? u"AM"_s : u"PM"_s;
            i += 4;
            continue;
        }
        const QChar l = c.toLower();
        qsizetype n = 1;
        while (i + n < codigo.size() && codigo[i + n].toLower() == l)
            ++n;
        const auto conCeros = [&](qint64 valor, qsizetype ancho) {
            return QString::number(valor).rightJustified(ancho, u'0');
        };
        if (l == u'y') {
            r += n <= 2 ? conCeros(fecha.year() % 100, 2) : QString::number(fecha.year());
        } else if (l == u'd') {
            r += conCeros(fecha.day(), n >= 2 ? 2 : 1);
        } else if (l == u'm') {
            qsizetype j = i + n;
            while (j < codigo.size() && (codigo[j] == u':' || codigo[j] == u' '))
                ++j;
            if (hora || (j < codigo.size() && codigo[j].toLower() == u's'))
                r += conCeros(segundos / 60 % 60, n >= 2 ? 2 : 1);
            else
                r += conCeros(fecha.month(), n >= 2 ? 2 : 1);
        } else if (l == u'h') {
            const qint64 horas = segundos / 3600;
            r += conCeros(doce ? (horas + 11) % 12 + 1 : horas, n >= 2 ? 2 : 1);
        } else if (l == u's') {
            r += conCeros(segundos % 60, n >= 2 ? 2 : 1);
        } else {
            r += QString(n, c);
        }
        if (l == u'h')
            hora = true;
        else if (l == u'd' || l == u'y')
            hora = false;
        i += n - 1;
    }
    return r;
}

// The number formats of the cells' styles, by style index: the code of each
// one that shows a date; empty for any other.
QStringList formatosDeFecha(Archivo& archivo)
{
    // The codes of the built-in formats that show a date or a time.
    static const QHash<int, QString> kIncorporados{
        {14, u"dd/mm/yyyy"_s}, {15, u"d-mmm-yy"_s},   {16, u"d-mmm"_s},
        {17, u"mmm-yy"_s},     {18, u"h:mm AM/PM"_s}, {19, u"h:mm:ss AM/PM"_s},
        {20, u"h:mm"_s},       {21, u"h:mm:ss"_s},    {22, u"dd/mm/yyyy h:mm"_s},
        {45, u"mm:ss"_s},      {46, u"[h]:mm:ss"_s},  {47, u"mm:ss.0"_s},
    };
    QHash<int, QString> codigos = kIncorporados;
    QStringList estilos;
    Xml xml(archivo.parte("xl/styles.xml"_ba));
    bool enCeldas = false;
    while (xml.siguiente()) {
        if (xml.empieza(u"numFmt")) {
            codigos.insert(xml.atributo(u"numFmtId").toInt(), xml.atributo(u"formatCode"));
        } else if (xml.empieza(u"cellXfs")) {
            enCeldas = true;
        } else if (xml.termina(u"cellXfs")) {
            enCeldas = false;
        } else if (enCeldas && xml.empieza(u"xf")) {
            const QString codigo = codigos.value(xml.atributo(u"numFmtId").toInt());
            estilos.append(esFormatoDeFecha(codigo) ? codigo : QString());
            if (estilos.size() > kMaxCeldas)
                parar(Fallo::MuchasFilas);
        }
    }
    return estilos;
}

struct Libro
{
    QStringList cadenas;    // the shared strings
    QStringList fechas;     // by style, the date format's code
    bool desde1904 = false; // dates counted from 1904
};

// A cell's shown text: a shared or inline string, a formula's last value,
// a truth value, a number (a date as its format shows it).
QString celdaXlsx(Xml& xml, const Libro& libro, Cuenta& cuenta)
{
    const QString tipo = xml.atributo(u"t");
    const QString estilo = xml.atributo(u"s");
    const int profundidad = xml.profundidad();
    QString valor;
    QString enLinea;
    bool enV = false;
    while (xml.siguiente()) {
        if (xml.profundidad() < profundidad)
            break;
        if (xml.empieza(u"v")) {
            enV = true;
        } else if (xml.termina(u"v")) {
            enV = false;
        } else if (enV && xml.esTexto()) {
            cuenta.caracteres(xml.texto().size());
            valor += xml.texto();
        } else if (xml.empieza(u"is")) {
            enLinea = textoDeCadena(xml, cuenta);
        }
    }
    if (tipo == u"inlineStr")
        return enLinea;
    if (tipo == u"s") {
        bool bien = false;
        const qsizetype i = valor.trimmed().toLongLong(&bien);
        if (!bien || i < 0 || i >= libro.cadenas.size())
            parar(Fallo::Danado);
        return libro.cadenas[i];
    }
    if (tipo == u"b")
        return valor.trimmed() == u"1" ? u"VERDADERO"_s : u"FALSO"_s;
    if (tipo.isEmpty() || tipo == u"n") {
        const qsizetype i = estilo.toLongLong();
        bool bien = false;
        const double numero = valor.toDouble(&bien);
        if (bien && i >= 0 && i < libro.fechas.size() && !libro.fechas[i].isEmpty() &&
            numero >= 0 && numero < 2958466) // up to 31 December 9999
            return fechaConFormato(numero, libro.fechas[i], libro.desde1904);
    }
    return valor; // a number, a formula's string, an error's text
}

QList<Hoja> leerXlsx(Archivo& archivo)
{
    Libro libro;
    Cuenta cuenta;
    {
        Xml xml(archivo.parte("xl/sharedStrings.xml"_ba));
        while (xml.siguiente()) {
            if (xml.empieza(u"si")) {
                libro.cadenas.append(textoDeCadena(xml, cuenta));
                cuenta.celda(0);
            }
        }
    }
    libro.fechas = formatosDeFecha(archivo);
    // The sheets' parts, by relationship.
    QHash<QString, QString> relaciones;
    {
        Xml xml(archivo.parte("xl/_rels/workbook.xml.rels"_ba));
        while (xml.siguiente()) {
            if (xml.empieza(u"Relationship"))
                relaciones.insert(xml.atributo(u"Id"), xml.atributo(u"Target"));
        }
    }
    QList<std::pair<QString, QByteArray>> partes;
    {
        Xml xml(archivo.parte("xl/workbook.xml"_ba));
        while (xml.siguiente()) {
            if (xml.empieza(u"workbookPr"))
                libro.desde1904 =
                    xml.atributo(u"date1904") == u"1" || xml.atributo(u"date1904") == u"true";
            else if (xml.empieza(u"sheet") && partes.size() == kMaxHojas)
                parar(Fallo::MuchasHojas);
            else if (xml.empieza(u"sheet"))
                partes.append({xml.atributo(u"name"),
                               destino("xl/"_ba, relaciones.value(xml.atributo(u"id")))});
        }
    }
    QList<Hoja> hojas;
    for (const auto& [nombre, parte] : partes) {
        Hoja hoja{nombre, {}};
        // A sheet that is no worksheet (a chart's) has no rows.
        if (archivo.tiene(parte)) {
            Xml xml(archivo.parte(parte));
            Filas filas(cuenta);
            while (xml.siguiente()) {
                if (!xml.empieza(u"row"))
                    continue;
                bool bien = false;
                const qsizetype numero = xml.atributo(u"r").toLongLong(&bien);
                if (bien)
                    filas.hasta(numero);
                const int fila = xml.profundidad();
                QStringList celdas;
                while (xml.siguiente() && xml.profundidad() >= fila) {
                    if (!xml.empieza(u"c"))
                        continue;
                    const QString texto = celdaXlsx(xml, libro, cuenta);
                    if (!texto.trimmed().isEmpty())
                        celdas.append(texto);
                }
                filas.fila(celdas);
            }
            hoja.filas = std::move(filas).filas();
        }
        hojas.append(std::move(hoja));
    }
    if (hojas.isEmpty())
        parar(Fallo::Danado);
    return hojas;
}

} // namespace

std::variant<QList<Hoja>, Rechazo> leer(QByteArrayView bytes)
{
    try {
        if (esCompuesto(bytes))
            return Rechazo{esPaqueteCifrado(bytes) ? Fallo::Cifrado : Fallo::EsXls, {}};
        if (!bytes.startsWith("PK"))
            return Rechazo{Fallo::NoEsLibro, {}};
        Archivo archivo(bytes);
        const QByteArray tipo = archivo.parte("mimetype"_ba).trimmed();
        if (tipo == "application/vnd.oasis.opendocument.spreadsheet" ||
            (tipo.isEmpty() && archivo.tiene("content.xml"_ba)))
            return leerOds(archivo);
        if (archivo.tiene("xl/workbook.xml"_ba))
            return leerXlsx(archivo);
        return Rechazo{Fallo::NoEsLibro, {}};
    } catch (const Parada& parada) {
        return parada.rechazo;
    } catch (const std::bad_alloc&) {
        return Rechazo{Fallo::Inflado, {}};
    }
}

} // namespace Libro
