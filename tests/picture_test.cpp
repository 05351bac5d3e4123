// SPDX-License-Identifier: MIT
// Drawing a part of one picture onto another: every pixel of the part that lies inside both
// pictures lands where it belongs, and nothing else changes, wherever the part lies.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// A part of the source at (sx, sy), w by h, drawn with its corner at (x, y) on the target.
struct PartCase {
    int sx, sy, w, h, x, y;
};

// Parts lie inside, across each edge, far outside, at the int limits where sums would overflow,
// and with zero or negative width, where nothing is drawn.
const PartCase Cases[] = {
    {0, 0, 16, 16, 0, 0},
    {16, 32, 16, 16, 16, 32},
    {0, 0, 40, 30, 0, 0},  // whole and cells
    {30, 20, 16, 16, 30, 20},
    {-5, -7, 16, 16, 3, 4},
    {5, 7, 16, 16, -3, -4},  // clipped at each side
    {35, 25, 16, 16, 1, 1},
    {1, 1, 16, 16, 35, 25},
    {0, 0, 100, 100, -50, -50},
    {INT_MAX, 0, 16, 16, 0, 0},
    {0, 0, 16, 16, INT_MAX, 0},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
    {0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
    {0, 0, 0, 5, 0, 0},
    {0, 0, -3, 5, 0, 0},
};

TEST(Pictures, APartLandsWhereItBelongsAndNothingElseChanges) {
    for (const PartCase& p : Cases) {
        HeadlessReset();
        // Source and target differ in size so clipping against each picture can be told apart.
        const int source = CreatePicture(40, 30), target = CreatePicture(37, 29);
        ASSERT_TRUE(BeginDrawing(source));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) FillBox(x, y, 1, 1, Colour(1 + x + 64 * y));
        EndDrawing();
        ASSERT_TRUE(BeginDrawing(target));
        FillBox(0, 0, 37, 29, Rgb(9, 9, 9));
        DrawPicturePart(source, p.sx, p.sy, p.w, p.h, p.x, p.y);
        EndDrawing();
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x) {
                // The pixel of the part that lands here, if any: in 64 bits, as far out as the case goes.
                const int64_t i = int64_t(x) - p.x, j = int64_t(y) - p.y;
                const int64_t fx = int64_t(p.sx) + i, fy = int64_t(p.sy) + j;
                // A pixel is covered only when it lies inside the part and its source pixel lies
                // inside the 40 x 30 source.
                const bool covered = i >= 0 && j >= 0 && i < p.w && j < p.h && fx >= 0 && fy >= 0 && fx < 40 && fy < 30;
                const Colour want = covered ? Colour(1 + fx + 64 * fy) : Rgb(9, 9, 9);
                ASSERT_EQ(PixelAt(target, x, y), want) << "part " << p.sx << "," << p.sy << " " << p.w << "x" << p.h
                                                       << " at " << p.x << "," << p.y << ": pixel " << x << "," << y;
            }
    }
}

// What one drawing on a canvas changed reaches the backend in its few rectangles, however many
// separate places it touched: the list merges places, it never drops one.
TEST(Pictures, EveryChangedPixelOfACanvasIsReportedToBeShown) {
    // The canvas is large enough that the scattered drawings lie far apart.
    constexpr int Canvas = 5, W = 1280, H = 800;
    static const uint8_t glyph[8] = {0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00};
    struct Case {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"17 plots far apart",
         [] {
             // For i = 16 the plot lands at (1123, 645), still inside 1280 x 800.
             for (int i = 0; i < 17; ++i) FillBox(70 * i + 3, 40 * i + 5, 1, 1, Rgb(255, 255, 255));
         }},
        {"17 cells far apart, the last one alone in a corner",
         [] {
             for (int i = 0; i < 16; ++i) FillBox(64 * i, 48 * (i % 4), 16, 16, Rgb(0, 255, 0));
             FillBox(W - 16, H - 16, 16, 16, Rgb(255, 0, 0));
         }},
        {"a glyph in every third cell of every third row, as a map redraw draws it",
         [] {
             const uint8_t* one[] = {glyph};
             // Rows 0 to 48 and columns 0 to 78 in steps of three give 17 x 27 = 459 separate
             // glyphs.
             for (int r = 0; r < 50; r += 3)
                 for (int c = 0; c < 80; c += 3)
                     DrawBitmapScreen(16 * c, 16 * r, 1, 1, one, 2, Rgb(255, 255, 255), Rgb(0, 0, 1));
         }},
        {"400 plots at random",
         [] {
             // A fixed seed makes the same 400 points each run.
             std::mt19937 random(7);
             for (int i = 0; i < 400; ++i) FillBox(int(random() % W), int(random() % H), 1, 1, Rgb(1, 2, 3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessReset();
        ASSERT_TRUE(OpenWindow(0, "w", W, H, true));
        ControlLayout layout;
        layout.id = Canvas;
        layout.w = W;
        layout.h = H;
        ASSERT_TRUE(CreateControl(layout));
        RecordDamage(true);
        ASSERT_TRUE(BeginDrawing(Canvas));
        c.draw();
        EndDrawing();
        // One drawing session must give exactly one report for the canvas.
        ASSERT_EQ(DamageReported().size(), 1u);
        const DamageReport& report = DamageReported()[0];
        EXPECT_EQ(report.picture, Canvas);
        int changed = 0, unshown = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Any pixel that is not black counts as changed, which is why the glyph's paper is
                // (0, 0, 1) and not black.
                if (PixelAt(Canvas, x, y) == Rgb(0, 0, 0)) continue;
                ++changed;
                bool shown = false;
                for (const PictureRect& r : report.rects)
                    shown |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                // Only the first three unshown pixels are named, to keep the output short; all are
                // counted.
                if (!shown && unshown++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << " changed but is not reported";
            }
        // The smallest case, 17 plots, changes 17 pixels, so more than 16 shows each drawing
        // landed.
        EXPECT_GT(changed, 16);
        EXPECT_EQ(unshown, 0);
    }
}

}  // namespace
