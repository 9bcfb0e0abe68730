# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a running program through the accessibility bus, as a screen reader would.

  atspi_tree.py APP dump           one line per object: role|name|text|states
  atspi_tree.py APP press NAME     performs the default action of the push button named NAME
  atspi_tree.py APP details        one line per object: role|name|description|states|actions
  atspi_tree.py APP focused        role|name|states of each object that has the keyboard focus
  atspi_tree.py APP act ROLE NAME ACTION   performs the action ACTION of the object ROLE NAME
  atspi_tree.py APP type ROLE NAME TEXT    replaces the text of the editable object ROLE NAME
  atspi_tree.py APP centre ROLE NAME       "X Y", the centre of the object ROLE NAME on the screen
  atspi_tree.py APP watch EVENT ROLE NAME ACTION   performs the action as "act" does and prints
                                   the events of type EVENT that follow within two seconds,
                                   one line each: type|role|name|detail1
  atspi_tree.py APP listen EVENT SECONDS   prints the events of type EVENT that come within SECONDS,
                                   one line each as "watch" does; "listening" on stderr once it is
With ATSPI_WINDOW set, every command but dump looks only inside the window of that name.
"""
import os
import sys

import pyatspi
from gi.repository import GLib

WANTED_STATES = ("showing", "enabled", "checked")
DETAIL_STATES = ("showing", "enabled", "checked", "selected", "selectable")


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    sys.exit(f"no application {name!r} on the accessibility bus")


def scope(app):
    window = os.environ.get("ATSPI_WINDOW")
    if not window:
        return app
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == window:
            return child
    sys.exit(f"no window {window!r}")


def objects(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from objects(child)


def find(app, role, name):
    for acc in objects(scope(app)):
        if acc.getRoleName() == role and acc.name == name:
            return acc
    sys.exit(f"no {role} {name!r}")


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def actions_of(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(acc):
    states = acc.getState().getStates()
    shown = ",".join(s for s in (pyatspi.stateToString(x) for x in states) if s in WANTED_STATES)
    return f"{acc.getRoleName()}|{acc.name}|{text_of(acc)}|{shown}"


def details(acc):
    states = [pyatspi.stateToString(x) for x in acc.getState().getStates()]
    shown = ",".join(s for s in DETAIL_STATES if s in states)
    return f"{acc.getRoleName()}|{acc.name}|{acc.description}|{shown}|{','.join(actions_of(acc))}"


def action_of(app, role, name, action):
    """A function that performs the action ACTION of the object ROLE NAME."""
    acc = find(app, role, name)
    names = actions_of(acc)
    if action not in names:
        sys.exit(f"{role} {name!r} offers {names}, not {action!r}")
    return lambda: acc.queryAction().doAction(names.index(action))


def event_line(event):
    return f"{event.type}|{event.source.getRoleName()}|{event.source.name}|{event.detail1}"


def listen(event_type, seconds):
    def heard(event):
        print(event_line(event), flush=True)

    def stop():
        pyatspi.Registry.stop()
        return False

    def ready():
        print("listening", file=sys.stderr, flush=True)
        return False

    pyatspi.Registry.registerEventListener(heard, event_type)
    GLib.timeout_add(0, ready)
    GLib.timeout_add(int(float(seconds) * 1000), stop)
    pyatspi.Registry.start()


def watch(app, event_type, role, name, action):
    perform = action_of(app, role, name, action)
    seen = []

    def heard(event):
        seen.append(event_line(event))

    def act():
        perform()
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(heard, event_type)
    GLib.timeout_add(200, act)
    GLib.timeout_add(2200, stop)
    pyatspi.Registry.start()
    for line in seen:
        print(line)


def main():
    app = find_app(sys.argv[1])
    command, args = sys.argv[2], sys.argv[3:]
    if command == "dump":
        for acc in objects(app):
            print(describe(acc))
    elif command == "press":
        for acc in objects(scope(app)):
            if acc.getRoleName() == "push button" and acc.name == args[0]:
                acc.queryAction().doAction(0)
                return
        sys.exit(f"no push button {args[0]!r}")
    elif command == "focused":
        for acc in objects(app):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                print(describe(acc))
    elif command == "details":
        for acc in objects(scope(app)):
            print(details(acc))
    elif command == "act":
        action_of(app, *args)()
    elif command == "type":
        find(app, args[0], args[1]).queryEditableText().setTextContents(args[2])
    elif command == "centre":
        box = find(app, args[0], args[1]).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "watch":
        watch(app, *args)
    elif command == "listen":
        listen(*args)


main()
