// SPDX-License-Identifier: MIT
// The undo history. It keeps a copy of the recorded stores (charset, map cells and their
// attributes, whether the map is coloured, ink and paper) as the newest step left them; closing a step compares the
// state with that copy and keeps only the byte runs that differ, with their bytes before and after.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "state/state.h"

namespace {

// The stores a step restores, laid end to end in the recorded copy.
struct Region {
    uint8_t* (*at)(EditorState&);
    size_t size;
};

// The glyphs' bytes come first, so that a glyph's offset in the copy is its offset in the
// store; the set's shape (height and count, side by side) last.
constexpr Region Regions[] = {
    {[](EditorState& s) { return s.CharsetStore.data(); }, sizeof(GlyphStore::bytes)},
    {[](EditorState& s) { return reinterpret_cast<uint8_t*>(s.MapStore.data()); }, sizeof(EditorState::MapStore)},
    {[](EditorState& s) { return s.MapAttributes.data(); }, sizeof(EditorState::MapAttributes)},
    {[](EditorState& s) { return reinterpret_cast<uint8_t*>(&s.MapColoured); }, sizeof(EditorState::MapColoured)},
    {[](EditorState& s) { return reinterpret_cast<uint8_t*>(&s.InkColour); }, sizeof(EditorState::InkColour)},
    {[](EditorState& s) { return reinterpret_cast<uint8_t*>(&s.PaperColour); }, sizeof(EditorState::PaperColour)},
    {[](EditorState& s) { return reinterpret_cast<uint8_t*>(&s.CharsetStore.height); }, 2 * sizeof(int32_t)},
};
static_assert(offsetof(GlyphStore, count) == offsetof(GlyphStore, height) + sizeof(int32_t));

constexpr size_t RecordedSize() {
    size_t n = 0;
    for (const Region& r : Regions) n += r.size;
    return n;
}

constexpr size_t RunHeader = 8;
// Equal bytes between two changed ones cost less carried twice than a new run's header.
constexpr size_t MergeGap = RunHeader / 2;

size_t Get32(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// The first index from i on where the two differ, or size; eight bytes at a time.
size_t NextDifference(const uint8_t* before, const uint8_t* now, size_t i, size_t size) {
    for (; i + 8 <= size; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, before + i, 8);
        std::memcpy(&b, now + i, 8);
        if (a != b) break;
    }
    while (i < size && before[i] == now[i]) ++i;
    return i;
}

// Appends the runs in which `now` differs from `before`; `base` is their place in the copy.
void AppendRuns(std::vector<uint8_t>& out, size_t base, const uint8_t* before, const uint8_t* now, size_t size) {
    if (std::memcmp(before, now, size) == 0) return;
    for (size_t i = NextDifference(before, now, 0, size); i < size;) {
        size_t end = i + 1;
        for (size_t j = end, equal = 0; j < size && equal <= MergeGap; ++j) {
            if (before[j] != now[j]) {
                end = j + 1;
                equal = 0;
            } else {
                ++equal;
            }
        }
        // One resize and three copies: inserting field by field cost undo-recording about
        // 0.02 x floor.
        const size_t length = end - i, at = out.size();
        out.resize(at + RunHeader + 2 * length);
        const uint32_t header[2] = {uint32_t(base + i), uint32_t(length)};
        std::memcpy(out.data() + at, header, RunHeader);
        std::memcpy(out.data() + at + RunHeader, before + i, length);
        std::memcpy(out.data() + at + RunHeader + length, now + i, length);
        i = NextDifference(before, now, end, size);
    }
}

// What the history holds besides its log: its list of steps and its two copies.
size_t FixedBytes(const UndoHistory& h) {
    return sizeof(UndoHistory) + h.steps.size() * sizeof(UndoStep) + h.recorded.capacity() + h.scratch.capacity();
}

// The most the log may take: the cap less the rest at its largest (a full list of steps with
// its blocks, a buffer for the largest step).
size_t MostLogBytes() {
    const size_t rest = sizeof(UndoHistory) + 2 * UndoStepLimit * sizeof(UndoStep) + 5 * RecordedSize();
    return UndoByteCap > rest ? UndoByteCap - rest : 0;
}

// Copies `n` bytes of the log from count `at` on, across the ring's end where they wrap.
void ReadLog(const UndoHistory& h, uint64_t at, uint8_t* to, size_t n) {
    const size_t i = size_t(at % h.log.size()), first = std::min(n, h.log.size() - i);
    std::memcpy(to, h.log.data() + i, first);
    std::memcpy(to + first, h.log.data(), n - first);
}

void WriteLog(UndoHistory& h, uint64_t at, const uint8_t* from, size_t n) {
    const size_t i = size_t(at % h.log.size()), first = std::min(n, h.log.size() - i);
    std::memcpy(h.log.data() + i, from, first);
    std::memcpy(h.log.data(), from + first, n - first);
}

void DropOldestStep(UndoHistory& h) {
    h.steps.pop_front();
    h.logStart = h.steps.empty() ? h.logEnd : h.steps.front().start;
    --h.undoable;
    ++h.stepsDropped;
}

// Room in the log for `n` more bytes: a larger ring while the cap allows, else the oldest
// steps given up.
void MakeRoom(UndoHistory& h, size_t n) {
    const size_t most = MostLogBytes();
    const size_t used = size_t(h.logEnd - h.logStart);
    if (used + n > h.log.size() && h.log.size() < most) {
        // Counts keep their meaning: the live bytes move to where their counts fall in the new ring.
        const size_t size = std::min(most, std::max({2 * h.log.size(), used + n, size_t(4096)}));
        std::vector<uint8_t> bigger(size);
        std::vector<uint8_t> live(used);
        if (used) ReadLog(h, h.logStart, live.data(), used);
        h.log.swap(bigger);
        if (used) WriteLog(h, h.logStart, live.data(), used);
    }
    while (size_t(h.logEnd - h.logStart) + n > h.log.size() && !h.steps.empty()) DropOldestStep(h);
    if (size_t(h.logEnd - h.logStart) + n > h.log.size()) {  // one step larger than the cap allows
        std::vector<uint8_t> exact(n);
        h.log.swap(exact);
        h.logStart = h.logEnd;
    }
}

// Writes each run's bytes before (undo) or after (redo) into the state and the copy.
void ApplyStep(EditorState& s, const UndoStep& step, bool after) {
    UndoHistory& h = s.History;
    std::vector<uint8_t>& runs = h.scratch;
    runs.resize(step.length);
    ReadLog(h, step.start, runs.data(), step.length);
    const uint8_t* p = runs.data();
    const uint8_t* end = p + runs.size();
    while (p < end) {
        const size_t offset = Get32(p), length = Get32(p + 4);
        const uint8_t* bytes = p + RunHeader + (after ? length : 0);
        std::memcpy(h.recorded.data() + offset, bytes, length);
        size_t base = 0;
        for (const Region& r : Regions) {  // a run lies within one region
            if (offset < base + r.size) {
                std::memcpy(r.at(s) + (offset - base), bytes, length);
                break;
            }
            base += r.size;
        }
        p += RunHeader + 2 * length;
    }
}

void CopyState(EditorState& s, std::vector<uint8_t>& to) {
    to.resize(RecordedSize());
    size_t base = 0;
    for (const Region& r : Regions) {
        std::memcpy(to.data() + base, r.at(s), r.size);
        base += r.size;
    }
}

// The glyph editor writes only the current glyph's rows and never changes which glyph is
// current, so a step made of its events alone is compared over those eight bytes.
bool ChangesOnlyCurrentGlyph(const Event& ev) {
    return ev.kind == EventKind::None || (ev.kind == EventKind::ControlEvent && ev.control == GlyphCanvas);
}

bool OnPaintingCanvas(const Event& ev) {
    return ev.kind == EventKind::ControlEvent && (ev.control == GlyphCanvas || ev.control == MapCanvas);
}

bool OpensStroke(const Event& ev) {
    using T = ControlEventType;
    const T t = ev.info.type;
    return OnPaintingCanvas(ev) && (t == T::LeftDown || t == T::RightDown || (t == T::Move && ev.info.buttons != 0));
}

bool ContinuesStroke(const UndoHistory& h, const Event& ev) {
    using T = ControlEventType;
    if (h.strokeCanvas < 0 || ev.kind != EventKind::ControlEvent || ev.control != h.strokeCanvas) return false;
    switch (ev.info.type) {
    case T::Move:
    case T::Enter:
    case T::Leave:
    case T::LeftDown:
    case T::RightDown:
    case T::DoubleClick:
    case T::LeftUp:
    case T::RightUp: return true;
    default: return false;
    }
}

// Keys and a pointer that only passes over the map leave a typed line open; anything else
// (a click, a command, another window's event) ends it.
bool ContinuesTypedLine(const Event& ev) {
    using T = ControlEventType;
    if (ev.kind != EventKind::ControlEvent || ev.control != MapCanvas) return false;
    const T t = ev.info.type;
    return t == T::KeyDown || t == T::KeyUp || t == T::Wheel ||
           ((t == T::Move || t == T::Enter || t == T::Leave) && ev.info.buttons == 0);
}

bool EndsStroke(const Event& ev) {
    using T = ControlEventType;
    return (ev.info.type == T::LeftUp || ev.info.type == T::RightUp) && ev.info.buttons == 0;
}

}  // namespace

