// SPDX-License-Identifier: MIT
// The toolkit's start and end, the program's event queue, the blocking wait and the
// state of the keys.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <netdb.h>
#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>

#include "platform/core/picture_store.h"
#include "platform/qt/qt_backend.h"

namespace {

QApplication* app = nullptr;
std::vector<std::string> arguments;
std::string programName = "pixmosa";
std::deque<Event> queue;
// Keys down anywhere (also in a dialog or a menu), and those of them pressed in the
// program's own windows: only a fresh press there makes a key held for the program.
std::set<int> keysDown, keysHeld;
std::map<int, quint32> scanCodes;  // of the keys down, as their presses gave them
// Keys pressed in the program's windows during the current wait, and those of them let go
// again before it returned: one wait handles every pending message, so a quick tap's
// release can come before the loop reads the key, which was down when its press woke it.
std::set<int> keysPressedInWait, keysTappedInWait;
bool waiting = false;
bool repeatsMarked = false;  // every auto-repeated key event comes marked as such

// A key release in the program's windows is held back until it is known to be a real one.
// Without detectable auto-repeat an X server sends a held key's repeat as a release and a
// press with the same timestamp, and Qt marks such a release as auto-repeat only when it
// happens to see the press already waiting. Held back, the release is dropped when the
// press of the same key follows at once (same timestamp, or already queued before the
// release was settled); otherwise it is settled before the next program event, or when
// the loop next looks: the X server says whether the key is still down, which a repeat
// release leaves it.
struct HeldRelease {
    bool active = false;
    QPointer<QObject> receiver;
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint32 scanCode = 0, virtualKey = 0, nativeModifiers = 0;
    quint64 timestamp = 0;
    // The X server said the key was still down: dropped as repeat, unless the next press of
    // the key carries another timestamp, which shows it was let go after all.
    bool judgedRepeat = false;
};
HeldRelease held;
bool delivering = false;  // a held-back release on its way to its receiver

// Key events reach a window's QWindow first, then the widget with the focus.
bool ReceiverInProgramWindow(const QObject* receiver) {
    if (receiver->isWidgetType()) return InProgramWindow(static_cast<const QWidget*>(receiver));
    auto* window = qobject_cast<const QWindow*>(receiver);
    return window && InProgramWindow(window);
}

void KeyLetGo(int key) {
    if (key == 0) return;
    if (waiting && keysPressedInWait.count(key)) keysTappedInWait.insert(key);
    keysDown.erase(key);
    keysHeld.erase(key);
}

// Hands the held-back release on as real.
void DeliverHeldRelease() {
    HeldRelease r = held;
    held = HeldRelease{};
    KeyLetGo(VirtualKey(r.qtKey));
    if (!r.receiver) return;
    QKeyEvent e(QEvent::KeyRelease, r.qtKey, r.modifiers, r.scanCode, r.virtualKey, r.nativeModifiers, r.text);
    e.setTimestamp(r.timestamp);
    delivering = true;
    QCoreApplication::sendEvent(r.receiver, &e);
    delivering = false;
}

// Keys let go while no window of the program had the keyboard (a dialog closing, with no
// window manager to hand the keyboard back at once) sent their release nowhere: once a
// program window has it again, the X server tells which of the keys down are up.
void ForgetKeysLetGoElsewhere() {
    for (auto it = keysDown.begin(); it != keysDown.end();) {
        const int key = *it++;
        if (held.active && VirtualKey(held.qtKey) == key) continue;  // its release is being decided
        if (PhysicalKeyDown(scanCodes[key]) == 0) KeyLetGo(key);
    }
}

// Keys pressed in a dialog or a menu (down, but not held for the program) whose release may
// never come: a menu or dialog that closes on the press takes the release with it, and a
// window manager hands the keyboard back without the window's activation changing. While
// there are such keys, the X server is asked every few milliseconds which of them are up, so
// the next press of such a key in the program's windows is a fresh one.
QTimer* letGoTimer = nullptr;
constexpr int LetGoCheckMilliseconds = 40;

void ForgetKeysLetGoOutside() {
    bool waitingForSome = false;
    for (auto it = keysDown.begin(); it != keysDown.end();) {
        const int key = *it++;
        if (keysHeld.count(key)) continue;
        const int down = PhysicalKeyDown(scanCodes[key]);
        if (down == 0) KeyLetGo(key);
        waitingForSome = waitingForSome || down == 1;
    }
    if (!waitingForSome && letGoTimer) letGoTimer->stop();  // none left, or the server cannot tell
}

void WatchKeysPressedOutside() {
    if (!letGoTimer) {
        letGoTimer = new QTimer(QCoreApplication::instance());
        letGoTimer->setInterval(LetGoCheckMilliseconds);
        QObject::connect(letGoTimer, &QTimer::timeout, [] { ForgetKeysLetGoOutside(); });
    }
    if (!letGoTimer->isActive()) letGoTimer->start();
}

HeldRelease Hold(QObject* receiver, const QKeyEvent* k) {
    HeldRelease r;
    r.active = true;
    r.receiver = receiver;
    r.qtKey = k->key();
    r.modifiers = k->modifiers();
    r.text = k->text();
    r.scanCode = k->nativeScanCode();
    r.virtualKey = k->nativeVirtualKey();
    r.nativeModifiers = k->nativeModifiers();
    r.timestamp = k->timestamp();
    return r;
}

// Decides a held-back release that no press has answered.
void SettleHeldRelease() {
    if (!held.active || held.judgedRepeat) return;
    if (PhysicalKeyDown(held.scanCode) == 1) {
        held.judgedRepeat = true;
        return;
    }
    DeliverHeldRelease();
}

// A press of the key whose release is held back: the auto-repeat's press, unless the
// timestamps tell two separate presses apart.
void PressAfterHeldRelease(const QKeyEvent* press) {
    bool stamped = held.timestamp != 0 && press->timestamp() != 0;
    if (stamped && press->timestamp() != held.timestamp) DeliverHeldRelease();
    else held = HeldRelease{};
}

// Follows the keys pressed in the program's own windows and holds back their releases.
// Presses that reach a dialog or a menu do not count, so an Escape that closes a dialog
// or a menu never reads as held here; nor does its auto-repeat arriving at a window after the
// dialog has gone, since a key already down makes no fresh press.
struct KeyStateFilter final : QObject {
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (held.active && held.qtKey == k->key()) PressAfterHeldRelease(k);
            else if (held.active && held.judgedRepeat) held = HeldRelease{};
            else SettleHeldRelease();
            int key = VirtualKey(k->key());
            // Where every repeat comes marked as one (Wayland), an unmarked press is fresh even
            // if the key's last release was lost, as one can be with the menu or dialog that
            // closed on its press.
            bool stillDown = keysDown.count(key) && !repeatsMarked;
            if (key == 0 || k->isAutoRepeat() || stillDown) break;  // no fresh press
            keysDown.insert(key);
            scanCodes[key] = k->nativeScanCode();
            // Under Wayland a menu's keys come to the window it opened from; they are the menu's.
            if (ReceiverInProgramWindow(receiver) && !MenuHasKeyboard()) {
                keysHeld.insert(key);
                if (waiting) keysPressedInWait.insert(key);
            } else if (!repeatsMarked) {
                WatchKeysPressedOutside();
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (delivering || k->isAutoRepeat()) break;
            if (held.active && held.judgedRepeat) held = HeldRelease{};
            SettleHeldRelease();
            if (!ReceiverInProgramWindow(receiver)) {
                KeyLetGo(VirtualKey(k->key()));
                break;
            }
            held = Hold(receiver, k);
            return true;
        }
        case QEvent::WindowActivate:
            if (ReceiverInProgramWindow(receiver)) ForgetKeysLetGoElsewhere();
            break;
        case QEvent::ApplicationDeactivate:  // releases elsewhere never reach us
            keysDown.clear();
            keysHeld.clear();
            break;
        default: break;
        }
        return false;
    }
} keyFilter;

