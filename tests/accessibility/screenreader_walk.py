#!/usr/bin/python3
"""A screen reader's walk through the real application window over the accessibility bus.

Starts its own accessibility bus (at-spi-bus-launcher) on the session bus it runs in, the local
web service with the demo catalog, a demo system root, an X display of its own (Xvfb), and tavuri-portal on it with
accessibility forced on. Then, through AT-SPI only, it finds controls by role and name and uses
their "Press" action: "Products", the Cutter card, "Install Cutter"; and checks that the install
really happened (the installer agent's own list, and the card's new text) and that its outcome
was announced, in the card's words, by a notification that appeared on the bus (what Orca reads
out). Every push button and page tab the window shows must have a name and a press action, every
check box a press or toggle action; nothing that is hidden may be on the bus; a disabled button
is announced as such; the page's subtitle, a card's tagline, the list of products with its
count, which page is selected and whether a card is open are all there to read. Real keys typed
on the display (through the registry) drive the keyboard part: the Tab order through the sidebar,
Space on a navigation entry, Escape on the removal question.

    screenreader_walk.py BUILD_DIR SOURCE_DIR

Exit 77 (skipped) when there is no Xvfb or no AT-SPI Python bindings.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(SKIP)

AGENT = ("Library/Application Support/Adobe/Adobe Desktop Common/RemoteComponents/UPI/"
         "UnifiedPluginInstallerAgent/UnifiedPluginInstallerAgent.app/Contents/MacOS/"
         "UnifiedPluginInstallerAgent")
ESCAPE_KEYSYM = 0xff1b
TAB_KEYSYM = 0xff09
SPACE_KEYSYM = 0x20
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The controls a screen reader operates, with the actions that operate them.
CONTROLS = {pyatspi.ROLE_PUSH_BUTTON: ("press",), pyatspi.ROLE_PAGE_TAB: ("press",),
            pyatspi.ROLE_CHECK_BOX: ("press", "toggle")}


class WalkFailed(Exception):
    pass


def wait_for(what, probe, seconds=30.0):
    """Polls `probe` until it returns something true; returns that, or fails saying `what`."""
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise WalkFailed("waited in vain for " + what)
        time.sleep(0.1)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while we read it
        return []


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node):
    """Every node under `node` that is on screen, depth first in reading order."""
    for child in children(node):
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child)


def walk_all(node):
    """Every node under `node`, shown or not."""
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from walk_all(child)


def check_nothing_hidden(node, where, in_list=False, hidden=None):
    """Nothing that is hidden is on the bus: every node a screen reader could come across shows,
    but for the rows of a list scrolled out of its view (made ahead of the scroll, not shown)."""
    top = hidden is None
    hidden = [] if top else hidden
    for child in children(node):
        role, name = role_and_name(child)
        if role is None:
            continue
        if not showing(child) and not in_list:
            hidden.append("%s %r" % (pyatspi.Role(role), name))
        check_nothing_hidden(child, where, in_list or role == pyatspi.ROLE_LIST, hidden)
    if top and hidden:
        raise WalkFailed("%s: hidden things on the bus: %s" % (where, ", ".join(hidden)))


def sensitive(node):
    state = node.getState()
    return state.contains(pyatspi.STATE_ENABLED) and state.contains(pyatspi.STATE_SENSITIVE)


def has_state(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


class Announcements:
    """The notifications that appear on the bus, as Orca hears them: their text when they show."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.heard.append(event.source.name)
        except Exception:  # a node that went away at once
            pass

    def pump(self):
        """Hands the events that have arrived to the listener."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)


def press_action(node, names=("press",)):
    """The index of the node's press action (or the first of `names` it offers), or None."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            return i
    return None


def key(keysym):
    """Types one key on the display, as the keyboard would."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.15)


def focused_name(app):
    """The name of the control that has the keyboard focus, or None."""
    for node in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.name:
                return node.name
        except Exception:
            continue
    return None


def role_and_name(node):
    """The node's role and name; (None, None) for a node that went away while we read it."""
    try:
        return node.getRole(), node.name
    except Exception:
        return None, None


def find(within, role, name):
    for node in walk(within):
        if role_and_name(node) == (role, name):
            return node
    return None


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def wait_while(what, probe, announcements, seconds=30.0):
    """wait_for, handing the bus's events to the listener meanwhile."""
    def pumped():
        announcements.pump()
        return probe()
    return wait_for(what, pumped, seconds)


def press(within, name, role=pyatspi.ROLE_PUSH_BUTTON):
    """Finds the enabled control of that role and name and presses it as a screen reader does."""
    node = wait_for("an enabled %s %r" % (pyatspi.Role(role), name),
                    lambda: (lambda n: n if n is not None and enabled(n) else None)(find(within, role, name)))
    index = press_action(node)
    if index is None:
        raise WalkFailed("%r is listed but offers no press action" % name)
    node.queryAction().doAction(index)
    return node


