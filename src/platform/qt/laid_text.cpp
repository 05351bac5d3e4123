// SPDX-License-Identifier: MIT
// Layouts kept as glyphs and places. A glyph run drawn at the layout's position gives the
// same pixels as the layout drawing itself, glyph by glyph, so a part of the text can be
// painted alone: a glyph's pixels depend on its own index and place only.
#include "platform/qt/laid_text.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t FirstPrintable = 0x20, LastPrintable = 0x7e;

bool Printable(QChar c) { return c.unicode() >= FirstPrintable && c.unicode() <= LastPrintable; }

// What a text of numbers is made of: digits and the separators between them.
bool OfNumbers(QChar c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u' '; }

// The glyph runs of `text` laid out on one line, as long as it is.
QList<QGlyphRun> OnOneLine(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Whether the ten digits lay out alike in `font`: each of them between any two characters of
// a text of numbers, and at either end of a line (where only a bearing that reaches out counts).
bool DigitsAlike(const QFont& font) {
    QString each, zeros;  // every such character before and after every digit
    for (char16_t c = FirstPrintable; c <= LastPrintable; ++c)
        for (char16_t d = u'0'; d <= u'9' && OfNumbers(QChar(c)); ++d) {
            each += QChar(c);
            each += QChar(d);
            zeros += QChar(c);
            zeros += QChar(u'0');
        }
    const QList<QGlyphRun> a = OnOneLine(each, font), b = OnOneLine(zeros, font);
    if (a.size() != 1 || b.size() != 1 || a[0].positions() != b[0].positions()) return false;
    const QFontMetricsF metrics(font);
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (std::min(metrics.leftBearing(QChar(d)), 0.0) != std::min(metrics.leftBearing(QChar(u'0')), 0.0) ||
            std::min(metrics.rightBearing(QChar(d)), 0.0) != std::min(metrics.rightBearing(QChar(u'0')), 0.0))
            return false;
    return true;
}

}  // namespace

GlyphTable MakeGlyphTable(const QFont& font) {
    GlyphTable table;
    QString printable;
    for (char16_t c = FirstPrintable; c <= LastPrintable; ++c) printable += QChar(c);
    const QList<QGlyphRun> runs = OnOneLine(printable, font);
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != printable.size()) return table;  // none by glyph
    table.font = runs[0].rawFont();
    for (qsizetype i = 0; i < printable.size(); ++i) {
        const quint32 glyph = runs[0].glyphIndexes()[i];
        table.of[printable[i].unicode()] = glyph;
        table.ink[printable[i].unicode()] = table.font.boundingRect(glyph);
    }
    table.digitsAlike = DigitsAlike(font);
    return table;
}

std::shared_ptr<LaidText> RecordLayout(std::unique_ptr<QTextLayout> layout, const QString& text,
                                       const GlyphTable& glyphs) {
    auto laid = std::make_shared<LaidText>();
    laid->text = text;
    laid->position = layout->position();
    bool byGlyph = glyphs.font.isValid();
    int next = 0;  // the lines must hold the text's characters in order
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        laid->lines.push_back({line.textStart(), line.textLength(), line.y(), line.height()});
        byGlyph = byGlyph && line.textStart() == next;
        next = line.textStart() + line.textLength();
        if (!byGlyph || line.textLength() == 0) continue;
        const QList<QGlyphRun> runs = line.glyphRuns();
        if (runs.size() != 1 || runs[0].rawFont() != glyphs.font ||
            runs[0].glyphIndexes().size() != line.textLength()) {
            byGlyph = false;
            continue;
        }
        const QList<quint32> indexes = runs[0].glyphIndexes();
        const QList<QPointF> positions = runs[0].positions();
        for (int k = 0; k < line.textLength() && byGlyph; ++k) {
            const QChar c = text[line.textStart() + k];
            byGlyph = Printable(c) && glyphs.of[c.unicode()] == indexes[k];
            laid->at.push_back(positions[k]);
            // A glyph's advance ends where the next one starts, the line's last at the line's end.
            laid->end.push_back(k + 1 < line.textLength() ? positions[k + 1].x()
                                                          : positions[0].x() + line.naturalTextWidth());
        }
    }
    laid->byGlyph = byGlyph && next == text.size();
    if (laid->byGlyph) {
        laid->font = glyphs.font;
    } else {
        laid->at.clear();
        laid->end.clear();
        laid->layout = std::move(layout);
    }
    return laid;
}