bool CanConnect(int family, const sockaddr* addr, socklen_t len) {
    int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, addr, len) == 0;
    close(fd);
    return ok;
}

bool CanConnectLocal(const std::string& path, bool abstract) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    size_t offset = abstract ? 1 : 0;  // an abstract name starts with a NUL byte
    if (path.size() + offset >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path + offset, path.data(), path.size());
    socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return CanConnect(AF_UNIX, reinterpret_cast<sockaddr*>(&a), len);
}

// Whether the X server that DISPLAY names ("[host]:n[.screen]") accepts a connection.
bool XServerReachable() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return false;
    std::string display = d;
    size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    std::string host = display.substr(0, colon);
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    if (!host.empty() && host[0] == '/') return access(host.c_str(), F_OK) == 0;  // a socket path
    if (host.empty() || host == "unix") {
        std::string path = "/tmp/.X11-unix/X" + number;
        return CanConnectLocal(path, false) || CanConnectLocal(path, true);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string port = std::to_string(6000 + std::atoi(number.c_str()));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    for (addrinfo* i = found; i && !ok; i = i->ai_next) ok = CanConnect(i->ai_family, i->ai_addr, i->ai_addrlen);
    freeaddrinfo(found);
    return ok;
}

bool WaylandReachable() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::string path = name && *name ? name : "wayland-0";
    if (path[0] != '/') {
        const char* dir = std::getenv("XDG_RUNTIME_DIR");
        if (!dir || !*dir) return false;
        path = std::string(dir) + "/" + path;
    }
    QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return CanConnectLocal(path, false) && !plugins.entryList({"*wayland*"}).isEmpty();
}

