#!/usr/bin/env python3
"""A new player's road through the game's real window, as a person plays it.

    window-road.py --game GAME --playserver PLAYSERVER --work DIR --configc CONFIGC
                   --design-data SOURCES

Starts a virtual X server (Xvfb) and the play server on free places of this
machine, then the game in its window with a fresh player, and presses with
real pointer events (xdotool): the agreement's accept button, the entry
screen's start button and the main screen's chapter challenge; then it plays
chapter 1 to its victory in real time, each pick taking its first offer and
the elite box opened and taken; it collects the result's rewards, closes the
function-unlock popup by a tap on its blank area, and on the main screen
takes the hero button to the hero screen's level-up (paid, or refused with
its toast, as the bag allows) and back, then the tab bar's hero tab to the
equipment screen, where the quick-wear button puts on the dropped pieces and
the totals rise, and the bulk decomposition, confirmed, takes what is left in
the bag; the tab bar leads back to the main screen. The server's chapter 1
drops a piece each battle minute (the shipped data drops one in twenty), so
that every road has pieces to wear. At each step it takes a screenshot of
the window (xwd), kept as a PNG in DIR, and checks it: the
window's portrait size, a drawn screen, the button drawn where the game has
it, a picture unlike the step before, and where a step changes a part of the
screen, that part; where the screen has a model, a figure, and in the battle a
skill's effect (figures.py).

Where each button is, what the screens' texts say and which toasts come up is
told by the game itself (ORU_WIDGET_REPORT), in the game's screen pixels,
which the script maps to the window's. Every wait is for a line of the game or
a state of the window, under a guard that names the step it failed at.
"""
import argparse
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading
import time
import zlib

import figures

# Guards, in seconds of wall time; a healthy run needs a fraction of each.
STEP_GUARD = 180
START_GUARD = 60
# Chapter 1 is three minutes of fighting and then its boss, in real time.
BATTLE_GUARD = 540
# A press that met something in front is pressed again, as a player would.
RETRY_AFTER = 15
MAX_PRESSES = 3
# A button hidden this long has gone; the mask a request's reply leaves over the screen
# hides every button for a moment.
SETTLE = 1.0
# Long enough for a running fight's progress to show a change.
PAUSE_LOOK = 2


class Failure(Exception):
    pass


def die_with_parent():
    # A child left behind by a killed test would hold its display or port.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


BEGAN = time.monotonic()


def say(line):
    """A line of the road's progress, with the seconds since it began."""
    print('[%5.1f s] %s' % (time.monotonic() - BEGAN, line), flush=True)


def wait_for(what, condition, guard, alive=None):
    deadline = time.monotonic() + guard
    while True:
        value = condition()
        if value:
            return value
        if alive is not None:
            alive()
        if time.monotonic() > deadline:
            raise Failure('%s: not within %d s' % (what, guard))
        time.sleep(0.05)


class Game:
    """The game's output, read as it comes: the widget report and everything else."""

    def __init__(self, args, env, log):
        self.lock = threading.Lock()
        self.widgets = {}
        self.texts = {}
        self.toasts = []
        self.screen = None
        self.lines = []
        self.figures = figures.Lines()
        self.log = log
        self.proc = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            line = raw.decode('utf-8', 'replace').rstrip('\n')
            with self.lock:
                self.lines.append(line)
                if self.figures.feed(line):
                    pass
                elif line.startswith('widget: '):
                    head, *box = line[len('widget: '):].rsplit(' ', 4)
                    self.widgets[head] = tuple(int(v) for v in box)
                elif line.startswith('widget gone: '):
                    self.widgets.pop(line[len('widget gone: '):], None)
                elif line.startswith('text: '):
                    # A view's name and a path hold no spaces; the text may.
                    view, path, text = (line[len('text: '):].split(' ', 2) + [''])[:3]
                    self.texts[view + ' ' + path] = text
                elif line.startswith('text gone: '):
                    self.texts.pop(line[len('text gone: '):], None)
                elif line.startswith('toast: '):
                    self.toasts.append(line[len('toast: '):])
                elif line.startswith('screen: '):
                    w, h = line[len('screen: '):].split()
                    self.screen = (int(w), int(h))
            self.log.write(line + '\n')
            self.log.flush()
            # Progress and faults reach the test's own output as they happen.
            if not line.startswith(('widget: ', 'widget gone: ', 'text: ', 'text gone: ', 'screen: ',
                                    'model', 'effect')):
                print('game: ' + line, flush=True)

    def widget(self, view, path):
        with self.lock:
            return self.widgets.get(view + ' ' + path)

    def widgets_under(self, view, path, tail=''):
        """The buttons at <path>/<a child>/<tail>, as (the child's name, box) in reading order."""
        prefix = view + ' ' + path + '/'
        with self.lock:
            found = [(box[1], box[0], key[len(prefix):len(key) - len(tail)], box) for key, box in self.widgets.items()
                     if key.startswith(prefix) and key.endswith(tail) and
                     '/' not in key[len(prefix):len(key) - len(tail)]]
        return [(name, box) for _, _, name, box in sorted(found)]

    def text(self, view, path):
        """The text shown there now."""
        with self.lock:
            return self.texts.get(view + ' ' + path)

    def texts_under(self, view, path):
        """The texts shown at <path>/..., in their paths' order."""
        prefix = view + ' ' + path + '/'
        with self.lock:
            return [text for key, text in sorted(self.texts.items()) if key.startswith(prefix)]

    def toasts_seen(self):
        with self.lock:
            return len(self.toasts)

    def toasts_since(self, mark):
        with self.lock:
            return self.toasts[mark:]

    def shown(self):
        with self.lock:
            return sorted(self.widgets)

    def alive(self):
        if self.proc.poll() is not None:
            self.reader.join(5)
            raise Failure('the game ended with exit code %d' % self.proc.returncode)


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def listening(port):
    with socket.socket() as s:
        s.settimeout(1)
        return s.connect_ex(('127.0.0.1', port)) == 0


def start_xvfb(work):
    # Xvfb picks a free display itself and writes its number once it takes clients.
    read, write = os.pipe()
    proc = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1280x24', '-nolisten',
                             'tcp', '-noreset'], pass_fds=[write], stdin=subprocess.DEVNULL,
                            stdout=open(os.path.join(work, 'xvfb.log'), 'wb'), stderr=subprocess.STDOUT,
                            preexec_fn=die_with_parent)
    os.close(write)
    number = b''
    deadline = time.monotonic() + START_GUARD
    while not number.endswith(b'\n'):
        if time.monotonic() > deadline:
            raise Failure('Xvfb gave no display within %d s' % START_GUARD)
        chunk = os.read(read, 16)
        if not chunk:
            raise Failure('Xvfb ended before it took clients (xvfb.log in %s)' % work)
        number += chunk
    os.close(read)
    return proc, ':' + number.decode().strip()


# Chapter 1's pool of pieces dropped in battle: a draw of 1 in 20 each minute, so that most
# first battles drop none. The road's server drops one each minute, of the lowest quality
# (what the bulk decomposition takes by default), so that every road has pieces to wear.
BATTLE_PIECES = 111


def server_design_data(configc, sources, work):
    """The shipped design data with chapter 1's battle pieces certain, compiled for the server."""
    edited = os.path.join(work, 'config')
    shutil.copytree(sources, edited)
    pools = os.path.join(edited, 'chapter_chapterequippool.json')
    with open(pools, encoding='utf-8') as f:
        rows = json.load(f)
    pool = next((row for row in rows if row['ID'] == BATTLE_PIECES), None)
    if pool is None:
        raise Failure('the design data has no equipment pool %d' % BATTLE_PIECES)
    pool['Probability'] = 1.0
    pool['EquipPool'] = [{'Quality': 'N', 'Step': 1, 'Probability': 1.0}]
    with open(pools, 'w', encoding='utf-8') as f:
        json.dump(rows, f, ensure_ascii=False)
    built = os.path.join(work, 'playserver-design-data.bytes')
    done = subprocess.run([configc, edited, built], capture_output=True, stdin=subprocess.DEVNULL, timeout=120)
    if done.returncode != 0:
        raise Failure('configc refused the road\'s design data: %s' % done.stderr.decode(errors='replace').strip())
    return built


def start_playserver(binary, work, design_data=None, player=None, extra=()):
    # A free port can be taken between the look and the bind: then another.
    for _ in range(5):
        port = free_port()
        proc = subprocess.Popen([binary, '--port', str(port), '--data', os.path.join(work, 'playserver')] +
                                (['--config', design_data] if design_data else []) +
                                (['--player', player] if player else []) + list(extra),
                                stdin=subprocess.DEVNULL, stdout=open(os.path.join(work, 'playserver.log'), 'wb'),
                                stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        deadline = time.monotonic() + START_GUARD
        while proc.poll() is None and not listening(port) and time.monotonic() < deadline:
            time.sleep(0.05)
        if proc.poll() is None and listening(port):
            return proc, port
        stop(proc)
    raise Failure('the play server did not start (playserver.log in %s)' % work)


def x(display, *args):
    env = dict(os.environ, DISPLAY=display)
    done = subprocess.run(list(args), env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if done.returncode != 0:
        raise Failure('%s failed: %s' % (' '.join(args), done.stderr.decode(errors='replace').strip()))
    return done.stdout.decode()


def find_window(display, game):
    def found():
        game.alive()
        env = dict(os.environ, DISPLAY=display)
        done = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Oru$'], env=env,
                              capture_output=True, timeout=60)
        # The first window shown can be replaced by the game's own at once: the one kept is one
        # whose size can still be read after it was found.
        for window in (i.decode() for i in done.stdout.split()):
            shown = subprocess.run(['xdotool', 'getwindowgeometry', window], env=env, capture_output=True,
                                   timeout=60)
            if shown.returncode == 0:
                return window
        return None
    return wait_for('the game\'s window', found, START_GUARD)


def geometry(display, window):
    values = {}
    for line in x(display, 'xdotool', 'getwindowgeometry', '--shell', window).split():
        key, _, value = line.partition('=')
        values[key] = value
    return int(values['WIDTH']), int(values['HEIGHT'])


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, px, py):
        i = (py * self.width + px) * 3
        return self.rgb[i:i + 3]

    def colours(self, box=None):
        left, top, w, h = box or (0, 0, self.width, self.height)
        seen = set()
        for py in range(max(top, 0), min(top + h, self.height)):
            row = self.rgb[(py * self.width + max(left, 0)) * 3:(py * self.width + min(left + w, self.width)) * 3]
            seen.update(row[i:i + 3] for i in range(0, len(row), 3))
        return len(seen)

    def share_unlike(self, other):
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        a, b = self.rgb, other.rgb
        unlike = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return unlike / (self.width * self.height)

    def save_png(self, path):
        raw = bytearray()
        stride = self.width * 3
        for py in range(self.height):
            raw.append(0)
            raw += self.rgb[py * stride:(py + 1) * stride]

        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 6)))
            f.write(chunk(b'IEND', b''))


def read_xwd(path):
    """A true-colour window dump of 24 or 32 bits a pixel, as Xvfb's screen gives it."""
    data = open(path, 'rb').read()
    if len(data) < 100:
        raise Failure('%s is not a window dump' % path)
    (header_size, version, pixmap_format, depth, width, height, _, byte_order, _, _, _, bits_per_pixel,
     bytes_per_line, _, red_mask, green_mask, blue_mask, _, _, ncolors, *_) = struct.unpack('>25I', data[:100])
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32) or depth < 24:
        raise Failure('%s: a dump of version %d, format %d, %d bits a pixel, depth %d is not read here' %
                      (path, version, pixmap_format, bits_per_pixel, depth))
    start = header_size + ncolors * 12
    if len(data) < start + bytes_per_line * height:
        raise Failure('%s is cut short' % path)
    size = bits_per_pixel // 8
    # Where each colour's byte sits in a pixel's bytes.
    def at(mask):
        shift = {0xff: 0, 0xff00: 1, 0xff0000: 2, 0xff000000: 3}.get(mask)
        if shift is None:
            raise Failure('%s: colour mask %#x is not read here' % (path, mask))
        return shift if byte_order == 0 else size - 1 - shift
    offsets = [at(red_mask), at(green_mask), at(blue_mask)]
    rgb = bytearray(width * height * 3)
    for py in range(height):
        row = data[start + py * bytes_per_line:start + py * bytes_per_line + width * size]
        for c, o in enumerate(offsets):
            rgb[py * width * 3 + c:(py + 1) * width * 3:3] = row[o::size]
    return Picture(width, height, bytes(rgb))


