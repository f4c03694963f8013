#!/usr/bin/env python3
"""Golden totals for the equipment loadout of FinalAttrTest.cpp.

Computed apart from the client, with numpy float32 in the order the totals
are defined in, and written beside this script as final_attrs_golden.inc
(the totals) and piece_values_golden.inc (each worn piece's values):

    python3 final_attrs.py
"""
import os
import numpy as np

f32 = np.float32
ATTACK, HP, GJSYP, CRIT, MAINP = 1, 2, 10, 12, 30
N, R, SR, SSR, UR = 0, 1, 2, 3, 4
Q = 5                       # enhancement levels per quality
STRENGTH_RATIO = f32(0.03)
BASE = {  # step -> (attack by colour, HP by colour)
    3: ([1000, 1500, 2300, 3400, 5100], [10000, 15000, 23000, 34000, 51000]),
    4: ([1300, 1950, 2990, 4420, 6630], [13000, 19500, 29900, 44200, 66300]),
}
RATIO = {3: [1.0, 1.2, 1.5, 1.8, 2.2], 4: [1.1, 1.3, 1.6, 1.9, 2.4]}
SECONDARY = {ATTACK: 300, HP: 3000, CRIT: 200, MAINP: 500, GJSYP: 250}
STAR = {1: 10, 2: 20, 3: 35}
JEWEL = {501: (ATTACK, 120), 502: (HP, 1300)}
SUIT_STEP_RATIO = {3: 1.15, 4: 1.3}
SUIT_BONUS = {  # count -> {suit type: (attr, value)}
    2: {1: (ATTACK, 400), 2: (HP, 5000), 3: (GJSYP, 5)},
    4: {1: (ATTACK, 900), 2: (HP, 11000), 3: (GJSYP, 12)},
    6: {1: (ATTACK, 2000), 2: (HP, 24000), 3: (GJSYP, 20)},
}
RESONANCE = {1: 3.0}        # level -> FinalAttr; level 0 has no row
# Equips rows: cid -> (part, step, quality, main type)
ROWS = {1101: (0, 3, SR, ATTACK), 1201: (1, 3, SSR, HP), 1301: (2, 3, UR, ATTACK),
        1401: (3, 3, R, HP), 1501: (4, 4, N, ATTACK), 1601: (5, 4, SR, CRIT)}
# The selected suit in its insertion order: (uid, cid, level, suit type, line types)
SUIT = [(13, 1401, 4, 1, [ATTACK]),
        (10, 1101, 13, 1, [ATTACK, HP, MAINP, CRIT]),
        (11, 1201, 7, 1, [HP, HP, ATTACK]),
        (15, 1601, 3, 2, [ATTACK, HP]),
        (12, 1301, 22, 1, [MAINP, ATTACK, GJSYP]),
        (14, 1501, 1, 2, [HP, MAINP])]
PARTS = {0: (12, 2, [501, 502]), 1: (7, 1, [502]), 2: (20, 3, []),
         3: (0, 0, [501]), 4: (5, 0, []), 5: (9, 1, [501])}  # strength, star, jewels
TALENT_PART = {0: 1500.0, 1: 800.0, 2: 0.0, 3: 250.0, 4: 0.0, 5: 0.0}
HERO = {ATTACK: 12345.67, HP: 98765.4}
TALENT_FINAL = {ATTACK: 500.0, HP: 250.0}
PET = (3210, 45678)
VEIN = {ATTACK: 777.9, HP: 8888.8}
ARTIFACT = {ATTACK: 1500, HP: 20000}
ARTIFACT_FINAL = {ATTACK: 200, HP: 100}
WING = {ATTACK: 250, HP: 3000}


def trunc(x):
    return int(np.trunc(np.float64(x)))


def base(quality, main, step):
    if quality > UR:
        return 0
    atk, hp = BASE[step]
    return (atk if main == ATTACK else hp)[quality]


def main_value(cid, level):
    _, step, q, main = ROWS[cid]
    b = base(q, main, step)
    if q == UR:
        return b
    n = base(q + 1, main, step)
    p = level % Q
    return b + trunc(f32(f32(p) / f32(Q)) * f32(n - b))


def secondary(cid, level, t):
    _, step, q, _ = ROWS[cid]
    v = f32(SECONDARY[t])
    x = f32(f32(f32(RATIO[step][q]) * v) / f32(100))
    if q != UR:
        r2 = f32(RATIO[step][q + 1]) if q + 1 <= UR else f32(0)
        x = f32(x + f32(f32(f32(f32(r2 * v) / f32(100)) - x) * f32(f32(level % Q) / f32(Q))))
    return x if t in (ATTACK, HP) else f32(x / f32(100))


def by_all(cid, level, lines, t):
    n = lines.count(t)
    return f32(0) if n == 0 else f32(secondary(cid, level, t) * f32(n))


