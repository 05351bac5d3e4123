// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <string>

#include "files/formats/formats.h"
#include "state/modes.h"

// Walks the arguments left to right and returns at the first one that ends the run, so what came
// before it counts only through that result: "--mode c64-hi-res --help" gives PrintUsage with a
// fresh result, dropping the mode, while "--bogus --help" is refused before "--help" is reached.
// Without such an argument, every later "--mode" overrides an earlier one, and the names are kept
// in their order.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Once "--" has been seen, every later argument is a name, even "--help" or another "--":
    // ["--", "--"] gives the one name "--".
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        // The arguments after "--help" are never looked at, so an unknown option behind it is not
        // refused.
        if (!optionsEnded && a == "--help") return {CommandLineAction::PrintUsage, {}, true, -1, {}};
        if (!optionsEnded && a == "--version") return {CommandLineAction::PrintVersion, {}, true, -1, {}};
        if (!optionsEnded && a == "--no-recovery") {
            line.recovery = false;
            continue;
        }
        // compare(0, 7, ...) on a shorter argument compares all of it, so "--mod" matches neither
        // form and falls to the unknown-option refusal below.
        if (!optionsEnded && (a == "--mode" || a.compare(0, 7, "--mode=") == 0)) {
            const bool joined = a != "--mode";
            // Only the separate form needs a following argument; the joined form "--mode=" hands
            // the empty text after "=" to ModeNamed like any other name.
            if (!joined && i + 1 >= args.size())
                return {CommandLineAction::Refuse, {}, true, -1, "--mode needs one of " + ModeNames()};
            // The separate form takes the next argument whatever it looks like, so "--mode --"
            // uses "--" as the name and does not end the options; the check above keeps args[++i]
            // inside the vector.
            const std::string name = joined ? a.substr(7) : args[++i];
            line.mode = ModeNamed(name);
            // A negative mode from ModeNamed is the only sign of an unknown name here; the refusal
            // quotes the name and lists the ones taken.
            if (line.mode < 0)
                return {CommandLineAction::Refuse,
                        {},
                        true,
                        -1,
                        "--mode takes one of " + ModeNames() + ", not \"" + name + "\""};
            continue;
        }
        // Anything else that looks like an option is none of ours: refused, not taken for a
        // file name ("-" alone is a name; a file named like an option follows "--").
        if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            // Of the refusals here, only this one sets usage; the two "--mode" refusals leave it
            // as they build it. A lone "-" has size 1 and so falls through as a name.
            CommandLine refused{CommandLineAction::Refuse, {}, true, -1, "unknown option " + a};
            refused.usage = true;
            return refused;
        }
        // Names are only collected here; how many of them are loaded is decided by the code that
        // reads editorArguments.
        line.editorArguments.push_back(a);
    }
    return line;
}

// A string literal, so the pointer stays valid for the whole run; the text ends in a newline of
// its own.
const char* VersionText() { return "pixmosa v2 0.9d\n"; }

