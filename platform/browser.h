#pragma once

#include <QUrl>

// Opening web pages in the user's default browser.
namespace Browser {

// Hands an http or https address to the desktop's URL opener (xdg-open, started detached, so
// it works the same from the window and from the command-line tool, which has no GUI
// application). Any other scheme is refused. Returns whether the opener could be started;
// what the browser then does is not known here.
bool open(const QUrl &url);

} // namespace Browser
