// SPDX-License-Identifier: MIT
// The converter's steps: read the arguments, decode the input (a file, standard input or a
// built-in set), take the glyphs asked for, encode them, and write the output atomically.
#include "convert/convert.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "builtin/builtin.h"
#include "files/formats/formats.h"
#include "files/formats/tall_font.h"
#include "files/screen.h"
#include "state/numbers.h"

namespace {

// Ends at "Examples:" because RunConvert appends the lines Examples() builds from the format
// table, then a blank line and ScreenUsage; --version prints none of it.
const char* const Usage =
    "usage: pixmosa-convert [--first CODE] [--count N] [--ink RRGGBB] [--paper RRGGBB] [--name IDENT]\n"
    "                       [--mode MODE [--colours N,N,N,N[,N]]]\n"
    "                       [--base dec|hex|bin] [--load-address ADDR] [--address ADDR]\n"
    "                       [--picture-ink auto|minority|lighter|darker] [--from FORMAT] [--to FORMAT]\n"
    "                       [--height N] [--psf-version 1|2] [--merge] INPUT OUTPUT\n"
    "       pixmosa-convert --help | --version\n"
    "\n"
    "Converts a font 8 pixels wide from one format into another; the formats come from the file names.\n"
    "INPUT may be '-' (standard input, with --from) or a built-in set, builtin:NAME;\n"
    "OUTPUT may be '-' (standard output, with --to). An existing OUTPUT is replaced only\n"
    "once the whole new file is written.\n"
    "\n"
    "  --first CODE    the first code taken from the input (0..511; default 0)\n"
    "  --count N       how many glyphs are taken, up to 512 (default: all from CODE on)\n"
    "  --ink RRGGBB    colour of a set pixel in pictures (default ffffff, or the set's)\n"
    "  --paper RRGGBB  colour of a clear pixel in pictures (default 000000, or the set's)\n"
    "  --name IDENT    the array or label name in source output (default: OUTPUT's stem)\n"
    "  --mode MODE     how pictures show the rows: hi-res (default: set bits in ink),\n"
    "                  c64-multicolour or atari-4-colour (bit pairs, each pixel two wide)\n"
    "  --colours LIST  the mode's registers in the machine's numbers, for pictures:\n"
    "                  c64-multicolour $D021,$D022,$D023,character colour (0-15, the\n"
    "                  last 0-7; default 6,1,2,7); atari-4-colour COLBK,COLPF0,COLPF1,\n"
    "                  COLPF2[,COLPF3] ($00-$FE; default $00,$28,$CA,$94,$46)\n"
    "  --base BASE     numbers in source output: dec, hex or bin (default: hex lines for\n"
    "                  c, ca65 and acme as they always were, decimal for the others)\n"
    "  --load-address ADDR  where a .prg loads: $3000, 0x3000 or 12288 (default $3000)\n"
    "  --address ADDR  the first byte's address in Intel HEX and S-record output (default 0)\n"
    "  --picture-ink WHICH  which of a picture's two colours is ink: auto (default: as a\n"
    "                  PNG written by pixmosa records it, else the less common), minority,\n"
    "                  lighter or darker\n"
    "  --from FORMAT   read INPUT as FORMAT whatever its name\n"
    "  --to FORMAT     write OUTPUT as FORMAT whatever its name\n"
    "  --height N      rows a glyph of input without a height of its own (1..32; default 8);\n"
    "                  PSF, BDF and pictures bring theirs. The programs (.com, .tap, MSX)\n"
    "                  and .64c take 8 x 8 glyphs, the other formats any height and 512\n"
    "  --psf-version V PSF output as version 1 or 2 (default: a PSF input's own, else 2);\n"
    "                  PSF to PSF keeps the height, the glyph count and the Unicode table\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Examples:\n";

// Printed after the font examples in --help. Its examples are written out here rather than built
// from the format table, because screens are not rows of that table.
const char* const ScreenUsage =
    "Screens: a Spectrum .scr, a screen project (.pxs) or a picture read as a screen\n"
    "(to a .scr or .pxs) converts to a .scr, a .pxs, its picture (.png), a .prg of its\n"
    "codes then colours (at --load-address), its colour RAM alone (.col), its codes alone\n"
    "(.map), its codes and colours as source (.s .a .c .z80 .nasm .dasm) or its set (any\n"
    "other font format).\n"
    "  --mode MODE     the mode a picture is read in as a screen: hi-res, c64-hi-res,\n"
    "                  c64-multicolour, zx-spectrum (default) or atari-4-colour; --colours\n"
    "                  fixes its registers (else the picture's most common colours), --ink\n"
    "                  and --paper the hi-res colours\n"
    "  --merge         more than 256 distinct cells: merge the nearest to fit (else refused)\n"
    "  pixmosa-convert title.scr title.png                          a screen's picture\n"
    "  pixmosa-convert title.png title.scr                          a picture to a Spectrum screen\n"
    "  pixmosa-convert --mode c64-multicolour title.png title.pxs   a picture to a screen project\n"
    "  pixmosa-convert --load-address 0x0400 title.pxs title.prg    screen codes, then colour RAM\n"
    "\n";

// The files only screens are read from or written to, by name and suffix.
struct ScreenFile {
    // The kind that KindOf returns and that --from and --to accept; EncodeScreenAs branches on
    // these same strings.
    const char* name;
    // Matched against the lower-cased path in KindOf, so ".SCR" names a screen just as ".scr"
    // does.
    const char* suffix;
};
// Listed with the suffix each kind is known by; KindOf checks these before the font formats.
const ScreenFile ScreenFiles[] = {{"scr", ".scr"}, {"pxs", ".pxs"}, {"colour-ram", ".col"}, {"map", ".map"}};

// An exact, case-sensitive match on the kind name. It lets --from and --to accept screen kinds
// that FormatNamed may not know.
bool IsScreenFile(const std::string& name) {
    for (const ScreenFile& f : ScreenFiles)
        if (name == f.name) return true;
    return false;
}

// Written alone for --version and as the first line of --help.
const char* const Version = "pixmosa-convert, from pixmosa v2 0.9d\n";

// Filled by ParseArguments. The defaults here are the ones the usage text states.
struct Options {
    int first = 0;
    // -1 means every glyph from --first on; ParseArguments never stores 0.
    int count = -1;
    // -1 means not given, else the Rgb value ParseColour made. long long keeps -1 apart from every
    // colour.
    long long ink = -1, paper = -1;
    // A display mode index, even when --mode named a screen-only mode (see screenOnly).
    int mode = ModeHiRes;
    std::string colours;  // --colours as given, read once the mode is known
    std::string name, from, to;
    NumberBase base = BaseDefault;
    // 0x3000 is the $3000 the usage promises for .prg output.
    uint32_t loadAddress = 0x3000, address = 0;
    PictureInk pictureInk = InkAuto;
    int height = 0;      // --height; 0: not given
    int psfVersion = 0;  // --psf-version; 0: not given
    // Every argument that is not an option, in order; RunConvert needs exactly INPUT then OUTPUT.
    std::vector<std::string> files;
    int screenMode = -1;     // --mode as a screen mode, -1 when not given
    std::string screenOnly;  // --mode naming a mode only screens have
    bool merge = false;      // --merge
};

// The empty first entry is skipped by Named, so --base cannot pick index 0; that value stays only
// as the default.
const char* const BaseNames[] = {"", "dec", "hex", "bin"};
// The order must follow PictureInk's values, because Named stores the index.
const char* const PictureInkNames[] = {"auto", "minority", "lighter", "darker"};

// Finds text among the non-empty names and stores its index converted to T. A table's order
// therefore sets which enum value each name gives; on no match, value is left unchanged.
template <typename T, size_t N>
bool Named(const std::string& text, const char* const (&names)[N], T& value) {
    for (size_t i = 0; i < N; ++i)
        if (names[i][0] && text == names[i]) {
            value = T(i);
            return true;
        }
    return false;
}

// Reads through ReadNumber in its NumberZeroXHex style and rejects anything above maximum.
// Example: "--first 600" against 511 fails. value is only written on success.
bool ParseNumber(const std::string& text, long long maximum, long long& value) {
    uint64_t v = 0;
    if (!ReadNumber(text, NumberZeroXHex, v) || v > uint64_t(maximum)) return false;
    value = (long long)v;
    return true;
}

// RRGGBB, with or without '#', into r + 256 g + 65536 b.
bool ParseColour(std::string text, long long& colour) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    long long rgb = 0;
    // Exactly six characters, read as hex through the "0x" prefix. Example: "#FF8000" becomes
    // "FF8000", rgb 0xFF8000, which splits into 255, 128, 0.
    if (text.size() != 6 || !ParseNumber("0x" + text, 0xFFFFFF, rgb)) return false;
    colour = Rgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
    return true;
}

