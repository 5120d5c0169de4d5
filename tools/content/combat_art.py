"""The poses of the gun and the blows for 林安 and 周衡, 周衡's action poses, the revolver cylinder, the
muzzle flash and the casing, the mannequin target, and the marks of a separation.

The aiming rig draws the upper body and the legs as two pictures over one another: an upper-body
picture is the figure cut above the hip, a leg picture the figure cut below it, so any aim goes with any
step of the walk.
"""
import math

from PIL import Image, ImageDraw

from characters import DOWN, LIN_AN, ZHOU, draw_human, idle_pose, pt, walk_pose
from pix import P, Sheet, canvas, glow, limb, outline, preview, rect

HIP = 27          # hip row of the standing figures (of a 48-row cell)
CUT = HIP + 1     # rows above this are the upper body
AIMS = (("up", 90), ("u45", 45), ("u15", 15), ("90", 0), ("d15", -15), ("d45", -45))


def gun(d, hand, degrees, flash=False):
    """A short-barrelled revolver in the hand, pointing at `degrees` (0 ahead, 90 up)."""
    a = math.radians(degrees)
    dx, dy = math.cos(a), -math.sin(a)
    hx, hy = hand
    muzzle = (hx + 5 * dx, hy + 5 * dy)
    limb(d, pt((hx, hy)), pt(muzzle), P["grey2"], 2)
    d.point(pt((hx + 2 * dx, hy + 2 * dy)), fill=P["grey4"])  # the cylinder catching the lamp
    grip = (hx - 2 * dy * 0.6 - 1 * dx, hy + 2 * dx * 0.6 - 1 * dy)
    limb(d, pt((hx, hy)), pt(grip), P["wood1"], 2)
    if flash:
        fx, fy = pt((muzzle[0] + 2 * dx, muzzle[1] + 2 * dy))
        d.point((fx, fy), fill=P["amber4"])
        for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            d.point((fx + ox, fy + oy), fill=P["amber3"])


def aim_pose(body, degrees, cx=15, hip_y=HIP, recoil=0):
    """Both hands on the gun, arms out towards the aim."""
    lean = 0.04
    shoulder = (cx + body.torso * math.sin(lean), hip_y - body.torso * math.cos(lean))
    a = math.radians(degrees)
    reach = body.upper + body.fore - 2 - recoil
    front = (shoulder[0] + reach * math.cos(a), shoulder[1] - reach * math.sin(a) + 1)
    back = (shoulder[0] + (reach - 3) * math.cos(a) - 1, shoulder[1] - (reach - 3) * math.sin(a) + 2)
    return {"hip": (cx, hip_y), "lean": lean, "front_foot": (cx + 4, DOWN), "back_foot": (cx - 3, DOWN),
            "front_hand": front, "back_hand": back, "head_tilt": -0.25 * math.sin(a)}


def with_gun(body, pose, degrees, flash=False, size=(32, 48)):
    img = draw_human(body, pose, size)
    gun(ImageDraw.Draw(img), pt(pose["front_hand"]), degrees, flash)
    return outline(img)


def upper(img):
    out = img.copy()
    ImageDraw.Draw(out).rectangle([0, CUT, img.width - 1, img.height - 1], fill=(0, 0, 0, 0))
    return out


def lower(img):
    out = img.copy()
    ImageDraw.Draw(out).rectangle([0, 0, img.width - 1, CUT - 1], fill=(0, 0, 0, 0))
    return out


def crouch_aim(body, flash=False):
    cx, hip_y = 14, 36
    pose = {"hip": (cx, hip_y), "lean": 0.25, "head_tilt": -0.1, "front_foot": (cx + 6, DOWN),
            "back_foot": (cx - 4, DOWN), "hem": 3, "hem_width": 4}
    shoulder = (cx + body.torso * math.sin(0.25), hip_y - body.torso * math.cos(0.25))
    pose["front_hand"] = (shoulder[0] + 11, shoulder[1] + 1)
    pose["back_hand"] = (shoulder[0] + 8, shoulder[1] + 2)
    return with_gun(body, pose, 0, flash)


