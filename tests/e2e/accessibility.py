"""An assistive technology client against the real program (accessibility.sh).

Checks the names of the fields of the main window and of builders opened from
the Insert menu, reads the editor's text and caret, and waits for the events
of typing and selecting. Prints what failed and exits 1.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, flush=True)


def find_app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "quillfen":
                return app
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


FIELD_ROLES = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT, pyatspi.ROLE_LIST,
               pyatspi.ROLE_SPIN_BUTTON}


def window_titled(app, title):
    for _ in range(100):
        for window in app:
            if window is not None and window.name == title:
                return window
        time.sleep(0.2)
    return None


def fields(window):
    return [node for node in walk(window)
            if node.getRole() in FIELD_ROLES and node.getState().contains(pyatspi.STATE_SHOWING)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def events_while(kinds, act, seconds=3.0):
    """The events of the kinds that come while `act` runs and a moment after."""
    seen = []

    def listener(event):
        seen.append(event.type)

    for kind in kinds:
        pyatspi.Registry.registerEventListener(listener, kind)

    def run():
        act()
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
        return False

    GLib.timeout_add(200, run)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listener, kind)
    return seen


def main():
    app = find_app()
    if app is None:
        print("FAIL: the program is not on the accessibility bus", flush=True)
        return 1
    main_window = window_titled(app, "Quillfen - page.html")
    check(main_window is not None, "the main window is there")
    if main_window is None:
        return 1
    editors = [node for node in walk(main_window) if node.getRole() == pyatspi.ROLE_TEXT]
    check(len(editors) == 1, "the main window has one text field, the editor")
    editor = editors[0]
    text = editor.queryText()
    check(text.getText(0, -1) == "<P>hello</P>", "the editor's text reads " +
          repr(text.getText(0, -1)))
    check(text.caretOffset == 0, "the caret reads %d before any move" % text.caretOffset)

    typed = events_while(["object:text-changed:insert", "object:text-caret-moved"],
                         lambda: (key("ctrl+End"), type_text("ab")))
    check("object:text-changed:insert" in typed, "typing sends text-changed:insert: %s" % typed)
    check("object:text-caret-moved" in typed, "typing sends text-caret-moved: %s" % typed)
    check(text.getText(0, -1) == "<P>hello</P>ab", "the typed text reads back")
    check(text.caretOffset == 14, "the caret reads %d after typing" % text.caretOffset)

    selected = events_while(["object:text-selection-changed"],
                            lambda: key("shift+Left", "shift+Left"))
    check("object:text-selection-changed" in selected,
          "selecting sends text-selection-changed: %s" % selected)
    check(text.getNSelections() == 1 and text.getSelection(0) == (12, 14),
          "the selection reads back")

    # The builders' fields, each named by its label.
    windows = [
        (("alt+i", "h"), "Quillfen - Heading", {"Enter a Heading"}),
        (("alt+i", "p"), "Quillfen - Paragraph", {"Enter a Paragraph"}),
        (("alt+i", "n"), "Quillfen - Normal List", {"Item", "Item list"}),
        (("alt+i", "d"), "Quillfen - Definition List",
         {"Term", "Term list", "Definition", "Definition list"}),
        (("alt+i", "l"), "Quillfen - Anchor",
         {"Enter the location to", "Enter a description of the link"}),
        (("alt+i", "i"), "Quillfen - Image",
         {"Enter path and name of the Image", "Enter a brief description", "Height", "Width"}),
        (("alt+i", "t"), "Quillfen - Table",
         {"Rows", "Columns", "Table Caption ( blank for none )", "Row 1, column 1",
          "Row 4, column 3"}),
    ]
    for keys, title, expected in windows:
        key(*keys)
        window = window_titled(app, title)
        check(window is not None, title + " opened")
        if window is None:
            continue
        names = {field.name for field in fields(window)}
        check(expected <= names, "%s names %s" % (title, sorted(names)))
        check("" not in names, title + " has a field without a name")
        # Cancel closes every builder, pressed through the client.
        cancel = [node for node in walk(window)
                  if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == "Cancel"]
        check(len(cancel) == 1, title + " has one Cancel button")
        if cancel:
            cancel[0].queryAction().doAction(0)
        for _ in range(50):
            if window_titled_now(app, title) is None:
                break
            time.sleep(0.1)
    return 1 if failures else 0


def window_titled_now(app, title):
    for window in app:
        if window is not None and window.name == title and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


sys.exit(main())
