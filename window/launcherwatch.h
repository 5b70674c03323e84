#pragma once

#include "launcher/launcher.h"

#include <QPointer>

#include <initializer_list>

// How a presenter follows the launcher it is given: drops the old one's connections, keeps a weak
// reference to the new one and relays each of its `relayed` signals to `changed` of `receiver`. Returns
// false, doing nothing, when `launcher` is the one already followed.
template<typename Receiver>
bool followLauncher(QPointer<Launcher> &current, Launcher *launcher, Receiver *receiver,
    std::initializer_list<void (Launcher::*)()> relayed)
{
    if (current == launcher)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, receiver, nullptr);
    current = launcher;
    if (launcher) {
        for (const auto signal : relayed)
            QObject::connect(launcher, signal, receiver, &Receiver::changed);
    }
    return true;
}
