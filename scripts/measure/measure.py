#!/usr/bin/env python3
"""What the kiosk costs the machine it runs on, under private X servers (Xvfb), each figure
beside a minimal SDL2 program (sdl_reference.c, built here) measured in the same run:

  idle     CPU (share of one core) and wake-ups (context switches) a second of the kiosk on
           the main menu with snow and on a still page, at 640x480, 1920x1080 and 3840x2160,
           against the reference blocking in SDL_WaitEvent meanwhile;
  startup  milliseconds from starting the process to the first frame that shows SEA.PCX,
           against the reference opening a window and presenting one frame: the median of
           nine interleaved runs each;
  tour     the whole headless tour (the one scripts/run.sh runs) with --shots against the same
           tour without, median of nine interleaved runs; with --baseline, another build's
           kiosk-tour in the same runs.

Usage: scripts/measure/measure.py [idle|startup|tour|all] [--seconds N] [--sizes WxH,...]
                                  [--baseline KIOSK_TOUR] [--kiosk KIOSK]
Needs a release build (build/release) with the demo pictures, Xvfb and xdotool. The kiosk
uses whatever sound device SDL finds (SDL_AUDIODRIVER chooses); the kiosk closes it after a
second of silence, so SDL's sound thread (which wakes once for every 256 samples while a device
is open) runs only while the speaker or the audio guide sounds.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build", "release")
KIOSK = os.path.join(BUILD, "src", "app", "kiosk")
DEMO = os.path.join(BUILD, "demo")


def build_reference(where):
    source = os.path.join(ROOT, "scripts", "measure", "sdl_reference.c")
    binary = os.path.join(where, "sdl_reference")
    flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", binary, source] + flags, check=True)
    return binary


class XServer:
    def __init__(self, size):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while select.select([read], [], [], 10)[0]:
            c = os.read(read, 1)
            if not c or c == b"\n":
                break
            number += c
        os.close(read)
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode()

    def close(self):
        self.process.terminate()
        self.process.wait()


def start(arguments, display, cwd=None, extra=None):
    environment = dict(os.environ, DISPLAY=display)
    environment.pop("WAYLAND_DISPLAY", None)
    environment.update(extra or {})
    return subprocess.Popen(arguments, cwd=cwd, env=environment, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)


def tasks(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return []


def usage(pid):
    """Nanoseconds on a CPU and context switches, summed over the process's threads."""
    cpu = switches = 0
    for task in tasks(pid):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return cpu, switches


def measure_window(pids, seconds):
    before = {pid: usage(pid) for pid in pids}
    began = time.monotonic()
    time.sleep(seconds)
    took = time.monotonic() - began
    result = {}
    for pid in pids:
        cpu, switches = usage(pid)
        result[pid] = (100.0 * (cpu - before[pid][0]) / (took * 1e9),
                       (switches - before[pid][1]) / took)
    return result


def keys(display, *names):
    # The reference's window may have taken the focus when it was shown.
    environment = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "search", "--name", "^kiosk$", "windowfocus"], env=environment,
                   check=True)
    subprocess.run(["xdotool", "key", "--delay", "80"] + list(names), env=environment,
                   check=True)


def screenshot(display, path):
    xwd = subprocess.run(["xwd", "-root", "-silent"], env=dict(os.environ, DISPLAY=display),
                         capture_output=True, check=True).stdout
    subprocess.run(["convert", "xwd:-", path], input=xwd, check=True)


def idle(reference, sizes, seconds, shots):
    print(f"idle: {seconds:g} s windows; CPU in % of one core, wake-ups a second")
    print(f"{'screen':>10} {'where':>18} {'kiosk CPU':>10} {'wake-ups':>9}"
          f" {'reference CPU':>14} {'wake-ups':>9}")
    for size in sizes:
        x = XServer(size)
        ref = start([reference], x.display)
        kiosk = start([KIOSK], x.display, cwd=DEMO)
        try:
            # The main menu is drawn within about 5 s; then the snow falls for the rest of
            # its 24.7 s wait.
            time.sleep(6)
            rows = [("main menu, snow", measure_window([kiosk.pid, ref.pid], seconds))]
            if shots:
                screenshot(x.display, os.path.join(shots, f"menu-{size}.png"))
            # Greeting sub-menu, then its first page: drawn within about 6 s, then it holds
            # still for about 20 s.
            keys(x.display, "1")
            time.sleep(3)
            keys(x.display, "1")
            time.sleep(7)
            rows.append(("page, still", measure_window([kiosk.pid, ref.pid], seconds)))
            if shots:
                screenshot(x.display, os.path.join(shots, f"page-{size}.png"))
            for where, figures in rows:
                k, r = figures[kiosk.pid], figures[ref.pid]
                print(f"{size:>10} {where:>18} {k[0]:>9.2f}% {k[1]:>9.1f} {r[0]:>13.2f}%"
                      f" {r[1]:>9.1f}", flush=True)
        finally:
            for p in (kiosk, ref):
                p.send_signal(signal.SIGTERM)
                p.wait()
            x.close()


