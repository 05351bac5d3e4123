// The glyph data field shows a text the program sets exactly as a new plain text shows, and
// the user's edits never outlive the next text the program sets.
#include <QImage>
#include <QTextEdit>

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

}  // namespace
