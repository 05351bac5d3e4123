// SPDX-License-Identifier: MIT
// Canvases: a frame around a retained picture, reporting pointer, key and drop events.
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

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

struct Canvas final : QFrame {
    int id;
    bool enterPending = false;  // the next move is the first since the pointer came in
    // Where the last move was. While a button is held the canvas gets every move and Qt
    // sends no enter or leave, so the moves themselves tell when the pointer comes back.
    bool pointerInside = false;
    int pressedHere = 0;  // buttons whose press this canvas received, not yet released

    Canvas(int control, QWidget* parent) : QFrame(parent), id(control) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QPoint DrawingAreaPos(QPointF widgetPos) const {
        return QPoint(int(std::floor(widgetPos.x())), int(std::floor(widgetPos.y()))) - contentsRect().topLeft();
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
        Picture* p = FindPicture(id);
        if (!p) return;
        if (CopyToWindow(*p, area.topLeft(), e->region())) return;
        // Shows the picture's memory as it is, without a copy.
        QImage image(reinterpret_cast<const uchar*>(p->pixels.data()), p->w, p->h, p->w * 4, QImage::Format_RGB32);
        const QRect picture(area.topLeft(), image.size());
        QPainter painter(this);
        for (const QRect& r : e->region()) {
            const QRect part = r & picture;
            if (!part.isEmpty()) painter.drawImage(part, image, part.translated(-area.topLeft()));
        }
    }

    // Copies the region's part of the picture straight into the window's own image, the
    // paint device of its backing store, where that is a plain image of 32-bit pixels at one
    // pixel per pixel: the common case, and the cheap one (no painter to set up). False where
    // it is not, for instance while the canvas is grabbed into a picture of its own.
    bool CopyToWindow(const Picture& p, QPoint origin, const QRegion& region) const {
        QPoint offset;
        QPaintDevice* device = redirected(&offset);
        if (!device || device->devType() != QInternal::Image) return false;
        auto* window = static_cast<QImage*>(device);
        const QImage::Format f = window->format();
        // Our pixels are opaque, which reads the same in each of these formats.
        if ((f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) ||
            window->devicePixelRatio() != 1.0)
            return false;
        const QRect picture(origin, QSize(p.w, p.h));
        const QRect onWindow = window->rect().translated(offset);  // the window's image, in this widget
        uchar* bits = window->bits();
        const qsizetype stride = window->bytesPerLine();
        for (const QRect& r : region) {
            const QRect part = r & picture & onWindow;
            if (part.isEmpty()) continue;
            const uint32_t* from =
                p.pixels.data() + size_t(part.y() - origin.y()) * size_t(p.w) + (part.x() - origin.x());
            uchar* to = bits + qsizetype(part.y() - offset.y()) * stride + qsizetype(part.x() - offset.x()) * 4;
            for (int y = 0; y < part.height(); ++y, from += p.w, to += stride)
                std::memcpy(to, from, size_t(part.width()) * 4);
        }
        return true;
    }

    void mousePressEvent(QMouseEvent* e) override {
        int bit = ButtonBit(e->button());
        if (!bit) return;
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
        Report(left ? ControlEventType::LeftUp : ControlEventType::RightUp, at, held);
        // A click: pressed here and released over this canvas's whole rectangle.
        if ((pressedHere & bit) && rect().contains(e->position().toPoint()))
            Report(left ? ControlEventType::LeftClick : ControlEventType::RightClick, at, held);
        pressedHere &= ~bit;
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        bool inside = Shows(e->position());
        bool entered = enterPending || (inside && !pointerInside);
        if (moveCounts.on && !entered && e->buttons()) ++moveCounts.held[id];
        Report(entered ? ControlEventType::Enter : ControlEventType::Move, DrawingAreaPos(e->position()),
               HeldMask(e->buttons()));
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
        Report(ControlEventType::Wheel, DrawingAreaPos(e->position()), HeldMask(e->buttons()));
        e->ignore();  // a scroll area around the canvas scrolls as well
    }

    void keyPressEvent(QKeyEvent* e) override {
        Report(ControlEventType::KeyDown, PointerNow(), HeldMask(QGuiApplication::mouseButtons()),
               VirtualKey(e->key()));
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
    for (int i = 0; i < count; ++i) {
        const QRect r = QRect(rects[i].x, rects[i].y, rects[i].w, rects[i].h).translated(origin) & seen;
        if (!r.isEmpty()) w->update(r);
    }
}