void StartUndoHistory(EditorState& s) {
    UndoHistory& h = s.History;
    h = UndoHistory{};
    CopyState(s, h.recorded);
    // The plain empty set: 2048 bytes of 0 as 256 glyphs of 8 rows.
    std::memset(h.recorded.data(), 0, sizeof(GlyphStore::bytes));
    const int32_t plainShape[2] = {PlainGlyphHeight, PlainGlyphCount};
    std::memcpy(h.recorded.data() + RecordedSize() - sizeof plainShape, plainShape, sizeof plainShape);
    CloseUndoStep(s);
}

namespace {

// The glyph bytes either the state or the recorded copy uses: past them both hold only 0,
// so a comparison can stop there (a set of 8 rows and 256 glyphs compares its 2048 bytes).
size_t GlyphBytesInUse(const EditorState& s) {
    int32_t shape[2];
    std::memcpy(shape, s.History.recorded.data() + RecordedSize() - sizeof shape, sizeof shape);
    const size_t recorded =
        size_t(std::clamp(shape[0], 0, MostGlyphHeight)) * size_t(std::clamp(shape[1], 0, MostGlyphCount));
    return std::max(s.CharsetStore.size(), recorded);
}

// Ends the open step: keeps what changed since the last one, if anything did.
void CloseStep(EditorState& s) {
    UndoHistory& h = s.History;
    if (h.recorded.size() != RecordedSize()) return;  // no history begun
    std::vector<uint8_t>& runs = h.scratch;
    runs.clear();
    if (h.onlyCurrentGlyph) {
        const size_t height = size_t(s.GlyphHeight()), at = height * size_t(s.CurrentCode);  // the first region
        AppendRuns(runs, at, h.recorded.data() + at, s.Glyph(s.CurrentCode), height);
    } else {
        size_t base = 0;
        for (const Region& r : Regions) {
            AppendRuns(runs, base, h.recorded.data() + base, r.at(s), base == 0 ? GlyphBytesInUse(s) : r.size);
            base += r.size;
        }
    }
    h.onlyCurrentGlyph = true;  // the next step begins with no events
    if (runs.empty()) return;
    for (const uint8_t* p = runs.data(); p < runs.data() + runs.size();) {
        const size_t offset = Get32(p), length = Get32(p + 4);
        std::memcpy(h.recorded.data() + offset, p + RunHeader + length, length);
        p += RunHeader + 2 * length;
    }
    while (h.steps.size() > h.undoable) {  // a new step ends what could be redone
        h.logEnd = h.steps.back().start;
        h.steps.pop_back();
    }
    if (h.steps.size() >= UndoStepLimit) DropOldestStep(h);
    MakeRoom(h, runs.size());
    WriteLog(h, h.logEnd, runs.data(), runs.size());
    h.steps.push_back(UndoStep{h.logEnd, uint32_t(runs.size())});
    h.logEnd += runs.size();
    ++h.undoable;
    ++h.stepsRecorded;
}

}  // namespace

