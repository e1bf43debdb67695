#!/usr/bin/env python3
"""Fails when a committed generated file differs from what its generator writes today.

    python3 tests/check_generated.py [--root TREE] [--scratch DIR] [--jobs N]

The generators are the rows of the table in TREE/docs/generated.md (the one list of them). For
each row whose last column is "yes", TREE's tools/, assets/ and tests/scripts/ are copied into
a scratch folder of the row's own, the files the row writes are removed there, the row's command
runs from that copy's root, and the files it wrote are compared with TREE's: a file that
differs, a committed file it no longer writes and a file it writes that is not committed are
each reported. Rows run side by side, each on the committed inputs. A file of TREE/tools/ that
the page names nowhere is reported too, so a new generator cannot stay off the list.
"""

import argparse
import concurrent.futures
import filecmp
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

COPIED = ["tools", "assets", os.path.join("tests", "scripts")]
TIMEOUT = 300  # seconds a generator may take


class Row:
    def __init__(self, line_no, command, writes, included, reason):
        self.line_no = line_no
        self.command = command
        self.writes = writes
        self.included = included
        self.reason = reason


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def read_table(page):
    """The generator rows of the page's table, with the page's whole text."""
    with open(page, encoding="utf-8") as fh:
        text = fh.read()
    lines = text.splitlines()
    header = None
    rows = []
    for n, line in enumerate(lines, 1):
        if not line.lstrip().startswith("|"):
            if header is not None and rows:
                break  # the table ended
            continue
        c = cells(line)
        if header is None:
            header = [h.lower() for h in c]
            for needed in ("generator", "writes", "in the test"):
                if needed not in header:
                    raise ValueError(f"{page}:{n}: the table has no column '{needed}'")
            continue
        if set("".join(c)) <= set("-: "):
            continue  # the line under the header
        if len(c) != len(header):
            raise ValueError(f"{page}:{n}: {len(c)} cells, the header has {len(header)}")
        row = dict(zip(header, c))
        command = re.findall(r"`([^`]+)`", row["generator"])
        if len(command) != 1:
            raise ValueError(f"{page}:{n}: the generator cell needs one `command`")
        verdict = row["in the test"]
        included = verdict.lower() == "yes"
        if not included and not verdict.lower().startswith("no:"):
            raise ValueError(f"{page}:{n}: 'in the test' is 'yes' or 'no: <reason>', not '{verdict}'")
        writes = re.findall(r"`([^`]+)`", row["writes"])
        if included and not writes:
            raise ValueError(f"{page}:{n}: a row in the test must list what it writes")
        rows.append(Row(n, command[0], writes, included, verdict))
    if not rows:
        raise ValueError(f"{page}: no generator table")
    return rows, text


def matching(root, patterns):
    found = set()
    for p in patterns:
        for path in glob.glob(os.path.join(root, p)):
            if os.path.isfile(path):
                found.add(os.path.relpath(path, root))
    return found


def run_row(root, scratch, index, row):
    """Runs one row in a copy of its own; returns (row, output, problems)."""
    work = os.path.join(scratch, f"row{index}")
    shutil.rmtree(work, ignore_errors=True)
    for folder in COPIED:
        src = os.path.join(root, folder)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(work, folder), symlinks=True)
    for stale in matching(work, row.writes):
        os.remove(os.path.join(work, stale))
    try:
        done = subprocess.run(row.command, shell=True, cwd=work, capture_output=True, text=True,
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return row, "", [f"did not finish in {TIMEOUT} s"]
    output = done.stdout + done.stderr
    if done.returncode != 0:
        return row, output, [f"exited with status {done.returncode}"]
    committed = matching(root, row.writes)
    written = matching(work, row.writes)
    problems = []
    for f in sorted(committed - written):
        problems.append(f"{f}: committed, but the generator no longer writes it")
    for f in sorted(written - committed):
        problems.append(f"{f}: written by the generator, but not committed")
    for f in sorted(committed & written):
        if not filecmp.cmp(os.path.join(root, f), os.path.join(work, f), shallow=False):
            problems.append(f"{f}: differs from what the generator writes")
    shutil.rmtree(work, ignore_errors=True)
    return row, output, problems


def unlisted_tools(root, text):
    tools = os.path.join(root, "tools")
    if not os.path.isdir(tools):
        return []
    return sorted(f for f in os.listdir(tools)
                  if os.path.isfile(os.path.join(tools, f)) and f"tools/{f}" not in text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the source tree")
    parser.add_argument("--scratch", help="where the copies go (default: a temporary folder)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    page = os.path.join(root, "docs", "generated.md")

    try:
        rows, text = read_table(page)
    except (OSError, ValueError) as e:
        print(f"check_generated: {e}", file=sys.stderr)
        return 2
    failures = 0
    for f in unlisted_tools(root, text):
        print(f"tools/{f}: named nowhere in docs/generated.md (a generator needs its row there)")
        failures += 1

    included = [r for r in rows if r.included]
    for r in rows:
        if not r.included:
            print(f"skipped: {r.command} ({r.reason})")
    scratch = args.scratch or tempfile.mkdtemp(prefix="check-generated-")
    os.makedirs(scratch, exist_ok=True)
    stale_rows = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [pool.submit(run_row, root, scratch, i, r) for i, r in enumerate(included)]
            for job in jobs:
                row, output, problems = job.result()
                if not problems:
                    print(f"ok: {row.command}")
                    continue
                stale_rows += 1
                print(f"docs/generated.md:{row.line_no}: {row.command}")
                for p in problems:
                    print(f"  {p}")
                if output.strip() and any("status" in p or "finish" in p for p in problems):
                    print("  " + output.strip().replace("\n", "\n  "))
    finally:
        if not args.scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    failures += stale_rows
    if failures:
        print(f"check_generated: {stale_rows} of {len(included)} generator(s) disagree with the "
              f"committed files, {failures - stale_rows} tool(s) unlisted; run the generator "
              f"and commit what it writes (see docs/generated.md)")
        return 1
    print(f"check_generated: {len(included)} generator(s) write exactly the committed files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
