// SPDX-License-Identifier: MIT
// The program's whole view of the window toolkit and the operating system.
// Two backends implement it (qt for the editor, headless for tests and benchmarks);
// pictures and drawing are plain memory and shared by both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A 24-bit colour held as r + 256 g + 65536 b.
using Colour = uint32_t;
constexpr Colour Rgb(int r, int g, int b) { return Colour(r) | Colour(g) << 8 | Colour(b) << 16; }

// ---- Events -----------------------------------------------------------------------------

// EndRequest: the session is to end (SIGTERM or SIGHUP: a logout, a shutdown), delivered
// through the loop once any modal dialog or menu has been closed.
enum class EventKind { None, FilesDropped, MenuCommand, CloseRequest, ControlEvent, EndRequest };

// What happened on a control. Canvases report pointer and key kinds; sliders report
// Changed for every change of position made by the user; push buttons report Clicked.
enum class ControlEventType {
    None,
    LeftDown,
    LeftUp,
    LeftClick,
    RightDown,
    RightUp,
    RightClick,
    DoubleClick,
    Move,
    Enter,
    Leave,
    Wheel,
    KeyDown,
    KeyUp,
    Changed,
    Clicked,
};

// Virtual key codes carried by key events.
enum : int {
    KeyBackspace = 8,
    KeyReturn = 13,  // either Return or the keypad's Enter
    KeyEscape = 27,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyInsert = 45,
    KeyDelete = 46
};

// Bits of the held-button mask.
enum : int { ButtonLeft = 1, ButtonRight = 2 };
// Bits of the modifier mask.
enum : int { ModifierCtrl = 1 };

struct ControlEventInfo {
    ControlEventType type = ControlEventType::None;
    int x = 0, y = 0;   // pointer, in the canvas picture's pixels from its top-left corner; may lie outside it
    int buttons = 0;    // buttons held at that moment
    int key = 0;        // virtual key code of key events
    int character = 0;  // KeyDown: the Unicode character the key types, 0 for none or with Ctrl or Alt held
    int wheel = 0;      // Wheel: notches turned, positive away from the user
    int modifiers = 0;  // ModifierCtrl while Ctrl is held (pointer, wheel and key events)
};

struct Event {
    EventKind kind = EventKind::None;
    int control = -1;       // FilesDropped, ControlEvent
    int window = -1;        // CloseRequest
    int command = -1;       // MenuCommand
    std::string text;       // FilesDropped: the full paths joined by '\n', none after the last
    ControlEventInfo info;  // ControlEvent
};

// Initialises the toolkit. False when no window can be shown at all (no display).
bool PlatformInit(int argc, char** argv);
// Releases the toolkit and everything it holds.
void PlatformShutdown();
// The arguments the process was started with, without the program's own name.
std::vector<std::string> CommandLineArguments();

// Blocks until the toolkit has handled the next message. Fills ev with the program event
// that message produced (kind None for any other message). False when no message can
// ever come again (the headless backend's script has run out).
bool WaitMessage(Event& ev);
// Whether the key with this virtual key code is held down at this moment.
bool IsKeyDown(int key);
// Makes WaitMessage return (with kind None) once about `milliseconds` have passed, unless
// some other message wakes it first; a later request replaces an earlier one.
void RequestWakeUp(int milliseconds);
// From now on SIGTERM and SIGHUP arrive as an EndRequest event instead of ending the process.
void CatchEndSignals();

// ---- Windows and controls ------------------------------------------------------------------

// Opens top-level window `window` with a client area of w x h and a fixed size, a close
// button that raises CloseRequest, and no maximise button. relativeTo < 0 centres it on
// the screen; otherwise its frame's top-left corner lies (dx, dy) from that window's.
bool OpenWindow(int window, const std::string& title, int w, int h, bool shown, int relativeTo = -1, int dx = 0,
                int dy = 0);
