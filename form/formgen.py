#!/usr/bin/env python3
"""Reads a form description (a Qt Designer .ui file) into a toolkit-free model.

Front ends that are not built on Qt (the Win32 program, the web page) lay out
their controls from this model, so a position, text, font, tab order or hint is
written only in the .ui file.

    formgen.py --json window/formmain.ui > form.json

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


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ui", help="the .ui form description")
    parser.add_argument("--json", action="store_true", help="write the model as JSON (the default)")
    parser.add_argument("-o", "--output", help="output file (default: standard output)")
    args = parser.parse_args(argv)
    text = json.dumps(read_form(args.ui), ensure_ascii=False, indent=1) + "\n"
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
