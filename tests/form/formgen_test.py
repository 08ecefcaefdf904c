# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""The form model that non-Qt front ends lay out from."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "form"))
import formgen  # noqa: E402

UI = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
  <widget class="QWidget" name="Top">
    <property name="geometry"><rect><x>1</x><y>2</y><width>30</width><height>40</height></rect></property>
    <property name="designDpi" stdset="0"><number>96</number></property>
    <widget class="formkit::Panel" name="Band">
      <property name="text"><string>□ ＝ ０</string></property>
      <property name="font"><font><family>ＭＳ ゴシック</family></font></property>
      <widget class="formkit::Button" name="Go">
        <property name="showHint" stdset="0"><bool>true</bool></property>
        <property name="parentShowHint" stdset="0"><bool>false</bool></property>
        <property name="text"><string/></property>
      </widget>
    </widget>
    <widget class="formkit::Edit" name="Box"/>
  </widget>
</ui>
"""


def model_of(text):
    with tempfile.NamedTemporaryFile("w", suffix=".ui", encoding="utf-8", delete=False) as f:
        f.write(text)
    try:
        return formgen.read_form(f.name)
    finally:
        os.unlink(f.name)


class FormModelTest(unittest.TestCase):
    def test_values_keep_their_types(self):
        m = model_of(UI)
        self.assertEqual(m["form"]["properties"]["geometry"],
                         {"left": 1, "top": 2, "width": 30, "height": 40})
        self.assertEqual(m["form"]["properties"]["designDpi"], 96)
        band, go, box = m["controls"]
        self.assertEqual(band["properties"]["text"], "□ ＝ ０")
        self.assertEqual(band["properties"]["font"], {"family": "ＭＳ ゴシック"})
        self.assertIs(go["properties"]["showHint"], True)
        self.assertIs(go["properties"]["parentShowHint"], False)
        self.assertEqual(go["properties"]["text"], "")

    def test_controls_in_document_order_with_parents_and_kinds(self):
        m = model_of(UI)
        self.assertEqual([(c["name"], c["parent"], c["kind"]) for c in m["controls"]],
                         [("Band", "Top", "Panel"), ("Go", "Band", "Button"), ("Box", "Top", "Edit")])

    def test_rejects_what_it_cannot_represent(self):
        cases = {
            "duplicate name": UI.replace('name="Box"', 'name="Go"'),
            "unknown value type": UI.replace("<number>96</number>", "<size><width>1</width></size>"),
            "no top-level widget": '<ui version="4.0"><class>X</class></ui>',
        }
        for what, text in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                model_of(text)



class CppHeaderTest(unittest.TestCase):
    """--cpp: the same model as form/layout.h data for the Win32 program."""

    def rows(self, text):
        header = formgen.cpp_header(model_of(text))
        return header, [line.strip() for line in header.splitlines() if line.strip().startswith("{Kind::")]

    def test_rows_name_parents_by_index_and_keep_unset_fields_neutral(self):
        _, (band, go, box) = self.rows(UI)
        sv = 'std::string_view("%s")'.__mod__
        self.assertTrue(band.startswith("{Kind::Panel, %s, -1, 0, 0, 0, 0, %s, false, {%s, 0, %s}, -1, " % (
            sv("Band"), sv("□ ＝ ０"), sv("ＭＳ ゴシック"), sv(""))), band)
        # Go is the first control's child; showHint set, no tooltip text, no handler.
        self.assertTrue(go.startswith('{Kind::Button, %s, 0, ' % sv("Go")), go)
        self.assertIn("false, false, false, true, %s, %s" % (sv(""), sv("")), go)
        self.assertTrue(box.startswith('{Kind::Edit, %s, -1, ' % sv("Box")), box)

    def test_form_settings_and_anchors(self):
        text = UI.replace('<widget class="formkit::Edit" name="Box"/>', """
            <widget class="formkit::Edit" name="Box">
              <property name="anchors" stdset="0"><string>left,right</string></property>
              <property name="align" stdset="0"><string>top</string></property>
              <property name="tabOrder" stdset="0"><number>4</number></property>
              <property name="onClick" stdset="0"><string>BoxClick</string></property>
            </widget>""")
        header, rows = self.rows(text)
        self.assertIn(", 4, true, true, true, false, ", rows[2])
        self.assertIn('std::string_view("BoxClick")', rows[2])
        self.assertIn('inline constexpr Model kTop{std::string_view("Top"), std::string_view(""), 1, 2, 30, 40, '
                      '{std::string_view(""), 0, std::string_view("")}, 96, 15, ', header)

    def test_texts_are_escaped_for_cpp(self):
        _, rows = self.rows(UI.replace("□ ＝ ０", 'a"b\\c&#9;1'))
        self.assertIn('std::string_view("a\\"b\\\\c\\0111")', rows[0])

    def test_rejects_a_class_it_has_no_kind_for(self):
        with self.assertRaises(ValueError):
            formgen.cpp_header(model_of(UI.replace("formkit::Edit", "formkit::Slider")))


class MembersHeaderTest(unittest.TestCase):
    """--members: the declarations both front ends include inside their form class."""

    def test_one_declaration_per_control_in_document_order(self):
        # Go is Band's child yet comes before Box: the order of the document, not of nesting depth.
        declarations = [line for line in formgen.members_header(model_of(UI)).splitlines()
                        if line.startswith("formkit::")]
        self.assertEqual(declarations, ["formkit::Panel* Band;", "formkit::Button* Go;", "formkit::Edit* Box;"])

    def test_every_member_bound_by_its_own_name(self):
        header = formgen.members_header(model_of(UI))
        body = header[header.index("void BindControls(Bind&& bind) {"):].splitlines()[1:-1]
        self.assertEqual([line.strip() for line in body if line.strip() != "}"],
                         ['bind(Band, "Band");', 'bind(Go, "Go");', 'bind(Box, "Box");'])

    def test_rejects_what_no_front_end_declares(self):
        cases = {
            "unknown kind": ('class="formkit::Edit"', 'class="formkit::Slider"'),
            "no namespace": ('class="formkit::Edit"', 'class="Edit"'),
            "another namespace": ('class="formkit::Edit"', 'class="other::Edit"'),
            "Qt class": ('class="formkit::Edit"', 'class="QLineEdit"'),
            "name no identifier": ('name="Box"', 'name="Box 2"'),
        }
        for what, (old, new) in cases.items():
            with self.subTest(what), self.assertRaisesRegex(ValueError, "Box"):
                formgen.members_header(model_of(UI.replace(old, new)))

    def test_command_line_fails_without_writing_the_output(self):
        with tempfile.TemporaryDirectory() as d:
            ui, out = os.path.join(d, "bad.ui"), os.path.join(d, "members.h")
            with open(ui, "w", encoding="utf-8") as f:
                f.write(UI.replace("formkit::Edit", "formkit::Slider"))
            with self.assertRaises(SystemExit) as exit_:
                formgen.main(["--members", ui, "-o", out])
            self.assertIn("formkit::Slider", str(exit_.exception.code))
            self.assertFalse(os.path.exists(out))


class CommandLineTest(unittest.TestCase):
    def test_exactly_one_mode(self):
        with tempfile.TemporaryDirectory() as d:
            ui = os.path.join(d, "form.ui")
            with open(ui, "w", encoding="utf-8") as f:
                f.write(UI)
            for args in ([ui], ["--cpp", "--members", ui], ["--json", "--cpp", ui]):
                with self.subTest(args=args), self.assertRaises(SystemExit) as exit_:
                    formgen.main(args)
                self.assertEqual(exit_.exception.code, 2)  # argparse's usage error
            out = os.path.join(d, "form.json")
            formgen.main(["--json", ui, "-o", out])
            with open(out, encoding="utf-8") as f:
                self.assertEqual(json.load(f)["form"]["name"], "Top")


if __name__ == "__main__":
    unittest.main()