// Comma-separated names of the formats that have a decoder (reading) or an encoder. Used by --help
// and by the errors about --from, --to and unreadable or unwritable formats.
std::string FormatNames(bool reading) {
    std::string names;
    for (const FontFormat& f : FontFormats())
        if (reading ? f.decode != nullptr : f.encode != nullptr)
            names += std::string(names.empty() ? "" : ", ") + f.name;
    return names;
}

// An example a format row gives, one line each: the command, then what it writes.
std::string Examples() {
    constexpr size_t NoteColumn = 63;
    std::string text;
    for (const FontFormat& f : FontFormats()) {
        if (!f.exampleArguments) continue;
        const std::string command = std::string("  pixmosa-convert ") + f.exampleArguments;
        text += command + std::string(command.size() < NoteColumn ? NoteColumn - command.size() : 1, ' ') +
                f.exampleNote + "\n";
    }
    return text;
}

// "builtin:" plus each set's name, the same form ReadInput recognises as INPUT.
std::string SetNames() {
    std::string names;
    for (int set = 0; set < SetCount; ++set) names += std::string(set ? ", " : "") + "builtin:" + BuiltinSetName(set);
    return names;
}

// An empty text on success, else the reason.
std::string ParseArguments(const std::vector<std::string>& args, Options& o, bool& help, bool& version) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i], value;
        // "-" and "--" are too short to be options and become file names; "-" then means standard
        // input or output.
        const bool option = a.size() > 2 && a.compare(0, 2, "--") == 0;
        if (!option) {
            o.files.push_back(a);
            continue;
        }
        // The three flags match only in their bare form. "--merge=1" is split at '=' below and
        // ends as an unknown option.
        if (a == "--help") {
            help = true;
            continue;
        }
        if (a == "--merge") {
            o.merge = true;
            continue;
        }
        if (a == "--version") {
            version = true;
            continue;
        }
        // "--name=x" carries its value inline, and an empty value after '=' reaches the checks
        // below. An unknown name without '=' keeps an empty value and falls through to the
        // unknown-option error.
        const size_t eq = a.find('=');
        if (eq != std::string::npos) {
            value = a.substr(eq + 1);
            a.resize(eq);
        } else if (a == "--first" || a == "--count" || a == "--ink" || a == "--paper" || a == "--name" ||
                   a == "--from" || a == "--to" || a == "--mode" || a == "--colours" || a == "--base" ||
                   a == "--load-address" || a == "--address" || a == "--picture-ink" || a == "--height" ||
                   a == "--psf-version") {
            // The next argument is taken whatever it looks like, so "--name --to" gives --name the
            // value "--to", which IsIdentifier then refuses.
            if (i + 1 >= args.size()) return a + " needs a value";
            value = args[++i];
        }
        long long n = 0;
        if (a == "--first") {
            if (!ParseNumber(value, MaxGlyphCount - 1, n))
                return "--first takes a code from 0 to 511, not \"" + value + "\"";
            o.first = int(n);
        } else if (a == "--count") {
            // ParseNumber accepts 0, so zero is refused here; -1 remains the only "all" value.
            if (!ParseNumber(value, MaxGlyphCount, n) || n == 0)
                return "--count takes a number from 1 to 512, not \"" + value + "\"";
            o.count = int(n);
        } else if (a == "--ink" || a == "--paper") {
            // The ternary picks which field is written; ParseColour leaves it unchanged on
            // failure, but the error ends parsing anyway.
            if (!ParseColour(value, a == "--ink" ? o.ink : o.paper))
                return a + " takes a colour as RRGGBB, not \"" + value + "\"";
        } else if (a == "--mode") {
            // The font mode is tried first. A name that only a screen mode has gives the font side
            // that screen mode's display mode, and screenOnly keeps the name so RunConvert can
            // refuse it for font conversions.
            o.mode = ModeNamed(value);
            o.screenMode = ScreenModeNamed(value);
            if (o.mode < 0 && o.screenMode >= 0) o.mode = ScreenModeOf(o.screenMode).displayMode, o.screenOnly = value;
            if (o.mode < 0) return "--mode takes one of " + ModeNames() + ", not \"" + value + "\"";
        } else if (a == "--colours") {
            o.colours = value;
            // Stored before the empty check; the error ends parsing, so the empty value is never
            // read.
            if (value.empty()) return "--colours takes the mode's registers, not \"\"";
        } else if (a == "--name") {
            if (!IsIdentifier(value)) return "--name takes a C identifier, not \"" + value + "\"";
            o.name = value;
        } else if (a == "--base") {
            if (!Named(value, BaseNames, o.base)) return "--base takes dec, hex or bin, not \"" + value + "\"";
        } else if (a == "--load-address") {
            // ParseAddress takes the $, 0x or decimal forms, up to 0xFFFF for a .prg load address.
            if (!ParseAddress(value, 0xFFFF, o.loadAddress))
                return "--load-address takes an address from 0 to 65535 ($3000, 0x3000 or 12288), not \"" + value +
                       "\"";
        } else if (a == "--address") {
            if (!ParseAddress(value, 0xFFFFFFFF, o.address))
                return "--address takes an address from 0 to 4294967295 ($8000, 0x8000 or 32768), not \"" + value +
                       "\"";
        } else if (a == "--picture-ink") {
            if (!Named(value, PictureInkNames, o.pictureInk))
                return "--picture-ink takes auto, minority, lighter or darker, not \"" + value + "\"";
        } else if (a == "--height") {
            if (!ParseNumber(value, MaxGlyphHeight, n) || n < MinGlyphHeight)
                return "--height takes a number of rows from 1 to 32, not \"" + value + "\"";
            o.height = int(n);
        } else if (a == "--psf-version") {
            // Exactly "1" or "2", so value[0] - '0' is 1 or 2 and 0 keeps meaning not given.
            if (value != "1" && value != "2") return "--psf-version takes 1 or 2, not \"" + value + "\"";
            o.psfVersion = value[0] - '0';
        } else if (a == "--from") {
            const FontFormat* f = FormatNamed(value);
            // A kind is accepted if the format table can decode it or it is a screen kind; the
            // name is kept as given for KindOf and FormatNamed later.
            if ((!f || !f->decode) && !IsScreenFile(value))
                return "--from takes one of " + FormatNames(true) + ", not \"" + value + "\"";
            o.from = value;
        } else if (a == "--to") {
            const FontFormat* f = FormatNamed(value);
            // The same test with encoders; screen kinds pass even though the font table may not
            // write them.
            if ((!f || !f->encode) && !IsScreenFile(value))
                return "--to takes one of " + FormatNames(false) + ", not \"" + value + "\"";
            o.to = value;
        } else {
            return "unknown option " + a + " (see --help)";
        }
    }
    // Runs after every option, so the check uses the final --mode.
    if (!o.colours.empty()) {
        const ModeInfo& m = Mode(o.mode);
        ModeRegisters registers;
        // A mode without registers cannot take --colours; the error lists the modes that have
        // registers of their own.
        if (m.registerCount == 0) {
            std::string names;  // the modes with registers, from the table
            for (int mode = 0; mode < ModeCount; ++mode)
                if (Mode(mode).registerCount > 0 && Mode(mode).registersOf < 0)  // their own
                    names += std::string(names.empty() ? "" : " or ") + Mode(mode).optionName;
            return "--colours needs --mode " + names;
        }
        // A last register that takes fewer entries than the palette says so (the C64's colour RAM).
        const int lastLimit = m.registerLimits[m.registerCount - 1];
        // Adds the last register's narrower range to the error. Example: with a palette of 16 and
        // a last limit of 8, it names the values from 0 to 7 for that register.
        const std::string last = lastLimit < m.paletteSize ? ", the last " + MachineValue(o.mode, 0) + ".." +
                                                                 MachineValue(o.mode, lastLimit - 1)
                                                           : "";
        std::string why;
        // Parsed into a throwaway only to validate. ReadInput, ReadScreen and RunConvert parse
        // o.colours again into their own registers.
        if (!ParseMachineValues(o.mode, o.colours, registers, &why))
            return std::string("--colours takes ") +
                   (m.registerCount == 4   ? "4"
                    : m.registerCount == 5 ? "4 or 5"
                                           : "4 to " + std::to_string(m.registerCount)) +
                   " values of " + m.title + " (" + MachineValue(o.mode, 0) + ".." +
                   MachineValue(o.mode, m.paletteSize - 1) + last + "), not \"" + o.colours + "\"" +
                   (why.empty() ? "" : ": " + why);
    }
    // An empty reason is success; help and version tell the caller what to print.
    return {};
}

