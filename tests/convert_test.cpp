// SPDX-License-Identifier: MIT
// pixmosa-convert's steps, called in the process: what it writes, what it takes from the
// input, and the one line it gives for each kind of mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "convert/convert.h"
#include "files/formats/formats.h"
#include "files/formats/tall_font.h"
#include "support/png_pixels.h"
#include "support/temp_dir.h"

namespace {

// What one run of RunConvert leaves behind: rc is its exit status, error is the single line it
// filled in, and out is everything it wrote to the output stream. out stays empty when the output
// is a named file and not "-".
struct Result {
    int rc;
    std::string error;
    std::string out;
};

// Runs RunConvert with two anonymous temporary streams. stdinText is written into the input
// stream, and whatever RunConvert writes to the output stream is read back into Result::out. Both
// streams are closed before returning.
Result Convert(const std::vector<std::string>& args, const std::string& stdinText = "") {
    std::FILE* in = tmpfile();
    std::FILE* out = tmpfile();
    std::fwrite(stdinText.data(), 1, stdinText.size(), in);
    // fwrite left the position at the end of the text, so without the rewind RunConvert would find
    // its standard input empty.
    std::rewind(in);
    Result r;
    r.rc = RunConvert(args, in, out, r.error);
    // Rewinds so the output can be read back from its first byte instead of from where RunConvert
    // stopped writing.
    std::rewind(out);
    char buf[4096];
    // fread returns 0 at the end of the stream, which ends the loop. Each chunk is appended whole,
    // so binary outputs such as PNG survive, including zero bytes.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) r.out.append(buf, n);
    std::fclose(in);
    std::fclose(out);
    return r;
}

// Turns bytes into a std::string so they can be compared with Result::out or searched as text.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Each test gets its own TempDir. dir / "name" gives a path that the tests also join with
// std::string text when they build expected messages.
class ConvertTest : public ::testing::Test {
protected:
    TempDir dir;
};

// Pattern(2048, 7) fills 256 glyphs of 8 rows each. The test picks codes from it as raw, C and BDF
// outputs.
TEST_F(ConvertTest, FirstAndCountTakeACodeRange) {
    WriteBytes(dir / "in.fnt", Pattern(2048, 7));
    ASSERT_EQ(Convert({"--first", "0x41", "--count", "3", dir / "in.fnt", dir / "out.fnt"}).rc, 0);
    const std::vector<uint8_t> all = Pattern(2048, 7);
    // --first 0x41 is code 65 and --count 3 takes codes 65 to 67. That is bytes 8 * 65 = 520 up to
    // 8 * 68 = 544, so 24 bytes.
    EXPECT_EQ(ReadBytes(dir / "out.fnt"), std::vector<uint8_t>(all.begin() + 8 * 65, all.begin() + 8 * 68));
    // Codes in comments and BDF encodings are the input's.
    ASSERT_EQ(Convert({"--first=65", "--count=3", "--name", "abc", dir / "in.fnt", dir / "out.h"}).rc, 0);
    // 3 glyphs of 8 rows make the array 24 bytes long. The last glyph's comment keeps the input's
    // code 67 and does not restart from 0.
    const std::string c = Text(ReadBytes(dir / "out.h"));
    EXPECT_NE(c.find("const unsigned char abc[24]"), std::string::npos) << c;
    EXPECT_NE(c.find("/* 67 */"), std::string::npos) << c;
    // With no --count, --first 200 runs to the input's last code, 255.
    ASSERT_EQ(Convert({"--first", "200", dir / "in.fnt", dir / "out.bdf"}).rc, 0);
    const Decoded back = DecodeBdf(ReadBytes(dir / "out.bdf"));
    EXPECT_EQ(back.rows.size(), 2048u);
    // Decoding puts each glyph back at its BDF encoding, so codes 0 to 199 come back as zeros: 200
    // * 8 = 1600 rows.
    EXPECT_EQ(std::vector<uint8_t>(back.rows.begin(), back.rows.begin() + 1600), std::vector<uint8_t>(1600, 0));
    EXPECT_EQ(std::vector<uint8_t>(back.rows.begin() + 1600, back.rows.end()),
              std::vector<uint8_t>(all.begin() + 1600, all.end()));
}

// Checks the colours of a BMP picture, first from the builtin set's own colours and then from
// --ink and --paper.
TEST_F(ConvertTest, ColoursOfABuiltinSetAndOfTheOptions) {
    auto pixelAt = [](const std::vector<uint8_t>& bmp, int x, int y) {
        // The picture is 256 rows tall and BMP keeps its rows bottom-up, so picture row y sits at
        // stored row 255 - y. Each pixel is 3 bytes in blue, green, red order, and they are
        // reassembled here as 0xRRGGBB.
        const size_t o = BmpHeaderSize + size_t(255 - y) * BmpRowSize + size_t(x) * 3;
        return uint32_t(bmp[o + 2]) << 16 | uint32_t(bmp[o + 1]) << 8 | bmp[o];
    };
    // C64 glyph 0 row 0 is 3C: column 0 paper, column 2 ink.
    ASSERT_EQ(Convert({"builtin:c64", dir / "a.bmp"}).rc, 0);
    // Column 0 of row 0 is a clear bit, so it shows the set's paper. Column 4 falls inside the set
    // bits of 3C, so it shows the ink.
    EXPECT_EQ(pixelAt(ReadBytes(dir / "a.bmp"), 0, 0), 0x2E2C9Bu);
    EXPECT_EQ(pixelAt(ReadBytes(dir / "a.bmp"), 4, 0), 0x706DEBu);
    // A colour is accepted both with and without a leading '#'.
    ASSERT_EQ(Convert({"--ink", "#102030", "--paper", "A0B0C0", "builtin:c64", dir / "b.bmp"}).rc, 0);
    EXPECT_EQ(pixelAt(ReadBytes(dir / "b.bmp"), 0, 0), 0xA0B0C0u);
    EXPECT_EQ(pixelAt(ReadBytes(dir / "b.bmp"), 4, 0), 0x102030u);
}

TEST_F(ConvertTest, StandardInputAndOutput) {
    // The PSF2 font is gzip-compressed. --from psf still reads it from standard input, and the raw
    // output written to "-" is exactly the 2048 glyph bytes.
    const std::vector<uint8_t> psf = EncodePsf2Gzip({Pattern(2048, 1), 0, 0, 0, "f"}).bytes;
    const Result r = Convert({"--from", "psf", "-", "--to", "raw", "-"}, Text(psf));
    EXPECT_EQ(r.rc, 0) << r.error;
    EXPECT_EQ(r.out, Text(Pattern(2048, 1)));
    // An input named by a builtin set can be written to standard output as ca65 source. The text
    // holds a "font:" label line followed by .byte rows that start with $00.
    const Result named = Convert({"builtin:zx80", "--to", "ca65", "-"});
    EXPECT_NE(named.out.find("\nfont:\n    .byte $00,"), std::string::npos) << named.out.substr(0, 200);
}

// --help and --version need no INPUT or OUTPUT. Both write to the output stream and return 0.
TEST_F(ConvertTest, HelpAndVersion) {
    const Result v = Convert({"--version"});
    EXPECT_EQ(v.rc, 0);
    EXPECT_NE(v.out.find("pixmosa v2 0.9d"), std::string::npos);
    const Result h = Convert({"--help"});
    EXPECT_EQ(h.rc, 0);
    // rfind(..., 0) == 0 checks that the help text starts with the tool's name.
    EXPECT_EQ(h.out.rfind("pixmosa-convert", 0), 0u);
    EXPECT_NE(h.out.find("[--first CODE] [--count N] [--ink RRGGBB] [--paper RRGGBB] [--name IDENT]"),
              std::string::npos);
}

// Every mistake is one line and leaves an existing output file as it was.
TEST_F(ConvertTest, MistakesGiveOneLineAndKeepTheOutput) {
    // These 4 bytes are only a PSF1 header: mode 0 and height 0x10 = 16. That asks for 4 + 256 *
    // 16 = 4100 bytes, which is the count quoted in the error.
    WriteBytes(dir / "bad.psf", {0x36, 0x04, 0x00, 0x10});
    // 16 bytes make two glyphs of 8 rows, codes 0..1, which the --first and --count range cases
    // below refer to.
    WriteBytes(dir / "ok.fnt", Pattern(16, 1));
    // kept.fnt is the output of most cases. Its 3 bytes must still be there after each run,
    // success or failure.
    WriteBytes(dir / "kept.fnt", {1, 2, 3});
    const std::string kept = dir / "kept.fnt";
    // Each case pairs arguments with the exact error line expected. An empty line marks the one
    // case that must succeed: kept.fnt read as raw. Its 3 bytes are padded with only a warning,
    // and the file itself is not changed because it is the input.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "expected INPUT and OUTPUT, got 0 names (see --help)"},
        {{"a.fnt"}, "expected INPUT and OUTPUT, got 1 names (see --help)"},
        {{"--first"}, "--first needs a value"},
        {{"--first", "512", "builtin:c64", kept}, "--first takes a code from 0 to 511, not \"512\""},
        {{"--first", "256", "builtin:c64", kept}, "the input holds codes 0..255, none from --first 256"},
        {{"--count", "0", "builtin:c64", kept}, "--count takes a number from 1 to 512, not \"0\""},
        {{"--count", "513", "builtin:c64", kept}, "--count takes a number from 1 to 512, not \"513\""},
        {{"--height", "0", "builtin:c64", kept}, "--height takes a number of rows from 1 to 32, not \"0\""},
        {{"--height", "33", "builtin:c64", kept}, "--height takes a number of rows from 1 to 32, not \"33\""},
        {{"--psf-version", "3", "builtin:c64", kept}, "--psf-version takes 1 or 2, not \"3\""},
        {{"--psf-version", "1", "builtin:c64", kept}, "--psf-version is for PSF output, not raw"},
        {{"--height", "16", "builtin:c64", kept},
         "builtin:c64: its glyphs are 8 x 8, not 8 x 16 (--height is for raw input)"},
        {{"--ink", "red", "builtin:c64", kept}, "--ink takes a colour as RRGGBB, not \"red\""},
        {{"--name", "9lives", "builtin:c64", kept}, "--name takes a C identifier, not \"9lives\""},
        {{"--to", "gif", "builtin:c64", kept},
         "--to takes one of raw, 64c, psf, psf.gz, bdf, c, ca65, acme, png, bmp, z80, nasm, dasm, prg, hex, srec, mem, "
         "coe, com, tap, msx, not \"gif\""},
        {{"--from", "coe", "x", kept},
         "--from takes one of raw, 64c, psf, psf.gz, bdf, ca65, acme, png, bmp, z80, nasm, dasm, prg, hex, srec, mem, "
         "not \"coe\""},
        {{"--verbose", "builtin:c64", kept}, "unknown option --verbose (see --help)"},
        {{"builtin:c65", kept},
         "no built-in set \"builtin:c65\"; there are builtin:ibm-cga, builtin:c64, builtin:atari-xl, "
         "builtin:ibm-866, builtin:zx-spectrum, builtin:zx80, builtin:microsha, builtin:jupiter-ace, "
         "builtin:hex-numbers"},
        {{dir / "bad.psf", kept}, dir / "bad.psf" + ": truncated PSF1 font: 4 of 4100 bytes"},
        {{dir / "bad.psf", dir / "x.png"}, dir / "bad.psf" + ": truncated PSF1 font: 4 of 4100 bytes"},
        {{dir / "missing.psf", kept}, dir / "missing.psf: no such file"},
        {{dir.path, kept}, dir.path + ": no format known by that name (use --from)"},
        {{"--from", "raw", dir.path, kept}, dir.path + ": a directory"},
        {{"-", kept}, "reading standard input needs --from FORMAT"},
        {{"builtin:c64", "-"}, "writing standard output needs --to FORMAT"},
        {{"builtin:c64", dir / "x.gif"}, dir / "x.gif: no format known by that name (use --to)"},
        {{kept, dir / "x.c"}, ""},  // a raw file is read whatever it holds
        {{dir / "x.c", kept},
         dir / "x.c: c is written, not read; readable are raw, 64c, psf, psf.gz, bdf, ca65, acme, "
               "png, bmp, z80, nasm, dasm, prg, hex, srec, mem"},
        {{"--first", "2", dir / "ok.fnt", kept}, "the input holds codes 0..1, none from --first 2"},
        {{"--count", "3", dir / "ok.fnt", kept}, "the input holds codes 0..1; --first 0 --count 3 asks up to 2"},
        {{"builtin:c64", dir / "no/such/dir/x.fnt"},
         dir / "no/such/dir/x.fnt: cannot be written (No such file or directory)"},
    };
    for (const auto& [args, error] : cases) {
        const Result r = Convert(args);
        EXPECT_EQ(r.error, error);
        // A failing case must return 1 and a succeeding case must return 0.
        EXPECT_EQ(r.rc, error.empty() ? 0 : 1) << error;
        if (!error.empty()) {
            // On failure nothing reaches the output stream; the message goes only into r.error.
            EXPECT_EQ(r.out, "") << error;
        }
        // Checked after every case, including the successful one, so no failure writes even a
        // partial output over the existing file.
        EXPECT_EQ(ReadBytes(kept), std::vector<uint8_t>({1, 2, 3})) << error;
        // The error must be a single line with no newline anywhere in it.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Standard output on a full device: every text and every output, small enough to sit in the
// stream's buffer or not, fails with one line and status 1 instead of being lost unseen.
TEST_F(ConvertTest, StandardOutputOnAFullDeviceIsAWriteError) {
    // Cases that write to the output stream, from 8 bytes up to more than a stdio buffer holds. An
    // 8-byte write sits in the stream's buffer and fwrite itself succeeds, so the error there can
    // only surface when the stream is flushed.
    const std::vector<std::string> cases[] = {
        {"--help"},
        {"--version"},
        {"--count", "1", "--to", "raw", "builtin:c64", "-"},  // 8 bytes
        {"--to", "c", "builtin:c64", "-"},                    // more than a buffer's worth
        {"--to", "png", "builtin:zx80", "-"},
    };
    for (const std::vector<std::string>& args : cases) {
        // Every write to /dev/full fails because the device is full, so any output that reaches
        // the device must turn into an error.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::string error;
        // stdin is passed as the input stream, but none of these cases read it.
        EXPECT_EQ(RunConvert(args, stdin, full, error), 1) << args.front();
        EXPECT_EQ(error, "standard output: write error") << args.front();
        std::fclose(full);
    }
}

}  // namespace

namespace {

// Pictures in a multicolour mode: each bit pair two pixels wide in the machine's colour,
// written out here from the palettes (C64: Pepto's; Atari: NTSC), and the Atari's COLPF3 in
// codes 128-255.
TEST_F(ConvertTest, PicturesInTheMulticolourModes) {
    // Same mapping as in the colour test: row y of the 256-row BMP is stored at row 255 - y, with
    // pixels in blue, green, red order.
    auto pixelAt = [](const std::vector<uint8_t>& bmp, int x, int y) {
        const size_t o = BmpHeaderSize + size_t(255 - y) * BmpRowSize + size_t(x) * 3;
        return uint32_t(bmp[o + 2]) << 16 | uint32_t(bmp[o + 1]) << 8 | bmp[o];
    };
    // 0x1B is 00 01 10 11, so every row holds the four bit-pair values in order from left to
    // right.
    std::vector<uint8_t> font(2048, 0x1B);  // every row 00 01 10 11
    WriteBytes(dir / "pairs.fnt", font);
    // low[v] is the colour expected for bit pair v in codes 0..127. inverse11 is the colour of
    // pair 11 in codes 128..255, where the other three pairs keep their low colours.
    const struct {
        std::vector<std::string> options;
        uint32_t low[4];
        uint32_t inverse11;
    } cases[] = {
        {{"--mode", "c64-multicolour"}, {0x352879, 0xFFFFFF, 0x68372B, 0xB8C76F}, 0xB8C76F},
        {{"--mode=c64-multicolour", "--colours", "0,5,10,3"}, {0x000000, 0x588D43, 0x9A6759, 0x70A4B2}, 0x70A4B2},
        {{"--mode", "atari-4-colour"}, {0x000000, 0xB78D49, 0x86D886, 0x244D92}, 0xA45073},
        {{"--mode", "atari-4-colour", "--colours=$94,$00,$0E,$28"}, {0x244D92, 0x000000, 0xFFFFFF, 0xB78D49}, 0xA45073},
    };
    for (const auto& c : cases) {
        // Labels any failure with the first and last option, which tell the cases apart.
        SCOPED_TRACE(c.options[0] + " " + c.options.back());
        std::vector<std::string> args = c.options;
        // The options come first, followed by the input and output paths.
        args.insert(args.end(), {dir / "pairs.fnt", dir / "out.bmp"});
        const Result r = Convert(args);
        ASSERT_EQ(r.rc, 0) << r.error;
        const std::vector<uint8_t> bmp = ReadBytes(dir / "out.bmp");
        // x runs over the 16 pixels of one glyph cell. In the 256-pixel-wide picture each 8-pixel
        // glyph takes 16 pixels, so each 2-pixel bit pair covers 4 and x / 4 picks the pair. Code
        // 128 starts at picture row 128, 8 cells of 16 rows down.
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(pixelAt(bmp, x, 3), c.low[x / 4]) << "code 0, x " << x;
            // Pixels 12..15 are pair 11, the only pair whose colour changes in codes 128 and
            // above. For c64-multicolour, inverse11 equals low[3], so nothing changes there.
            EXPECT_EQ(pixelAt(bmp, x, 128 + 3), x < 12 ? c.low[x / 4] : c.inverse11) << "code 128, x " << x;
        }
        // The PNG has the same pixels.
        args[args.size() - 1] = dir / "out.png";
        ASSERT_EQ(Convert(args).rc, 0);
        const std::vector<uint32_t> png = PngPixels(ReadBytes(dir / "out.png"));
        ASSERT_EQ(png.size(), 256u * 256u);
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) differing += (png[size_t(256 * y + x)] & 0xFFFFFF) != pixelAt(bmp, x, y);
        EXPECT_EQ(differing, 0);
    }
    // Each mistake must fail with rc 1 and this exact line, and must leave kept.bmp's 3 bytes
    // untouched.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--mode", "c128"},
         "--mode takes one of hi-res, c64-multicolour, atari-4-colour, c64-hi-res, zx-spectrum, not \"c128\""},
        {{"--colours", "0,1,2,3"}, "--colours needs --mode c64-multicolour or atari-4-colour"},
        {{"--mode", "c64-multicolour", "--colours", "0,1,2,8"},
         "--colours takes 4 values of C64 multicolour (0..15, the last 0..7), not \"0,1,2,8\": 8 is beyond "
         "Character colour's 0..7: bit 3 of a cell's colour RAM makes it multicolour, which leaves the cell its own "
         "colour 0-7"},
        {{"--mode", "c64-multicolour", "--colours", "0,16,2,3"},
         "--colours takes 4 values of C64 multicolour (0..15, the last 0..7), not \"0,16,2,3\": 16 is beyond "
         "Multicolour 1 ($D022)'s 0..15"},
        {{"--mode", "atari-4-colour", "--colours", "$00,$01,$02,$04"},
         "--colours takes 4 or 5 values of Atari 4 colours ($00..$FE), not \"$00,$01,$02,$04\": the Atari ignores "
         "bit 0 of a colour: $01 shows as $00"},
        {{"--mode", "atari-4-colour", "--colours", "$00,$28,$CA,$95"},
         "--colours takes 4 or 5 values of Atari 4 colours ($00..$FE), not \"$00,$28,$CA,$95\": the Atari ignores "
         "bit 0 of a colour: $95 shows as $94"},
        {{"--mode", "atari-4-colour", "--colours", "$00,$28,$CA"},
         "--colours takes 4 or 5 values of Atari 4 colours ($00..$FE), not \"$00,$28,$CA\""},  // too few: no more
    };
    WriteBytes(dir / "kept.bmp", {1, 2, 3});
    for (const auto& [options, error] : mistakes) {
        std::vector<std::string> args = options;
        args.insert(args.end(), {dir / "pairs.fnt", dir / "kept.bmp"});
        const Result r = Convert(args);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.error, error);
        EXPECT_EQ(ReadBytes(dir / "kept.bmp"), (std::vector<uint8_t>{1, 2, 3}));
    }
}

}  // namespace