def buttstock(body, step):
    """A blow with the gun's grip: drawn back, driven forward at chest height, pulled back."""
    cx = 15
    lean = (-0.1, 0.3, 0.12)[step]
    shoulder_y = HIP - body.torso
    hands = ((cx - 3, shoulder_y + 2), (cx + 12, shoulder_y + 1), (cx + 7, shoulder_y + 4))[step]
    pose = {"hip": (cx, HIP), "lean": lean, "front_foot": (cx + 5 + step, DOWN), "back_foot": (cx - 4, DOWN),
            "front_hand": hands, "back_hand": (hands[0] - 2, hands[1] + 1)}
    img = draw_human(body, pose)
    gun(ImageDraw.Draw(img), pt(hands), (150, 200, 170)[step])
    return outline(img)


def kick(body, step):
    """A low kick: knee up, the boot driven out at shin height, set down."""
    cx = 14
    foot = ((cx + 5, DOWN - 8), (cx + 15, DOWN - 5), (cx + 7, DOWN - 1))[step]
    pose = {"hip": (cx, HIP), "lean": -0.12 if step == 1 else -0.04, "front_foot": foot, "back_foot": (cx - 2, DOWN),
            "front_hand": (cx + 5, HIP - 4), "back_hand": (cx - 5, HIP - 3), "hem_sway": 1}
    img = draw_human(body, pose)
    gun(ImageDraw.Draw(img), pt(pose["front_hand"]), 20)
    return outline(img)


def calling(body, step):
    """Calling up the other self: still, arms a little out, palms open."""
    cx = 15
    spread = (3, 5)[step]
    pose = {"hip": (cx, HIP), "lean": 0.0, "head_tilt": -0.3, "front_foot": (cx + 3, DOWN), "back_foot": (cx - 3, DOWN),
            "front_hand": (cx + 4 + spread, HIP - 6 - step), "back_hand": (cx - 4 - spread, HIP - 6 - step)}
    return outline(draw_human(body, pose))


def combat_rows(sheet, body):
    sheet.row([(f"up-aim-{n}", upper(with_gun(body, aim_pose(body, a), a)), None, None) for n, a in AIMS])
    sheet.row([(f"up-fire-{n}", upper(with_gun(body, aim_pose(body, a, recoil=1), a, True)), None, None)
               for n, a in AIMS])
    sheet.row([("down-none", lower(draw_human(body, idle_pose(0))), None, None)] +
              [(f"down-walk-{i}", lower(draw_human(body, walk_pose(i, 8))), None, None) for i in range(8)])
    sheet.row([("aim-down", crouch_aim(body), None, None), ("fire-down", crouch_aim(body, True), None, None)] +
              [(f"attack1-{i}", buttstock(body, i), None, None) for i in range(3)] +
              [(f"attack2-{i}", kick(body, i), None, None) for i in range(3)] +
              [(f"call-{i}", calling(body, i), None, None) for i in range(2)])


def zhou_actions(sheet):
    """周衡's poses for the full controller: crouching, hurt, lying, climbing, hiding."""
    crouch = []
    for i in range(4):
        p = 2 * math.pi * i / 4
        pose = {"hip": (13, 35 + round(abs(math.sin(p)))), "lean": 0.95, "head_tilt": -0.6,
                "front_foot": (13 - 5 * math.cos(p), DOWN - max(0.0, 2 * math.sin(p))),
                "back_foot": (13 + 5 * math.cos(p) - 2, DOWN - max(0.0, -2 * math.sin(p))),
                "back_hand": (22 - 2 * math.cos(p), 45), "front_hand": (26 + 2 * math.cos(p), 40),
                "hem_sway": 1, "hem": 3, "hem_width": 4}
        crouch.append((f"crouch-{i}", outline(draw_human(ZHOU, pose)), None, None))
    sheet.row(crouch)
    hurt = {"hip": (16, 28), "lean": -0.35, "head_tilt": -0.3, "front_foot": (21, DOWN), "back_foot": (9, DOWN),
            "back_hand": (9, 22), "front_hand": (21, 12), "mouth": P["red1"], "hem_sway": 1}
    hurt_img = outline(draw_human(ZHOU, hurt))
    lie = canvas(48, 32)
    body = hurt_img.rotate(90, expand=True)
    lie.paste(body, (0, 32 - body.height), body)
    hide = {"hip": (14, 39), "lean": 0.35, "head_tilt": 0.5, "front_foot": (20, DOWN), "back_foot": (17, DOWN),
            "back_hand": (19, 33), "front_hand": (21, 35), "hem_sway": 1}
    sheet.row([("hurt-0", hurt_img, None, None), ("hide-0", outline(draw_human(ZHOU, hide)), None, None),
               ("lie-0", lie, [24, 0], None)] +
              [(f"climb-{s}", climb_back(s), None, None) for s in range(2)])


