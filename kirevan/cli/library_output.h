// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kirevan::cli {

// While it lives, what the almanac library writes to standard output (its
// progress dots and warnings) goes to standard error when that is a
// terminal, and nowhere otherwise, so the command's own output stays clean
// for pipes and logs stay free of dots.
class LibraryOutputToStderr {
public:
    LibraryOutputToStderr();
    ~LibraryOutputToStderr();
    LibraryOutputToStderr(const LibraryOutputToStderr&) = delete;
    LibraryOutputToStderr& operator=(const LibraryOutputToStderr&) = delete;

private:
    int saved_ = -1;
    bool shown_ = false;
};

}  // namespace kirevan::cli
