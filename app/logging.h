#pragma once

#include <QLoggingCategory>

// The application's own category: start-up, the window, links from other starts.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
