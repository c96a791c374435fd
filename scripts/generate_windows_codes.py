#!/usr/bin/env python3
"""Generates the tables of Windows codes from the mingw-w64 headers and the
project's texts.

Reads every code the headers of FAMILIES name (winerror.h, lmerr.h,
ntstatus.h, wininet.h, winhttp.h, and those of Windows Update, .NET, bug
checks, RAS, BITS, VSS, WMI's enumeration, OLE DB, DirectX and the other
components), evaluating each define as the compiler does: macros are
expanded, casts give the value its type (a narrow one truncates it), and the
arithmetic is that of 32-bit Windows (int and long of 32 bits), in exact
integers. Each name keeps the family of the first header that defines it.
Reads the project's table of well-known codes that no header names
(data/well_known.txt: table, value, name or -, the page that documents it,
its text) and the texts of data/texts/*.txt (NAME, spaces, a sentence per
line; '#' starts a comment; a file per family, and only the texts of
win32.txt, netmsg.txt, hresult.txt and ntstatus.txt go into the library)
and writes

  data/generated/windows_texts.hpp  the texts the Linux build of the library
                                    hands out for its system category
  data/generated/windows_codes.hpp  every table with its names and texts,
                                    for vantle-errinfo
  data/generated/windows_status_texts.hpp
                                    the texts of HRESULTs and NTSTATUS values,
                                    for the library's categories of them

Both are committed; a test regenerates them and compares. With --asserts FILE
it also writes a C++ file of static_asserts, one for each name, that the
mingw-w64 compiler checks against the headers themselves.

Fails, naming the file and line, on a text whose name the headers do not
define, on two texts for one value of one table, on a malformed text, and on
a well-known code that a header names.
"""

import argparse
import os
import re
import sys

# The headers that name codes, in the order they are read, each with the
# family its names belong to: (header, family, what the family is).
FAMILIES = [
    ("winerror.h", "windows", "Windows"),
    ("lmerr.h", "network_management", "network management"),
    ("ntstatus.h", "ntstatus", "Windows kernel status"),
    ("wininet.h", "wininet", "WinINet"),
    ("winhttp.h", "winhttp", "WinHTTP"),
    ("wuerror.h", "windows_update", "Windows Update"),
    ("corerror.h", "dotnet", ".NET runtime"),
    ("bugcodes.h", "bugcheck", "bug checks"),
    ("raserror.h", "ras", "remote access (RAS, VPN)"),
    ("bitsmsg.h", "bits", "Background Intelligent Transfer Service (BITS)"),
    ("vsserror.h", "vss", "Volume Shadow Copy Service (VSS)"),
    ("wbemcli.h", "wmi", "Windows Management Instrumentation (WMI)"),
    ("oledberr.h", "oledb", "OLE DB"),
    ("mferror.h", "media_foundation", "Media Foundation"),
    ("nserror.h", "windows_media", "Windows Media"),
    ("vfwmsgs.h", "directshow", "DirectShow"),
    ("ddraw.h", "directdraw", "DirectDraw"),
    ("dsound.h", "directsound", "DirectSound"),
    ("d3d9.h", "direct3d9", "Direct3D 9"),
    ("d3d8.h", "direct3d8", "Direct3D 8"),
    ("dxgi.h", "dxgi", "DXGI"),
    ("d3d10.h", "direct3d10", "Direct3D 10"),
    ("d3d11.h", "direct3d11", "Direct3D 11"),
    ("d3d12.h", "direct3d12", "Direct3D 12"),
    ("d2derr.h", "direct2d", "Direct2D"),
    ("dmerror.h", "directmusic", "DirectMusic"),
    ("mapicode.h", "mapi", "MAPI"),
    ("cierror.h", "indexing", "Indexing Service"),
    ("fsrmerr.h", "fsrm", "File Server Resource Manager"),
    ("sherrors.h", "shell", "Windows Shell"),
    ("adserr.h", "adsi", "Active Directory Service Interfaces (ADSI)"),
    ("olectl.h", "ole_controls", "OLE controls"),
    ("tapi3err.h", "tapi3", "TAPI 3"),
    ("mq.h", "msmq", "Message Queuing (MSMQ)"),
    ("xpsobjectmodel.h", "xps", "XPS"),
    ("xpsdigitalsignature.h", "xps", "XPS"),
    ("wincodec.h", "wic", "Windows Imaging Component (WIC)"),
    ("urlmon.h", "urlmon", "URL monikers (urlmon)"),
    ("dismapi.h", "dism", "Deployment Image Servicing and Management (DISM)"),
    ("fltwinerror.h", "filter_manager", "Filter Manager"),
    ("scarderr.h", "smart_card", "smart cards"),
    ("eaphosterror.h", "eap", "EAP host"),
    ("rtcerr.h", "rtc", "Real-time Communications (RTC)"),
    ("msopc.h", "opc", "Open Packaging Conventions (OPC)"),
    ("cdosyserr.h", "cdo", "Collaboration Data Objects (CDO)"),
    ("stierr.h", "still_image", "Still Image (STI)"),
    ("dinput.h", "directinput", "DirectInput"),
]
HEADERS = [header for header, _, _ in FAMILIES]
# The header name under which the codes of data/well_known.txt are kept.
WELL_KNOWN = "data/well_known.txt"
FAMILIES_AND_OWN = FAMILIES + [
    (WELL_KNOWN, "well_known",
     "well-known code that the mingw-w64 headers do not name")]
FAMILY_OF = {header: family for header, family, _ in FAMILIES}
# The headers read for their macros only, before the others.
SUPPORT_HEADERS = ["sdkddkver.h", "winapifamily.h"]
# The enumerations whose enumerators are codes, by header.
CODE_ENUMS = {"wbemcli.h": ["tag_WBEMSTATUS"]}
TABLES = ["win32", "netmsg", "ras", "hresult", "ntstatus", "bugcheck"]

# What the headers are read with: the compiler's defaults that their
# conditions test.
# __MSABI_LONG and __LONG32 are _mingw.h's, for a 32-bit target.
PREDEFINED = {"_WIN32_WINNT": "0x0A00", "WINVER": "0x0A00", "__GNUC__": "12",
              "__LONG32": "long"}
