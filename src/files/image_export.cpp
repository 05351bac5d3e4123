// SPDX-License-Identifier: MIT
// The overview picture as a 24-bit BMP file.
#include "files/files.h"

void SaveOverviewImage(EditorState& s) {
    std::string path = ChooseSaveFile(s, ".bmp", ".bmp");
    if (path.empty()) return;
    const uint32_t* pixels = PicturePixels(s.OverviewImage);
    if (!pixels || PictureWidth(s.OverviewImage) != int(BmpSide) || PictureHeight(s.OverviewImage) != int(BmpSide)) {
        ShowMessage("Save file", "File Error:" + path);
        return;
    }
    SaveBytes(path, OverviewBitmapFile(pixels));
}
