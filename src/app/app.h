// The application shell: start-up, the event loop, shutdown, the menus and the two routing
// tables. Only this layer sees every other one.
#pragma once

#include "state/state.h"

// `mode`: a DisplayMode to start in, or -1 for the one the settings keep.
bool Startup(EditorState& s, int argc, char** argv, int mode = -1);
void RunEventLoop(EditorState& s);
[[noreturn]] void Shutdown(EditorState& s);
// Carries out one event of the loop; false when the program is to end.
bool HandleEvent(EditorState& s, const Event& ev);
void BuildMenus(EditorState& s);
// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+C and Ctrl+V of the "Edit" menu, on one window.
void BindEditShortcuts(int window);
void DispatchCommand(EditorState& s, int command);  // command: a Command; others do nothing
const char* CommandName(int command);               // "CmdOpen" for CmdOpen, "" for none
void RouteControlEvent(EditorState& s, int control, const ControlEventInfo& e);

// The commands that join several layers.
void OpenFile(EditorState& s);
void ChooseInkColour(EditorState& s);
void ChoosePaperColour(EditorState& s);
void RequestQuit(EditorState& s);
void Undo(EditorState& s);
void Redo(EditorState& s);

// The Mode menu (mode_commands.cpp).
void SetDisplayMode(EditorState& s, int mode);  // mode: a DisplayMode
void ChoosePen(EditorState& s, int pen);        // 0..3; nothing in hi-res
void ChooseModeColours(EditorState& s);         // the registers of the current mode from its palette
void ShowModeChecks(EditorState& s);            // the check marks of the mode and the pen
// The keys 1-4 that choose a pen, on one window.
void BindPenKeys(int window);

// The settings kept across runs (settings.cpp): the mode, the pen and the registers.
void LoadSettings(EditorState& s);
void SaveSettings(const EditorState& s);
