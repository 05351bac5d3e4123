// SPDX-License-Identifier: MIT
// The glyph data field shows a text the program sets exactly as a new plain text shows, and
// the user's edits never outlive the next text the program sets.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>
#include <string>
#include <vector>

#include "laid_text.h"
#include "qt_support.h"

namespace {

class DataField : public RunningEditorTest {
protected:
    QTextEdit* Field() { return qobject_cast<QTextEdit*>(ControlWidget(GlyphDataField)); }

    // What the field shows, as the toolkit paints it.
    QImage Shown() { return Field()->grab().toImage(); }

    // What it shows once the document itself holds the text, set as a new plain text.
    QImage ShownByTheDocument(const QString& text) {
        Field()->setPlainText(text);
        return Shown();
    }
};

const char* const Texts[] = {
    "0,0,0,0,0,0,0,0",                  // the start
    "16,0,0,0,0,0,0,0",                 // one pixel
    "24,60,102,126,102,102,102,0",      // a letter
    "255,255,255,255,255,255,255,255",  // the longest: wider than the field
    "1,2,3,4,5,6,7,8",
};

TEST_F(DataField, ShowsEachTextAsItsDocumentWould) {
    for (bool enabled : {true, false}) {
        WindowWidget(MainWindow)->setEnabled(enabled);  // a modal dialog disables the windows
        for (const char* text : Texts) {
            SetControlText(GlyphDataField, text);
            const QImage shown = Shown();
            EXPECT_EQ(ControlText(GlyphDataField), text);
            EXPECT_EQ(Shown(), shown) << text << ": the same once read back";
            EXPECT_EQ(ShownByTheDocument(text), shown) << text << (enabled ? "" : ", disabled");
        }
    }
}

// A stroke sets text after text; the field repaints only what changed, and after each one the
// screen shows what the document itself shows for that text. Also in a large slanted font,
// whose glyphs' ink reaches beyond their advance into their neighbours'.
TEST_F(DataField, TheScreenFollowsEachTextOfAStroke) {
    const char* const stroke[] = {
        "0,0,0,0,0,0,0,0",
        "16,0,0,0,0,0,0,0",                 // longer at the start
        "16,0,0,8,0,0,0,0",                 // one digit in the middle
        "16,0,0,9,0,0,0,0",                 // ... another of the same width or not
        "16,0,0,9,0,0,0,255",               // at the end
        "255,255,255,255,255,255,255,255",  // now on two lines
        "255,255,255,255,255,255,255,254",  // the second line's end
        "255,255,255,255,0,255,255,254",    // where the lines break
        "255,255,255,255,255,255,255,254",
        "1,2,3,4,5,6,7,8",       // back on one line
        "1,2,3,4,5,6,7,\u00bd",  // a character beyond ASCII
        "1,2,3,4,5,6,7,9",
        "",
        "24,60,102,126,102,102,102,0",
        "24,60,102,126,102,102,103,0",
    };
    QWidget* viewport = Field()->viewport();
    for (bool slanted : {false, true}) {
        QFont font = Field()->font();
        font.setItalic(slanted);
        if (slanted) font.setPointSizeF(font.pointSizeF() * 2.5);
        Field()->setFont(font);
        QCoreApplication::processEvents();
        std::vector<QImage> shown;
        for (const char* text : stroke) {
            SetControlText(GlyphDataField, text);
            QCoreApplication::processEvents();
            shown.push_back(OnScreen(viewport, viewport->rect()));
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            Field()->setPlainText(QString::fromUtf8(stroke[i]));
            QCoreApplication::processEvents();
            EXPECT_EQ(shown[i], OnScreen(viewport, viewport->rect()))
                << '"' << stroke[i] << '"' << (slanted ? " slanted" : "");
        }
    }
}

// A stroke's texts share a layout where they differ only in digits that the font lays out
// alike; nothing else does, and in a font of digits of their own widths nothing does.
TEST_F(DataField, TextsShareALayoutOnlyWhereTheFontLaysThemOutAlike) {
    const QFont font = Field()->document()->defaultFont();
    const GlyphTable table = MakeGlyphTable(font);
    ASSERT_TRUE(table.digitsAlike) << QFontInfo(font).family().toStdString() << ": digits of one width expected";
    const std::pair<const char*, const char*> keys[] = {
        {"16,0,0,9", "00,0,0,0"},
        {"255, 1", "000, 0"},
        {"", ""},
        {"1,2,\u00bd", "1,2,\u00bd"},  // beyond ASCII: its own
        {"1\t2", "1\t2"},              // a control character: its own
        {"$1F,2", "$1F,2"},            // not only numbers: its own
    };
    for (const auto& [text, key] : keys)
        EXPECT_EQ(ShapeKey(QString::fromUtf8(text), table), QString::fromUtf8(key)) << text;

    QFont symbols = font;
    symbols.setFamily("D050000L");  // its digits are symbols of different widths
    if (!QFontInfo(symbols).family().startsWith("D050000L")) GTEST_SKIP() << "no font of uneven digits here";
    EXPECT_EQ(ShapeKey("16,0,0,9", MakeGlyphTable(symbols)), "16,0,0,9");
}

// A new font for the field (the desktop's font changed) while it paints a text itself: the
// screen shows the text in the new font, as the document does, and so it shows the texts set
// after it, also those laid out alike in the font before.
TEST_F(DataField, ANewFontShowsAtOnce) {
    QWidget* viewport = Field()->viewport();
    SetControlText(GlyphDataField, "24,60,102,126,102,102,102,0");
    SetControlText(GlyphDataField, "24,60,102,126,102,102,103,0");
    QCoreApplication::processEvents();
    QFont font = Field()->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    Field()->setFont(font);
    QCoreApplication::processEvents();
    // The text set before the font, then texts set after it.
    const std::pair<bool, const char*> steps[] = {{false, "24,60,102,126,102,102,103,0"},
                                                  {true, "24,60,102,126,102,102,102,0"},
                                                  {true, "24,60,102,126,102,102,104,0"}};
    for (const auto& [set, text] : steps) {
        if (set) SetControlText(GlyphDataField, text);
        QCoreApplication::processEvents();
        const QImage shown = OnScreen(viewport, viewport->rect());
        const QString now = QString::fromUtf8(text);
        Field()->setPlainText(now);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, OnScreen(viewport, viewport->rect())) << now.toStdString();
    }
}

