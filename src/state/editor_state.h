// SPDX-License-Identifier: MIT
// The one record of editor state, created by Startup and released by Shutdown.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/modes.h"
#include "state/undo_record.h"

constexpr int MapColumns = 81;  // visible columns (at most 80) plus the spare column
constexpr int MapRows = 51;     // visible rows (at most 50) plus the spare row

// The set's shape: glyphs are 8 pixels wide, one byte a row, 1 to 32 rows tall, and a set
// holds 256 or 512 of them. Every start begins at 8 rows and 256 glyphs.
constexpr int MostGlyphHeight = 32;
constexpr int MostGlyphCount = 512;
constexpr int PlainGlyphHeight = 8, PlainGlyphCount = 256;
using PlainCharset = std::array<uint8_t, PlainGlyphHeight * PlainGlyphCount>;

// The glyphs of a set: `count` glyphs of `height` row bytes, glyph c in bytes height * c ..
// height * c + height - 1, row 0 on top, bit 7 leftmost. The bytes past count * height are
// always 0. Iterating, size() and fill() cover the set's own count * height bytes, so at
// 8 rows and 256 glyphs the store reads as the 2048 bytes of a plain set (and converts to one).
struct GlyphStore {
    int32_t height = PlainGlyphHeight;  // 1..32
    int32_t count = PlainGlyphCount;    // 256 or 512
    std::array<uint8_t, size_t(MostGlyphHeight) * MostGlyphCount> bytes{};

    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;
    size_t size() const { return size_t(height) * size_t(count); }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    uint8_t* begin() { return bytes.data(); }
    uint8_t* end() { return bytes.data() + size(); }
    const uint8_t* begin() const { return bytes.data(); }
    const uint8_t* end() const { return bytes.data() + size(); }
    uint8_t& operator[](size_t i) { return bytes[i]; }
    uint8_t operator[](size_t i) const { return bytes[i]; }
    void fill(uint8_t v) { std::fill(begin(), end(), v); }
    bool IsPlain() const { return height == PlainGlyphHeight && count == PlainGlyphCount; }

    GlyphStore() = default;
    GlyphStore(const GlyphStore& o) = default;
    // Copies the shape and only as many bytes as either set uses: the rest are 0 on both sides.
    GlyphStore& operator=(const GlyphStore& o) {
        const size_t n = std::max(size(), o.size());
        height = o.height;
        count = o.count;
        std::memcpy(bytes.data(), o.bytes.data(), n);
        return *this;
    }
    bool operator==(const GlyphStore& o) const {
        return height == o.height && count == o.count && std::memcmp(bytes.data(), o.bytes.data(), size()) == 0;
    }
    bool operator!=(const GlyphStore& o) const { return !(*this == o); }
    // The first 2048 bytes as a plain set: what a set of 8 rows and 256 glyphs is whole.
    operator PlainCharset&() { return *reinterpret_cast<PlainCharset*>(bytes.data()); }
    operator const PlainCharset&() const { return *reinterpret_cast<const PlainCharset*>(bytes.data()); }
    bool operator==(const PlainCharset& o) const {
        return IsPlain() && std::memcmp(bytes.data(), o.data(), o.size()) == 0;
    }
    bool operator!=(const PlainCharset& o) const { return !(*this == o); }
};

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
        GlyphStore glyphs{};
    } image;  // OverviewImage
    struct {
        bool valid = false;      // shows the image, with the cursor pattern at `cursor`, but for `stale` cells
        int cursor = 0;          // 16 * row + column
        std::bitset<256> stale;  // cells a frame covered or whose image part changed
        int page = 0;            // the glyphs shown: 256 * page on
    } overview;                  // OverviewCanvas
    struct {
        bool valid = false;
        Colour ink = 0, paper = 0;
        RowLook look{};
        int32_t height = 0;  // rows drawn
        std::array<uint8_t, MostGlyphHeight> rows{};
    } editor;  // GlyphCanvas
    struct {
        bool valid = false;
        Colour ink = 0, paper = 0;
        CodeLooks looks{};
        int32_t grid = 0, width = 0, height = 0;
        GlyphStore glyphs{};
        std::array<int32_t, MapColumns * MapRows> cells{};  // MapStore as drawn
        // The mode whose cell looks the attributes were drawn in (-1: the codes' looks), with its
        // registers, and MapAttributes as drawn.
        int32_t attributeMode = -1;
        ModeRegisters registers{};
        std::array<uint8_t, MapColumns * MapRows> attributes{};
        int highlight = -1;  // cell with the red outline, as an index into `cells`, or -1
        // The visible cells of `cells` by code (those of code k from byCode[firstOfCode[k]] on),
        // made when a glyph edit needs them and kept until the cells or the size change.
        bool indexed = false;
        std::array<uint16_t, 80 * 50> byCode{};
        std::array<uint16_t, MostGlyphCount + 1> firstOfCode{};
    } map;  // MapCanvas
};

// What files hold of the work: the stores as they were at start-up or as the last load or
// save of a whole store left them (kept by files/). The session has unsaved work while the
// charset or the map differs from it; the colours alone, which no file holds, are none.
// What the left button paints on the map: the current code (as ever), the map colour, or both.
enum MapPaintTarget : int32_t { MapPaintCode, MapPaintColour, MapPaintBoth };

