// SPDX-License-Identifier: MIT
// The headless backend: windows, controls and menus as plain records, events from a queue
// that tests fill, dialogs answered from a script.
#include "platform/headless/headless.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

// Stands in for a real window: w and h are the client size given to OpenWindow, changed later only
// by ResizeWindow or PostWindowResize.
struct WindowRecord {
    std::string title;
    bool shown = false;
    int menuBar = -1;
    int w = 0, h = 0;
    // Set by AllowWindowResize. A value of 0 or more marks the window resizable for
    // WindowResizable, and names the control whose layout size PostWindowResize overwrites with
    // each new client size.
    int filling = -1;  // the scroll area that keeps the client area's size; -1: a fixed size
};

// One record per control id, made by CreateControl from its layout. Fields that a control's kind
// doesn't use keep their defaults.
struct ControlRecord {
    ControlLayout layout;
    std::string text;
    std::string tooltip;
    int position = 0;
    bool checked = false;
    bool drops = false;
    // A scroll area's content size starts at the area's own layout size, so it cannot scroll until
    // SetScrollInnerSize grows it. step is only stored, for ScrollInnerSize to read back.
    int innerW = 0, innerH = 0, step = 0;
    int scrollX = 0, scrollY = 0;  // a scroll area's view over its inner area
    // Kept within 10 to 1600 by SetCanvasZoom, so Unzoomed never divides by zero.
    int zoom = 100;                // a canvas's
    bool takesText = false;        // a canvas's
    // SetCanvasMarker stores an empty rectangle for a non-positive width or height, and
    // CanvasMarker then reports no marker.
    PictureRect marker;            // a canvas's marker; of no size: none
    Colour markerColour = 0;
};

// A submenu entry holds the number of another MenuRecord in the same map, not that menu's items,
// so FindItem follows it by lookup.
struct MenuRecord {
    std::vector<MenuItemRecord> items;
};

// The whole state of the backend. The deques are scripts and the event queue, used front first.
// The vectors are records appended as things are shown.
struct World {
    std::map<int, WindowRecord> windows;
    std::map<int, ControlRecord> controls;
    std::map<int, MenuRecord> menus;
    // Numbers handed out by AddSubmenu, counting up from 100 until HeadlessReset.
    int nextSubmenu = 100;
    // Filled by the Post functions, TypeKey, PressKey and PressCtrlShortcut; emptied front first
    // by WaitMessage.
    std::deque<Event> queue;
    std::deque<OpenChoice> openAnswers;
    std::deque<std::string> saveAnswers;
    std::deque<long long> colourAnswers;
    std::deque<std::vector<int>> paletteAnswers;
    std::vector<PaletteDialogRecord> paletteDialogs;
    std::vector<ShortcutRecord> keyShortcuts;
    std::string settingsDirectory;
    std::deque<std::vector<std::string>> optionAnswers;
    std::vector<DialogRecord> dialogs;
    std::vector<MessageRecord> messages;
    std::deque<int> questionAnswers;
    std::deque<int> numberAnswers;
    std::vector<std::string> numberQuestions;
    std::vector<QuestionRecord> questions;
    int wakeUp = -1;
    bool endSignalsCaught = false;
    std::vector<int> popups;
    // Off by default, so BackendPictureChanged copies nothing unless RecordDamage(true) ran.
    bool recordDamage = false;
    std::vector<DamageReport> damage;
    std::vector<ShortcutRecord> shortcuts;
    std::set<int> keysHeld;
    std::set<int> failingWindows;
    std::set<int> failingMenus;
    std::vector<std::string> arguments;
    // Whatever SetKeyboardFocus last received, -1 for none; it is not checked against the
    // controls.
    int focus = -1;
};

// A single instance shared by every function here on both the test side and the platform side, so
// state carries over from one test to the next until HeadlessReset.
World world;

