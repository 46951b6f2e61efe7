#include "ui/accessibility/accessible_descriptions.h"

#include "ui/accessibility/accessible_controls.h"
#include "ui/controls/captioned_control.h"

namespace ui {

void describeControls(QWidget* root, std::span<const AccessibleDescription> descriptions) {
    const auto find = [root](const char* name) {
        return root->findChild<QWidget*>(QString::fromLatin1(name));
    };
    for (const AccessibleDescription& entry : descriptions) {
        QWidget* control = find(entry.control);
        if (entry.name != nullptr) {
            control->setAccessibleName(QString::fromUtf8(entry.name));
        }
        if (entry.description != nullptr) {
            control->setAccessibleDescription(QString::fromUtf8(entry.description));
        }
        if (entry.labelledBy != nullptr) {
            setAccessibleLabel(control, qobject_cast<CaptionedControl*>(find(entry.labelledBy)));
        }
    }
}

} // namespace ui