PREDEFINED_FUNCTIONS = {"__MSABI_LONG": (["x"], "x ## l")}


class HeaderError(Exception):
    pass


# ---------------------------------------------------------------------------
# Reading the headers


def logical_lines(path):
    """The header's lines with continuations joined and comments removed."""
    with open(path, encoding="latin-1") as f:
        text = f.read()
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = text.replace("\\\n", " ")
    return text.split("\n")


TOKEN = re.compile(
    r"\s*(?:(?P<num>(?:0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*)"
    r"|(?P<id>[A-Za-z_][A-Za-z0-9_]*)"
    r"|(?P<op>##|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^~!<>?:(),#]))")


def tokenize(text):
    tokens = []
    pos = 0
    text = text.rstrip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            if text[pos:].strip() == "":
                break
            raise HeaderError("cannot read %r" % text[pos:])
        tokens.append(m.group(m.lastgroup))
        pos = m.end()
    return tokens


class Macro:
    def __init__(self, params, body, header):
        self.params = params  # None for an object-like macro
        self.body = body
        self.header = header


def expand(tokens, macros, hidden=frozenset()):
    """Expands macros in a token list, as the preprocessor does for the
    cases these headers use (no # or ## operators)."""
    out = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        m = macros.get(t)
        if m is None or t in hidden:
            out.append(t)
            i += 1
            continue
        if m.params is None:
            out.extend(expand(m.body, macros, hidden | {t}))
            i += 1
            continue
        if i + 1 >= len(tokens) or tokens[i + 1] != "(":
            out.append(t)
            i += 1
            continue
        # Collect the arguments.
        depth = 0
        args = [[]]
        j = i + 1
        while True:
            j += 1
            if j >= len(tokens):
                raise HeaderError("unterminated call of " + t)
            tok = tokens[j]
            if tok == "(":
                depth += 1
            elif tok == ")":
                if depth == 0:
                    break
                depth -= 1
            elif tok == "," and depth == 0:
                args.append([])
                continue
            args[-1].append(tok)
        if args == [[]] and not m.params:
            args = []
        if len(args) != len(m.params):
            raise HeaderError("%s takes %d arguments" % (t, len(m.params)))
        expanded_args = [expand(a, macros, hidden) for a in args]
        body = []
        pasting = False
        for k, tok in enumerate(m.body):
            if tok == "##":
                pasting = True
                continue
            next_pastes = k + 1 < len(m.body) and m.body[k + 1] == "##"
            if tok in m.params:
                index = m.params.index(tok)
                # An operand of ## is pasted as written, unexpanded.
                piece = list(args[index] if pasting or next_pastes
                             else expanded_args[index])
            else:
                piece = [tok]
            if pasting and body and piece:
                body[-1] = body[-1] + piece.pop(0)
            body.extend(piece)
            pasting = False
        out.extend(expand(body, macros, hidden | {t}))
        i = j + 1
    return out


# ---------------------------------------------------------------------------
# Evaluating constant expressions with C's types on 32-bit Windows

INT = (32, True)
UINT = (32, False)
LLONG = (64, True)
ULLONG = (64, False)

TYPE_WORDS = {
    "HRESULT": INT, "SCODE": INT, "NTSTATUS": INT, "LONG": INT, "long": INT,
    "int": INT, "__LONG32": INT, "DWORD": UINT, "ULONG": UINT, "UINT": UINT,
    "WORD": (16, False), "USHORT": (16, False), "BYTE": (8, False),
    "signed": INT, "unsigned": UINT, "short": (16, True), "char": (8, True),
}
# The typedef names that give a define its table.
TYPE_NAMES = {"HRESULT": "HRESULT", "SCODE": "HRESULT", "NTSTATUS": "NTSTATUS"}


def wrap(value, kind):
    bits, signed = kind
    value &= (1 << bits) - 1
    if signed and value >> (bits - 1):
        value -= 1 << bits
    return value


def literal(tok):
    m = re.match(r"(0[xX][0-9a-fA-F]+|[0-9]+)([uUlL]*)$", tok)
    digits, suffix = m.group(1), m.group(2).lower()
    if digits.startswith(("0x", "0X")):
        value = int(digits, 16)
        decimal = False
    elif len(digits) > 1 and digits.startswith("0"):
        value = int(digits, 8)
        decimal = False
    else:
        value = int(digits)
        decimal = True
    unsigned = "u" in suffix
    size = "ll" if "ll" in suffix else ("l" if "l" in suffix else "")
    # C's lists of types for a literal; int and long are both 32 bits here.
    if unsigned:
        candidates = [UINT, ULLONG] if size != "ll" else [ULLONG]
    elif decimal:
        candidates = [INT, LLONG] if size != "ll" else [LLONG]
    else:
        candidates = [INT, UINT, LLONG, ULLONG] if size != "ll" \
            else [LLONG, ULLONG]
    for kind in candidates:
        bits, signed = kind
        limit = 1 << (bits - 1 if signed else bits)
        if value < limit:
            return value, kind, None
    raise HeaderError("literal too large: " + tok)


def promote(kind):
    bits, signed = kind
    return INT if bits < 32 else kind


def common(a, b):
    a, b = promote(a), promote(b)
    bits = max(a[0], b[0])
    if a[0] == b[0]:
        return (bits, a[1] and b[1])
    wide = a if a[0] > b[0] else b
    return wide  # the wider type holds every value of the narrower


