"""What the road's screenshots show of the game's models and a battle's effects.

The game tells where it draws them (ORU_WIDGET_REPORT, App/Main/WidgetReport.h):
    model: <view> <path> <left> <top> <width> <height>
    model gone: <view> <path>
    effects: <count>
    effect: <skeleton> <node> <left> <top> <width> <height>
in its screen's pixels. A road feeds every line of the game to Lines.feed, then
calls check_models at each screen and check_effects once in a battle; each takes
its own screenshots (a model loads after its screen's buttons are up) and raises
the road's failure with what it saw.
"""
import threading
import time

# A model is a figure of several shapes: its box shows the screen behind it and
# more than one colour of its own, where a plain box would show one.
MIN_MODEL_COLOURS = 3
# The battle's placeholder effect body and the colour it is drawn in.
EFFECT_SKELETON = 'FxBody'
EFFECT_COLOUR = (255, 217, 77)
EFFECT_NEAR = 40
# Pixels of that colour inside an effect's box that show it is drawn.
MIN_EFFECT_PIXELS = 20
# A screen's models have come once no line about them came for this long.
SETTLE = 1.0


class Lines:
    """The model and effect lines of the game, as they come."""

    def __init__(self):
        self.lock = threading.Lock()
        self.models = {}
        self.changed = {}
        self.effects = []

    def feed(self, line):
        """True when the line was one of these."""
        with self.lock:
            if line.startswith('model: '):
                head, *box = line[len('model: '):].rsplit(' ', 4)
                # A model that only moves (an idle clip's sway) has come: only a new one counts.
                if head not in self.models:
                    self.changed[head.split(' ')[0]] = time.monotonic()
                self.models[head] = tuple(int(v) for v in box)
            elif line.startswith('model gone: '):
                head = line[len('model gone: '):]
                self.models.pop(head, None)
                self.changed[head.split(' ')[0]] = time.monotonic()
            elif line.startswith('effects: '):
                self.effects = []
            elif line.startswith('effect: '):
                head, *box = line[len('effect: '):].rsplit(' ', 4)
                self.effects.append((head.split(' ')[0], tuple(int(v) for v in box)))
            else:
                return False
            return True

    def models_of(self, view):
        with self.lock:
            return {k[len(view) + 1:]: v for k, v in self.models.items() if k.startswith(view + ' ')}

    def effect_boxes(self):
        with self.lock:
            return [box for skeleton, box in self.effects if skeleton == EFFECT_SKELETON]


    def settled(self, view, since):
        with self.lock:
            return time.monotonic() - max(since, self.changed.get(view, 0.0)) >= SETTLE


def check_models(step, view, lines, shoot, in_window, alive, failure, guard=30):
    """Once the view's models have come, every one it reports draws a figure in
    a screenshot (shoot() gives a picture); a view without models passes."""
    start = time.monotonic()
    while not lines.settled(view, start):
        alive()
        if time.monotonic() - start > guard:
            raise failure('%s: the models of %s kept changing for %d s' % (step, view, guard))
        time.sleep(0.05)
    models = lines.models_of(view)
    if not models:
        return
    picture = shoot()
    for path, box in sorted(models.items()):
        seen = picture.colours(in_window(box))
        if seen < MIN_MODEL_COLOURS:
            raise failure('%s: the model %s shows %d colours in its box %s, not a figure' % (step, path, seen, box))
        print('ok: %s shows the model %s (%d colours)' % (step, path, seen), flush=True)


def effect_pixels(picture, box):
    left, top, w, h = box
    near = 0
    for py in range(max(top, 0), min(top + h, picture.height)):
        for px in range(max(left, 0), min(left + w, picture.width)):
            r, g, b = picture.pixel(px, py)
            if abs(r - EFFECT_COLOUR[0]) + abs(g - EFFECT_COLOUR[1]) + abs(b - EFFECT_COLOUR[2]) <= EFFECT_NEAR:
                near += 1
    return near


def check_effects(step, lines, shoot, in_window, alive, failure, guard=120):
    """Waits for the battle to cast a skill whose effect it draws, then takes
    screenshots (shoot() gives a picture) until one shows the effect in its box."""
    deadline = time.monotonic() + guard
    shots = 0
    while time.monotonic() < deadline:
        alive()
        boxes = lines.effect_boxes()
        if not boxes:
            time.sleep(0.05)
            continue
        picture = shoot()
        shots += 1
        for box in boxes:
            near = effect_pixels(picture, in_window(box))
            if near >= MIN_EFFECT_PIXELS:
                print('ok: %s shows an effect at %s (%d pixels of its colour)' % (step, box, near), flush=True)
                return picture
    raise failure('%s: no screenshot showed a skill\'s effect within %d s (%d taken while the game drew one)' %
                  (step, guard, shots))
