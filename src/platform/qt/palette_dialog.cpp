// SPDX-License-Identifier: MIT
// The dialog that sets a mode's registers from a machine's palette, and where the settings live.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "platform/qt/qt_backend.h"

namespace {

// Colour keeps red in its low byte, then green, then blue, so 0x00FF8040 gives "#4080ff"; the
// chosen register's swatch gets a thick red border, every other swatch and cell a thin grey one.
QString SwatchStyle(Colour c, bool chosen) {
    const QString rgb = QString::asprintf("#%02x%02x%02x", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    return "QPushButton { background: " + rgb + "; border: " + (chosen ? "3px solid #ff0000" : "1px solid #808080") +
           "; }";
}

// A palette cell the current register cannot take: its colour behind a cross, in black or
// white, whichever shows on it.
QString UnavailableStyle(Colour c) {
    // The weights add up to 1000, so `light` runs from 0 to 255000 and 128000 is about half-way:
    // white (255000) gets a black cross, black (0) a white one. Chopping two characters drops the
    // closing " }" so the colour and the dashed border join the same rule, where this border
    // replaces the solid one.
    const int light = 299 * int(c & 0xFF) + 587 * int(c >> 8 & 0xFF) + 114 * int(c >> 16 & 0xFF);
    return SwatchStyle(c, false).chopped(2) + " color: " + (light > 128000 ? "#000000" : "#ffffff") +
           "; border: 1px dashed #808080; }";
}

// Room beside a dialog's title for the frame's icon and buttons.
constexpr int TitleRoom = 150;

}  // namespace

// Returns false without showing anything when there is no application, the register and entry
// counts differ or the palette is empty; `entries` changes only when the user presses OK.
bool ShowPaletteDialog(const PaletteDialog& d, std::vector<int>& entries) {
    if (!qApp || d.registers.size() != entries.size() || d.palette.empty()) return false;
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(QString::fromStdString(d.title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* registerGrid = new QGridLayout;
    layout->addLayout(registerGrid);
    // The clicks edit this copy, so Cancel leaves `entries` as it was.
    std::vector<int> chosen = entries;
    int current = 0;  // the register a palette click sets
    std::vector<QPushButton*> swatches;
    std::vector<QLabel*> values;
    std::vector<QPushButton*> cells;
    QLabel* note = nullptr;  // what the current register cannot take, and why
    // Redraws every swatch, cell and the note from `chosen` and `current`. The lambdas capture
    // locals by reference, which holds because exec() runs inside this function.
    auto show = [&] {
        for (size_t r = 0; r < swatches.size(); ++r) {
            // An entry outside the palette is shown as entry 0, but `chosen` keeps it until a cell
            // is clicked.
            const int e = chosen[r] >= 0 && size_t(chosen[r]) < d.palette.size() ? chosen[r] : 0;
            swatches[r]->setStyleSheet(SwatchStyle(d.palette[size_t(e)], int(r) == current));
            values[r]->setText(QString::fromStdString(d.labels[size_t(e)]));
        }
        // Cells from index `limit` on are disabled and crossed out: with a limit of 8 and 16
        // cells, cells 8 to 15 are crossed and the note names labels 8 to 15 as a range.
        const int limit = d.limits[size_t(current)];
        for (size_t i = 0; i < cells.size(); ++i) {
            const bool takes = int(i) < limit;
            cells[i]->setEnabled(takes);
            cells[i]->setText(takes ? QString() : QStringLiteral("\u00d7"));
            cells[i]->setStyleSheet(takes ? SwatchStyle(d.palette[i], false) : UnavailableStyle(d.palette[i]));
        }
        if (limit < int(cells.size())) {
            QString text = QString::fromStdString(d.registers[size_t(current)]) + " cannot take " +
                           QString::fromStdString(d.labels[size_t(limit)]) + "-" +
                           QString::fromStdString(d.labels.back()) + " (crossed out)";
            if (!d.limitReason.empty()) text += ": " + QString::fromStdString(d.limitReason);
            note->setText(text + ".");
        }
        // The note is hidden when the register can take every cell.
        note->setVisible(limit < int(cells.size()));
    };
    for (size_t r = 0; r < d.registers.size(); ++r) {
        registerGrid->addWidget(new QLabel(QString::fromStdString(d.registers[r])), int(r), 0);
        auto* swatch = new QPushButton;
        swatch->setFixedSize(48, 24);
        swatch->setToolTip("Click, then choose its colour below");
        registerGrid->addWidget(swatch, int(r), 1);
        auto* value = new QLabel;
        value->setMinimumWidth(40);
        registerGrid->addWidget(value, int(r), 2);
        swatches.push_back(swatch);
        values.push_back(value);
        QObject::connect(swatch, &QPushButton::clicked, [&, r] {
            current = int(r);
            show();
        });
    }
    auto* paletteGrid = new QGridLayout;
    paletteGrid->setSpacing(1);
    auto* centred = new QHBoxLayout;  // the cells stay together in a dialog wider than they are
    centred->addStretch();
    centred->addLayout(paletteGrid);
    centred->addStretch();
    layout->addLayout(centred);
    // With 16 columns, a 64-colour palette makes four rows.
    const int columns = d.columns > 0 ? d.columns : 16;
    for (size_t i = 0; i < d.palette.size(); ++i) {
        auto* cell = new QPushButton;
        // Palettes of more than 16 colours get smaller, flatter cells.
        cell->setFixedSize(d.palette.size() > 16 ? 22 : 26, d.palette.size() > 16 ? 14 : 26);
        // A cell with no label shows its index as its tooltip.
        cell->setToolTip(QString::fromStdString(i < d.labels.size() ? d.labels[i] : std::to_string(i)));
        paletteGrid->addWidget(cell, int(i) / columns, int(i) % columns);
        cells.push_back(cell);
        QObject::connect(cell, &QPushButton::clicked, [&, i] {
            // Sets the entry of the register last clicked; crossed cells are disabled and cannot
            // set it.
            chosen[size_t(current)] = int(i);
            show();
        });
    }
    // Made before the first show() below, which uses the note.
    note = new QLabel;
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // As wide as its title needs, in the bold face title bars often use, beside the frame's buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    dialog.setMinimumWidth(QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + TitleRoom);
    // Styles every widget once before the dialog appears.
    show();
    if (dialog.exec() != QDialog::Accepted) return false;
    entries = chosen;
    return true;
}

// XDG_CONFIG_HOME is used only when it is an absolute path, then HOME with ".config"; when neither
// is absolute the result is empty. A non-empty result always ends in a slash.
std::string SettingsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/pixmosa/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/pixmosa/";
    return {};
}