def quotient(a, b):
    """C's integer division, which rounds toward zero, in exact arithmetic."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


class Evaluator:
    """A recursive-descent evaluator of C constant expressions. Each value is
    (number, type, typedef name of the last cast or None)."""

    def __init__(self, tokens, defined=None):
        self.tokens = tokens
        self.pos = 0
        self.defined = defined

    def peek(self, offset=0):
        i = self.pos + offset
        return self.tokens[i] if i < len(self.tokens) else None

    def take(self, expected=None):
        tok = self.peek()
        if tok is None or (expected is not None and tok != expected):
            raise HeaderError("expected %r in %s" % (expected,
                                                     " ".join(self.tokens)))
        self.pos += 1
        return tok

    def run(self):
        value = self.conditional()
        if self.peek() is not None:
            raise HeaderError("left over: " + " ".join(self.tokens[self.pos:]))
        return value

    def conditional(self):
        cond = self.binary(0)
        if self.peek() == "?":
            self.take()
            yes = self.conditional()
            self.take(":")
            no = self.conditional()
            kind = common(yes[1], no[1])
            chosen = yes if cond[0] != 0 else no
            return wrap(chosen[0], kind), kind, chosen[2] if yes[2] == no[2] else None
        return cond

    LEVELS = [["||"], ["&&"], ["|"], ["^"], ["&"], ["==", "!="],
              ["<", ">", "<=", ">="], ["<<", ">>"], ["+", "-"], ["*", "/", "%"]]

    def binary(self, level):
        if level == len(self.LEVELS):
            return self.unary()
        left = self.binary(level + 1)
        while self.peek() in self.LEVELS[level]:
            op = self.take()
            right = self.binary(level + 1)
            left = self.apply(op, left, right)
        return left

    def apply(self, op, left, right):
        a, ka, _ = left
        b, kb, _ = right
        if op in ("||", "&&"):
            result = (a != 0 or b != 0) if op == "||" else (a != 0 and b != 0)
            return int(result), INT, None
        if op in ("<<", ">>"):
            kind = promote(ka)
            value = a << b if op == "<<" else a >> b
            return wrap(value, kind), kind, None
        kind = common(ka, kb)
        a, b = wrap(a, kind), wrap(b, kind)
        if op in ("==", "!=", "<", ">", "<=", ">="):
            result = {"==": a == b, "!=": a != b, "<": a < b, ">": a > b,
                      "<=": a <= b, ">=": a >= b}[op]
            return int(result), INT, None
        if op in ("/", "%") and b == 0:
            raise HeaderError("division by zero")
        value = {"|": lambda: a | b, "^": lambda: a ^ b, "&": lambda: a & b,
                 "+": lambda: a + b, "-": lambda: a - b, "*": lambda: a * b,
                 "/": lambda: quotient(a, b),
                 "%": lambda: a - quotient(a, b) * b}[op]()
        return wrap(value, kind), kind, None

    def cast_type(self):
        """The type of a cast at the current position, or None."""
        if self.peek() != "(":
            return None
        i = 1
        words = []
        while self.peek(i) in TYPE_WORDS:
            words.append(self.peek(i))
            i += 1
        if not words or self.peek(i) != ")":
            return None
        self.pos += i + 1
        kind = INT
        name = None
        if "unsigned" in words:
            kind = UINT
        if words.count("long") == 2:
            kind = ULLONG if "unsigned" in words else LLONG
        elif len(words) == 1 or "unsigned" not in words:
            kind = TYPE_WORDS[words[-1]]
            if words[0] == "unsigned" and kind[1]:
                kind = (kind[0], False)
        for w in words:
            if w in TYPE_NAMES:
                name = TYPE_NAMES[w]
        return kind, name

    def unary(self):
        tok = self.peek()
        cast = self.cast_type()
        if cast is not None:
            value, _, _ = self.unary()
            return wrap(value, cast[0]), cast[0], cast[1]
        if tok in ("-", "+", "~", "!"):
            self.take()
            value, kind, _ = self.unary()
            kind = promote(kind)
            if tok == "-":
                return wrap(-value, kind), kind, None
            if tok == "~":
                return wrap(~value, kind), kind, None
            if tok == "!":
                return int(value == 0), INT, None
            return value, kind, None
        if tok == "(":
            self.take()
            value = self.conditional()
            self.take(")")
            return value
        if tok == "defined" and self.defined is not None:
            self.take()
            paren = self.peek() == "("
            if paren:
                self.take()
            name = self.take()
            if paren:
                self.take(")")
            return int(name in self.defined), INT, None
        if tok is not None and re.match(r"[0-9]", tok):
            self.take()
            return literal(tok)
        if tok is not None and re.match(r"[A-Za-z_]", tok):
            if self.defined is not None:  # an unknown name in #if is 0
                self.take()
                return 0, INT, None
            raise HeaderError("not a constant: " + tok)
        raise HeaderError("unexpected %r" % tok)


def read_headers(include_dir):
    """Every define (and enumerator of CODE_ENUMS) of the headers in order: a
    list of (header, name, tokens, line), and the macro table the headers
    leave."""
    macros = {name: Macro(None, tokenize(body), "<predefined>")
              for name, body in PREDEFINED.items()}
    for name, (params, body) in PREDEFINED_FUNCTIONS.items():
        macros[name] = Macro(params, tokenize(body), "<predefined>")
    defines = []
    for header in SUPPORT_HEADERS + HEADERS:
        path = os.path.join(include_dir, header)
        if not os.path.isfile(path):
            raise HeaderError("no header %s" % path)
        stack = []  # (taking, taken_before) per open conditional
        code = []  # the active lines that are no directive: (line, text)
        for number, line in enumerate(logical_lines(path), 1):
            m = re.match(r"\s*#\s*(\w+)\s*(.*)$", line)
            active = all(taking for taking, _ in stack)
            if not m:
                if active:
                    code.append((number, line))
                continue
            directive, rest = m.group(1), m.group(2).strip()
            try:
                if directive in ("ifdef", "ifndef"):
                    name = rest.split()[0]
                    cond = (name in macros) == (directive == "ifdef")
                    stack.append((cond, cond))
                elif directive == "if":
                    cond = active and condition(rest, macros)
                    stack.append((cond, cond))
                elif directive == "elif":
                    taking, taken = stack.pop()
                    outer = all(t for t, _ in stack)
                    cond = outer and not taken and condition(rest, macros)
                    stack.append((cond, taken or cond))
                elif directive == "else":
                    taking, taken = stack.pop()
                    stack.append((not taken, True))
                elif directive == "endif":
                    stack.pop()
                elif not active:
                    continue
                elif directive == "define":
                    dm = re.match(r"(\w+)(\(([^)]*)\))?\s*(.*)$", rest)
                    name = dm.group(1)
                    params = None
                    if dm.group(2) is not None:
                        params = [p.strip() for p in dm.group(3).split(",")
                                  if p.strip()]
                    try:
                        body = tokenize(dm.group(4))
                    except HeaderError:
                        body = None  # a string, a declaration: no number
                    macros[name] = Macro(params, body or [], header)
                    if params is None and body is not None and \
                            header in HEADERS:
                        defines.append((header, name, body, number))
                elif directive == "undef":
                    macros.pop(rest.split()[0], None)
            except HeaderError as e:
                raise HeaderError("%s:%d: %s" % (path, number, e))
        if stack:
            raise HeaderError("%s: unbalanced conditionals" % path)
        for tag in CODE_ENUMS.get(header, []):
            defines.extend(read_enum(path, code, tag, header, macros))
    return defines, macros


def read_enum(path, code, tag, header, macros):
    """The enumerators of `enum tag { ... }` in the active lines `code`, as
    defines of their values; each also becomes a macro, so that a later
    enumerator can refer to it."""
    joined = ""
    starts = []  # (offset in joined, line number)
    for number, text in code:
        starts.append((len(joined), number))
        joined += text + "\n"
    m = re.search(r"\benum\s+%s\s*\{([^}]*)\}" % re.escape(tag), joined)
    if not m:
        raise HeaderError("%s: no enum %s" % (path, tag))
    offset = m.start(1)
    number = max(n for o, n in starts if o <= offset)
    found = []
    previous = None
    for item in m.group(1).split(","):
        number += item.count("\n")
        item = item.strip()
        if not item:
            continue
        em = re.match(r"([A-Za-z_]\w*)\s*(?:=\s*(.*))?$", item, re.S)
        if not em:
            raise HeaderError("%s:%d: cannot read enumerator %r"
                              % (path, number, item))
        name = em.group(1)
        if em.group(2) is not None:
            body = tokenize(em.group(2).replace("\n", " "))
        elif previous is None:
            body = ["0"]
        else:
            body = ["("] + previous + [")", "+", "1"]
        macros[name] = Macro(None, body, header)
        found.append((header, name, body, number))
        previous = [name]
    return found


def condition(text, macros):
    tokens = tokenize(text)
    # `defined X` must see X unexpanded; the rest is expanded as a whole, so
    # that a function-like macro meets its arguments.
    out = []
    pending = []
    i = 0
    while i < len(tokens):
        if tokens[i] == "defined":
            out += expand(pending, macros)
            pending = []
            width = 4 if i + 1 < len(tokens) and tokens[i + 1] == "(" else 2
            out += tokens[i:i + width]
            i += width
            continue
        pending.append(tokens[i])
        i += 1
    out += expand(pending, macros)
    return Evaluator(out, defined=macros).run()[0] != 0


# ---------------------------------------------------------------------------
# The tables


# A name of the form the headers give their codes: WU_E_..., DB_S_...,
# D3DERR_..., DXGI_ERROR_..., NS_I_...
CODE_NAME = re.compile(r"(^|_)[ESIW]_|ERR_|ERROR_")
# The message-table ids of bugcodes.h carry the severity bits, which no bug
# check code has.
SEVERITY_BITS = 0xC0000000


def table_of(header, name, typedef, value, negative=False):
    """The table a define of `header` belongs to, or None for a define that
    names no code."""
    if name.startswith(("FACILITY_", "SEVERITY_", "STATUS_SEVERITY_",
                        "_FAC")):
        return None
    if header == "winerror.h":
        if name == "NOERROR":
            return "hresult"  # COM's name of S_OK
        # Above 65535 an untyped define names an HRESULT too: the _FIRST and
        # _LAST ends of the ranges of HRESULTs.
        if typedef == "HRESULT" or value > 0xFFFF:
            return "hresult"
        return "win32"
    if header == "ntstatus.h":
        return "ntstatus" if typedef == "NTSTATUS" else None
    if header == "lmerr.h":
        if name.startswith("NERR_") and name != "NERR_BASE":
            return "netmsg"
        return None
    if header in ("wininet.h", "winhttp.h"):
        if name.startswith("ERROR_") and 12000 <= value <= 12999:
            return "win32"
        return None
    if header == "raserror.h":
        # RASBASE (600) on: numbers that mean other things as Win32 codes.
        if name not in ("RASBASE", "RASBASEEND") and 600 <= value < 1000:
            return "ras"
        return None
    if header == "bugcodes.h":
        if value & SEVERITY_BITS:
            return None
        return "bugcheck"
    if header in CODE_ENUMS:
        return "hresult"  # the enumerators read are all codes
    # The other headers: what is typed as an HRESULT, and the untyped
    # numbers of an HRESULT's size that have a code's name.
    if typedef == "HRESULT":
        return "hresult"
    # (dinput.h's axis and action constants have such names too.)
    if value > 0xFFFF and not negative and CODE_NAME.search(name) and \
            not name.startswith(("DIAXIS_", "DIAH_")):
        return "hresult"
    return None


# Headers that define more than codes: a define there that cannot be read
# names no code. Elsewhere one would be a lost code: stop.
STRICT_HEADERS = ("winerror.h", "ntstatus.h", "lmerr.h", "raserror.h",
                  "bugcodes.h")


# Per header, how many of its codes' names an earlier header defined already
# (collect fills it in).
repeated = {}


def collect(include_dir):
    defines, macros = read_headers(include_dir)
    codes = {}  # name -> (table, value, signed, header)
    facilities = {"hresult": {}, "ntstatus": {}}
    repeated.clear()
    for header, name, body, number in defines:
        if macros.get(name) is None:
            continue  # undefined later
        if not body:
            continue  # an include guard
        try:
            value, kind, typedef = Evaluator(expand(body, macros)).run()
        except HeaderError as e:
            if header in STRICT_HEADERS or name.startswith("ERROR_"):
                raise HeaderError("%s:%d: %s: %s" % (header, number, name, e))
            continue
        if name.startswith("FACILITY_") and header in ("winerror.h",
                                                       "ntstatus.h"):
            if name != "FACILITY_NT_BIT":
                table = "hresult" if header == "winerror.h" else "ntstatus"
                facilities[table].setdefault(value, []).append(name)
            continue
        table = table_of(header, name, typedef, value & 0xFFFFFFFF, value < 0)
        if table is None:
            continue
        pattern = value & 0xFFFFFFFF
        if name in codes and codes[name][3] == header:
            del codes[name]  # defined again by its header: the last counts
        if name in codes:
            # A name that a later header defines again keeps the family of
            # the first; it must name the same code.
            if codes[name][:2] != (table, pattern):
                raise HeaderError("%s: %s differs from its definition in %s"
                                  % (header, name, codes[name][3]))
            if codes[name][3] != header:
                repeated[header] = repeated.get(header, 0) + 1
            continue
        codes[name] = (table, pattern, value < 0, header)
    return codes, facilities


# ---------------------------------------------------------------------------
# The texts

TEXT_LINE = re.compile(r"([A-Za-z_][A-Za-z0-9_]*) +(\S.*)$")


def read_texts(texts_dir, codes):
    texts = {t: {} for t in TABLES}  # table -> value -> (text, where, name)
    problems = []
    files = sorted(f for f in os.listdir(texts_dir) if f.endswith(".txt")) \
        if os.path.isdir(texts_dir) else []
    for file in files:
        path = os.path.join(texts_dir, file)
        with open(path, "rb") as f:
            raw = f.read()
        for number, line in enumerate(raw.split(b"\n"), 1):
            where = "%s:%d" % (os.path.join(os.path.basename(texts_dir), file),
                               number)
            if line.endswith(b"\r"):
                problems.append("%s: a CR at the line end" % where)
                line = line[:-1]
            try:
                line = line.decode("ascii")
            except UnicodeDecodeError:
                problems.append("%s: not plain ASCII" % where)
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = TEXT_LINE.match(line)
            if not m:
                problems.append("%s: not NAME, spaces, then a text" % where)
                continue
            name, text = m.group(1), m.group(2).rstrip()
            if name not in codes:
                problems.append("%s: %s is not a name the headers define"
                                % (where, name))
                continue
            if any(ord(c) < 0x20 or ord(c) > 0x7E for c in text):
                problems.append("%s: %s: the text holds a control character"
                                % (where, name))
                continue
            if not text.endswith("."):
                problems.append("%s: %s: the text does not end with a full "
                                "stop" % (where, name))
                continue
            table, value = codes[name][:2]
            if value in texts[table]:
                first = texts[table][value]
                problems.append(
                    "%s: %s: a second text for %s 0x%08X (the first is %s's, "
                    "at %s)" % (where, name, table, value, first[2], first[1]))
                continue
            texts[table][value] = (text, where, name)
    return texts, problems


# The texts that the library hands out: those of the tables that the system's
# own message tables cover. The other families' texts are the tool's alone.
LIBRARY_TEXT_FILES = ("win32.txt", "netmsg.txt", "hresult.txt", "ntstatus.txt")


def library_entry(entry):
    return os.path.basename(entry[1].rsplit(":", 1)[0]) in LIBRARY_TEXT_FILES


# ---------------------------------------------------------------------------
# The project's table of well-known codes that no header names

WELL_KNOWN_LINE = re.compile(
    r"(?P<table>[a-z0-9]+) +(?P<value>0x[0-9A-F]{8}) +(?P<name>-|[A-Z][A-Z0-9_]*)"
    r" +(?P<source>https://\S+) +(?P<text>\S.*)$")


def read_well_known(path, codes, texts):
    """Adds the codes of the project's own table to `codes` (under the header
    name WELL_KNOWN) and their texts to `texts`. Returns the rows as
    (table, value, name or None, source) and the problems found."""
    rows = []
    problems = []
    if not os.path.isfile(path):
        return rows, problems
    with open(path, "rb") as f:
        raw = f.read()
    for number, line in enumerate(raw.split(b"\n"), 1):
        where = "%s:%d" % (os.path.join("data", os.path.basename(path)), number)
        try:
            line = line.decode("ascii")
        except UnicodeDecodeError:
            problems.append("%s: not plain ASCII" % where)
            continue
        if line.endswith("\r"):
            problems.append("%s: a CR at the line end" % where)
            continue
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        m = WELL_KNOWN_LINE.match(line)
        if not m:
            problems.append("%s: not TABLE 0xVALUE NAME-or-- SOURCE TEXT" % where)
            continue
        table, name, source = m.group("table"), m.group("name"), m.group("source")
        value = int(m.group("value"), 16)
        text = m.group("text").rstrip()
        name = None if name == "-" else name
        if table not in TABLES:
            problems.append("%s: no table %s" % (where, table))
            continue
        if not text.endswith("."):
            problems.append("%s: the text does not end with a full stop" % where)
            continue
        if name is not None and name in codes:
            problems.append("%s: %s is a name the headers define (%s)"
                            % (where, name, codes[name][3]))
            continue
        named = [n for n, entry in codes.items() if entry[:2] == (table, value)]
        if named:
            problems.append("%s: the headers name %s 0x%08X already (%s)"
                            % (where, table, value, named[0]))
            continue
        if value in texts[table]:
            problems.append("%s: a second text for %s 0x%08X (the first at %s)"
                            % (where, table, value, texts[table][value][1]))
            continue
        texts[table][value] = (text, where, name or "")
        if name is not None:
            codes[name] = (table, value, False, WELL_KNOWN)
        rows.append((table, value, name, source))
    return rows, problems


# ---------------------------------------------------------------------------
# Output

BANNER = """\
// Generated by scripts/generate_windows_codes.py from the mingw-w64 headers
// (winerror.h, lmerr.h, ntstatus.h and the headers of the components),
// data/well_known.txt and data/texts/*.txt.
// Do not edit: change the texts or the generator, and run it again.
"""


def header_version(include_dir):
    """The version of the mingw-w64 headers, from _mingw_mac.h, as
    "MAJOR.MINOR.BUGFIX", or "unknown"."""
    parts = {}
    try:
        for line in logical_lines(os.path.join(include_dir, "_mingw_mac.h")):
            m = re.match(r"\s*#\s*define\s+__MINGW64_VERSION_(MAJOR|MINOR|BUGFIX)"
                         r"\s+(\d+)\s*$", line)
            if m:
                parts[m.group(1)] = m.group(2)
    except OSError:
        pass
    if len(parts) != 3:
        return "unknown"
    return "%s.%s.%s" % (parts["MAJOR"], parts["MINOR"], parts["BUGFIX"])


def banner(version):
    # The version line is what the tests compare before they compare tables.
    return BANNER + "// mingw-w64 headers version %s\n" % version


def c_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    escaped = escaped.replace("\r", "\\r").replace("\n", "\\n")
    # A NUL ends a string of a pool; it is the last character of a literal,
    # so no digit can follow it.
    return '"' + escaped.replace("\0", "\\0") + '"'


def library_texts(texts):
    """The texts the library's system category hands out on Linux: the Win32
    (and, where Win32 has none, the network-management) codes from 0 to
    65535, then the HRESULTs above."""
    rows = {}
    for value, entry in texts["win32"].items():
        if value <= 0xFFFF and library_entry(entry):
            rows[value] = entry[0]
    for value, entry in texts["netmsg"].items():
        if library_entry(entry):
            rows.setdefault(value, entry[0])
    for value, entry in texts["hresult"].items():
        if value > 0xFFFF and library_entry(entry):
            rows.setdefault(value, entry[0])
    return sorted(rows.items())


class Pool:
    """NUL-terminated strings in character arrays, found by offset: a table
    of offsets needs no relocation when a module is loaded. The arrays are
    pieces of at most CHUNK bytes, since a compiler need not take a longer
    string literal; an offset holds the piece in its high 16 bits and the
    place in it in the low 16."""

    CHUNK = 60000

    def __init__(self):
        self.chunks = [[]]
        self.sizes = [0]
        self.offsets = {}

    def add(self, text):
        if text not in self.offsets:
            if self.sizes[-1] + len(text) + 1 > self.CHUNK:
                self.chunks.append([])
                self.sizes.append(0)
            self.offsets[text] = (len(self.chunks) - 1) << 16 | self.sizes[-1]
            self.chunks[-1].append(text)
            self.sizes[-1] += len(text) + 1
        return self.offsets[text]

    def emit(self, name):
        lines = []
        for i, chunk in enumerate(self.chunks):
            lines.append("inline constexpr char %s_%d[] =\n" % (name, i))
            for text in chunk:
                lines.append("    %s\n" % c_string(text + "\0"))
            if not chunk:
                lines.append('    ""\n')
            lines[-1] = lines[-1].rstrip("\n") + ";\n"
        lines.append("inline constexpr const char* %s[] = {%s};\n"
                     % (name, ", ".join("%s_%d" % (name, i)
                                        for i in range(len(self.chunks)))))
        return "".join(lines)


POOL_ACCESS = """\
#ifndef VANTLE_DATA_GENERATED_POOLED
#define VANTLE_DATA_GENERATED_POOLED
// The string at `offset` of a pool: its piece in the high 16 bits, the place
// in the piece in the low 16.
constexpr const char* pooled(const char* const* pool, std::uint32_t offset) {
  return pool[offset >> 16] + (offset & 0xFFFFu);
}
#endif
"""


def write_library_texts(path, texts, version):
    rows = library_texts(texts)
    pool = Pool()
    offsets = [(value, pool.add(text + "\r\n")) for value, text in rows]
    out = [banner(version), """\