// Gives an open window a client area of w x h, keeping its fixed size and its place; a window
// the user may resize (AllowWindowResize) stays so.
void ResizeWindow(int window, int w, int h);
// A window's client area as opened, resized by the program or by the user.
void WindowSize(int window, int& w, int& h);
// Lets the user resize an open window from now on, down to minW x minH; the scroll area
// `filling` then keeps the size of the whole client area.
void AllowWindowResize(int window, int filling, int minW, int minH);
void ShowWindow(int window, bool shown);
bool IsWindowShown(int window);
void SetWindowTitle(int window, const std::string& title);  // UTF-8
std::string WindowTitle(int window);

enum class ControlKind { Canvas, Label, Slider, CheckBox, PushButton, TextField, ScrollArea };

enum ControlOption : unsigned {
    OptSunkenBorder = 1u << 0,      // canvas, text field, scroll area
    OptTakesFocus = 1u << 1,        // canvas takes the keyboard focus when clicked
    OptCentred = 1u << 2,           // label and text field alignment
    OptRightAligned = 1u << 3,      // text field
    OptMultiLine = 1u << 4,         // text field
    OptAutoHScroll = 1u << 5,       // text field scrolls horizontally while typing
    OptTickEveryValue = 1u << 6,    // slider
    OptLiteralAmpersand = 1u << 7,  // label shows '&' as itself
};

struct ControlLayout {
    int id = -1;
    int window = 0;
    int parent = -1;  // a scroll area the control lives in, or -1
    ControlKind kind = ControlKind::Canvas;
    int x = 0, y = 0, w = 0, h = 0;
    const char* text = "";
    const char* tooltip = "";
    unsigned options = 0;
    int minimum = 0, maximum = 0;  // slider range
    int border = 0;                // canvas frame width on each side; the drawing area is inside it
};

// Creates a control. A canvas gets a retained picture of its drawing area, whose picture
// number is the control number, filled black.
bool CreateControl(const ControlLayout& layout);
void SetControlText(int control, const std::string& text);  // UTF-8
std::string ControlText(int control);
void SetToolTip(int control, const std::string& text);
// Moves a control to (x, y) and makes it w x h; a canvas gets a new picture of its new
// drawing area, filled black.
void PlaceControl(int control, int x, int y, int w, int h);
int SliderPosition(int control);
// A slider's range; its position is kept within it, and no event is raised.
void SetSliderRange(int control, int minimum, int maximum);
void SetSliderPosition(int control, int position);  // raises no event
bool IsCheckBoxChecked(int control);
void SetCheckBoxChecked(int control, bool checked);  // raises no event
void SetScrollInnerSize(int control, int w, int h, int step);
// The part of a scroll area that shows its inner area, as it is with no scroll bar shown.
void ScrollViewSize(int control, int& w, int& h);
// The inner area's point at the view's top-left corner; setting it keeps it within what the
// scroll bars reach.
void ScrollPosition(int control, int& x, int& y);
void SetScrollPosition(int control, int x, int y);
// Shows a canvas's picture `percent` / 100 times its size (10..1600): the canvas's drawing
// area becomes that large, pointer positions are reported in the picture's pixels and what
// drawing changes shows scaled. The picture itself keeps its size; 100 shows it as it is.
void SetCanvasZoom(int control, int percent);
// Shows a frame in `colour` around the w x h rectangle at (x, y) of a canvas's picture, with a
// bar along its bottom, over the picture (which stays as it is), at the canvas's zoom; a
// rectangle of no size shows none. A text cursor, for instance.
void SetCanvasMarker(int control, int x, int y, int w, int h, Colour colour);
// While on, a canvas with the keyboard focus takes the printable keys (without Ctrl or Alt)
// before the keys bound alone, and its KeyDown events carry the character typed.
void SetCanvasTakesText(int control, bool on);
void SetKeyboardFocus(int control);  // and makes the control's window active when it is shown
void AcceptFileDrops(int control);

// ---- Menus ------------------------------------------------------------------------------------
// Menus 0 (menu bar), 2 and 3 (popups) are the program's; submenus get numbers from 100 on.

