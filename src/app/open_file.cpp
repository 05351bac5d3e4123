// SPDX-License-Identifier: MIT
// "Open...": the chosen file read as a charset or a map, by the type entry selected.
#include <iterator>

#include "app/app.h"
#include "charmap/charmap.h"
#include "charset/charset.h"
#include "files/files.h"

namespace {

void (*const OpenAs[])(EditorState&, const std::string&) = {
    [](EditorState& s, const std::string& path) {
        LoadCharsetFile(s, path);
        RedrawCharset(s);
    },
    [](EditorState& s, const std::string& path) {
        if (LoadMapFile(s, path)) RedrawMap(s);
    },
};

}  // namespace

void OpenFile(EditorState& s) {
    const OpenChoice choice = ChooseOpenFile(s);
    if (choice.path.empty()) return;
    if (choice.typeIndex >= 0 && size_t(choice.typeIndex) < std::size(OpenAs)) OpenAs[choice.typeIndex](s, choice.path);
}
