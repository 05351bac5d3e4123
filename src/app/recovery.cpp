// SPDX-License-Identifier: MIT
// Session recovery: while the session holds work that no file holds, a recovery file of
// its own in the state folder keeps it (written by a second thread, at most about once a
// second, and at once on the way out); at start-up the newest file of an ended session is
// offered back. A running editor holds a lock on <stem>.lock, so its file is never offered.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"
#include "files/recovery_file.h"

namespace {

constexpr const char* SessionPrefix = "session-";
constexpr const char* DataSuffix = ".recovery";
constexpr const char* LockSuffix = ".lock";
constexpr size_t BackupsKept = 10;
constexpr int64_t LookInterval = 1000;  // milliseconds between two looks at the state

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::string DataPath(const EditorState& s, const std::string& stem) {
    return s.Recovery.folder + "/" + stem + DataSuffix;
}
std::string LockPath(const EditorState& s, const std::string& stem) {
    return s.Recovery.folder + "/" + stem + LockSuffix;
}

// "20261213-043550" for a file name.
std::string FileDate(int64_t seconds) {
    std::string text;
    for (char c : LocalDateTime(seconds))
        if (c != '-' && c != ':') text += c == ' ' ? '-' : c;
    return text;
}

// Keeps the newest `BackupsKept` discarded files; their names sort by the date in them.
void PruneBackups(const EditorState& s) {
    std::vector<std::string> backups;
    for (const FolderEntry& e : FolderFiles(s.Recovery.folder))
        if (StartsWith(e.name, "discarded-") && EndsWith(e.name, DataSuffix)) backups.push_back(e.name);
    std::sort(backups.rbegin(), backups.rend());
    for (size_t i = BackupsKept; i < backups.size(); ++i) RemoveFile(s.Recovery.folder + "/" + backups[i]);
}

// Moves another session's file aside as "<kind>-<date>-<its stem>.recovery".
std::string SetAside(const EditorState& s, const std::string& stem, const char* kind) {
    const std::string to = s.Recovery.folder + "/" + kind + "-" + FileDate(SecondsNow()) + "-" + stem + DataSuffix;
    return RenameFile(DataPath(s, stem), to) ? to : std::string();
}

// The sessions that have ended, newest first: their lock is free. Lock files left by
// sessions that ended with nothing unsaved go.
std::vector<std::string> EndedSessions(const EditorState& s) {
    std::vector<FolderEntry> files = FolderFiles(s.Recovery.folder);
    std::vector<FolderEntry> data;
    // A lock file or a temporary file this young may belong to an editor that is starting
    // or writing right now.
    const int64_t settled = SecondsNow() - 60;
    for (const FolderEntry& e : files) {
        if (StartsWith(e.name, std::string(".") + SessionPrefix) && e.modified < settled) {
            RemoveFile(s.Recovery.folder + "/" + e.name);  // left by a write that never ended
            continue;
        }
        if (!StartsWith(e.name, SessionPrefix)) continue;
        if (EndsWith(e.name, DataSuffix)) {
            if (e.name != s.Recovery.stem + DataSuffix) data.push_back(e);
        } else if (EndsWith(e.name, LockSuffix)) {
            const std::string stem = e.name.substr(0, e.name.size() - std::strlen(LockSuffix));
            const bool hasData = std::any_of(files.begin(), files.end(),
                                             [&](const FolderEntry& f) { return f.name == stem + DataSuffix; });
            if (hasData || stem == s.Recovery.stem || e.modified >= settled) continue;
            const int lock = TakeLock(LockPath(s, stem));
            if (lock >= 0) RemoveFile(LockPath(s, stem));
            ReleaseLock(lock);
        }
    }
    std::sort(data.begin(), data.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
    });
    std::vector<std::string> stems;
    for (const FolderEntry& e : data) stems.push_back(e.name.substr(0, e.name.size() - std::strlen(DataSuffix)));
    return stems;
}

// Reads an ended session's file; a damaged one is set aside with a message naming it.
bool ReadEndedSession(const EditorState& s, const std::string& stem, RecoveredWork& work) {
    const std::string path = DataPath(s, stem);
    std::vector<uint8_t> bytes;
    std::string reason;
    const ReadResult read = ReadFileBytes(path, RecoveryFileLimit + 1, bytes);
    if (read == ReadResult::CannotOpen) return false;  // gone meanwhile
    reason = read == ReadResult::Ok ? ReadRecoveryFile(bytes.data(), bytes.size(), work) : "it cannot be read";
    if (reason.empty()) return true;
    const std::string kept = SetAside(s, stem, "damaged");
    ShowMessage("Restore", "The recovery file " + path + " is refused: " + reason + "; it is kept" +
                               (kept.empty() ? "" : " as " + kept) + ".");
    return false;
}

