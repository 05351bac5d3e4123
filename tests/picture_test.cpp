// Drawing a part of one picture onto another: every pixel of the part that lies inside both
// pictures lands where it belongs, and nothing else changes, wherever the part lies.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

struct PartCase {
    int sx, sy, w, h, x, y;
};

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
                const bool covered = i >= 0 && j >= 0 && i < p.w && j < p.h && fx >= 0 && fy >= 0 && fx < 40 && fy < 30;
                const Colour want = covered ? Colour(1 + fx + 64 * fy) : Rgb(9, 9, 9);
                ASSERT_EQ(PixelAt(target, x, y), want) << "part " << p.sx << "," << p.sy << " " << p.w << "x" << p.h
                                                       << " at " << p.x << "," << p.y << ": pixel " << x << "," << y;
            }
    }
}

}  // namespace
