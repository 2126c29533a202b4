#!/usr/bin/python3
"""Checks the include edges of src/ against the architecture:

- each subsystem folder includes only the folders below it (runtime is the ground floor, its
  handle owners serve every folder; transfer never reaches skin or launcher);
- a portable core source (listed under CORE in its folder's CMakeLists.txt) and every
  project header it reaches include no Windows or socket header;
- a core source includes no header whose code lives only in Win32 shell files
  (stem.h beside stem_win32.cpp without a core stem.cpp);
- no header has its code split between a core stem.cpp and a Win32 stem_win32.cpp: the
  core would reach shell functions through it.

usage: check_layering.py SRC_DIR    (exit 1 and one line per wrong edge)
"""
import pathlib
import re
import sys

ALLOWED = {
    "runtime": set(),
    "config": {"runtime"},
    "platform": {"config", "runtime"},
    "skin": {"config", "runtime"},
    "transfer": {"config", "runtime"},
    "downloads": {"config", "runtime", "skin", "transfer"},
    "launcher": {"config", "platform", "runtime", "skin", "downloads"},
    "app": {"config", "platform", "runtime", "skin", "transfer", "downloads", "launcher"},
}
SYSTEM_HEADER = re.compile(
    r"^(windows|winsock2|ws2tcpip|wincrypt|wintrust|softpub|shellapi|shlobj|shobjidl|commctrl|"
    r"oleacc|ole2|olectl|objbase|unknwn|wincodec|mmsystem|winhttp|security|sspi|schannel|"
    r"uiautomation|dwmapi|winuser|wingdi|winreg|winbase|imm)\.h$", re.IGNORECASE)
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.MULTILINE)
CORE_LIST = re.compile(r"parv_sources\(\s*CORE(.*?)(?:SHELL|\))", re.DOTALL)


def core_sources(src):
    core = set()
    for cmake in src.glob("*/CMakeLists.txt"):
        for block in CORE_LIST.findall(cmake.read_text()):
            for name in block.split():
                core.add(f"{cmake.parent.name}/{name}")
    return core


def includes(src, rel):
    text = (src / rel).read_text(errors="replace")
    return PROJECT_INCLUDE.findall(text), ANGLE_INCLUDE.findall(text)


def shell_only_header(src, header, core):
    stem = header[: -len(".h")]
    return (src / f"{stem}_win32.cpp").exists() and f"{stem}.cpp" not in core


def main():
    src = pathlib.Path(sys.argv[1])
    core = core_sources(src)
    errors = []
    files = sorted(str(p.relative_to(src)) for p in src.glob("*/*") if p.suffix in (".h", ".cpp"))
    for rel in files:
        folder = rel.split("/")[0]
        for inc in includes(src, rel)[0]:
            target = inc.split("/")[0]
            if target != folder and target not in ALLOWED.get(folder, set()):
                errors.append(f"{rel}: {folder} may not include {inc}")

    # Windows headers reached from the core, through any chain of project headers.
    for rel in sorted(core):
        seen, todo = set(), [(rel, [rel])]
        while todo:
            current, chain = todo.pop()
            if current in seen or not (src / current).exists():
                continue
            seen.add(current)
            project, system = includes(src, current)
            for header in system:
                if SYSTEM_HEADER.match(header.split("/")[-1]):
                    errors.append(f"{rel}: core reaches <{header}> via {' -> '.join(chain)}")
            for inc in project:
                if current == rel and shell_only_header(src, inc, core):
                    errors.append(f"{rel}: core includes {inc}, whose code is Win32-only")
                todo.append((inc, chain + [inc]))
    # Headers half core, half shell.
    for rel in files:
        stem = rel[: -len(".h")] if rel.endswith(".h") else None
        if stem and f"{stem}.cpp" in core and (src / f"{stem}_win32.cpp").exists():
            errors.append(f"{rel}: code split between the core's {stem}.cpp and the shell's {stem}_win32.cpp")
    for line in errors:
        print(line)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
