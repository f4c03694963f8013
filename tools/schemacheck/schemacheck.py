#!/usr/bin/env python3
"""Cross-checks the design-data schema against markdown field tables.

usage: schemacheck.py <markdown file> [<schema dir>]

Reads every markdown table whose header has a field column ("Field" or
"Name") and a type column ("Type" or "Encoding"), takes the record it
describes from the nearest preceding line that names one in backticks, and
diffs names, order, types and references with the schema. Also reads
"| Class | Fields in read order |" tables of family subclasses. Prints one line
per difference and exits 1 when there is any.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tablegen'))
import tablegen  # noqa: E402


def norm_type(text):
    """The schema's type text for a Type cell, and the table it refers to."""
    t = text.replace('`', '').replace('\u2212', '-').strip()
    t = re.sub(r'\bcfg\.', '', t)
    ref = None
    m = re.search(r'(?:\u2192|->)\s*([A-Za-z0-9_.]+)', t)
    if m:
        ref = m.group(1)
        t = t[:m.start()] + t[m.end():]
    t = re.sub(r'\(.*?\)', '', t)
    if not t.startswith('map<'):
        t = t.split(',')[0].split(';')[0]
    t = re.sub(r'\s+each$', '', t.strip())
    nullable = bool(re.match(r'^(nullable|optional)\b', t))
    t = re.sub(r'\b(nullable|optional|polymorphic|bean|record|enum)\s+', '', t)
    t = re.sub(r'^(\S+)\s+as\s+int\b.*$', r'\1', t)
    t = re.sub(r'^list of (.*)$', r'list<\1>', t.strip())
    t = re.sub(r'^vector$', 'vector3', t.strip())  # "vector (three floats)"
    t = re.sub(r'^locali[sz]ed text\b.*$', 'string', t)
    t = t.replace('Vector3', 'vector3').replace('Vector2', 'vector2').replace(' ', '')
    if t.count('>') > t.count('<'):
        t = t[:len(t) - (t.count('>') - t.count('<'))]
    if nullable and not t.endswith('?'):
        t += '?'
    return t, ref


def schema_type(f):
    return repr(f.type)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    md = sys.argv[1]
    schema_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'App', 'Config', 'Schema')
    s = tablegen.Schema()
    for name in sorted(os.listdir(schema_dir)):
        if name.endswith('.schema'):
            s.load(os.path.join(schema_dir, name))
    tables = {t.name: t for t in s.tables}
    lines = open(md, encoding='utf-8').read().split('\n')
    diffs, checked, i = [], set(), 0

    # A line that introduces a record: it starts with the record's (or its
    # table's) name, or says which record a table holds.
    intro = re.compile(r'^(?:- |\d+\. |(?:Shared |Nested )?(?:[Rr]ecord|[Bb]ean) )?`(?:cfg\.)?([A-Za-z_][A-Za-z0-9_.]*)`')
    holds = re.compile(r'table of `(?:cfg\.)?([A-Za-z_][A-Za-z0-9_.]*)`|record[s]? `(?:cfg\.)?([A-Za-z_][A-Za-z0-9_.]*)`')

    def record_for(j):
        while j >= 0:
            line = lines[j]
            m = holds.search(line)
            if m and (m.group(1) or m.group(2)) in s.records:
                return m.group(1) or m.group(2)
            m = intro.match(line)
            if m:
                n = m.group(1)
                if n in s.records:
                    return n
                if n in tables and tables[n].record in s.records:
                    return tables[n].record
            if line.startswith('#'):
                return None
            j -= 1
        return None

    while i < len(lines):
        head = [c.strip() for c in lines[i].strip().strip('|').split('|')] if lines[i].startswith('|') else []
        fcol = next((k for k, c in enumerate(head) if c in ('Field', 'Name')), None)
        tcol = next((k for k, c in enumerate(head) if c in ('Type', 'Encoding')), None)
        if head and head[0] == 'Class' and len(head) > 1 and head[1].startswith('Fields'):
            i += 2
            while i < len(lines) and lines[i].startswith('|'):
                cells = [c.strip() for c in lines[i].strip().strip('|').split('|')]
                name = re.sub(r'`|cfg\.', '', cells[0])
                fields = re.findall(r'`([A-Za-z0-9_]+)` \(([^)]*)\)', cells[1])
                r = s.records.get(name)
                if r is None:
                    diffs.append('%s:%d: record %s is not in the schema' % (md, i + 1, name))
                else:
                    checked.add(name)
                    got = [(f.name, schema_type(f)) for f in r.fields]
                    want = [(n, norm_type(t)[0]) for n, t in fields]
                    if got != want:
                        diffs.append('%s:%d: %s fields %s, schema has %s' % (md, i + 1, name, want, got))
                i += 1
            continue
        if fcol is None or tcol is None or i + 1 >= len(lines) or not lines[i + 1].startswith('|-'):
            i += 1
            continue
        start = i
        rows = []
        i += 2
        while i < len(lines) and lines[i].startswith('|'):
            cells = [c.strip() for c in lines[i].strip().strip('|').split('|')]
            if len(cells) > max(fcol, tcol):
                # "`A`, `B`, `C` | long each" stands for three fields.
                for fname in [n.strip() for n in cells[fcol].replace('`', '').split(',')]:
                    if re.search(r'_(Ref|Index|l10n_key)$', fname):
                        continue  # companions, not stored in the block
                    rows.append((i + 1, fname, cells[tcol]))
            i += 1
        name = record_for(start - 1)
        if name is None:
            continue  # not a record's field table
        r = s.records[name]
        checked.add(name)
        fields = r.fields
        if len(rows) != len(fields):
            diffs.append('%s:%d: %s has %d fields in the table, %d in the schema' % (
                md, start + 1, name, len(rows), len(fields)))
        for k, (no, fname, ftext) in enumerate(rows):
            if k >= len(fields):
                diffs.append('%s:%d: %s.%s is not in the schema' % (md, no, name, fname))
                continue
            f = fields[k]
            t, ref = norm_type(ftext)
            if f.name != fname:
                diffs.append('%s:%d: %s field %d is %s, schema has %s' % (md, no, name, k + 1, fname, f.name))
            if t != schema_type(f):
                diffs.append('%s:%d: %s.%s is %s, schema has %s' % (md, no, name, fname, t, schema_type(f)))
            # Tables that give references in prose leave the column bare.
            if ref is not None and ref != f.ref:
                diffs.append('%s:%d: %s.%s refers to %s, schema has %s' % (md, no, name, fname, ref, f.ref))
    for d in diffs:
        print(d)
    print('%d records checked, %d differences' % (len(checked), len(diffs)))
    return 1 if diffs else 0


if __name__ == '__main__':
    sys.exit(main())
