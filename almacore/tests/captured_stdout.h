// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace almacore::test {

// Sends what the library writes to standard output ("Calculating", dots, "Warning!!!")
// into a temporary file for the lifetime of the object, so the test output stays
// readable and the text can be checked.
class CapturedStdout {
public:
    CapturedStdout() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(1);
        if (file_ != nullptr) dup2(fileno(file_), 1);
    }
    ~CapturedStdout() {
        restore();
        if (file_ != nullptr) std::fclose(file_);
    }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // Everything written so far; standard output goes where it went before afterwards.
    std::string text() {
        restore();
        std::string out;
        if (file_ == nullptr) return out;
        char buffer[4096];
        lseek(fileno(file_), 0, SEEK_SET);
        for (ssize_t n; (n = read(fileno(file_), buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        return out;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        saved_ = -1;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace almacore::test
