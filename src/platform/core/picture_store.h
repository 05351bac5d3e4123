// SPDX-License-Identifier: MIT
// Shared between the two backends: the retained pictures and the hooks around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Memory for pixels, the pictures' and the benchmarks' floors alike: a large buffer is pages
// of its own, kept in small pages whatever the system's huge-page setting, so that writing it
// costs the same in every run instead of depending on the pages the kernel happens to give.
void* AllocatePixels(size_t bytes);
void ReleasePixels(void* memory, size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { ReleasePixels(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels;  // 0xFFRRGGBB, rows top first
};

// The picture with this number, or nullptr.
Picture* FindPicture(int picture);
// Makes (or remakes) picture `picture` of w x h, filled black. Canvases use their control number.
Picture* MakePicture(int picture, int w, int h);
// Forgets every picture (the headless backend's reset and shutdown).
void ReleaseAllPictures();
// Makes the next `times` BeginDrawing calls on `picture` fail (tests only).
void FailBeginDrawing(int picture, int times);

// A rectangle of a picture that drawing touched.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Implemented by each backend: these rectangles of a canvas's picture changed (every pixel
// that changed lies in one of them) and should be shown.
void BackendPictureChanged(int picture, const PictureRect* rects, int count);

inline uint32_t PixelOf(uint32_t colour) {
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}
inline uint32_t ColourOf(uint32_t pixel) { return (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16; }
