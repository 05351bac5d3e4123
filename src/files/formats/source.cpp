// SPDX-License-Identifier: MIT
// Glyph rows as program source: a C array, and data lines for the assemblers (ca65's
// ".byte", ACME's "!byte", Z80 "DEFB", NASM "db", dasm "dc.b"). A glyph's row bytes (eight,
// or the run's height) a line, in decimal, hex or binary; a comment names the glyph's code.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "files/formats/formats.h"
#include "state/codepage.h"

namespace {

// The words a dialect cannot take as the data's name, by what they are; "#" stands for a
// run of digits. What the real tools refuse as the label or array these writers write.
struct ReservedWords {
    const char* what;   // "a keyword"
    const char* words;  // separated by spaces
};
struct NameRules {
    const char* language;
    bool caseless;              // the tool reads these words in any letter case
    ReservedWords reserved[6];  // up to the first without words
};

const NameRules CNames = {
    "C",
    false,
    {{"a keyword",
      "auto break case char const continue default do double else enum extern float for goto if inline int long "
      "register restrict return short signed sizeof static struct switch typedef union unsigned void volatile while "
      "_Alignas _Alignof _Atomic _Bool _Complex _Decimal32 _Decimal64 _Decimal128 _Generic _Imaginary _Noreturn "
      "_Static_assert _Thread_local _BitInt alignas alignof bool constexpr false nullptr static_assert thread_local "
      "true typeof typeof_unqual"},
     {"a keyword of C++, which may include the file",
      "asm catch class co_await co_return co_yield concept const_cast consteval constinit decltype delete "
      "dynamic_cast explicit export friend mutable namespace new noexcept operator private protected public "
      "reinterpret_cast requires static_cast template this throw try typeid typename using virtual wchar_t char8_t "
      "char16_t char32_t"},
     {"the name of the program's entry point", "main"}},
};
const NameRules Ca65Names = {
    "ca65",
    true,
    {{"a register", "a x y z f"},
     {"a mnemonic",
      "adc and asl bcc bcs beq bit bmi bne bpl brk bvc bvs clc cld cli clv cmp cpx cpy dec dex dey eor inc inx iny "
      "jmp jsr lda ldx ldy lsr nop ora pha php pla plp rol ror rti rts sbc sec sed sei sta stx sty tax tay tsx txa "
      "txs tya"}},
};
const NameRules AcmeNames = {
    "ACME",
    true,
    {{"a mnemonic",
      "adc and asl bcc bcs beq bit bmi bne bpl brk bvc bvs clc cld cli clv cmp cpx cpy dec dex dey eor inc inx iny "
      "jmp jsr lda ldx ldy lsr nop ora pha php pla plp rol ror rti rts sbc sec sed sei sta stx sty tax tay tsx txa "
      "txs tya"}},
};
const NameRules Z80Names = {
    "Z80 assemblers",
    true,
    {{"a register", "a b c d e h l i r af bc de hl ix iy sp ixh ixl iyh iyl"},
     {"a condition", "nz z nc po pe p m"},
     {"a mnemonic",
      "adc add and bit call ccf cp cpd cpdr cpi cpir cpl daa dec di djnz ei ex exx halt im in inc ind indr ini inir "
      "jp jr ld ldd lddr ldi ldir neg nop or otdr otir out outd outi pop push res ret reti retn rl rla rlc rlca rld "
      "rr rra rrc rrca rrd rst sbc scf set sla sll sra srl sub xor"},
     {"a directive",
      "db defb defl defm defs defw ds dw else end endif endm endp equ if incbin include irp local macro org proc "
      "public rept"},
     {"an operator", "not shl shr mod high low eq ne lt le gt ge nul defined"}},
};
const NameRules NasmNames = {
    "NASM",
    true,
    {{"a register",
      "al ah ax eax rax bl bh bx ebx rbx cl ch cx ecx rcx dl dh dx edx rdx si sil esi rsi di dil edi rdi sp spl esp "
      "rsp bp bpl ebp rbp cs ds es fs gs ss r# r#b r#w r#d r#l cr# dr# tr# st# mm# xmm# ymm# zmm# k# bnd# tmm# ip "
      "eip rip"},
     {"a prefix", "lock rep repe repne repz repnz wait xacquire xrelease bnd nobnd a16 a32 a64 o16 o32 o64"},
     {"a size or operand word",
      "byte word dword qword tword oword yword zword short near far strict abs rel seg wrt nosplit"},
     {"a directive",
      "bits use16 use32 use64 default section segment absolute extern required global common static cpu float org "
      "align alignb sectalign times struc endstruc istruc at iend incbin db dw dd dq dt do dy dz resb resw resd "
      "resq rest reso resy resz equ"}},
};
// dasm takes any name in the first column as a label, its directives and mnemonics included.
const NameRules DasmNames = {"dasm", true, {}};

// What a name the dialect reserves gets: "int.c" names its array int_font.
constexpr const char* NameSuffix = "_font";

// Whether `word` is `pattern`, where "#" in the pattern stands for one or more digits.
bool Matches(const std::string& word, const std::string& pattern) {
    size_t w = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] != '#') {
            if (w >= word.size() || word[w] != pattern[p]) return false;
            ++w;
            continue;
        }
        if (w >= word.size() || word[w] < '0' || word[w] > '9') return false;
        while (w < word.size() && word[w] >= '0' && word[w] <= '9') ++w;
    }
    return w == word.size();
}

