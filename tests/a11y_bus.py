#!/usr/bin/env python3
"""What a screen reader hears of the game, on a real accessibility bus.

Starts a private D-Bus session, an X server and the accessibility bus of
at-spi2-core, marks a screen reader as running (as Orca does), starts the
built game on them and listens from this process through pyatspi, as a screen
reader would, while the game is played with real keys (XTEST):

- on the title, ↓ moves the focus over the entries, each named by its caption;
- a new game's first lines arrive one by one, each the line of the script,
  its speaker's name in it, as the new name of the focused message line;
- a notice shown away from the focus reaches the bus as a notification.

  a11y_bus.py GAME PROGRAM_FOLDER CONTENT_FOLDER

Exits 0 when everything was heard, 1 with what was heard otherwise, and 77
(skipped) when the tools are not installed (tools/deps.sh --a11y).
"""
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ["dbus-daemon", "Xvfb", "xdotool"]
BUS_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"

if len(sys.argv) != 4:
    sys.exit(__doc__)
GAME, PROGRAM_FOLDER, CONTENT = (os.path.abspath(a) for a in sys.argv[1:4])

missing = [t for t in TOOLS if not shutil.which(t)] + ([] if os.path.exists(BUS_SERVICE) else ["at-spi2-core"])
if importlib.util.find_spec("pyatspi") is None:
    missing.append("python3-pyatspi")
if missing:
    print("skipped: not installed:", " ".join(missing))
    sys.exit(SKIP)

work = tempfile.mkdtemp(prefix="a11y-bus-")
children = []


def start(args, env, **kw):
    p = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, start_new_session=True, **kw)
    children.append(p)
    return p


def stop_all():
    for p in reversed(children):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for p in reversed(children):
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
    shutil.rmtree(work, ignore_errors=True)


def first_lines(n):
    """The first n lines of the opening script as the game shows them."""
    lines = []
    with open(os.path.join(CONTENT, "scripts", "case0_prologue.story"), encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("> "):
                lines.append(raw[2:].rstrip("\n").replace("\u2015", "\u2500"))
            if len(lines) == n:
                break
    return lines


# ---- The desktop: session bus, X server, accessibility bus --------------------
env = dict(os.environ)
for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
    env.pop(var, None)
home = os.path.join(work, "home")
os.makedirs(home)
env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
           XDG_RUNTIME_DIR=work, XDG_CACHE_HOME=os.path.join(home, ".cache"), NO_AT_BRIDGE="0", LANG="C.UTF-8")
try:
    bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1", "--address=unix:dir=" + work],
                env, stdout=subprocess.PIPE, stderr=open(os.path.join(work, "bus.log"), "w"), text=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
    # The X server picks a free display and says which.
    rfd, wfd = os.pipe()
    start(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"], env,
          pass_fds=(wfd,), stderr=subprocess.DEVNULL)
    os.close(wfd)
    with os.fdopen(rfd) as r:
        env["DISPLAY"] = ":" + r.readline().strip()
    os.environ["DISPLAY"] = env["DISPLAY"]
    # The accessibility bus starts as the session bus is first asked for it;
    # a screen reader says it runs, and toolkits switch their bridges on.
    for _ in range(100):
        ok = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                             "string:ScreenReaderEnabled", "variant:boolean:true"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if ok:
            break
        time.sleep(0.1)
    else:
        raise SystemExit("the accessibility bus did not start")
except BaseException:
    stop_all()
    raise

# ---- Listening ------------------------------------------------------------
# Only now: the library joins the accessibility bus of the session above.
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

heard = []   # (kind, role, text) in the order they arrived


def on_event(event):
    try:
        if event.host_application is None or event.host_application.name != "oxtquandrel":
            return
        role = event.source.getRoleName()
        if event.type.startswith("object:property-change:accessible-name"):
            heard.append(("name", role, event.source.name))
        elif event.type.startswith("object:state-changed:focused") and event.detail1:
            heard.append(("focus", role, event.source.name))
        elif event.type.startswith("object:state-changed:showing") and event.detail1 and role == "notification":
            heard.append(("notification", role, event.source.name))
    except Exception as e:   # an object gone by the time it is asked about
        heard.append(("error", "", str(e)))


pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                       "object:state-changed:focused", "object:state-changed:showing")
context = GLib.MainContext.default()


def pump(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        if predicate():
            return
    raise AssertionError("not heard: " + what)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=env, check=True)


failures = []
game = None
try:
    folder = os.path.join(work, "folder")
    game_env = dict(env, QT_QPA_PLATFORM="xcb")
    game = start([GAME, "--game-folder", folder], game_env, cwd=work, stdout=subprocess.DEVNULL,
                 stderr=open(os.path.join(work, "game.log"), "w"))
    # The window, found and given the keyboard (there is no window manager).
    wid = None
    end = time.monotonic() + 60
    while not wid and time.monotonic() < end:
        pump(0.2)
        out = subprocess.run(["xdotool", "search", "--name", "Oxt Quandrel"], env=env, capture_output=True, text=True)
        wid = out.stdout.split()[-1] if out.stdout.split() else None
    if not wid:
        raise AssertionError("the game's window did not show")
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, check=True)
    pump(1.0)

    # Title: ↓ moves the focus from entry to entry, each named by its caption.
    focus_before = len([h for h in heard if h[0] == "focus"])

    def focused():
        return [t for kind, _, t in heard if kind == "focus"][focus_before:]
    expected_entries = ["セーブデータ１", "セーブデータ２", "セーブデータ３", "-- ロードせずに始める --"]
    for n, entry in enumerate(expected_entries, 1):
        key("Down")
        wait_for(lambda: len(focused()) >= n, "the title entry " + entry)
        if not focused()[n - 1].startswith(entry):
            failures.append("title entry %d: %r, not %r" % (n, focused()[n - 1], entry))

    # The first lines, one by one: each key brings exactly the next line.
    def lines():
        # The first line comes with the focus, the next ones in the notification.
        return [t for kind, role, t in heard
                if (kind == "focus" and role == "paragraph") or (kind == "notification" and t != "")]
    expected = first_lines(6)
    before = len(lines())
    key("Return")
    for n, line in enumerate(expected, 1):
        wait_for(lambda: len(lines()) >= before + n, "line %d: %s" % (n, line))
        pump(0.3)   # nothing more arrives for this key
        got = lines()[before:]
        if got != expected[:n]:
            failures.append("after %d keys the lines were %r, not %r" % (n, got, expected[:n]))
            break
        if n < len(expected):
            key("Return")
    if not any(kind == "focus" and t == expected[0] for kind, _, t in heard):
        failures.append("the message line did not take the focus with the first line")

    # A quick save's notice, away from the focus, is a notification.
    told = len([h for h in heard if h[0] == "notification"])
    key("F5")
    wait_for(lambda: len([h for h in heard if h[0] == "notification"]) > told, "the quick save's notice")
except AssertionError as e:
    failures.append(str(e))
finally:
    if failures:
        with open(os.path.join(work, "game.log"), errors="replace") as log:
            failures.append("the game said:\n" + log.read()[-3000:])
    stop_all()

if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    print("heard:")
    for h in heard:
        print("  ", h)
    sys.exit(1)
print("heard %d events: title entries, %d lines one by one, a notification" % (len(heard), len(first_lines(6))))
