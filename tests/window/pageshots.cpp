// Pictures of the Products and Updates pages over real models, for looking at them: the
// catalog with updates, a card open, an install in progress, installed, a failed install, the
// removal question and the update cards. Writes one PNG per state into the folder it is given.
#include "pageworld.h"
#include "support/wait.h"
#include "ui/brandfonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

bool save(PageView &page, const QDir &out, const QString &name)
{
    QTest::qWait(450);
    const bool saved = page.view().grabWindow().save(out.filePath(name + u".png"_s));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(out.filePath(name + u".png"_s)));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    registerBrandFonts();
    if (argc < 2) {
        std::fprintf(stderr, "usage: pageshots OUT_DIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(u"."_s);

    Shop shop;
    if (!shop.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(shop.problem()));
        return 1;
    }
    stock(shop);
    Models models;
    Launcher &launcher = models.launcher;
    Test::waitFor(launcher.refresh());
    const QSize size(660, 580);
    {
        PageView page(u"UpdatesView"_s, launcher, models.account, models.navigation, size);
        save(page, out, u"updates"_s);
    }
    {
        // Every card of the catalog at once.
        PageView whole(u"ProductsView"_s, launcher, models.account, models.navigation, QSize(660, 900));
        save(whole, out, u"products-all"_s);
    }
    PageView page(u"ProductsView"_s, launcher, models.account, models.navigation, size);
    save(page, out, u"products"_s);
    page.click(page.find(u"card-cutter"_s), QPointF(8, 8));
    save(page, out, u"products-open"_s);
    // A small package installs in a moment: the picture is taken as the install reports its
    // first step past a third.
    QImage installing;
    QObject context;
    QObject::connect(&launcher, &Launcher::opsChanged, &context, [&] {
        if (installing.isNull() && launcher.ops().value(u"cutter"_s).progress > 0.3)
            installing = page.view().grabWindow();
    });
    page.click(page.find(page.find(u"card-cutter"_s), u"action"_s));
    if (!QTest::qWaitFor([&] { return !installing.isNull() || !launcher.busy(); }, 20000) || installing.isNull())
        std::fprintf(stderr, "the install did not get going\n");
    else if (installing.save(out.filePath(u"products-installing.png"_s)))
        std::printf("wrote %s\n", qPrintable(out.filePath(u"products-installing.png"_s)));
    if (!QTest::qWaitFor([&] { return !launcher.busy(); }, 60000))
        std::fprintf(stderr, "the install did not end\n");
    save(page, out, u"products-installed"_s);
    page.click(page.find(u"card-ferro"_s), QPointF(8, 8));
    QTest::qWait(300);
    page.click(page.find(page.find(u"card-ferro"_s), u"remove"_s));
    save(page, out, u"products-remove"_s);
    return 0;
}
