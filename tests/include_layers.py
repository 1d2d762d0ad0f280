"""Checks the includes of every module under a source folder against the layers of the code:
which folders a module may include from, and that the modules include one another without
a cycle. A module is a file pair name.hpp / name.cpp; its quoted includes are its edges.

  include_layers.py SRC_DIR          exit status 1 on a forbidden include or cycle
  include_layers.py --self-test      runs the checker on a small tree of known faults

Layers, by folder, and what each may include:
  events/        the standard library alone
  pc/chips/      other chips, and the PC's clock, speed, poll point, host interface, publish,
                 power-off
  pc/bios/       the BIOS, the chips, the ports, and the same parts of the PC
  pc/dos/        DOS, the BIOS, the chips, the ports, and the same parts of the PC
  pc/            (its own files) anything of the PC
  kiosk/         the kiosk, the events, and the PC's guest-facing headers (not the host
                 interface, its view or the board)
  hosts/         the hosts, the events, and of the PC only pc/host_view.hpp
  authoring/     authoring, the kiosk, the PC, the events
  app/           anything
Every layer may include events/. The only cycles allowed are inside pc/ and pass through its
poll point, where an interrupt routine runs inside the code that polled: they are listed.
"""
import pathlib
import re
import sys

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)\.hpp"', re.M)
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)

PC_SERVICES = {"pc/clock", "pc/speed", "pc/poll_point", "pc/host", "pc/publish",
               "pc/time_of_day", "pc/power_off"}
PC_HOST_SIDE = {"pc/host", "pc/host_view", "pc/board"}
POLL_POINT = "pc/poll_point"


def layer(module):
    parts = module.split("/")
    if parts[0] == "pc" and len(parts) > 2:
        return "pc/" + parts[1]
    return parts[0]


def allowed(source, target):
    """None when source may include target, else why not."""
    src, dst = layer(source), layer(target)
    if dst == "events" and src != "events":
        return None
    rules = {
        "events": lambda: "events includes only the standard library",
        "pc/chips": lambda: None if dst == "pc/chips" or target in PC_SERVICES
        else "a chip includes only chips and the PC's clock, poll point and host interface",
        "pc/bios": lambda: None if dst in ("pc/bios", "pc/chips") or target in PC_SERVICES
        or target == "pc/ports" else "the BIOS includes only the BIOS, chips, ports and clock",
        "pc/dos": lambda: None if dst in ("pc/dos", "pc/bios", "pc/chips")
        or target in PC_SERVICES or target == "pc/ports"
        else "DOS includes only DOS, the BIOS, chips, ports and clock",
        "pc": lambda: None if dst.startswith("pc") else "the PC includes only the PC",
        "kiosk": lambda: None if dst == "kiosk" or (dst.startswith("pc")
                                                    and target not in PC_HOST_SIDE)
        else "the kiosk includes only the kiosk and the PC's guest-facing headers",
        "hosts": lambda: None if dst == "hosts" or target == "pc/host_view"
        else "a host includes only hosts and, of the PC, pc/host_view.hpp",
        "authoring": lambda: None if dst in ("authoring", "kiosk") or dst.startswith("pc")
        else "authoring includes only authoring, the kiosk and the PC",
        "app": lambda: None,
    }
    rule = rules.get(src)
    return rule() if rule else None


def read_modules(root):
    edges, files, angled = {}, {}, {}
    for path in sorted(root.rglob("*.[hc]pp")):
        module = path.relative_to(root).with_suffix("").as_posix()
        text = COMMENT.sub("", path.read_text(encoding="utf-8"))
        files.setdefault(module, []).append(path)
        for name in QUOTED.findall(text):
            if name != module and (root / (name + ".hpp")).exists():
                edges.setdefault(module, set()).add(name)
        angled.setdefault(module, set()).update(ANGLED.findall(text))
    return edges, files, angled


