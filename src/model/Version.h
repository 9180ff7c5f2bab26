#pragma once

// The format version: at the head of every configuration file and roster
// sheet, and at the end of the window caption. A file of any other version is
// refused whole.
inline constexpr char kVersionFormato[] = "0608";
