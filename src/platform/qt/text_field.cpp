// SPDX-License-Identifier: MIT
// Setting the text of a multi-line text field: replaced within its one document, which lays
// out only that block again, and left as a new plain text would leave the field.
//
// A field that wraps after separators has a document layout of its own that ends a line only
// right after a separator (a text such as "255,255,...,255" is one word to the toolkit's line
// breaking, which would then break it anywhere): each line takes what the toolkit fits into
// the width, cut back to just after its last separator. The text itself stays exactly as
// given, and the lines are placed and painted as the toolkit's own document layout places
// and paints them. Side margins set with the text keep a text on two lines centred where the
// field has always shown it.
//
// Such a field shows a text the program sets by painting it itself, laid out as its document
// lays it out, until something needs the document (a press, a key, the focus, a resize, a
// read of the text): only then does the document take the text. A stroke in the glyph editor
// sets a new text at every changed byte, and this spares the document's edit and layout each
// time. Its layouts are kept by the texts' shapes: a stroke's next text mostly lays out as one
// seen before, with other digits, and then needs no layout of its own.
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/qt/laid_text.h"
#include "platform/qt/qt_backend.h"

// The document takes the text, laid out at once.
void SetDocumentText(QTextEdit* field, const QString& text);

namespace {

// Whether a line may end after `c`: after a comma or another separator, or a space; never
// inside a number or a word.
bool BreaksAfter(QChar c) { return !c.isLetterOrNumber(); }

// Lays out the lines of `layout` (begun, its text option wrapping anywhere) for its `text` in
// `width`, from the layout's top: each line holds what the toolkit fits into the width, cut
// back to just after the last character it may break after where the text goes on. Only a
// number or word wider than a whole line is broken inside. The lines are spaced as the
// toolkit's document layout spaces a block's lines (their leading included, each line's
// ascent, descent and leading rounded up). Returns the height of the lines.
qreal LayLines(QTextLayout& layout, const QString& text, qreal width) {
    qreal y = 0, bottom = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        const int start = line.textStart(), fits = line.textLength();
        int end = start + fits;
        while (end < text.size() && end > start && !BreaksAfter(text[end - 1])) --end;
        if (end > start && end < start + fits) {
            // Exactly the characters before the break: the columns count glyphs, and a
            // ligature makes fewer glyphs than characters.
            for (int glyphs = end - start; glyphs > 0; --glyphs) {
                line.setNumColumns(glyphs, width);
                if (line.textLength() <= end - start) break;
            }
            if (line.textLength() != end - start) line.setLineWidth(width);  // no such line: as it fits
        }
        line.setPosition(QPointF(0, y));
        bottom = y + line.height();
        y += std::ceil(line.ascent() + line.descent() + line.leading());
    }
    return bottom;
}

// Where a document's text lies in a page `page` wide (unbounded where negative): inside the
// root frame's margins, border and padding, each taken in the toolkit's fixed-point steps of
// 1/64 pixel as its own document layout takes them, so that the lines lie where it puts them.
struct TextBox {
    qreal left, right, top, bottom, width;
};
TextBox TextBoxOf(const QTextFrameFormat& frame, qreal page) {
    auto steps = [](qreal v) { return std::trunc(v * 64) / 64; };
    const qreal inside = steps(frame.border()) + steps(frame.padding());
    TextBox box{steps(frame.leftMargin()) + inside, steps(frame.rightMargin()) + inside,
                steps(frame.topMargin()) + inside, steps(frame.bottomMargin()) + inside, 1e9};
    if (page >= 0) box.width = steps(page) - box.left - box.right;
    return box;
}

// The text a block's layout holds: the block's, and the input method's text being composed.
QString LaidOutText(const QTextBlock& block) {
    QString text = block.text();
    if (const QTextLayout* layout = block.layout(); !layout->preeditAreaText().isEmpty())
        text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
    return text;
}

