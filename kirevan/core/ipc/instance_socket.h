// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kirevan {

// The local socket on which the running Kirevan listens for its fixed
// words. It lies in the user's private runtime folder and is named after the
// instance: the environment's KIREVAN_INSTANCE_NAME, else "kirevan".
QString instanceName();
QString instanceRuntimeFolder();
QString instanceSocketPath(const QString& name = instanceName());
QString instanceLockPath(const QString& name = instanceName());

// The only words the running copy understands, one per connection, each
// ending in a newline.
enum class InstanceWord {
    Activate,  // a second start: come forward
    Reload,    // the stored settings changed: read them again
};

QByteArray instanceWordText(InstanceWord word);
// A received line (without its newline) as a word; nothing for any other text.
std::optional<InstanceWord> instanceWordOf(const QByteArray& line);
// The longest line a peer may send before it is dropped.
inline constexpr int kMaxInstanceLine = 16;

// Sends a word to the running copy. Tries `attempts` times, 100 ms apart
// (a copy just started may hold its lock before it listens). False when no
// copy answered.
bool sendInstanceWord(InstanceWord word, int attempts = 1, const QString& name = instanceName());

}  // namespace kirevan
