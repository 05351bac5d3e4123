// SPDX-License-Identifier: MIT
// Canvases: a frame around a retained picture, reporting pointer, key and drop events.
#include <QBackingStore>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/picture_store.h"
#include "platform/qt/qt_backend.h"

namespace {

int HeldMask(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? ButtonLeft : 0) | (b & Qt::RightButton ? ButtonRight : 0);
}

int ButtonBit(Qt::MouseButton b) { return b == Qt::LeftButton ? ButtonLeft : b == Qt::RightButton ? ButtonRight : 0; }

// The local files of a drop, each as the system names it, joined by line feeds.
std::string DroppedPaths(const QMimeData* data) {
    std::string paths;
    if (data)
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile()) continue;
            if (!paths.empty()) paths += '\n';
            paths += PathFromQt(url.toLocalFile());
        }
    return paths;
}

// With PIXMOSA_COUNT_MOVES in the environment, the pointer moves with a button held that each
// canvas reported are printed at exit: the real-editor benchmark's count of the moves that
// reached the program.
struct MoveCounts {
    const bool on = std::getenv("PIXMOSA_COUNT_MOVES") != nullptr;
    std::map<int, long> held;  // by canvas control
    ~MoveCounts() {
        if (!on) return;
        std::fprintf(stderr, "moves with a button held:");
        for (const auto& [canvas, moves] : held) std::fprintf(stderr, " canvas %d %ld", canvas, moves);
        std::fprintf(stderr, "\n");
    }
} moveCounts;

// While a stroke's moves come straight from the X server (x11_moves.cpp), what they change
// is painted just before the loop next waits: an update through the toolkit's queue would wake
// the loop once more for every move. Canvas by canvas: the toolkit leaves an opaque child out
// of its parent's repaint.
struct HeldBackPaint {
    QPointer<QWidget> canvas;
    QRegion region;
};
std::vector<HeldBackPaint> heldBack;

void Repaint(QWidget* w, const QRect& r) {
    if (!TakingMovesDirectly()) {
        w->update(r);
        return;
    }
    for (HeldBackPaint& h : heldBack)
        if (h.canvas == w) {
            h.region += r;
            return;
        }
    heldBack.push_back({w, QRegion(r)});
}

// x / n exactly for every x below 2^20 (the sum of at most 4096 pixels' channels), by a
// multiply and a shift: three divisions for every pixel were most of what a zoomed-out repaint
// cost.
struct Divider {
    uint64_t multiplier = 1;
    int shift = 0;
    uint32_t operator()(uint32_t x) const { return uint32_t(x * multiplier >> shift); }
};

// The divider by n, made the first time it is asked for.
const Divider& Dividers(uint32_t n) {
    static std::vector<Divider> made;
    if (n >= made.size()) {
        const size_t first = made.size();
        made.resize(n + 1);
        for (size_t k = std::max<size_t>(first, 1); k <= n; ++k) {
            const int bits = int(std::bit_width(k - 1));  // ceil(log2 k)
            made[k].shift = 20 + bits;
            made[k].multiplier = ((uint64_t(1) << made[k].shift) + k - 1) / k;
        }
    }
    return made[n];
}

struct Canvas final : QFrame {
    int id;
    int zoom = 100;          // percent the picture shows at
    bool takesText = false;  // printable keys come here before the keys bound alone
    QRect marker;            // in the picture's pixels; empty: none
    QColor markerColour;
    bool enterPending = false;  // the next move is the first since the pointer came in
    // Where the last move was. While a button is held the canvas gets every move and Qt
    // sends no enter or leave, so the moves themselves tell when the pointer comes back.
    bool pointerInside = false;
    int pressedHere = 0;  // buttons whose press this canvas received, not yet released

    Canvas(int control, QWidget* parent) : QFrame(parent), id(control) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // In the picture's pixels: at a zoom the widget's pixels are scaled back.
    QPoint DrawingAreaPos(QPointF widgetPos) const {
        const QPointF at = widgetPos - QPointF(contentsRect().topLeft());
        if (zoom == 100) return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
        return QPoint(int(std::floor(at.x() * 100 / zoom)), int(std::floor(at.y() * 100 / zoom)));
    }

