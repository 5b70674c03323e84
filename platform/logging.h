#pragma once

#include <QLoggingCategory>

// One category per library. Nothing secret is ever written to any of them.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