// Offers the newest ended session's work; true when it was restored.
bool OfferEndedSession(EditorState& s) {
    for (const std::string& stem : EndedSessions(s)) {
        const int lock = TakeLock(LockPath(s, stem));
        if (lock < 0) continue;  // its editor still runs, or another one is offering it
        RecoveredWork work;
        bool restored = false, answered = false;
        if (ReadEndedSession(s, stem, work)) {
            answered = true;
            const int answer = AskQuestion(
                "Restore", "Restore the unsaved work of " + LocalDateTime(work.writtenAt) + "?", "Restore", "Discard");
            if (answer == 0 && RenameFile(DataPath(s, stem), DataPath(s, s.Recovery.stem))) {
                s.Recovery.fileWritten = true;  // the restored work is this session's now
                RestoreWork(s, work);
                restored = true;
            } else if (answer == 1) {
                SetAside(s, stem, "discarded");
                PruneBackups(s);
            }
        }
        RemoveFile(LockPath(s, stem));
        ReleaseLock(lock);
        if (answered) return restored;
    }
    return false;
}

// Looks at the state: hands its bytes to be written when there is unsaved work that the
// file does not hold yet, or the file to be removed when there is none.
void LookAtWork(EditorState& s) {
    RecoverySession& r = s.Recovery;
    r.pending = false;
    r.lastLookMilliseconds = SteadyMilliseconds();
    if (!HasUnsavedWork(s)) {
        if (r.fileWritten) HandFileJob(DataPath(s, r.stem), {}, true);
        r.fileWritten = false;
        r.lastBytes.clear();
        return;
    }
    RecoveredWork work = CaptureWork(s);  // written at time 0, so that the bytes compare without it
    std::vector<uint8_t> bytes = RecoveryFileBytes(work);
    if (r.fileWritten && bytes == r.lastBytes) return;
    r.lastBytes = std::move(bytes);
    work.writtenAt = SecondsNow();
    HandFileJob(DataPath(s, r.stem), RecoveryFileBytes(work), false);
    r.fileWritten = true;
}

}  // namespace

