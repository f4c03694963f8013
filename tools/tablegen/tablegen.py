#!/usr/bin/env python3
"""Generates the design-data records, tables, registry and writers from the
schema files (format: SCHEMA.md next to this script).

usage: tablegen.py <schema dir> <output dir>
"""
import os
import re
import sys

PRIMS = {
    'int': ('std::int32_t', 'ReadInt', 'WriteInt'),
    'long': ('std::int64_t', 'ReadLong', 'WriteLong'),
    'bool': ('bool', 'ReadBool', 'WriteBool'),
    'float': ('float', 'ReadFloat', 'WriteFloat'),
    'double': ('double', 'ReadDouble', 'WriteDouble'),
    'string': ('::cfg::Text', 'ReadText', 'WriteString'),
    'vector2': ('::cfg::Vector2', 'ReadVector2', 'WriteVector2'),
    'vector3': ('::cfg::Vector3', 'ReadVector3', 'WriteVector3'),
}
# The fewest bytes a value of each primitive takes in a block.
PRIM_BYTES = {'int': 1, 'long': 1, 'bool': 1, 'float': 4, 'double': 8, 'string': 1, 'vector2': 8, 'vector3': 12}
SHAPES = ('map', 'index', 'twokey', 'list', 'one')
KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq NULL TRUE FALSE EOF DOMAIN OVERFLOW UNDERFLOW errno assert'''.split())


class SchemaError(Exception):
    pass


# Interfaces a record implements besides the record base.
EXTRA_BASES = {'item.Simple': '::cfg::item::IAddItemInfo'}


def type_id(name):
    h = 0
    for unit in name.encode('utf-16-le').decode('utf-16-le'):
        h = (31 * h + ord(unit)) & 0xFFFFFFFF
    return h - (1 << 32) if h >= 1 << 31 else h


def ident(name):
    return name + '_' if name in KEYWORDS else name


def last_name(name):
    return ident(name.split('.')[-1])


def factory(name):
    return '%s::Deserialize%s' % (cpp_name(name), name.split('.')[-1])


def strip_cfg(name):
    return name[4:] if name.startswith('cfg.') else name


class Type:
    def __init__(self, kind, name=None, args=()):
        self.kind, self.name, self.args = kind, name, list(args)

    def __repr__(self):
        if self.kind in ('list', 'map'):
            return '%s<%s>' % (self.kind, ','.join(map(repr, self.args)))
        if self.kind == 'opt':
            return repr(self.args[0]) + '?'
        return self.name


def parse_type(text):
    text = text.strip()
    if text.endswith('?'):
        return Type('opt', args=[parse_type(text[:-1])])
    m = re.match(r'^(list|map)<(.*)>$', text)
    if m:
        inner, depth, parts, cur = m.group(2), 0, [], ''
        for ch in inner:
            if ch == '<':
                depth += 1
            elif ch == '>':
                depth -= 1
            if ch == ',' and depth == 0:
                parts.append(cur)
                cur = ''
            else:
                cur += ch
        parts.append(cur)
        if (m.group(1) == 'list') != (len(parts) == 1) or len(parts) > 2:
            raise SchemaError('bad type ' + text)
        return Type(m.group(1), args=[parse_type(p) for p in parts])
    if text in PRIMS:
        return Type('prim', text)
    return Type('named', strip_cfg(text))


class Field:
    def __init__(self, name, type_, ref, index, l10n, where):
        self.name, self.type, self.ref, self.index, self.l10n, self.where = name, type_, ref, index, l10n, where


class Record:
    def __init__(self, name, parent, declared_id, extras, source, where):
        self.name, self.parent, self.declared_id, self.extras = name, parent, declared_id, extras
        self.source, self.where, self.fields = source, where, []
        self.type_id = type_id(name)


class Table:
    def __init__(self, name, load, shape, record, keys, where):
        self.name, self.load, self.shape, self.record, self.keys, self.where = (
            name, load, shape, record, keys, where)
        self.block = name.lower().replace('.', '_')
        self.prop = name.split('.')[-1]


class Schema:
    def __init__(self):
        self.enums, self.enum_flags, self.families, self.records, self.tables = {}, {}, {}, {}, []
        self.sources = []

    def load(self, path):
        stem = os.path.splitext(os.path.basename(path))[0]
        self.sources.append(stem)
        cur, cur_kind = None, None
        for no, raw in enumerate(open(path, encoding='utf-8'), 1):
            where = '%s:%d' % (os.path.basename(path), no)
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            words = line.split()
            try:
                if cur_kind is not None:
                    if line == 'end':
                        cur, cur_kind = None, None
                    elif cur_kind == 'enum':
                        for part in line.split(','):
                            m = re.match(r'^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(-?\d+)\s*$', part)
                            if not m:
                                raise SchemaError('bad enum member "%s"' % part.strip())
                            self.enums[cur].append((m.group(1), int(m.group(2))))
                    else:
                        self.add_field(cur, words, where)
                    continue
                if words[0] == 'enum':
                    name = strip_cfg(words[1])
                    self.unique(name, where)
                    self.enums[name] = []
                    self.enum_flags[name] = 'flags' in words[2:]
                    cur, cur_kind = name, 'enum'
                elif words[0] == 'family':
                    name = strip_cfg(words[1])
                    self.unique(name, where)
                    self.families[name] = []
                elif words[0] == 'record':
                    m = re.match(r'^record\s+(\S+)(?:\s*:\s*(\S+))?((?:\s+\S+)*)$', line)
                    name, parent = strip_cfg(m.group(1)), m.group(2) and strip_cfg(m.group(2))
                    declared, extras = None, False
                    for opt in m.group(3).split():
                        if opt.startswith('id='):
                            declared = int(opt[3:].replace('\u2212', '-'))
                        elif opt == 'extras':
                            extras = True
                        else:
                            raise SchemaError('unknown record option ' + opt)
                    self.unique(name, where)
                    self.records[name] = Record(name, parent, declared, extras, stem, where)
                    cur, cur_kind = self.records[name], 'record'
                elif words[0] == 'table':
                    name, opts, rest = words[1], {}, []
                    for w in words[2:]:
                        if '=' in w:
                            k, v = w.split('=', 1)
                            opts[k] = v
                        else:
                            rest.append(w)
                    if len(rest) != 2 or rest[0] not in SHAPES:
                        raise SchemaError('table line needs a shape and a record')
                    unknown = set(opts) - {'load', 'key', 'keys'}
                    if unknown:
                        raise SchemaError('unknown table option ' + ', '.join(sorted(unknown)))
                    keys = opts.get('keys', opts.get('key', ''))
                    self.tables.append(Table(strip_cfg(name), int(opts['load']), rest[0], strip_cfg(rest[1]),
                                             [k for k in keys.split(',') if k], where))
                else:
                    raise SchemaError('unknown declaration ' + words[0])
            except SchemaError as e:
                raise SchemaError('%s: %s' % (where, e))
            except (IndexError, KeyError, ValueError, AttributeError) as e:
                raise SchemaError('%s: cannot read "%s" (%s)' % (where, line, e))
        if cur_kind is not None:
            raise SchemaError('%s: missing end' % path)

    def unique(self, name, where):
        if name in self.enums or name in self.families or name in self.records:
            raise SchemaError('%s declared twice' % name)

    def add_field(self, rec, words, where):
        name, type_text, ref, index, l10n = words[0], words[1], None, None, False
        i = 2
        while i < len(words):
            w = words[i]
            if w in ('->', '\u2192'):
                ref = strip_cfg(words[i + 1])
                i += 2
                continue
            if w.startswith('index='):
                index = w[6:]
            elif w == 'l10n':
                l10n = True
            else:
                raise SchemaError('unknown field option ' + w)
            i += 1
        if any(f.name == name for f in rec.fields):
            raise SchemaError('field %s twice in %s' % (name, rec.name))
        rec.fields.append(Field(name, parse_type(type_text), ref, index, l10n, where))

    # ---- checks ---------------------------------------------------------------------------------------------
    def check(self):
        errors = []
        for r in self.records.values():
            if r.declared_id is not None and r.declared_id != r.type_id:
                errors.append('%s: %s has type id %d, not %d' % (r.where, r.name, r.type_id, r.declared_id))
            if r.parent:
                if r.parent not in self.families:
                    errors.append('%s: %s derives from unknown family %s' % (r.where, r.name, r.parent))
                else:
                    self.families[r.parent].append(r)
            for f in r.fields:
                self.check_type(f.type, f, errors)
                if f.ref:
                    t = self.table_by_name(f.ref)
                    if t is None:
                        errors.append('%s: reference to unknown table %s' % (f.where, f.ref))
                    elif t.shape != 'map':
                        errors.append('%s: reference to %s, which is not a map table' % (f.where, f.ref))
                if f.index:
                    el = f.type.args[0] if f.type.kind == 'list' else None
                    if el is None or el.kind != 'named' or el.name not in self.records or not any(
                            x.name == f.index for x in self.records[el.name].fields):
                        errors.append('%s: index=%s needs a list of records with that field' % (f.where, f.index))
                if f.l10n and repr(f.type) != 'string':
                    errors.append('%s: l10n on a field that is not a string' % f.where)
                if ident(f.name) == r.name.split('.')[-1]:
                    errors.append('%s: field named like its class' % f.where)
        for fam, subs in self.families.items():
            ids = {}
            for s in subs:
                if s.type_id in ids:
                    errors.append('%s: type id of %s collides with %s' % (s.where, s.name, ids[s.type_id]))
                ids[s.type_id] = s.name
        loads = sorted(t.load for t in self.tables)
        if loads != list(range(1, len(loads) + 1)):
            errors.append('table load numbers must run 1..%d without gaps' % len(loads))
        names = [t.name for t in self.tables]
        props = [t.prop for t in self.tables]
        if len(set(names)) != len(names) or len(set(props)) != len(props):
            errors.append('table names and property names must be unique')
        for t in self.tables:
            rec = self.records.get(t.record)
            if rec is None:
                continue
            need = {'map': 1, 'index': None, 'twokey': 2, 'list': 0, 'one': 0}[t.shape]
            if need is not None and len(t.keys) != need or (t.shape == 'index' and not t.keys):
                errors.append('%s: wrong number of keys for a %s table' % (t.where, t.shape))
            for k in t.keys:
                f = next((x for x in rec.fields if x.name == k), None)
                if f is None:
                    errors.append('%s: %s has no field %s' % (t.where, rec.name, k))
                elif not self.is_key_type(f.type):
                    errors.append('%s: key %s must be int, string or an enum' % (t.where, k))
            if t.shape == 'map' and rec.fields and t.keys and rec.fields[0].name != t.keys[0]:
                errors.append('%s: a map table is keyed by its first field' % t.where)
        if errors:
            raise SchemaError('\n'.join(errors))

    def check_type(self, t, f, errors):
        if t.kind == 'named' and not (t.name in self.enums or t.name in self.records or t.name in self.families):
            errors.append('%s: unknown type %s' % (f.where, t.name))
        for a in t.args:
            self.check_type(a, f, errors)
        if t.kind == 'map' and not self.is_key_type(t.args[0]):
            errors.append('%s: map key must be int, string or an enum' % f.where)

    def is_key_type(self, t):
        return (t.kind == 'prim' and t.name in ('int', 'string')) or (t.kind == 'named' and t.name in self.enums)

    def table_by_name(self, name):
        return next((t for t in self.tables if t.name == name), None)


# ---- C++ emission -----------------------------------------------------------------------------------------------

def cpp_name(name):
    return '::cfg::' + '::'.join(ident(p) for p in name.split('.'))


class Gen:
    def __init__(self, s):
        self.s = s

    # types
    def cpp(self, t):
        if t.kind == 'prim':
            return PRIMS[t.name][0]
        if t.kind == 'named':
            if t.name in self.s.families:
                return '::cfg::FamilyPtr<%s>' % cpp_name(t.name)
            return cpp_name(t.name)
        if t.kind == 'list':
            return '::cfg::List<%s>' % self.cpp(t.args[0])
        if t.kind == 'map':
            return '::cfg::OrderedMap<%s, %s>' % (self.cpp(t.args[0]), self.cpp(t.args[1]))
        inner = t.args[0]
        if inner.kind == 'named' and inner.name in self.s.families:
            return self.cpp(inner)  # an absent family value is a null pointer
        if inner.kind == 'named' and inner.name in self.s.records:
            return '::cfg::Optional<%s>' % self.cpp(inner)  # only a present one takes room
        return 'std::optional<%s>' % self.cpp(inner)

    def is_family(self, t):
        return t.kind == 'named' and t.name in self.s.families

    def is_record(self, t):
        return t.kind == 'named' and t.name in self.s.records

    def is_enum(self, t):
        return t.kind == 'named' and t.name in self.s.enums

    # Enums are stored as int: a row may hold a value its enum does not
    # declare (other design data), and it reads back as that number.
    def enum_storage(self, name):
        return 'std::int32_t', -(1 << 31), (1 << 31) - 1

    def enum_bytes(self, name):
        return 4

    def is_flag(self, t):
        return t.kind == 'prim' and t.name == 'bool'

    def key_cpp(self, t):
        return self.cpp(t)

    def lookup_cpp(self, t):
        return 'std::string_view' if t.kind == 'prim' and t.name == 'string' else self.cpp(t)

    # reading
    # `c` is what reads: the buffer `b`, or the row's reader `r` for the
    # values it reads alone (see reads_alone).
    def read_expr(self, t, c='b', check=True):
        mark = '' if check else '<false>'
        if t.kind == 'prim':
            return '%s.%s%s()' % (c, PRIMS[t.name][1], mark)
        if self.is_enum(t):
            return 'static_cast<%s>(%s.ReadInt%s())' % (cpp_name(t.name), c, mark)
        if self.is_family(t):
            return '%s(b)' % factory(t.name)
        if self.is_record(t):
            return '%s(b)' % factory(t.name) if c == 'b' else '%s(%s)' % (cpp_name(t.name), c)
        return None

    def value_expr(self, t, c='b', check=True):
        e = self.read_expr(t, c, check)
        if e is not None:
            return e
        if t.kind == 'list':
            el = t.args[0]
            # A reader's list inlines its element reads, so the reader's
            # position never leaves its registers.
            inline = '() __attribute__((always_inline))' if c == 'r' else ''
            most = self.fixed_bytes(el)
            if c == 'r' and most is not None:
                # Fixed-width elements: one check of the most the whole list
                # can take, where the block has it, instead of one each.
                return '::cfg::ReadFixedList<%s, %d>(r, %d, [&r]%s { return %s; }, [&r]%s { return %s; })' % (
                    self.cpp(el), most, self.min_bytes(el), inline, self.value_expr(el, c), inline,
                    self.value_expr(el, c, False))
            return '::cfg::ReadList<%s>(%s, %d, [&%s]%s { return %s; })' % (
                self.cpp(el), c, self.min_bytes(el), c, inline, self.value_expr(el, c))
        if t.kind == 'map':
            k, v = t.args
            return '::cfg::ReadMap<%s, %s>(b, %d, [&b] { return %s; }, [&b] { return %s; })' % (
                self.cpp(k), self.cpp(v), self.min_bytes(k) + self.min_bytes(v), self.value_expr(k),
                self.value_expr(v))
        inner = t.args[0]
        if self.is_family(inner):
            return '(%s.ReadBool() ? %s : %s())' % (c, self.value_expr(inner, c), self.cpp(t))
        if self.is_record(inner):
            return '(%s.ReadBool() ? ::cfg::ReadOptional<%s>(%s) : %s())' % (c, self.cpp(inner), c, self.cpp(t))
        return '(%s.ReadBool() ? %s(%s) : %s())' % (c, self.cpp(t), self.value_expr(inner, c), self.cpp(t))

    # Values a row's reader reads without the buffer: numbers, texts, enums,
    # nested records read inline (see reads_inline), and lists and optional
    # values of them. Families and maps read through the buffer.
    def reads_alone(self, t):
        if t.kind == 'prim' or self.is_enum(t):
            return True
        if self.is_record(t):
            return self.reads_inline(self.s.records[t.name])
        if t.kind in ('list', 'opt'):
            return self.reads_alone(t.args[0])
        return False

    # A nested record is read by its parent's reader, its fields inlined in
    # the parent's body, so the position stays in registers and no reader is
    # made for it. Not a family's subclass (reached through its family's
    # reader), nor a record that holds itself (it could not be inlined).
    def reads_inline(self, r):
        if not hasattr(self, '_inline'):
            self._inline = {}
        if r.name not in self._inline:
            self._inline[r.name] = not r.parent and bool(r.fields) and not self.holds_itself(r)
        return self._inline[r.name]

    def holds_itself(self, r):
        def reached(t, out):
            if self.is_record(t) and not self.s.records[t.name].parent:
                out.add(t.name)
            for a in t.args:
                reached(a, out)
        seen, todo = set(), [r.name]
        while todo:
            nested = set()
            for f in self.s.records[todo.pop()].fields:
                reached(f.type, nested)
            if r.name in nested:
                return True
            todo += [n for n in nested if n not in seen]
            seen |= nested
        return False

    def is_number(self, t):
        return (t.kind == 'prim' and t.name not in ('string', 'vector2', 'vector3')) or self.is_enum(t)

    # The alignment of a member of this type (a list is twelve bytes on four).
    def align(self, t):
        if t.kind == 'prim':
            return {'long': 8, 'double': 8, 'string': 8, 'bool': 1}.get(t.name, 4)
        if self.is_enum(t):
            return self.enum_bytes(t.name)
        if t.kind == 'list':
            return 4
        if t.kind == 'opt':
            if self.is_record(t.args[0]):
                return 8
            return self.align(t.args[0])
        if self.is_record(t):
            return self.record_align(self.s.records[t.name])
        return 8  # family pointers, maps

    def record_align(self, r):
        return 8  # every record carries a vtable

    # (alignment, declaration) of a record's members in field order. A bool
    # is a one-bit field (alignment 0, so they sort last and share bytes).
    def record_members(self, r):
        members = []
        for f in r.fields:
            if self.is_flag(f.type):
                members.append((0, '    bool %s : 1 {};' % ident(f.name)))
                continue
            members.append((self.align(f.type), '    %s %s{};' % (self.cpp(f.type), ident(f.name))))
            if f.ref:
                target, _ = self.ref_target(f)
                if f.type.kind == 'list':
                    members.append((4, '    ::cfg::List<const %s*> %s_Ref;' % (target, f.name)))
                else:
                    members.append((8, '    const %s* %s_Ref = nullptr;' % (target, f.name)))
            if f.index:
                el = self.s.records[f.type.args[0].name]
                kf = next(x for x in el.fields if x.name == f.index)
                members.append((8, '    ::cfg::OrderedMap<%s, const %s*> %s_Index;' % (
                    self.cpp(kf.type), cpp_name(el.name), f.name)))
        return members

    # The fewest bytes a value takes, which bounds how many a count may claim.
    def min_bytes(self, t):
        if t.kind == 'prim':
            return PRIM_BYTES[t.name]
        if self.is_enum(t) or self.is_family(t) or t.kind in ('list', 'map', 'opt'):
            return 1
        return max(1, self.record_min_bytes(self.s.records[t.name]))

    def record_min_bytes(self, r):
        return sum(self.min_bytes(f.type) + (1 if f.l10n else 0) for f in r.fields)

    # writing
    def write(self, t, e, d):
        if t.kind == 'prim':
            return 'w.%s(%s);' % (PRIMS[t.name][2], e)
        if self.is_enum(t):
            return 'w.WriteInt(static_cast<std::int32_t>(%s));' % e
        if self.is_family(t):
            return '::cfg::WriteFamily(w, %s.get());' % e
        if self.is_record(t):
            return '::cfg::Write(w, %s);' % e
        if t.kind == 'list':
            return ('w.WriteSize(static_cast<std::int32_t>(%s.size())); for (const auto& e%d : %s) { %s }' % (
                e, d, e, self.write(t.args[0], 'e%d' % d, d + 1)))
        if t.kind == 'map':
            return ('w.WriteSize(static_cast<std::int32_t>(%s.size())); for (const auto& [k%d, v%d] : %s) { %s %s }'
                    % (e, d, d, e, self.write(t.args[0], 'k%d' % d, d + 1), self.write(t.args[1], 'v%d' % d, d + 1)))
        inner = t.args[0]
        has = '(%s != nullptr)' % e if self.is_family(inner) else '%s.has_value()' % e
        return 'w.WriteBool(%s); if (%s) { %s }' % (has, has, self.write(inner, '(*%s)' % e if not self.is_family(
            inner) else e, d + 1))

    # debug text
    def text(self, t, e, d):
        if t.kind == 'prim':
            return 's += ::cfg::DebugText::Of(%s);' % e
        if self.is_enum(t):
            return 's += ::cfg::DebugText::Enum(NameOf(%s), static_cast<std::int32_t>(%s));' % (e, e)
        if self.is_family(t):
            return 'if (%s) s += %s->ToString();' % (e, e)
        if self.is_record(t):
            return 's += %s.ToString();' % e
        if t.kind == 'list':
            return ('s += "["; { bool f%d = true; for (const auto& e%d : %s) { if (!f%d) s += ","; f%d = false; %s } } '
                    's += "]";' % (d, d, e, d, d, self.text(t.args[0], 'e%d' % d, d + 1)))
        if t.kind == 'map':
            return ('s += "{"; for (const auto& [k%d, v%d] : %s) { %s s += ":"; %s s += ","; } s += "}";' % (
                d, d, e, self.text(t.args[0], 'k%d' % d, d + 1), self.text(t.args[1], 'v%d' % d, d + 1)))
        inner = t.args[0]
        if self.is_family(inner):
            return self.text(inner, e, d)
        return 'if (%s) { %s }' % (e, self.text(inner, '(*%s)' % e, d + 1))

    # nested records, for resolve and translate
    def nested(self, t, e, call, d):
        if self.is_family(t):
            return 'if (%s) %s->%s;' % (e, e, call)
        if self.is_record(t):
            return '%s.%s;' % (e, call)
        if t.kind == 'list':
            inner = self.nested(t.args[0], 'e%d' % d, call, d + 1)
            return ('for (auto& e%d : %s) { %s }' % (d, e, inner)) if inner else ''
        if t.kind == 'opt':
            inner = t.args[0]
            if self.is_family(inner):
                return self.nested(inner, e, call, d)
            x = self.nested(inner, '(*%s)' % e, call, d + 1)
            return ('if (%s) { %s }' % (e, x)) if x else ''
        return ''  # maps hold no records in this schema

    def ref_target(self, f):
        t = self.s.table_by_name(f.ref)
        if t.record in self.s.records:
            return cpp_name(t.record), t
        return '::cfg::TableRecord', t

    # The most bytes a value of fixed width takes, or None.
    def fixed_bytes(self, t):
        if self.is_enum(t):
            return 5
        if t.kind == 'prim':
            return {'int': 5, 'long': 9, 'bool': 1, 'float': 4, 'double': 8, 'vector2': 8, 'vector3': 12}.get(t.name)
        return None

    # From steps[i], the run of values one check of its most bytes covers:
    # fixed values, and the length of a text after them. Steps are (most
    # bytes when fixed and checked with the others, whether such a text).
    @staticmethod
    def checked_run(steps, i):
        j, most = i, 0
        while j < len(steps) and steps[j][0] is not None:
            most += steps[j][0]
            j += 1
        if j < len(steps) and steps[j][1]:
            most += 5
            j += 1
        return j, most

    # A row's constructor. Members are declared widest first, not in block
    # order, so they are read in the body, where the order is the block's. A
    # member that is not a number still holds its empty default, which owns
    # nothing: once the value is read (a read may throw, and the member is
    # then destroyed as it stands), it is moved in over the default, with no
    # release of it.
    # A record read inline (reads_inline) has its fields read by ReadRow,
    # which its constructor from a buffer and the one from a parent's reader
    # call: the reader holds the position before and after it.
    def row_reader(self, r, q, last):
        if self.reads_inline(r):
            return ['%s::%s(::cfg::TableBuffer& b) {' % (q, last), '    ::cfg::RowReader r(b);', '    ReadRow(r);',
                    '    r.Park();']
        return self.row_reads(r, '%s::%s(::cfg::TableBuffer& b) {' % (q, last), '    ::cfg::RowReader r(b);', True)

    def inline_reader(self, r):
        q = cpp_name(r.name)[2:]
        last = ident(r.name.split('.')[-1])
        body = self.row_reads(r, '[[gnu::always_inline]] inline void %s::ReadRow(::cfg::RowReader& r) {' % q,
                              '    [[maybe_unused]] ::cfg::TableBuffer& b = r.Buffer();', False)
        if any(f.index for f in r.fields):
            body.append('    BuildIndexes(r.GetArena());')
        body.append('}')
        body.append('[[gnu::always_inline]] inline %s::%s(::cfg::RowReader& r) {\n    ReadRow(r);\n}' % (q, last))
        return body

    # The reads of a record's fields in block order, after `head` and `made`
    # (the statement that makes the reader r); `park` ends with the position
    # handed back to the buffer, else with r holding it.
    def row_reads(self, r, head, made, park):
        # Each read: whether the row's reader reads it alone, the most bytes
        # it takes when fixed, whether it is a text, and its statements.
        steps = []

        def place(member, cpp, expr):
            return ['{', '    %s read = %s;' % (cpp, expr), '    ::new (&%s) %s(std::move(read));' % (member, cpp), '}']

        for f in r.fields:
            if f.l10n:
                steps.append((True, None, True, lambda check, f=f: place(
                    '%s_l10n_key_' % f.name, '::cfg::Text', 'r.ReadText%s()' % ('' if check else '<false>'))))
            alone = self.reads_alone(f.type)
            c = 'r' if alone else 'b'
            text = f.type.kind == 'prim' and f.type.name == 'string'
            if self.is_number(f.type):
                emit = lambda check, f=f, c=c: ['%s = %s;' % (ident(f.name), self.value_expr(f.type, c, check))]
            else:
                emit = lambda check, f=f, c=c: place(ident(f.name), self.cpp(f.type), self.value_expr(f.type, c, check))
            steps.append((alone, self.fixed_bytes(f.type) if alone else None, text, emit))

        body = [head, made]
        add = lambda lines, pad='    ': body.extend(pad + x for x in lines)
        # The reader hands the position back to the buffer for the values
        # only the buffer reads, and takes it again after. A run of fixed
        # fields, and the length of a text after them, is checked once for
        # the most bytes it can take; where the block has fewer left, each
        # read checks its own.
        parked, i = False, 0
        while i < len(steps):
            alone = steps[i][0]
            if not alone:
                if not parked:
                    body.append('    r.Park();')
                    parked = True
                add(steps[i][3](True))
                i += 1
                continue
            if parked:
                body.append('    r.Resume();')
                parked = False
            j, most = self.checked_run([(x[1], x[0] and x[2]) for x in steps], i)
            if j - i < 2:
                add(steps[i][3](True))
                i += 1
                continue
            body.append('    if (r.Has(%d)) [[likely]] {' % most)
            for k in range(i, j):
                add(steps[k][3](False), '        ')
            body.append('    } else {')
            for k in range(i, j):
                add(steps[k][3](True), '        ')
            body.append('    }')
            i = j
        if park and not parked:
            body.append('    r.Park();')
        if not park and parked:
            body.append('    r.Resume();')
        return body

    # ---- records header ------------------------------------------------------------------------------------
    def order_records(self):
        s = self.s
        done, order, visiting = set(), [], set()

        def deps(t, out):
            if t.kind == 'named' and t.name in s.records:
                out.add(t.name)
            for a in t.args:
                deps(a, out)

        def visit(name):
            if name in done:
                return
            if name in visiting:
                raise SchemaError('records contain each other: ' + name)
            visiting.add(name)
            r = s.records[name]
            need = set()
            for f in r.fields:
                deps(f.type, need)
            for n in sorted(need):
                visit(n)
            visiting.discard(name)
            done.add(name)
            order.append(r)

        for name in s.records:
            visit(name)
        return order

    def namespace_wrap(self, name, body):
        parts = name.split('.')[:-1]
        ns = '::'.join(['cfg'] + [ident(p) for p in parts])
        return 'namespace %s {\n%s\n}  // namespace %s\n' % (ns, body, ns)

    def records_header(self):
        s = self.s
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#pragma once',
               '#include <cstdint>', '#include <memory>', '#include <optional>', '#include <string>',
               '#include <vector>', '', '#include "App/Config/TableBuffer.h"', '#include "App/Config/OrderedMap.h"',
               '#include "App/Config/RowStorage.h"', '#include "App/Config/TableRecord.h"',
               '#include "App/Config/item/IAddItemInfo.h"', '#include "App/Config/TableViews.h"', '']
        for name in list(s.records) + list(s.families):
            out.append(self.namespace_wrap(name, 'struct %s;' % ident(name.split('.')[-1])))
        for name, members in s.enums.items():
            last = ident(name.split('.')[-1])
            body = 'enum class %s : %s {\n%s\n};\nconst char* NameOf(%s v);' % (
                last, self.enum_storage(name)[0], '\n'.join('    %s = %d,' % (ident(m), v) for m, v in members), last)
            out.append(self.namespace_wrap(name, body))
        out.append('namespace cfg {')
        out.append('class RowReader;')
        out.append('}  // namespace cfg\n')
        for name in s.families:
            last = ident(name.split('.')[-1])
            body = ('struct %s : ::cfg::TableRecord {\n'
                    '    // Reads the type id, then the subclass it names.\n'
                    '    static ::cfg::FamilyPtr<%s> Deserialize%s(::cfg::TableBuffer& b);\n'
                    '    std::string ToString() const override { return "{ }"; }\n'
                    '    virtual void Resolve(const ::cfg::Tables&, ::cfg::Arena*) {}\n'
                    '    virtual void TranslateText(const ::cfg::Translator&, ::cfg::Arena*) {}\n'
                    '};') % (last, last, name.split('.')[-1])
            out.append(self.namespace_wrap(name, body))
        for r in self.order_records():
            out.append(self.namespace_wrap(r.name, self.record_decl(r)))
        return '\n'.join(out) + '\n'

    def record_decl(self, r):
        last = ident(r.name.split('.')[-1])
        base = ' : ' + (cpp_name(r.parent) if r.parent else '::cfg::TableRecord')
        if r.name in EXTRA_BASES:
            base += ', ' + EXTRA_BASES[r.name]
        # Resolving and translating are virtual only in a family.
        ov = ' override' if r.parent else ''
        lines = ['struct %s%s%s {' % (last, '' if r.extras else ' final', base),
                 '    static constexpr std::int32_t kTypeId = %d;' % r.type_id]
        # Widest first, so a row has no padding between its members; the
        # constructor still reads in block order.
        lines += [m for _, m in sorted(self.record_members(r), key=lambda m: -m[0])]
        # A translation key is read with its text and only read after.
        keys = [f.name for f in r.fields if f.l10n]
        lines += ['    const ::cfg::Text& %s_l10n_key() const { return %s_l10n_key_; }' % (k, k) for k in keys]
        if not r.extras:
            lines.append('    %s() = default;' % last)
        lines.append('    explicit %s(::cfg::TableBuffer& b);' % last)
        lines.append('    static %s Deserialize%s(::cfg::TableBuffer& b) { return %s(b); }' % (
            last, r.name.split('.')[-1], last))
        if self.reads_inline(r):
            lines.append('    // Read by a parent row\'s reader (only in the generated readers).')
            lines.append('    inline explicit %s(::cfg::RowReader& r);' % last)
        lines += ['    %s(%s&&) noexcept = default;' % (last, last),
                  '    %s& operator=(%s&&) noexcept = default;' % (last, last),
                  '    std::string ToString() const override;',
                  '    std::int32_t GetTypeId() const override { return kTypeId; }',
                  '    void Resolve(const ::cfg::Tables& tables, ::cfg::Arena* arena)%s;' % ov,
                  '    void TranslateText(const ::cfg::Translator& translator, ::cfg::Arena* arena)%s;' % ov]
        if any(f.index for f in r.fields):
            lines.append('    void BuildIndexes(::cfg::Arena* arena = nullptr);')
        if self.reads_inline(r):
            lines += ['', 'private:', '    inline void ReadRow(::cfg::RowReader& r);', '', 'public:']
        if keys:
            lines += ['', 'private:'] + ['    ::cfg::Text %s_l10n_key_;' % k for k in keys] + ['', 'public:']
        if r.extras:
            lines.append('#include "App/Config/Extras/%s.inc"' % r.name.replace('.', '_'))
        lines.append('};')
        return '\n'.join(lines)

    # The reads of the records read inline, for every generated reader's source.
    def record_reads_header(self):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#pragma once',
               '#include "App/Config/Gen/Records.h"',
               '#include "App/Config/RowReader.h"', '', '// NOLINTBEGIN', '']
        for r in self.s.records.values():
            if self.reads_inline(r):
                out += self.inline_reader(r)
        out += ['', '// NOLINTEND']
        return '\n'.join(out) + '\n'

    def records_source(self, stem):
        s = self.s
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.',
               '#include "App/Config/Gen/Records.h"', '',
               '#include "App/Config/DebugText.h"', '#include "App/Config/Gen/TableClasses.h"',
               '#include "App/Config/Gen/RecordReads.h"',
               '#include "App/Config/RowReader.h"', '#include "App/Config/Tables.h"', '', '// NOLINTBEGIN', '']
        for r in s.records.values():
            if r.source != stem:
                continue
            q = cpp_name(r.name)[2:]
            last = ident(r.name.split('.')[-1])
            if r.fields:
                body = self.row_reader(r, q, last)
                if any(f.index for f in r.fields) and not self.reads_inline(r):
                    body.append('    BuildIndexes(b.GetArena());')
            else:
                body = ['%s::%s(::cfg::TableBuffer& b) {' % (q, last), '    (void)b;']
            body.append('}')
            if any(f.index for f in r.fields):
                body.append('void %s::BuildIndexes(::cfg::Arena* arena) {' % q)
                for f in r.fields:
                    if f.index:
                        body.append('    %s_Index.Reserve(%s.size(), arena);' % (f.name, ident(f.name)))
                        body.append('    for (const auto& e : %s) %s_Index.Add(e.%s, &e);' % (
                            ident(f.name), f.name, ident(f.index)))
                body.append('}')
            body.append('std::string %s::ToString() const {' % q)
            if r.fields:
                body.append('    std::string s = "{ ";')
                for f in r.fields:
                    body.append('    s += "%s:"; %s s += ",";' % (f.name, self.text(f.type, ident(f.name), 0)))
                body.append('    s += "}";\n    return s;')
            else:
                body.append('    return "{ }";')
            body.append('}')
            body.append('void %s::Resolve(const ::cfg::Tables& tables, ::cfg::Arena* arena) {' % q)
            used = False
            for f in r.fields:
                if f.ref:
                    used = True
                    target, t = self.ref_target(f)
                    getter = 'tables.%s()' % ident(t.prop)
                    if f.type.kind == 'list':
                        body.append('    %s_Ref = ::cfg::ResolveList<const %s*>(%s, arena, [&tables](const auto& k) { '
                                    'return %s->GetOrDefault(k); });' % (f.name, target, ident(f.name), getter))
                    else:
                        body.append('    %s_Ref = %s->GetOrDefault(%s);' % (f.name, getter, ident(f.name)))
                n = self.nested(f.type, ident(f.name), 'Resolve(tables, arena)', 0)
                if n:
                    used = True
                    body.append('    ' + n)
            if not used:
                body.append('    (void)tables;')
            body.append('    (void)arena;')
            body.append('}')
            body.append('void %s::TranslateText(const ::cfg::Translator& translator, ::cfg::Arena* arena) {' % q)
            used = False
            for f in r.fields:
                if f.l10n:
                    used = True
                    body.append('    %s = ::cfg::Translated(translator, %s_l10n_key_, %s, arena);' % (
                        ident(f.name), f.name, ident(f.name)))
                n = self.nested(f.type, ident(f.name), 'TranslateText(translator, arena)', 0)
                if n:
                    used = True
                    body.append('    ' + n)
            if not used:
                body.append('    (void)translator;')
            body.append('    (void)arena;')
            body.append('}')
            out.append('\n'.join(body) + '\n')
        if stem == s.sources[0]:
            out.append(self.shared_source())
        out.append('// NOLINTEND')
        return '\n'.join(out) + '\n'

    def shared_source(self):
        s = self.s
        out = []
        for name, members in s.enums.items():
            q = cpp_name(name)
            ns = '::'.join(q.split('::')[:-1])[2:]
            cases = ''.join('        case %s::%s: return "%s";\n' % (q, ident(m), m)
                            for m, _ in self.first_members(members))
            out.append('const char* %s::NameOf(%s v) {\n    switch (v) {\n%s        default: return nullptr;\n    }\n}'
                       % (ns, q, cases) if members else
                       'const char* %s::NameOf(%s) { return nullptr; }' % (ns, q))
        for fam, subs in s.families.items():
            q = cpp_name(fam)
            cases = ''.join('        case %s::kTypeId: return ::cfg::MakeFamily<%s, %s>(b);\n' % (
                cpp_name(x.name), q, cpp_name(x.name)) for x in subs)
            out.append('::cfg::FamilyPtr<%s> %s::Deserialize%s(::cfg::TableBuffer& b) {\n'
                       '    switch (b.ReadInt()) {\n%s        default: break;\n    }\n'
                       '    throw ::cfg::TableFormatError();\n}' % (q, q[2:], fam.split('.')[-1], cases))
        return '\n\n'.join(out) + '\n'

    # Writers of every record in the table encoding, for fixtures and tools;
    # the records themselves only read.
    def writers_header(self):
        s = self.s
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#pragma once', '',
               '#include "App/Config/BlockWriter.h"', '#include "App/Config/Gen/Records.h"', '', 'namespace cfg {', '',
               '// A record\'s fields (no type id); a family value\'s type id, then its fields.']
        for name in list(s.records) + list(s.families):
            out.append('void Write(BlockWriter& w, const %s& value);' % cpp_name(name))
        out += ['// A family value by its base; fails on null.',
                'void WriteFamily(BlockWriter& w, const TableRecord* value);', '', '}  // namespace cfg']
        return '\n'.join(out) + '\n'

    def writers_source(self):
        s = self.s
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#include "App/Config/Gen/Writers.h"',
               '', '#include "App/Config/TableFormatError.h"', '', '// NOLINTBEGIN', 'namespace cfg {', '']
        for r in s.records.values():
            body = ['void Write(BlockWriter& w, const %s& value) {' % cpp_name(r.name)]
            if not r.fields:
                body.append('    (void)w;\n    (void)value;')
            for f in r.fields:
                if f.l10n:
                    body.append('    w.WriteString(value.%s_l10n_key());' % f.name)
                body.append('    ' + self.write(f.type, 'value.' + ident(f.name), 0))
            body.append('}')
            out.append('\n'.join(body))
        for fam, subs in s.families.items():
            cases = ''.join('        case %s::kTypeId: return Write(w, static_cast<const %s&>(value));\n' % (
                cpp_name(x.name), cpp_name(x.name)) for x in subs)
            out.append('void Write(BlockWriter& w, const %s& value) {\n'
                       '    w.WriteInt(value.GetTypeId());\n'
                       '    switch (value.GetTypeId()) {\n%s        default: break;\n    }\n'
                       '    throw TableFormatError("not a value of this family");\n}' % (cpp_name(fam), cases))
        tests = ''.join('    if (const auto* f = dynamic_cast<const %s*>(value)) return Write(w, *f);\n' % cpp_name(fam)
                        for fam in s.families)
        out.append('void WriteFamily(BlockWriter& w, const TableRecord* value) {\n'
                   '    if (value == nullptr) throw TableFormatError("a family value is missing");\n%s'
                   '    throw TableFormatError("not a family value");\n}' % tests)
        out += ['', '}  // namespace cfg', '// NOLINTEND']
        return '\n\n'.join(out) + '\n'

    @staticmethod
    def first_members(members):
        # A value named twice prints by its first member.
        seen, out = set(), []
        for m, v in members:
            if v not in seen:
                seen.add(v)
                out.append((m, v))
        return out

    # ---- tables ---------------------------------------------------------------------------------------------
    def field_of(self, rec, name):
        return next(f for f in rec.fields if f.name == name)

    def table_decl(self, t):
        rec = self.s.records.get(t.record)
        last = ident(t.name.split('.')[-1])
        head = ['class %s final : public ::cfg::TableBase {' % last, 'public:']
        if rec is None:
            head += ['    // No layout yet: only an empty block is accepted.',
                     '    using Record = ::cfg::TableRecord;',
                     '    explicit %s(::cfg::TableBuffer& b);' % last,
                     '    template <class K>',
                     '    const Record* GetOrDefault(const K&) const { return nullptr; }',
                     '    void Resolve(const ::cfg::Tables&) override {}',
                     '    void TranslateText(const ::cfg::Translator&) override {}',
                     '};']
            return '\n'.join(head)
        R = cpp_name(rec.name)
        lines = head + ['    using Record = %s;' % R,
                        '    static constexpr const char* kRegistryName = "%s";' % t.name,
                        '    static constexpr const char* kBlockName = "%s";' % t.block,
                        '    // Read in the buffer\'s arena when it has one, else in its own.',
                        '    explicit %s(::cfg::TableBuffer& b);' % last,
                        '    void Resolve(const ::cfg::Tables& tables) override;',
                        '    void TranslateText(const ::cfg::Translator& translator) override;']
        priv = ['private:',
                '    ::cfg::Arena ownArena_;',
                '    ::cfg::Arena* arena_;',
                '    ::cfg::SharedBytes bytes_;  // what the rows\' texts view']
        if t.shape != 'one':
            lines.append('    ::cfg::RowList<Record> DataList() const { return {rows_, count_}; }')
            priv += ['    Record* rows_ = nullptr;', '    std::size_t count_ = 0;']
        if t.shape == 'map':
            kf = self.field_of(rec, t.keys[0])
            K, L = self.key_cpp(kf.type), self.lookup_cpp(kf.type)
            lines += ['    using Key = %s;' % K,
                      '    const Record* GetOrDefault(%s key) const { return map_.Find(key); }' % L,
                      '    // Fails when the key is absent.',
                      '    const Record& Get(%s key) const;' % L,
                      '    const Record& operator[](%s key) const { return Get(key); }' % L,
                      '    ::cfg::RowMapView<&Record::%s> DataMap() const { return {map_, rows_, count_}; }' % ident(kf.name)]
            priv.append('    ::cfg::RowMap<&Record::%s> map_;' % ident(kf.name))
        elif t.shape == 'index':
            for k in t.keys:
                kf = self.field_of(rec, k)
                lines.append('    const Record* GetBy%s(%s key) const { return by%s_.Find(key); }' % (
                    k, self.lookup_cpp(kf.type), k))
                priv.append('    ::cfg::RowMap<&Record::%s> by%s_;' % (ident(k), k))
        elif t.shape == 'twokey':
            a, b = (self.field_of(rec, k) for k in t.keys)
            lines += ['    // Null when the pair is absent; the second key is compared exactly.',
                      '    const Record* Get(%s a, %s b) const { return map_.Find(a, b); }' % (
                          self.lookup_cpp(a.type), self.lookup_cpp(b.type))]
            priv.append('    ::cfg::RowPairMap<&Record::%s, &Record::%s> map_;' % (ident(a.name), ident(b.name)))
        elif t.shape == 'one':
            for f in rec.fields:
                # A one-bit field is read out: no reference binds to it.
                lines.append(('    bool %s() const { return _data.%s; }' if self.is_flag(f.type) else
                              '    const %s& %%s() const { return _data.%%s; }' % self.cpp(f.type)) % (
                    ident(f.name), ident(f.name)))
            # The registry resolves, writes and prints the row itself.
            priv += ['    friend class ::cfg::Tables;', '    Record _data;']
        return '\n'.join(lines + priv + ['};'])

    def table_def(self, t):
        rec = self.s.records.get(t.record)
        q = cpp_name(t.name)[2:]
        last = ident(t.name.split('.')[-1])
        if rec is None:
            return ('%s::%s(::cfg::TableBuffer& b) {\n'
                    '    if (b.ReadSize() > 0) throw ::cfg::TableFormatError("table has no layout in this build");\n'
                    '}' % (q, last))
        init = ('%s::%s(::cfg::TableBuffer& b)\n'
                '    : arena_(b.GetArena() ? b.GetArena() : &ownArena_), bytes_(b.Owner()) {\n'
                '    const ::cfg::ArenaScope scope(b, arena_);' % (q, last))
        out = []
        if t.shape == 'one':
            out.append(init + '\n'
                       '    if (b.ReadSize() != 1) throw ::cfg::TableFormatError("table mode=one, but size != 1");\n'
                       '    _data = %s(b);\n}' % factory(rec.name))
            out.append('void %s::Resolve(const ::cfg::Tables& tables) { _data.Resolve(tables, arena_); }' % q)
            out.append('void %s::TranslateText(const ::cfg::Translator& translator) { '
                       '_data.TranslateText(translator, arena_); }' % q)
            return '\n'.join(out)
        body = [init,
                '    const std::int32_t n = b.ReadSize();',
                '    const std::size_t count = ::cfg::ReadRows(b, n, %d, *arena_, rows_, &%s);' % (
                    max(1, self.record_min_bytes(rec)), factory(rec.name)),
                '    count_ = count;']
        if t.shape in ('map', 'twokey'):
            body.append('    map_.Build(rows_, count, *arena_);')
        elif t.shape == 'index':
            # Record by record, each into every index in declaration order.
            for k in t.keys:
                body.append('    by%s_.Init(rows_, count, *arena_);' % k)
            body.append('    for (std::size_t i = 0; i < count; ++i) {')
            for k in t.keys:
                body.append('        by%s_.Add(i);' % k)
            body.append('    }')
        body.append('}')
        out.append('\n'.join(body))
        if t.shape == 'map':
            kf = self.field_of(rec, t.keys[0])
            out.append('const %s::Record& %s::Get(%s key) const {\n'
                       '    if (const Record* r = GetOrDefault(key)) return *r;\n'
                       '    throw ::Vell::KeyNotFoundError("The given key \'" + ::cfg::KeyText(%s) + '
                       '"\' was not present in the dictionary.");\n}' % (
                           q, q, self.lookup_cpp(kf.type),
                           'std::string(key)' if kf.type.kind == 'prim' and kf.type.name == 'string' else 'key'))
        out.append('void %s::Resolve(const ::cfg::Tables& tables) {\n'
                   '    for (std::size_t i = 0; i < count_; ++i) rows_[i].Resolve(tables, arena_);\n}' % q)
        out.append('void %s::TranslateText(const ::cfg::Translator& translator) {\n'
                   '    for (std::size_t i = 0; i < count_; ++i) rows_[i].TranslateText(translator, arena_);\n}'
                   % q)
        return '\n'.join(out)

    def tables_header(self):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#pragma once',
               '#include <span>', '#include <string_view>', '', '#include "App/Config/Gen/Records.h"',
               '#include "App/Config/RowList.h"', '#include "App/Config/TableBase.h"', '']
        for t in self.sorted_tables():
            out.append(self.namespace_wrap(t.name, self.table_decl(t)))
        return '\n'.join(out) + '\n'

    def tables_source(self, part, parts):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.',
               '#include "App/Config/Gen/TableClasses.h"', '', '#include <algorithm>', '',
               '#include "App/Config/RowStorage.h"',
               '#include "Vell/Core/Exception.h"', '']
        ts = self.sorted_tables()
        for i, t in enumerate(ts):
            if i % parts == part:
                out.append(self.table_def(t) + '\n')
        return '\n'.join(out) + '\n'

    def sorted_tables(self):
        return sorted(self.s.tables, key=lambda t: t.load)

    def registry_members(self):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.',
               '// Included inside cfg::Tables: one read accessor per table, in load order.']
        for t in self.sorted_tables():
            out.append('const %s* %s() const { return %s_.get(); }' % (cpp_name(t.name), ident(t.prop), t.prop))
        out.append('private:')
        for t in self.sorted_tables():
            out.append('::cfg::TablePtr<%s> %s_;' % (cpp_name(t.name), t.prop))
        out.append('public:')
        return '\n'.join(out) + '\n'

    def registry_forward(self):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#pragma once']
        for t in self.sorted_tables():
            out.append(self.namespace_wrap(t.name, 'class %s;' % ident(t.name.split('.')[-1])))
        return '\n'.join(out) + '\n'

    def registry_source(self):
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.', '#include "App/Config/Tables.h"',
               '', '#include "App/Config/Gen/TableClasses.h"', '#include "App/Config/Gen/Writers.h"', '', 'namespace cfg {', '',
               'namespace {', '']
        index = {t.name: i for i, t in enumerate(self.sorted_tables())}
        refers = {}
        for t in self.sorted_tables():
            rec = self.s.records.get(t.record)
            found = set()
            if rec is not None:
                self.record_refs(rec, found, set())
            refers[t.name] = sorted(index[x] for x in found if x in index)
            if refers[t.name]:
                out.append('constexpr std::uint16_t kRefersTo%s[] = {%s};' % (
                    t.prop, ', '.join(str(x) for x in refers[t.name])))
        out += ['', '}  // namespace', '',
                'const std::vector<TableInfo>& Tables::Infos() {', '    static const std::vector<TableInfo> infos{']
        for t in self.sorted_tables():
            q = cpp_name(t.name)
            out.append('        {"%s", "%s", %d, "%s", "%s",' % (t.name, t.block, t.load, t.shape, t.record))
            out.append('         [](Tables& s, TableBuffer& b) { s.%s_.reset(b.GetArena()->New<%s>(b)); },' % (t.prop, q))
            out += self.table_resolve(t)
            out.append('         %s,' % ('kRefersTo' + t.prop if refers[t.name] else '{}'))
            out.append('         [](Tables& s, const Translator& tr) { s.%s_->TranslateText(tr); },' % t.prop)
            out.append('         [](TableBuffer& b) { %s probe(b); },' % q)
            if t.record not in self.s.records:
                out.append('         nullptr},')
            elif t.shape == 'one':
                out.append('         [](TableBuffer& b) { %s t(b); BlockWriter w; w.WriteSize(1); Write(w, t._data); '
                           'return w.Take(); }},' % q)
            else:
                out.append('         [](TableBuffer& b) { %s t(b); BlockWriter w; '
                           'w.WriteSize(static_cast<std::int32_t>(t.DataList().size())); '
                           'for (const auto* r : t.DataList()) Write(w, *r); return w.Take(); }},' % q)
            out[-1] = out[-1][:-2] + ','
            out.append('         ' + self.table_text(t) + '},')
        out += ['    };', '    return infos;', '}', '', '}  // namespace cfg']
        return '\n'.join(out) + '\n'

    # Resolving a run of a loaded table's rows, with what that builds in the
    # given arena, and the table's row count; none when its rows hold no
    # reference.
    def table_resolve(self, t):
        rec = self.s.records.get(t.record)
        if rec is None or not self.record_resolves(rec):
            return ['         nullptr,', '         nullptr,']
        R = cpp_name(rec.name)
        # The rows are the table's own and writable; it hands them out const.
        if t.shape == 'one':
            return ['         [](Tables& s, Arena& a, std::size_t, std::size_t) { '
                    's.%s_->_data.Resolve(s, &a); },' % t.prop,
                    '         [](const Tables&) { return std::size_t{1}; },']
        return ['         [](Tables& s, Arena& a, std::size_t from, std::size_t to) { '
                'const auto& rows = s.%s_->DataList(); '
                'for (std::size_t i = from; i < to; ++i) const_cast<%s*>(rows[i])->Resolve(s, &a); },' % (t.prop, R),
                '         [](const Tables& s) { return s.%s_->DataList().size(); },' % t.prop]

    # The tables a record's references point to, its nested values' included.
    def record_refs(self, r, out, seen):
        if r.name in seen:
            return
        seen.add(r.name)
        for f in r.fields:
            if f.ref:
                out.add(f.ref)
            self.type_refs(f.type, out, seen)

    def type_refs(self, t, out, seen):
        if t.kind == 'named':
            if t.name in self.s.families:
                for sub in self.s.families[t.name]:
                    self.record_refs(sub, out, seen)
            elif t.name in self.s.records:
                self.record_refs(self.s.records[t.name], out, seen)
        for a in t.args:
            self.type_refs(a, out, seen)

    # Whether resolving a value of this type does anything: it holds a
    # reference, itself or in a record or family value within it.
    def resolves(self, t):
        if t.kind == 'named':
            if t.name in self.s.families:
                return any(self.record_resolves(r) for r in self.s.families[t.name])
            return t.name in self.s.records and self.record_resolves(self.s.records[t.name])
        return any(self.resolves(a) for a in t.args)

    def record_resolves(self, r):
        known = self.__dict__.setdefault('_resolves', {})
        if r.name not in known:
            known[r.name] = False  # a record met again within itself adds nothing
            known[r.name] = any(f.ref or self.resolves(f.type) for f in r.fields)
        return known[r.name]

    # The loaded table's debug text, with what each reference found.
    def table_text(self, t):
        rec = self.s.records.get(t.record)
        if rec is None:
            return '[](const Tables&) { return std::string(); }'
        refs = []
        for f in rec.fields:
            if not f.ref:
                continue
            if f.type.kind == 'list':
                refs.append('out += " %s_Ref:["; for (const auto* p : r->%s_Ref) { out += p ? p->ToString() : "null"; '
                            'out += ","; } out += "]";' % (f.name, f.name))
            else:
                refs.append('out += " %s_Ref:"; out += r->%s_Ref ? r->%s_Ref->ToString() : "null";' % (
                    f.name, f.name, f.name))
        row = 'out += r->ToString(); %s out += "\\n";' % ' '.join(refs)
        if t.shape == 'one':
            loop = '{ const auto* r = &s.%s_->_data; %s }' % (t.prop, row)
        else:
            loop = 'for (const auto* r : s.%s_->DataList()) { %s }' % (t.prop, row)
        return ('[](const Tables& s) { std::string out; if (!s.%s_) return out; %s return out; }' % (t.prop, loop))

    def schema_info(self):
        s = self.s
        out = ['// Generated by tools/tablegen from App/Config/Schema; do not edit.',
               '#include "App/Config/SchemaInfo.h"', '', '#include "App/Config/Gen/Records.h"', '',
               'namespace cfg::SchemaInfo {', '',
               'const std::vector<EnumInfo>& Enums() {', '    static const std::vector<EnumInfo> v{']
        for name, members in s.enums.items():
            _, lo, hi = self.enum_storage(name)
            out.append('        {"%s", {%s}, %d, %d},' % (name, ', '.join('{"%s", %d}' % (m, x) for m, x in members),
                                                          lo, hi))
        out += ['    };', '    return v;', '}', '', 'const std::vector<RecordInfo>& Records() {',
                '    static const std::vector<RecordInfo> v{']
        for r in s.records.values():
            out.append('        {"%s", %d, "%s", {%s}},' % (r.name, r.type_id, r.parent or '', ', '.join(
                '{"%s", "%s", %s}' % (f.name, repr(f.type), 'true' if f.l10n else 'false') for f in r.fields)))
        out += ['    };', '    return v;', '}', '', 'const std::vector<FamilyInfo>& Families() {',
                '    static const std::vector<FamilyInfo> v{']
        for fam, subs in s.families.items():
            out.append('        {"%s", {%s}, [](::cfg::TableBuffer& b) -> std::unique_ptr<::cfg::TableRecord> '
                       '{ ::cfg::ArenaScope owned(b, nullptr); return %s(b).Release(); }},' % (
                           fam, ', '.join('"%s"' % x.name for x in subs), factory(fam)))
        out += ['    };', '    return v;', '}', '', '}  // namespace cfg::SchemaInfo']
        return '\n'.join(out) + '\n'


def write_file(path, text):
    # An unchanged file keeps its time, so what includes it is not rebuilt.
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


TABLE_PARTS = 4


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    schema_dir, out_dir = sys.argv[1], sys.argv[2]
    s = Schema()
    try:
        for name in sorted(os.listdir(schema_dir)):
            if name.endswith('.schema'):
                s.load(os.path.join(schema_dir, name))
        s.check()
        g = Gen(s)
        write_file(os.path.join(out_dir, 'Records.h'), g.records_header())
        write_file(os.path.join(out_dir, 'RecordReads.h'), g.record_reads_header())
        for stem in s.sources:
            write_file(os.path.join(out_dir, 'Records_%s.cpp' % stem), g.records_source(stem))
        write_file(os.path.join(out_dir, 'TableClasses.h'), g.tables_header())
        write_file(os.path.join(out_dir, 'Writers.h'), g.writers_header())
        write_file(os.path.join(out_dir, 'Writers.cpp'), g.writers_source())
        for i in range(TABLE_PARTS):
            write_file(os.path.join(out_dir, 'TableClasses_%d.cpp' % i), g.tables_source(i, TABLE_PARTS))
        write_file(os.path.join(out_dir, 'TablesMembers.inc'), g.registry_members())
        write_file(os.path.join(out_dir, 'TablesForward.h'), g.registry_forward())
        write_file(os.path.join(out_dir, 'TableInfos.cpp'), g.registry_source())
        write_file(os.path.join(out_dir, 'SchemaInfo.cpp'), g.schema_info())
    except SchemaError as e:
        print('tablegen: ' + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
