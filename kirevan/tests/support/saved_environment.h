// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Environment variables a test changes, put back as they were when the
// object goes, also when a failed assertion ends the test early.

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace kirevan::testing {

class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names)
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    ~SavedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) qputenv(name, *value);
            else qunsetenv(name);
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace kirevan::testing
