#include "platform/activation.h"

#include <QGuiApplication>

namespace Activation {

QMetaObject::Connection onActive(QObject *context, std::function<void()> activated)
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return {};
    return QObject::connect(gui, &QGuiApplication::applicationStateChanged, context,
        [activated = std::move(activated)](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                activated();
        });
}

} // namespace Activation
