#!/usr/bin/env python3
"""Writes the web page: index.html with its style, the WebAssembly core
(its binary as text, and its script) and the page's script inlined, so that
the page loads nothing else, and a Content-Security-Policy that lets it run
exactly those scripts and fetch nothing.

usage: assemble.py TEMPLATE STYLE CORE_SCRIPT CORE_WASM PAGE VERSION OUTPUT
"""
import base64
import hashlib
import os
import sys


def digest(text):
    """The CSP source that allows the inline element holding `text`."""
    hashed = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(hashed).decode("ascii") + "'"


# The module goes into the page as text, byte by byte: each byte, plus an
# offset, is the character of that code (U+0000 to U+00FF, one byte of UTF-8
# below U+0080 and two from there). The characters that HTML would not keep
# as they are (NUL, CR) or that could end the element ("<"), and the escape
# itself, are written as "=" and the character 64 places on. The module is
# mostly text and zeros, so this is about 20% smaller than base64, and the
# page's script decodes it in a few milliseconds. The offset that makes the
# fewest two-byte characters is taken.
ESCAPE = 0x3D  # "="
ESCAPED = (0x00, 0x0D, 0x3C, ESCAPE)


def encoded_size(counts, offset):
    size = 0
    for byte, count in enumerate(counts):
        code = (byte + offset) & 0xFF
        size += count * (2 if code in ESCAPED or code >= 0x80 else 1)
    return size


def module_text(binary):
    """`binary` as text for the data block, and the offset used."""
    counts = [0] * 256
    for byte in binary:
        counts[byte] += 1
    offset = min(range(256), key=lambda o: encoded_size(counts, o))
    table = []
    for byte in range(256):
        code = (byte + offset) & 0xFF
        table.append(chr(ESCAPE) + chr((code + 64) & 0xFF)
                     if code in ESCAPED else chr(code))
    return "".join(table[byte] for byte in binary), offset


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def main(template_path, style_path, core_path, wasm_path, page_path, version,
         output):
    style, core, page = read(style_path), read(core_path), read(page_path)
    with open(wasm_path, "rb") as source:
        wasm, offset = module_text(source.read())
    for name, text in (("style", style), ("core", core), ("page", page)):
        closing = "</style" if name == "style" else "</script"
        if closing in text.lower():
            sys.exit(f"assemble.py: the {name} holds {closing}, "
                     "which would end its element early")
    # No fetch, connection, frame, worker, font, form or base of any kind;
    # the two scripts by their hashes, and WebAssembly compiled from the
    # bytes that the page holds (in a data block, which runs nothing); data: images alone, for the empty icon that
    # keeps the browser from asking a server for one.
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(core)} {digest(page)} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    html = read(template_path)
    for key, value in (("@CSP@", policy), ("@VERSION@", version),
                       ("@STYLE@", style), ("@OFFSET@", str(offset)),
                       ("@WASM@", wasm), ("@CORE@", core),
                       ("@PAGE@", page)):
        if html.count(key) != 1:
            sys.exit(f"assemble.py: {template_path} holds {key} "
                     f"{html.count(key)} times, not once")
        html = html.replace(key, value)
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    temporary = output + ".part"
    with open(temporary, "w", encoding="utf-8", newline="\n") as target:
        target.write(html)
    os.replace(temporary, output)


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
