#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures harnwick-alarm side by side with the same window written plainly, a bare Qt window,
GNOME Clocks and KTimer, from outside the processes, and prints one table of medians over the runs
with their min-max, and the alarm's ratios to the others as medians of the launches' paired ratios.

Runs inside the session that bench/run.sh sets up (DISPLAY, session bus, BENCH_SINK). States are
reached the way a user reaches them: with clicks and keys at the alarm window's controls."""

import argparse
import math
import os
import select
import shutil
import signal
import statistics
import subprocess
import time
from dataclasses import dataclass, field

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# The alarm window without a window manager: its client area at (180, 110) on the screen.
WINDOW_ORIGIN = (180, 110)
FRAME2 = (60, 90)  # twips inside the window; the controls below are twips inside Frame2


def twips_centre(left, top, width, height, container=FRAME2):
    x = (container[0] + left + width / 2) / 15
    y = (container[1] + top + height / 2) / 15
    return WINDOW_ORIGIN[0] + round(x), WINDOW_ORIGIN[1] + round(y)


OK_BUTTON = twips_centre(2175, 1680, 495, 315)
STOP_BUTTON = twips_centre(2700, 1680, 585, 315)
MINUTES_BOX = twips_centre(1800, 600, 450, 300)
SECONDS_BOX = twips_centre(2505, 600, 450, 300)
LOGO = twips_centre(45, 1650, 405, 570)