def time_to_line(arguments, display, text, cwd=None, extra=None):
    began = time.monotonic()
    p = start(arguments, display, cwd, extra)
    output = b""
    found = None
    while time.monotonic() - began < 20:
        if not select.select([p.stderr], [], [], 1)[0]:
            continue
        chunk = os.read(p.stderr.fileno(), 4096)
        if not chunk:
            break
        output += chunk
        if text.encode() in output:
            found = 1000 * (time.monotonic() - began)
            break
    p.send_signal(signal.SIGTERM)
    p.wait()
    if found is None:
        raise RuntimeError(f"{arguments[0]} never said '{text}': {output.decode(errors='replace')}")
    return found


def startup(reference):
    x = XServer("1280x1024")
    kiosk_ms, reference_ms = [], []
    try:
        for _ in range(9):
            kiosk_ms.append(time_to_line([KIOSK], x.display, "first frame showing SEA.PCX",
                                         cwd=DEMO, extra={"KIOSK_REPORT_STARTUP": "1"}))
            reference_ms.append(time_to_line([reference, "--exit", "--full"], x.display,
                                             "frame presented"))
    finally:
        x.close()
    k, r = statistics.median(kiosk_ms), statistics.median(reference_ms)
    print(f"startup (median of 9 interleaved runs, 1280x1024): kiosk to the first frame of"
          f" SEA.PCX {k:.1f} ms, reference window and frame {r:.1f} ms, ratio {k / r:.2f}")


TOUR_KEYS = ("1 1 Space 1 2 Space 2 1 Space 2 2 Space 2 3 Space 2 4 Space "
             "3 1 Space 3 2 Space 3 3 Space Ctrl+Alt+Del wait=3 Esc").split()


def tour(baseline, where):
    programs = [("this build", os.path.join(BUILD, "src", "app", "kiosk-tour"))]
    if baseline:
        programs.append(("baseline", baseline))
    times = {(name, shots): [] for name, _ in programs for shots in (False, True)}
    for _ in range(9):
        for name, program in programs:
            for shots in (False, True):
                arguments = [program, "--dir", DEMO]
                if shots:
                    folder = os.path.join(where, "shots")
                    shutil.rmtree(folder, ignore_errors=True)
                    arguments += ["--shots", folder]
                began = time.monotonic()
                subprocess.run(arguments + TOUR_KEYS, check=True, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                times[(name, shots)].append(time.monotonic() - began)
    print("tour (median of 9 interleaved runs):")
    for name, _ in programs:
        without = statistics.median(times[(name, False)])
        with_shots = statistics.median(times[(name, True)])
        print(f"  {name:>10}: {without * 1000:7.1f} ms without shots, {with_shots * 1000:7.1f} ms"
              f" with --shots, ratio {with_shots / without:.2f}")
    if baseline:
        ratio = statistics.median(times[("baseline", False)]) / statistics.median(
            times[("this build", False)])
        print(f"  without shots this build is {ratio:.2f} x as fast as the baseline")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("what", nargs="?", default="all",
                        choices=["idle", "startup", "tour", "all"])
    parser.add_argument("--baseline", help="another build's kiosk-tour, for the tour")
    parser.add_argument("--kiosk", help="another build's kiosk to measure instead of this one's")
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--sizes", default="640x480,1920x1080,3840x2160")
    parser.add_argument("--shots", help="a folder for a screenshot of each screen measured")
    options = parser.parse_args()
    global KIOSK
    if options.kiosk:
        KIOSK = os.path.abspath(options.kiosk)
    for tool in ("Xvfb", "xdotool", "cc", "sdl2-config"):
        if shutil.which(tool) is None:
            sys.exit(f"measure.py: {tool} is not installed (bash scripts/packages.sh)")
    if not os.path.exists(KIOSK) or not os.path.exists(os.path.join(DEMO, "SEA.PCX")):
        sys.exit("measure.py: build the release preset first (cmake --build --preset release)")
    with tempfile.TemporaryDirectory() as where:
        reference = build_reference(where)
        if options.what in ("idle", "all"):
            idle(reference, options.sizes.split(","), options.seconds, options.shots)
        if options.what in ("startup", "all"):
            startup(reference)
        if options.what in ("tour", "all"):
            tour(options.baseline, where)


if __name__ == "__main__":
    main()
