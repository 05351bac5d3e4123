// SPDX-License-Identifier: MIT
// Controls of the windows: labels, sliders, buttons, the text field, scroll areas and
// canvases, each known by the program's control number.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextEdit>

#include <map>

#include "platform/core/picture_store.h"
#include "platform/qt/qt_backend.h"

namespace {

struct Control {
    ControlKind kind = ControlKind::Canvas;
    QWidget* widget = nullptr;
    QString textSet;         // a text field: the text last set by the program
    bool typedSince = true;  // the user changed the field's text since then
};

// The control number maps to its entry here. A std::map keeps each entry at one address while
// others are added, so the pointer Find returns stays usable for the caller's whole call.
std::map<int, Control> controls;

// Every public function below starts here, and a number never created, or created after
// ReleaseControls, gives null and makes the call do nothing.
Control* Find(int control) {
    auto it = controls.find(control);
    return it == controls.end() ? nullptr : &it->second;
}

// Yields null for an unknown number and also for a control of another kind, so SetSliderPosition
// given a check box's number changes nothing.
template <typename W>
W* As(int control, ControlKind kind) {
    Control* c = Find(control);
    return c && c->kind == kind ? static_cast<W*>(c->widget) : nullptr;
}

// The event carries only its type; the control number passed alongside tells the queue's reader
// which control it came from.
void Report(int control, ControlEventType type) {
    ControlEventInfo info;
    info.type = type;
    QueueControlEvent(control, info);
}

QWidget* MakeLabel(const ControlLayout& layout, QWidget* parent) {
    // A QLabel without a buddy shows '&' as it is.
    auto* label = new QLabel(QString::fromUtf8(layout.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((layout.options & OptCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return label;
}

QWidget* MakeSlider(const ControlLayout& layout, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // The range is set before the connection below, so any value change it causes is never queued.
    slider->setRange(layout.minimum, layout.maximum);
    if (layout.options & OptTickEveryValue) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
    }
    // The number is copied into the lambda because the layout is only a reference for the length
    // of this call.
    int id = layout.id;
    // Only the user's moves arrive here: SetSliderRange and SetSliderPosition block the slider's
    // signals while they change it.
    QObject::connect(slider, &QSlider::valueChanged, [id] { Report(id, ControlEventType::Changed); });
    return slider;
}

QWidget* MakeCheckBox(const ControlLayout& layout, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(layout.text), parent);
    // A click changes its mark and nothing else: the keyboard stays where it was (the
    // overview's keys, the data field's caret) and no focus frame appears. Tab still reaches it.
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

QWidget* MakePushButton(const ControlLayout& layout, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(layout.text), parent);
    int id = layout.id;
    QObject::connect(button, &QPushButton::clicked, [id] { Report(id, ControlEventType::Clicked); });
    return button;
}

QWidget* MakeTextField(const ControlLayout& layout, QWidget* parent) {
    // One QTextEdit serves both single- and multi-line fields; the options only change wrapping,
    // frame and alignment.
    auto* field = new QTextEdit(parent);
    field->setAcceptRichText(false);
    field->setTabChangesFocus(true);
    if (layout.options & OptMultiLine) {
        field->setWordWrapMode(QTextOption::WrapAnywhere);
        field->document()->setDocumentMargin(2);  // room for the second line
    } else if (layout.options & OptAutoHScroll) {
        // Scrolls with the cursor, like a field without a scroll bar of its own.
        field->setLineWrapMode(QTextEdit::NoWrap);
    }
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!(layout.options & OptSunkenBorder)) field->setFrameShape(QFrame::NoFrame);
    // OptCentred wins when both it and OptRightAligned are set.
    Qt::Alignment align = layout.options & OptCentred        ? Qt::AlignHCenter
                          : layout.options & OptRightAligned ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    // The alignment goes on the document's default option so that it also holds for text typed or
    // set later, not only for the first paragraph.
    QTextOption option = field->document()->defaultTextOption();
    option.setAlignment(align);
    field->document()->setDefaultTextOption(option);
    field->setPlainText(QString::fromUtf8(layout.text));
    if (layout.options & OptMultiLine) WrapAfterSeparator(field);  // from now on
    return field;
}

// Controls whose layout names this area as their parent are created on the inner widget, which
// starts at the layout's size; SetScrollInnerSize changes it later.
QWidget* MakeScrollArea(const ControlLayout& layout, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    if (!(layout.options & OptSunkenBorder)) area->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->resize(layout.w, layout.h);
    area->setWidget(inner);
    return area;
}

using Maker = QWidget* (*)(const ControlLayout&, QWidget*);
// Each kind appears once, so at most one maker runs. A kind missing from the table leaves
// CreateControl with no widget, and the call fails.
const struct {
    ControlKind kind;
    Maker make;
} Makers[] = {
    {ControlKind::Canvas, CreateCanvas},       {ControlKind::Label, MakeLabel},
    {ControlKind::Slider, MakeSlider},         {ControlKind::CheckBox, MakeCheckBox},
    {ControlKind::PushButton, MakePushButton}, {ControlKind::TextField, MakeTextField},
    {ControlKind::ScrollArea, MakeScrollArea},
};

}  // namespace

QWidget* ControlWidget(int control) {
    Control* c = Find(control);
    return c ? c->widget : nullptr;
}

bool CreateControl(const ControlLayout& layout) {
    // A failed call records nothing, so the same number can be tried again.
    if (layout.id < 0 || Find(layout.id) || layout.w <= 0 || layout.h <= 0) return false;
    QWidget* parent = WindowContent(layout.window);
    if (layout.parent >= 0) {
        auto* area = As<QScrollArea>(layout.parent, ControlKind::ScrollArea);
        // A parent number that is not a scroll area gives no parent, and the control is refused
        // instead of being put in the window.
        parent = area ? area->widget() : nullptr;
    }
    if (!parent) return false;
    QWidget* w = nullptr;
    for (const auto& m : Makers)
        if (m.kind == layout.kind) w = m.make(layout, parent);
    if (!w) return false;
    w->setGeometry(layout.x, layout.y, layout.w, layout.h);
    if (*layout.tooltip) w->setToolTip(QString::fromUtf8(layout.tooltip));
    w->show();
    // The entry is recorded only once the widget exists. The initial text set inside MakeTextField
    // came before the connection below, so it does not touch typedSince.
    Control& made = controls[layout.id];
    made.kind = layout.kind;
    made.widget = w;
    if (auto* field = qobject_cast<QTextEdit*>(w)) {
        const int id = layout.id;
        // Every change, the program's own included; SetControlText clears the mark after its own.
        QObject::connect(field, &QTextEdit::textChanged, [id] {
            // The lambda looks the entry up by number each time instead of holding a pointer, so
            // it does nothing once ReleaseControls has emptied the map.
            if (Control* c = Find(id)) c->typedSince = true;
        });
    }
    return true;
}

// Labels and buttons always take the new text. QAbstractButton also matches check boxes. Canvases,
// sliders and scroll areas ignore the call.
void SetControlText(int control, const std::string& text) {
    Control* c = Find(control);
    if (!c) return;
    QString t = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(c->widget)) label->setText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) button->setText(t);
    else if (auto* field = qobject_cast<QTextEdit*>(c->widget)) {
        // Example: setting "abc" twice writes only once. If the user types in between, typedSince
        // is true again and the next "abc" rewrites the field even though it matches textSet.
        if (!c->typedSince && c->textSet == t) return;
        SetTextFieldText(field, t);
        c->textSet = t;
        // Cleared after the write, because the write itself fires textChanged and sets the mark.
        c->typedSince = false;
    }
}

