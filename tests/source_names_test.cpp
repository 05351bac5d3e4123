// SPDX-License-Identifier: MIT
// The name each source writer gives the data: from the file name, changed where the dialect
// reserves the word; given with --name, refused there with what the word is.
#include <gtest/gtest.h>

#include "convert/convert.h"
#include "files/formats/formats.h"
#include "support/temp_dir.h"

namespace {

// Returns the text between the first and the second newline. With no newline at all, npos + 1
// wraps to 0, so the whole text comes back.
std::string SecondLine(const Encoded& e) {
    const std::string text(e.bytes.begin(), e.bytes.end());
    const size_t start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Each case derives the name from the path as the program does, encodes, and expects the naming
// line verbatim. Reserved words are changed per dialect: "int.c" gives int_font, "__x.c" gives
// font__x, and "INT.c" stays INT. Names a dialect takes stay as given, as with "charset.c" or
// ACME's "a".
TEST(SourceNamesTest, ANameFromTheFileNameIsOneTheDialectTakes) {
    struct Case {
        Encoded (*encode)(const GlyphRun&);
        const char* path;
        const char* line;  // the line that names the data
    };
    // Each entry holds a source writer, a path whose stem becomes the data's name, and the exact
    // line expected to name the data.
    const Case cases[] = {
        {EncodeCSource, "int.c", "const unsigned char int_font[8] = {"},
        {EncodeCSource, "main.h", "const unsigned char main_font[8] = {"},
        {EncodeCSource, "class.h", "const unsigned char class_font[8] = {"},
        {EncodeCSource, "__x.c", "const unsigned char font__x[8] = {"},
        {EncodeCSource, "_Bool.c", "const unsigned char font_Bool[8] = {"},
        {EncodeCSource, "INT.c", "const unsigned char INT[8] = {"},  // C minds the case
        {EncodeCSource, "charset.c", "const unsigned char charset[8] = {"},
        {EncodeCa65, "a.s", "a_font:"},
        {EncodeCa65, "X.s", "X_font:"},
        {EncodeCa65, "Lda.s", "Lda_font:"},
        {EncodeCa65, "ab.s", "ab:"},
        {EncodeAcme, "jmp.a", "jmp_font"},
        {EncodeAcme, "a.a", "a"},  // ACME takes it
        {EncodeZ80, "r.z80", "r_font:"},
        {EncodeZ80, "HL.z80", "HL_font:"},
        {EncodeZ80, "nz.z80", "nz_font:"},
        {EncodeZ80, "defb.z80", "defb_font:"},
        {EncodeZ80, "font.z80", "font:"},
        {EncodeNasm, "ax.nasm", "ax_font:"},
        {EncodeNasm, "R8D.nasm", "R8D_font:"},
        {EncodeNasm, "xmm15.nasm", "xmm15_font:"},
        {EncodeNasm, "xmm.nasm", "xmm:"},
        {EncodeNasm, "mov.nasm", "mov:"},  // an instruction followed by ':' is a label
        {EncodeNasm, "times.nasm", "times_font:"},
        {EncodeDasm, "org.dasm", "    org 0"},
    };
    for (const Case& c : cases) {
        GlyphRun run;
        // Eight rows make one glyph, which is why the C lines declare an array of 8.
        run.rows.assign(8, 0x18);
        run.name = IdentifierFromPath(c.path);
        const Encoded e = c.encode(run);
        // ASSERT returns from the whole test, so one refused run stops the remaining cases.
        ASSERT_EQ(e.reason, "") << c.path;
        const std::string text(e.bytes.begin(), e.bytes.end());
        // Wrapping the line in newlines makes it match a whole line only. ACME's expected "a"
        // therefore cannot be met by a line such as "a_font".
        EXPECT_NE(text.find(std::string("\n").append(c.line).append("\n")), std::string::npos) << c.path << "\n"
                                                                                               << text;
    }
}

// Each refused run must exit with 1, report the output path followed by the reason, and write
// nothing into the folder.
TEST(SourceNamesTest, AGivenNameTheDialectReservesIsRefused) {
    TempDir dir;
    const std::pair<std::vector<std::string>, std::string> runs[] = {
        {{"--name", "int", "builtin:c64", dir / "x.c"}, "the name \"int\" cannot name the data in C: it is a keyword"},
        {{"--name", "a", "builtin:c64", dir / "x.s"}, "the name \"a\" cannot name the data in ca65: it is a register"},
        {{"--name", "LDA", "builtin:c64", dir / "x.a"},
         "the name \"LDA\" cannot name the data in ACME: it is a mnemonic"},
        {{"--name", "r", "builtin:c64", dir / "x.z80"},
         "the name \"r\" cannot name the data in Z80 assemblers: it is a register"},
        {{"--name", "djnz", "builtin:c64", dir / "x.z80"},
         "the name \"djnz\" cannot name the data in Z80 assemblers: it is a mnemonic"},
        {{"--name", "eax", "builtin:c64", dir / "x.nasm"},
         "the name \"eax\" cannot name the data in NASM: it is a register"},
        {{"--name", "section", "builtin:c64", dir / "x.nasm"},
         "the name \"section\" cannot name the data in NASM: it is a directive"},
    };
    // args[1] is the given name and args[3] the output path.
    for (const auto& [args, reason] : runs) {
        std::string error;
        EXPECT_EQ(RunConvert(args, stdin, stdout, error), 1) << args[1];
        EXPECT_EQ(error, args[3] + ": " + reason);
        // The folder is checked after every run, so a file left by any earlier refused run also
        // fails later runs.
        EXPECT_TRUE(dir.Entries().empty()) << args[1];
    }
    // Where the dialect takes the word, it stays as given.
    std::string error;
    ASSERT_EQ(RunConvert({"--name", "org", "builtin:c64", dir / "x.dasm"}, stdin, stdout, error), 0) << error;
    // The file's bytes are wrapped in an Encoded with an empty reason only so that SecondLine can
    // read them.
    EXPECT_EQ(SecondLine({ReadBytes(dir / "x.dasm"), {}}), "    org 0");
}

}  // namespace
