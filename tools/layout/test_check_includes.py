"""The include check passes a tree that keeps the folder order and fails each kind of break."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_includes  # noqa: E402


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root


class CheckIncludesTest(unittest.TestCase):
    def test_downward_includes_pass(self):
        root = tree({
            "platform/gbk.h": "#pragma once\n",
            "naming/score.cpp": '#include "naming/score.h"\n#include "platform/gbk.h"\n#include <string>\n',
            "naming/qt/tab.cpp": '#include "ui/controls.h"\n#include "naming/score.h"\n',
            "app/qt/main_window.cpp": '#include "naming/qt/tab.h"\n',
            "cli/main.cpp": '#include "app/main_title.h"\n#include "generated.h"\n',
        })
        self.assertEqual(check_includes.problems(root), [])

    def test_each_break_is_reported(self):
        cases = {
            "an upward include": {"chart/chart.cpp": '#include "naming/score.h"\n'},
            "a sibling above": {"updater/check.cpp": '  #  include "services/news.h"\n'},
            "Qt in the core": {"naming/score.cpp": '#include "naming/qt/tab.h"\n'},
            "ui in the core": {"chart/chart.cpp": '#include "ui/controls.h"\n'},
            "an unknown folder": {"shell/old.cpp": "\n"},
            "a header from an unknown folder": {"naming/tab.cpp": '#include "shell/qt/controls.h"\n'},
        }
        for what, files in cases.items():
            with self.subTest(what):
                self.assertEqual(len(check_includes.problems(tree(files))), 1)


if __name__ == "__main__":
    unittest.main()
