#!/usr/bin/env bash
# Copies the pictures (and glyph files) of a folder into a web site's picture folder and
# writes its list, index.json, which the page reads to fetch them.
#   bash scripts/web-pictures.sh SOURCE_DIR SITE_DIR/pictures
set -euo pipefail
if [ "$#" -ne 2 ] || [ ! -d "$1" ]; then
  echo "usage: $0 SOURCE_DIR DEST_DIR" >&2
  exit 2
fi
mkdir -p -- "$2"
python3 - "$1" "$2" <<'PY'
import json
import os
import shutil
import sys

source, dest = sys.argv[1], sys.argv[2]
names = []
for name in sorted(os.listdir(source)):
    path = os.path.join(source, name)
    if name.startswith('.') or name == 'index.json' or not os.path.isfile(path):
        continue
    shutil.copyfile(path, os.path.join(dest, name))
    names.append(name)
with open(os.path.join(dest, 'index.json'), 'w', encoding='utf-8') as out:
    json.dump({'files': names}, out, ensure_ascii=False, indent=1)
    out.write('\n')
print(f'{len(names)} files listed in {os.path.join(dest, "index.json")}')
PY