// Reads in 64 KiB chunks and checks the limit after each one, so up to one chunk past
// FontFileLimit is held before the refusal. ferror tells a read error apart from end of input.
std::string ReadStream(std::FILE* in, std::vector<uint8_t>& bytes) {
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > FontFileLimit) return "standard input: more than 64 MiB";
    }
    return std::ferror(in) ? "standard input: read error" : "";
}

// The bytes of INPUT, a file or standard input ("-").
std::string ReadBytes(const std::string& input, std::FILE* in, std::vector<uint8_t>& bytes) {
    if (input == "-") return ReadStream(in, bytes);
    const int64_t size = FileSize(input);
    if (size == -2) return input + ": a directory";
    if (size < 0) return input + ": no such file";
    if (size_t(size) > FontFileLimit) return input + ": more than 64 MiB";
    if (ReadFileBytes(input, size_t(size), bytes) != ReadResult::Ok) return input + ": " + std::strerror(errno);
    // A size other than the one FileSize gave means the file grew or shrank between the two calls.
    if (bytes.size() != size_t(size)) return input + ": changed while it was read";
    return {};
}

// Called only when size is not a multiple of height. Example: 1001 bytes at height 8 reports 7
// bytes missing to the end of code 125.
std::string ShortGlyph(const std::string& shown, size_t size, size_t height) {
    return shown + ": " + std::to_string(size) + " bytes of glyph rows, not a whole number of " +
           std::to_string(height) + "-byte glyphs: the " + std::to_string(height - size % height) +
           " bytes missing to the end of code " + std::to_string(size / height) + " are taken as zeros";
}