struct HeldWork {
    GlyphStore charset{};
    std::array<int32_t, MapColumns * MapRows> map{};  // a map save or load updates its visible cells
    int32_t mapWidth = 0, mapHeight = 0;
    std::array<uint8_t, MapColumns * MapRows> attributes{};  // as a screen project was last opened or saved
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
    GlyphStore CharsetStore{};                 // the set: its shape and its glyphs' rows
    int32_t CurrentCode = 0;                   // 0..count-1, always 256 * OverviewPage + 16 * CursorRow + CursorColumn
    int32_t CursorColumn = 0;                  // 0..15
    int32_t CursorRow = 0;                     // 0..15
    Colour InkColour = Rgb(255, 255, 255);     // colour of a set bit
    Colour PaperColour = Rgb(0, 0, 0);         // colour of a clear bit
    int32_t DragActive = 0;                    // 1 while a glyph is dragged in the overview
    int32_t DragSource = 0;                    // code of the dragged glyph, 0..count-1
    int32_t OverviewPage = 0;                  // 0, or 1 for glyphs 256-511 of a set of 512
    int32_t LaidOutHeight = PlainGlyphHeight;  // the glyph height the windows are laid out for
    int32_t LaidOutCount = PlainGlyphCount;    // the count the range sliders and menus show
    int32_t LaidOutPage = 0;                   // the page the menu's check mark shows
    std::array<int32_t, MapColumns * MapRows> MapStore{};  // cell (x, y) is element x * 51 + y; codes 0..255
    // Each map cell's colour attribute, indexed as MapStore; what it means follows CurrentMode
    // (C64 colour RAM nibble, Spectrum attribute byte). 0 everywhere: a map no one coloured.
    std::array<uint8_t, MapColumns * MapRows> MapAttributes{};
    // 0: no one coloured the map, and every attribute is 0: it shows and saves as a map of codes
    // alone. The first paint with colour in a mode whose cells have an attribute seeds every cell
    // with the one that shows as the mode does (ModeInfo::plainAttribute) and sets it to 1; from
    // then on such modes show each cell's attribute (hi-res and Atari 4 colours the codes' looks).
    int32_t MapColoured = 0;
    int32_t MapPaint = MapPaintCode;  // what the left button paints on the map: a MapPaintTarget
    // The map colour of each mode, an attribute in that mode's meaning; the Mode menu's chooser sets it.
    std::array<uint8_t, ModeCount> MapPaintAttributes = PaintAttributes();
    int32_t MapWidth = 40;           // visible columns: 32, 40, 64 or 80
    int32_t MapHeight = 24;          // visible rows: 24, 25, 30 or 50
    int32_t MapGridShown = 1;        // 1: the dotted grid is drawn over the map
    int32_t MapWindowAvailable = 0;  // 1 once the map window exists
    int32_t PopupCellColumn = -1;    // map cell of the last right click, (-1, -1) = none
    int32_t PopupCellRow = -1;
    int32_t MapZoom = 100;       // percent the map window shows the map at, 10..1600
    int32_t MapWindowWidth = 0;  // the map window's client size the settings give; 0: as described
    int32_t MapWindowHeight = 0;
    int32_t MapTyping = 0;         // 1 while the keys type onto the map
    int32_t TypingColumn = 0;      // the text cursor's cell: 0..MapWidth-1
    int32_t TypingRow = 0;         // 0..MapHeight-1
    int32_t CharacterOrder = 0;    // a TextOrder: the codes typed characters become in the set
    int32_t PressEndedTyping = 0;  // 1 from a left press that ended typing to its release: it paints nothing
    std::string LastDirectory;     // where file dialogs open; ends with '/' or is empty
    std::string ImportFormat;      // the format last chosen in Import's dialog; empty: the first
    std::string LastCharsetFile;   // the charset file last opened or saved, or empty
    std::string LastMapFile;       // the map file last opened or saved, or empty
    // The console font file last imported whole at code 0, as read: its header fields and
    // Unicode table go with an export as a console font while the set keeps its shape.
    // Empty when there is none; not part of undo or recovery.
    std::vector<uint8_t> ConsoleFontFile;
    HeldWork Held;                               // what files hold; set at start-up and by whole loads and saves
    RecoverySession Recovery;                    // the recovery file of this session
    std::array<int32_t, 256> BitReverseTable{};  // entry v = v with its 8 bits reversed
    std::array<uint8_t, MostGlyphHeight> RotationScratch{};  // scratch glyph of the rotations
    int OverviewImage = -1;                                  // picture number of the 256 x 256 overview picture
    std::string BaseTitle = "pixmosa v2 0.9d";               // main window title without the code part
    std::string MainTitle = BaseTitle;                       // main window title as described, without the mode's note
    int32_t QuitRequested = 0;                               // 1 once "Quit" has been chosen: the loop ends
    int32_t CurrentMode = ModeHiRes;                         // a DisplayMode: how row bytes show
    int32_t Pen = 1;  // 0..3: the bit pair the left button paints in a multicolour mode
    std::array<ModeRegisters, ModeCount> Registers = DefaultRegisters();  // each mode's, as palette entries
    UndoHistory History;                                                  // the steps Undo and Redo go through
    DrawnViews Drawn;                                                     // what the pictures show, for partial redraws

    int32_t& MapCell(int x, int y) { return MapStore[size_t(x) * MapRows + size_t(y)]; }
    int32_t MapCell(int x, int y) const { return MapStore[size_t(x) * MapRows + size_t(y)]; }
    uint8_t& MapAttribute(int x, int y) { return MapAttributes[size_t(x) * MapRows + size_t(y)]; }
    uint8_t MapAttribute(int x, int y) const { return MapAttributes[size_t(x) * MapRows + size_t(y)]; }
    int GlyphHeight() const { return CharsetStore.height; }
    int GlyphCount() const { return CharsetStore.count; }
    uint8_t* Glyph(int code) { return CharsetStore.data() + CharsetStore.height * code; }
    const uint8_t* Glyph(int code) const { return CharsetStore.data() + CharsetStore.height * code; }
};