# The information window, in its client area: the tab headers, the logo and clip area on page 0
# (4725, 2940 twips in the tab control at 90, 960), and the catalogue picker on page 2. Without a
# window manager the client area stands at (150, 50).
INFO_TITLE = " Program Informations"
INFO_ORIGIN = (150, 50)
INFO_TABS = (6, 64, 425, 20)
INFO_CLIP_AREA = (321, 260, 97, 73)
INFO_PICKER = (224, 95, 182, 23)
INFO_PAGE2_TAB = (INFO_ORIGIN[0] + 6 + 85 * 2 + 42, INFO_ORIGIN[1] + 64 + 10)
INFO_PICKER_CENTRE = (INFO_ORIGIN[0] + INFO_PICKER[0] + INFO_PICKER[2] // 2,
                      INFO_ORIGIN[1] + INFO_PICKER[1] + INFO_PICKER[3] // 2)
CLIP_LENGTH = 1069056

# Client-area rectangles (x0, y0, x1, y1) whose repaints tell the state apart: the message
# label (hidden while armed; flashes while ringing) and the countdown (only while armed).
MESSAGE_LABEL = (113, 164, 392, 183)
COUNTDOWN_LABEL = (2, 165, 40, 182)


@dataclass
class Program:
    key: str
    heading: str
    title: str
    argv: list
    # "full": through arming, ringing and the information window; "basic": start-up, memory
    # and an idle phase; "start": start-up and memory after start only.
    scope: str
    env: dict = None  # added to the benchmark's environment


@dataclass
class Samples:
    """Per-run values of every row for one program; None marks a run that did not reach it."""
    values: dict = field(default_factory=dict)

    def add(self, row, value):
        self.values.setdefault(row, []).append(value)


# ---------------------------------------------------------------- the processes, from /proc

def children_of(pid):
    """The processes whose parent is pid, from each of its threads' list of the children it made."""
    children = []
    try:
        for t in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{t}/children") as f:
                children += map(int, f.read().split())
    except OSError:
        pass
    return children


def process_tree(pid):
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(children_of(p))
    return tree


def status_fields(path, names):
    found = {}
    try:
        with open(path) as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in names:
                    found[key] = int(value.split()[0])
    except OSError:
        pass
    return found


def memory_mib(pid):
    """(peak, resident) in MiB, VmHWM and VmRSS summed over the program's processes."""
    peak = resident = 0
    for p in process_tree(pid):
        f = status_fields(f"/proc/{p}/status", {"VmHWM", "VmRSS"})
        peak += f.get("VmHWM", 0)
        resident += f.get("VmRSS", 0)
    return peak / 1024, resident / 1024


def process_cpu_seconds(pid):
    """User plus system time of every thread, exited ones included, in clock ticks (10 ms)."""
    total = 0
    for p in process_tree(pid):
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            continue
    return total / CLOCK_TICKS


def live_threads(pid):
    """(pid, tid) of every thread of the process tree that lives now."""
    for p in process_tree(pid):
        try:
            tasks = os.listdir(f"/proc/{p}/task")
        except OSError:
            continue
        for t in tasks:
            yield p, t


def process_alive(pid):
    """Running: neither gone nor a zombie waiting for its parent."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


# Mesa's drivers and what they load: mapped only when something draws with OpenGL (Qt's own GL
# dispatch libraries are mapped in every Qt window).
GL_DRIVER_PARTS = ("_dri.so", "libGLX_mesa", "libEGL_mesa", "libLLVM")


def gl_drivers_mapped(pid):
    with open(f"/proc/{pid}/maps") as f:
        names = {line.split("/")[-1].strip() for line in f if "/" in line}
    return len({name for name in names if any(part in name for part in GL_DRIVER_PARTS)})


def thread_ids(pid):
    return {t for _, t in live_threads(pid)}


def settled_thread_ids(pid, still=1.0, most=10.0):
    """The live threads once none has started or ended for `still` seconds (a closed player's
    threads end on their own time), or after `most` seconds."""
    still *= settle_scale
    threads, since, deadline = thread_ids(pid), time.monotonic(), time.monotonic() + most
    while time.monotonic() - since < still and time.monotonic() < deadline:
        time.sleep(0.1)
        now = thread_ids(pid)
        if now != threads:
            threads, since = now, time.monotonic()
    return threads


def thread_cpu_seconds(pid):
    """Time on a CPU of each live thread, to the nanosecond: {(pid, tid): seconds}."""
    threads = {}
    for p, t in live_threads(pid):
        try:
            with open(f"/proc/{p}/task/{t}/schedstat") as f:
                threads[(p, t)] = int(f.read().split()[0]) / 1e9
        except OSError:
            continue
    return threads


class CpuMeter:
    """CPU seconds used between start and stop: from the threads' own clocks while every thread
    lives through the phase, from the coarser process totals when one has exited."""

    def __init__(self, pid):
        self.pid = pid
        self.threads = thread_cpu_seconds(pid)
        self.process = process_cpu_seconds(pid)

    def used(self):
        threads = thread_cpu_seconds(self.pid)
        if all(key in threads for key in self.threads):
            return sum(seconds - self.threads.get(key, 0) for key, seconds in threads.items())
        return process_cpu_seconds(self.pid) - self.process


def thread_switches(pid):
    """Voluntary context switches of each live thread: {(pid, tid): (name, count)}."""
    threads = {}
    for p, t in live_threads(pid):
        f = status_fields(f"/proc/{p}/task/{t}/status", {"voluntary_ctxt_switches"})
        try:
            with open(f"/proc/{p}/task/{t}/comm") as c:
                name = c.read().strip()
        except OSError:
            continue
        threads[(p, t)] = (name, f.get("voluntary_ctxt_switches", 0))
    return threads


def switches_per_thread(before, after):
    """{(pid, tid, name): switches} over an interval; threads born in it count from zero."""
    return {(p, t, name): count - before.get((p, t), (name, 0))[1] for (p, t), (name, count) in after.items()}


# ---------------------------------------------------------------- the X side

def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(point):
    xdotool("mousemove", point[0], point[1], "click", "1")


def type_into(point, text):
    xdotool("mousemove", point[0], point[1], "click", "1", "key", "ctrl+a", "type", text)


def visible_windows(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout
    return len(out.split())


def busy_cpus(window):
    """How many CPUs' worth of the machine's own processes and kernel ran over the next `window`
    seconds (time the hypervisor gave to others is left out: no waiting ends that)."""
    def sample():
        with open("/proc/stat") as f:
            ticks = [int(t) for t in f.readline().split()[1:]]
        user, nice, system, _idle, _iowait, irq, softirq = ticks[:7]
        return sum(ticks), user + nice + system + irq + softirq
    total0, busy0 = sample()
    time.sleep(window)
    total1, busy1 = sample()
    elapsed = total1 - total0
    return (busy1 - busy0) / elapsed * os.cpu_count() if elapsed else 0.0


# How long a launch waits for a quiet machine. The quick run's figures are not read against the
# budgets, and beside a test suite the machine is never quiet: it waits a second at most, the
# smoke not at all.
quiet_wait_most = 15.0


def wait_for_quiet(busy=0.5, window=0.25):
    """Waits until the machine is quiet, so that a start-up is not timed against what the last
    program, or anything else, left running. The session itself (sound server, sink recorder)
    keeps about a fifth of a CPU busy. Gives up after `quiet_wait_most` seconds and says so."""
    most = quiet_wait_most
    if most <= 0:
        return
    deadline = time.monotonic() + most
    while busy_cpus(window) > busy:
        if time.monotonic() > deadline:
            print(f"  (the machine stayed busy for {most:g} s; starting anyway)", flush=True)
            return


# The waits that let a state settle before it is measured, in seconds times this: the smoke,
# which judges no figure, shortens them.
settle_scale = 1.0


def settle(seconds):
    time.sleep(seconds * settle_scale)


def next_quarter_into_a_second():
    return math.ceil(time.time() - 0.25) + 0.25


def sleep_until(wall):
    delay = wall - time.time()
    if delay > 0:
        time.sleep(delay)


class Launch:
    """One run of a program under bench-xwatch: start-up figures, then a log of its repaints."""

    def __init__(self, tools, program, folder, index):
        self.prefix = os.path.join(folder, f"{program.key}-{index}")
        self.repaint_log = self.prefix + "-repaints.log"
        with open(self.prefix + ".err", "w") as errors:
            self.watch = subprocess.Popen(
                [os.path.join(tools, "bench-xwatch"), program.title, self.repaint_log, "--", *program.argv],
                stdout=subprocess.PIPE, stderr=errors, bufsize=0, env={**os.environ, **(program.env or {})})
        self.pending = b""
        self.title = program.title
        self.pid = int(self._line("pid"))
        self.mapped_ms = self.painted_ms = None
        self.cpu_ms = None
        try:
            self.mapped_ms = float(self._line("mapped"))
            self.painted_ms = float(self._line("painted"))
            self.cpu_ms = float(self._line("cpu"))
        except (ValueError, EOFError):
            pass

    def _line(self, key, timeout=30):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.watch.stdout], [], [], left)[0]:
                raise EOFError(f"no {key} from bench-xwatch within {timeout} s")
            chunk = os.read(self.watch.stdout.fileno(), 4096)
            if not chunk:
                raise EOFError(f"bench-xwatch ended before {key}")
            self.pending += chunk
        raw, self.pending = self.pending.split(b"\n", 1)
        line = raw.decode()
        if not line.startswith(key + " "):
            raise EOFError(f"bench-xwatch said {line!r} instead of {key}")
        return line.split()[1]

    def repaints(self, since, until, area=None):
        """Wall-clock times of the repaints in [since, until), one per burst of rectangles,
        optionally only those touching a client-area rectangle."""
        times = []
        with open(self.repaint_log) as f:
            for line in f:
                t, x, y, w, h = line.split()
                t, x, y, w, h = float(t), int(x), int(y), int(w), int(h)
                if not since <= t < until:
                    continue
                if area and not (x < area[2] and area[0] < x + w and y < area[3] and area[1] < y + h):
                    continue
                if not times or t - times[-1] > 0.02:
                    times.append(t)
        return times

    def stop(self):
        for p in reversed(process_tree(self.pid)):
            try:
                os.kill(p, signal.SIGTERM)
            except ProcessLookupError:
                pass
        # bench-xwatch reaps the program and then ends: ended first, it would leave the program
        # to an init that may be slow to reap it.
        try:
            self.watch.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.watch.terminate()
        try:
            self.watch.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.watch.kill()
        deadline = time.time() + 5
        while time.time() < deadline and os.path.exists(f"/proc/{self.pid}"):
            time.sleep(0.05)
        for p in process_tree(self.pid) if os.path.exists(f"/proc/{self.pid}") else []:
            try:
                os.kill(p, signal.SIGKILL)
            except ProcessLookupError:
                pass


class InfoWindow:
    """bench-xinfo: opens the program's information window with a click on the logo, closes it
    by its close box, and reads its pixels, all timed from the X server's side."""

    def __init__(self, tools):
        self.process = subprocess.Popen([os.path.join(tools, "bench-xinfo"), INFO_TITLE], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)

    def _ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().split()
        return answer if answer and answer[0] not in ("timeout", "no", "unknown") else None

    def open(self):
        """Milliseconds from the click to the window's first paint, or None."""
        answer = self._ask(f"open {LOGO[0]} {LOGO[1]}")
        return float(answer[2]) if answer else None

    def video(self):
        """Milliseconds from the last click to a picture that is not black in the clip's area."""
        answer = self._ask("video " + " ".join(map(str, INFO_CLIP_AREA)))
        return float(answer[1]) if answer else None

    def hash(self, rect):
        answer = self._ask("hash " + " ".join(map(str, rect)))
        return answer[1] if answer else None

    def close(self):
        """Milliseconds from the close box to the window destroyed, or None."""
        answer = self._ask("close")
        return float(answer[1]) if answer else None

    def quit(self, title, pid):
        """Milliseconds from the close box of the program's window titled `title` to the end
        of the process, or None."""
        sent = time.monotonic()
        if self._ask("quit " + title) is None:
            return None
        while time.monotonic() - sent < 10:
            if not process_alive(pid):
                return (time.monotonic() - sent) * 1000
            time.sleep(0.001)
        return None

    def stop(self):
        self.process.stdin.close()
        self.process.wait()


class SinkOnsets:
    """bench-sinkwatch, listening to the null sink for the whole benchmark."""

    def __init__(self, tools, folder):
        self.log = os.path.join(folder, "sink-onsets.log")
        self.process = subprocess.Popen(
            [os.path.join(tools, "bench-sinkwatch"), os.environ["BENCH_SINK"] + ".monitor", self.log])
        time.sleep(0.5)

    def all_between(self, since, until):
        with open(self.log) as f:
            return [t for t in (float(line.split()[0]) for line in f) if since <= t < until]

    def first_after(self, since, within):
        with open(self.log) as f:
            for line in f:
                t = float(line.split()[0])
                if since <= t < since + within:
                    return t
        return None

    def stop(self):
        self.process.terminate()
        self.process.wait()


# ---------------------------------------------------------------- the measurements

def measure_phase(launch, seconds, name):
    """CPU milliseconds per minute and voluntary context switches per second over a phase; the
    wake-ups of each thread go to the run's folder."""
    meter, switches0, t0 = CpuMeter(launch.pid), thread_switches(launch.pid), time.monotonic()
    wall0 = time.time()
    time.sleep(seconds)
    elapsed = time.monotonic() - t0
    cpu = meter.used() / elapsed * 60 * 1000
    per_thread = switches_per_thread(switches0, thread_switches(launch.pid))
    with open(f"{launch.prefix}-{name}-wakeups.txt", "w") as f:
        for (p, t, thread), count in sorted(per_thread.items(), key=lambda item: -item[1]):
            f.write(f"{count / elapsed:8.2f}/s  pid {p} tid {t} {thread}\n")
    return cpu, sum(per_thread.values()) / elapsed, wall0, time.time()


def tick_offsets_ms(times):
    return [(t % 0.5) * 1000 for t in times]


def record_memory(samples, launch, label, reached=True):
    peak, resident = memory_mib(launch.pid) if reached else (None, None)
    samples.add(f"mem_peak_{label}", peak)
    samples.add(f"mem_rss_{label}", resident)


def run_basic(launch, samples, phase):
    settle(1)
    record_memory(samples, launch, "start")
    cpu, wakeups, since, until = measure_phase(launch, phase, "idle")
    samples.add("cpu_idle", cpu)
    samples.add("wake_idle", wakeups)
    record_memory(samples, launch, "idle")
    return since, until


def run_alarm(launch, samples, phase, sink):
    since, until = run_basic(launch, samples, phase)
    offsets = tick_offsets_ms(launch.repaints(since, until))
    samples.add("tick_median", statistics.median(offsets) if offsets else None)
    samples.add("tick_max", max(offsets) if offsets else None)
    measure_armed(launch, samples, phase)
    measure_ringing(launch, samples, phase, sink)
    measure_information(launch, samples, phase)


def measure_armed(launch, samples, phase):
    type_into(MINUTES_BOX, "5")
    click(OK_BUTTON)
    settle(1)
    cpu, wakeups, since, until = measure_phase(launch, phase, "armed")
    armed = len(launch.repaints(since, until, COUNTDOWN_LABEL)) >= phase / 2
    samples.add("cpu_armed", cpu if armed else None)
    samples.add("wake_armed", wakeups if armed else None)
    click(STOP_BUTTON)


def measure_ringing(launch, samples, phase, sink):
    type_into(MINUTES_BOX, "0")
    type_into(SECONDS_BOX, "1")
    # OK a quarter into a second: the alarm's second is then the next one, whatever the clock
    # tick's phase.
    sleep_until(next_quarter_into_a_second())
    clicked = time.time()
    click(OK_BUTTON)
    alarm_second = math.floor(clicked) + 1
    flashes = []
    while not flashes and time.time() < alarm_second + 2:
        time.sleep(0.05)
        flashes = launch.repaints(alarm_second, alarm_second + 2, MESSAGE_LABEL)
    fired = flashes[0] if flashes else None
    samples.add("fire_delay", (fired - alarm_second) * 1000 if fired else None)
    settle(max(0.0, alarm_second + 2 - time.time()))
    cpu, wakeups, since, until = measure_phase(launch, phase, "ringing")
    # Looked up after the phase: the sink logs an onset a little after the sound reached it.
    onset = sink.first_after(fired - 0.1, 0.6) if fired else None
    samples.add("sound_fire", (onset - fired) * 1000 if onset else None)
    ringing = len(launch.repaints(since, until, MESSAGE_LABEL)) >= phase
    samples.add("cpu_ringing", cpu if ringing else None)
    samples.add("wake_ringing", wakeups if ringing else None)
    record_memory(samples, launch, "ringing", reached=ringing)
    click(STOP_BUTTON)


def measure_information(launch, samples, phase):
    click(LOGO)
    deadline = time.monotonic() + 2
    while visible_windows(launch.pid) < 2 and time.monotonic() < deadline:
        time.sleep(0.05)
    settle(2)
    opened = visible_windows(launch.pid) >= 2
    cpu, _, _, _ = measure_phase(launch, phase, "info")
    samples.add("cpu_info", cpu if opened else None)
    record_memory(samples, launch, "info", reached=opened)


def measure_fresh_openings(launch, samples, tools, later_openings):
    """The information window without a clip, in a process that has not opened it yet: the first
    opening, what it adds to the alarm window alone, then later openings after close-box closings
    and the threads left behind."""
    info = InfoWindow(tools)
    try:
        before_threads = thread_ids(launch.pid)
        before_rss = memory_mib(launch.pid)[1]
        first = info.open()
        samples.add("info_first_paint", first)
        settle(1)
        samples.add("info_mem_added", memory_mib(launch.pid)[1] - before_rss if first else None)
        later, closings = [], []
        for _ in range(later_openings):
            closings.append(info.close())
            if closings[-1] is None:
                break
            settle(0.3)
            later.append(info.open())
        closings.append(info.close())
        closed = closings[-1] is not None
        samples.add("info_later_paint", statistics.median(later) if later and None not in later else None)
        samples.add("info_close", statistics.median(closings) if None not in closings else None)
        samples.add("info_threads_left", len(settled_thread_ids(launch.pid) - before_threads) if closed else None)
        samples.add("alarm_end", info.quit(launch.title, launch.pid) if closed else None)
    finally:
        info.stop()


def clip_program(folder, source, alarm, silent=False):
    """A copy of the program with a clip of the played length beside it: with a tone, or silent
    so that the alarm's sound is told apart at the sink."""
    program = os.path.join(folder, "with-silent-clip" if silent else "with-clip")
    os.makedirs(program, exist_ok=True)
    for name in ("harnwick-alarm", "harnwick-media.so"):
        shutil.copy2(os.path.join(os.path.dirname(alarm), name), program)
    clip = os.path.join(program, "harnwick.avi")
    subprocess.run([os.path.join(source, "tests", "info", "make_clip.sh"), clip, "2"] + (["silent"] if silent else []),
                   check=True)
    assert os.path.getsize(clip) == CLIP_LENGTH
    return os.path.join(program, "harnwick-alarm")


def measure_clip_opening(launch, samples, tools, cold):
    """Click to the window's first paint and to the clip's first frame painted, what the playing
    clip adds, how long the close box takes and the threads the closing leaves 2 s later."""
    info = InfoWindow(tools)
    try:
        before_rss, before_threads = memory_mib(launch.pid)[1], thread_ids(launch.pid)
        opened = info.open()
        shown = info.video() if opened else None
        samples.add("clip_first_paint", opened)
        samples.add("clip_video_cold" if cold else "clip_video_warm", shown)
        settle(2)
        samples.add("clip_mem_added", memory_mib(launch.pid)[1] - before_rss if shown else None)
        samples.add("clip_gl_mapped", gl_drivers_mapped(launch.pid) if shown else None)
        closed = info.close() if opened else None
        samples.add("clip_close", closed)
        if closed is not None:
            settle(2)
        samples.add("clip_threads_left", len(thread_ids(launch.pid) - before_threads) if closed is not None else None)
    finally:
        info.stop()


def burst_gaps_ms(onsets):
    return [(b - a) * 1000 for a, b in zip(onsets, onsets[1:])]


def measure_clip_while_ringing(launch, samples, tools, sink):
    """A ringing alarm's bursts at the sink while the information window opens with a silent
    clip and closes again, then the alarm window closed while the clip plays."""
    type_into(MINUTES_BOX, "0")
    type_into(SECONDS_BOX, "1")
    sleep_until(next_quarter_into_a_second())
    clicked = time.time()
    click(OK_BUTTON)
    # Ringing for a second, three bursts, before the window opens: the gaps below start a second
    # before the opening.
    while len(sink.all_between(clicked, time.time())) < 3 and time.time() < clicked + 5:
        time.sleep(0.05)
    info = InfoWindow(tools)
    try:
        since = time.time() - 1
        shown = info.open() is not None and info.video() is not None
        time.sleep(1)
        closed = info.close() is not None
        time.sleep(1.5)
        onsets = sink.all_between(since, time.time())
        gaps = burst_gaps_ms(onsets)
        reached = shown and closed and len(gaps) >= 6
        samples.add("clip_tick_gap", max(abs(gap - 500) for gap in gaps) if reached else None)
        click(STOP_BUTTON)
        playing = info.open() is not None and info.video() is not None
        settle(1)
        samples.add("clip_end", info.quit(launch.title, launch.pid) if playing else None)
    finally:
        info.stop()


def cycle_verdict(shown, state, reference, picked):
    """What an opening showed that the first did not, "right" when nothing."""
    wrong = [name for name, seen, expected in zip(("tabs", "clip-area", "picker"), state, reference) if seen != expected]
    if not shown:
        wrong.insert(0, "not-shown")
    if picked == state[-1]:
        wrong.append("pick-unseen")
    return ",".join(wrong) or "right"


def run_cycles(launch, samples, tools, cycles, clip):
    """Openings and close-box closings in a row. Each opening must show page 0, the catalogue on
    entry 18 and the clip area in its state (the clip playing, or the logo) as the first did;
    before each closing the user turns to page 2 and picks the next entry."""
    kind = "clip" if clip else "noclip"
    info = InfoWindow(tools)
    reference = None
    figures = [(len(thread_ids(launch.pid)), memory_mib(launch.pid)[1], "-")]
    try:
        for cycle in range(cycles):
            painted = info.open()
            shown = painted is not None and (info.video() is not None if clip else True)
            time.sleep(0.2)
            state = (info.hash(INFO_TABS), None if clip else info.hash(INFO_CLIP_AREA))
            click(INFO_PAGE2_TAB)
            time.sleep(0.15)
            state += (info.hash(INFO_PICKER),)
            click(INFO_PICKER_CENTRE)
            time.sleep(0.15)
            xdotool("key", "Down", "Return")
            time.sleep(0.15)
            reference = reference or state
            verdict = cycle_verdict(shown, state, reference, info.hash(INFO_PICKER))
            if info.close() is None:
                break
            threads = settled_thread_ids(launch.pid) if cycle in (0, cycles - 1) else thread_ids(launch.pid)
            figures.append((len(threads), memory_mib(launch.pid)[1], verdict))
    finally:
        info.stop()
    with open(f"{launch.prefix}-cycles.txt", "w") as f:
        f.write("".join(f"{n} {threads} {rss:.1f} {verdict}\n" for n, (threads, rss, verdict) in enumerate(figures)))
    complete = len(figures) == cycles + 1
    for n, name in ((0, "before"), (1, "first"), (cycles, "last")):
        samples.add(f"cyc_{kind}_threads_{name}", figures[n][0] if complete else None)
        samples.add(f"cyc_{kind}_rss_{name}", figures[n][1] if complete else None)
    samples.add(f"cyc_{kind}_right", sum(verdict == "right" for _, _, verdict in figures))


def run_sound_probe(tools, folder, index, samples, count, interval_ms, sink):
    log = os.path.join(folder, f"sound-probe-{index}.log")
    probe = subprocess.run([os.path.join(tools, "bench-sound-probe"), str(count), str(interval_ms), log],
                           stdout=subprocess.DEVNULL)
    calls = [tuple(map(float, line.split())) for line in open(log)]
    if probe.returncode != 0 or len(calls) < count:
        print(f"bench: the sound probe failed (exit {probe.returncode}, {len(calls)} of {count} starts)", flush=True)
        for row in ("sound_return_median", "sound_return_max", "sound_probe_sink"):
            samples.add(row, None)
        return
    returns = [took for _, took in calls]
    samples.add("sound_return_median", statistics.median(returns))
    samples.add("sound_return_max", max(returns))
    delays = [(onset - called) * 1000 for called, _ in calls
              if (onset := sink.first_after(called, interval_ms / 1000)) is not None]
    samples.add("sound_probe_sink", statistics.median(delays) if delays else None)


# ---------------------------------------------------------------- the table

def rows(phase, cycles):
    after = f"{phase:g} s"
    in_a_row = f"{cycles} openings and closings"
    cycle_rows = []
    for kind, label in (("noclip", "no clip"), ("clip", "clip")):
        cycle_rows += [
            (f"cyc_{kind}_threads_before", f"{in_a_row}, {label}: threads before"),
            (f"cyc_{kind}_threads_first", f"{in_a_row}, {label}: threads after the first"),
            (f"cyc_{kind}_threads_last", f"{in_a_row}, {label}: threads after the last"),
            (f"cyc_{kind}_rss_before", f"{in_a_row}, {label}: VmRSS before (MiB)"),
            (f"cyc_{kind}_rss_first", f"{in_a_row}, {label}: VmRSS after the first (MiB)"),
            (f"cyc_{kind}_rss_last", f"{in_a_row}, {label}: VmRSS after the last (MiB)"),
            (f"cyc_{kind}_right", f"{in_a_row}, {label}: openings in their start state"),
        ]
    return [
        ("start_mapped", "start-up: exec to window mapped (ms)"),
        ("start_painted", "start-up: exec to first paint (ms)"),
        ("start_cpu", "start-up: CPU time to first paint (ms)"),
        ("mem_peak_start", "memory after start: peak VmHWM (MiB)"),
        ("mem_rss_start", "memory after start: VmRSS (MiB)"),
        ("mem_peak_idle", f"memory after {after} idle: peak (MiB)"),
        ("mem_rss_idle", f"memory after {after} idle: VmRSS (MiB)"),
        ("mem_peak_ringing", f"memory after {after} ringing: peak (MiB)"),
        ("mem_rss_ringing", f"memory after {after} ringing: VmRSS (MiB)"),
        ("mem_peak_info", f"memory after {after} info window: peak (MiB)"),
        ("mem_rss_info", f"memory after {after} info window: VmRSS (MiB)"),
        ("cpu_idle", "CPU idle (ms per minute)"),
        ("cpu_armed", "CPU armed (ms per minute)"),
        ("cpu_ringing", "CPU ringing (ms per minute)"),
        ("cpu_info", "CPU info window animating (ms per minute)"),
        ("wake_idle", "wake-ups idle (per s)"),
        ("wake_armed", "wake-ups armed (per s)"),
        ("wake_ringing", "wake-ups ringing, all threads (per s)"),
        ("sound_return_median", "sound start returns: median of starts (ms)"),
        ("sound_return_max", "sound start returns: max of starts (ms)"),
        ("sound_probe_sink", "sound start to first sample at sink (ms)"),
        ("sound_fire", "firing tick to first sample at sink (ms)"),
        ("tick_median", "clock tick after the half second: median (ms)"),
        ("tick_max", "clock tick after the half second: max (ms)"),
        ("fire_delay", "alarm's second to firing (ms)"),
        ("info_first_paint", "info window, no clip: click to first paint, first opening (ms)"),
        ("info_later_paint", "info window, no clip: click to first paint, later openings (ms)"),
        ("info_mem_added", "info window, no clip: VmRSS added by opening (MiB)"),
        ("info_threads_left", "info window, no clip: threads left after the close box"),
        ("info_close", "info window, no clip: close box to window destroyed (ms)"),
        ("alarm_end", "info window, no clip: alarm window closed to process end (ms)"),
        ("clip_first_paint", "info window, clip: click to first paint (ms)"),
        ("clip_video_warm", "info window, clip: click to first video frame, warm registry (ms)"),
        ("clip_video_cold", "info window, clip: click to first video frame, cold registry (ms)"),
        ("clip_mem_added", "info window, clip: VmRSS added by opening (MiB)"),
        ("clip_gl_mapped", "info window, clip: GL driver libraries mapped"),
        ("clip_close", "info window, clip: close box to window destroyed, UI thread held (ms)"),
        ("clip_threads_left", "info window, clip: threads left 2 s after the close box"),
        ("clip_tick_gap", "info window, clip: ringing bursts at sink through open and close, furthest gap from 500 ms (ms)"),
        ("clip_end", "info window, clip: alarm window closed while it plays, to process end (ms)"),
    ] + cycle_rows


def summary(values):
    """(median, min, max) of the runs that reached the row, or None."""
    reached = [v for v in values or [] if v is not None]
    if not reached:
        return None
    return statistics.median(reached), min(reached), max(reached)


def cell(values, applies):
    if not applies:
        return "-"
    s = summary(values)
    if s is None:
        return "n/a"
    return f"{number(s[0])} [{number(s[1])}–{number(s[2])}]"


def number(value):
    return f"{value:.2f}" if abs(value) < 10 else f"{value:.1f}"


def ratio(a, b):
    """The median of the paired ratios a[i] / b[i] of the runs of one round, where both reached the
    row: the launches of a round run one after the other, so a pair shares the machine's state."""
    pairs = [x / y for x, y in zip(a or [], b or []) if x is not None and y]
    if not pairs:
        return "-"
    return f"{statistics.median(pairs):.2f}"


START_ROWS = {"start_mapped", "start_painted", "start_cpu", "mem_peak_start", "mem_rss_start"}
BASIC_ROWS = START_ROWS | {"mem_peak_idle", "mem_rss_idle", "cpu_idle", "wake_idle"}


def applies(program, key):
    return program.scope == "full" or key in (BASIC_ROWS if program.scope == "basic" else START_ROWS)


# The programs the alarm is divided by, each in a column of its own, where it was measured: GNOME
# Clocks where it is installed, KTimer too.
RATIOS = (("same", "alarm / same window"), ("bare", "alarm / bare"), ("label", "alarm / label"), ("clocks", "alarm / Clocks"),
          ("ktimer", "alarm / KTimer"))


def table(programs, results, phase, cycles, header, only=None):
    alarm = results.get("alarm")
    ratios = [(key, heading) for key, heading in RATIOS if key in results]
    headings = ["measure"] + [p.heading for p in programs] + [heading for _, heading in ratios]
    lines = [header, "", "| " + " | ".join(headings) + " |", "|" + "---|" * len(headings)]
    for key, label in rows(phase, cycles):
        if only and key not in only:
            continue
        cells = [label]
        for p in programs:
            cells.append(cell(results[p.key].values.get(key), applies(p, key)))
        for other, _ in ratios:
            yardstick = results.get(other)
            cells.append(ratio(alarm.values.get(key), yardstick.values.get(key)) if alarm and yardstick else "-")
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- the benchmark

def run_programs(programs, results, tools, folder, runs, start_runs, phase, sink, sound, later_openings, smoke):
    """The long runs and the start-up runs of every program, and the sound probe after each long run.
    The smoke's start-up run is the program's alone: it has rows of its own there."""
    for index in range(runs + start_runs):
        measured = programs if index < runs or not smoke else [p for p in programs if p.scope == "full"]
        # Every other round in the reverse order, so that no program always follows the same one.
        for p in measured if index % 2 == 0 else measured[::-1]:
            print(f"run {index + 1}/{runs + start_runs}: {p.heading}", flush=True)
            wait_for_quiet()
            launch = Launch(tools, p, folder, index)
            samples = results[p.key]
            samples.add("start_mapped", launch.mapped_ms)
            samples.add("start_painted", launch.painted_ms)
            samples.add("start_cpu", launch.cpu_ms)
            try:
                if launch.painted_ms is None:
                    continue
                if index >= runs or p.scope == "start":
                    settle(1)
                    record_memory(samples, launch, "start")
                    if p.scope == "full":
                        measure_fresh_openings(launch, samples, tools, later_openings)
                elif p.scope == "full":
                    run_alarm(launch, samples, phase, sink)
                else:
                    run_basic(launch, samples, phase)
            finally:
                launch.stop()
        if index < runs:
            run_sound_probe(tools, folder, index, results["alarm"], *sound, sink)


def run_information_window(alarm, samples, tools, folder, runs, cycles, sink):
    """The information window with a clip (its first run with a GStreamer registry still to be
    built), with a silent clip while the alarm rings, then openings and closings in a row without
    and with the clip."""
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    registry = os.path.join(folder, "gst-registry.bin")
    with_clip = Program("clip", "harnwick-alarm with clip", alarm.title,
                        [clip_program(folder, source, alarm.argv[0])], "full", {"GST_REGISTRY": registry})
    with_silent_clip = Program("silent-clip", "harnwick-alarm with a silent clip", alarm.title,
                               [clip_program(folder, source, alarm.argv[0], silent=True)], "full",
                               {"GST_REGISTRY": registry})
    # Two runs at least with the clip: the first builds the registry, the next find it.
    clip_runs = max(runs, 2)
    for index in range(clip_runs):
        print(f"run {index + 1}/{clip_runs}: information window with the clip", flush=True)
        wait_for_quiet()
        launch = Launch(tools, with_clip, folder, index)
        try:
            if launch.painted_ms is not None:
                settle(1)
                measure_clip_opening(launch, samples, tools, cold=index == 0)
        finally:
            launch.stop()
        if index >= runs:
            continue
        print(f"run {index + 1}/{runs}: information window with a silent clip while ringing", flush=True)
        wait_for_quiet()
        launch = Launch(tools, with_silent_clip, folder, index)
        try:
            if launch.painted_ms is not None:
                settle(1)
                measure_clip_while_ringing(launch, samples, tools, sink)
        finally:
            launch.stop()
    for program, clip in ((alarm, False), (with_clip, True)):
        print(f"{cycles} openings and closings {'with' if clip else 'without'} the clip", flush=True)
        wait_for_quiet()
        launch = Launch(tools, program, folder, "cycles-clip" if clip else "cycles")
        try:
            if launch.painted_ms is not None:
                settle(1)
                run_cycles(launch, samples, tools, cycles, clip)
        finally:
            launch.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build folder")
    parser.add_argument("--alarm", help="the harnwick-alarm binary (default: the build folder's)")
    parser.add_argument("--quick", action="store_true", help="few runs and short phases")
    parser.add_argument("--smoke", action="store_true",
                        help="every row once, without the peers and without waiting for a quiet machine: "
                        "that each figure comes, not what it is")
    parser.add_argument("--runs", type=int, help="runs of the long scenario per program")
    parser.add_argument("--start-runs", type=int, help="extra start-up runs per program")
    parser.add_argument("--phase", type=float, help="seconds per measured phase")
    parser.add_argument("--cycles", type=int, help="information window openings and closings in a row")
    parser.add_argument("--list-rows", action="store_true", help="print the table's row labels and measure nothing")
    parser.add_argument("--only-startup", action="store_true",
                        help="start-up and memory after start only, over --start-runs launches of each program")
    parser.add_argument("--quiet-wait", type=float,
                        help="seconds a launch waits at most for a quiet machine (default 15, 1 with --quick)")
    parser.add_argument("--programs", help="with --only-startup: the programs to measure, by key, comma-separated "
                        "(alarm, same, bare, label, clocks, ktimer)")
    args = parser.parse_args()
    global quiet_wait_most, settle_scale
    if args.smoke:
        settle_scale = 0.1
        args.runs, args.start_runs, args.phase, args.cycles = 1, 1, args.phase or 1, 1
    if args.quiet_wait is not None:
        quiet_wait_most = args.quiet_wait
    elif args.smoke:
        quiet_wait_most = 0
    elif args.quick:
        quiet_wait_most = 1.0
    runs = 0 if args.only_startup else args.runs or (2 if args.quick else 3)
    start_runs = args.start_runs if args.start_runs is not None else (2 if args.quick else 7)
    phase = args.phase or (4 if args.quick else 60)
    cycles = args.cycles or (5 if args.quick else 200)
    later_openings = 1 if args.smoke else 5
    sound_count, sound_interval = (5, 100) if args.smoke else (20, 100) if args.quick else (100, 500)
    if args.list_rows:
        print("\n".join(label for key, label in rows(phase, cycles) if not args.only_startup or key in START_ROWS))
        return

    tools = os.path.join(args.build, "bench")
    kind = "-startup" if args.only_startup else "-smoke" if args.smoke else "-quick" if args.quick else ""
    folder = os.path.join(tools, "runs" + kind)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    alarm = Program("alarm", "harnwick-alarm", "Harnwick Alarm",
                    [os.path.abspath(args.alarm or os.path.join(args.build, "src", "harnwick-alarm"))], "full")
    programs = [
        alarm,
        Program("same", "same window, naive", alarm.title, [os.path.join(tools, "bench-same-window")], "basic"),
        Program("bare", "bare Qt window", "Bare Qt Window", [os.path.join(tools, "bench-bare-window")], "basic"),
        Program("label", "Qt window + label", "Bare Qt Window", [os.path.join(tools, "bench-bare-window"), "--label"],
                "basic"),
    ]
    # The peers, other projects' programs, where they are installed.
    if shutil.which("gnome-clocks") and not args.smoke:
        programs.append(Program("clocks", "GNOME Clocks", "Clocks", ["gnome-clocks"], "basic"))
    if shutil.which("ktimer") and not args.smoke:
        programs.append(Program("ktimer", "KTimer", "Timer Settings \u2014 KTimer", ["ktimer"], "start"))
    if args.only_startup:
        for p in programs:
            p.scope = "start"
        if args.programs:
            chosen = args.programs.split(",")
            programs = [p for p in programs if p.key in chosen]
    results = {p.key: Samples() for p in programs}

    sink = SinkOnsets(tools, folder)
    try:
        run_programs(programs, results, tools, folder, runs, start_runs, phase, sink, (sound_count, sound_interval),
                     later_openings, args.smoke)
        if not args.only_startup:
            run_information_window(alarm, results["alarm"], tools, folder, runs, cycles, sink)
    finally:
        sink.stop()

    header = (f"Harnwick Alarm benchmark: median [min-max] of {runs} runs ({runs + start_runs} for start-up, "
              f"memory after start and the information window's openings without a clip), {phase:g} s phases, "
              f"{sound_count} sound starts per run, {cycles} openings and closings in a row; "
              f"Xvfb without a window manager, PulseAudio null sink.")
    if args.only_startup:
        header = (f"Harnwick Alarm start-up: median [min-max] of {start_runs} launches; "
                  f"Xvfb without a window manager, PulseAudio null sink.")
    text = table(programs, results, phase, cycles, header, START_ROWS if args.only_startup else None)
    name = f"results{kind}.md"
    out = os.path.join(tools, name)
    with open(out, "w") as f:
        f.write(text)
    print()
    print(text)
    print(f"saved to {out}")


if __name__ == "__main__":
    main()
