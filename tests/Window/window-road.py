#!/usr/bin/env python3
"""A new player's road through the game's real window, as a person plays it.

    window-road.py --game GAME --playserver PLAYSERVER --work DIR

Starts a virtual X server (Xvfb) and the play server on free places of this
machine, then the game in its window with a fresh player, and presses with
real pointer events (xdotool): the agreement's accept button, the entry
screen's start button, the main screen's chapter challenge, the battle's
pause button and the pause screen's exit, back to the main screen, then the
hero button and the hero screen's level-up, and back again, then the tab
bar's hero tab, the equipment screen's bulk decomposition, and the tab bar
back to the main screen. Before each
press it takes a screenshot of the window (xwd), kept as a PNG in DIR, and
checks it: the window's portrait size, a drawn screen, the button drawn where
the game has it, a picture unlike the step before, a figure where the screen
has a model and, in the battle, a skill's effect (figures.py).

Where each button is comes from the game itself (ORU_WIDGET_REPORT), in the
game's screen pixels, which the script maps to the window's. Every wait is for
a line of the game or a state of the window, under a generous guard.
"""
import argparse
import ctypes
import os
import signal
import socket
import struct
import subprocess
import sys
import threading
import time
import zlib

import figures

# The road: (step, view, button path under the view, whether the step may
# not come). The last step is only looked at, not pressed.
ROAD = [
    ('agreement', 'AgreementView', 'Panel/BtnConfirm', False),
    ('entry', 'EntryView', 'BtnStart', False),
    ('main', 'MainView', 'Chapter/NorChapterChallengeBtn', False),
    ('battle', 'BattleView', 'Top/BattleProgressArea/PauseBtn', False),
    ('pause', 'BattlePauseView', 'Panel/Exit', False),
    # A chapter left from its pause is reported as lost, and what it gives for that is shown.
    ('rewards', 'CommonGainRewardView', 'Panel/ReceivedBtn', False),
    ('main-again', 'MainView', 'Bottom/HeroBtn', False),
    # The hero screen from the main screen's bar, and its level-up pressed once.
    ('hero', 'HeroMainView', 'UpLevelContent/MaterialContent/UpLevelBtn', False),
    ('hero-level-up', 'HeroMainView', 'CommonViewBackButton/CloseBtn', False),
    # The equipment screen from the tab bar's hero tab, its bulk decomposition
    # opened and confirmed, and the tab bar back to the main screen.
    ('main-hero-tab', 'CommonView', 'CommonButtomView/Hero', False),
    ('equip', 'EquipView', 'Bag/DecomposeBtn', False),
    ('decompose', 'EquipQuickDisassembleView', 'Panel/ConfirmBtn', False),
    ('equip-again', 'CommonView', 'CommonButtomView/Challenge', False),
    ('main-last', 'MainView', 'Chapter/NorChapterChallengeBtn', False),
]

# Guards, in seconds of wall time; a healthy run needs a fraction of each.
STEP_GUARD = 180
START_GUARD = 60
# A press that met something in front is pressed again, as a player would.
RETRY_AFTER = 15
MAX_PRESSES = 3


class Failure(Exception):
    pass


def die_with_parent():
    # A child left behind by a killed test would hold its display or port.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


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
                elif line.startswith('screen: '):
                    w, h = line[len('screen: '):].split()
                    self.screen = (int(w), int(h))
            self.log.write(line + '\n')
            self.log.flush()
            # Progress and faults reach the test's own output as they happen.
            if not line.startswith(('widget', 'screen: ', 'model', 'effect')):
                print('game: ' + line, flush=True)

    def widget(self, view, path):
        with self.lock:
            return self.widgets.get(view + ' ' + path)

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


