// SPDX-License-Identifier: MIT
// The overview picture as a 24-bit BMP file: the 256 x 256 overview of a set of 8 rows and
// 256 glyphs, and for any other set every glyph, 16 a row, each 16 x 2 height pixels.
#include "files/files.h"

namespace {

// Every glyph of the set drawn as the overview draws it; the caller releases the picture.
int WholeSetPicture(const EditorState& s) {
    const int height = s.GlyphHeight(), cell = 2 * height;
    const int picture = CreatePicture(256, s.GlyphCount() / 16 * cell);
    if (picture < 0 || !BeginDrawing(picture)) return picture;
    for (int code = 0; code < s.GlyphCount(); ++code)
        DrawBitmap(16 * (code % 16), cell * (code / 16), s.Glyph(code), height, 2, LookOfCode(s, code));
    EndDrawing();
    return picture;
}

}  // namespace

void SaveOverviewImage(EditorState& s) {
    std::string path = ChooseSaveFile(s, ".bmp", ".bmp");
    if (path.empty()) return;
    if (!s.CharsetStore.IsPlain()) {
        const int picture = WholeSetPicture(s);
        const uint32_t* pixels = PicturePixels(picture);
        if (pixels) SaveBytes(path, BitmapFile(size_t(PictureWidth(picture)), size_t(PictureHeight(picture)), pixels));
        else ShowMessage("Save file", "File Error:" + path);
        ReleasePicture(picture);
        return;
    }
    const uint32_t* pixels = PicturePixels(s.OverviewImage);
    if (!pixels || PictureWidth(s.OverviewImage) != int(BmpSide) || PictureHeight(s.OverviewImage) != int(BmpSide)) {
        ShowMessage("Save file", "File Error:" + path);
        return;
    }
    SaveBytes(path, OverviewBitmapFile(pixels));
}
