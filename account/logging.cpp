/*
 * Defines the account library's log category, with debug messages off by default.
 */
#include "account/logging.h"

Q_LOGGING_CATEGORY(lcAccount, "tavuri.account", QtInfoMsg)