// Glyphs of 8 rows; a raw file may end inside its last glyph.
TallFont EightHigh(std::vector<uint8_t> rows) {
    TallFont font;
    font.shape = {8, int((rows.size() + 7) / 8)};
    font.rows = std::move(rows);
    font.rows.resize(font.shape.RowBytes(), 0);
    return font;
}

// Formats that take glyphs of any height, and up to 512 of them.
bool WritesPsf(const FontFormat& f) { return f.encode == EncodePsf2 || f.encode == EncodePsf2Gzip; }
// Height alone; a format with FormatAnyHeight but not FormatAnyCount passes here but not
// TakesAnyShape.
bool TakesAnyHeight(const FontFormat& f) { return f.options & FormatAnyHeight; }
// Both flags: any height and more than 256 codes.
bool TakesAnyShape(const FontFormat& f) { return TakesAnyHeight(f) && (f.options & FormatAnyCount); }

// The input's glyphs; for a built-in set also its colours. A console font keeps its height,
// glyph count and table when the target takes them or the options reach past code 255; one
// taller than 8 rows goes to the writers that take its height. Raw input has --height rows
// a glyph. Other input is 8 x 8 glyphs.
std::string ReadInput(const Options& o, const FontFormat& target, std::FILE* in, TallFont& font, Colour& ink,
                      Colour& paper, std::string& warning) {
    // Each path returns an empty string and fills font, or returns the reason; warning is only set
    // for input that ends inside a glyph.
    const std::string& input = o.files[0];
    Decoded glyphs;
    // A built-in set ignores --from, --height and the picture options; FillBuiltinSet also sets
    // ink and paper, which RunConvert uses unless --ink or --paper override them.
    if (input.compare(0, 8, "builtin:") == 0) {
        const int set = BuiltinSetNamed(input.substr(8));
        if (set < 0) return "no built-in set \"" + input + "\"; there are " + SetNames();
        glyphs.rows.assign(StoreBytes, 0);
        FillBuiltinSet(set, glyphs.rows.data(), ink, paper);
        font = EightHigh(std::move(glyphs.rows));
        return {};
    }
    // --from wins over the name. "-" without --from leaves format null, which gives the
    // standard-input error.
    const FontFormat* format = o.from.empty() ? (input == "-" ? nullptr : FormatOfPath(input)) : FormatNamed(o.from);
    if (!format)
        return input == "-" ? "reading standard input needs --from FORMAT"
                            : input + ": no format known by that name (use --from)";
    if (!format->decode)
        return input + ": " + format->name + " is written, not read; readable are " + FormatNames(true);
    std::vector<uint8_t> bytes;
    const std::string unread = ReadBytes(input, in, bytes);
    if (!unread.empty()) return unread;
    const std::string shown = input == "-" ? std::string("standard input") : input;
    // Anything past the 8 x 8 set of 256 codes: --height given, --count above GlyphCount, or
    // --first at or past it. Example: --first 300 sets it.
    const bool pastSet = o.height > 0 || o.count > int(GlyphCount) || o.first >= int(GlyphCount);
    const bool psf = format->decode == DecodePsf;
    // PSF goes to the whole-font decoder when the target keeps any shape or the options reach past
    // the set; raw input does only when they reach past it. Otherwise both take the 8-row path
    // below.
    if ((psf && (TakesAnyShape(target) || pastSet)) || (format->decode == DecodeRaw && pastSet)) {
        bool inside = false;
        FontDecoded d = format->decode == DecodePsf ? DecodePsfFont(bytes)
                                                    : DecodeRawFont(bytes, o.height > 0 ? o.height : 8, &inside);
        if (!d.reason.empty()) return shown + ": " + d.reason;
        if (inside) warning = ShortGlyph(shown, bytes.size(), size_t(d.font.shape.height));
        font = std::move(d.font);
        return {};
    }
    // A name that says raw bytes does not read a picture or a compressed font as glyphs.
    if (o.from.empty() && std::string(format->name) == "raw") {
        // Only a name that said raw, without --from, is checked against the contents. A sniff
        // error refuses the file; no match keeps raw.
        const Sniffed sniffed = FormatOfContents(bytes);
        if (!sniffed.reason.empty()) return input + ": " + sniffed.reason;
        if (sniffed.format) format = sniffed.format;
    }
    // In hi-res only the ink choice is passed; other modes start from the mode's default
    // registers, overwritten by --colours, which ParseArguments has already validated.
    PictureReading how = {o.pictureInk};
    if (o.mode != ModeHiRes) {  // a picture without a record is tried in the mode given
        how.mode = o.mode;
        how.registers = Mode(o.mode).defaults;
        if (!o.colours.empty()) ParseMachineValues(o.mode, o.colours, how.registers);
    }
    // Pictures are read with the ink and mode settings; every other format uses its own 8-row
    // decoder.
    glyphs = format->options & FormatIsPicture ? DecodePictureWith(bytes, how) : format->decode(bytes);
    // Glyphs of another height or past code 255, where the format holds them: of the height
    // the file says, else of --height rows.
    if ((!glyphs.reason.empty() || pastSet) && format->decodeTall && !psf) {
        Decoded tall =
            format->options & FormatIsPicture ? DecodePictureTall(bytes, how, o.height) : format->decodeTall(bytes);
        if (!tall.reason.empty()) return shown + ": " + tall.reason;
        // Bytes without a height are glyphs of 8 rows unless --height or the options say otherwise.
        if (tall.height == 0 && !pastSet) return shown + ": " + glyphs.reason + " (--height N reads glyphs of N rows)";
        // The file's own height first, then --height, then 8.
        const size_t height = size_t(tall.height > 0 ? tall.height : o.height > 0 ? o.height : 8);
        // Rounds up: 1000 bytes at height 16 make 63 glyphs, the last half zero after the resize.
        const size_t count = (tall.rows.size() + height - 1) / height;
        // Example: at height 16, 8200 bytes need 513 glyphs and are refused; the limit is
        // MaxGlyphCount times 16 bytes.
        if (count > size_t(MaxGlyphCount))
            return shown + ": " + std::to_string(tall.rows.size()) + " bytes: at most " +
                   std::to_string(size_t(MaxGlyphCount) * height) + " (512 glyphs of 8 x " + std::to_string(height) +
                   ") fit";
        // Only bytes without a height of their own, and only formats allowed to end inside a
        // glyph, get the short-glyph warning.
        if (tall.height == 0 && (format->options & FormatEndsInsideGlyph) && tall.rows.size() % height)
            warning = ShortGlyph(shown, tall.rows.size(), height);
        font.shape = {int(height), int(count)};
        font.rows = std::move(tall.rows);
        font.rows.resize(font.shape.RowBytes(), 0);
        return {};
    }
    // An 8-row PSF read failed; for a target that takes any height the whole-font decoder is
    // tried. Its result is kept only if the height is not 8, otherwise the first reason is
    // reported below.
    if (!glyphs.reason.empty() && psf && TakesAnyHeight(target)) {
        FontDecoded d = DecodePsfFont(bytes);
        if (d.reason.empty() && d.font.shape.height != 8) {
            font = std::move(d.font);
            return {};
        }
    }
    if (!glyphs.reason.empty()) return shown + ": " + glyphs.reason;
    // A file of 8-row glyphs that ends partway through one is padded by EightHigh and warned
    // about.
    if ((format->options & FormatEndsInsideGlyph) && glyphs.rows.size() % 8)
        warning = ShortGlyph(shown, glyphs.rows.size(), 8);
    font = EightHigh(std::move(glyphs.rows));
    return {};
}

