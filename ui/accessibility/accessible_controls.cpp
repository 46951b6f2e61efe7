#include "ui/accessibility/accessible_controls.h"

#include "core/editor_text.h"
#include "ui/accessibility/text_units.h"
#include "ui/controls/TBevel.h"
#include "ui/controls/TBitBtn.h"
#include "ui/controls/TForm.h"
#include "ui/controls/TImage.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/TLabel.h"
#include "ui/controls/TPanel.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

constexpr char LabelProperty[] = "accessibleLabel";
constexpr char ReadingOrderProperty[] = "accessibleReadingOrder";

ui::CaptionedControl* accessibleLabel(const QWidget* control) {
    return qobject_cast<ui::CaptionedControl*>(control->property(LabelProperty).value<QObject*>());
}

// A name given to the control itself wins over the one it would take from its text.
QString nameOr(const QWidget* control, const QString& fallback) {
    return control->accessibleName().isEmpty() ? fallback : control->accessibleName();
}

// Qt would build the control's interface only to drop the event when no screen reader listens.
void announce(QAccessibleEvent&& event) {
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&event);
    }
}

// Qt hands assistive tools logical pixels, which a denser screen shows larger: a magnifier or a
// pointer review would land beside the control.
QRect inDevicePixels(const QWidget* widget, const QRect& local) {
    const qreal ratio = widget->devicePixelRatioF();
    const QRectF global(QPointF(widget->mapToGlobal(local.topLeft())), QSizeF(local.size()));
    return QRectF(global.topLeft() * ratio, global.size() * ratio).toRect();
}

QPoint fromDevicePixels(const QWidget* widget, const QPoint& device) {
    return widget->mapFromGlobal((QPointF(device) / widget->devicePixelRatioF()).toPoint());
}

// The editor is where the focus is, its text box: that is what a reader meets in its place.
QObject* presented(QWidget* control) {
    auto* editor = qobject_cast<TLMDSpinEdit*>(control);
    return editor != nullptr ? editor->focusProxy() : control;
}

// An object standing for a message while a screen reader speaks it.
class Announcement : public QObject {
public:
    using QObject::QObject;
};

Announcement* announcementOf(const QObject* message) {
    for (QObject* child : message->children()) {
        if (auto* announcement = dynamic_cast<Announcement*>(child)) {
            return announcement;
        }
    }
    return nullptr;
}

// What every interface made here shares: places in device pixels and children in reading order.
class AccessibleControl : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override {
        return widget()->isVisible() ? inDevicePixels(widget(), widget()->rect()) : QRect();
    }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        return QAccessible::queryAccessibleInterface(children().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(children().indexOf(child->object())) : -1;
    }

private:
    QObjectList children() const {
        QList<QWidget*> controls;
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow()) {
                controls.append(control);
            }
        }
        const QStringList order = widget()->property(ReadingOrderProperty).toStringList();
        const auto place = [&order](const QWidget* control) {
            const qsizetype at = order.indexOf(control->objectName());
            return at < 0 ? order.size() : at;
        };
        std::stable_sort(controls.begin(), controls.end(),
                         [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
        QObjectList found;
        std::transform(controls.begin(), controls.end(), std::back_inserter(found), presented);
        if (Announcement* announcement = announcementOf(widget())) {
            found.append(announcement);
        }
        return found;
    }
};

// Labels, and panels, which speak their caption; a panel without one only holds other controls.
class AccessibleCaption : public AccessibleControl {
public:
    explicit AccessibleCaption(QWidget* widget)
        : AccessibleControl(widget, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const bool bare = qobject_cast<const TPanel*>(widget()) != nullptr && caption().isEmpty();
        return bare ? QAccessible::Pane : QAccessible::StaticText;
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? nameOr(widget(), caption())
                                         : QAccessibleWidget::text(type);
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        if (const QWidget* parent = widget()->parentWidget();
            parent != nullptr && (match & QAccessible::Labelled)) {
            const auto siblings = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* sibling : siblings) {
                if (accessibleLabel(sibling) == widget()) {
                    found.append({QAccessible::queryAccessibleInterface(presented(sibling)),
                                  QAccessible::Labelled});
                }
            }
        }
        return found;
    }

private:
    QString caption() const { return static_cast<const ui::CaptionedControl*>(widget())->text(); }
};

// A value an assistive tool asks for, as the digit it lands on: brought into the range while
// still a real number, so that no huge or infinite request wraps around, and rounded. Not a
// number, or no number at all, is refused.
std::optional<int> requestedDigit(const QVariant& requested, int minimum, int maximum) {
    bool isNumber = false;
    const double value = requested.toDouble(&isNumber);
    if (!isNumber || std::isnan(value)) {
        return std::nullopt;
    }
    const double inRange =
        std::clamp(value, static_cast<double>(minimum), static_cast<double>(maximum));
    return static_cast<int>(std::lround(inRange));
}

