#pragma once

#include <QString>
#include <QStringList>

// Registers, for this process only, every font file of the bundle's "Fonts" resource folder
// whose extension is "ttf" in any letter case. Called once at start, before the first window.
// Reports nothing: a missing or unreadable folder, or a file that is not a font, is skipped and
// text falls back to the platform's substitutes.
void registerBrandFonts();

// The same for any folder. Returns the files that were handed to the font database, in listing
// order, whatever the database made of them.
QStringList registerFontsIn(const QString &folder);
