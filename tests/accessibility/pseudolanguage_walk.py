#!/usr/bin/python3
"""Every sentence on screen and in the CLI's output is a translated one.

Runs the CLI's commands and then the real window under the pseudo-language (LANG=en_XA.UTF-8),
in which every translation reads "⟦Ìñšţàļļéð %1 ~~~⟧": visibly marked, accented and a third
longer. Through AT-SPI it visits every page of the window (a product's card open, the removal
question, the activity log after an install, the account page) and reads every text shown;
every line the CLI prints is read the same way. A text that still holds words once its marked
parts, the catalog's own texts (names, taglines, notes), names of this machine's things and
what the locale formats (sizes, dates, relative times) are taken out escaped translation: the
test fails naming it and where it was seen.

    pseudolanguage_walk.py BUILD_DIR SOURCE_DIR

Exit 77 (skipped) when there is no Xvfb or no AT-SPI Python bindings.
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenreader_walk as atspi  # noqa: E402  (skips with 77 itself when pyatspi is missing)

pyatspi = atspi.pyatspi
WalkFailed = atspi.WalkFailed

MARKED = re.compile(r"⟦[^⟧]*⟧")
# What the locale formats, in the English the pseudo-language's locale falls back to.
FORMATTED = [re.compile(pattern, re.IGNORECASE) for pattern in (
    r"\b(in )?\d+ (second|minute|hour|day|week|month|year)s?( ago)?\b",
    r"\b(now|yesterday|today|tomorrow)\b",
    r"\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{1,2}, \d{4}\b",
    r"\b\d+(\.\d+)? ?(bytes?|B|kB|MB|GB)\b",
    r"\b\d{1,2}:\d{2}( ?[AP]M)?\b",
)]
# The CLI's own name and the command, before its sentence.
CLI_PREFIX = re.compile(r"^tavuri-portal-cli( [a-z-]+)?: ")
WORDS = re.compile(r"[^\W\d_]{2,}")


def translations(build):
    """(context, source) -> the pseudo-language's text, from the .ts file the build made."""
    table = {}
    root = ElementTree.parse(os.path.join(build, "platform/pseudo/tavuri_en_XA.ts")).getroot()
    for context in root.iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = translation.findall("numerusform")
            table[(name, message.find("source").text)] = forms[-1].text if forms else translation.text
    return table


def catalog_texts(build):
    """Every text of the demo catalog: names, taglines, notes, requirements."""
    found = []

    def collect(value):
        if isinstance(value, str):
            found.append(value)
        elif isinstance(value, dict):
            for item in value.values():
                collect(item)
        elif isinstance(value, list):
            for item in value:
                collect(item)

    with open(os.path.join(build, "demo-site/apps/catalog.json"), encoding="utf-8") as file:
        collect(json.load(file))
    return found


class Checker:
    def __init__(self, data):
        # Longest first, so that "Tavuri Portal" goes before "Portal".
        self.data = sorted({d for d in data if d}, key=len, reverse=True)
        self.escaped = []
        self.marked = 0

    def check(self, text, where):
        if not text:
            return
        if MARKED.search(text):
            self.marked += 1
        rest = CLI_PREFIX.sub(" ", MARKED.sub(" ", text))
        for item in self.data:
            rest = re.sub(re.escape(item), " ", rest, flags=re.IGNORECASE)
        for pattern in FORMATTED:
            rest = pattern.sub(" ", rest)
        if WORDS.search(rest):
            self.escaped.append("%s: %r" % (where, text))


def node_texts(node):
    texts = []
    for child in [node] + list(atspi.walk(node)):
        try:
            texts += [child.name, child.description]
            text = child.queryText()
            texts.append(text.getText(0, text.characterCount))
        except NotImplementedError:
            pass
        except Exception:  # a node that went away while we read it
            continue
    return [t for t in texts if t]