namespace {

// Same fixture as ConvertTest: a fresh TempDir for each test, here covering the assembler, program
// and memory-image outputs.
class ToolchainConvertTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(ToolchainConvertTest, BaseAndAddressesReachTheFiles) {
    // --base bin writes each row as a 0b literal. Each row's comment names its code as decimal,
    // hex and character: 65, 0x41, 'A'.
    ASSERT_EQ(Convert({"--base", "bin", "--count", "1", "--first", "65", "builtin:ibm-cga", dir / "a.nasm"}).rc, 0);
    EXPECT_NE(Text(ReadBytes(dir / "a.nasm")).find("    db 0b"), std::string::npos);
    EXPECT_NE(Text(ReadBytes(dir / "a.nasm")).find(" ; 65 0x41 'A'\n"), std::string::npos);
    ASSERT_EQ(Convert({"--load-address", "$0801", "--count", "1", "builtin:c64", dir / "a.prg"}).rc, 0);
    // One glyph is 8 bytes and the load address takes 2 more, so the file is 10 bytes. $0801 is
    // stored low byte first: 0x01, then 0x08.
    EXPECT_EQ(ReadBytes(dir / "a.prg").size(), 10u);
    EXPECT_EQ(ReadBytes(dir / "a.prg")[0], 0x01);
    EXPECT_EQ(ReadBytes(dir / "a.prg")[1], 0x08);
    ASSERT_EQ(Convert({"--address=32768", "builtin:c64", dir / "a.srec"}).rc, 0);
    // In an S1 record, 0x13 = 19 bytes follow: 2 of address, 16 of data and 1 of checksum. The
    // address is 32768 = 0x8000. The "\n" in front shows this record is not the file's first line.
    EXPECT_NE(Text(ReadBytes(dir / "a.srec")).find("\nS1138000"), std::string::npos);
    // Option order is free: --to can follow the "-" it applies to.
    ASSERT_EQ(Convert({"--base", "hex", "builtin:c64", "-", "--to", "dasm"}).rc, 0);
}

TEST_F(ToolchainConvertTest, BadValuesGetOneLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--base", "oct", "builtin:c64", "x.s"}, "--base takes dec, hex or bin, not \"oct\""},
        {{"--load-address", "65536", "builtin:c64", "x.prg"},
         "--load-address takes an address from 0 to 65535 ($3000, 0x3000 or 12288), not \"65536\""},
        {{"--load-address", "$30g0", "builtin:c64", "x.prg"},
         "--load-address takes an address from 0 to 65535 ($3000, 0x3000 or 12288), not \"$30g0\""},
        {{"--address", "-1", "builtin:c64", "x.hex"},
         "--address takes an address from 0 to 4294967295 ($8000, 0x8000 or 32768), not \"-1\""},
        {{"--picture-ink", "red", "builtin:c64", "x.fnt"},
         "--picture-ink takes auto, minority, lighter or darker, not \"red\""},
    };
    // Every case fails with rc 1 and its own line.
    for (const auto& [args, error] : cases) {
        const Result r = Convert(args);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.error, error);
    }
    const Result r = Convert({"--load-address", "0xF801", "builtin:c64", dir / "x.prg"});
    EXPECT_EQ(r.rc, 1);
    // 0xF801 = 63489, and adding 2048 bytes gives 65537, beyond the 65536 bytes that $0000..$FFFF
    // hold.
    EXPECT_EQ(r.error, dir / "x.prg" + ": 2048 bytes loaded at $F801 would run past $FFFF, the end of the 64 KiB");
    // The file is not even created when the check fails.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.prg"));
}

