// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/library_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kirevan::cli {

// Swaps the descriptor behind stdout on construction and puts the saved copy back on destruction.
// Both flush first, so buffered text lands where it belonged when written, and a failed dup leaves
// standard output as it was.
LibraryOutputToStderr::LibraryOutputToStderr() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    if (saved_ < 0) return;
    shown_ = isatty(STDERR_FILENO) == 1;
    if (shown_) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
    } else {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
}

LibraryOutputToStderr::~LibraryOutputToStderr() {
    std::fflush(stdout);
    if (saved_ >= 0) {
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    if (shown_) std::fputc('\n', stderr);  // the library ends no line
}

}  // namespace kirevan::cli