// The layout of a document whose lines end only after a separator: each block laid out by
// LayLines within the root frame's margins, with the document's text option, and painted with
// the cursor and selections as the toolkit's own document layout paints them.
class SeparatorLayout final : public QAbstractTextDocumentLayout {
public:
    explicit SeparatorLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}

    void draw(QPainter* painter, const PaintContext& context) override {
        bool ok = false;
        int cursorWidth = property("cursorWidth").toInt(&ok);
        if (!ok) cursorWidth = 1;
        const QPen pen = painter->pen();
        painter->setPen(context.palette.color(QPalette::Text));
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            QTextLayout* layout = block.layout();
            const int at = block.position(), length = block.length();
            QList<QTextLayout::FormatRange> selections;
            for (const Selection& selection : context.selections) {
                const int from = selection.cursor.selectionStart() - at, to = selection.cursor.selectionEnd() - at;
                if (from < length && to > 0 && to > from) selections.push_back({from, to - from, selection.format});
            }
            layout->draw(painter, QPointF(0, 0), selections, context.clip);
            if (context.cursorPosition >= at && context.cursorPosition < at + length)
                layout->drawCursor(painter, QPointF(0, 0), context.cursorPosition - at, cursorWidth);
            else if (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())
                layout->drawCursor(painter, QPointF(0, 0), layout->preeditAreaPosition() - (context.cursorPosition + 2),
                                   cursorWidth);
        }
        painter->setPen(pen);
    }

    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override {
        // The line at the point's height (or the one above a gap between lines); above all
        // lines the text's start, below them its end, as the toolkit's document layout has it.
        auto within = [&](const QTextBlock& block, const QTextLine& line) {
            const QPointF at = point - block.layout()->position();
            if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(at)) return -1;
            return block.position() + line.xToCursor(at.x());
        };
        QTextBlock hit;
        QTextLine line;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine candidate = layout->lineAt(i);
                const qreal top = layout->position().y() + candidate.y();
                if (point.y() < top) return line.isValid() ? within(hit, line) : accuracy == Qt::ExactHit ? -1 : 0;
                if (point.y() < top + candidate.height()) return within(block, candidate);
                hit = block;
                line = candidate;
            }
        }
        if (!line.isValid() || accuracy == Qt::ExactHit) return -1;
        return hit.position() + hit.length() - 1;  // below every line
    }

    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return size; }
    QRectF frameBoundingRect(QTextFrame*) const override { return QRectF(QPointF(0, 0), size); }

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (!block.isValid()) return {};
        const QTextLayout* layout = block.layout();
        QRectF box = layout->boundingRect();
        box.moveTopLeft(layout->position());
        return box;
    }

protected:
    void documentChanged(int, int, int) override {
        const QSizeF before = size;
        LayOut();
        if (size != before) emit documentSizeChanged(size);
        emit update(QRectF(QPointF(0, 0), size.expandedTo(before)));
    }

private:
    void LayOut() {
        QTextDocument* doc = document();
        const TextBox box = TextBoxOf(doc->rootFrame()->frameFormat(), doc->textWidth());
        qreal y = box.top, widest = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            QTextOption option = doc->defaultTextOption();
            Qt::LayoutDirection direction = format.layoutDirection();
            if (direction == Qt::LayoutDirectionAuto) direction = option.textDirection();
            if (direction == Qt::LayoutDirectionAuto) direction = block.textDirection();
            option.setTextDirection(direction);
            option.setTabs(format.tabPositions());
            const Qt::Alignment align =
                format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
            option.setAlignment(QStyle::visualAlignment(direction, align));
            QTextLayout* layout = block.layout();
            layout->setTextOption(option);
            layout->beginLayout();
            const qreal height = LayLines(*layout, LaidOutText(block), box.width);
            layout->endLayout();
            layout->setPosition(QPointF(box.left, y));
            block.setLineCount(layout->lineCount());
            y += height;
            widest = std::max(widest, layout->boundingRect().width());
        }
        size = QSizeF(std::max(doc->textWidth(), box.left + widest + box.right), y + box.bottom);
    }

    QSizeF size;
};

class SeparatorWrap;
QHash<const QTextEdit*, SeparatorWrap*> wraps;  // each field's, while it lives

class SeparatorWrap final : public QObject {
public:
    // The program's text is being set, with its margins.
    bool settingText = false;

    explicit SeparatorWrap(QTextEdit* f) : QObject(f), field(f) {
        connect(field, &QTextEdit::textChanged, this, [this] { Refit(); });
        // The document changed by other hands than Settle's: it shows its own text again, all
        // of the field painted anew (its layout repaints only where its own text lies).
        connect(field->document(), &QTextDocument::contentsChanged, this, [this] {
            if (showing) field->viewport()->update();
            showing = false;
        });
        field->viewport()->installEventFilter(this);  // the viewport gets its size late when hidden
        field->installEventFilter(this);
    }
    ~SeparatorWrap() override { wraps.remove(field); }

    // The root frame's format for `text` in the field's width: its side margins.
    QTextFrameFormat FrameFor(const QString& text) {
        QTextDocument* doc = field->document();
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        const int width = field->viewport()->width();
        if (width != fittedWidth || sides.size() > 1024) sides.clear();  // a stroke revisits a few texts
        fittedWidth = width;
        auto known = sides.constFind(text);
        if (known == sides.cend()) known = sides.insert(text, SideMargin(doc, text, width));
        frame.setLeftMargin(*known);
        frame.setRightMargin(*known);
        return frame;
    }

    // After the user's typing, a new plain text or a new size.
    void Refit() {
        if (settingText) return;  // the margins came with the text
        QTextFrameFormat frame = FrameFor(field->toPlainText());
        QTextFrame* root = field->document()->rootFrame();
        if (root->frameFormat() != frame) root->setFrameFormat(frame);
    }

