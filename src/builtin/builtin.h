// SPDX-License-Identifier: MIT
// The built-in character sets.
#pragma once

#include <string>

#include "state/state.h"

enum BuiltinSet : int {
    SetIbmCga,
    SetC64,
    SetAtariXl,
    SetIbm866,
    SetZxSpectrum,
    SetZx80,
    SetMicrosha,
    SetJupiterAce,
    SetHexNumbers,
    SetCount
};

// Copies the set's table into the store from code 0, generates what the set derives from
// it and sets the set's colours. The caller redraws.
void LoadBuiltinSet(EditorState& s, int set);
// The same into any 2048-byte store, giving the set's colours.
void FillBuiltinSet(int set, uint8_t* store, Colour& ink, Colour& paper);
// "ibm-cga", "c64", "atari-xl", "ibm-866", "zx-spectrum", "zx80", "microsha",
// "jupiter-ace", "hex-numbers"; -1 for any other name.
int BuiltinSetNamed(const std::string& name);
const char* BuiltinSetName(int set);
