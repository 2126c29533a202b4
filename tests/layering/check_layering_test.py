#!/usr/bin/python3
"""The layering check finds each kind of wrong edge in a small tree, and passes a clean one."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layering.py")


def run(files):
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)
        return done.returncode, done.stdout


CLEAN = {
    "config/CMakeLists.txt": "parv_sources(CORE text.cpp SHELL files_win32.cpp)\n",
    "config/text.h": "#include <string>\n",
    "config/text.cpp": '#include "config/text.h"\n',
    "config/files.h": "#include <string>\n",
    "config/files_win32.cpp": '#include <windows.h>\n#include "config/files.h"\n',
    "transfer/CMakeLists.txt": "parv_sources(CORE reply.cpp SHELL socket_win32.cpp)\n",
    "transfer/reply.h": '#include "config/text.h"\n',
    "transfer/reply.cpp": '#include "transfer/reply.h"\n',
    "transfer/socket_win32.cpp": '#include <winsock2.h>\n#include "config/files.h"\n',
}


class LayeringCheck(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        self.assertEqual(run(CLEAN), (0, ""))

    def test_each_wrong_edge_is_named(self):
        cases = [
            ("config/text.cpp", '#include "transfer/reply.h"\n', "config may not include transfer/reply.h"),
            ("transfer/reply.cpp", '#include "skin/painter.h"\n', "transfer may not include skin/painter.h"),
            ("transfer/reply.cpp", "#include <windows.h>\n", "core reaches <windows.h>"),
            ("transfer/reply.h", '#include "config/files.h"\n#include <wincrypt.h>\n', "core reaches <wincrypt.h>"),
            ("transfer/reply.cpp", '#include "config/files.h"\n', "whose code is Win32-only"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name, text=text):
                code, out = run({**CLEAN, name: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, out)

    def test_a_header_split_between_core_and_shell_is_named(self):
        split = {
            "transfer/CMakeLists.txt": "parv_sources(CORE reply.cpp host.cpp SHELL socket_win32.cpp host_win32.cpp)\n",
            "transfer/host.h": "#include <string>\n",
            "transfer/host.cpp": '#include "transfer/host.h"\n',
            "transfer/host_win32.cpp": '#include <windows.h>\n#include "transfer/host.h"\n',
        }
        code, out = run({**CLEAN, **split})
        self.assertEqual(code, 1)
        self.assertIn("transfer/host.h: code split between the core's transfer/host.cpp and the shell's "
                      "transfer/host_win32.cpp", out)


if __name__ == "__main__":
    unittest.main()