def find_cycles(edges):
    cycles, state = [], {}  # state 1: on the path, 2: done

    def visit(module, path):
        state[module] = 1
        for following in sorted(edges.get(module, ())):
            if state.get(following) == 1:
                cycles.append(path[path.index(following):] + [following])
            elif following not in state:
                visit(following, path + [following])
        state[module] = 2

    for module in sorted(edges):
        if module not in state:
            visit(module, [module])
    return cycles


def check(root):
    edges, files, angled = read_modules(root)
    faults = []
    for module in sorted(files):
        for target in sorted(edges.get(module, ())):
            why = allowed(module, target)
            if why:
                faults.append(f"{module} includes {target}: {why}")
        if layer(module) == "events":
            for header in sorted(angled.get(module, ())):
                if "/" in header or "." in header:
                    faults.append(f"{module} includes <{header}>: events includes only the "
                                  "standard library")
    cycles = find_cycles(edges)
    allowed_cycles = []
    for cycle in cycles:
        inside_pc = all(layer(m).startswith("pc") for m in cycle)
        if inside_pc and POLL_POINT in cycle:
            allowed_cycles.append(cycle)
        else:
            faults.append("include cycle: " + " -> ".join(cycle))
    for cycle in allowed_cycles:
        print("cycle through the poll point: " + " -> ".join(cycle))
    for fault in faults:
        print(fault)
    total = sum(len(e) for e in edges.values())
    print(f"{len(files)} modules, {total} includes between them, {len(cycles)} cycles "
          f"({len(allowed_cycles)} through the poll point), {len(faults)} faults")
    return faults


# A tree with one fault of each kind, and includes that are allowed beside them.
SELF_TEST_TREE = {
    "events/events.hpp": "#include <vector>\n#include <SDL.h>\n",
    "pc/clock.hpp": "",
    "pc/poll_point.cpp": '#include "pc/chips/pic.hpp"\n',
    "pc/chips/pic.cpp": '#include "pc/poll_point.hpp"\n#include "pc/bios/rom.hpp"\n',
    "pc/bios/rom.hpp": '#include "pc/chips/pic.hpp"\n',
    "pc/host_view.hpp": '#include "pc/clock.hpp"\n',
    "kiosk/menu.cpp": '#include "pc/clock.hpp"\n#include "hosts/sdl.hpp"\n',
    "hosts/sdl.cpp": '#include "pc/host_view.hpp"\n#include "pc/clock.hpp"\n'
                     '#include "kiosk/menu.hpp"\n',
    "kiosk/a.hpp": '#include "kiosk/b.hpp"\n',
    "kiosk/b.hpp": '#include "kiosk/a.hpp"\n',
}
SELF_TEST_FAULTS = [
    "events/events includes <SDL.h>",
    "pc/chips/pic includes pc/bios/rom",
    "kiosk/menu includes hosts/sdl",
    "hosts/sdl includes pc/clock",
    "hosts/sdl includes kiosk/menu",
    "include cycle: kiosk/a -> kiosk/b -> kiosk/a",
    "include cycle: hosts/sdl -> kiosk/menu -> hosts/sdl",
    "include cycle: pc/bios/rom -> pc/chips/pic -> pc/bios/rom",
]


def self_test():
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in SELF_TEST_TREE.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        for name in list(SELF_TEST_TREE):
            header = (root / name).with_suffix(".hpp")
            if not header.exists():
                header.write_text("", encoding="utf-8")
        faults = check(root)
    found = [f for f in faults if any(f.startswith(want) for want in SELF_TEST_FAULTS)]
    missed = [w for w in SELF_TEST_FAULTS if not any(f.startswith(w) for f in faults)]
    extra = [f for f in faults if f not in found]
    for want in missed:
        print("self-test: not reported: " + want)
    for fault in extra:
        print("self-test: reported though allowed: " + fault)
    return 1 if missed or extra else 0


if __name__ == "__main__":
    if sys.argv[1] == "--self-test":
        sys.exit(self_test())
    sys.exit(1 if check(pathlib.Path(sys.argv[1])) else 0)
