"""The form model that non-Qt front ends lay out from."""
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


if __name__ == "__main__":
    unittest.main()
