/*
 * Sends text to a C stream, choosing the route once, in the constructor. From decir the text
 * passes as UTF-8 through QIODevice::write to writeData, which uses the wide-character call if
 * m_consola is set and fwrite otherwise.
 */
#include "app/Terminal.h"

#include <QStringDecoder>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#endif

#ifdef Q_OS_WIN
struct Terminal::Consola
{
    HANDLE salida;
    // UTF-8 arrives in pieces; a character cut between two is kept whole.
    QStringDecoder utf8{QStringDecoder::Utf8};
};
#else
struct Terminal::Consola
{
};
#endif

Terminal::Terminal(FILE* flujo) : m_flujo(flujo)
{
#ifdef Q_OS_WIN
    const auto manija = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(flujo)));
    DWORD modo = 0;
    // GetConsoleMode fails for a pipe or a file, which leaves m_consola null.
    if (manija != INVALID_HANDLE_VALUE && ::GetConsoleMode(manija, &modo))
        m_consola.reset(new Consola{manija});
#endif
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Defined here because unique_ptr needs the complete Consola to delete it.
Terminal::~Terminal() = default;

void Terminal::decir(const QString& texto)
{
    write(texto.toUtf8());
}

qint64 Terminal::readData(char*, qint64)
{
    return -1;
}

qint64 Terminal::writeData(const char* datos, qint64 cantidad)
{
#ifdef Q_OS_WIN
    if (m_consola) {
        const QString texto = m_consola->utf8.decode(QByteArrayView(datos, cantidad));
        const auto* resto = reinterpret_cast<const wchar_t*>(texto.utf16());
        qsizetype faltan = texto.size();
        while (faltan > 0) {
            DWORD escritos = 0;
            // At most 8192 UTF-16 units a call: 20,000 go as 8192, 8192 and 3616.
            const auto tramo = static_cast<DWORD>(std::min<qsizetype>(faltan, 8192));
            if (!::WriteConsoleW(m_consola->salida, resto, tramo, &escritos, nullptr) ||
                escritos == 0)
                return -1;
            resto += escritos;
            faltan -= escritos;
        }
        // Counted in bytes taken, including those the decoder holds back.
        return cantidad;
    }
#endif
    const size_t escritos = std::fwrite(datos, 1, static_cast<size_t>(cantidad), m_flujo);
    std::fflush(m_flujo);
    return escritos == static_cast<size_t>(cantidad) ? cantidad : -1;
}
