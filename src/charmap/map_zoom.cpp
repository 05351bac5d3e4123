// SPDX-License-Identifier: MIT
// The map window's zoom: the toolkit shows the map's picture scaled, so drawing costs the
// same at every zoom; the scroll area's inner size follows.
#include <algorithm>
#include <iterator>

#include "charmap/charmap.h"

namespace {

// The steps of Zoom in and Zoom out, in percent.
constexpr int ZoomSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400, 600, 800};
constexpr int LeastZoom = 10, MostZoom = 1600;

int Scaled(int pixels, int percent) { return (pixels * percent + 99) / 100; }  // as the canvas shows it

}  // namespace

void FitMapScrollArea(const EditorState& s) {
    if (!s.MapWindowAvailable) return;
    SetScrollInnerSize(MapScrollArea, Scaled(CellSize * s.MapWidth, s.MapZoom),
                       Scaled(MapCellHeight(s) * s.MapHeight, s.MapZoom), std::max(1, Scaled(CellSize, s.MapZoom)));
}

void ZoomMapTo(EditorState& s, int percent) {
    s.MapZoom = std::clamp(percent, LeastZoom, MostZoom);
    if (!s.MapWindowAvailable) return;
    SetCanvasZoom(MapCanvas, s.MapZoom);
    FitMapScrollArea(s);
}

void ZoomMapIn(EditorState& s) {
    const int* next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), s.MapZoom);
    ZoomMapTo(s, next == std::end(ZoomSteps) ? s.MapZoom : *next);
}

void ZoomMapOut(EditorState& s) {
    const int* at = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), s.MapZoom);
    ZoomMapTo(s, at == std::begin(ZoomSteps) ? s.MapZoom : *(at - 1));
}

// The largest whole percent at which the map's picture fits the window's view with no
// scroll bar.
void ZoomMapToFit(EditorState& s) {
    if (!s.MapWindowAvailable) return;
    int w = 0, h = 0;
    ScrollViewSize(MapScrollArea, w, h);
    const int mapW = CellSize * s.MapWidth, mapH = MapCellHeight(s) * s.MapHeight;
    if (w <= 0 || h <= 0 || mapW <= 0 || mapH <= 0) return;
    ZoomMapTo(s, std::min(100 * w / mapW, 100 * h / mapH));
}

void ZoomMapToActualSize(EditorState& s) { ZoomMapTo(s, 100); }
