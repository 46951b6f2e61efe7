#include "ui/accessibility/query_guard.h"

#include "ui/accessibility/text_units.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

namespace {

// Where Qt's bridge lives: its connection to the accessibility bus, the tree of objects under
// one path, and the AT-SPI names of what the guard answers.
const QString BridgeConnection = QStringLiteral("a11y");
const QString TreePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString TextInterface = QStringLiteral("org.a11y.atspi.Text");
constexpr unsigned WindowCoordinates = 1;

// The object a path names: the last part is the interface's id.
QAccessibleInterface* objectAt(const QString& path) {
    bool isNumber = false;
    const uint id = path.section(QLatin1Char('/'), -1).toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

QRect windowRect(QAccessibleInterface* object) {
    for (QAccessibleInterface* up = object; up != nullptr; up = up->parent()) {
        if (up->role() == QAccessible::Window || up->role() == QAccessible::Dialog) {
            return up->rect();
        }
    }
    return {};
}

// The box around the characters from start to end; on one line, the first and last character
// bound it.
QRect rangeExtents(QAccessibleInterface* object, int start, int end, unsigned coordinates) {
    QAccessibleTextInterface* text = object->textInterface();
    const ui::TextSpan span = ui::clampSpan(start, end, text->characterCount());
    if (span.start == span.end) {
        return {-1, -1, -1, -1};
    }
    const QRect box = text->characterRect(span.start) | text->characterRect(span.end - 1);
    return coordinates == WindowCoordinates ? box.translated(-windowRect(object).topLeft()) : box;
}

class QueryGuard : public QDBusVirtualObject {
public:
    explicit QueryGuard(QDBusVirtualObject* bridge)
        : m_bridge(bridge) {}

    QString introspect(const QString& path) const override {
        return m_bridge != nullptr ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == TextInterface) {
            if (message.member() == QLatin1StringView("GetBoundedRanges")) {
                return connection.send(message.createErrorReply(
                    QDBusError::NotSupported, QStringLiteral("Bounded ranges are not offered.")));
            }
            QAccessibleInterface* object = objectAt(message.path());
            const QVariantList arguments = message.arguments();
            if (message.member() == QLatin1StringView("GetRangeExtents") && arguments.size() == 3 &&
                object != nullptr && object->textInterface() != nullptr) {
                const QRect box = rangeExtents(object, arguments[0].toInt(), arguments[1].toInt(),
                                               arguments[2].toUInt());
                return connection.send(
                    message.createReply(QVariantList{box.x(), box.y(), box.width(), box.height()}));
            }
        }
        return m_bridge != nullptr && m_bridge->handleMessage(message, connection);
    }

private:
    QPointer<QDBusVirtualObject> m_bridge;
};

// The bridge registers its tree right after it reports accessibility on, so the guard goes in on
// the next turn of the event loop.
void placeGuard() {
    QDBusConnection bus(BridgeConnection);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(TreePath));
    if (bridge == nullptr || dynamic_cast<QueryGuard*>(bridge) != nullptr) {
        return;
    }
    auto* guard = new QueryGuard(bridge);
    guard->setParent(bridge);
    bus.unregisterObject(TreePath);
    if (!bus.registerVirtualObject(TreePath, guard, QDBusConnection::SubPath)) {
        // Never leave the tree unanswered.
        delete guard;
        bus.registerVirtualObject(TreePath, bridge, QDBusConnection::SubPath);
    }
}

} // namespace

namespace ui {

AssistiveQueryGuard::AssistiveQueryGuard() {
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

AssistiveQueryGuard::~AssistiveQueryGuard() {
    QAccessible::removeActivationObserver(this);
}

void AssistiveQueryGuard::accessibilityActiveChanged(bool active) {
    if (active) {
        QTimer::singleShot(0, placeGuard);
    }
}

} // namespace ui