// The fflush makes buffered write errors show up in the result.
bool WriteStream(std::FILE* out, const std::vector<uint8_t>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

// ---- Screens ---------------------------------------------------------------------------------

// A file's kind: --from or --to when given, else a screen file's suffix, else the font
// format its name has; empty when none.
std::string KindOf(const std::string& path, const std::string& given) {
    if (!given.empty()) return given;
    if (path == "-") return {};
    std::string lower = path;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const ScreenFile& f : ScreenFiles)
        if (lower.size() > std::strlen(f.suffix) && lower.ends_with(f.suffix)) return f.name;
    const FontFormat* format = FormatOfPath(path);
    return format ? format->name : "";
}

// Only scr or pxs on either side picks the screen path; colour-ram and map are written from it but
// never start it.
bool IsScreenConversion(const Options& o) {
    const std::string input = KindOf(o.files[0], o.from), output = KindOf(o.files[1], o.to);
    return input == "scr" || input == "pxs" || output == "scr" || output == "pxs";
}

// The input must be a .scr, a .pxs or a picture format; the mode defaults to the Spectrum's.
std::string ReadScreen(const Options& o, std::FILE* in, ScreenDecoded& screen, std::string& warning) {
    const std::string& input = o.files[0];
    const std::string kind = KindOf(input, o.from), output = KindOf(o.files[1], o.to);
    const FontFormat* format = FormatNamed(kind);
    const bool picture = format && (format->options & FormatIsPicture);
    if (kind != "scr" && kind != "pxs" && !picture)
        return input + ": a screen is read from a .scr, a screen project (.pxs) or a picture (.png, .bmp)";
    ScreenReading how;
    how.mode = o.screenMode >= 0 ? o.screenMode : ScreenSpectrum;
    // A picture written as a .scr must be read in the Spectrum mode; any other --mode is refused
    // here before reading.
    if (picture && output == "scr" && how.mode != ScreenSpectrum)
        return "a .scr is a screen in zx-spectrum, not --mode " + std::string(ScreenModeOf(how.mode).optionName);
    how.merge = o.merge;
    if (!o.colours.empty()) {
        how.registersGiven = true;
        // The registers start from the display mode's defaults, so --colours may leave some out. A
        // screen mode without registers refuses --colours.
        how.registers = Mode(ScreenModeOf(how.mode).displayMode).defaults;
        if (ScreenModeOf(how.mode).registerCount == 0 ||
            !ParseMachineValues(ScreenModeOf(how.mode).displayMode, o.colours, how.registers))
            return "--colours: not the registers of " + std::string(ScreenModeOf(how.mode).optionName);
    }
    // Only the colours given are set; coloursGiven tells the decoder to use them.
    if (o.ink >= 0 || o.paper >= 0) {
        how.coloursGiven = true;
        if (o.ink >= 0) how.ink = Colour(o.ink);
        if (o.paper >= 0) how.paper = Colour(o.paper);
    }
    std::vector<uint8_t> bytes;
    std::string reason = ReadBytes(input, in, bytes);
    if (!reason.empty()) return reason;
    // Each kind has its own reader; a .pxs takes none of the reading options.
    screen = kind == "scr"   ? DecodeSpectrumScr(bytes, how)
             : kind == "pxs" ? ReadScreenProject(bytes)
                             : DecodeScreenPicture(bytes, how);
    const std::string shown = input == "-" ? std::string("standard input") : input;
    if (!screen.reason.empty()) return shown + ": " + screen.reason;
    // Merging is reported in preference to shared inverse cells, so at most one of the two
    // warnings is set.
    if (screen.merged)
        warning = shown + ": " + std::to_string(screen.distinctCells) + " distinct cells; " +
                  std::to_string(screen.merged) + " merged into their nearest to fit 256 glyphs";
    else if (screen.inversesShared)
        warning = shown + ": " + std::to_string(screen.distinctCells) +
                  " distinct cells; inverse cells share a glyph with ink and paper swapped";
    return {};
}

