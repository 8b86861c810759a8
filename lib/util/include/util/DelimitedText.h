// DelimitedText: quoted, delimited list text (search paths, extension lists): one splitter and joiner for every user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace util {

// Splits `text` into items. Items are separated by `delimiter` and, outside quotes, by blanks
// and control characters; an item that starts with `quote` runs to the matching closing quote,
// keeps its blanks and delimiters, and has each doubled quote read as one. A delimiter at the
// very end adds an empty last item.
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter = ';', char quote = '"');
// The same with any of `delimiters` separating items (";:" reads a search path written with
// either separator).
std::vector<std::string> SplitDelimitedText(std::string_view text, std::string_view delimiters, char quote = '"');

// Joins `items` with `delimiter`. An item holding a blank, a control character, the delimiter
// or the quote is written between quotes with its inner quotes doubled, so that
// SplitDelimitedText gives the same items back. A list of one empty item is written as two quotes.
std::string JoinDelimitedText(const std::vector<std::string>& items, char delimiter = ';', char quote = '"');

// `item` between quotes, inner quotes doubled.
std::string QuotedItem(const std::string& item, char quote = '"');

}  // namespace util