bool CreateMenuBar(int menu, int window);
bool CreatePopupMenu(int menu);
bool MenuExists(int menu);
int AddSubmenu(int parent, const std::string& text);  // the submenu's number, or -1
void AddMenuItem(int menu, int command, const std::string& text);
void AddMenuSeparator(int menu);
// Check marks of the item carrying `command` anywhere in the tree of root menu `menu`.
void SetMenuCheck(int menu, int command, bool checked);
bool IsMenuChecked(int menu, int command);
// Shows a popup menu at the pointer over `window`; the chosen item arrives as MenuCommand.
void ShowPopupMenu(int menu, int window);
// Binds Ctrl+key (Ctrl+Shift+key with `shift`) to `command` while `window` is the active
// window. A text field with the keyboard focus keeps the keys it edits with (copy, paste, undo).
void BindCtrlShortcut(int window, char key, int command, bool shift = false);
// Binds a key alone (a digit or letter) to `command` while `window` is the active window; a
// focused text field keeps the key for its text.
void BindKeyShortcut(int window, char key, int command);

// ---- Pictures and drawing --------------------------------------------------------------------
// Pixels live in plain memory, 32 bits each (0xFFRRGGBB); only 24 bits carry colour.

int CreatePicture(int w, int h);  // offscreen, black; numbers from 100 on
void ReleasePicture(int picture);
int PictureWidth(int picture);
int PictureHeight(int picture);
Colour PixelAt(int picture, int x, int y);
const uint32_t* PicturePixels(int picture);  // rows top first, PictureWidth pixels each

// Drawing goes to one picture at a time, between BeginDrawing (which can fail) and
// EndDrawing. Every primitive clips at the picture's edges.
bool BeginDrawing(int picture);
void EndDrawing();
void FillBox(int x, int y, int w, int h, Colour c);  // in outline mode only its border
void SetOutlineMode();                               // until EndDrawing
void DrawPicture(int picture, int x, int y);
// Draws the w x h part of `picture` whose top-left corner is (sx, sy) with that corner at (x, y).
void DrawPicturePart(int picture, int sx, int sy, int w, int h, int x, int y);
int CopyPictureRect(int picture, int x, int y, int w, int h);  // a new picture; release it
// An 8 x 8 one-bit bitmap (row 0 on top, bit 7 leftmost) with every bit a scale x scale
// block in ink (set) or paper (clear); the same pixels as a paper box and ink boxes.
void DrawBitmap8(int x, int y, const uint8_t rows[8], int scale, Colour ink, Colour paper);
// A screen of columns x rows such bitmaps side by side: cell (c, r) shows bitmaps[r * columns + c]
// at (x + 8 scale c, y + 8 scale r). When `overlay` is given (8 scale x 8 scale entries, row by
// row), every cell then gets it plotted over its own pixels: OverlayInk, OverlayPaper, or
// OverlayKeep to leave the bitmap's pixel. The same pixels as DrawBitmap8 and single-pixel
// FillBox plots cell by cell, in far less time.
enum : uint8_t { OverlayKeep = 0, OverlayInk = 1, OverlayPaper = 2 };
void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int scale, Colour ink,
                      Colour paper, const uint8_t* overlay = nullptr);

// How a row byte shows: `bits` per pixel, from bit 7 on, each pixel `bits` hi-res pixels
// wide, in colours[value]. One bit is the plain bitmap (colours[0] paper, colours[1] ink);
// two bits are the four-colour character modes (bit pairs 7-6, 5-4, 3-2, 1-0).
struct RowLook {
    int bits = 1;  // 1 or 2
    Colour colours[4] = {};
    bool operator==(const RowLook& o) const {
        return bits == o.bits && colours[0] == o.colours[0] && colours[1] == o.colours[1] &&
               colours[2] == o.colours[2] && colours[3] == o.colours[3];
    }
    bool operator!=(const RowLook& o) const { return !(*this == o); }
};
inline RowLook InkAndPaper(Colour ink, Colour paper) { return {1, {paper, ink, 0, 0}}; }
// The value of hi-res pixel x (0..7, 0 leftmost) of a row byte, and its colour.
inline int RowPixelValue(const RowLook& look, uint8_t row, int x) {
    return look.bits == 2 ? row >> (6 - (x & 6)) & 3 : row >> (7 - x) & 1;
}
inline Colour RowPixel(const RowLook& look, uint8_t row, int x) { return look.colours[RowPixelValue(look, row, x)]; }
// DrawBitmap8 and DrawBitmapScreen in a look. The screen's cell i takes looks[lookOfCell[i]]
// (looks[0] for every cell without `lookOfCell`), so `looks` holds an entry up to the highest
// value in lookOfCell; the overlay keeps its own two colours.
void DrawBitmap8(int x, int y, const uint8_t rows[8], int scale, const RowLook& look);
void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int scale,
                      const RowLook looks[], const uint8_t* lookOfCell, Colour overlayInk, Colour overlayPaper,
                      const uint8_t* overlay);
