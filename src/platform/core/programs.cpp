// SPDX-License-Identifier: MIT
// Other programs: finding one in PATH and starting it beside the editor, and a private
// temporary folder for the files handed to it.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

extern char** environ;

std::string FindProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    std::string path = Environment("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        // An empty entry would be the working folder: not a place to run an emulator from.
        const std::string folder = path.substr(start, end - start);
        const std::string candidate = folder + "/" + name;
        start = end + 1;
        if (folder.empty()) continue;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string MakeTemporaryFolder(const std::string& prefix) {
    std::string base = Environment("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string pattern = base + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};  // mkdtemp makes it 0700
    return pattern + "/";
}

std::string StartProgram(const std::vector<std::string>& arguments, const std::string& folder,
                         const std::vector<std::string>& environment) {
    if (arguments.empty()) return "no program";
    // Everything the child needs is made before fork: after it only calls that are safe in
    // the child of a process with threads.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& v : environment) replaced = replaced || v.substr(0, v.find('=')) == name;
        if (!replaced) variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    // The grandchild reports a failed exec through the pipe, which its exec closes.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return std::strerror(errno);
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return std::strerror(error);
    }
    if (child == 0) {
        // A grandchild in its own session: not the editor's child, so it is never left a
        // zombie and outlives the editor.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild > 0) _exit(0);
        if (grandchild == 0 && chdir(folder.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
        const int error = errno;
        if (write(report[1], &error, sizeof error) < 0) _exit(127);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    close(report[0]);
    return got == ssize_t(sizeof error) ? std::strerror(error) : std::string();
}