// Constructing QApplication aborts the process when its platform cannot start, so the
// display is looked for first.
bool DisplayUsable() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (!chosen || !*chosen) return XServerReachable() || WaylandReachable();
    for (const QString& entry : QString::fromLocal8Bit(chosen).split(';', Qt::SkipEmptyParts)) {
        QString name = entry.section(':', 0, 0);
        if (name == "xcb" ? XServerReachable() : name.startsWith("wayland") ? WaylandReachable() : true) return true;
    }
    return false;
}

QTimer* wakeUpTimer = nullptr;

// SIGTERM and SIGHUP: the handler only writes a byte to a pipe, whose notifier hands the
// loop an EndRequest once any open dialog or menu is closed.
int signalPipe[2] = {-1, -1};
QSocketNotifier* signalNotifier = nullptr;

void NoteEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void EndSignalArrived() {
    char bytes[64];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
    // A modal dialog runs its own loop: closed without an answer, it lets the handler that
    // opened it finish (as a cancel would) before the loop takes the EndRequest.
    for (int i = 0; i < 20; ++i) {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        else if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        else break;
    }
    Event ev;
    ev.kind = EventKind::EndRequest;
    QueueEvent(ev);
}

}  // namespace

void RequestWakeUp(int milliseconds) {
    if (!app) return;
    if (!wakeUpTimer) {
        wakeUpTimer = new QTimer(app);
        wakeUpTimer->setSingleShot(true);
        wakeUpTimer->setTimerType(Qt::PreciseTimer);
    }
    wakeUpTimer->start(milliseconds);  // its timeout alone wakes the wait
}

