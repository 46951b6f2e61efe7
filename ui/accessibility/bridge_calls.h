#pragma once

// What Qt 6.4's AT-SPI bridge serves on its tree of objects, as a caller may ask for it: every
// method with the D-Bus signature of its arguments, and every property with its type. The bridge
// itself reads a message's arguments by position without looking at how many came or of which
// type, so these are the calls that can safely reach it. Taken from the bridge's introspection
// (Qt 6.4.2), plus `Accessible.GetInterfaces`, which it answers and AT-SPI clients ask first
// without its being advertised. The window has no table, so the bridge's table interfaces are
// left out.
#include <QLatin1StringView>
#include <QStringView>

namespace ui {

struct BridgeMethod {
    QLatin1StringView interface;
    QLatin1StringView member;
    // The signature of the arguments the call must carry, "" for none.
    QLatin1StringView signature;
};

struct BridgeProperty {
    QLatin1StringView interface;
    QLatin1StringView name;
    QLatin1StringView type;
    bool writable = false;
};

inline constexpr QLatin1StringView PropertiesInterface("org.freedesktop.DBus.Properties");
inline constexpr QLatin1StringView IntrospectableInterface("org.freedesktop.DBus.Introspectable");
inline constexpr QLatin1StringView AccessibleInterface("org.a11y.atspi.Accessible");
inline constexpr QLatin1StringView ActionInterface("org.a11y.atspi.Action");
inline constexpr QLatin1StringView ApplicationInterface("org.a11y.atspi.Application");
inline constexpr QLatin1StringView ComponentInterface("org.a11y.atspi.Component");
inline constexpr QLatin1StringView EditableTextInterface("org.a11y.atspi.EditableText");
inline constexpr QLatin1StringView TextInterface("org.a11y.atspi.Text");
inline constexpr QLatin1StringView ValueInterface("org.a11y.atspi.Value");

// The method `member` of `interface`, or null when the bridge serves no such call.
const BridgeMethod* findBridgeMethod(QStringView interface, QStringView member);

// The property `name` of `interface`, or null when the bridge has no such property.
const BridgeProperty* findBridgeProperty(QStringView interface, QStringView name);

} // namespace ui
