#!/usr/bin/env python3
"""The generated placeholder art and models are what tools/artgen makes of the
rows and the rules now: artgen run over a copy of the repository's assets
changes no file and adds none.

    art-up-to-date.py REPOSITORY
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def files(root):
    out = set()
    for base, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(base, n), root))
    return out


def main():
    repo = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(repo, 'assets'), os.path.join(work, 'assets'))
        shutil.copytree(os.path.join(repo, 'tools', 'artgen'), os.path.join(work, 'tools', 'artgen'))
        subprocess.run([sys.executable, os.path.join(work, 'tools', 'artgen', 'artgen.py'), work], check=True)
        before, after = files(os.path.join(repo, 'assets')), files(os.path.join(work, 'assets'))
        added = sorted(after - before)
        changed = sorted(f for f in before & after
                         if not filecmp.cmp(os.path.join(repo, 'assets', f), os.path.join(work, 'assets', f), False))
    for f in added:
        print('FAIL: artgen adds assets/%s' % f)
    for f in changed:
        print('FAIL: artgen changes assets/%s' % f)
    if added or changed:
        print('run tools/artgen/artgen.py and commit what it writes')
        return 1
    print('ok: the generated art is up to date')
    return 0


if __name__ == '__main__':
    sys.exit(main())
