#include "launcher/tabs.h"

using namespace Qt::Literals::StringLiterals;

namespace Tabs {

QList<Tab> all()
{
    return { Tab::Updates, Tab::Products, Tab::Activity, Tab::Account };
}

QString text(Tab tab)
{
    switch (tab) {
    case Tab::Updates: return u"Updates"_s;
    case Tab::Products: return u"Products"_s;
    case Tab::Activity: return u"Activity"_s;
    case Tab::Account: return u"Account"_s;
    }
    return {};
}

} // namespace Tabs
