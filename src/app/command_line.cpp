#include "app/command_line.h"

#include "state/modes.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && a == "--help") return {CommandLineAction::PrintUsage, {}, -1, {}};
        if (!optionsEnded && a == "--version") return {CommandLineAction::PrintVersion, {}, -1, {}};
        if (!optionsEnded && (a == "--mode" || a.compare(0, 7, "--mode=") == 0)) {
            const bool joined = a != "--mode";
            if (!joined && i + 1 >= args.size())
                return {CommandLineAction::Refuse, {}, -1, "--mode needs one of " + ModeNames()};
            const std::string name = joined ? a.substr(7) : args[++i];
            line.mode = ModeNamed(name);
            if (line.mode < 0)
                return {
                    CommandLineAction::Refuse, {}, -1, "--mode takes one of " + ModeNames() + ", not \"" + name + "\""};
            continue;
        }
        line.editorArguments.push_back(a);
    }
    return line;
}

const char* VersionText() { return "pixmosa v2 0.9d\n"; }

const char* UsageText() {
    return "Usage: pixmosa [FILE]\n"
           "       pixmosa --mode MODE [FILE]\n"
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
           "  glyph editor    left button sets pixels, right button clears them; in a\n"
           "                  multicolour mode a cell is a pixel pair: the left button\n"
           "                  paints the current pen's bit pair, the right button 00\n"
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
           "Keys in either window:\n"
           "  1 2 3 4         choose pen 0..3 in a multicolour mode (Mode menu)\n"
           "Keys in the main window:\n"
           "  Ctrl+O          open a charset or map file\n"
           "  Ctrl+I          invert the current glyph (or the code range, when enabled)\n"
           "Escape (in either window), closing the main window and File > Quit end the\n"
           "program at once, without a question; nothing is saved.\n"
           "\n"
           "Options:\n"
           "  --help          print this text and exit\n"
           "  --version       print the version and exit\n"
           "  --mode MODE     start in a display mode: hi-res, c64-multicolour (pairs\n"
           "                  00 $D021, 01 $D022, 10 $D023, 11 the character colour) or\n"
           "                  atari-4-colour (00 COLBK, 01 COLPF0, 10 COLPF1, 11 COLPF2,\n"
           "                  COLPF3 in codes 128-255); without it, the mode of the last\n"
           "                  run, kept in $XDG_CONFIG_HOME/pixmosa/settings\n"
           "  --              end of options: what follows are file names\n";
}
