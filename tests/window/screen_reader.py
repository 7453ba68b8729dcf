"""Reads the program's windows as a screen reader does, over AT-SPI.

Started with the program's process id; answers one request per line on
standard input with one line on standard output:

  ready              "ready" once the program is on the accessibility bus
  label WIDTH HEIGHT the text of the showing label of that size, or <none>
  answers            for each showing answer group (a panel with radio buttons),
                     in order, the position 1-3 of its checked button or 0
  alert              the texts of the showing message box: its title, then each
                     label, joined by " | "; <none> when none shows

Texts are given on one line, with line breaks written as \\n.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

NONE = "<none>"


def one_line(text):
    return (text or "").replace("\\", "\\\\").replace("\n", "\\n")


def find_application(pid, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except gi.repository.GLib.Error:
                pass
        time.sleep(0.1)
    return None


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def showing_windows(app):
    # The tree is read afresh for every request: what the program changed
    # since the last one must be seen.
    app.clear_cache()
    return [window for window in children(app) if showing(window)]


def label_of_size(app, width, height):
    for window in showing_windows(app):
        for accessible in descendants(window):
            if accessible.get_role() != Atspi.Role.LABEL or not showing(accessible):
                continue
            extents = accessible.get_extents(Atspi.CoordType.SCREEN)
            if (extents.width, extents.height) == (width, height):
                return one_line(accessible.get_name())
    return NONE


def checked_answers(app):
    positions = []
    for window in showing_windows(app):
        for group in descendants(window):
            buttons = [c for c in children(group) if c.get_role() == Atspi.Role.RADIO_BUTTON]
            if not buttons:
                continue
            checked = [i + 1 for i, b in enumerate(buttons)
                       if b.get_state_set().contains(Atspi.StateType.CHECKED)]
            positions.append(" ".join(map(str, checked)) if checked else "0")
    return " ".join(positions) if positions else NONE


def alert_texts(app):
    for window in showing_windows(app):
        if window.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
            continue
        texts = [window.get_name()]
        texts += [a.get_name() for a in descendants(window)
                  if a.get_role() == Atspi.Role.LABEL and showing(a) and a.get_name()]
        return " | ".join(one_line(t) for t in texts)
    return NONE


def answer(app, request):
    words = request.split()
    if words == ["ready"]:
        return "ready"
    if len(words) == 3 and words[0] == "label":
        return label_of_size(app, int(words[1]), int(words[2]))
    if words == ["answers"]:
        return checked_answers(app)
    if words == ["alert"]:
        return alert_texts(app)
    return "<unknown request: %s>" % request


def main():
    app = find_application(int(sys.argv[1]))
    if app is None:
        print("no accessible application for process %s" % sys.argv[1], file=sys.stderr)
        print(NONE, flush=True)
        return 1
    for request in sys.stdin:
        try:
            reply = answer(app, request.strip())
        except gi.repository.GLib.Error as error:
            reply = "<error: %s>" % one_line(str(error))
        print(reply, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
