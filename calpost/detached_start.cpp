// SPDX-License-Identifier: GPL-3.0-or-later
#include "detached_start.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace calpost {
namespace {

// posix_spawn's attributes and file actions, released on every way out.
struct SpawnSetup {
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

StartOutcome startDetached(const QString& program, const QStringList& arguments, int waitMs) {
    std::vector<QByteArray> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments) storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& item : storage) argv.push_back(item.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&setup.actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    if (const int error = posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ))
        return {StartOutcome::NotStarted, 0, QString::fromLocal8Bit(std::strerror(error))};

    // A short wait reaps a mail program that hands over and ends, and sees
    // one that fails at once; one that stays open is adopted by the system
    // when calpost ends.
    constexpr int kStepMs = 20;
    for (int waited = 0; waited < waitMs; waited += kStepMs) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            if (WIFEXITED(status)) return {StartOutcome::Exited, WEXITSTATUS(status), {}};
            if (WIFSIGNALED(status)) return {StartOutcome::Killed, WTERMSIG(status), {}};
        } else if (ended < 0 && errno != EINTR) {
            break;  // not ours to watch any more
        }
        const timespec step{0, kStepMs * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
    return {StartOutcome::Running, 0, {}};
}

}  // namespace calpost
