// SPDX-License-Identifier: MIT
// The dialog that sets a mode's registers from a machine's palette, and where the settings live.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "platform/qt/qt_backend.h"

namespace {

QString SwatchStyle(Colour c, bool chosen) {
    const QString rgb = QString::asprintf("#%02x%02x%02x", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    return "QPushButton { background: " + rgb + "; border: " + (chosen ? "3px solid #ff0000" : "1px solid #808080") +
           "; }";
}

}  // namespace

bool ShowPaletteDialog(const PaletteDialog& d, std::vector<int>& entries) {
    if (!qApp || d.registers.size() != entries.size() || d.palette.empty()) return false;
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(QString::fromStdString(d.title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* registerGrid = new QGridLayout;
    layout->addLayout(registerGrid);
    std::vector<int> chosen = entries;
    int current = 0;  // the register a palette click sets
    std::vector<QPushButton*> swatches;
    std::vector<QLabel*> values;
    std::vector<QPushButton*> cells;
    auto show = [&] {
        for (size_t r = 0; r < swatches.size(); ++r) {
            const int e = chosen[r] >= 0 && size_t(chosen[r]) < d.palette.size() ? chosen[r] : 0;
            swatches[r]->setStyleSheet(SwatchStyle(d.palette[size_t(e)], int(r) == current));
            values[r]->setText(QString::fromStdString(d.labels[size_t(e)]));
        }
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->setEnabled(int(i) < d.limits[size_t(current)]);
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
    layout->addLayout(paletteGrid);
    const int columns = d.columns > 0 ? d.columns : 16;
    for (size_t i = 0; i < d.palette.size(); ++i) {
        auto* cell = new QPushButton;
        cell->setFixedSize(d.palette.size() > 16 ? 22 : 26, d.palette.size() > 16 ? 14 : 26);
        cell->setStyleSheet(SwatchStyle(d.palette[i], false));
        cell->setToolTip(QString::fromStdString(i < d.labels.size() ? d.labels[i] : std::to_string(i)));
        paletteGrid->addWidget(cell, int(i) / columns, int(i) % columns);
        cells.push_back(cell);
        QObject::connect(cell, &QPushButton::clicked, [&, i] {
            chosen[size_t(current)] = int(i);
            show();
        });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    show();
    if (dialog.exec() != QDialog::Accepted) return false;
    entries = chosen;
    return true;
}

std::string SettingsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/pixmosa/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/pixmosa/";
    return {};
}
