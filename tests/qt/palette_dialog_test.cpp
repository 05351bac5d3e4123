// SPDX-License-Identifier: MIT
// The dialog that sets a mode's registers: what a register cannot take shows as such, with
// the reason, and the dialog is as wide as its title.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "qt_support.h"
#include "state/modes.h"

namespace {

class PaletteDialogTest : public RunningEditorTest {
protected:
    // Opens the Mode menu's colours of `mode` and runs `answer` on the dialog.
    void ChooseColours(int mode, std::function<void(QDialog*)> answer) {
        SetDisplayMode(s, mode);
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        ChooseModeColours(s);
    }
};

// The buttons of the palette, in order: the ones of the cells' fixed size below the registers.
std::vector<QPushButton*> Cells(QWidget* dialog, size_t count) {
    std::vector<QPushButton*> all;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->minimumSize() == b->maximumSize() && b->minimumWidth() < 40) all.push_back(b);
    return all.size() == count ? all : std::vector<QPushButton*>{};
}

QLabel* Note(QWidget* dialog) {
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->wordWrap()) return l;
    return nullptr;
}

// With the C64's character colour chosen, colours 8-15 are crossed out and say why; a click on
// one of them changes nothing, a click on one it takes does. The other registers take all 16.
TEST_F(PaletteDialogTest, WhatARegisterCannotTakeShowsAsSuchWithTheReason) {
    bool checked = false;
    ChooseColours(ModeC64Multicolour, [&](QDialog* dialog) {
        const std::vector<QPushButton*> cells = Cells(dialog, 16);
        ASSERT_EQ(cells.size(), 16u);
        QLabel* note = Note(dialog);
        ASSERT_NE(note, nullptr);
        for (QPushButton* c : cells) EXPECT_TRUE(c->isEnabled() && c->text().isEmpty());
        EXPECT_FALSE(note->isVisibleTo(dialog)) << "Background takes every colour";
        // The character colour's swatch: the fourth of the register swatches (48 x 24).
        std::vector<QPushButton*> swatches;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->minimumSize() == QSize(48, 24)) swatches.push_back(b);
        ASSERT_EQ(swatches.size(), 4u);
        QTest::mouseClick(swatches[3], Qt::LeftButton);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(cells[size_t(i)]->isEnabled(), i < 8) << i;
            EXPECT_EQ(cells[size_t(i)]->text().isEmpty(), i < 8) << i << ": crossed out where it cannot be chosen";
        }
        EXPECT_TRUE(note->isVisibleTo(dialog));
        EXPECT_EQ(note->text().toStdString(), "Character colour cannot take 8-15 (crossed out): " +
                                                  std::string(Mode(ModeC64Multicolour).limitReason) + ".");
        QTest::mouseClick(cells[12], Qt::LeftButton);  // cannot be taken
        QTest::mouseClick(cells[5], Qt::LeftButton);
        checked = true;
        dialog->accept();
    });
    EXPECT_TRUE(checked);
    const ModeRegisters& registers = s.Registers[ModeC64Multicolour];
    EXPECT_EQ(std::vector<int>(registers.begin(), registers.begin() + 4), (std::vector<int>{6, 1, 2, 5}));
}

// Each mode's dialog is wide enough for its title in a bold face and the frame's buttons.
TEST_F(PaletteDialogTest, IsAsWideAsItsTitle) {
    for (int mode : {ModeC64Multicolour, ModeAtari4Colour}) {
        int width = 0;
        QString title;
        ChooseColours(mode, [&](QDialog* dialog) {
            width = dialog->width();
            title = dialog->windowTitle();
        });
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_EQ(title, QString("Colours of ") + Mode(mode).title);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 150) << title.toStdString();
    }
}

}  // namespace