// The same for bitmaps of `height` rows (1..32), eight pixels wide: a bitmap is 8 scale x
// height scale pixels, a screen's cell (c, r) at (x + 8 scale c, y + height scale r), and the
// overlay 8 scale x height scale entries. At height 8 they are the calls above.
void DrawBitmap(int x, int y, const uint8_t* rows, int height, int scale, const RowLook& look);
void DrawBitmapScreen(int x, int y, int columns, int rows, const uint8_t* const bitmaps[], int height, int scale,
                      const RowLook looks[], const uint8_t* lookOfCell, Colour overlayInk, Colour overlayPaper,
                      const uint8_t* overlay);

// ---- Dialogs ---------------------------------------------------------------------------------

struct FileType {
    std::string label;    // "Font (*.fnt)"
    std::string pattern;  // "*.fnt", or empty
};
struct OpenChoice {
    std::string path;   // empty when cancelled
    int typeIndex = 0;  // the type entry selected when the user confirmed
};
// A setting a file dialog asks for beside the file name: a combo box of entries, or a
// text field when there are none. What the user leaves in it is written back on confirm.
struct DialogOption {
    std::string label;                 // "Number base:"
    std::vector<std::string> entries;  // the combo box's entries; empty: a text field
    int chosen = 0;                    // the entry selected (a combo box)
    std::string text;                  // the field's text (a text field)
};
// Modal file dialogs with the first type preselected (the open dialog: type `selectedType`);
// neither adds an extension, the open dialog accepts a name that does not exist, the save
// dialog does not ask before replacing. Options, when given, are shown under the file name
// in their order.
OpenChoice ShowOpenDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                          std::vector<DialogOption>* options = nullptr, int selectedType = 0);
std::string ShowSaveDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                           std::vector<DialogOption>* options = nullptr);
// Modal colour dialog starting at black; the colour chosen, or -1 when cancelled.
int64_t ShowColourDialog();
// Modal dialog that sets registers from a palette: a swatch per register with its name and
// the label of its entry; a click on a swatch makes it the one being set, a click on a
// palette entry sets it. entries[i] is register i's palette index, below limits[i]. False
// when cancelled (entries unchanged); else the entries chosen.
struct PaletteDialog {
    std::string title;
    std::vector<std::string> registers;  // names
    std::vector<int> limits;             // entries allowed per register: 0..limit-1
    std::vector<Colour> palette;
    std::vector<std::string> labels;  // each palette entry as the machine numbers it
    int columns = 16;                 // palette entries a row
    std::string limitReason;          // why a register takes no entries from its limit on
};
bool ShowPaletteDialog(const PaletteDialog& dialog, std::vector<int>& entries);
// Modal dialog asking for a whole number from `minimum` to `maximum`, starting at `value`:
// the number chosen, or -1 when cancelled.
int AskNumber(const std::string& title, const std::string& label, int value, int minimum, int maximum);
// Modal message box with one OK button.
void ShowMessage(const std::string& title, const std::string& text);
// Modal question box with two buttons, the first the default (Return chooses it): 0 for
// the first, 1 for the second, -1 when it was closed without an answer.
int AskQuestion(const std::string& title, const std::string& text, const std::string& first, const std::string& second);

// ---- Clipboard ---------------------------------------------------------------------------------
// The system clipboard, shared with other programs: plain text for every program, and glyph
// bytes under pixmosa's own type, which only pixmosa reads.

