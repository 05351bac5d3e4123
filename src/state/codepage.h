// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The character of a single-byte code in Windows-1252, as UTF-8. The five codes that
// page leaves unassigned give U+FFFD.
std::string CharacterOfCode(uint8_t code);
// The character a source comment names a code by: as above, and empty for the control
// codes below 32, for 127, for the no-break space and soft hyphen (which show nothing)
// and where the page assigns nothing.
std::string CommentCharacter(uint8_t code);