TEST_F(DataField, TypedTextGivesWayToTheNextTextSet) {
    for (const char* text : {"24,60,102,126,102,102,102,0", "255,255,255,255,255,255,255,255"}) {
        SetControlText(GlyphDataField, text);
        QTextEdit* field = Field();
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(field, Qt::Key_End);  // a long text scrolls along
        QTest::keyClicks(field, "99");
        EXPECT_NE(ControlText(GlyphDataField), text);
        field->clearFocus();
        SetControlText(GlyphDataField, text);  // the same text as before the typing
        EXPECT_EQ(ControlText(GlyphDataField), text);
        const QImage shown = Shown();
        EXPECT_EQ(ShownByTheDocument(text), shown) << text;
    }
}

TEST_F(DataField, FollowsTheStrokeInTheEditor) {
    QWidget* canvas = ControlWidget(GlyphCanvas);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(3 * 16 + 4, 4));
    Handle();
    EXPECT_EQ(ControlText(GlyphDataField), "16,0,0,0,0,0,0,0");
    const QImage shown = Shown();
    EXPECT_EQ(ShownByTheDocument("16,0,0,0,0,0,0,0"), shown);
}

// The user types in the field and, with the field still holding the keyboard, paints in the
// glyph editor: the document itself takes each new text, so the caret stays and the field
// shows the new text, as the document shows it with the keyboard in it.
TEST_F(DataField, AStrokeWhileTheFieldHasTheKeyboardKeepsItsCaret) {
    QApplication::setCursorFlashTime(0);  // a caret that does not blink
    QTextEdit* field = Field();
    QWidget* viewport = field->viewport();
    QWidget* canvas = ControlWidget(GlyphCanvas);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "99");
    Handle();
    ASSERT_TRUE(field->hasFocus());
    const struct {
        int column, row;
        const char* text;
    } stroke[] = {{3, 0, "16,0,0,0,0,0,0,0"}, {4, 0, "24,0,0,0,0,0,0,0"}, {4, 7, "24,0,0,0,0,0,0,8"}};
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(16 * stroke[0].column + 8, 16 * stroke[0].row + 8));
    for (const auto& step : stroke) {
        QTest::mouseMove(canvas, QPoint(16 * step.column + 8, 16 * step.row + 8));
        Handle();
        QCoreApplication::processEvents();
        EXPECT_TRUE(field->hasFocus()) << step.text;
        const QImage shown = OnScreen(viewport, viewport->rect());
        EXPECT_EQ(field->toPlainText().toStdString(), step.text) << "the document holds the new text";
        // The same text in the document, the caret at its start, the keyboard in the field.
        field->setPlainText(QString::fromUtf8(step.text));
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, OnScreen(viewport, viewport->rect())) << step.text << ": painted over the document";
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(16 * 4 + 8, 16 * 7 + 8));
    Handle();
    EXPECT_EQ(ControlText(GlyphDataField), "24,0,0,0,0,0,0,8");
}