// Gives an empty string for unknown numbers and for kinds with no text.
std::string ControlText(int control) {
    Control* c = Find(control);
    if (!c) return {};
    if (auto* label = qobject_cast<QLabel*>(c->widget)) return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) return button->text().toStdString();
    if (auto* field = qobject_cast<QTextEdit*>(c->widget)) return TextFieldText(field).toStdString();
    return {};
}

void SetToolTip(int control, const std::string& text) {
    if (QWidget* w = ControlWidget(control)) w->setToolTip(QString::fromStdString(text));
}

void PlaceControl(int control, int x, int y, int w, int h) {
    Control* c = Find(control);
    if (!c || w <= 0 || h <= 0) return;
    c->widget->setGeometry(x, y, w, h);
    if (c->kind != ControlKind::Canvas) return;
    // The contents rect leaves out the widget's frame. A canvas placed at 100×80 whose frame takes
    // 1 pixel per side gets a 98×78 picture. The picture is rebuilt only when that size changes.
    const QSize inner = c->widget->contentsRect().size();
    Picture* p = FindPicture(control);
    if (inner.width() > 0 && inner.height() > 0 && (!p || p->w != inner.width() || p->h != inner.height()))
        MakePicture(control, inner.width(), inner.height());
    // A zoomed canvas shows its new picture at its zoom.
    const QSize shown = CanvasShownSize(c->widget, inner);
    // The frame's share (w minus inner width) is kept and the shown size added. With w=100, inner
    // 98 and shown 196, the widget becomes 198 wide.
    if (shown != inner) c->widget->resize(w - inner.width() + shown.width(), h - inner.height() + shown.height());
    c->widget->update();
}

