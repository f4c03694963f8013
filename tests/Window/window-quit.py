#!/usr/bin/env python3
"""The failure alert's quit button, pressed in the game's real window.

    window-quit.py --game GAME --playserver PLAYSERVER --work DIR --when before-login|after-login

Before login the game runs against a port nothing serves: its first request
fails and the alert comes up over the start-up screens. After login it plays
against a play server, reaches the main screen, the server is stopped, and
the main screen's chapter challenge sends a request that fails. Either way the alert's
only button ("退出游戏") is pressed with a real pointer event (xdotool), and
the game must end by itself, with exit code 0 and no signal, within a
generous guard. The window is shown (xwd, kept as a PNG in DIR) before the
press.

The display, the play server, the widget report and the checks of a picture
are the road test's own (window-road.py beside this file).
"""
import argparse
import importlib.util
import os
import sys
import time

_spec = importlib.util.spec_from_file_location('window_road', os.path.join(os.path.dirname(__file__),
                                                                         'window-road.py'))
road = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(road)
Failure = road.Failure

# Presses on the way to the alert, in the order they may come: (step, view, path).
BEFORE_LOGIN = [
    ('agreement', 'AgreementView', 'Panel/BtnConfirm'),
    ('entry', 'EntryView', 'BtnStart'),
]
# The chapter challenge asks the server before the battle, whatever a new player holds.
AFTER_LOGIN = BEFORE_LOGIN + [
    ('main', 'MainView', 'Chapter/NorChapterChallengeBtn'),
]
ALERT = ('AlertView', 'Panel/BtnConfirm')
# Wall-clock guard on the game's own end after the press; a clean quit takes a moment.
EXIT_GUARD = 60


def press(display, window, game, view, path, in_window, following):
    """Presses at the button's centre until the next button is up or the button has stayed away for
    a moment: the mask a request's reply leaves over the screen hides every button briefly, and a
    press that met it is made again."""
    for presses in range(1, road.MAX_PRESSES + 1):
        box = road.wait_for('%s %s back' % (view, path),
                            lambda: game.widget(view, path) or (game.widget(*following) and 'next'),
                            road.STEP_GUARD, game.alive)
        if box == 'next':
            return
        left, top, w, h = in_window(box)
        road.x(display, 'xdotool', 'mousemove', '--window', window, str(left + w // 2), str(top + h // 2),
               'click', '1')
        print('pressed %s %s at (%d, %d)%s' % (view, path, left + w // 2, top + h // 2,
                                              ' again' if presses > 1 else ''), flush=True)
        deadline = time.monotonic() + road.RETRY_AFTER
        away_since = None
        while time.monotonic() < deadline:
            game.alive()
            if game.widget(*following):
                return
            if game.widget(view, path) == box:
                away_since = None
            elif time.monotonic() - (away_since or time.monotonic()) >= road.SETTLE:
                return
            else:
                away_since = away_since or time.monotonic()
            time.sleep(0.05)
    raise Failure('%s %s took none of %d presses' % (view, path, road.MAX_PRESSES))


def run(args):
    work = os.path.abspath(args.work)
    road.subprocess.run(['rm', '-rf', work], check=True)
    os.makedirs(work)
    xvfb = server = game = None
    try:
        xvfb, display = road.start_xvfb(work)
        print('display %s' % display, flush=True)
        if args.when == 'after-login':
            server, port = road.start_playserver(args.playserver, work)
            print('play server on 127.0.0.1:%d' % port, flush=True)
        else:
            port = road.free_port()  # bound and let go: nothing serves it
            print('nothing serves 127.0.0.1:%d' % port, flush=True)
        env = dict(os.environ, DISPLAY=display, ORU_PLAYSERVER_PORT=str(port), ORU_WIDGET_REPORT='1',
                   XDG_DATA_HOME=os.path.join(work, 'data'))
        # As in the road test: the display libraries' blocks would fail the leak check.
        env['ASAN_OPTIONS'] = ':'.join(filter(None, [env.get('ASAN_OPTIONS'), 'detect_leaks=0']))
        for name in ('WAYLAND_DISPLAY', 'SDL_VIDEODRIVER'):
            env.pop(name, None)
        game = road.Game([args.game], env, open(os.path.join(work, 'game.log'), 'w'))
        # After the first frame, as in the road test: the renderer can replace the first window.
        road.wait_for('the game\'s screen size', lambda: game.screen, road.START_GUARD, game.alive)
        window = road.find_window(display, game)
        width, height = road.geometry(display, window)
        screen_w, screen_h = game.screen
        scale = min(width / screen_w, height / screen_h)
        pad_x, pad_y = (width - screen_w * scale) / 2, (height - screen_h * scale) / 2

        def in_window(box):
            left, top, w, h = box
            return (round(pad_x + left * scale), round(pad_y + top * scale), round(w * scale), round(h * scale))

        steps = AFTER_LOGIN if args.when == 'after-login' else BEFORE_LOGIN
        done = 0
        deadline = time.monotonic() + road.STEP_GUARD * (len(steps) + 1)
        while not game.widget(*ALERT):
            game.alive()
            if time.monotonic() > deadline:
                raise Failure('the alert did not come up')
            # The furthest step on screen is the one to press; one before it is gone by now.
            shown = [i for i in range(done, len(steps)) if game.widget(*steps[i][1:])]
            if not shown:
                time.sleep(0.05)
                continue
            i = shown[-1]
            step, view, path = steps[i]
            if step == 'main' and server is not None:
                road.stop(server)
                server = None
                print('ok: main screen up; the play server is stopped', flush=True)
            following = steps[i + 1][1:] if i + 1 < len(steps) else ALERT
            press(display, window, game, view, path, in_window, following)
            print('ok: %s pressed' % step, flush=True)
            done = i + 1
        box = game.widget(*ALERT)
        dump = os.path.join(work, 'alert.xwd')
        road.x(display, 'xwd', '-silent', '-nobdrs', '-id', window, '-out', dump)
        picture = road.read_xwd(dump)
        picture.save_png(dump[:-len('.xwd')] + '.png')
        road.check('alert', picture, (width, height), in_window(box), None)
        text = [line for line in game.lines if 'failed' in line]
        print('ok: the alert is up (%s)' % (text[-1] if text else 'no failure logged'), flush=True)

        left, top, w, h = in_window(box)
        road.x(display, 'xdotool', 'mousemove', '--window', window, str(left + w // 2), str(top + h // 2),
               'click', '1')
        print('pressed %s %s' % ALERT, flush=True)
        try:
            game.proc.wait(EXIT_GUARD)
        except road.subprocess.TimeoutExpired:
            raise Failure('the game still runs %d s after its quit button was pressed' % EXIT_GUARD)
        game.reader.join(30)
        if game.proc.returncode != 0:
            how = ('signal %d' % -game.proc.returncode if game.proc.returncode < 0 else
                   'exit code %d' % game.proc.returncode)
            raise Failure('the game ended by %s after its quit button was pressed' % how)
        print('ok: the quit button %s ended the game with exit code 0' % args.when.replace('-', ' '))
        return 0
    except Failure as e:
        shown = ', '.join(game.shown()) if game else ''
        print('FAIL: %s\n  buttons on screen: %s\n  files in %s' % (e, shown or 'none', work), flush=True)
        return 1
    finally:
        for proc in (game.proc if game else None, server, xvfb):
            road.stop(proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--game', required=True)
    parser.add_argument('--playserver', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--when', required=True, choices=['before-login', 'after-login'])
    return run(parser.parse_args())


if __name__ == '__main__':
    sys.exit(main())
