# SPDX-License-Identifier: GPL-3.0-or-later
"""The build's options for updates, and what scripts/package makes of them.

usage: tst_update_options.py [unittest's own]
"""

import os
import pathlib
import subprocess
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
KEY = "0123456789abcdef" * 4


def configure(server, key=""):
    """The error, or an empty text."""
    done = subprocess.run(
        ["cmake", f"-DVASKEL_UPDATE_SERVER={server}", f"-DVASKEL_UPDATE_KEY={key}",
         "-P", ROOT / "cmake/VaskelUpdateOptions.cmake"],
        capture_output=True, text=True, check=False)
    if done.returncode == 0:
        return ""
    return " ".join(done.stderr.split())


class Options(unittest.TestCase):
    def test_takes_https_and_this_machine(self):
        for server in ("", "https://host.example", "https://host.example:8443/a",
                       "http://127.0.0.1:8080", "http://127.1.2.3", "http://localhost:1/a",
                       "http://[::1]:8080"):
            with self.subTest(server):
                self.assertEqual(configure(server), "")

    def test_refuses_other_servers(self):
        for server in ("http://host.example", "http://127.0.0.1:8080@host.example",
                       "http://127.0.0.1.host.example", "http://localhost.example",
                       "http://host.example/127.0.0.1", "ftp://host.example", "host.example",
                       "https://", "file:///tmp", "NO", "http://host.example/x-NOTFOUND"):
            with self.subTest(server):
                self.assertIn("VASKEL_UPDATE_SERVER must begin with https://", configure(server))

    def test_takes_one_key_or_two(self):
        for key in (KEY, KEY.upper(), f"{KEY};{KEY}"):
            for server in ("https://host.example", "http://127.0.0.1:8080"):
                with self.subTest(f"{server} {key}"):
                    self.assertEqual(configure(server, key), "")

    def test_refuses_a_key_without_a_server(self):
        self.assertIn("VASKEL_UPDATE_KEY needs", configure("", KEY))

    def test_refuses_three_keys(self):
        self.assertIn("two keys at most", configure("https://host.example", f"{KEY};{KEY};{KEY}"))

    def test_refuses_what_is_no_key(self):
        for key in (KEY[1:], KEY + "0", KEY[1:] + "g", "0", f"{KEY};0", f"{KEY} {KEY}", "NO",
                    "x-NOTFOUND"):
            with self.subTest(key):
                self.assertIn("64 hexadecimal digits", configure("https://host.example", key))

    def test_refuses_keys_that_fit_any_signature(self):
        for key in (64 * "0", 62 * "0" + "80", "01" + 62 * "0", "01" + 60 * "0" + "80"):
            with self.subTest(key):
                self.assertIn("no key of a pair", configure("https://host.example", f"{KEY};{key}"))


class Package(unittest.TestCase):
    def test_refuses_a_server_without_a_key(self):
        environment = {**os.environ, "VASKEL_UPDATE_SERVER": "https://host.example"}
        environment.pop("VASKEL_UPDATE_KEY", None)
        done = subprocess.run([ROOT / "scripts/package", "windows"], env=environment,
                              capture_output=True, text=True, check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("VASKEL_UPDATE_KEY", done.stderr)
        self.assertEqual(done.stdout, "")


if __name__ == "__main__":
    unittest.main()