// The project's own texts of Windows codes, which the Linux build of the
// library hands out for its system category: every Win32 code from 0 to
// 65535 with a text (the network-management text where Win32 has none), then
// the HRESULTs above 65535. Stored as Windows hands its texts out: a
// sentence, a full stop, CR LF.
#ifndef VANTLE_DATA_GENERATED_WINDOWS_TEXTS_HPP
#define VANTLE_DATA_GENERATED_WINDOWS_TEXTS_HPP

#include <cstdint>

namespace vantle {
namespace windows_data {

struct code_text {
  std::uint32_t code;
  std::uint32_t offset;  // of the text in system_text_pool
};

""", POOL_ACCESS, """
// The texts, each ended by a NUL.
""", pool.emit("system_text_pool"), """
// Sorted by code.
inline constexpr code_text system_texts[] = {
"""]
    for value, offset in offsets:
        out.append("    {0x%08Xu, %d},\n" % (value, offset))
    out.append("""\
};

}  // namespace windows_data
}  // namespace vantle

#endif  // VANTLE_DATA_GENERATED_WINDOWS_TEXTS_HPP
""")
    write(path, "".join(out))
    return len(rows)


def write_status_texts(path, texts, version):
    """The project's texts of HRESULTs and NTSTATUS values, one sorted table
    each over a shared pool, for the library's hresult and ntstatus
    categories."""
    pool = Pool()
    tables = {}
    for table in ("hresult", "ntstatus"):
        tables[table] = [(value, pool.add(entry[0] + "\r\n"))
                         for value, entry in sorted(texts[table].items())
                         if library_entry(entry)]
    out = [banner(version), """\
