"""Writes and reads the case files of validation/cases (format: ../README.md)."""

import os
import re

from zamref import fmt

CASE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")


class Case:
    def __init__(self, name, area, title, source, file=None):
        self.name, self.area, self.title, self.source, self.file = name, area, title, source, file
        self.notes = []
        self.expects = []
        self.knowns = {}
        self.plain = None

    def note(self, *lines):
        for text in lines:
            for line in str(text).split("\n"):
                self.notes.append(line)
        return self

    def known(self, value, assessment):
        """A known, assessed deviation of the expect before: the value the
        program's documented table gives instead, and why it stays."""
        self.knowns[len(self.expects) - 1] = (value, assessment)
        return self

    def expect(self, quantity, value, tolerance, why=None, digits=15):
        """value: a number (written with `digits` significant digits) or a
        str (an exact text, compared byte for byte)."""
        if isinstance(value, str):
            shown = '"' + value + '"'
        elif isinstance(value, int) and not isinstance(value, bool):
            shown = str(value)
        elif isinstance(value, float):
            shown = repr(value)  # a published value as printed
        else:
            shown = fmt(value, digits)
        self.expects.append((quantity, shown, tolerance, why))
        return self

    def data(self, plain_text):
        self.plain = plain_text if plain_text.endswith("\n") else plain_text + "\n"
        return self

    def text(self):
        out = []
        out.append("case: " + self.name)
        out.append("area: " + self.area)
        out.append("title: " + self.title)
        out.append("source: " + self.source)
        if self.file:
            out.append("file: " + self.file)
        for line in self.notes:
            out.append(("note: " + line).rstrip())
        for i, (q, v, tol, why) in enumerate(self.expects):
            out.append("expect: %s = %s ; %s" % (q, v, tol))
            if why:
                for line in why.split("\n"):
                    out.append("why: " + line)
            if i in self.knowns:
                out.append("known: %s ; %s" % self.knowns[i])
        if self.plain is not None:
            out.append("data:")
            out.append(self.plain.rstrip("\n"))
        return "\n".join(out) + "\n"

    def write(self):
        os.makedirs(CASE_DIR, exist_ok=True)
        path = os.path.join(CASE_DIR, self.name + ".case")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())
        return path


EXPECT = re.compile(r'^(?P<q>\S+) = (?P<v>"[^"]*"|\S+) ; (?P<t>exact|digits \d+|abs \S+|rel \S+)$')


def read(path):
    """The case as a dict; raises ValueError on a malformed line."""
    case = {"notes": [], "expects": [], "plain": None}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line == "data:":
            case["plain"] = "\n".join(lines[i + 1:])
            break
        if not line or line.startswith("#"):
            continue
        key, _, value = line.partition(": ")
        if key == "note" or line == "note:":
            case["notes"].append(value)
        elif key == "expect":
            m = EXPECT.match(value)
            if not m:
                raise ValueError("%s:%d: %s" % (path, i + 1, line))
            case["expects"].append({"q": m["q"], "v": m["v"], "t": m["t"], "why": []})
        elif key == "why":
            case["expects"][-1]["why"].append(value)
        elif key == "known":
            case["expects"][-1]["known"] = value
        elif key in ("case", "area", "title", "source", "file"):
            case[key] = value
        else:
            raise ValueError("%s:%d: %s" % (path, i + 1, line))
    return case
