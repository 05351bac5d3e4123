// The application shell: start-up, the event loop, shutdown, the menus and the two routing
// tables. Only this layer sees every other one.
#pragma once

#include "state/state.h"

bool Startup(EditorState& s, int argc, char** argv);
void RunEventLoop(EditorState& s);
// The exit status of a start that opened no main window (no display, or the window refused).
constexpr int ExitNoWindow = 1;
[[noreturn]] void Shutdown(EditorState& s, int exitStatus = 0);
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
