#!/usr/bin/env python3
"""Cuts Debian's Noto fonts down to the characters the game's catalogues use.

The interface draws Latin with the shipped Quicksand face and takes everything else from these
subsets: Cyrillic (and the pseudo-language's accented Latin) from Noto Sans, and Japanese,
Simplified Chinese and Korean each from its own face of Noto Sans CJK, which draw the same Han
characters differently. Each subset also keeps printable ASCII and common punctuation, so numbers
and names inside a translated text come from the same face as the text around them.

Usage: subset_fonts.py --po-dir po --catalogue assets/catalogue/catalogue.json --out DIR
           --pyftsubset PATH --noto-sans FILE --noto-cjk FILE
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# Printable ASCII, the pseudo-language's accented letters, and the punctuation translations use.
COMMON = ''.join(chr(c) for c in range(0x20, 0x7F)) + \
    'ÅƁÇÐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽåƀçðéƒĝĥîĵķļṁñöþǫŕšţûṽŵẋýž' + '«»…–—„“”‘’·\u00a0'
# Punctuation of CJK texts, in the CJK faces whatever the catalogues hold today.
CJK_PUNCTUATION = '、。，．：；？！「」『』（）〜ー・…“”‘’【】'

# Output file, source face (a file and its face number), the languages whose texts it draws.
FACES = [
    ('NotoSans-Bold-Subset.ttf', 'noto_sans', 0, ['ru']),
    ('NotoSansCJKjp-Bold-Subset.otf', 'noto_cjk', 0, ['ja']),
    ('NotoSansCJKkr-Bold-Subset.otf', 'noto_cjk', 1, ['ko']),
    ('NotoSansCJKsc-Bold-Subset.otf', 'noto_cjk', 2, ['zh_CN']),
]


def po_strings(path):
    """Every msgstr text of a .po file, escapes resolved."""
    texts, current, in_msgstr = [], [], False
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            m = re.match(r'^(msgstr(\[\d+\])?|msgid|msgid_plural|msgctxt)\s+"(.*)"$', line)
            if m:
                if in_msgstr:
                    texts.append(''.join(current))
                in_msgstr = m.group(1).startswith('msgstr')
                current = [m.group(3)]
            elif line.startswith('"') and line.endswith('"'):
                current.append(line[1:-1])
    if in_msgstr:
        texts.append(''.join(current))
    # Escapes stand for ASCII characters, which every subset keeps anyway.
    return [re.sub(r'\\(.)', r'\1', t) for t in texts]


def language_names(path):
    names = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or '\t' not in line:
                continue
            code, name = line.rstrip('\n').split('\t', 1)
            names[code] = name
    return names


def catalogue_names(path):
    """Display names of catalogue pictures per language ("names": {"de": ...})."""
    result = {}
    try:
        with open(path, encoding='utf-8') as f:
            doc = json.load(f)
    except (OSError, ValueError):
        return result
    for item in doc.get('items', []):
        for lang, text in (item.get('names') or {}).items():
            result.setdefault(lang, []).append(text)
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--po-dir', required=True)
    ap.add_argument('--catalogue', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--pyftsubset', required=True)
    ap.add_argument('--noto-sans', required=True)
    ap.add_argument('--noto-cjk', required=True)
    a = ap.parse_args()
    sources = {'noto_sans': a.noto_sans, 'noto_cjk': a.noto_cjk}
    names = language_names(os.path.join(a.po_dir, 'languages.tsv'))
    pictures = catalogue_names(a.catalogue)
    os.makedirs(a.out, exist_ok=True)
    for out, source, index, languages in FACES:
        text = set(COMMON)
        if source == 'noto_cjk':
            text |= set(CJK_PUNCTUATION)
        for lang in languages:
            po = os.path.join(a.po_dir, lang + '.po')
            for s in po_strings(po):
                text |= set(s)
            text |= set(names.get(lang, ''))
            for s in pictures.get(lang, []):
                text |= set(s)
        if source == 'noto_sans':
            # Every language's own name in the language window, where it is not Latin or CJK.
            for s in names.values():
                text |= {c for c in s if 0x400 <= ord(c) < 0x530}
        text.discard('\n')
        with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as t:
            t.write(''.join(sorted(text)))
            text_file = t.name
        try:
            subprocess.run([a.pyftsubset, sources[source], '--font-number=%d' % index,
                            '--text-file=' + text_file, '--layout-features=kern,liga,locl,ccmp,mark,mkmk',
                            '--no-hinting', '--output-file=' + os.path.join(a.out, out)],
                           check=True)
        finally:
            os.unlink(text_file)
    return 0


if __name__ == '__main__':
    sys.exit(main())
