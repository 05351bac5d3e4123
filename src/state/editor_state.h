// SPDX-License-Identifier: MIT
// The one record of editor state, created by Startup and released by Shutdown.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/modes.h"
#include "state/undo_record.h"

constexpr int MapColumns = 81;  // visible columns (at most 80) plus the spare column
constexpr int MapRows = 51;     // visible rows (at most 50) plus the spare row

// What each view's picture was last drawn from, so that a redraw draws only the cells whose
// sources changed and leaves exactly the pixels a full redraw would. Kept by the drawing
// procedures alone; `valid` false means the next redraw draws the whole view.
// The looks of a charset's rows in the current mode: [0] for codes 0-127, [1] for 128-255.
using CodeLooks = std::array<RowLook, 2>;

struct DrawnViews {
    struct {
        bool valid = false;
        Colour ink = 0, paper = 0;
        CodeLooks looks{};
        std::array<uint8_t, 2048> glyphs{};
    } image;  // OverviewImage
    struct {
        bool valid = false;      // shows the image, with the cursor pattern at `cursor`, but for `stale` cells
        int cursor = 0;          // 16 * row + column
        std::bitset<256> stale;  // cells a frame covered or whose image part changed
    } overview;                  // OverviewCanvas
    struct {
        bool valid = false;
        Colour ink = 0, paper = 0;
        RowLook look{};
        std::array<uint8_t, 8> rows{};
    } editor;  // GlyphCanvas
    struct {
        bool valid = false;
        Colour ink = 0, paper = 0;
        CodeLooks looks{};
        int32_t grid = 0, width = 0, height = 0;
        std::array<uint8_t, 2048> glyphs{};
        std::array<int32_t, MapColumns * MapRows> cells{};  // MapStore as drawn
        int highlight = -1;  // cell with the red outline, as an index into `cells`, or -1
        // The visible cells of `cells` by code (those of code k from byCode[firstOfCode[k]] on),
        // made when a glyph edit needs them and kept until the cells or the size change.
        bool indexed = false;
        std::array<uint16_t, 80 * 50> byCode{};
        std::array<uint16_t, 257> firstOfCode{};
    } map;  // MapCanvas
};

// What files hold of the work: the stores as they were at start-up or as the last load or
// save of a whole store left them (kept by files/). The session has unsaved work while the
// charset or the map differs from it; the colours alone, which no file holds, are none.
struct HeldWork {
    std::array<uint8_t, 2048> charset{};
    std::array<int32_t, MapColumns * MapRows> map{};  // a map save or load updates its visible cells
    int32_t mapWidth = 0, mapHeight = 0;
};

// The session's recovery file (app/recovery.cpp): where it is and when it is next written.
struct RecoverySession {
    bool active = false;                      // false with --no-recovery or without a folder to keep it in
    std::string folder;                       // $XDG_STATE_HOME/pixmosa, without a trailing '/'
    std::string stem;                         // "session-<pid>-<start time>": <stem>.recovery and <stem>.lock
    int lock = -1;                            // held on <stem>.lock while the editor runs
    bool pending = false;                     // an event came since the state was last looked at
    bool fileWritten = false;                 // <stem>.recovery has been handed to be written
    int64_t lastLookMilliseconds = -1000000;  // steady clock, when the state was last looked at
    int64_t wakeAtMilliseconds = 0;           // steady clock, when the wake-up asked for comes
    std::vector<uint8_t> lastBytes;           // what was last handed to be written
};

struct EditorState {
    std::array<uint8_t, 2048> CharsetStore{};              // glyph c in bytes 8c..8c+7, row 0 on top, bit 7 leftmost
    uint8_t CurrentCode = 0;                               // 0..255, always 16 * CursorRow + CursorColumn
    int32_t CursorColumn = 0;                              // 0..15
    int32_t CursorRow = 0;                                 // 0..15
    Colour InkColour = Rgb(255, 255, 255);                 // colour of a set bit
    Colour PaperColour = Rgb(0, 0, 0);                     // colour of a clear bit
    int32_t DragActive = 0;                                // 1 while a glyph is dragged in the overview
    int32_t DragSource = 0;                                // code of the dragged glyph, 0..255
    std::array<int32_t, MapColumns * MapRows> MapStore{};  // cell (x, y) is element x * 51 + y; codes 0..255
    int32_t MapWidth = 40;                                 // visible columns: 32, 40, 64 or 80
    int32_t MapHeight = 24;                                // visible rows: 24, 25, 30 or 50
    int32_t MapGridShown = 1;                              // 1: the dotted grid is drawn over the map
    int32_t MapWindowAvailable = 0;                        // 1 once the map window exists
    int32_t PopupCellColumn = -1;                          // map cell of the last right click, (-1, -1) = none
    int32_t PopupCellRow = -1;
    std::string LastDirectory;                   // where file dialogs open; ends with '/' or is empty
    std::string ImportFormat;                    // the format last chosen in Import's dialog; empty: the first
    std::string LastCharsetFile;                 // the charset file last opened or saved, or empty
    std::string LastMapFile;                     // the map file last opened or saved, or empty
    HeldWork Held;                               // what files hold; set at start-up and by whole loads and saves
    RecoverySession Recovery;                    // the recovery file of this session
    std::array<int32_t, 256> BitReverseTable{};  // entry v = v with its 8 bits reversed
    std::array<uint8_t, 8> RotationScratch{};    // scratch glyph of the rotations
    int OverviewImage = -1;                      // picture number of the 256 x 256 overview picture
    std::string BaseTitle = "pixmosa v2 0.9d";   // main window title without the code part
    std::string MainTitle = BaseTitle;           // main window title as described, without the mode's note
    int32_t QuitRequested = 0;                   // 1 once "Quit" has been chosen: the loop ends
    int32_t CurrentMode = ModeHiRes;             // a DisplayMode: how row bytes show
    int32_t Pen = 1;                             // 0..3: the bit pair the left button paints in a multicolour mode
    std::array<ModeRegisters, ModeCount> Registers = DefaultRegisters();  // each mode's, as palette entries
    UndoHistory History;                                                  // the steps Undo and Redo go through
    DrawnViews Drawn;                                                     // what the pictures show, for partial redraws

    int32_t& MapCell(int x, int y) { return MapStore[size_t(x) * MapRows + size_t(y)]; }
    int32_t MapCell(int x, int y) const { return MapStore[size_t(x) * MapRows + size_t(y)]; }
    uint8_t* Glyph(int code) { return CharsetStore.data() + 8 * code; }
    const uint8_t* Glyph(int code) const { return CharsetStore.data() + 8 * code; }
};