// Depth-first search of a menu and its submenus for a plain item with that command, in item order.
// With menu 1 holding submenu 100 (which holds command 5) and then command 5 itself, the item
// inside 100 is returned.
MenuItemRecord* FindItem(int menu, int command) {
    auto m = world.menus.find(menu);
    if (m == world.menus.end()) return nullptr;
    for (auto& item : m->second.items) {
        // Separators and submenu entries keep the default command -1, so the extra tests stop a
        // lookup of -1 from matching them.
        if (item.command == command && !item.separator && item.submenu < 0) return &item;
        if (item.submenu >= 0)
            if (auto* found = FindItem(item.submenu, command)) return found;
    }
    return nullptr;
}

}  // namespace

// ---- Test side

void HeadlessReset() {
    // Assigning a fresh World also brings nextSubmenu back to 100 and drops every script. Pictures
    // live in the picture store, so they are released separately.
    world = World{};
    ReleaseAllPictures();
    ClearHeadlessClipboard();
}

// info is reset before filling, so fields not passed here, such as character, stay at their
// defaults.
void PostControlEvent(int control, ControlEventType type, int x, int y, int buttons, int key, int modifiers) {
    Event ev;
    ev.kind = EventKind::ControlEvent;
    ev.control = control;
    ev.info = ControlEventInfo{};
    ev.info.type = type;
    ev.info.x = x;
    ev.info.y = y;
    ev.info.buttons = buttons;
    ev.info.key = key;
    ev.info.modifiers = modifiers;
    world.queue.push_back(ev);
}

void PostMenuCommand(int command) {
    Event ev;
    ev.kind = EventKind::MenuCommand;
    ev.command = command;
    world.queue.push_back(ev);
}

void PostCloseRequest(int window) {
    Event ev;
    ev.kind = EventKind::CloseRequest;
    ev.window = window;
    world.queue.push_back(ev);
}

void PostFilesDropped(int control, const std::string& text) {
    Event ev;
    ev.kind = EventKind::FilesDropped;
    ev.control = control;
    ev.text = text;
    world.queue.push_back(ev);
}

// An unknown control posts nothing. The position is stored as given, without the range clamp that
// SetSliderRange applies.
void PostSliderMove(int control, int position) {
    auto c = world.controls.find(control);
    if (c == world.controls.end()) return;
    c->second.position = position;
    PostControlEvent(control, ControlEventType::Changed);
}

void PostButtonClick(int control) { PostControlEvent(control, ControlEventType::Clicked); }

// Only flips the stored state; no event is queued.
void ClickCheckBox(int control) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.checked = !c->second.checked;
}

void PostEndRequest() {
    Event ev;
    ev.kind = EventKind::EndRequest;
    world.queue.push_back(ev);
}

// Events posted but not yet taken by WaitMessage.
size_t PendingEvents() { return world.queue.size(); }

// An empty path comes back unchanged from ShowOpenDialog and leaves the dialog's options
// untouched.
void ScriptOpenDialog(const std::string& path, int typeIndex) { world.openAnswers.push_back({path, typeIndex}); }
void ScriptSaveDialog(const std::string& path) { world.saveAnswers.push_back(path); }
void ScriptColourDialog(long long colour) { world.colourAnswers.push_back(colour); }
// An empty list scripts a cancel: ShowPaletteDialog uses it up and returns false.
void ScriptPaletteDialog(const std::vector<int>& entries) { world.paletteAnswers.push_back(entries); }
const std::vector<PaletteDialogRecord>& PaletteDialogsShown() { return world.paletteDialogs; }
void SetSettingsDirectory(const std::string& directory) { world.settingsDirectory = directory; }
// Each call answers one dialog. The answer is used only by an open or save dialog that has options
// and is answered with a path.
void ScriptDialogOptions(const std::vector<std::string>& answers) { world.optionAnswers.push_back(answers); }

