#pragma once

#include "account/accountmodel.h"
#include "launcher/launcher.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The models as QML types, so that views can declare `property Launcher launcher` and
// presenters can take them as typed properties. They are made in C++ only.
struct LauncherForeign
{
    Q_GADGET
    QML_FOREIGN(Launcher)
    QML_NAMED_ELEMENT(Launcher)
    QML_UNCREATABLE("the window's creator makes the model")
};

struct AccountModelForeign
{
    Q_GADGET
    QML_FOREIGN(AccountModel)
    QML_NAMED_ELEMENT(AccountModel)
    QML_UNCREATABLE("the window's creator makes the model")
};