def texts(node):
    """The names and texts of the node and everything shown under it."""
    found = [node.name]
    for child in walk(node):
        found.append(child.name)
        try:
            text = child.queryText()
            found.append(text.getText(0, text.characterCount))
        except NotImplementedError:
            pass
    return [t for t in found if t]


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i).lower() for i in range(action.nActions)]


def check_controls(app):
    """Every push button on screen has a name and a press action; every check box a name and a
    press or toggle action; none lists an action twice. Returns how many there are."""
    unnamed, unpressable, repeated = [], [], []
    count = 0
    for node in walk(app):
        role, name = role_and_name(node)
        if role not in CONTROLS:
            continue
        count += 1
        if not name:
            unnamed.append("%s (%s)" % (pyatspi.Role(role), node.description or "no description"))
        elif press_action(node, CONTROLS[role]) is None:
            unpressable.append(name)
        actions = action_names(node)
        if len(actions) != len(set(actions)):
            repeated.append("%s (%s)" % (name, ", ".join(actions)))
    if count < 5 or unnamed or unpressable or repeated:
        raise WalkFailed("controls: %d on screen, without a name: %s, without an action: %s, "
                         "with an action listed twice: %s" % (count, unnamed, unpressable, repeated))
    return count


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def agent_list(root):
    result = subprocess.run([os.path.join(root, AGENT), "--list", "all"], capture_output=True, text=True,
                            timeout=30)
    return result.stdout


