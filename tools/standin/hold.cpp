#include "standin/hold.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <chrono>

using namespace Qt::StringLiterals;

namespace Standin {

void holdWhile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QFile waiting(path + u".waiting"_s);
    (void)waiting.open(QIODevice::WriteOnly);
    waiting.close();
    const QDeadlineTimer deadline(std::chrono::hours(1));
    while (QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    waiting.remove();
}

} // namespace Standin
