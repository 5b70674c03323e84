// The reference window of tavuri-bench-window: the portal's size, one line of text, nothing else.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { width: 900; height: 620; color: '#0a0a0a'\n"
                      "Text { anchors.centerIn: parent; text: 'Tavuri Portal'; color: 'white' } }",
        QUrl(u"bare.qml"_s));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root) {
        QTextStream(stderr) << component.errorString() << "\n";
        return 1;
    }
    view.setContent(component.url(), &component, root);
    view.resize(900, 620);
    view.show();
    return QGuiApplication::exec();
}