// The screen kinds are checked first, then the font table: source formats write codes and colours,
// and any other encoder writes the screen's set.
Encoded EncodeScreenAs(const Options& o, const Screen& screen, const std::string& kind) {
    if (kind == "scr") return EncodeSpectrumScr(screen);
    if (kind == "pxs") return {ScreenProjectBytes(screen), {}};
    if (kind == "colour-ram") return EncodeColourRam(screen);
    if (kind == "map") return {screen.codes, {}};
    if (kind == "png") return EncodeScreenPng(screen);
    if (kind == "prg") return EncodeScreenPrg(screen, o.loadAddress);
    const FontFormat* format = FormatNamed(kind);
    if (!format || !format->encode) return {{}, "no format known by that name (use --to)"};
    // A source format gets a name: --name, else "screen" for standard output, else one made from
    // the output path.
    if (format->options & FormatTakesBase) {
        const std::string name = !o.name.empty()     ? o.name
                                 : o.files[1] == "-" ? "screen"
                                                     : IdentifierFromPath(o.files[1]);
        return EncodeScreenSource(screen, kind, name, o.base);
    }
    // Only the png kind above writes a screen's picture; other picture formats are refused.
    if (format->options & FormatIsPicture) return {{}, "a screen's picture is written as PNG"};
    // Any other font format: the screen's set.
    GlyphRun run;
    // The run's height is not set here, so the encoder gets whatever GlyphRun starts with.
    run.rows = screen.glyphs;
    run.name = !o.name.empty() ? o.name : o.files[1] == "-" ? "font" : IdentifierFromPath(o.files[1]);
    run.base = o.base;
    run.loadAddress = o.loadAddress;
    run.startAddress = o.address;
    return format->encode(run);
}

