#include "app/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && a == "--help") return {CommandLineAction::PrintUsage, {}};
        if (!optionsEnded && a == "--version") return {CommandLineAction::PrintVersion, {}};
        if (!optionsEnded && a == "--no-recovery") {
            line.recovery = false;
            continue;
        }
        line.editorArguments.push_back(a);
    }
    return line;
}

const char* VersionText() { return "pixmosa v2 0.9d\n"; }

const char* UsageText() {
    return "Usage: pixmosa [FILE]\n"
           "       pixmosa --help | --version\n"
           "\n"
           "An editor for 8 x 8-pixel character sets: 256 glyphs of 8 bytes each.\n"
           "With exactly one FILE, that charset file is loaded from code 0 on; with none,\n"
           "or with two or more, the editor starts with an empty set. Use \"--\" before a\n"
           "FILE whose name starts with \"--\".\n"
           "\n"
           "Windows:\n"
           "  main window     overview of all 256 glyphs (left), the magnified current\n"
           "                  glyph (right), the code range sliders, the menus\n"
           "  Character map   a text screen drawn with the charset; opened by any size\n"
           "                  in Char > Map, hidden again by its close button\n"
           "\n"
           "Mouse:\n"
           "  glyph editor    left button sets pixels, right button clears them\n"
           "  overview        click selects a glyph; dragging one onto another swaps or\n"
           "                  copies it (Char > Drag mode); right click selects a glyph\n"
           "                  and opens the range menu\n"
           "  character map   left button paints cells with the current glyph; right\n"
           "                  click opens a menu that inserts or deletes a char, a row\n"
           "                  or a column there\n"
           "  drop a file     on the overview to load a charset, on the map to load a map\n"
           "\n"
           "Keys on the overview, acting when the key is let go:\n"
           "  arrows          move to the next glyph, wrapping around\n"
           "  Insert          open an empty glyph at the current code\n"
           "  Delete          remove the current glyph, closing the gap\n"
           "Keys in the main window:\n"
           "  Ctrl+O          open a charset or map file\n"
           "  Ctrl+I          invert the current glyph (or the code range, when enabled)\n"
           "Escape (in either window), closing the main window and File > Quit end the\n"
           "program at once, without a question; nothing is saved.\n"
           "\n"
           "Recovery:\n"
           "  While the editor holds work that no file holds, it keeps a private recovery\n"
           "  file in $XDG_STATE_HOME/pixmosa/ (~/.local/state/pixmosa/ by default),\n"
           "  written at most about once a second and at once when the editor ends (also\n"
           "  on SIGTERM or SIGHUP). At the next start the work of the newest session that\n"
           "  ended is offered back: Restore brings it back, Discard moves the file aside\n"
           "  as discarded-<date>-...recovery (the newest ten are kept).\n"
           "\n"
           "Options:\n"
           "  --help          print this text and exit\n"
           "  --version       print the version and exit\n"
           "  --no-recovery   neither offer earlier work back nor keep a recovery file\n"
           "  --              end of options: what follows are file names\n";
}
