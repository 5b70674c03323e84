#pragma once

#include "catalog/catalogapp.h"
#include "window/tabs.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Where the window is: the page it shows and the product whose card is open. The window's own
// state, made with its content (ContentController): the models know nothing of it, so a program
// without a window carries none. Main thread only.
class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the window's content")
    Q_PROPERTY(Tabs::Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    // The open product as QML reads a catalog entry, or undefined.
    Q_PROPERTY(QVariant selected READ qmlSelected NOTIFY selectedChanged)

public:
    using QObject::QObject;

    [[nodiscard]] Tab tab() const { return m_tab; }
    [[nodiscard]] const std::optional<CatalogApp> &selected() const { return m_selected; }
    [[nodiscard]] QVariant qmlSelected() const;

    // Each publishes only a real change.
    void setTab(Tab tab);
    void setSelected(std::optional<CatalogApp> app);

Q_SIGNALS:
    void tabChanged();
    void selectedChanged();

private:
    Tab m_tab = Tab::Updates;
    std::optional<CatalogApp> m_selected;
};