namespace {

// The usage text's lists, one row each: depth (indent), what (an item or a key), the key
// that reaches it (or ""), and what it does (or ""). New menu items and keys become rows,
// in the order of the menus.
struct HelpRow {
    // Each level indents the row by two spaces in Row.
    int depth;
    const char* what;
    // An empty key adds no " (key)" to the head; it must point to a string, as Row reads its first
    // character.
    const char* key;
    // An empty text leaves the row as its head alone. A row of depth 0 with empty what and key
    // carries on the description of the row before it, as Row pads it to the description column.
    const char* does;
};

// Where the rows of a table go: an Export item per format row that has one, a Mode item per
// display mode.
const char ExportItems[] = "(export items)", ModeItems[] = "(mode items)";

// UsageLines keeps the text up to its first blank line, that is the two "Usage:" lines.
const char* const Introduction =
    "Usage: pixmosa [--no-recovery] [--mode MODE] [--] [FILE]\n"
    "       pixmosa --help | --version\n"
    "\n"
    "An editor for 8 x 8-pixel character sets: 256 glyphs of 8 bytes each.\n"
    "With exactly one FILE, that charset file is loaded from code 0 on; with none,\n"
    "or with two or more, the editor starts with an empty set. Use \"--\" before a\n"
    "FILE whose name starts with \"-\".\n"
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
    "                  Ctrl+click takes the cell's glyph and colour to paint with\n"
    "  drop a file     on the overview to load a charset, on the map to load a map\n";

// Ends in a newline; UsageText puts the blank line and the options' heading after it.
const char* const Recovery =
    "Recovery:\n"
    "  While the editor holds work that no file holds, it keeps a private recovery\n"
    "  file in $XDG_STATE_HOME/pixmosa/ (~/.local/state/pixmosa/ by default),\n"
    "  written at most about once a second and at once when the editor ends (also\n"
    "  on SIGTERM or SIGHUP). At the next start the work of the newest session that\n"
    "  ended is offered back: Restore brings it back, Discard moves the file aside\n"
    "  as discarded-<date>-...recovery (the newest ten are kept).\n";

// The row whose what is ExportItems is replaced in Rows by one depth-2 row per export format, each
// with the format's export text and no key or description.
const HelpRow MenuRows[] = {
    {0, "File", "", ""},
    {1, "Open...", "Ctrl+O", "a charset at the current code, or a map"},
    {1, "Save", "", "glyphs from the current code, or:"},
    {2, "ZX 96 chars(768bytes)", "", ""},
    {2, "Atari 128 chars(1024bytes)", "", ""},
    {2, "IBM 256 chars(2048bytes)", "", ""},
    {2, "Character_map", "", "the visible part of the map"},
    {2, "Characters image", "", "the overview as a .bmp picture"},
    {1, "Import...", "", "a font file, at the current code"},
    {1, "Export", "", "all 256 glyphs (or the range), as:"},
    {2, ExportItems, "", ""},
    {2, "Screen project (.pxs)...", "", ""},
    {2, "Screen colour RAM (.col)...", "", ""},
    {2, "Screen as ZX Spectrum .scr...", "", ""},
    {2, "Screen as C64 .prg...", "", ""},
    {2, "Screen as source data...", "", ""},
    {2, "Screen picture (.png)...", "", ""},
    {1, "Quit", "", "ends at once; nothing is saved"},
    {1, "Preview on the machine", "", "shows the set in an emulator:"},
    {2, "PC (DOSBox)", "", ""},
    {2, "ZX Spectrum (Fuse)", "", ""},
    {2, "MSX (openMSX)", "", ""},
    {1, "Import picture as screen...", "", "a PNG, BMP or .scr as set and map"},
    {1, "Open screen project...", "", "a .pxs: set, map, mode, colours"},
    {0, "Char", "", ""},
    {1, "Map", "", "shows the character map in a size:"},
    {2, "ZX 32x24", "", ""},
    {2, "Atari 40x24", "", ""},
    {2, "C64 40x25", "", ""},
    {2, "PC 80x50", "", ""},
    {2, "USSR 64x30", "", ""},
    {2, "VGA 80x25", "", ""},
    {2, "Fill map with current char", "", ""},
    {2, "Grid on map", "", "the dotted grid, on or off"},
    {2, "Type on map", "Ctrl+T", "type text at a cursor; again ends it"},
    {2, "Zoom in", "Ctrl++", "25 to 800 %; the window can be resized"},
    {2, "Zoom out", "Ctrl+-", ""},
    {2, "Whole map", "Ctrl+0", "the whole map in the window"},
    {2, "Actual size", "Ctrl+1", "100 %"},
    {1, "Charset", "", "a built-in set with its colours:"},
    {2, "IBM PC CGA", "", ""},
    {2, "IBM PC 866", "", ""},
    {2, "ZX Spectrum", "", ""},
    {2, "ZX80", "", ""},
    {2, "Jupiter Ace", "", ""},
    {2, "C64 CAPS", "", ""},
    {2, "Atari XL", "", ""},
    {2, "Microsha(USSR)", "", ""},
    {2, "Hex numbers", "", ""},
    {1, "Drag mode:swap", "", "dragging a glyph swaps the two"},
    {1, "Drag mode:copy", "", "dragging a glyph copies it"},
    {1, "rotate clockwise", "", "a quarter turn; half in multicolour"},
    {1, "rotate anticlockwise", "", "a quarter turn; half in multicolour"},
    {1, "Color for bit=0...", "", "the colour of clear pixels"},
    {1, "Color for bit=1...", "", "the colour of set pixels"},
    {1, "Erase all charset", "", "all 256 glyphs"},
    {1, "Clear character", "", ""},
    {1, "Invert", "Ctrl+I", ""},
    {1, "Revert char left-right", "", "mirror"},
    {1, "Revert char up-down", "", "mirror"},
    {1, "Set begin range", "", "the range begins at the current code"},
    {1, "Set end range", "", "the range ends at the current code"},
    {1, "Copy data range to current", "", "the range's glyphs to the current code on"},
    {1, "Char shift left", "", "pixels leaving one edge come back at the other"},
    {1, "Char shift right", "", ""},
    {1, "Char shift up", "", ""},
    {1, "Char shift down", "", ""},
    {1, "Glyph height", "", "rows a glyph, keeping the top rows:"},
    {2, "8", "", ""},
    {2, "14", "", ""},
    {2, "16", "", ""},
    {2, "Other...", "", "1 to 32"},
    {1, "256 glyphs", "", "drops glyphs 256-511"},
    {1, "512 glyphs", "", "adds 256 empty glyphs"},
    {1, "Show glyphs 256-511", "", "the overview's other page"},
    {0, "Edit", "", ""},
    {1, "Undo", "Ctrl+Z", "in either window"},
    {1, "Redo", "Ctrl+Y", "also Ctrl+Shift+Z"},
    {1, "Copy char", "Ctrl+C", "the glyph, or the range's, as text lines"},
    {1, "Paste char", "Ctrl+V", "glyphs from the current code on"},
    {0, "Mode", "", "what a row byte shows; never changes the bytes"},
    {1, ModeItems, "", ""},
    {1, "Pen 0", "1", "the bit pair the left button paints"},
    {1, "Pen 1", "2", ""},
    {1, "Pen 2", "3", ""},
    {1, "Pen 3", "4", ""},
    {1, "Colours of the mode...", "", "the registers, from the machine's palette"},
    {1, "Map colour...", "", "the colour the map paints, from the palette"},
    {1, "Map paints the char", "", "the left button on the map: the glyph"},
    {1, "Map paints the colour", "", "the cell's colour alone"},
    {1, "Map paints char and colour", "", "both"},
    {1, "Spectrum flash", "", "the flash bit of the Spectrum's map colour"},
    {0, "Range menu (right click on the overview)", "", ""},
    {1, "Set begin range", "", "at the glyph clicked"},
    {1, "Set end range", "", "at the glyph clicked"},
    {1, "Copy data range to current", "", ""},
    {0, "Map menu (right click on the map)", "", ""},
    {1, "Insert char", "", "the rest of the row moves right"},
    {1, "Delete char", "", "the rest of the row moves left"},
    {1, "Insert row", "", "the rows below move down"},
    {1, "Delete row", "", "the rows below move up"},
    {1, "Insert column", "", "the columns to the right move right"},
    {1, "Delete column", "", "the columns to the right move left"},
    {1, "Type on map", "Ctrl+T", "typing starts at the cell clicked"},
    {1, "Zoom in", "Ctrl++", ""},
    {1, "Zoom out", "Ctrl+-", ""},
    {1, "Whole map", "Ctrl+0", ""},
    {1, "Actual size", "Ctrl+1", ""},
};

// The rows of depth 0 with an empty head continue the Ctrl+T description line by line in the same
// column.
const HelpRow KeyRows[] = {
    {0, "On the overview, acting when the key is let go:", "", ""},
    {1, "arrows", "", "move to the next glyph, wrapping around"},
    {1, "Insert", "", "open an empty glyph at the current code"},
    {1, "Delete", "", "remove the current glyph, closing the gap"},
    {1, "PgUp PgDn", "", "glyphs 0-255 or 256-511 of a set of 512"},
    {0, "In either window, in a multicolour mode (a text field keeps its digits):", "", ""},
    {1, "1 2 3 4", "", "Mode > Pen 0..3"},
    {0, "In the main window:", "", ""},
    {1, "Ctrl+O", "", "File > Open..."},
    {1, "Ctrl+I", "", "Char > Invert"},
    {0, "In either window (a text field keeps its own Ctrl+C, Ctrl+V, Ctrl+Z):", "", ""},
    {1, "Ctrl+Z", "", "Edit > Undo"},
    {1, "Ctrl+Y", "", "Edit > Redo"},
    {1, "Ctrl+Shift+Z", "", "Edit > Redo"},
    {1, "Ctrl+C", "", "Edit > Copy char"},
    {1, "Ctrl+V", "", "Edit > Paste char"},
    {0, "In the map window (Ctrl+T in the main window too):", "", ""},
    {1, "Ctrl+T", "", "Char > Map > Type on map: printable keys"},
    {0, "", "", "write the codes of their characters in the"},
    {0, "", "", "set's own order (ASCII; the C64's screen"},
    {0, "", "", "codes; the Atari's internal codes; ...),"},
    {0, "", "", "arrows move, Backspace blanks back,"},
    {0, "", "", "Return goes to the next row; a row typed"},
    {0, "", "", "is one undo step"},
    {1, "Ctrl++", "", "zoom in (also Ctrl+wheel)"},
    {1, "Ctrl+=", "", "zoom in"},
    {1, "Ctrl+-", "", "zoom out"},
    {1, "Ctrl+0", "", "the whole map in the window"},
    {1, "Ctrl+1", "", "the map at its actual size"},
    {0, "In either window:", "", ""},
    {1, "Escape", "", "quit at once"},
};

// All rows at depth 1 or continuation rows; the section heading comes from UsageText.
const HelpRow OptionRows[] = {
    {1, "--help", "", "print this text and exit"},
    {1, "--version", "", "print the version and exit"},
    {1, "--no-recovery", "", "neither offer earlier work back"},
    {0, "", "", "nor keep a recovery file"},
    {1, "--mode MODE", "", "start in a display mode: hi-res,"},
    {0, "", "", "c64-multicolour, atari-4-colour,"},
    {0, "", "", "c64-hi-res or zx-spectrum;"},
    {0, "", "", "without it, the mode of the last run"},
    {0, "", "", "($XDG_CONFIG_HOME/pixmosa/settings)"},
    {1, "--", "", "end of options: what follows are file names"},
};

// Rows as "  what (key)   does", the descriptions in one column; a longer head puts its
// description on the next line.
constexpr size_t DescriptionColumn = 34;

// Declared ahead, since Rows calls it with an argument that does not depend on N and so needs the
// name at the template's definition.
std::string Row(const HelpRow& r);

template <size_t N>
std::string Rows(const HelpRow (&rows)[N]) {
    std::string text;
    for (const HelpRow& r : rows) {
        if (r.what == ExportItems)
            for (const FontFormat* f : ExportFormats()) text += Row({r.depth, f->exportText, "", ""});
        else if (r.what == ModeItems)
            for (int m = 0; m < ModeCount; ++m) text += Row({r.depth, Mode(m).title, "", Mode(m).help});
        else text += Row(r);
    }
    return text;
}

std::string Row(const HelpRow& r) {
    // Heads like "  Open... (Ctrl+O)": two spaces, seven characters and nine for the key make 18.
    std::string head = std::string(2 * size_t(r.depth), ' ') + r.what;
    if (*r.key) head += std::string(" (") + r.key + ")";
    std::string text = head;
    // With a description, the head is padded to column 34: for that 18-character head, 16 spaces.
    if (*r.does) {
        // A head longer than 32 characters, whose description would have fewer than two spaces
        // before it, gets its description on the next line; clearing head makes the padding the
        // full 34 spaces there. Either way head is at most 32 long when subtracted, so the padding
        // width cannot wrap around.
        if (head.size() + 2 > DescriptionColumn) head.clear(), text += "\n";
        text += std::string(DescriptionColumn - head.size(), ' ') + r.does;
    }
    return text + "\n";
}

}  // namespace

// find("\n\n") + 1 keeps the newline that ends the second usage line and drops the blank line
// after it.
std::string UsageLines() {
    const std::string text = UsageText();
    return text.substr(0, text.find("\n\n") + 1);
}

// Built once, on the first call, by a function-local static (initialised once even across
// threads), and kept for the rest of the run, so the returned pointer stays valid. The parts
// follow in this order: introduction, menus, keys, the sentence about ending the program,
// recovery, options.
const char* UsageText() {
    static const std::string text = std::string(Introduction) + "\nMenus, in the order of the menu bar:\n" +
                                    Rows(MenuRows) + "\nKeys:\n" + Rows(KeyRows) +
                                    "Escape (in either window), closing the main window and File > Quit end the\n"
                                    "program at once, without a question; nothing is saved.\n"
                                    "\n" +
                                    Recovery + "\nOptions:\n" + Rows(OptionRows);
    return text.c_str();
}
