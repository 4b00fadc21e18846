#!/usr/bin/python3
"""The program as installed: `cmake --install` into a folder of its own (tree), or the Debian
package from `cpack -G DEB` unpacked (deb). Checked: the validators of the desktop entry and the
AppStream metainfo, the icons in every size (the pixel art's few colours: scaled without
smoothing), the man page naming every option of --help, the licence and changelog, one version
in the program, the man page, the metainfo and the package, the package's dependencies and
files, the shipped tunings found by name, and lintian's verdict on the package.

usage: install_tree.py BUILD_DIR VERSION tree|deb
"""
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

APP_ID = "org.example.Tovarin"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICON_COLOURS = 3  # teal, olive and yellow
# Looked for within the Depends line: librtmidi's soname, in its package name, differs by Debian release.
LIBRARY_PACKAGES = ("libqt6widgets6", "libfluidsynth3", "librtmidi")
DATA_PACKAGES = ("fluid-soundfont-gm", "fonts-ipafont-gothic")


LANGUAGES = ("en", "ja")
TRANSLATED_KEYS = ("Name", "GenericName", "Comment", "Keywords")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

def fail(message, *details):
    for detail in details:
        print(detail)
    sys.exit(message)


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail("%s failed with status %d" % (command[0], result.returncode), result.stdout, result.stderr)
    return result.stdout


def check_version(program, expected):
    version = run(program, "--version")
    if expected not in version:
        fail("%s --version does not say %s" % (program, expected), version)
    return version.strip()


def check_tunings(root, share, program):
    """Every tuning of the source installed, and found by the installed program by its name."""
    shipped = sorted(os.path.basename(path) for path in glob.glob(os.path.join(SOURCE, "res", "tunings", "*.scl")))
    installed = sorted(os.listdir(os.path.join(root, share, "tovarin", "tunings")))
    if not shipped or installed != shipped:
        fail("the tunings installed are not the ones shipped", installed, shipped)
    for name in shipped:
        run(program, "--tuning", name[:-len(".scl")], "--list-midi-devices")
    return len(shipped)


def check_languages(entry, metainfo_path):
    """The menu entry's texts in English with Japanese beside them; the metainfo's summary and
    description in both, and both listed as its languages."""
    with open(entry, encoding="utf-8") as f:
        keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    missing = [key + suffix for key in TRANSLATED_KEYS for suffix in ("", "[ja]") if key + suffix not in keys]
    metainfo = ElementTree.parse(metainfo_path).getroot()
    for tag in ("summary", "description/p"):
        found = {element.get(XML_LANG, "en") for element in metainfo.iterfind(tag)}
        missing += ["%s in %s" % (tag, language) for language in LANGUAGES if language not in found]
    listed = [element.text for element in metainfo.iterfind("languages/lang")]
    missing += ["%s among the languages" % language for language in LANGUAGES if language not in listed]
    if missing:
        fail("the desktop files lack: " + ", ".join(missing))


def check_desktop_files(root, share):
    entry = os.path.join(root, share, "applications", APP_ID + ".desktop")
    output = run("desktop-file-validate", entry)
    if output:
        fail("desktop-file-validate complains", output)
    metainfo = os.path.join(root, share, "metainfo", APP_ID + ".metainfo.xml")
    run("appstreamcli", "validate", "--no-net", metainfo)
    check_languages(entry, metainfo)
    check_file_type(root, share, entry)
    for size in ICON_SIZES:
        icon = os.path.join(root, share, "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        found = run("identify", "-format", "%w %h %k", icon).split()
        if found != [str(size), str(size), str(ICON_COLOURS)]:
            fail("the %d-pixel icon is %s pixels with %s colours" % (size, "x".join(found[:2]), "".join(found[2:3])))


def check_file_type(root, share, entry):
    """The place files' type as a desktop builds its database from the installed package file."""
    with open(entry) as lines:
        keys = dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)
    if "application/x-tovarin" not in keys.get("MimeType", "").split(";") or "%f" not in keys.get("Exec", ""):
        fail("the desktop entry does not open place files", keys.get("MimeType"), keys.get("Exec"))
    mime = os.path.join(root, share, "mime")
    run("update-mime-database", mime)
    with open(os.path.join(mime, "globs2")) as globs:
        if not any(line.strip().split(":")[1:] == ["application/x-tovarin", "*.tovarin"] for line in globs):
            fail("update-mime-database gives no glob *.tovarin for application/x-tovarin")