std::string DefaultRecoveryFolder() {
    std::string base = Environment("XDG_STATE_HOME");
    if (base.empty() || base[0] != '/') {  // a relative value is to be ignored
        const std::string home = Environment("HOME");
        if (home.empty()) return "";
        base = home + "/.local/state";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/pixmosa";
}

RecoveredWork CaptureWork(const EditorState& s) {
    RecoveredWork w;
    w.charset = s.CharsetStore;
    w.map = s.MapStore;
    w.mapWidth = s.MapWidth;
    w.mapHeight = s.MapHeight;
    w.ink = s.InkColour & 0xFFFFFF;
    w.paper = s.PaperColour & 0xFFFFFF;
    w.currentCode = uint16_t(s.CurrentCode);
    w.rangeBegin = uint16_t(std::clamp(SliderPosition(RangeBeginSlider), 0, s.GlyphCount() - 1));
    w.rangeEnd = uint16_t(std::clamp(SliderPosition(RangeEndSlider), 0, s.GlyphCount() - 1));
    w.rangeEnabled = IsCheckBoxChecked(RangeCheckBox);
    w.dragCopy = IsMenuChecked(MainMenu, CmdDragCopy);
    w.gridShown = s.MapGridShown != 0;
    w.mapShown = s.MapWindowAvailable && IsWindowShown(MapWindow);
    w.lastDirectory = s.LastDirectory;
    w.lastCharsetFile = s.LastCharsetFile;
    w.lastMapFile = s.LastMapFile;
    w.coloured = s.MapColoured != 0;
    if (w.coloured) w.attributes = s.MapAttributes;
    return w;
}

void RestoreWork(EditorState& s, const RecoveredWork& w) {
    s.CharsetStore = w.charset;
    FitViewsToSet(s);  // the windows and the sliders' scale of the set's shape
    s.MapStore = w.map;
    s.MapAttributes = w.attributes;
    s.MapColoured = w.coloured;
    s.InkColour = w.ink;
    s.PaperColour = w.paper;
    s.MapGridShown = w.gridShown;
    SetMenuCheck(MainMenu, CmdMapGrid, w.gridShown != 0);
    w.dragCopy ? SetDragCopy(s) : SetDragSwap(s);
    SetSliderPosition(RangeBeginSlider, w.rangeBegin);
    SetSliderPosition(RangeEndSlider, w.rangeEnd);
    SetCheckBoxChecked(RangeCheckBox, w.rangeEnabled != 0);
    if (w.rangeBegin != 0 || w.rangeEnd != 0) UpdateRangeLabels(s);  // the labels of start-up stay until a move
    s.LastDirectory = w.lastDirectory;
    s.LastCharsetFile = w.lastCharsetFile;
    s.LastMapFile = w.lastMapFile;
    s.MapWidth = w.mapWidth;
    s.MapHeight = w.mapHeight;
    if (s.MapWindowAvailable) {
        FitMapScrollArea(s);
        ShowWindow(MapWindow, w.mapShown != 0);
    }
    if (w.currentCode != s.CurrentCode) {
        s.OverviewPage = w.currentCode / 256;
        MoveCursor(s, w.currentCode % 16 - s.CursorColumn, w.currentCode / 16 % 16 - s.CursorRow);
    }
    RedrawCharset(s);
    CloseUndoStep(s);
}

// The colours are kept with the work in the file, but alone they are no work to lose: no
// file can hold them, so a set saved whole would otherwise be offered back forever.
bool HasUnsavedWork(const EditorState& s) {
    const HeldWork& h = s.Held;
    return s.CharsetStore != h.charset || s.MapStore != h.map || s.MapWidth != h.mapWidth ||
           s.MapHeight != h.mapHeight || (s.MapColoured && s.MapAttributes != h.attributes);
}

void NoteWorkHeld(EditorState& s) {
    s.Held = HeldWork{s.CharsetStore, s.MapStore, s.MapWidth, s.MapHeight, s.MapAttributes};
}

bool StartRecovery(EditorState& s, const std::string& folder) {
    RecoverySession& r = s.Recovery;
    r = RecoverySession{};
    if (folder.empty()) return false;
    const std::string problem = MakePrivateFolder(folder);
    if (!problem.empty()) {
        ShowMessage("Restore", "Unsaved work cannot be kept for recovery: the folder " + folder + " cannot be used (" +
                                   problem + ").");
        return false;
    }
    r.folder = folder;
    const std::string stem = SessionPrefix + std::to_string(ProcessId()) + "-" + std::to_string(SecondsNow());
    // A name of its own: neither locked nor holding an ended session's work.
    for (int n = 0; n < 100 && r.lock < 0; ++n) {
        r.stem = n ? stem + "-" + std::to_string(n) : stem;
        if (FileSize(DataPath(s, r.stem)) != -1) continue;
        r.lock = TakeLock(LockPath(s, r.stem));
    }
    if (r.lock < 0) {
        ShowMessage("Restore", "Unsaved work cannot be kept for recovery: no file can be made in " + folder + ".");
        r = RecoverySession{};
        return false;
    }
    r.active = true;
    return OfferEndedSession(s);
}

void KeepRecoveryAfterEvent(EditorState& s, const Event& ev) {
    RecoverySession& r = s.Recovery;
    if (!r.active) return;
    if (ev.kind != EventKind::None) r.pending = true;
    if (!r.pending) return;
    const int64_t now = SteadyMilliseconds(), since = now - r.lastLookMilliseconds;
    // Only a wake-up is an idle moment; an event of the user's never waits for a look.
    if (ev.kind == EventKind::None && since >= LookInterval - 50) {
        LookAtWork(s);
    } else if (r.wakeAtMilliseconds <= now) {
        const int64_t wait = std::clamp<int64_t>(LookInterval - since, 20, LookInterval);
        r.wakeAtMilliseconds = now + wait;
        RequestWakeUp(int(wait));
    }
}

void KeepRecoveryNow(EditorState& s) {
    if (!s.Recovery.active) return;
    LookAtWork(s);
    WaitForFileJobs();
}

void EndRecovery(EditorState& s) {
    RecoverySession& r = s.Recovery;
    if (!r.active) return;
    KeepRecoveryNow(s);
    RemoveFile(LockPath(s, r.stem));
    ReleaseLock(r.lock);
    r = RecoverySession{};
}