    void Report(ControlEventType type, QPoint at, int buttons, int key = 0) {
        ControlEventInfo info;
        info.type = type;
        info.x = at.x();
        info.y = at.y();
        info.buttons = buttons;
        info.key = key;
        info.modifiers = QGuiApplication::keyboardModifiers() & Qt::ControlModifier ? ModifierCtrl : 0;
        QueueControlEvent(id, info);
    }

    QPoint PointerNow() const { return DrawingAreaPos(mapFromGlobal(QCursor::pos())); }

    // Inside the part of the canvas that shows (a scroll area hides the rest).
    bool Shows(QPointF widgetPos) const {
        return visibleRegion().contains(QPoint(int(std::floor(widgetPos.x())), int(std::floor(widgetPos.y()))));
    }

    void paintEvent(QPaintEvent* e) override {
        const QRect area = contentsRect();
        if (!area.contains(e->rect())) QFrame::paintEvent(e);  // the frame only when it is to be shown
        const Picture* p = FindPicture(id);
        if (!p) return;
        QPoint offset;
        if (QImage* window = PlainImage(redirected(&offset))) {
            ToImage(*window, offset, *p, e->region());
        } else {
            PaintPicture(*p, area, e->region());
        }
        if (!marker.isEmpty() && e->region().intersects(ShownMarker())) {
            QPainter painter(this);
            PaintMarker(painter);
        }
    }

    // What a held-back paint shows (PaintHeldBack): as a paint event would, into the window's
    // image whose corner is at `offset` in this widget.
    void PaintInto(QImage& window, QPoint offset, const QRegion& region) {
        const Picture* p = FindPicture(id);
        if (!p) return;
        ToImage(window, offset, *p, region);
        if (!marker.isEmpty() && region.intersects(ShownMarker())) {
            QPainter painter(&window);
            painter.translate(-offset);
            painter.setClipRegion(region);
            PaintMarker(painter);
        }
    }

