#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Assembles the web edition's site from its parts.

    build_site.py --out SITE --page web/page --engine DIR --roots-engine DIR --formgen form/formgen.py
                  --ui window/formmain.ui --placements placements.json --solver solver
                  --font VL-Gothic-Regular.ttf --font-licence FILE --licence LICENSE
                  --icon app/icons/polyroot.xpm [--node node]

Writes SITE/index.html and its assets: the page's modules and styles, the
form model generated from the form description (formmain.js, with the
placements that web/tools/placements_json.cpp computed) and the window's
controls and positions generated from it into index.html with the style sheet, the engine's
loader and module (inside the one script), the answers' script with the roots' engine, which
the page loads after its start, a subset of the font in WOFF2 with its licence, the
icons drawn from the program's icon, and the service worker with the list of
files it caches and a version that changes with their contents.
"""
import argparse
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "icons"))
from xpm import read_xpm, write_png  # noqa: E402

PAGE_FILES = ["index.html", "style.css", "app.js", "answers.js", "axis.js", "engine.js", "graph.js", "hint.js", "keys.js",
              "link.js", "model.js", "pointer.js", "roots.js", "rules.js", "scale.js", "tone.js", "trace.js", "turning.js",
              "manifest.webmanifest"]
# What the page shows under the window, with the roots' engine: a script of its
# own that the page loads after its start, and the page's modules it imports.
ANSWERS_SCRIPT = "answers.js"
ANSWERS_MODULES = ["answers.js", "axis.js", "graph.js", "keys.js", "pointer.js", "roots.js", "rules.js", "scale.js", "tone.js",
                   "trace.js", "turning.js"]
ANSWERS_STYLE = "answers.css"
FONT = "fonts/polyroot-gothic.woff2"
FONT_LICENCE = "fonts/VL-Gothic-LICENSE.txt"
LICENCE = "LICENSE.txt"
ICON_SIZES = [32, 192, 512]
# ASCII and the full-width forms, beside every character the page and the form show.
FONT_UNICODES = "U+0020-007E,U+00A0,U+00B2-00B3,U+00B9,U+2070-2079,U+FF01-FF60,U+FFE0-FFE6"


IMPORT_NAMED = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([\w.-]+)';\s*$", re.M)
IMPORT_DEFAULT = re.compile(r"^import\s+(\w+)\s+from\s*'\./([\w.-]+)';\s*$", re.M)
EXPORT_DECL = re.compile(r"^export\s+(?:async\s+)?(function\*?|class|const|let|var)\s+(\w+)", re.M)
EXPORT_DEFAULT = re.compile(r"^export\s+default\s+", re.M)


def bundle_modules(sources, entry, keep_exports=False):
    """One ES module from the page's modules: each keeps its own scope in a
    function, its imports become reads of the modules before it. The page then
    loads one script instead of a chain of them (start-up time). Handles the
    forms the page and emscripten's loader use: named and default imports from
    './x.js', exported declarations and `export default`. With keep_exports the
    entry's exported declarations stay exports of the bundle (a module that the
    page imports when it needs it); imports the entry makes at run time
    (`import('./x.js')`) are left to the browser."""
    order = []

    def visit(name, trail):
        if name in order:
            return
        if name in trail:
            raise ValueError(f"import cycle through {name}")
        text = sources[name]
        for m in IMPORT_NAMED.finditer(text):
            visit(m.group(2), trail + [name])
        for m in IMPORT_DEFAULT.finditer(text):
            visit(m.group(2), trail + [name])
        order.append(name)

    visit(entry, [])
    out = ["// The page's modules in one file, made when the site is built; the sources are in web/page/.\n",
           "const modules = {};\n"]
    for name in order:
        text = sources[name]
        exported = [m.group(2) for m in EXPORT_DECL.finditer(text)]
        text = IMPORT_NAMED.sub(lambda m: "const {%s} = modules[%r];" % (
            m.group(1).replace(" as ", ": "), m.group(2)), text)
        text = IMPORT_DEFAULT.sub(lambda m: "const %s = modules[%r].default;" % (m.group(1), m.group(2)), text)
        kept = name == entry and keep_exports
        if not kept:
            text = EXPORT_DECL.sub(lambda m: m.group(0)[len("export "):], text)
        has_default = EXPORT_DEFAULT.search(text) is not None
        text = EXPORT_DEFAULT.sub("const __default = ", text)
        # What is left of imports and exports (a kept entry's exported declarations aside).
        if re.search(r"^\s*(import\b(?!\s*\()|export\b)", EXPORT_DECL.sub("", text) if kept else text, re.M):
            raise ValueError(f"{name}: an import or export form the bundler does not read")
        members = exported + (["default: __default"] if has_default else [])
        if kept:
            if has_default:
                raise ValueError(f"{name}: the entry of a module bundle exports declarations only")
            out.append(text)
        elif name == entry:
            out.append("{\n%s\n}\n" % text)
        else:
            out.append("modules[%r] = (() => {\n%s\nreturn { %s };\n})();\n" % (name, text, ", ".join(members)))
    return "".join(out)


def scaled(rows, size):
    """Nearest-neighbour enlargement: the icon is pixel art."""
    h, w = len(rows), len(rows[0])
    return [[rows[y * h // size][x * w // size] for x in range(size)] for y in range(size)]


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def write_static_window(args, out, model_json):
    """The window's controls and their positions (web/tools/static_window.js)
    into index.html with the style sheet, so that nothing is built by script
    before the first paint."""
    model_path = os.path.join(out, "formmain.json")
    with open(model_path, "w", encoding="utf-8") as f:
        f.write(model_json)
    tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "static_window.js")
    window = json.loads(subprocess.run([args.node, tool, model_path], check=True, capture_output=True,
                                       text=True, encoding="utf-8").stdout)
    os.remove(model_path)
    page_path = os.path.join(out, "index.html")
    page = open(page_path, encoding="utf-8").read()
    for empty, filled in (('<h1 id="FormMainCaption"></h1>', '<h1 id="FormMainCaption">%s</h1>' % window["caption"]),
                          ('aria-labelledby="FormMainCaption"></div>',
                           'aria-labelledby="FormMainCaption">%s</div>' % window["controls"])):
        if page.count(empty) != 1:
            raise ValueError(f"index.html: expected one {empty!r}")
        page = page.replace(empty, filled)
    # The style sheet goes into the page, allowed by its hash alone: one
    # request fewer before the first paint and the script (start-up time).
    style_path = os.path.join(out, "style.css")
    style = open(style_path, encoding="utf-8").read() + "\n" + window["css"]
    os.remove(style_path)
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
    link = '<link rel="stylesheet" href="style.css">'
    policy = "style-src 'self';"
    if page.count(link) != 1 or page.count(policy) != 1 or "</style" in style:
        raise ValueError("index.html: expected one style sheet link and one style-src 'self'")
    page = page.replace(link, "<style>" + style + "</style>")
    page = page.replace(policy, f"style-src 'sha256-{digest}';")
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("out", "page", "engine", "roots-engine", "solver", "formgen", "ui", "placements", "font", "font-licence",
                 "licence", "icon"):
        ap.add_argument("--" + name, required=True)
    ap.add_argument("--python", default=sys.executable, help="the python that has fontTools")
    ap.add_argument("--node", default="node", help="node, for the page's layout rule")
    args = ap.parse_args()

    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, "fonts"))
    os.makedirs(os.path.join(out, "icons"))

    model_json = subprocess.run([sys.executable, args.formgen, "--json", args.ui], check=True,
                                capture_output=True, text=True, encoding="utf-8").stdout
    model = json.loads(model_json)
    # The placement (form/placement.h) for every text height and the tab chain,
    # computed by the desktop's own function at build time. Kept as text that
    # the page parses only when its text height is not the design one.
    placements = json.load(open(args.placements, encoding="utf-8"))
    model["tabChain"] = placements["tabChain"]
    model["placements"] = json.dumps(placements["placements"], separators=(",", ":"))
    model_json = json.dumps(model, ensure_ascii=False)
    with open(os.path.join(out, "formmain.js"), "w", encoding="utf-8") as f:
        f.write("// Generated from the form description by form/formgen.py; do not edit.\n")
        f.write("export default " + json.dumps(model, ensure_ascii=False, separators=(",", ":")) + ";\n")

    for name in PAGE_FILES:
        if not name.endswith(".js"):
            shutil.copyfile(os.path.join(args.page, name), os.path.join(out, name))
    write_static_window(args, out, model_json)
    shutil.copyfile(os.path.join(args.page, "stop.svg"), os.path.join(out, "icons", "stop.svg"))
    sources = {name: open(os.path.join(args.page, name), encoding="utf-8").read()
               for name in PAGE_FILES if name.endswith(".js")}
    answers = {name: sources[name] for name in ANSWERS_MODULES}
    answers["answers-css.js"] = "export default %s;\n" % json.dumps(
        open(os.path.join(args.page, ANSWERS_STYLE), encoding="utf-8").read())
    answers["polyroot-roots-engine.js"] = open(os.path.join(args.roots_engine, "polyroot-roots-engine.js"),
                                               encoding="utf-8").read()
    module = open(os.path.join(args.roots_engine, "polyroot-roots-engine.wasm"), "rb").read()
    answers["polyroot-roots-wasm.js"] = "export default '%s';\n" % base64.b64encode(module).decode("ascii")
    with open(os.path.join(out, ANSWERS_SCRIPT), "w", encoding="utf-8") as f:
        f.write(bundle_modules(answers, ANSWERS_SCRIPT, keep_exports=True))
    sources["polyroot-engine.js"] = open(os.path.join(args.engine, "polyroot-engine.js"), encoding="utf-8").read()
    # The module travels inside the script (web/page/engine.js says why).
    module = open(os.path.join(args.engine, "polyroot-engine.wasm"), "rb").read()
    sources["polyroot-engine-wasm.js"] = "export default '%s';\n" % base64.b64encode(module).decode("ascii")
    sources["formmain.js"] = open(os.path.join(out, "formmain.js"), encoding="utf-8").read()
    os.remove(os.path.join(out, "formmain.js"))
    with open(os.path.join(out, "polyroot.js"), "w", encoding="utf-8") as f:
        f.write(bundle_modules(sources, "app.js"))

    # Every character the site can show: the form's texts and the page's own.
    shown = set("".join(strings_of(model)))
    for name in PAGE_FILES:
        shown |= set(open(os.path.join(args.page, name), encoding="utf-8").read())
    # The engine's texts (the outcome's prefix, the not-found text, the error
    # messages) as its sources write them.
    for name in sorted(os.listdir(args.solver)):
        if name.endswith((".h", ".cpp")):
            shown |= set(open(os.path.join(args.solver, name), encoding="utf-8").read())
    text = "".join(sorted(c for c in shown if ord(c) > 0x7E and not c.isspace()))
    subprocess.run([args.python, "-m", "fontTools.subset", args.font,
                    "--output-file=" + os.path.join(out, FONT), "--flavor=woff2",
                    "--unicodes=" + FONT_UNICODES, "--text=" + text,
                    "--layout-features=", "--no-hinting", "--desubroutinize",
                    "--name-IDs=0,1,2,3,4,5,6", "--drop-tables+=DSIG"], check=True)
    shutil.copyfile(args.font_licence, os.path.join(out, FONT_LICENCE))
    # The site's own licence; the font subset keeps the font's beside it.
    shutil.copyfile(args.licence, os.path.join(out, LICENCE))

    icon = read_xpm(args.icon)
    for size in ICON_SIZES:
        write_png(os.path.join(out, "icons", f"polyroot-{size}.png"), scaled(icon, size))

    files = sorted(os.path.relpath(os.path.join(d, n), out).replace(os.sep, "/")
                   for d, _, names in os.walk(out) for n in names)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + open(os.path.join(out, name), "rb").read())
    worker = open(os.path.join(args.page, "sw.js"), encoding="utf-8").read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("[/* @FILES@ */]", json.dumps(["./"] + files))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    # The same modes and times whatever the umask and the hour of the build.
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    for d, dirs, names in os.walk(out):
        for n in names:
            os.chmod(os.path.join(d, n), 0o644)
            os.utime(os.path.join(d, n), (epoch, epoch))
        os.chmod(d, 0o755)


if __name__ == "__main__":
    main()
