// SPDX-License-Identifier: MIT
// The keys of the "Edit" menu and the clipboard through the Qt backend on the offscreen
// platform: Ctrl+Z and Ctrl+Y from either window, a focused data field keeping its own
// Ctrl+Z and Ctrl+V, and what the clipboard offers other programs.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>

#include "qt_support.h"

namespace {

// Drives the running editor on the offscreen platform with synthesized clicks and keys, and checks
// the editor's state `s` afterwards. Each helper asserts that Handle() succeeds, so the editor has
// processed the input before the test reads that state. Click targets the glyph canvas in window
// coordinates. Keys sends to a chosen window, holding Ctrl unless other modifiers are given, so
// passing `{}` sends a bare key.
class EditKeys : public RunningEditorTest {
protected:
    void Click(int x, int y) {
        QTest::mouseClick(win, Qt::LeftButton, {}, InWindow(GlyphCanvas, {x, y}));
        ASSERT_TRUE(Handle());
    }
    void Keys(QWindow* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(to, key, modifiers);
        ASSERT_TRUE(Handle());
    }
};

TEST_F(EditKeys, UndoAndRedoFromBothWindows) {
    // With 16-pixel cells, x 5 is column 0 (bit 0x80) and x 21 is column 1 (bit 0x40), so row 0
    // becomes 0xC0.
    Click(5, 5);
    Click(21, 5);
    ASSERT_EQ(s.Glyph(0)[0], 0xC0);
    // Undo takes back only the second click, leaving 0x80, which the data field shows as 128.
    Keys(win, Qt::Key_Z);
    EXPECT_EQ(s.Glyph(0)[0], 0x80);
    EXPECT_EQ(ControlText(GlyphDataField), "128,0,0,0,0,0,0,0");
    Keys(win, Qt::Key_Y);
    EXPECT_EQ(s.Glyph(0)[0], 0xC0);

    DispatchCommand(s, CmdMapSize32x24);  // shows the map window
    QWindow* map = Exposed(MapWindow);
    ASSERT_TRUE(map);
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    // The first undo from the map window returns to 0x80 and the second to 0, so both windows
    // share one undo history.
    Keys(map, Qt::Key_Z);
    Keys(map, Qt::Key_Z);
    EXPECT_EQ(s.Glyph(0)[0], 0);
    // Ctrl+Shift+Z redoes like Ctrl+Y.
    Keys(map, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.Glyph(0)[0], 0x80);
}

TEST_F(EditKeys, AFocusedDataFieldKeepsItsOwnKeys) {
    Click(5, 5);
    WriteClipboard({"1,2,3,4,5,6,7,8", false, {}});
    auto* field = static_cast<QTextEdit*>(ControlWidget(GlyphDataField));
    field->setFocus();
    Keys(win, Qt::Key_Z);
    Keys(win, Qt::Key_V);
    EXPECT_EQ(s.Glyph(0)[0], 0x80) << "neither undone nor pasted over";
    EXPECT_NE(field->toPlainText().toStdString().find("1,2,3,4,5,6,7,8"), std::string::npos) << "pasted into the field";
    // With the overview focused, the paste reaches the glyph, and each of the eight numbers
    // becomes one row.
    ControlWidget(OverviewCanvas)->setFocus();
    Keys(win, Qt::Key_V);
    EXPECT_EQ(s.Glyph(0)[0], 1);
    EXPECT_EQ(s.Glyph(0)[7], 8);
}

TEST_F(EditKeys, TheClipboardOffersTextToAllAndBytesToPixmosa) {
    Click(5, 5);
    Keys(win, Qt::Key_C);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text().toStdString(), "128,0,0,0,0,0,0,0\n");
    // The explicit length of 8 keeps the seven zero bytes, which would otherwise end the literal
    // at the first NUL.
    EXPECT_EQ(data->data(GlyphClipboardType), QByteArray("\x80\0\0\0\0\0\0\0", 8));
    ClipboardContents c = ReadClipboard();
    EXPECT_TRUE(c.hasGlyphs);
    EXPECT_EQ(c.glyphs, (std::vector<uint8_t>{128, 0, 0, 0, 0, 0, 0, 0}));

    // Plain text replaces the glyph bytes, so ReadClipboard falls back to the text.
    QApplication::clipboard()->setText("9 9 9 9 9 9 9 9");  // another program's text
    c = ReadClipboard();
    EXPECT_FALSE(c.hasGlyphs);
    EXPECT_EQ(c.text, "9 9 9 9 9 9 9 9");
}

TEST_F(EditKeys, DigitsChooseThePenInAMulticolourModeAndAFocusedFieldKeepsThem) {
    Keys(win, Qt::Key_3, {});
    EXPECT_EQ(s.Pen, 1) << "nothing in hi-res";
    DispatchCommand(s, ModeCommand(ModeC64Multicolour));
    // In multicolour the digit 3 selects pen 2, and the digit 1 from the map window selects pen 0.
    Keys(win, Qt::Key_3, {});
    EXPECT_EQ(s.Pen, 2);
    EXPECT_TRUE(IsMenuChecked(MainMenu, CmdPen2));
    auto* field = static_cast<QTextEdit*>(ControlWidget(GlyphDataField));
    field->setFocus();
    Keys(win, Qt::Key_4, {});
    EXPECT_EQ(s.Pen, 2) << "the field took the digit";
    EXPECT_NE(field->toPlainText().toStdString().find('4'), std::string::npos);
    DispatchCommand(s, CmdMapSize32x24);
    QWindow* map = Exposed(MapWindow);
    ASSERT_TRUE(map);
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    Keys(map, Qt::Key_1, {});
    EXPECT_EQ(s.Pen, 0);
}

}  // namespace