const std::vector<DialogRecord>& DialogsShown() { return world.dialogs; }
const std::vector<MessageRecord>& MessagesShown() { return world.messages; }
void ScriptQuestion(int answer) { world.questionAnswers.push_back(answer); }
void ScriptNumber(int answer) { world.numberAnswers.push_back(answer); }
const std::vector<std::string>& NumbersAsked() { return world.numberQuestions; }

// Both sizes are 0 for an unknown window.
void WindowSize(int window, int& w, int& h) {
    auto it = world.windows.find(window);
    w = it == world.windows.end() ? 0 : it->second.w;
    h = it == world.windows.end() ? 0 : it->second.h;
}
// Ignored for an unknown window, a window without a filling control, or a non-positive size. The
// filling control takes the whole client area, so 400x300 with a sunken area gives ScrollViewSize
// a 396x296 view.
void PostWindowResize(int window, int w, int h) {
    auto it = world.windows.find(window);
    if (it == world.windows.end() || it->second.filling < 0 || w <= 0 || h <= 0) return;
    it->second.w = w;
    it->second.h = h;
    auto c = world.controls.find(it->second.filling);
    if (c == world.controls.end()) return;
    c->second.layout.w = w;
    c->second.layout.h = h;
}

bool WindowResizable(int window) {
    auto it = world.windows.find(window);
    return it != world.windows.end() && it->second.filling >= 0;
}

// Unknown controls count as 100 %.
int CanvasZoom(int control) {
    auto c = world.controls.find(control);
    return c == world.controls.end() ? 100 : c->second.zoom;
}

// The picture shares the canvas's number. For example, 33 pixels at 150 % gives (4950 + 99) / 100
// = 50, so 49.5 rounds up.
void CanvasShownSize(int control, int& w, int& h) {
    const int zoom = CanvasZoom(control);
    // As the toolkit's backend: the scaled size, rounded up.
    w = (PictureWidth(control) * zoom + 99) / 100;
    h = (PictureHeight(control) * zoom + 99) / 100;
}

namespace {
// Maps a shown coordinate to a picture coordinate, rounding toward minus infinity so that points
// left of or above the canvas stay negative. At 200 %, shown 3 gives 1 and shown -1 gives -(299 /
// 200) = -1, not 0.
int Unzoomed(int shown, int zoom) {
    const int scaled = shown * 100;
    return scaled >= 0 ? scaled / zoom : -((-scaled + zoom - 1) / zoom);  // rounded down, as floor()
}
}  // namespace

// Both axes are converted with the same zoom. The key and modifiers of the posted event stay 0.
void PostShownPointer(int control, ControlEventType type, int x, int y, int buttons) {
    const int zoom = CanvasZoom(control);
    PostControlEvent(control, type, Unzoomed(x, zoom), Unzoomed(y, zoom), buttons);
}

// At 400 %, shown (7, 2) reads picture pixel (1, 0): each picture pixel covers a 4x4 block.
Colour ShownPixel(int control, int x, int y) {
    const int zoom = CanvasZoom(control);
    return PixelAt(control, Unzoomed(x, zoom), Unzoomed(y, zoom));
}

// False for an unknown control or a marker with no size; rect and colour are then left untouched.
bool CanvasMarker(int control, PictureRect& rect, Colour& colour) {
    auto c = world.controls.find(control);
    if (c == world.controls.end() || c->second.marker.w <= 0 || c->second.marker.h <= 0) return false;
    rect = c->second.marker;
    colour = c->second.markerColour;
    return true;
}

bool CanvasTakesText(int control) {
    auto c = world.controls.find(control);
    return c != world.controls.end() && c->second.takesText;
}

