#pragma once

#include "storage/Archivo.h"

#include <QString>

#include <span>
#include <utility>

// What Archivo_unix.cpp and Archivo_win.cpp share with the rest of storage.

// The reasons users meet, by the system's error number (errno).
std::span<const std::pair<int, QString>> motivosPorErrno();