class Session:
    """A private home, an accessibility bus, a demo system root and the local web service, for a
    walk through the window; everything it started ends, and its folder goes, on close()."""

    def __init__(self, build, source, prefix, **environment):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.started = []
        self.home = os.path.join(self.work, "home")
        home = self.home
        self.env = dict(os.environ)
        self.env.update(HOME=home, XDG_CACHE_HOME=home + "/.cache", XDG_CONFIG_HOME=home + "/.config",
                        XDG_DATA_HOME=home + "/.local/share", XDG_RUNTIME_DIR=os.path.join(self.work, "run"),
                        TMPDIR=os.path.join(self.work, "tmp"), **environment)
        try:
            self._lay_out(build, source)
        except BaseException:
            self.close()
            raise

    def _lay_out(self, build, source):
        for folder in ("home/Downloads", "run", "tmp"):
            os.makedirs(os.path.join(self.work, folder))
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)

        # An X display of this session's own: the keys a walk types go to whichever window has
        # the display's focus, and any other test that opens a window would take it. The server
        # picks a free display number itself and writes it to the pipe.
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                   pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit():
            raise WalkFailed("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.env.pop("XAUTHORITY", None)

        # The accessibility bus of this session, and its registry.
        self.start([LAUNCHER, "--launch-immediately"], env=self.env)

        self.root = os.path.join(self.work, "root")
        subprocess.run(["bash", os.path.join(source, "scripts/demo-root"), self.root, build], check=True,
                       stdout=subprocess.DEVNULL, env=self.env)
        server = self.start([os.path.join(build, "bin/tavuri-devserver")], stdout=subprocess.PIPE, text=True,
                            env=self.env)
        self.base = server.stdout.readline().strip()
        if not self.base.startswith("http://127.0.0.1"):
            raise WalkFailed("the web service did not start: %r" % self.base)

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.started.append(process)
        return process

    def portal(self, build, arguments=()):
        """tavuri-portal on the display with accessibility forced on, against this session's
        service and system root; returns its node on the accessibility bus."""
        self.env.update(QT_QPA_PLATFORM="xcb", QT_QUICK_BACKEND="software", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        TAVURI_REDUCE_MOTION="1")
        portal = self.start([os.path.join(build, "bin/tavuri-portal"), "--site-base", self.base, "--system-root",
                             self.root] + list(arguments), env=self.env)

        def portal_on_bus():
            # A portal that ended (no display, a crash) never gets there: say so at once.
            if portal.poll() is not None:
                raise WalkFailed("tavuri-portal exited with status %d before it reached the accessibility bus"
                                 % portal.returncode)
            return application(portal.pid)

        return wait_for("tavuri-portal on the accessibility bus", portal_on_bus)

    def close(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def skip_reason():
    """Why a walk cannot run here, or None."""
    if not shutil.which("Xvfb"):
        return "the window needs Xvfb (Debian package xvfb)"
    if not os.path.exists(LAUNCHER):
        return "at-spi2-core's bus launcher is not installed"
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build, source = sys.argv[1], sys.argv[2]
    reason = skip_reason()
    if reason:
        print("skipped: " + reason)
        return SKIP

    session = None
    try:
        session = Session(build, source, "screenreader-walk.")
        root = session.root
        app = session.portal(build)
        announcements = Announcements()
        # The window has loaded when its navigation is there.
        wait_for("the sidebar", lambda: find(app, pyatspi.ROLE_PAGE_TAB, "Products"))

        # The Updates page, where the window opens: its tab selected, its subtitle to read, and
        # "Update all" announced as unavailable (the only update is the portal's own).
        wait_for("the Updates page's subtitle", lambda: find(app, pyatspi.ROLE_LABEL, "1 update is ready."))
        if not has_state(find(app, pyatspi.ROLE_PAGE_TAB, "Updates"), pyatspi.STATE_SELECTED):
            raise WalkFailed("the Updates tab is not announced as selected")
        update_all = wait_for("Update all", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Update all"))
        if sensitive(update_all):
            raise WalkFailed("Update all is disabled on screen but announced as enabled")
        checked = check_controls(app)
        check_nothing_hidden(app, "the Updates page")

        # The keyboard alone, with real keys on the display: Tab goes through the navigation in
        # order and on to "Check the catalog again"; Space on "Account" opens that page.
        order = []
        for _ in range(16):
            key(TAB_KEYSYM)
            focused = wait_for("a focused control after Tab", lambda: focused_name(app), seconds=5)
            order.append(focused)
            if focused == "Check the catalog again":
                break
        expected = ["Updates", "Products", "Activity", "Account", "Check the catalog again"]
        positions = [order.index(name) if name in order else -1 for name in expected]
        if -1 in positions or positions != sorted(positions):
            raise WalkFailed("Tab went through %s; expected %s in that order" % (order, expected))
        # Round again to "Account": the focus chain wraps.
        for _ in range(40):
            if focused_name(app) == "Account":
                break
            key(TAB_KEYSYM)
        key(SPACE_KEYSYM)
        wait_for("Space on Account to open the Account page",
                 lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Sign in"), seconds=10)

        # The Products page: the list with its count, a card's tagline, no removal question
        # waiting hidden; the Cutter card opens, and says so.
        press(app, "Products", pyatspi.ROLE_PAGE_TAB)
        products = wait_for("the list of products",
                            lambda: find(app, pyatspi.ROLE_LIST, "Products"))
        wait_for("the list's count", lambda: products.description == "3 products")
        card = wait_for("the Cutter card", lambda: find(products, pyatspi.ROLE_PUSH_BUTTON, "Cutter"))
        if find(card, pyatspi.ROLE_LABEL, "Cut, trim and ripple whole scenes from one panel.") is None:
            raise WalkFailed("the Cutter card's tagline is not on the bus")
        if not has_state(card, pyatspi.STATE_COLLAPSED):
            raise WalkFailed("the closed Cutter card is not announced as collapsed")
        check_nothing_hidden(app, "the Products page")
        card = press(products, "Cutter")
        wait_for("the card to open", lambda: has_state(card, pyatspi.STATE_EXPANDED))

        # Install, pressed through its action; the outcome is announced in the card's words.
        press(card, "Install Cutter")
        wait_while("the installer agent to list Tavuri Cutter 1.4.0",
                   lambda: any("Tavuri Cutter" in line and "1.4.0" in line for line in agent_list(root).splitlines()),
                   announcements, seconds=60)
        # The open card now says so, and offers the removal in place of the install.
        wait_while("the card to show Cutter installed",
                   lambda: any(t.startswith("Installed 1.4.0") for t in texts(card))
                   and find(card, pyatspi.ROLE_PUSH_BUTTON, "Remove Cutter…") is not None, announcements)
        if find(card, pyatspi.ROLE_PUSH_BUTTON, "Install Cutter") is not None:
            raise WalkFailed("the installed card still offers Install")
        message = [t for t in texts(card) if t.startswith("Cutter 1.4.0 is installed.")]
        if not message:
            raise WalkFailed("the card does not say Cutter is installed: %s" % texts(card))
        wait_while("the install's outcome to be announced", lambda: message[0] in announcements.heard,
                   announcements, seconds=10)
        if announcements.heard.count(message[0]) != 1:
            raise WalkFailed("the outcome was announced %d times" % announcements.heard.count(message[0]))
        # The Products page with an installed product's card open.
        checked += check_controls(app)
        check_nothing_hidden(app, "the open card of an installed product")

        # "Remove" asks first; the keyboard's Escape (a real key on the display) dismisses the
        # question and nothing is removed.
        question = "Remove Cutter from Premiere Pro?"
        if find(app, pyatspi.ROLE_DIALOG, question) is not None:
            raise WalkFailed("the removal question is on the bus before anyone asked")
        press(card, "Remove Cutter…")
        wait_for("the removal question", lambda: find(app, pyatspi.ROLE_DIALOG, question))
        key(ESCAPE_KEYSYM)
        wait_for("Escape to dismiss the question",
                 lambda: not any(role_and_name(node) == (pyatspi.ROLE_DIALOG, question) for node in walk_all(app)),
                 seconds=10)
        if "Tavuri Cutter" not in agent_list(root):
            raise WalkFailed("dismissing the question removed Cutter")
        print("walked: %d controls named and operable on two pages, nothing hidden on the bus; Tab order %s, "
              "Space opened Account; Products, Cutter, Install Cutter pressed; the agent lists Tavuri Cutter "
              "1.4.0 and %r was announced; Escape dismissed the removal question" % (checked, order, message[0]))
        return 0
    except WalkFailed as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        if session:
            session.close()


if __name__ == "__main__":
    sys.exit(main())