def check_man_page(root, share, program, version):
    with gzip.open(os.path.join(root, share, "man", "man1", "tovarin.1.gz"), "rt") as page:
        text = page.read().replace("\\-", "-")
    options = [line.split()[0] for line in run(program, "--help").splitlines() if line.startswith("  --")]
    missing = [option for option in options if option not in text]
    if not options or missing:
        fail("the man page lacks options of --help", missing or "--help lists none")
    header = re.search(r'^\.TH .*$', text, re.MULTILINE).group(0)
    if '"tovarin %s"' % version not in header:
        fail("the man page's header does not give version %s" % version, header)
    for section in ("PLAYING", "FILES", "ENVIRONMENT"):
        if not re.search(r'^\.SH "?%s"?$' % section, text, re.MULTILINE):
            fail("the man page has no %s section" % section)


def check_metainfo_release(root, share, version):
    metainfo = ElementTree.parse(os.path.join(root, share, "metainfo", APP_ID + ".metainfo.xml")).getroot()
    releases = [release.get("version") for release in metainfo.iter("release")]
    if releases[:1] != [version]:
        fail("the metainfo's latest release is not %s" % version, releases)
    if metainfo.findtext("project_license") != "MIT":
        fail("the metainfo gives no MIT project licence")


def check_documents(root, share):
    folder = os.path.join(root, share, "doc", "tovarin")
    with open(os.path.join(folder, "copyright")) as copyright:
        text = copyright.read()
    if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/") or \
            "License: MIT" not in text:
        fail("the copyright file is not a machine-readable MIT one", text)
    with gzip.open(os.path.join(folder, "changelog.gz"), "rt") as changelog:
        return changelog.readline()


def tree(build, version):
    with tempfile.TemporaryDirectory() as prefix:
        run("cmake", "--install", build, "--prefix", prefix)
        program = os.path.join(prefix, "bin", "tovarin")
        check_desktop_files(prefix, "share")
        check_man_page(prefix, "share", program, version)
        check_metainfo_release(prefix, "share", version)
        check_documents(prefix, "share")
        tunings = check_tunings(prefix, "share", program)
        print("installed: %s, desktop entry, metainfo, %d icons, man page, %d tunings"
              % (check_version(program, version), len(ICON_SIZES), tunings))


def deb(build, version):
    with tempfile.TemporaryDirectory() as work:
        run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", work)
        packages = glob.glob(os.path.join(work, "*.deb"))
        if len(packages) != 1:
            fail("expected one package", packages)
        if run("dpkg-deb", "-f", packages[0], "Version").strip() != version:
            fail("the package's version is not %s" % version)
        # Errors and warnings fail; informational tags and overrides do not.
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", packages[0]], capture_output=True, text=True)
        if lintian.returncode != 0:
            fail("lintian finds fault with the package", lintian.stdout, lintian.stderr)
        depends = run("dpkg-deb", "-f", packages[0], "Depends")
        missing = [p for p in LIBRARY_PACKAGES + DATA_PACKAGES if p not in depends]
        if missing:
            fail("the package does not depend on %s" % ", ".join(missing), depends)
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", packages[0], root)
        program = os.path.join(root, "usr", "bin", "tovarin")
        share = os.path.join("usr", "share")
        check_desktop_files(root, share)
        check_man_page(root, share, program, version)
        check_metainfo_release(root, share, version)
        check_tunings(root, share, program)
        if not check_documents(root, share).startswith("tovarin (%s)" % version):
            fail("the package's changelog does not begin with version %s" % version)
        print("%s: %s, depends on %s" % (os.path.basename(packages[0]), check_version(program, version), depends.strip()))


def main():
    build, version, mode = sys.argv[1:4]
    {"tree": tree, "deb": deb}[mode](build, version)


if __name__ == "__main__":
    main()