// Input that ends in the middle of a glyph is padded with zeros up to a whole glyph. The run still
// succeeds and reports a single warning line.
TEST_F(ToolchainConvertTest, AnInputEndingInsideAGlyphIsPaddedWithAWarning) {
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        std::string warning;
    } cases[] = {
        {"a.fnt",
         {1, 2, 3},
         "3 bytes of glyph rows, not a whole number of 8-byte glyphs: the 5 bytes missing to the end of code 0 are "
         "taken as zeros"},
        {"b.64c", Pattern(102, 1),
         "100 bytes of glyph rows, not a whole number of 8-byte glyphs: the 4 bytes missing to the end of code 12 are "
         "taken as zeros"},
        {"c.fnt", Pattern(16, 1), ""},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / c.name, c.file);
        // The warning starts as "unset" so the whole-glyph case shows that RunConvert sets it to
        // an empty string when there is nothing to warn about.
        std::string error, warning = "unset";
        std::FILE* out = tmpfile();
        // The fifth argument of RunConvert receives the warning. The output goes to a named file,
        // so out only gives it a stream.
        EXPECT_EQ(RunConvert({dir / c.name, dir / "out.fnt"}, stdin, out, error, &warning), 0) << c.name;
        std::fclose(out);
        EXPECT_EQ(warning, c.warning.empty() ? "" : dir / c.name + ": " + c.warning);
        // (rows + 7) / 8 * 8 rounds up to whole 8-byte glyphs: 3 becomes 8, 100 becomes 104, and
        // 16 stays 16.
        const size_t rows = c.file.size() - (std::string(c.name).ends_with(".64c") ? 2 : 0);
        EXPECT_EQ(ReadBytes(dir / "out.fnt").size(), (rows + 7) / 8 * 8) << c.name;
    }
}