// Applies only when the focused control is a canvas in the active window. If that canvas doesn't
// take text, or no character came with the key, the first key binding for that window and key wins
// and nothing else is queued.
void TypeKey(int activeWindow, int key, int character) {
    auto c = world.controls.find(world.focus);
    if (c != world.controls.end() && c->second.layout.window == activeWindow &&
        c->second.layout.kind == ControlKind::Canvas) {
        // With the canvas taking text and a character given, bindings are skipped, so a typed 'a'
        // reaches the canvas instead of firing a binding on 'a'.
        if (!c->second.takesText || character == 0)
            for (const auto& s : world.keyShortcuts)
                if (s.window == activeWindow && s.key == key) {
                    PostMenuCommand(s.command);
                    return;
                }
        // Built by hand because PostControlEvent has no character parameter. The character is
        // dropped unless the canvas takes text.
        Event ev;
        ev.kind = EventKind::ControlEvent;
        ev.control = world.focus;
        ev.info.type = ControlEventType::KeyDown;
        ev.info.key = key;
        ev.info.character = c->second.takesText ? character : 0;
        world.queue.push_back(ev);
        return;
    }
    // With no focused canvas, this acts as a key press outside a text field, which may post
    // several bound commands. The key is narrowed to char, the type bindings are stored with.
    PressKey(activeWindow, char(key));
}

const std::vector<QuestionRecord>& QuestionsShown() { return world.questions; }
int WakeUpRequested() { return world.wakeUp; }
bool EndSignalsCaught() { return world.endSignalsCaught; }
const std::vector<int>& PopupsShown() { return world.popups; }
// Clears five lists: dialogs, messages, questions, popups and damage. Scripts, the queue,
// numberQuestions and paletteDialogs are kept.
void ClearRecords() {
    world.dialogs.clear();
    world.messages.clear();
    world.questions.clear();
    world.popups.clear();
    world.damage.clear();
}

// Stays as set until HeadlessReset.
void RecordDamage(bool on) { world.recordDamage = on; }
const std::vector<DamageReport>& DamageReported() { return world.damage; }

void SetKeyHeld(int key, bool held) {
    if (held) world.keysHeld.insert(key);
    else world.keysHeld.erase(key);
}

// Counted by the picture store, which drawing checks, rather than by World.
void FailDrawing(int picture, int times) { FailBeginDrawing(picture, times); }
// Every later OpenWindow with this number fails until HeadlessReset.
void FailWindow(int window) { world.failingWindows.insert(window); }
void FailMenu(int menu) { world.failingMenus.insert(menu); }
void SetArguments(const std::vector<std::string>& args) { world.arguments = args; }

// Returns a copy, so changing it leaves the menu as it was. An unknown menu gives an empty list.
std::vector<MenuItemRecord> MenuItems(int menu) {
    auto m = world.menus.find(menu);
    return m == world.menus.end() ? std::vector<MenuItemRecord>{} : m->second.items;
}

std::string ToolTip(int control) {
    auto c = world.controls.find(control);
    return c == world.controls.end() ? std::string() : c->second.tooltip;
}

bool ControlExists(int control) { return world.controls.count(control) != 0; }

ControlLayout ControlLayoutOf(int control) {
    auto c = world.controls.find(control);
    return c == world.controls.end() ? ControlLayout{} : c->second.layout;
}

int FocusedControl() { return world.focus; }

bool AcceptsFileDrops(int control) {
    auto c = world.controls.find(control);
    return c != world.controls.end() && c->second.drops;
}

// All three are 0 for an unknown control.
void ScrollInnerSize(int control, int& w, int& h, int& step) {
    w = h = step = 0;
    auto c = world.controls.find(control);
    if (c == world.controls.end()) return;
    w = c->second.innerW;
    h = c->second.innerH;
    step = c->second.step;
}

int WindowMenuBar(int window) {
    auto w = world.windows.find(window);
    return w == world.windows.end() ? -1 : w->second.menuBar;
}

const std::vector<ShortcutRecord>& Shortcuts() { return world.shortcuts; }

const std::vector<ShortcutRecord>& KeyShortcuts() { return world.keyShortcuts; }

