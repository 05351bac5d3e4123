// SPDX-License-Identifier: MIT
// pixmosa-convert: font files from one format into another, for makefiles and scripts.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Runs the converter on the arguments (without the program's name). Returns the exit code:
// 0 on success, 1 with `error` set to the one line to show. Help and version text go to `out`.
// On success `warning`, when given, is set to a line to show on standard error, or emptied:
// an input that ends inside its last glyph.
int RunConvert(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::string& error,
               std::string* warning = nullptr);