TEST_F(ToolchainConvertTest, PictureInkChoice) {
    std::vector<uint8_t> one(2048, 0);
    // 0x80 sets only the leftmost pixel of code 0's top row.
    one[0] = 0x80;
    WriteBytes(dir / "one.fnt", one);
    ASSERT_EQ(Convert({"--ink", "00ff00", "--paper", "0000ff", dir / "one.fnt", dir / "one.png"}).rc, 0);
    ASSERT_EQ(Convert({dir / "one.png", dir / "back.fnt"}).rc, 0);
    // By default reading the picture brings back exactly the font written.
    EXPECT_EQ(ReadBytes(dir / "back.fnt"), one);
    // Green is the lighter; with blue as ink every other pixel is set.
    ASSERT_EQ(Convert({"--picture-ink", "darker", dir / "one.png", dir / "dark.fnt"}).rc, 0);
    // Choosing the darker colour makes blue the ink, so row 0's 7 clear pixels become set and the
    // set one becomes clear: 0x7F.
    EXPECT_EQ(ReadBytes(dir / "dark.fnt")[0], 0x7F);
    // Colours given for the output do not change what the input's record says.
    ASSERT_EQ(Convert({"--ink", "0000ff", "--paper", "00ff00", dir / "one.png", dir / "given.fnt"}).rc, 0);
    // Reading gives the original glyphs even though these colours are the swapped pair.
    EXPECT_EQ(ReadBytes(dir / "given.fnt"), one);
}

}  // namespace