// The project's own texts of HRESULTs and NTSTATUS values, which the
// library's hresult and ntstatus categories hand out where the system has
// none. Stored as Windows hands its texts out: a sentence, a full stop,
// CR LF.
#ifndef VANTLE_DATA_GENERATED_WINDOWS_STATUS_TEXTS_HPP
#define VANTLE_DATA_GENERATED_WINDOWS_STATUS_TEXTS_HPP

#include <cstdint>

namespace vantle {
namespace windows_data {

struct status_text {
  std::uint32_t code;
  std::uint32_t offset;  // of the text in status_text_pool
};

""", POOL_ACCESS, """
// The texts, each ended by a NUL.
""", pool.emit("status_text_pool")]
    for table in ("hresult", "ntstatus"):
        out.append("\n// The %s texts, sorted by code.\n"
                   % ("HRESULT" if table == "hresult" else "NTSTATUS"))
        out.append("inline constexpr status_text %s_texts[] = {\n" % table)
        for value, offset in tables[table]:
            out.append("    {0x%08Xu, %d},\n" % (value, offset))
        out.append("};\n")
    out.append("""
}  // namespace windows_data
}  // namespace vantle

#endif  // VANTLE_DATA_GENERATED_WINDOWS_STATUS_TEXTS_HPP
""")
    write(path, "".join(out))


NO_TEXT = 0xFFFFFFFF


def write_tool_tables(path, codes, texts, facilities, well_known, version):
    by_table = {t: {} for t in TABLES}
    order = {name: i for i, name in enumerate(codes)}  # header order
    for name, (table, value, _, _) in codes.items():
        by_table[table].setdefault(value, []).append(name)
    for table, value, name, _ in well_known:
        by_table[table].setdefault(value, [])  # a code known by number only
    for table in TABLES:  # a value with a text but no row cannot occur
        assert set(texts[table]) <= set(by_table[table])
    family_index = {}
    for header, family, _ in FAMILIES_AND_OWN:
        family_index.setdefault(family, len(family_index))
    name_pool = Pool()
    text_pool = Pool()
    names = []
    rows = {}
    for table in TABLES:
        rows[table] = []
        for value in sorted(by_table[table]):
            # Header order, but the ends of ranges (CO_E_FIRST) after the
            # names of the code itself.
            group = sorted(by_table[table][value],
                           key=lambda n: (bool(re.search(r"_(FIRST|LAST)$", n)),
                                          order[n]))
            text = texts[table].get(value)
            offset = text_pool.add(text[0] + "\r\n") if text else NO_TEXT
            rows[table].append((value, len(names), len(group), offset))
            names.extend((n, table, value) for n in group)
    if len(names) >= 1 << 16 or max(r[2] for t in TABLES for r in rows[t]) > 255:
        raise HeaderError("the name index does not fit its types")
    exact = sorted(range(len(names)), key=lambda i: names[i][0])
    folded = sorted(range(len(names)), key=lambda i: (names[i][0].lower(), i))
    name_offsets = [name_pool.add(n) for n, _, _ in names]
    facility_offsets = {
        table: [(value, name_pool.add(facilities[table][value][0]))
                for value in sorted(facilities[table])]
        for table in ("hresult", "ntstatus")}
    families = []
    for header, family, label in FAMILIES_AND_OWN:
        if family_index[family] == len(families):
            families.append((family, label, header))
    family_offsets = [(name_pool.add(f), name_pool.add(l), name_pool.add(h))
                      for f, l, h in families]
    family_of_header = {h: family_index[f] for h, f, _ in FAMILIES_AND_OWN}
    well_known = [(table, value, name, name_pool.add(source))
                  for table, value, name, source in sorted(
                      well_known, key=lambda r: (TABLES.index(r[0]), r[1]))]

    out = [banner(version), """\
