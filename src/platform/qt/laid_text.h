// SPDX-License-Identifier: MIT
// A text laid out once by the toolkit and kept as each character's glyph and place, so that
// the text can be painted again, in part, without a new layout; and so can every other text
// that the toolkit lays out alike.
#pragma once

#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QTextLayout;

struct LaidLine {
    int start = 0, length = 0;  // its characters
    qreal top = 0, height = 0;
};

struct LaidText {
    QString text;      // the text it was laid out for
    QPointF position;  // of the layout, in the viewport
    std::vector<LaidLine> lines;
    // One glyph per character, all of `font`: each glyph's origin (on the baseline, from
    // `position`) and where its advance ends, in the text's order. Such a layout also serves
    // every text of its shape (ShapeKey), with that text's glyphs at these places.
    bool byGlyph = false;
    QRawFont font;
    std::vector<QPointF> at;
    std::vector<qreal> end;
    std::unique_ptr<QTextLayout> layout;  // kept only where not byGlyph, to paint it as it is
};

// The glyphs of the printable ASCII characters in one font, and whether its ten digits lay
// out alike: the same advance and bearings, and the same distance to every digit, comma and
// space before and after them.
struct GlyphTable {
    QRawFont font;
    std::array<quint32, 128> of{};  // by character; 0 for the others
    std::array<QRectF, 128> ink{};  // ... and the box of its ink, from its origin
    bool digitsAlike = false;
};
GlyphTable MakeGlyphTable(const QFont& font);

// The record of a layout just made (lines created, position set) for `text`.
std::shared_ptr<LaidText> RecordLayout(std::unique_ptr<QTextLayout> layout, const QString& text,
                                       const GlyphTable& glyphs);

// What lays `text` out: texts of one key lay out alike in a font with `glyphs`. In a text of
// numbers (digits, commas and spaces) the digits count as one where the font lays them out
// alike; any other text is its own key.
QString ShapeKey(const QString& text, const GlyphTable& glyphs);

// Where `is` laid out as `after` shows other pixels than `was` laid out as `before`: in each
// line, the characters from the first that differs (or moved) to the last, with room for ink.
// `whole` where the lines themselves differ.
QRegion Differing(const LaidText& before, const QString& was, const LaidText& after, const QString& is,
                  const GlyphTable& glyphs, const QRect& whole);

// Paints `text` laid out as `laid` (its own text, or one of its shape) where `region` is.
void PaintLaidText(QPainter& painter, const LaidText& laid, const QString& text, const GlyphTable& glyphs,
                   const QRegion& region);
