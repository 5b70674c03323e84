#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The four pages of the main window, in order.
namespace Tabs {
Q_NAMESPACE

enum class Tab {
    Updates,
    Products,
    Activity,
    Account,
};
Q_ENUM_NS(Tab)

// Every page, in order.
[[nodiscard]] QList<Tab> all();
// The page's title: "Updates", "Products", "Activity", "Account".
[[nodiscard]] QString text(Tab tab);

} // namespace Tabs

using Tab = Tabs::Tab;
