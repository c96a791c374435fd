#!/usr/bin/env python3
"""Fetches the newest mingw-w64 headers that Debian's archive serves (the
package mingw-w64-common of the next release, headers only) into
build/mingw-w64-headers, without installing anything, and prints the folder
of the headers.

The tables of Windows codes are made from these headers, which name codes
that the installed ones (Debian 12's) do not. The archive's address is taken
from the system's own apt sources; the package is fetched by name with
apt-get download, through a sources list, state and cache of this script's
own, and unpacked with dpkg-deb -x. Run again, it fetches nothing when the
unpacked headers are there.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

SUITE = "trixie"
PACKAGE = "mingw-w64-common"
KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"


def fail(message):
    sys.exit("fetch_newest_headers: %s" % message)


def archive_sources():
    """(URI, Signed-By or None) of every Debian archive in the system's apt
    sources, security archives left out, in the order apt reads them."""
    found = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path) as f:
            for stanza in re.split(r"\n\s*\n", f.read()):
                fields = {}
                for line in stanza.splitlines():
                    m = re.match(r"([A-Za-z-]+):\s*(.*)$", line)
                    if m and not line.startswith("#"):
                        fields[m.group(1).lower()] = m.group(2).strip()
                if fields.get("enabled", "yes").lower() == "no":
                    continue
                if "deb" not in fields.get("types", "").split():
                    continue
                suites = fields.get("suites", "").split()
                if not suites or any("security" in s for s in suites):
                    continue
                for uri in fields.get("uris", "").split():
                    found.append((uri, fields.get("signed-by")))
    lists = ["/etc/apt/sources.list"] + sorted(
        glob.glob("/etc/apt/sources.list.d/*.list"))
    for path in lists:
        if not os.path.isfile(path):
            continue
        with open(path) as f:
            for line in f:
                m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)", line)
                if m and "security" not in m.group(3):
                    options = m.group(1) or ""
                    signed = re.search(r"signed-by=(\S+?)\]?(\s|$)", options)
                    found.append((m.group(2),
                                  signed.group(1) if signed else None))
    return [(uri, key) for uri, key in found if "debian" in uri]


def apt(args, apt_dir, env, cwd=None):
    command = ["apt-get", "-q",
               "-o", "Dir::Etc::SourceList=%s" % os.path.join(apt_dir,
                                                               "sources.list"),
               "-o", "Dir::Etc::SourceParts=/dev/null",
               "-o", "Dir::State::Lists=%s" % os.path.join(apt_dir, "lists"),
               "-o", "Dir::Cache=%s" % os.path.join(apt_dir, "cache"),
               "-o", "APT::Sandbox::User=root"] + args
    result = subprocess.run(command, capture_output=True, text=True, env=env,
                            cwd=cwd)
    if result.returncode != 0:
        fail("%s failed (%d):\n%s" % (" ".join(command), result.returncode,
                                      result.stderr.strip()))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--into", default=os.path.join(root, "build",
                                                       "mingw-w64-headers"),
                        help="where to fetch and unpack them "
                        "(default: build/mingw-w64-headers)")
    args = parser.parse_args()
    into = os.path.abspath(args.into)
    include = os.path.join(into, "root", "usr", "share", "mingw-w64",
                           "include")
    if os.path.isfile(os.path.join(include, "winerror.h")):
        print(include)
        return
    for tool in ("apt-get", "dpkg-deb"):
        if shutil.which(tool) is None:
            fail("%s is not installed: this needs a Debian system" % tool)
    sources = archive_sources()
    if not sources:
        fail("the system's apt sources name no Debian archive")
    uri, key = sources[0]
    apt_dir = os.path.join(into, "apt")
    for folder in ("lists/partial", "cache/archives/partial"):
        os.makedirs(os.path.join(apt_dir, folder), exist_ok=True)
    with open(os.path.join(apt_dir, "sources.list"), "w") as f:
        f.write("deb [signed-by=%s] %s %s main\n" % (key or KEYRING, uri,
                                                     SUITE))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    apt(["update"], apt_dir, env)
    download = os.path.join(into, "download")
    shutil.rmtree(download, ignore_errors=True)
    os.makedirs(download)
    apt(["download", PACKAGE], apt_dir, env, cwd=download)
    debs = glob.glob(os.path.join(download, PACKAGE + "_*.deb"))
    if len(debs) != 1:
        fail("apt-get download gave no single package: %s" % debs)
    shutil.rmtree(os.path.join(into, "root"), ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", debs[0], os.path.join(into, "root")],
                   check=True)
    if not os.path.isfile(os.path.join(include, "winerror.h")):
        fail("%s holds no winerror.h" % debs[0])
    print(include)


if __name__ == "__main__":
    main()