void SetSliderRange(int control, int minimum, int maximum) {
    auto* slider = As<QSlider>(control, ControlKind::Slider);
    // A reversed range is ignored. When the range changes, Qt moves the value into the new range,
    // and that move is not reported either.
    if (!slider || minimum > maximum) return;
    QSignalBlocker quiet(slider);  // only the user's moves are reported
    slider->setRange(minimum, maximum);
}

int SliderPosition(int control) {
    auto* slider = As<QSlider>(control, ControlKind::Slider);
    // Returns 0 for a number that is not a slider, which a real position of 0 cannot be told apart
    // from.
    return slider ? slider->value() : 0;
}

void SetSliderPosition(int control, int position) {
    auto* slider = As<QSlider>(control, ControlKind::Slider);
    if (!slider) return;
    QSignalBlocker quiet(slider);  // only the user's moves are reported
    slider->setValue(position);
}

void SetCheckBoxChecked(int control, bool checked) {
    auto* box = As<QCheckBox>(control, ControlKind::CheckBox);
    if (!box) return;
    QSignalBlocker quiet(box);
    box->setChecked(checked);
}

bool IsCheckBoxChecked(int control) {
    auto* box = As<QCheckBox>(control, ControlKind::CheckBox);
    return box && box->isChecked();
}

void SetScrollInnerSize(int control, int w, int h, int step) {
    auto* area = As<QScrollArea>(control, ControlKind::ScrollArea);
    // A step of zero or less leaves the scroll bars' current single steps as they were.
    if (!area || w <= 0 || h <= 0) return;
    area->widget()->resize(w, h);
    if (step > 0) {
        area->horizontalScrollBar()->setSingleStep(step);
        area->verticalScrollBar()->setSingleStep(step);
    }
}

void ScrollViewSize(int control, int& w, int& h) {
    auto* area = As<QScrollArea>(control, ControlKind::ScrollArea);
    // This is the viewport's size with no scroll bars taking room. For a number that is not a
    // scroll area, QSize() gives -1 for both w and h.
    const QSize size = area ? area->maximumViewportSize() : QSize();
    w = size.width();
    h = size.height();
}

void ScrollPosition(int control, int& x, int& y) {
    auto* area = As<QScrollArea>(control, ControlKind::ScrollArea);
    x = area ? area->horizontalScrollBar()->value() : 0;
    // Both are 0 for a number that is not a scroll area.
    y = area ? area->verticalScrollBar()->value() : 0;
}

void SetScrollPosition(int control, int x, int y) {
    if (auto* area = As<QScrollArea>(control, ControlKind::ScrollArea)) {
        area->horizontalScrollBar()->setValue(x);  // the bar keeps it within its range
        area->verticalScrollBar()->setValue(y);
    }
}

void SetKeyboardFocus(int control) {
    QWidget* w = ControlWidget(control);
    if (!w) return;
    // Focus alone does not move the keys to another window, hence the activation below. A hidden
    // window is left inactive.
    w->setFocus(Qt::OtherFocusReason);
    // The keys go to the active window: a shown window of another control is made active.
    QWidget* top = w->window();
    if (top->isVisible() && !top->isActiveWindow()) top->activateWindow();
}

void AcceptFileDrops(int control) {
    // File drops are turned on only for canvases; other kinds ignore the call.
    if (Control* c = Find(control); c && c->kind == ControlKind::Canvas) c->widget->setAcceptDrops(true);
}

// After this every number is unknown, so later calls with old numbers do nothing until controls
// are created again.
void ReleaseControls() { controls.clear(); }  // the widgets go with their windows