    // The window's own image, the paint device of its backing store, where it is a plain image of
    // 32-bit pixels at one pixel per pixel: the common case, and the cheap one (no painter to set
    // up). Null where it is not, for instance while the canvas is grabbed into a picture of its
    // own.
    static QImage* PlainImage(QPaintDevice* device) {
        if (!device || device->devType() != QInternal::Image) return nullptr;
        auto* window = static_cast<QImage*>(device);
        const QImage::Format f = window->format();
        // Our pixels are opaque, which reads the same in each of these formats.
        if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) ||
            window->devicePixelRatio() != 1.0)
            return nullptr;
        return window;
    }

    // The region's part of the picture written straight into the window's image, whose corner
    // is at `offset` in this widget; scaled at a zoom. Widget pixel x shows the picture's pixels
    // from x * 100 / zoom (whole numbers, as the pointer is mapped back): above 100 % that one
    // pixel, so each becomes a block; below it the average of the pixels up to the next widget
    // pixel's, so that thin lines such as the grid stay visible.
    void ToImage(QImage& window, QPoint offset, const Picture& p, const QRegion& region) const {
        const QPoint origin = contentsRect().topLeft();
        const QRect shown(origin, ShownSize(QSize(p.w, p.h)));
        const QRect onWindow = window.rect().translated(offset);
        uchar* bits = window.bits();
        const qsizetype stride = window.bytesPerLine();
        for (const QRect& r : region) {
            const QRect part = r & shown & onWindow;
            if (part.isEmpty()) continue;
            uchar* to = bits + qsizetype(part.y() - offset.y()) * stride + qsizetype(part.x() - offset.x()) * 4;
            if (zoom != 100) {
                ScalePart(p, part.translated(-origin), to, stride);
                continue;
            }
            const uint32_t* from =
                p.pixels.data() + size_t(part.y() - origin.y()) * size_t(p.w) + (part.x() - origin.x());
            for (int y = 0; y < part.height(); ++y, from += p.w, to += stride)
                std::memcpy(to, from, size_t(part.width()) * 4);
        }
    }

    // Through a painter, where there is no plain image to write to.
    void PaintPicture(const Picture& p, QRect area, const QRegion& region) {
        QPainter painter(this);
        if (zoom != 100) {
            const QRect shown(area.topLeft(), ShownSize(QSize(p.w, p.h)));
            for (const QRect& r : region) {
                const QRect part = r & shown;
                if (part.isEmpty()) continue;
                QImage scaled(part.size(), QImage::Format_RGB32);
                ScalePart(p, part.translated(-area.topLeft()), scaled.bits(), scaled.bytesPerLine());
                painter.drawImage(part.topLeft(), scaled);
            }
            return;
        }
        // Shows the picture's memory as it is, without a copy.
        QImage image(reinterpret_cast<const uchar*>(p.pixels.data()), p.w, p.h, p.w * 4, QImage::Format_RGB32);
        const QRect picture(area.topLeft(), image.size());
        for (const QRect& r : region) {
            const QRect part = r & picture;
            if (!part.isEmpty()) painter.drawImage(part, image, part.translated(-area.topLeft()));
        }
    }

    // The size the drawing area shows at on the widget, at the zoom.
    QSize ShownSize(QSize drawingArea) const {
        if (zoom == 100) return drawingArea;
        return QSize(int(std::ceil(drawingArea.width() * zoom / 100.0)),
                     int(std::ceil(drawingArea.height() * zoom / 100.0)));
    }

    // The marker's rectangle on the widget: the widget pixels its picture pixels show in.
    QRect ShownMarker() const {
        const QPoint origin = contentsRect().topLeft();
        const int x0 = marker.left() * zoom / 100, y0 = marker.top() * zoom / 100;
        const int x1 = ((marker.right() + 1) * zoom + 99) / 100, y1 = ((marker.bottom() + 1) * zoom + 99) / 100;
        return QRect(origin.x() + x0, origin.y() + y0, x1 - x0, y1 - y0);
    }

    // A frame a picture pixel wide (at least one widget pixel) and a bar along the bottom.
    void PaintMarker(QPainter& painter) const {
        const QRect r = ShownMarker();
        const int line = std::max(1, zoom / 100), bar = std::max(2, r.height() / 6);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), line), markerColour);
        painter.fillRect(QRect(r.left(), r.top(), line, r.height()), markerColour);
        painter.fillRect(QRect(r.right() + 1 - line, r.top(), line, r.height()), markerColour);
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - bar, r.width(), bar), markerColour);
    }

    void SetMarker(QRect r, QColor colour) {
        if (r == marker && colour == markerColour) return;
        if (!marker.isEmpty()) Repaint(this, ShownMarker());
        marker = r;
        markerColour = colour;
        if (!marker.isEmpty()) Repaint(this, ShownMarker());
    }

    // Widget pixels `part` (from the drawing area's corner) of the scaled picture, rows `stride`
    // bytes apart from `to`.
    void ScalePart(const Picture& p, QRect part, uchar* to, qsizetype stride) const {
        static std::vector<int> from, upTo;  // each column's first picture pixel and the next column's
        from.resize(size_t(part.width()));
        upTo.resize(size_t(part.width()));
        for (int i = 0; i < part.width(); ++i) {
            const int x = part.x() + i;
            from[size_t(i)] = std::min(p.w - 1, x * 100 / zoom);
            upTo[size_t(i)] = std::clamp((x + 1) * 100 / zoom, from[size_t(i)] + 1, p.w);
        }
        for (int y = part.y(); y <= part.bottom(); ++y, to += stride) {
            auto* out = reinterpret_cast<uint32_t*>(to);
            const int y0 = std::min(p.h - 1, y * 100 / zoom);
            if (zoom >= 100) {
                const uint32_t* row = p.pixels.data() + size_t(y0) * size_t(p.w);
                for (int i = 0; i < part.width(); ++i) out[i] = row[from[size_t(i)]];
                continue;
            }
            const int y1 = std::clamp((y + 1) * 100 / zoom, y0 + 1, p.h);
            const uint32_t* top = p.pixels.data() + size_t(y0) * size_t(p.w);
            for (int i = 0; i < part.width(); ++i) {
                // Above 50 % most widget pixels show one picture pixel: no average to take.
                if (y1 - y0 == 1 && upTo[size_t(i)] - from[size_t(i)] == 1) {
                    out[i] = 0xFF000000u | top[from[size_t(i)]];
                    continue;
                }
                uint32_t r = 0, g = 0, b = 0, n = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    const uint32_t* row = p.pixels.data() + size_t(sy) * size_t(p.w);
                    for (int sx = from[size_t(i)]; sx < upTo[size_t(i)]; ++sx, ++n) {
                        r += row[sx] >> 16 & 0xFF;
                        g += row[sx] >> 8 & 0xFF;
                        b += row[sx] & 0xFF;
                    }
                }
                const Divider& d = Dividers(n);
                out[i] = 0xFF000000u | d(r + n / 2) << 16 | d(g + n / 2) << 8 | d(b + n / 2);
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        int bit = ButtonBit(e->button());
        if (!bit) return;
        TakeMovesDirectly(nullptr, nullptr, 0);  // what follows the press comes the toolkit's way first
        lastDirect = false;
        pressedHere |= bit;
        pointerInside = true;
        Report(bit == ButtonLeft ? ControlEventType::LeftDown : ControlEventType::RightDown,
               DrawingAreaPos(e->position()), HeldMask(e->buttons()));
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        mousePressEvent(e);  // the second press of a double click is a press as well
        if (ButtonBit(e->button()))
            Report(ControlEventType::DoubleClick, DrawingAreaPos(e->position()), HeldMask(e->buttons()));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        int bit = ButtonBit(e->button());
        if (!bit) return;
        QPoint at = DrawingAreaPos(e->position());
        int held = HeldMask(e->buttons());
        bool left = bit == ButtonLeft;
        TakeMovesDirectly(nullptr, nullptr, 0);
        lastDirect = false;
        Report(left ? ControlEventType::LeftUp : ControlEventType::RightUp, at, held);
        // A click: pressed here and released over this canvas's whole rectangle.
        if ((pressedHere & bit) && rect().contains(e->position().toPoint()))
            Report(left ? ControlEventType::LeftClick : ControlEventType::RightClick, at, held);
        pressedHere &= ~bit;
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        const int held = HeldMask(e->buttons());
        // Before a release the toolkit makes up a move to where the release is, when the last
        // move it saw was elsewhere: after moves taken directly, that is the last of them again.
        const bool repeat = lastDirect && held == lastDirectHeld && e->position() == lastDirectAt;
        lastDirect = false;
        if (!repeat) Moved(e->position(), held);
        // Everything read before this move has reached its widget: the next moves of a stroke
        // that began here can come straight here.
        TakeMovesDirectly(held && held == pressedHere ? this : nullptr, MovedDirectly, held);
    }

    static void MovedDirectly(QWidget* canvas, QPointF windowPos, int held) {
        auto* self = static_cast<Canvas*>(canvas);
        const QPointF at = windowPos - QPointF(self->mapTo(self->window(), QPoint(0, 0)));
        self->Moved(at, held);
        self->lastDirect = true;
        self->lastDirectAt = at;
        self->lastDirectHeld = held;
    }
    bool lastDirect = false;  // the last move came directly, to lastDirectAt with lastDirectHeld
    QPointF lastDirectAt;
    int lastDirectHeld = 0;

    void Moved(QPointF position, int held) {
        bool inside = Shows(position);
        bool entered = enterPending || (inside && !pointerInside);
        if (moveCounts.on && !entered && held) ++moveCounts.held[id];
        Report(entered ? ControlEventType::Enter : ControlEventType::Move, DrawingAreaPos(position), held);
        enterPending = false;
        pointerInside = inside;
    }

    void enterEvent(QEnterEvent*) override { enterPending = true; }

    void leaveEvent(QEvent*) override {
        enterPending = false;
        pointerInside = false;
        Report(ControlEventType::Leave, PointerNow(), HeldMask(QGuiApplication::mouseButtons()));
    }

    void wheelEvent(QWheelEvent* e) override {
        ControlEventInfo info;
        info.type = ControlEventType::Wheel;
        const QPoint at = DrawingAreaPos(e->position());
        info.x = at.x();
        info.y = at.y();
        info.buttons = HeldMask(e->buttons());
        info.wheel = e->angleDelta().y() / 120;  // notches of 15 degrees, reported in eighths of one
        info.modifiers = e->modifiers() & Qt::ControlModifier ? ModifierCtrl : 0;
        QueueControlEvent(id, info);
        // A scroll area around the canvas scrolls as well, but not with Ctrl, which zooms.
        if (info.modifiers & ModifierCtrl) e->accept();
        else e->ignore();
    }

    // The character a key types: printable, and without Ctrl, Alt or Meta held.
    static int TypedCharacter(const QKeyEvent* e) {
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
        const QString text = e->text();
        if (text.isEmpty()) return 0;
        const char32_t c = text.toUcs4().value(0);
        return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) ? int(c) : 0;
    }

    void keyPressEvent(QKeyEvent* e) override {
        ControlEventInfo info;
        info.type = ControlEventType::KeyDown;
        const QPoint at = PointerNow();
        info.x = at.x();
        info.y = at.y();
        info.buttons = HeldMask(QGuiApplication::mouseButtons());
        info.key = VirtualKey(e->key());
        info.character = TypedCharacter(e);
        info.modifiers = e->modifiers() & Qt::ControlModifier ? ModifierCtrl : 0;
        QueueControlEvent(id, info);
    }

    bool event(QEvent* e) override {
        // Asked before a key bound alone fires: a canvas that takes text keeps its characters.
        if (e->type() == QEvent::ShortcutOverride && takesText && TypedCharacter(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QFrame::event(e);
    }

    void keyReleaseEvent(QKeyEvent* e) override {
        if (e->isAutoRepeat()) return;  // only the real release counts
        Report(ControlEventType::KeyUp, PointerNow(), HeldMask(QGuiApplication::mouseButtons()), VirtualKey(e->key()));
    }

    void dragEnterEvent(QDragEnterEvent* e) override {
        if (DroppedPaths(e->mimeData()).empty()) return;
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }

    void dragMoveEvent(QDragMoveEvent* e) override {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }

    void dropEvent(QDropEvent* e) override {
        std::string paths = DroppedPaths(e->mimeData());
        if (paths.empty()) return;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        Event ev;
        ev.kind = EventKind::FilesDropped;
        ev.control = id;
        ev.text = paths;
        QueueEvent(ev);
    }
};

}  // namespace