// The output written whole: to standard output for "-", else to the file atomically (the old
// file stays as it was when the write fails).
bool WriteOutput(const std::string& output, const std::vector<uint8_t>& bytes, std::FILE* out, std::string& error) {
    if (output == "-") {
        if (WriteStream(out, bytes)) return true;
        error = "standard output: write error";
        return false;
    }
    // Cleared so that an errno left by an earlier call is not reported with this failure.
    errno = 0;
    if (WriteFileAtomically(output, bytes.data(), bytes.size())) return true;
    error = output + ": cannot be written" + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
    return false;
}

// The output kind is checked before the input is read, so a bad OUTPUT name fails without reading
// anything.
int RunScreenConvert(const Options& o, std::FILE* in, std::FILE* out, std::string& error, std::string* warning) {
    const std::string& output = o.files[1];
    const std::string kind = KindOf(output, o.to);
    if (kind.empty()) {
        error = output == "-" ? "writing standard output needs --to FORMAT"
                              : output + ": no format known by that name (use --to)";
        return 1;
    }
    ScreenDecoded screen;
    std::string merged;
    error = ReadScreen(o, in, screen, merged);
    if (!error.empty()) return 1;
    const Encoded encoded = EncodeScreenAs(o, screen.screen, kind);
    if (!encoded.reason.empty()) {
        error = output + ": " + encoded.reason;
        return 1;
    }
    if (!WriteOutput(output, encoded.bytes, out, error)) return 1;
    // Written only on success and possibly empty, which clears a warning the caller held.
    if (warning) *warning = merged;
    return 0;
}

}  // namespace

