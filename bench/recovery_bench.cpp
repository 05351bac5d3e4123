// SPDX-License-Identifier: MIT
// What keeping the recovery file costs the event path: the edit chain of a click on the
// glyph editor (press and release, each changing a pixel) with an idle wake-up after each
// click, through the loop with recovery on (the state looked at about once a second and
// handed to the writing thread) against the same chain with it off.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "budget.h"
#include "noise.h"
#include "platform/headless/headless.h"

namespace {

// An editor with about half the charset's bits set and the largest map with its grid.
EditorState& BusyEditor(const std::string& recoveryFolder) {
    static EditorState s;
    if (s.Recovery.active) EndRecovery(s);
    HeadlessReset();
    Startup(s, 0, nullptr, recoveryFolder);
    FillCharsetWithNoise(s, 4242);
    SetMapSize(s, 80, 50);
    RedrawCharset(s);
    CloseUndoStep(s);
    return s;
}

void EditChain(benchmark::State& state, const std::string& recoveryFolder) {
    EditorState& s = BusyEditor(recoveryFolder);
    Event down, up, wake;
    int i = 0;
    for (auto _ : state) {
        ClickEvents(s, i++, down, up);
        HandleEvent(s, down);
        HandleEvent(s, up);
        HandleEvent(s, wake);
    }
    WaitForFileJobs();
    state.counters["recovery"] = s.Recovery.active ? 1 : 0;
}

std::string folder;  // made in main, removed at the end

void BM_EditChainRecovery(benchmark::State& state) { EditChain(state, folder + "/pixmosa"); }
BENCHMARK(BM_EditChainRecovery);

void BM_EditChainNoRecovery(benchmark::State& state) { EditChain(state, ""); }
BENCHMARK(BM_EditChainNoRecovery);

}  // namespace

int main(int argc, char** argv) {
    // Syncs are cheap on a memory file system, and cost the writing thread, not the loop.
    if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
    std::string templ = (std::filesystem::temp_directory_path() / "pixmosa-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    folder = templ;
    const int result =
        RunWithBudgets(argc, argv, {{"recovery-write", "BM_EditChainRecovery", "BM_EditChainNoRecovery", 1.1}});
    std::filesystem::remove_all(folder);
    return result;
}
