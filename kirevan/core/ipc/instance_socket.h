// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/files/private_folder.h"

namespace kirevan {

// The local socket on which the running Kirevan listens for its fixed
// words, and the lock that makes it the running copy. Both lie in the user's
// private runtime folder and are named after the instance: the environment's
// KIREVAN_INSTANCE_NAME, else "kirevan".
QString instanceName();
// XDG_RUNTIME_DIR when it is what the desktop promises (an absolute path to
// a real folder of this user with mode 0700); otherwise the user's own
// folder in the temporary folder (userTempFolderPath()), never a name in the
// shared temporary folder itself. Tray and kirevan-cli follow this one rule.
QString instanceRuntimeFolder();
// The runtime folder, created when it is the user's temporary folder and
// missing, and checked to be private to the user; its error says why not.
PrivateFolder ensureInstanceRuntimeFolder();
QString instanceSocketPath(const QString& name = instanceName());
QString instanceLockPath(const QString& name = instanceName());

// The only words the running copy understands, one per connection, each
// ending in a newline.
enum class InstanceWord {
    Activate,  // a second start: come forward
    Reload,    // the stored settings changed: read them again
};

QByteArray instanceWordText(InstanceWord word);
// The running copy's answer once it has read a word, before it closes: a
// connection closed without it was dropped unread (too many peers at once).
QByteArray instanceAnswerText();
// A received line (without its newline) as a word; nothing for any other text.
std::optional<InstanceWord> instanceWordOf(const QByteArray& line);
// The longest line a peer may send before it is dropped.
inline constexpr int kMaxInstanceLine = 16;

// Sends a word to the running copy. Tries `attempts` times, 100 ms apart,
// to reach it (a copy just started may hold its lock before it listens).
// False when no copy was reached.
bool sendInstanceWord(InstanceWord word, int attempts = 1, const QString& name = instanceName());

// Sends a word and waits up to `answerMs` for the copy to answer: it sends
// instanceAnswerText() and closes once it has read the word. A copy that is
// stopped or stuck is reached all the same (the system takes the connection
// and the word for it), so only the answer tells that it is alive. A
// connection not taken (the copy's queue full) or dropped unanswered is
// tried again, up to `attempts` times. False when no copy answered.
bool askInstance(InstanceWord word, int attempts, int answerMs, const QString& name = instanceName());

// How the running copy took a word.
enum class InstanceReply {
    Taken,     // it answered
    NoCopy,    // none runs
    NoAnswer,  // one runs (it holds the lock, or took the connection) but did not answer
};
// Tells the running copy a word, trying again for up to `withinMs` while
// its queue of connections is full or it drops the connection unread.
InstanceReply tellInstance(InstanceWord word, int withinMs, const QString& name = instanceName());

}  // namespace kirevan
