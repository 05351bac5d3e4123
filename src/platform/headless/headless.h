// SPDX-License-Identifier: MIT
// What tests and benchmarks can do through the headless backend: post events, script
// the answers of dialogs, make operations fail, and read back everything shown.
#pragma once

#include <string>
#include <vector>

#include "platform/core/picture_store.h"
#include "platform/platform.h"

// Forgets every window, control, menu, picture, event, script and record, and empties
// the clipboard (which tests read and set with ReadClipboard and WriteClipboard).
void HeadlessReset();
void ClearHeadlessClipboard();

// Events, handed out by WaitMessage in the order posted.
void PostControlEvent(int control, ControlEventType type, int x = 0, int y = 0, int buttons = 0, int key = 0,
                      int modifiers = 0);
void PostMenuCommand(int command);
void PostCloseRequest(int window);
void PostFilesDropped(int control, const std::string& text);
// Moves a slider as the user would: sets its position and posts its Changed event.
void PostSliderMove(int control, int position);
void PostButtonClick(int control);
// What SIGTERM or SIGHUP makes of a signal in the real editor.
void PostEndRequest();
// Toggles a check box as a click would (check boxes raise no event the program uses).
void ClickCheckBox(int control);
size_t PendingEvents();

// Answers of the next dialogs, used in order; a dialog with no answer left is cancelled.
void ScriptOpenDialog(const std::string& path, int typeIndex);
void ScriptSaveDialog(const std::string& path);  // empty: cancel
void ScriptColourDialog(long long colour);       // negative: cancel
void ScriptQuestion(int answer);                 // 0 first button, 1 second, -1 closed without one
void ScriptNumber(int answer);                   // AskNumber's answer (kept within its range); -1: cancel
// The number dialogs shown: "title: label value (minimum-maximum)".
const std::vector<std::string>& NumbersAsked();
// The user resizing a window that allows it (AllowWindowResize): nothing for another window.
// Its filling scroll area takes the client area's size; a scroll area's view is its size less
// two pixels of frame on each side when it is sunken.
void PostWindowResize(int window, int w, int h);
bool WindowResizable(int window);
// A canvas's zoom in percent, and the size its drawing area shows at.
int CanvasZoom(int control);
void CanvasShownSize(int control, int& w, int& h);
// A pointer event at (x, y) of the canvas as it shows (its drawing area scaled by its zoom),
// reported in the picture's pixels as the window toolkit's backend reports it.
void PostShownPointer(int control, ControlEventType type, int x, int y, int buttons = 0);
// The colour shown at (x, y) of a canvas's zoomed drawing area, for a zoom of 100 % or more
// (each picture pixel a block).
Colour ShownPixel(int control, int x, int y);
// A key typed on a canvas as the keyboard would: with the canvas taking text and the focus,
// a KeyDown carrying the character; otherwise the key bound alone, if any, fires.
void TypeKey(int activeWindow, int key, int character);
bool CanvasTakesText(int control);
// The frame SetCanvasMarker shows over a canvas, in its picture's pixels; false for none.
bool CanvasMarker(int control, PictureRect& rect, Colour& colour);
// The palette dialog's answer: the entry of each register; empty: cancel.
void ScriptPaletteDialog(const std::vector<int>& entries);
// What the last palette dialogs were shown: the description and the entries it started with.
struct PaletteDialogRecord {
    PaletteDialog dialog;
    std::vector<int> entries;
};
const std::vector<PaletteDialogRecord>& PaletteDialogsShown();
// Where SettingsDirectory points (ending with '/'); empty, as after HeadlessReset: no settings.
void SetSettingsDirectory(const std::string& directory);
// What the user leaves in the options of the next file dialog that has options, one text
// per option in order: an entry's text for a combo box, the text of a text field; an empty
// text leaves the option as it was. Unscripted options stay as the program set them.
void ScriptDialogOptions(const std::vector<std::string>& answers);

struct DialogRecord {
    std::string kind;  // "open", "save", "colour"
    std::string title;
    std::string directory;
    std::vector<FileType> types;
    std::vector<DialogOption> options;  // as the dialog showed them
    int selectedType = 0;               // the type an open dialog showed selected
};
struct MessageRecord {
    std::string title;
    std::string text;
};
struct QuestionRecord {
    std::string title;
    std::string text;
    std::string first, second;  // the buttons
};
const std::vector<DialogRecord>& DialogsShown();
const std::vector<MessageRecord>& MessagesShown();
const std::vector<QuestionRecord>& QuestionsShown();
// The wait of the newest RequestWakeUp in milliseconds, -1 for none; whether CatchEndSignals ran.
int WakeUpRequested();
bool EndSignalsCaught();
const std::vector<int>& PopupsShown();  // menu numbers, in order
void ClearRecords();

void SetKeyHeld(int key, bool held);

// The rectangles that drawing on canvases handed the backend to show, one entry for each
// EndDrawing that reported any. Recorded only after RecordDamage(true), until HeadlessReset,
// so that benchmarks pay nothing for it; ClearRecords empties the list.
struct DamageReport {
    int picture;
    std::vector<PictureRect> rects;
};
void RecordDamage(bool on);
const std::vector<DamageReport>& DamageReported();

// Failures: the next `times` BeginDrawing calls on that picture; creating that window; that menu.
void FailDrawing(int picture, int times);
void FailWindow(int window);
void FailMenu(int menu);
void SetArguments(const std::vector<std::string>& args);

// Read-back.
struct MenuItemRecord {
    int command = -1;  // -1 for a separator or a submenu
    std::string text;
    bool separator = false;
    int submenu = -1;  // number of the submenu this item opens, or -1
    bool checked = false;
};
std::vector<MenuItemRecord> MenuItems(int menu);
std::string ToolTip(int control);
bool ControlExists(int control);
ControlLayout ControlLayoutOf(int control);
int FocusedControl();
bool AcceptsFileDrops(int control);
void ScrollInnerSize(int control, int& w, int& h, int& step);
int WindowMenuBar(int window);  // menu number or -1
struct ShortcutRecord {
    int window;
    char key;
    int command;
    bool shift = false;
};
const std::vector<ShortcutRecord>& Shortcuts();
// Fires a Ctrl shortcut as the keyboard would, when `activeWindow` is the active window.
void PressCtrlShortcut(int activeWindow, char key, bool shift = false);
// The keys bound alone (BindKeyShortcut), and a press of one as the keyboard would make it;
// `textFieldFocused`: a text field has the focus and keeps the key.
const std::vector<ShortcutRecord>& KeyShortcuts();
void PressKey(int activeWindow, char key, bool textFieldFocused = false);