// At every width the field may have (the scales and fonts of real screens make the text wider
// or narrower against it), the document itself lays each text out on two lines at most, every
// line inside the field and centred, and breaks only right after a comma, never inside a number.
TEST_F(DataField, WrapsOnlyAfterACommaAtEveryWidth) {
    const char* const texts[] = {
        "24,60,102,126,102,102,102,0",     // broke as "...,102,1" / "02,102,0" on a real screen
        "111,255,16,255,223,127,255,127",  // broke as "...,12" / "7" on a real screen
        "11,111,111,111,111,111,111,111",
        "255,255,255,255,255,255,255,255",
        "0,36,164,164,228,36,0,0",
        "129,66,66,66,66,66,66,129",
        "1,2,3,4,5,6,7,8",
        "0,0,0,0,0,0,0,0",
    };
    QTextEdit* field = Field();
    const QSize size = field->size();
    // Down to where the longest text's first half only just fits on a line.
    const double narrowest = QFontMetricsF(field->font()).horizontalAdvance("255,255,255,255,") +
                             2 * field->document()->documentMargin() + 2;
    int wrapped = 0;
    for (int w = size.width(); w > 0; --w) {
        field->resize(w, size.height());
        const int width = field->viewport()->width(), height = field->viewport()->height();
        if (width < narrowest) break;
        for (const char* text : texts) {
            SetControlText(GlyphDataField, text);
            const QImage painted = Shown();  // before anything reads the text back
            const QString shown = QString::fromUtf8(text);
            const std::string at = std::string(text) + " at width " + std::to_string(width);
            ASSERT_EQ(TextFieldText(field), shown);  // the text as given: no break of its own
            EXPECT_EQ(Shown(), painted) << at << ": the same once the document holds it";
            QTextDocument* doc = field->document();
            const QTextBlock block = doc->firstBlock();
            const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
            QTextLayout* layout = block.layout();
            ASSERT_LE(layout->lineCount(), 2) << at;
            EXPECT_LE(doc->size().height(), height) << at;
            wrapped += layout->lineCount() == 2;
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QRectF box = line.naturalTextRect().translated(origin);
                EXPECT_GE(box.left(), 0) << at << " line " << i;
                EXPECT_LE(box.right(), width) << at << " line " << i;
                EXPECT_LE(std::abs(box.left() - (width - box.right())), 1.0) << at << " line " << i << ": centred";
                const int end = line.textStart() + line.textLength();
                if (i + 1 < layout->lineCount()) EXPECT_EQ(shown[end - 1], ',') << at << " breaks inside a number";
                else EXPECT_EQ(end, shown.size()) << at << ": all of it shows";
            }
            // The same as a new plain text shows: the typed-text path agrees with the program's own.
            const QImage set = Shown();
            EXPECT_EQ(ShownByTheDocument(shown), set) << at;
        }
    }
    field->resize(size);
    EXPECT_GT(wrapped, 0);  // the widths include ones where a text needs its second line
}

// The first character of each line of the document's one block.
std::vector<int> LineStarts(QTextEdit* field) {
    const QTextLayout* layout = field->document()->firstBlock().layout();
    std::vector<int> starts;
    for (int i = 0; i < layout->lineCount(); ++i) starts.push_back(layout->lineAt(i).textStart());
    return starts;
}

// Where the document breaks `text`: the first character of each line after the first.
std::vector<int> Breaks(QTextEdit* field) {
    std::vector<int> starts = LineStarts(field);
    starts.erase(starts.begin());
    return starts;
}

