// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac_globals.h"

namespace almacore::test {

inline std::string testFile(const std::string& relative) {
    return std::string(ALMACORE_TEST_DIR) + "/" + relative;
}

// Rows of a comma-separated file, without comment lines (#) and without the header line.
inline std::vector<std::vector<std::string>> readCsv(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ',')) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Saves the calling thread's almanac globals and puts them back, so tests that set them
// stay independent.
class GlobalsGuard {
public:
    GlobalsGuard() : saved_(almanacGlobals()) {}
    ~GlobalsGuard() { almanacGlobals() = saved_; }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    AlmanacGlobals saved_;
};

}  // namespace almacore::test
