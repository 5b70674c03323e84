#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// One operation in flight: what is done ("Installing", "Updating", "Removing", "Downloading"),
// the current step as a finished phrase ("Starting…") and the fraction done, 0 to 1.
struct Op
{
    Q_GADGET
    Q_PROPERTY(QString verb MEMBER verb)
    Q_PROPERTY(QString stage MEMBER stage)
    Q_PROPERTY(double progress MEMBER progress)

public:
    QString verb;
    QString stage;
    double progress = 0;

    friend bool operator==(const Op &, const Op &) = default;
};

Q_DECLARE_METATYPE(Op)
