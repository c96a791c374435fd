#!/usr/bin/env python3
"""Writes the web page: index.html with its style, the WebAssembly core
(its binary compressed, as base64, and its script) and the page's script
inlined, so that the page loads nothing else, and a Content-Security-Policy
that lets it run exactly those scripts and fetch nothing.

usage: assemble.py TEMPLATE STYLE CORE_SCRIPT CORE_WASM PAGE VERSION OUTPUT
"""
import base64
import gzip
import hashlib
import os
import sys


def digest(text):
    """The CSP source that allows the inline element holding `text`."""
    hashed = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(hashed).decode("ascii") + "'"


# The module goes into the page gzip-compressed (at zlib's best level), as
# base64 in a data block; the page's script decodes it and decompresses it
# with the browser's DecompressionStream. Compressed, the module is about a
# third of its size; its bytes are then near random, for which base64 (4
# characters for 3 bytes) is smaller than writing each byte as a character
# (half of them two bytes of UTF-8). gzip rather than raw deflate: 18 bytes
# more, for a CRC-32 and the length, so that a damaged module is refused
# before it is compiled. No time stamp in the header: the same module makes
# the same page.
def module_text(binary):
    """`binary` as the data block's text."""
    compressed = gzip.compress(binary, compresslevel=9, mtime=0)
    return base64.b64encode(compressed).decode("ascii")


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def main(template_path, style_path, core_path, wasm_path, page_path, version,
         output):
    style, core, page = read(style_path), read(core_path), read(page_path)
    with open(wasm_path, "rb") as source:
        wasm = module_text(source.read())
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
                       ("@STYLE@", style), ("@WASM@", wasm), ("@CORE@", core),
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