def stop(proc, sig=signal.SIGTERM, guard=30):
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(sig)
    try:
        proc.wait(guard)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Road:
    """The window as a player has it: buttons found through the report, pressed with the
    pointer, each step's screenshot kept and checked."""

    def __init__(self, work, display, window, game):
        self.work, self.display, self.window, self.game = work, display, window, game
        self.size = geometry(display, window)
        width, height = self.size
        if height <= width:
            raise Failure('the window is %dx%d, not portrait' % (width, height))
        screen_w, screen_h = game.screen
        # The window draws the game's screen scaled to fit, centred, as SDL's logical size does.
        self.scale = min(width / screen_w, height / screen_h)
        self.pad = ((width - screen_w * self.scale) / 2, (height - screen_h * self.scale) / 2)
        self.number = 0
        self.declined = 0.0
        self.before = None
        self.changed_since = {}

    def in_window(self, box):
        left, top, w, h = box
        return (round(self.pad[0] + left * self.scale), round(self.pad[1] + top * self.scale),
                round(w * self.scale), round(h * self.scale))

    def wait(self, what, condition, guard=STEP_GUARD):
        def past_the_chain():
            value = condition()
            if not value:
                self.decline_guide_task()
            return value
        return wait_for(what, past_the_chain, guard, self.game.alive)

    def decline_guide_task(self):
        """The guide-task finger that comes up after some seconds on the main screen covers what the
        road goes to: a press outside its hole ends it, as a player going elsewhere ends it."""
        if not self.game.widget(GUIDE_TASK, 'goClick/btn') or time.monotonic() - self.declined < 1.0:
            return
        self.declined = time.monotonic()
        left, top, _, _ = self.in_window((0, 0, 0, 0))
        x(self.display, 'xdotool', 'mousemove', '--window', self.window, str(left + 4), str(top + 4), 'click', '1')
        say('declined the guide task\'s finger')

    def widget(self, step, view, path, guard=STEP_GUARD):
        return self.wait('%s: %s %s on screen' % (step, view, path), lambda: self.game.widget(view, path), guard)

    def screenshot(self, name):
        """The window now, kept as a PNG named for its place on the road."""
        self.number += 1
        dump = os.path.join(self.work, '%02d-%s.xwd' % (self.number, name))
        x(self.display, 'xwd', '-silent', '-nobdrs', '-id', self.window, '-out', dump)
        picture = read_xwd(dump)
        picture.save_png(dump[:-len('.xwd')] + '.png')
        os.remove(dump)
        return picture

    def shoot(self, step, box=None, changed=True):
        """The window now, kept and checked: a drawn screen, the button drawn where the game has
        it, and, unless the step may look as the one before, a picture unlike it."""
        picture = self.screenshot(step)
        check(step, picture, self.size, box and self.in_window(box), self.before if changed else None)
        self.before = picture
        return picture

    def models(self, step, view):
        """Where the view shows a model, a figure once the models have come."""
        figures.check_models(step, view, self.game.figures, lambda: self.screenshot(step + '-figures'),
                             self.in_window, self.game.alive, Failure)

    def effects(self, step):
        """A screenshot of the battle shows a skill's effect while one is drawn."""
        figures.check_effects(step, self.game.figures, lambda: self.screenshot(step + '-figures'),
                              self.in_window, self.game.alive, Failure)

    def press(self, step, view, path, taken=None):
        """Presses at the button's centre until `taken` holds (by default: the button has gone
        or moved), again when a press met something in front. The mask a request's reply leaves
        over the screen for a moment hides every button: a press waits for its button back."""
        game = self.game

        def pressable():
            box = game.widget(view, path)
            if box is None and (taken is None or taken()):
                return 'taken'
            return box
        for presses in range(1, MAX_PRESSES + 1):
            box = self.wait('%s: %s %s, gone before it was pressed, back' % (step, view, path), pressable)
            if box == 'taken':
                return
            self.changed_since.pop((view, path), None)
            left, top, w, h = self.in_window(box)
            x(self.display, 'xdotool', 'mousemove', '--window', self.window, str(left + w // 2),
              str(top + h // 2), 'click', '1')
            say('pressed %s %s at (%d, %d)%s' % (view, path, left + w // 2, top + h // 2,
                                                ' again' if presses > 1 else ''))
            deadline = time.monotonic() + RETRY_AFTER
            while time.monotonic() < deadline:
                game.alive()
                if taken() if taken is not None else self.moved(view, path, box):
                    return
                time.sleep(0.05)
        raise Failure('%s: %s %s took none of %d presses' % (step, view, path, MAX_PRESSES))

    def through(self, step, view, path, then, changed=True):
        """Waits for the button, takes the step's screenshot and presses it, until it has gone or
        moved or `then`, the button the press leads to, is up. `changed=False` where the screen is
        the one the step before shot."""
        box = self.widget(step, view, path)
        picture = self.shoot(step, box, changed)
        say('ok: %s (%s %s at %s, %d colours)' % (step, view, path, box, picture.colours()))
        self.press(step, view, path, lambda: self.moved(view, path, box) or self.game.widget(*then))
        return picture

    def moved(self, view, path, box):
        """The button has gone or moved for SETTLE seconds: not only behind the mask that a
        request's reply leaves over the screen for a moment."""
        now = time.monotonic()
        if self.game.widget(view, path) == box:
            self.changed_since.pop((view, path), None)
            return False
        return now - self.changed_since.setdefault((view, path), now) >= SETTLE


def plain(text):
    """The text without its rich-text tags (<color=...>, </color>)."""
    return re.sub(r'<[^<>]*>', '', text) if text is not None else None


def number(text):
    """The number a text shows, its thousands written with a K or an M."""
    if text is None:
        return None
    digits = ''.join(c for c in plain(text) if c.isdigit() or c in '.KMkm')
    scale = {'k': 1e3, 'm': 1e6}.get(digits[-1:].lower(), 1)
    try:
        return float(digits.rstrip('KMkm')) * scale
    except ValueError:
        return None


def road(args):
    work = os.path.abspath(args.work)
    subprocess.run(['rm', '-rf', work], check=True)
    os.makedirs(work)
    xvfb = server = game = None
    try:
        xvfb, display = start_xvfb(work)
        say('display %s' % display)
        server, port = start_playserver(args.playserver, work,
                                        server_design_data(args.configc, args.design_data, work), args.grown,
                                        ['--transition-game'] if args.puzzle else [])
        say('play server on 127.0.0.1:%d' % port)
        env = dict(os.environ, DISPLAY=display, ORU_PLAYSERVER_PORT=str(port), ORU_WIDGET_REPORT='1',
                   XDG_DATA_HOME=os.path.join(work, 'data'))
        # The display libraries that SDL loads keep a few blocks and are unloaded before the leak
        # check, which can then name no frame to tell them from the game's: the headless tests
        # check the game's leaks; this one checks its memory errors and undefined behaviour.
        env['ASAN_OPTIONS'] = ':'.join(filter(None, [env.get('ASAN_OPTIONS'), 'detect_leaks=0']))
        for name in ('WAYLAND_DISPLAY', 'SDL_VIDEODRIVER'):
            env.pop(name, None)
        game = Game([args.game], env, open(os.path.join(work, 'game.log'), 'w'))
        # The screen size comes with the first frame, after the renderer, which can replace the
        # window it was made for: the window is looked for after it.
        wait_for('the game\'s screen size', lambda: game.screen, START_GUARD, game.alive)
        window = find_window(display, game)
        r = Road(work, display, window, game)
        r.through('agreement', 'AgreementView', 'Panel/BtnConfirm', ('EntryView', 'BtnStart'))
        r.through('entry', 'EntryView', 'BtnStart', ('MainView', 'Chapter/NorChapterChallengeBtn'))
        if args.puzzle:
            return puzzle(r)
        if not args.commerce:
            close_offers(r, 'entry-offers')
        if args.dungeons:
            return dungeons(r)
        if args.shops:
            return shops(r)
        if args.commerce:
            return commerce(r)
        if args.activities:
            return activities(r)
        if args.grown:
            return grown(r)
        # A new player's first main screen comes up under the tutorial, whose finger leads into
        # chapter 1's battle.
        gold = gold_shown(r, 'main')
        chapter = r.wait('main: the chapter to challenge', lambda: game.text('MainView', CHAPTER_TITLE))
        said = guided(r, 'main', lambda: game.text('BattleView', BATTLE_PROGRESS) is not None)
        if not said:
            raise Failure('main: no tutorial led a new player into the first battle')
        battle(r)
        collect(r, gold, chapter)
        levelled = first_level_up(r)
        equipment(r)
        name = profile(r)
        task = guide_task(r)
        # The main screen the guide task's claim left.
        r.shoot('main-last', r.widget('main-last', 'MainView', 'Chapter/NorChapterChallengeBtn'), changed=False)
        say('ok: main-last (the main screen again)')
        stop(game.proc)
        game.reader.join(30)
        if game.proc.returncode != 0:
            raise Failure('the game closed with exit code %d' % game.proc.returncode)
        say('ok: the window went from the agreement to a battle and back: chapter 1 won under the tutorial, '
            'its rewards collected, the unlock popup closed, the hero\'s first level-up guided and paid (level %s), '
            'the dropped piece worn, %s\'s card shown and the guide task "%s" done by its finger and claimed' %
            (levelled, name, task))
        return 0
    except Failure as e:
        shown = ', '.join(game.shown()) if game else ''
        say('FAIL: %s\n  buttons on screen: %s\n  files in %s' % (e, shown or 'none', work))
        return 1
    finally:
        for proc in (game.proc if game else None, server, xvfb):
            stop(proc)


def arrive_at_main(r, step):
    """The main screen with nothing in front (its hero button takes a click): its picture and the
    hero button's box in the window."""
    box = r.widget(step, 'MainView', 'Bottom/HeroBtn')
    picture = r.shoot(step, r.game.widget('MainView', 'Chapter/NorChapterChallengeBtn'))
    r.models(step, 'MainView')
    say('ok: %s (MainView, %d colours)' % (step, picture.colours()))
    return picture, r.in_window(box)


def gold_shown(r, step):
    shown = r.wait('%s: the gold on the top bar' % step, lambda: r.game.text('CommonView', 'Top/Gold/ValueText'))
    if number(shown) is None:
        raise Failure('%s: the top bar shows no gold (%r)' % (step, shown))
    return number(shown)


# What the battle asks of the player while it runs, answered as one in a hurry would:
# (step, view, the node whose first child is the first offer, or the button to press).
PICKS = [
    ('battle-pick', 'BattleLevelupView', 'Panel/RefreshCheatsArea/CheatsRoot', None),
    ('battle-shop', 'BattleShopView', 'Panel/SkillRoot', None),
    ('battle-elite-box', 'EliteBoxView', None, 'Panel/ShowDetail'),
    ('battle-elite-box-open', 'EliteBoxView', None, 'Panel/Confirm'),
]


def battle(r):
    """Chapter 1 played to its end in real time, however long its fight takes within the guard:
    each pick takes its first offer, the elite box is opened and taken. The first of each kind
    is kept as a screenshot."""
    game = r.game
    pause = ('BattleView', 'Top/BattleProgressArea/PauseBtn')
    quiet(r, 'battle-start')
    r.shoot('battle', r.widget('battle', *pause))
    say('ok: battle (the chapter started)')
    r.models('battle', 'BattleView')
    r.effects('battle')
    began = time.monotonic()
    # The pause screen holds the fight's clock, and its continue button lets it run on.
    progress = BATTLE_PROGRESS
    start = game.text('BattleView', progress)
    r.wait('battle: the fight under way after %s' % start, lambda: game.text('BattleView', progress) != start)
    r.press('battle', *pause, lambda: game.widget('BattlePauseView', 'Panel/Continue'))
    r.widget('pause', 'BattlePauseView', 'Panel/Continue')
    held = game.text('BattleView', progress)
    time.sleep(PAUSE_LOOK)
    if game.text('BattleView', progress) != held:
        raise Failure('pause: the fight ran on behind the pause screen (%s -> %s)' %
                      (held, game.text('BattleView', progress)))
    r.through('pause', 'BattlePauseView', 'Panel/Continue', pause)
    r.wait('pause: the fight running again after %s' % held, lambda: game.text('BattleView', progress) != held)
    answered = fight_to_result(r, 'battle', began, ('BattleResultView', 'Panel/GetRewardBtn'))
    if 'battle-elite-box-open' not in answered:
        raise Failure('battle: the chapter ended without its elite box taken (answered %s)' %
                      (', '.join(answered) or 'nothing'))


def fight_to_result(r, name, began, result):
    """Answers what the battle asks (PICKS) until the result's button is up; fails on a fallen hero
    or past the guard. The first of each kind is kept as a screenshot. The steps answered."""
    game = r.game
    shot = set()
    answered = []
    while not game.widget(*result):
        game.alive()
        if game.widget('BattleReviveView', 'Panel/btnCancel'):
            raise Failure('%s: the hero fell after %d s, having answered %s' %
                          (name, time.monotonic() - began, ', '.join(answered) or 'nothing'))
        if time.monotonic() - began > BATTLE_GUARD:
            raise Failure('%s: no result within %d s, having answered %s' %
                          (name, BATTLE_GUARD, ', '.join(answered) or 'nothing'))
        # The tutorial holds the battle while it shows: its steps come first.
        if guide_button(game):
            answered.extend('guide "%s"' % t for t in guided(r, name, lambda: not guide_button(game)))
            continue
        for step, view, row, button in PICKS:
            offers = game.widgets_under(view, row) if row else []
            path, box = (row + '/' + offers[0][0], offers[0][1]) if offers else (button, button and game.widget(view, button))
            if not box:
                continue
            if step not in shot:
                shot.add(step)
                r.shoot(step, box)
                say('ok: %s (%s %s at %s after %d s)' % (step, view, path, box, time.monotonic() - began))
            r.press(step, view, path)
            answered.append(step)
            break
        time.sleep(0.1)
    say('%s over after %d s, having answered %s' % (name, time.monotonic() - began, ', '.join(answered) or 'nothing'))
    return answered


CHAPTER_TITLE = 'Chapter/NorChapterTitleTxt'
BATTLE_PROGRESS = 'Top/BattleProgressArea/ProcessTimeRatioText'

# The tutorial overlay's buttons in the order a player takes them: the hole's button over the
# widget the finger points at, a highlight-only step's button, the picture, the dialogue box.
GUIDE = 'GuideTempView'
GUIDE_TASK = 'GuideTaskView'
GUIDE_BUTTONS = ['goClick/unmask/btn', 'goClick/btnObvious', 'goImage/GoImageBtn', 'goDialog/btnDialog']
GUIDE_SETTLE = 0.6


def guide_button(game):
    """The overlay's button a player presses now, as (path, box); None while it shows none."""
    for path in GUIDE_BUTTONS:
        box = game.widget(GUIDE, path)
        if box:
            return path, box
    return None


def guided(r, step, until, guard=STEP_GUARD):
    """Goes through the tutorial's steps until `until` holds: each press on the overlay's button
    (a dialogue is typed out by a first press and goes on at the next), a screenshot of each new
    dialogue and finger. The dialogue texts met, in order."""
    game = r.game
    said, seen = [], set()
    began = time.monotonic()
    while not until():
        game.alive()
        if time.monotonic() - began > guard:
            raise Failure('%s: the tutorial still up after %d s, having said %s' % (step, guard, said))
        shown = guide_button(game)
        if not shown:
            # An offer pushed in front of the screen the tutorial waits for is closed first, and
            # so is the popup of what the tutorial's group gave.
            if game.widget(PUSH_POPUP, 'CloseBtn'):
                close_offers(r, step + '-offers')
            elif game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
                r.shoot(step + '-gain', game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'), changed=False)
                say('ok: %s-gain (%s)' % (step, ', '.join(plain(t) for t in game.texts_under(
                    'CommonGainRewardView', 'Panel/Grid') if t)))
                r.press(step + '-gain', 'CommonGainRewardView', 'Panel/ReceivedBtn')
            time.sleep(0.1)
            continue
        path, box = shown
        text = plain(game.text(GUIDE, 'goDialog/txtDialog')) or plain(game.text(GUIDE, 'goTips/Parent/txtTips'))
        if (path, text, box) not in seen:
            seen.add((path, text, box))
            r.shoot('%s-guide-%d' % (step, len(seen)), box, changed=False)
            say('ok: %s guide (%s at %s%s)' % (step, path, box, ': ' + text if text else ''))
            if text and text not in said:
                said.append(text)
        at = finger_tip(game, GUIDE) if path == GUIDE_HOLE else None
        if at:
            # Where the finger points, as a player follows it: the hole's button must be there.
            if not inside(at, box):
                raise Failure('%s: the finger points at %s, outside the hole at %s' % (step, at, box))
            left, top, _, _ = r.in_window((at[0], at[1], 0, 0))
        else:
            left, top, w, h = r.in_window(box)
            left, top = left + w // 2, top + h // 2
        x(r.display, 'xdotool', 'mousemove', '--window', r.window, str(left), str(top), 'click', '1')
        time.sleep(GUIDE_SETTLE)
    return said


GUIDE_HOLE = 'goClick/unmask/btn'
GUIDE_FINGER = 'goClick/rtAnimation'


def finger_tip(game, view):
    """The screen point the tutorial's finger points at, or None while it shows no finger: its
    picture hangs from its tip, the middle of its top edge (a few pixels in)."""
    finger = game.widget(view, GUIDE_FINGER)
    if not finger:
        return None
    left, top, w, _ = finger
    return left + w // 2, top + 3


def inside(point, box):
    left, top, w, h = box
    return left <= point[0] < left + w and top <= point[1] < top + h


def quiet(r, step, settle=2.0, guard=STEP_GUARD):
    """Goes through whatever the tutorial shows until it has shown nothing for `settle` seconds.
    The dialogue texts met."""
    game = r.game
    said = []
    calm = time.monotonic()
    began = calm
    while time.monotonic() - calm < settle:
        game.alive()
        if time.monotonic() - began > guard:
            raise Failure('%s: the tutorial did not let go within %d s' % (step, guard))
        if guide_button(game):
            said += guided(r, step, lambda: not guide_button(game))
            calm = time.monotonic()
        time.sleep(0.1)
    return said


GUIDE_TASK_BAR = 'Bottom/GuideTaskBtn'


def guide_task(r):
    """The main screen's guide-task bar: after some seconds on the main screen its finger comes up
    and is followed to the task's end (the idle reward taken); the bar, now at its target, claims
    the task's reward and shows the next task. The task done."""
    game = r.game
    desc = r.wait('guide-task: the bar\'s task', lambda: game.text('MainView', GUIDE_TASK_BAR + '/GuideTaskDesc'))
    progress = game.text('MainView', GUIDE_TASK_BAR + '/GuideTaskProgressNum')
    r.shoot('guide-task', r.widget('guide-task', 'MainView', GUIDE_TASK_BAR))
    say('ok: guide-task (%s, %s)' % (desc, progress))
    began, shot, pressed = time.monotonic(), set(), 0

    def reached():
        now = re.fullmatch(r'([0-9]+)/([0-9]+)', plain(game.text('MainView', GUIDE_TASK_BAR + '/GuideTaskProgressNum'))
                           or '')
        return now and int(now.group(1)) >= int(now.group(2))
    while not (pressed and reached() and not game.widget(GUIDE_TASK, 'goClick/btn')):
        game.alive()
        if time.monotonic() - began > STEP_GUARD:
            raise Failure('guide-task: the task "%s" not done by its finger within %d s (%d presses)' %
                          (desc, STEP_GUARD, pressed))
        if game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
            r.press('guide-task-gain', 'CommonGainRewardView', 'Panel/ReceivedBtn')
            continue
        box = game.widget(GUIDE_TASK, 'goClick/btn')
        if not box:
            time.sleep(0.1)
            continue
        if box not in shot:
            shot.add(box)
            r.shoot('guide-task-finger-%d' % len(shot), box, changed=False)
            say('ok: guide-task finger at %s' % (box,))
        left, top, w, h = r.in_window(box)
        x(r.display, 'xdotool', 'mousemove', '--window', r.window, str(left + w // 2), str(top + h // 2),
          'click', '1')
        pressed += 1
        time.sleep(GUIDE_SETTLE)
    # What the finger led to has closed; its reward's popup, which may come up a moment later in
    # front of the bar, is taken; then the bar claims.
    def bar_free():
        if game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
            r.press('guide-task-gain', 'CommonGainRewardView', 'Panel/ReceivedBtn')
            return None
        return game.widget('MainView', GUIDE_TASK_BAR)
    r.wait('guide-task-claim: the bar, free of the reward\'s popup', bar_free)
    time.sleep(GUIDE_SETTLE)
    bar_free()
    gold = gold_shown(r, 'guide-task-claim')
    r.press('guide-task-claim', 'MainView', GUIDE_TASK_BAR,
            lambda: game.text('MainView', GUIDE_TASK_BAR + '/GuideTaskDesc') != desc)
    after = r.wait('guide-task-claim: the next task', lambda: game.text('MainView', GUIDE_TASK_BAR + '/GuideTaskDesc'))
    # The claimed reward shows in its popup, which the player takes.
    r.wait('guide-task-claim: the reward\'s popup', lambda: game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'))
    r.shoot('guide-task-claim-gain', game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'))
    while game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
        r.press('guide-task-claim-gain', 'CommonGainRewardView', 'Panel/ReceivedBtn')
    r.shoot('guide-task-claim', r.widget('guide-task-claim', 'MainView', GUIDE_TASK_BAR))
    say('ok: guide-task-claim ("%s" claimed, gold %d -> %d, next "%s")' %
        (desc, gold, gold_shown(r, 'guide-task-claim'), after))
    return desc


def first_level_up(r):
    """The tutorial's group on the main screen after chapter 1: its finger leads to the hero screen
    and its level-up, which the group's reward (paid by the server when the group is recorded)
    covers. Then back to the main screen. The level reached."""
    game = r.game
    seen = {}

    def levelled():
        # The power banner that the level-up brings may cover the level for a while: a new level
        # seen once counts.
        now = game.text('HeroMainView', 'Hero/HeroLevel')
        if now is not None:
            seen.setdefault('was', now)
            if now != seen['was']:
                seen['now'] = now
        return seen.get('now') if seen.get('now') and not guide_button(game) else None

    def over():
        # The tutorial's end, with the new level read or the first-charge gift come up over it.
        return levelled() or (not guide_button(game) and game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
    said = guided(r, 'first-level-up', over)
    if not said:
        raise Failure('first-level-up: the hero screen\'s level-up came without the tutorial\'s words')
    # The day's first-charge gift, held back while the tutorial showed, may come up over the hero
    # screen as soon as the tutorial ends; a player not buying it closes it.
    r.wait('first-level-up: the hero screen\'s level-up button or the first-charge gift',
           lambda: game.widget('HeroMainView', UP_LEVEL) or game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
    if game.widget(CHARGE_POPUP, 'Panel/CloseBtn'):
        r.press('first-level-up-charge', CHARGE_POPUP, 'Panel/CloseBtn',
                lambda: not game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
        say('ok: first-level-up (the first-charge gift closed)')
    now = r.wait('first-level-up: the hero\'s new level', levelled)
    r.shoot('first-level-up', r.widget('first-level-up', 'HeroMainView', UP_LEVEL), changed=False)
    say('ok: first-level-up (level %s -> %s, the tutorial said %s)' % (seen['was'], now, ' / '.join(said)))
    quiet(r, 'hero-back')
    # Or the gift comes up only now.
    back = ('HeroMainView', 'CommonViewBackButton/CloseBtn')
    while not game.widget(*back):
        if game.widget(CHARGE_POPUP, 'Panel/CloseBtn'):
            r.press('hero-back-charge', CHARGE_POPUP, 'Panel/CloseBtn',
                    lambda: not game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
            say('ok: hero-back (the first-charge gift closed)')
        else:
            r.wait('hero-back: the hero screen\'s back button or the first-charge gift',
                   lambda: game.widget(*back) or game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
    r.through('hero-back', *back, ('CommonView', 'CommonButtomView/Hero'), changed=False)
    close_offers(r, 'hero-offers')
    return now



def collect(r, gold_before, chapter_before):
    """The result of a won chapter, its rewards collected, the unlock popup closed by a tap on its
    blank area, and the main screen back as it was, with the won gold on its top bar and the next
    chapter to challenge."""
    game = r.game
    picture = r.shoot('result', r.widget('result', 'BattleResultView', 'Panel/GetRewardBtn'))
    failed = game.text('BattleResultView', 'Panel/FailTip/Text')
    if failed is not None:
        raise Failure('result: the chapter was lost (%s)' % failed)
    grid = 'Panel/BattleResultGrid/Content'
    cells = game.widgets_under('BattleResultView', grid, '/Views')
    rewards = [game.text('BattleResultView', '%s/%s/Views/Num' % (grid, cell)) for cell, _ in cells]
    if not rewards:
        raise Failure('result: the won chapter shows no reward')
    # Each reward is drawn: its frame, its icon and its count.
    for (cell, box), count in zip(cells, rewards):
        if picture.colours(r.in_window(box)) < 8 or not count:
            raise Failure('result: the reward %s is not drawn (%d colours, count %r)' %
                          (cell, picture.colours(r.in_window(box)), count))
    say('ok: result (won in %s, rewards of %s)' %
        (game.text('BattleResultView', 'Panel/TotalTime'), ', '.join(map(str, rewards))))
    r.press('result', 'BattleResultView', 'Panel/GetRewardBtn')
    # What comes up in front of the main screen is answered as it comes.
    closed = []
    while not game.widget('MainView', 'Bottom/HeroBtn'):
        if guide_button(game):
            # Over a reward popup the tutorial's finger takes it; over the main screen it leads on.
            if game.text('CommonGainRewardView', 'Panel/Title') is None and not game.texts_under(
                    'CommonGainRewardView', 'Panel'):
                break
            guided(r, 'rewards', lambda: not guide_button(game))
            closed.append('rewards (guided)')
        elif game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
            r.through('rewards', 'CommonGainRewardView', 'Panel/ReceivedBtn', ('MainView', 'Bottom/HeroBtn'))
            closed.append('rewards')
        elif game.widget('UnLockFunctionView', 'UIMask') and game.text('UnLockFunctionView', 'Panel/Title'):
            title, name = (game.text('UnLockFunctionView', 'Panel/' + t) for t in ('Title', 'FunctionName'))
            picture = r.shoot('unlock', game.widget('UnLockFunctionView', 'UIMask'))
            if title != '新功能开启' or not name:
                raise Failure('unlock: the popup shows %r and names %r' % (title, name))
            say('ok: unlock (%s: %s, %d colours)' % (title, name, picture.colours()))
            # Its blank area, the mask around its panel, closes it.
            r.press('unlock', 'UnLockFunctionView', 'UIMask',
                    lambda: game.text('UnLockFunctionView', 'Panel/Title') is None)
            closed.append('unlock ' + name)
        else:
            r.wait('after-result: a reward, the unlock popup, the tutorial or the main screen',
                   lambda: (game.widget('CommonGainRewardView', 'Panel/ReceivedBtn') or
                            game.widget('UnLockFunctionView', 'UIMask') or guide_button(game) or
                            game.widget('MainView', 'Bottom/HeroBtn')))
    say('after the result: %s' % (', '.join(closed) or 'nothing in front'))
    if not any(c.startswith('unlock') for c in closed):
        raise Failure('unlock: the main screen came back without the unlock popup of a won chapter 1')
    # Chapter 1 opens the first-charge gift, which pops up once the unlock popup has gone, unless
    # the tutorial holds it back.
    if not guide_button(game):
        close_offers(r, 'after-result-offers')
    r.shoot('main-again', changed=False)
    gold = gold_shown(r, 'main-again')
    chapter = game.text('MainView', CHAPTER_TITLE)
    if gold <= gold_before or chapter in (None, chapter_before):
        raise Failure('main-again: the top bar shows %d gold, %d before the won chapter, and the main screen '
                      'offers %s, before it %s' % (gold, gold_before, chapter, chapter_before))
    say('ok: main-again (gold %d, %d before; %s next, after %s)' % (gold, gold_before, chapter, chapter_before))


UP_LEVEL = 'UpLevelContent/MaterialContent/UpLevelBtn'
LEVEL_REFUSED = '升级所需道具不够'


def hero(r):
    """The hero screen from the main screen's bar, its level-up pressed once: paid when each cost
    is held, else refused with its toast. True when it was paid."""
    game = r.game
    r.press('main-again', 'MainView', 'Bottom/HeroBtn', lambda: game.widget('HeroMainView', UP_LEVEL))
    box = r.widget('hero', 'HeroMainView', UP_LEVEL)

    def level():
        return game.text('HeroMainView', 'Hero/HeroLevel')
    was = level()
    costs = [plain(game.text('HeroMainView', 'UpLevelContent/MaterialContent/Materials/%s/Text' % m))
             for m in ('First', 'Second')]
    costs = [c for c in costs if c]
    # Each cost reads "<held>/<needed>".
    if was is None or not costs or not all(re.fullmatch(r'[0-9.]+[KM]?/[0-9]+', c) for c in costs):
        raise Failure('hero: the hero screen shows no level (%r) or no level-up cost (%r)' % (was, costs))
    affordable = all(number(c.split('/')[0]) >= number(c.split('/')[1]) for c in costs)
    gold = gold_shown(r, 'hero')
    r.shoot('hero', box)
    r.models('hero', 'HeroMainView')
    say('ok: hero (level %s, costs %s, gold %d)' % (was, ', '.join(costs), gold))
    mark = game.toasts_seen()
    r.press('hero-level-up', 'HeroMainView', UP_LEVEL, lambda: level() != was or game.toasts_since(mark))
    # Shot at once: a toast shows for two seconds.
    r.shoot('hero-level-up', changed=False)
    toasts = game.toasts_since(mark)
    if affordable:
        now = r.wait('hero-level-up: a level above %s' % was, lambda: level() != was and level())
        paid = r.wait('hero-level-up: the gold paid', lambda: gold_shown(r, 'hero-level-up') < gold and
                      gold_shown(r, 'hero-level-up'))
        say('ok: hero-level-up (level %s -> %s, gold %d -> %d)' % (was, now, gold, paid))
    else:
        if level() != was or LEVEL_REFUSED not in toasts:
            raise Failure('hero-level-up: the bag lacks the cost (%s), yet the level went %s -> %s (toasts: %s)' %
                          (', '.join(costs), was, level(), toasts))
        say('ok: hero-level-up (refused: %s)' % LEVEL_REFUSED)
    # Still the hero screen the step before shot: a refused level-up changes only its toast, which
    # may be up in both pictures, and a level's new figures are few pixels.
    r.through('hero-back', 'HeroMainView', 'CommonViewBackButton/CloseBtn', ('CommonView', 'CommonButtomView/Hero'),
              changed=False)
    # A level-up short of its cost offers a pushed gift for it, which a player not buying closes.
    close_offers(r, 'hero-offers')
    return affordable


WORN = '一键穿戴完毕!'
NOTHING_TO_DECOMPOSE = '未选择分解的装备！'
DECOMPOSED = '分解成功！'
BAG = 'Bag/EquipBagViewGrid/Content'


def equipment(r):
    """The equipment screen from the tab bar's hero tab: the dropped pieces worn with the quick-wear
    button, slots filled and the totals up; the bulk decomposition then takes what is left in the
    bag, or refuses an empty one, the totals kept, and the tab bar leads back to the main screen."""
    game = r.game
    r.through('main-hero-tab', 'CommonView', 'CommonButtomView/Hero', ('EquipView', 'Bag/QuicklyWearBtn'))
    box = r.widget('equip', 'EquipView', 'Bag/QuicklyWearBtn')

    def totals():
        now = [number(game.text('EquipView', 'Attr/' + t)) for t in ('Attack/AttackValue', 'Hp/HpValue')]
        return None not in now and now

    def in_bag():
        """The pieces the bag holds, as its count "<held>/<limit>" reads."""
        held = re.fullmatch(r'([0-9]+)/[0-9]+', plain(game.text('EquipView', 'Bag/BagTipTxt')) or '')
        return int(held.group(1)) if held else None

    def empty_slots():
        return {slot for slot, _ in game.widgets_under('EquipView', 'Wear')
                if game.text('EquipView', 'Wear/%s/Addbg/Text' % slot) == '+'}
    before = r.wait('equip: the attack and life totals', totals)
    pieces = r.wait('equip: the dropped piece in the bag', lambda: game.widgets_under('EquipView', BAG, '/Views'))
    slots = dict(game.widgets_under('EquipView', 'Wear'))
    # A new account wears nothing yet: its slots read "+" once the screen has drawn them.
    empty = r.wait('equip: the empty slots drawn', empty_slots)
    held = game.text('EquipView', 'Bag/BagTipTxt')
    shot = r.shoot('equip', box)
    r.models('equip', 'EquipView')
    say('ok: equip (attack %d, life %d, %d piece(s) in the bag of %s, %d of %d slots empty)' %
        (before[0], before[1], len(pieces), held, len(empty), len(slots)))
    mark = game.toasts_seen()
    r.press('equip-wear', 'EquipView', 'Bag/QuicklyWearBtn', lambda: game.toasts_since(mark))
    if WORN not in game.toasts_since(mark):
        raise Failure('equip-wear: the quick wear answered %s, not "%s"' % (game.toasts_since(mark), WORN))

    def risen():
        now = totals()
        return now and now != before and all(a >= b for a, b in zip(now, before)) and now
    after = r.wait('equip-wear: the totals up from attack %d, life %d' % tuple(before), risen)
    filled = r.wait('equip-wear: a slot filled', lambda: sorted(empty - empty_slots()))
    worn = r.shoot('equip-wear', box)
    # A filled slot shows its piece: its box looks unlike the empty one once the piece's
    # pictures, awaited after the text, have been drawn (later on a loaded machine).
    deadline = time.monotonic() + 20
    while True:
        unlike = {slot: crop(worn, r.in_window(slots[slot])).share_unlike(crop(shot, r.in_window(slots[slot])))
                  for slot in filled}
        if min(unlike.values()) >= 0.2 or time.monotonic() > deadline:
            break
        time.sleep(0.25)
        worn = r.screenshot('equip-wear')
    for slot, share in unlike.items():
        if share < 0.2:
            raise Failure('equip-wear: %s is filled, yet only %.0f%% of its box changed' % (slot, share * 100))
    say('ok: equip-wear (%s filled, attack %d -> %d, life %d -> %d, the bag %s -> %s)' %
        (', '.join(filled), before[0], after[0], before[1], after[1], held, game.text('EquipView', 'Bag/BagTipTxt')))
    # The worn pieces have left the bag; what is left there, a second piece for a filled slot, the
    # bulk decomposition takes, all of it of the lowest quality; an empty bag it refuses.
    left = r.wait('equip-wear: the bag\'s count', lambda: (in_bag(),) if in_bag() is not None else None)[0]
    answer = DECOMPOSED if left else NOTHING_TO_DECOMPOSE
    r.press('equip-wear', 'EquipView', 'Bag/DecomposeBtn',
            lambda: game.widget('EquipQuickDisassembleView', 'Panel/ConfirmBtn'))
    r.shoot('decompose', r.widget('decompose', 'EquipQuickDisassembleView', 'Panel/ConfirmBtn'))
    mark = game.toasts_seen()
    r.press('decompose', 'EquipQuickDisassembleView', 'Panel/ConfirmBtn')
    toasts = r.wait('decompose: its answer', lambda: answer in game.toasts_since(mark) and game.toasts_since(mark),
                    guard=RETRY_AFTER)
    if left:
        # What the pieces gave is shown, and taken.
        r.through('decompose-gain', 'CommonGainRewardView', 'Panel/ReceivedBtn',
                  ('CommonView', 'CommonButtomView/Challenge'))
    emptied = r.wait('decompose: the bag emptied', lambda: in_bag() == 0 and 'empty')
    kept = r.wait('decompose: the totals back', totals)
    if kept != after:
        raise Failure('decompose: the totals went %s -> %s' % (after, kept))
    say('ok: decompose (%d piece(s) left in the bag: %s, the bag %s, the totals kept)' %
        (left, ', '.join(toasts), emptied))
    r.through('equip-again', 'CommonView', 'CommonButtomView/Challenge', ('MainView', 'Chapter/NorChapterChallengeBtn'))


SETTINGS = 'IndividuationSettingView'


def profile(r):
    """The player's card from the main screen's portrait, with the player's name and power; its
    big portrait opens the portrait screen, left by its close button and, opened again, by a tap
    beside its panel; then the card is closed. The name it shows."""
    game = r.game
    r.through('profile-open', 'MainView', 'Player/HeadPortraitBtn', ('IndividuationView', 'CloseBtn'))
    name = r.wait('profile: the name', lambda: plain(game.text('IndividuationView', 'Info/Name')))
    power = r.wait('profile: the power', lambda: plain(game.text('IndividuationView', 'Info/BattleValue')))
    r.models('profile', 'IndividuationView')
    r.through('profile-settings', 'IndividuationView', 'Info/Head/IndividuationSettingBtn', (SETTINGS, 'CloseBtn'))
    r.shoot('profile-titles-close', r.widget('profile-titles-close', SETTINGS, 'CloseBtn'))
    r.press('profile-titles-close', SETTINGS, 'CloseBtn', lambda: game.widget(SETTINGS, 'CloseBtn') is None)
    r.through('profile-settings-again', 'IndividuationView', 'Info/Head/IndividuationSettingBtn',
              (SETTINGS, 'CloseBtn'))
    r.widget('profile-beside', SETTINGS, 'CloseBtn')
    # Beside the panel, halfway down the screen's left edge, where only the screen's mask is.
    left, top, _, _ = r.in_window((4, game.screen[1] // 2, 0, 0))
    for presses in range(1, MAX_PRESSES + 1):
        x(r.display, 'xdotool', 'mousemove', '--window', r.window, str(left), str(top), 'click', '1')
        say('pressed beside %s\'s panel at (%d, %d)%s' % (SETTINGS, left, top, ' again' if presses > 1 else ''))
        deadline = time.monotonic() + RETRY_AFTER
        while time.monotonic() < deadline and game.widget(SETTINGS, 'CloseBtn') is not None:
            game.alive()
            time.sleep(0.05)
        if game.widget(SETTINGS, 'CloseBtn') is None:
            break
    else:
        raise Failure('profile-beside: %s took none of %d presses beside its panel' % (SETTINGS, MAX_PRESSES))
    # The card as the step before shot it.
    r.through('profile', 'IndividuationView', 'CloseBtn', ('MainView', 'Chapter/NorChapterChallengeBtn'),
              changed=False)
    say('ok: profile (%s, power %s; the portrait screen left by its button and from beside it)' %
        (name, power))
    return name


BOARD_ROWS = 'Panel/List/Content'
POWER_BOARD = '战斗力排行'


def grown(r):
    """A grown player's road: the leaderboards from the main screen's button, the power board chosen
    in the drop-down, a ranked player's row opens that player's card, and back to the main screen."""
    game = r.game
    arrive_at_main(r, 'grown-main')
    # Still the main screen: its button's box is checked, not a change from the step before.
    r.shoot('leaderboard-open', r.widget('leaderboard-open', 'MainView', 'Right/Row/LeaderboardBtn'), changed=False)
    r.press('leaderboard-open', 'MainView', 'Right/Row/LeaderboardBtn',
            lambda: game.widget('LeaderboardView', 'Frame/BackBtn'))
    r.wait('leaderboard: a board shown', lambda: plain(game.text('LeaderboardView', 'Panel/Title')))
    r.through('leaderboard-boards', 'LeaderboardView', 'Panel/Dropdown',
              ('LeaderboardView', 'Panel/Dropdown/Dropdown List/Item 0'))
    r.press('leaderboard-power', 'LeaderboardView', 'Panel/Dropdown/Dropdown List/Item 0')
    title = r.wait('leaderboard: the power board\'s title',
                   lambda: plain(game.text('LeaderboardView', 'Panel/Title')) == POWER_BOARD and POWER_BOARD)
    rows = r.wait('leaderboard: a ranked player',
                  lambda: game.widgets_under('LeaderboardView', BOARD_ROWS, '/HeadBtn'))
    row = '%s/%s' % (BOARD_ROWS, rows[0][0])
    name = plain(game.text('LeaderboardView', row + '/Name'))
    rank = plain(game.text('LeaderboardView', row + '/Rank'))
    r.shoot('leaderboard', r.widget('leaderboard', 'LeaderboardView', 'Frame/BackBtn'))
    r.models('leaderboard', 'LeaderboardView')
    say('ok: leaderboard (%s: %s at rank %s)' % (title, name, rank))
    r.press('leaderboard-card', 'LeaderboardView', row + '/HeadBtn',
            lambda: game.widget('IndividuationView', 'CloseBtn'))
    shown = r.wait('leaderboard-card: the name', lambda: plain(game.text('IndividuationView', 'Info/Name')))
    if shown != name:
        raise Failure('leaderboard-card: the card shows %r, not the row\'s %r' % (shown, name))
    r.through('leaderboard-card', 'IndividuationView', 'CloseBtn', ('LeaderboardView', 'Frame/BackBtn'))
    r.through('leaderboard-back', 'LeaderboardView', 'Frame/BackBtn', ('MainView', 'Chapter/NorChapterChallengeBtn'))
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the grown player went from the main screen to the power board and %s\'s card and back' % name)
    return 0


HUB = 'DungeonView'
LAVA_CHALLENGE = ('LavaSecretDungeonView', 'Panel/ChallengeBtn')
PREPARE_CHALLENGE = ('ArtifactDungeonChallengePrepareView', 'Panel/ChallengeBtn')
PAUSE = ('BattleView', 'Top/BattleProgressArea/PauseBtn')


def hub(r, step):
    """The dungeon hub from the tab bar's dungeon tab, its four entries drawn."""
    game = r.game
    r.press(step, 'CommonView', 'CommonButtomView/Dungeon', lambda: game.widget(HUB, 'Root/LavaSecretTitle'))
    for entry in ('ArtifactTitle', 'ArenaTitle', 'GodWarTitle', 'LavaSecretTitle'):
        r.widget(step, HUB, 'Root/' + entry)
    picture = r.shoot(step, game.widget(HUB, 'Root/LavaSecretTitle'))
    say('ok: %s (DungeonView, %d colours)' % (step, picture.colours()))


def answer_until(r, step, target):
    """Closes the reward popups that come up until the target button is up."""
    game = r.game
    while not game.widget(*target):
        if game.widget('CommonGainRewardView', 'Panel/ReceivedBtn'):
            r.through(step + '-rewards', 'CommonGainRewardView', 'Panel/ReceivedBtn', target)
        else:
            r.wait('%s: a reward or %s %s' % ((step,) + target),
                   lambda: game.widget('CommonGainRewardView', 'Panel/ReceivedBtn') or game.widget(*target))


def lava(r):
    """The lava tower from the hub: its challenge through the preparation (confirmed where picks are
    left), its battle played to the result, and back on the tower. Whether the floor was won."""
    game = r.game
    r.through('lava-open', HUB, 'Root/LavaSecretTitle', LAVA_CHALLENGE)
    floor = r.wait('lava: the floor shown', lambda: plain(game.text('LavaSecretDungeonView', 'Panel/Floors/CurrLevel/Level')))
    r.models('lava', 'LavaSecretDungeonView')
    r.through('lava', *LAVA_CHALLENGE, PREPARE_CHALLENGE)
    points = plain(game.text('ArtifactDungeonChallengePrepareView', 'Panel/Cheats/CheatsPointProcessTxt'))
    r.through('lava-prepare', *PREPARE_CHALLENGE, PAUSE)
    r.wait('lava-prepare: the confirmation or the battle',
           lambda: game.widget('ArtifactDungeonTipView', 'Panel/CertainBtn') or game.widget(*PAUSE))
    if game.widget('ArtifactDungeonTipView', 'Panel/CertainBtn'):
        r.through('lava-confirm', 'ArtifactDungeonTipView', 'Panel/CertainBtn', PAUSE)
    r.shoot('lava-battle', r.widget('lava-battle', *PAUSE))
    say('ok: lava-battle (%s, cheats %s)' % (floor, points))
    fight_to_result(r, 'lava-battle', time.monotonic(), ('BattleResultView', 'Panel/GetRewardBtn'))
    r.shoot('lava-result', r.widget('lava-result', 'BattleResultView', 'Panel/GetRewardBtn'))
    won = game.text('BattleResultView', 'Panel/FailTip/Text') is None
    r.press('lava-result', 'BattleResultView', 'Panel/GetRewardBtn')
    answer_until(r, 'lava-result', LAVA_CHALLENGE)
    after = plain(game.text('LavaSecretDungeonView', 'Panel/Floors/CurrLevel/Level'))
    if won == (after == floor):
        raise Failure('lava: the tower shows %s after a %s battle on %s' % (after, 'won' if won else 'lost', floor))
    r.shoot('lava-again', game.widget(*LAVA_CHALLENGE))
    say('ok: lava-again (%s %s, now %s)' % (floor, 'won' if won else 'lost', after))
    r.through('lava-back', 'LavaSecretDungeonView', 'Panel/BackBtn', (HUB, 'Root/GodWarTitle'), changed=False)
    return floor, won


def god_war(r):
    """The god-war tower from the hub, its battle button drawn, and back."""
    game = r.game
    r.through('god-war-open', HUB, 'Root/GodWarTitle', ('GodWarDungeonView', 'Bottom/BattleBtn'))
    title = r.wait('god-war: the floor shown', lambda: plain(game.text('GodWarDungeonView', 'Top/Title')))
    label = plain(game.text('GodWarDungeonView', 'Bottom/BattleBtn/Desc'))
    r.models('god-war', 'GodWarDungeonView')
    r.through('god-war', 'GodWarDungeonView', 'Bottom/BackBtn', (HUB, 'Root/GodWarTitle'))
    say('ok: god-war (%s, %s)' % (title, label))
    return title


ARTIFACT_LIST = 'ArtifactDungeonScrollView/Viewport/Content'


def artifact_dungeon(r):
    """The artifact dungeon's list from the hub, its first dungeon's levels, and back to the hub.
    The dungeon's name."""
    game = r.game
    r.through('artifact-open', HUB, 'Root/ArtifactTitle', ('ArtifactDungeonView', 'BackBtn'), changed=False)
    cells = r.wait('artifact: the dungeons', lambda: game.widgets_under('ArtifactDungeonView', ARTIFACT_LIST))
    cell = '%s/%s' % (ARTIFACT_LIST, cells[0][0])
    name = plain(game.text('ArtifactDungeonView', cell + '/Views/Title/Name'))
    r.shoot('artifact', cells[0][1])
    r.press('artifact', 'ArtifactDungeonView', cell, lambda: game.widget('ArtifactDungeonLevelView', 'BackBtn'))
    shown = r.wait('artifact-levels: the dungeon', lambda: plain(game.text('ArtifactDungeonLevelView', 'Top/ArtfactName')))
    r.through('artifact-levels', 'ArtifactDungeonLevelView', 'BackBtn', ('ArtifactDungeonView', 'BackBtn'))
    r.through('artifact-back', 'ArtifactDungeonView', 'BackBtn', (HUB, 'Root/ArenaTitle'))
    say('ok: artifact (%s, its levels under %s)' % (name, shown))
    return name


ARENA_BACK = ('ArenaView', 'Frame/BackBtn')
ARENA_ROWS = 'Frame/BattlePlayersRoot'
ARENA_BAR = ('BattleView', 'Top/ArenaProgressArea/Player2/Name')
ARENA_RANK = ('ArenaBattleResultView', 'Player1/Rank')


def arena(r):
    """The arena from the hub: an opponent challenged (a challenge token bought first where the
    player holds none), the versus splash, the duel with its arena bar to its result, the result's
    rank change, and back on the arena. The opponent and the rank text."""
    game = r.game
    r.through('arena-open', HUB, 'Root/ArenaTitle', ARENA_BACK)
    rows = r.wait('arena: the opponents', lambda: game.widgets_under('ArenaView', ARENA_ROWS, '/ChallengeBtn'))
    row = '%s/%s' % (ARENA_ROWS, rows[0][0])
    # The row's button can be up a frame before its name is bound.
    opponent = plain(r.wait('arena: the opponent\'s name', lambda: game.text('ArenaView', row + '/Name')))
    r.models('arena', 'ArenaView')
    challenge = row + '/ChallengeBtn'

    def answered():
        return (game.widget('ArenaCostTipView', 'Panel/CertainBtn') or game.text(*ARENA_BAR) or
                game.text('ArenaMatchView', 'Player2/Name'))
    r.shoot('arena', r.widget('arena', 'ArenaView', challenge))
    r.press('arena', 'ArenaView', challenge, answered)
    if game.widget('ArenaCostTipView', 'Panel/CertainBtn'):
        cost = plain(game.text('ArenaCostTipView', 'Panel/CostTxt'))
        r.through('arena-token', 'ArenaCostTipView', 'Panel/CertainBtn', ('ArenaView', challenge))
        r.wait('arena-token: the offer closed', lambda: not game.widget('ArenaCostTipView', 'Panel/CertainBtn'))
        say('ok: arena-token (%s)' % cost)
        r.press('arena-again', 'ArenaView', challenge, lambda: game.text(*ARENA_BAR) or
                game.text('ArenaMatchView', 'Player2/Name'))
    if game.text('ArenaMatchView', 'Player2/Name'):
        shown = plain(game.text('ArenaMatchView', 'Player2/Name'))
        r.shoot('arena-match')
        if shown != opponent:
            raise Failure('arena-match: the splash shows %r, not the challenged %r' % (shown, opponent))
    bar = plain(r.wait('arena-duel: the arena bar', lambda: game.text(*ARENA_BAR)))
    if bar != opponent:
        raise Failure('arena-duel: the arena bar names %r, not the challenged %r' % (bar, opponent))
    r.shoot('arena-duel')
    say('ok: arena-duel (against %s)' % opponent)
    rank = plain(r.wait('arena-duel: the result', lambda: game.text(*ARENA_RANK), BATTLE_GUARD))
    if not rank.startswith('积分：'):
        raise Failure('arena-result: the rank reads %r' % rank)
    r.shoot('arena-result', r.widget('arena-result', 'ArenaBattleResultView', 'UIMask'))
    say('ok: arena-result (%s)' % rank)
    r.press('arena-result', 'ArenaBattleResultView', 'UIMask', lambda: game.widget(*ARENA_BACK))
    r.shoot('arena-again', r.widget('arena-again', *ARENA_BACK))
    r.press('arena-back', *ARENA_BACK, lambda: game.widget(HUB, 'Root/ArenaTitle') or
            game.widget('MainView', 'Bottom/HeroBtn'))
    return opponent, rank


def dungeons(r):
    """A grown player's road through the dungeon tab: the hub, the lava tower's battle through the
    preparation, the god-war tower, and back to the main screen by the tab bar."""
    game = r.game
    arrive_at_main(r, 'dungeons-main')
    hub(r, 'hub')
    artifact = artifact_dungeon(r)
    floor, won = lava(r)
    tower = god_war(r)
    opponent, rank = arena(r)
    if not game.widget('MainView', 'Bottom/HeroBtn'):
        r.press('hub-back', 'CommonView', 'CommonButtomView/Challenge', lambda: game.widget('MainView', 'Bottom/HeroBtn'))
    arrive_at_main(r, 'dungeons-main-again')
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the grown player went through the dungeon tab: the artifact dungeon %s, the lava tower\'s %s %s, '
        'the god-war tower\'s %s, a duel with %s (%s), and back' %
        (artifact, floor, 'won' if won else 'lost', tower, opponent, rank))
    return 0


SHOP_TAB = ('CommonView', 'CommonButtomView/Shop')
GACHA = 'ChouKaView'
GAIN = ('CommonGainRewardView', 'Panel/ReceivedBtn')
# What a request in flight lays over the screen.
MASK = ('WaitingView', 'UIMask')


def buttons_below(game, view, path):
    """Every button somewhere under <path>, as (its path below the view, box) in reading order."""
    prefix = view + ' ' + path + '/'
    with game.lock:
        found = [(box[1], box[0], key[len(view) + 1:], box) for key, box in game.widgets.items()
                 if key.startswith(prefix)]
    return [(key, box) for _, _, key, box in sorted(found)]


def take_reward(r, step):
    """Closes the reward popup a grant opens, when it is up, and says what it showed. A request's
    mask hides the popup for a moment, so it is closed only once it has stayed away with no mask
    up; a popup back from behind the mask is pressed again."""
    game = r.game
    for presses in range(MAX_PRESSES):
        if not game.widget(*GAIN):
            return
        if presses == 0:
            r.through(step, *GAIN, SHOP_TAB, changed=False)
        else:
            r.press(step, *GAIN)
        r.wait('%s: the reward popup closed' % step, lambda: not game.widget(*GAIN))
        deadline, away = time.monotonic() + RETRY_AFTER, time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - away < SETTLE and not game.widget(*GAIN):
            if game.widget(*MASK):
                away = time.monotonic()
            game.alive()
            time.sleep(0.05)
    if game.widget(*GAIN):
        raise Failure('%s: the reward popup stayed after %d presses' % (step, MAX_PRESSES))


def shops(r):
    """A grown player's road through the tab bar's shop tab: a free draw from a gacha box and its
    reward, a travelling merchant's good bought, the black market, a resource pack paid through the
    local channel, and back to the main screen by the tab bar."""
    game = r.game
    arrive_at_main(r, 'shops-main')
    r.press('shop', *SHOP_TAB, lambda: game.widgets_under(GACHA, 'BoxGroup/Buttom', '/SingleLotteryBtn'))
    r.wait('shop: the boxes', lambda: game.widgets_under(GACHA, 'BoxGroup/Buttom', '/SingleLotteryBtn'))

    # The boxes are drawn one after another, each once its animation has loaded.
    def free_boxes():
        boxes = game.widgets_under(GACHA, 'BoxGroup/Buttom', '/SingleLotteryBtn')
        faces = {name: plain(game.text(GACHA, 'BoxGroup/Buttom/%s/SingleLotteryBtn/WatchAd/Num' % name))
                 for name, _ in boxes}
        return [name for name, _ in boxes if faces[name]]
    free = r.wait('shop: a box offering a free draw', free_boxes)
    faces = {free[0]: plain(game.text(GACHA, 'BoxGroup/Buttom/%s/SingleLotteryBtn/WatchAd/Num' % free[0]))}
    box = 'BoxGroup/Buttom/%s' % free[0]
    r.models('shop', GACHA)
    mark = game.toasts_seen()
    r.shoot('shop-gacha', r.widget('shop-gacha', GACHA, box + '/SingleLotteryBtn'))
    r.press('shop-draw', GACHA, box + '/SingleLotteryBtn', lambda: game.widget(*GAIN) or game.toasts_since(mark))
    if not game.widget(*GAIN):
        raise Failure('shop-draw: the free draw answered %s, not its reward' % game.toasts_since(mark))
    r.shoot('shop-draw', r.widget('shop-draw', *GAIN))
    take_reward(r, 'shop-draw-taken')
    after = plain(game.text(GACHA, box + '/SingleLotteryBtn/WatchAd/Num'))
    say('ok: shop-draw (%s drawn for free: %s -> %s)' % (free[0], faces[free[0]], after))

    r.through('shop-merchant', 'ShopCommonView', 'Toggles/XingShangToggle', ('XingShangView', 'Panel/Bottom/RefreshBtn'))
    goods = r.wait('shop-merchant: the goods', lambda: buttons_below(game, 'XingShangView', 'Panel/ResGrid/Content'))
    good = [key for key, _ in goods if not key.endswith('/QualityBg')][0]
    mark = game.toasts_seen()
    r.shoot('shop-merchant', r.widget('shop-merchant', 'XingShangView', good))
    # The good's icon in the cell's middle opens its tip: the cell is pressed on its price below.
    left, top, w, h = r.in_window(game.widget('XingShangView', good))
    x(r.display, 'xdotool', 'mousemove', '--window', r.window, str(left + w // 2), str(top + h * 7 // 8), 'click', '1')
    say('pressed XingShangView %s at its price' % good)
    r.wait('shop-merchant-buy: its answer', lambda: game.widget(*GAIN) or game.toasts_since(mark))
    bought = 'its goods' if game.widget(*GAIN) else ', '.join(game.toasts_since(mark))
    if game.widget(*GAIN):
        r.shoot('shop-merchant-buy', r.widget('shop-merchant-buy', *GAIN))
    take_reward(r, 'shop-merchant-taken')
    say('ok: shop-merchant-buy (%s: %s)' % (good, bought))

    r.through('shop-black-market', 'ShopCommonView', 'Toggles/HeiShiToggle', ('HeiShiView', 'Panel/Top/Res/GetResBtn'))
    r.wait('shop-black-market: the goods', lambda: buttons_below(game, 'HeiShiView', 'Panel/ResGrid/Content'))
    r.shoot('shop-black-market', r.widget('shop-black-market', 'HeiShiView', 'Panel/Top/Res/GetResBtn'))
    say('ok: shop-black-market')

    r.through('shop-res', 'ShopCommonView', 'Toggles/ResToggle', ('ShopResView', 'Content/Free/Energy/GetBtn'),
              changed=False)
    packs = r.wait('shop-res: the paid packs', lambda: buttons_below(game, 'ShopResView', 'Content/Buttom/Cells'))
    pack = packs[0][0]
    price = plain(game.text('ShopResView', pack + '/Text'))
    r.shoot('shop-res', r.widget('shop-res', 'ShopResView', pack))
    paid(r, 'shop-res-buy', 'ShopResView', pack)
    say('ok: shop-res-buy (%s at %s)' % (pack, price))

    r.press('shop-back', 'CommonView', 'CommonButtomView/Challenge', lambda: game.widget('MainView', 'Bottom/HeroBtn'))
    arrive_at_main(r, 'shops-main-again')
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the grown player went through the shop tab: a free draw from %s, the merchant\'s %s, the black '
        'market, a pack paid at %s, and back' % (free[0], good, price))
    return 0


PRIVILEGE = 'PrivilegeView'
PRIVILEGE_BUY = (PRIVILEGE, 'Panel/Gift/BuyBtn')
MONTH_BTN = ('CardView', 'Panel/MonthCard/Btn')
GROWTH = 'GrowthMainView'
CONFIRM = ('TokenRewardView', 'Panel/CertainBtn')
EVERYDAY = 'EverydayGiftView'
REBATES = 'RechargeRebatesView'
CHARGE = 'ChargeView'
PUSH_POPUP = 'PushGiftPopupView'
CHARGE_POPUP = 'ChargeView'


def paid(r, step, view, path, done=None):
    """Presses a buy button whose purchase goes through the local channel and waits for what it
    brings (the mall toasts nothing for a purchase that went through): its reward popup, or with
    `done`, the screen showing what was bought, after which a reward popup may come or not. The
    reward popup is shot and closed."""
    game = r.game
    r.press(step, view, path, lambda: game.widget(*GAIN) or (done is not None and done()))
    if done is not None:
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and not game.widget(*GAIN):
            time.sleep(0.1)
    if game.widget(*GAIN):
        r.shoot(step, r.widget(step, *GAIN))
    take_reward(r, step + '-taken')


OFFER_GUARD = 10


def offers(r, step, each):
    """The offers that pop up over the main screen after the login, each handed to `each` until
    none has come for a while: the server's answer to the check comes when it comes, and the mask
    a request leaves hides an offer for a moment."""
    # The offer covers the main screen, whose buttons are then not on screen.
    r.wait('%s: the main screen' % step,
           lambda: r.game.widget('MainView', 'Bottom/HeroBtn') or r.game.widget(PUSH_POPUP, 'CloseBtn') or
           r.game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
    handled = 0
    quiet_until = time.monotonic() + OFFER_GUARD
    while time.monotonic() < quiet_until:
        # The day's first-charge gift comes after the pushed offers; a player not buying it closes it.
        if r.game.widget(CHARGE_POPUP, 'Panel/CloseBtn') and not r.game.widget(PUSH_POPUP, 'CloseBtn'):
            r.press(step + '-charge', CHARGE_POPUP, 'Panel/CloseBtn',
                    lambda: not r.game.widget(CHARGE_POPUP, 'Panel/CloseBtn'))
            say('ok: %s (the first-charge gift closed)' % step)
            quiet_until = time.monotonic() + OFFER_GUARD / 2
        elif r.game.widget(PUSH_POPUP, 'CloseBtn'):
            if handled == 5:
                raise Failure('%s: an offer is still up after %d' % (step, handled))
            each(handled)
            handled += 1
            quiet_until = time.monotonic() + OFFER_GUARD / 2
        time.sleep(0.25)
    return handled


def close_offers(r, step):
    """Closes the offers that pop up over the main screen after the login, as a player not buying
    them would."""
    closed = offers(r, step, lambda _: r.press(step, PUSH_POPUP, 'CloseBtn'))
    if closed:
        say('ok: %s (%d offer%s closed)' % (step, closed, '' if closed == 1 else 's'))


def push_gift_popups(r, step):
    """The offers that pop up over the main screen after the login: the first bought through the
    local channel, any others closed."""
    game = r.game
    bought = []

    def each(index):
        if index:
            r.press(step + '-close', PUSH_POPUP, 'CloseBtn')
            return
        price = plain(r.wait('%s: the price' % step, lambda: game.text(PUSH_POPUP, 'Btn/BtnText')))
        r.shoot(step, r.widget(step, PUSH_POPUP, 'Btn'))
        paid(r, step + '-buy', PUSH_POPUP, 'Btn')
        bought.append(price)
        say('ok: %s (an offer bought at %s)' % (step, price))
    offers(r, step, each)
    return bought[0] if bought else None


def commerce(r):
    """A grown player's road through what money buys, each from its main-screen button and back:
    the level's privilege gift, the month card bought and its daily reward claimed, the silver
    growth card bought and its rows claimed, an everyday gift bought, the rebate counting the
    payments, and the first-charge gift."""
    game = r.game
    offer = push_gift_popups(r, 'push-gift')
    arrive_at_main(r, 'privilege-main')
    r.shoot('privilege-open', r.widget('privilege-open', 'MainView', 'Right/Row/PrivilegeBtn'), changed=False)
    r.press('privilege-open', 'MainView', 'Right/Row/PrivilegeBtn', lambda: game.widget(*PRIVILEGE_BUY))
    level = r.wait('privilege: the level', lambda: plain(game.text(PRIVILEGE, 'Panel/Vip/VipLevelTxt')))
    title = plain(game.text(PRIVILEGE, 'Panel/Page/VipTitle'))
    if title != 'VIP%s特权' % level:
        raise Failure('privilege: the page shows %r at level %s' % (title, level))
    r.shoot('privilege', r.widget('privilege', *PRIVILEGE_BUY))
    mark = game.toasts_seen()
    r.press('privilege-buy', *PRIVILEGE_BUY, lambda: game.widget(*GAIN) or game.toasts_since(mark))
    if not game.widget(*GAIN):
        raise Failure('privilege-buy: the gift answered %s, not its reward' % game.toasts_since(mark))
    r.shoot('privilege-buy', r.widget('privilege-buy', *GAIN))
    r.through('privilege-taken', *GAIN, (PRIVILEGE, 'Panel/Gift/BuyedBtn'), changed=False)
    r.shoot('privilege-bought', r.widget('privilege-bought', PRIVILEGE, 'Panel/Gift/BuyedBtn'))
    say('ok: privilege-buy (VIP%s\'s gift bought)' % level)
    r.through('privilege-back', PRIVILEGE, 'Panel/BackBtn', ('MainView', 'Chapter/NorChapterChallengeBtn'), changed=False)

    arrive_at_main(r, 'cards-main')
    r.through('cards', 'MainView', 'Right/Row/CardBtn', MONTH_BTN, changed=False)
    caption = lambda: plain(game.text(MONTH_BTN[0], MONTH_BTN[1] + '/Desc'))
    price = r.wait('cards: the month card\'s price', lambda: caption().endswith('元购买') and caption())
    r.shoot('cards', r.widget('cards', *MONTH_BTN))
    paid(r, 'cards-buy', *MONTH_BTN)
    r.wait('cards-buy: the card owned', lambda: caption() == '领取')
    r.shoot('cards-owned', r.widget('cards-owned', *MONTH_BTN))
    r.press('cards-claim', *MONTH_BTN, lambda: caption() == '已领取')
    r.wait('cards-claim: its reward', lambda: game.widget(*GAIN))
    take_reward(r, 'cards-claim-taken')
    r.shoot('cards-claimed', r.widget('cards-claimed', *MONTH_BTN), changed=False)
    say('ok: cards (the month card bought at %s and its daily reward claimed)' % price)
    r.press('cards-back', 'CardView', 'Panel/BackBtn', lambda: game.widget('MainView', 'Bottom/HeroBtn'))

    arrive_at_main(r, 'growth-main')
    r.through('growth', 'MainView', 'Left/Row/GrowthGoldBtn', (GROWTH, 'Panel/BuyBtn'), changed=False)
    growth_price = r.wait('growth: the price', lambda: plain(game.text(GROWTH, 'Panel/BuyBtn/Text')))
    r.shoot('growth', r.widget('growth', GROWTH, 'Panel/BuyBtn'))
    r.through('growth-confirm', GROWTH, 'Panel/BuyBtn', CONFIRM, changed=False)
    r.shoot('growth-confirm', r.widget('growth-confirm', *CONFIRM))
    paid(r, 'growth-buy', *CONFIRM, done=lambda: plain(game.text(GROWTH, 'Panel/BuyBtn/Text')) != growth_price)
    # The purchase's reward can come later than the price's change on a slow machine: it is
    # taken before the claim, whose reward looks alike.
    r.wait('growth-bought: the card screen or the purchase\'s reward',
           lambda: game.widget(GROWTH, 'Panel/OneKeyReceiveBtn') or game.widget(*GAIN))
    if game.widget(*GAIN):
        r.shoot('growth-buy-late', r.widget('growth-buy-late', *GAIN))
        take_reward(r, 'growth-buy-late-taken')
    r.shoot('growth-bought', r.widget('growth-bought', GROWTH, 'Panel/OneKeyReceiveBtn'))
    mark = game.toasts_seen()
    r.press('growth-claim', GROWTH, 'Panel/OneKeyReceiveBtn', lambda: game.widget(*GAIN) or game.toasts_since(mark))
    if not game.widget(*GAIN):
        raise Failure('growth-claim: the one-key claim answered %s, not its reward' % game.toasts_since(mark))
    r.shoot('growth-claim', r.widget('growth-claim', *GAIN))
    take_reward(r, 'growth-claim-taken')
    say('ok: growth (the card bought at %s and its rows claimed)' % growth_price)
    r.through('growth-close', GROWTH, 'Panel/CloseBtn', ('MainView', 'Bottom/HeroBtn'))

    arrive_at_main(r, 'everyday-main')
    r.through('everyday-open', 'MainView', 'Left/Row/EverydayGiftBtn', (EVERYDAY, 'Panel/CloseBtn'), changed=False)
    row = 'Panel/GiftList/Gift1/BuyBtn'
    everyday_price = r.wait('everyday: the first gift\'s price', lambda: plain(game.text(EVERYDAY, row + '/Text')))
    r.shoot('everyday', r.widget('everyday', EVERYDAY, row))
    paid(r, 'everyday-buy', EVERYDAY, row)
    shown = r.wait('everyday-bought: the row',
                   lambda: plain(game.text(EVERYDAY, row + '/Text')) == '已购买' and '已购买')
    r.shoot('everyday-bought', r.widget('everyday-bought', EVERYDAY, row), changed=False)
    say('ok: everyday-buy (%s paid, the row shows "%s")' % (everyday_price, shown))
    r.through('everyday-close', EVERYDAY, 'Panel/CloseBtn', ('MainView', 'Bottom/HeroBtn'), changed=False)

    arrive_at_main(r, 'rebates-main')
    r.through('rebates-open', 'MainView', 'Left/Row/RechargeRebatesBtn', (REBATES, 'Panel/CloseBtn'), changed=False)
    recharged = r.wait('rebates: the total', lambda: plain(game.text(REBATES, 'Panel/Recharge/RechargeText')))
    if recharged.startswith('0'):
        raise Failure('rebates: the payments are not counted (%s)' % recharged)
    r.shoot('rebates', r.widget('rebates', REBATES, 'Panel/CertaionBtn'))
    say('ok: rebates (%s recharged in %s)' % (recharged, plain(game.text(REBATES, 'Panel/Time/ActivityDuration'))))
    r.through('rebates-close', REBATES, 'Panel/CertaionBtn', ('MainView', 'Bottom/HeroBtn'), changed=False)

    arrive_at_main(r, 'charge-main')
    r.through('charge', 'MainView', 'Left/Row/FirstBuyBtn', (CHARGE, 'Panel/BuyBtn'), changed=False)
    charge_price = plain(game.text(CHARGE, 'Panel/BuyBtn/Text'))
    r.shoot('charge', r.widget('charge', CHARGE, 'Panel/BuyBtn'))
    paid(r, 'charge-buy', CHARGE, 'Panel/BuyBtn')
    if game.widget(CHARGE, 'Panel/CloseBtn'):
        r.press('charge-close', CHARGE, 'Panel/CloseBtn', lambda: not game.widget(CHARGE, 'Panel/CloseBtn'))
    r.wait('charge: the first-buy button gone', lambda: not game.widget('MainView', 'Left/Row/FirstBuyBtn'))
    say('ok: charge (the first-charge gift bought at %s, its button gone)' % charge_price)
    arrive_at_main(r, 'commerce-main-again')
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the grown player bought %sthe VIP%s gift, the month card, the silver growth card, an everyday '
        'gift and the first-charge gift, and saw %s counted for the rebate'
        % ('a pushed offer, ' if offer else '', level, recharged))
    return 0


ACTIVITY_HUB = 'OperationActivityView'
ACTIVITY_TABS = 'TitleCanvas/TitleBtnScrollRect/TitleBtnScrRoot/'
ACTIVITY_CLOSE = (ACTIVITY_HUB, 'TitleCanvas/CloseBtn')
WISH = 'WishBoxView'
CURIOSA = 'CuriosaView'
SIGN_LUCKY = 'SignLuckyView'


def activity_tab_path(r, step, title):
    """The hub's tab that reads `title`: the tabs are copies of one template, found by their text."""
    game = r.game
    prefix = ACTIVITY_HUB + ' ' + ACTIVITY_TABS

    def found():
        with game.lock:
            for key, text in game.texts.items():
                if key.startswith(prefix) and key.endswith('/Name') and plain(text) == title:
                    return key[len(ACTIVITY_HUB) + 1:-len('/Name')]
        return None
    return r.wait('%s: the tab %s' % (step, title), found)


def activity_tab(r, step, title, then):
    """One of the hub's tabs pressed, its screen up under the tab bar."""
    r.through(step, ACTIVITY_HUB, activity_tab_path(r, step, title), then, changed=False)
    r.widget(step, *then)
    r.shoot(step + '-shown', r.game.widget(*then))


def claimed(r, step, view, path, taken):
    """A claim or draw pressed, its reward shown and taken, and `taken` holding after it."""
    game = r.game
    mark = game.toasts_seen()
    r.press(step, view, path, lambda: game.widget(*GAIN) or game.toasts_since(mark))
    if not game.widget(*GAIN):
        raise Failure('%s: %s %s answered %s, not its reward' % (step, view, path, game.toasts_since(mark)))
    r.shoot(step, r.widget(step, *GAIN))
    # The popup can be made again over itself (a second grant of the same reply): it stays for
    # the player to close, so wait for it back before closing it.
    r.wait('%s: the reward popup back' % step, lambda: game.widget(*GAIN))
    take_reward(r, step + '-taken')
    return r.wait('%s: after the reward' % step, taken)


def activities(r):
    """A grown player's road through the activities: the hub from the main screen with the free
    energy's windows, a wish-box draw, the curiosa's daily reward, the cumulative recharge and the
    recharge days, then the lucky-sign draw from its own button."""
    game = r.game
    arrive_at_main(r, 'activities-main')
    r.through('activities', 'MainView', 'Right/Row/ActiveBtn', ACTIVITY_CLOSE, changed=False)
    tip = lambda part: plain(game.text('ActivityVitalityView', 'Panel/%s/%sTip' % (part, part)))
    r.wait('activities: the free energy\'s windows', lambda: tip('AM') and tip('PM'))
    r.shoot('activities-vitality', r.widget('activities-vitality', *ACTIVITY_CLOSE))
    say('ok: activities-vitality (the free energy at %s and %s)' % (tip('AM'), tip('PM')))

    activity_tab(r, 'wish', '许愿宝箱', (WISH, 'Buttons/SingleLotteryBtn'))
    claimed(r, 'wish-draw', WISH, 'Buttons/SingleLotteryBtn', lambda: game.widget(WISH, 'Buttons/SingleLotteryBtn'))
    say('ok: wish-draw (a single draw after the ad)')

    activity_tab(r, 'curiosa', '珍品兑换', (CURIOSA, 'Panel/ExchangeBtn'))
    if game.widget(CURIOSA, 'Panel/ReceiveBtn') and plain(game.text(CURIOSA, 'Panel/ReceiveBtn/Text')) == '领取':
        caption = claimed(r, 'curiosa-claim', CURIOSA, 'Panel/ReceiveBtn',
                          lambda: plain(game.text(CURIOSA, 'Panel/ReceiveBtn/Text')) == '已领取' and '已领取')
        r.shoot('curiosa-claimed', r.widget('curiosa-claimed', CURIOSA, 'Panel/ExchangeBtn'))
        say('ok: curiosa-claim (the day\'s reward taken, the button reads "%s")' % caption)
    else:
        say('ok: curiosa (today\'s reward already taken: "%s")' % plain(game.text(CURIOSA, 'Panel/ReceiveBtn/Text')))
    r.through('curiosa-shop', CURIOSA, 'Panel/ExchangeBtn', ('CuriosaExchangeView', 'Panel/CloseBtn'), changed=False)
    r.shoot('curiosa-shop-shown', r.widget('curiosa-shop', 'CuriosaExchangeView', 'Panel/CloseBtn'))
    r.press('curiosa-shop-close', 'CuriosaExchangeView', 'Panel/CloseBtn',
            lambda: not game.widget('CuriosaExchangeView', 'Panel/CloseBtn'))

    for step, title, view, first in (('accrued', '累计充值', 'AccruedRechargeView', '累计充值'),
                                     ('recharge-days', '积天豪礼', 'RechargeDayView', '累计充值')):
        r.through(step, ACTIVITY_HUB, activity_tab_path(r, step, title), ACTIVITY_CLOSE, changed=False)
        rows = r.wait('%s: its rows' % step, lambda: [t for t in game.texts_under(view, 'Panel/List')
                                                    if plain(t).startswith(first)])
        r.shoot(step + '-shown', r.widget(step, *ACTIVITY_CLOSE))
        say('ok: %s (%d rows, the first "%s")' % (step, len(rows), plain(rows[0])))
    r.press('activities-close', *ACTIVITY_CLOSE, lambda: game.widget('MainView', 'Bottom/HeroBtn'))

    arrive_at_main(r, 'sign-lucky-main')
    countdown = plain(game.text('MainView', 'Right/Row/SignLuckyBtn/SignLuckyTimeText'))
    r.through('sign-lucky', 'MainView', 'Right/Row/SignLuckyBtn', (SIGN_LUCKY, 'Draw/SingleDrawbtn'), changed=False)
    draws = r.wait('sign-lucky: the draw count', lambda: plain(game.text(SIGN_LUCKY, 'Top/DrawNum')))
    r.shoot('sign-lucky-shown', r.widget('sign-lucky', SIGN_LUCKY, 'Draw/SingleDrawbtn'))
    # The count comes with the reply; the reward shows after the draw's animation.
    shown = lambda: plain(game.text(SIGN_LUCKY, 'Top/DrawNum'))
    mark = game.toasts_seen()
    r.press('sign-lucky-draw', SIGN_LUCKY, 'Draw/SingleDrawbtn', lambda: shown() != draws or game.toasts_since(mark))
    if shown() == draws:
        raise Failure('sign-lucky-draw: the draw answered %s, not a count' % game.toasts_since(mark))
    after = shown()
    r.shoot('sign-lucky-draw', r.widget('sign-lucky-draw', *GAIN))
    take_reward(r, 'sign-lucky-draw-taken')
    say('ok: sign-lucky-draw (%s draws, then %s; the main screen counted down %s)' % (draws, after, countdown))
    r.press('sign-lucky-back', SIGN_LUCKY, 'BackBtn', lambda: game.widget('MainView', 'Bottom/HeroBtn'))
    arrive_at_main(r, 'activities-main-again')
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the grown player went through the activity hub\'s five screens, drew from the wish box and '
        'the lucky sign, and took the curiosa\'s daily reward')
    return 0


# The puzzle's right drops in story order: (piece, the picture it goes on, seconds the story
# then plays before the next drop).
PUZZLE_DROPS = [
    ('come', 'Fire', 0.5), ('explosion', 'Fire', 0.5), ('start', 'Snake', 5.0), ('grass', 'Role', 0.5),
    ('bengdai', 'Role', 6.0), ('knock', 'Wall', 5.0), ('muban', 'Wall', 0.5), ('die', 'FaHai', 1.0),
    ('finally', 'Role', 0.5),
]
PUZZLE = 'LevelMgr/Level'
# A missed drop is tried again a second later, so a slow story is waited out by a few more drags.
PUZZLE_DRAGS = 8


def drag(r, step, source, target):
    """Presses on the source's centre, moves to the target's centre in small steps, lets go."""
    (sl, st, sw, sh), (tl, tt, tw, th) = r.in_window(source), r.in_window(target)
    start, end = (sl + sw // 2, st + sh // 2), (tl + tw // 2, tt + th // 2)
    x(r.display, 'xdotool', 'mousemove', '--window', r.window, str(start[0]), str(start[1]), 'mousedown', '1')
    for i in range(1, 13):
        time.sleep(0.03)
        x(r.display, 'xdotool', 'mousemove', '--window', r.window,
          str(start[0] + (end[0] - start[0]) * i // 12), str(start[1] + (end[1] - start[1]) * i // 12))
    time.sleep(0.1)
    x(r.display, 'xdotool', 'mouseup', '1')
    say('%s: dragged from (%d, %d) to (%d, %d)' % (step, start[0], start[1], end[0], end[1]))


def puzzle(r):
    """The login's transition scene: the puzzle solved by nine drags, its success panel's button
    taken, and the game's main screen after it."""
    game = r.game
    first = r.widget('puzzle', 'Scene', '%s/Bar/Slots/Slot_0/Item_come' % PUZZLE)
    r.shoot('puzzle', first)
    say('ok: puzzle (the transition scene, its pieces in their bar)')
    for piece, target, story in PUZZLE_DROPS:
        step = 'puzzle-' + piece
        path = next(p for p, _ in game.widgets_under('Scene', '%s/Bar/Slots' % PUZZLE, '/Item_' + piece))
        source = r.widget(step, 'Scene', '%s/Bar/Slots/%s/Item_%s' % (PUZZLE, path, piece))
        goal = r.widget(step, 'Scene', '%s/Bg/%s' % (PUZZLE, target))
        held = '%s/Bar/Slots/%s/Item_%s' % (PUZZLE, path, piece)
        lifted = '%s/Item_%s' % (PUZZLE, piece)
        for drags in range(1, PUZZLE_DRAGS + 1):
            drag(r, step, source, goal)
            # A right drop hides the piece; a missed one puts it back in its bar. While the game
            # still holds it, between its press and its release, it hangs above the bar; and the
            # report moves a piece in two lines (gone here, shown there). So it is dropped right
            # once it has been in neither place for SETTLE seconds.
            deadline, was_lifted, gone_since = time.monotonic() + RETRY_AFTER, False, None
            while time.monotonic() < deadline:
                game.alive()
                in_bar, hanging = game.widget('Scene', held), game.widget('Scene', lifted)
                was_lifted = was_lifted or bool(hanging)
                if in_bar or hanging:
                    gone_since = None
                elif gone_since is None:
                    gone_since = time.monotonic()
                if (gone_since is not None and time.monotonic() - gone_since >= SETTLE) or (
                        in_bar and was_lifted):
                    break
                time.sleep(0.05)
            if gone_since is not None:
                break
            # Dropped before the story let the picture take it (a slow machine plays it slower).
            time.sleep(1.0)
        else:
            raise Failure('%s: the piece stayed in its bar after %d drags onto %s' % (step, PUZZLE_DRAGS, target))
        time.sleep(story)
        # A placeholder story changes little of the picture: the piece gone is the check.
        r.shoot(step, changed=False)
        say('ok: %s (on %s)' % (step, target))
    won = '%s/Panel_Success/Image_bg/Btn_Win' % PUZZLE
    # The success panel grows in: its button is pressed at its full size.
    r.wait('puzzle-won: the success panel at its size', lambda: (game.widget('Scene', won) or (0, 0, 0, 0))[2] >= 60)
    time.sleep(1.0)
    r.through('puzzle-won', 'Scene', won, ('MainView', 'Chapter/NorChapterChallengeBtn'))
    # The game's first main screen, under the tutorial's first finger for a new player.
    r.wait('puzzle-main: the main screen', lambda: game.text('MainView', CHAPTER_TITLE) and (
        game.widget('MainView', 'Bottom/HeroBtn') or guide_button(game)))
    r.shoot('puzzle-main')
    say('ok: puzzle-main (MainView, %s)' % ('the tutorial\'s finger on it' if guide_button(game) else 'free'))
    stop(game.proc)
    game.reader.join(30)
    if game.proc.returncode != 0:
        raise Failure('the game closed with exit code %d' % game.proc.returncode)
    say('ok: the login led into the puzzle, nine drags solved it and its button led into the game')
    return 0


def crop(picture, box):
    left, top, w, h = box
    rgb = bytearray()
    for py in range(top, top + h):
        rgb += picture.rgb[(py * picture.width + left) * 3:(py * picture.width + left + w) * 3]
    return Picture(w, h, bytes(rgb))


def check(step, picture, window_size, box, before):
    if (picture.width, picture.height) != window_size:
        raise Failure('%s: the screenshot is %dx%d, the window %dx%d' %
                      ((step, picture.width, picture.height) + window_size))
    # A blank or one-colour window shows nothing of the game.
    if picture.colours() < 16:
        raise Failure('%s: the window shows %d colours, so nothing is drawn' % (step, picture.colours()))
    if box is not None:
        left, top, w, h = box
        if w < 4 or h < 4 or left < 0 or top < 0 or left + w > picture.width or top + h > picture.height:
            raise Failure('%s: the button\'s box %s is not inside the window' % (step, box))
        # A button is its picture and its label: more than one colour where the game has it.
        if picture.colours(box) < 2:
            raise Failure('%s: nothing is drawn in the button\'s box %s' % (step, box))
    if before is not None and picture.share_unlike(before) < 0.02:
        raise Failure('%s: the window looks as it did at the step before' % step)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--game', required=True)
    parser.add_argument('--playserver', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--configc', required=True)
    parser.add_argument('--design-data', required=True, help='the design data\'s sources (assets/config)')
    parser.add_argument('--grown', help='a prepared player (the screen tour\'s fixture) every new account '
                        'starts as: the road then goes to the screens that open later in the game')
    parser.add_argument('--dungeons', action='store_true', help='with --grown: the road through the dungeon '
                        'tab instead of the leaderboards')
    parser.add_argument('--shops', action='store_true', help='with --grown: the road through the shop tab')
    parser.add_argument('--commerce', action='store_true', help='with --grown: the road through the privilege '
                        'gift, the cards, the growth card, the everyday gift, the rebate and the first-charge gift')
    parser.add_argument('--puzzle', action='store_true', help='the login leads into the puzzle (the server\'s '
                        'transition switch on): the road solves it by drags and goes on into the game')
    parser.add_argument('--activities', action='store_true', help='with --grown: the road through the activity '
                        'hub\'s screens and the lucky sign')
    return road(parser.parse_args())


if __name__ == '__main__':
    sys.exit(main())