// What the name is in the dialect, or nullptr when the dialect takes it.
const char* ReservedAs(const std::string& name, const NameRules& rules) {
    std::string word = name;
    if (rules.caseless)
        for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const ReservedWords& r : rules.reserved) {
        if (!r.words) break;
        const std::string words = r.words;
        for (size_t start = 0; start < words.size();) {
            size_t end = words.find(' ', start);
            if (end == std::string::npos) end = words.size();
            if (Matches(word, words.substr(start, end - start))) return r.what;
            start = end + 1;
        }
    }
    // C keeps names of two underscores, or one and a capital, for itself; NASM its macros.
    if (&rules == &CNames && name.size() > 1 && name[0] == '_' && (name[1] == '_' || std::isupper(name[1])))
        return "reserved for the compiler";
    if (&rules == &NasmNames && name.rfind("__", 0) == 0) return "reserved for NASM's own macros";
    return nullptr;
}

enum HexStyle { HexDollar, HexZeroX, HexSuffixH };
enum BinStyle { BinPercent, BinZeroB };

struct SourceStyle {
    const char* header;     // first line(s), before the name is known: %s is the name
    const char* lineStart;  // before a glyph's bytes
    const char* separator;  // between bytes
    const char* commentStart;
    const char* commentEnd;  // before the line's end
    const char* footer;
    HexStyle hex;
    BinStyle bin;
    NumberBase defaultBase;
    bool firstOutput;  // BaseDefault writes the first output of this writer: hex, the code alone
    const NameRules* names;
};

#define GLYPH_TEXT "%s: %d glyphs of 8 x %d pixels from code %d, %d row bytes each, row 0 on top, bit 7 leftmost"

const SourceStyle CStyle = {"/* " GLYPH_TEXT " */\nconst unsigned char %s[%d] = {\n",
                            "    ",
                            ", ",
                            ", /* ",
                            " */",
                            "};\n",
                            HexZeroX,
                            BinZeroB,
                            BaseHex,
                            true,
                            &CNames};
const SourceStyle Ca65Style = {
    "; " GLYPH_TEXT "\n%s:\n", "    .byte ", ",", " ; ", "", "", HexDollar, BinPercent, BaseHex, true, &Ca65Names};
const SourceStyle AcmeStyle = {
    "; " GLYPH_TEXT "\n%s\n", "    !byte ", ",", " ; ", "", "", HexDollar, BinPercent, BaseHex, true, &AcmeNames};
const SourceStyle Z80Style = {
    "; " GLYPH_TEXT "\n%s:\n", "    DEFB ", ",", " ; ", "", "", HexSuffixH, BinPercent, BaseDec, false, &Z80Names};
const SourceStyle NasmStyle = {
    "; " GLYPH_TEXT "\n%s:\n", "    db ", ",", " ; ", "", "", HexZeroX, BinZeroB, BaseDec, false, &NasmNames};
// dasm writes a plain binary (-f3) only from an origin.
const SourceStyle DasmStyle = {"; " GLYPH_TEXT "\n    org 0\n%s\n",
                               "    dc.b ",
                               ",",
                               " ; ",
                               "",
                               "",
                               HexDollar,
                               BinPercent,
                               BaseDec,
                               false,
                               &DasmNames};

// Whatever the length: a name may be long enough to fill a line many times over.
void Append(std::string& out, const char* format, auto... values) {
    const int n = std::snprintf(nullptr, 0, format, values...);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    std::snprintf(out.data() + at, size_t(n) + 1, format, values...);
    out.resize(at + size_t(n));
}

void AppendByte(std::string& out, unsigned v, NumberBase base, const SourceStyle& style) {
    const char* digits = "0123456789ABCDEF";
    if (base == BaseDec) {
        if (v >= 100) out += char('0' + v / 100);
        if (v >= 10) out += char('0' + v / 10 % 10);
        out += char('0' + v % 10);
    } else if (base == BaseHex) {
        if (style.hex == HexDollar) out += '$';
        if (style.hex == HexZeroX) out += "0x";
        if (style.hex == HexSuffixH && v >= 0xA0) out += '0';  // a number starts with a digit
        out += digits[v >> 4 & 15];
        out += digits[v & 15];
        if (style.hex == HexSuffixH) out += 'h';
    } else {
        out += style.bin == BinPercent ? "%" : "0b";
        for (int bit = 7; bit >= 0; --bit) out += char('0' + (v >> bit & 1));
    }
}

