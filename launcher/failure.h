#pragma once

#include "platform/error.h"

#include <QString>

#include <exception>

// The sentence a failure shows the user: its own finished message, or else its plain description.
[[nodiscard]] inline QString failureText(const std::exception &failure)
{
    if (const auto *error = dynamic_cast<const Error *>(&failure))
        return error->message();
    return QString::fromUtf8(failure.what());
}
