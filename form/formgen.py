#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Reads a form description (a Qt Designer .ui file) into a toolkit-free model.

Front ends that are not built on Qt (the Win32 program, the web page) lay out
their controls from this model, so a position, text, font, tab order or hint is
written only in the .ui file.

    formgen.py --json window/formmain.ui > form.json
    formgen.py --cpp window/formmain.ui -o formmain_layout.h
    formgen.py --members window/formmain.ui -o formmain_members.h

--cpp writes the same model as constexpr C++ data for form/layout.h (the
Win32 program's layout table): form::generated::k<FormName>.
--members writes the form class's control members, one
`formkit::<Kind>* <Name>;` line per control in document order, and
BindControls(bind), which fills each of them by its name, for both front ends
to include inside their form class (as uic's headers are used), so that a
control added, renamed or retyped in the .ui is declared and looked up from
there alone.

Model (JSON):
    {"form":     {"name", "class", "properties"},
     "controls": [{"name", "class", "kind", "parent", "properties"}, ...]}
Controls are listed in document order (parents before children; creation order).
"kind" is the class without its namespace ("formkit::Edit" -> "Edit").
Property values keep their .ui types:
    <rect>   -> {"left", "top", "width", "height"}   (design pixels, relative to the parent)
    <string> -> str          <number> -> int          <bool> -> bool
    <font>   -> {"family": str, ...}  (the other sub-elements as str)
"""
import argparse
import json
import re
import sys
import xml.etree.ElementTree as ET


def _value(prop):
    node = next(iter(prop), None)
    if node is None:
        return None
    tag = node.tag
    if tag == "rect":
        get = lambda k: int(node.findtext(k, "0"))
        return {"left": get("x"), "top": get("y"), "width": get("width"), "height": get("height")}
    if tag == "number":
        return int(node.text or "0")
    if tag == "bool":
        return (node.text or "").strip() == "true"
    if tag == "font":
        return {child.tag: (child.text or "") for child in node}
    if tag in ("string", "cstring", "enum", "set"):
        return node.text or ""
    raise ValueError(f"property {prop.get('name')!r}: unsupported value type <{tag}>")


def _properties(widget):
    return {p.get("name"): _value(p) for p in widget.findall("property")}


def read_form(path):
    root = ET.parse(path).getroot()
    top = root.find("widget")
    if top is None:
        raise ValueError(f"{path}: no top-level <widget>")
    form = {"name": top.get("name"), "class": top.get("class"), "properties": _properties(top)}
    controls = []

    def walk(parent):
        for child in parent.findall("widget"):
            cls = child.get("class")
            controls.append({
                "name": child.get("name"),
                "class": cls,
                "kind": cls.rsplit("::", 1)[-1],
                "parent": parent.get("name"),
                "properties": _properties(child),
            })
            walk(child)

    walk(top)
    names = [form["name"]] + [c["name"] for c in controls]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        raise ValueError(f"{path}: duplicate control names {duplicates}")
    return {"form": form, "controls": controls}


_KINDS = {"Panel", "Edit", "Button", "Label"}


def _cpp_string(text):
    """A C++ string_view literal holding text as UTF-8."""
    out = []
    for ch in text or "":
        if ch in '\\"':
            out.append("\\" + ch)
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append('\\%03o' % ord(ch))  # octal: never swallows a following digit
        else:
            out.append(ch)
    return 'std::string_view("' + "".join(out) + '")'


def _cpp_bool(value):
    return "true" if value else "false"


def _cpp_font(props):
    font = props.get("font") or {}
    return "{%s, %d, %s}" % (_cpp_string(font.get("family", "")), props.get("fontPixelSize", 0),
                             _cpp_string(props.get("fontCharset", "")))


def cpp_header(model):
    """The model as a C++ header for form/layout.h."""
    form = model["form"]
    index = {c["name"]: i for i, c in enumerate(model["controls"])}
    rows = []
    for c in model["controls"]:
        if c["kind"] not in _KINDS:
            raise ValueError(f"{c['name']}: no C++ kind for class {c['class']}")
        p = c["properties"]
        g = p.get("geometry") or {"left": 0, "top": 0, "width": 0, "height": 0}
        anchors = [a.strip() for a in (p.get("anchors") or "").split(",")]
        rows.append("    {Kind::%s, %s, %d, %d, %d, %d, %d, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s}" % (
            c["kind"], _cpp_string(c["name"]), index.get(c["parent"], -1),
            g["left"], g["top"], g["width"], g["height"], _cpp_string(p.get("text", "")),
            _cpp_bool("fontPixelSize" in p), _cpp_font(p), p.get("tabOrder", -1),
            _cpp_bool(p.get("align") == "top"), _cpp_bool("left" in anchors), _cpp_bool("right" in anchors),
            _cpp_bool(p.get("showHint", False)), _cpp_string(p.get("toolTip", "")),
            _cpp_string(p.get("onClick", "")), _cpp_string(p.get("accessibleName", ""))))
    f = form["properties"]
    g = f.get("geometry") or {"left": 0, "top": 0, "width": 0, "height": 0}
    name = form["name"]
    return "\n".join([
        "// Generated by form/formgen.py --cpp from the form description; do not edit.",
        "#pragma once",
        "",
        "#include <iterator>",
        "",
        '#include "form/layout.h"',
        "",
        "namespace form::generated {",
        "",
        "inline constexpr Control k%sControls[] = {" % name,
        ",\n".join(rows),
        "};",
        "",
        "inline constexpr Model k%s{%s, %s, %d, %d, %d, %d, %s, %d, %d, %d, %d, %s, %s, %s, %s, k%sControls, std::size(k%sControls)};" % (
            name, _cpp_string(name), _cpp_string(f.get("windowTitle", "")),
            g["left"], g["top"], g["width"], g["height"], _cpp_font(f),
            f.get("designDpi", 96), f.get("designTextHeight", 15),
            f.get("hintPause", 0), f.get("hintHidePause", 0),
            _cpp_string(f.get("borderStyle", "")), _cpp_string(f.get("borderIcons", "")),
            _cpp_string(f.get("position", "")), _cpp_string(f.get("color", "")), name, name),
        "",
        "}  // namespace form::generated",
        "",
    ])


_IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")


def members_header(model):
    """The form's control members, and the function that fills them by name, to
    include inside the form class."""
    lines = []
    binds = []
    for c in model["controls"]:
        namespace, _, kind = (c["class"] or "").rpartition("::")
        if namespace != "formkit" or kind not in _KINDS:
            raise ValueError(f"{c['name']}: class {c['class']!r} is none of the formkit controls "
                             f"formkit::{', formkit::'.join(sorted(_KINDS))}")
        if not _IDENTIFIER.match(c["name"] or ""):
            raise ValueError(f"{c['name']!r}: not a C++ identifier, cannot name a member")
        lines.append(f"formkit::{kind}* {c['name']};")
        binds.append(f'    bind({c["name"]}, "{c["name"]}");')
    return "\n".join([
        "// Generated by form/formgen.py --members from the form description; do not edit.",
        f"// The controls of {model['form']['name']} in document order, included inside the form class.",
        *lines,
        "",
        "// Fills every member above: bind(member, \"Name\") once for each, in document",
        "// order; `bind` finds the control of that name and the member's type.",
        "template <class Bind>",
        "void BindControls(Bind&& bind) {",
        *binds,
        "}",
        "",
    ])


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ui", help="the .ui form description")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--json", dest="mode", action="store_const", const="json", help="write the model as JSON")
    mode.add_argument("--cpp", dest="mode", action="store_const", const="cpp",
                      help="write the model as a C++ header for form/layout.h")
    mode.add_argument("--members", dest="mode", action="store_const", const="members",
                      help="write the form class's control members and their binding by name")
    parser.add_argument("-o", "--output", help="output file (default: standard output)")
    args = parser.parse_args(argv)
    try:
        model = read_form(args.ui)
        if args.mode == "cpp":
            text = cpp_header(model)
        elif args.mode == "members":
            text = members_header(model)
        else:
            text = json.dumps(model, ensure_ascii=False, indent=1) + "\n"
    except ValueError as e:
        sys.exit(f"{parser.prog}: error: {e}")  # before -o is opened: no half-written output
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