Encoded Source(const GlyphRun& run, const SourceStyle& style, bool withSize) {
    if (!IsIdentifier(run.name)) return {{}, "\"" + run.name + "\" is not a name an assembler or C compiler takes"};
    const int height = run.height;
    if (height < 1 || height > 32)
        return {{}, "glyphs of 8 x " + std::to_string(height) + ": heights 1 to 32 are written"};
    // A name made from a file name that the dialect reserves gets a fixed suffix; a name the
    // user gave is refused with what it is.
    std::string name = run.name;
    if (const char* what = ReservedAs(name, *style.names)) {
        if (run.nameGiven)
            return {{},
                    "the name \"" + name + "\" cannot name the data in " + style.names->language + ": it is " + what};
        name += NameSuffix;
        if (ReservedAs(name, *style.names)) name = "font" + run.name;  // reserved by its start
    }
    const int count = int(run.rows.size() / size_t(height));
    const bool firstOutput = run.base == BaseDefault && style.firstOutput;
    const NumberBase base = run.base == BaseDefault ? style.defaultBase : run.base;
    std::string t;
    const char* n = name.c_str();
    if (withSize) Append(t, style.header, n, count, height, run.firstCode, height, n, height * count);
    else Append(t, style.header, n, count, height, run.firstCode, height, n);
    for (int g = 0; g < count; ++g) {
        t += style.lineStart;
        for (int r = 0; r < height; ++r) {
            if (r > 0) t += style.separator;
            AppendByte(t, run.rows[size_t(height * g + r)], base, style);
        }
        const int code = run.firstCode + g;
        t += style.commentStart;
        t += std::to_string(code);
        if (!firstOutput) {
            t += ' ';
            AppendByte(t, unsigned(code & 0xFF), BaseHex, style);
            const std::string c = code < 256 ? CommentCharacter(uint8_t(code)) : std::string();
            // Quoted, as the window title shows it: a backslash at the end of a line would join
            // the next line to the comment in NASM.
            if (!c.empty()) t += " '" + c + "'";
        }
        t += style.commentEnd;
        t += '\n';
    }
    t += style.footer;
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}

}  // namespace

bool IsIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 200) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

std::string IdentifierFromPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    if (!stem.empty() && stem[0] >= '0' && stem[0] <= '9') stem = "font_" + stem;
    if (stem.size() > 200) stem.resize(200);
    return IsIdentifier(stem) ? stem : "font";
}

Encoded EncodeCSource(const GlyphRun& run) { return Source(run, CStyle, true); }
Encoded EncodeCa65(const GlyphRun& run) { return Source(run, Ca65Style, false); }
Encoded EncodeAcme(const GlyphRun& run) { return Source(run, AcmeStyle, false); }
Encoded EncodeZ80(const GlyphRun& run) { return Source(run, Z80Style, false); }
Encoded EncodeNasm(const GlyphRun& run) { return Source(run, NasmStyle, false); }
Encoded EncodeDasm(const GlyphRun& run) { return Source(run, DasmStyle, false); }

// ---- Blocks of data under their own labels (a screen's codes and colours) ----------------

namespace {

struct BlockDialect {
    const char* name;  // the font format's name
    const SourceStyle* style;
    const char* start;   // once, before the first block
    const char* header;  // a block's comment, then its label: %s the comment, %s the name, %zu its size
    const char* footer;  // after a block
};

const BlockDialect BlockDialects[] = {
    {"c", &CStyle, "", "/* %s */\nconst unsigned char %s[%zu] = {\n", "};\n"},
    {"ca65", &Ca65Style, "", "; %s\n%s:\n", ""},
    {"acme", &AcmeStyle, "", "; %s\n%s\n", ""},
    {"z80", &Z80Style, "", "; %s\n%s:\n", ""},
    {"nasm", &NasmStyle, "", "; %s\n%s:\n", ""},
    {"dasm", &DasmStyle, "    org 0\n", "; %s\n%s\n", ""},
};

}  // namespace

Encoded EncodeSourceBlocks(const std::string& dialect, const std::vector<SourceBlock>& blocks, NumberBase base) {
    const BlockDialect* d = nullptr;
    for (const BlockDialect& candidate : BlockDialects)
        if (dialect == candidate.name) d = &candidate;
    if (!d) return {{}, "no source dialect \"" + dialect + "\""};
    const SourceStyle& style = *d->style;
    const NumberBase shown = base == BaseDefault ? style.defaultBase : base;
    std::string t = d->start;
    for (const SourceBlock& b : blocks) {
        if (!IsIdentifier(b.name)) return {{}, "\"" + b.name + "\" is not a name an assembler or C compiler takes"};
        if (const char* what = ReservedAs(b.name, *style.names))
            return {{},
                    "the name \"" + b.name + "\" cannot name the data in " + style.names->language + ": it is " + what};
        Append(t, d->header, b.about.c_str(), b.name.c_str(), b.bytes.size());
        const size_t perLine = b.perLine ? b.perLine : 8;
        for (size_t at = 0; at < b.bytes.size(); at += perLine) {
            t += style.lineStart;
            for (size_t i = at; i < std::min(at + perLine, b.bytes.size()); ++i) {
                if (i > at) t += style.separator;
                AppendByte(t, b.bytes[i], shown, style);
            }
            t += style.commentStart;
            t += "row " + std::to_string(at / perLine);
            t += style.commentEnd;
            t += '\n';
        }
        t += d->footer;
    }
    return {std::vector<uint8_t>(t.begin(), t.end()), {}};
}
