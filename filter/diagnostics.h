// The messages jobfilter leaves for the printing system when it fails: one
// "ERROR: " line on standard error, which the scheduler shows as the job's
// state. Values from outside (a file name) are escaped, so that a line end or
// a control byte in them cannot forge another message.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace trovix {

// `text` with control bytes, DEL and the backslash written as escapes
// ("\n", "\t", "\r", "\\", else "\xNN"); other bytes unchanged.
std::string escapeForLog(std::string_view text);

// Writes "ERROR: <message>\n" to `err` when it is not null; with `error` not
// 0, ": <strerror(error)>" goes before the line end.
void reportError(std::FILE* err, std::string_view message, int error = 0);

}  // namespace trovix
