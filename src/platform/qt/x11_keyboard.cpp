// SPDX-License-Identifier: MIT
// What only the X server can tell about the keyboard: per-client detectable auto-repeat,
// and whether a key is down at this moment.
#include <QGuiApplication>

#include <cstdlib>

#include "platform/qt/qt_backend.h"

#if PIXMOSA_XCB
#include <xcb/xcb.h>
// The header names a field `explicit`.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool RequestDetectableAutoRepeat() {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // For tests of the other path: the server's plain auto-repeat, a release before every repeat.
    const char* plain = std::getenv("PIXMOSA_PLAIN_AUTOREPEAT");
    if (plain && *plain && *plain != '0') return false;
    auto* use =
        xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    bool supported = use && use->supported;
    std::free(use);
    if (!supported) return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    auto* flags = xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    bool on = flags && (flags->value & flag);
    std::free(flags);
    return on;
}

int PhysicalKeyDown(unsigned nativeScanCode) {
    xcb_connection_t* c = Connection();
    if (!c || nativeScanCode == 0 || nativeScanCode > 255) return -1;
    auto* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!keymap) return -1;
    bool down = keymap->keys[nativeScanCode / 8] & (1u << (nativeScanCode % 8));
    std::free(keymap);
    return down ? 1 : 0;
}

#else

bool RequestDetectableAutoRepeat() { return false; }
int PhysicalKeyDown(unsigned) { return -1; }

#endif
