#pragma once

#include <QString>

class Alerts;
class ContentController;
class QQuickWindow;

namespace OldApp {

// Each time the content's start-up sequence settles (once per window), runs offer() and then
// offerOldDownloads() for `runningBundle`, so the second alert can only follow the answer to the
// first. Call it before the window's content appears: with reduced motion it settles at once.
void offerWhenDue(ContentController &controller, Alerts &alerts, const QString &runningBundle);

// Hands `alerts` to the window's alert sheet (the window's `alerts` property).
void showOn(QQuickWindow &window, Alerts &alerts);

} // namespace OldApp
