// The bottom of the program above the platform: the one state record, the ids, and the
// few helpers every view shares.
#pragma once

#include <string>

#include "state/editor_state.h"
#include "state/ids.h"

// Every canvas works in cells of 16 x 16 pixels.
constexpr int CellSize = 16;
// The cell of a pointer position: division as a real number, truncated toward zero, so
// -15..-1 give 0.
constexpr int CellOf(int position) { return position / CellSize; }

// The two upper-case hexadecimal digits of a code 0..255: "0A" for 10.
std::string HexByte(int value);
