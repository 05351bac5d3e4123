// SPDX-License-Identifier: MIT
// The life of the program: start-up, the event loop and shutdown.
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "app/controls.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"

namespace {

void FillBitReverseTable(EditorState& s) {
    for (int v = 0; v < 256; ++v) {
        int n = v, r = 0;
        for (int i = 0; i < 8; ++i) {  // shift the bits out at the bottom and in at the bottom
            r = (r << 1) | (n & 1);
            n >>= 1;
        }
        s.BitReverseTable[size_t(v)] = r;
    }
}

void OpenMapWindow(EditorState& s) {
    s.MapWindowAvailable = 0;
    if (OpenWindow(MapWindow, "Character map", MapClientWidth, MapClientHeight, false, MainWindow, 40, 40) &&
        CreateMapControls()) {
        SetScrollInnerSize(MapScrollArea, MapClientWidth, MapClientHeight, MapScrollStep);
        AcceptFileDrops(MapCanvas);
        // It opens at its described size; the user may make it larger or smaller.
        AllowWindowResize(MapWindow, MapScrollArea, MapLeastClientWidth, MapLeastClientHeight);
        s.MapWindowAvailable = 1;
        // The size and zoom the settings keep from the last run; none at a first start.
        if (s.MapWindowWidth > 0 && s.MapWindowHeight > 0) ResizeWindow(MapWindow, s.MapWindowWidth, s.MapWindowHeight);
        if (s.MapZoom != 100) ZoomMapTo(s, s.MapZoom);
        if (MenuExists(MainMenu)) {
            BindEditShortcuts(MapWindow);
            BindPenKeys(MapWindow);
            BindMapShortcuts(MapWindow);
        }
    } else {
        ShowMessage("Pixmosa", "Character Map not available");
    }
}

// The command-line file after a restore: from code 0 on, as at any start, with the
// restored current code kept.
void LoadCommandLineFile(EditorState& s, const std::string& path) {
    const int code = s.CurrentCode;
    s.CurrentCode = 0;
    LoadCharsetFile(s, path);
    s.CurrentCode = code;
    RedrawCharset(s);
    CloseUndoStep(s);
}

}  // namespace

bool Startup(EditorState& s, int argc, char** argv, const std::string& recoveryFolder, int mode) {
    if (!PlatformInit(argc, argv)) return false;
    s = *std::make_unique<EditorState>();  // not a temporary: GCC 12 warns falsely of one this large
    s.LastDirectory = CurrentDirectory();
    LoadSettings(s);
    if (mode >= 0 && mode < ModeCount) s.CurrentMode = mode;

    if (!OpenWindow(MainWindow, s.BaseTitle, MainClientWidth, MainClientHeight, true)) return false;
    CreateFirstMainControls();
    std::vector<std::string> args = CommandLineArguments();
    // With work of an ended session to offer, the file is loaded after the question.
    const bool offering = !recoveryFolder.empty();
    if (args.size() == 1 && !offering) LoadCharsetFile(s, args[0]);
    s.OverviewImage = CreatePicture(256, 256);
    RedrawOverview(s);
    CreateSecondMainControls();
    RedrawGlyphEditor(s);
    BuildMenus(s);
    AcceptFileDrops(OverviewCanvas);
    FillBitReverseTable(s);
    for (int y = 0; y < MapRows; ++y)
        for (int x = 0; x < MapColumns; ++x) s.MapCell(x, y) = x + 32;
    OpenMapWindow(s);
    SetKeyboardFocus(OverviewCanvas);
    if (s.CurrentMode != ModeHiRes) SetMainTitle(s, s.MainTitle);
    StartUndoHistory(s);
    NoteWorkHeld(s);
    // SIGTERM and SIGHUP end the editor through its loop (status 0), with or without recovery.
    CatchEndSignals();
    if (offering) {
        const bool restored = StartRecovery(s, recoveryFolder);
        if (args.size() == 1) {
            LoadCommandLineFile(s, args[0]);
            if (!restored) NoteWorkHeld(s);
        }
    }
    return true;
}

bool HandleEvent(EditorState& s, const Event& ev) {
    RecordBeforeEvent(s, ev);
    switch (ev.kind) {
    case EventKind::FilesDropped:
        if (ev.control == OverviewCanvas) {
            LoadCharsetFile(s, ev.text);
            RedrawCharset(s);
        } else if (ev.control == MapCanvas) {
            LoadMapFile(s, ev.text);
            RedrawMap(s);  // also after a failed load
        }
        break;
    case EventKind::MenuCommand: DispatchCommand(s, ev.command); break;
    case EventKind::CloseRequest:
        if (ev.window == MainWindow) return false;
        if (ev.window == MapWindow) ShowWindow(MapWindow, false);
        break;
    case EventKind::ControlEvent: RouteControlEvent(s, ev.control, ev.info); break;
    case EventKind::EndRequest: return false;
    case EventKind::None: break;
    }
    FitViewsToSet(s);  // after a command that changed the set's shape
    RecordAfterEvent(s, ev);
    KeepRecoveryAfterEvent(s, ev);
    return !s.QuitRequested;
}

void RunEventLoop(EditorState& s) {
    Event ev;
    while (WaitMessage(ev)) {
        if (IsKeyDown(KeyEscape)) return;  // the key held now, not a key event
        if (!HandleEvent(s, ev)) return;
    }
}

void RequestQuit(EditorState& s) { s.QuitRequested = 1; }

void Shutdown(EditorState& s, int exitStatus) {
    if (s.MapWindowAvailable) KeepMapViewSettings(s);  // none without a map window
    EndRecovery(s);
    PlatformShutdown();
    std::exit(exitStatus);
}
