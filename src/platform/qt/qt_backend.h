// SPDX-License-Identifier: MIT
// Internals of the Qt backend, shared between its files and its tests.
#pragma once

#include "platform/platform.h"

class QMainWindow;
class QPointF;
class QSize;
class QString;
class QTextEdit;
class QWidget;
class QWindow;

// Queues a program event for WaitMessage.
void QueueEvent(const Event& ev);
void QueueControlEvent(int control, const ControlEventInfo& info);
size_t QueuedEvents();

// Whether Qt runs on a Wayland compositor, which places the windows itself, keeps the
// pointer's position outside them and the keyboard's state to itself.
bool WindowSystemIsWayland();

// The top-level window, or nullptr.
QMainWindow* WindowWidget(int window);
// The widget that holds a window's controls (below its menu bar), or nullptr.
QWidget* WindowContent(int window);
// The widget of a control, or nullptr.
QWidget* ControlWidget(int control);
// Makes the widget of a canvas control and its picture; nullptr when it has no drawing area.
QWidget* CreateCanvas(const ControlLayout& layout, QWidget* parent);
// The size a canvas widget shows a drawing area of this size at: scaled by its zoom.
QSize CanvasShownSize(QWidget* canvas, QSize drawingArea);

// Makes a multi-line field wrap a text too long for one line right after a separator, centred.
void WrapAfterSeparator(QTextEdit* field);
// Sets the text of a text field as a new plain text would, laying out only its one block again.
void SetTextFieldText(QTextEdit* field, const QString& text);
QString TextFieldText(QTextEdit* field);

// The menu bar or popup menu with this number, or nullptr.
QWidget* MenuWidget(int menu);
// Whether a menu takes the keys now: a menu of the bar or a popup menu is open. (A bar
// left highlighted after its menu closed is no open menu.)
bool MenuHasKeyboard();
// The window a modal dialog is shown over.
QWidget* DialogOwner();

// Whether the widget belongs to one of the program's windows (not to a dialog or a menu).
bool InProgramWindow(const QWidget* w);
bool InProgramWindow(const QWindow* handle);  // the native window of one of the program's windows

// The virtual key code of a Qt key, 0 for keys the program has no code for.
int VirtualKey(int qtKey);

// Asks the X server to send a held key's auto-repeat as presses alone, without the release
// before each; false where there is no X server or it cannot.
bool RequestDetectableAutoRepeat();
// Whether the key with this X key code is down at this moment: 1 or 0, -1 where only an
// X server could tell.
int PhysicalKeyDown(unsigned nativeScanCode);

// A stroke's moves taken from the X server as they are read (x11_moves.cpp): from
// StartDirectMoves (after the application exists) to StopDirectMoves. TakeMovesDirectly hands
// the moves of the canvas's window to `handler`, at the position in that window, while `held`
// (ButtonLeft or ButtonRight) stays held alone and nothing else comes in between; a null canvas
// hands none. Elsewhere than under X these do nothing, and every move comes through the toolkit.
using DirectMoveHandler = void (*)(QWidget* canvas, QPointF windowPos, int held);
void StartDirectMoves();
void StopDirectMoves();
void TakeMovesDirectly(QWidget* canvas, DirectMoveHandler handler, int held);
bool TakingMovesDirectly();
// Run before the loop waits: while moves come directly, the loop turns every 2 ms at most.
void PaceDirectMoves();
// Paints what canvases changed while moves came directly; run before the loop waits.
void PaintHeldBack();

// File names to and from Qt, through QFile::decodeName and QFile::encodeName. A name that
// is not valid in the system's encoding (UTF-8) has no such text and does not round-trip.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);
// The directory itself, or the nearest directory above it whose name round-trips; empty
// when there is none.
QString DeepestRepresentableDirectory(const std::string& directory);

// Teardown, in PlatformShutdown.
void ReleaseMenus();
void ReleaseControls();
void ReleaseWindows();
