#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The symbols the pages name, drawn with Lucide's icon font (the platform has no symbol font of
// its own here). A symbol is one character of `family`; size, weight and colour come from the
// text that shows it.
class Symbols : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    explicit Symbols(QObject *parent = nullptr);

    // The character for a symbol name ("chevron.down"), or an empty string for an unknown name.
    [[nodiscard]] Q_INVOKABLE static QString glyph(const QString &name);
    // Every symbol name, in the table's order.
    [[nodiscard]] static QStringList names();
    // The font family of the glyphs; loading the font once per process.
    [[nodiscard]] static QString family();
};
