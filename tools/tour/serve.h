#pragma once

#include <QStringList>

// `tavuri-tour --serve`: the window content shown for other programs to drive, until ended.
int serve(QStringList arguments);
