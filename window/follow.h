#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>

// How a presenter follows a model it is given (the launcher, the window's navigation): drops the
// old one's connections to `receiver`, keeps a weak reference to the new one and connects each of
// its `relayed` signals to `handler` of `receiver`. Returns false, doing nothing, when `model` is
// the one already followed.
template<typename Model, typename Receiver>
bool follow(QPointer<Model> &current, Model *model, Receiver *receiver,
    std::initializer_list<void (Model::*)()> relayed, void (Receiver::*handler)() = &Receiver::changed)
{
    if (current == model)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, receiver, nullptr);
    current = model;
    if (model) {
        for (const auto signal : relayed)
            QObject::connect(model, signal, receiver, handler);
    }
    return true;
}
