#pragma once

#include "platform/error.h"

// An engine failure with its own finished sentence, shown to the user unchanged.
class LauncherError : public Error
{
public:
    using Error::Error;
};