QWidget* CreateCanvas(const ControlLayout& layout, QWidget* parent) {
    int border = std::max(layout.border, 0);
    int w = layout.w - 2 * border, h = layout.h - 2 * border;
    if (w <= 0 || h <= 0) return nullptr;
    auto* canvas = new Canvas(layout.id, parent);
    if (border > 0) {
        bool sunken = layout.options & OptSunkenBorder;
        // A two-pixel sunken panel is the classic well around a drawing area.
        canvas->setFrameStyle((border == 2 ? QFrame::WinPanel : QFrame::Panel) |
                              (sunken ? QFrame::Sunken : QFrame::Plain));
        canvas->setLineWidth(border);
    }
    canvas->setFocusPolicy(layout.options & OptTakesFocus ? Qt::ClickFocus : Qt::NoFocus);
    MakePicture(layout.id, w, h);
    return canvas;
}

QSize CanvasShownSize(QWidget* widget, QSize drawingArea) {
    auto* canvas = dynamic_cast<Canvas*>(widget);
    return canvas ? canvas->ShownSize(drawingArea) : drawingArea;
}

void SetCanvasZoom(int control, int percent) {
    auto* canvas = dynamic_cast<Canvas*>(ControlWidget(control));
    Picture* p = FindPicture(control);
    if (!canvas || !p) return;
    percent = std::clamp(percent, 10, 1600);
    if (percent == canvas->zoom) return;
    canvas->zoom = percent;
    const QMargins frame = canvas->contentsMargins();
    const QSize shown = CanvasShownSize(canvas, QSize(p->w, p->h));
    canvas->resize(shown.width() + frame.left() + frame.right(), shown.height() + frame.top() + frame.bottom());
    canvas->update();
}