def climb_back(step):
    """周衡 on the rungs, back to us: the work jacket, the cap."""
    img = canvas(32, 48)
    d = ImageDraw.Draw(img)
    rect(d, 10, 12, 21, 31, P["wood2"])
    rect(d, 10, 12, 11, 31, P["wood1"])
    rect(d, 11, 4, 20, 11, P["grey1"])
    rect(d, 10, 4, 21, 6, P["grey2"])
    hand_l, hand_r = (7, 6 + 4 * step), (24, 10 - 4 * step)
    d.line([(11, 14), hand_l], fill=P["wood1"], width=2)
    d.line([(20, 14), hand_r], fill=P["wood1"], width=2)
    rect(d, hand_l[0] - 1, hand_l[1] - 1, hand_l[0], hand_l[1], P["skin1"])
    rect(d, hand_r[0], hand_r[1] - 1, hand_r[0] + 1, hand_r[1], P["skin1"])
    leg_l, leg_r = 47 - 4 * step, 43 + 4 * step
    rect(d, 12, 31, 14, leg_l - 1, P["night2"])
    rect(d, 17, 31, 19, leg_r - 1, P["night2"])
    rect(d, 11, leg_l - 1, 14, leg_l, P["grey0"])
    rect(d, 17, leg_r - 1, 20, leg_r, P["grey0"])
    return outline(img)


def cylinder(loaded, turning):
    """The revolver's cylinder seen from behind: six chambers, brass where a round sits."""
    img = canvas(24, 24)
    d = ImageDraw.Draw(img)
    d.ellipse([1, 1, 22, 22], fill=P["grey2"])
    d.ellipse([2, 2, 21, 21], fill=P["grey3"])
    d.ellipse([9, 9, 14, 14], fill=P["grey1"])
    offset = 30 if turning else 0
    for k in range(6):
        a = math.radians(90 - 60 * k + offset)
        x, y = 11.5 + 6.5 * math.cos(a), 11.5 - 6.5 * math.sin(a)
        d.ellipse([x - 2.5, y - 2.5, x + 2.5, y + 2.5], fill=P["ink"])
        if k < loaded:
            d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=P["amber1"])
            d.point(pt((x - 0.5, y - 0.5)), fill=P["amber3"])
    return outline(img)


def muzzle_flash(big):
    img = canvas(12, 12)
    d = ImageDraw.Draw(img)
    r = 5 if big else 3
    d.polygon([(6, 6 - r), (7, 5), (6 + r, 6), (7, 7), (6, 6 + r), (5, 7), (6 - r, 6), (5, 5)], fill=P["amber3"])
    d.ellipse([4, 4, 8, 8], fill=P["amber4"])
    return img


def casing():
    img = canvas(3, 2)
    d = ImageDraw.Draw(img)
    rect(d, 0, 0, 2, 1, P["amber1"])
    d.point((2, 0), fill=P["amber2"])
    return img