// Every row of eight bytes, at the editor's own width, as the text the field shows: each
// number of one, two or three digits (in a font whose digits lay out alike, these are all the
// shapes the texts take). On the screen or with the keyboard in the field, in the desktop's
// font, in another one and in the first again, the field breaks a text that does not fit
// once, right after a comma, and shows it all.
TEST_F(DataField, EveryRowBreaksOnlyAfterAComma) {
    QTextEdit* field = Field();
    const char* const numbers[] = {"7", "42", "223"};
    for (const bool focused : {false, true})
        for (const bool bold : {false, true, false}) {
            QFont font = QApplication::font();
            font.setBold(bold);
            if (bold) font.setPointSizeF(font.pointSizeF() * 0.9);
            field->setFont(font);
            QCoreApplication::processEvents();
            if (focused) field->setFocus();
            else field->clearFocus();
            QCoreApplication::processEvents();
            int wrapped = 0, faults = 0;
            for (int shape = 0; shape < 3 * 3 * 3 * 3 * 3 * 3 * 3 * 3; ++shape) {
                std::string text;
                for (int i = 0, rest = shape; i < 8; ++i, rest /= 3)
                    text += (i ? "," : "") + std::string(numbers[rest % 3]);
                SetControlText(GlyphDataField, text);
                ASSERT_EQ(field->hasFocus(), focused);
                ASSERT_EQ(ControlText(GlyphDataField), text);
                const std::vector<int> breaks = Breaks(field);
                wrapped += !breaks.empty();
                const bool fault = breaks.size() > 1 || (breaks.size() == 1 && text[size_t(breaks[0] - 1)] != ',') ||
                                   field->document()->size().height() > field->viewport()->height();
                if (fault && ++faults <= 5)
                    ADD_FAILURE() << text << (focused ? ", focused" : "") << (bold ? ", bold" : "") << ": "
                                  << breaks.size() + 1 << " lines, the second from character "
                                  << (breaks.empty() ? 0 : breaks[0]) << ", " << field->document()->size().height()
                                  << " pixels high";
            }
            EXPECT_GT(wrapped, 0) << "no text needed two lines";
        }
    field->setFont(QApplication::font());
}

// Whether each line of the document's one block is whole numbers with the commas after them,
// and the block holds all of `text`; the lines as "a|b" where not.
std::string LinesUnbroken(QTextEdit* field, const QString& text, bool& whole) {
    const QTextLayout* layout = field->document()->firstBlock().layout();
    std::string lines;
    whole = field->toPlainText() == text && layout->lineCount() > 0;
    int next = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QString part = text.mid(line.textStart(), line.textLength());
        if (i) lines += '|';
        lines += part.toStdString();
        static const QRegularExpression numbers("^[0-9]+(,[0-9]+)*,?$");
        whole = whole && line.textStart() == next && numbers.match(part).hasMatch() &&
                (i + 1 == layout->lineCount() ? part.back() != ',' : part.back() == ',');
        next = line.textStart() + line.textLength();
    }
    return lines;
}

// In every font of the desktop (each family with its bold, italic, condensed and other styles,
// at small to large sizes) and at widths about the editor's, a row that does not fit on one
// line breaks right after a comma, never inside a number: with the keyboard elsewhere (the
// field paints the text itself, and shows what its document then shows) and in the field, and
// at once after a font change. The toolkit's own line breaking takes these texts for single
// words and breaks them anywhere.
TEST_F(DataField, EveryFontBreaksOnlyAfterAComma) {
    const char* const texts[] = {
        "223,223,42,7,223,223,223,223",  // a short number before the break
        "111,255,16,255,223,127,255,127", "11,111,111,111,111,111,111,111",  "223,223,223,223,223,223,223,223",
        "7,42,223,7,42,223,7,42",         "255,255,255,255,255,255,255,255",
    };
    QTextEdit* field = Field();
    QWidget* viewport = field->viewport();
    const QSize size = field->size();
    std::vector<QFont> fonts;
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family))
            for (const int points : {7, QApplication::font().pointSize(), 14})
                if (QFontDatabase::isSmoothlyScalable(family, style))
                    fonts.push_back(QFontDatabase::font(family, style, points));
    ASSERT_GT(fonts.size(), 10u);
    int cases = 0, wrapped = 0, faults = 0;
    auto check = [&](const QString& text, const std::string& at) {
        bool whole = false;
        const std::string lines = LinesUnbroken(field, text, whole);
        ++cases;
        wrapped += lines.find('|') != std::string::npos;
        if (!whole && ++faults <= 10) ADD_FAILURE() << at << ": " << lines;
    };
    for (const int width : {size.width(), size.width() - 17, size.width() + 23}) {
        field->resize(width, size.height());
        for (const QFont& font : fonts) {
            const std::string name = QFontInfo(font).family().toStdString() + " " +
                                     QFontInfo(font).styleName().toStdString() + " " +
                                     std::to_string(font.pointSize()) + "pt at " + std::to_string(width);
            field->clearFocus();
            SetControlText(GlyphDataField, texts[0]);  // painted in the font and colour before
            QPalette colours = field->palette();
            colours.setColor(QPalette::Text, colours.color(QPalette::Text) == Qt::black ? Qt::darkBlue : Qt::black);
            field->setPalette(colours);
            field->setFont(font);
            QCoreApplication::processEvents();
            check(QString::fromUtf8(texts[0]), name + ", after the font and colour change");
            for (const bool focused : {false, true}) {
                if (focused) field->setFocus();
                else field->clearFocus();
                for (const char* text : texts) {
                    SetControlText(GlyphDataField, text);
                    QCoreApplication::processEvents();
                    const QImage painted = focused ? QImage() : OnScreen(viewport, viewport->rect());
                    ASSERT_EQ(ControlText(GlyphDataField), text);  // the document holds it now
                    check(QString::fromUtf8(text), name + (focused ? ", focused, " : ", ") + text);
                    if (!focused) {
                        QCoreApplication::processEvents();
                        EXPECT_EQ(painted, OnScreen(viewport, viewport->rect()))
                            << name << ", " << text << ": painted otherwise than the document shows it";
                    }
                }
            }
        }
    }
    field->resize(size);
    field->setFont(QApplication::font());
    field->setPalette(QPalette());
    EXPECT_GT(wrapped, cases / 4) << "too few texts needed two lines";
}