constexpr const char* GlyphClipboardType = "application/x-pixmosa-glyphs";

struct ClipboardContents {
    std::string text;             // UTF-8; empty when the clipboard holds no text
    bool hasGlyphs = false;       // the clipboard carries pixmosa's own glyph bytes
    std::vector<uint8_t> glyphs;  // 8 row bytes a glyph, as the charset holds them
};

// Replaces what the clipboard holds.
void WriteClipboard(const ClipboardContents& contents);
ClipboardContents ReadClipboard();

// ---- Files -------------------------------------------------------------------------------------

// Size of the regular file at path; -1 when there is none (also a FIFO, socket or device),
// -2 for a directory.
int64_t FileSize(const std::string& path);
enum class ReadResult { Ok, CannotOpen, Failed };
// Reads at most `limit` bytes from the start of the regular file at path.
ReadResult ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>& out);
// Replaces the file at path with exactly these bytes, or leaves it as it was and returns
// false. A replaced file keeps its permission bits; a symbolic link keeps pointing at the
// file it names, which is the one replaced.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size);
// Makes the directory at path and those above it that are missing; true when it exists.
bool MakeDirectories(const std::string& path);
// Where the program keeps its settings: $XDG_CONFIG_HOME/pixmosa/ (else ~/.config/pixmosa/),
// ending with '/'; empty when neither is set.
std::string SettingsDirectory();
// The working directory, ending with '/'.
std::string CurrentDirectory();

// ---- Private files of the program (the recovery files) ----------------------------------------

// Makes the folder and any missing parents; the folder itself private (0700). Empty when it
// is afterwards a folder of the user's own that no one else may write to, else the reason:
// a folder (or a symbolic link to one) that another user owns, or that its group or others
// may write to, is refused as it is.
std::string MakePrivateFolder(const std::string& path);
struct FolderEntry {
    std::string name;
    int64_t modified = 0;  // seconds since 1970
};
// The regular files of a folder, in no particular order.
std::vector<FolderEntry> FolderFiles(const std::string& folder);
// Opens (creating it, 0600) and locks the file for this process alone, without waiting: a
// number for ReleaseLock, or -1 when another process holds the lock or it cannot be had.
// The operating system lets go of the lock when the process ends in any way.
int TakeLock(const std::string& path);
void ReleaseLock(int lock);
bool RenameFile(const std::string& from, const std::string& to);  // within one folder
bool RemoveFile(const std::string& path);
// As WriteFileAtomically, but a new file is private (0600) whatever the umask.
bool WritePrivateFileAtomically(const std::string& path, const uint8_t* data, size_t size);
// A second thread that carries out the newest file job handed to it, so that the sync of a
// write never holds up the loop: writing bytes (WritePrivateFileAtomically) or removing a
// file. A job not yet begun is replaced by a newer one. WaitForFileJobs blocks until the
// thread is idle; the thread is started by the first job.
void HandFileJob(const std::string& path, std::vector<uint8_t> bytes, bool remove);
void WaitForFileJobs();
// Seconds since 1970, and that time as "2026-12-13 04:35:50" in the local time zone.
int64_t SecondsNow();
std::string LocalDateTime(int64_t seconds);
// The process id, and the value of an environment variable ("" when unset).
int ProcessId();
std::string Environment(const char* name);

// ---- Other programs ----------------------------------------------------------------------------

// The path of the program of that name in PATH; empty when there is none.
std::string FindProgram(const std::string& name);
// A new folder only the user can enter (0700), $TMPDIR/<prefix>-XXXXXX (else under /tmp),
// ending with '/'; empty when it cannot be made.
std::string MakeTemporaryFolder(const std::string& prefix);
// Starts arguments[0] (a path) with the arguments, in folder, with the environment and the
// variables given ("NAME=value") in place of the same names, and does not wait for it. The
// program is no child of the editor and runs on after it ends. Empty when it started, else
// the reason it could not.
std::string StartProgram(const std::vector<std::string>& arguments, const std::string& folder,
                         const std::vector<std::string>& environment = {});
