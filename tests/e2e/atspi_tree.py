"""Reads a running program through the accessibility bus, as a screen reader would.

  atspi_tree.py APP dump           one line per object: role|name|text|states
  atspi_tree.py APP press NAME     performs the default action of the push button named NAME
"""
import sys

import pyatspi

WANTED_STATES = ("showing", "enabled", "checked")


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    sys.exit(f"no application {name!r} on the accessibility bus")


def objects(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from objects(child)


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def describe(acc):
    states = acc.getState().getStates()
    shown = ",".join(s for s in (pyatspi.stateToString(x) for x in states) if s in WANTED_STATES)
    return f"{acc.getRoleName()}|{acc.name}|{text_of(acc)}|{shown}"


def main():
    app = find_app(sys.argv[1])
    if sys.argv[2] == "dump":
        for acc in objects(app):
            print(describe(acc))
    elif sys.argv[2] == "press":
        for acc in objects(app):
            if acc.getRoleName() == "push button" and acc.name == sys.argv[3]:
                acc.queryAction().doAction(0)
                return
        sys.exit(f"no push button {sys.argv[3]!r}")


main()