// A digit editor as one spin button where the focus is, its text box: named by its caption,
// described by its tooltip, its value the digit it shows within MinValue to MaxValue, its text
// readable at any offset and writable only as typing could write it. Asked for by the editor
// itself, the same interface answers.
class AccessibleDigitEditor : public AccessibleControl,
                              public QAccessibleValueInterface,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit AccessibleDigitEditor(QWidget* widget)
        : AccessibleControl(widget, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(editor()->parentWidget());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The arrow button belongs to the spin button.
    QRect rect() const override {
        return editor()->isVisible() ? inDevicePixels(editor(), editor()->rect()) : QRect();
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleControl::state();
        state.focused = textBox()->hasFocus();
        state.focusable = true;
        state.editable = !textBox()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        switch (type) {
        case QAccessible::Name: {
            const ui::CaptionedControl* label = accessibleLabel(editor());
            return nameOr(editor(), label != nullptr ? label->text() : QString());
        }
        case QAccessible::Description:
            return editor()->accessibleDescription().isEmpty() ? editor()->toolTip()
                                                               : editor()->accessibleDescription();
        case QAccessible::Value:
            return editor()->text();
        default:
            return QAccessibleWidget::text(type);
        }
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            replaceText(0, characterCount(), text);
        }
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        if (ui::CaptionedControl* label = accessibleLabel(editor());
            label != nullptr && (match & QAccessible::Label)) {
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
        return found;
    }

    // A screen reader only looks: it never makes the editor rewrite its text.
    QVariant currentValue() const override {
        return core::ClampToRange(editor()->displayedValue(), editor()->minValue(),
                                  editor()->maxValue());
    }
    void setCurrentValue(const QVariant& value) override {
        if (const auto digit = requestedDigit(value, editor()->minValue(), editor()->maxValue())) {
            editor()->setValue(*digit);
        }
    }
    QVariant maximumValue() const override { return editor()->maxValue(); }
    QVariant minimumValue() const override { return editor()->minValue(); }
    QVariant minimumStepSize() const override { return editor()->lineSize(); }

    // The text is one number, not a document: like a plain spin box, it offers no selection to
    // read or make, and so a reader has no selection to speak as the focus arrives and the
    // editor selects its text for the keyboard.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return textBox()->cursorPosition(); }
    void setCursorPosition(int position) override {
        textBox()->setCursorPosition(ui::clampOffset(position, characterCount()));
    }
    QString text(int startOffset, int endOffset) const override {
        const ui::TextSpan span = ui::clampSpan(startOffset, endOffset, characterCount());
        return editor()->text().mid(span.start, span.end - span.start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return unit(offset, boundary, ui::TextSide::Before, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return unit(offset, boundary, ui::TextSide::After, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return unit(offset, boundary, ui::TextSide::At, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(editor()->text().size()); }

    // Worked out from where the caret is drawn, the one place the text box tells.
    QRect characterRect(int offset) const override {
        const QString shown = textBox()->displayText();
        const int at = ui::clampOffset(offset, shown.size());
        const QFontMetrics metrics = textBox()->fontMetrics();
        const QRect caret = textBox()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(at)) -
                      metrics.horizontalAdvance(shown.left(textBox()->cursorPosition()));
        const int width = at < shown.size() ? metrics.horizontalAdvance(shown.at(at)) : 0;
        return inDevicePixels(textBox(), QRect(x, caret.top(), width, caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = fromDevicePixels(textBox(), point);
        return textBox()->rect().contains(local) ? textBox()->cursorPositionAt(local) : -1;
    }
    // One short line is always in view.
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    // An offset outside the text is no place to insert at.
    void insertText(int offset, const QString& text) override {
        editor()->editText(offset, offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const ui::TextSpan span = ui::clampSpan(startOffset, endOffset, characterCount());
        editor()->editText(span.start, span.end, text);
    }

private:
    TLMDSpinEdit* editor() const {
        auto* self = qobject_cast<TLMDSpinEdit*>(widget());
        return self != nullptr ? self : static_cast<TLMDSpinEdit*>(widget()->parentWidget());
    }
    QLineEdit* textBox() const { return static_cast<QLineEdit*>(editor()->focusProxy()); }

    QString unit(int offset, QAccessible::TextBoundaryType boundary, ui::TextSide side,
                 int* startOffset, int* endOffset) const {
        const QString shown = editor()->text();
        const ui::TextSpan span = ui::textUnit(shown, offset, boundary, side);
        *startOffset = span.start;
        *endOffset = span.end;
        return shown.mid(span.start, span.end - span.start);
    }
};

// The button's press action works as a click does: the focus moves to the button first, so an
// editor being left checks its range before the click is handled.
class AccessibleBitBtn : public AccessibleControl {
public:
    explicit AccessibleBitBtn(QWidget* widget)
        : AccessibleControl(widget, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? nameOr(widget(), button()->text())
                                         : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleControl::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        button()->setFocus(Qt::OtherFocusReason);
        button()->click();
    }

private:
    TBitBtn* button() const { return static_cast<TBitBtn*>(widget()); }
};

// A message spoken as it appears: Orca, and other readers, speak a notification that shows,
// wherever the focus is. It takes its words and place from the message.
class AccessibleAnnouncement : public QAccessibleObject {
public:
    explicit AccessibleAnnouncement(QObject* announcement)
        : QAccessibleObject(announcement) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? messageInterface()->text(QAccessible::Name) : QString();
    }
    QRect rect() const override { return messageInterface()->rect(); }
    QAccessibleInterface* parent() const override { return messageInterface(); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    QAccessibleInterface* messageInterface() const {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
};

template <typename Interface> QAccessibleInterface* make(QWidget* widget) {
    return new Interface(widget);
}

// Where the shared behaviour fits once it knows the control's role.
template <QAccessible::Role role> QAccessibleInterface* makeWithRole(QWidget* widget) {
    return new AccessibleControl(widget, role);
}

struct InterfaceMaker {
    const QMetaObject* control;
    QAccessibleInterface* (*make)(QWidget*);
};

const InterfaceMaker InterfaceMakers[] = {
    {&TForm::staticMetaObject, makeWithRole<QAccessible::Window>},
    {&TLabel::staticMetaObject, make<AccessibleCaption>},
    {&TPanel::staticMetaObject, make<AccessibleCaption>},
    {&TImage::staticMetaObject, makeWithRole<QAccessible::Graphic>},
    {&TBevel::staticMetaObject, makeWithRole<QAccessible::Client>},
    {&TLMDSpinEdit::staticMetaObject, make<AccessibleDigitEditor>},
    {&TBitBtn::staticMetaObject, make<AccessibleBitBtn>},
    // The window's plain containers (the scrolling viewport, the client area), which Qt's own
    // interface would place in logical pixels; every widget class Qt knows is answered before.
    {&QWidget::staticMetaObject, makeWithRole<QAccessible::Client>},
};

bool isEditorTextBox(const QWidget* widget) {
    const auto* editor = qobject_cast<const TLMDSpinEdit*>(widget->parentWidget());
    return editor != nullptr && editor->focusProxy() == widget;
}

// Qt calls this with each class name of the object, most derived first, until one gets an
// interface; classes left out fall through to Qt's own.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (dynamic_cast<Announcement*>(object) != nullptr) {
        return new AccessibleAnnouncement(object);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1StringView(QLineEdit::staticMetaObject.className()) &&
        isEditorTextBox(widget)) {
        return new AccessibleDigitEditor(widget);
    }
    for (const InterfaceMaker& maker : InterfaceMakers) {
        if (className == QLatin1StringView(maker.control->className())) {
            return maker.make(widget);
        }
    }
    return nullptr;
}

} // namespace

namespace ui {

void installAccessibleControls() {
    QAccessible::installFactory(createInterface);
}

void setAccessibleLabel(QWidget* control, CaptionedControl* label) {
    control->setProperty(LabelProperty, QVariant::fromValue(static_cast<QObject*>(label)));
}

void setReadingOrder(QWidget* container, const QStringList& names) {
    container->setProperty(ReadingOrderProperty, names);
}

void makeAnnounced(QWidget* message) {
    new Announcement(message);
}

void announceMessage(QWidget* message) {
    announce(QAccessibleEvent(message, QAccessible::NameChanged));
    // Orca 43 speaks neither a name change nor an alert away from the focus, but it does speak a
    // notification that shows; the message itself stays where it is.
    if (Announcement* announcement = announcementOf(message)) {
        announce(QAccessibleEvent(announcement, QAccessible::ObjectShow));
    }
}

void announceValueChanges(TLMDSpinEdit* editor) {
    QObject::connect(editor, &TLMDSpinEdit::OnChange, editor, [editor] {
        if (QAccessible::isActive()) {
            QAccessibleInterface* spinButton =
                QAccessible::queryAccessibleInterface(presented(editor));
            announce(QAccessibleValueChangeEvent(spinButton,
                                                 spinButton->valueInterface()->currentValue()));
        }
    });
}

} // namespace ui
