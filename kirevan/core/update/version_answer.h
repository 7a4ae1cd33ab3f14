// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace kirevan {

// This build's version tag, as the maker's version file names versions.
inline constexpr const char* kVersionTag = "KIRE2.0.4";

// What the maker's version file says about this build.
enum class VersionAnswer {
    Empty,     // nothing (after trimming)
    NotOurs,   // no "KIRE" in it: an error page or something else
    Current,   // names this version
    Older,     // names an older version
    Newer,     // names a newer version
    Unparsed,  // has "KIRE" but no plain dotted version after it
};

// Reads a version file: the text up to its first zero byte, trimmed of
// spaces, CR, LF and NUL, then "KIRE" and a dotted version compared number
// by number with ours (2.0.10 is newer than 2.0.4; 2.0 equals 2.0.0).
VersionAnswer readVersionAnswer(const QByteArray& body);

// Whether the answer announces a new version. A tag that does not read as a
// version still does, since it can only name another build than this one.
bool announcesNewVersion(VersionAnswer answer);

}  // namespace kirevan