void CatchEndSignals() {
    if (!app || signalNotifier) return;
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(signalNotifier, &QSocketNotifier::activated, [] { EndSignalArrived(); });
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool PlatformInit(int argc, char** argv) {
    arguments.clear();
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    if (argc > 0 && argv[0]) programName = argv[0];
    if (app) return true;
    if (!DisplayUsable()) {
        std::fprintf(stderr, "pixmosa: no window could be opened: no display is available\n");
        return false;
    }
    // Qt sees only the program's name, so no argument is taken for one of its own options.
    static int qtArgc;
    static char* qtArgv[2];
    qtArgc = 1;
    qtArgv[0] = programName.data();
    // Qt's own event dispatcher wakes once for a batch of posted events, GLib's writes its
    // wake-up file for each: two system calls more for every pointer event, which in a virtual
    // machine cost as much as the redraw. Nothing here needs GLib's loop: the dialogs are Qt's.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    // Through shared memory, every repaint of a part the X server may still be reading waits
    // for a round trip first; a stroke repaints the same few cells over and over. Our repaints
    // are small, and sent through the connection they cost the server and us less (and shared
    // memory never reaches a remote server anyway).
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    app = new QApplication(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    app->installEventFilter(&keyFilter);
    // X servers do not mark every repeat even when asked to (the first one a window gets
    // after a dialog closed on the key's press comes unmarked); under Wayland the toolkit
    // makes the repeats itself and marks each.
    (void)RequestDetectableAutoRepeat();
    StartDirectMoves();
    repeatsMarked = WindowSystemIsWayland();
    return true;
}

void PlatformShutdown() {
    ReleaseMenus();
    ReleaseControls();
    ReleaseWindows();
    ReleaseAllPictures();
    queue.clear();
    held = HeldRelease{};
    keysDown.clear();
    keysHeld.clear();
    keysPressedInWait.clear();
    keysTappedInWait.clear();
    if (app) {
        StopDirectMoves();
        app->removeEventFilter(&keyFilter);
        delete app;  // with the timers and the signal notifier
        app = nullptr;
    }
    wakeUpTimer = nullptr;
    letGoTimer = nullptr;
    signalNotifier = nullptr;
}

std::vector<std::string> CommandLineArguments() { return arguments; }

// Everything queued comes after a held-back release, which is settled first.
void QueueEvent(const Event& ev) {
    SettleHeldRelease();
    queue.push_back(ev);
}

void QueueControlEvent(int control, const ControlEventInfo& info) {
    SettleHeldRelease();
    Event ev;
    ev.kind = EventKind::ControlEvent;
    ev.control = control;
    ev.info = info;
    queue.push_back(ev);
}

size_t QueuedEvents() {
    SettleHeldRelease();
    return queue.size();
}

bool WaitMessage(Event& ev) {
    if (!app) return false;
    if (queue.empty()) {
        keysPressedInWait.clear();
        keysTappedInWait.clear();
        waiting = true;
        PaceDirectMoves();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        SettleHeldRelease();
        waiting = false;
        // Outside exec() Qt never reaches objects left for deletion (closed tooltips, menus).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SettleHeldRelease();
    ev = Event{};
    if (!queue.empty()) {
        ev = queue.front();
        queue.pop_front();
    }
    return true;
}

bool IsKeyDown(int key) {
    SettleHeldRelease();
    return keysHeld.count(key) != 0 || keysTappedInWait.count(key) != 0;
}

int VirtualKey(int qtKey) {
    static const struct {
        int qt, key;
    } named[] = {
        {Qt::Key_Escape, KeyEscape},       {Qt::Key_Left, KeyLeft},     {Qt::Key_Up, KeyUp},
        {Qt::Key_Right, KeyRight},         {Qt::Key_Down, KeyDown},     {Qt::Key_Insert, KeyInsert},
        {Qt::Key_Delete, KeyDelete},       {Qt::Key_PageUp, KeyPageUp}, {Qt::Key_PageDown, KeyPageDown},
        {Qt::Key_Backspace, KeyBackspace}, {Qt::Key_Return, KeyReturn}, {Qt::Key_Enter, KeyReturn},
    };
    for (const auto& n : named)
        if (n.qt == qtKey) return n.key;
    // Letters and digits carry their upper-case ASCII code in both systems.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    return 0;
}