// Where the toolkit's own document layout breaks a text after the same characters, the field
// shows it pixel for pixel as that layout does, in every font: its lines placed, spaced and
// centred alike.
TEST_F(DataField, LinesLieWhereTheToolkitPutsThem) {
    QTextEdit* field = Field();
    QTextEdit plain(field->parentWidget());  // a field of the toolkit's own
    plain.setGeometry(field->geometry());
    plain.setFrameShape(field->frameShape());
    plain.setWordWrapMode(field->wordWrapMode());
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.document()->setDocumentMargin(field->document()->documentMargin());
    plain.document()->setDefaultTextOption(field->document()->defaultTextOption());
    plain.show();
    QCoreApplication::processEvents();
    int alike = 0;
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family)) {
            const QFont font = QFontDatabase::font(family, style, 10);
            field->setFont(font);
            plain.setFont(font);
            for (const char* text : {"0,0,0,0,0,0,0,0", "24,60,102,126,102,102,102,0", "129,66,66,66,66,66,66,129",
                                     "255,255,255,255,255,255,255,255"}) {
                SetControlText(GlyphDataField, text);
                ASSERT_EQ(ControlText(GlyphDataField), text);
                plain.setPlainText(QString::fromUtf8(text));
                plain.document()->rootFrame()->setFrameFormat(field->document()->rootFrame()->frameFormat());
                QCoreApplication::processEvents();
                if (LineStarts(&plain) != LineStarts(field)) continue;  // the toolkit broke a number
                ++alike;
                EXPECT_EQ(plain.grab().toImage(), field->grab().toImage())
                    << family.toStdString() << " " << style.toStdString() << ", " << text;
            }
        }
    field->setFont(QApplication::font());
    EXPECT_GT(alike, 100);
    // With the keyboard in either, the caret at the start of a text on one line and on two.
    QApplication::setCursorFlashTime(0);  // a caret that does not blink
    plain.setFont(QApplication::font());
    for (const char* text : {"0,0,0,0,0,0,0,0", "255,255,255,255,255,255,255,255"}) {
        SetControlText(GlyphDataField, text);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(0, 0));
        field->setTextCursor(QTextCursor(field->document()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        const QImage ours = field->grab().toImage();
        plain.setPlainText(QString::fromUtf8(text));
        plain.document()->rootFrame()->setFrameFormat(field->document()->rootFrame()->frameFormat());
        plain.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(plain.hasFocus());
        EXPECT_EQ(plain.grab().toImage(), ours) << text << ", with the keyboard";
        // A point of the field stands for the same place in the text as in the toolkit's: on
        // either line, before, in and after the text (where a click puts the caret).
        for (int y = 0; y < field->viewport()->height(); y += 3)
            for (int x = 0; x < field->viewport()->width(); x += 3)
                ASSERT_EQ(field->cursorForPosition(QPoint(x, y)).position(),
                          plain.cursorForPosition(QPoint(x, y)).position())
                    << text << ", at " << x << "," << y;
    }
}

