// SPDX-License-Identifier: MIT
// The headless backend's clipboard: one value in memory that tests read and set through
// the same two calls the program uses.
#include "platform/platform.h"
#include "platform/headless/headless.h"

namespace {

ClipboardContents clipboard;

}  // namespace

void WriteClipboard(const ClipboardContents& contents) { clipboard = contents; }

ClipboardContents ReadClipboard() { return clipboard; }

void ClearHeadlessClipboard() { clipboard = ClipboardContents{}; }
