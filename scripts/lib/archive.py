#!/usr/bin/env python3
"""Packs a folder into a .zip or a .tar.gz, the folder as the archive's one
top-level entry: entries in sorted order, owned by root, their permissions
kept (symbolic links too, in a tarball), every time stamp that of
SOURCE_DATE_EPOCH (seconds since 1970; now when unset), so that the same
folder gives the same bytes.

usage: archive.py zip|tar.gz OUTPUT FOLDER
"""

import gzip
import os
import stat
import sys
import tarfile
import time
import zipfile


def entries(folder):
    """Every path under folder (itself included), relative to its parent,
    sorted, folders before what they hold."""
    parent = os.path.dirname(os.path.abspath(folder))
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        found.append(root)
        found.extend(os.path.join(root, name) for name in sorted(files))
        # A symbolic link to a folder is an entry, not a folder to go into.
        for name in [d for d in dirs if os.path.islink(os.path.join(root, d))]:
            found.append(os.path.join(root, name))
            dirs.remove(name)
    return parent, sorted(found, key=lambda p: os.path.relpath(p, parent).split(os.sep))


def write_zip(output, folder, epoch):
    # A zip's times are local date and time from 1980 on, with 2 s steps.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    parent, paths = entries(folder)
    with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in paths:
            name = os.path.relpath(path, parent).replace(os.sep, "/")
            mode = os.lstat(path).st_mode
            if stat.S_ISLNK(mode):
                raise SystemExit(f"archive.py: {path}: a zip keeps no symbolic links")
            if stat.S_ISDIR(mode):
                info = zipfile.ZipInfo(name + "/", stamp)
                info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
                archive.writestr(info, b"")
                continue
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 3  # Unix: the permissions below mean something.
            permissions = 0o755 if mode & stat.S_IXUSR else 0o644
            info.external_attr = (stat.S_IFREG | permissions) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)


def write_tarball(output, folder, epoch):
    parent, paths = entries(folder)
    with open(output, "wb") as raw, gzip.GzipFile(
        filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=epoch
    ) as compressed, tarfile.open(fileobj=compressed, mode="w", format=tarfile.PAX_FORMAT) as archive:
        for path in paths:
            info = archive.gettarinfo(path, os.path.relpath(path, parent))
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mtime = epoch
            if info.isreg():
                info.mode = 0o755 if info.mode & stat.S_IXUSR else 0o644
                with open(path, "rb") as data:
                    archive.addfile(info, data)
            else:
                if info.isdir():
                    info.mode = 0o755
                archive.addfile(info)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("zip", "tar.gz"):
        sys.stderr.write(__doc__.split("\n\n")[1] + "\n")
        return 2
    kind, output, folder = argv[1:]
    if not os.path.isdir(folder):
        sys.stderr.write(f"archive.py: {folder} is no folder\n")
        return 2
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or time.time())
    (write_zip if kind == "zip" else write_tarball)(output, folder, epoch)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