void SetCanvasMarker(int control, int x, int y, int w, int h, Colour colour) {
    auto* canvas = dynamic_cast<Canvas*>(ControlWidget(control));
    if (!canvas) return;
    canvas->SetMarker(w > 0 && h > 0 ? QRect(x, y, w, h) : QRect(),
                      QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)));
}

void SetCanvasTakesText(int control, bool on) {
    if (auto* canvas = dynamic_cast<Canvas*>(ControlWidget(control))) canvas->takesText = on;
}

void BackendPictureChanged(int picture, const PictureRect* rects, int count) {
    QWidget* w = ControlWidget(picture);
    if (!w || !w->isVisible()) return;  // a hidden canvas is painted whole when it is shown
    // Only what can be seen: a canvas in a scroll area shows the part its viewport shows.
    QRect seen = w->rect();
    QPoint offset;
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        offset += c->pos();
        seen &= c->parentWidget()->rect().translated(-offset);
    }
    const QPoint origin = w->contentsRect().topLeft();
    const auto* canvas = dynamic_cast<const Canvas*>(w);
    const int zoom = canvas ? canvas->zoom : 100;
    for (int i = 0; i < count; ++i) {
        QRect r(rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        if (zoom != 100) {  // every widget pixel that shows some of the rectangle's pixels
            const int x0 = r.left() * zoom / 100 - 1, y0 = r.top() * zoom / 100 - 1;
            const int x1 = (r.right() + 1) * zoom / 100 + 2, y1 = (r.bottom() + 1) * zoom / 100 + 2;
            r = QRect(x0, y0, x1 - x0, y1 - y0);
        }
        r = r.translated(origin) & seen;
        if (!r.isEmpty()) Repaint(w, r);
    }
}