// Every code that the headers name, table by table, with all its names (in
// header order, each with its family) and the project's text where there is
// one; the codes of the project's own table of well-known codes, which no
// header names, with the public place that documents each; the names in two
// orders for lookup; the facility names of HRESULTs and NTSTATUS values.
// Strings are found by their offset in a pool, so that no table needs a
// relocation at load. Included by vantle-errinfo's table code only.
#ifndef VANTLE_DATA_GENERATED_WINDOWS_CODES_HPP
#define VANTLE_DATA_GENERATED_WINDOWS_CODES_HPP

#include <cstdint>

namespace vantle {
namespace windows_data {

// The tables, in the order of the readings of a small number.
enum class table : std::uint8_t { %s };

// The text offset of a code without a text.
inline constexpr std::uint32_t no_text = 0xFFFFFFFFu;

struct code_row {
  std::uint32_t code;
  std::uint16_t first_name;  // index into `names`
  std::uint8_t name_count;   // 0 for a well-known code that has no name
  std::uint32_t text;  // offset in text_pool of "sentence.\\r\\n", or no_text
};

struct name_row {
  std::uint32_t name;  // offset in name_pool
  table in;
  std::uint8_t family;  // index into `families`
  std::uint32_t code;
};

// The group of codes a name comes from: the header that defines it, or the
// project's own table.
struct family_row {
  std::uint32_t key;     // offset in name_pool: "windows_update"
  std::uint32_t label;   // offset in name_pool: "Windows Update"
  std::uint32_t header;  // offset in name_pool: "wuerror.h"
};

struct facility_row {
  std::uint32_t facility;
  std::uint32_t name;  // offset in name_pool
};

struct well_known_row {
  table in;
  std::uint32_t code;
  std::uint32_t source;  // offset in name_pool of the documenting page
};

""" % ", ".join(TABLES), POOL_ACCESS, """
// The names of codes, families and facilities, each ended by a NUL.
""", name_pool.emit("name_pool"), """
// The texts, each ended by a NUL.
""", text_pool.emit("text_pool"), """
// The families, in the order the headers are read.
inline constexpr family_row families[] = {
"""]
    for (family, label, header), (k, l, h) in zip(families, family_offsets):
        out.append("    {%d, %d, %d},  // %s\n" % (k, l, h, family))
    out.append("""};

// Every name, grouped by table and code as the rows below list them.
inline constexpr name_row names[] = {
""")
    for (name, table, value), offset in zip(names, name_offsets):
        family = family_of_header[codes[name][3]]
        out.append("    {%d, table::%s, %d, 0x%08Xu},  // %s\n"
                   % (offset, table, family, value, name))
    out.append("};\n")
    for table in TABLES:
        out.append("\n// The %s table, sorted by code.\n" % table)
        out.append("inline constexpr code_row %s_codes[] = {\n" % table)
        for value, first, count, offset in rows[table]:
            out.append("    {0x%08Xu, %d, %d, %s},\n"
                       % (value, first, count,
                          "no_text" if offset == NO_TEXT else str(offset)))
        out.append("};\n")
    out.append("\n// The project's well-known codes, sorted by table and code.\n")
    out.append("inline constexpr well_known_row well_known[] = {\n")
    for table, value, name, source in well_known:
        out.append("    {table::%s, 0x%08Xu, %d},  // %s\n"
                   % (table, value, source, name or "-"))
    out.append("};\n")
    for title, order_list in (("byte order of the name", exact),
                              ("order of the name in lower case", folded)):
        var = "names_by_name" if order_list is exact else "names_by_folded_name"
        out.append("\n// Indexes into `names`, in the %s.\n" % title)
        out.append("inline constexpr std::uint16_t %s[] = {\n" % var)
        for k in range(0, len(order_list), 12):
            out.append("    " + ", ".join(str(i) for i in order_list[k:k + 12])
                       + ",\n")
        out.append("};\n")
    for table in ("hresult", "ntstatus"):
        out.append("\n// The facilities of %s values that the headers name "
                   "(the first name of each),\n// sorted by number.\n"
                   % ("HRESULT" if table == "hresult" else "NTSTATUS"))
        out.append("inline constexpr facility_row %s_facilities[] = {\n" % table)
        for value, offset in facility_offsets[table]:
            out.append("    {%d, %d},  // %s\n"
                       % (value, offset, facilities[table][value][0]))
        out.append("};\n")
    out.append("""
}  // namespace windows_data
}  // namespace vantle

#endif  // VANTLE_DATA_GENERATED_WINDOWS_CODES_HPP
""")
    write(path, "".join(out))


def assert_parts():
    """The translation units of the compiler's check: the headers that
    include together, and each other header on its own (wininet.h and
    winhttp.h, for one, cannot share a unit)."""
    parts = [["winerror.h", "lmerr.h", "ntstatus.h"]]
    for header in HEADERS:
        if header not in parts[0]:
            parts.append([header])
    return parts


def write_asserts(path, codes):
    """A C++ file that the mingw-w64 compiler checks: each name's 32-bit value
    and sign, as the generator read them. PART picks the headers; the line
    "// parts: N" says how many there are."""
    parts = assert_parts()
    out = ["""\
// Generated by scripts/generate_windows_codes.py --asserts: compile with
// -DPART=1 to %d against the mingw-w64 headers.
// parts: %d
#define _WIN32_WINNT 0x0A00
#define WINVER 0x0A00
#define WIN32_NO_STATUS
#include <windows.h>
#undef WIN32_NO_STATUS
#define VANTLE_CHECK(name, bits, negative) \\
  static_assert(static_cast<unsigned long>(name) == bits##UL && \\
                    ((name) < 0) == negative, #name)
""" % (len(parts), len(parts))]
    for number, headers in enumerate(parts, 1):
        out.append("#%s PART == %d\n" % ("if" if number == 1 else "elif", number))
        for header in headers:
            if header != "winerror.h":
                out.append("#include <%s>\n" % header)
        for name, (table, value, negative, header) in codes.items():
            if header in headers:
                out.append("VANTLE_CHECK(%s, 0x%08X, %s);\n"
                           % (name, value, "true" if negative else "false"))
    out.append("#endif\n")
    write(path, "".join(out))


def default_headers(root):
    """The newest headers that scripts/fetch_newest_headers.py fetched into
    the build folder, else the installed ones."""
    fetched = os.path.join(root, "build", "mingw-w64-headers", "root", "usr",
                           "share", "mingw-w64", "include")
    if os.path.isfile(os.path.join(fetched, "winerror.h")):
        return fetched
    return "/usr/share/mingw-w64/include"


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--include", default=default_headers(root),
                        help="the mingw-w64 headers (default: the newest that "
                        "scripts/fetch_newest_headers.py fetched, else the "
                        "installed ones: %(default)s)")
    parser.add_argument("--texts", default=os.path.join(root, "data", "texts"),
                        help="the texts (default: data/texts)")
    parser.add_argument("--well-known",
                        default=os.path.join(root, "data", "well_known.txt"),
                        help="the project's table of well-known codes that no "
                        "header names (default: data/well_known.txt)")
    parser.add_argument("--out", default=os.path.join(root, "data", "generated"),
                        help="where the tables go (default: data/generated)")
    parser.add_argument("--asserts", metavar="FILE",
                        help="also write the compiler's check to FILE")
    parser.add_argument("--list", action="store_true",
                        help="say which headers were read and how many names "
                        "each gave, and how many texts each table has")
    args = parser.parse_args()
    try:
        codes, facilities = collect(args.include)
    except HeaderError as e:
        sys.exit("generate_windows_codes: %s" % e)
    texts, problems = read_texts(args.texts, codes)
    well_known, more = read_well_known(args.well_known, codes, texts)
    problems += more
    if problems:
        for p in problems:
            print("generate_windows_codes: %s" % p, file=sys.stderr)
        sys.exit(1)
    version = header_version(args.include)
    write_library_texts(os.path.join(args.out, "windows_texts.hpp"), texts,
                        version)
    write_tool_tables(os.path.join(args.out, "windows_codes.hpp"), codes, texts,
                      facilities, well_known, version)
    write_status_texts(os.path.join(args.out, "windows_status_texts.hpp"), texts,
                       version)
    if args.asserts:
        write_asserts(args.asserts, codes)
    if args.list:
        print("mingw-w64 headers %s in %s" % (version, args.include))
        for header in HEADERS + [WELL_KNOWN]:
            count = sum(1 for entry in codes.values() if entry[3] == header)
            again = repeated.get(header, 0)
            print("  %-22s %5d names%s" % (
                header, count,
                " (and %d that an earlier header defines)" % again
                if again else ""))
        for table in TABLES:
            named = {entry[1] for entry in codes.values() if entry[0] == table}
            print("  table %-8s %5d codes, %5d with a text"
                  % (table, len(named), len(texts[table])))
        print("  well-known codes outside the headers: %d" % len(well_known))


if __name__ == "__main__":
    main()
