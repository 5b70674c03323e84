#include "pageworld.h"

#include "window/window.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace Qt::Literals::StringLiterals;

void stock(Shop &shop)
{
    QJsonObject cutter = Shop::plugin(u"cutter"_s, u"Cutter"_s, u"1.0.0"_s, shop.package(u"Cutter"_s, u"1.0.0"_s));
    cutter[u"tagline"_s] = u"Cuts on the beat."_s;
    cutter[u"released"_s] = u"2025-01-05"_s;
    cutter[u"requires"_s] = u"Premiere Pro 25"_s;
    cutter[u"notes"_s] = QJsonArray { u"Faster cuts."_s, u"Fewer clicks."_s };
    QJsonObject quill
        = Shop::plugin(u"quill"_s, u"Quillmark"_s, u"1.3.0"_s, shop.package(u"Quillmark"_s, u"1.3.0"_s, false));
    quill[u"notes"_s] = QJsonArray { u"Sharper titles."_s };
    const QJsonObject ferro
        = Shop::plugin(u"ferro"_s, u"Ferrowave"_s, u"1.0.0"_s, shop.package(u"Ferrowave"_s, u"1.0.0"_s, false));
    const QJsonObject lumi { { u"id"_s, u"lumi"_s }, { u"name"_s, u"Lumidesk"_s }, { u"version"_s, u"2.0.0"_s },
        { u"soon"_s, true }, { u"released"_s, u"2026-05-01"_s }, { u"size"_s, 1234567 },
        { u"requires"_s, u"Premiere Pro 25"_s }, { u"download"_s, u"/products/lumi.dmg"_s }, { u"sha256"_s, u"ab"_s } };
    const QJsonObject zero = Shop::plugin(u"zero"_s, u"Zeroed"_s, u"0"_s, shop.package(u"Zeroed"_s, u"0"_s, false));
    shop.publish({ cutter, quill, ferro, lumi, zero });
    if (!shop.preinstall(u"Quillmark"_s, u"1.2.0"_s) || !shop.preinstall(u"Ferrowave"_s, u"1.0.0"_s))
        qFatal("could not preinstall the plug-ins");
}

PageView::PageView(const QString &page, Launcher &launcher, AccountModel &account, Navigation &navigation, QSize size)
{
    Ui::prepareWindowEngine(*m_view.engine());
    m_view.setColor(QColor(10, 10, 10));
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(m_view.engine());
    component.setData("import Tavuri.Window\n" + page.toUtf8() + " {}\n", QUrl(u"test/"_s + page + u".qml"_s));
    QObject *made = component.createWithInitialProperties({ { u"launcher"_s, QVariant::fromValue(&launcher) },
        { u"account"_s, QVariant::fromValue(&account) }, { u"navigation"_s, QVariant::fromValue(&navigation) } });
    auto *root = qobject_cast<QQuickItem *>(made);
    if (!root) {
        delete made;
        m_problem = component.errorString();
        return;
    }
    m_view.setContent(component.url(), &component, root);
    m_view.resize(size);
    m_view.show();
    if (!QTest::qWaitForWindowExposed(&m_view))
        m_problem = u"the page was never shown"_s;
    // The pointer rests outside every control.
    QTest::mouseMove(&m_view, QPoint(size.width() - 1, size.height() - 1));
}

QQuickItem *PageView::find(const QString &name) const
{
    if (QQuickItem *found = find(m_view.rootObject(), name))
        return found;
    return find(m_view.contentItem(), name);
}

// Repeaters and popups put their items in the visual tree only, so both trees are searched.
QQuickItem *PageView::find(QObject *inside, const QString &name)
{
    if (!inside)
        return nullptr;
    QList<QObject *> queue { inside };
    QSet<QObject *> seen;
    while (!queue.isEmpty()) {
        QObject *object = queue.takeFirst();
        if (seen.contains(object))
            continue;
        seen.insert(object);
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item && object != inside && item->objectName() == name)
            return item;
        if (item) {
            for (QQuickItem *child : item->childItems())
                queue.append(child);
        }
        for (QObject *child : object->children())
            queue.append(child);
    }
    return nullptr;
}

void PageView::click(QQuickItem *item)
{
    click(item, QPointF(item->width() / 2, item->height() / 2));
}

void PageView::click(QQuickItem *item, QPointF at)
{
    // Items made since the last frame are placed when the window polishes.
    if (!QQuickTest::qWaitForPolish(&m_view))
        qWarning("the page was not laid out in time");
    const QPoint point = item->mapToScene(at).toPoint();
    QTest::mouseMove(&m_view, point);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, point);
}

void PageView::key(Qt::Key key)
{
    QTest::keyClick(&m_view, key);
}

QList<QQuickItem *> visibleNamed(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    if (!item || !item->isVisible())
        return found;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        found += visibleNamed(child, name);
    return found;
}