// Order: parse, help or version, file count, screen path, output format, reading, glyph selection,
// encoding, writing. 0 is success and 1 is failure with error set.
int RunConvert(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::string& error,
               std::string* warning) {
    Options o;
    bool help = false, version = false;
    error = ParseArguments(args, o, help, version);
    if (!error.empty()) return 1;
    // --help wins over --version. Both are handled before the file count is checked, so they need
    // no INPUT or OUTPUT.
    if (help || version) {
        const std::string text = help ? std::string(Version) + Usage + Examples() + "\n" + ScreenUsage +
                                            "Readable formats: " + FormatNames(true) +
                                            "\nWritable formats: " + FormatNames(false) +
                                            "\nBuilt-in sets: " + SetNames() + "\n"
                                      : std::string(Version);
        if (!WriteStream(out, std::vector<uint8_t>(text.begin(), text.end()))) {
            error = "standard output: write error";
            return 1;
        }
        return 0;
    }
    if (o.files.size() != 2) {
        error = "expected INPUT and OUTPUT, got " + std::to_string(o.files.size()) + " names (see --help)";
        return 1;
    }
    // Screens go first, so a screen-only --mode is accepted there and refused only for fonts.
    if (IsScreenConversion(o)) return RunScreenConvert(o, in, out, error, warning);
    if (!o.screenOnly.empty()) {
        error = "--mode " + o.screenOnly + " is a mode of screens (.scr, .pxs), not of fonts";
        return 1;
    }
    const std::string& output = o.files[1];
    const FontFormat* target = o.to.empty() ? (output == "-" ? nullptr : FormatOfPath(output)) : FormatNamed(o.to);
    if (!target) {
        error = output == "-" ? "writing standard output needs --to FORMAT"
                              : output + ": no format known by that name (use --to)";
        return 1;
    }
    if (!target->encode) {
        error = output + ": " + target->name + " is read, not written; writable are " + FormatNames(false);
        return 1;
    }

    // Checked before reading, so a wrong --psf-version costs no read.
    if (o.psfVersion > 0 && !WritesPsf(*target)) {
        error = "--psf-version is for PSF output, not " + std::string(target->name);
        return 1;
    }

    TallFont font;
    // White ink on black paper, unless a built-in set gives its own colours.
    Colour ink = Rgb(255, 255, 255), paper = Rgb(0, 0, 0);
    std::string shortGlyph;
    error = ReadInput(o, *target, in, font, ink, paper, shortGlyph);
    if (!error.empty()) return 1;
    const int height = font.shape.height;
    // --height only names the rows of input without a height; a 16-row PSF given --height 8 is
    // refused.
    if (o.height > 0 && o.height != height) {
        error = (o.files[0] == "-" ? std::string("standard input") : o.files[0]) + ": its glyphs are 8 x " +
                std::to_string(height) + ", not 8 x " + std::to_string(o.height) + " (--height is for raw input)";
        return 1;
    }

    size_t available = size_t(font.shape.count);
    // With no --count and --first below 256, a target that takes only 256 codes gets the first
    // 256. The warning replaces any short-glyph one. Example: 512 glyphs to such a target leave
    // out codes 256..511.
    if (!TakesAnyShape(*target) && o.count < 0 && o.first < int(GlyphCount) && available > GlyphCount) {
        shortGlyph = "codes 256.." + std::to_string(available - 1) + " are left out: " + target->name +
                     " takes codes 0..255 (the font, source, memory and picture formats take them all)";
        available = GlyphCount;
    }
    if (size_t(o.first) >= available) {
        error = "the input holds codes 0.." + std::to_string(available - 1) + ", none from --first " +
                std::to_string(o.first);
        return 1;
    }
    // Without --count, everything from --first to the end of the input.
    const size_t count = o.count < 0 ? available - size_t(o.first) : size_t(o.count);
    // Example: 256 codes, --first 200 --count 100 asks up to 299 and is refused.
    if (size_t(o.first) + count > available) {
        error = "the input holds codes 0.." + std::to_string(available - 1) + "; --first " + std::to_string(o.first) +
                " --count " + std::to_string(count) + " asks up to " + std::to_string(size_t(o.first) + count - 1);
        return 1;
    }
    font = FontGlyphs(font, o.first, int(count));
    const size_t end = size_t(o.first) + count;
    // This applies only to targets that do not take any shape: 8 rows unless the target takes any
    // height, and nothing past code 255.
    if (!TakesAnyShape(*target) && ((height != 8 && !TakesAnyHeight(*target)) || end > GlyphCount)) {
        error = output + ": " + target->name + " is written for glyphs of codes 0..255" +
                (TakesAnyHeight(*target) ? "" : " and 8 x 8 pixels") +
                " only (the font, source, memory and picture formats take any height and 512 glyphs); these are 8 x " +
                std::to_string(height) + ", codes " + std::to_string(o.first) + ".." + std::to_string(end - 1);
        return 1;
    }
    GlyphRun run;
    // All the options meet the glyphs here; --ink and --paper override the input's colours.
    run.rows = font.rows;
    run.height = height;
    run.firstCode = o.first;
    run.ink = o.ink >= 0 ? Colour(o.ink) : ink;
    run.paper = o.paper >= 0 ? Colour(o.paper) : paper;
    run.mode = o.mode;
    run.registers = Mode(o.mode).defaults;
    // Already validated by ParseArguments; parsed again over the mode's defaults.
    if (!o.colours.empty()) ParseMachineValues(o.mode, o.colours, run.registers);
    run.name = !o.name.empty() ? o.name : output == "-" ? "font" : IdentifierFromPath(output);
    run.nameGiven = !o.name.empty();
    run.base = o.base;
    run.loadAddress = o.loadAddress;
    run.startAddress = o.address;

    // PSF is encoded from the font itself so that its height and count carry over, with
    // --psf-version's 0 meaning not given.
    Encoded encoded = WritesPsf(*target) ? EncodePsfFont(font, o.psfVersion) : target->encode(run);
    // The gzip PSF variant compresses the finished PSF bytes; an empty result is taken as failure.
    if (encoded.reason.empty() && target->encode == EncodePsf2Gzip) {
        encoded.bytes = Gzip(encoded.bytes);
        if (encoded.bytes.empty()) encoded.reason = "gzip compression failed";
    }
    if (!encoded.reason.empty()) {
        error = output + ": " + encoded.reason;
        return 1;
    }
    if (!WriteOutput(output, encoded.bytes, out, error)) return 1;
    // The warning is set only on success, and may be empty.
    if (warning) *warning = shortGlyph;
    return 0;
}
