"""Character sprite sheets: a small two-bone rig posed per frame, drawn right-facing at 32 px/unit."""
import math

from PIL import ImageDraw

from pix import P, Sheet, canvas, limb, outline, preview

DOWN = 47  # ground row of a 48 px cell


def ik(root, target, a, b, forward):
    """Joint of a two-bone limb, bent towards +x when forward is True."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = max(1e-3, min(a + b - 0.01, math.hypot(dx, dy)))
    base = math.atan2(dy, dx)
    bend = math.acos(max(-1, min(1, (a * a + d * d - b * b) / (2 * a * d))))
    options = [(root[0] + a * math.cos(base + s * bend), root[1] + a * math.sin(base + s * bend)) for s in (1, -1)]
    options.sort(key=lambda p: p[0], reverse=forward)
    return options[0]


def pt(p):
    return (round(p[0]), round(p[1]))


class Body:
    """Proportions and colours of one human figure."""

    def __init__(self, **kw):
        self.torso = 14
        self.thigh = 10
        self.shin = 10
        self.upper = 7
        self.fore = 7
        self.head = 4
        self.shoulder = 3
        self.hem = 7
        self.hem_width = 6
        self.leg_w = 3
        self.arm_w = 2
        self.sleeve = None
        self.__dict__.update(kw)


def draw_human(b, pose, size=(32, 48)):
    img = canvas(*size)
    d = ImageDraw.Draw(img)
    hip = pose["hip"]
    lean = pose.get("lean", 0.0)
    sx, sy = math.sin(lean), -math.cos(lean)
    shoulder = (hip[0] + b.torso * sx, hip[1] + b.torso * sy)
    tilt = pose.get("head_tilt", 0.0)
    head = (shoulder[0] + (b.head + 1) * math.sin(lean + tilt) + pose.get("head_dx", 0),
            shoulder[1] - (b.head + 1) * math.cos(lean + tilt))

    def leg(foot, colour, boot):
        knee = ik(hip, foot, b.thigh, b.shin, True)
        limb(d, pt(hip), pt(knee), colour, b.leg_w)
        limb(d, pt(knee), pt(foot), colour, b.leg_w - 1 if b.leg_w > 2 else b.leg_w)
        fx, fy = pt(foot)
        d.rectangle([fx - 1, fy - 1, fx + 2, fy], fill=boot)

    def arm(hand, colour, skin):
        elbow = ik(shoulder, hand, b.upper, b.fore, False)
        limb(d, pt(shoulder), pt(elbow), colour, b.arm_w)
        limb(d, pt(elbow), pt(hand), colour, b.arm_w)
        hx, hy = pt(hand)
        d.rectangle([hx - 1, hy - 1, hx, hy], fill=skin)

    arm(pose["back_hand"], b.coat_dark, b.skin_dark)
    # Both legs go under the coat: its hem hides the thighs, as a long coat would.
    leg(pose["back_foot"], b.legs_dark, b.boots)
    leg(pose["front_foot"], b.legs, b.boots)
    # Coat or jacket: shoulders to a hem that hangs downwards whatever the lean.
    px, py = -sy, sx
    hem_y = hip[1] + pose.get("hem", b.hem)
    hem_w = pose.get("hem_width", b.hem_width)
    coat = [(shoulder[0] - b.shoulder * px, shoulder[1] - b.shoulder * py),
            (shoulder[0] + b.shoulder * px, shoulder[1] + b.shoulder * py),
            (hip[0] + hem_w * 0.8 + pose.get("hem_sway", 0), hem_y),
            (hip[0] - hem_w + pose.get("hem_sway", 0), hem_y)]
    d.polygon([pt(p) for p in coat], fill=b.coat)
    # Shade the back edge of the coat so the silhouette has a front and a back.
    back = [coat[0], (coat[0][0] + 2 * px + 1, coat[0][1] + 2 * py), (coat[3][0] + 2, coat[3][1]), coat[3]]
    d.polygon([pt(p) for p in back], fill=b.coat_dark)
    if b.belt:
        by = round(hip[1] - 1)
        d.line([pt((hip[0] - b.hem_width + 1, by)), pt((hip[0] + b.hem_width * 0.7, by))], fill=b.coat_dark)
    # Head: skin, hair, one eye towards the front.
    hx, hy = pt(head)
    r = b.head
    d.ellipse([hx - r, hy - r, hx + r, hy + r], fill=b.skin)
    b.hair_fn(d, hx, hy, r, b)
    ex = hx + r - 2
    d.point((ex, hy), fill=pose.get("eye", P["ink"]))
    if "mouth" in pose:
        d.point((ex, hy + 2), fill=pose["mouth"])
    if b.scarf is not None:
        sx0, sy0 = pt(shoulder)
        d.rectangle([sx0 - 3, sy0 - 2, sx0 + 2, sy0], fill=b.scarf)
        d.rectangle([sx0 - 4, sy0, sx0 - 3, sy0 + 4 + pose.get("scarf_sway", 0)], fill=b.scarf)
    arm(pose["front_hand"], b.sleeve or b.coat, b.skin)
    if pose.get("lamp") is not None:
        draw_lamp(d, pose["front_hand"], pose["lamp"])
    return outline(img)


def draw_lamp(d, hand, state):
    """The hand lamp: a wire handle, a glass with the flame, a dark base. Amber only when lit."""
    hx, hy = pt(hand)
    x, y = hx - 2, hy + 1
    d.line([(x + 2, y), (x + 2, y + 1)], fill=P["grey3"])
    d.rectangle([x, y + 2, x + 4, y + 2], fill=P["grey2"])
    glass = P["amber3"] if state == "lit" else P["grey3"]
    d.rectangle([x, y + 3, x + 4, y + 6], fill=glass)
    if state == "lit":
        d.rectangle([x + 1, y + 4, x + 3, y + 5], fill=P["amber4"])
    elif state == "dim":
        d.point((x + 2, y + 5), fill=P["amber2"])
    d.rectangle([x, y + 7, x + 4, y + 7], fill=P["grey1"])


def hair_bun(d, hx, hy, r, b):
    d.chord([hx - r, hy - r - 1, hx + r, hy + r - 1], 180, 360, fill=b.hair)
    d.rectangle([hx - r, hy - 1, hx - r + 2, hy + 2], fill=b.hair)
    d.ellipse([hx - r - 3, hy - r, hx - r + 1, hy - r + 4], fill=b.hair)


def hair_cap(d, hx, hy, r, b):
    d.chord([hx - r, hy - r - 1, hx + r, hy + r - 2], 180, 360, fill=b.hair)
    d.rectangle([hx - r, hy - r + 1, hx + r + 2, hy - 1], fill=b.hair)
    d.rectangle([hx - r, hy - 1, hx - r + 1, hy + 1], fill=P["grey1"])


def hair_short(d, hx, hy, r, b):
    d.chord([hx - r, hy - r - 1, hx + r, hy + r], 180, 360, fill=b.hair)
    d.rectangle([hx - r, hy - 2, hx - r + 2, hy + 1], fill=b.hair)
    d.point((hx + r - 1, hy - r + 1), fill=b.hair)


def hair_none(d, hx, hy, r, b):
    d.line([(hx - r + 1, hy - r + 1), (hx - 1, hy - r)], fill=b.skin_dark)


LIN_AN = Body(sleeve=P["pale3"], coat=P["pale2"], coat_dark=P["pale1"], legs=P["night3"], legs_dark=P["night2"],
              boots=P["grey0"], skin=P["skin3"], skin_dark=P["skin2"], hair=P["night0"], hair_fn=hair_bun,
              belt=True, scarf=None)
ZHOU = Body(sleeve=P["wood3"], coat=P["wood2"], coat_dark=P["wood1"], legs=P["night2"], legs_dark=P["night1"], boots=P["grey0"],
            skin=P["skin2"], skin_dark=P["skin1"], hair=P["grey1"], hair_fn=hair_cap, belt=False, scarf=None,
            shoulder=4, hem=3, hem_width=6, torso=15, head=4)
CHE = Body(sleeve=P["night5"], coat=P["night4"], coat_dark=P["night3"], legs=P["grey2"], legs_dark=P["grey1"], boots=P["grey0"],
           skin=P["skin3"], skin_dark=P["skin2"], hair=P["grey0"], hair_fn=hair_short, belt=False,
           scarf=P["night6"], torso=12, thigh=9, shin=9, upper=6, fore=6, hem=2, hem_width=5)


def walk_pose(i, n, stride=6, hip_y=27, cx=15, lamp=None, lean=0.06, swing=4, arm_len=12):
    p = 2 * math.pi * i / n
    bob = round(abs(math.cos(p)))  # lowest when both feet are planted
    hip = (cx, hip_y + bob)

    # A foot swings forward while lifted and slides back under the body while planted.
    def foot(phase):
        return (cx - stride * math.cos(phase), DOWN - 3 * max(0.0, math.sin(phase)))

    sh_x = cx + 14 * math.sin(lean)
    pose = {"hip": hip, "lean": lean, "front_foot": foot(p), "back_foot": foot(p + math.pi),
            "back_hand": (sh_x - swing * math.cos(p), hip_y - 14 + arm_len + bob),
            "front_hand": (sh_x + swing * math.cos(p), hip_y - 14 + arm_len + bob),
            "hem_sway": -round(math.cos(p)), "scarf_sway": bob}
    if lamp:
        pose["front_hand"] = (sh_x + 6, hip_y - 14 + 10 + bob)
        pose["lamp"] = lamp
    return pose


def idle_pose(i, hip_y=27, cx=15, lamp=None, breathe=(0, 0, 1, 1)):
    b = breathe[i % len(breathe)]
    pose = {"hip": (cx, hip_y), "lean": 0.02 - 0.02 * b, "front_foot": (cx + 3, DOWN), "back_foot": (cx - 3, DOWN),
            "back_hand": (cx - 3, hip_y - 1 + b), "front_hand": (cx + 2, hip_y - 1 + b), "scarf_sway": b}
    if lamp:
        pose["front_hand"] = (cx + 5, hip_y - 4 + b)
        pose["lamp"] = lamp
    return pose


def lin_an():
    sheet = Sheet("sprites/characters/lin-an.png")
    sheet.row([(f"idle-{i}", draw_human(LIN_AN, idle_pose(i, lamp="lit")), None, None) for i in range(4)])
    sheet.row([(f"walk-{i}", draw_human(LIN_AN, walk_pose(i, 8, lamp="lit")), None, None) for i in range(8)])
    crouch = []
    for i in range(4):
        p = 2 * math.pi * i / 4
        pose = {"hip": (13, 35 + round(abs(math.sin(p)))), "lean": 0.95, "head_tilt": -0.6,
                "front_foot": (13 - 5 * math.cos(p), DOWN - max(0.0, 2 * math.sin(p))),
                "back_foot": (13 + 5 * math.cos(p) - 2, DOWN - max(0.0, -2 * math.sin(p))),
                "back_hand": (22 - 2 * math.cos(p), 45), "front_hand": (26 + 2 * math.cos(p), 38),
                "lamp": "dim", "hem_sway": 1, "hem": 4, "hem_width": 4}
        crouch.append((f"crouch-{i}", draw_human(LIN_AN, pose), None, None))
    sheet.row(crouch)
    hide = {"hip": (14, 39), "lean": 0.35, "head_tilt": 0.5, "front_foot": (20, DOWN), "back_foot": (17, DOWN),
            "back_hand": (19, 33), "front_hand": (21, 35), "lamp": "dim", "hem_sway": 1}
    hurt = {"hip": (16, 28), "lean": -0.35, "head_tilt": -0.3, "front_foot": (21, DOWN), "back_foot": (9, DOWN),
            "back_hand": (9, 22), "front_hand": (21, 12), "eye": P["ink"], "mouth": P["red1"], "hem_sway": 1}
    sheet.row([("hide-0", draw_human(LIN_AN, hide), None, None),
               ("hurt-0", draw_human(LIN_AN, hurt), None, None)])
    return sheet.write()


def simple_human(body, rel, height_shift=0, stride=6, swing=4):
    sheet = Sheet(rel)
    hip_y = 27 + height_shift
    sheet.row([(f"idle-{i}", draw_human(body, idle_pose(i, hip_y=hip_y)), None, None) for i in range(4)])
    sheet.row([(f"walk-{i}", draw_human(body, walk_pose(i, 8, hip_y=hip_y, stride=stride, swing=swing)), None, None)
               for i in range(8)])
    return sheet.write()


# The ghoul: taller than any of them, starved thin, long-armed, hunched. Pale grey, never red but the mouth.
GHOUL = Body(coat=P["pale1"], coat_dark=P["pale0"], legs=P["pale1"], legs_dark=P["pale0"], boots=P["pale0"],
             skin=P["pale2"], skin_dark=P["pale1"], hair=P["pale0"], hair_fn=hair_none, belt=False, scarf=None,
             torso=22, thigh=16, shin=17, upper=12, fore=13, head=4, shoulder=3, hem=1, hem_width=3,
             leg_w=2, arm_w=2)
GH = (40, 76)
GDOWN = GH[1] - 1


def ghoul_frame(pose):
    img = draw_human(GHOUL, pose, GH)
    d = ImageDraw.Draw(img)
    # Ribs on the chest: three short dark lines along the torso.
    hip, lean = pose["hip"], pose["lean"]
    for k in (0.45, 0.6, 0.75):
        x = hip[0] + GHOUL.torso * k * math.sin(lean)
        y = hip[1] - GHOUL.torso * k * math.cos(lean)
        d.line([pt((x - 1, y)), pt((x + 2, y))], fill=P["pale0"])
    # Long fingers hanging past the hands.
    for hand in (pose["back_hand"], pose["front_hand"]):
        hx, hy = pt(hand)
        d.line([(hx, hy + 1), (hx + 1, hy + 3)], fill=P["pale2"])
        d.line([(hx - 1, hy + 1), (hx - 1, hy + 3)], fill=P["pale1"])
    return outline(img)


def ghoul_walk(i, n=6):
    p = 2 * math.pi * i / n
    bob = round(1.5 * abs(math.cos(p)))
    hip = (17, 41 + bob)
    foot = lambda ph: (17 - 8 * math.cos(ph), GDOWN - 4 * max(0.0, math.sin(ph)))
    return {"hip": hip, "lean": 0.42, "head_tilt": 0.5, "front_foot": foot(p), "back_foot": foot(p + math.pi),
            "back_hand": (22 - 4 * math.cos(p), 62 + bob), "front_hand": (28 + 4 * math.cos(p), 60 + bob),
            "eye": P["grey6"]}


def ghoul():
    sheet = Sheet("sprites/characters/shi-zhe.png")
    idle = []
    for i in range(4):
        sway = (0, 1, 1, 0)[i]
        pose = {"hip": (17, 42), "lean": 0.4 + 0.03 * sway, "head_tilt": 0.5, "front_foot": (21, GDOWN),
                "back_foot": (13, GDOWN), "back_hand": (21, 62 + sway), "front_hand": (26, 61 + sway),
                "eye": P["grey6"]}
        idle.append((f"idle-{i}", ghoul_frame(pose), None, None))
    sheet.row(idle)
    sheet.row([(f"walk-{i}", ghoul_frame(ghoul_walk(i)), None, None) for i in range(6)])
    listen = []
    for i in range(2):
        pose = {"hip": (17, 41), "lean": 0.2, "head_tilt": -0.9 - 0.2 * i, "head_dx": -1, "front_foot": (21, GDOWN),
                "back_foot": (13, GDOWN), "back_hand": (16, 60), "front_hand": (25 + i, 23 - i),
                "eye": P["grey6"]}
        listen.append((f"listen-{i}", ghoul_frame(pose), None, None))
    sheet.row(listen)
    catch = []
    for i in range(3):
        # The lunge reaches down and forward, to where a shorter figure's shoulders are.
        pose = {"hip": (12 + i, 42 + i), "lean": 0.5 + 0.08 * i, "head_tilt": 0.2,
                "front_foot": (19 + 2 * i, GDOWN), "back_foot": (6, GDOWN),
                "back_hand": ((30, 34, 36)[i], (40, 44, 47)[i]), "front_hand": ((33, 36, 38)[i], (38, 42, 45)[i]),
                "eye": P["grey6"], "mouth": P["red2"] if i else P["red1"]}
        catch.append((f"catch-{i}", ghoul_frame(pose), None, None))
    sheet.row(catch)
    return sheet.write()


def dog_frame(i, n, walking):
    img = canvas(32, 24)
    d = ImageDraw.Draw(img)
    fur, dark, light = P["grey4"], P["grey3"], P["grey5"]
    p = 2 * math.pi * i / n
    bob = round(abs(math.sin(p))) if walking else 0
    by = 11 + bob
    # Long legs, diagonal pairs in step when walking, planted when idle; far legs darker.
    legs = [(9, 0.0, dark), (20, math.pi, dark), (11, math.pi, fur), (22, 0.0, fur)]
    for x, off, col in legs:
        step = -3 * math.cos(p + off) if walking else 0
        lift = 2 * max(0.0, math.sin(p + off)) if walking else 0
        foot = (round(x + step), round(22 - lift))
        limb(d, (x, by + 2), foot, col, 2)
        d.point((foot[0] + 1, foot[1] + 1), fill=col)
    # A lean body, deeper at the chest, lighter along the back.
    d.ellipse([6, by - 2, 21, by + 3], fill=fur)
    d.ellipse([16, by - 3, 24, by + 5], fill=fur)
    d.line([(9, by - 2), (20, by - 3)], fill=light)
    d.line([(11, by + 3), (17, by + 3)], fill=dark)
    # Neck up to a narrow head with a long muzzle and upright ears: the dog's profile.
    lift = (round(math.sin(p)) if walking else (0, 0, 1, 0)[i % 4])
    hy = by - 7 + lift
    d.polygon([(19, by - 1), (23, hy + 2), (26, hy + 4), (23, by + 2)], fill=fur)
    d.polygon([(22, hy + 1), (25, hy - 1), (28, hy), (31, hy + 2), (31, hy + 3), (27, hy + 4), (23, hy + 4)],
              fill=fur)
    d.line([(27, hy + 4), (30, hy + 3)], fill=dark)
    d.point((31, hy + 2), fill=P["ink"])
    d.point((26, hy + 1), fill=P["ink"])
    d.polygon([(23, hy), (24, hy - 4), (26, hy - 1)], fill=dark)
    d.point((24, hy - 2), fill=light)
    # Tail carried in a curve, wagging when she stands still.
    wag = (0, 1, 2, 1)[i % 4] if not walking else round(math.cos(p))
    limb(d, (7, by - 1), (4, by - 4 - wag), fur, 2)
    d.point((3, by - 5 - wag), fill=light)
    return outline(img)


def dog():
    sheet = Sheet("sprites/characters/xiao-hui.png")
    sheet.row([(f"idle-{i}", dog_frame(i, 4, False), None, None) for i in range(4)])
    sheet.row([(f"walk-{i}", dog_frame(i, 6, True), None, None) for i in range(6)])
    return sheet.write()


if __name__ == "__main__":
    for name, img in (("lin-an", lin_an()), ("zhou-heng", simple_human(ZHOU, "sprites/characters/zhou-heng.png")),
                      ("lin-che", simple_human(CHE, "sprites/characters/lin-che.png", height_shift=3, stride=5)),
                      ("shi-zhe", ghoul()), ("xiao-hui", dog())):
        preview(img, f"characters/{name}.png")
