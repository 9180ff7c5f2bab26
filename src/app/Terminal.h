#pragma once

#include <QIODevice>

#include <cstdio>
#include <memory>

// Standard output or standard error as a device to write text to, in UTF-8.
// On a Windows console the text goes through the console's wide-character
// call, so accents and «» show right whatever the console's code page;
// anywhere else (a Linux terminal, a pipe, a file) the bytes go as they are.
class Terminal : public QIODevice
{
public:
    explicit Terminal(FILE* flujo);
    ~Terminal() override;

    // Writes the whole text now.
    void decir(const QString& texto);

protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char* datos, qint64 cantidad) override;

private:
    struct Consola;
    FILE* m_flujo;
    std::unique_ptr<Consola> m_consola; // only on a Windows console
};
