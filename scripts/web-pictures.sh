#!/usr/bin/env bash
# Copies the pictures (and glyph files) of a folder into a web site's picture folder and
# writes its list, index.json, which the page reads to fetch them. The page takes a folder
# named by letters A-Z, digits, "_" and "-" only, and a list of at most 500 DOS (8.3) names:
# anything else is refused here, with the reason.
#   bash scripts/web-pictures.sh SOURCE_DIR SITE_DIR/FOLDER
set -euo pipefail
if [ "$#" -ne 2 ]; then
  echo "usage: $0 SOURCE_DIR SITE_DIR/FOLDER" >&2
  exit 2
fi
if [ ! -d "$1" ]; then
  echo "$0: the source folder $1 is not there" >&2
  exit 2
fi
folder=$(basename -- "$2")
if ! [[ "$folder" =~ ^[A-Za-z0-9_-]{1,64}$ ]]; then
  echo "$0: the page cannot use a folder named '$folder': name it with letters A-Z, digits," \
       "'_' and '-' only (then open the page with ?pictures=NAME)" >&2
  exit 2
fi
python3 - "$1" "$2" <<'PY'
import json
import os
import re
import shutil
import sys

source, dest = sys.argv[1], sys.argv[2]
dos_char = r"[A-Za-z0-9_\-!#$%&'(){}@^~]"
dos_name = re.compile(rf'{dos_char}{{1,8}}(\.{dos_char}{{1,3}})?')
max_names = 500
names = []
for name in sorted(os.listdir(source)):
    path = os.path.join(source, name)
    if name.startswith('.') or name == 'index.json' or not os.path.isfile(path):
        continue
    if not dos_name.fullmatch(name):
        sys.exit(f'web-pictures.sh: {path} is not named as DOS names a file (up to 8 letters or '
                 'digits, a dot, up to 3 more): rename it or move it out of the folder')
    if name.upper() in (n.upper() for n in names):
        sys.exit(f'web-pictures.sh: {path}: a DOS disk holds one file of this name, whatever '
                 'the letter case, and this folder has two')
    names.append(name)
if len(names) > max_names:
    sys.exit(f'web-pictures.sh: {source} holds {len(names)} files; the page takes at most '
             f'{max_names}')
os.makedirs(dest, exist_ok=True)
for name in names:
    shutil.copyfile(os.path.join(source, name), os.path.join(dest, name))
with open(os.path.join(dest, 'index.json'), 'w', encoding='utf-8') as out:
    json.dump({'files': names}, out, indent=1)
    out.write('\n')
print(f'{len(names)} files listed in {os.path.join(dest, "index.json")}')
PY