    // A text set while the field is not in use: painted here until the document takes it.
    // Only what differs from the text shown before is painted again.
    void Show(const QString& text) {
        std::shared_ptr<const LaidText> layout = Lay(text);
        const QRect whole = field->viewport()->rect();
        const QRegion changed =
            showing && laid ? Differing(*laid, shown, *layout, text, *glyphs, whole) : QRegion(whole);
        shown = text;
        laid = std::move(layout);
        showing = true;
        if (!changed.isEmpty()) field->viewport()->update(changed);
    }

    // The document takes the text painted so far.
    void Settle() {
        if (!showing) return;
        showing = false;
        QSignalBlocker quiet(field);  // still the program's own text, not the user's typing
        SetDocumentText(field, shown);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
            if (showing && watched == field->viewport()) {
                Paint(static_cast<QPaintEvent*>(e)->region());
                return true;
            }
            break;
        case QEvent::Resize:
            Settle();
            if (watched == field->viewport()) Refit();
            break;
        case QEvent::FontChange:
            // What was painted here and the margins kept were for the font before: the document
            // takes the text, and is fitted again once it has the new font.
            Settle();
            sides.clear();
            shapes.clear();
            glyphs.reset();
            laid.reset();
            QMetaObject::invokeMethod(
                this, [this] { Refit(); }, Qt::QueuedConnection);
            break;
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::Wheel: Settle(); break;
        default: break;
        }
        return false;
    }

private:
    static bool IsSeparator(QChar c) { return !c.isLetterOrNumber() && !c.isSpace(); }

    // The side margins for `text`: the document margin where the text fits on one line, or
    // where no line width below narrows it as described. LayLines makes the breaks whatever
    // the margins are; the margins keep a text on two lines where the field has always shown
    // it, to the pixel (where a line is centred depends, by a fraction of a pixel, on the
    // width it is centred in).
    //
    // On two lines, the first ends after its last separator that fits and the second holds
    // the rest: the line width takes the wider of the two and leaves out the first character
    // after the break. It is taken half-way between those bounds, away from both, since the
    // document reckons the width from the margins in its own fixed-point steps.
    static qreal SideMargin(QTextDocument* doc, const QString& text, int width) {
        const qreal margin = doc->documentMargin();
        const qreal room = width - 2 * margin;
        if (room <= 0 || text.isEmpty() || text.contains(QChar('\n'))) return margin;
        const QTextOption option = doc->defaultTextOption();
        QTextLayout wrapped(text, doc->defaultFont());
        wrapped.setTextOption(option);
        wrapped.beginLayout();
        QTextLine first = wrapped.createLine();
        first.setLineWidth(room);
        const int fits = first.textLength();
        wrapped.endLayout();
        if (fits >= text.size()) return margin;
        int end = fits;  // just after the last separator on the first line
        while (end > 0 && !IsSeparator(text[end - 1])) --end;
        if (end == 0) return margin;
        // Where each character ends on one unbroken line, from the line's start.
        QTextOption unbroken = option;
        unbroken.setWrapMode(QTextOption::NoWrap);
        unbroken.setAlignment(Qt::AlignLeft);
        QTextLayout whole(text, doc->defaultFont());
        whole.setTextOption(unbroken);
        whole.beginLayout();
        const QTextLine all = whole.createLine();
        whole.endLayout();
        auto x = [&all](int i) { return all.cursorToX(i) - all.cursorToX(0); };
        const qreal widest = std::max(x(end), x(int(text.size())) - x(end));
        // The first line and one more character; at most the whole field, into the margins.
        const qreal tooWide = std::min(x(end + 1), qreal(width));
        if (tooWide - widest < 2 * Slack) return margin;
        const qreal line = (widest + tooWide) / 2;
        // The document's own line breaking at that width: after the separator, and two lines.
        QTextLayout check(text, doc->defaultFont());
        check.setTextOption(option);
        check.beginLayout();
        QTextLine one = check.createLine();
        one.setLineWidth(line);
        QTextLine two = check.createLine();
        two.setLineWidth(line);
        const bool twoLines = one.textLength() == end && two.textStart() + two.textLength() == text.size();
        check.endLayout();
        return twoLines ? (width - line) / 2 : margin;
    }

    // The least room on either side of the chosen line width (pixels): many steps of the
    // document's fixed-point arithmetic.
    static constexpr qreal Slack = 0.25;

    // The font the field's texts are laid out in: the document's, shaped as the document
    // shapes them (a font may space its digits otherwise without).
    QFont LayoutFont() const { return field->document()->defaultFont(); }

    // The width the document lays its text out in.
    qreal LayoutWidth() const {
        const QTextDocument* doc = field->document();
        return doc->textWidth() >= 0 ? doc->textWidth() : field->viewport()->width();
    }

    // The text as the document lays it out (SeparatorLayout) at its place in the viewport.
    std::unique_ptr<QTextLayout> LayOut(const QString& text) {
        QTextDocument* doc = field->document();
        const TextBox box = TextBoxOf(FrameFor(text), LayoutWidth());
        auto layout = std::make_unique<QTextLayout>(text, LayoutFont());
        layout->setTextOption(doc->defaultTextOption());
        layout->setCacheEnabled(true);  // shaped once, for the lines and the drawing
        layout->beginLayout();
        LayLines(*layout, text, box.width);
        layout->endLayout();
        layout->setPosition(QPointF(box.left, box.top));
        return layout;
    }

    // The layout of `text`: one kept for its shape at this width, or a new one.
    std::shared_ptr<const LaidText> Lay(const QString& text) {
        if (!glyphs) glyphs = std::make_unique<GlyphTable>(MakeGlyphTable(LayoutFont()));
        const std::pair<int, qreal> width{field->viewport()->width(), LayoutWidth()};
        if (width != shapesWidth || shapes.size() > 1024) shapes.clear();  // a stroke revisits a few shapes
        shapesWidth = width;
        const QString key = ShapeKey(text, *glyphs);
        if (auto known = shapes.constFind(key); known != shapes.cend() && ((*known)->byGlyph || (*known)->text == text))
            return *known;
        std::shared_ptr<const LaidText> made = RecordLayout(LayOut(text), text, *glyphs);
        shapes.insert(key, made);
        return made;
    }

    // The text laid out by Show, with neither cursor nor selection.
    void Paint(const QRegion& region) {
        if (!laid) return;
        QPainter painter(field->viewport());
        painter.setPen(field->palette().color(QPalette::Text));
        PaintLaidText(painter, *laid, shown, *glyphs, region);
    }

    QTextEdit* field;
    QHash<QString, qreal> sides;  // the side margins of texts shown at this width
    int fittedWidth = -1;
    std::unique_ptr<GlyphTable> glyphs;                      // of LayoutFont
    QHash<QString, std::shared_ptr<const LaidText>> shapes;  // layouts by ShapeKey, at this width
    std::pair<int, qreal> shapesWidth{-1, -1};
    QString shown;                         // the text painted here
    std::shared_ptr<const LaidText> laid;  // ... laid out
    bool showing = false;                  // ... instead of the document's
};

}  // namespace

