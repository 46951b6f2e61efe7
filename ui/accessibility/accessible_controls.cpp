#include "ui/accessibility/accessible_controls.h"

#include "ui/controls/TBitBtn.h"
#include "ui/controls/TForm.h"
#include "ui/controls/TImage.h"
#include "ui/controls/TLMDSpinEdit.h"
#include "ui/controls/TLabel.h"
#include "ui/controls/TPanel.h"

#include <QAccessibleWidget>

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

constexpr char LabelProperty[] = "accessibleLabel";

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

// Labels, and panels, which speak their caption; a panel without one only holds other controls.
class AccessibleCaption : public QAccessibleWidget {
public:
    explicit AccessibleCaption(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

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
                    found.append(
                        {QAccessible::queryAccessibleInterface(sibling), QAccessible::Labelled});
                }
            }
        }
        return found;
    }

private:
    QString caption() const { return static_cast<const ui::CaptionedControl*>(widget())->text(); }
};

// A digit editor: named by its caption, its value the digit it shows, its range MinValue to
// MaxValue.
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        switch (type) {
        case QAccessible::Name: {
            const ui::CaptionedControl* label = accessibleLabel(widget());
            return nameOr(widget(), label != nullptr ? label->text() : QString());
        }
        case QAccessible::Value:
            return editor()->text();
        default:
            return QAccessibleWidget::text(type);
        }
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        if (ui::CaptionedControl* label = accessibleLabel(widget());
            label != nullptr && (match & QAccessible::Label)) {
            found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
        return found;
    }

    // The arrow button only repeats for the mouse what Up and Down do in the text box, so the
    // text box is the one part a screen reader needs.
    int childCount() const override { return textBox() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && textBox() != nullptr ? QAccessible::queryAccessibleInterface(textBox())
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == textBox() ? 0 : -1;
    }

    // A screen reader only looks: it never makes the editor rewrite its text.
    QVariant currentValue() const override { return editor()->displayedValue(); }
    void setCurrentValue(const QVariant& value) override { editor()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return editor()->maxValue(); }
    QVariant minimumValue() const override { return editor()->minValue(); }
    QVariant minimumStepSize() const override { return editor()->lineSize(); }

private:
    TLMDSpinEdit* editor() const { return static_cast<TLMDSpinEdit*>(widget()); }
    QWidget* textBox() const { return widget()->focusProxy(); }
};

// The button's press action works as a click does: the focus moves to the button first, so an
// editor being left checks its range before the click is handled.
class AccessibleBitBtn : public QAccessibleWidget {
public:
    explicit AccessibleBitBtn(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? nameOr(widget(), button()->text())
                                         : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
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

template <typename Interface> QAccessibleInterface* make(QWidget* widget) {
    return new Interface(widget);
}

// Where Qt's generic interface fits once it knows the control's role.
template <QAccessible::Role role> QAccessibleInterface* makeWithRole(QWidget* widget) {
    return new QAccessibleWidget(widget, role);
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
    {&TLMDSpinEdit::staticMetaObject, make<AccessibleSpinEdit>},
    {&TBitBtn::staticMetaObject, make<AccessibleBitBtn>},
};

// Qt calls this with each class name of the object, most derived first, until one gets an
// interface; classes left out fall through to Qt's own.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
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
    if (QWidget* focusPart = control->focusProxy()) {
        focusPart->setAccessibleName(label->text());
    }
}

void announceNameChange(QWidget* control) {
    announce(QAccessibleEvent(control, QAccessible::NameChanged));
}

void announceValueChanges(TLMDSpinEdit* editor) {
    QObject::connect(editor, &TLMDSpinEdit::OnChange, editor, [editor] {
        announce(QAccessibleValueChangeEvent(editor, editor->displayedValue()));
    });
}

} // namespace ui
