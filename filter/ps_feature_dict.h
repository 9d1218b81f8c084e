// Line builders for the printer-side feature dictionary. Every line of the
// generated PostScript that stores a value in that dictionary, removes one, or
// runs a procedure the printer may have defined there comes from here, so the
// dictionary is always created before its first use and every procedure call
// is guarded by a "known" test.
#pragma once

#include <string>
#include <string_view>

namespace trovix {

// The creation line of the dictionary the first time for `creationFlag`
// (which it then sets), the empty text afterwards.
std::string featureDictCreateLine(bool& creationFlag);

// Stores `value` (a complete PostScript token, inserted unchanged) under `key`
// (a name without its slash); an empty value removes the key instead. An
// empty key, or a key or value beginning with a zero byte, gives nothing.
std::string featureDictPutLine(bool& creationFlag, std::string_view key, std::string_view value);

// Runs the procedure stored under `key` with `arguments` in front of it, only
// when the printer has defined it. An empty key gives nothing.
std::string featureDictCallLine(bool& creationFlag, std::string_view key,
                                std::string_view arguments);

// Bytes as a PostScript hex string, "<" upper-case hex digits ">": the only
// form in which texts from the record reach the generated PostScript.
std::string psHexString(std::string_view bytes);

}  // namespace trovix
