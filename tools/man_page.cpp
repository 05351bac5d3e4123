// SPDX-License-Identifier: MIT
// Writes the converter's man page from its template, with the formats and examples of the
// format table. Usage: pixmosa_man_page TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "convert/convert.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pixmosa_man_page TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream pageTemplate;
    pageTemplate << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "pixmosa_man_page: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << ManualPage(pageTemplate.str());
    out.close();
    if (!out) {
        std::fprintf(stderr, "pixmosa_man_page: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
