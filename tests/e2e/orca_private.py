# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs Debian's Orca (its /usr/bin/orca, with the arguments given) as one test's own screen reader.

Orca allows one instance per user, found by the process name "orca" (pgrep -u UID -x orca): it
refuses to start beside another and --replace kills them all, in every session. Tests running
side by side each have a session of their own (X server, buses, HOME): this one keeps Orca's
own process name off, and so neither sees the others nor is seen by them.

Orca writes its debug file through a buffer of its own, so that its last utterances reach the file
only once more has been written after them, seconds later or never: the file is opened line by
line buffered here.
"""
import builtins
import sys

ORCA = "/usr/bin/orca"

orca = {"__name__": "orca_script", "__file__": ORCA}
with open(ORCA, encoding="utf-8") as script:
    exec(compile(script.read(), ORCA, "exec"), orca)
orca["setProcessName"] = lambda name: None
orca["open"] = lambda file, mode="r": builtins.open(file, mode, buffering=1)
orca["otherOrcas"] = lambda: []
sys.argv[0] = ORCA
sys.exit(orca["main"]())