namespace {

// Fonts taller than 8 rows and of 512 glyphs: console fonts go from PSF to PSF as they came,
// and to raw rows; raw rows are read at --height.
class TallConvertTest : public ::testing::Test {
protected:
    TempDir dir;

    // Builds a PSF1 font: magic 0x36 0x04, mode, height, then count glyphs of height rows. Mode
    // bit 1 adds a table of one entry per glyph: a 2-byte little-endian code followed by the
    // 0xFFFF terminator, 4 bytes in all.
    static std::vector<uint8_t> Psf1(uint8_t mode, uint8_t height, size_t count, int seed) {
        std::vector<uint8_t> f = {0x36, 0x04, mode, height};
        const std::vector<uint8_t> rows = Pattern(count * height, seed);
        f.insert(f.end(), rows.begin(), rows.end());
        // & binds tighter than &&, so the loop runs only when mode bit 1 is set. For g = 300 the
        // entry is 0x2C, 0x02, which is U+022C = U+0100 + 300.
        for (size_t g = 0; mode & 2 && g < count; ++g)  // glyph g stands for U+0100 + g
            f.insert(f.end(), {uint8_t(g), uint8_t(1 + (g >> 8)), 0xFF, 0xFF});
        return f;
    }
    // Expects the run to succeed and returns its warning. All the calls give named files, so
    // nothing goes to stdout.
    static std::string Warning(const std::vector<std::string>& args) {
        std::string error, warning;
        EXPECT_EQ(RunConvert(args, stdin, stdout, error, &warning), 0) << error;
        return warning;
    }
};

TEST_F(TallConvertTest, PsfGoesBackAsItCame) {
    // with is 256 glyphs of 16 rows with a table. big has mode 3: 512 glyphs of 14 rows with a
    // table, stored gzip-compressed.
    const std::vector<uint8_t> with = Psf1(0x02, 16, 256, 1), big = Psf1(0x03, 14, 512, 2);
    WriteBytes(dir / "with.psf", with);
    WriteBytes(dir / "big.psf.gz", Gzip(big));
    ASSERT_EQ(Convert({dir / "with.psf", dir / "a.psf"}).error, "");
    EXPECT_EQ(ReadBytes(dir / "a.psf"), with);
    ASSERT_EQ(Convert({dir / "big.psf.gz", dir / "b.psf.gz"}).error, "");
    EXPECT_EQ(Gunzip(ReadBytes(dir / "b.psf.gz"), 1 << 20).rows, big);
    // Through PSF2 and back.
    ASSERT_EQ(Convert({"--psf-version", "2", dir / "big.psf.gz", dir / "b2.psf"}).error, "");
    // 0x72 is the first byte of the PSF2 magic, so the output is PSF2.
    EXPECT_EQ(ReadBytes(dir / "b2.psf")[0], 0x72);
    ASSERT_EQ(Convert({"--psf-version", "1", dir / "b2.psf", dir / "b1.psf"}).error, "");
    // After PSF2 and back, the PSF1 bytes match exactly, table included.
    EXPECT_EQ(ReadBytes(dir / "b1.psf"), big);
    // A part of the font keeps its glyphs' table entries.
    ASSERT_EQ(Convert({"--first", "256", "--count", "256", dir / "big.psf.gz", dir / "half.psf"}).error, "");
    // Mode 0x02 marks 256 glyphs with a table. The rows are glyphs 256..511, starting after the
    // 4-byte header plus 256 * 14 rows. Their table entries are the last 256 * 4 bytes of big.
    std::vector<uint8_t> half = {0x36, 0x04, 0x02, 14};
    half.insert(half.end(), big.begin() + 4 + 256 * 14, big.begin() + 4 + 512 * 14);
    half.insert(half.end(), big.end() - 256 * 4, big.end());
    EXPECT_EQ(ReadBytes(dir / "half.psf"), half);
    // PSF1 can hold only 256 or 512 glyphs. The next line shows that PSF2 takes 3.
    EXPECT_EQ(Convert({"--count", "3", dir / "big.psf.gz", dir / "three.psf"}).error,
              dir / "three.psf: PSF1 holds 256 or 512 glyphs, not 3");
    ASSERT_EQ(Convert({"--count", "3", "--psf-version", "2", dir / "big.psf.gz", dir / "three.psf"}).error, "");
}

TEST_F(TallConvertTest, RawRowsOfAnyHeight) {
    const std::vector<uint8_t> big = Psf1(0x03, 14, 512, 2);
    WriteBytes(dir / "big.psf", big);
    ASSERT_EQ(Convert({dir / "big.psf", dir / "big.fnt"}).error, "");
    // Raw output is only the rows, 512 * 14 bytes, with the header and table dropped.
    EXPECT_EQ(ReadBytes(dir / "big.fnt"), std::vector<uint8_t>(big.begin() + 4, big.begin() + 4 + 512 * 14));
    // Back as a console font of that height, without a table: PSF2 unless asked.
    ASSERT_EQ(Convert({"--height", "14", dir / "big.fnt", dir / "back.psf"}).error, "");
    const std::vector<uint8_t> back = ReadBytes(dir / "back.psf");
    // A 32-byte PSF2 header followed by 512 glyphs of 14 bytes each.
    ASSERT_EQ(back.size(), 32u + 512 * 14);
    EXPECT_EQ(std::vector<uint8_t>(back.begin() + 16, back.begin() + 32),
              (std::vector<uint8_t>{0, 2, 0, 0, 14, 0, 0, 0, 14, 0, 0, 0, 8, 0, 0, 0}));
    ASSERT_EQ(Convert({"--height", "14", "--psf-version", "1", dir / "big.fnt", dir / "back1.psf"}).error, "");
    std::vector<uint8_t> bare(big.begin(), big.begin() + 4 + 512 * 14);
    // Mode 0x01 means 512 glyphs with no table. Those are the only bytes that differ from big's
    // header, and big's table is cut off.
    bare[2] = 0x01;
    EXPECT_EQ(ReadBytes(dir / "back1.psf"), bare);
    // 512 glyphs of 8 x 8 from a raw file of 4096 bytes, which alone is too long.
    WriteBytes(dir / "two.fnt", Pattern(4096, 3));
    // 4096 bytes is more than 256 glyphs of 8 rows, so a raw read without --count refuses it.
    EXPECT_EQ(
        Convert({dir / "two.fnt", dir / "two.psf"}).error,
        dir / "two.fnt: a raw font of 4096 bytes: at most 2048 (256 glyphs) fit (--height N reads glyphs of N rows)");
    // --count 512 accepts all 4096 bytes as 512 glyphs of 8 rows.
    ASSERT_EQ(Convert({"--count", "512", dir / "two.fnt", dir / "two.psf"}).error, "");
    EXPECT_EQ(DecodePsfFont(ReadBytes(dir / "two.psf")).font.shape, (FontShape{8, 512}));
    // A raw file that ends inside its last glyph.
    WriteBytes(dir / "short.fnt", Pattern(40, 4));
    // 40 bytes at 16 rows a glyph make 2 whole glyphs plus 8 bytes of code 2, so 8 bytes are
    // missing.
    EXPECT_EQ(Warning({"--height", "16", dir / "short.fnt", dir / "short.psf"}),
              dir /
                  "short.fnt: 40 bytes of glyph rows, not a whole number of 16-byte glyphs: the 8 bytes missing "
                  "to the end of code 2 are taken as zeros");
    // --height only applies to raw input. A PSF brings its own height, so a different one is
    // refused.
    EXPECT_EQ(Convert({"--height", "16", dir / "big.psf", dir / "x.fnt"}).error,
              dir / "big.psf: its glyphs are 8 x 14, not 8 x 16 (--height is for raw input)");
}

// The fonts, sources, memory images and pictures take the height and all 512 glyphs; the
// machines' programs 8 x 8 glyphs up to code 255.
TEST_F(TallConvertTest, OtherFormats) {
    WriteBytes(dir / "tall.psf", Psf1(0x03, 16, 512, 5));
    EXPECT_EQ(Warning({dir / "tall.psf", dir / "tall.nasm"}), "");
    const std::string nasm = Text(ReadBytes(dir / "tall.nasm"));
    EXPECT_EQ(nasm.rfind("; tall: 512 glyphs of 8 x 16 pixels from code 0, 16 row bytes each,", 0), 0u) << nasm;
    // Finds the first row line, which starts after the header comment.
    const size_t line = nasm.find("\n    db ") + 1;
    const std::string first = nasm.substr(line, nasm.find(" ;", line) - line);
    // 16 values need 15 commas, so the first line holds the whole 16-row glyph.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 15) << first;
    // Codes above 255 are accepted as C output.
    EXPECT_EQ(Convert({"--first", "300", dir / "tall.psf", dir / "x.c"}).error, "");
    EXPECT_EQ(Convert({"--height", "16", "--count", "1", dir / "tall.psf", dir / "x.png"}).error, "");
    // --count 1 leaves only code 0, but glyphs of 16 rows are still refused as com output.
    EXPECT_EQ(Convert({"--height", "16", "--count", "1", dir / "tall.psf", dir / "x.com"}).error,
              dir /
                  "x.com: com is written for glyphs of codes 0..255 and 8 x 8 pixels only (the font, source, memory "
                  "and picture formats take any height and 512 glyphs); these are 8 x 16, codes 0..0");
    // 8 x 8 glyphs to PSF are what they always were.
    WriteBytes(dir / "eight.fnt", Pattern(2048, 6));
    ASSERT_EQ(Convert({dir / "eight.fnt", dir / "eight.psf"}).error, "");
    GlyphRun run;
    run.rows = Pattern(2048, 6);
    // A raw 8-row font written as PSF gives the same bytes as EncodePsf2 of a run holding only
    // those rows.
    EXPECT_EQ(ReadBytes(dir / "eight.psf"), EncodePsf2(run).bytes);
}

}  // namespace