// Each binding that matches window and key posts its command, so a key bound twice posts twice, in
// binding order. A focused text field keeps the key and nothing is posted.
void PressKey(int activeWindow, char key, bool textFieldFocused) {
    if (textFieldFocused) return;
    for (const auto& s : world.keyShortcuts)
        if (s.window == activeWindow && s.key == key) PostMenuCommand(s.command);
}

// shift must match exactly, so a binding made without Shift does not fire on Ctrl+Shift.
void PressCtrlShortcut(int activeWindow, char key, bool shift) {
    for (const auto& s : world.shortcuts)
        if (s.window == activeWindow && s.key == key && s.shift == shift) PostMenuCommand(s.command);
}

// ---- Platform side

bool PlatformInit(int, char**) { return true; }
// Also releases every picture and empties the clipboard, through HeadlessReset.
void PlatformShutdown() { HeadlessReset(); }
std::vector<std::string> CommandLineArguments() { return world.arguments; }

// Returns false at once on an empty queue rather than waiting.
bool WaitMessage(Event& ev) {
    if (world.queue.empty()) return false;
    ev = world.queue.front();
    world.queue.pop_front();
    return true;
}

bool IsKeyDown(int key) { return world.keysHeld.count(key) != 0; }

// Only the newest wait is kept; nothing here ever queues an event for it.
void RequestWakeUp(int milliseconds) { world.wakeUp = milliseconds; }

void CatchEndSignals() { world.endSignalsCaught = true; }

// Position and the trailing arguments are ignored. Opening a number again replaces its record,
// which resets menuBar and filling; a failing number records nothing.
bool OpenWindow(int window, const std::string& title, int w, int h, bool shown, int, int, int) {
    if (world.failingWindows.count(window)) return false;
    world.windows[window] = WindowRecord{title, shown, -1, w, h};
    return true;
}

// A resizable window goes through PostWindowResize so that its filling control follows; other
// windows only change their stored size.
void ResizeWindow(int window, int w, int h) {
    auto it = world.windows.find(window);
    if (it == world.windows.end() || w <= 0 || h <= 0) return;
    if (it->second.filling >= 0) {
        PostWindowResize(window, w, h);  // its filling scroll area follows, as the user's resize
        return;
    }
    it->second.w = w;
    it->second.h = h;
}

// The filling control takes the window's current size at once. An unknown filling id still makes
// the window resizable. The minimums are only checked to be positive, not stored.
void AllowWindowResize(int window, int filling, int minW, int minH) {
    auto it = world.windows.find(window);
    if (it == world.windows.end() || minW <= 0 || minH <= 0) return;
    it->second.filling = filling;
    auto c = world.controls.find(filling);
    if (c == world.controls.end()) return;
    c->second.layout.w = it->second.w;
    c->second.layout.h = it->second.h;
}

// For a sunken 200x100 area the frame of 2 on each side leaves a 196x96 view; without
// OptSunkenBorder the view is the whole layout size.
void ScrollViewSize(int control, int& w, int& h) {
    w = h = 0;
    auto c = world.controls.find(control);
    if (c == world.controls.end()) return;
    const int frame = c->second.layout.options & OptSunkenBorder ? 2 : 0;
    w = c->second.layout.w - 2 * frame;
    h = c->second.layout.h - 2 * frame;
}

void ScrollPosition(int control, int& x, int& y) {
    auto c = world.controls.find(control);
    x = c == world.controls.end() ? 0 : c->second.scrollX;
    y = c == world.controls.end() ? 0 : c->second.scrollY;
}

// As a scroll bar does: within 0 and the inner size less the view's.
void SetScrollPosition(int control, int x, int y) {
    auto c = world.controls.find(control);
    if (c == world.controls.end()) return;
    int w = 0, h = 0;
    ScrollViewSize(control, w, h);
    // An inner width of 500 with a 196-wide view allows x from 0 to 304. An inner size smaller
    // than the view gives a maximum of 0, which pins the position at 0.
    c->second.scrollX = std::clamp(x, 0, std::max(0, c->second.innerW - w));
    c->second.scrollY = std::clamp(y, 0, std::max(0, c->second.innerH - h));
}

