// SPDX-License-Identifier: MIT
// Writes a man page from its template, with the lists that come from the tables: a line
// "@FORMATS@" becomes an entry for each row of the format table that describes itself (its
// file name patterns, then its text), "@EXAMPLES@" the rows' converter examples,
// "@EXPORT_ITEMS@" the File > Export items, "@MODE_ITEMS@" the Mode menu's modes.
// Usage: pixmosa_man_page TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/formats/formats.h"
#include "state/modes.h"

namespace {

// A text as roff shows it literally: "-" as "\-".
std::string Roff(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
}

// ".TP", then ".I .64c" or ".IR .psf \", \" .psf.gz", then the row's text.
std::string Formats() {
    std::string text;
    for (const FontFormat& f : FontFormats()) {
        if (!f.manual) continue;
        std::vector<std::string> names{""};
        for (const char* p = f.patterns; *p; ++p) {
            if (*p == ';') names.emplace_back();
            else if (*p != '*') names.back() += *p;
        }
        std::string heading = names.size() == 1 ? ".I " + Roff(names[0]) : ".IR " + Roff(names[0]);
        for (size_t i = 1; i < names.size(); ++i) heading += " \", \" " + Roff(names[i]);
        text += ".TP\n" + heading + "\n" + f.manual;
    }
    return text;
}

std::string Examples() {
    std::string text;
    for (const FontFormat& f : FontFormats())
        if (f.exampleArguments) text += "pixmosa\\-convert " + Roff(f.exampleArguments) + "\n";
    return text;
}

std::string ExportItems() {
    std::string text;
    for (const FontFormat* f : ExportFormats()) text += ".RS\n.TP\n.B \"" + Roff(f->exportText) + "\"\n.RE\n";
    return text;
}

std::string ModeItems() {
    std::string text;
    for (int m = 0; m < ModeCount; ++m) text += ".TP\n.B \"" + Roff(Mode(m).title) + "\"\n" + Mode(m).manual + "\n";
    return text;
}

std::string Page(const std::string& pageTemplate) {
    const std::pair<const char*, std::string (*)()> lists[] = {
        {"@FORMATS@", Formats}, {"@EXAMPLES@", Examples}, {"@EXPORT_ITEMS@", ExportItems}, {"@MODE_ITEMS@", ModeItems}};
    std::string page;
    std::istringstream in(pageTemplate);
    for (std::string line; std::getline(in, line);) {
        bool listed = false;
        for (const auto& [marker, list] : lists)
            if (line == marker) page += list(), listed = true;
        if (!listed) page += line + "\n";
    }
    return page;
}

}  // namespace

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
    out << Page(pageTemplate.str());
    out.close();
    if (!out) {
        std::fprintf(stderr, "pixmosa_man_page: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
