// A short fingerprint of the whole cell screen, kept in a record after every key so
// that a replay can say at which key it stopped showing what the student saw.
#pragma once

#include "TextScreen.h"

#include <string>

// Eight hexadecimal digits (FNV-1a over the 4000 bytes).
std::string ScreenDigest(const TextScreen& screen);