def suit_bonus(suit):
    sets = []
    for uid, cid, level, stype, lines in suit:
        if stype == 0:
            continue
        key = (ROWS[cid][1], stype)
        for s in sets:
            if s[0] == key:
                s[1] += 1
                break
        else:
            sets.append([key, 1])
    out = {}
    for (step, stype), c in sets:
        e = f32(SUIT_STEP_RATIO[step])
        for n in (2, 4, 6):
            if c < n:
                break
            attr, value = SUIT_BONUS[n][stype]
            out[attr] = out.get(attr, 0) + trunc(f32(e * f32(value)))
    return out


def totals(suit, resonance_level):
    A, H = f32(0), f32(0)
    for uid, cid, level, stype, lines in suit:
        part, step, q, main = ROWS[cid]
        if main not in (ATTACK, HP):
            continue
        strength, star, jewels = PARTS[part]
        m = main_value(cid, level)
        s = trunc(f32(f32(STRENGTH_RATIO * f32(m)) * f32(strength)))
        t = trunc(f32(f32(m * STAR[star]) / f32(100))) if star in STAR else 0
        ja = sum(JEWEL[j][1] for j in jewels if JEWEL[j][0] == ATTACK)
        jh = sum(JEWEL[j][1] for j in jewels if JEWEL[j][0] == HP)
        own = by_all(cid, level, lines, main)
        p = by_all(cid, level, lines, MAINP)
        pm = trunc(f32(p * f32(m)))
        T = f32(f32(f32(f32(own + f32(m + s)) + f32(pm)) + f32(t)) + f32(ja if main == ATTACK else jh))
        k = f32(f32(f32(TALENT_PART[part]) / f32(10000)) + f32(1))
        main_side = f32(trunc(f32(T * k)))
        if main == ATTACK:
            atk, hp = main_side, f32(by_all(cid, level, lines, HP) + f32(jh))
        else:
            atk, hp = f32(by_all(cid, level, lines, ATTACK) + f32(ja)), main_side
        A, H = f32(A + atk), f32(H + hp)
    S = suit_bonus(suit)
    if ATTACK in S:
        A = f32(A + f32(S[ATTACK]))
    if HP in S:
        H = f32(H + f32(S[HP]))
    A = f32(A + f32(trunc(f32(HERO[ATTACK]))))
    H = f32(H + f32(trunc(f32(HERO[HP]))))
    A, H = f32(A + f32(PET[0])), f32(H + f32(PET[1]))
    A = f32(A + f32(trunc(np.float64(VEIN[ATTACK]))))
    H = f32(H + f32(trunc(np.float64(VEIN[HP]))))
    A, H = f32(A + f32(ARTIFACT[ATTACK])), f32(H + f32(ARTIFACT[HP]))
    A, H = f32(A + f32(WING[ATTACK])), f32(H + f32(WING[HP]))
    r = f32(f32(RESONANCE[resonance_level]) / f32(100)) if resonance_level in RESONANCE else f32(0)

    def k(t):
        return f32(f32(f32(f32(f32(TALENT_FINAL[t]) / f32(10000)) + f32(1)) + r) +
                   f32(f32(ARTIFACT_FINAL[t]) / f32(10000)))
    return trunc(f32(A * k(ATTACK))), trunc(f32(H * k(HP)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = ['// Written by golden/final_attrs.py; do not edit by hand.',
           '// {case, resonance level, suit worn, attack, HP}']
    for name, level, worn in (('full loadout', 1, True), ('no resonance row', 0, True),
                              ('no suit', 1, False)):
        a, h = totals(SUIT if worn else [], level)
        out.append('{"%s", %d, %s, %d, %d},' % (name, level, 'true' if worn else 'false', a, h))
    sb = suit_bonus(SUIT)
    out.append('// suit bonus: attack %d, HP %d' % (sb.get(ATTACK, 0), sb.get(HP, 0)))
    with open(os.path.join(here, 'final_attrs_golden.inc'), 'w') as f:
        f.write('\n'.join(out) + '\n')
    out = ['// Written by golden/final_attrs.py; do not edit by hand.',
           '// {uid, main, next main, strength bonus, star bonus, own-type lines, EquipMainAttrP lines}']
    for uid, cid, level, stype, lines in SUIT:
        part, step, q, main = ROWS[cid]
        strength, star, _ = PARTS[part]
        m = main_value(cid, level)
        if q == UR:
            nxt = m
        else:
            p = (level + 1) % Q
            p = 5 if p == 0 else p
            b, n = base(q, main, step), base(q + 1, main, step)
            nxt = b + trunc(f32(f32(p) / f32(Q)) * f32(n - b))
        s = trunc(f32(f32(STRENGTH_RATIO * f32(m)) * f32(strength)))
        t = trunc(f32(f32(m * STAR[star]) / f32(100))) if star in STAR else 0
        own = by_all(cid, level, lines, main)
        pp = by_all(cid, level, lines, MAINP)
        out.append('{%d, %d, %d, %d, %d, %sf, %sf},' % (uid, m, nxt, s, t, repr(float(own)), repr(float(pp))))
    with open(os.path.join(here, 'piece_values_golden.inc'), 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
