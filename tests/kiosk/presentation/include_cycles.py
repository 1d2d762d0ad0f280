"""Fails when a module of a source folder includes, directly or through others, a header of a
module whose source includes its own header back: the modules' includes must form no cycle.
A module is a file pair name.hpp / name.cpp; name.cpp's includes of the folder's headers are
its edges. Prints each cycle found."""
import pathlib
import re
import sys

folder = pathlib.Path(sys.argv[1])
prefix = sys.argv[2]  # how the folder's headers are included, e.g. "presentation/"
include = re.compile(r'#include "' + re.escape(prefix) + r'([a-z_0-9]+)\.hpp"')

edges = {}
for path in sorted(folder.glob("*.[hc]pp")):
    module = path.stem
    for name in include.findall(path.read_text(encoding="utf-8")):
        if name != module:
            edges.setdefault(module, set()).add(name)

cycles = []
state = {}  # 1: on the path, 2: done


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

for cycle in cycles:
    print("include cycle: " + " -> ".join(cycle))
print(f"{sum(len(e) for e in edges.values())} includes between modules, {len(cycles)} cycles")
sys.exit(1 if cycles else 0)
