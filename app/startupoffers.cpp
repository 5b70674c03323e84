#include "app/startupoffers.h"

#include "app/alerts.h"
#include "app/logging.h"
#include "app/oldapp.h"
#include "platform/starttask.h"
#include "window/contentcontroller.h"

#include <QPointer>
#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace OldApp {

namespace {

QCoro::Task<> offerBoth(QPointer<Alerts> alerts, QString runningBundle)
{
    {
        QCoro::Task<> asking = offer(alerts, runningBundle);
        co_await std::move(asking);
    }
    // The application may be closing: its alerts are gone and nothing more is asked.
    if (!alerts)
        co_return;
    QCoro::Task<> asking = offerOldDownloads(alerts, runningBundle);
    co_await std::move(asking);
}

} // namespace

void offerWhenDue(ContentController &controller, Alerts &alerts, const QString &runningBundle)
{
    QObject::connect(
        &controller, &ContentController::offersDue, &alerts, [sheet = QPointer<Alerts>(&alerts), runningBundle] {
            Tasks::start(offerBoth(sheet, runningBundle), u"The old-copy offers"_s, lcApp);
        });
}

void showOn(QQuickWindow &window, Alerts &alerts)
{
    window.setProperty("alerts", QVariant::fromValue<QObject *>(&alerts));
}

} // namespace OldApp