// Only canvases take a zoom: 5 becomes 10 and 2000 becomes 1600.
void SetCanvasZoom(int control, int percent) {
    auto c = world.controls.find(control);
    if (c != world.controls.end() && c->second.layout.kind == ControlKind::Canvas)
        c->second.zoom = std::clamp(percent, 10, 1600);
}

// The colour is stored even when the size clears the marker.
void SetCanvasMarker(int control, int x, int y, int w, int h, Colour colour) {
    auto c = world.controls.find(control);
    if (c == world.controls.end() || c->second.layout.kind != ControlKind::Canvas) return;
    c->second.marker = w > 0 && h > 0 ? PictureRect{x, y, w, h} : PictureRect{};
    c->second.markerColour = colour;
}

void SetCanvasTakesText(int control, bool on) {
    auto c = world.controls.find(control);
    if (c != world.controls.end() && c->second.layout.kind == ControlKind::Canvas) c->second.takesText = on;
}

// Non-positive sizes and unknown controls are ignored. A canvas gets a new picture only when its
// size changes, sized inside its border: width 100 with border 1 gives 98, so a plain move keeps
// the picture.
void PlaceControl(int control, int x, int y, int w, int h) {
    auto c = world.controls.find(control);
    if (c == world.controls.end() || w <= 0 || h <= 0) return;
    ControlLayout& l = c->second.layout;
    const bool resized = l.w != w || l.h != h;
    l.x = x;
    l.y = y;
    l.w = w;
    l.h = h;
    if (l.kind == ControlKind::Canvas && resized) MakePicture(control, w - 2 * l.border, h - 2 * l.border);
}

// An inverted range is rejected. The current position is pulled into the new range, so 50 under a
// range of 0 to 10 becomes 10.
void SetSliderRange(int control, int minimum, int maximum) {
    auto c = world.controls.find(control);
    if (c == world.controls.end() || minimum > maximum) return;
    c->second.layout.minimum = minimum;
    c->second.layout.maximum = maximum;
    c->second.position = std::clamp(c->second.position, minimum, maximum);
}

// Every call is recorded, answered or not, as for example "Resize: Width 64 (1-4096)".
int AskNumber(const std::string& title, const std::string& label, int value, int minimum, int maximum) {
    world.numberQuestions.push_back(title + ": " + label + " " + std::to_string(value) + " (" +
                                    std::to_string(minimum) + "-" + std::to_string(maximum) + ")");
    if (world.numberAnswers.empty()) return -1;
    const int answer = world.numberAnswers.front();
    world.numberAnswers.pop_front();
    // A negative script or no script means cancel (-1); otherwise the answer is clamped, so 5000
    // asked within 1 to 4096 returns 4096.
    return answer < 0 ? -1 : std::clamp(answer, minimum, maximum);
}

void ShowWindow(int window, bool shown) {
    auto w = world.windows.find(window);
    if (w != world.windows.end()) w->second.shown = shown;
}

bool IsWindowShown(int window) {
    auto w = world.windows.find(window);
    return w != world.windows.end() && w->second.shown;
}

void SetWindowTitle(int window, const std::string& title) {
    auto w = world.windows.find(window);
    if (w != world.windows.end()) w->second.title = title;
}

std::string WindowTitle(int window) {
    auto w = world.windows.find(window);
    return w == world.windows.end() ? std::string() : w->second.title;
}

