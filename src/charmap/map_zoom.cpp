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

// The picture's pixel (x, y) keeps its place in the view: its centre lands where its centre
// was, so the pointer over it stays over it (within a fraction of a pixel when zooming out).
void ZoomMapAround(EditorState& s, int percent, int x, int y) {
    const int before = s.MapZoom;
    int left = 0, top = 0;
    if (s.MapWindowAvailable) ScrollPosition(MapScrollArea, left, top);
    ZoomMapTo(s, percent);
    if (!s.MapWindowAvailable || s.MapZoom == before) return;
    // In hundredths of a shown pixel, the centre's place in the view before and in the inner area after.
    const auto place = [](int pixel, int zoom) { return pixel * zoom + zoom / 2; };
    const int viewX = place(x, before) - 100 * left, viewY = place(y, before) - 100 * top;
    SetScrollPosition(MapScrollArea, (place(x, s.MapZoom) - viewX + 50) / 100,
                      (place(y, s.MapZoom) - viewY + 50) / 100);
}

int NextZoomStep(int percent, int direction) {
    if (direction > 0) {
        const int* next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), percent);
        return next == std::end(ZoomSteps) ? percent : *next;
    }
    const int* at = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), percent);
    return at == std::begin(ZoomSteps) ? percent : *(at - 1);
}

// The keys and menu items zoom around the middle of the view.
void ZoomMapStep(EditorState& s, int direction) {
    int left = 0, top = 0, w = 0, h = 0;
    if (s.MapWindowAvailable) {
        ScrollPosition(MapScrollArea, left, top);
        ScrollViewSize(MapScrollArea, w, h);
    }
    const int zoom = std::max(1, s.MapZoom);
    ZoomMapAround(s, NextZoomStep(s.MapZoom, direction), (left + w / 2) * 100 / zoom, (top + h / 2) * 100 / zoom);
}

void ZoomMapIn(EditorState& s) { ZoomMapStep(s, 1); }

void ZoomMapOut(EditorState& s) { ZoomMapStep(s, -1); }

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
