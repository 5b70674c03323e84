/*
 * Defines the lcWindow logging category, with debug messages off by default.
 */
#include "window/windowlogging.h"

Q_LOGGING_CATEGORY(lcWindow, "tavuri.window", QtInfoMsg)
