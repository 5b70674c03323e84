#include "window/tabs.h"
#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Tabs {

QList<Tab> all()
{
    return { Tab::Updates, Tab::Products, Tab::Activity, Tab::Account };
}

QString text(Tab tab)
{
    switch (tab) {
    //: The pages of the window, as the sidebar names them.
    case Tab::Updates: return QCoreApplication::translate("Tabs", "Updates");
    case Tab::Products: return QCoreApplication::translate("Tabs", "Products");
    case Tab::Activity: return QCoreApplication::translate("Tabs", "Activity");
    case Tab::Account: return QCoreApplication::translate("Tabs", "Account");
    }
    return {};
}

} // namespace Tabs
