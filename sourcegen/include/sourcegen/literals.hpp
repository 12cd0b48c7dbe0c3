// Values as Pascal literals (quoted texts, characters, sets of characters),
// the reader of a typed set constructor, and the small string helpers of the
// generators and the constant tables.
//
// In a quoted text the characters 0 to 26 stand outside the quotes in Pascal's
// ^X notation ("^@" to "^Z") and the quoted parts join them, so the body goes
// between the apostrophes of a template: the character 3 followed by Title
// becomes ''^C'Title' together with the template's quotes. A character literal
// is 'A' for codes from 32 on, #n below 32, and #39 for the apostrophe. A set
// constructor lists its members in ascending order, runs of two or more as
// first..last: ['$','0'..'9','A'..'F'].
#pragma once

#include <string>
#include <string_view>

#include "tv/stream.hpp"

namespace korm::sourcegen {

// The text of s as it goes between the apostrophes of a template. Never cut:
// the whole of s is written, so the quotes always balance.
std::string QuoteBody(std::string_view s);
// The same for texts that must reach the compiled program byte for byte
// whatever editor or code page the source passes through: apostrophes doubled,
// the characters 0 to 26 as QuoteBody writes them, and the other characters
// outside 32 to 126 as #n outside the quotes ('Caf'#130'').
std::string QuoteText(std::string_view s);
std::string CharLiteral(unsigned char c);
// The whole constructor, however long; a caller that keeps it in a 255
// character field cuts it there.
std::string SetLiteral(const tv::TCharSet& set);

// Reads a set constructor such as ['a'..'z', #9, '_']. Elements are #n (n
// modulo 256) or exactly one character between apostrophes (''' is the
// apostrophe); blanks (space, tab) may stand before every token. On failure
// the set holds what was read so far.
bool ParseSetLiteral(std::string_view text, tv::TCharSet& set);

// s followed by spaces up to n characters, or cut to n: always n long.
std::string PadRight(std::string_view s, size_t n);
// Removes leading spaces; a text of spaces only keeps its last one.
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// a to z become A to Z; every other character stays.
std::string UpperCase(std::string_view s);
// Removes every "~" (the hot-key markers).
std::string StripTilde(std::string_view s);
// The "%" characters that do not follow another "%".
int CountFormatSpecs(std::string_view s);

// Letters, digits and "_": the characters of a Pascal identifier.
bool IsIdentifierChar(char c);
// A Pascal identifier: a letter or "_", then identifier characters.
bool IsIdentifier(std::string_view s);

}  // namespace korm::sourcegen