// Called from outside the loop's recording, after changes of any kind.
void CloseUndoStep(EditorState& s) {
    s.History.onlyCurrentGlyph = false;
    s.History.typedLine = false;
    CloseStep(s);
}

void RecordBeforeEvent(EditorState& s, const Event& ev) {
    UndoHistory& h = s.History;
    if (h.typedLine && ev.kind != EventKind::None && !ContinuesTypedLine(ev)) {
        h.typedLine = false;
        CloseStep(s);
    }
    // None: a wake-up for the toolkit's own messages, which changes nothing.
    if (h.strokeCanvas < 0 || ev.kind == EventKind::None || ContinuesStroke(h, ev)) return;
    h.strokeCanvas = -1;
    CloseStep(s);
}

void RecordAfterEvent(EditorState& s, const Event& ev) {
    UndoHistory& h = s.History;
    if (!ChangesOnlyCurrentGlyph(ev)) h.onlyCurrentGlyph = false;
    if (ev.kind == EventKind::None) return;
    if ((h.strokeCanvas >= 0 || OpensStroke(ev)) && !EndsStroke(ev)) {
        h.strokeCanvas = ev.control;
        return;
    }
    h.strokeCanvas = -1;
    if (h.typedLine) return;  // the typing closes it at the line's end, or the next other event
    CloseStep(s);
}

void StepBack(EditorState& s) {
    UndoHistory& h = s.History;
    if (h.undoable == 0) return;
    --h.undoable;
    ApplyStep(s, h.steps[h.undoable], false);
}

void StepForward(EditorState& s) {
    UndoHistory& h = s.History;
    if (h.undoable == h.steps.size()) return;
    ApplyStep(s, h.steps[h.undoable], true);
    ++h.undoable;
}

size_t UndoSteps(const EditorState& s) { return s.History.undoable; }

size_t RedoSteps(const EditorState& s) { return s.History.steps.size() - s.History.undoable; }

size_t UndoHistoryBytes(const EditorState& s) { return FixedBytes(s.History) + s.History.log.capacity(); }
