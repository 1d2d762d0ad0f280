"""Reads a JSON Lines file with Python's own JSON reader and writes each object back in the
compact form, keys in the order read; prints every line that does not come back the same and
exits with status 1 if there was one."""
import json
import sys

differ = 0
with open(sys.argv[1], encoding="utf-8") as lines:
    for line in lines:
        line = line.rstrip("\n")
        again = json.dumps(json.loads(line), separators=(",", ":"), ensure_ascii=False)
        if again != line:
            differ += 1
            print(line)
sys.exit(1 if differ else 0)