void PaintHeldBack() {
    std::vector<HeldBackPaint> paint;
    paint.swap(heldBack);
    // Window by window: every canvas's part written into the window's image, then shown at once.
    for (size_t i = 0; i < paint.size(); ++i) {
        if (!paint[i].canvas) continue;
        QWidget* window = paint[i].canvas->window();
        QBackingStore* store = window->backingStore();
        std::vector<HeldBackPaint> here;  // this window's canvases, taken from the list
        QRegion onWindow;
        for (size_t k = i; k < paint.size(); ++k)
            if (paint[k].canvas && paint[k].canvas->window() == window) {
                here.push_back(paint[k]);
                paint[k].canvas = nullptr;
                // Only what shows: a scroll area's viewport clips its canvas, a sibling may cover part.
                here.back().region &= here.back().canvas->visibleRegion();
                onWindow += here.back().region.translated(here.back().canvas->mapTo(window, QPoint(0, 0)));
            }
        // A hidden window is painted whole when it shows.
        if (onWindow.isEmpty() || !store || !window->windowHandle() || !window->isVisible()) continue;
        store->beginPaint(onWindow);
        QImage* image = Canvas::PlainImage(store->paintDevice());
        for (const HeldBackPaint& h : here) {
            auto* canvas = dynamic_cast<Canvas*>(h.canvas.data());
            if (image && canvas) canvas->PaintInto(*image, -canvas->mapTo(window, QPoint(0, 0)), h.region);
            else h.canvas->update(h.region);  // no image of our own to write to: the toolkit paints it
        }
        store->endPaint();
        if (image) store->flush(onWindow, window->windowHandle());
    }
}
