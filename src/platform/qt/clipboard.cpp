// SPDX-License-Identifier: MIT
// The clipboard through QClipboard: the text and pixmosa's glyph bytes in one QMimeData,
// so that other programs see the text and another pixmosa the bytes.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/platform.h"

void WriteClipboard(const ClipboardContents& contents) {
    if (!qApp) return;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(contents.text));
    if (contents.hasGlyphs)
        data->setData(GlyphClipboardType, QByteArray(reinterpret_cast<const char*>(contents.glyphs.data()),
                                                     qsizetype(contents.glyphs.size())));
    QApplication::clipboard()->setMimeData(data);  // the clipboard owns it from now on
}

ClipboardContents ReadClipboard() {
    ClipboardContents contents;
    if (!qApp) return contents;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return contents;
    if (data->hasText()) contents.text = data->text().toStdString();
    if (data->hasFormat(GlyphClipboardType)) {
        const QByteArray bytes = data->data(GlyphClipboardType);
        contents.hasGlyphs = true;
        contents.glyphs.assign(bytes.begin(), bytes.end());
    }
    return contents;
}
