#include "launcher/row.h"

using namespace Qt::Literals::StringLiterals;

QString Row::name() const
{
    switch (kind) {
    case Kind::Installed: return u"installed"_s;
    case Kind::Checking: return u"checking"_s;
    case Kind::NotInstalled: return u"notInstalled"_s;
    }
    return {};
}
