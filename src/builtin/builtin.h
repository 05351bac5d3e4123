// The built-in character sets.
#pragma once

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
