#pragma once

#include <QLoggingCategory>

// The account library's category. The credential, the device code and the keychain item's
// data are never written to it.
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