QString ShapeKey(const QString& text, const GlyphTable& glyphs) {
    if (!glyphs.digitsAlike) return text;
    QString key = text;
    for (QChar& c : key) {
        if (!OfNumbers(c)) return text;
        if (c != u',' && c != u' ') c = QChar(u'0');
    }
    return key;
}

namespace {

// Beyond the box of a glyph's outline, the pixels its rendering may touch: smoothed edges,
// and hinting that moves an outline by a fraction of a pixel.
constexpr qreal InkMargin = 2;

// The box of the ink of character i of `text` laid out as `t`, or of its advance where that
// reaches further, in the viewport.
QRectF InkBox(const LaidText& t, const QString& text, const GlyphTable& glyphs, const LaidLine& line, int i) {
    const QPointF at = t.at[size_t(i)];
    const QRectF advance(at.x(), line.top, t.end[size_t(i)] - at.x(), line.height);
    return (advance | glyphs.ink[text[i].unicode()].translated(at))
        .adjusted(-InkMargin, -InkMargin, InkMargin, InkMargin)
        .translated(t.position);
}

}  // namespace

QRegion Differing(const LaidText& before, const QString& was, const LaidText& after, const QString& is,
                  const GlyphTable& glyphs, const QRect& whole) {
    if (!before.byGlyph || !after.byGlyph || before.lines.size() != after.lines.size() ||
        before.position != after.position)
        return whole;
    // The same character at the same place: the same pixels.
    auto alike = [&](int i, int j) { return was[i] == is[j] && before.at[size_t(i)] == after.at[size_t(j)]; };
    QRegion region;
    auto add = [&](const LaidText& t, const QString& text, const LaidLine& line, int from, int to) {
        QRectF box;
        for (int i = from; i < to; ++i) box |= InkBox(t, text, glyphs, line, i);
        if (!box.isEmpty()) region += box.toAlignedRect();
    };
    for (size_t l = 0; l < after.lines.size(); ++l) {
        const LaidLine &a = before.lines[l], &b = after.lines[l];
        if (a.top != b.top || a.height != b.height) return whole;
        const int n = std::min(a.length, b.length);
        int same = 0;  // characters alike at the start of the line
        while (same < n && alike(a.start + same, b.start + same)) ++same;
        if (same == a.length && same == b.length) continue;
        int sameEnd = 0;  // ... and at its end
        while (sameEnd < n - same && alike(a.start + a.length - 1 - sameEnd, b.start + b.length - 1 - sameEnd))
            ++sameEnd;
        add(before, was, a, a.start + same, a.start + a.length - sameEnd);
        add(after, is, b, b.start + same, b.start + b.length - sameEnd);
    }
    return region & whole;
}

void PaintLaidText(QPainter& painter, const LaidText& laid, const QString& text, const GlyphTable& glyphs,
                   const QRegion& region) {
    if (!laid.byGlyph) {
        if (laid.layout) laid.layout->draw(&painter, QPointF(0, 0));
        return;
    }
    // Only the glyphs whose ink may reach into the region.
    const QRectF box = region.boundingRect();
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const LaidLine& line : laid.lines)
        for (int i = line.start; i < line.start + line.length; ++i) {
            if (!InkBox(laid, text, glyphs, line, i).intersects(box)) continue;
            indexes.push_back(glyphs.of[text[i].unicode()]);
            positions.push_back(laid.at[size_t(i)]);
        }
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(laid.font);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun(laid.position, run);
}
