#include "contentwindow.h"

#include "window/window.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;

ContentWindow::ContentWindow(Options options)
{
    Clock &clock = options.clock ? *options.clock : SystemClock::instance();
    KeychainStore &keychain = options.keychain ? *options.keychain : m_secretService;
    m_launcher = std::make_unique<Launcher>(clock);
    m_account = std::make_unique<AccountModel>(keychain, clock);
    m_controller = std::make_unique<ContentController>(*m_launcher, *m_account, clock);
    m_controller->setSkipBoot(options.skipBoot);
    Ui::prepareWindowEngine(*m_view.engine());
    m_view.setTitle(u"Tavuri Portal"_s);
    m_view.setColor(QColor(10, 10, 10));
    m_view.setResizeMode(QQuickView::SizeViewToRootObject);
}

// The view is the last member, so the content that binds to the models goes first.
ContentWindow::~ContentWindow() = default;

bool ContentWindow::load(QString *error)
{
    auto *component = new QQmlComponent(m_view.engine(), &m_view);
    component->setData("import Tavuri.Window\nContentView {}", QUrl(u"tour/Window.qml"_s));
    QObject *object
        = component->createWithInitialProperties({ { u"controller"_s, QVariant::fromValue(m_controller.get()) } });
    auto *root = qobject_cast<QQuickItem *>(object);
    if (!root) {
        delete object;
        if (error)
            *error = component->errorString();
        return false;
    }
    m_view.setContent(component->url(), component, root);
    m_view.resize(int(root->implicitWidth()), int(root->implicitHeight()));
    return true;
}