// Fails only when the control's window was never opened. The same id made again replaces the old
// record. Sliders start at their minimum.
bool CreateControl(const ControlLayout& layout) {
    if (!world.windows.count(layout.window)) return false;
    ControlRecord c;
    c.layout = layout;
    c.text = layout.text;
    c.tooltip = layout.tooltip;
    c.position = layout.minimum;
    if (layout.kind == ControlKind::ScrollArea) {
        c.innerW = layout.w;
        c.innerH = layout.h;
    }
    world.controls[layout.id] = c;
    if (layout.kind == ControlKind::Canvas)
        MakePicture(layout.id, layout.w - 2 * layout.border, layout.h - 2 * layout.border);
    return true;
}

void SetControlText(int control, const std::string& text) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.text = text;
}

std::string ControlText(int control) {
    auto c = world.controls.find(control);
    return c == world.controls.end() ? std::string() : c->second.text;
}

void SetToolTip(int control, const std::string& text) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.tooltip = text;
}

int SliderPosition(int control) {
    auto c = world.controls.find(control);
    return c == world.controls.end() ? 0 : c->second.position;
}

void SetSliderPosition(int control, int position) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.position = position;
}

void SetCheckBoxChecked(int control, bool checked) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.checked = checked;
}

bool IsCheckBoxChecked(int control) {
    auto c = world.controls.find(control);
    return c != world.controls.end() && c->second.checked;
}

// Re-clamps the current scroll position to the new inner size through SetScrollPosition.
void SetScrollInnerSize(int control, int w, int h, int step) {
    auto c = world.controls.find(control);
    if (c == world.controls.end()) return;
    c->second.innerW = w;
    c->second.innerH = h;
    c->second.step = step;
    SetScrollPosition(control, c->second.scrollX, c->second.scrollY);  // the bars' new range
}

// SetKeyboardFocus stores any id without checking it.
void SetKeyboardFocus(int control) { world.focus = control; }

void AcceptFileDrops(int control) {
    auto c = world.controls.find(control);
    if (c != world.controls.end()) c->second.drops = true;
}

// Creating the bar again empties its items, and the window's menu bar is replaced.
bool CreateMenuBar(int menu, int window) {
    if (world.failingMenus.count(menu) || !world.windows.count(window)) return false;
    world.menus[menu] = MenuRecord{};
    world.windows[window].menuBar = menu;
    return true;
}

bool CreatePopupMenu(int menu) {
    if (world.failingMenus.count(menu)) return false;
    world.menus[menu] = MenuRecord{};
    return true;
}

bool MenuExists(int menu) { return world.menus.count(menu) != 0; }

// Adds an entry pointing at a fresh empty menu and returns that menu's number, or -1 for an
// unknown parent.
int AddSubmenu(int parent, const std::string& text) {
    auto m = world.menus.find(parent);
    if (m == world.menus.end()) return -1;
    int number = world.nextSubmenu++;
    MenuItemRecord item;
    item.text = text;
    item.submenu = number;
    m->second.items.push_back(item);
    world.menus[number] = MenuRecord{};
    return number;
}

void AddMenuItem(int menu, int command, const std::string& text) {
    auto m = world.menus.find(menu);
    if (m == world.menus.end()) return;
    MenuItemRecord item;
    item.command = command;
    item.text = text;
    m->second.items.push_back(item);
}

void AddMenuSeparator(int menu) {
    auto m = world.menus.find(menu);
    if (m == world.menus.end()) return;
    MenuItemRecord item;
    item.separator = true;
    m->second.items.push_back(item);
}

// Goes through FindItem, so a command inside a submenu is found from the top menu.
void SetMenuCheck(int menu, int command, bool checked) {
    if (auto* item = FindItem(menu, command)) item->checked = checked;
}

bool IsMenuChecked(int menu, int command) {
    auto* item = FindItem(menu, command);
    return item && item->checked;
}

// Only recorded: no command follows from it.
void ShowPopupMenu(int menu, int) { world.popups.push_back(menu); }

void BindCtrlShortcut(int window, char key, int command, bool shift) {
    world.shortcuts.push_back({window, key, command, shift});
}

void BindKeyShortcut(int window, char key, int command) { world.keyShortcuts.push_back({window, key, command}); }

