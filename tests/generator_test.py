#!/usr/bin/env python3
"""Checks the header reader of scripts/generate_windows_codes.py on small
headers of its own: the evaluator's arithmetic and casts, enumerations,
conditions with function-like macros, redefinitions, and which defines of a
header are codes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "scripts"))
import generate_windows_codes as g  # noqa: E402


def value(text, macros=None):
    return g.Evaluator(g.expand(g.tokenize(text), macros or {})).run()


class Evaluator(unittest.TestCase):
    def test_division_is_exact_and_truncates_toward_zero(self):
        self.assertEqual(value("-7 / 2")[0], -3)
        self.assertEqual(value("-7 % 2")[0], -1)
        self.assertEqual(value("7 / -2")[0], -3)
        # Through floating point this quotient would come out one too high.
        self.assertEqual(value("0x7FFFFFFFFFFFFFFFLL / 3")[0],
                         0x7FFFFFFFFFFFFFFF // 3)
        self.assertEqual(value("0xFFFFFFFFFFFFFFFFULL / 7")[0],
                         0xFFFFFFFFFFFFFFFF // 7)

    def test_casts_to_narrow_types_truncate(self):
        self.assertEqual(value("(BYTE)0x1FF")[0], 0xFF)
        self.assertEqual(value("(USHORT)-1")[0], 0xFFFF)
        self.assertEqual(value("(short)0x18000")[0], -0x8000)
        number, kind, typedef = value("((HRESULT)0x80004005L)")
        self.assertEqual((number, typedef), (-0x7FFFBFFB, "HRESULT"))
        self.assertEqual(value("(ULONG)-1")[0], 0xFFFFFFFF)

    def test_literals_take_the_types_of_c(self):
        # A hexadecimal literal too large for int is unsigned; a decimal one
        # is long long.
        self.assertEqual(value("0x80000000")[1], g.UINT)
        self.assertEqual(value("2147483648")[1], g.LLONG)
        self.assertEqual(value("0x80000000 >> 31")[0], 1)
        self.assertEqual(value("(int)0x80000000 >> 31")[0], -1)


class Headers(unittest.TestCase):
    def read(self, files, families, enums=None):
        """collect() over headers written to a scratch folder."""
        folder = tempfile.mkdtemp()
        for name, text in files.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        saved = (g.FAMILIES, g.HEADERS, g.FAMILY_OF, g.SUPPORT_HEADERS,
                 g.CODE_ENUMS)
        try:
            g.FAMILIES = families
            g.HEADERS = [h for h, _, _ in families]
            g.FAMILY_OF = {h: f for h, f, _ in families}
            g.SUPPORT_HEADERS = [n for n in files if n.startswith("support")]
            g.CODE_ENUMS = enums or {}
            return g.collect(folder)[0]
        finally:
            (g.FAMILIES, g.HEADERS, g.FAMILY_OF, g.SUPPORT_HEADERS,
             g.CODE_ENUMS) = saved

    def test_enumerators_conditions_and_redefinitions(self):
        codes = self.read({
            "support.h": "#define PARTITION(v) ((FAMILY & v) == v)\n"
                         "#define FAMILY 3\n",
            "winerror.h": "#define _HRESULT_TYPEDEF_(x) ((HRESULT)x)\n"
                          "#define E_FAIL _HRESULT_TYPEDEF_(0x80004005L)\n",
            "wbemcli.h": "typedef enum tag_WBEMSTATUS {\n"
                         "  WBEM_NO_ERROR = 0,\n  WBEM_S_FALSE = 1,\n"
                         "  WBEM_S_NEXT,\n"
                         "  WBEM_E_FAILED = 0x80041001,\n"
                         "  WBEM_E_NOT_FOUND\n} WBEMSTATUS;\n"
                         "enum other { WBEM_FLAG_X = 0x10 };\n",
            "comp.h": "#if PARTITION(1)\n"
                      "#define COMP_E_ONE _HRESULT_TYPEDEF_(0x80990001L)\n"
                      "#define COMP_E_TWO 0x80990002\n"
                      "#define COMP_E_TWO 0x80990003\n"
                      "#define COMP_FLAG_ERROR 0x80000000\n"
                      "#define COMP_WIDTH 640\n"
                      "#define E_FAIL _HRESULT_TYPEDEF_(0x80004005L)\n"
                      "#endif\n"
                      "#if PARTITION(4)\n"
                      "#define COMP_E_HIDDEN _HRESULT_TYPEDEF_(0x80990009L)\n"
                      "#endif\n",
        }, [("winerror.h", "windows", "Windows"), ("wbemcli.h", "wmi", "WMI"),
            ("comp.h", "comp", "Component")],
            {"wbemcli.h": ["tag_WBEMSTATUS"]})
        self.assertEqual(codes["WBEM_S_NEXT"][:2], ("hresult", 2))
        self.assertEqual(codes["WBEM_E_NOT_FOUND"][:2], ("hresult", 0x80041002))
        self.assertNotIn("WBEM_FLAG_X", codes)
        self.assertEqual(codes["COMP_E_ONE"][:2], ("hresult", 0x80990001))
        # The last definition in a header counts, as it does for a compiler.
        self.assertEqual(codes["COMP_E_TWO"][:2], ("hresult", 0x80990003))
        # An untyped number counts only with a code's name; a name defined
        # again keeps the family of its first header.
        self.assertNotIn("COMP_WIDTH", codes)
        self.assertEqual(codes["E_FAIL"][3], "winerror.h")
        self.assertNotIn("COMP_E_HIDDEN", codes)
        self.assertEqual(g.repeated.get("comp.h"), 1)

    def test_a_name_two_headers_give_two_values_stops_the_generator(self):
        with self.assertRaises(g.HeaderError):
            self.read({"winerror.h": "#define X_E_A ((HRESULT)0x80010001L)\n",
                       "comp.h": "#define X_E_A ((HRESULT)0x80010002L)\n"},
                      [("winerror.h", "windows", "Windows"),
                       ("comp.h", "comp", "Component")])

    def test_bug_checks_leave_out_message_ids(self):
        codes = self.read({"bugcodes.h":
                           "#define IRQL_NOT_LESS_OR_EQUAL ((ULONG)0x0000000A)\n"
                           "#define BUGCHECK_MESSAGE_INTRO ((ULONG)0x8000007F)\n"
                           "#define WINDOWS_NT_BANNER ((ULONG)0x4000007E)\n"},
                          [("bugcodes.h", "bugcheck", "bug checks")])
        self.assertEqual(list(codes), ["IRQL_NOT_LESS_OR_EQUAL"])
        self.assertEqual(codes["IRQL_NOT_LESS_OR_EQUAL"][0], "bugcheck")


if __name__ == "__main__":
    unittest.main()
