#pragma once

#include <QByteArray>
#include <QList>

// JSON texts, valid and not by RFC 8259 (nesting limited to 512), that the catalog reader must
// judge as a strict parser does. Kept out of the test's own file because moc misreads some of
// these literals.
struct SyntaxCase
{
    const char *name;
    QByteArray json;
    bool valid;
};
QList<SyntaxCase> syntaxCases();
// A catalog whose strings use every kind of escape, and an escaped key.
QByteArray escapedStringsCase();