std::string SettingsDirectory() { return world.settingsDirectory; }

// Recorded both as a dialog of kind "palette" and, with the entries it started with, in
// paletteDialogs, before any answer is applied.
bool ShowPaletteDialog(const PaletteDialog& dialog, std::vector<int>& entries) {
    world.dialogs.push_back({"palette", dialog.title, "", {}, {}});
    world.paletteDialogs.push_back({dialog, entries});
    // A missing or empty answer is a cancel: entries stay as they were, and an empty script entry
    // is still used up.
    if (world.paletteAnswers.empty() || world.paletteAnswers.front().empty()) {
        if (!world.paletteAnswers.empty()) world.paletteAnswers.pop_front();
        return false;
    }
    entries = world.paletteAnswers.front();
    world.paletteAnswers.pop_front();
    return true;
}

namespace {

// The scripted texts into the options, as the user would leave them.
void AnswerOptions(std::vector<DialogOption>* options) {
    // Answers beyond the number of options are ignored, and empty ones keep the option. A text
    // field takes the text; a combo box takes the index of the matching entry, so "16" among "8",
    // "16", "24" chooses 1, and an unmatched text changes nothing.
    if (!options || options->empty() || world.optionAnswers.empty()) return;
    const std::vector<std::string> answers = world.optionAnswers.front();
    world.optionAnswers.pop_front();
    for (size_t i = 0; i < answers.size() && i < options->size(); ++i) {
        DialogOption& o = (*options)[i];
        if (answers[i].empty()) continue;
        if (o.entries.empty()) o.text = answers[i];
        for (size_t e = 0; e < o.entries.size(); ++e)
            if (o.entries[e] == answers[i]) o.chosen = int(e);
    }
}

}  // namespace

// The options are recorded as the program passed them, before any scripted answer changes them.
// With no script left the choice is a default OpenChoice.
OpenChoice ShowOpenDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                          std::vector<DialogOption>* options, int selectedType) {
    world.dialogs.push_back(
        {"open", title, directory, types, options ? *options : std::vector<DialogOption>{}, selectedType});
    if (world.openAnswers.empty()) return {};
    OpenChoice answer = world.openAnswers.front();
    world.openAnswers.pop_front();
    if (!answer.path.empty()) AnswerOptions(options);
    return answer;
}

// An empty script entry, or no entry at all, returns an empty path, and the options are left as
// they were.
std::string ShowSaveDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                           std::vector<DialogOption>* options) {
    world.dialogs.push_back({"save", title, directory, types, options ? *options : std::vector<DialogOption>{}});
    if (world.saveAnswers.empty()) return {};
    std::string answer = world.saveAnswers.front();
    world.saveAnswers.pop_front();
    if (!answer.empty()) AnswerOptions(options);
    return answer;
}

// Any negative scripted value comes back as -1, which is a cancel.
int64_t ShowColourDialog() {
    world.dialogs.push_back({"colour", "", "", {}, {}});
    if (world.colourAnswers.empty()) return -1;
    long long answer = world.colourAnswers.front();
    world.colourAnswers.pop_front();
    return answer < 0 ? -1 : answer;
}

void ShowMessage(const std::string& title, const std::string& text) { world.messages.push_back({title, text}); }

// The scripted number is returned unchecked. With nothing scripted the answer is -1, as for a
// dialog closed without a button.
int AskQuestion(const std::string& title, const std::string& text, const std::string& first,
                const std::string& second) {
    world.questions.push_back({title, text, first, second});
    if (world.questionAnswers.empty()) return -1;
    const int answer = world.questionAnswers.front();
    world.questionAnswers.pop_front();
    return answer;
}

// Copies count rectangles from rects only while damage is being recorded.
void BackendPictureChanged(int picture, const PictureRect* rects, int count) {
    if (world.recordDamage) world.damage.push_back({picture, std::vector<PictureRect>(rects, rects + count)});
}
