// SPDX-License-Identifier: MIT
// Modal file dialogs, the colour dialog and the message box.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QMimeDatabase>
#include <QTimer>

#include <functional>

#include "platform/qt/qt_backend.h"

namespace {

// A box sizes itself to its text alone, and a short text leaves the frame no room for its
// title: widen it to the title (in the bold face title bars often use) and the frame's
// buttons. A message box keeps no minimum width of its own, its layout does.
void MakeRoomForTitle(QMessageBox& box);

// Once shown, a box comes in front of every window and takes the keyboard: at start-up (the
// Restore question) another program's window, a second editor's, may be in front and hold the
// keyboard, and a window manager may map a new window behind it.
void ComeToTheFront(QDialog& box);

// Room beside a message box's title for the frame's icon and buttons.
constexpr int MessageTitleRoom = 150;

// Qt reads a type's patterns from the parenthesised tail of its filter text and, with
// HideNameFilterDetails, shows the text before that tail: so the label shows as it is.
QStringList NameFilters(const std::vector<FileType>& types) {
    QStringList filters;
    for (const FileType& t : types) {
        QString pattern = QString::fromStdString(t.pattern).replace(';', ' ').simplified();
        if (pattern.isEmpty()) pattern = "*";
        filters << QString::fromStdString(t.label) + " (" + pattern + ")";
    }
    return filters;
}

// The position of the selected type. With details hidden Qt names the selection by the
// text it shows, which is the label.
int TypeIndex(const QString& selected, const std::vector<FileType>& types) {
    QStringList filters = NameFilters(types);
    for (int i = 0; i < filters.size(); ++i)
        if (selected == filters[i] || selected == QString::fromStdString(types[size_t(i)].label).simplified()) return i;
    return 0;
}

// Gives the keyboard back to the window a dialog belonged to once the dialog has closed:
// without a window manager nobody else does, and keys would go to the screen's root window.
struct KeyboardBack {
    QPointer<QWidget> owner = DialogOwner();
    ~KeyboardBack() {
        if (owner && owner->isVisible()) owner->activateWindow();
    }
};

// Icons and the Type column from the entry's name and stat alone. Qt's own provider
// guesses a file's type from its first bytes, on the main thread, and a read of
// /proc/kmsg (as root) or of a FIFO may never return: the editor would hang for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileDialog::tr("Drive");
        if (info.isDir()) return QFileDialog::tr("Folder");
        if (!info.isFile()) return QFileDialog::tr("Special file");
        QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

void Prepare(QFileDialog& dialog, NameOnlyIconProvider& icons, const std::string& directory,
             const std::vector<FileType>& types) {
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontUseCustomDirectoryIcons);
    // Set before the event loop hands the dialog its first listing; it outlives the dialog.
    dialog.setIconProvider(&icons);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A directory whose name Qt cannot hold opens at the nearest one above it that it can.
    if (!directory.empty()) dialog.setDirectory(DeepestRepresentableDirectory(directory));
    QStringList filters = NameFilters(types);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.first());
    }
}

// The options as rows under the dialog's own (the Qt dialog lays itself out in a grid);
// the returned procedure writes back what the user left in them.
std::function<void()> AddOptions(QFileDialog& dialog, std::vector<DialogOption>* options) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!options || !grid) return [] {};
    std::vector<std::function<void()>> readers;
    for (DialogOption& o : *options) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromStdString(o.label), &dialog), row, 0);
        if (o.entries.empty()) {
            auto* field = new QLineEdit(QString::fromStdString(o.text), &dialog);
            grid->addWidget(field, row, 1);
            readers.push_back([&o, field] { o.text = field->text().toStdString(); });
        } else {
            auto* combo = new QComboBox(&dialog);
            for (const std::string& e : o.entries) combo->addItem(QString::fromStdString(e));
            combo->setCurrentIndex(o.chosen);
            grid->addWidget(combo, row, 1);
            readers.push_back([&o, combo] { o.chosen = combo->currentIndex(); });
        }
    }
    return [readers] {
        for (const auto& read : readers) read();
    };
}

}  // namespace

OpenChoice ShowOpenDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                          std::vector<DialogOption>* options, int selectedType) {
    OpenChoice choice;
    if (!qApp) return choice;
    KeyboardBack back;
    NameOnlyIconProvider icons;
    QFileDialog dialog(back.owner, QString::fromStdString(title));
    Prepare(dialog, icons, directory, types);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);  // with AnyFile: a new name is accepted too
    if (selectedType > 0 && size_t(selectedType) < types.size())
        dialog.selectNameFilter(NameFilters(types)[selectedType]);
    const auto readOptions = AddOptions(dialog, options);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
    choice.path = PathFromQt(dialog.selectedFiles().first());
    choice.typeIndex = TypeIndex(dialog.selectedNameFilter(), types);
    readOptions();
    return choice;
}

std::string ShowSaveDialog(const std::string& title, const std::string& directory, const std::vector<FileType>& types,
                           std::vector<DialogOption>* options) {
    if (!qApp) return {};
    KeyboardBack back;
    NameOnlyIconProvider icons;
    QFileDialog dialog(back.owner, QString::fromStdString(title));
    Prepare(dialog, icons, directory, types);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const auto readOptions = AddOptions(dialog, options);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    readOptions();
    return PathFromQt(dialog.selectedFiles().first());
}

int64_t ShowColourDialog() {
    if (!qApp) return -1;
    KeyboardBack back;
    QColor c = QColorDialog::getColor(Qt::black, back.owner, QString(), QColorDialog::DontUseNativeDialog);
    if (!c.isValid()) return -1;
    return int64_t(c.red()) + 256 * int64_t(c.green()) + 65536 * int64_t(c.blue());
}

void ShowMessage(const std::string& title, const std::string& text) {
    if (!qApp) return;
    KeyboardBack back;
    // The text is often a file name.
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), PathToQt(text), QMessageBox::Ok, back.owner);
    box.setTextFormat(Qt::PlainText);  // a path with '<' in it is not markup
    MakeRoomForTitle(box);
    ComeToTheFront(box);
    box.exec();
}

int AskQuestion(const std::string& title, const std::string& text, const std::string& first,
                const std::string& second) {
    if (!qApp) return -1;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    QPushButton* one = box.addButton(QString::fromStdString(first), QMessageBox::AcceptRole);
    QPushButton* two = box.addButton(QString::fromStdString(second), QMessageBox::DestructiveRole);
    box.setDefaultButton(one);  // Return chooses it
    MakeRoomForTitle(box);
    ComeToTheFront(box);
    box.exec();
    // Without a window manager nothing gives the keyboard back to the window below.
    if (QWidget* owner = box.parentWidget()) owner->activateWindow();
    return box.clickedButton() == one ? 0 : box.clickedButton() == two ? 1 : -1;
}

namespace {

void ComeToTheFront(QDialog& box) {
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
}

void MakeRoomForTitle(QMessageBox& box) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    int wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + MessageTitleRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

}  // namespace
