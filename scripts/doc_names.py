#!/usr/bin/env python3
"""Checks the design documents' names.

  doc_names.py reach OLD.md [MAP.md] [--gone NAME ...]
      every backticked name and path-like word of OLD.md appears in MAP.md
      (docs/architecture.md by default) or in a docs/*.md file MAP.md links,
      but the names given after --gone, which must be absent from the code.
  doc_names.py code [FILE.md ...]
      every backticked name of the files (docs/*.md by default) that looks
      like code is found in the source tree; lists those that are not.
"""
import os, re, subprocess, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXT = r'(?:h|cpp|ini|mdb|sh|so|csv|TXT|svg|desktop|lzh|xlsx|cmake|md|txt|py)'
PATHY = re.compile(r'(?<![\w/.])(?:[\w.$~<>{}-]+/[\w.<>{}/-]*[\w>}]/?|[\w-]+\.' + EXT + r')(?![\w])')


def flat(text):
    return re.sub(r'\s+', ' ', text)


def spans(text):
    return [flat(s).strip() for s in re.findall(r'`([^`]+)`', text)]


def words(text):
    bare = re.sub(r'`[^`]+`', ' ', text)
    bare = re.sub(r'\]\([^)]*\)', ']', bare)  # link targets are checked apart
    return [w for w in PATHY.findall(bare) if not re.fullmatch(r'[\d/.-]+', w)]


def linked(map_path):
    text = open(map_path, encoding='utf-8').read()
    here = os.path.dirname(map_path)
    found = []
    for target in re.findall(r'\]\(([^)#]+\.md)\)', text):
        path = os.path.normpath(os.path.join(here, target))
        if os.path.exists(path) and path not in found:
            found.append(path)
    return text, found


def in_code(name):
    found = subprocess.run(['git', 'grep', '-q', '-w', '-F', name, '--', '.', ':!docs'], cwd=ROOT)
    return found.returncode == 0


def reach(old_path, map_path, gone=()):
    old = open(old_path, encoding='utf-8').read()
    text, topics = linked(map_path)
    corpus = flat(text + ' ' + ' '.join(open(t, encoding='utf-8').read() for t in topics))
    wanted = sorted(set(spans(old)) | set(words(old)))
    missing = [w for w in wanted if w not in corpus and w not in gone]
    print(f'{len(wanted)} names and paths in {old_path}; map and {len(topics)} linked topic files searched')
    for w in gone:
        state = 'still in the code' if in_code(w) else 'absent from the code'
        print(f'gone: {w} ({state})')
        if state != 'absent from the code':
            missing.append(w)
    for w in missing:
        print('missing:', w)
    print(f'{len(missing)} missing')
    return 1 if missing else 0


def looks_like_code(s):
    if re.search(r'<\w+>', s):  # a placeholder: records/ClsT<Name>.h
        return False
    return bool(re.fullmatch(r'[A-Za-z_][\w:./<>{},"* -]*', s)) and (
        '/' in s or '::' in s or '_' in s or re.search(r'[a-z][A-Z]|^[A-Z][a-z]+[A-Z]|^[A-Z]{2,}', s))


def code(files):
    sources = subprocess.run(['git', 'ls-files'], cwd=ROOT, capture_output=True, text=True).stdout.split()
    sources = [f for f in sources if not f.startswith('docs/')]
    known = set()
    for f in sources:
        known.update(re.split(r'[/.]', f))
        try:
            known.update(re.findall(r'\w+', open(os.path.join(ROOT, f), encoding='utf-8', errors='replace').read()))
        except OSError:
            pass
    bad = 0
    for md in files:
        for s in sorted(set(spans(open(md, encoding='utf-8').read()))):
            if not looks_like_code(s):
                continue
            if '/' in s and not s.startswith('/'):
                path = s.split('{')[0].rstrip('/')
                if os.path.exists(os.path.join(ROOT, path)) or any(f.startswith(path) for f in sources):
                    continue
            parts = [p for p in re.split(r'[^\w]+', s) if len(p) > 2]
            if parts and all(p in known for p in parts):
                continue
            print(f'{md}: not in the code: {s}')
            bad += 1
    return 1 if bad else 0


if __name__ == '__main__':
    if len(sys.argv) >= 3 and sys.argv[1] == 'reach':
        args = sys.argv[2:]
        gone = args[args.index('--gone') + 1:] if '--gone' in args else []
        args = args[:args.index('--gone')] if '--gone' in args else args
        sys.exit(reach(args[0], args[1] if len(args) > 1 else os.path.join(ROOT, 'docs/architecture.md'), gone))
    if len(sys.argv) >= 2 and sys.argv[1] == 'code':
        mds = sys.argv[2:] or sorted(os.path.join(ROOT, 'docs', f) for f in os.listdir(os.path.join(ROOT, 'docs')) if f.endswith('.md'))
        sys.exit(code(mds))
    print(__doc__)
    sys.exit(2)