def start_playserver(binary, work):
    # A free port can be taken between the look and the bind: then another.
    for _ in range(5):
        port = free_port()
        proc = subprocess.Popen([binary, '--port', str(port), '--data', os.path.join(work, 'playserver')],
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
        ids = done.stdout.split()
        return ids[0].decode() if ids else None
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


def road(args):
    work = os.path.abspath(args.work)
    subprocess.run(['rm', '-rf', work], check=True)
    os.makedirs(work)
    xvfb = server = game = None
    try:
        xvfb, display = start_xvfb(work)
        print('display %s' % display, flush=True)
        server, port = start_playserver(args.playserver, work)
        print('play server on 127.0.0.1:%d' % port, flush=True)
        env = dict(os.environ, DISPLAY=display, ORU_PLAYSERVER_PORT=str(port), ORU_WIDGET_REPORT='1',
                   XDG_DATA_HOME=os.path.join(work, 'data'))
        # The display libraries that SDL loads keep a few blocks and are unloaded before the leak
        # check, which can then name no frame to tell them from the game's: the headless tests
        # check the game's leaks; this one checks its memory errors and undefined behaviour.
        env['ASAN_OPTIONS'] = ':'.join(filter(None, [env.get('ASAN_OPTIONS'), 'detect_leaks=0']))
        for name in ('WAYLAND_DISPLAY', 'SDL_VIDEODRIVER'):
            env.pop(name, None)
        game = Game([args.game], env, open(os.path.join(work, 'game.log'), 'w'))
        window = find_window(display, game)
        wait_for('the game\'s screen size', lambda: game.screen, START_GUARD, game.alive)
        width, height = geometry(display, window)
        screen_w, screen_h = game.screen
        if height <= width:
            raise Failure('the window is %dx%d, not portrait' % (width, height))
        # The window draws the game's screen scaled to fit, centred, as SDL's logical size does.
        scale = min(width / screen_w, height / screen_h)
        pad_x, pad_y = (width - screen_w * scale) / 2, (height - screen_h * scale) / 2

        def in_window(box):
            left, top, w, h = box
            return (round(pad_x + left * scale), round(pad_y + top * scale), round(w * scale), round(h * scale))

        before = None
        first_main = None
        for number, (step, view, path, optional) in enumerate(ROAD, 1):
            following = ROAD[number][1:3] if number < len(ROAD) else None
            box = wait_for('%s: %s %s on screen' % (step, view, path),
                           lambda: game.widget(view, path) or (optional and game.widget(*following) and 'skip'),
                           STEP_GUARD, game.alive)
            if box == 'skip':
                print('ok: %s did not come' % step, flush=True)
                continue
            dump = os.path.join(work, '%02d-%s.xwd' % (number, step))
            x(display, 'xwd', '-silent', '-nobdrs', '-id', window, '-out', dump)
            picture = read_xwd(dump)
            picture.save_png(dump[:-len('.xwd')] + '.png')
            check(step, picture, (width, height), in_window(box), before)
            # Where the screen shows a model, a figure; in the battle, a skill's effect.
            def shoot(path=dump[:-len('.xwd')] + '-figures.xwd'):
                x(display, 'xwd', '-silent', '-nobdrs', '-id', window, '-out', path)
                shot = read_xwd(path)
                shot.save_png(path[:-len('.xwd')] + '.png')
                return shot
            figures.check_models(step, view, game.figures, shoot, in_window, game.alive, Failure)
            if step == 'battle':
                figures.check_effects(step, game.figures, shoot, in_window, game.alive, Failure)
            if step == 'main':
                hero_button = game.widget('MainView', 'Bottom/HeroBtn')
                if hero_button is None:
                    raise Failure('main: the main screen has no hero button')
                first_main = (picture, in_window(hero_button))
            if step == 'main-again':
                # The main screen is back as it was: its hero button looks as it first did.
                same_box = in_window(box) == first_main[1]
                unlike = crop(picture, first_main[1]).share_unlike(crop(first_main[0], first_main[1]))
                if not same_box or unlike > 0.2:
                    raise Failure('main-again: the hero button is not where and as it was on the first '
                                  'main screen (moved: %s, %.0f%% of its pixels unlike)' % (not same_box, unlike * 100))
            print('ok: %s (%s %s at %s, %d colours)' % (step, view, path, box, picture.colours()), flush=True)
            before = picture
            if following:
                press(display, window, game, view, path, in_window, following)
        stop(game.proc)
        game.reader.join(30)
        if game.proc.returncode != 0:
            raise Failure('the game closed with exit code %d' % game.proc.returncode)
        print('ok: the window went from the agreement to a battle and back to the main screen, '
              'and through the hero and equipment screens')
        return 0
    except Failure as e:
        shown = ', '.join(game.shown()) if game else ''
        print('FAIL: %s\n  buttons on screen: %s\n  files in %s' % (e, shown or 'none', work), flush=True)
        return 1
    finally:
        for proc in (game.proc if game else None, server, xvfb):
            stop(proc)


def press(display, window, game, view, path, in_window, following):
    """Presses at the button's centre until it is gone or the next button is up."""
    for presses in range(1, MAX_PRESSES + 1):
        box = game.widget(view, path)
        if box is None:
            return
        left, top, w, h = in_window(box)
        x(display, 'xdotool', 'mousemove', '--window', window, str(left + w // 2), str(top + h // 2), 'click', '1')
        print('pressed %s %s at (%d, %d)%s' % (view, path, left + w // 2, top + h // 2,
                                              ' again' if presses > 1 else ''), flush=True)
        deadline = time.monotonic() + RETRY_AFTER
        while time.monotonic() < deadline:
            game.alive()
            if game.widget(view, path) != box or game.widget(*following):
                return
            time.sleep(0.05)
    raise Failure('%s %s took none of %d presses' % (view, path, MAX_PRESSES))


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
    return road(parser.parse_args())


if __name__ == '__main__':
    sys.exit(main())
