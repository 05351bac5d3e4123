// SPDX-License-Identifier: MIT
// The program's private files (its recovery files): a private folder, locks that end with
// their process, and a second thread that writes and syncs them away from the loop.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/platform.h"

namespace {

struct FileJob {
    std::string path;
    std::vector<uint8_t> bytes;
    bool remove = false;
};

// Shared with the writing thread; made once and never destroyed, so that an exit() from
// anywhere (a lost display) never waits for or tears down a thread still writing.
struct FileJobs {
    std::mutex lock;
    std::condition_variable changed;
    bool pending = false, busy = false;
    FileJob next;
};

FileJobs& Jobs() {
    static FileJobs* jobs = new FileJobs;
    return *jobs;
}

void RunFileJobs() {
    FileJobs& j = Jobs();
    std::unique_lock<std::mutex> held(j.lock);
    for (;;) {
        j.changed.wait(held, [&] { return j.pending; });
        FileJob job = std::move(j.next);
        j.pending = false;
        j.busy = true;
        held.unlock();
        if (job.remove) unlink(job.path.c_str());
        else WritePrivateFileAtomically(job.path, job.bytes.data(), job.bytes.size());
        held.lock();
        j.busy = false;
        j.changed.notify_all();
    }
}

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// As ssh wants ~/.ssh: a folder that another user owns, or that its group or others may
// write to, could have had files planted, swapped or removed, so it is refused, whether it
// is named directly or through a symbolic link. A folder of the user's own that others may
// only read is made private.
std::string CheckPrivateFolder(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return Reason("cannot look at it");
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    if (st.st_uid != geteuid()) return "it belongs to another user";
    if ((st.st_mode & 022) != 0) return "its group or others may write to it";
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return Reason("cannot make it private");
    return access(path.c_str(), W_OK | X_OK) == 0 ? "" : Reason("cannot write there");
}

}  // namespace

std::string MakePrivateFolder(const std::string& path) {
    if (path.empty()) return "no folder named";
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return CheckPrivateFolder(path);
    // The parents as mkdir -p makes them; only the last one is the program's own.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return Reason("cannot make " + parent);
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return Reason("cannot make it");
    return CheckPrivateFolder(path);  // also when another program made it meanwhile
}

std::vector<FolderEntry> FolderFiles(const std::string& folder) {
    std::vector<FolderEntry> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* e = readdir(dir)) {
        struct stat st;
        const std::string path = folder + "/" + e->d_name;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files.push_back({e->d_name, int64_t(st.st_mtime)});
    }
    closedir(dir);
    return files;
}

int TakeLock(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void ReleaseLock(int lock) {
    if (lock >= 0) close(lock);
}

bool RenameFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

void HandFileJob(const std::string& path, std::vector<uint8_t> bytes, bool remove) {
    FileJobs& j = Jobs();
    static std::once_flag started;
    std::call_once(started, [] { std::thread(RunFileJobs).detach(); });
    std::lock_guard<std::mutex> held(j.lock);
    j.next = FileJob{path, std::move(bytes), remove};
    j.pending = true;
    j.changed.notify_all();
}

void WaitForFileJobs() {
    FileJobs& j = Jobs();
    std::unique_lock<std::mutex> held(j.lock);
    j.changed.wait(held, [&] { return !j.pending && !j.busy; });
}

int64_t SecondsNow() { return int64_t(std::time(nullptr)); }

std::string LocalDateTime(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

int ProcessId() { return int(getpid()); }

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
