// SPDX-License-Identifier: MIT
// The application shell: start-up, the event loop, shutdown, the menus and the two routing
// tables. Only this layer sees every other one.
#pragma once

#include <string>

#include "state/state.h"

struct RecoveredWork;

// recoveryFolder: where the session keeps its recovery file and looks for those of ended
// sessions; empty for none (--no-recovery, the tests that do not test it).
// `mode`: a DisplayMode to start in, or -1 for the one the settings keep.
bool Startup(EditorState& s, int argc, char** argv, const std::string& recoveryFolder = "", int mode = -1);
void RunEventLoop(EditorState& s);
// The exit status of a start that opened no main window (no display, or the window refused).
constexpr int ExitNoWindow = 1;
[[noreturn]] void Shutdown(EditorState& s, int exitStatus = 0);
// Carries out one event of the loop; false when the program is to end.
bool HandleEvent(EditorState& s, const Event& ev);
void BuildMenus(EditorState& s);
// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+C and Ctrl+V of the "Edit" menu, on one window.
void BindEditShortcuts(int window);
// Ctrl+T (typing), Ctrl++, Ctrl+=, Ctrl+-, Ctrl+0 and Ctrl+1 (zoom) of the map window.
void BindMapShortcuts(int window);
void DispatchCommand(EditorState& s, int command);  // command: a Command; others do nothing
const char* CommandName(int command);               // "CmdOpen" for CmdOpen, "" for none
int ExportCommand(const std::string& formatName);   // the Export item's command of a format, or -1
void RouteControlEvent(EditorState& s, int control, const ControlEventInfo& e);

// The commands that join several layers.
void OpenFile(EditorState& s);
void ChooseInkColour(EditorState& s);
void ChoosePaperColour(EditorState& s);
void RequestQuit(EditorState& s);
void Undo(EditorState& s);
void Redo(EditorState& s);

// File > Import picture as screen... and Open screen project... (screen_commands.cpp).
void ImportScreen(EditorState& s);
void OpenScreen(EditorState& s);

// Session recovery (recovery.cpp).
// $XDG_STATE_HOME/pixmosa, or ~/.local/state/pixmosa; empty when neither can be told.
std::string DefaultRecoveryFolder();
// Makes the folder (private), locks this session's file and offers the newest ended
// session's work back; true when it was restored. False, after saying so once, when the
// folder cannot be used: the editor then works without recovery.
bool StartRecovery(EditorState& s, const std::string& folder);
// What the recovery file holds of the state, and the state brought back from it with every
// view redrawn, one undo step from what it was.
RecoveredWork CaptureWork(const EditorState& s);
void RestoreWork(EditorState& s, const RecoveredWork& work);
// Whether the state holds work that no file holds (Held).
bool HasUnsavedWork(const EditorState& s);
// Notes the state as held: the plain state of start-up.
void NoteWorkHeld(EditorState& s);
// After each event of the loop: looks at the state at most about once a second, in a
// wake-up of the loop, and hands the file to be written or removed.
void KeepRecoveryAfterEvent(EditorState& s, const Event& ev);
// Writes (or removes) the file at once and waits until it is done.
void KeepRecoveryNow(EditorState& s);
// On the way out: KeepRecoveryNow, then the session's lock goes.
void EndRecovery(EditorState& s);

// The set's shape (set_shape.cpp). Changing the height keeps every glyph's top rows and pads
// or cuts at the bottom; going to 256 glyphs drops glyphs 256-511. Each is one undo step, and
// the views follow.
void SetGlyphHeight(EditorState& s, int height);  // 1..32; others change nothing
void SetGlyphCount(EditorState& s, int count);    // 256 or 512
void AskGlyphHeight(EditorState& s);              // "Other...": any height from 1 to 32
// Lays the main window and the map out for the set's shape when it changed since the last
// time, and redraws every view; nothing when it is what they show.
void FitViewsToSet(EditorState& s);
// The check marks of the height, the count and the page.
void ShowShapeChecks(EditorState& s);

// The Mode menu (mode_commands.cpp).
void SetDisplayMode(EditorState& s, int mode);  // mode: a DisplayMode
void ChoosePen(EditorState& s, int pen);        // 0..3; nothing in hi-res
void ChooseModeColours(EditorState& s);         // the registers of the current mode from its palette
void ShowModeChecks(EditorState& s);            // the check marks of the mode and the pen
// The keys 1-4 that choose a pen, on one window.
void BindPenKeys(int window);

// The map's colour (map_colour.cpp): the colour the left button paints, what it paints (a
// MapPaintTarget), the Spectrum's flash, and Ctrl+click on the map, which takes the cell's
// code as the current character and its colour as the map colour.
void ChooseMapColour(EditorState& s);
void SetMapPaint(EditorState& s, int target);
void ToggleMapFlash(EditorState& s);
void HandleMapEvent(EditorState& s, const ControlEventInfo& e);

// The settings kept across runs (settings.cpp): the mode, the pen and the registers.
void LoadSettings(EditorState& s);
void SaveSettings(const EditorState& s);
// At the end of a run: the map window's zoom and size into the settings, when they changed.
void KeepMapViewSettings(const EditorState& s);

// File > Preview on the machine (preview.cpp): the set's program for the machine, run in
// its emulator beside the editor; a box names the Debian packages when it is missing.
enum Machine : int { MachinePc = 0, MachineZxSpectrum, MachineMsx, MachineCount };
void PreviewOnMachine(EditorState& s, int machine);
