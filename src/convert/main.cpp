// SPDX-License-Identifier: MIT
// pixmosa-convert [--first CODE] [--count N] [--ink RRGGBB] [--paper RRGGBB] [--name IDENT] INPUT OUTPUT
#include <cstdio>

#include "convert/convert.h"

int main(int argc, char** argv) {
    std::string error, warning;
    const int rc = RunConvert(std::vector<std::string>(argv + 1, argv + argc), stdin, stdout, error, &warning);
    if (rc != 0) std::fprintf(stderr, "pixmosa-convert: %s\n", error.c_str());
    if (!warning.empty()) std::fprintf(stderr, "pixmosa-convert: warning: %s\n", warning.c_str());
    return rc;
}