void WrapAfterSeparator(QTextEdit* field) {
    QTextDocument* doc = field->document();
    auto* layout = new SeparatorLayout(doc);
    layout->setProperty("cursorWidth", doc->documentLayout()->property("cursorWidth"));  // the field's caret
    doc->setDocumentLayout(layout);
    auto* wrap = new SeparatorWrap(field);
    wraps.insert(field, wrap);
    doc->rootFrame()->setFrameFormat(wrap->FrameFor(field->toPlainText()));
}

namespace {

SeparatorWrap* WrapOf(QTextEdit* field) { return wraps.value(field); }

}  // namespace

void SetTextFieldText(QTextEdit* field, const QString& text) {
    SeparatorWrap* wrap = WrapOf(field);
    if (wrap && !field->hasFocus()) {
        wrap->Show(text);
        field->horizontalScrollBar()->setValue(0);
        field->verticalScrollBar()->setValue(0);
        return;
    }
    if (wrap) wrap->Settle();
    SetDocumentText(field, text);
}

void SetDocumentText(QTextEdit* field, const QString& text) {
    QTextDocument* doc = field->document();
    const int old = doc->characterCount() - 1;  // without the closing separator
    QTextCursor edit(doc);
    edit.beginEditBlock();  // one change, laid out once: the field hears of it once
    SeparatorWrap* wrap = WrapOf(field);
    if (wrap) {
        QTextFrameFormat frame = wrap->FrameFor(text);
        if (doc->rootFrame()->frameFormat() != frame) doc->rootFrame()->setFrameFormat(frame);
        wrap->settingText = true;
    }
    // The new text after the old, then the old removed: the field's cursor at the start stays
    // there, which spares moving it back and bringing it into view.
    edit.movePosition(QTextCursor::End);
    edit.insertText(text);
    edit.setPosition(0);
    edit.setPosition(old, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    edit.endEditBlock();
    if (wrap) wrap->settingText = false;
    // No undo steps, not modified, the cursor at the start and the view at the top left.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    if (const QTextCursor at = field->textCursor(); at.position() != 0 || at.hasSelection())
        field->setTextCursor(QTextCursor(doc));
    field->horizontalScrollBar()->setValue(0);
    field->verticalScrollBar()->setValue(0);
}

QString TextFieldText(QTextEdit* field) {
    if (SeparatorWrap* wrap = WrapOf(field)) wrap->Settle();
    return field->toPlainText();
}