// The field's text is exactly the row, whatever its lines: as read back, typed over and copied.
TEST_F(DataField, LinesAddNothingToTheText) {
    const QString text = "111,255,16,255,223,127,255,127";
    QTextEdit* field = Field();
    QFont bold = QApplication::font();
    bold.setBold(true);
    field->setFont(bold);
    SetControlText(GlyphDataField, text.toStdString());
    EXPECT_EQ(ControlText(GlyphDataField), text.toStdString());
    ASSERT_GT(field->document()->firstBlock().layout()->lineCount(), 1);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    // The caret walks the text one character a key, across the break too.
    QTest::keyClick(field, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < text.size(); ++i) QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, ",9");
    EXPECT_EQ(ControlText(GlyphDataField), (text + ",9").toStdString());
    field->setFont(QApplication::font());
}

// A click on the range check box changes its mark and nothing else on the screen: with the
// keyboard in the overview, and with it in the data field (whose caret stays), for a text on
// one line and one that breaks.
TEST_F(DataField, ACheckBoxClickChangesOnlyItsMark) {
    QApplication::setCursorFlashTime(0);  // a caret that does not blink
    QMainWindow* window = WindowWidget(MainWindow);
    QWidget* box = ControlWidget(RangeCheckBox);
    const QRect boxArea(box->mapTo(window, QPoint(0, 0)), box->size());
    for (const char* text : {"144,0,239,0,32,128,0,128", "111,255,16,255,223,127,255,127"})
        for (const bool inField : {false, true}) {
            SetControlText(GlyphDataField, text);
            QWidget* keys = inField ? static_cast<QWidget*>(Field()) : ControlWidget(OverviewCanvas);
            if (inField) QTest::mouseClick(Field()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
            else QTest::mouseClick(keys, Qt::LeftButton, {}, QPoint(4, 4));
            Handle();
            ASSERT_TRUE(keys->hasFocus());
            const bool was = IsCheckBoxChecked(RangeCheckBox);
            QCoreApplication::processEvents();
            const QImage before = OnScreen(window, window->rect());
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
            Handle();
            QCoreApplication::processEvents();
            const QImage after = OnScreen(window, window->rect());
            const std::string at = std::string(text) + (inField ? ", keys in the field" : ", keys in the overview");
            EXPECT_NE(IsCheckBoxChecked(RangeCheckBox), was) << at;
            EXPECT_TRUE(keys->hasFocus()) << at << ": the keyboard moved";
            int outside = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    outside += !boxArea.contains(x, y) && after.pixel(x, y) != before.pixel(x, y);
            EXPECT_EQ(outside, 0) << at << ": pixels changed outside the check box";
        }
}

// The lines of text the field shows, counted on its pixels: the bands of rows in which the
// field with the text differs from the field without one.
int LinesShown(QWidget* field, const char* text) {
    SetControlText(GlyphDataField, "");
    const QImage blank = field->grab().toImage();
    SetControlText(GlyphDataField, text);
    const QImage shown = field->grab().toImage();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < shown.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shown.width() && !ink; ++x) ink = shown.pixel(x, y) != blank.pixel(x, y);
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

// A text that fits on one line is shown on one line, also when it fills the line exactly; a
// text one pixel too wide for it wraps after a comma onto a second line.
TEST_F(DataField, ATextThatFitsOneLineStaysOnOne) {
    QTextEdit* field = Field();
    const QSize size = field->size();
    // The width a line of text has in the field: its viewport less the document's margins.
    auto room = [field] { return field->viewport()->width() - 2 * field->document()->documentMargin(); };
    const int chrome = size.width() - int(room());  // what of the field's width is not for text
    const QFontMetricsF metrics(field->font());
    // At the width the editor opens with: one line for each text that has room enough.
    for (const char* text : Texts)
        EXPECT_EQ(LinesShown(field, text), metrics.horizontalAdvance(text) <= room() ? 1 : 2) << text;
    for (const char* text : {"0,0,0,0,0,0,0,0", "24,60,102,126,102,102,102,0", "129,66,66,66,66,66,66,129",
                             "255,255,255,255,255,255,255,255", "8,8,8,8", "1,2,3,4,5,6,7,8"}) {
        const int fits = int(std::ceil(metrics.horizontalAdvance(text)));  // the least room
        for (const auto& [extra, lines] : {std::pair{0, 1}, {1, 1}, {12, 1}, {-1, 2}, {-6, 2}}) {
            field->resize(fits + extra + chrome, size.height());
            ASSERT_EQ(room(), fits + extra);
            EXPECT_EQ(LinesShown(field, text), lines)
                << text << " in " << fits + extra << " pixels, " << fits << " its own";
        }
    }
    field->resize(size);
}

}  // namespace
