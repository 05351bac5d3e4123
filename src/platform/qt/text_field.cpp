// Setting the text of a multi-line text field: replaced within its one document, which lays
// out only that block again, and left as a new plain text would leave the field.
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/qt/qt_backend.h"

void SetTextFieldText(QTextEdit* field, const QString& text) {
    QTextDocument* doc = field->document();
    QTextCursor all(doc);
    all.beginEditBlock();  // one change: the field hears of it once
    all.select(QTextCursor::Document);
    all.insertText(text);
    all.endEditBlock();
    // No undo steps, not modified, the cursor at the start and the view at the top left.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    field->setTextCursor(QTextCursor(doc));
    field->horizontalScrollBar()->setValue(0);
    field->verticalScrollBar()->setValue(0);
}

QString TextFieldText(QTextEdit* field) { return field->toPlainText(); }