def run_cli(build, arguments, env):
    result = subprocess.run([os.path.join(build, "bin/tavuri-portal-cli")] + arguments, capture_output=True,
                            text=True, env=env, timeout=120)
    return (result.stdout + result.stderr).splitlines()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build, source = sys.argv[1], sys.argv[2]
    reason = atspi.skip_reason()
    if reason:
        print("skipped: " + reason)
        return atspi.SKIP

    said = translations(build)
    session = None
    try:
        session = atspi.Session(build, source, "pseudolanguage-walk.", LANG="en_XA.UTF-8", LANGUAGE="", LC_ALL="",
                                LC_MESSAGES="")
        env, root, home, base, work = session.env, session.root, session.home, session.base, session.work
        checker = Checker(catalog_texts(build) + [
            "Tavuri Portal", "tavuri", "portal", "127.0.0.1", base, root, home, work,
            "Adobe Premiere Pro 2025", "Premiere Pro 2025", "tavuri-portal-cli", "tavuri-portal",
            os.path.realpath(os.path.join(build, "bin/tavuri-portal")), "nothing", "extra", "frob"])

        # The command line: help, the lists, an install (which the window's log shows next), the
        # set-up status, the account, and the sentences of its usage errors.
        cli = ["--site-base", base, "--system-root", root]
        for arguments in ([], ["activity"], ["list"], ["catalog"], ["install", "cutter"], ["update", "--all"], ["activity"],
                          ["status"], ["account"], ["install", "loom"], ["remove", "nothing"], ["frob"],
                          ["list", "extra"], ["checksum"]):
            for line in run_cli(build, cli + arguments, env):
                checker.check(line, "tavuri-portal-cli %s" % " ".join(arguments))

        app = session.portal(build)
        products = said[("Tabs", "Products")]
        atspi.wait_for("the sidebar", lambda: atspi.find(app, pyatspi.ROLE_PAGE_TAB, products))
        atspi.wait_for("the catalog", lambda: not any(said[("UpdatesPresenter", "Checking {site}…")].split("{")[0]
                                                      in t for t in node_texts(app)))

        def page(where):
            for text in node_texts(app):
                checker.check(text, where)

        page("the Updates page")
        atspi.press(app, products, pyatspi.ROLE_PAGE_TAB)
        atspi.wait_for("the Cutter card", lambda: atspi.find(app, pyatspi.ROLE_PUSH_BUTTON, "Cutter"))
        remove = said[("ProductPresenter", "Remove %1…")].replace("%1", "Cutter")
        # A press while the page still comes in may be lost: the card is pressed again until it opens.
        for attempt in range(3):
            card = atspi.press(app, "Cutter")
            try:
                atspi.wait_for("the open card", lambda: atspi.find(card, pyatspi.ROLE_PUSH_BUTTON, remove), seconds=5)
                break
            except WalkFailed:
                if attempt == 2:
                    raise
        page("the Products page, Cutter open")
        atspi.press(card, remove)
        question = said[("ProductPresenter", "Remove %1 from Premiere Pro?")].replace("%1", "Cutter")
        atspi.wait_for("the removal question", lambda: atspi.find(app, pyatspi.ROLE_DIALOG, question))
        page("the removal question")
        atspi.press(app, said[("ProductPresenter", "Keep %1")].replace("%1", "Cutter"))
        atspi.press(app, said[("Tabs", "Activity")], pyatspi.ROLE_PAGE_TAB)
        installed = said[("ActivityItem", "Installed %1 %2")].replace("%1", "Cutter").replace("%2", "1.4.0")
        atspi.wait_for("the activity log", lambda: any(installed in t for t in node_texts(app)))
        page("the Activity page")
        atspi.press(app, said[("Tabs", "Account")], pyatspi.ROLE_PAGE_TAB)
        atspi.wait_for("the Account page",
                       lambda: atspi.find(app, pyatspi.ROLE_PUSH_BUTTON, said[("AccountPresenter", "Sign in")]))
        page("the Account page")

        if checker.marked < 40:
            raise WalkFailed("only %d marked texts were read: is the pseudo-language loaded?" % checker.marked)
        if checker.escaped:
            raise WalkFailed("%d texts escaped translation:\n  %s" % (len(checker.escaped),
                                                                       "\n  ".join(checker.escaped)))
        print("read %d marked texts on four pages, the removal question and 14 CLI runs; none escaped "
              "translation" % checker.marked)
        return 0
    except WalkFailed as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        if session:
            session.close()


if __name__ == "__main__":
    sys.exit(main())