def mannequin(broken=False):
    """A dressmaker's form from the sanatorium's sewing room: a padded torso on a pole and three feet."""
    if broken:
        img = canvas(40, 20)
        d = ImageDraw.Draw(img)
        d.polygon([(2, 18), (4, 9), (14, 7), (20, 12), (18, 18)], fill=P["pale1"])
        d.line([(5, 12), (17, 10)], fill=P["pale0"])
        limb(d, (21, 18), (36, 15), P["wood1"], 2)
        d.line([(26, 19), (30, 16), (34, 19)], fill=P["wood0"], width=1)
        rect(d, 12, 16, 14, 18, P["grey3"])
        return outline(img)
    img = canvas(24, 48)
    d = ImageDraw.Draw(img)
    d.line([(12, 30), (12, 44)], fill=P["wood1"], width=2)
    d.line([(6, 47), (12, 43), (18, 47)], fill=P["wood0"], width=2)
    d.polygon([(6, 8), (18, 8), (19, 14), (16, 21), (18, 29), (6, 29), (8, 21), (5, 14)], fill=P["pale2"])
    d.polygon([(6, 8), (9, 8), (8, 21), (9, 29), (6, 29), (8, 21), (5, 14)], fill=P["pale1"])
    rect(d, 10, 4, 14, 7, P["grey3"])   # the neck cap
    rect(d, 11, 2, 13, 3, P["grey4"])
    for y in (12, 18, 24):               # seams of the cover, and pins left in it
        d.line([(7, y), (17, y)], fill=P["pale1"])
    d.point((15, 15), fill=P["grey6"])
    d.point((10, 22), fill=P["grey6"])
    return outline(img)


def separate_sign():
    """A small pale ring over the body left behind."""
    img = canvas(12, 12)
    d = ImageDraw.Draw(img)
    d.ellipse([1, 1, 10, 10], outline=P["snow"])
    d.ellipse([3, 3, 8, 8], outline=P["night6"])
    return img


def night_vision():
    """A cold green wash with a soft dark rim, laid over the view while the other self walks."""
    w, h = 160, 90
    img = canvas(w, h)
    px = img.load()
    for y in range(h):
        for x in range(w):
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            rim = min(1.0, (dx * dx + dy * dy) ** 0.5)
            a = int(40 + 120 * rim ** 3)
            g = P["green3"] if (x + y) % 2 else P["green2"]
            px[x, y] = (g[0], g[1], g[2], a)
    return img


def recall_glow(step):
    img = canvas(32, 48)
    glow_img = canvas(32, 48, (0, 0, 0, 0))
    d = ImageDraw.Draw(glow_img)
    r = (6, 10, 13)[step]
    d.ellipse([16 - r, 24 - r, 16 + r, 24 + r], outline=P["snow"])
    img.alpha_composite(glow_img)
    return img


def props():
    sheet = Sheet("sprites/props/combat-props.png")
    sheet.row([(f"cylinder-{k}", cylinder(k, False), [12, 12], None) for k in range(7)])
    sheet.row([(f"cylinder-turn-{k}", cylinder(k, True), [12, 12], None) for k in range(7)])
    sheet.row([("muzzle-flash-0", muzzle_flash(True), [2, 6], None), ("muzzle-flash-1", muzzle_flash(False), [2, 6], None),
               ("casing", casing(), [1, 1], None), ("separate-sign", separate_sign(), [6, 6], None)] +
              [(f"recall-{i}", recall_glow(i), None, None) for i in range(3)])
    sheet.row([("mannequin", mannequin(), None, None), ("mannequin-broken", mannequin(True), None, None)])
    preview(sheet.write(), "props/combat-props.png")
    nv = Sheet("sprites/props/night-vision.png")
    nv.row([("night-vision", night_vision(), [80, 45], None)])
    nv.write()


def main():
    lin = Sheet("sprites/characters/lin-an-combat.png")
    combat_rows(lin, LIN_AN)
    preview(lin.write(), "characters/lin-an-combat.png")
    zhou = Sheet("sprites/characters/zhou-heng-combat.png")
    combat_rows(zhou, ZHOU)
    zhou_actions(zhou)
    preview(zhou.write(), "characters/zhou-heng-combat.png")
    props()


if __name__ == "__main__":
    main()
