// The files the kiosk opens (its pictures and glyph files), run before the module starts:
// a folder of the site that its index.json lists, each file fetched when the kiosk opens it
// and, once the first picture is shown, the rest one after another in the background. The
// list is asked for at load and awaited only when the kiosk opens its first file.
// ?pictures=NAME picks the folder (default "pictures"); without a usable one the demo
// pictures ("demo") are shown, and a line says why. In the editor page (editor.html),
// ?editor=1 runs the kiosk on the files of the page around it instead: the exhibitor's
// pictures and the texts being edited, none fetched.
'use strict';

Module.kioskPictures = (function (status) {
  // A folder of this site: one plain name.
  const kFolderName = /^[A-Za-z0-9_-]{1,64}$/;
  // The list names at most a few hundred files, each by a DOS name (8.3, of the characters a
  // FAT directory takes but the space), and is no larger than such a list can be.
  const kMaxNames = 500;
  const kMaxListBytes = 32768;
  const kDosChar = "[A-Za-z0-9_\\-!#$%&'(){}@^~]";
  const kDosName = new RegExp(`^${kDosChar}{1,8}(\\.${kDosChar}{1,3})?$`);
  const kDemo = 'demo';
  // The largest file a 640 x 480 PCX can take (as kiosk-tour --check counts it): the header,
  // three planes of every row with each byte coded as a run of one (two bytes), a palette's
  // marker and colours. A larger picture is refused by its size, before it is read whole.
  const kLargestPicture = 128 + 3 * 2 * 640 * 480 + 1 + 768;
  const asked = new URLSearchParams(location.search).get('pictures');

  class Refused extends Error {
    constructor(text, missing = false) {
      super(text);
      this.missing = missing;
    }
  }

  // The response's bytes, refused past most: by the length the server declares, before any
  // is read, or else as soon as more than that has come. tooLarge(declared) makes the error,
  // declared being the declared length, or null when the bytes as they came were too many.
  async function readAtMost(response, most, tooLarge) {
    const declared = Number(response.headers.get('Content-Length'));
    if (declared > most) {
      response.body.cancel();
      throw tooLarge(declared);
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > most) {
        reader.cancel();
        throw tooLarge(null);
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // The response's bytes as text, read no further than the list's bound.
  async function readBounded(response, what) {
    const bytes = await readAtMost(response, kMaxListBytes, (declared) => new Refused(
        declared === null ? `${what} is refused: more than ${kMaxListBytes} bytes`
                          : `${what} is refused: ${declared} bytes, more than ${kMaxListBytes}`));
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch {
      throw new Refused(`${what} is refused: it is not UTF-8 text`);
    }
  }

  // {"files": [NAME, ...]}: upper-case name to the name as listed.
  function namesOf(text, what) {
    let list;
    try {
      list = JSON.parse(text);
    } catch {
      throw new Refused(`${what} is refused: it is not JSON`);
    }
    if (list === null || typeof list !== 'object' || !Array.isArray(list.files)) {
      throw new Refused(`${what} is refused: "files" is not a list of file names`);
    }
    if (list.files.length > kMaxNames) {
      throw new Refused(`${what} is refused: ${list.files.length} names, more than ${kMaxNames}`);
    }
    const names = new Map();
    list.files.forEach((name, i) => {
      if (typeof name !== 'string' || !kDosName.test(name)) {
        const shown = String(JSON.stringify(name)).slice(0, 40);
        throw new Refused(`${what} is refused: entry ${i + 1}, ${shown}, is not a DOS file ` +
                          'name (up to 8 letters or digits, a dot, up to 3 more)');
      }
      const key = name.toUpperCase();
      if (names.has(key)) throw new Refused(`${what} is refused: it names ${name} twice`);
      names.set(key, name);
    });
    return names;
  }

  async function readList(folder) {
    const what = folder + '/index.json';
    let response;
    try {
      response = await fetch(what, { cache: 'no-cache' });
    } catch (error) {
      throw new Refused(`${what} could not be fetched (${error.message})`);
    }
    if (!response.ok) {
      throw new Refused(`there is no ${what} (HTTP ${response.status})`, response.status === 404);
    }
    return namesOf(await readBounded(response, what), what);
  }

  async function choose() {
    // The demo pictures' list is asked for at once too, so that falling back costs no wait.
    const demo = readList(kDemo).then((names) => ({ names }), (error) => ({ error }));
    let folder = 'pictures';
    if (asked !== null && !kFolderName.test(asked)) {
      status.say(`?pictures=${JSON.stringify(asked).slice(0, 80)} is refused: a picture folder ` +
                 'is one folder of this site, named by letters A-Z, digits, "_" and "-"; ' +
                 'showing the demo pictures.');
      folder = null;
    } else if (asked !== null) {
      folder = asked;
    }
    if (folder !== null) {
      try {
        return { folder, names: await readList(folder) };
      } catch (error) {
        // A site without a pictures/ folder shows the demo pictures: nothing is wrong.
        if (asked !== null || !error.missing) {
          status.say(`${error.message}; showing the demo pictures.`);
        }
      }
    }
    const { names, error } = await demo;
    if (error) status.say(`${error.message}: the kiosk has no pictures.`);
    return { folder: kDemo, names: names || new Map() };
  }

  // The editor page's files (name to bytes), when the kiosk runs inside it.
  function editorFiles() {
    try {
      if (new URLSearchParams(location.search).get('editor') !== '1' || window.parent === window) {
        return null;
      }
      const files = window.parent.kioskEditorFiles;
      return typeof files === 'function' ? files() : null;
    } catch {
      return null;  // a page of another site
    }
  }

  function chooseEditor(files) {
    const names = new Map();
    const bytes = new Map();
    // Not a destructuring for-of: Debian's emscripten mangles one when it minifies.
    files.forEach((data, name) => {
      if (!/^[^/\\]+$/.test(name) || name.startsWith('.')) return;
      names.set(name.toUpperCase(), name);
      bytes.set(name, data);
    });
    return Promise.resolve({ folder: 'editor', names, bytes });
  }

  const inEditor = editorFiles();
  const chosen = inEditor ? chooseEditor(inEditor) : choose();  // asked for now, at load
  const fetches = new Map();  // upper-case name: the fetch of that file, done or under way

  // A picture's bytes, refused past kLargestPicture.
  function readPicture(response, file) {
    return readAtMost(response, kLargestPicture, (declared) => {
      const size = declared === null ? 'more than ' + kLargestPicture : declared;
      return new Refused(`${file} is refused: ${size} bytes, more than any 640 x 480 picture ` +
                         `can take (${kLargestPicture})`);
    });
  }

  // Upper-case names of pictures refused by their size: the kiosk finds them missing, and
  // the line that refused them is the one said.
  const refused = new Set();

  function fetchFile(source, name) {
    const key = name.toUpperCase();
    if (source.bytes) {
      if (!fetches.has(key)) FS.writeFile(`/${source.folder}/${name}`, source.bytes.get(name));
      fetches.set(key, Promise.resolve());
    }
    if (!fetches.has(key)) {
      fetches.set(key, (async () => {
        const file = `${source.folder}/${name}`;
        let data;
        try {
          const response = await fetch(`${source.folder}/${encodeURIComponent(name)}`);
          if (!response.ok) {
            status.say(`${file} could not be fetched (HTTP ${response.status})`);
            return;
          }
          data = /\.PCX$/i.test(name) ? await readPicture(response, file)
                                        : new Uint8Array(await response.arrayBuffer());
        } catch (error) {
          if (error instanceof Refused) {
            refused.add(key);
            status.say(error.message);
          } else {
            status.say(`${file} could not be fetched (${error.message})`);
          }
          return;
        }
        // A PCX file begins with its maker's byte, 0Ah, in a 128-byte header.
        if (/\.PCX$/i.test(name) && (data.length < 128 || data[0] !== 0x0a)) {
          status.say(`${file} is not a PCX picture`);
        }
        FS.writeFile(`/${source.folder}/${name}`, data);
      })());
    }
    return fetches.get(key);
  }

  let folderMade = false;

  // Called as the kiosk opens name: the folder's name in the module's file system, with the
  // file in it if the list names it.
  async function open(name) {
    const source = await chosen;
    if (!folderMade) {
      folderMade = true;
      FS.mkdir('/' + source.folder);
    }
    const listed = source.names.get(name.toUpperCase());
    if (listed !== undefined) await fetchFile(source, listed);
    return '/' + source.folder;
  }

  // The files not yet wanted, one after another, so that the next screens open at once.
  async function fetchAhead() {
    const source = await chosen;
    if (!folderMade) return;
    for (const name of source.names.values()) await fetchFile(source, name);
  }

  function missing(name) {
    chosen.then((source) => {
      if (refused.has(name.toUpperCase())) return;
      status.say(`the picture ${name} is missing from ${source.folder}/`);
    });
  }

  return { open, fetchAhead, missing };
})(Module.kioskStatus);
