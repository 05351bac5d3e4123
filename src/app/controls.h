// SPDX-License-Identifier: MIT
#pragma once

#include "state/state.h"

constexpr int MainClientWidth = 640, MainClientHeight = 480;
constexpr int MapClientWidth = 522, MapClientHeight = 394;
constexpr int MapScrollStep = 16;
constexpr int MapLeastClientWidth = 160, MapLeastClientHeight = 120;  // as small as the user may make it

bool CreateFirstMainControls();
bool CreateSecondMainControls();
bool CreateMapControls();
// Moves and sizes the controls for glyphs of `height` rows (as created at 8) and returns the
// main window's client height; canvases that change size get black pictures.
int PlaceControlsForHeight(int height);
